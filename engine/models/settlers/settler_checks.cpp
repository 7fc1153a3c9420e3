#include "models/settlers/settler_checks.h"

#include "common/upstream_lookups.h"
#include "models/asm/slice_checks.h"
#include "models/settlers/generic_settler.h"
#include "models/settlers/generic_settler3.h"
#include "models/settlers/primary_tank3.h"

namespace velda::engine {
namespace {

using namespace checks;

constexpr int64_t kIntMin = -2147483647 - 1;
constexpr int64_t kIntMax = 2147483647;

// The unit whose MLSS the settler controls, when it names one: a unit of the table and,
// for a unit with a stage layout, one of its stages.
bool upstream_fits(const FlowsheetBlock& fb, const OneBased<const double> P) {
  if (!whole_in(P(12), kIntMin, kIntMax)) return false;
  const double unit = std::trunc(P(12));
  if (unit < 1.0) return true;  // none: the MLSS is 0
  if (unit > fb.nProcesses) return false;
  return upstream_stage_readable(fb, fb.process(static_cast<int32_t>(unit)), P(13));
}

} // namespace

bool primary_tank3_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!stream_present(fb, pr.inlet(1)) || !stream_present(fb, pr.outlet(1)) ||
      !stream_present(fb, pr.outlet(2)))
    return false;
  if (!parameters_fit(fb, pr, kPrimaryParameters) || !operations_fit(fb, pr, VELDA_PRIMARY3_OPERATIONS))
    return false;
  const OneBased<const double> P(parameter_slice(fb, pr));
  const int64_t N = whole_count(P(1), kCountLimit);
  if (N < 1 || !states_fit(fb, pr, N * kPrimaryStageStates)) return false;
  return P(3) > 0.0;  // a stage volume to divide by
}

bool generic_settler_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!stream_present(fb, pr.inlet(1)) || !stream_present(fb, pr.outlet(1)) ||
      !stream_present(fb, pr.outlet(2)))
    return false;
  if (!parameters_fit(fb, pr, kSettlerParameters) || !operations_fit(fb, pr, kSettlerOperations))
    return false;
  const OneBased<const double> P(parameter_slice(fb, pr));
  if (!whole_in(P(3), 1, kSettlerMaxLayers)) return false;
  const int64_t N = static_cast<int64_t>(std::trunc(P(3)));
  if (!states_fit(fb, pr, kGenericLayerValues * N + 1)) return false;
  if (!whole_in(P(11), kIntMin, kIntMax)) return false;
  const bool wasting = std::trunc(P(11)) > 0.0;
  if ((wasting || pr.outlet(3) != 0) && !stream_present(fb, pr.outlet(3))) return false;
  return upstream_fits(fb, P);
}

bool generic_settler3_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!stream_present(fb, pr.inlet(1)) || !stream_present(fb, pr.outlet(1)) ||
      !stream_present(fb, pr.outlet(2)))
    return false;
  if (!parameters_fit(fb, pr, kSettlerParameters) || !operations_fit(fb, pr, kSettlerOperations))
    return false;
  const OneBased<const double> P(parameter_slice(fb, pr));
  // Layers beyond the fixed capacity of the velocity table are refused, not overrun.
  if (!whole_in(P(3), 1, kSettlerMaxLayers)) return false;
  const int64_t N = static_cast<int64_t>(std::trunc(P(3)));
  if (!whole_in(P(4), 1, N)) return false;
  if (!states_fit(fb, pr, kSettlerLayerValues * N + 1)) return false;
  if (!(P(2) > 0.0)) return false;  // a layer volume to divide by
  if (!whole_in(P(11), kIntMin, kIntMax)) return false;
  // The waste outlet is written under wastage, and cleared whenever it is connected.
  const bool wasting = std::trunc(P(11)) > 0.0;
  if ((wasting || pr.outlet(3) != 0) && !stream_present(fb, pr.outlet(3))) return false;
  return upstream_fits(fb, P);
}

} // namespace velda::engine
