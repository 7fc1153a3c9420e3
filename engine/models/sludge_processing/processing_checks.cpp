/*
 * Answers, for one unit at a time, whether its routines may index and divide by what the flowsheet
 * gives them; nothing is written. Each check runs from streams to slice lengths to values, and
 * short-circuit evaluation or an early return holds that order, so a value is read only after its
 * slice is known to reach that slot. The functions serve as the fits entries of the model
 * registrations, several codes sharing one check that branches on the model code.
 */
#include "models/sludge_processing/processing_checks.h"

#include <cmath>

#include "models/asm/slice_checks.h"
#include "models/sludge_processing/contact_tanks.h"
#include "models/sludge_processing/dewatering.h"
#include "models/sludge_processing/dryers.h"
#include "models/sludge_processing/flotation.h"
#include "models/sludge_processing/humus_tank.h"
#include "models/sludge_processing/incinerator.h"
#include "models/sludge_processing/sand_filters.h"
#include "models/sludge_processing/thermophilic_digester.h"

namespace velda::engine {
namespace {

using namespace checks;

// Only inlet 1 is tested here; units fed by further streams test those themselves.
bool through(const FlowsheetBlock& fb, ProcessRecord pr, int outlets) {
  if (!stream_present(fb, pr.inlet(1))) return false;
  for (int j = 1; j <= outlets; ++j)
    if (!stream_present(fb, pr.outlet(j))) return false;
  return true;
}

// Infinity is refused as well as zero and NaN, since an infinite volume or area would pass a plain
// comparison.
bool positive(double x) { return std::isfinite(x) && x > 0.0; }
// Reads slot k without a length test, so parameters_fit must have succeeded first.
double parameter(const FlowsheetBlock& fb, ProcessRecord pr, int k) {
  return one_based(parameter_slice(fb, pr))(k);
}

}  // namespace

bool degritter_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return through(fb, pr, 1) && operations_fit(fb, pr, 1) && outputs_fit(fb, pr, 1);
}

bool kill_unit_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  const int32_t code = pr.model_code();
  const bool disinfec = code == 1505 || code == 1506;
  const int parameters = disinfec ? kContactParameters : 1;
  // The counts follow the highest operation slot read: UVDISIN reads O(1) to O(7), the two DISIN
  // routines the concentration alone, DISING dose and rate.
  const int operations = code == 4701 ? 7 : disinfec ? 1 : 2;
  return through(fb, pr, 1) && parameters_fit(fb, pr, parameters) &&
         operations_fit(fb, pr, operations) && outputs_fit(fb, pr, 1) &&
         positive(parameter(fb, pr, disinfec ? 2 : 1));
}

bool contact_tank_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!through(fb, pr, 1) || !parameters_fit(fb, pr, kContactParameters) ||
      !operations_fit(fb, pr, kContactOperations))
    return false;
  const int32_t code = pr.model_code();
  // The model is chosen again from the code because its states per stage set the length required;
  // it must agree with the model registered under that code.
  const ContactModel& M = code == 1501   ? kDisin1
                          : code == 1502 ? kDisin2
                          : code == 1503 ? kDisin1A
                                         : kDisin2A;
  const int64_t N = whole_count(parameter(fb, pr, 1), kCountLimit);
  return N >= 1 && states_fit(fb, pr, N * M.states_per_stage()) && positive(parameter(fb, pr, 2));
}

bool humus_tank_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return through(fb, pr, 2) && parameters_fit(fb, pr, kHumusParameters) &&
         positive(parameter(fb, pr, 2));
}

bool sand_filter_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  // SAND1 has no bypass, bed states or cycle clock, so two outlets and the two fractions are
  // enough.
  if (pr.model_code() == 4301) return through(fb, pr, 2) && operations_fit(fb, pr, 2);
  return through(fb, pr, 3) && operations_fit(fb, pr, kSandOperations) &&
         states_fit(fb, pr, kSandStates) && outputs_fit(fb, pr, 1);
}

bool flotation_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!through(fb, pr, 2) || !parameters_fit(fb, pr, kFlotationParameters) ||
      !operations_fit(fb, pr, kFlotationOperations))
    return false;
  // The limit is divided by 44 because each layer holds 44 states; with the one extra state, 5
  // layers need 221.
  const int64_t N = whole_count(parameter(fb, pr, 1), kCountLimit / 44);
  return N >= 1 && states_fit(fb, pr, 1 + 44 * N) && positive(parameter(fb, pr, 3)) &&
         positive(one_based(operation_slice(fb, pr))(3));
}

bool dryer_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  const bool direct = pr.model_code() == 3301;
  if (direct && !stream_present(fb, pr.inlet(2))) return false;
  if (!through(fb, pr, 2) ||
      !parameters_fit(fb, pr, direct ? kDirectDryerParameters : kIndirectDryerParameters) ||
      !operations_fit(fb, pr, direct ? kDirectDryerOperations : kIndirectDryerOperations) ||
      !outputs_fit(fb, pr, 1))
    return false;
  // The stage count is bounded before it is narrowed to int and used to size the states.
  const int64_t n = whole_count(parameter(fb, pr, 1), kDryerMaxStages);
  if (n < 1 || !states_fit(fb, pr, dryer_states(static_cast<int>(n)))) return false;
  for (int k : {3, 4, 5})
    if (!positive(parameter(fb, pr, k))) return false;
  // Slots 6 and 7 are read for the direct dryer only, whose longer parameter slice was tested
  // above.
  return !direct || (positive(parameter(fb, pr, 6)) && positive(parameter(fb, pr, 7)));
}

bool incinerator_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  for (int j = 2; j <= 3; ++j)
    if (!stream_present(fb, pr.inlet(j))) return false;
  if (!through(fb, pr, 3) || !parameters_fit(fb, pr, kIncineratorParameters) ||
      !operations_fit(fb, pr, kIncineratorOperations))
    return false;
  return positive(parameter(fb, pr, 2)) &&
         whole_in(one_based(operation_slice(fb, pr))(12), 0, kIncineratorFuelKinds - 1);
}

bool thermophilic_digester_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!through(fb, pr, 1) || !parameters_fit(fb, pr, kTadParameters) ||
      !operations_fit(fb, pr, kTadOperations) || !states_fit(fb, pr, kTadStates) ||
      !outputs_fit(fb, pr, kTadOutputs))
    return false;
  const auto O = one_based(operation_slice(fb, pr));
  // Mass shares over molar masses add up to moles: O(4) = 23, O(5) = 77 and O(6) = 0 give 0.719 +
  // 2.75 = 3.469. A zero sum would leave no molar mass to form.
  const double air = O(6) / 44.0 + O(4) / 32.0 + O(5) / 28.0;
  if (!positive(air)) return false;
  // Written as a negated comparison so that a NaN air flow counts as not set and the fallback
  // figures are demanded.
  if (!(O(11) > 0.0) && !(positive(O(4)) && positive(O(10)))) return false;
  if (!(O(7) > 0.0) && !positive(O(9))) return false;
  // This figure belongs to the whole run, not to the unit's slices.
  return positive(fb.rc()(VELDA_RC_BOD_VOLATILE_SOLIDS));
}

bool dewatering_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return through(fb, pr, 2) && operations_fit(fb, pr, kDewaterOperations) &&
         outputs_fit(fb, pr, kDewaterOutputs);
}

}  // namespace velda::engine
