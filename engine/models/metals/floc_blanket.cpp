/*
 * Turns the dosed stream and the clarifier state into that state's time derivatives. The shared
 * routine derives floc density and terminal velocity from temperature and floc diameter, asks for
 * the sludge flow, gives each layer a hindered velocity and passes these to the layer balance. The
 * mixed liquid then follows by plain dilution. The two public entries differ only in the
 * determinand count, which shifts where the layer pairs begin. Nothing is kept between calls.
 */
#include "models/metals/floc_blanket.h"

#include <algorithm>
#include <cmath>

#include "common/engine_arrays.h"
#include "models/biofilm/settling_velocity.h"
#include "models/sludge_processing/bubble_floc.h"
#include "numeric/water_properties.h"

namespace velda::engine {
namespace {

constexpr int kMaxLayers = 20;
constexpr int kVolS = 9, kNonVolS = 10;
constexpr double kSeeding = 1e-6;  // capture with no blanket yet, relative to one with

void clarifier(int determinands, double t, const double* d, const double* y, double* dy,
               const FlocBlanketSettings& s) {
  const OneBased<const double> D(d), Y(y);
  const auto DY = one_based(dy);
  const double T = Y(1);
  const double rhoW = WATER::Density(T), mu = WATER::Viscosity(T), mu20 = WATER::Viscosity(20.0);
  const double rhoP = LAGVANKAR(rhoW, s.flocDiameter);
  const double vt = TERMV(s.flocDiameter / 1e6, rhoP, rhoW, mu);

  const int N = std::clamp(s.layers, 1, kMaxLayers);
  // With 44 determinands the non-settleable pair sits at 47 and 48 and the layers start at 49, one
  // less than in chemical_settling.cpp, whose state has the controller integral in front.
  const int nonSettleable = determinands + 3, first = determinands + 5;
  const double* layers = Y.at(first);
  const double Q = std::max(0.0, D(kFlow));
  const double Qs = sludge_draw(t, Q, layers, s), Qout = Q - Qs;
  const double e = s.settleable, Cs = e * (D(kVolS) + D(kNonVolS));

  double v[kMaxLayers] = {};
  for (int i = 1; i <= N; ++i)
    v[i - 1] = SETVEL(blanket_fraction(layers[2 * i - 1], s), s.threshold / 100.0, s.shape,
                      s.exponent, s.freeVelocity, mu, mu20);
  BLANKET(layers, DY.at(first), s.area, N, take_off_layer(s.takeOff, s.depth, N), Q, Qout,
          s.depth / N, Qs, v, s.flocDensity, s.flocculation, Cs, vt);

  // The liquid: one mixed volume, its settleable and non-settleable solids apart.
  const double r = Q > 0.0 ? Q / (s.area * s.depth) : 0.0;
  DY(1) = r * (D(kTemperature) - Y(1));
  DY(2) = r * (D(kPH) - Y(2));
  // State j holds stream value j + 1, since the flow has no state.
  for (int j = 3; j <= determinands + 2; ++j) DY(j) = r * (D(j + 1) - Y(j));
  // Must follow the loop: it overwrites the two solids derivatives just written with the whole
  // feed solids.
  DY(kVolS - 1) = r * (e * D(kVolS) - Y(kVolS - 1));
  DY(kNonVolS - 1) = r * (e * D(kNonVolS) - Y(kNonVolS - 1));
  DY(nonSettleable) = r * ((1.0 - e) * D(kVolS) - Y(nonSettleable));
  DY(nonSettleable + 1) = r * ((1.0 - e) * D(kNonVolS) - Y(nonSettleable + 1));
}

}  // namespace

int take_off_layer(double takeOff, double depth, int layers) {
  // At depth 4 m with 10 layers, 0.9 m gives 2.25, so layer 2.
  return std::max(1, static_cast<int>(std::round(takeOff / depth * layers)));
}

double blanket_fraction(double Z, const FlocBlanketSettings& s) {
  return Z / 1000.0 * s.wetToDry / s.flocDensity;
}

double sludge_draw(double t, double Q, const double* layerPairs, const FlocBlanketSettings& s) {
  if (!(Q > 0.0)) return 0.0;
  const double drawn = s.rate * Q * 0.01;
  double Qs = 0.0;
  switch (s.method) {
  case 1: Qs = drawn; break;
  case 2: {
    // The blanket reaches up to the first layer whose blanket falls below the
    // threshold; the sludge is drawn while the take-off lies within it.
    const int N = std::clamp(s.layers, 1, kMaxLayers);
    // Stays N when no layer falls below the threshold, so the blanket fills the tank.
    int top = N;
    for (int K = 1; K <= N; ++K)
      if (s.threshold / 100.0 > blanket_fraction(layerPairs[2 * K - 1], s)) {
        top = K - 1;
        break;
      }
    if (s.takeOff <= top * s.depth / N) Qs = drawn;
    break;
  }
  case 3: {
    // Windows of `duration` hours from the start of each period, on simulation time.
    const double period = 24.0 / s.frequency;
    // Hours into the current period: at 4 per day and t = 14.5 h, the period is 6 h and the phase
    // 2.5 h, so a 3 h window still draws.
    const double phase = t - std::trunc(t / period) * period;
    if (s.duration > phase) Qs = drawn;
    break;
  }
  default: break;
  }
  // A rate above 100 % cannot make the clarified flow negative.
  return std::clamp(Qs, 0.0, Q);
}

void BLANKET(const double* y, double* dy, double A, int N, int nt, double Q, double Qout, double dz,
             double Qs, const double* v, double rhoF, double kf, double Cs, double vt) {
  const auto X = [y](int i) { return y[2 * i - 2]; };
  const auto Z = [y](int i) { return y[2 * i - 1]; };
  // A negative Z counts as zero, so the settling flux never reverses.
  const auto J = [&](int k) { return std::max(0.0, Z(k)) * v[k - 1]; };
  const double L = 0.4 * rhoF * 1000.0;  // compaction limit, mg/l
  // The blanket that settles from layer `upper` into the layer below it: limited by the
  // slower of the two, and none into a layer already compacted.
  const auto into = [&](int lower, int upper) {
    if (Z(lower) > 0.0) return Z(lower) <= L ? std::min(J(lower), J(upper)) : 0.0;
    return J(upper);
  };
  for (int i = 1; i <= N; ++i) {
    // At the take-off layer Q enters and Qout leaves upward; the sludge term s carries the
    // difference, so the water balances.
    const double uIn = (i > nt ? Qout : Q) / A, uOut = (i < nt ? Q : Qout) / A;
    const double s = i == nt ? Qs / A : 0.0;
    // Neighbours compute their shared interface with the same call, so the blanket one loses the
    // other gains.
    const double G = i < N ? into(i, i + 1) : 0.0, F = i > 1 ? into(i - 1, i) : 0.0;
    double C = 0.0;
    // The seeding term lets a blanket start from free floc alone.
    if (X(i) > 0.0)
      C = Z(i) > 0.0 ? kf * X(i) * Z(i) / (rhoF * 1000.0) : kf * X(i) / (rhoF * 1000.0) * kSeeding;
    const double xBelow = i == 1 ? Cs : X(i - 1), zBelow = i == 1 ? 0.0 : Z(i - 1);
    // Free floc does not settle out through the floor, and nothing enters from above the top
    // layer.
    const double xAbove = i < N ? X(i + 1) : 0.0, xDown = i > 1 ? vt * X(i) : 0.0;
    dy[2 * i - 2] = (uIn * xBelow - uOut * X(i) + vt * xAbove - xDown - s * X(i) - C) / dz;
    dy[2 * i - 1] = (G - F + uIn * zBelow - uOut * Z(i) - s * Z(i) + C) / dz;
  }
}

void FBC(double t, const double* D, const double* Y, double* DY, const FlocBlanketSettings& s) {
  clarifier(44, t, D, Y, DY, s);
}

void IND_FBC(double t, const double* D, const double* Y, double* DY, const FlocBlanketSettings& s) {
  clarifier(64, t, D, Y, DY, s);
}

}  // namespace velda::engine
