#include "models/aox/aox_models.h"

#include "common/settled_pools.h"
#include "common/slices.h"
#include "models/aox/aox_lane.h"
#include "models/aox/aox_settler.h"
#include "models/asm/lane_steps.h"
#include "models/settlers/settler_checks.h"
#include "models/settlers/settler_pump.h"
#include "models/settlers/settler_step.h"

namespace velda::engine {
namespace {

using Fb = const FlowsheetBlock&;
using Pass = PassValues&;

// Stage blocks of 27 after the lane temperature, the MLSS by the pair rule; the kinetics
// after the four stage lists and the two recirculation lists.
constexpr StageLayout kAoxLane{.stride = kAoxLaneStride,
                               .solids = kPairRule,
                               .perStage = 4,
                               .perRecycle = 2,
                               .recycleSlot = 6,
                               .first = 8};

}  // namespace

void register_aox_models(ModelRegistry& r) {
  r.add({.code = 540,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
               AOX_ASIAWQ1S(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                            state_slice(y, pr), v.bodVolatileSolids, v.bodBiomass);
             },
         .rates =
             [](double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
               AOX_ASIAWQ1(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                           state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr),
                           v.bodVolatileSolids, v.bodBiomass);
             },
         .fits = aox_lane_fits,
         .pump = lane_wastage_pump,
         .bands = settled_pool_corners,
         .layout = kAoxLane,
         // what the halogen set does not hold passes through the lane, the soluble
         // non-degradable organic nitrogen, which its ASM1 does not give the inert COD,
         // the precipitates and the dissolved metal, which it keeps none of, and the pH
         .passOn = {{{27, 28}, {32, 32}, {42, 42}, {61, 93}}, true}});
  r.add({.code = 730,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
               AOX_SSEDG3S(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                           state_slice(y, pr),
                           guarded_upstream_mlss(fb, y, pr, v.bodVolatileSolids, v.bodBiomass));
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
               AOX_SSEDG3(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                          state_slice(y, pr), state_slice(dy, pr),
                          guarded_upstream_mlss(fb, y, pr, v.bodVolatileSolids, v.bodBiomass));
             },
         .fits =
             [](Fb fb, ProcessRecord pr) {
               return layered_settler_of_fits(fb, pr, kAoxSettlerLayerValues, kAoxSettlerMaxLayers);
             },
         // what the halogen set does not hold passes through as the water splits
         .pump = settler_pump<11, true>,
         .passOn = {{{61, 93}}}});
}

}  // namespace velda::engine
