#include "models/industrial/industrial_checks.h"

#include "models/asm/slice_checks.h"
#include "models/industrial/kill_unit.h"
#include "models/industrial/peroxone.h"
#include "models/industrial/ph_adjusters.h"

namespace velda::engine {

using namespace checks;

namespace {

bool through(const FlowsheetBlock& fb, ProcessRecord pr) {
  return stream_present(fb, pr.inlet(1)) && stream_present(fb, pr.outlet(1));
}

} // namespace

bool kill_unit_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return through(fb, pr) && parameters_fit(fb, pr, kKillParameters) &&
         operations_fit(fb, pr, kKillOperations);
}

bool ph_adjuster_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return through(fb, pr) && operations_fit(fb, pr, kPhAdjusterOperations);
}

bool ph_adjuster2_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return through(fb, pr) && stream_present(fb, pr.inlet(2));
}

bool peroxone_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!through(fb, pr) || !parameters_fit(fb, pr, kPeroxoneParameters) ||
      !operations_fit(fb, pr, kPeroxoneOperations))
    return false;
  // Only the three demand models have a target.
  return whole_in(one_based(parameter_slice(fb, pr))(1), 1, 3);
}

} // namespace velda::engine
