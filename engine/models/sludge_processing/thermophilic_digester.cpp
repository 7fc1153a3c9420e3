#include "models/sludge_processing/thermophilic_digester.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "common/smooth_switch.h"
#include "models/hydraulic/stream_records.h"
#include "models/sludge_energy/gas_properties.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

using hydraulic::stream_record;

constexpr double kKelvin = 273.15;
constexpr double kMolarVolume = 22.414;  // m3/kmol at 0 degrees C and 1.013 bar
constexpr double kHotEnough = 55.0;      // degrees C
constexpr double kHoursHot = 4.0;
constexpr double kLiquorHeat = 4200000.0;       // J/(m3 K)
constexpr double kEvaporationHeat = 2513000.0;  // J/kg
constexpr double kLeastDryAir = 1e-6;           // kg/h
constexpr double kSecondsPerHour = 3600.0;
constexpr double kLastRiseHours = 0.01;  // over which an overflow comes in below its level
constexpr double kExcessHours = 1.0;     // over which a volume above its level overflows
// The holding tank's pump slows to what comes in over its last 0.01 h of draw as the
// holding tank empties, its full rate joining that over a hundredth of the rate; the
// holding tank is mixed once it holds 0.01 h of its inflow.
constexpr double kHoldingDrawHours = 0.01;
constexpr double kHoldingCapShare = 0.01;
constexpr double kHoldingMixedShare = 1e-9;  // of the fill volume, where nothing flows in

enum Parameter {
  kGrowth = 1,
  kGrowthT,
  kDecay,
  kDecayT,
  kDeath,
  kDeathT,
  kHalfRate,
  kYield,
  kCO2PerO2,
  kTadFraction,
  kSurface,
  kReactionHeat,
  kTankVolume
};
enum Operation {
  kU = 1,
  kHumidityIn,
  kHumidityOut,
  kO2,
  kN2,
  kCO2,
  kPumpPower,
  kDissipation,
  kOxygenation,
  kTransfer,
  kAirFlow,
  kPressure,
  kPumpIn,
  kPumpOut,
  kFillVolume,
  kDrainVolume,
  kFeedInterval,
  kFeedMethod,
  kDischargeMethod
};
enum Output {
  kHIn = 1,
  kHOut,
  kEvaporated,
  kDemand,
  kDryGas,
  kMechanicalHeat,
  kPower,
  kStorage,
  kStatus,
  kTimeAt55,
  kO2In,
  kN2In,
  kCO2In,
  kH2OIn,
  kO2Out,
  kN2Out,
  kCO2Out,
  kH2OOut,
  kWetIn,
  kWetOut,
  kFillEnd,
  kHoldingFlow
};
enum State {
  kVolume = 1,
  kBOD,
  kVS,
  kNVS,
  kBiomass,
  kNH3,
  kNO3,
  kPO4,
  kDO,
  kTemperatureState,
  kHoldingVolume
};
enum Status { kHeating = 0, kDrawingOff = 1, kFilling = 2 };
constexpr int kStraight = 1, kHolding = 2, kContinuous = 2, kBatch = 3;

int nearest(double x) { return static_cast<int>(std::lround(x)); }

// The liquor's temperature: its state while the tank holds water or passes its feed
// through, the air's in an empty tank that nothing flows into.
double liquor_temperature(OneBased<const double> Y, double ambient, bool fed) {
  return Y(kVolume) > 0.0 || fed ? Y(kTemperatureState) : ambient;
}

// The outlet starts from the feed's record: what the model keeps no state for (the
// inert COD, the organic nitrogen and phosphorus, the stored polyphosphate, the
// alkalinity and the other components beyond its own) passes with the water, so that
// none of it is lost, concentrated as the model's own conservative states are by the
// water that evaporates. The tank holds no state for them, so they leave at the
// feed's concentration (so concentrated) also while its volume changes, as it fills
// or is drawn down: they balance over a steady volume, not within a batch. The feed's
// soluble BOD and its volatile autotrophs are BOD that the model digests (it writes its
// whole BOD as particulate), and its heterotrophs its own biomass: it writes over them.
void pass_unheld(OneBased<double> out, OneBased<const double> in, double share) {
  hydraulic::pass_unheld(out, in, kFirstComponent, share);
  out(VELDA_SR_SOL_BOD) = out(VELDA_SR_V_AUTO) = 0.0;
}

// The feed over what leaves of it once the water evaporated (E, kg/h) is taken off: a
// tank that passes its feed on less that water concentrates what the water leaves
// behind by it. A feed that evaporates whole or more leaves nothing to concentrate.
double evaporation_share(double Qin, double E) {
  const double Qc = Qin - 0.001 * E;
  return Qin > 0.0 && Qc > 0.0 ? Qin / Qc : 1.0;
}

// The rate the holding tank's pump is set to by the status the last stop left: its
// inlet pumping rate while the tank fills, else none.
double holding_rate(int status, OneBased<const double> O) {
  return status == kFilling ? O(kPumpIn) : 0.0;
}

// What the tank draws off and what its holding tank pumps into it, by the status the
// last stop left: a holding tank's draw-off waits its feed interval from the end of the
// last fill; a batch tank draws off down to its fill volume.
struct Flows {
  double drawn = 0.0, held = 0.0;
};
Flows flows(int status, double t, double V, OneBased<const double> O, double fillEnd,
            int feedMethod) {
  Flows f;
  if (feedMethod == kHolding) {
    // The stop at the interval's end may fall short of it by the time loop's rounding.
    const double near = 64.0 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(t));
    if (status == kDrawingOff && t - fillEnd >= O(kFeedInterval) - near) f.drawn = O(kPumpOut);
    f.held = holding_rate(status, O);
  } else if (status == kDrawingOff && V > O(kFillVolume)) {
    f.drawn = O(kPumpOut);
  }
  return f;
}

constexpr double kPast = 1e-6;  // hours past a predicted switch that a stop is aimed at

// What the holding tank's pump, set to `rate` by the status, feeds the digester from the
// Vh it holds with Qin coming in: all of the rate while it holds more than 0.01 h of the
// rate beyond its inflow, then what comes in and what is left over 0.01 h, so that it
// comes to empty and passes its inflow on (smooth_draw). A pump that drew its rate until
// the holding tank was empty and then fed nothing took the holding volume below 0 and
// gave the digester's volume a jump in its rate.
double holding_draw(double Qin, double Vh, double rate) {
  if (!(rate > 0.0)) return 0.0;
  return smooth_draw(Qin, std::max(Vh, 0.0), rate, kHoldingDrawHours, kHoldingCapShare);
}

}  // namespace

void TAD1S(const double& t, double* S, ProcessRecord PR, const double* p, const double* operations,
           const double* y, double* outputs, const double& bodBiomass,
           const double& ambientTemperature) {
  const auto P = one_based(p), O = one_based(operations), Y = one_based(y);
  auto Out = one_based(outputs);
  const double Ta = ambientTemperature;
  const double V = Y(kVolume);
  const int feedMethod = nearest(O(kFeedMethod)), discharge = nearest(O(kDischargeMethod));
  const auto in = stream_record(static_cast<const double*>(S), PR.inlet(1));
  const int status = nearest(Out(kStatus));
  const bool fed = feedMethod == kHolding ? status == kFilling : in(kFlow) > 0.0;
  const double T = liquor_temperature(Y, Ta, fed), TK = T + kKelvin;

  // Aeration air.
  const double Ma = 1.0 / (O(kCO2) / 44.0 + O(kO2) / 32.0 + O(kN2) / 28.0);
  const double hIn = HUMID(Ta, Ma, O(kPressure)) * O(kHumidityIn) / 100.0;
  Out(kH2OIn) = hIn / (hIn + 1.0);
  Out(kO2In) = 32.0 * O(kO2) / ((hIn + 1.0) * Ma);
  Out(kN2In) = 28.0 * O(kN2) / ((hIn + 1.0) * Ma);
  Out(kCO2In) = 44.0 * O(kCO2) / ((hIn + 1.0) * Ma);

  // Oxygen demand.
  const double r = std::max(
      0.0, P(kGrowth) * std::exp(-P(kGrowthT) / TK) - P(kDecay) * std::exp(-P(kDecayT) / TK));
  double OD = V * (Y(kBOD) * Y(kBiomass) * r / (Y(kBOD) + P(kHalfRate))) * 0.001;

  // Air supply: a fixed air flow limits the demand to the oxygen it can deliver.
  double A;
  if (O(kAirFlow) > 0.0) {
    A = Ma * O(kAirFlow) / kMolarVolume;
  } else {
    A = Ma * OD / (O(kO2) * O(kTransfer) / 100.0 * 32.0);
    if (!(A > 0.0)) A = kLeastDryAir;
  }
  Out(kWetIn) = (hIn + 1.0) * A;
  double mO2 = Out(kO2In) * Out(kWetIn), mN2 = Out(kN2In) * Out(kWetIn),
         mCO2 = Out(kCO2In) * Out(kWetIn);
  if (O(kAirFlow) > 0.0 && mO2 * O(kTransfer) / 100.0 <= OD) OD = mO2 * O(kTransfer) / 100.0;

  // Exhaust gas.
  mO2 -= OD;
  mCO2 += P(kCO2PerO2) * OD;
  const double dry = mN2 + mCO2 + mO2;
  const double n = mCO2 / 44.0 + mN2 / 28.0 + mO2 / 32.0;
  const double Mg = dry / n;
  const double hOut = HUMID(T, Mg, O(kPressure)) * O(kHumidityOut) / 100.0;
  const double E = dry * hOut - A * hIn;
  Out(kWetOut) = dry * (hOut + 1.0);
  Out(kO2Out) = mO2 / Out(kWetOut);
  Out(kN2Out) = mN2 / Out(kWetOut);
  Out(kCO2Out) = mCO2 / Out(kWetOut);
  Out(kH2OOut) = hOut / (hOut + 1.0);

  // Power and its heat.
  const double power = O(kPumpPower) > 0.0 ? O(kPumpPower) : OD / (O(kOxygenation) / 100.0);
  double Qm = power * O(kDissipation) / 100.0;
  if (!(V > 0.0)) Qm = 0.0, OD = 0.0;

  const double Qc = std::max(0.0, in(kFlow)-0.001 * E);
  double Qo = 0.0;
  if (feedMethod == kHolding || discharge == kBatch) {
    // The status and its times are the last stop's: only the events change them.
    const Flows f = flows(status, t, V, O, Out(kFillEnd), feedMethod);
    Qo = f.drawn;
    // What the pump feeds the tank now: its set rate, or, as the holding tank runs dry,
    // what still comes in (holding_draw), so that a results line shows the flow the
    // digester takes and not only the rate the pump was set to.
    Out(kHoldingFlow) = holding_draw(in(kFlow), Y(kHoldingVolume), f.held);
  } else if (discharge == kContinuous) {
    Qo = Qc;
  } else {
    // Overflow: what comes in, less what evaporates, once the tank is at its drain
    // volume. Over the last minutes of its rise to it the overflow comes in in proportion,
    // so the volume comes to the drain volume and stays there: an overflow that switches
    // on at the level would switch within an integrator's step and, at a drain volume of
    // 0 (an empty tank overflowing from the start), at every rounding of the volume. Above
    // the drain volume the excess overflows as well, over an hour, as a storm tank spills
    // its excess: held at what comes in there, the volume kept whatever a method's step
    // carried it over the drain volume, and each method ended the run at a volume of its
    // own (RADAU5 at 1e-7 0.05 m3 above, 900 of its tolerances off a tight run).
    const double below = O(kDrainVolume) - V;
    const double rise = std::max(Qc, 1e-12) * kLastRiseHours;
    // The excess comes in linearly from the drain volume on, where the share's own corner
    // is: rounded there, it drew back a volume just over the drain volume no faster than
    // the hard hold did.
    Qo = Qc * std::clamp(1.0 - below / rise, 0.0, 1.0) + std::max(-below, 0.0) / kExcessHours;
  }

  // An empty tank passes on what flows through it (an overflow from a drain volume of
  // 0 from the start, a continuous draw), so its volume stays; it draws nothing more.
  // Shutting the outlet until the tank holds a drop instead would switch it on and off
  // as the volume crosses 0 by a rounding, at every evaluation.
  auto out = stream_record(S, PR.outlet(1));
  ZERO1(out.data());
  if (Qo > 0.0 && (V > 0.0 || Qo <= Qc)) {
    out(kFlow) = Qo;
    pass_unheld(out, in, evaporation_share(in(kFlow), E));
    out(7) = Y(kBOD) + bodBiomass * Y(kBiomass);
    out(9) = Y(kBiomass) + Y(kVS);
    out(10) = Y(kNVS);
    out(11) = Y(kNH3);
    out(12) = Y(kNO3);
    out(15) = Y(kPO4);
    out(16) = Y(kDO);
    out(23) = Y(kBiomass);
    out(kTemperature) = T;
    // The model carries no pH: the digested sludge leaves with its feed's.
    out(kPH) = in(kPH);
  }
  Out(kHIn) = hIn;
  Out(kHOut) = hOut;
  Out(kEvaporated) = E;
  Out(kDemand) = OD;
  Out(kDryGas) = A;
  Out(kMechanicalHeat) = Qm;
  Out(kPower) = power;
}

double TAD1_OVERFLOW_ONSET(const double* S, ProcessRecord PR, const double* operations,
                           const double* y, const double* outputs) {
  const auto O = one_based(operations), Y = one_based(y), Out = one_based(outputs);
  constexpr double none = std::numeric_limits<double>::infinity();
  const int feedMethod = nearest(O(kFeedMethod)), discharge = nearest(O(kDischargeMethod));
  if (feedMethod == kHolding || discharge == kContinuous || discharge == kBatch) return none;
  const double Qin = stream_record(S, PR.inlet(1))(kFlow);
  const double rise = Qin - 0.001 * Out(kEvaporated);  // below the onset nothing leaves
  const double Qc = std::max(0.0, rise);
  const double onset = O(kDrainVolume) - Qc * kLastRiseHours;
  const double near = 1e-9 * std::max(1.0, std::fabs(O(kDrainVolume)));
  const double V = Y(kVolume);
  if (!(rise > 0.0) || !(V < onset - near)) return none;
  // Aimed a microsecond of the rise past the onset, so that the stop is inside the
  // overflow's ramp and is followed by no shorter one.
  return (onset - V) / rise + 1e-6;
}

void TAD1_OVERFLOW_BAND(const double* S, ProcessRecord PR, const double* operations,
                        const double* outputs, std::vector<StateBand>& bands) {
  const auto O = one_based(operations), Out = one_based(outputs);
  const int feedMethod = nearest(O(kFeedMethod)), discharge = nearest(O(kDischargeMethod));
  if (feedMethod == kHolding || discharge == kContinuous || discharge == kBatch) return;
  const double Qc = std::max(0.0, stream_record(S, PR.inlet(1))(kFlow) - 0.001 * Out(kEvaporated));
  const double rise = Qc * kLastRiseHours;
  // An overflow that comes in over no more than a rounding of the volume (a tank fed next to
  // nothing from a drain volume of 0) has no band to hold: its onset stop meets it.
  if (!(rise > 1e-9 * std::max(1.0, std::fabs(O(kDrainVolume))))) return;
  bands.push_back({PR.state_start() + kVolume - 1, O(kDrainVolume) - rise, O(kDrainVolume), true});
}

void TAD1(const double* S, ProcessRecord PR, const double* p, const double* operations,
          const double* y, double* dy, const double* outputs, const double& bodVolatileSolids,
          const double& bodBiomass, const double& ambientTemperature) {
  const auto P = one_based(p), O = one_based(operations), Y = one_based(y);
  const auto Out = one_based(outputs);
  auto DY = one_based(dy);
  const auto in = stream_record(S, PR.inlet(1));
  const double Qin = in(kFlow), Qout = stream_record(S, PR.outlet(1))(kFlow);
  const double Ta = ambientTemperature;

  // The holding tank, when the digester is fed through it.
  double Qd = Qin;
  if (O(kFeedMethod) == kHolding) {
    const double Vh = Y(kHoldingVolume);
    const double Qf = holding_draw(Qin, Vh, holding_rate(nearest(Out(kStatus)), O));
    DY(kHoldingVolume) = Qin - Qf;
    const std::array<double, 9> feed = {in(5) + in(7), in(9),  in(10), in(23),          in(11),
                                        in(12),        in(15), in(16), in(kTemperature)};
    // Its contents follow its inflow in the mixed share, so that their rates stay bounded
    // as it empties and refills.
    const double mixed =
        Vh > 0.0 ? mixing_share(Qin, Vh, kHoldingDrawHours, kHoldingMixedShare * O(kFillVolume))
                 : 0.0;
    for (int k = 12; k <= 20; ++k)
      DY(k) = mixed > 0.0 ? mixed * Qin * (feed[static_cast<size_t>(k - 12)] - Y(k)) / Vh : 0.0;
    Qd = Qf;
  } else {
    for (int k = kHoldingVolume; k <= kTadStates; ++k) DY(k) = 0.0;
  }
  DY(kVolume) = Qd - Qout - 0.001 * Out(kEvaporated);
  const double V = Y(kVolume);
  // An empty tank that nothing flows into keeps its concentrations; one that is fed
  // passes its feed through (below), so that the first drop brings the feed's
  // composition, not a jump from a standstill.
  if (!(V > 0.0) && !(Qd > 0.0)) {
    for (int k = kBOD; k <= kTemperatureState; ++k) DY(k) = 0.0;
    return;
  }
  const double T = Y(kTemperatureState), TK = T + kKelvin;

  // The feed: straight from the inlet, or from the holding tank.
  double Xf, Bf, VSf, NVSf, NH3f, NO3f, PO4f, O2f;
  if (O(kFeedMethod) == kStraight) {
    Xf = P(kTadFraction) * in(23);
    Bf = in(5) + in(7) - bodBiomass * Xf;
    VSf = in(9), NVSf = in(10), NH3f = in(11), NO3f = in(12), PO4f = in(15), O2f = in(16);
  } else {
    Xf = P(kTadFraction) * Y(15);
    Bf = Y(12) - bodBiomass * Xf;
    VSf = Y(13), NVSf = Y(14), NH3f = Y(16), NO3f = Y(17), PO4f = Y(18), O2f = Y(19);
  }
  const double Db = Y(kBiomass) * std::max(V, 0.0) * std::exp(-P(kDeathT) / TK) * P(kDeath);
  const double U = 1000.0 * Out(kDemand);

  std::array<double, 11> m{};  // the balances of states 2 to 10, g/h (and m3 K/h)
  m[kBOD] = bodBiomass * Db + Bf * Qd - Y(kBOD) * Qout - U;
  m[kVS] = Db + (VSf - Xf) * Qd - Y(kVS) * Qout - U / bodVolatileSolids;
  m[kNVS] = NVSf * Qd - Y(kNVS) * Qout;
  m[kBiomass] = P(kYield) * U + Xf * Qd - Y(kBiomass) * Qout - Db;
  m[kNH3] = NH3f * Qd - Y(kNH3) * Qout;
  m[kNO3] = NO3f * Qd - Y(kNO3) * Qout;
  m[kPO4] = PO4f * Qd - Y(kPO4) * Qout;
  m[kDO] = O2f * Qd - Y(kDO) * Qout;

  // Heat: reaction, air and exhaust enthalpies, aerator heat, feed and outflow, the
  // evaporated water and the wall. The feed brings inlet 1's temperature either way.
  const double Ha = VENTH(Ta, kVenthWater) * Out(kH2OIn) + VENTH(Ta, kVenthNitrogen) * Out(kN2In) +
                    VENTH(Ta, kVenthCarbonDioxide) * Out(kCO2In) +
                    VENTH(Ta, kVenthOxygen) * Out(kO2In);
  const double Hg = VENTH(T, kVenthWater) * Out(kH2OOut) + VENTH(T, kVenthNitrogen) * Out(kN2Out) +
                    VENTH(T, kVenthCarbonDioxide) * Out(kCO2Out) +
                    VENTH(T, kVenthOxygen) * Out(kO2Out);
  m[kTemperatureState] = (P(kReactionHeat) * Out(kDemand) + Ha * Out(kWetIn) +
                          3600000.0 * Out(kMechanicalHeat) + kLiquorHeat * in(kTemperature)*Qd -
                          kLiquorHeat * T * Qout - kEvaporationHeat * Out(kEvaporated) -
                          3600.0 * (T - Ta) * P(kSurface) * O(kU) - Hg * Out(kWetOut)) /
                         kLiquorHeat;
  // A liquor that holds less than a second of what flows through it (a tank overflowing
  // from a drain volume of 0, or just filled from empty) is not mixed but passed through:
  // its concentrations and temperature follow the flows as those of one second of them
  // would. Divided by its own volume they would move at a rate that grows without bound
  // as the volume comes down to 0, which no step of an integrator is small enough for.
  // Nor is it mixed over less than a billionth of the tank's volume: a tank overflowing
  // from a drain volume of 0 behind a primary tank that starts with no solids is fed a flow
  // near nothing at first (1e-16 to 1e-8 m3/h), carrying the particulate matter the primary
  // keeps no state for at concentrations without bound as that flow comes up from nothing,
  // while the aerator heats it. Over a second of that flow its temperature moved at 1e14 K/h
  // and no stiff method made its first step; over a billionth of the volume the liquor
  // takes what comes in at the rate its loads and the heats bring it.
  constexpr double kLeastMixedShare = 1e-9;
  const double mixed = std::max(std::max(V, kLeastMixedShare * P(kTankVolume)),
                                std::max(Qd, Qout) / kSecondsPerHour);
  for (int k = kBOD; k <= kTemperatureState; ++k)
    DY(k) = (m[static_cast<size_t>(k)] - DY(kVolume) * Y(k)) / mixed;
}

namespace {

// The liquor's temperature rate at the last output pass's flows and heats.
double temperature_rate(const double* S, ProcessRecord PR, const double* p,
                        const double* operations, const double* y, const double* outputs,
                        const TadConditions& c) {
  std::array<double, kTadStates> dy{};
  TAD1(S, PR, p, operations, y, dy.data(), outputs, c.bodVolatileSolids, c.bodBiomass,
       c.ambientTemperature);
  return dy[kTemperatureState - 1];
}

}  // namespace

void TAD1P(double t, const double* S, ProcessRecord PR, const double* p, const double* operations,
           const double* y, double* outputs, const TadConditions& c) {
  const auto O = one_based(operations), Y = one_based(y);
  auto Out = one_based(outputs);
  const int feedMethod = nearest(O(kFeedMethod)), discharge = nearest(O(kDischargeMethod));
  const double V = Y(kVolume);
  int status = nearest(Out(kStatus));
  const bool fed =
      feedMethod == kHolding ? status == kFilling : stream_record(S, PR.inlet(1))(kFlow) > 0.0;
  const double T = liquor_temperature(Y, c.ambientTemperature, fed);
  // A stop placed at the end of the 4 hours may differ from it by the time loop's rounding.
  const double near = 1e-9 * std::max(1.0, std::fabs(t));
  if (status == kHeating && T >= kHotEnough && t >= Out(kTimeAt55) + kHoursHot - near)
    status = kDrawingOff;
  if (feedMethod == kHolding) {
    if (status == kDrawingOff) {
      if (V <= O(kFillVolume)) status = kFilling;
    } else if (status == kFilling && V >= O(kDrainVolume)) {
      status = kHeating;
      Out(kTimeAt55) = Out(kFillEnd) = t;
    }
  } else if (discharge == kBatch) {
    if (status == kDrawingOff && V <= O(kFillVolume) && V >= O(kDrainVolume)) {
      status = kHeating;
      Out(kTimeAt55) = t;
    }
  }
  Out(kStatus) = status;
  // The 4 hours count from when the liquor comes to 55 degrees: a liquor below it that
  // heats comes to it at the time its present rate predicts, where the next stop is.
  if (T < kHotEnough) {
    const double dT =
        status == kHeating ? temperature_rate(S, PR, p, operations, y, outputs, c) : 0.0;
    Out(kTimeAt55) = t + (dT > 0.0 ? (kHotEnough - T) / dT : 0.0);
  }
  // The holding tank fills between the fills of the digester, so it is fullest at a stop.
  Out(kStorage) = std::max(Out(kStorage), Y(kHoldingVolume));
}

double TAD1_NEXT(double t, const double* S, ProcessRecord PR, const double* p,
                 const double* operations, const double* y, const double* outputs,
                 const TadConditions& c) {
  const auto O = one_based(operations), Y = one_based(y), Out = one_based(outputs);
  double next = t + TAD1_OVERFLOW_ONSET(S, PR, operations, y, outputs);
  const int feedMethod = nearest(O(kFeedMethod)), discharge = nearest(O(kDischargeMethod));
  if (feedMethod != kHolding && discharge != kBatch) return next;
  const double V = Y(kVolume);
  const int status = nearest(Out(kStatus));
  const double Qin = stream_record(S, PR.inlet(1))(kFlow);
  const bool fed = feedMethod == kHolding ? status == kFilling : Qin > 0.0;
  const double T = liquor_temperature(Y, c.ambientTemperature, fed);
  const Flows f = flows(status, t, V, O, Out(kFillEnd), feedMethod);
  const double Qd = feedMethod == kHolding ? holding_draw(Qin, Y(kHoldingVolume), f.held) : Qin;
  const double rise = Qd - f.drawn - 0.001 * Out(kEvaporated);
  const auto at = [&](double x) {
    if (x > t) next = std::min(next, x);
  };
  // A level: the time the volume comes to it at its present rate, just past it.
  const auto level = [&](double L, bool up) {
    if (up && rise > 0.0 && V < L) at(t + (L - V) / rise + kPast);
    if (!up && rise < 0.0 && V > L) at(t + (V - L) / -rise + kPast);
  };
  if (status == kHeating) {
    const double dT = temperature_rate(S, PR, p, operations, y, outputs, c);
    if (T >= kHotEnough) {
      at(Out(kTimeAt55) + kHoursHot);
      if (dT < 0.0) at(t + (T - kHotEnough) / -dT + kPast);
    } else if (dT > 0.0) {
      at(Out(kTimeAt55) + kPast);
    }
  } else if (feedMethod == kHolding) {
    if (status == kDrawingOff) {
      at(Out(kFillEnd) + O(kFeedInterval));
      level(O(kFillVolume), false);
    } else if (status == kFilling) {
      level(O(kDrainVolume), true);
    }
  } else if (status == kDrawingOff) {
    level(O(kFillVolume), false);
    if (V <= O(kFillVolume)) level(O(kDrainVolume), true);
  }
  return next;
}

}  // namespace velda::engine
