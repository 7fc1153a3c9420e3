/*
 * Burns sludge, fuel and methane with the oxygen of the incoming gas and finds the temperature at
 * which the heat leaving the furnace equals the heat brought in. INCIN1S turns the three inlet
 * records and the settings into a Furnace, CALCTEMP changes that record in place from feed to
 * products, and INCIN1S then writes ash, flue gas and cooling gas from it. Two searches are
 * nested: each trial furnace temperature goes to furnace_heat_out, which solves the cooling gas
 * outlet for that trial.
 */
#include "models/sludge_processing/incinerator.h"

#include <cmath>

#include "models/hydraulic/stream_records.h"
#include "models/sludge_processing/gas_mixture.h"
#include "numeric/root_finding.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

using hydraulic::stream_record;

constexpr double kKiloPerMega = 1000.0;        // the gas enthalpies answer in MJ/kg
constexpr double kWaterDensity = 1000.0;       // kg/m3 of sludge
constexpr double kSludgeHeat = 4.2;            // kJ/(kg K)
constexpr double kEvaporation = 2513.0;        // kJ/kg
constexpr double kMethaneHeat = 50000.0;       // kJ/kg
constexpr double kSludgeOxygenHeat = 14400.0;  // kJ per kg of oxygen demand
constexpr double kCarbonToCO2 = 44.0 / 12.0;
constexpr double kHottest = 1500.0;
constexpr double kRE = 0.01, kAE = 0.1;
// Same component order as GasMasses: N2, O2, CO2, SO2, H2O, CH4.
constexpr std::array<double, 6> kMolar = {28.0, 32.0, 44.0, 64.0, 18.0, 16.0};
constexpr int kFuelOil = 1, kMethane = 2;

// Mole fractions of six masses; all 0 for a gas without components.
GasAmounts fractions(const GasMasses& m) {
  // Masses become amounts before the shares are taken: 28 kg of N2 and 32 kg of O2 are one kmol
  // each, so 0.5 and 0.5.
  GasAmounts x{};
  double sum = 0.0;
  for (size_t i = 0; i < 6; ++i) sum += x[i] = m[i] / kMolar[i];
  if (sum > 0.0)
    for (double& v : x) v /= sum;
  else x = {};
  return x;
}

double enthalpy(double T, const GasAmounts& x) { return kKiloPerMega * GASENTHALPY(T, x); }

// The cooling gas's outlet temperature when the furnace stands at T.
double cooling_outlet(const Furnace& f, double T) {
  const double Tin = f.coolInlet;
  // The search needs room between Tin + 1 and T - 1. With Tin = 20 and T = 21.5 there is none, and
  // the answer is 20.5 without a search.
  if (!(Tin + 1.0 < T - 1.0)) return T - 1.0;
  const double Hci = f.coolFlow * enthalpy(Tin, f.coolFractions);
  auto balance = [&](double Tco) {
    // Heat passed over the log-mean temperature difference.
    const double Qx = f.coolUA * (Tco - Tin) / std::log((Tin - T) / (Tco - T));
    return Hci - (f.coolFlow * enthalpy(Tco, f.coolFractions) - Qx);
  };
  // The ends stay one degree inside Tin and T, where the log-mean expression would become 0 / 0 or
  // take the logarithm of an infinite ratio.
  double X = 0.0, FX = 0.0, B = Tin + 1.0, C = T - 1.0;
  int32_t flag = 0;
  // ROOT1 hands back a trial X, the loop returns the balance there in FX, and a flag of 1 or more
  // ends the search with the answer in B.
  for (;;) {
    ROOT1(X, FX, B, C, kRE, kAE, flag);
    if (flag >= 1) break;
    FX = balance(X);
  }
  return B;
}

}  // namespace

// Heat leaving at a trial temperature T: evaporation of the sludge water, sensible heat of gas and
// ash, wall loss, and the cooling gas if it flows. It reads the gas masses and gasFlow as they
// stand, so CALCTEMP must put the products in first.
double furnace_heat_out(const Furnace& f, double T, double& coolOutlet) {
  const GasAmounts x = fractions(f.gas);
  double out = kEvaporation * kWaterDensity * f.sludgeFlow + f.gasFlow * enthalpy(T, x) +
               f.ashFlow * f.ashCp * T + f.wallUA * (T - f.ambient);
  coolOutlet = T - 1.0;
  if (f.coolFlow > 0.0) {
    coolOutlet = cooling_outlet(f, T);
    out += f.coolFlow * enthalpy(coolOutlet, f.coolFractions);
  }
  return out;
}

// Works in place and consumes its input: masses, burnt amounts and VS are overwritten, so a
// Furnace has to be filled afresh before another call.
void CALCTEMP(Furnace& f) {
  enum { N2, O2, CO2, SO2, H2O, CH4 };
  if (f.fuelKind == kMethane) {
    f.heatValue = kMethaneHeat;
    // Methane fuel joins the methane already in the gas and the fuel flow is cleared, so that it
    // is not burnt a second time through the fuel terms.
    f.gas[CH4] += f.fuelFlow;
    f.fuelFlow = 0.0;
  }
  // Oxygen demand of the fuel from its composition in percent, less the oxygen it holds. With C
  // 86, H 12, S 2 and O 0, one kg needs 3.26 kg.
  double Df = ((f.S * 0.998 + f.H * 7.937 + f.C * 2.664) - f.O) * f.fuelFlow * 0.01;
  // CH4 + 2 O2 takes 64 kg of oxygen for 16 kg of methane, hence 4.
  double Dm = f.gas[CH4] * 4.0;
  double Ds = f.sludgeDemand;
  const double available = f.gas[O2];
  double R = Dm + (1.0 + 0.01 * f.excessSludge) * Ds + (1.0 + 0.01 * f.excessFuel) * Df;
  f.fuelBurnt = f.fuelFlow;
  double VSburnt = f.VS;
  f.methaneBurnt = f.gas[CH4];
  if (available < R) {
    // Short of oxygen: everything burns in the proportion of the oxygen there is, the
    // methane with its own demand.
    const double r = available / R;
    for (double* v : {&Df, &Dm, &Ds, &f.fuelBurnt, &VSburnt, &f.CO2fromCOD, &f.TKN, &f.sulphur,
                      &f.flyAsh, &f.methaneBurnt})
      *v *= r;
    // The demand is summed again without the excess. A sludge demand of 100 with 20 % excess asks
    // for 120; if 60 is there, r = 0.5, 50 is used and 10 remains.
    R = Ds + Dm + Df;
  }
  f.methaneDemand = Dm;
  // What did not burn stays in VS and later leaves with the ash.
  f.VS -= VSburnt;
  const double released =
      kMethaneHeat * f.methaneBurnt + kSludgeOxygenHeat * Ds + f.heatValue * f.fuelBurnt;
  const double fuelSensible =
      f.fuelKind == kFuelOil ? f.fuelTemperature * f.fuelCp * f.fuelFlow : 0.0;
  // The inlet enthalpy must be taken here, before the products below replace the composition and
  // flow of the gas.
  double heatIn = released + f.gasFlow * enthalpy(f.gasTemperature, fractions(f.gas)) +
                  fuelSensible + kSludgeHeat * kWaterDensity * f.sludgeFlow * f.sludgeTemperature;
  if (f.coolFlow > 0.0) heatIn += f.coolFlow * enthalpy(f.coolInlet, f.coolFractions);
  f.heatIn = heatIn;

  // Products: the fuel's carbon, nitrogen and sulphur as shares of the fuel burnt.
  const double water = f.sludgeFlow * kWaterDensity;
  f.CO2fromCOD += f.methaneBurnt + f.fuelBurnt * f.C * 0.01 * kCarbonToCO2;
  f.TKN += f.fuelBurnt * f.N * 0.01;
  f.sulphur += f.fuelBurnt * f.S * 0.01;
  f.gas[O2] -= R;
  // Nitrogen that arrived oxidised and nitrogen released by burning both leave as N2.
  f.gas[N2] += f.oxidisedN + f.TKN;
  f.gas[CO2] += f.CO2fromCOD;
  f.gas[SO2] += f.sulphur;
  f.gas[H2O] += water;
  f.gas[CH4] -= f.methaneBurnt;
  // Summed anew from the six masses, because furnace_heat_out multiplies this flow by an enthalpy
  // per kg.
  f.gasFlow = 0.0;
  for (double m : f.gas) f.gasFlow += m;

  // The furnace temperature is sought between that of the sludge and kHottest.
  double X = 0.0, FX = 0.0, B = f.sludgeTemperature, C = kHottest;
  int32_t flag = 0;
  for (;;) {
    ROOT(X, FX, B, C, kRE, kAE, flag);
    if (flag >= 1) break;
    FX = furnace_heat_out(f, X, f.coolOutlet) - heatIn;
  }
  f.T = B;
  // The last trial need not have been at B, so this call brings coolOutlet into line with the
  // final temperature; its return value is not needed.
  furnace_heat_out(f, f.T, f.coolOutlet);
}

void INCIN1S(double* S, ProcessRecord PR, const double* p, const double* operations) {
  const auto P = one_based(p), O = one_based(operations);
  const auto sludge = stream_record(static_cast<const double*>(S), PR.inlet(1));
  const auto gas = stream_record(static_cast<const double*>(S), PR.inlet(2));
  const auto cool = stream_record(static_cast<const double*>(S), PR.inlet(3));
  Furnace f;
  f.wallUA = P(1) * 3.6 * P(2);
  f.fuelKind = static_cast<int>(std::trunc(O(12)));
  f.coolUA = O(19) * 3.6 * O(20);
  const double Q = sludge(kFlow);
  // Concentrations in g/m3 times m3 give grams, and 0.001 makes them kg: 2 m3 at 30000 carry 60
  // kg.
  const double COD = Q * (sludge(4) + sludge(5) + sludge(6) + sludge(7) + sludge(8)) * 0.001;
  f.VS = Q * sludge(9) * 0.001;
  f.ashFlow = Q * sludge(10) * 0.001;
  f.flyAsh = f.ashFlow * O(10) * 0.01;
  f.TKN = Q * (sludge(11) + sludge(13) + sludge(14) + sludge(42) + sludge(43)) * 0.001;
  f.oxidisedN = Q * (sludge(12) + sludge(31)) * 0.001;
  f.sulphur = f.VS * O(9);
  f.CO2fromCOD = O(8) * COD;
  // Reduced nitrogen adds 4.57 kg of oxygen per kg to the COD: 60 of COD and 2 of TKN demand
  // 69.14.
  f.sludgeDemand = COD + 4.57 * f.TKN;
  const double F = gas(kFlow);
  // The stream holds CH4 in slot 7, ahead of SO2 and H2O, while GasMasses keeps it last. The
  // cooling gas below and the flue record at the end need the same reordering.
  f.gas = {F * gas(4), F * gas(5), F * gas(6), F * gas(8), F * gas(9), F * gas(7)};
  const double particulates = F * gas(10);
  // Dust in the gas takes no part in the combustion or the heat balance; it is set aside here and
  // rejoins the flue flow.
  f.gasFlow = F - particulates;
  f.gasTemperature = gas(kTemperature);
  f.coolFlow = cool(kFlow);
  if (f.coolFlow > 0.0) {
    f.coolInlet = cool(kTemperature);
    f.coolFractions = fractions({cool(4), cool(5), cool(6), cool(8), cool(9), cool(7)});
  }
  if (f.fuelKind == kFuelOil) {
    f.fuelFlow = O(1);
    f.C = O(2), f.H = O(3), f.O = O(4), f.N = O(5), f.S = O(6), f.heatValue = O(7);
  } else if (f.fuelKind == kMethane) {
    f.fuelFlow = O(1);
    f.C = 0.75, f.H = 0.25;
  }
  f.fuelTemperature = O(13);
  f.fuelCp = O(14);
  f.ambient = O(15);
  f.ashCp = O(16);
  f.excessSludge = O(17);
  f.excessFuel = O(18);
  f.sludgeTemperature = sludge(kTemperature);
  f.sludgeFlow = Q;
  CALCTEMP(f);

  auto ash = stream_record(S, PR.outlet(1));
  auto flue = stream_record(S, PR.outlet(2));
  auto coolOut = stream_record(S, PR.outlet(3));
  ZERO1(ash.data());
  ZERO1(flue.data());
  ZERO1(coolOut.data());
  // Fly ash moves from the ash to the flue gas, so it is subtracted here and added to flueFlow.
  const double ashFlow = f.ashFlow + f.VS - f.flyAsh;
  ash(kFlow) = ashFlow;
  ash(kTemperature) = f.T;
  if (ashFlow > 0.0) {
    ash(9) = f.VS / ashFlow;
    ash(10) = 1.0 - ash(9);
  }
  hydraulic::copy_record(coolOut, cool);
  // Without a cooling flow, coolOutlet is only the placeholder T - 1, so the copied inlet
  // temperature is kept.
  if (f.coolFlow > 0.0) coolOut(kTemperature) = f.coolOutlet;
  const double flueFlow = f.gasFlow + f.flyAsh + particulates;
  flue(kFlow) = flueFlow;
  flue(kTemperature) = f.T;
  if (flueFlow > 0.0) {
    enum { N2, O2, CO2, SO2, H2O, CH4 };
    flue(4) = f.gas[N2] / flueFlow;
    flue(5) = f.gas[O2] / flueFlow;
    flue(6) = f.gas[CO2] / flueFlow;
    flue(7) = f.gas[CH4] / flueFlow;
    flue(8) = f.gas[SO2] / flueFlow;
    flue(9) = f.gas[H2O] / flueFlow;
    flue(10) = (f.flyAsh + particulates) / flueFlow;
  }
}

}  // namespace velda::engine
