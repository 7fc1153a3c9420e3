#include "driver/input_check.h"

#include <cmath>

#include "flowsheet/user_model.h"
#include "models/hydraulic/balancing_tanks.h"
#include "models/hydraulic/hydraulic_checks.h"
#include "models/hydraulic/pipelines.h"
#include "models/hydraulic/wet_wells.h"
#include "models/asm/asm_checks.h"
#include "models/asm_variants/benchmark_tank.h"
#include "models/asm_variants/variant_lanes.h"
#include "models/asm_variants/benchmark_settler.h"
#include "models/settlers/settler_checks.h"

namespace velda::engine {
namespace {

constexpr int32_t kFeedInterpolated = 1;
constexpr int32_t kFeedHeld = 2;
constexpr int kAmbientTables = 7;

// An array of length len is passed with at least one element.
bool start_in(int64_t start, int64_t len) { return start >= 0 && start <= std::max<int64_t>(len, 1); }
bool stream_in(int64_t s, int64_t nStreams) { return s >= 0 && s <= nStreams; }

// Units whose event or output handling indexes a fixed number of their states.
bool unit_slices_fit(const FlowsheetBlock& fb, ProcessRecord pr) {
  const int64_t y0 = pr.state_start();
  const int64_t p0 = pr.parameter_start();
  switch (pr.model_code()) {
  case 21:
  case 1101:  // also covers the event, which reads Y(1) and clears Y(3)
    return balancing_tank_fits(fb, pr, kBalanceComponents1);
  case 22:
  case 1102:
    return balancing_tank_fits(fb, pr, kBalanceComponents2);
  case 1103:
    return balancing_tank_fits(fb, pr, kBalanceComponents3);
  case 1301:
    return wet_well_fits(fb, pr, kWetWellComponents1);
  case 1302:
    return wet_well_fits(fb, pr, kWetWellComponents2);
  case 1801:
    return pipeline_fits(fb, pr, kPipelineComponents1);
  case 1802:
    return pipeline_fits(fb, pr, kPipelineComponents2);
  case 10001:
  case 10101:
  case 10201:
  case 10301:
  case 10601:
  case 10701:
  case 10801:
  case 10901:
    return splitter_fits(fb, pr);
  case 10401:
  case 10501:
  case 10402:
  case 10502:
  case 10426:
  case 10427:
    return mixer_fits(fb, pr);
  case 5601:  // the periodic reset reads P(1) and clears Y(1) to Y(129)
    return y0 >= 1 && y0 + 128 <= fb.nStates && p0 >= 1 && p0 <= fb.nParameters;
  case 203:
    return primary_tank3_fits(fb, pr);
  case 510:
    return asm1_lane_fits(fb, pr);
  case 511:
    return benchmark_tank_fits(fb, pr);
  case 512:
    return variant_a_lane_fits(fb, pr);
  case 513:
    return variant_b_lane_fits(fb, pr);
  case 712:
    return benchmark_settler_fits(fb, pr);
  case 530:
    return asm3_lane_fits(fb, pr);
  case 710:
    return generic_settler_fits(fb, pr);
  case 711:
    return generic_settler3_fits(fb, pr);
  case kUserModel:
    return user_model_blocks_valid(fb, pr);
  default:
    return true;
  }
}

bool ambient_tables_fit(const FlowsheetBlock& fb) {
  // The ambient tables are read from element 1 of the ParameterArray.
  if (fb.nParameters < 1) return false;
  const double rows = std::trunc(fb.parameters[0]);
  if (!(rows >= 1.0)) return false;
  return kAmbientTables * rows + 3.0 <= static_cast<double>(fb.nParameters);
}

} // namespace

bool arrays_consistent(const FlowsheetBlock& fb, bool startCall) {
  if (fb.nProcesses < 0 || fb.nStreams < 0 || fb.nFeeds < 0 || fb.nStates < 0 ||
      fb.nOutputs < 0 || fb.nParameters < 0 || fb.nOperations < 0 || fb.nInfluentData < 0)
    return false;
  if (!fb.calculationOrder || !fb.processTable || !fb.feedTable || !fb.influentData ||
      !fb.parameters || !fb.operations || !fb.streams || !fb.outputs || !fb.integerControl ||
      !fb.realControl)
    return false;

  for (int32_t k = 1; k <= fb.nProcesses; ++k) {
    const ProcessRecord pr = fb.process(k);
    for (int j = 1; j <= 3; ++j) {
      if (!stream_in(pr.inlet(j), fb.nStreams) || !stream_in(pr.outlet(j), fb.nStreams)) return false;
    }
    if (!start_in(pr.parameter_start(), fb.nParameters) || !start_in(pr.operation_start(), fb.nOperations) ||
        !start_in(pr.state_start(), fb.nStates) || !start_in(pr.output_start(), fb.nOutputs))
      return false;
    if (!unit_slices_fit(fb, pr)) return false;
    const int32_t unit = fb.calculationOrder[k - 1];
    if (unit < 1 || unit > fb.nProcesses) return false;
  }

  for (int32_t i = 1; i <= fb.nFeeds; ++i) {
    const auto F = one_based(fb.feedTable + int64_t{kFeedFields} * (i - 1));
    int64_t need = 0;
    if (F(3) == kFeedInterpolated) need = kFeedBlock;
    else if (F(3) == kFeedHeld) need = kStreamLength;
    else continue;  // a feed of any other kind sets nothing and is not read
    const int64_t stream = F(1) < 0 ? -int64_t{F(1)} : int64_t{F(1)};
    if (stream < 1 || stream > fb.nStreams) return false;
    if (F(2) < 1 || int64_t{F(2)} + need - 1 > fb.nInfluentData) return false;
  }

  if (startCall && fb.nProcesses >= 1 && fb.process(1).model_code() == kAmbientModel &&
      !ambient_tables_fit(fb))
    return false;
  return true;
}

} // namespace velda::engine
