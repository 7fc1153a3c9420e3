/*
 * Computes the rates and outlet streams of a layered settler whose upper layers carry inclined
 * plates. LAMELLAFSTS sets the outlet flows and records; LAMELLAFST then reads the effluent flow
 * from outlet 1, so the flows must be set first. The rates are built in place in DY as mass flows:
 * transport and feed assign them, settling adds to them, and a last division by each layer's
 * volume turns them into concentration rates. Both routines read the wastage integral just behind
 * the N layers.
 */
#include "models/settlers/lamella_settler.h"

#include <algorithm>
#include <cmath>

#include "models/asm/wastage_control.h"
#include "models/asm/whole_number.h"
#include "models/settlers/generic_settler3.h"
#include "models/settlers/layer_scheme.h"
#include "models/settlers/particulate_flags.h"

namespace velda::engine {
namespace {

using In = OneBased<const double>;

constexpr int kDeterminands = 64;
constexpr int kNonSettleable = 65, kTemperatureValue = 66, kOxygen = 13;
constexpr int kMeOH = 24, kMeP = 25, kSolubleMetal = 29;
// Settleable solids at or below this are not used as a divisor.
constexpr double kNoSolids = 1e-10;
constexpr double kDegree = 0.017453292519444445;

// Determinands above the standard ones move with the water here; testing j first keeps them away
// from particulate().
bool settles(int j) { return j <= kStandardDeterminands && particulate(j); }

In record_of(const double* S, int32_t s) { return In(S + int64_t{kStreamLength} * (s - 1)); }

// The unit's geometry from its parameters.
struct Lamella {
  In P;
  int32_t N, F, plateLayers;
  // The three per-layer blocks follow P(18), so the positions of the scalars behind them shift
  // with N. With N = 10 the areas are P(19) to P(28), the volumes P(29) to P(38), the angles P(39)
  // to P(48), the spacing P(49) and the plate layer count P(53).
  double area(int64_t k) const { return P(18 + k); }
  double volume(int64_t k) const { return P(18 + N + k); }
  double angle(int64_t k) const { return P(18 + 2 * N + k); }
  double spacing() const { return P(19 + 3 * N); }
  double plateArea() const { return P(20 + 3 * N); }
  double plateFraction() const { return P(21 + 3 * N); }
  double depth() const { return P(22 + 3 * N); }
  // Height from the middle of layer k to the bottom of the plates, half a layer at least. With
  // depth 4, N = 10 and 4 plate layers, layer 2 gives 0.4 * 2.5 = 1.0.
  double height(int64_t k) const {
    return depth() / N * (std::max<int64_t>(0, plateLayers - k) + 0.5);
  }
  // Exactly 1 below the plates. At 60 degrees, plate fraction 0.5, height 1 and spacing 0.05 it is
  // 1 + 0.866 * 0.5 / 0.05 = 9.66.
  double hindered(int64_t k) const {
    return k > plateLayers
               ? 1.0
               : 1.0 + std::sin(angle(k) * kDegree) * plateFraction() * height(k) / spacing();
  }
  double discrete(int64_t k) const {
    return k > plateLayers ? 1.0 : 1.0 + plateFraction() * plateArea() * volume(k);
  }
};

Lamella lamella(const double* P) {
  const In p(P);
  const int32_t N = whole_number(p(3));
  return {p, N, whole_number(p(4)), whole_number(p(23 + 3 * N))};
}

const double* layer(const double* Y, int64_t k) {
  return Y + int64_t{kLamellaLayerValues} * (k - 1);
}
double solids(const double* y) { return y[5] + y[6]; }
double metal(const double* y) { return y[kMeOH - 1] + y[kMeP - 1] + y[kSolubleMetal - 1]; }

}  // namespace

// With C2 and C3 above 0 the factor tends to 1 as M falls to 0, so the early return joins on
// without a step and avoids dividing by 0. With C1 = C2 = 1 and M = C3 it is (1 + 1 / 3.718)^2,
// about 1.61.
double COAGADDITION(double M, double C1, double C2, double C3) {
  if (M <= 0.0) return 1.0;
  const double f = 1.0 + C1 / (1.0 + C2 * std::exp(C3 / M));
  return f * f;
}

void LAMELLAFST(const double* S, ProcessRecord PR, const double* Pp, const double* Up,
                const double* Y, double* DY, double MLSS) {
  const Lamella L = lamella(Pp);
  const In P = L.P, U(Up);
  const int32_t N = L.N, F = L.F, method = whole_number(P(11));
  const int64_t integral = int64_t{kLamellaLayerValues} * N + 1;
  // Cleared first so that the integral stands still when no wastage method is set.
  DY[integral - 1] = 0.0;
  if (method > 0)
    WASTE2(U(5), method, Y[integral - 1], DY[integral - 1], U(3), U(2), MLSS, P(14), P(15));

  const In in = record_of(S, PR.inlet(1));
  // Qu is all that leaves at the bottom, return and waste together.
  const double Qin = in(kFlow), Qe = record_of(S, PR.outlet(1))(kFlow), Qu = Qin - Qe;
  // Where nothing settles (settles_nothing) the layers hold every particulate in its own
  // value, which the outlets wrote as none where the non-settleable solids held it all.
  const double fns = layers_non_settleable(P(9));

  for (int64_t k = 1; k <= N; ++k) {
    const double* y = layer(Y, k);
    double* d = DY + int64_t{kLamellaLayerValues} * (k - 1);
    for (int j = 1; j <= kLamellaLayerValues; ++j) {
      if (k < F) d[j - 1] = Qe * (layer(Y, k + 1)[j - 1] - y[j - 1]);
      else if (k > F) d[j - 1] = j == kOxygen ? 0.0 : Qu * (layer(Y, k - 1)[j - 1] - y[j - 1]);
      else d[j - 1] = -Qin * y[j - 1];
    }
    if (k != F) continue;
    for (int j = 1; j <= kDeterminands; ++j)
      d[j - 1] += Qin * in(j + 3) * (settles(j) ? 1.0 - fns : 1.0);
    d[kNonSettleable - 1] += Qin * fns * (in(VELDA_SR_VOL_S) + in(VELDA_SR_NON_VOL_S));
    d[kTemperatureValue - 1] += Qin * in(kTemperature);
    const int32_t dose = whole_number(U(7));
    // Type 1 doses in proportion to the feed flow, type 2 as dose flow times solution
    // concentration; other values add nothing.
    if (dose == 1) d[kSolubleMetal - 1] += U(8) * Qin;
    else if (dose == 2) d[kSolubleMetal - 1] += U(9) * U(10);
  }

  double VS[kMaxLayers];
  for (int64_t k = 1; k <= N; ++k) {
    const double* y = layer(Y, k);
    // The cap P(8) applies before the coagulant factor, so a dosed layer can settle faster than
    // the cap.
    VS[k - 1] = double_exponential_velocity(solids(y), P(5), P(6), P(7), P(8)) *
                COAGADDITION(metal(y), P(16), P(17), P(18));
  }
  // One flux per boundary, plate factors included, leaves the layer above and enters
  // the layer below, so that the plates speed the solids up without losing any; none where
  // it settles nothing.
  const int64_t boundaries = settles_nothing(P(9)) ? 0 : N - 1;
  for (int64_t k = 1; k <= boundaries; ++k) {
    const double X = solids(layer(Y, k)), Xbelow = solids(layer(Y, k + 1));
    // J is a volume flow that multiplies each particulate of layer k. Once the layer below reaches
    // the threshold, the smaller of the two solids fluxes applies, divided by X to become such a
    // flow again. With A = 100, factors of 1, X = 1000 at velocity 5 over 2000 at velocity 2, it
    // is min(5000, 4000) * 100 / 1000 = 400 instead of 500.
    double J = L.discrete(k) * VS[k - 1] * L.area(k);
    if (Xbelow >= P(10) && X > kNoSolids)
      J = std::min(L.hindered(k) * X * VS[k - 1], L.hindered(k + 1) * Xbelow * VS[k]) * L.area(k) /
          X;
    const double* y = layer(Y, k);
    double* up = DY + int64_t{kLamellaLayerValues} * (k - 1);
    double* down = up + kLamellaLayerValues;
    for (int j = 1; j <= kDeterminands; ++j) {
      if (!settles(j)) continue;
      up[j - 1] -= J * y[j - 1];
      down[j - 1] += J * y[j - 1];
    }
  }
  for (int64_t k = 1; k <= N; ++k) {
    double* d = DY + int64_t{kLamellaLayerValues} * (k - 1);
    // Each layer has its own volume, so no common factor would do; the integral lies outside this
    // loop.
    for (int j = 0; j < kLamellaLayerValues; ++j) d[j] /= L.volume(k);
  }
}

void LAMELLAFSTS(double t, double* S, ProcessRecord PR, const double* Pp, const double* Up,
                 const double* Y, double MLSS) {
  const Lamella L = lamella(Pp);
  const In P = L.P, U(Up);
  const int32_t N = L.N;
  const int64_t integral = int64_t{kLamellaLayerValues} * N + 1;
  settler_flows(t, S, PR, Up, whole_number(P(11)), Wastage::PI, MLSS, Y[integral - 1], P(14), P(15),
                U(6));
  const double pH = record_of(S, PR.inlet(1))(kPH);
  LayerScheme s;
  s.stride = kLamellaLayerValues;
  fill_settler_outlets(S, PR, s, N, Y, [&](OneBased<double> out, In y, bool) {
    out(kTemperature) = y(kTemperatureValue);
    out(kPH) = pH;
    const double X = y(6) + y(7);
    // Spreads the non-settleable solids over the particulates in the layer's own proportions: 20
    // on 2000 settleable gives f = 1.01, and the outlet carries 2020.
    const double f = X > kNoSolids ? y(kNonSettleable) / X + 1.0 : 0.0;
    for (int j = 1; j <= kDeterminands; ++j) out(j + 3) = settles(j) ? y(j) * f : y(j);
  });
}

}  // namespace velda::engine
