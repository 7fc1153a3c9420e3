/*
 * Looks up the MLSS of the unit and stage that a settler names in parameters 12 and 13, giving 0
 * when it names none.
 */
#include "models/settlers/settler_step.h"

#include "common/slices.h"
#include "common/upstream_lookups.h"
#include "models/asm/whole_number.h"

namespace velda::engine {

double guarded_upstream_mlss(const FlowsheetBlock& fb, const double* y, ProcessRecord settler,
                             double r1, double r2) {
  const auto P = one_based(parameter_slice(fb, settler));
  const int32_t unit = whole_number(P(12));
  if (unit < 1) return 0.0;
  // The unit number must already lie within the process table, as upstream_fits tests.
  return ASMLSS(fb.process(unit).data(), P(13), y, r1, r2);
}

}  // namespace velda::engine
