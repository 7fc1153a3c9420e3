#include "models/aox/aox_models.h"

#include "common/slices.h"
#include "models/aox/aox_lane.h"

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

} // namespace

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
         .layout = kAoxLane});
}

} // namespace velda::engine
