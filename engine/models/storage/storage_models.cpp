#include "models/storage/storage_models.h"

#include "common/slices.h"
#include "models/hydraulic/held_water.h"
#include "models/hydraulic/stream_records.h"
#include "models/storage/black_box.h"
#include "models/storage/catchment.h"
#include "models/storage/sensors.h"
#include "models/storage/storage_checks.h"
#include "models/storage/storm_tanks.h"

namespace velda::engine {
namespace {

using Fb = const FlowsheetBlock&;
using Pass = PassValues&;
using TankRates = void (*)(const double*, ProcessRecord, const double*, const double*,
                           const double*, double*);
using TankOutputs = void (*)(double*, ProcessRecord, const double*, const double*, const double*);
template <int model>
bool storm_of(Fb fb, ProcessRecord pr) {
  return storm_tank_fits(fb, pr, model);
}
template <int model>
bool catchment_of(Fb fb, ProcessRecord pr) {
  return catchment_fits(fb, pr, model);
}

using DetentionBands = void (*)(const double*, const double*, int32_t, std::vector<StateBand>&,
                                double, int32_t, int32_t);
// The bands of an in-line or off-line tank at its inflow as it stands.
template <DetentionBands bandsOf>
void detention_bands(Fb fb, ProcessRecord pr, std::vector<StateBand>& bands) {
  bandsOf(parameter_slice(fb, pr), operation_slice(fb, pr), pr.state_start(), bands,
          hydraulic::stream_record(fb.streams, pr.inlet(1))(kFlow), pr.inlet(1), pr.outlet(1));
}

// A storm tank's bands, its pump's corner among them, at its inflow as it stands.
template <int model>
void storm_bands(Fb fb, ProcessRecord pr, std::vector<StateBand>& bands) {
  storm_tank_pump_bands(model, parameter_slice(fb, pr), operation_slice(fb, pr), pr.state_start(),
                        bands, hydraulic::stream_record(fb.streams, pr.inlet(1))(kFlow),
                        pr.inlet(1), pr.outlet(1));
}

// The tanks of the storm tanks' layout write their return and overflow on the water they
// hold, whose pH they keep no state for (hydraulic/held_water.h).
template <class Write>
void write_held_water(Fb fb, ProcessRecord pr, const double* y, int model, Write&& write) {
  hydraulic::write_held_water(fb, pr, 2, state_slice(y, pr), storm_tank_temperature_state(model),
                              write);
}

template <TankRates rates, TankOutputs outputs, int model>
void add_storm_tank(ModelRegistry& r, int32_t code) {
  r.add({.code = code,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass) {
               write_held_water(fb, pr, y, model, [&] {
                 outputs(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                         state_slice(y, pr));
               });
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               rates(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                     state_slice(y, pr), state_slice(dy, pr));
             },
         .fits = storm_of<model>,
         .event =
             [](double, Fb fb, double* states, ProcessRecord pr, double&) {
               hydraulic::keep_inflow_ph(fb, pr);
               reset_emptied_storm_tank(model, state_slice(states, pr), operation_slice(fb, pr),
                                        parameter_slice(fb, pr),
                                        hydraulic::stream_record(fb.streams, pr.inlet(1)).data());
             },
         .bands = storm_bands<model>,
         .fine = storm_tank_fine_states(model),
         .nonnegative = storm_tank_nonnegative(model)});
}

using SewerRates = void (*)(const double*, ProcessRecord, const double*, const double*,
                            const double*, double*, double*);
using SewerOutputs = void (*)(double*, ProcessRecord, const double*, const double*);

template <SewerRates rates, SewerOutputs outputs, int model>
void add_catchment(ModelRegistry& r, int32_t code) {
  r.add({.code = code,
         .output = [](double, Fb fb, const double* y, ProcessRecord pr,
                      Pass) { outputs(fb.streams, pr, state_slice(y, pr), output_slice(fb, pr)); },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               rates(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                     state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr));
             },
         .fits = catchment_of<model>,
         // The release flow holds for the whole leg.
         .event =
             [](double, Fb fb, double* states, ProcessRecord pr, double&) {
               double* out = output_slice(fb, pr);
               SEWER1P(operation_slice(fb, pr), state_slice(states, pr), out, one_based(out)(19));
             }});
}

// The sensors reach the works through the control access layer: the pass's states in
// the output and derivative routines, the accepted states at the driver's stops. The
// access layer writes no state, so the pass's const states may be lent to it.
ControlArrays sensor_arrays(Fb fb, const double* y, double bodVolatileSolids, double bodBiomass) {
  return {fb, const_cast<double*>(y), bodVolatileSolids, bodBiomass};
}
ControlArrays stop_arrays(Fb fb, double* states) {
  const auto RC = fb.rc();
  return sensor_arrays(fb, states, RC(VELDA_RC_BOD_VOLATILE_SOLIDS), RC(VELDA_RC_BOD_BIOMASS));
}
uint32_t noise_seed(Fb fb) {
  return fb.integerControl ? static_cast<uint32_t>(fb.ic()(VELDA_IC_NOISE_SEED)) : 0u;
}
SensorNoiseRecord& noise_of(Fb fb, ProcessRecord pr, UnitMemoryRecord& scratch) {
  return unit_memory(fb, pr, scratch).sensor;
}

void add_sensors(ModelRegistry& r) {
  const RateRoutine lag = [](double t, Fb fb, const double* y, double* dy, ProcessRecord pr,
                             Pass pass) {
    PROBE0(t, sensor_arrays(fb, y, pass.bodVolatileSolids, pass.bodBiomass), pr, dy);
  };
  r.add({.code = 1901, .rates = lag, .fits = [](Fb fb, ProcessRecord pr) {
           return sensor_fits(fb, pr, 1);
         }});
  r.add({.code = 1903,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass pass) {
               UnitMemoryRecord scratch;
               PROBE1S(sensor_arrays(fb, y, pass.bodVolatileSolids, pass.bodBiomass), pr,
                       noise_of(fb, pr, scratch));
             },
         .rates = lag,
         .fits = [](Fb fb, ProcessRecord pr) { return sensor_fits(fb, pr, 3); },
         .event =
             [](double, Fb fb, double* states, ProcessRecord pr, double&) {
               UnitMemoryRecord scratch;
               probe_noise_event(stop_arrays(fb, states), pr, noise_of(fb, pr, scratch),
                                 noise_seed(fb), fb.unit_number(pr));
             }});
  // The delay acts only at the driver's stops, which its own clock brings about.
  r.add({.code = 1904,
         .fits = [](Fb fb, ProcessRecord pr) { return sensor_fits(fb, pr, 4); },
         .event =
             [](double T, Fb fb, double* states, ProcessRecord pr, double& tStop) {
               UnitMemoryRecord scratch;
               DELAY(T, stop_arrays(fb, states), pr, noise_of(fb, pr, scratch), noise_seed(fb),
                     fb.unit_number(pr), tStop);
             }});
}

}  // namespace

void register_storage_models(ModelRegistry& r) {
  add_storm_tank<STRM1, STRM1S, 1>(r, 101);
  add_storm_tank<STRM2, STRM2S, 2>(r, 102);
  add_storm_tank<STRM3, STRM3S, 3>(r, 103);
  add_storm_tank<BSTRM1, BSTRM1S, 1>(r, 151);
  add_storm_tank<BSTRM2, BSTRM2S, 2>(r, 152);
  add_storm_tank<BSTRM3, BSTRM3S, 3>(r, 153);

  r.add({.code = 31,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass) {
               write_held_water(fb, pr, y, 1, [&] {
                 INLINE1S(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                          state_slice(y, pr));
               });
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               INLINE1(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                       state_slice(y, pr), state_slice(dy, pr));
             },
         .fits = inline_tank_fits,
         // The forward increment from the volume at the leg start, then the reset.
         .event =
             [](double, Fb fb, double* states, ProcessRecord pr, double&) {
               hydraulic::keep_inflow_ph(fb, pr);
               double* Y = state_slice(states, pr);
               INLINEQ(Y, operation_slice(fb, pr), one_based(output_slice(fb, pr))(2));
               reset_emptied_detention_tank(true, Y, operation_slice(fb, pr));
             },
         .bands = detention_bands<inline_tank_bands>,
         .fine = storm_tank_fine_states(1),
         .nonnegative = storm_tank_nonnegative(1)});
  r.add({.code = 41,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass) {
               write_held_water(fb, pr, y, 1, [&] {
                 OFFLINE1S(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                           state_slice(y, pr));
               });
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               OFFLINE1(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                        state_slice(y, pr), state_slice(dy, pr));
             },
         .fits = storm_of<1>,
         .event =
             [](double, Fb fb, double* states, ProcessRecord pr, double&) {
               hydraulic::keep_inflow_ph(fb, pr);
               reset_emptied_detention_tank(false, state_slice(states, pr),
                                            operation_slice(fb, pr));
             },
         .bands = detention_bands<offline_tank_bands>,
         .fine = storm_tank_fine_states(1),
         .nonnegative = storm_tank_nonnegative(1)});

  add_catchment<SEWER1, SEWER1S, 1>(r, 51);
  add_catchment<SEWER2, SEWER2S, 2>(r, 52);

  r.add({.code = 1201,
         .output = [](double, Fb fb, const double*, ProcessRecord pr,
                      Pass) { BLACK1(fb.streams, pr, parameter_slice(fb, pr)); },
         .fits = black_box_fits});

  add_sensors(r);
}

}  // namespace velda::engine
