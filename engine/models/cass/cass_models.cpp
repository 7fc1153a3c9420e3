#include "models/cass/cass_models.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/model_descriptor.h"
#include "common/segment_clock.h"
#include "common/settled_pools.h"
#include "common/slices.h"
#include "common/unit_memory.h"
#include "models/batch/sbr_settling.h"
#include "models/cass/cass_checks.h"
#include "models/cass/cass_events.h"
#include "models/cass/cass_layout.h"
#include "models/cass/cass_outlets.h"
#include "models/cass/cass_tanks.h"

namespace velda::engine {
namespace {

using Fb = const FlowsheetBlock&;
using Pass = PassValues&;

UnitMemoryRecord* memory_of(Fb fb, ProcessRecord pr) {
  return fb.memory ? &fb.memory->of(fb.unit_number(pr)) : nullptr;
}

// The cycle's start as the last event committed it: trial evaluations may see a copy of
// the outputs, the run's memory holds the accepted clock.
const double* committed_start(Fb fb, ProcessRecord pr) {
  const UnitMemoryRecord* mem = memory_of(fb, pr);
  return mem && mem->cyclicClock ? &mem->cyclicStart : nullptr;
}

template <int32_t code>
double cycle_switch(double T, Fb fb, const double*, ProcessRecord pr);

// In a settle, from the accepted states at the stop T: which settling boundaries of each
// layered stage the layer below limits, kept for the segment that follows, and when the
// settling brings the first of those layers to the hindered threshold.
template <int32_t code>
void decide_boundaries(double T, Fb fb, const double* states, ProcessRecord pr) {
  UnitMemoryRecord* mem = memory_of(fb, pr);
  if (!mem) return;
  const HinderedDecision decision(*mem, T);
  const std::vector<signed char>& before = decision.before();
  const auto P1 = one_based(static_cast<const double*>(parameter_slice(fb, pr)));
  const auto U = one_based(static_cast<const double*>(operation_slice(fb, pr)));
  const cass::Shape sh(parameter_slice(fb, pr));
  const cass::Model* m = cass::model_of(code);
  const double clock = cycle_switch<code>(T, fb, states, pr);
  const double inside = std::isfinite(clock) ? 0.5 * (T + clock) : T + 1.0;
  const double tc =
      inside -
      (mem->cyclicClock ? mem->cyclicStart : one_based(output_slice(fb, pr))(cass::kCycleStart));
  if (!m || tc < U(cass::kSettleStart) || sh.M >= sh.N || sh.V < 2) return;
  const double* Y = state_slice(states, pr);
  const double* fv = P1.at(cass::fraction_slot(*m));
  const auto RC = fb.rc();
  const double Bv = fb.realControl ? RC(VELDA_RC_BOD_VOLATILE_SOLIDS) : 0.0;
  const double Bb = fb.realControl ? RC(VELDA_RC_BOD_BIOMASS) : 0.0;
  const size_t count = static_cast<size_t>((sh.N - sh.M) * (sh.V - 1));
  mem->hinderedBoundaries.assign(count, 0);
  const bool history =
      before.size() == count && mem->hinderedExcess.size() == count && T > mem->hinderedAt;
  const std::vector<double> previous = history ? mem->hinderedExcess : std::vector<double>();
  mem->hinderedExcess.assign(count, 0.0);
  double span = kNoSwitch;
  for (int k = sh.M + 1; k <= sh.N; ++k) {
    const double f = fv[k - 1];
    const double* top = Y + 2 + (cass::cell(sh.M, sh.V, k, 1) - 1) * m->stride;
    span = std::min(span, batch_hindered_switch(
                              m->kinetics, sh.V, f * Y[0], f * P1(cass::kMaxVolume),
                              f * P1(cass::kArea), P1.at(cass::kSettling), top, mem->cyclicSolids,
                              Bv, Bb, mem->hinderedBoundaries.data() + (k - sh.M - 1) * (sh.V - 1),
                              mem->hinderedExcess.data() + (k - sh.M - 1) * (sh.V - 1),
                              history ? previous.data() + (k - sh.M - 1) * (sh.V - 1) : nullptr,
                              T - mem->hinderedAt, m->carried > 0));
  }
  mem->hinderedAt = T;
  mem->hinderedSwitch = T + span;
}

double volume_near(Fb fb, ProcessRecord pr) {
  return cass_volume_near(one_based(parameter_slice(fb, pr))(cass::kMaxVolume));
}

const CassVolumeSwitches* switches_in_force(Fb fb, ProcessRecord pr, CassVolumeSwitches& sw);

// From the accepted states at the stop T, with the surface in layer `surface` and the volume
// moving at `rate` through the segment up to `end`: for each layered stage, whether its top
// layer takes its up-flow in the exchange and whether it passes solids down in the
// settling, both kept for the segment (a top layer thinner than one second of either flow
// takes or passes none), and the time from T until the volume brings the first of them to
// change, on its level itself: the segment that follows starts on the other side.
template <int32_t code>
double decide_thin_tops(double T, Fb fb, const double* states, ProcessRecord pr, int surface,
                        double rate, double near, double end) {
  UnitMemoryRecord* mem = memory_of(fb, pr);
  const auto P1 = one_based(static_cast<const double*>(parameter_slice(fb, pr)));
  const cass::Shape sh(parameter_slice(fb, pr));
  const cass::Model* m = cass::model_of(code);
  const auto RC = fb.rc();
  const double Bv = fb.realControl ? RC(VELDA_RC_BOD_VOLATILE_SOLIDS) : 0.0;
  const double Bb = fb.realControl ? RC(VELDA_RC_BOD_BIOMASS) : 0.0;
  const double* Y = state_slice(states, pr);
  const double* fv = P1.at(cass::fraction_slot(*m));
  const double maxVolume = P1(cass::kMaxVolume), Vol = Y[0];
  // The surface layer's volume, as the segment moves it.
  const double Vu = Vol - (sh.V - surface) * maxVolume / sh.V;
  // The outlets and one evaluation of the segment's own, on copies of the streams.
  SegmentWindow segment{true, T, end};
  FlowsheetBlock own = fb;
  std::vector<double> streams(fb.streams, fb.streams + int64_t{kStreamLength} * fb.nStreams);
  own.streams = streams.data();
  own.segment = &segment;
  PassValues pass;
  pass.bodVolatileSolids = Bv, pass.bodBiomass = Bb;
  if (const ModelDescriptor* d = model_descriptor(code); d && d->output)
    d->output(T, own, states, pr, pass);
  CassVolumeSwitches held;
  const CassVolumeSwitches* in = switches_in_force(own, pr, held);
  if (in) held = *in;
  held.thin = nullptr;  // the thresholds themselves, whatever the last stop kept
  double thin[cass::kMaxStages];
  cass_thin_tops(code, segment_time(own, T), own.streams, pr, parameter_slice(fb, pr),
                 operation_slice(fb, pr), Y, output_slice(fb, pr), Bv, Bb, mem,
                 in ? &held : nullptr, thin);
  std::vector<signed char> decided(static_cast<size_t>(2 * (sh.N - sh.M)), 1);
  double span = kNoSwitch;
  for (int k = sh.M + 1; k <= sh.N; ++k) {
    const double f = fv[k - 1];
    const double* top = Y + 2 + (cass::cell(sh.M, sh.V, k, 1) - 1) * m->stride;
    const double cut = batch_top_cut(m->kinetics, sh.V, f * Vol, f * maxVolume, f * P1(cass::kArea),
                                     P1.at(cass::kSettling), top, mem->cyclicSolids, Bv, Bb,
                                     surface, 0.0, m->carried > 0);
    const double levels[2] = {thin[k - sh.M - 1], cut / f};
    for (int i = 0; i < 2; ++i) {
      const double x = levels[i];
      if (!std::isfinite(x) || !(x > 0.0)) continue;
      // On its level (within `near`), the side the volume moves to.
      const double at = std::fabs(Vu - x) <= near ? x + std::copysign(2.0 * near, rate) : Vu;
      decided[static_cast<size_t>(2 * (k - sh.M - 1) + i)] = at > x ? 1 : 0;
      if (rate < 0.0 ? x < Vu - near : x > Vu + near) span = std::min(span, (x - Vu) / rate);
    }
  }
  mem->cyclicThin = std::move(decided);
  return span;
}

// From the accepted states at the stop T: the volume switches of the outlets for the
// segment that follows (which windows are open is the segment's own, read just inside it),
// and when the volume, moving at the net flow that those switches and the open windows
// give, brings the next of them to its level. Each is aimed just past its level (at least
// a microsecond of the flow), so that a stop is never followed by ever shorter ones; from
// the settle on, the surface layer and the top layer's thin-layer rules are held for the
// segment, whose end is then on the level where they change.
template <int32_t code>
void decide_volume_switches(double T, Fb fb, const double* states, ProcessRecord pr) {
  UnitMemoryRecord* mem = memory_of(fb, pr);
  if (!mem) return;
  const auto P1 = one_based(static_cast<const double*>(parameter_slice(fb, pr)));
  const auto U = one_based(static_cast<const double*>(operation_slice(fb, pr)));
  const double clock = cycle_switch<code>(T, fb, states, pr);
  const double inside = std::isfinite(clock) ? 0.5 * (T + clock) : T + 1.0;
  const double tc = inside - mem->cyclicStart, tcT = T - mem->cyclicStart;
  const double Vol = state_slice(states, pr)[0];
  CassVolumeSwitches sw =
      cass_volume_switches(code, tc, parameter_slice(fb, pr), operation_slice(fb, pr), Vol, tcT);
  mem->cyclicVolumeSwitch = kNoSwitch;
  // The decision kept for the segment, a switch where it differs from the last.
  const auto commit = [&] {
    if (std::isfinite(mem->cyclicSwitchesAt) &&
        (sw.overflow != mem->cyclicOverflow || sw.decant != mem->cyclicDecant ||
         sw.waste != mem->cyclicWaste || sw.surface != mem->cyclicSurface ||
         sw.decantDraw != mem->cyclicDecantDraw || sw.wasteDraw != mem->cyclicWasteDraw ||
         sw.empty != mem->cyclicEmpty))
      mem->cyclicSwitchChanged = T;
    mem->cyclicSwitchesAt = T;
    mem->cyclicOverflow = sw.overflow, mem->cyclicDecant = sw.decant, mem->cyclicWaste = sw.waste;
    mem->cyclicSurface = sw.surface;
    mem->cyclicDecantDraw = sw.decantDraw, mem->cyclicWasteDraw = sw.wasteDraw;
    mem->cyclicEmpty = sw.empty;
  };
  if (!std::isfinite(Vol)) {
    commit();
    return;
  }
  const auto in = [&](int start, int stop) { return U(start) <= tc && tc < U(stop); };
  const cass::Shape sh(parameter_slice(fb, pr));
  const int N = sh.N;
  const double* inlet = fb.streams + int64_t{kStreamLength} * (pr.inlet(1) - 1);
  const bool takes = !(tc < U(cass::kInflowStart) || tc > U(cass::kInflowStop));
  const double Qin = takes ? inlet[kFlow - 1] : 0.0;
  const bool before = tc < U(cass::kDecantStart);
  const double flow = in(cass::kDecantStart, cass::kDecantStop) ? U(cass::kDecantFlow) : 0.0;
  const bool wasting = in(cass::kWasteStart, cass::kWasteStop) && U(cass::kWasteFlow) > 0.0;
  const double near = volume_near(fb, pr);
  // A draw that something comes in to beyond the outlets before it (the decant's the feed,
  // the waste's what the decant leaves of it) holds the tank on its floor by its smooth law,
  // passing that inflow. One that nothing comes in to draws its whole flow to the floor,
  // where the segment ends, and none from there on: its law would bring the volume to the
  // floor only in the limit, with a flow that an integrator's error in the volume decides,
  // and a step past the floor would leave the volume below it.
  const auto decide_draw = [&](double floor, double rate, double feed, signed char& mode) {
    mode = cass_draw_mode(Vol, floor, feed, near);
    return cass_drawn(mode, Vol, floor, rate, feed);
  };
  double Qd = 0.0;
  if (before && sw.overflow) Qd = Qin;
  if (!before && flow > 0.0 && sw.decant)
    Qd = decide_draw(P1(cass::kMinVolume), flow, Qin, sw.decantDraw);
  const double Qw = wasting && sw.waste ? decide_draw(U(cass::kWasteVolume), U(cass::kWasteFlow),
                                                      Qin - Qd, sw.wasteDraw)
                                        : 0.0;
  double Qm = 0.0;
  if constexpr (code >= 2003 && code <= 2007) {
    if (in(cass::start_metal(N), cass::stop_metal(N))) Qm = U(cass::qmetal(N));
  }
  const double r = Qin - Qd - Qw + Qm;
  sw.empty = !(Vol > near) && !(r > 0.0);
  double span = kNoSwitch;
  // A whole draw ends on its floor itself: the volume falls at the segment's own constant
  // rate, so the stop finds it there within `near` and the draw stops, never below it.
  for (const auto& [mode, floor] : {std::pair{sw.decantDraw, P1(cass::kMinVolume)},
                                    std::pair{sw.wasteDraw, U(cass::kWasteVolume)}}) {
    if (mode == 1 && r < 0.0) span = std::min(span, (Vol - std::max(floor, 0.0)) / -r);
  }
  // A level g = 0 that the switch holds on while g >= 0, moving at rate. A stop that finds
  // the tank just past the level and the flow taking it straight back is on a level that
  // the flows on both sides hold it at (a full tank that wastes while it fills: its
  // overflow lets the level fall, the feed brings it back): the way back is aimed a
  // hundred times further, so that holding the level costs a stop for every 1e-4 h of the
  // flow, not for every microsecond.
  const auto level = [&](double g, double rate) {
    if (!std::isfinite(g) || !std::isfinite(rate) || rate == 0.0) return;
    const double fine = std::max(near, 1e-6 * std::fabs(rate));
    const bool back = (g >= 0.0) == (rate < 0.0) && std::fabs(g) <= 10.0 * fine;
    const double aim = back ? 100.0 * fine : fine;
    if (g >= 0.0 && rate < 0.0) span = std::min(span, (g + aim) / -rate);
    if (g < 0.0 && rate > 0.0) span = std::min(span, (aim - g) / rate);
  };
  if (before) level(Vol - P1(cass::kMaxVolume), r);
  if (flow > 0.0) {
    if constexpr (code == 2002)
      level(Vol - P1(cass::kMaxVolume) + flow * (tcT - U(cass::kDecantStart)), r + flow);
  }
  // From the settle or the decant on, the layered stages' surface layer decides the
  // exchange, the settling and the decant: the segment keeps the layer it starts in, and
  // ends where the volume reaches the next layer boundary (on it, not past it, so that no
  // volume leaves a layer that the segment no longer holds).
  const bool layered =
      sh.M < N && sh.V >= 2 && tc >= std::min(U(cass::kSettleStart), U(cass::kDecantStart));
  const double maxVolume = P1(cass::kMaxVolume);
  if (layered) {
    sw.surface = std::min(surface_layer(sh.V, Vol, maxVolume, r, near), sh.V);
    const double b = next_layer_boundary(sh.V, Vol, maxVolume, r, near);
    if (std::isfinite(b)) span = std::min(span, (b - Vol) / r);
  }
  commit();
  const size_t count = static_cast<size_t>(2 * (N - sh.M));
  const std::vector<signed char> thinBefore = mem->cyclicThin;
  mem->cyclicThin.clear();
  if (layered && r != 0.0 && N - sh.M <= cass::kMaxStages)
    span = std::min(span, decide_thin_tops<code>(T, fb, states, pr, sw.surface, r, near,
                                                 std::isfinite(clock) ? clock : T + 1.0));
  if (thinBefore.size() == count && mem->cyclicThin.size() == count &&
      thinBefore != mem->cyclicThin)
    mem->cyclicSwitchChanged = T;
  if (span < kNoSwitch) mem->cyclicVolumeSwitch = T + span;
}

// The volume switches in force for an evaluation: those the stop that began the segment
// decided, else (no segment, or a routine on its own) none, and the outlets follow the
// volume.
const CassVolumeSwitches* switches_in_force(Fb fb, ProcessRecord pr, CassVolumeSwitches& sw) {
  const UnitMemoryRecord* mem = memory_of(fb, pr);
  if (!mem || !fb.segment || !fb.segment->active || !(fb.segment->start == mem->cyclicSwitchesAt))
    return nullptr;
  sw = {mem->cyclicOverflow,
        mem->cyclicDecant,
        mem->cyclicWaste,
        mem->cyclicSurface,
        mem->cyclicDecantDraw,
        mem->cyclicWasteDraw,
        mem->cyclicThin.empty() ? nullptr : mem->cyclicThin.data(),
        mem->cyclicEmpty};
  return &sw;
}

// From the settle on, a layer of a layered stage above the water surface holds no water:
// every stop clears what the surface left in it, as the settle's event clears the layers
// above the surface it finds. What a layer held as its volume ran out is no state of the
// tank's water, and no integrator resolves it.
template <int32_t code>
void clear_dry_layers(double T, Fb fb, double* states, ProcessRecord pr) {
  const cass::Model* m = cass::model_of(code);
  const cass::Shape sh(parameter_slice(fb, pr));
  if (!m || sh.M >= sh.N || sh.V < 2) return;
  const auto U = one_based(operation_slice(fb, pr));
  const UnitMemoryRecord* mem = memory_of(fb, pr);
  const double clock = cycle_switch<code>(T, fb, states, pr);
  const double inside = std::isfinite(clock) ? 0.5 * (T + clock) : T + 1.0;
  const double B = mem && mem->cyclicClock ? mem->cyclicStart
                                           : one_based(output_slice(fb, pr))(cass::kCycleStart);
  if (inside - B < std::min(U(cass::kSettleStart), U(cass::kDecantStart))) return;
  double* Y = state_slice(states, pr);
  const cass::Layers layers(sh.V, Y[0], one_based(parameter_slice(fb, pr))(cass::kMaxVolume));
  for (int k = sh.M + 1; k <= sh.N; ++k) {
    for (int L = 1; L < layers.U; ++L) {
      double* x = Y + 2 + (cass::cell(sh.M, sh.V, k, L) - 1) * m->stride;
      std::fill(x, x + cass::held_values(*m), 0.0);
    }
  }
}

// The driver's side of the cycle: the event at or past the unit's next event time, and
// no leg beyond the next one.
template <int32_t code>
void cycle_event(double T, Fb fb, double* states, ProcessRecord pr, double& tStop) {
  const auto X = one_based(output_slice(fb, pr));
  double& E = X(cass::kNextEvent);
  double& B = X(cass::kCycleStart);
  UnitMemoryRecord* mem = memory_of(fb, pr);
  // The remembered values start from the caller's outputs, before any trial step.
  if (mem && !mem->cyclicSeeded) {
    const int N = cass::Shape(parameter_slice(fb, pr)).N;
    mem->cyclicSolids = X(cass::kSolids);
    mem->cyclicKLa.assign(static_cast<size_t>(N), 0.0);
    for (int k = 1; k <= N; ++k) mem->cyclicKLa[static_cast<size_t>(k - 1)] = X(3 + k);
    mem->cyclicSeeded = true;
  }
  // The main zone's solids that the settle reads: those of the accepted states at every stop
  // up to the settle's start (before the event there empties the layers above the surface),
  // and at the cycle start that begins a cycle.
  const auto commit_solids = [&](bool upToSettle) {
    const double settle = one_based(operation_slice(fb, pr))(cass::kSettleStart);
    const double tc = T - B, near = 1e-9 * std::max(1.0, std::fabs(T));
    if (!mem || !(upToSettle ? tc <= settle + near : tc < settle - near)) return;
    const auto RC = fb.rc();
    mem->cyclicSolids =
        cass_main_zone_solids(code, parameter_slice(fb, pr), state_slice(states, pr),
                              fb.realControl ? RC(VELDA_RC_BOD_VOLATILE_SOLIDS) : 0.0,
                              fb.realControl ? RC(VELDA_RC_BOD_BIOMASS) : 0.0);
  };
  commit_solids(true);
  if (T >= E) {
    CASSTIME(T, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(states, pr), E, B,
             code);
    commit_solids(false);
  }
  if (mem) {
    mem->cyclicClock = true;
    mem->cyclicStart = B;
  }
  if (E < tStop) tStop = E;
  // An empty tank's cells hold its feed's water, as each stop finds the feed: the first
  // water of a fill then meets water of its own kind.
  cass_fill_empty(code, fb.streams, pr, parameter_slice(fb, pr), state_slice(states, pr),
                  fb.realControl ? fb.rc()(VELDA_RC_BOD_VOLATILE_SOLIDS) : 0.0,
                  fb.realControl ? fb.rc()(VELDA_RC_BOD_BIOMASS) : 0.0);
  clear_dry_layers<code>(T, fb, states, pr);
  decide_boundaries<code>(T, fb, states, pr);
  decide_volume_switches<code>(T, fb, states, pr);
}

// The next end of a window of the cycle after T, measured from the cycle's start as the
// unit's last event committed it: inflow, fills, settle, decant and waste (and for the
// ASM2 family the metal dose), and the next cycle event.
template <int32_t code>
double cycle_switch(double T, Fb fb, const double*, ProcessRecord pr) {
  const auto X = one_based(output_slice(fb, pr));
  const auto U = one_based(operation_slice(fb, pr));
  const double B = X(cass::kCycleStart);
  std::vector<double> at = {X(cass::kNextEvent)};
  for (int k = cass::kInflowStart; k <= cass::kWasteStop; ++k) at.push_back(B + U(k));
  if constexpr (code >= 2003 && code <= 2007) {
    const int N = cass::Shape(parameter_slice(fb, pr)).N;
    at.push_back(B + U(cass::start_metal(N)));
    at.push_back(B + U(cass::stop_metal(N)));
  }
  return first_after(T, at);
}

// Beside those, where the settling brings a layer to the hindered threshold and where the
// volume brings an outlet's switch to its level.
template <int32_t code>
double unit_switch(double T, Fb fb, const double* states, ProcessRecord pr) {
  const double x = cycle_switch<code>(T, fb, states, pr);
  const UnitMemoryRecord* mem = memory_of(fb, pr);
  if (!mem) return x;
  double next = x;
  for (double s : {mem->hinderedSwitch, mem->hinderedChanged, mem->cyclicVolumeSwitch,
                   mem->cyclicSwitchChanged}) {
    if (s > T && s < next) next = s;
  }
  return next;
}

// Own model, ASM1, ASM3: outlets (Bv, Bb); the own model's tank Bb, ASM1's and ASM3's (Bv, Bb).
using OutletsBv = void (*)(double, double*, ProcessRecord, const double*, const double*,
                           const double*, const double*, double, double, const double*,
                           const CassVolumeSwitches*);
using OutletsBb = void (*)(double, double*, ProcessRecord, const double*, const double*,
                           const double*, const double*, double, const double*,
                           const CassVolumeSwitches*);
using TankBv = void (*)(double, const double*, ProcessRecord, const double*, const double*,
                        const double*, double*, double*, double, double, UnitMemoryRecord*,
                        const CassVolumeSwitches*);
using TankBb = void (*)(double, const double*, ProcessRecord, const double*, const double*,
                        const double*, double*, double*, double, UnitMemoryRecord*,
                        const CassVolumeSwitches*);

template <int32_t code, OutletsBv outlets>
void output_bv(double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
  CassVolumeSwitches sw;
  outlets(closing_time(fb, t), fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
          state_slice(y, pr), output_slice(fb, pr), v.bodVolatileSolids, v.bodBiomass,
          committed_start(fb, pr), switches_in_force(fb, pr, sw));
}
template <int32_t code, OutletsBb outlets>
void output_bb(double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
  CassVolumeSwitches sw;
  outlets(closing_time(fb, t), fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
          state_slice(y, pr), output_slice(fb, pr), v.bodBiomass, committed_start(fb, pr),
          switches_in_force(fb, pr, sw));
}
template <int32_t code, TankBv tank>
void rates_bv(double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
  CassVolumeSwitches sw;
  tank(segment_time(fb, t), fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
       state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr), v.bodVolatileSolids,
       v.bodBiomass, memory_of(fb, pr), switches_in_force(fb, pr, sw));
}
template <int32_t code, TankBb tank>
void rates_bb(double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
  CassVolumeSwitches sw;
  tank(segment_time(fb, t), fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
       state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr), v.bodBiomass,
       memory_of(fb, pr), switches_in_force(fb, pr, sw));
}

// A tank's states that cannot go below 0: every cell's components, not the volume and
// temperature ahead of the cells, what a cell carries beyond its model's contents (less
// than they imply where a feed's inerts bring less) nor the oxygen controller's integral
// after them. A settle whose surface layer is thin sends that layer's solids down within
// seconds; a step that overshoots them below 0 leaves them there for the decant to draw.
constexpr NonNegativeStates cell_components(int32_t code) {
  const cass::Model& m = *cass::model_of(code);
  return {.first = 3, .period = m.stride, .kept = m.components};
}

// Every cell's oxygen, held to a tenth of the run's tolerances (not below a relative 1e-8):
// the controllers measure it, and the oxygen transferred that a stage writes,
// 0.001 KLa (Cs - SO) times its volume, is a small difference of two large ones in the
// aerobic fill, where the oxygen comes near saturation. At the run's own tolerances DVODE
// and VODPK at 1e-7 left the last stage's oxygen 11 of its tolerances off in the fill from
// empty, and its oxygen transferred 14 off.
constexpr FineStates cell_oxygen(int32_t code) {
  const cass::Model& m = *cass::model_of(code);
  return {.first = 2 + m.oxygen,
          .last = 1 << 30,
          .relative = 1.0,
          .ofRun = 0.1,
          .period = m.stride,
          .least = 1e-8};
}

template <int32_t code, OutletsBb outlets, TankBb tank>
void add_bb(ModelRegistry& r) {
  r.add({.code = code,
         .output = output_bb<code, outlets>,
         .rates = rates_bb<code, tank>,
         .fits = cass_fits,
         .event = cycle_event<code>,
         .nextSwitch = unit_switch<code>,
         .bands = settled_pool_corners,
         .fine = cell_oxygen(code),
         .nonnegative = cell_components(code)});
}

}  // namespace

void register_cass_models(ModelRegistry& r) {
  // The own model takes both factors.
  r.add({.code = 2001,
         .output = output_bv<2001, CASSZEM3S>,
         .rates = rates_bv<2001, CASSZEM3>,
         .fits = cass_fits,
         .event = cycle_event<2001>,
         .nextSwitch = unit_switch<2001>,
         .fine = cell_oxygen(2001),
         .nonnegative = cell_components(2001)});
  r.add({.code = 2002,
         .output = output_bv<2002, CASSIA1S>,
         .rates = rates_bv<2002, CASSIA1>,
         .fits = cass_fits,
         .event = cycle_event<2002>,
         .nextSwitch = unit_switch<2002>,
         .bands = settled_pool_corners,
         .fine = cell_oxygen(2002),
         .nonnegative = cell_components(2002)});
  add_bb<2003, CASSIA2S, CASSIA2>(r);
  add_bb<2004, CASSIA2AS, CASSIA2A>(r);
  add_bb<2005, CASSIA2BS, CASSIA2B>(r);
  add_bb<2006, CASSIA2CS, CASSIA2C>(r);
  add_bb<2007, CASSIA2DS, CASSIA2D>(r);
  r.add({.code = 2020,
         .output = output_bv<2020, CASSIA3S>,
         .rates = rates_bv<2020, CASSIA3>,
         .fits = cass_fits,
         .event = cycle_event<2020>,
         .nextSwitch = unit_switch<2020>,
         .bands = settled_pool_corners,
         .fine = cell_oxygen(2020),
         .nonnegative = cell_components(2020)});
}

}  // namespace velda::engine
