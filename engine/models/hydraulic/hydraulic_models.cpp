#include "models/hydraulic/hydraulic_models.h"

#include "common/slices.h"
#include "common/unit_memory.h"
#include "models/hydraulic/balancing_tanks.h"
#include "models/hydraulic/flow_splitters.h"
#include "models/hydraulic/held_water.h"
#include "models/hydraulic/hydraulic_checks.h"
#include "models/hydraulic/pipelines.h"
#include "models/hydraulic/stream_mixers.h"
#include "models/hydraulic/stream_records.h"
#include "models/hydraulic/wet_wells.h"

namespace velda::engine {
namespace {

using Fb = const FlowsheetBlock&;
using Pass = PassValues&;

// What a wet well or a pipeline holds leaves it as it stands: its concentrations are its
// outlet's, so an error a method leaves in them is matter made or lost in the stream, and
// what such a unit holds is a small share of what passes through it (a pipeline of 100 m3
// holds a tenth of an hour of the benchmark's flow). Weighed at a new run's tolerances
// (1e-3 relative, 1e-2 absolute), a well's concentrations on the matrix-free Krylov
// method stood 6e-4 above its feed's after it filled and wandered by 5e-6 as its pumps
// cycled: 2e-5 of the COD fed over two days came out of nothing. Every state of theirs is
// held to a tolerance of at most 1e-4, the larger of the run's two, the other in
// proportion (1e-5 and 1e-4 at a new run's); a run at tighter tolerances keeps its own.
constexpr FineStates kPassedStates{.first = 1, .last = 1 << 30, .relative = 1e-4};

// A balancing tank's contents never go below 0, and not its volume, temperature and age
// ahead of them: as the storm tanks' concentrations, they are named to the methods, whose
// floor then takes again shorter a step that overshoots one of them. A near-empty tank
// that a refill stirs passes its own concentrations on in its mixed share, and one that
// a step left below 0 went down its outlet as it stood.
constexpr NonNegativeStates kBalancingContents{.first = kBalanceLeadingStates + 1};
// Its age (state 3) is held as a storm tank's is (age_fine_states).
constexpr FineStates kBalancingAge = age_fine_states(3);

// A balancing tank of model 1 that has emptied, or that its pump has drawn down to what
// is no water of its own, holds no contents: its age starts again. Every balancing tank
// keeps its inflow's pH at the stops (held_water.h).
void emptied_tank_event(double, Fb fb, double* states, ProcessRecord pr, double&) {
  hydraulic::keep_inflow_ph(fb, pr);
  reset_emptied_balancing_tank(parameter_slice(fb, pr), operation_slice(fb, pr),
                               state_slice(states, pr));
}

// A balancing tank's largest volume to date (its output 1) is of the states the
// integration accepted: a trial state of a step that the method then rejects or shortens,
// or a stage inside an accepted one, may lie beyond the tank's size (400.5 m3 of a 400 m3
// tank at a new run's tolerances). The output pass writes the largest that the accepted
// steps kept, seeded at the run's first pass from the value handed in and the start's
// volume; a block without a run's store keeps the pass's own largest, as before.
using BalanceOutputs = void (*)(double*, ProcessRecord, const double*, const double*, const double*,
                                double*);
template <BalanceOutputs outputs>
void balancing_outputs(double, Fb fb, const double* y, ProcessRecord pr, Pass) {
  double* O = output_slice(fb, pr);
  // What it pumps and spills is the water it holds (held_water.h); its temperature state 2.
  hydraulic::write_held_water(fb, pr, balancing_tank_outlets(parameter_slice(fb, pr)),
                              state_slice(y, pr), 2, [&] {
                                outputs(fb.streams, pr, parameter_slice(fb, pr),
                                        operation_slice(fb, pr), state_slice(y, pr), O);
                              });
  if (!fb.memory) return;
  UnitMemoryRecord& m = fb.memory->of(fb.unit_number(pr));
  if (!m.largestSeeded) {
    m.largestVolume = O[0];
    m.largestSeeded = true;
  }
  O[0] = m.largestVolume;
}
// Models 2 and 3 only keep their inflow's pH at the stops.
void keep_inflow_ph_event(double, Fb fb, double*, ProcessRecord pr, double&) {
  hydraulic::keep_inflow_ph(fb, pr);
}
void keep_largest_volume(double, Fb fb, const double* y, ProcessRecord pr) {
  if (!fb.memory) return;
  UnitMemoryRecord& m = fb.memory->of(fb.unit_number(pr));
  const double V = balancing_tank_volume(parameter_slice(fb, pr), state_slice(y, pr));
  if (m.largestSeeded && V > m.largestVolume) m.largestVolume = V;
}

template <int n>
bool balancing_tank_of(Fb fb, ProcessRecord pr) {
  return balancing_tank_fits(fb, pr, n);
}
template <int n>
bool wet_well_of(Fb fb, ProcessRecord pr) {
  return wet_well_fits(fb, pr, n);
}
template <int n>
bool pipeline_of(Fb fb, ProcessRecord pr) {
  return pipeline_fits(fb, pr, n);
}

void add_splitter(ModelRegistry& r, int32_t code, OutputRoutine output) {
  r.add({.code = code, .output = output, .fits = splitter_fits});
}
void add_mixer(ModelRegistry& r, int32_t code, OutputRoutine output) {
  r.add({.code = code, .output = output, .fits = mixer_fits});
}

// The balancing tank's bands, under every model and code, at its inflow as it stands.
void balancing_bands(Fb fb, ProcessRecord pr, std::vector<StateBand>& bands) {
  balancing_tank_bands(parameter_slice(fb, pr), operation_slice(fb, pr), pr.state_start(),
                       hydraulic::stream_record(fb.streams, pr.inlet(1))(kFlow), bands, pr.inlet(1),
                       pr.outlet(1));
}

void add_balancing_tank1(ModelRegistry& r, int32_t code) {
  r.add({.code = code,
         .output = balancing_outputs<BALANCE1S>,
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               BALANCE1(fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr),
                        state_slice(dy, pr));
             },
         // also covers the event, which reads Y(1) and clears Y(3)
         .fits = balancing_tank_of<kBalanceComponents1>,
         .event = emptied_tank_event,
         .bands = balancing_bands,
         .accepted = keep_largest_volume,
         .fine = kBalancingAge,
         .nonnegative = kBalancingContents});
}
void add_balancing_tank2(ModelRegistry& r, int32_t code) {
  r.add({.code = code,
         .output = balancing_outputs<BALANCE2S>,
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               BALANCE2(fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr),
                        state_slice(dy, pr));
             },
         .fits = balancing_tank_of<kBalanceComponents2>,
         .event = keep_inflow_ph_event,
         .bands = balancing_bands,
         .accepted = keep_largest_volume,
         .fine = kBalancingAge,
         .nonnegative = kBalancingContents});
}

}  // namespace

void register_hydraulic_models(ModelRegistry& r) {
  const OutputRoutine div1 = [](double, Fb fb, const double*, ProcessRecord pr, Pass) {
    DIV1(fb.streams, pr, operation_slice(fb, pr));
  };
  add_splitter(r, 10001, div1);
  add_splitter(r, 10101, div1);
  add_splitter(r, 10201, [](double t, Fb fb, const double*, ProcessRecord pr, Pass) {
    DIV2(t, fb.streams, pr, operation_slice(fb, pr));
  });
  add_splitter(r, 10301, [](double, Fb fb, const double*, ProcessRecord pr, Pass) {
    DIV3(fb.streams, pr, operation_slice(fb, pr));
  });
  r.add({.code = 10601,
         .output = [](double, Fb fb, const double*, ProcessRecord pr,
                      Pass) { OVER1(fb.streams, pr, operation_slice(fb, pr)); },
         .fits = splitter_fits,
         .bands =
             [](Fb fb, ProcessRecord pr, std::vector<StateBand>& bands) {
               weir_bands(operation_slice(fb, pr), pr, bands);
             }});
  add_splitter(r, 10701, [](double, Fb fb, const double*, ProcessRecord pr, Pass) {
    SEP1(fb.streams, pr, parameter_slice(fb, pr));
  });
  add_splitter(r, 10801, [](double t, Fb fb, const double*, ProcessRecord pr, Pass) {
    DIV4(t, fb.streams, pr, operation_slice(fb, pr));
  });
  add_splitter(r, 10901, [](double, Fb fb, const double*, ProcessRecord pr, Pass) {
    DIV5(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr));
  });

  const OutputRoutine mix1 = [](double, Fb fb, const double*, ProcessRecord pr, Pass) {
    MIX1(fb.streams, pr);
  };
  const OutputRoutine gmix1 = [](double, Fb fb, const double*, ProcessRecord pr, Pass) {
    GMIX1(fb.streams, pr);
  };
  add_mixer(r, 10401, mix1);
  add_mixer(r, 10501, mix1);
  add_mixer(r, 10402, gmix1);
  add_mixer(r, 10502, gmix1);
  add_mixer(r, 10426,
            [](double, Fb fb, const double*, ProcessRecord pr, Pass) { MIX2(fb.streams, pr); });
  add_mixer(r, 10427,
            [](double, Fb fb, const double*, ProcessRecord pr, Pass) { MIX3(fb.streams, pr); });

  add_balancing_tank1(r, 21);
  add_balancing_tank1(r, 1101);
  add_balancing_tank2(r, 22);
  add_balancing_tank2(r, 1102);
  r.add({.code = 1103,
         .output = balancing_outputs<BALANCE3S>,
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               BALANCE3(fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr),
                        state_slice(dy, pr));
             },
         .fits = balancing_tank_of<kBalanceComponents3>,
         .event = keep_inflow_ph_event,
         .bands = balancing_bands,
         .accepted = keep_largest_volume,
         .fine = kBalancingAge,
         .nonnegative = kBalancingContents});

  r.add({.code = 1301,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass) {
               hydraulic::write_held_water(fb, pr, 1, state_slice(y, pr), kWetWellComponents1 + 2,
                                           [&] {
                                             WETW1S(fb.streams, pr, operation_slice(fb, pr),
                                                    state_slice(y, pr), output_slice(fb, pr));
                                           });
             },
         .rates = [](double, Fb fb, const double* y, double* dy, ProcessRecord pr,
                     Pass) { WETW1(fb.streams, pr, state_slice(y, pr), state_slice(dy, pr)); },
         .fits = wet_well_of<kWetWellComponents1>,
         // The pumps change their states at the time loop's stops, located at the levels; an
         // empty well takes its inflow's contents there, and the well keeps its inflow's pH.
         .event =
             [](double T, Fb fb, double* states, ProcessRecord pr, double&) {
               hydraulic::keep_inflow_ph(fb, pr);
               WETW1P(T, operation_slice(fb, pr), state_slice(states, pr), output_slice(fb, pr));
               WETW1E(fb.streams, pr, state_slice(states, pr));
             },
         .nextSwitch =
             [](double T, Fb fb, const double* states, ProcessRecord pr) {
               return WETW1_NEXT(T, fb.streams, pr, operation_slice(fb, pr),
                                 state_slice(states, pr), output_slice(fb, pr));
             },
         .fine = kPassedStates});
  r.add({.code = 1302,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass) {
               hydraulic::write_held_water(fb, pr, 1, state_slice(y, pr), kWetWellComponents2 + 2,
                                           [&] {
                                             WETW2S(fb.streams, pr, operation_slice(fb, pr),
                                                    state_slice(y, pr), output_slice(fb, pr));
                                           });
             },
         .rates = [](double, Fb fb, const double* y, double* dy, ProcessRecord pr,
                     Pass) { WETW2(fb.streams, pr, state_slice(y, pr), state_slice(dy, pr)); },
         .fits = wet_well_of<kWetWellComponents2>,
         // The pumps change their states at the time loop's stops, located at the levels; an
         // empty well takes its inflow's contents there, and the well keeps its inflow's pH.
         .event =
             [](double T, Fb fb, double* states, ProcessRecord pr, double&) {
               hydraulic::keep_inflow_ph(fb, pr);
               WETW2P(T, operation_slice(fb, pr), state_slice(states, pr), output_slice(fb, pr));
               WETW2E(fb.streams, pr, state_slice(states, pr));
             },
         .nextSwitch =
             [](double T, Fb fb, const double* states, ProcessRecord pr) {
               return WETW2_NEXT(T, fb.streams, pr, operation_slice(fb, pr),
                                 state_slice(states, pr), output_slice(fb, pr));
             },
         .fine = kPassedStates});

  r.add({.code = 1801,
         .output = [](double, Fb fb, const double* y, ProcessRecord pr,
                      Pass) { TDL3S(pr, fb.streams, parameter_slice(fb, pr), state_slice(y, pr)); },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               TDL3(pr, fb.streams, parameter_slice(fb, pr), state_slice(y, pr),
                    state_slice(dy, pr));
             },
         .fits = pipeline_of<kPipelineComponents1>,
         // past the 23 components its sections hold
         .passOn = {{{4 + kPipelineComponents1, kStreamLength}}},
         .fine = kPassedStates});
  r.add(
      {.code = 1802,
       .output = [](double, Fb fb, const double* y, ProcessRecord pr,
                    Pass) { TDL3AS(pr, fb.streams, parameter_slice(fb, pr), state_slice(y, pr)); },
       .rates =
           [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
             TDL3A(pr, fb.streams, parameter_slice(fb, pr), state_slice(y, pr),
                   state_slice(dy, pr));
           },
       .fits = pipeline_of<kPipelineComponents2>,
       .passOn = {{{4 + kPipelineComponents2, kStreamLength}}},
       .fine = kPassedStates});
}

}  // namespace velda::engine
