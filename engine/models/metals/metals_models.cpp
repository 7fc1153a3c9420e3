#include "models/metals/metals_models.h"

#include "common/slices.h"
#include "models/metals/phosphorus_removal.h"

namespace velda::engine {

void register_metals_models(ModelRegistry& r) {
  r.add({.code = 2301,
         .output = [](double, const FlowsheetBlock& fb, const double* y, ProcessRecord pr,
                      PassValues&) { PREM1S(fb.streams, pr, operation_slice(fb, pr), state_slice(y, pr)); },
         .rates =
             [](double, const FlowsheetBlock& fb, const double* y, double* dy, ProcessRecord pr,
                PassValues&) {
               PREM1(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                     state_slice(y, pr), state_slice(dy, pr));
             },
         .fits = prem1_fits});
  r.add({.code = 2302,
         .output = [](double, const FlowsheetBlock& fb, const double* y, ProcessRecord pr,
                      PassValues&) { PREM2S(fb.streams, pr, operation_slice(fb, pr), state_slice(y, pr)); },
         .rates =
             [](double, const FlowsheetBlock& fb, const double* y, double* dy, ProcessRecord pr,
                PassValues&) {
               PREM2(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                     state_slice(y, pr), state_slice(dy, pr));
             },
         .fits = prem2_fits});
}

}  // namespace velda::engine
