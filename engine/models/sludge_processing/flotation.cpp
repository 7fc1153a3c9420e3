/*
 * Computes how fast bubbles strip particulates from the tank, and turns that rate into the layer
 * derivatives (DAF) and the outlet records (DAFS). The feed and the recycle enter layer 1 and run
 * down to layer N, whose water is both the effluent and the source of the recycle. Both entry
 * points take the rate from flotation_rate at the tank temperature Y(1), so the float that DAFS
 * reports carries the matter that DAF takes out of the layers.
 */
#include "models/sludge_processing/flotation.h"

#include <algorithm>
#include <cmath>

#include "models/deepshaft/airlift_correlations.h"
#include "models/hydraulic/stream_records.h"
#include "models/settlers/particulate_flags.h"
#include "models/sludge_processing/bubble_floc.h"
#include "numeric/stream_arithmetic.h"
#include "numeric/water_properties.h"

namespace velda::engine {
namespace {

using hydraulic::stream_record;

enum Parameter { kLayers = 1, kDepth, kVolume };
enum Operation {
  kPressure = 1,
  kSaturatorEff,
  kBubbleSize,
  kAttachmentEff,
  kFlocSize,
  kDesludge,
  kRecycle
};
constexpr double kKelvin = 273.15;
constexpr double kGravity = 9.81;
constexpr double kBoltzmann = 1.3807e-23;
constexpr double kAirMolarMass = 28.84;
constexpr double kOutletPH = 7.0;
constexpr int kN = kStandardDeterminands;

// A fractional entry is cut, 4.9 to 4. The callers divide the volume by the result, so it must be
// at least 1.
int layer_count(OneBased<const double> P) { return static_cast<int>(std::trunc(P(kLayers))); }

// The float share of the feed, held to 0 to 100 % so that no layer flow turns negative.
double desludge_fraction(OneBased<const double> O) {
  return std::clamp(O(kDesludge) / 100.0, 0.0, 1.0);
}

}  // namespace

double flotation_rate(const double* p, const double* operations, double T) {
  const auto P = one_based(p);
  const auto O = one_based(operations);
  const double TK = T + kKelvin;
  const double rw = WATER::Density(T);
  const double db = O(kBubbleSize) * 1e-6, df = O(kFlocSize) * 1e-6;
  // LAGVANKAR gets the floc size in micrometres as entered, not the metres of df.
  const double rf = LAGVANKAR(rw, O(kFlocSize));
  // The contact efficiencies for interception, settling and diffusion add up to eT. Flocs of 30 on
  // bubbles of 60 micrometres give ratio2 = 0.25 and eI = 0.375.
  const double ratio2 = (df / db) * (df / db);
  const double eI = 1.5 * ratio2;
  const double eS = (rf - rw) * ratio2 / rw;
  const double eD =
      6.18 * std::pow(kBoltzmann * TK / (df * rw * kGravity * db * db * db), 2.0 / 3.0);
  const double eT = eD + eI + eS;
  // Pressure at mid-depth in atm, with 10.3 m of water to one atmosphere: a depth of 2.06 m gives
  // 1.1.
  const double Pm = P(kDepth) * 0.5 / 10.3 + 1.0;
  const double ra = IDEALGASDENSITY(kAirMolarMass, TK, Pm);
  const double vb = RISERATES(kGravity, db, ra, rw, T);
  const double H = deepshaft::HENRY1(T);
  const double C0 = 1.0 / H;
  const double Cr = O(kSaturatorEff) / 100.0 * NRICHMENT(T) * (O(kPressure) / 1.013) / H;
  const double R = O(kRecycle) / 100.0;
  // Only the air above saturation at 1 atm forms bubbles, and the feed dilutes it: with a recycle
  // of 10 % the factor is 0.1 / 1.1 = 0.091.
  const double Cb = R * (Cr - C0) / (R + 1.0);
  const double Fb = Cb / (ra * 1000.0);
  // A saturator too weak to exceed C0 makes Cb negative; the floor then gives no removal instead
  // of a source.
  return std::max(0.0, 1.5 * vb * eT * Fb * (O(kAttachmentEff) / 100.0) / db);
}

void DAF(const double* S, ProcessRecord PR, const double* p, const double* operations,
         const double* y, double* dy) {
  const auto P = one_based(p);
  const auto O = one_based(operations);
  const auto Y = one_based(y);
  auto DY = one_based(dy);
  const auto in = stream_record(S, PR.inlet(1));
  const int N = layer_count(P);
  const double Vl = P(kVolume) / N;
  const double Qin = in(kFlow), Qr = O(kRecycle) / 100.0 * Qin, Qf = Qin * desludge_fraction(O);
  DY(1) = (in(kTemperature)-Y(1)) * Qin / Vl;
  const double k = flotation_rate(p, operations, Y(1));
  // Layer k, determinand j is state 1 + 44 (k - 1) + j.
  auto C = [&](int layer, int j) { return Y(1 + kN * (layer - 1) + j); };
  for (int layer = 1; layer <= N; ++layer) {
    // Each layer gives up Qf / N to the float. With Qin 100, Qr 10, Qf 5 and N 5, layer 5 receives
    // 106 and passes on 105: 10 of recycle and 95 of effluent.
    const double Qk = Qin + Qr - (layer - 1) * Qf / N;
    for (int j = 1; j <= kN; ++j) {
      double& d = DY(1 + kN * (layer - 1) + j);
      if (layer == 1) d = (Qin * in(3 + j) + Qr * C(N, j) - (Qin + Qr) * C(1, j)) / Vl;
      else d = Qk * (C(layer - 1, j) - C(layer, j)) / Vl;
      if (particulate(j)) d -= k * C(layer, j);
    }
  }
}

void DAFS(double* S, ProcessRecord PR, const double* p, const double* operations, const double* y) {
  const auto P = one_based(p);
  const auto O = one_based(operations);
  const auto Y = one_based(y);
  const auto in = stream_record(static_cast<const double*>(S), PR.inlet(1));
  const double Qin = in(kFlow);
  auto effluent = stream_record(S, PR.outlet(1));
  auto flt = stream_record(S, PR.outlet(2));
  for (auto o : {effluent, flt}) {
    o(kTemperature) = Y(1);
    o(kPH) = kOutletPH;
  }
  if (!(Qin > 0.0)) {
    ZERO1(effluent.data());
    ZERO1(flt.data());
    return;
  }
  const int N = layer_count(P);
  const double Vl = P(kVolume) / N;
  const double Qf = desludge_fraction(O) * Qin;
  const double Qe = std::max(0.0, Qin - Qf);
  auto C = [&](int layer, int j) { return Y(1 + kN * (layer - 1) + j); };
  effluent(kFlow) = Qe;
  if (Qe > 0.0) {
    for (int j = 1; j <= kN; ++j) effluent(3 + j) = C(N, j);
  } else {
    ZERO1(effluent.data());
  }
  flt(kFlow) = Qf;
  if (!(Qf > 0.0)) {
    ZERO1(flt.data());
    return;
  }
  ZERO2(flt.at(kFirstComponent));
  const double k = flotation_rate(p, operations, Y(1));
  // Each layer adds its share of the float water and, for particulates, what the bubbles lift.
  // With Vl 20, k 2, Qf 5, N 5 and 10 in every layer, a particulate reaches 410 and a dissolved
  // component stays at 10.
  for (int j = 1; j <= kN; ++j) {
    double sum = 0.0;
    for (int layer = 1; layer <= N; ++layer)
      sum += particulate(j) ? C(layer, j) * (Vl * k / Qf + 1.0 / N) : C(layer, j) / N;
    flt(3 + j) = sum;
  }
}

}  // namespace velda::engine
