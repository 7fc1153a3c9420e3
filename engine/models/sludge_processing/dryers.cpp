#include "models/sludge_processing/dryers.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "models/hydraulic/stream_records.h"
#include "models/settlers/particulate_flags.h"
#include "models/sludge_processing/gas_mixture.h"
#include "numeric/stream_arithmetic.h"
#include "numeric/water_properties.h"

namespace velda::engine {
namespace {

using hydraulic::stream_record;

constexpr double kSludgeHeat = 4200.0;    // kJ/(m3 K): 4.2 kJ/(kg K) at 1000 kg/m3
constexpr double kWaterDensity = 1000.0;  // kg/m3
constexpr double kKiloPerMega = 1000.0;   // the gas functions answer in MJ; the balance is in kJ
constexpr double kWallFactor = 3.6;       // W/(m2 K) to kJ/(h m2 K)
constexpr int kBlock = 45;                // sludge temperature and 44 determinands a stage
constexpr int kVapour = 9;                // the water vapour of a gas link
enum Parameter {
  kStages = 1,
  kWallU,
  kArea,
  kSludgeVolume,
  kHeatingVolume,
  kCrossSection,
  kDiameter
};
enum IndirectOperation {
  kMedium = 1,
  kOilFlow,
  kOilInlet,
  kOilHeatOrSteam,
  kIndirectPressure,
  kOilDensity
};
constexpr int kDirectPressure = 1;

struct Frame {
  int n;
  double As, Vs, Vh;
  Boiling boil;
};
Frame frame_of(OneBased<const double> P, double pressure) {
  const int n = static_cast<int>(std::trunc(P(kStages)));
  return {n, P(kArea) / n, P(kSludgeVolume) / n, P(kHeatingVolume) / n, dryer_boiling(pressure)};
}

// Heating side of stage k: its temperature and heat-transfer coefficient (kJ/(h m2 K)).
struct Heating {
  double Th, h;
};

// What the stage balance leaves: the evaporation of each stage and the flow that
// leaves the last one.
struct StageResult {
  std::array<double, kDryerMaxStages + 1> E{};
  double total = 0.0;
  double Q = 0.0;
};

// The stage balance, k = 1 to n. With dy given it writes the sludge derivatives and asks
// for every stage's heating; without, only boiling stages need theirs. heat(k, W) gets
// the evaporation of the stages before k.
template <class Heat>
StageResult stage_balance(OneBased<const double> in, const Frame& F, OneBased<const double> Y,
                          Heat heat, double* dy) {
  StageResult r;
  double Q = in(kFlow), Tprev = in(kTemperature);
  for (int k = 1; k <= F.n; ++k) {
    const auto stage = one_based(&Y(kBlock * (k - 1) + 1));
    const double Tk = stage(1);
    const bool boils = Tk >= F.boil.T;
    double Hin = kSludgeHeat * Q * Tprev;
    if (dy || boils) {
      const Heating h = heat(k, r.total);
      Hin += (h.Th - Tk) * F.As * h.h;
    }
    const double Hout = kSludgeHeat * Q * Tk;
    double Ek = 0.0, dT = 0.0;
    // A boiling stage stays at the boiling temperature; a shortfall of heat condenses.
    if (boils) Ek = std::min((Hin - Hout) / F.boil.latent, kWaterDensity * Q);
    else dT = (Hin - Hout) / (kSludgeHeat * F.Vs);
    const double Qnext = Q - Ek / kWaterDensity;
    if (dy) {
      auto D = one_based(dy + kBlock * (k - 1));
      D(1) = dT;
      const auto up =
          k > 1 ? one_based(&Y(kBlock * (k - 2) + 2)) : one_based(in.at(kFirstComponent));
      for (int j = 1; j <= kStandardDeterminands; ++j)
        D(1 + j) = (Q / F.Vs) * up(j) - (Qnext / F.Vs) * stage(1 + j);
    }
    r.E[static_cast<size_t>(k)] = Ek;
    r.total += Ek;
    Q = Qnext;
    Tprev = Tk;
  }
  r.Q = Q;
  return r;
}

// The heating-side temperature of stage k, and of the medium arriving at it: fresh at
// the last stage, from stage k + 1 before it.
double heating_temperature(OneBased<const double> Y, const Frame& F, int k) {
  return Y(kBlock * F.n + k);
}

void write_dried_sludge(double* S, ProcessRecord PR, const Frame& F, OneBased<const double> Y,
                        double Q) {
  const auto in = stream_record(static_cast<const double*>(S), PR.inlet(1));
  auto out = stream_record(S, PR.outlet(1));
  const auto last = one_based(&Y(kBlock * (F.n - 1) + 1));
  for (int j = 1; j <= kStandardDeterminands; ++j) out(3 + j) = last(1 + j);
  // What the stages do not carry stays with the sludge as its water evaporates: the
  // inlet's load leaves in the dried sludge, concentrated by the water lost.
  const double concentration = Q > 0.0 ? in(kFlow) / Q : 0.0;
  for (int e = kFirstComponent + kStandardDeterminands; e <= kStreamLength; ++e)
    out(e) = in(e)*concentration;
  out(kTemperature) = last(1);
  out(kPH) = in(kPH);
  out(kFlow) = Q;
}

// Indirect dryer.
Heating indirect_heating(OneBased<const double> P, OneBased<const double> O,
                         OneBased<const double> Y, const Frame& F, int k) {
  const double Th = std::trunc(O(kMedium)) == 1.0 ? WATER::SaturationTemperature(O(kOilHeatOrSteam))
                                                  : heating_temperature(Y, F, k);
  return {Th, P(kWallU) * kWallFactor};
}

// Direct dryer: the drying gas of inlet 2 as component masses (kg/h).
struct DryingGas {
  double N2, O2, CO2, SO2, H2O, CH4, particulates, G, Gn, Tin;
};
DryingGas drying_gas(const double* S, ProcessRecord PR) {
  const auto g = stream_record(S, PR.inlet(2));
  const double G = g(kFlow);
  DryingGas d{G * g(4), G * g(5),  G * g(6), G * g(8), G * g(9),
              G * g(7), G * g(10), G,        0.0,      g(kTemperature)};
  d.Gn = G - d.particulates;
  return d;
}

// The gas of one stage with W kg/h of water evaporated into it: composition, density,
// and the convective coefficient (kJ/(h m2 K)) from the Colburn factor
// j = 0.11 Re^-0.29, h = j rho u cp Pr^(-2/3).
//
// The coefficient is taken in one set of units: velocity in m/s, viscosity in Pa s, heat
// capacity in kJ/(kg K) and the Eucken conductivity with its 10.4/M term in the same
// kJ/(kg K). The gas functions answer viscosity in millipoise and heat capacity in
// MJ/(kg K); taken as they come, with the flow in m/h, the Prandtl number falls to a few
// thousandths and the coefficient grows some 10^5 times (several MW/(m2 K) for warm
// air), which makes the gas side so stiff that no integrator gets through an interval.
struct StageGas {
  bool present;
  GasAmounts x;
  double rho, h;
};
constexpr double kPascalSecondsPerMillipoise = 1e-4;
constexpr double kSecondsPerHour = 3600.0;
constexpr double kEucken = 10.4;  // kJ/(kmol K) over the molar mass: kJ/(kg K)
StageGas stage_gas(const DryingGas& g, double W, double Tg, double pressure,
                   OneBased<const double> P) {
  GasAmounts x = {g.N2 / 28.0,  g.O2 / 32.0,        g.CO2 / 44.0,
                  g.SO2 / 64.0, (g.H2O + W) / 18.0, g.CH4 / 16.0};
  double sum = 0.0;
  for (double a : x) sum += a;
  if (!(sum > 0.0)) return {false, {}, 0.0, 0.0};
  for (double& a : x) a /= sum;
  const double M = GASMW(x);
  const double rho = GASDENS(Tg, pressure, M);
  const double u = ((W + g.Gn) / rho) / P(kCrossSection) / kSecondsPerHour;  // m/s
  // Gas that does not move carries no heat by convection.
  if (!(u > 0.0)) return {true, x, rho, 0.0};
  const double mu = GASVISC(Tg, pressure, x) * kPascalSecondsPerMillipoise;
  const double cp = GASCP(Tg, x) * kKiloPerMega;  // kJ/(kg K)
  const double Re = P(kDiameter) * rho * u / mu;
  const double j = 0.11 * std::pow(Re, -0.29);
  const double Pr = cp / (cp + kEucken / M);  // mu cp / k with k = mu (cp + 10.4/M)
  return {true, x, rho, rho * u * cp * j * std::pow(Pr, -2.0 / 3.0) * kSecondsPerHour};
}

}  // namespace

Boiling dryer_boiling(double pressure) {
  const double T = WATER::SaturationTemperature(pressure);
  return {T, WATER::LatentHeat(T)};
}

void DRYER1(const double* S, ProcessRecord PR, const double* p, const double* operations,
            const double* y, double* dy) {
  const auto P = one_based(p), O = one_based(operations), Y = one_based(y);
  const Frame F = frame_of(P, O(kIndirectPressure));
  const auto in = stream_record(S, PR.inlet(1));
  stage_balance(
      in, F, Y, [&](int k, double) { return indirect_heating(P, O, Y, F, k); }, dy);
  auto DY = one_based(dy);
  const bool steam = std::trunc(O(kMedium)) == 1.0;
  for (int k = 1; k <= F.n; ++k) {
    double& d = DY(kBlock * F.n + k);
    if (steam) {
      d = 0.0;
      continue;
    }
    const double Th = heating_temperature(Y, F, k), Tk = Y(kBlock * (k - 1) + 1);
    const double Tin = k == F.n ? O(kOilInlet) : heating_temperature(Y, F, k + 1);
    const double c = O(kOilHeatOrSteam);
    d = (O(kOilFlow) * c * (Tin - Th) - P(kWallU) * kWallFactor * F.As * (Th - Tk)) /
        (O(kOilDensity) * c * F.Vh);
  }
}

void DRYER1S(double* S, ProcessRecord PR, const double* p, const double* operations,
             const double* y, double* outputs) {
  const auto P = one_based(p), O = one_based(operations), Y = one_based(y);
  const Frame F = frame_of(P, O(kIndirectPressure));
  const auto in = stream_record(static_cast<const double*>(S), PR.inlet(1));
  auto vapour = stream_record(S, PR.outlet(2));
  ZERO1(vapour.data());
  const StageResult r = stage_balance(
      in, F, Y, [&](int k, double) { return indirect_heating(P, O, Y, F, k); }, nullptr);
  write_dried_sludge(S, PR, F, Y, r.Q);
  one_based(outputs)(1) = r.total;
  if (r.total > 0.0) {
    vapour(kFlow) = r.total;
    vapour(kTemperature) = Y(kBlock * (F.n - 1) + 1);
    vapour(kVapour) = 1.0;
  }
}

void DRYER2(const double* S, ProcessRecord PR, const double* p, const double* operations,
            const double* y, double* dy, const double* outputs) {
  const auto P = one_based(p), O = one_based(operations), Y = one_based(y);
  const double pressure = O(kDirectPressure);
  const Frame F = frame_of(P, pressure);
  const auto in = stream_record(S, PR.inlet(1));
  const DryingGas g = drying_gas(S, PR);
  // The gas side sees the evaporation of the output pass that ran before them. The
  // sludge stages take their heating as the output pass does (each stage's gas with the
  // water of the stages before it), so that the flow the stages pass on is the flow the
  // dried sludge leaves with, and what the sludge carries leaves as it came.
  const double W = one_based(outputs)(1);
  const StageResult r = stage_balance(
      in, F, Y,
      [&](int k, double before) {
        return Heating{heating_temperature(Y, F, k),
                       stage_gas(g, before, heating_temperature(Y, F, k), pressure, P).h};
      },
      dy);
  auto DY = one_based(dy);
  for (int k = 1; k <= F.n; ++k) {
    double& d = DY(kBlock * F.n + k);
    d = 0.0;
    if (!(g.Gn > 0.0)) continue;
    const double Tg = heating_temperature(Y, F, k), Tk = Y(kBlock * (k - 1) + 1);
    const StageGas s = stage_gas(g, W, Tg, pressure, P);
    const double Tin = k == F.n ? g.Tin : heating_temperature(Y, F, k + 1);
    const double Hin = kKiloPerMega * GASENTHALPY(Tin, s.x),
                 Hg = kKiloPerMega * GASENTHALPY(Tg, s.x);
    const double cp = kKiloPerMega * GASCP(Tg, s.x);
    d = (g.Gn * Hin - (Tg - Tk) * F.As * s.h - Hg * (r.E[static_cast<size_t>(k)] + W + g.Gn)) /
        (cp * s.rho * F.Vh);
  }
}

void DRYER2S(double* S, ProcessRecord PR, const double* p, const double* operations,
             const double* y, double* outputs) {
  const auto P = one_based(p), O = one_based(operations), Y = one_based(y);
  const double pressure = O(kDirectPressure);
  const Frame F = frame_of(P, pressure);
  const auto in = stream_record(static_cast<const double*>(S), PR.inlet(1));
  const DryingGas g = drying_gas(S, PR);
  auto exhaust = stream_record(S, PR.outlet(2));
  ZERO1(exhaust.data());
  const StageResult r = stage_balance(
      in, F, Y,
      [&](int k, double W) {
        const double Tg = heating_temperature(Y, F, k);
        return Heating{Tg, stage_gas(g, W, Tg, pressure, P).h};
      },
      nullptr);
  write_dried_sludge(S, PR, F, Y, r.Q);
  const double W = r.total;
  one_based(outputs)(1) = W;
  const double flow = g.Gn + g.particulates + W;
  if (flow > 0.0) {
    exhaust(kFlow) = flow;
    exhaust(kTemperature) = heating_temperature(Y, F, 1);
    exhaust(4) = g.N2 / flow;
    exhaust(5) = g.O2 / flow;
    exhaust(6) = g.CO2 / flow;
    exhaust(7) = g.CH4 / flow;
    exhaust(8) = g.SO2 / flow;
    exhaust(kVapour) = (g.H2O + W) / flow;
    exhaust(10) = g.particulates / flow;
  }
}

}  // namespace velda::engine
