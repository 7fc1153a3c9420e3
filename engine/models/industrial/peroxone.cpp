#include "models/industrial/peroxone.h"

#include <algorithm>

#include "models/asm/whole_number.h"
#include "models/hydraulic/stream_records.h"
#include "models/industrial/full_solids.h"
#include "models/industrial/stream_access.h"

namespace velda::engine {

using industrial::C;

void PEROXONE1(ProcessRecord PR, double* S, const double* Pp, const double* Up) {
  const auto P = one_based(Pp);
  const auto U = one_based(Up);
  const auto in = industrial::record(S, PR.inlet(1));
  auto out = industrial::record(S, PR.outlet(1));
  hydraulic::copy_record(out, in);
  const double Q = in(kFlow);
  if (!(Q > 0.0)) return;
  const double G = U(1), Z = U(2);

  const double cod = in(C(1)) + in(C(2)) + in(C(3)) + in(C(4)) + in(C(5));
  double E = cod;
  switch (whole_number(P(1))) {
  case 1: E = std::max(P(2) + P(3) * Q + P(4) * G + P(5) * Z, 0.0); break;
  case 2: E = P(2) * cod; break;
  case 3: E = cod - P(2) * G * Z / Q; break;
  default: break;  // refused by the start check
  }
  E = std::clamp(E, 0.0, std::max(cod, 0.0));

  // The removal is taken from the volatile fatty acids first.
  const double R = cod - E;
  const double v = std::min(R, in(C(1)));
  out(C(1)) = in(C(1)) - v;
  const double rest = R - v, shared = cod - v;
  // With all the COD gone as acids, nothing of the rest remains to oxidise.
  const double F = shared > 0.0 ? std::clamp(1.0 - rest / shared, 0.0, 1.0) : 0.0;

  const double K = in(C(24)) + in(C(25)) + in(C(26));  // MeOH, MeP, Alkalinity
  for (int c = 2; c <= kFullDeterminands; ++c) {
    switch (c) {
    case 7: out(C(7)) = F * (in(C(7)) - K) + K; break;
    case 8: out(C(8)) = (1.0 - P(6)) * in(C(8)); break;
    case 9:
    case 12:
    case 13:
    case 24:
    case 25:
    case 26: break;
    // Polyphosphate and dissolved metal are not organic: oxidation leaves them, and
    // with them the phosphorus and the metal, as they came.
    case 16:
    case 17:
    case 29: break;
    default: out(C(c)) = F * in(C(c));
    }
  }
  out(C(9)) = in(C(9)) + (1.0 - F) * (in(C(10)) + in(C(11)) + in(C(39)) + in(C(40)) + in(C(28)));
  out(C(12)) = in(C(12)) + (1.0 - F) * (in(C(43)) + in(C(41)) + in(C(44)) + in(C(42)));
}

}  // namespace velda::engine
