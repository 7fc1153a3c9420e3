#include "models/storage/catchment.h"

#include <algorithm>
#include <cmath>

#include "common/smooth_switch.h"
#include "models/hydraulic/stream_records.h"

namespace velda::engine {
namespace {

using hydraulic::stream_record;

enum Operation {
  kRain1 = 1,
  kRain2,
  kRain3,
  kMaxBOD,
  kBODTau,
  kVSRatio,
  kNVSRatio,
  kBOD1,
  kBOD2,
  kVS2,
  kNVS2,
  kReleaseA,
  kReleaseB,
  kHoldup
};
enum Slot { kReleaseFlow = 17, kEmptyTime = 19 };
constexpr int kLeadingStates = 5;  // volume, temperature, three store-1 masses
constexpr int kUCWI = kFirstComponent;
// The bands of the store's switches: its last hundredth as it fills, the last 0.01 h of
// its erosion as it empties.
constexpr double kStoreBandShare = 0.01;
constexpr double kLastDrawHours = 0.01;

// The state of the component at stream element e.
constexpr int state_of(int element) { return element + 2; }

void sewer_rates(int n, const double* S, ProcessRecord PR, const double* p, const double* o,
                 const double* y, double* dy, double* out) {
  const auto P = one_based(p), O = one_based(o), Y = one_based(y);
  const auto DY = one_based(dy), OUT = one_based(out);
  const auto foul = stream_record(S, PR.inlet(1));
  const auto rainfall = stream_record(S, PR.inlet(2));
  const double area = P(1), pimp = P(2), soil = P(3);
  const double rain = rainfall(kFlow), ucwi = rainfall(kUCWI);
  double C = 1.0;
  if (pimp > 0.0) {
    C = (25.0 * soil + 0.078 * ucwi - 20.7) / pimp + 0.829;
    C = std::min(std::max(C, 0.0), 1.0);
  }
  // mm/h on hectares: 10 m3/h per mm/h and hectare.
  const double Qr = rain * area * C / 360.0 * 3600.0;
  const double Qin = foul(kFlow);
  const double Qout = stream_record(S, PR.outlet(1))(kFlow);
  const double V = Y(1);
  DY(1) = Qr + Qin - Qout;
  DY(2) = Qr * rainfall(kTemperature) + Qin * foul(kTemperature) - (Qr + Qin) * Y(2);
  // The rainfall record's first component holds the wetness index, not a concentration.
  for (int i = 1; i <= n; ++i) {
    const int e = component_element(i);
    const double cRain = e == kUCWI ? 0.0 : rainfall(e);
    DY(kLeadingStates + i) = Qin * foul(e) + Qr * cRain - (Qr + Qin) * Y(kLeadingStates + i);
  }
  double dB = 0, dV = 0, dN = 0, eB = 0, eV = 0, eN = 0, fB = 0, fV = 0, fN = 0;
  const double partBOD = Y(state_of(VELDA_SR_PART_BOD));
  // The rainfall's thresholds switch on an input, not on a state; the store's own
  // switches (full, empty) and the deposit's limit to what the sewage brings go through
  // the shared smooth laws, so no rate jumps as the store fills or empties.
  if (rain < O(kRain1)) {
    // The deposit stops over the last hundredth of the store's capacity and takes at most
    // what the foul sewage brings (none of a negative load), the lesser of the two rounded
    // over a hundredth of the deposit's rate.
    const double capacity = O(kMaxBOD) * area;
    const double rate = capacity / O(kBODTau) * 3600.0;
    const double wanted = rate * smooth_off(Y(3), capacity, kStoreBandShare * capacity);
    if (wanted > 0.0) {
      const double supply = std::max(0.0, Qin * partBOD * 0.001);
      dB = smooth_cap(supply, wanted, kStoreBandShare * wanted);
      dV = O(kVSRatio) * dB;
      dN = O(kNVSRatio) * dB;
    }
  } else if (rain >= O(kRain2)) {
    // The erosion of the store stops as it empties, over the last 0.01 h of its draw;
    // what a heavier rain brings from elsewhere comes in over the same band.
    const double erosion = O(kBOD1) * Qr / 1000.0;
    const double band = kLastDrawHours * std::fabs(erosion);
    const double held = band > 0.0 ? smooth_on(Y(3), 0.0, band) : (Y(3) > 0.0 ? 1.0 : 0.0);
    eB = held * erosion;
    eV = O(kVSRatio) * eB;
    eN = O(kNVSRatio) * eB;
    if (rain >= O(kRain3)) {
      fB = (1.0 - held) * O(kBOD2) * Qr / 1000.0;
      fV = (1.0 - held) * O(kVS2) * Qr / 1000.0;
      fN = (1.0 - held) * O(kNVS2) * Qr / 1000.0;
    }
  }
  DY(3) = dB - eB;
  DY(4) = dV - eV;
  DY(5) = dN - eN;
  if (V > 0.0) {
    DY(state_of(VELDA_SR_PART_BOD)) += 1000.0 * (fB + eB - dB);
    DY(state_of(VELDA_SR_VOL_S)) += 1000.0 * (fV + eV - dV);
    DY(state_of(VELDA_SR_NON_VOL_S)) += 1000.0 * (fN + eN - dN);
    DY(2) /= V;
    for (int i = 1; i <= n; ++i) DY(kLeadingStates + i) /= V;
  }
  const double results[16] = {C,  Qr, Qin, Qout, Y(3), Y(4), Y(5), eB,
                              eV, eN, fB,  fV,   fN,   dB,   dV,   dN};
  for (int k = 1; k <= 16; ++k) OUT(k) = results[k - 1];
}

void sewer_outputs(int n, double* S, ProcessRecord PR, const double* y, const double* out) {
  const auto Y = one_based(y), OUT = one_based(out);
  const auto foul = stream_record(static_cast<const double*>(S), PR.inlet(1));
  auto to = stream_record(S, PR.outlet(1));
  const double Qin = foul(kFlow);
  const double Q = Qin + OUT(kReleaseFlow);
  to(kFlow) = Q;
  to(kTemperature) = Y(2);
  // The pH is the foul sewage's, which passes through the store; while none flows, the
  // store releases runoff, at the rain's.
  to(kPH) = Qin > 0.0 ? foul(kPH) : stream_record(static_cast<const double*>(S), PR.inlet(2))(kPH);
  for (int i = 1; i <= n; ++i) to(component_element(i)) = Y(kLeadingStates + i);
  // What the store keeps no state for passes on with the foul sewage: its load leaves
  // as it came, spread over the outflow, and the water released beyond the foul flow
  // carries none of it. None is lost or made, however much the store releases.
  hydraulic::pass_unheld(to, foul, component_element(n + 1), Q > 0.0 ? Qin / Q : 0.0);
}

}  // namespace

void SEWER1(const double* S, ProcessRecord PR, const double* P, const double* O, const double* Y,
            double* DY, double* OUT) {
  sewer_rates(kCatchmentStates1 - kLeadingStates, S, PR, P, O, Y, DY, OUT);
}
void SEWER2(const double* S, ProcessRecord PR, const double* P, const double* O, const double* Y,
            double* DY, double* OUT) {
  sewer_rates(kCatchmentStates2 - kLeadingStates, S, PR, P, O, Y, DY, OUT);
}
void SEWER1S(double* S, ProcessRecord PR, const double* Y, const double* OUT) {
  sewer_outputs(kCatchmentStates1 - kLeadingStates, S, PR, Y, OUT);
}
void SEWER2S(double* S, ProcessRecord PR, const double* Y, const double* OUT) {
  sewer_outputs(kCatchmentStates2 - kLeadingStates, S, PR, Y, OUT);
}

void SEWER1P(const double* o, const double* y, double* out, const double& emptyTime) {
  const auto O = one_based(o), Y = one_based(y);
  const double V = Y(1), H = O(kHoldup);
  one_based(out)(kReleaseFlow) =
      V > H && emptyTime > 0.0 ? O(kReleaseA) * std::pow(V - H, O(kReleaseB)) / emptyTime : 0.0;
}

}  // namespace velda::engine
