#include "models/industrial/chemolysis.h"

#include <cmath>

#include "models/asm/whole_number.h"
#include "models/hydraulic/stream_records.h"
#include "models/industrial/charge_balance.h"
#include "models/industrial/full_solids.h"
#include "models/industrial/stream_access.h"

namespace velda::engine {
namespace {

using industrial::C;
using industrial::kAlkalinity;

// Heat released per unit of steam, and heat capacity per unit of sludge flow.
constexpr double kSteamHeat = 2.513e6, kSludgeHeat = 3.2e6;

// What the dose does to a flow Q > 0 of the inlet.
struct Dose {
  double c;            // dose ratio HClFlow / Q
  double A;            // acid term c HClConc
  double temperature;  // after the steam
  double pH;           // after the acid
};

Dose dose_of(OneBased<const double> in, OneBased<const double> U) {
  const double Q = in(kFlow);
  Dose d;
  d.c = U(3) / Q;
  d.A = d.c * U(4);
  d.temperature = in(kTemperature) + U(1) * kSteamHeat / (Q * kSludgeHeat);
  const double pH = in(kPH);
  d.pH = d.A > 0.0 ? industrial::charge_balance_pH((Q * industrial::hydrogen_ions(pH) + d.A) / Q,
                                                   Q * industrial::hydroxide_ions(pH) / Q)
                   : pH;
  return d;
}

// Temperature, pH and alkalinity of the dosed flow.
void apply_dose(OneBased<double> out, OneBased<const double> in, const Dose& d) {
  out(kTemperature) = d.temperature;
  out(C(kAlkalinity)) = in(C(kAlkalinity)) - 0.5 * d.A;
  out(kPH) = d.pH;
}

// The hydrolysis rate at a temperature (°C) and dose ratio.
double hydrolysis_rate(OneBased<const double> P, double T, double c) {
  return P(5) * std::exp(-P(6) / (T + 273.15)) * std::pow(c, P(4));
}

// The charge excess (hydrogen less hydroxide ions, mol/l) of water at pH p, and its
// slope with the pH, which is never 0.
double excess(double p) { return industrial::hydrogen_ions(p) - industrial::hydroxide_ions(p); }
double excess_slope(double p) {
  return -std::log(10.0) * (industrial::hydrogen_ions(p) + industrial::hydroxide_ions(p));
}

// What the acid dissolves of the inorganic particulates that hydrolysis takes: the
// polyphosphate's phosphorus becomes phosphate, the metal hydroxide soluble metal, and
// the metal phosphate both. Metal phosphate holds per 4.87 g the 1 g of phosphorus and
// the 3.45 g of hydroxide that precipitated into it, the stoichiometry of the chemical
// phosphorus removal's precipitation (its default ratios per g of phosphorus).
constexpr double kMetalPhosphatePerP = 4.87, kHydroxidePerP = 3.45;
constexpr int kSolPO4 = 12, kPolyP1 = 16, kPolyP2 = 17, kMeOH = 24, kMeP = 25, kSolubleMetal = 29;

struct Dissolved {
  double phosphate = 0.0, metal = 0.0;
};

// `value(c)` the concentration of component c that hydrolysis takes a share of.
template <class Value>
Dissolved dissolved(const Value& value) {
  const double meP = value(kMeP);
  return {value(kPolyP1) + value(kPolyP2) + meP / kMetalPhosphatePerP,
          value(kMeOH) + kHydroxidePerP / kMetalPhosphatePerP * meP};
}

OneBased<const double> stage(const double* Y, int64_t s) {
  return one_based(Y + int64_t{kChemolysisStageStates} * (s - 1));
}

}  // namespace

void CHEMOLYSIS_OUT_SS(double* S, ProcessRecord PR, const double* Pp, const double* Up) {
  const auto P = one_based(Pp);
  const auto in = industrial::record(S, PR.inlet(1));
  auto out = industrial::record(S, PR.outlet(1));
  hydraulic::copy_record(out, in);
  const double Q = in(kFlow);
  if (!(Q > 0.0)) return;
  const double X = in(C(6)) + in(C(7));
  if (!(X > 0.0)) return;
  const Dose d = dose_of(OneBased<const double>(in.data()), one_based(Up));
  apply_dose(out, OneBased<const double>(in.data()), d);

  const double r = hydrolysis_rate(P, d.temperature, d.c);
  // The solids decay as dX/dt = -r X^(1-m) over the residence time, so X^m falls by
  // m r tau; the remaining fraction is the m-th root of what is left over X. Where the
  // closed form would go below zero all solids are kept.
  const double tau = P(2) / Q, m = P(3) + 1.0;
  const double Z = std::pow(X, m) - m * r * tau;
  const double F = Z < 0.0 ? 1.0 : std::pow(Z, 1.0 / m) / X, h = 1.0 - F, f = P(7);
  for (int i = 1; i <= kFullDeterminands; ++i) {
    if (full_solid(i)) out(C(i)) = F * in(C(i));
  }
  out(C(2)) = in(C(2)) + h * in(C(4)) + h * f * in(C(5));
  out(C(3)) = in(C(3)) + h * (1.0 - f) * in(C(5));
  out(C(10)) = in(C(10)) + h * in(C(11)) + h * f * in(C(40));
  out(C(39)) = in(C(39)) + h * (1.0 - f) * in(C(40));
  out(C(43)) = in(C(43)) + h * in(C(41)) + h * f * in(C(42));
  out(C(44)) = in(C(44)) + h * (1.0 - f) * in(C(42));
  const Dissolved g = dissolved([&in](int c) { return in(C(c)); });
  out(C(kSolPO4)) = in(C(kSolPO4)) + h * g.phosphate;
  out(C(kSolubleMetal)) = in(C(kSolubleMetal)) + h * g.metal;
}

void CHEMOLYSIS_OUT_SS2(double* S, ProcessRecord PR, const double* Pp, const double* Up) {
  const auto P = one_based(Pp);
  const auto in = industrial::record(S, PR.inlet(1));
  auto out = industrial::record(S, PR.outlet(1));
  hydraulic::copy_record(out, in);
  const double Q = in(kFlow);
  if (!(Q > 0.0)) return;
  if (!(in(C(6)) > 0.0)) return;  // no volatile solids to destroy
  // What dissolves is the COD of the particulates destroyed, their degradable and inert
  // COD. The volatile solids at the biomass's COD content carried more than those hold in
  // a lane's sludge, whose solids are not all biomass: a dosed IAWQ #2D lane's made 5.6 %
  // of the COD it was fed.
  const double D = in(C(4)) + in(C(5));
  const double Np = in(C(11)) + in(C(40)), Po = in(C(41)) + in(C(42));
  const Dissolved g = dissolved([&in](int c) { return in(C(c)); });
  apply_dose(out, OneBased<const double>(in.data()),
             dose_of(OneBased<const double>(in.data()), one_based(Up)));

  const double E = P(1), fSI = P(3), fXI = P(4), fNc = P(5);
  for (int i = 1; i <= kFullDeterminands; ++i) {
    if (full_solid(i)) out(C(i)) = (1.0 - E) * in(C(i));
  }
  // Each transfer moves the amount before it is taken from its source.
  double moved = fXI * out(C(4));
  out(C(5)) += moved;
  out(C(4)) -= moved;
  out(C(3)) = in(C(3)) + fSI * E * D;
  out(C(2)) = in(C(2)) + (1.0 - fSI) * E * D;
  for (int c : {18, 19, 20, 21}) out(C(c)) = 0.0;
  moved = fXI * out(C(11));
  out(C(40)) += moved;
  out(C(11)) -= moved;
  out(C(10)) += (1.0 - fSI) * E * Np;
  out(C(39)) += fSI * E * Np;
  out(C(8)) += fNc * out(C(10));
  out(C(10)) = (1.0 - fNc) * out(C(10));
  // The organic phosphorus of what is destroyed dissolves as its nitrogen does; the
  // inorganic phosphorus and metal as phosphate and soluble metal.
  out(C(43)) += (1.0 - fSI) * E * Po;
  out(C(44)) += fSI * E * Po;
  out(C(kSolPO4)) += E * g.phosphate;
  out(C(kSolubleMetal)) += E * g.metal;
}

void CHEMOLYSIS(const double* S, ProcessRecord PR, const double* Pp, const double* Up,
                const double* Y, double* DY) {
  const auto P = one_based(Pp);
  const auto U = one_based(Up);
  const auto in = OneBased<const double>(S + int64_t{kStreamLength} * (PR.inlet(1) - 1));
  const int32_t N = whole_number(P(1));
  const double perVolume = N / P(2);
  // With no inflow nothing is dosed, and no dose ratio is formed.
  const double Q = in(kFlow) > 0.0 ? in(kFlow) : 0.0;
  const double c = Q > 0.0 ? U(3) / Q : 0.0;
  const double A = c * U(4);
  const double steam = Q > 0.0 ? U(1) * kSteamHeat / kSludgeHeat : 0.0;

  for (int64_t s = 1; s <= N; ++s) {
    const auto y = stage(Y, s);
    const auto dy = one_based(DY + int64_t{kChemolysisStageStates} * (s - 1));
    // The pH state moves with the charge excess that the flow and the acid bring.
    double dExcess;
    if (s == 1) {
      dy(1) = Q * (in(kTemperature)-y(1)) + steam;
      for (int i = 1; i <= kFullDeterminands; ++i) dy(2 + i) = Q * (in(C(i)) - y(2 + i));
      dy(2 + kAlkalinity) -= 0.5 * A * Q;
      dExcess = Q * (excess(in(kPH)) - excess(y(2))) + A;
    } else {
      const auto u = stage(Y, s - 1);
      for (int j = 1; j <= kChemolysisStageStates; ++j) dy(j) = Q * (u(j) - y(j));
      dExcess = Q * (excess(u(2)) - excess(y(2)));
    }
    dy(2) = dExcess / excess_slope(y(2));
    for (int j = 1; j <= kChemolysisStageStates; ++j) dy(j) *= perVolume;

    const double r = Q > 0.0 ? hydrolysis_rate(P, y(1), c) : 0.0;
    for (int i = 1; i <= kFullDeterminands; ++i) {
      if (full_solid(i)) dy(2 + i) -= r * y(2 + i);
    }
    const double f = P(7);
    const double P1 = y(2 + 4) + y(2 + 5), P2 = y(2 + 11) + y(2 + 40), P3 = y(2 + 41) + y(2 + 42);
    dy(2 + 2) += r * f * P1;
    dy(2 + 3) += r * (1.0 - f) * P1;
    dy(2 + 10) += r * f * P2;
    dy(2 + 39) += r * (1.0 - f) * P2;
    dy(2 + 43) += r * f * P3;
    dy(2 + 44) += r * (1.0 - f) * P3;
    const Dissolved g = dissolved([&y](int c) { return y(2 + c); });
    dy(2 + kSolPO4) += r * g.phosphate;
    dy(2 + kSolubleMetal) += r * g.metal;
  }
}

void CHEMOLYSIS_OUT(double* S, ProcessRecord PR, const double* Pp, const double* Y) {
  const auto P = one_based(Pp);
  const auto in = industrial::record(S, PR.inlet(1));
  auto out = industrial::record(S, PR.outlet(1));
  hydraulic::copy_record(out, in);
  const auto last = stage(Y, whole_number(P(1)));
  out(kTemperature) = last(1);
  out(kPH) = last(2);
  for (int i = 1; i <= kFullDeterminands; ++i) out(C(i)) = last(2 + i);
}

}  // namespace velda::engine
