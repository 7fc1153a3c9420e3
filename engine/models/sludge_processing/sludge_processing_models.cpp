/*
 * Binds the sludge-processing routines to their model codes in the registry. Output callbacks cut
 * a unit's slices from the flowsheet and fill its outlet streams; units with states add a rates
 * callback for the derivatives. The sand filter and the thermophilic digester also run on a clock,
 * so they supply event and nextSwitch callbacks through which the time loop meets their switches.
 * The callbacks capture nothing: what must outlast a call sits in the output slice or, for the
 * sand filter's backwash concentrations, in the unit memory.
 */
#include "models/sludge_processing/sludge_processing_models.h"

#include <limits>

#include "common/segment_clock.h"
#include "common/slices.h"
#include "common/unit_memory.h"
#include "models/sludge_processing/contact_tanks.h"
#include "models/sludge_processing/degritter.h"
#include "models/sludge_processing/dewatering.h"
#include "models/sludge_processing/dryers.h"
#include "models/sludge_processing/flotation.h"
#include "models/sludge_processing/humus_tank.h"
#include "models/sludge_processing/incinerator.h"
#include "models/sludge_processing/kill_units.h"
#include "models/sludge_processing/processing_checks.h"
#include "models/sludge_processing/sand_filters.h"
#include "models/sludge_processing/thermophilic_digester.h"

namespace velda::engine {
namespace {

using Fb = const FlowsheetBlock&;
using Pass = PassValues&;

// The digester's event and nextSwitch callbacks receive no PassValues, so the run's figures are
// read from the control array here. The VELDA_RC positions count from one, hence the subtraction.
TadConditions tad_conditions(Fb fb) {
  return {fb.realControl[VELDA_RC_BOD_VOLATILE_SOLIDS - 1],
          fb.realControl[VELDA_RC_BOD_BIOMASS - 1],
          fb.realControl[VELDA_RC_AMBIENT_TEMPERATURE - 1]};
}
using KillRoutine = void (*)(double*, ProcessRecord, const double*, const double*, double*);

// The routine is a template argument, which lets one capture-free lambda body serve all four kill
// units.
template <KillRoutine kill>
void add_kill_unit(ModelRegistry& r, int32_t code) {
  r.add({.code = code,
         .output =
             [](double, Fb fb, const double*, ProcessRecord pr, Pass) {
               kill(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                    output_slice(fb, pr));
             },
         .fits = kill_unit_fits});
}

// As with the kill units, the model is fixed at compile time; outputs and rates therefore work
// from the same stage layout.
template <const ContactModel& M>
void add_contact_tank(ModelRegistry& r, int32_t code) {
  r.add({.code = code,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass) {
               contact_tank_outputs(M, fb.streams, pr, parameter_slice(fb, pr),
                                    operation_slice(fb, pr), state_slice(y, pr));
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               contact_tank_rates(M, fb.streams, pr, parameter_slice(fb, pr),
                                  operation_slice(fb, pr), state_slice(y, pr), state_slice(dy, pr));
             },
         .fits = contact_tank_fits});
}

// The filter switches between filtering and backwashing on its clock: a segment ends
// at each switch, so that no step spans one; entering a backwash, the concentrations it
// carries come from the bed as the driver accepted it.
void sand_event(double T, Fb fb, double* states, ProcessRecord pr, double& tStop) {
  const double* O = operation_slice(fb, pr);
  // T0 is the cycle start that SAND2S last stored; it may lag behind T, and the functions called
  // below move a copy of it forward.
  const double T0 = one_based(output_slice(fb, pr))(1);
  const double next = sand_next_switch(T, O, T0);
  // The stop is only ever brought nearer, so an earlier stop set elsewhere stands. A cycle that is
  // not positive gives infinity and changes nothing.
  if (next < tStop) tStop = next;
  UnitMemoryRecord scratch;
  UnitMemoryRecord& m = unit_memory(fb, pr, scratch);
  const auto U = one_based(O);
  // Slots 5 and 6 are the backwash flow and time, the same ones SAND2S reads; their product is the
  // wash volume.
  const double flow = U(5), duration = U(6);
  // The phase of the segment ahead, read inside it.
  double cycle = 0.0;
  // At the switch itself the strict comparison still reads as filtering. With cycle time 24,
  // backwash time 0.5, phase 0 and T0 = 0, T = 23.5 is not yet a backwash, but the next stop is 24
  // and the midpoint 23.75 is one.
  const double ahead = tStop > T ? 0.5 * (T + tStop) : T;
  // The bed is sampled once per cycle: a later stop within the same backwash finds the cycle
  // already recorded and keeps the first concentrations, though the bed has partly emptied by
  // then. Flow and duration must be positive because they divide below.
  if (sand_backwashing_at(ahead, O, T0, cycle) && m.sandWashCycle != cycle && flow > 0.0 &&
      duration > 0.0) {
    const auto Y = one_based(state_slice(states, pr));
    m.sandWash.assign(kSandStates, 0.0);
    // Retained mass over wash volume: 1200 g with a flow of 100 and a duration of 0.5 gives 1200 /
    // 50 = 24. Held constant, that removes 100 * 24 * 0.5 = 1200 g, exactly the retained mass.
    for (int c = 1; c <= kSandStates; ++c)
      m.sandWash[static_cast<size_t>(c - 1)] = Y(c) / (duration * flow);
    // SAND2S uses the stored concentrations only if this value equals its own T0 exactly; both
    // come from the same cycle advance.
    m.sandWashCycle = cycle;
  }
}

// A pure query: unlike sand_event it stores nothing, so it can be asked at any time without
// disturbing the cycle.
double sand_switch(double T, Fb fb, const double*, ProcessRecord pr) {
  return sand_next_switch(T, operation_slice(fb, pr), one_based(output_slice(fb, pr))(1));
}

// Lends a pointer into the unit memory, not a copy, so it holds only until sand_event next refills
// the vector. Before the first sampled backwash it is null, and SAND2S then forms the
// concentrations from the current bed state; those of an earlier cycle are rejected there by their
// cycle start.
SandBackwash sand_backwash(Fb fb, ProcessRecord pr) {
  UnitMemoryRecord scratch;
  const UnitMemoryRecord& m = unit_memory(fb, pr, scratch);
  return {m.sandWash.empty() ? nullptr : m.sandWash.data(), m.sandWashCycle};
}

}  // namespace

void register_sludge_processing_models(ModelRegistry& r) {
  r.add({.code = 4801,
         .output =
             [](double, Fb fb, const double*, ProcessRecord pr, Pass) {
               DEGRITTER(fb.streams, pr, operation_slice(fb, pr), output_slice(fb, pr));
             },
         .fits = degritter_fits});

  // kill_unit_fits looks for the volume in slot 2 for 1505 and 1506 and in slot 1 otherwise, so a
  // code changed here must change there too.
  add_kill_unit<DISIN3S>(r, 1505);
  add_kill_unit<DISIN4S>(r, 1506);
  add_kill_unit<UVDISIN>(r, 4701);
  add_kill_unit<DISING>(r, 4201);

  // These pairs of model and code are repeated in contact_tank_fits; if they diverged, the state
  // slice would be measured against the wrong model.
  add_contact_tank<kDisin1>(r, 1501);
  add_contact_tank<kDisin2>(r, 1502);
  add_contact_tank<kDisin1A>(r, 1503);
  add_contact_tank<kDisin2A>(r, 1504);

  r.add({.code = 401,
         .output =
             [](double, Fb fb, const double*, ProcessRecord pr, Pass pass) {
               HUMUS1(fb.streams, pr, parameter_slice(fb, pr), pass.bodVolatileSolids,
                      pass.bodBiomass);
             },
         .fits = humus_tank_fits,
         // what the humus tank's split does not carry passes on from its feed, the pH with
         // it; it splits the inert COD and its N and P with the solids, the particulate
         // organic N and P with the BOD
         .passOn = {{{4, 4}, {17, 20}, {25, 42}, {46, 93}}, true}});

  r.add({.code = 4301,
         .output = [](double, Fb fb, const double*, ProcessRecord pr,
                      Pass) { SAND1(fb.streams, pr, operation_slice(fb, pr)); },
         .fits = sand_filter_fits,
         // Beyond the standard determinands the filter splits nothing of its own: the
         // industrial compounds pass on with the water, the digestion components by class.
         .passOn = {{{48, 93}}}});
  // No passOn is needed here, unlike 4301: SAND2S copies the elements beyond the standard
  // determinands itself, to the filtrate while filtering and to the bypass while backwashing.
  r.add({.code = 4302,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass pass) {
               SAND2S(segment_time(fb, t), fb.streams, pr, state_slice(y, pr),
                      operation_slice(fb, pr), output_slice(fb, pr), pass.ambientTemperature,
                      sand_backwash(fb, pr));
             },
         .rates =
             [](double t, Fb fb, const double*, double* dy, ProcessRecord pr, Pass) {
               // SAND2 takes the filtrate, the backwash stream and T0 as SAND2S left them, so the
               // outputs must be evaluated first for the same time and states. Both pass their
               // time through segment_time, so they agree on the phase of the cycle.
               SAND2(segment_time(fb, t), fb.streams, pr, state_slice(dy, pr),
                     operation_slice(fb, pr), output_slice(fb, pr));
             },
         .fits = sand_filter_fits,
         .event = sand_event,
         .nextSwitch = sand_switch});

  r.add({.code = 261,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass) {
               DAFS(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                    state_slice(y, pr));
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               DAF(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                   state_slice(y, pr), state_slice(dy, pr));
             },
         .fits = flotation_fits,
         // The layers hold the 44 standard determinands; the industrial compounds pass on
         // with the water, the digestion components as their class goes (the particulate
         // ones with the float's solids).
         .passOn = {{{48, 93}}}});

  r.add({.code = 3401,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass) {
               DRYER1S(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                       state_slice(y, pr), output_slice(fb, pr));
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               DRYER1(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                      state_slice(y, pr), state_slice(dy, pr));
             },
         .fits = dryer_fits});
  // Shares dryer_fits with 3401; that check recognises this code as the direct dryer and asks for
  // a second inlet and two more positive parameters.
  r.add({.code = 3301,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass) {
               DRYER2S(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                       state_slice(y, pr), output_slice(fb, pr));
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               DRYER2(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                      state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr));
             },
         .fits = dryer_fits});

  // With no states there is no rates callback: the furnace balance is solved within the output
  // call itself.
  r.add({.code = 3501,
         .output =
             [](double, Fb fb, const double*, ProcessRecord pr, Pass) {
               INCIN1S(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr));
             },
         .fits = incinerator_fits});

  r.add({.code = 901,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass pass) {
               // Its draw-off waits out its feed interval by the segment's clock.
               TAD1S(segment_time(fb, t), fb.streams, pr, parameter_slice(fb, pr),
                     operation_slice(fb, pr), state_slice(y, pr), output_slice(fb, pr),
                     pass.bodBiomass, pass.ambientTemperature);
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass pass) {
               TAD1(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                    state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr),
                    pass.bodVolatileSolids, pass.bodBiomass, pass.ambientTemperature);
             },
         .fits = thermophilic_digester_fits,
         // The status changes at the time loop's stops, placed at its switching times.
         .event =
             [](double T, Fb fb, double* states, ProcessRecord pr, double&) {
               // The stop time is left unnamed because this event does not shorten the segment;
               // the digester announces its switches through nextSwitch instead.
               TAD1P(T, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                     state_slice(states, pr), output_slice(fb, pr), tad_conditions(fb));
             },
         .nextSwitch =
             [](double T, Fb fb, const double* states, ProcessRecord pr) {
               // Takes the same slices and run conditions as TAD1P, so the predicted switch and
               // the status change made there rest on the same figures.
               return TAD1_NEXT(T, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                                state_slice(states, pr), output_slice(fb, pr), tad_conditions(fb));
             },
         .bands =
             [](Fb fb, ProcessRecord pr, std::vector<StateBand>& bands) {
               TAD1_OVERFLOW_BAND(fb.streams, pr, operation_slice(fb, pr), output_slice(fb, pr),
                                  bands);
             }});

  // Dewatering has neither parameters nor states; its one figure from outside the slices is the
  // BOD of volatile solids, taken from the pass.
  r.add({.code = 1601,
         .output =
             [](double, Fb fb, const double*, ProcessRecord pr, Pass pass) {
               DEWATER1S(fb.streams, pr, operation_slice(fb, pr), output_slice(fb, pr),
                         pass.bodVolatileSolids);
             },
         .fits = dewatering_fits});
}

}  // namespace velda::engine
