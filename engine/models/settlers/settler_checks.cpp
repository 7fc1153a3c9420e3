/*
 * Decides for each settler or primary tank whether its record can be run without indexing outside
 * the flowsheet's arrays or dividing by zero. The public predicates first test that the parameter
 * and operation slices are long enough, and only then read parameters from them. The layer or
 * stage count read there sizes the state slice, and the remaining tests cover streams, divisors
 * and the upstream unit that supplies the MLSS. The helpers in the unnamed namespace hold the
 * rules that several settlers share. Nothing is written: the answer is a plain true or false.
 */
#include "models/settlers/settler_checks.h"

#include <algorithm>
#include <iterator>

#include "common/upstream_lookups.h"
#include "models/asm/slice_checks.h"
#include "models/industrial/industrial_settler.h"
#include "models/settlers/generic_settler.h"
#include "models/settlers/generic_settler3.h"
#include "models/settlers/lamella_settler.h"
#include "models/settlers/layered_settlers.h"
#include "models/settlers/otterpohl.h"
#include "models/settlers/own_kinetics.h"
#include "models/settlers/partner_settler.h"
#include "models/settlers/primary_tank3.h"
#include "models/settlers/primary_tanks.h"
#include "models/settlers/reactive_settlers.h"
#include "models/settlers/viability.h"

namespace velda::engine {
namespace {

using namespace checks;

// Range of a 32-bit integer. Settings such as the wastage method and the upstream unit number are
// held as int32_t by the routines that use them, so a double outside this range is refused before
// it is converted.
constexpr int64_t kIntMin = -2147483647 - 1;
constexpr int64_t kIntMax = 2147483647;

// The unit whose MLSS the settler controls, when it names one: a unit of the table and,
// for a unit with a stage layout, one of its stages.
bool upstream_fits(const FlowsheetBlock& fb, const OneBased<const double> P, int unitSlot = 12) {
  // The slot after unitSlot holds the stage, so the caller's parameter slice must reach unitSlot +
  // 1: 13 by default, 6 for the four-layer settler.
  if (!whole_in(P(unitSlot), kIntMin, kIntMax)) return false;
  const double unit = std::trunc(P(unitSlot));
  // Truncation comes first, so 0.9 and negative numbers also count as no unit. Past this line the
  // number is at least 1, and the next test bounds it by the table before fb.process indexes with
  // it.
  if (unit < 1.0) return true;  // none: the MLSS is 0
  if (unit > fb.nProcesses) return false;
  return upstream_stage_readable(fb, fb.process(static_cast<int32_t>(unit)), P(unitSlot + 1));
}

// Inlet 1, outlets 1 and 2 always; outlet 3 whenever the unit wastes or names one.
bool settler_streams_fit(const FlowsheetBlock& fb, ProcessRecord pr, double method) {
  if (!stream_present(fb, pr.inlet(1)) || !stream_present(fb, pr.outlet(1)) ||
      !stream_present(fb, pr.outlet(2)))
    return false;
  if (!whole_in(method, kIntMin, kIntMax)) return false;
  // A method of 0.7 truncates to 0 and does not waste, so outlet 3 may then stay 0. With method 1,
  // or with any non-zero outlet 3, that stream must be present.
  const bool wasting = std::trunc(method) > 0.0;
  return !((wasting || pr.outlet(3) != 0) && !stream_present(fb, pr.outlet(3)));
}

// The viability schedule in outputs 1 and 2: a time and an interval above 0.
bool viability_schedule_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!outputs_fit(fb, pr, VELDA_VIABILITY_OUTPUTS)) return false;
  // output_start counts from 1, hence the subtraction. The slice is tested first because the
  // pointer is read on the next line.
  const double* O = fb.outputs + (pr.output_start() - 1);
  return std::isfinite(O[0]) && std::isfinite(O[1]) && O[1] >= shortest_viability_interval(fb);
}

// Layer count N (1 to 100) in P(3), feed layer in P(4), volume in P(2): the layered
// settlers' geometry, with `stride` values a layer and `extra` states after the layers.
bool layers_fit(const FlowsheetBlock& fb, ProcessRecord pr, const OneBased<const double> P,
                int stride, int extra) {
  // The count is bounded before the cast, since converting an out-of-range double to an integer is
  // undefined. N then limits the feed layer: with 10 layers, feed layer 11 is refused.
  if (!whole_in(P(3), 1, kSettlerMaxLayers)) return false;
  const int64_t N = static_cast<int64_t>(std::trunc(P(3)));
  if (!whole_in(P(4), 1, N)) return false;
  // N is 64-bit, so the product is formed in 64 bits. For code 715 with 10 layers it asks for 12 *
  // 10 + 2 = 122 states.
  if (!states_fit(fb, pr, stride * N + extra)) return false;
  return P(2) > 0.0 && std::isfinite(P(2));
}

// Needed where a routine divides by this control value, as the outlets of 714 and 715 do for
// volatile solids. A NaN fails the comparison and is refused as well.
bool bod_of_volatile_solids_positive(const FlowsheetBlock& fb) {
  return fb.realControl[VELDA_RC_BOD_VOLATILE_SOLIDS - 1] > 0.0;
}

}  // namespace

bool primary_tank3_fits(const FlowsheetBlock& fb, ProcessRecord pr) {  // 203, 205, 206
  if (!stream_present(fb, pr.inlet(1)) || !stream_present(fb, pr.outlet(1)) ||
      !stream_present(fb, pr.outlet(2)))
    return false;
  // The number of operations depends on the model code, so the slice test has to use the count for
  // this one; 206 needs one more than kPrimary4Operations.
  const int operations =
      pr.model_code() == 206 ? 1 + kPrimary4Operations : VELDA_PRIMARY3_OPERATIONS;
  if (!parameters_fit(fb, pr, kPrimaryParameters) || !operations_fit(fb, pr, operations))
    return false;
  const OneBased<const double> P(parameter_slice(fb, pr));
  const int64_t N = whole_count(P(1), kCountLimit);
  // Three stage layouts share this check. The stride must match the code, because the state slice
  // is tested as N times it.
  const int stride = pr.model_code() == VELDA_PRIMARY64_MODEL_CODE ? VELDA_PRIMARY64_STAGE_VALUES
                     : pr.model_code() == 205                      ? kMetalPrimaryStageStates
                                                                   : kPrimaryStageStates;
  if (N < 1 || !states_fit(fb, pr, N * stride)) return false;
  return P(3) > 0.0;  // a stage volume to divide by
}

bool generic_settler_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!stream_present(fb, pr.inlet(1)) || !stream_present(fb, pr.outlet(1)) ||
      !stream_present(fb, pr.outlet(2)))
    return false;
  if (!parameters_fit(fb, pr, kSettlerParameters) || !operations_fit(fb, pr, kSettlerOperations))
    return false;
  const OneBased<const double> P(parameter_slice(fb, pr));
  // Its derivative routine feeds layer P(4) and divides by the volume.
  if (!layers_fit(fb, pr, P, kGenericLayerValues, 1)) return false;
  // Same waste-outlet rule as settler_streams_fit: outlet 3 may be missing only when the method
  // does not waste and the record leaves it 0.
  if (!whole_in(P(11), kIntMin, kIntMax)) return false;
  const bool wasting = std::trunc(P(11)) > 0.0;
  if ((wasting || pr.outlet(3) != 0) && !stream_present(fb, pr.outlet(3))) return false;
  return upstream_fits(fb, P);
}

// The layer count must meet both maxLayers and the kSettlerMaxLayers limit inside layers_fit, so
// the smaller of the two applies. One state is added after the layers.
bool layered_settler_of_fits(const FlowsheetBlock& fb, ProcessRecord pr, int stride,
                             int maxLayers) {
  if (!parameters_fit(fb, pr, kSettlerParameters) || !operations_fit(fb, pr, kSettlerOperations))
    return false;
  const OneBased<const double> P(parameter_slice(fb, pr));
  // The streams, the feed layer among the N layers and the upstream MLSS it reads.
  if (!settler_streams_fit(fb, pr, P(11)) || !whole_in(P(3), 1, maxLayers)) return false;
  return layers_fit(fb, pr, P, stride, 1) && upstream_fits(fb, P);
}

bool industrial_settler_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  // The full parameter count depends on N, which is itself a parameter. The first 18 are therefore
  // tested alone, and the slice is tested again below at its full length once N is known.
  if (!parameters_fit(fb, pr, 18) || !operations_fit(fb, pr, kIndustrialSettlerOperations))
    return false;
  const OneBased<const double> P(parameter_slice(fb, pr));
  if (!settler_streams_fit(fb, pr, P(11)) || !whole_in(P(3), 1, kIndustrialSettlerMaxLayers))
    return false;
  const int64_t N = static_cast<int64_t>(std::trunc(P(3)));
  if (!whole_in(P(4), 1, N) || !parameters_fit(fb, pr, industrial_settler_parameters(N)) ||
      !states_fit(fb, pr, kIndustrialSettlerLayerValues * N + 1))
    return false;
  for (int64_t i = 1; i <= N; ++i) {
    // The volumes follow 18 + N earlier parameters: with 10 layers they are parameters 29 to 38.
    const double V = P(18 + N + i);
    if (!(V > 0.0) || !std::isfinite(V)) return false;  // each layer divides by its volume
  }
  return upstream_fits(fb, P);
}

bool generic_settler3_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return layered_settler3_fits(fb, pr, kSettlerLayerValues);
}

// Serves layouts that differ only in the values a layer, with one state after the layers. At 66
// values and 10 layers it asks for 661 states.
bool layered_settler3_fits(const FlowsheetBlock& fb, ProcessRecord pr, int layerValues) {
  if (!stream_present(fb, pr.inlet(1)) || !stream_present(fb, pr.outlet(1)) ||
      !stream_present(fb, pr.outlet(2)))
    return false;
  if (!parameters_fit(fb, pr, kSettlerParameters) || !operations_fit(fb, pr, kSettlerOperations))
    return false;
  const OneBased<const double> P(parameter_slice(fb, pr));
  // Layers beyond the fixed capacity of the velocity table are refused, not overrun.
  if (!whole_in(P(3), 1, kSettlerMaxLayers)) return false;
  const int64_t N = static_cast<int64_t>(std::trunc(P(3)));
  if (!whole_in(P(4), 1, N)) return false;
  if (!states_fit(fb, pr, layerValues * N + 1)) return false;
  if (!(P(2) > 0.0)) return false;  // a layer volume to divide by
  if (!whole_in(P(11), kIntMin, kIntMax)) return false;
  // The waste outlet is written under wastage, and cleared whenever it is connected.
  const bool wasting = std::trunc(P(11)) > 0.0;
  if ((wasting || pr.outlet(3) != 0) && !stream_present(fb, pr.outlet(3))) return false;
  return upstream_fits(fb, P);
}

bool four_layer_settler_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  // This settler keeps its wastage method in parameter 4 and its upstream unit and stage in 5 and
  // 6, which is why six parameters suffice and why upstream_fits is given slot 5.
  if (!parameters_fit(fb, pr, 6) || !operations_fit(fb, pr, kSettlerOperations)) return false;
  const OneBased<const double> P(parameter_slice(fb, pr));
  if (!settler_streams_fit(fb, pr, P(4))) return false;
  if (!states_fit(fb, pr, kFourLayerStates)) return false;
  // The class picks one of three settling constants; the area and volume divide.
  if (!whole_in(P(3), 1, 3) || !(P(1) > 0.0) || !(P(2) > 0.0)) return false;
  return viability_schedule_fits(fb, pr) && upstream_fits(fb, P, 5);
}

bool layered_settler_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  const int32_t code = pr.model_code();
  if (!parameters_fit(fb, pr, kSettlerParameters) || !operations_fit(fb, pr, kSettlerOperations))
    return false;
  const OneBased<const double> P(parameter_slice(fb, pr));
  if (!settler_streams_fit(fb, pr, P(11))) return false;
  // The stride comes from the scheme of the code, so a change to a scheme's layer values also
  // changes the state length asked for here.
  if (!layers_fit(fb, pr, P, settler_scheme(code).stride, 1)) return false;
  // Code 703 must pass both this test and the viability schedule; 704 needs only the BOD value and
  // 702 only the schedule.
  if ((code == 703 || code == 704) && !bod_of_volatile_solids_positive(fb)) return false;
  if ((code == 702 || code == 703) && !viability_schedule_fits(fb, pr)) return false;
  return upstream_fits(fb, P);
}

bool primary_tank_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!stream_present(fb, pr.inlet(1)) || !stream_present(fb, pr.outlet(1)) ||
      !stream_present(fb, pr.outlet(2)))
    return false;
  if (!parameters_fit(fb, pr, kPrimaryParameters) || !operations_fit(fb, pr, 1)) return false;
  const OneBased<const double> P(parameter_slice(fb, pr));
  // A stage count below 1 is refused on the test after next, before any stage can be addressed.
  const int64_t N = whole_count(P(1), kCountLimit);
  const int stride = pr.model_code() == 201 ? kPrimary1StageValues : kPrimary2StageValues;
  if (N < 1 || !states_fit(fb, pr, N * stride)) return false;
  return P(3) > 0.0;
}

bool otterpohl_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!stream_present(fb, pr.inlet(1)) || !stream_present(fb, pr.outlet(1)) ||
      !stream_present(fb, pr.outlet(2)))
    return false;
  if (!parameters_fit(fb, pr, 1) || !operations_fit(fb, pr, 2)) return false;
  if (!states_fit(fb, pr, kOtterpohlStates)) return false;
  return parameter_slice(fb, pr)[0] > 0.0;  // the volume divides
}

bool reactive_settler_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  const int32_t code = pr.model_code();
  // Each code reads a different length of operations: 713 up to the nitrification class in 7, 714
  // up to the hydrolysis constants in 8 and 9, 716 up to the phosphorus uptake in 10. Code 715
  // stops at 6 because its kinetics come from the upstream unit.
  const int operations = code == 713 ? 7 : code == 714 ? 9 : code == 715 ? 6 : 10;
  if (!parameters_fit(fb, pr, kSettlerParameters) || !operations_fit(fb, pr, operations))
    return false;
  const OneBased<const double> P(parameter_slice(fb, pr));
  if (!settler_streams_fit(fb, pr, P(11))) return false;
  if (!layers_fit(fb, pr, P, reactive_layer_values(code), reactive_trailing_states(code)))
    return false;
  if ((code == 714 || code == 715) && !bod_of_volatile_solids_positive(fb)) return false;
  if (!upstream_fits(fb, P)) return false;
  if (code != 715) return true;
  // The kinetics of every layer are those of the third own model's unit upstream: it
  // must be named, be of that model, and its kinetic block lie inside the parameters.
  if (!(std::trunc(P(12)) >= 1.0)) return false;
  const ProcessRecord upstream = fb.process(static_cast<int32_t>(std::trunc(P(12))));
  const int32_t upstreamCode = upstream.model_code();
  constexpr int32_t kThirdModelUnits[] = {503, 509, 603, 4503, 4509};
  if (std::find(std::begin(kThirdModelUnits), std::end(kThirdModelUnits), upstreamCode) ==
      std::end(kThirdModelUnits))
    return false;
  // ASKINETICS is handed the upstream unit's parameters to locate the kinetic block, so that slice
  // is tested before the call and the block's position after it.
  if (!parameters_fit(fb, upstream, 8)) return false;
  const int64_t first = ASKINETICS(upstream.data(), parameter_slice(fb, upstream));
  return slice_fits(first, kThirdModelKinetics, fb.nParameters);
}

bool lamella_settler_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  // Three parameters are enough to read N; the next parameter test uses the length that N implies,
  // and the later reads depend on it.
  if (!parameters_fit(fb, pr, 3) || !operations_fit(fb, pr, kLamellaOperations)) return false;
  const OneBased<const double> P(parameter_slice(fb, pr));
  if (!whole_in(P(3), 1, kSettlerMaxLayers)) return false;
  const int64_t N = static_cast<int64_t>(std::trunc(P(3)));
  if (!parameters_fit(fb, pr, lamella_parameters(N))) return false;
  if (!whole_in(P(4), 1, N) || !states_fit(fb, pr, kLamellaLayerValues * N + 1)) return false;
  if (!settler_streams_fit(fb, pr, P(11)) || !upstream_fits(fb, P)) return false;
  // Every layer's volume divides; the plate spacing too where plates are.
  for (int64_t k = 1; k <= N; ++k)
    if (!(P(18 + N + k) > 0.0)) return false;
  // The plate setting and spacing lie after the per-layer values: with 10 layers they are
  // parameters 53 and 49. A setting that truncates below 1 leaves the spacing untested.
  if (!whole_in(P(23 + 3 * N), kIntMin, kIntMax)) return false;
  return std::trunc(P(23 + 3 * N)) < 1.0 || P(19 + 3 * N) > 0.0;
}

bool partner_settler_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!stream_present(fb, pr.inlet(1)) || !stream_present(fb, pr.outlet(1)) ||
      !stream_present(fb, pr.outlet(2)))
    return false;
  if (!parameters_fit(fb, pr, kPartnerParameters) || !operations_fit(fb, pr, kPartnerOperations))
    return false;
  const OneBased<const double> P(parameter_slice(fb, pr));
  // The limit is divided by the values a stage so that the product in the state test stays within
  // kCountLimit. One further state follows the stages.
  const int64_t N = whole_count(P(1), kCountLimit / kPartnerStageValues);
  if (N < 1 || !states_fit(fb, pr, N * kPartnerStageValues + 1)) return false;
  return P(3) > 0.0;
}

}  // namespace velda::engine
