#include "models/batch/sbr_models.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "common/segment_clock.h"
#include "common/settled_pools.h"
#include "common/slices.h"
#include "common/unit_memory.h"
#include "models/batch/sbr_checks.h"
#include "models/batch/sbr_layout.h"
#include "models/batch/sbr_outlets.h"
#include "models/batch/sbr_settling.h"
#include "models/batch/sbr_tanks.h"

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
double clock_switch(double T, Fb fb, ProcessRecord pr);

// In a settle or decant, from the accepted states at the stop T: which settling boundaries
// the layer below limits, kept for the segment that follows, and when the settling brings
// the first of those layers to the hindered threshold. Outside them nothing is decided.
template <int32_t code>
void decide_boundaries(double T, Fb fb, const double* states, ProcessRecord pr) {
  UnitMemoryRecord* mem = memory_of(fb, pr);
  if (!mem) return;
  const HinderedDecision decision(*mem, T);
  const std::vector<signed char>& before = decision.before();
  const auto P1 = one_based(static_cast<const double*>(parameter_slice(fb, pr)));
  const auto U = one_based(static_cast<const double*>(operation_slice(fb, pr)));
  const double clock = clock_switch<code>(T, fb, pr);
  const sbr::Cycle c(std::isfinite(clock) ? 0.5 * (T + clock) : T + 1.0, U);
  const sbr::Model* m = sbr::model_of(code);
  const int n = whole_number(P1(sbr::kLayers));
  if (!m || c.idle() || !(c.L > 0.0) || !std::isfinite(c.L) || c.tc < c.C4 || n < 2 ||
      n > sbr::kMaxLayers)
    return;
  const double* Y = state_slice(states, pr);
  const double Xref =
      mem->batchSeeded ? mem->batchTopSolids : one_based(output_slice(fb, pr))(sbr::kTopSolids);
  const auto RC = fb.rc();
  mem->hinderedBoundaries.assign(static_cast<size_t>(n - 1), 0);
  const bool history = before.size() == static_cast<size_t>(n - 1) &&
                       mem->hinderedExcess.size() == before.size() && T > mem->hinderedAt;
  const std::vector<double> previous = history ? mem->hinderedExcess : std::vector<double>();
  mem->hinderedExcess.assign(static_cast<size_t>(n - 1), 0.0);
  const double span = batch_hindered_switch(
      m->kinetics, n, Y[0], P1(sbr::kMaxVolume), P1(sbr::kArea), P1.at(sbr::kSettling), Y + 2, Xref,
      fb.realControl ? RC(VELDA_RC_BOD_VOLATILE_SOLIDS) : 0.0,
      fb.realControl ? RC(VELDA_RC_BOD_BIOMASS) : 0.0, mem->hinderedBoundaries.data(),
      mem->hinderedExcess.data(), history ? previous.data() : nullptr, T - mem->hinderedAt,
      m->carried > 0);
  mem->hinderedAt = T;
  mem->hinderedSwitch = T + span;
}

template <int32_t code>
void cycle_event(double T, Fb fb, double* states, ProcessRecord pr, double& tStop) {
  double& next = one_based(output_slice(fb, pr))(sbr::kNextEvent);
  at_cycle_stop(T, next, tStop, [&] {
    SBRTIME(T, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(states, pr), next,
            code);
  });
  decide_boundaries<code>(T, fb, states, pr);
}

// The next phase end of the unit's cycle after T, and for the ASM2 family the next end of
// the metal dose's window (in the cycle for ASM2D, in simulation time for the others).
template <int32_t code>
double clock_switch(double T, Fb fb, ProcessRecord pr) {
  const auto U = one_based(static_cast<const double*>(operation_slice(fb, pr)));
  const sbr::Cycle c(T, U);
  if (!(c.L > 0.0) || !std::isfinite(c.L)) return kNoSwitch;
  // The start of the cycle that holds T (for a time before the clock's first cycle, the
  // start of that cycle, up to which the tank idles).
  const double o = T - c.tc;
  std::vector<double> at = {o,        o + c.C1, o + c.C2, o + c.C3,      o + c.C4,
                            o + c.C5, o + c.C6, o + c.L,  o + c.L + c.C1};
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

// A volume this close to a layer boundary is at it: far above what the
// integration of a set draw leaves of rounding, far below any volume the works resolve.
double volume_near(Fb fb, ProcessRecord pr) {
  return 1e-9 * std::max(1.0, std::fabs(one_based(parameter_slice(fb, pr))(sbr::kMaxVolume)));
}

// The rate (m3/h) at which the volume V moves at time t, where the cycle sets it: the
// set decant and waste draws of the decant phases as the outlets take them (the decant
// falling off over its last 0.01 h above MinVolume, none from an empty layer) and the
// metal dose; 0 while the tank idles. Not a number in the fills, where it follows the
// feed.
template <int32_t code>
double set_rate(double t, Fb fb, ProcessRecord pr, double V) {
  const auto P1 = one_based(static_cast<const double*>(parameter_slice(fb, pr)));
  const auto U = one_based(static_cast<const double*>(operation_slice(fb, pr)));
  const sbr::Cycle c(t, U);
  if (!(c.L > 0.0) || !std::isfinite(c.L) || c.idle()) return 0.0;
  if (c.tc < c.C3) return std::numeric_limits<double>::quiet_NaN();
  double Qm = 0.0;
  if constexpr (code >= 1703 && code <= 1707) {
    const double tau = code == 1707 ? c.tc : t;
    if (U(sbr::kStartMetal) <= tau && tau < U(sbr::kStopMetal)) Qm = U(sbr::kQMetal);
  }
  if (c.tc < c.C5) return Qm;
  const bool decantPhase = c.tc < c.C6;
  double Qd = U(decantPhase ? sbr::kDecantFlow1 : sbr::kDecantFlow2);
  double Qw = U(decantPhase ? sbr::kWasteFlow1 : sbr::kWasteFlow2);
  const int n = whole_number(P1(sbr::kLayers));
  const int top = sbr::Layers(n, V, P1(sbr::kMaxVolume)).top;
  Qd = top > n ? 0.0 : sbr::decant_draw(V, P1(sbr::kMinVolume), Qd);
  if (top > whole_number(U(sbr::kWasteLayer))) Qw = 0.0;
  return Qm - Qd - Qw;
}

// The rate of the segment that starts at T from the volume V there: taken just inside
// the segment, at a volume moved past a boundary that V sits on.
template <int32_t code>
double segment_rate(double t, Fb fb, ProcessRecord pr, double V) {
  const double r0 = set_rate<code>(t, fb, pr, V);
  if (!(r0 != 0.0) || std::isnan(r0)) return r0;
  const double r = set_rate<code>(t, fb, pr, V + std::copysign(volume_near(fb, pr), r0));
  return std::signbit(r) == std::signbit(r0) ? r : 0.0;
}

// The volume at which the thinning top layer stops passing solids down in a settle or
// decant at time t (a switch of the state, known from the states at hand), not a number
// where no such switch lies below V.
template <int32_t code>
double top_cut_volume(double t, Fb fb, ProcessRecord pr, const double* Y) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto P1 = one_based(static_cast<const double*>(parameter_slice(fb, pr)));
  const auto U = one_based(static_cast<const double*>(operation_slice(fb, pr)));
  const sbr::Cycle c(t, U);
  if (!(c.L > 0.0) || !std::isfinite(c.L) || c.idle() || c.tc < c.C4) return nan;
  const sbr::Model* m = sbr::model_of(code);
  const int n = whole_number(P1(sbr::kLayers));
  const double maxVolume = P1(sbr::kMaxVolume);
  const sbr::Layers layers(n, Y[0], maxVolume);
  if (!m || layers.top >= n) return nan;
  // The solids of the react phase, as the tank keeps them.
  const UnitMemoryRecord* mem = memory_of(fb, pr);
  const double Xref = mem && mem->batchSeeded ? mem->batchTopSolids
                                              : one_based(output_slice(fb, pr))(sbr::kTopSolids);
  const auto RC = fb.rc();
  // The decant's draw from the top layer, as the outlets take it at V.
  const double flow = c.tc >= c.C5 ? U(c.tc < c.C6 ? sbr::kDecantFlow1 : sbr::kDecantFlow2) : 0.0;
  const double draw = sbr::decant_draw(Y[0], P1(sbr::kMinVolume), flow);
  const double cut =
      batch_top_cut(m->kinetics, n, Y[0], maxVolume, P1(sbr::kArea), P1.at(sbr::kSettling), Y + 2,
                    Xref, fb.realControl ? RC(VELDA_RC_BOD_VOLATILE_SOLIDS) : 0.0,
                    fb.realControl ? RC(VELDA_RC_BOD_BIOMASS) : 0.0, 0, draw, m->carried > 0);
  return (n - layers.top) * layers.capacity + cut;
}

// The next switch of the unit after T: its clock's, or where a set draw or dose brings
// the volume to a layer boundary (the surface layer changes, and with it what the decant
// draws). In the fills the feed sets the volume, and no crossing is known ahead.
// MinVolume is no switch of its own: the decant falls off above it (see `sbr::decant_draw`), so
// the rate taken at T is the fastest the volume moves on to the next level, and the stop
// it names comes at that level or before it.
template <int32_t code>
double cycle_switch(double T, Fb fb, const double* states, ProcessRecord pr) {
  const double clock = clock_switch<code>(T, fb, pr);
  if (!states) return clock;
  const auto P1 = one_based(static_cast<const double*>(parameter_slice(fb, pr)));
  const double V = state_slice(states, pr)[0];
  // The phase of the segment after T, decided at its middle.
  const double inside = std::isfinite(clock) ? 0.5 * (T + clock) : T + 1.0;
  const double r = segment_rate<code>(inside, fb, pr, V);
  if (!(r != 0.0) || !std::isfinite(r) || !std::isfinite(V)) return clock;
  const int n = whole_number(P1(sbr::kLayers));
  const double near = volume_near(fb, pr);
  // The levels beyond V by more than `near` in the rate's direction; the nearest.
  double to = next_layer_boundary(n, V, P1(sbr::kMaxVolume), r, near);
  const auto consider = [&](double b) {
    if (r < 0.0 ? b < V - near && !(b <= to) : b > V + near && !(b >= to)) to = b;
  };
  if (r < 0.0) consider(top_cut_volume<code>(inside, fb, pr, state_slice(states, pr)));
  if (std::isnan(to)) return clock;
  return std::min(clock, T + (to - V) / r);
}

// Beside those, where the settling brings a layer to the hindered threshold.
template <int32_t code>
double unit_switch(double T, Fb fb, const double* states, ProcessRecord pr) {
  const double x = cycle_switch<code>(T, fb, states, pr);
  const UnitMemoryRecord* mem = memory_of(fb, pr);
  if (!mem) return x;
  double next = x;
  for (double s : {mem->hinderedSwitch, mem->hinderedChanged}) {
    if (s > T && s < next) next = s;
  }
  return next;
}

// The states that the unit's routines see for an evaluation at t: the states themselves,
// except at a segment's ends, where a volume on a layer boundary is moved inside the
// segment's range of volumes, as the time is moved inside for the cycle's phase, so that
// the surface layer is the segment's own on both ends.
template <int32_t code>
const double* decided(double t, double ts, Fb fb, const double* y, ProcessRecord pr,
                      std::vector<double>& copy) {
  const double* Y = state_slice(y, pr);
  if (ts == t) return Y;
  const double r = set_rate<code>(ts, fb, pr, Y[0]);
  if (!(r != 0.0) || !std::isfinite(r)) return Y;
  // Only a volume on a boundary moves: elsewhere the evaluation sees the states as given.
  const auto P1 = one_based(static_cast<const double*>(parameter_slice(fb, pr)));
  const int n = whole_number(P1(sbr::kLayers));
  const double capacity = P1(sbr::kMaxVolume) / n, near = volume_near(fb, pr);
  bool onBoundary = false;
  for (int k = 0; k < n && !onBoundary; ++k) onBoundary = std::fabs(Y[0] - k * capacity) <= near;
  if (!onBoundary && r < 0.0)
    onBoundary = std::fabs(Y[0] - top_cut_volume<code>(ts, fb, pr, Y)) <= near;
  if (!onBoundary) return Y;
  const sbr::Model* m = sbr::model_of(code);
  copy.assign(Y, Y + sbr::state_length(*m, n));
  copy[0] += (ts > t) == (r > 0.0) ? near : -near;
  return copy.data();
}

// The band over which the decant falls off above MinVolume (`sbr::decant_draw`), named for
// the segments of a decant phase that draws, as a storage tank names its spill's: the fall
// of the draw is a switch of the volume, which a step that passes over the band whole meets
// only where one of its stages samples it. Cut where the volume enters the band, every
// method starts afresh inside it. Outside a decant the band is no switch (the fills pass it
// with no draw on), so it is named only where the segment's phase draws.
template <int32_t code>
void decant_bands(Fb fb, ProcessRecord pr, std::vector<StateBand>& bands) {
  const SegmentWindow* s = fb.segment;
  if (!s || !s->active || !(s->stop > s->start)) return;
  const auto P1 = one_based(static_cast<const double*>(parameter_slice(fb, pr)));
  const auto U = one_based(static_cast<const double*>(operation_slice(fb, pr)));
  const sbr::Cycle c(0.5 * (s->start + s->stop), U);
  if (!(c.L > 0.0) || !std::isfinite(c.L) || c.idle() || c.tc < c.C5) return;
  const double flow = U(c.tc < c.C6 ? sbr::kDecantFlow1 : sbr::kDecantFlow2);
  if (!(flow > 0.0)) return;
  const double floor = std::max(P1(sbr::kMinVolume), 0.0);
  bands.push_back({pr.state_start(), floor, floor + sbr::kLastDecantHours * flow});
}

// A tank's states that cannot go below 0: every layer's components, not the volume and
// temperature ahead of the layers, what a layer carries beyond its model's contents (less
// than they imply where a feed's inerts bring less) nor the oxygen controller's integral
// after each layer's components. A settle that starts with a thin surface layer sends its solids down within
// seconds; a method whose step overshoots that layer's solids below 0 leaves them there,
// where nothing settles or mixes them back until the next fill, and its decant draws them.
constexpr NonNegativeStates layer_components(int32_t code) {
  const sbr::Model& m = *sbr::model_of(code);
  return {.first = 3, .period = m.stride, .kept = m.components};
}

// The states of layer 1, which the oxygen controller measures and the oxygen transferred
// reads (0.001 KLa (Cs - DO1) V), held to a tenth of the run's tolerances (not below a
// relative 1e-8, where M3RK and RV make no progress over the aerobic fill). In the
// aerobic fill the tank's oxygen comes within a hundredth of its saturation, and the
// transfer, a small difference of two large ones, moved by over ten of its tolerances
// for an oxygen within two of its own: DVODE and VODPK at the new run's tolerances saved
// 5.72 kg/h where the tight run has 7.92. In the react phase the layer's oxygen follows
// its uptake, so its substrate, ammonia and biomass set the transfer and the KLa as
// closely as its oxygen does.
constexpr FineStates measured_layer(int32_t code) {
  const sbr::Model& m = *sbr::model_of(code);
  return {.first = 3, .last = 2 + m.stride, .relative = 1.0, .ofRun = 0.1, .least = 1e-8};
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
               const double ts = closing_time(fb, t);
               std::vector<double> copy;
               outlets(ts, fb.streams, pr, parameter_slice(fb, pr), from_idle(fb, pr),
                       decided<code>(t, ts, fb, y, pr, copy), phase_time(fb, pr), v.bodBiomass);
             },
         .rates =
             [](double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
               const double ts = segment_time(fb, t);
               std::vector<double> copy;
               tank(ts, fb.streams, pr, parameter_slice(fb, pr), from_idle(fb, pr),
                    decided<code>(t, ts, fb, y, pr, copy), state_slice(dy, pr),
                    output_slice(fb, pr), phase_time(fb, pr), v.bodBiomass, memory_of(fb, pr));
             },
         .fits = sbr_fits,
         .event = cycle_event<code>,
         .nextSwitch = unit_switch<code>,
         .bands = with_settled_pool_corners<decant_bands<code>>,
         .fine = measured_layer(code),
         .nonnegative = layer_components(code)});
}

template <int32_t code, OutletsBv outlets, TankBv tank>
void add_with_bv(ModelRegistry& r) {
  r.add({.code = code,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
               const double ts = closing_time(fb, t);
               std::vector<double> copy;
               outlets(ts, fb.streams, pr, parameter_slice(fb, pr), from_idle(fb, pr),
                       decided<code>(t, ts, fb, y, pr, copy), v.bodVolatileSolids, v.bodBiomass,
                       phase_time(fb, pr));
             },
         .rates =
             [](double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
               const double ts = segment_time(fb, t);
               std::vector<double> copy;
               tank(ts, fb.streams, pr, parameter_slice(fb, pr), from_idle(fb, pr),
                    decided<code>(t, ts, fb, y, pr, copy), state_slice(dy, pr),
                    output_slice(fb, pr), v.bodVolatileSolids, v.bodBiomass, phase_time(fb, pr),
                    memory_of(fb, pr));
             },
         .fits = sbr_fits,
         .event = cycle_event<code>,
         .nextSwitch = unit_switch<code>,
         // The own model's tank settles nothing of its feed on pools of its own.
         .bands = code == 1701 ? decant_bands<code> : with_settled_pool_corners<decant_bands<code>>,
         .fine = measured_layer(code),
         .nonnegative = layer_components(code)});
}

}  // namespace

void register_sbr_models(ModelRegistry& r) {
  // The own model's tank takes the BOD of volatile solids and of biomass and PhaseTime, as
  // the ASM1 and ASM3 tanks do.
  add_with_bv<1701, SBRZEM3S, SBRZEM3>(r);
  add_with_bv<1702, SBRIA1S, SBRIA1>(r);
  add_asm2<1703, SBRIA2S, SBRIA2>(r);
  add_asm2<1704, SBRIA2AS, SBRIA2A>(r);
  add_asm2<1705, SBRIA2BS, SBRIA2B>(r);
  add_asm2<1706, SBRIA2CS, SBRIA2C>(r);
  add_asm2<1707, SBRIA2DS, SBRIA2D>(r);
  add_with_bv<1720, SBRIA3S, SBRIA3>(r);
}

}  // namespace velda::engine
