/*
 * Binds the settling tanks' model codes to their output and rate routines, start checks and
 * integration settings. The small adapters cut a unit's parameters, operation values and states
 * out of the whole arrays, and for the final settlers add the MLSS of the unit they control, so
 * that the model routines see only their own slices. register_settlers_models then enters one
 * descriptor per code, and the driver reaches the adapters through the registry. The adapters keep
 * nothing between calls; what must last lies in the run's arrays or, for 4101, in the unit memory.
 */
#include "models/settlers/settlers_models.h"

#include "common/slices.h"
#include "common/unit_memory.h"
#include "common/upstream_lookups.h"
#include "models/asm/whole_number.h"
#include "models/settlers/generic_settler.h"
#include "models/settlers/generic_settler3.h"
#include "models/settlers/lamella_settler.h"
#include "models/settlers/layered_settlers.h"
#include "models/settlers/otterpohl.h"
#include "models/settlers/partner_settler.h"
#include "models/settlers/primary_tank3.h"
#include "models/settlers/primary_tanks.h"
#include "models/settlers/reactive_asm_settlers.h"
#include "models/settlers/reactive_settlers.h"
#include "models/settlers/settler_checks.h"
#include "models/settlers/settler_pump.h"
#include "models/settlers/settler_step.h"
#include "models/settlers/viability.h"

namespace velda::engine {
namespace {

using Fb = const FlowsheetBlock&;
using Pass = PassValues&;

// Takes the whole state vector rather than the settler's slice, because the solids are those of
// another unit, whose states lie elsewhere in y. The rates and the outputs both come through here,
// so for the same y they work with the same MLSS.
double mlss(Fb fb, const double* y, ProcessRecord pr, const PassValues& v) {
  return guarded_upstream_mlss(fb, y, pr, v.bodVolatileSolids, v.bodBiomass);
}

// The four-layer settler names its controlled unit and stage in P(5) and P(6).
double four_layer_mlss(Fb fb, const double* y, ProcessRecord pr, const PassValues& v) {
  // one_based makes P(5) the fifth parameter, element 4 of the slice. The other final settlers
  // entered below name their unit in parameters 12 and 13, so this settler cannot go through
  // mlss().
  const auto P = one_based(parameter_slice(fb, pr));
  const int32_t unit = whole_number(P(5));
  // Process positions count from 1, so a number below 1 names no unit. The settler then works with
  // an MLSS of 0, and this return must come before the lookup in the ProcessTable.
  if (unit < 1) return 0.0;
  return ASMLSS(fb.process(unit).data(), P(6), y, v.bodVolatileSolids, v.bodBiomass);
}

// The code is a template argument because the descriptor's functions are not handed one
// separately: each instantiation is a plain function with the signature the registry expects and
// passes its own code on to the shared routine. The bands get the unit's state start as well,
// since the slice alone does not tell where its states lie in the whole vector.
template <int32_t Code>
void layered_bands(Fb fb, ProcessRecord pr, std::vector<StateBand>& bands) {
  layered_settler_bands(Code, parameter_slice(fb, pr), pr.state_start(), bands);
}

// dy is sliced exactly as y is, so state i of the settler and its rate share the same index. The
// time is left unnamed, as the layered rates do not take it; the outputs below do.
template <int32_t Code>
void layered_rates(double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
  layered_settler_rates(Code, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                        state_slice(y, pr), state_slice(dy, pr), mlss(fb, y, pr, v));
}
// Gets the two BOD values themselves besides the MLSS, which has already been formed with them.
// Both must come from the same PassValues, or the settler's outputs and the MLSS it is controlled
// by would rest on different ratios.
template <int32_t Code>
void layered_outputs(double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
  layered_settler_outputs(Code, t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                          state_slice(y, pr), v.bodVolatileSolids, v.bodBiomass,
                          mlss(fb, y, pr, v));
}

// Gathers what the reactive settlers need beyond their own slices. It is built afresh for every
// rates and every outputs call, so a changed ambient temperature or BOD value in the PassValues
// reaches the next call without any reset.
ReactivePass reactive_pass(Fb fb, ProcessRecord pr, const PassValues& v) {
  ReactivePass pass{v.bodVolatileSolids, v.bodBiomass, v.ambientTemperature, nullptr};
  // Only 715 borrows the kinetics of the unit it is coupled to; for the other codes the pointer
  // stays null and must not be read. The lookup of P(12) is not guarded here, unlike that of the
  // four-layer settler, and so depends on the start check having passed.
  if (pr.model_code() == 715) {
    // The start check holds that P(12) names a unit of the third own model.
    const ProcessRecord upstream = fb.process(whole_number(parameter_slice(fb, pr)[11]));
    // ASKINETICS gives a position in the whole parameter array that counts from 1, hence the 1
    // taken off: position 41 becomes fb.parameters + 40. The pointer looks into the run's own
    // array, not at a copy, so it is good only as long as that array is.
    pass.kinetics =
        fb.parameters + (ASKINETICS(upstream.data(), parameter_slice(fb, upstream)) - 1);
  }
  return pass;
}

// Code selects the model inside the shared routine, while reactive_pass goes by pr.model_code().
// The two agree because each instantiation is registered under its own number; registering
// reactive_rates<715> under another code would leave its kinetics null.
template <int32_t Code>
void reactive_rates(double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
  reactive_settler_rates(Code, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                         state_slice(y, pr), state_slice(dy, pr), mlss(fb, y, pr, v),
                         reactive_pass(fb, pr, v));
}
template <int32_t Code>
void reactive_outputs(double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
  reactive_settler_outputs(Code, t, fb.streams, pr, parameter_slice(fb, pr),
                           operation_slice(fb, pr), state_slice(y, pr), mlss(fb, y, pr, v),
                           reactive_pass(fb, pr, v));
}

}  // namespace

// What each tank's layers do not hold passes on from its feed (PassOn).
constexpr PassOn kBeyondStandard{{{48, 93}}};     // the industrial and digestion components
// The second member, true here, is what adds the pH; where it is left out, as in kBeyondStandard,
// the pH is not passed on from the feed.
constexpr PassOn kGeneric3{{{48, 93}}, true};     // those and the pH, which it does not model
constexpr PassOn kBeyondIndustrial{{{68, 93}}};   // the digestion components
constexpr PassOn kBeyondBasic{{{27, 93}}, true};  // past the 23 basic components, and the pH
// Ranges include both ends, so {4, 4} names component 4 alone. Compared with kPrimary2, tank 201
// also leaves 4, 8, 13 and 14 to the feed, while 202 accounts for everything below 17 itself.
constexpr PassOn kPrimary1{{{4, 4}, {8, 8}, {13, 14}, {17, 93}}};
constexpr PassOn kPrimary2{{{17, 93}}};
constexpr PassOn kLayered704{{{4, 4}, {6, 6}, {8, 8}, {13, 14}, {17, 20}, {25, 93}}};
// Differs from kLayered704 only in stopping at 18 instead of 20: components 19 and 20 are settler
// 706's own. A component that a settler computes must stay out of its ranges, which are for what
// its layers do not hold.
constexpr PassOn kLayered706{{{4, 4}, {6, 6}, {8, 8}, {13, 14}, {17, 18}, {25, 93}}};
constexpr PassOn kLayered705{{{6, 6}, {8, 8}, {27, 93}}};
// The same ranges as kLayered704, and kReactive716 the same as kLayered706, each with the pH
// added. A change to the components of one family's layers does not carry over to the other's
// constant.
constexpr PassOn kReactive{{{4, 4}, {6, 6}, {8, 8}, {13, 14}, {17, 20}, {25, 93}}, true};
constexpr PassOn kReactive716{{{4, 4}, {6, 6}, {8, 8}, {13, 14}, {17, 18}, {25, 93}}, true};

// Each entry names its fields, and a field left out keeps the descriptor's default; the primary
// tanks, for instance, name no pump, event or bands. The lambdas capture nothing, so all they know
// of the run comes through their arguments.
void register_settlers_models(ModelRegistry& r) {
  r.add({.code = 203,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass) {
               PSED3S(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                      state_slice(y, pr));
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               PSED3(fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr),
                     state_slice(dy, pr));
             },
         .fits = primary_tank3_fits,
         .passOn = kBeyondStandard});
  // Shares its start check and passed-on components with 203, but its rates read the operation
  // slice too, which those of 203 do not.
  r.add({.code = 206,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass) {
               PSED4S(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                      state_slice(y, pr));
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               PSED4(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                     state_slice(y, pr), state_slice(dy, pr));
             },
         .fits = primary_tank3_fits,
         .passOn = kBeyondStandard});
  r.add({.code = 201,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass) {
               PSED1S(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                      state_slice(y, pr));
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               PSED1(fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr),
                     state_slice(dy, pr));
             },
         .fits = primary_tank_fits,
         .passOn = kPrimary1});
  r.add({.code = 202,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass) {
               PSED2S(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                      state_slice(y, pr));
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               PSED2(fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr),
                     state_slice(dy, pr));
             },
         .fits = primary_tank_fits,
         .passOn = kPrimary2});
  // The two Otterpohl tanks take the process record before the streams, the other way round from
  // the other routines called here.
  r.add({.code = 210,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass) {
               OTTERPOHLPC1S(pr, fb.streams, parameter_slice(fb, pr), operation_slice(fb, pr),
                             state_slice(y, pr));
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               OTTERPOHLPC1(pr, fb.streams, parameter_slice(fb, pr), state_slice(y, pr),
                            state_slice(dy, pr));
             },
         .fits = otterpohl_fits,
         .passOn = kBeyondIndustrial});
  r.add({.code = 211,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass) {
               OTTERPOHLPC2S(pr, fb.streams, parameter_slice(fb, pr), operation_slice(fb, pr),
                             state_slice(y, pr));
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               OTTERPOHLPC2(pr, fb.streams, parameter_slice(fb, pr), state_slice(y, pr),
                            state_slice(dy, pr));
             },
         .fits = otterpohl_fits,
         .passOn = kBeyondIndustrial});
  // Event, fine, alsoFine and clockOutputs belong together: the event moves biomass at the time
  // held in output 1, judged by layer values 1 and 3, and those two are the ones integrated to the
  // finer tolerance. With four layers of 10 values, fine covers states 1, 11, 21 and 31 and
  // alsoFine 3, 13, 23 and 33; the event reads 31 and 33, the bottom layer's.
  r.add({.code = 701,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
               SSED0S(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                      state_slice(y, pr), four_layer_mlss(fb, y, pr, v), v.bodBiomass);
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
               SSED0(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                     state_slice(y, pr), state_slice(dy, pr), four_layer_mlss(fb, y, pr, v));
             },
         .fits = four_layer_settler_fits,
         .event = settler_viability_event,
         .pump = settler_pump<4, true>,
         .passOn = kLayered704,
         .fine = viability_read_states(kFourLayerValues, 1),
         .alsoFine = viability_read_states(kFourLayerValues, 3),
         .clockOutputs = kViabilitySchedule});
  // The stride given to the two fine fields must match the layer length the event works with, 11
  // values for this code. With another stride the finer tolerance would fall on other values than
  // the ones the update reads.
  r.add({.code = 702,
         .output = layered_outputs<702>,
         .rates = layered_rates<702>,
         .fits = layered_settler_fits,
         .event = settler_viability_event,
         .pump = settler_pump<11, true>,
         .bands = layered_bands<702>,
         .passOn = kLayered704,
         .fine = viability_read_states(VELDA_OWN_SETTLER_LAYER_VALUES, 1),
         .alsoFine = viability_read_states(VELDA_OWN_SETTLER_LAYER_VALUES, 3),
         .clockOutputs = kViabilitySchedule});
  // settler_viability_event has cases of its own for 701 and 702 and treats any other code as
  // layers of 12 values, which is how 703 is served. A further settler given this event needs a
  // case there unless its layers are 12 long.
  r.add({.code = 703,
         .output = layered_outputs<703>,
         .rates = layered_rates<703>,
         .fits = layered_settler_fits,
         .event = settler_viability_event,
         .pump = settler_pump<11, true>,
         .bands = layered_bands<703>,
         .passOn = kLayered704,
         .fine = viability_read_states(VELDA_OWN_SETTLER2_LAYER_VALUES, 1),
         .alsoFine = viability_read_states(VELDA_OWN_SETTLER2_LAYER_VALUES, 3),
         .clockOutputs = kViabilitySchedule});
  // Without an event, no viability update cuts the integration short for this settler, so it needs
  // neither fine states nor a clock output. Its layers pass on the same components as those of 701
  // to 703.
  r.add({.code = 704,
         .output = layered_outputs<704>,
         .rates = layered_rates<704>,
         .fits = layered_settler_fits,
         .pump = settler_pump<11, false>,
         .bands = layered_bands<704>,
         .passOn = kLayered704});
  r.add({.code = 705,
         .output = layered_outputs<705>,
         .rates = layered_rates<705>,
         .fits = layered_settler_fits,
         .pump = settler_pump<11, false>,
         .bands = layered_bands<705>,
         .passOn = kLayered705});
  r.add({.code = 706,
         .output = layered_outputs<706>,
         .rates = layered_rates<706>,
         .fits = layered_settler_fits,
         .pump = settler_pump<11, true>,
         .bands = layered_bands<706>,
         .passOn = kLayered706});
  // A mixed entry: the rates and bands come from the shared layered routines under code 710, the
  // outputs and the start check from the generic settler. A change to layered_settler_rates
  // therefore reaches this settler too, and SSEDGS has to keep to the same state layout.
  r.add({.code = 710,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
               SSEDGS(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                      state_slice(y, pr), mlss(fb, y, pr, v));
             },
         .rates = layered_rates<710>,
         .fits = generic_settler_fits,
         .pump = settler_pump<11, true>,
         .bands = layered_bands<710>,
         .passOn = kBeyondBasic});
  // Unlike 710 it has rates of its own and registers no bands, so changes to the layered routines
  // do not touch it.
  r.add({.code = 711,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
               SSEDG3S(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                       state_slice(y, pr), mlss(fb, y, pr, v));
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
               SSEDG3(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                      state_slice(y, pr), state_slice(dy, pr), mlss(fb, y, pr, v));
             },
         .fits = generic_settler3_fits,
         .pump = settler_pump<11, true>,
         .passOn = kGeneric3});
  // The reactive settlers' layers hold concentrations only, every one of them never below
  // 0; after them come the wastage integral (715: the tank's temperature first). Named so,
  // a stiff method takes again shorter a step that overshoots a layer's oxygen below 0
  // under its sludge, where the uptake has stopped: at a new run's tolerances the settler
  // behind a lane on the same kinetics wrote -0.05 to -0.11 g/m3.
  constexpr NonNegativeStates kReactiveLayers{.first = 1, .fromEnd = 1};
  // 715 needs its own count because the temperature stands between its layers and the wastage
  // integral. With the count of 1 used for the others, the temperature would be held at or above 0
  // along with the concentrations.
  constexpr NonNegativeStates kReactive3Layers{.first = 1,
                                               .fromEnd = VELDA_REACTIVE3_TRAILING_STATES};
  r.add({.code = 713,
         .output = reactive_outputs<713>,
         .rates = reactive_rates<713>,
         .fits = reactive_settler_fits,
         .pump = settler_pump<11, true>,
         .passOn = kReactive,
         .nonnegative = kReactiveLayers});
  r.add({.code = 714,
         .output = reactive_outputs<714>,
         .rates = reactive_rates<714>,
         .fits = reactive_settler_fits,
         .pump = settler_pump<11, true>,
         .passOn = kReactive,
         .nonnegative = kReactiveLayers});
  // The only entry for which reactive_pass follows P(12) to another unit's kinetics, so its start
  // check has to run before the first rates or outputs call.
  r.add({.code = 715,
         .output = reactive_outputs<715>,
         .rates = reactive_rates<715>,
         .fits = reactive_settler_fits,
         .pump = settler_pump<11, true>,
         .passOn = kReactive,
         .nonnegative = kReactive3Layers});
  r.add({.code = 716,
         .output = reactive_outputs<716>,
         .rates = reactive_rates<716>,
         .fits = reactive_settler_fits,
         .pump = settler_pump<11, true>,
         .passOn = kReactive716,
         .nonnegative = kReactiveLayers});
  // Enters its codes in the same registry, so none of them may be added here as well.
  register_reactive_asm_settlers(r);  // 717 to 720
  r.add({.code = 732,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
               LAMELLAFSTS(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                           state_slice(y, pr), mlss(fb, y, pr, v));
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
               LAMELLAFST(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                          state_slice(y, pr), state_slice(dy, pr), mlss(fb, y, pr, v));
             },
         .fits = lamella_settler_fits,
         .pump = settler_pump<11, true>,
         .passOn = kBeyondIndustrial});
  r.add({.code = 4101,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass) {
               // unit_memory gets this local record and returns a reference that may be to it, so
               // it has to be declared outside that call and live until VESKSED1S has returned.
               UnitMemoryRecord scratch;
               UnitMemoryRecord& memory = unit_memory(fb, pr, scratch);
               // The two memory fields go to the outputs routine only. The rates below depend on
               // slices alone, so an integrator may call them repeatedly for trial steps without
               // altering what the unit remembers.
               VESKSED1S(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                         state_slice(y, pr), memory.sedOutput, memory.sedOutputSaved);
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               VESKSED1(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                        state_slice(y, pr), state_slice(dy, pr));
             },
         .fits = partner_settler_fits,
         .passOn = kBeyondStandard});
}

}  // namespace velda::engine
