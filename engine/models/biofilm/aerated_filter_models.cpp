/*
 * Binds the aerated filter model codes to their outlet, rate and start check functions. Templates
 * wrap a column routine, fixed at compile time, in the signature a descriptor stores; the wrapper
 * cuts the block's slices and passes them on in the routine's own argument order. The wrappers
 * test nothing themselves, so a block has to pass its fits check before they run: that check ties
 * the slice lengths to the stage and layer counts the routines index by.
 */
#include "models/biofilm/aerated_filter_models.h"

#include "common/slices.h"
#include "models/asm/slice_checks.h"
#include "models/biofilm/asm1_aerated_filters.h"
#include "models/biofilm/film_schedule.h"
#include "models/biofilm/film_work.h"
#include "models/biofilm/own_aerated_filters.h"

namespace velda::engine {
namespace {

using namespace checks;
using Fb = const FlowsheetBlock&;
using Pass = PassValues&;

// Stage counts beyond this cannot describe a state slice anyway.
constexpr int64_t kStageLimit = 1 << 20;

// A layout must agree with the routines registered beside it, since the start check sizes the
// state slice from bulk and film.
constexpr AeratedFilterLayout kOwn{.parameters = kOwnAeratedFilterParameters,
                                   .operations = kOwnAeratedFilterOperations,
                                   .bulk = 12,
                                   .film = 9};
// Differs from kOwn in the parameter count alone; the state slice keeps the same shape.
constexpr AeratedFilterLayout kPeriodicOwn{.parameters = kPeriodicOwnAeratedFilterParameters,
                                           .operations = kOwnAeratedFilterOperations,
                                           .bulk = 12,
                                           .film = 9};
constexpr AeratedFilterLayout kAsm1{.parameters = kAsm1AeratedFilterParameters,
                                    .operations = kAsm1AeratedFilterOperations,
                                    .bulk = 13,
                                    .film = 13};
// Two parameters longer than kAsm1 (36 against 34), for the cycle period and on-time that precede
// the kinetic values.
constexpr AeratedFilterLayout kPeriodicAsm1{.parameters = kPeriodicAsm1AeratedFilterParameters,
                                            .operations = kAsm1AeratedFilterOperations,
                                            .bulk = 13,
                                            .film = 13};

// Taking the layout as a template argument leaves a function without a layout parameter, which a
// descriptor can hold as it is.
template <const AeratedFilterLayout& layout>
bool fits(Fb fb, ProcessRecord pr) {
  return aerated_filter_fits(fb, pr, layout);
}

using Rates = void (*)(const double*, ProcessRecord, const double*, const double*, const double*,
                       double*, double*, double, double);
using PeriodicRates = void (*)(double, const double*, ProcessRecord, const double*, const double*,
                               const double*, double*, double*, double, double);
using Outlet = void (*)(double*, ProcessRecord, const double*, const double*, double, double);

// Drops the time, which these routines do not take. The routine writes its derivatives and its
// outputs through the slices, so nothing is copied back.
template <Rates rates>
void rates_of(double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
  rates(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr),
        state_slice(dy, pr), output_slice(fb, pr), v.bodVolatileSolids, v.bodBiomass);
}
// The routine gets the time from segment_time, not the raw t, because it compares it with its own
// cycle parameters.
template <PeriodicRates rates>
void periodic_rates_of(double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
  rates(segment_time(fb, t), fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
        state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr), v.bodVolatileSolids,
        v.bodBiomass);
}
// Takes no operation slice: the outlet follows from the state, the parameters and the inlet
// stream, and is written straight into the block's streams.
template <Outlet outlet>
void output_of(double, Fb fb, const double* y, ProcessRecord pr, Pass v) {
  outlet(fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr), v.bodVolatileSolids,
         v.bodBiomass);
}

}  // namespace

bool aerated_filter_fits(Fb fb, ProcessRecord pr, const AeratedFilterLayout& l) {
  if (!stream_present(fb, pr.inlet(1)) || !stream_present(fb, pr.outlet(1))) return false;
  if (!parameters_fit(fb, pr, l.parameters) || !operations_fit(fb, pr, l.operations) ||
      !outputs_fit(fb, pr, 1))
    return false;  // a short slice
  // Reading by position is allowed only from here on, after the slice lengths have been checked.
  const auto P1 = one_based(parameter_slice(fb, pr)), P2 = one_based(operation_slice(fb, pr));
  // The limit also keeps the state count below far inside 64 bits: 2^20 stages times a few hundred
  // values each.
  const int64_t nb = whole_count(P1(5), kStageLimit), np = whole_count(P1(6), kStageLimit),
                na = whole_count(P1(7), kStageLimit);
  if (nb < 0 || na < 0 || np < 1) return false;                        // no packed stage
  // Has to come before NL is cast to an integer further down, since casting a value that is not a
  // number or is out of range is undefined.
  if (!whole_in(P1(8), kMinFilmLayers, kMaxFilmLayers)) return false;  // NL outside 2..20
  // The column divides by its area, packed depth, porosity, specific surface, grain
  // diameter and film density; not a number is not positive either.
  for (double positive : {P1(1), P1(2), P2(1), P2(3), P2(4), P2(5)})
    if (!(positive > 0.0)) return false;
  if (!(P1(3) >= 0.0) || !(P1(4) >= 0.0)) return false;  // a zone depth below 0
  const int64_t NL = static_cast<int64_t>(P1(8));
  // One leading value, then a liquid block for each unpacked stage, then for each packed stage its
  // film layers, a thickness and a liquid block. For ASM1 with nb = 1, np = 4, na = 1 and NL = 5:
  // 1 + 13 * 2 + 4 * (65 + 1 + 13) = 343.
  return states_fit(fb, pr, 1 + l.bulk * (nb + na) + np * (l.film * NL + 1 + l.bulk));
}

void register_aerated_filter_models(ModelRegistry& r) {
  // Upflow filters on the own kinetics.
  r.add({.code = 2801,
         .output = output_of<UBAFZEMS>,
         .rates = rates_of<UBAFZEM>,
         .fits = fits<kOwn>,
         .fine = kFilmStates});
  // The switch positions 9 and 10 lie just behind the column's eight parameters, so they exist
  // only in the periodic layout.
  r.add({.code = 2802,
         .output = output_of<UBAFZEMS>,
         .rates = periodic_rates_of<UBAFZEMX>,
         .fits = fits<kPeriodicOwn>,
         .nextSwitch = schedule_switch<9, 10>,
         .fine = kFilmStates});
  r.add({.code = 2803,
         .output = output_of<UBAFZEMS>,
         .rates = rates_of<UBAFZEMEG1>,
         .fits = fits<kOwn>,
         .fine = kFilmStates});
  // Upflow filters on ASM1: 2811 runs the first form on the first form's layout.
  r.add({.code = 2810,
         .output = output_of<UBAFIA1S>,
         .rates = rates_of<UBAFIA1>,
         .fits = fits<kAsm1>,
         .fine = kFilmStates});
  r.add({.code = 2811,
         .output = output_of<UBAFIA1S>,
         .rates = rates_of<UBAFIA1>,
         .fits = fits<kAsm1>,
         .fine = kFilmStates});
  // The second form keeps the first form's layout and outlet; only the rate routine differs.
  r.add({.code = 2812,
         .output = output_of<UBAFIA1S>,
         .rates = rates_of<UBAFIA1EG1>,
         .fits = fits<kAsm1>,
         .fine = kFilmStates});
  // Downflow filters on the own kinetics.
  r.add({.code = 2901,
         .output = output_of<DBAFZEMS>,
         .rates = rates_of<DBAFZEM>,
         .fits = fits<kOwn>,
         .fine = kFilmStates});
  r.add({.code = 2902,
         .output = output_of<DBAFZEMS>,
         .rates = periodic_rates_of<DBAFZEMX>,
         .fits = fits<kPeriodicOwn>,
         .nextSwitch = schedule_switch<9, 10>,
         .fine = kFilmStates});
  r.add({.code = 2903,
         .output = output_of<DBAFZEMS>,
         .rates = rates_of<DBAFZEMEG1>,
         .fits = fits<kOwn>,
         .fine = kFilmStates});
  // Downflow filters on ASM1.
  r.add({.code = 2910,
         .output = output_of<DBAFIA1S>,
         .rates = rates_of<DBAFIA1>,
         .fits = fits<kAsm1>,
         .fine = kFilmStates});
  // Rates, outlet and layout change together here: the two schedule parameters shift the kinetic
  // values, so DBAFIA1S would read its nitrogen contents two places too early.
  r.add({.code = 2911,
         .output = output_of<DBAFIA1XS>,
         .rates = periodic_rates_of<DBAFIA1X>,
         .fits = fits<kPeriodicAsm1>,
         .nextSwitch = schedule_switch<9, 10>,
         .fine = kFilmStates});
  r.add({.code = 2912,
         .output = output_of<DBAFIA1S>,
         .rates = rates_of<DBAFIA1EG1>,
         .fits = fits<kAsm1>,
         .fine = kFilmStates});
}

}  // namespace velda::engine
