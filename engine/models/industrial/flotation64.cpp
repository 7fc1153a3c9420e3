/*
 * Integrates a flotation tank as stages in series and then turns its states into the two outlet
 * streams. IND_DAF gives the derivatives and IND_DAFS reads the resulting states, and both take
 * their stage volume, removal rate and flow shares from the same helper, so the load removed in
 * one reappears in the sludge of the other. Both expect a stage count of at least 1 and a positive
 * volume, since they divide by them.
 */
#include "models/industrial/flotation64.h"

#include <algorithm>
#include <array>

#include "models/asm/whole_number.h"
#include "models/industrial/full_solids.h"
#include "models/industrial/stream_access.h"
#include "models/sludge_processing/flotation.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

using industrial::C;

struct Flotation {
  int32_t N;
  double Vs;                 // of one stage
  double k;                  // the removal rate of the particulates, per hour
  double recycle, desludge;  // shares of the feed
};

// The standard flotation tank's removal rate, its slices in that tank's order (depth
// before volume, attachment before floc size).
Flotation flotation(const double* Pp, const double* Up, double T) {
  const auto P = one_based(Pp);
  const auto U = one_based(Up);
  const std::array<double, kFlotationParameters> p = {P(1), P(3), P(2)};
  const std::array<double, kFlotationOperations> u = {U(1), U(2), U(3), U(5), U(4), U(6), U(7)};
  Flotation f;
  f.N = whole_number(P(1));
  f.Vs = P(2) / f.N;
  f.k = flotation_rate(p.data(), u.data(), T);
  f.recycle = U(7) / 100.0;
  // At most the whole feed floats, so that no stage flow turns negative.
  f.desludge = std::clamp(U(6) / 100.0, 0.0, 1.0);
  return f;
}

}  // namespace

void IND_DAF(const double* S, ProcessRecord PR, const double* Pp, const double* Up, const double* y,
             double* dy) {
  const auto Y = one_based(y);
  auto DY = one_based(dy);
  const auto in = OneBased<const double>(S + int64_t{kStreamLength} * (PR.inlet(1) - 1));
  // The removal rate follows the tank's own temperature state, not the feed's.
  const Flotation f = flotation(Pp, Up, Y(1));
  const double Q = in(kFlow), Qr = f.recycle * Q, Qd = f.desludge * Q;
  DY(1) = Q * (in(kTemperature)-Y(1)) / f.Vs;
  // State 1 is the temperature, so component 3 of stage 2 sits at 1 + 64 + 3 = 68. IND_DAFS must
  // use the same layout.
  const auto at = [&](int64_t s, int i) { return 1 + int64_t{kFullDeterminands} * (s - 1) + i; };
  for (int64_t s = 1; s <= f.N; ++s) {
    // Each stage gives up an equal part of the float flow. With Q = 100, Qr = 10, Qd = 20 and four
    // stages, the flows into stages 2 to 4 are 105, 100 and 95.
    const double Fs = Q + Qr - (s - 1) * Qd / f.N;
    for (int i = 1; i <= kFullDeterminands; ++i) {
      double d = s == 1 ? Q * in(C(i)) + Qr * Y(at(f.N, i)) - (Q + Qr) * Y(at(1, i))
                        : Fs * (Y(at(s - 1, i)) - Y(at(s, i)));
      d /= f.Vs;
      if (full_solid(i)) d -= f.k * Y(at(s, i));
      DY(at(s, i)) = d;
    }
  }
}

void IND_DAFS(double* S, ProcessRecord PR, const double* Pp, const double* Up, const double* y) {
  const auto Y = one_based(y);
  const auto in = industrial::record(S, PR.inlet(1));
  auto effluent = industrial::record(S, PR.outlet(1));
  auto sludge = industrial::record(S, PR.outlet(2));
  const double pH = in(kPH) > 0.0 ? in(kPH) : 7.0;
  for (auto o : {effluent, sludge}) {
    o(kTemperature) = Y(1);
    o(kPH) = pH;
  }
  const double Q = in(kFlow);
  if (!(Q > 0.0)) {
    ZERO1(effluent.data());
    ZERO1(sludge.data());
    return;
  }
  const Flotation f = flotation(Pp, Up, Y(1));
  // A desludge share of 100 % leaves Qe = 0, which takes the branch that zeroes the effluent.
  const double Qs = Q * f.desludge, Qe = std::max(Q - Qs, 0.0);
  const auto at = [&](int64_t s, int i) { return 1 + int64_t{kFullDeterminands} * (s - 1) + i; };
  if (Qe > 0.0) {
    effluent(kFlow) = Qe;
    // Clearing all components first leaves those above 64 at zero, because the states do not carry
    // them.
    for (int c = 1; c <= kComponents; ++c) effluent(C(c)) = 0.0;
    for (int i = 1; i <= kFullDeterminands; ++i) effluent(C(i)) = Y(at(f.N, i));
  } else {
    ZERO1(effluent.data());
  }
  if (!(Qs > 0.0)) {
    ZERO1(sludge.data());
    return;
  }
  sludge(kFlow) = Qs;
  for (int c = 1; c <= kComponents; ++c) sludge(C(c)) = 0.0;
  // Solubles leave at the mean stage concentration, particulates with the floated load.
  const double G = 1.0 / f.N + f.k * f.Vs / Qs;
  // G adds the load floated in a stage, k Vs Y, spread over the sludge flow, to the stage's share
  // of the mean. With N = 4, k = 2, Vs = 10 and Qs = 20 it is 0.25 + 1 = 1.25.
  for (int64_t s = 1; s <= f.N; ++s)
    for (int i = 1; i <= kFullDeterminands; ++i)
      sludge(C(i)) += (full_solid(i) ? G : 1.0 / f.N) * Y(at(s, i));
}

}  // namespace velda::engine
