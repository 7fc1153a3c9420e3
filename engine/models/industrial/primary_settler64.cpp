#include "models/industrial/primary_settler64.h"

#include "models/industrial/full_solids.h"
#include "models/industrial/stream_access.h"
#include "models/settlers/primary_settling.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

using industrial::C;

constexpr int kFirstCompoundState = 73;  // industrial compound 1; compound k at 72 + k
constexpr int kTemperatureState = 93;
constexpr int kCompounds = kFullDeterminands - kStandardDeterminands;

OneBased<const double> stage(const double* Y, int64_t s) {
  return one_based(Y + int64_t{kPrimary64StageStates} * (s - 1));
}

}  // namespace

void IND_PSED3(const double* S, ProcessRecord PR, const double* Pp, const double* Y, double* DY) {
  const auto P = one_based(Pp);
  const PrimaryGeometry g = primary_geometry(P);
  const PrimaryLayout L = primary_layout(P);
  const auto in = OneBased<const double>(S + int64_t{kStreamLength} * (PR.inlet(1) - 1));
  // The overflow's water passes through the compartments; the sludge's water leaves
  // with the feed's values and what settled, so that the two outlets carry the feed.
  const double Q = OneBased<const double>(S + int64_t{kStreamLength} * (PR.outlet(1) - 1))(kFlow);

  double feed[kPrimary64StageStates];
  const auto F = one_based(feed);
  for (int j = 1; j <= kStandardDeterminands; ++j) {
    const double value = in(C(j));
    if (ISSOL(j)) {
      F(j) = L.share[j] * value;
      F(L.nonSettleable[j]) = (1.0 - L.share[j]) * value;
    } else {
      F(j) = value;
    }
  }
  for (int k = 1; k <= kCompounds; ++k)
    F(kFirstCompoundState + k - 1) = in(C(kStandardDeterminands + k));
  F(kTemperatureState) = in(kTemperature);

  for (int64_t s = 1; s <= g.N; ++s) {
    const auto y = stage(Y, s);
    const auto u = s == 1 ? OneBased<const double>(feed) : stage(Y, s - 1);
    const auto dy = one_based(DY + int64_t{kPrimary64StageStates} * (s - 1));
    const double r = stage_settling_rate(y, P, g.A);
    for (int j = 1; j <= kPrimary64StageStates; ++j) {
      double d = Q * (u(j) - y(j));
      if (j <= kStandardDeterminands && full_solid(j)) d -= r * y(j);
      dy(j) = d / g.V;
    }
  }
}

void IND_PSED3S(double* S, ProcessRecord PR, const double* Pp, const double* Up, const double* Y) {
  const auto P = one_based(Pp);
  const auto U = one_based(Up);
  const auto in = industrial::record(S, PR.inlet(1));
  auto effluent = industrial::record(S, PR.outlet(1));
  auto sludge = industrial::record(S, PR.outlet(2));
  const double Q = in(kFlow);
  if (!(Q > 0.0)) {
    ZERO1(effluent.data());
    ZERO1(sludge.data());
    return;
  }
  const PrimaryGeometry g = primary_geometry(P);
  const PrimaryLayout L = primary_layout(P);

  double settled[kStandardDeterminands] = {};
  const auto M = one_based(settled);
  for (int64_t s = 1; s <= g.N; ++s) {
    const auto y = stage(Y, s);
    const double r = stage_settling_rate(y, P, g.A);
    for (int j = 1; j <= kStandardDeterminands; ++j) {
      if (ISSOL(j)) M(j) += r * y(j);
    }
  }
  const double Qs = primary_sludge_flow(M(6) + M(7), U(1) * P(11) * 1e6, in(C(6)) + in(C(7)), Q);
  const double Qe = Q - Qs;

  if (Qs > 0.0) {
    for (int e = 1; e <= kStreamLength; ++e) sludge(e) = in(e);
    sludge(kFlow) = Qs;
    for (int j = 1; j <= kStandardDeterminands; ++j) {
      if (ISSOL(j)) sludge(C(j)) = in(C(j)) + M(j) / Qs;
    }
  } else {
    ZERO1(sludge.data());
  }

  if (Qe > 0.0) {
    const auto last = stage(Y, g.N);
    // The compounds beyond the 64 determinands pass with the feed's values.
    for (int e = 1; e <= kStreamLength; ++e) effluent(e) = in(e);
    effluent(kFlow) = Qe;
    effluent(kTemperature) = last(kTemperatureState);
    for (int j = 1; j <= kStandardDeterminands; ++j) {
      effluent(C(j)) = last(j) + (ISSOL(j) ? last(L.nonSettleable[j]) : 0.0);
    }
    for (int k = 1; k <= kCompounds; ++k)
      effluent(C(kStandardDeterminands + k)) = last(kFirstCompoundState + k - 1);
  } else {
    ZERO1(effluent.data());
  }
}

}  // namespace velda::engine
