/*
 * Tests that a unit's streams, parameters, operations and states exist before its model indexes
 * them. The tests run from the streams to the slices and then to the values within them, because a
 * parameter may be read only after its slice is known to fit. Units with stages also need a
 * positive volume and room for every stage's states.
 */
#include "models/industrial/industrial_checks.h"

#include "models/asm/slice_checks.h"
#include "models/industrial/chemolysis.h"
#include "models/industrial/flotation64.h"
#include "models/industrial/kill_unit.h"
#include "models/industrial/peroxone.h"
#include "models/industrial/ph_adjusters.h"

namespace velda::engine {

using namespace checks;

namespace {

// Inlet 1 and outlet 1 are common to all these units; further streams are tested by the unit that
// uses them.
bool through(const FlowsheetBlock& fb, ProcessRecord pr) {
  return stream_present(fb, pr.inlet(1)) && stream_present(fb, pr.outlet(1));
}

}  // namespace

bool acid_kill_unit_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return through(fb, pr) && parameters_fit(fb, pr, kKillParameters) &&
         operations_fit(fb, pr, kKillOperations);
}

bool ph_adjuster_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return through(fb, pr) && operations_fit(fb, pr, kPhAdjusterOperations);
}

// Needs a second inlet but tests no operations, unlike the single-inlet adjuster.
bool ph_adjuster2_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return through(fb, pr) && stream_present(fb, pr.inlet(2));
}

bool chemolysis_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  // Model 1 reads six parameters, the others seven.
  const int parameters =
      pr.model_code() == 5001 ? kChemolysisParameters - 1 : kChemolysisParameters;
  if (!through(fb, pr) || !parameters_fit(fb, pr, parameters) ||
      !operations_fit(fb, pr, kChemolysisOperations))
    return false;
  // Only model 3 integrates, so the other two need neither a stage count nor states.
  if (pr.model_code() != 5003) return true;
  // The stages share a volume that the transport divides by.
  const auto P = one_based(parameter_slice(fb, pr));
  // Three stages need 3 x 66 = 198 states.
  const int64_t N = whole_count(P(1), kCountLimit);
  return N >= 1 && P(2) > 0.0 && states_fit(fb, pr, N * kChemolysisStageStates);
}

bool flotation64_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!through(fb, pr) || !stream_present(fb, pr.outlet(2)) ||
      !parameters_fit(fb, pr, kFlotation64Parameters) ||
      !operations_fit(fb, pr, kFlotation64Operations))
    return false;
  // The stages share a volume that the transport divides by.
  const auto P = one_based(parameter_slice(fb, pr));
  // Three stages need 1 + 3 x 64 = 193 states, the extra one being the temperature.
  const int64_t N = whole_count(P(1), kCountLimit);
  return N >= 1 && P(2) > 0.0 && states_fit(fb, pr, flotation64_states(N));
}

bool peroxone_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!through(fb, pr) || !parameters_fit(fb, pr, kPeroxoneParameters) ||
      !operations_fit(fb, pr, kPeroxoneOperations))
    return false;
  // Only the three demand models have a target.
  return whole_in(one_based(parameter_slice(fb, pr))(1), 1, 3);
}

}  // namespace velda::engine
