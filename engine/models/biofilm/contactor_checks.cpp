#include "models/biofilm/contactor_checks.h"

#include "common/one_based.h"
#include "models/asm/slice_checks.h"
#include "models/biofilm/film_work.h"

namespace velda::engine {

using namespace checks;

namespace {

// Counts beyond this cannot describe a state slice anyway.
constexpr int64_t kCountBound = 1 << 20;

}  // namespace

bool contactor_fits(const FlowsheetBlock& fb, ProcessRecord pr, const ContactorSlices& slices) {
  if (!stream_present(fb, pr.inlet(1)) || !stream_present(fb, pr.outlet(1))) return false;
  if (!parameters_fit(fb, pr, slices.parameters) || !operations_fit(fb, pr, slices.operations))
    return false;
  const auto P = one_based(parameter_slice(fb, pr));
  const int64_t n = whole_count(P(1), kCountBound);
  const int64_t Z = whole_count(P(7), kCountBound);
  const int64_t m = whole_count(P(8), kCountBound);
  if (n < 1 || Z < 1 || m < 2) return false;  // sector m - 1 must exist
  if (!whole_in(P(9), kMinFilmLayers, kMaxFilmLayers)) return false;
  // The geometry takes acos of 1 - 2 f and divides by the sectors' area.
  if (!(P(4) > 0.0 && P(4) < 100.0)) return false;
  // Divisors: the trough volume, the radius in the carried film, the disc surface.
  if (!(P(5) > 0.0) || !(P(2) > 0.0) || !(P(3) > 0.0)) return false;
  if (!(one_based(operation_slice(fb, pr))(1) > 0.0)) return false;  // the film density
  const int NL = static_cast<int>(P(9));
  return states_fit(fb, pr, n + n * m * slices.block(NL));
}

}  // namespace velda::engine
