/*
 * Fills the three outlet records of a tank from its state vector, by the time since the cycle
 * began. The entry points at the end each pass their model code to one shared routine. That
 * routine settles the bypass first, then the decant or overflow, then the waste, because each flow
 * reduces the feed that the next one sees. Volume switches handed in by the caller are used as
 * they stand; without them the routine works them out from the current volume, draw modes
 * included.
 */
#include "models/cass/cass_outlets.h"

#include <algorithm>
#include <cmath>

#include "common/smooth_switch.h"
#include "models/batch/sbr_outlets.h"
#include "models/cass/cass_layout.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {

// Sets only the three flags. The surface layer, the draw modes, `thin` and `empty` keep their
// defaults, so a caller that needs a decided draw has to set its mode afterwards.
CassVolumeSwitches cass_volume_switches(int32_t code, double tc, const double* P1p,
                                        const double* P2p, double Vol, double tcLine) {
  const auto P1 = one_based(P1p);
  const auto P2 = one_based(P2p);
  const double maxVolume = P1(cass::kMaxVolume);
  CassVolumeSwitches s;
  // The waste volume is no switch of these: the waste's draw decides its floor (see
  // `cass_draw_mode`).
  s.waste = true;
  // With a maximum volume of 1000, a decant flow of 200 per hour and 0.5 h since the window
  // opened, the line lies at 900: on code 2002 a volume of 900 still decants and 899 does not.
  const double tcDecant = tcLine - P2(cass::kDecantStart);
  const bool open = P2(cass::kDecantStart) <= tc && tc < P2(cass::kDecantStop);
  // Outside the window the flow counts as 0, which puts the line at the maximum volume whatever
  // tcLine is.
  const double flow = open ? P2(cass::kDecantFlow) : 0.0;
  // ASM1 decants only while the tank stays on or above the line that decanting at the
  // decant flow since the window opened would give.
  const bool onLine = code != 2002 || Vol >= maxVolume - flow * tcDecant;
  // Nor is the minimum volume: the decant's draw decides it (`cass_draw_mode`).
  s.decant = onLine;
  s.overflow = Vol >= maxVolume;
  return s;
}

double cass_draw(double Vol, double floor, double flow, double feed) {
  // The negated comparison also sends a NaN flow to 0, which a test for flow <= 0 would let
  // through.
  if (!(flow > 0.0)) return 0.0;
  // Rounded at the full flow and at the foot over a hundredth of the flow and of the feed.
  constexpr double share = 0.01;
  return smooth_draw(feed, Vol - std::max(floor, 0.0), flow, kCassDrawHours, share);
}

// Modes 1 and 0 ignore the volume, the floor and the feed, so a decided draw stays constant until
// a new decision is made.
double cass_drawn(signed char mode, double Vol, double floor, double flow, double feed) {
  if (mode == 1) return flow;
  if (mode == 0) return 0.0;
  return cass_draw(Vol, floor, flow, feed);
}

// With no feed, a floor of 400 and `near` at 1e-6, a volume of 400.5 gives 1 and one of
// 400.0000005 gives 0. A negative feed counts as none.
signed char cass_draw_mode(double Vol, double floor, double feed, double near) {
  if (feed > 0.0) return -1;
  return Vol - std::max(floor, 0.0) > near ? 1 : 0;
}

// Relative to the tank's size but never below 1e-9: a maximum volume of 5000 gives 5e-6, one of
// 0.2 gives 1e-9.
double cass_volume_near(double maxVolume) { return 1e-9 * std::max(1.0, std::fabs(maxVolume)); }

namespace {

void outlets(int32_t code, double t, double* S, ProcessRecord pr, const double* P1p,
             const double* P2p, const double* Yp, const double* Xp, double Bv, double Bb,
             const double* cycleStart, const CassVolumeSwitches* switches) {
  // The result is dereferenced at once, so the code must be one that the model table holds.
  const cass::Model& m = *cass::model_of(code);
  const auto P1 = one_based(P1p);
  const auto P2 = one_based(P2p);
  const auto Y = one_based(Yp);
  const double tc = t - (cycleStart ? *cycleStart : Xp[cass::kCycleStart - 1]);
  const auto record = [&](int32_t s) {
    // Streams count from 1. The product is formed in 64 bits, so a large stream number cannot
    // overflow it.
    return OneBased<double>(S + int64_t{kStreamLength} * (s - 1));
  };
  const OneBased<double> decant = record(pr.outlet(1)), waste = record(pr.outlet(2)),
                         bypass = record(pr.outlet(3));
  const OneBased<double> inlet = record(pr.inlet(1));
  const cass::Shape sh(P1p);
  const int N = sh.N, M = sh.M, V = sh.V;
  const double Vol = Y(1), maxVolume = P1(cass::kMaxVolume);
  const auto in = [&](int start, int stop) { return P2(start) <= tc && tc < P2(stop); };

  // The inflow window includes its stop time, unlike the half-open windows that `in` tests.
  // Outside it the whole inlet record is copied, flow included, so the feed computed below becomes
  // 0.
  if (tc < P2(cass::kInflowStart) || tc > P2(cass::kInflowStop)) {
    for (int e = 1; e <= kStreamLength; ++e) bypass(e) = inlet(e);
  } else {
    ZERO1(bypass.data());
  }
  const int w = whole_number(P2(cass::kWasteStage));
  // A mixed stage is a single cell numbered as the stage itself; only a stage beyond M needs its
  // layer looked up.
  const int64_t wasteCell = w > M ? cass::cell(M, V, w, V) : w;
  // A local copy, so the draw modes set below never reach the caller's switches.
  CassVolumeSwitches sw = switches ? *switches : cass_volume_switches(code, tc, P1p, P2p, Vol, tc);
  double Qw = 0.0, Qd = 0.0;
  const double feed = inlet(kFlow) - bypass(kFlow);
  int64_t decantCell = M == N ? M : cass::cell(M, V, N, 1);
  // From the decant start on, the overflow switch is no longer consulted, even once the decant
  // window has closed.
  if (tc >= P2(cass::kDecantStart)) {
    const double flow = in(cass::kDecantStart, cass::kDecantStop) ? P2(cass::kDecantFlow) : 0.0;
    if (flow > 0.0 && sw.decant) {
      // Modes that came with the caller's switches are kept: deciding them again from the volume
      // at hand could change the draw in the middle of a segment.
      if (!switches)
        sw.decantDraw =
            cass_draw_mode(Vol, P1(cass::kMinVolume), feed, cass_volume_near(maxVolume));
      Qd = cass_drawn(sw.decantDraw, Vol, P1(cass::kMinVolume), flow, feed);
      if (M < N) decantCell = cass::cell(M, V, N, cass::Layers(V, Vol, maxVolume, sw.surface).U);
    }
  } else if (sw.overflow) {
    // A full tank passes on just its net feed: with 50 coming in, 50 leaves and the volume holds.
    Qd = feed;
  }
  if (in(cass::kWasteStart, cass::kWasteStop) && sw.waste && P2(cass::kWasteFlow) > 0.0) {
    // The waste sees only what the decant leaves. A feed of 50 against a decant of 200 gives -150,
    // which counts as no feed, so the volume alone decides between full flow and none.
    if (!switches)
      sw.wasteDraw =
          cass_draw_mode(Vol, P2(cass::kWasteVolume), feed - Qd, cass_volume_near(maxVolume));
    Qw = cass_drawn(sw.wasteDraw, Vol, P2(cass::kWasteVolume), P2(cass::kWasteFlow), feed - Qd);
  }
  const auto fill = [&](OneBased<double> o, double Q, int64_t b) {
    ZERO1(o.data());
    if (!(Q > 0.0)) return;
    o(kFlow) = Q;
    o(kTemperature) = Y(2);
    o(kPH) = 7.0;
    // The states begin with the volume and the temperature, and the cells follow at offset 2. With
    // a stride of 20, cell 3 would start at Yp[42].
    batch_outlet_values(m.batchCode, Yp + 2 + (b - 1) * m.stride, o.data(),
                        P1p + cass::kBatchParameterShift, Bv, Bb, m.carried > 0);
  };
  fill(decant, Qd, decantCell);
  fill(waste, Qw, wasteCell);
}

}  // namespace

// The code selects the stride and the cell layout, so it must match the one that the tank's
// derivative routine uses, or the states would be read at wrong offsets.
void CASSZEM3S(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, const double* X, double Bv, double Bb, const double* B,
               const CassVolumeSwitches* sw) {
  outlets(2001, t, S, pr, P1, P2, Y, X, Bv, Bb, B, sw);
}
void CASSIA1S(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, const double* X, double Bv, double Bb, const double* B,
              const CassVolumeSwitches* sw) {
  outlets(2002, t, S, pr, P1, P2, Y, X, Bv, Bb, B, sw);
}
// This entry and those for codes 2004 to 2007 take no Bv and pass 0 in its place.
void CASSIA2S(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, const double* X, double Bb, const double* B,
              const CassVolumeSwitches* sw) {
  outlets(2003, t, S, pr, P1, P2, Y, X, 0.0, Bb, B, sw);
}
void CASSIA2AS(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, const double* X, double Bb, const double* B,
               const CassVolumeSwitches* sw) {
  outlets(2004, t, S, pr, P1, P2, Y, X, 0.0, Bb, B, sw);
}
void CASSIA2BS(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, const double* X, double Bb, const double* B,
               const CassVolumeSwitches* sw) {
  outlets(2005, t, S, pr, P1, P2, Y, X, 0.0, Bb, B, sw);
}
void CASSIA2CS(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, const double* X, double Bb, const double* B,
               const CassVolumeSwitches* sw) {
  outlets(2006, t, S, pr, P1, P2, Y, X, 0.0, Bb, B, sw);
}
void CASSIA2DS(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, const double* X, double Bb, const double* B,
               const CassVolumeSwitches* sw) {
  outlets(2007, t, S, pr, P1, P2, Y, X, 0.0, Bb, B, sw);
}
// Takes Bv again, as codes 2001 and 2002 do.
void CASSIA3S(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, const double* X, double Bv, double Bb, const double* B,
              const CassVolumeSwitches* sw) {
  outlets(2020, t, S, pr, P1, P2, Y, X, Bv, Bb, B, sw);
}

}  // namespace velda::engine
