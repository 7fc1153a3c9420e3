#include "models/biofilm/biofilm_models.h"

#include "common/settled_pools.h"
#include "common/slices.h"
#include "models/biofilm/aerated_filter_models.h"
#include "models/biofilm/asm1_fluidised_beds.h"
#include "models/biofilm/asm1_trickling_filters.h"
#include "models/biofilm/asm2_trickling_filter.h"
#include "models/biofilm/biofilm_checks.h"
#include "models/biofilm/contactor_models.h"
#include "models/biofilm/film_schedule.h"
#include "models/biofilm/own_fluidised_beds.h"
#include "models/biofilm/own_trickling_filters.h"
#include "models/biofilm/oxygenation.h"
#include "models/biofilm/simple_trickling_filter.h"

namespace velda::engine {
namespace {

using Fb = const FlowsheetBlock&;
using Pass = PassValues&;

constexpr FilmUnitLayout kOwnFilter{.parameters = kOwnFilterParameters,
                                    .operations = kOwnFilterOperations,
                                    .block = own_filter_block};
constexpr FilmUnitLayout kPeriodicOwnFilter{.parameters = kPeriodicOwnFilterParameters,
                                            .operations = kOwnFilterOperations,
                                            .block = own_filter_block};

constexpr FilmUnitLayout kAsm1Filter{.parameters = kAsm1FilterParameters,
                                     .operations = kAsm1FilterOperations,
                                     .block = asm1_filter_block};
constexpr FilmUnitLayout kPeriodicAsm1Filter{.parameters = kPeriodicAsm1FilterParameters,
                                             .operations = kAsm1FilterOperations,
                                             .block = asm1_filter_block};

constexpr FilmUnitLayout kOwnBed{.parameters = kOwnBedParameters,
                                 .operations = kOwnBedOperations,
                                 .block = own_bed_block,
                                 .leadingStates = 1};
constexpr FilmUnitLayout kPeriodicOwnBed{.parameters = kPeriodicOwnBedParameters,
                                         .operations = kOwnBedOperations,
                                         .block = own_bed_block,
                                         .leadingStates = 1};

constexpr FilmUnitLayout kAsm1Bed{.parameters = kAsm1BedParameters,
                                  .operations = kAsm1BedOperations,
                                  .block = asm1_bed_block,
                                  .leadingStates = 1};
constexpr FilmUnitLayout kPeriodicAsm1Bed{.parameters = kPeriodicAsm1BedParameters,
                                          .operations = kAsm1BedOperations,
                                          .block = asm1_bed_block,
                                          .leadingStates = 1};

constexpr FilmUnitLayout kAsm2Filter{.parameters = kAsm2FilterParameters,
                                     .operations = kAsm1FilterOperations,
                                     .block = asm2_filter_block};

template <const FilmUnitLayout& layout>
bool film_fits(Fb fb, ProcessRecord pr) {
  return film_filter_fits(fb, pr, layout);
}
template <const FilmUnitLayout& layout>
bool bed_fits_of(Fb fb, ProcessRecord pr) {
  return bed_fits(fb, pr, layout);
}

using BedRates = void (*)(const double*, ProcessRecord, const double*, const double*, const double*,
                          double*, double*, double, double);

template <BedRates rates>
void bed_rates(double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
  rates(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr),
        state_slice(dy, pr), output_slice(fb, pr), v.bodVolatileSolids, v.bodBiomass);
}

using FilterOutlet = void (*)(double*, ProcessRecord, const double*, const double*, double, double);

template <FilterOutlet outlet>
void filter_output(double, Fb fb, const double* y, ProcessRecord pr, Pass v) {
  outlet(fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr), v.bodVolatileSolids,
         v.bodBiomass);
}

using FilterRates = void (*)(const double*, ProcessRecord, const double*, const double*,
                             const double*, double*, double, double);

template <FilterRates rates>
void filter_rates(double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
  rates(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr),
        state_slice(dy, pr), v.bodVolatileSolids, v.bodBiomass);
}

}  // namespace

void register_biofilm_models(ModelRegistry& r) {
  register_aerated_filter_models(r);
  // The simple trickling filter: a deep film of fixed contents.
  r.add({.code = 301,
         .output = filter_output<BFIL1S>,
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
               BFIL1(fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr),
                     state_slice(dy, pr), output_slice(fb, pr), v.bodBiomass, v.ambientTemperature);
             },
         .fits = simple_filter_fits});
  // Trickling filters on the own kinetics.
  r.add({.code = 302,
         .output = filter_output<BFILZEMS>,
         .rates = filter_rates<BFILZEM>,
         .fits = film_fits<kOwnFilter>,
         .fine = kFilmStates});
  r.add({.code = 304,
         .output = filter_output<BFILZEMS>,
         .rates = filter_rates<BFILZEMEG1>,
         .fits = film_fits<kOwnFilter>,
         .fine = kFilmStates});
  r.add({.code = 307,
         .output = filter_output<BFILZEMS>,
         .rates =
             [](double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
               BFILZEMX(segment_time(fb, t), fb.streams, pr, parameter_slice(fb, pr),
                        operation_slice(fb, pr), state_slice(y, pr), state_slice(dy, pr),
                        v.bodVolatileSolids, v.bodBiomass);
             },
         .fits = film_fits<kPeriodicOwnFilter>,
         .nextSwitch = schedule_switch<8, 9>,
         .fine = kFilmStates});
  // Trickling filters on ASM1.
  r.add({.code = 303,
         .output = filter_output<BFILIA1S>,
         .rates = filter_rates<BFILIA1>,
         .fits = film_fits<kAsm1Filter>,
         .fine = kFilmStates});
  r.add({.code = 305,
         .output = filter_output<BFILIA1S>,
         .rates = filter_rates<BFILIA1EG1>,
         .fits = film_fits<kAsm1Filter>,
         .fine = kFilmStates});
  r.add({.code = 308,
         .output = filter_output<BFILIA1XS>,
         .rates =
             [](double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
               BFILIA1X(segment_time(fb, t), fb.streams, pr, parameter_slice(fb, pr),
                        operation_slice(fb, pr), state_slice(y, pr), state_slice(dy, pr),
                        v.bodVolatileSolids, v.bodBiomass);
             },
         .fits = film_fits<kPeriodicAsm1Filter>,
         .nextSwitch = schedule_switch<5, 6>,
         .fine = kFilmStates});
  // The trickling filter on ASM2.
  r.add({.code = 320,
         .output = filter_output<BFILIA2S>,
         .rates = filter_rates<BFILIA2EG1>,
         .fits = film_fits<kAsm2Filter>,
         .bands = settled_pool_corners,
         .fine = kFilmStates});
  // Fluidised beds on the own kinetics.
  r.add({.code = 3001,
         .output = filter_output<BFBZEMS>,
         .rates = bed_rates<BFBZEM>,
         .fits = bed_fits_of<kOwnBed>,
         .fine = kFilmStates});
  r.add({.code = 3002,
         .output = filter_output<BFBZEMS>,
         .rates =
             [](double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
               BFBZEMX(segment_time(fb, t), fb.streams, pr, parameter_slice(fb, pr),
                       operation_slice(fb, pr), state_slice(y, pr), state_slice(dy, pr),
                       output_slice(fb, pr), v.bodVolatileSolids, v.bodBiomass);
             },
         .fits = bed_fits_of<kPeriodicOwnBed>,
         .nextSwitch = schedule_switch<7, 8>,
         .fine = kFilmStates});
  r.add({.code = 3003,
         .output = filter_output<BFBZEMS>,
         .rates = bed_rates<BFBZEMEG1>,
         .fits = bed_fits_of<kOwnBed>,
         .fine = kFilmStates});
  // Fluidised beds on ASM1.
  r.add({.code = 3010,
         .output = filter_output<BFBIA1S>,
         .rates = bed_rates<BFBIA1>,
         .fits = bed_fits_of<kAsm1Bed>,
         .fine = kFilmStates});
  r.add({.code = 3011,
         .output = filter_output<BFBIA1XS>,
         .rates =
             [](double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
               BFBIA1X(segment_time(fb, t), fb.streams, pr, parameter_slice(fb, pr),
                       operation_slice(fb, pr), state_slice(y, pr), state_slice(dy, pr),
                       output_slice(fb, pr), v.bodVolatileSolids, v.bodBiomass);
             },
         .fits = bed_fits_of<kPeriodicAsm1Bed>,
         .nextSwitch = schedule_switch<7, 8>,
         .fine = kFilmStates});
  r.add({.code = 3012,
         .output = filter_output<BFBIA1S>,
         .rates = bed_rates<BFBIA1EG1>,
         .fits = bed_fits_of<kAsm1Bed>,
         .fine = kFilmStates});
  // Oxygenation units: 3051 has no states and no derivative routine.
  r.add({.code = 3051,
         .output = [](double, Fb fb, const double*, ProcessRecord pr,
                      Pass) { OXYGEN1S(fb.streams, pr, operation_slice(fb, pr)); },
         .fits = oxygenation1_fits});
  r.add({.code = 3052,
         .output = [](double, Fb fb, const double* y, ProcessRecord pr,
                      Pass) { OXYGEN2S(fb.streams, pr, state_slice(y, pr)); },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               OXYGEN2(fb.streams, pr, operation_slice(fb, pr), state_slice(y, pr),
                       state_slice(dy, pr));
             },
         .fits = oxygenation2_fits});
  register_contactor_models(r);
}

}  // namespace velda::engine
