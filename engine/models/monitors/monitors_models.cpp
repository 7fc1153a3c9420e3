/*
 * Binds two model codes to their routines, through lambdas that cut each process's own slices out
 * of the shared arrays. The monitor integrates states, so it supplies rates and an event besides
 * its output.
 */
#include "models/monitors/monitors_models.h"

#include "common/slices.h"
#include "models/monitors/stream_monitor.h"

namespace velda::engine {

void register_monitors_models(ModelRegistry& r) {
  r.add({.code = 5601,
         .output = [](double, const FlowsheetBlock& fb, const double*, ProcessRecord pr,
                      PassValues&) { STREAMMONITORS(pr, fb.streams); },
         .rates =
             [](double, const FlowsheetBlock& fb, const double* y, double* dy, ProcessRecord pr,
                PassValues&) {
               STREAMMONITOR(fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr),
                             state_slice(dy, pr));
             },
         .fits = stream_monitor_fits,
         .event = stream_monitor_event});
  // No rates or event here: the result follows directly from the inlet and the parameters at each
  // output pass.
  r.add({.code = 4901,
         .output =
             [](double, const FlowsheetBlock& fb, const double*, ProcessRecord pr, PassValues&) {
               SCREEN(fb.streams, pr, parameter_slice(fb, pr), output_slice(fb, pr));
             },
         .fits = screen_fits});
}

}  // namespace velda::engine
