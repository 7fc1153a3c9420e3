#include "models/biofilm/biofilm_checks.h"

#include <cmath>

#include "models/asm/slice_checks.h"
#include "models/biofilm/film_work.h"
#include "models/biofilm/own_fluidised_beds.h"
#include "models/biofilm/oxygenation.h"
#include "models/biofilm/simple_trickling_filter.h"

namespace velda::engine {

using namespace checks;

namespace {

// Stage counts beyond this cannot describe a state slice anyway.
constexpr int64_t kStageLimit = 1 << 20;

bool through_streams(const FlowsheetBlock& fb, ProcessRecord pr) {
  return stream_present(fb, pr.inlet(1)) && stream_present(fb, pr.outlet(1));
}

}  // namespace

bool film_filter_fits(const FlowsheetBlock& fb, ProcessRecord pr, const FilmUnitLayout& layout) {
  if (!through_streams(fb, pr)) return false;                    // a missing stream
  if (!parameters_fit(fb, pr, layout.parameters)) return false;  // a short parameter slice
  if (!operations_fit(fb, pr, layout.operations)) return false;  // a short operation slice
  const auto P = one_based(parameter_slice(fb, pr));
  const int64_t NS = whole_count(P(3), kStageLimit);
  if (NS < 1) return false;                                           // no stage
  if (!whole_in(P(4), kMinFilmLayers, kMaxFilmLayers)) return false;  // NL outside 2..20
  const int NL = static_cast<int>(P(4));
  return states_fit(fb, pr, layout.leadingStates + NS * layout.block(NL));  // a short state slice
}

bool bed_fits(const FlowsheetBlock& fb, ProcessRecord pr, const FilmUnitLayout& layout) {
  if (!through_streams(fb, pr) || !parameters_fit(fb, pr, layout.parameters) ||
      !operations_fit(fb, pr, layout.operations) || !outputs_fit(fb, pr, kBedOutputs))
    return false;
  const auto P = one_based(parameter_slice(fb, pr));
  // Only the first stage is computed: a bed of any other stage count is refused, so that
  // no outlet is read from a stage that nothing computes.
  if (std::trunc(P(5)) != 1.0) return false;
  if (!whole_in(P(6), kMinFilmLayers, kMaxFilmLayers)) return false;  // NL outside 2..20
  return states_fit(fb, pr, layout.leadingStates + layout.block(static_cast<int>(P(6))));
}

bool simple_filter_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!through_streams(fb, pr) || !parameters_fit(fb, pr, kSimpleFilterParameters)) return false;
  const int64_t NS = whole_count(one_based(parameter_slice(fb, pr))(1), kStageLimit);
  if (NS < 1) return false;  // no stage
  // The stages' states and the film contents that the output slice holds for each.
  return states_fit(fb, pr, NS * kSimpleFilterStage) &&
         outputs_fit(fb, pr, NS * kSimpleFilterOutputsPerStage);
}

bool oxygenation1_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return through_streams(fb, pr) && operations_fit(fb, pr, kOxygenationOperations);
}

bool oxygenation2_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!through_streams(fb, pr) || !operations_fit(fb, pr, kOxygenationOperations) ||
      !states_fit(fb, pr, kOxygenationStates))
    return false;
  // The tank divides by its volume: none, or one that is not a number, is refused.
  return one_based(operation_slice(fb, pr))(1) > 0.0;
}

}  // namespace velda::engine
