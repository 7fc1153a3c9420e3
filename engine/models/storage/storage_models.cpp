#include "models/storage/storage_models.h"

#include "common/slices.h"
#include "models/storage/black_box.h"
#include "models/storage/catchment.h"
#include "models/storage/storage_checks.h"
#include "models/storage/storm_tanks.h"

namespace velda::engine {
namespace {

using Fb = const FlowsheetBlock&;
using Pass = PassValues&;
using TankRates = void (*)(const double*, ProcessRecord, const double*, const double*, const double*,
                           double*);
using TankOutputs = void (*)(double*, ProcessRecord, const double*, const double*, const double*);
using Reset = void (*)(double*);

template <Reset reset>
void reset_event(double, Fb, double* states, ProcessRecord pr, double&) {
  reset(state_slice(states, pr));
}

template <int model>
bool storm_of(Fb fb, ProcessRecord pr) {
  return storm_tank_fits(fb, pr, model);
}
template <int model>
bool catchment_of(Fb fb, ProcessRecord pr) {
  return catchment_fits(fb, pr, model);
}

template <TankRates rates, TankOutputs outputs, int model, Reset reset>
void add_storm_tank(ModelRegistry& r, int32_t code) {
  r.add({.code = code,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass) {
               outputs(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                       state_slice(y, pr));
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               rates(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                     state_slice(y, pr), state_slice(dy, pr));
             },
         .fits = storm_of<model>,
         .event = reset_event<reset>});
}

using SewerRates = void (*)(const double*, ProcessRecord, const double*, const double*, const double*,
                            double*, double*);
using SewerOutputs = void (*)(double*, ProcessRecord, const double*, const double*);

template <SewerRates rates, SewerOutputs outputs, int model>
void add_catchment(ModelRegistry& r, int32_t code) {
  r.add({.code = code,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass) {
               outputs(fb.streams, pr, state_slice(y, pr), output_slice(fb, pr));
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               rates(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                     state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr));
             },
         .fits = catchment_of<model>,
         // The release flow holds for the whole leg.
         .event = [](double, Fb fb, double* states, ProcessRecord pr, double&) {
           double* out = output_slice(fb, pr);
           SEWER1P(operation_slice(fb, pr), state_slice(states, pr), out, one_based(out)(19));
         }});
}

} // namespace

void register_storage_models(ModelRegistry& r) {
  add_storm_tank<STRM1, STRM1S, 1, SET_STORM_ZERO17>(r, 101);
  add_storm_tank<STRM2, STRM2S, 2, SET_STORM_ZERO26>(r, 102);
  add_storm_tank<STRM3, STRM3S, 3, SET_STORM_ZERO103>(r, 103);
  add_storm_tank<BSTRM1, BSTRM1S, 1, SET_STORM_ZERO17>(r, 151);
  add_storm_tank<BSTRM2, BSTRM2S, 2, SET_STORM_ZERO26>(r, 152);
  add_storm_tank<BSTRM3, BSTRM3S, 3, SET_STORM_ZERO103>(r, 153);

  r.add({.code = 31,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass) {
               INLINE1S(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                        state_slice(y, pr));
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               INLINE1(fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr), state_slice(dy, pr));
             },
         .fits = inline_tank_fits,
         // The forward increment from the volume at the leg start, then the reset.
         .event = [](double, Fb fb, double* states, ProcessRecord pr, double&) {
           double* Y = state_slice(states, pr);
           INLINEQ(Y, operation_slice(fb, pr), one_based(output_slice(fb, pr))(2));
           SET_STORM_ZERO17(Y);
         }});
  r.add({.code = 41,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass) {
               OFFLINE1S(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                         state_slice(y, pr));
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               OFFLINE1(fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr), state_slice(dy, pr));
             },
         .fits = storm_of<1>,
         .event = reset_event<SET_STORM_ZERO17>});

  add_catchment<SEWER1, SEWER1S, 1>(r, 51);
  add_catchment<SEWER2, SEWER2S, 2>(r, 52);

  r.add({.code = 1201,
         .output = [](double, Fb fb, const double*, ProcessRecord pr,
                      Pass) { BLACK1(fb.streams, pr, parameter_slice(fb, pr)); },
         .fits = black_box_fits});
}

} // namespace velda::engine
