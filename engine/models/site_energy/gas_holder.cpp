#include "models/site_energy/gas_holder.h"

#include <algorithm>
#include <cmath>

#include "common/smooth_switch.h"
#include "models/asm/slice_checks.h"
#include "models/digestion/gas_links.h"
#include "models/hydraulic/stream_records.h"
#include "models/sludge_energy/ambient_data.h"
#include "models/sludge_energy/gas_properties.h"

namespace velda::engine {
namespace {

using hydraulic::stream_record;

// The held gases in state order, with their molar masses, gas-link elements and
// enthalpy indices.
constexpr int kGases = 6;
constexpr double kMolarMass[kGases] = {44.0, 16.0, 2.0, 18.0, 28.0, 32.0};
constexpr int kElement[kGases] = {kGasCO2, kGasCH4, kGasH2, kGasH2O, kGasN2, kGasO2};
constexpr int kEnthalpyIndex[kGases] = {kVenthCarbonDioxide, kVenthMethane,  kVenthHydrogen,
                                        kVenthWater,         kVenthNitrogen, kVenthOxygen};
constexpr int kWaterGas = 3;

constexpr double kEmptyMolarMass = 28.84;
constexpr double kLatentHeat = 2513000.0;  // J/kg of water vapour
constexpr double kGasConstant = 0.08314;   // bar m3/(kmol K)
constexpr double kCondensateHeat = 4.2e6;  // J/(m3 K)
constexpr double kHalfPi = 1.57079632675;
constexpr double kZeroCelsius = 273.15;
// The band over which a holder's delivery and flare come on as it fills past its minimum
// volume: a hundredth of the mass there, or a tenth of an hour's inflow where that is
// more, so that a small minimum is no steeper a law than the integrators' tolerances on
// the mass held can follow.
constexpr double kMinimumBand = 0.01;

struct Held {
  double m, h, N, M;
};

Held held(const double* y) {
  const auto Y = one_based(y);
  Held g{Y(1), Y(2), 0.0, 0.0};
  double massSum = 0.0;
  for (int i = 0; i < kGases; ++i) {
    g.N += Y(3 + i);
    massSum += kMolarMass[i] * Y(3 + i);
  }
  g.M = g.N > 0.0 ? massSum / g.N : kEmptyMolarMass;
  return g;
}

// The gas mass that fills a volume X (m3) at the holder's pressure P and temperature T:
// the inverse of the reported volume, so the thresholds and the volume agree.
double mass_of_volume(double X, const Held& g, double T, double P) {
  return X * P * g.M / (kGasConstant * (T + kZeroCelsius));
}

// What the holder offers its users and what it flares, at its states and inflow.
// The minimum volume is a level the holder keeps, not a switch of its outlets: its
// delivery and its flare come on over a band as it fills past that level, and what it
// offers its users from store is what it holds above it. Cleared outright below the
// level, the users' draw jumped between nothing and all the holder held from one
// evaluation to the next, and the holder delivered more than it was given.
// The flare is the minimum flare up to its rise, all the inflow that the users leave at
// the maximum volume, and a share r of that between them: from U(5) in proportion to the
// volume, or over a band below the maximum where there is no rise. Rounded, so that no
// level the mass crosses switches the outflow. The users may draw the store and all the
// inflow but the minimum flare's share: what they take does not depend on the flare,
// which follows their draw at the same states (the output pass runs once more where a
// unit sets a draw), never a draw left by an evaluation before.
struct Offer {
  double on = 0.0, store = 0.0, r = 0.0, minimumFlare = 0.0, Fin = 0.0;
  double kept() const { return on * (Fin - (1.0 - r) * minimumFlare); }
  double flare(double Fo) const {
    const double left = smooth_positive(Fin - Fo, kMinimumBand * std::max(Fin, 0.0));
    return on * ((1.0 - r) * minimumFlare + r * left);
  }
};

Offer offer_of(const Held& gm, double T, double V, double pressure, OneBased<const double> P,
               OneBased<const double> U, double Fin) {
  Offer f;
  f.Fin = Fin;
  const double minimum = mass_of_volume(P(2), gm, T, pressure);
  const double tenthHourOfInflow = 0.1 * std::max(Fin, 0.0);  // kg
  const double band = std::max(kMinimumBand * minimum, tenthHourOfInflow);
  f.on = smooth_on(gm.m, minimum, band);
  f.store = smooth_positive(gm.m - minimum, band);
  const double linearFrom = U(5);
  if (linearFrom != 0.0 && linearFrom < P(1)) {
    const double x = (V - linearFrom) / (P(1) - linearFrom);
    f.r = smooth_positive(x, kMinimumBand) - smooth_positive(x - 1.0, kMinimumBand);
  } else {
    const double maximum = mass_of_volume(P(1), gm, T, pressure);
    const double fullBand = std::max(kMinimumBand * maximum, tenthHourOfInflow);
    f.r = smooth_on(gm.m, maximum - fullBand, fullBand);
  }
  f.minimumFlare = gm.M * U(4) / kMolarVolume;  // kg/h
  return f;
}

// The temperature at which the mixture's enthalpy is the enthalpy held, to 1e-6 K over
// the whole range: the decimal search of ten-degree steps from 0 °C starts it, the
// bracket widens past the search's own ends (-11.11 °C and 100 °C) where the gas lies
// beyond them, and bracketed Newton steps on the smooth enthalpy close it. Solved
// exactly, the temperature and the condensate that follows it change with the enthalpy
// held, not in jumps of 0.01 K that a difference Jacobian reads as steep slopes.
double holder_temperature(const double* w, double h) {
  double sum = 0.0;
  for (int i = 0; i < kGases; ++i) sum += w[i];
  if (sum <= 0.0 || !std::isfinite(h)) return 0.0;
  const auto f = [&](double T) { return GASENTHA(T, w) - h; };
  double T = 0.0, step = 10.0;
  while (step >= 0.01) {
    if (f(T) < 0.0) {
      T += step;
      if (T > 100.0) break;
    } else {
      T -= step;
      step /= 10.0;
    }
  }
  // The enthalpy rises with the temperature: widen a bracket lo < root <= hi from T.
  constexpr double kAbsoluteZero = -kZeroCelsius, kHottest = 1.0e4;
  double lo = T, hi = T;
  for (double width = 0.01; f(lo) >= 0.0 && lo > kAbsoluteZero; width *= 2.0)
    lo = std::max(lo - width, kAbsoluteZero);
  if (f(lo) >= 0.0) return lo;  // colder than any gas can be
  for (double width = 0.01; f(hi) < 0.0 && hi < kHottest; width *= 2.0)
    hi = std::min(hi + width, kHottest);
  if (f(hi) < 0.0) return hi;
  T = 0.5 * (lo + hi);
  // Closed well past 1e-6 K: a temperature left anywhere within 1e-6 K jitters the
  // condensate, and so the mass held, from one evaluation to the next.
  for (int k = 0; k < 100 && hi - lo > 1e-10; ++k) {
    const double r = f(T);
    if (r == 0.0) break;
    if (r < 0.0) lo = T;
    else hi = T;
    const double slope = (GASENTHA(T + 1e-3, w) - GASENTHA(T - 1e-3, w)) / 2e-3;
    const double newton = slope > 0.0 ? T - r / slope : lo;
    // A Newton step that leaves the bracket is a halving.
    const double next = newton > lo && newton < hi ? newton : 0.5 * (lo + hi);
    const bool settled = std::fabs(next - T) < 1e-10;
    T = next;
    if (settled) break;
  }
  return T;
}

void clear(OneBased<double> s) {
  for (int e = 1; e <= kStreamLength; ++e) s(e) = 0.0;
}

// The inlet's heat (J/h relative to 0 °C, water vapour with its latent heat).
double inflow_heat(OneBased<const double> in) {
  const double T = in(kGasTemperature);
  double q = in(kGasH2O) * (VENTH(T, kVenthWater) + kLatentHeat);
  q += in(kGasN2)*VENTH(T, kVenthNitrogen) + in(kGasCO2)*VENTH(T, kVenthCarbonDioxide) +
       in(kGasO2)*VENTH(T, kVenthOxygen) + in(kGasCH4)*VENTH(T, kVenthMethane) +
       in(kGasH2)*VENTH(T, kVenthHydrogen);
  return in(kGasFlow)*q;
}

}  // namespace

double GASENTHA(double T, const double* w) {
  double h = 0.0;
  for (int i = 0; i < kGases; ++i) {
    double hi = VENTH(T, kEnthalpyIndex[i]);
    if (i == kWaterGas) hi += kLatentHeat;
    h += w[i] * hi;
  }
  return h;
}

void GASHOLDERS(double, ProcessRecord PR, double* S, const double* p, const double* u,
                const double* y, double* o) {
  const auto P = one_based(p), U = one_based(u), Y = one_based(y);
  auto O = one_based(o);
  const Held g = held(y);
  const double M = g.m > 0.0 ? g.M : kEmptyMolarMass;
  const Held gm{g.m, g.h, g.N, M};
  const double pressure = U(1);

  double w[kGases] = {};
  if (g.N > 0.0 && g.m > 0.0) {
    for (int i = 0; i < kGases; ++i) w[i] = kMolarMass[i] * Y(3 + i) / g.m;
  }
  const double T = holder_temperature(w, g.h);
  O(1) = T;
  O(2) = std::max(g.m, 0.0) / M * kGasConstant * (T + kZeroCelsius) / pressure;

  const auto in = stream_record(static_cast<const double*>(S), PR.inlet(1));
  auto gasOut = stream_record(S, PR.outlet(1));
  auto flare = stream_record(S, PR.outlet(2));
  auto drain = stream_record(S, PR.outlet(3));

  const double s = HUMID(T, M, pressure);
  const double saturated = s / (s + 1.0);
  const double Fin = in(kGasFlow);
  const double c = std::max(Fin * (in(kGasH2O)-saturated), 0.0);
  drain(kFlow) = c / 1000.0;
  drain(kTemperature) = c > 0.0 ? T : 0.0;
  drain(kPH) = c > 0.0 ? 7.0 : 0.0;

  const Offer offer = offer_of(gm, T, O(2), pressure, P, U, Fin);
  const double Ff = offer.flare(gasOut(kGasFlow));

  if (g.N <= 0.0) {
    gasOut(kGasTemperature) = 0.0;
    gasOut(kGasPressure) = 0.0;
    for (int e = kGasN2; e <= kHolderNetInflow; ++e) gasOut(e) = 0.0;
    gasOut(kGasN2) = 1.0;
  } else {
    gasOut(kGasTemperature) = T;
    gasOut(kGasPressure) = pressure;
    gasOut(kGasSO2) = 0.0;
    gasOut(kGasAsh) = 0.0;
    for (int i = 0; i < kGases; ++i) gasOut(kElement[i]) = Y(3 + i) * kMolarMass[i] / (g.N * M);
    // What the users may draw: the gas above the minimum and the inflow less the minimum
    // flare's share, neither of them below the minimum.
    gasOut(kHolderMass) = offer.store;
    gasOut(kHolderNetInflow) = offer.kept();
  }
  if (Ff > 0.0) {
    flare(kGasFlow) = Ff;
    flare(kGasTemperature) = gasOut(kGasTemperature);
    for (int e = kGasN2; e <= kHolderNetInflow; ++e) flare(e) = gasOut(e);
  } else {
    clear(flare);
  }
}

void GASHOLDER(double t, ProcessRecord PR, const double* S, const double* p, const double* u,
               const double* y, double* d, const double* o) {
  const auto P = one_based(p), U = one_based(u), Y = one_based(y), O = one_based(o);
  auto D = one_based(d);
  const Held g = held(y);
  const double T = O(1), V = O(2), diameter = P(3);
  const auto in = stream_record(S, PR.inlet(1));
  const double Fin = in(kGasFlow);
  const double Fo = stream_record(S, PR.outlet(1))(kGasFlow);
  const double Fd = stream_record(S, PR.outlet(3))(kFlow);
  const double Ff = stream_record(S, PR.outlet(2))(kGasFlow);

  D(1) = Fin - (Fo + Ff + 1000.0 * Fd);
  double Q = U(2) * (AIRTEMP(t) - T) * (4.0 * V / diameter + diameter * diameter * kHalfPi) +
             inflow_heat(in);
  Q -= g.h * (D(1) + Ff + Fo) + T * Fd * kCondensateHeat;
  D(2) = g.m > 0.0 ? Q / g.m : 0.0;
  const double Fout = Fo + Ff;
  for (int i = 0; i < kGases; ++i) {
    D(3 + i) = Fin * in(kElement[i]) / kMolarMass[i];
    if (g.N > 0.0) D(3 + i) -= Fout / g.M * Y(3 + i) / g.N;
  }
  // The condensate is water that leaves the gas: out of the amounts as out of the mass,
  // or the amounts would go on weighing it and the held gas would read as wetter and
  // colder than it is.
  D(3 + kWaterGas) -= 1000.0 * Fd / kMolarMass[kWaterGas];
}

void gas_holder_bands(const FlowsheetBlock& fb, ProcessRecord pr, std::vector<StateBand>& bands) {
  if (!fb.callStates) return;
  const Held g = held(state_slice(fb.callStates, pr));
  const Held gm{g.m, g.h, g.N, g.m > 0.0 ? g.M : kEmptyMolarMass};
  const auto P = one_based(static_cast<const double*>(parameter_slice(fb, pr)));
  const auto U = one_based(static_cast<const double*>(operation_slice(fb, pr)));
  const double T = output_slice(fb, pr)[0], pressure = U(1);
  const double Fin = stream_record(static_cast<const double*>(fb.streams), pr.inlet(1))(kGasFlow);
  const double tenthHourOfInflow = 0.1 * std::max(Fin, 0.0);
  const double minimum = mass_of_volume(P(2), gm, T, pressure);
  bands.push_back({pr.state_start(), minimum,
                   minimum + std::max(kMinimumBand * minimum, tenthHourOfInflow), true});
  const double linearFrom = U(5);
  if (linearFrom == 0.0 || linearFrom >= P(1)) {
    const double maximum = mass_of_volume(P(1), gm, T, pressure);
    bands.push_back({pr.state_start(),
                     maximum - std::max(kMinimumBand * maximum, tenthHourOfInflow), maximum, true});
  }
}

bool gas_holder_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  for (int j = 1; j <= 3; ++j) {
    if (!checks::stream_present(fb, pr.outlet(j))) return false;
  }
  if (!checks::stream_present(fb, pr.inlet(1)) || !checks::parameters_fit(fb, pr, 3) ||
      !checks::operations_fit(fb, pr, 5) || !checks::states_fit(fb, pr, kGasHolderStates) ||
      !checks::outputs_fit(fb, pr, 2))
    return false;
  const auto P = one_based(static_cast<const double*>(parameter_slice(fb, pr)));
  const auto U = one_based(static_cast<const double*>(operation_slice(fb, pr)));
  const double maxVolume = P(1), linearFrom = U(5);
  // The flare's linear rise divides by the span from its start to the maximum volume.
  return std::isfinite(P(3)) && P(3) > 0.0 && std::isfinite(U(1)) && U(1) > 0.0 &&
         std::isfinite(maxVolume) && std::isfinite(linearFrom) &&
         (linearFrom == 0.0 || linearFrom != maxVolume);
}

}  // namespace velda::engine
