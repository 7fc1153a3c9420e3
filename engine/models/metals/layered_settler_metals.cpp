#include "models/metals/layered_settler_metals.h"

#include "common/slices.h"
#include "models/settlers/generic_settler3.h"
#include "models/settlers/settler_checks.h"
#include "models/settlers/settler_pump.h"
#include "models/settlers/settler_step.h"

namespace velda::engine {

void add_layered_settler_with_metals(ModelRegistry& r) {
  r.add({.code = 721,
         .output =
             [](double t, const FlowsheetBlock& fb, const double* y, ProcessRecord pr,
                PassValues& v) {
               MET_SSEDG3S(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                           state_slice(y, pr),
                           guarded_upstream_mlss(fb, y, pr, v.bodVolatileSolids, v.bodBiomass));
             },
         .rates =
             [](double, const FlowsheetBlock& fb, const double* y, double* dy, ProcessRecord pr,
                PassValues& v) {
               MET_SSEDG3(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                          state_slice(y, pr), state_slice(dy, pr),
                          guarded_upstream_mlss(fb, y, pr, v.bodVolatileSolids, v.bodBiomass));
             },
         .fits =
             [](const FlowsheetBlock& fb, ProcessRecord pr) {
               return layered_settler3_fits(fb, pr, kMetalSettlerLayerValues);
             },
         .pump = settler_pump<11, true>,
         .passOn = {{{68, 93}}, true}});  // beyond the 64 values its layers carry, and the pH
}

}  // namespace velda::engine
