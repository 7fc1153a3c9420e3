/*
 * Binds each industrial model code to the kernels that compute it, by adding one entry per code to
 * the model registry. An entry's lambdas turn the common arguments (flowsheet block, state vector,
 * process record, pass values) into the slices its kernel expects, and keep nothing between calls.
 * The units with dynamics have a `rates` call that fills their slice of dy and an `output` call
 * that works from their slice of y; the others have `output` alone and ignore y. Each entry also
 * names a `fits` check of its slices, and some list the stream components that bypass the kernel.
 */
#include "models/industrial/industrial_models.h"

#include "common/settled_pools.h"
#include "common/slices.h"
#include "models/asm/lane_steps.h"
#include "models/industrial/chemolysis.h"
#include "models/industrial/flotation64.h"
#include "models/industrial/industrial_checks.h"
#include "models/industrial/industrial_lane.h"
#include "models/industrial/industrial_settler.h"
#include "models/industrial/kill_unit.h"
#include "models/industrial/peroxone.h"
#include "models/industrial/ph_adjusters.h"
#include "models/industrial/primary_settler64.h"
#include "models/settlers/settler_checks.h"
#include "models/settlers/settler_pump.h"
#include "models/settlers/settler_step.h"

namespace velda::engine {
namespace {

using Fb = const FlowsheetBlock&;
using Pass = PassValues&;

// Stage blocks of 39 after the lane temperature, the MLSS the stage's suspended solids;
// the kinetics after the four stage lists and the two recirculation lists.
constexpr StageLayout kIndustrialLane{.stride = kIndustrialLaneStride,
                                      .solids = kIndustrialLaneSolids,
                                      .perStage = 4,
                                      .perRecycle = 2,
                                      .recycleSlot = 6,
                                      .first = 8};

}  // namespace

void register_industrial_models(ModelRegistry& r) {
  // The state slice starts with the lane temperature, so the solids of stage 2 stand at 1 + 39 +
  // 15 = 55, counted from 1. The `fits` check also requires the kinetic divisors to be above 0,
  // which the rates rely on. A determinand that the lane starts to carry in its states has to
  // leave the `passOn` ranges.
  r.add({.code = 541,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
               // The two pass values end up as divisors where COD is turned into volatile solids,
               // so neither may be 0: at 1.5 for `bodVolatileSolids`, 150 g/m3 of XI and XS count
               // as 100 g/m3.
               KESTRA_ASIAWQ3S(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                               state_slice(y, pr), v.bodVolatileSolids, v.bodBiomass);
             },
         .rates =
             [](double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               // Besides dy this fills the output slice, in runs of N values: transfer
               // coefficients, oxygen transferred, oxygen uptake rates. With 4 stages they stand
               // at 1 to 4, 5 to 8 and 9 to 12. The coefficients must be there before the kinetics
               // read them.
               KESTRA_ASIAWQ3(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                              state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr));
             },
         .fits = industrial_lane_fits,
         .pump = lane_wastage_pump,
         .bands = settled_pool_corners,
         .layout = kIndustrialLane,
         // what its kinetics do not hold passes through the lane: the stored polyphosphate
         // and the carbon stored beside it, the phosphorus-accumulating and non-volatile
         // biomass, the dissolved solids, glycogen, the dissolved organic carbon, the
         // organic phosphorus, the compounds 15 to 20 and the digestion components
         .passOn = {{{18, 20}, {24, 26}, {30, 30}, {33, 41}, {44, 47}, {62, 93}}}});
  // The range 68 to 93 recurs in the settler 731 and lies within the lane's 62 to 93, so a change
  // to the digestion components touches all three entries.
  r.add({.code = 262,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass) {
               IND_DAFS(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                        state_slice(y, pr));
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               IND_DAF(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                       state_slice(y, pr), state_slice(dy, pr));
             },
         .fits = flotation64_fits,
         // the digestion components pass through the tank as its water splits
         .passOn = {{{68, 93}}}});
  r.add({.code = 731,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
               // The upstream MLSS is read from the whole y, not from the settler's own slice.
               KESTRA_SSEDG3S(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                              state_slice(y, pr),
                              guarded_upstream_mlss(fb, y, pr, v.bodVolatileSolids, v.bodBiomass));
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
               // Same MLSS call as in `output`, so that outlets and derivatives rest on one value
               // for a given y.
               KESTRA_SSEDG3(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                             state_slice(y, pr), state_slice(dy, pr),
                             guarded_upstream_mlss(fb, y, pr, v.bodVolatileSolids, v.bodBiomass));
             },
         .fits = industrial_settler_fits,
         // the digestion components pass through the settler as its water splits
         .pump = settler_pump<11, true>,
         .passOn = {{{68, 93}}}});
  r.add({.code = VELDA_PRIMARY64_MODEL_CODE,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass) {
               IND_PSED3S(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                          state_slice(y, pr));
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               // Takes no operation slice: operating values enter this unit through its `output`
               // call.
               IND_PSED3(fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr),
                         state_slice(dy, pr));
             },
         .fits = primary_tank3_fits});
  // Without `rates`, the outlets follow directly from the streams, parameters and operations at
  // each call.
  r.add({.code = 5001,
         .output =
             [](double, Fb fb, const double*, ProcessRecord pr, Pass) {
               CHEMOLYSIS_OUT_SS2(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr));
             },
         .fits = chemolysis_fits});
  r.add({.code = 5002,
         .output =
             [](double, Fb fb, const double*, ProcessRecord pr, Pass) {
               CHEMOLYSIS_OUT_SS(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr));
             },
         .fits = chemolysis_fits});
  // The chemolysis entry with states of its own. It shares `chemolysis_fits` with 5001 and 5002,
  // so a change to that check acts on all three codes.
  r.add({.code = 5003,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass) {
               CHEMOLYSIS_OUT(fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr));
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               // The operations act on the derivatives here, and reach the outlets through the
               // state, as `output` is not given them.
               CHEMOLYSIS(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                          state_slice(y, pr), state_slice(dy, pr));
             },
         .fits = chemolysis_fits});
  r.add({.code = 5101,
         .output =
             [](double, Fb fb, const double*, ProcessRecord pr, Pass pass) {
               // Of the pass values only the BOD of biomass is used; the record comes before the
               // streams in this call.
               KILL(pr, fb.streams, parameter_slice(fb, pr), operation_slice(fb, pr),
                    pass.bodBiomass);
             },
         .fits = acid_kill_unit_fits});
  r.add({.code = 5201,
         .output = [](double, Fb fb, const double*, ProcessRecord pr,
                      Pass) { PH_ADJUSTER(fb.streams, pr, operation_slice(fb, pr)); },
         .fits = ph_adjuster_fits});
  // Works from the stream records alone, with neither parameters nor operations.
  r.add({.code = 5301,
         .output = [](double, Fb fb, const double*, ProcessRecord pr,
                      Pass) { PH_ADJUSTER2(fb.streams, pr); },
         .fits = ph_adjuster2_fits});
  r.add({.code = 5501,
         .output =
             [](double, Fb fb, const double*, ProcessRecord pr, Pass) {
               PEROXONE1(pr, fb.streams, parameter_slice(fb, pr), operation_slice(fb, pr));
             },
         .fits = peroxone_fits});
}

}  // namespace velda::engine
