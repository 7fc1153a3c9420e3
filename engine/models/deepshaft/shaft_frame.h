#pragma once
// The common body of the deep shafts' derivative and output routines.
//
// Derivatives: the stage map on the first evaluation of a run (output 1 still 0), the
// airlift, the circulation flow, the hydraulics (which overwrite the unit's derivatives),
// the riser-air stage and the kinetics (which add to them). The liquid velocity is the
// unit's own, kept by the caller for the run.
//
// Outputs: the wastage pumps, outlet 1 from the last stage (the elements the model does
// not carry pass on from the inlets, flow-weighted) and outlet 2, a copy of outlet 1 at
// the wastage flow or all zeros while the pumps stand.

#include <algorithm>
#include <vector>

#include "common/engine_arrays.h"
#include "models/asm/given_organics.h"
#include "models/deepshaft/shaft_gas.h"
#include "models/deepshaft/shaft_layout.h"

namespace velda::engine::deepshaft {

// Everything the hydraulics and kinetics of one evaluation are handed.
struct ShaftStep {
  ShaftLayout L;
  ShaftConditions s;
  ShaftOutputs o;
  const double* in1 = nullptr;  // inlet records
  const double* in2 = nullptr;
  double circulation = 0.0;  // m3/h
  int riserStage = 0;        // 0: no riser air
  AirliftOutcome airlift = AirliftOutcome::kConverged;
};

// Steps 1 to 10 (up to the hydraulics) and the riser-air stage; false when the airlift
// gave profiles that are not numbers, which have then been left in the outputs. `memo`
// is the unit's last airlift solution (see airlift_memo.h).
bool begin_shaft_step(double* S, ProcessRecord PR, const double* P1, const double* operations,
                      const double* Y, double* DY, double* X, int C, double& velocity,
                      std::vector<double>& memo, ShaftStep& step);

// Return flow of the ring (m3/h): the circulation less what leaves it, which is the
// inflow plus any extra outflow (wastage is part of the inflow that leaves).
double return_flow(const ShaftStep& step, double extraOutflow = 0.0);

// The ring's transport (shaft_transport.h) of the two feeds, each already in the model's C
// components (F1, F2), with a further load of each component (g/h) or none, and the extra
// outflow that does not return.
// The gas that marches through the aerated stages at the liquid temperature T, from the
// step's supply and riser-air stage.
GasMarch step_gas(const ShaftStep& step, double T);

// Adds each process's rate times its stoichiometry s(c, p) to a stage's derivatives D of
// components 1 to C; answers the oxygen (component `oxygen`) the processes take up.
template <class Stoichiometry>
double add_stage_rates(const Stoichiometry& s, const double* rho, int processes, int C, int oxygen,
                       OneBased<double> D) {
  double uptake = 0.0;
  for (int p = 1; p <= processes; ++p) {
    for (int c = 1; c <= C; ++c) {
      if (s(c, p) != 0.0) D(c) += s(c, p) * rho[p - 1];
    }
    uptake -= s(oxygen, p) * rho[p - 1];
  }
  return uptake;
}

void transport_feeds(const ShaftStep& step, const double* F1, const double* F2, int C,
                     const double* Y, double* DY, const double* extra = nullptr,
                     double extraOutflow = 0.0);

// How a model writes its elements of outlet 1 from a stage block (1-based components),
// over a record that already carries what the model does not.
using ShaftFill = void (*)(OneBased<double> out, OneBased<const double> y, const double* P1,
                           double bodVolatileSolids, double bodBiomass);

// Maps an inlet's `record` into its components F (0-based) by `map(share, F)`, which takes
// that share of the record's named biomass, and settles them against what `fill` writes of
// them over the record, as the outlets write them: the feed's nitrogen and phosphorus that
// the components do not carry (given organic N and P beyond the model's contents, or any
// the model has no place for) go to the ammonia and phosphate components (1-based), what
// they carry beyond the feed's comes from there, and the biomass is taken from the share
// `held` that the particulate COD holds only as far as they can give it
// (settle_carried_biomass, models/asm/given_organics.h). The inerts' organic N and P that
// the model's outlets carry on as they came (`carried`, the descriptor's PassOn::inerts)
// settle nothing, as the lanes' inflows take them.
template <class Map>
void settle_feed(const double* record, double held, Map&& map, ShaftFill fill, const double* P1,
                 double bodVolatileSolids, double bodBiomass, double* F, int ammonia, int phosphate,
                 const InertContents& carried = {}) {
  settle_carried_biomass(
      record, held, ammonia, phosphate, F, map, [&](const double* c, double* written) {
        std::copy(record, record + kStreamLength, written);
        fill(one_based(written), one_based(c), P1, bodVolatileSolids, bodBiomass);
        keep_carried_inerts(carried, record, written);
      });
}

// The outlets: fill(out, stageBlock) writes the model's elements of outlet 1 from the
// last stage's C components (1-based). Returns nothing; the pumps' rule lives here. A
// further inflow that is no stream (a metal dose, m3/h) leaves with outlet 1.
void shaft_outlets(double t, double* S, ProcessRecord PR, const double* P1,
                   const double* operations, const double* Y, int C, ShaftFill fill,
                   double bodVolatileSolids, double bodBiomass, double extraInflow = 0.0,
                   int outletStage = 0);  // 0: the last stage

// The wastage flow at time t: the pumps run for the first run-time hours of every
// interval (all the time when the interval is not above 0), at most the inflow.
double wastage_flow(double t, double inflow, const double* operations);

}  // namespace velda::engine::deepshaft
