#pragma once
// The thermophilic aerobic digester (code 901, TAD1 and TAD1S): a self-heating aerated
// sludge digester of variable liquid volume, fed straight from its inlet or through a
// holding tank, that runs a batch cycle once its liquor has stood at 55 degrees C or
// more for 4 hours. The output routine works out the aeration, humidity, evaporation
// and the flows of the cycle's status and leaves them in the output slice, where the
// derivative routine of the same evaluation reads them; the status and the times it
// counts from change only at the time loop's stops (TAD1P), placed at its switches.
//
// Slices: P(1..13) growth, enzyme-decay and death rates with their Arrhenius
// temperatures, half-rate BOD, yield, CO2 per O2, the digester share of the feed's
// heterotrophs, wall area, heat of reaction (J/kg O2), volume; O(1..19) wall U, air and
// exhaust humidity, dry air O2, N2, CO2, aerator power, its heat share, oxygenation and
// transfer efficiencies, air flow, gas pressure, pumping in and out, fill and drain
// volumes, feed interval, feed method (1 straight, 2 holding tank), discharge method
// (2 continuous, 3 batch, else overflow). States: volume, BOD, VS, NVS, biomass, NH3,
// NO3, PO4, O2, temperature, then the holding tank's volume and the same nine. Outputs:
// 22 slots; slot 9 the cycle status: 0 heating, 1 drawing off, 2 filling.

#include <vector>

#include "common/engine_arrays.h"
#include "common/model_descriptor.h"

namespace velda::engine {

inline constexpr int kTadParameters = 13;
inline constexpr int kTadOperations = 19;
inline constexpr int kTadStates = 20;
inline constexpr int kTadOutputs = 22;

// The hours from now until a tank that overflows (fed straight from its inlet) rises to
// where its overflow starts to come in, just past it; infinity when it is there already,
// falls, or discharges otherwise. The time loop stops there, so no step of an integrator
// crosses the overflow's onset: a step that did would carry the volume past the drain
// volume on the derivative of the tank before it.
double TAD1_OVERFLOW_ONSET(const double* S, ProcessRecord PR, const double* operations,
                           const double* Y, const double* outputs);

// The band of the volume below the drain volume over which the overflow of a tank fed
// straight from its inlet comes in (0.01 h of what it keeps of its inflow): the overflow
// rises from none to all of it across it, so the volume is held to the run's tolerance of
// its width, not of the drain volume.
void TAD1_OVERFLOW_BAND(const double* S, ProcessRecord PR, const double* operations,
                        const double* outputs, std::vector<StateBand>& bands);

// The run's conditions that the rates read.
struct TadConditions {
  double bodVolatileSolids = 0.0, bodBiomass = 0.0, ambientTemperature = 0.0;
};

// At a stop of the time loop: the heating, draw-off and filling status changes by the
// time at 55 degrees and the fill and drain volumes, and the times it counts from.
void TAD1P(double t, const double* S, ProcessRecord PR, const double* P, const double* operations,
           const double* Y, double* outputs, const TadConditions& c);
// The time of the next stop: the overflow's onset, the end of the 4 hours hot, the
// liquor's coming to or leaving 55 degrees, the end of the feed interval, and the fill or
// drain volume at the present rates, each just past it.
double TAD1_NEXT(double t, const double* S, ProcessRecord PR, const double* P,
                 const double* operations, const double* Y, const double* outputs,
                 const TadConditions& c);

void TAD1(const double* S, ProcessRecord PR, const double* P, const double* operations,
          const double* Y, double* DY, const double* outputs, const double& bodVolatileSolids,
          const double& bodBiomass, const double& ambientTemperature);
void TAD1S(const double& t, double* S, ProcessRecord PR, const double* P, const double* operations,
           const double* Y, double* outputs, const double& bodBiomass,
           const double& ambientTemperature);

}  // namespace velda::engine
