#include "models/industrial/kill_unit.h"

#include <algorithm>

#include "models/hydraulic/stream_records.h"
#include "models/industrial/charge_balance.h"
#include "models/industrial/stream_access.h"

namespace velda::engine {

using industrial::C;

void KILL(ProcessRecord PR, double* S, const double* Pp, const double* Up, double bodBiomass) {
  const auto P = one_based(Pp);
  const auto U = one_based(Up);
  const auto in = industrial::record(S, PR.inlet(1));
  auto out = industrial::record(S, PR.outlet(1));
  hydraulic::copy_record(out, in);
  const double Q = in(kFlow);
  if (!(Q > 0.0)) return;

  const double qa = 0.001 * U(1), M = U(2);
  const double fXS = P(2), fSI = P(3), fXI = P(4), NContent = P(5), fFe = P(6);
  const double Qout = Q + qa;
  out(kFlow) = Qout;
  const double pH = in(kPH);
  out(kPH) = industrial::charge_balance_pH((Q * industrial::hydrogen_ions(pH) + qa * M) / Qout,
                                           Q * industrial::hydroxide_ions(pH) / Qout);

  // The acid water dilutes everything the stream carries.
  const double f = Q / Qout;
  for (int e = kFirstComponent; e <= kStreamLength; ++e) out(e) = f * in(e);
  const auto d = [&](int c) { return f * in(C(c)); };

  // The biomass killed, as COD: VHet, VAuto and NVAuto.
  const double B = (d(20) + d(18) + d(19)) * bodBiomass;
  const double readily = 1.0 - fXS - fXI - fSI;
  out(C(7)) = (1.0 - fFe) * d(7);
  out(C(3)) = d(3) + fSI * B;
  out(C(2)) = d(2) + readily * B;
  out(C(4)) = std::max(d(4) + fXS * B - B, 0.0);
  out(C(5)) = d(5) + fXI * B;
  for (int c : {18, 19, 20, 21}) out(C(c)) = 0.0;

  // The killed biomass's nitrogen, which the particulate organic nitrogen holds, follows
  // its COD: the slowly degradable share stays, the rest moves to the soluble and the
  // inert fractions.
  const double BN = B * NContent;
  out(C(10)) = d(10) + readily * BN;
  out(C(11)) = std::max(d(11) - (1.0 - fXS) * BN, 0.0);
  out(C(39)) = d(39) + fSI * BN;
  out(C(40)) = d(40) + fXI * BN;

  out(C(24)) = (1.0 - fFe) * d(24);
  out(C(29)) = d(29) + fFe * d(24);
  out(C(industrial::kAlkalinity)) = std::max(d(industrial::kAlkalinity) - 0.5 * qa * M, 0.0);
}

}  // namespace velda::engine
