#include "models/biofilm/contactor_models.h"

#include "common/slices.h"
#include "models/biofilm/asm1_contactors.h"
#include "models/biofilm/contactor_checks.h"
#include "models/biofilm/contactor_outlets.h"
#include "models/biofilm/film_schedule.h"
#include "models/biofilm/own_contactors.h"

namespace velda::engine {
namespace {

using Fb = const FlowsheetBlock&;
using Pass = PassValues&;

constexpr ContactorSlices kOwnRotating{kOwnContactorParameters, kOwnRotatingOperations,
                                       own_contactor_block};
constexpr ContactorSlices kOwnRotatingScheduled{kScheduledOwnContactorParameters,
                                                kOwnRotatingOperations, own_contactor_block};
constexpr ContactorSlices kOwnSubmerged{kOwnContactorParameters, kOwnSubmergedOperations,
                                        own_contactor_block};
constexpr ContactorSlices kOwnSubmergedScheduled{kScheduledOwnContactorParameters,
                                                 kOwnSubmergedOperations, own_contactor_block};
constexpr ContactorSlices kAsm1Rotating{kAsm1ContactorParameters, kAsm1RotatingOperations,
                                        asm1_contactor_block};
// The scheduled forms read the 37-value slice: a 35-value one (the first form's) would
// give the schedule two kinetic constants and the kinetics two values past the slice.
constexpr ContactorSlices kAsm1RotatingScheduled{kScheduledAsm1ContactorParameters,
                                                 kAsm1RotatingOperations, asm1_contactor_block};
constexpr ContactorSlices kAsm1Submerged{kAsm1ContactorParameters, kAsm1SubmergedOperations,
                                         asm1_contactor_block};
constexpr ContactorSlices kAsm1SubmergedScheduled{kScheduledAsm1ContactorParameters,
                                                  kAsm1SubmergedOperations, asm1_contactor_block};

template <const ContactorSlices& slices>
bool fits(Fb fb, ProcessRecord pr) {
  return contactor_fits(fb, pr, slices);
}

using Rates = void (*)(const double*, ProcessRecord, const double*, const double*, const double*,
                       double*, double, double);
using TimedRates = void (*)(double, const double*, ProcessRecord, const double*, const double*,
                            const double*, double*, double, double);

template <Rates routine>
void rates(double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
  routine(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr),
          state_slice(dy, pr), v.bodVolatileSolids, v.bodBiomass);
}
template <TimedRates routine>
void timed_rates(double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
  routine(segment_time(fb, t), fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
          state_slice(y, pr), state_slice(dy, pr), v.bodVolatileSolids, v.bodBiomass);
}

using OwnOutlet = void (*)(double*, ProcessRecord, const double*, const double*, double, double);
using Asm1Outlet = void (*)(double*, ProcessRecord, const double*, const double*, double, double,
                            int);

template <OwnOutlet outlet>
void own_output(double, Fb fb, const double* y, ProcessRecord pr, Pass v) {
  outlet(fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr), v.bodVolatileSolids,
         v.bodBiomass);
}
template <Asm1Outlet outlet, int iXB>
void asm1_output(double, Fb fb, const double* y, ProcessRecord pr, Pass v) {
  outlet(fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr), v.bodVolatileSolids,
         v.bodBiomass, iXB);
}

// The biomass nitrogen content: the 24th kinetic value, from P1(10) or, scheduled, P1(12).
constexpr int kIXB = 33, kScheduledIXB = 35;

}  // namespace

void register_contactor_models(ModelRegistry& r) {
  // Rotating contactors on the own kinetics.
  r.add({.code = 3101,
         .output = own_output<RBCZEMS>,
         .rates = rates<RBCZEM>,
         .fits = fits<kOwnRotating>});
  r.add({.code = 3102,
         .output = own_output<RBCZEMS>,
         .rates = timed_rates<RBCZEMX>,
         .fits = fits<kOwnRotatingScheduled>,
         .nextSwitch = schedule_switch<10, 11>});
  r.add({.code = 3103,
         .output = own_output<RBCZEMS>,
         .rates = rates<RBCZEMEG1>,
         .fits = fits<kOwnRotating>});
  // Rotating contactors on ASM1.
  r.add({.code = 3110,
         .output = asm1_output<RBCIA1S, kIXB>,
         .rates = rates<RBCIA1>,
         .fits = fits<kAsm1Rotating>});
  r.add({.code = 3111,
         .output = asm1_output<RBCIA1S, kScheduledIXB>,
         .rates = timed_rates<RBCIA1X>,
         .fits = fits<kAsm1RotatingScheduled>,
         .nextSwitch = schedule_switch<10, 11>});
  r.add({.code = 3112,
         .output = asm1_output<RBCIA1S, kIXB>,
         .rates = rates<RBCIA1EG1>,
         .fits = fits<kAsm1Rotating>});
  // Submerged contactors on the own kinetics.
  r.add({.code = 3201,
         .output = own_output<SBCZEMS>,
         .rates = rates<SBCZEM>,
         .fits = fits<kOwnSubmerged>});
  r.add({.code = 3202,
         .output = own_output<SBCZEMS>,
         .rates = timed_rates<SBCZEMX>,
         .fits = fits<kOwnSubmergedScheduled>,
         .nextSwitch = schedule_switch<10, 11>});
  r.add({.code = 3203,
         .output = own_output<SBCZEMS>,
         .rates = rates<SBCZEMEG1>,
         .fits = fits<kOwnSubmerged>});
  // Submerged contactors on ASM1.
  r.add({.code = 3210,
         .output = asm1_output<SBCIA1S, kIXB>,
         .rates = rates<SBCIA1>,
         .fits = fits<kAsm1Submerged>});
  r.add({.code = 3211,
         .output = asm1_output<SBCIA1S, kScheduledIXB>,
         .rates = timed_rates<SBCIA1X>,
         .fits = fits<kAsm1SubmergedScheduled>,
         .nextSwitch = schedule_switch<10, 11>});
  r.add({.code = 3212,
         .output = asm1_output<SBCIA1S, kIXB>,
         .rates = rates<SBCIA1EG1>,
         .fits = fits<kAsm1Submerged>});
}

}  // namespace velda::engine
