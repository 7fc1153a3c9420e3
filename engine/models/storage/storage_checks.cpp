#include "models/storage/storage_checks.h"

#include <cmath>

#include "models/asm/slice_checks.h"
#include "models/storage/catchment.h"
#include "models/storage/storm_tanks.h"

namespace velda::engine {
namespace {

using namespace checks;

constexpr int kModel1Parameters = 15;  // model 1 reads no further than the area

bool tank_streams(const FlowsheetBlock& fb, ProcessRecord pr) {
  return stream_present(fb, pr.inlet(1)) && stream_present(fb, pr.outlet(1)) &&
         stream_present(fb, pr.outlet(2));
}

}  // namespace

bool storm_tank_fits(const FlowsheetBlock& fb, ProcessRecord pr, int model) {
  const int states = model == 1   ? kStormStates1
                     : model == 2 ? kStormStates2
                     : model == 3 ? kStormStates3
                                  : kStormStates4;
  const int parameters = model == 1   ? kModel1Parameters
                         : model == 4 ? kStormParameters4
                                      : kStormParameters;
  if (!tank_streams(fb, pr) || !parameters_fit(fb, pr, parameters) ||
      !operations_fit(fb, pr, VELDA_STORM_OPERATIONS) || !states_fit(fb, pr, states))
    return false;
  // Model 4 may have no control stream (0); the others read theirs.
  return whole_in(one_based(parameter_slice(fb, pr))(1), model == 4 ? 0 : 1, fb.nStreams);
}

bool inline_tank_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return tank_streams(fb, pr) && parameters_fit(fb, pr, kModel1Parameters) &&
         operations_fit(fb, pr, VELDA_STORM_OPERATIONS) &&
         outputs_fit(fb, pr, VELDA_INLINE_OUTPUTS) && states_fit(fb, pr, kStormStates1);
}

bool catchment_fits(const FlowsheetBlock& fb, ProcessRecord pr, int model) {
  const int states = model == 1 ? kCatchmentStates1 : kCatchmentStates2;
  if (!stream_present(fb, pr.inlet(1)) || !stream_present(fb, pr.inlet(2)) ||
      !stream_present(fb, pr.outlet(1)) || !parameters_fit(fb, pr, VELDA_CATCHMENT_PARAMETERS) ||
      !operations_fit(fb, pr, VELDA_CATCHMENT_OPERATIONS) ||
      !outputs_fit(fb, pr, VELDA_CATCHMENT_OUTPUTS) || !states_fit(fb, pr, states))
    return false;
  const double A = one_based(operation_slice(fb, pr))(12);
  return std::isfinite(A) && A >= 0.0;
}

}  // namespace velda::engine
