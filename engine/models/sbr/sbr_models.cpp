#include "models/sbr/sbr_models.h"

#include <cmath>
#include <vector>

#include "common/segment_clock.h"
#include "common/slices.h"
#include "common/unit_memory.h"
#include "models/sbr/sbr_checks.h"
#include "models/sbr/sbr_layout.h"
#include "models/sbr/sbr_outlets.h"
#include "models/sbr/sbr_tanks.h"

namespace velda::engine {
namespace {

using Fb = const FlowsheetBlock&;
using Pass = PassValues&;

// The routines receive the operations from their second value and PhaseTime beside.
const double* from_idle(Fb fb, ProcessRecord pr) { return operation_slice(fb, pr) + 1; }
double phase_time(Fb fb, ProcessRecord pr) { return operation_slice(fb, pr)[0]; }

UnitMemoryRecord* memory_of(Fb fb, ProcessRecord pr) {
  return fb.memory ? &fb.memory->of(fb.unit_number(pr)) : nullptr;
}

// The driver's side of the cycle: the event at or past the unit's next event time, and
// no leg beyond the next one. The stops are the accepted states, so the cycle count
// never depends on the integrator's trial steps.
template <int32_t code>
void cycle_event(double T, Fb fb, double* states, ProcessRecord pr, double& tStop) {
  double& next = one_based(output_slice(fb, pr))(sbr::kNextEvent);
  at_cycle_stop(T, next, tStop, [&] {
    SBRTIME(T, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(states, pr), next,
            code);
  });
}

// The next phase end of the unit's cycle after T, and for the ASM2 family the next end of
// the metal dose's window (in the cycle for ASM2D, in simulation time for the others).
template <int32_t code>
double cycle_switch(double T, Fb fb, ProcessRecord pr) {
  const auto U = one_based(static_cast<const double*>(operation_slice(fb, pr)));
  const sbr::Cycle c(T, U);
  if (!(c.L > 0.0) || !std::isfinite(c.L)) return kNoSwitch;
  // The start of the cycle that holds T (for a time before the clock's first cycle, the
  // start of that cycle, up to which the tank idles).
  const double o = T - c.tc;
  std::vector<double> at = {o, o + c.C1, o + c.C2, o + c.C3, o + c.C4, o + c.C5, o + c.C6,
                            o + c.L, o + c.L + c.C1};
  if constexpr (code >= 1703 && code <= 1707) {
    const double start = U(sbr::kStartMetal), stop = U(sbr::kStopMetal);
    if (start < stop && code == 1707) {
      for (double x : {o + start, o + stop, o + c.L + start, o + c.L + stop}) at.push_back(x);
    } else if (start < stop) {
      at.push_back(start);
      at.push_back(stop);
    }
  }
  return first_after(T, at);
}

// Own model, ASM1 and ASM3: outlets (Bv, Bb, PhaseTime).
using OutletsBv = void (*)(double, double*, ProcessRecord, const double*, const double*,
                           const double*, double, double, double);
// ASM2 family: outlets (PhaseTime, Bb), tank (PhaseTime, Bb).
using OutletsAsm2 = void (*)(double, double*, ProcessRecord, const double*, const double*,
                             const double*, double, double);
using TankAsm2 = void (*)(double, const double*, ProcessRecord, const double*, const double*,
                          const double*, double*, double*, double, double, UnitMemoryRecord*);
using TankBv = void (*)(double, const double*, ProcessRecord, const double*, const double*,
                        const double*, double*, double*, double, double, double, UnitMemoryRecord*);

template <int32_t code, OutletsAsm2 outlets, TankAsm2 tank>
void add_asm2(ModelRegistry& r) {
  r.add({.code = code,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
               outlets(segment_time(fb, t), fb.streams, pr, parameter_slice(fb, pr),
                       from_idle(fb, pr), state_slice(y, pr), phase_time(fb, pr), v.bodBiomass);
             },
         .rates =
             [](double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
               tank(segment_time(fb, t), fb.streams, pr, parameter_slice(fb, pr), from_idle(fb, pr),
                    state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr),
                    phase_time(fb, pr), v.bodBiomass, memory_of(fb, pr));
             },
         .fits = sbr_fits,
         .event = cycle_event<code>,
         .nextSwitch = cycle_switch<code>});
}

template <int32_t code, OutletsBv outlets, TankBv tank>
void add_with_bv(ModelRegistry& r) {
  r.add({.code = code,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
               outlets(segment_time(fb, t), fb.streams, pr, parameter_slice(fb, pr),
                       from_idle(fb, pr), state_slice(y, pr), v.bodVolatileSolids, v.bodBiomass,
                       phase_time(fb, pr));
             },
         .rates =
             [](double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
               tank(segment_time(fb, t), fb.streams, pr, parameter_slice(fb, pr), from_idle(fb, pr),
                    state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr),
                    v.bodVolatileSolids, v.bodBiomass, phase_time(fb, pr), memory_of(fb, pr));
             },
         .fits = sbr_fits,
         .event = cycle_event<code>,
         .nextSwitch = cycle_switch<code>});
}

}  // namespace

void register_sbr_models(ModelRegistry& r) {
  // The own model's tank takes BODOfBiomass and PhaseTime alone.
  r.add({.code = 1701,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
               SBRZEM3S(segment_time(fb, t), fb.streams, pr, parameter_slice(fb, pr),
                        from_idle(fb, pr), state_slice(y, pr), v.bodVolatileSolids, v.bodBiomass,
                        phase_time(fb, pr));
             },
         .rates =
             [](double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
               SBRZEM3(segment_time(fb, t), fb.streams, pr, parameter_slice(fb, pr),
                       from_idle(fb, pr), state_slice(y, pr), state_slice(dy, pr),
                       output_slice(fb, pr), v.bodBiomass, phase_time(fb, pr), memory_of(fb, pr));
             },
         .fits = sbr_fits,
         .event = cycle_event<1701>,
         .nextSwitch = cycle_switch<1701>});
  add_with_bv<1702, SBRIA1S, SBRIA1>(r);
  add_asm2<1703, SBRIA2S, SBRIA2>(r);
  add_asm2<1704, SBRIA2AS, SBRIA2A>(r);
  add_asm2<1705, SBRIA2BS, SBRIA2B>(r);
  add_asm2<1706, SBRIA2CS, SBRIA2C>(r);
  add_asm2<1707, SBRIA2DS, SBRIA2D>(r);
  add_with_bv<1720, SBRIA3S, SBRIA3>(r);
}

}  // namespace velda::engine
