#include "control/control_models.h"

#include "control/fuzzy_control.h"
#include "control/pid_controllers.h"
#include "control/rule_control.h"
#include "numeric/transfer_functions.h"
#include "velda32v5.h"

namespace velda::engine {
namespace {

using Fb = const FlowsheetBlock&;
using Pass = PassValues&;

// The access layer reads the pass's states; it writes only parameters, operations,
// outputs and streams, never a state, so the pass's const states may be lent to it.
ControlArrays pass_arrays(Fb fb, const double* y, const PassValues& pass) {
  return {fb, const_cast<double*>(y), pass.bodVolatileSolids, pass.bodBiomass};
}
ControlArrays event_arrays(Fb fb, double* states) {
  const auto RC = fb.rc();
  return {fb, states, RC(VELDA_RC_BOD_VOLATILE_SOLIDS), RC(VELDA_RC_BOD_BIOMASS)};
}

}  // namespace

void register_control_models(ModelRegistry& r) {
  r.add({.code = 1001,
         .output = [](double t, Fb fb, const double* y, ProcessRecord pr,
                      Pass pass) { PID1S(t, pass_arrays(fb, y, pass), pr); },
         .rates = [](double t, Fb fb, const double* y, double* dy, ProcessRecord pr,
                     Pass pass) { PID1(t, pass_arrays(fb, y, pass), pr, dy); },
         .fits = [](Fb fb, ProcessRecord pr) { return pid_fits(fb, pr, false); }});
  r.add({.code = 1002,
         .output = [](double t, Fb fb, const double* y, ProcessRecord pr,
                      Pass pass) { PID2S(t, pass_arrays(fb, y, pass), pr); },
         .rates = [](double t, Fb fb, const double* y, double* dy, ProcessRecord pr,
                     Pass pass) { PID2(t, pass_arrays(fb, y, pass), pr, dy); },
         .fits = [](Fb fb, ProcessRecord pr) { return pid_fits(fb, pr, false); }});
  // The sampled controllers' integral moves only at samples: no rate routine, so its
  // derivative stays 0 between them.
  r.add({.code = 1003,
         .output = [](double, Fb fb, const double* y, ProcessRecord pr,
                      Pass pass) { PID3S(pass_arrays(fb, y, pass), pr); },
         .fits = [](Fb fb, ProcessRecord pr) { return pid_fits(fb, pr, true); },
         .event =
             [](double T, Fb fb, double* states, ProcessRecord pr, double& tStop) {
               sampled_pid_event(T, event_arrays(fb, states), pr, false, tStop);
             }});
  r.add({.code = 1004,
         .output = [](double, Fb fb, const double* y, ProcessRecord pr,
                      Pass pass) { PID4S(pass_arrays(fb, y, pass), pr); },
         .fits = [](Fb fb, ProcessRecord pr) { return pid_fits(fb, pr, true); },
         .event =
             [](double T, Fb fb, double* states, ProcessRecord pr, double& tStop) {
               sampled_pid_event(T, event_arrays(fb, states), pr, true, tStop);
             }});
  // The rule-based unit: sampled at the driver's stops (1051) or at every output pass (1052).
  r.add({.code = 1051,
         .fits = [](Fb fb, ProcessRecord pr) { return rule_unit_fits(fb, pr, true); },
         .event = [](double T, Fb fb, double* states, ProcessRecord pr,
                     double& tStop) { rule_unit_event(T, event_arrays(fb, states), pr, tStop); }});
  r.add({.code = 1052,
         .output = [](double t, Fb fb, const double* y, ProcessRecord pr,
                      Pass pass) { CSOCONTROL(t, pass_arrays(fb, y, pass), pr, true); },
         .fits = [](Fb fb, ProcessRecord pr) { return rule_unit_fits(fb, pr, false); }});
  // The second-order transfer function follows a measured quantity: two states, seven
  // settings, the measured target in settings 4 to 7.
  r.add({.code = 1902,
         .rates =
             [](double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass pass) {
               TFN2(t, fb.parameters, fb.operations, y, dy, pr.state_start(),
                    pr.parameter_start() - 1, fb.streams, fb.processTable, fb.outputs,
                    pass.bodVolatileSolids, pass.bodBiomass);
             },
         .fits =
             [](Fb fb, ProcessRecord pr) {
               const int32_t p = pr.parameter_start(), y = pr.state_start();
               if (p < 1 || int64_t{p} + 6 > fb.nParameters || y < 1 || int64_t{y} + 1 > fb.nStates)
                 return false;
               return measured_target_fits(fb, target_from(fb.parameters + (p - 1) + 3));
             }});
  // The parameter setter is a signal unit: the front end changes other units' values
  // between engine calls, so the engine has nothing to compute for it. Its slices must
  // still lie inside the arrays: three outputs and 150 operation values.
  r.add({.code = 5401, .fits = [](Fb fb, ProcessRecord pr) {
           const int32_t x = pr.output_start(), u = pr.operation_start();
           return x >= 1 && int64_t{x} + 2 <= fb.nOutputs && u >= 1 &&
                  int64_t{u} + 149 <= fb.nOperations;
         }});
  r.add({.code = 6501,
         .fits = fuzzy_fits,
         .event = [](double T, Fb fb, double* states, ProcessRecord pr, double& tStop) {
           fuzzy_event(T, event_arrays(fb, states), pr, tStop);
         }});
}

}  // namespace velda::engine
