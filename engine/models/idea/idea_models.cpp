#include "models/idea/idea_models.h"

#include <cmath>

#include "common/segment_clock.h"
#include "common/slices.h"
#include "common/unit_memory.h"
#include "models/batch/sbr_models.h"
#include "models/idea/idea_checks.h"
#include "models/idea/idea_cycle.h"
#include "models/idea/idea_layout.h"
#include "models/idea/idea_outlets.h"
#include "models/idea/idea_tanks.h"

namespace velda::engine {
namespace {

using namespace idea;
using Fb = const FlowsheetBlock&;
using Pass = PassValues&;

// What the unit committed at the driver's last stop; nullptr without a run's store.
const CycleMemory* committed(Fb fb, ProcessRecord pr) {
  if (!fb.memory) return nullptr;
  UnitMemoryRecord& r = fb.memory->of(fb.unit_number(pr));
  return r.ideaSeeded ? &r.ideaCycle : nullptr;
}

// Where an evaluation leaves its process terms; nullptr without a run's store.
BatchTerms* terms_of(Fb fb, ProcessRecord pr) {
  return fb.memory ? &fb.memory->of(fb.unit_number(pr)).batchTerms : nullptr;
}

// The metal dose's slot in the operations of the ASM2 family (0: the unit doses nothing).
template <int32_t code>
int dose_of(Fb fb, ProcessRecord pr) {
  if constexpr (code >= 2053 && code <= 2057) {
    const int K = whole_number(one_based(operation_slice(fb, pr))(kEntries));
    return dose_slot(K, whole_number(one_based(parameter_slice(fb, pr))(kStages)));
  }
  return 0;
}

// At a stop, from accepted states: the cycle event when it is due, then a storm cycle's
// start when the tank has reached its storm volume in a fill phase. The output slots
// mirror what is committed; evaluations read the run's copy, which no trial step touches.
template <int32_t code>
void cycle_event(double T, Fb fb, double* states, ProcessRecord pr, double& tStop) {
  double* X = output_slice(fb, pr);
  UnitMemoryRecord scratch;
  UnitMemoryRecord& r = unit_memory(fb, pr, scratch);
  if (!r.ideaSeeded) {
    r.ideaCycle = cycle_from_outputs(X);
    r.ideaSeeded = true;
  }
  CycleMemory& c = r.ideaCycle;
  const double* P1 = parameter_slice(fb, pr);
  const double* P2 = operation_slice(fb, pr);
  double* Y = state_slice(states, pr);
  // The segment that ends here, in the phase its end belongs to, leaves its settling
  // reference before the event moves the cycle on.
  const auto RC = fb.rc();
  if (commit_settling_reference(T, P1, P2, Y,
                                fb.realControl ? RC(VELDA_RC_BOD_VOLATILE_SOLIDS) : 0.0,
                                fb.realControl ? RC(VELDA_RC_BOD_BIOMASS) : 0.0, code, c))
    one_based(X)(kSolidsReference) = c.solidsReference;
  at_cycle_stop(T, c.nextEvent, tStop, [&] {
    IDEATIME(T, P1, P2, Y, c.nextEvent, c.dayStart, code, c.stormFlag, c.stormStart);
    start_storm(T, P1, P2, Y[0], c);
  });
  // The segment after T decides its settling boundaries here, in the phase just inside it.
  const double clock = next_switch(T, P2, c, dose_of<code>(fb, pr));
  decide_boundaries(T, std::isfinite(clock) ? 0.5 * (T + clock) : T + 1e-6, P1, P2, Y,
                    fb.realControl ? RC(VELDA_RC_BOD_VOLATILE_SOLIDS) : 0.0,
                    fb.realControl ? RC(VELDA_RC_BOD_BIOMASS) : 0.0, code, c);
  const auto O = one_based(X);
  O(kNextEvent) = c.nextEvent;
  O(kDayStart) = c.dayStart;
  O(kStormFlag) = c.stormFlag;
  O(kStormStart) = c.stormStart;
}

// The next switch of the unit's regime after T, from what its last event committed, or
// where its settling brings a layer to the hindered threshold.
template <int32_t code>
double cycle_switch(double T, Fb fb, const double*, ProcessRecord pr) {
  UnitMemoryRecord scratch;
  const UnitMemoryRecord& r = unit_memory(fb, pr, scratch);
  const CycleMemory c = r.ideaSeeded ? r.ideaCycle : cycle_from_outputs(output_slice(fb, pr));
  const double x = next_switch(T, operation_slice(fb, pr), c, dose_of<code>(fb, pr));
  double next = x;
  for (double s : {c.hinderedDecided ? c.hinderedSwitch : kNoSwitch, c.hinderedChanged}) {
    if (s > T && s < next) next = s;
  }
  return next;
}

// Every state of the tank's slice held to a relative tolerance of at most 1e-3, its
// absolute one shrunk in proportion. An unaerated fill or settle takes a block's oxygen
// down at its full uptake rate until the uptake switches off within its half-saturation
// constant. A method's error estimate is a mean over the tank's several hundred states
// (a block of some twenty to thirty values for each mixed stage and each layer), so one
// block's error counts for a twentieth of itself: at the 1e-2 absolute tolerance of a new
// run the Krylov method let a block's oxygen overshoot 0 by several hundredths, and below
// 0 nothing takes it back (its uptake is off, and in a settle no feed or air reaches the
// layers), so the decant drew it. Held ten times finer, the overshoot stays within the
// run's own tolerance; a hundred times finer was more than the Krylov method could meet
// on the ASM2 family over two days.
// The volume (state 1) is held to a relative 1e-6: from a decant's opening its weir passes
// the feed over a head of a few centimetres, the volume's small excess over the weir's
// crest, and the flow goes as that head to the power 1.5. At the run's 1e-3 a tank of
// 10,000 m3 could err by 10 m3 of its 60 m3 above the crest, and DVODE's decant read 812.7
// m3/h in the hour after the decant opened where it passes the 768.6 fed; at 1e-6 the
// head errs by under a thousandth of itself.
constexpr FineStates kTankStates{.first = 1,
                                 .last = 1 << 30,
                                 .relative = 1e-3,
                                 .finestFirst = 1,
                                 .finestLast = 1,
                                 .finest = 1e-6};

// A tank's states that cannot go below 0: every block's components, not the volume and
// temperature ahead of the blocks, what a block carries beyond its model's contents (less
// than they imply where a feed's inerts bring less) nor the fill phases' controller
// integrals after them. Named so, a stiff method takes again shorter a step that overshoots
// one below 0: as an unaerated fill or a settle runs a block's oxygen out, its uptake
// switches off within the half-saturation constant, the method's error estimate sees the
// state through that fast uptake and passed steps that ended it below 0 by ten and more of
// its absolute tolerance, where nothing takes it back up; the decant drew it so, at
// -0.003 to -0.03 g/m3 on DVODE at 1e-3 and -8e-6 on RADAU at 1e-7.
constexpr NonNegativeStates tank_components(const Model& m) {
  return {.first = 3, .period = m.stride, .kept = m.components};
}

template <int32_t code, auto outlets, auto tank>
void add(ModelRegistry& r) {
  r.add({.code = code,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
               outlets(segment_time(fb, t), fb.streams, pr, parameter_slice(fb, pr),
                       operation_slice(fb, pr), state_slice(y, pr), output_slice(fb, pr),
                       v.bodVolatileSolids, v.bodBiomass, committed(fb, pr));
             },
         .rates =
             [](double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
               tank(segment_time(fb, t), fb.streams, pr, parameter_slice(fb, pr),
                    operation_slice(fb, pr), state_slice(y, pr), state_slice(dy, pr),
                    output_slice(fb, pr), v, committed(fb, pr), terms_of(fb, pr));
             },
         .fits = idea_fits,
         .event = cycle_event<code>,
         .nextSwitch = cycle_switch<code>,
         .fine = kTankStates,
         .nonnegative = tank_components(*model_of(code))});
}

// The rate dispatch's argument orders: ASM1, ASM3 and the own model take both factors.
void asm1_tank(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, double* DY, double* X, Pass v, const CycleMemory* c,
               BatchTerms* terms) {
  IDEAIA1(t, S, pr, P1, P2, Y, DY, X, v.bodVolatileSolids, v.bodBiomass, c, terms);
}
void asm3_tank(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, double* DY, double* X, Pass v, const CycleMemory* c,
               BatchTerms* terms) {
  IDEAIA3(t, S, pr, P1, P2, Y, DY, X, v.bodVolatileSolids, v.bodBiomass, c, terms);
}
void own_tank(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, Pass v, const CycleMemory* c, BatchTerms*) {
  IDEAZEM3(t, S, pr, P1, P2, Y, DY, X, v.bodVolatileSolids, v.bodBiomass, c);
}

// The ASM2 family takes BODOfBiomass alone, in its output and its rate routines.
template <auto outlets>
void asm2_outlets(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
                  const double* Y, double* X, double, double Bb, const CycleMemory* c) {
  outlets(t, S, pr, P1, P2, Y, X, Bb, c);
}
template <auto tank>
void asm2_tank(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, double* DY, double* X, Pass v, const CycleMemory* c,
               BatchTerms* terms) {
  tank(t, S, pr, P1, P2, Y, DY, X, v.bodBiomass, c, terms);
}

}  // namespace

void register_idea_models(ModelRegistry& r) {
  add<2051, IDEAZEM3S, own_tank>(r);
  add<2052, IDEAIA1S, asm1_tank>(r);
  add<2070, IDEAIA3S, asm3_tank>(r);
  add<2053, asm2_outlets<IDEAIA2S>, asm2_tank<IDEAIA2>>(r);
  add<2054, asm2_outlets<IDEAIA2AS>, asm2_tank<IDEAIA2A>>(r);
  add<2055, asm2_outlets<IDEAIA2BS>, asm2_tank<IDEAIA2B>>(r);
  add<2056, asm2_outlets<IDEAIA2CS>, asm2_tank<IDEAIA2C>>(r);
  add<2057, asm2_outlets<IDEAIA2DS>, asm2_tank<IDEAIA2D>>(r);
}

}  // namespace velda::engine
