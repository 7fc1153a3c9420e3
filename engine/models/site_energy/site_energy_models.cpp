/*
 * Binds each energy model code to the functions that the engine calls for it, by adding one
 * descriptor per code to the registry. The small templates and lambdas adapt the engine's common
 * signatures to the models' own, cutting a process's parameters, operations, states and outputs
 * out of the shared arrays. Several rates hooks read an output that the unit's output hook writes,
 * so they depend on the output pass having run. The exchangers also supply an event and its next
 * time, which work together through output 1.
 */
#include "models/site_energy/site_energy_models.h"

#include "common/segment_clock.h"
#include "common/slices.h"
#include "models/site_energy/aeration_equipment.h"
#include "models/site_energy/boiler.h"
#include "models/site_energy/chp.h"
#include "models/site_energy/electricity_demand.h"
#include "models/site_energy/gas_holder.h"
#include "models/site_energy/gas_train.h"
#include "models/site_energy/heat_demand.h"
#include "models/site_energy/heat_exchangers.h"
#include "models/site_energy/pumps.h"

namespace velda::engine {
namespace {

// The purchased gas of a boiler or a combined heat and power unit accumulates in its
// one state: the derivative is one of its outputs.
template <int Output>
void accumulate_output(double, const FlowsheetBlock& fb, const double*, double* dy,
                       ProcessRecord pr, PassValues&) {
  // Output counts from 1, hence the shift. Nothing is subtracted, so the state is a running total:
  // a constant output of 20 per hour adds 60 in three hours.
  state_slice(dy, pr)[0] = output_slice(fb, pr)[Output - 1];
}

// A power user's one state is the 24-hour running mean of its power output.
template <int Output>
void mean_power(double, const FlowsheetBlock& fb, const double* y, double* dy, ProcessRecord pr,
                PassValues&) {
  // This is an exponential mean with a 24-hour time constant, not a sliding window. From a state
  // of 0, a power of 12 kW starts it rising at 0.5 per hour, and after 24 hours it has covered
  // about 63 % of the step.
  running_mean(state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr)[Output - 1]);
}

// The rates take the time because the wall coefficient depends on it. They read output 1 through a
// const pointer, so evaluating them repeatedly cannot move the last cleaning.
template <bool Counter>
void dynamic_exchanger_rates(double t, const FlowsheetBlock& fb, const double* y, double* dy,
                             ProcessRecord pr, PassValues&) {
  HEATEX_DYNAMIC(Counter, segment_time(fb, t), fb.streams, pr, parameter_slice(fb, pr),
                 operation_slice(fb, pr), state_slice(y, pr), state_slice(dy, pr),
                 output_slice(fb, pr));
}

// The outlets follow from the states and parameters alone, so neither time nor operation values
// are passed on.
template <bool Counter>
void dynamic_exchanger_outputs(double, const FlowsheetBlock& fb, const double* y, ProcessRecord pr,
                               PassValues&) {
  HEATEX_DYNAMIC_S(Counter, fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr));
}

// An exchanger's cleanings are stops of the time loop: output 1, the last cleaning, moves
// on only there (First: the operating index of its clean coefficient).
template <int First>
void exchanger_event(double T, const FlowsheetBlock& fb, double*, ProcessRecord pr, double&) {
  // With First 2 the clean coefficient, fouled coefficient, fouling rate and interval are
  // operations 2 to 5; with First 4 they are 4 to 7.
  exchanger_cleaning_event(T, operation_slice(fb, pr), First, output_slice(fb, pr));
}
// Must be registered with the same First as exchanger_event. Otherwise the stops would be placed
// with one set of operation values and the cleanings applied with another.
template <int First>
double exchanger_switch(double T, const FlowsheetBlock& fb, const double*, ProcessRecord pr) {
  return exchanger_next_cleaning(T, operation_slice(fb, pr), First, output_slice(fb, pr));
}

// A steady exchanger's operation 6 is the hours since its last cleaning, which its caller
// moves on at every call from the cleaning that output 1 holds.
constexpr ClockOperations kHoursSinceCleaning{6, 6};

}  // namespace

// Hooks left out of a descriptor keep its default member values. Designated initialisers have to
// follow the order in which the descriptor declares its members, so a new hook cannot be written
// at an arbitrary place.
void register_site_energy_models(ModelRegistry& r) {
  // Both hooks receive the same slices and the time; the rates hook additionally gets the
  // derivative slice to fill.
  r.add(
      {.code = 881,
       .output =
           [](double t, const FlowsheetBlock& fb, const double* y, ProcessRecord pr, PassValues&) {
             GASHOLDERS(t, pr, fb.streams, parameter_slice(fb, pr), operation_slice(fb, pr),
                        state_slice(y, pr), output_slice(fb, pr));
           },
       .rates =
           [](double t, const FlowsheetBlock& fb, const double* y, double* dy, ProcessRecord pr,
              PassValues&) {
             GASHOLDER(t, pr, fb.streams, parameter_slice(fb, pr), operation_slice(fb, pr),
                       state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr));
           },
       .fits = gas_holder_fits,
       .bands = gas_holder_bands});
  // Output 1 is the purchased gas that the state sums up. Besides this boiler, only code 891 sets
  // setsDraw here, while the splitter 11101 supplies the draw hook.
  r.add({.code = 911,
         .output =
             [](double t, const FlowsheetBlock& fb, const double*, ProcessRecord pr, PassValues&) {
               BOILER1S(t, pr, fb.streams, operation_slice(fb, pr), output_slice(fb, pr));
             },
         .rates = accumulate_output<1>,
         .fits = boiler_fits,
         .setsDraw = true});
  // Purchased gas is output 5 here, not 1 as for the boiler. The electricity pointer is handed on
  // as it stands, and it can be null, as the test in the site demand model shows.
  r.add({.code = 891,
         .output =
             [](double t, const FlowsheetBlock& fb, const double*, ProcessRecord pr, PassValues&) {
               CHP1S(t, pr, fb.streams, operation_slice(fb, pr), output_slice(fb, pr),
                     fb.electricity, fb);
             },
         .rates = accumulate_output<5>,
         .fits = chp_fits,
         .setsDraw = true});
  // The splitter works on the streams alone and registers no rates. Its draw hook is a separate
  // entry point beside the output hook.
  r.add({.code = 11101,
         .output = [](double, const FlowsheetBlock& fb, const double*, ProcessRecord pr,
                      PassValues&) { BOILERGASSPLITTER(pr, fb.streams); },
         .fits = gas_splitter_fits,
         .draw = [](const FlowsheetBlock& fb,
                    ProcessRecord pr) { BOILERGASSPLITTERDRAW(pr, fb.streams); }});
  // The output hook touches only streams; the operation values and states matter only to the
  // rates.
  r.add({.code = 5801,
         .output = [](double, const FlowsheetBlock& fb, const double*, ProcessRecord pr,
                      PassValues&) { GASMONITORS(pr, fb.streams); },
         .rates =
             [](double, const FlowsheetBlock& fb, const double* y, double* dy, ProcessRecord pr,
                PassValues&) {
               GASMONITOR(fb.streams, pr, operation_slice(fb, pr), state_slice(y, pr),
                          state_slice(dy, pr));
             },
         .fits = gas_monitor_fits});
  // There are no rates, because the exchange is solved whole in the output hook. The index 2 in
  // event and nextSwitch goes with operation 6 in the clock: the four cleaning values fill
  // operations 2 to 5, and the hours since cleaning come right after.
  r.add({.code = 2101,
         .output =
             [](double t, const FlowsheetBlock& fb, const double*, ProcessRecord pr, PassValues&) {
               HEATEX1S(closing_time(fb, t), fb.streams, pr, operation_slice(fb, pr),
                        output_slice(fb, pr));
             },
         .fits = steady_exchanger_fits,
         .event = exchanger_event<2>,
         .nextSwitch = exchanger_switch<2>,
         .clock = kHoursSinceCleaning});
  r.add({.code = 2102,
         .output =
             [](double t, const FlowsheetBlock& fb, const double*, ProcessRecord pr, PassValues&) {
               HEATEX2S(closing_time(fb, t), fb.streams, pr, operation_slice(fb, pr),
                        output_slice(fb, pr));
             },
         .fits = steady_exchanger_fits,
         .event = exchanger_event<2>,
         .nextSwitch = exchanger_switch<2>,
         .clock = kHoursSinceCleaning});
  // The cleaning values start at operation 4 here, and no clock is registered: the fouling follows
  // from the time given to the rates and the last cleaning in output 1.
  r.add({.code = 2103,
         .output = dynamic_exchanger_outputs<true>,
         .rates = dynamic_exchanger_rates<true>,
         .fits = dynamic_exchanger_fits,
         .event = exchanger_event<4>,
         .nextSwitch = exchanger_switch<4>});
  // The same functions as for 2103, with side 2 running in the direction of side 1.
  r.add({.code = 2104,
         .output = dynamic_exchanger_outputs<false>,
         .rates = dynamic_exchanger_rates<false>,
         .fits = dynamic_exchanger_fits,
         .event = exchanger_event<4>,
         .nextSwitch = exchanger_switch<4>});
  r.add({.code = 6101,
         .output =
             [](double t, const FlowsheetBlock& fb, const double*, ProcessRecord pr, PassValues&) {
               CALCHEATDEMAND(t, pr, fb.streams, operation_slice(fb, pr), output_slice(fb, pr));
             },
         .fits = heat_demand_fits});
  // Inlet 1 and outlet 1 are used unchecked here because pump_fits has required both. The mean
  // follows output 3, the power that PUMPS writes.
  r.add({.code = 6201,
         .output =
             [](double, const FlowsheetBlock& fb, const double*, ProcessRecord pr, PassValues&) {
               PUMPS(fb.stream(pr.inlet(1)), fb.stream(pr.outlet(1)), operation_slice(fb, pr),
                     output_slice(fb, pr));
             },
         .rates = mean_power<3>,
         .fits = pump_fits});
  // The whole flowsheet is passed because the pump may take its flow from another process's
  // slices. No stream of its own is needed, so in_tank_pump_fits does not ask for one.
  r.add({.code = 6251,
         .output = [](double, const FlowsheetBlock& fb, const double*, ProcessRecord pr,
                      PassValues&) { PUMP2S(operation_slice(fb, pr), output_slice(fb, pr), fb); },
         .rates = mean_power<3>,
         .fits = in_tank_pump_fits});
  // The averaged output differs between the power users: 1 for these aerators, 4 for the blowers
  // and 3 for the pumps. A change in a model's output order has to be matched here.
  r.add({.code = 6401,
         .output = [](double, const FlowsheetBlock& fb, const double* y, ProcessRecord pr,
                      PassValues&) { SURFACEAERATORS(fb, pr, y); },
         .rates = mean_power<1>,
         .fits = surface_aerator_fits});
  r.add({.code = 6301,
         .output = [](double, const FlowsheetBlock& fb, const double* y, ProcessRecord pr,
                      PassValues&) { FBDAS(fb, pr, y); },
         .rates = mean_power<4>,
         .fits = blower_fits});
  r.add({.code = kElectricityDemandModel,
         .output =
             [](double t, const FlowsheetBlock& fb, const double*, ProcessRecord pr, PassValues&) {
               // Without an electricity object the output keeps its previous value.
               if (fb.electricity) output_slice(fb, pr)[0] = fb.electricity->start_pass(t, fb);
             },
         .rates =
             [](double t, const FlowsheetBlock& fb, const double*, double* dy, ProcessRecord pr,
                PassValues&) {
               if (fb.electricity) {
                 // The refresh comes before usage, which fills this unit's derivatives. Without an
                 // electricity object neither runs and the derivative slice is left as the caller
                 // set it.
                 fb.electricity->refresh(fb);
                 fb.electricity->usage(t, state_slice(dy, pr));
               }
             },
         .fits = electricity_demand_fits});
}

}  // namespace velda::engine
