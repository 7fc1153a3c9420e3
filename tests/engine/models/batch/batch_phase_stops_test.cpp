// The batch tanks' phase ends and the sand filter's switches as stops of the time loop:
// the switch times each unit names, the phase an evaluation at a segment's end belongs
// to, what a call that ends on a switch reports, the settling's hindered threshold, and the
// balances of water, COD and nitrogen across the stops.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "batch_works.h"
#include "common/model_descriptor.h"
#include "common/segment_clock.h"
#include "common/unit_memory.h"
#include "conservation.h"
#include "models/batch/sbr_settling.h"
#include "named_switches.h"

namespace {

using namespace batch_works;

// A layer (or cell) of a tank on ASM1: its 13 components, the six values it carries after
// them (its inerts' nitrogen beyond the model's content 14 and 15, from 0) and the
// controller's integral.
constexpr int kAsm1Stride = 13 + 6 + 1;
using velda::engine::FlowsheetBlock;
using velda::engine::SegmentWindow;

// The unit's switches one after another from T, up to `until`.
std::vector<double> switches(EngineCase& ec, double T, double until) {
  const FlowsheetBlock fb = block_of(ec);
  return named_switches(fb, fb.process(1), T, until);
}

TEST(BatchPhaseStops, SequencingTankStopsAtEveryPhaseEnd) {
  // Idle 0.5, anoxic fill 1, aerobic fill 1, react 1.5, settle 1, decant 0.5, waste 0.5.
  BatchWorks b = make(Works::kSbrAsm1);
  expect_times(switches(b.ec, 0.0, 12.0),
               {0.5, 1.5, 2.5, 4.0, 5.0, 5.5, 6.0, 6.5, 7.5, 8.5, 10.0, 11.0, 11.5, 12.0});
  // A cycle origin of 1 h: the run starts in the decant of the cycle before.
  b.ec.operations[0] = 1.0;
  expect_times(switches(b.ec, 0.0, 3.0), {0.5, 1.0, 1.5, 2.5});
  // The metal dose's window: in simulation time on ASM2, in the cycle on ASM2D.
  BatchWorks m = make(Works::kSbrAsm2);
  m.ec.operations[26] = 0.7, m.ec.operations[27] = 0.9;
  expect_times(switches(m.ec, 0.0, 8.0), {0.5, 0.7, 0.9, 1.5, 2.5, 4.0, 5.0, 5.5, 6.0, 6.5, 7.5});
  m.ec.processes[10] = 1707;
  expect_times(switches(m.ec, 0.0, 8.0),
               {0.5, 0.7, 0.9, 1.5, 2.5, 4.0, 5.0, 5.5, 6.0, 6.5, 6.7, 6.9, 7.5});
}

TEST(BatchPhaseStops, CyclicTankStopsAtEveryWindowEnd) {
  // Inflow to 0.4, anoxic fill to 0.2, aerobic fill 0.2 to 0.4, settle from 2, decant 3 to
  // 3.1, waste 3.1 to 3.15; the cycle's next event (its end) at 4.
  BatchWorks b = make(Works::kCassAsm1);
  b.ec.outputs[0] = 4.0, b.ec.outputs[2] = 0.0;
  expect_times(switches(b.ec, 0.0, 4.0), {0.2, 0.4, 2.0, 3.0, 3.1, 3.15, 4.0});
  // Measured from the cycle start that the last event committed.
  b.ec.outputs[0] = 5.5, b.ec.outputs[2] = 1.5;
  expect_times(switches(b.ec, 1.5, 5.5), {1.7, 1.9, 3.5, 4.5, 4.6, 4.65, 5.5});
}

TEST(BatchPhaseStops, IntermittentDecantTankStopsAtEveryPhaseEnd) {
  // Four 6 h cycles a day: fills of 1 and 2 h, a 3 h settle whose last hour decants (the
  // weir travels 0.8 h after a 0.2 h wait), waste in the first half hour; the next cycle
  // event at 3 h.
  BatchWorks b = make(Works::kIdeaAsm1);
  b.ec.outputs[0] = 3.0;
  expect_times(switches(b.ec, 0.0, 12.5),
               {0.5, 1.0, 3.0, 5.0, 5.8, 6.0, 6.5, 7.0, 9.0, 11.0, 11.8, 12.0, 12.5});
}

TEST(BatchPhaseStops, SandFilterStopsAtEachSwitch) {
  // Cycles of 3 h whose last half hour backwashes.
  BatchWorks b = make(Works::kSandFilter);
  expect_times(switches(b.ec, 0.0, 9.0), {2.5, 3.0, 5.5, 6.0, 8.5, 9.0});
  // The clock's offset: the first cycle starts at 1 h, and the filter filters until then.
  b.ec.operations[6] = 1.0;
  expect_times(switches(b.ec, 0.0, 7.0), {3.5, 4.0, 6.5, 7.0});
}

TEST(BatchPhaseStops, AnEvaluationAtEitherEndBelongsToTheSegment) {
  SegmentWindow s{true, 2.5, 4.0};
  FlowsheetBlock fb;
  fb.segment = &s;
  using velda::engine::segment_time;
  // Inside the segment, and every time moved by less than a nanosecond of an hour.
  EXPECT_LT(segment_time(fb, 4.0), 4.0);
  EXPECT_GT(segment_time(fb, 4.0), 4.0 - 1e-8);
  EXPECT_GT(segment_time(fb, 2.5), 2.5);
  EXPECT_LT(segment_time(fb, 2.5), 2.5 + 1e-8);
  EXPECT_EQ(segment_time(fb, 3.0), 3.0);
  // Outside it, or with no segment in force, the time itself.
  EXPECT_EQ(segment_time(fb, 5.0), 5.0);
  s.active = false;
  EXPECT_EQ(segment_time(fb, 4.0), 4.0);
  // A segment shorter than the margin: its middle.
  s = {true, 1.0, 1.0 + 1e-12};
  EXPECT_EQ(segment_time(fb, 1.0), 1.0 + 0.5e-12);
}

// A call that ends on a switch: the segment before it ran in its own phase to the end.
// The sequencing tank's outlets at the end are those of that phase, so that the results
// row the call closes shows the flows its water went with; the filter reports by its own
// rule.
TEST(BatchPhaseStops, ACallEndingOnASwitchReportsTheUnitsOwnPhase) {
  // The sequencing tank at 2.5 h, the end of the aerobic fill: the fill took the inflow
  // up to the end, and the bypass shows none.
  for (int32_t method : {34, 9, 0}) {
    BatchWorks b = make(Works::kSbrAsm1);
    b.ec.method() = method;
    b.ec.rc(1) = b.ec.rc(2) = 1e-6;
    for (double e : {1.25, 2.5}) {
      b.ec.tEnd = e;
      b.ec.call();
      ASSERT_EQ(std::abs(b.ec.status()), 2) << method;
      b.ec.status() = 2;
      b.ec.tStart = e;
    }
    EXPECT_NEAR(b.ec.states[0], 700.0 + 2.0 * 105.0, 1e-4) << method;  // filled to the end
    EXPECT_EQ(b.ec.stream_value(4, 1), 0.0) << method;                 // bypass
  }
  // The filter at 2.5 h still filters: the filtrate takes the inflow.
  BatchWorks f = make(Works::kSandFilter);
  f.ec.method() = 0;
  f.ec.status() = 1;
  f.ec.tEnd = 2.5;
  f.ec.call();
  ASSERT_EQ(std::abs(f.ec.status()), 2);
  EXPECT_EQ(f.ec.stream_value(2, 1), 50.0);
  EXPECT_EQ(f.ec.stream_value(3, 1), 0.0);
}

// A record of the collector's concentrations, for the balances' quantities.
std::vector<double> collected_record(const BatchWorks& b) {
  std::vector<double> r(93, 0.0);
  for (int e = 4; e <= 26; ++e) r[e - 1] = b.collected(e);
  return r;
}

// The filter across four switches: the feed is what the filtrate, the bypass and the
// backwash took away and what the bed still holds, for water, COD, nitrogen and solids.
TEST(BatchPhaseStops, SandFilterBalancesAcrossItsSwitches) {
  for (int32_t method : {0, 9, 21, 34}) {
    BatchWorks b = make(Works::kSandFilter);
    EngineCase& w = b.ec;
    w.method() = method;
    w.rc(1) = w.rc(2) = 1e-8;
    const double W0 = b.collectedWater();
    std::vector<double> feed(93, 0.0);
    for (int e = 4; e <= 93; ++e) feed[e - 1] = w.influent[e - 1];
    for (int k = 1; k <= 24; ++k) {
      w.tEnd = 0.25 * k;
      w.call();
      ASSERT_EQ(std::abs(w.status()), 2) << method << " at " << w.tEnd;
      w.status() = 2;
      w.tStart = w.tEnd;
    }
    const double Wc = b.collectedWater();
    EXPECT_NEAR(Wc - W0, 50.0 * 6.0 + b.washWater, 1e-6 * Wc) << method;
    std::vector<double> bed(93, 0.0);
    for (int e = 4; e <= 47; ++e) bed[e - 1] = w.states[e - 4];
    const std::vector<double> out = collected_record(b);
    for (const conservation::Quantity& q :
         {conservation::cod(), conservation::nitrogen(), conservation::solids()}) {
      const double in = 300.0 * q.perVolume(feed.data());
      const double left = Wc * q.perVolume(out.data()) + q.perVolume(bed.data());
      EXPECT_NEAR(left, in, 1e-6 * in) << method << " " << q.name;
    }
  }
}

// The sequencing tank's fills on growth mode 0 run no kinetics: across the stop between
// the anoxic and the aerobic fill its COD (less the oxygen the air brings) and its
// nitrogen grow by what the feed brings, on every layer alike. Its nitrogen counts its
// inerts' at i_XP (0.06 g a g of X_I) and what each layer carries beyond it, as its outlets
// write it: a feed that gives its inerts less leaves the difference with them, none of it
// taken from the ammonia.
TEST(BatchPhaseStops, SequencingTankFillsBalanceAcrossTheirStop) {
  for (int32_t method : {0, 9, 13, 34}) {
    BatchWorks b = make(Works::kSbrAsm1);
    EngineCase& w = b.ec;
    w.method() = method;
    w.rc(1) = w.rc(2) = 1e-8;
    const auto inventory = [&](bool nitrogen) {
      const double* c = w.states.data() + 2;
      const double per = nitrogen ? c[7] + c[8] + c[9] + c[10] + 0.086 * (c[4] + c[5]) +
                                        0.06 * c[2] + c[13] + c[14]
                                  : c[0] + c[1] + c[2] + c[3] + c[4] + c[5];
      return per * w.states[0];
    };
    const auto run_to = [&](double end) {
      for (double t = w.tStart + 0.25; t <= end + 1e-9; t += 0.25) {
        w.tEnd = t;
        w.call();
        ASSERT_EQ(std::abs(w.status()), 2) << method << " at " << t;
        w.status() = 2;
        w.tStart = t;
      }
    };
    run_to(0.5);
    const double cod0 = inventory(false), n0 = inventory(true);
    run_to(2.5);
    const double fed = 2.0 * 105.0;
    EXPECT_NEAR(inventory(false) - cod0, fed * (40.0 + 150.0 + 50.0 + 200.0), 1e-6 * cod0)
        << method;
    EXPECT_NEAR(inventory(true) - n0, fed * (30.0 + 5.0 + 10.0), 1e-6 * n0) << method;
    for (int k = 2; k <= 3; ++k) {
      for (int c = 0; c < 13; ++c)
        EXPECT_DOUBLE_EQ(w.states[2 + kAsm1Stride * (k - 1) + c], w.states[2 + c]);
    }
  }
}

}  // namespace

namespace {

// The four-layer sequencing tank's waste phase: the set draws bring the surface from the
// top layer into the second at 750 m3, 5.5833 h, and that time is a switch of the tank
// named from its volume; the fills' inflow sets the volume and names none.
// The hindered threshold of the settling as a stop. Two layers of 500 m3 under 100 m2 (ASM2,
// solids value 15; V0 10 m/h, Vmax 6, b1 0.0004, b2 0.003, no floor, threshold 3000): the
// top layer at 2000 g/m3 settles at 10 (e^-0.8 - e^-6) = 4.4685 m/h, 446.85 m3/h, which
// brings 446.85 x 2000 / 500 g/m3 an hour into the bottom layer; at 2900 it is 1e-4 past
// the threshold after 100.3 / 1787.4 h, the stop named. At the stop the boundary is
// decided, and within the segment after it the flux keeps that rule, the layer below past
// the threshold or not.
TEST(BatchPhaseStops, SettlingStopsWhereALayerReachesTheHinderedThreshold) {
  using velda::engine::sbr::Kinetics;
  const double SP[6] = {10.0, 6.0, 0.0004, 0.003, 0.0, 3000.0};
  const auto layers = [](double top, double bottom) {
    std::vector<double> Y(2 * 23, 0.0);
    Y[14] = top, Y[23 + 14] = bottom;
    return Y;
  };
  const double vs = 10.0 * (std::exp(-0.8) - std::exp(-6.0)), rate = 100.0 * vs * 2000.0 / 500.0;
  signed char decided = -1;
  double excess = 0.0;
  std::vector<double> Y = layers(2000.0, 2900.0);
  EXPECT_NEAR(velda::engine::batch_hindered_switch(Kinetics::Asm2, 2, 1000.0, 1000.0, 100.0, SP,
                                                   Y.data(), 0.0, 0.0, 0.0, &decided, &excess),
              100.3 / rate, 1e-12);
  EXPECT_EQ(decided, 0);
  // Within 1e-9 of the threshold the layer is at it, and the settling brings it no
  // further back: no switch ahead.
  Y = layers(2000.0, 3000.0 - 1e-7);
  EXPECT_EQ(velda::engine::batch_hindered_switch(Kinetics::Asm2, 2, 1000.0, 1000.0, 100.0, SP,
                                                 Y.data(), 0.0, 0.0, 0.0, &decided, &excess),
            velda::engine::kNoSwitch);
  EXPECT_EQ(decided, 1);
  // The layer below at 4000 g/m3 limits the flux to its own, 10 (e^-1.6 - e^-12) 4000 g/m2 h,
  // below the top layer's 4.4685 x 2000, unless the stop before decided it free.
  Y = layers(2000.0, 4000.0);
  const double limited = 10.0 * (std::exp(-1.6) - std::exp(-12.0)) * 4000.0 / 2000.0;
  for (signed char rule : {-1, 0, 1}) {
    SCOPED_TRACE(static_cast<int>(rule));
    std::vector<double> D(Y.size(), 0.0);
    velda::engine::batch_settle(Kinetics::Asm2, 2, 1000.0, 1000.0, 100.0, SP, Y.data(), D.data(),
                                0.0, 0.0, 0.0, rule < 0 ? nullptr : &rule);
    const double v = rule == 0 ? vs : limited;
    EXPECT_NEAR(D[14], -100.0 * v * 2000.0 / 500.0, 1e-9);
    EXPECT_NEAR(D[23 + 14], 100.0 * v * 2000.0 / 500.0, 1e-9);
  }
}

TEST(BatchPhaseStops, SequencingTankStopsWhereTheSurfacePassesALayerBoundary) {
  BatchWorks b = make(Works::kSbrLayered);
  const FlowsheetBlock fb = block_of(b.ec);
  const auto pr = fb.process(1);
  const auto* d = velda::engine::model_descriptor(pr.model_code());
  ASSERT_TRUE(d && d->nextSwitch);
  std::vector<double> Y = b.ec.states;
  const auto next = [&](double T, double V) {
    Y[0] = V;
    return d->nextSwitch(T, fb, Y.data(), pr);
  };
  // Every layer's solids (ASM1: components 3 to 6 and 13): none settle at first.
  const auto solids = [&](double X) {
    for (int k = 0; k < 4; ++k) {
      for (int c : {3, 4, 5, 6}) Y[2 + kAsm1Stride * k + c - 1] = 0.0;
      Y[2 + kAsm1Stride * k + 13 - 1] = X;
    }
  };
  solids(0.0);
  // Decant 300 m3/h from 910 m3 at 5 h: 750 m3 lies beyond the phase end at 5.5 h.
  EXPECT_NEAR(next(5.0, 910.0), 5.5, 1e-12);
  // Decant 100 and waste 20 m3/h from 760 m3 at 5.5 h; on from the boundary, 500 m3
  // lies beyond the cycle's end.
  EXPECT_NEAR(next(5.5, 760.0), 5.5 + 10.0 / 120.0, 1e-12);
  EXPECT_NEAR(next(5.5 + 10.0 / 120.0, 750.0 + 1e-10), 6.0, 1e-12);
  // MinVolume (300 m3) is no stop: the decant falls off over its last 1 m3 above it. From
  // 310 m3 the draws of 120 m3/h would reach the boundary at 250 m3 only after the phase
  // end; at MinVolume the waste alone reaches it after 2.5 h.
  EXPECT_NEAR(next(5.5, 310.0), 6.0, 1e-12);
  EXPECT_NEAR(next(5.5 + 10.0 / 120.0, 300.0), 6.0, 1e-12);
  b.ec.operations[7] = 3.0;  // a waste phase of 3 h
  EXPECT_NEAR(next(5.5 + 10.0 / 120.0, 300.0), 5.5 + 10.0 / 120.0 + 50.0 / 20.0, 1e-12);
  b.ec.operations[7] = 0.5;
  // In the fills the feed sets the volume: only the phase ends.
  EXPECT_NEAR(next(0.5, 740.0), 1.5, 1e-12);
  // Idle, react and settle hold the volume.
  EXPECT_NEAR(next(3.0, 751.0), 4.0, 1e-12);
  // With 2000 g/m3 of solids in every layer (the react phase's top solids 0, so all of
  // it settles) the top layer sends 100 m2 x 10 (e^-0.8 - e^-6) m/h = 446.85 m3/h down,
  // and it stops passing them at a volume of one second of that, 0.12413 m3: that is a
  // switch before the surface reaches 750 m3; from there the boundary is next.
  solids(2000.0);
  const double cut = 100.0 * 10.0 * (std::exp(-0.8) - std::exp(-6.0)) / 3600.0;
  EXPECT_NEAR(next(5.5, 760.0), 5.5 + (10.0 - cut) / 120.0, 1e-12);
  EXPECT_NEAR(next(5.5 + (10.0 - cut) / 120.0, 750.0 + cut), 5.5 + 10.0 / 120.0, 1e-12);
  // The same on the waste's way down to 250 m3 (the third layer on the fourth).
  b.ec.operations[7] = 3.0;
  EXPECT_NEAR(next(5.5 + 10.0 / 120.0, 300.0), 5.5 + 10.0 / 120.0 + (50.0 - cut) / 20.0, 1e-12);
  b.ec.operations[7] = 0.5;
  // Idle, react and settle hold the volume; the fills name no crossing.
  EXPECT_NEAR(next(3.0, 751.0), 4.0, 1e-12);
  EXPECT_NEAR(next(0.5, 740.0), 1.5, 1e-12);
}

// Across the crossing the tank runs no kinetics (growth mode 0, no air after the react):
// the water and the COD that the tank holds and that the collector gathered (the draws
// and the bypassed feed) grow by what the feed brings.
TEST(BatchPhaseStops, SequencingTankBalancesWhereTheSurfacePassesALayerBoundary) {
  // The implicit and multistep methods and the explicit 0, 1 and 4, which stepped across
  // the top layer's cut before it was a switch.
  for (int32_t method : {0, 1, 4, 9, 10, 13, 21}) {
    BatchWorks b = make(Works::kSbrLayered);
    EngineCase& w = b.ec;
    w.method() = method;
    w.rc(1) = w.rc(2) = 1e-5;
    const int n = 4, stride = kAsm1Stride;
    // What the tank holds of water and organic COD (components 1 to 6 of each wetted layer).
    const auto tank = [&](bool cod) {
      const double V = w.states[0], capacity = 250.0;
      double held = 0.0;
      for (int k = 1; k <= n; ++k) {
        const double Vk = std::clamp(V - (n - k) * capacity, 0.0, capacity);
        double per = 1.0;
        if (cod) {
          per = 0.0;
          for (int c = 0; c < 6; ++c) per += w.states[2 + stride * (k - 1) + c];
        }
        held += Vk * per;
      }
      return held;
    };
    const auto gathered = [&](bool cod) {
      const double W = b.collectedWater();
      if (!cod) return W;
      double per = 0.0;
      for (int e : {kVFA, kSolBOD, kSolInertCOD, kPartBOD, kPartInertCOD}) per += b.collected(e);
      return W * per;
    };
    bool ran = true;
    const auto run_to = [&](double end) {
      for (double t = w.tStart + 0.25; t <= end + 1e-9 && ran; t += 0.25) {
        w.tEnd = t;
        w.call();
        ran = std::abs(w.status()) == 2;
        EXPECT_TRUE(ran) << method << ": status " << w.status() << " at " << t;
        w.status() = 2;
        w.tStart = t;
      }
    };
    run_to(5.5);
    if (!ran) continue;
    const double water0 = tank(false) + gathered(false), cod0 = tank(true) + gathered(true);
    EXPECT_NEAR(w.states[0], 760.0, 1e-6) << method;
    run_to(6.0);
    if (!ran) continue;
    EXPECT_NEAR(w.states[0], 700.0, 1e-6) << method;
    double feedCod = 0.0;
    for (int e : {kVFA, kSolBOD, kSolInertCOD, kPartBOD, kPartInertCOD})
      feedCod += w.influent[e - 1];
    const double fed = 0.5 * b.inflow;
    EXPECT_NEAR(tank(false) + gathered(false), water0 + fed, 1e-9 * water0) << method;
    EXPECT_NEAR(tank(true) + gathered(true), cod0 + fed * feedCod, 1e-5 * cod0) << method;
  }
}

// A cyclic tank's volume switches: the stop at T decides them from the volume there, and
// names the time at which the volume, at the net flow those switches give, comes to the
// next one's level, aimed past it by a microsecond of the flow (at least 1e-6 m3). A decant
// or a waste that nothing comes in to draws its whole flow down to its floor, and the stop
// is on the floor itself.
TEST(BatchPhaseStops, CyclicTankStopsWhereItsVolumeReachesALevel) {
  struct Case {
    Works works;
    double T, volume, wasteVolume;
    double want;
    const char* what;
  };
  const Case cases[] = {
      // 150 m3/h from 985 m3 in the aerobic fill: the top water level of 1000 m3 after 0.1 h.
      {Works::kCassAsm1, 0.2, 985.0, 0.0, 0.3 + 1e-6, "the fill reaches the top water level"},
      // Full, the tank overflows what comes in: the volume holds, only the window's end.
      {Works::kCassAsm1, 0.2, 1000.0, 0.0, 0.4, "the full tank overflows"},
      // Below the level the decant waits for the decant line 1000 - 100 (tc - 3) m3 to come
      // down to 995 m3; on the line the decant and the line fall together.
      {Works::kCassAsm1, 3.0, 995.0, 0.0, 3.05 + 1e-6, "the decant line reaches the volume"},
      {Works::kCassAsm1, 3.05 + 1e-6, 995.0, 0.0, 3.1, "the tank decants on the line"},
      // Without the line (ASM2) the decant of 100 m3/h comes down to MinVolume (500 m3) from
      // 505 after 0.05 h, outside the inflow window: the stop is there.
      {Works::kCassAsm2, 3.0, 505.0, 0.0, 3.05, "the decant comes down to MinVolume"},
      {Works::kCassAsm2, 3.05 + 1e-6, 500.0 - 1e-4, 0.0, 3.1, "below MinVolume nothing leaves"},
      // The waste of 100 m3/h from 1042 m3 comes down to a waste volume of 1040 m3 after
      // 0.02 h, where the stop is.
      {Works::kCassAsm1, 3.1, 1042.0, 1040.0, 3.12, "the waste comes down to its volume"},
  };
  for (const Case& c : cases) {
    BatchWorks b = make(c.works);
    b.ec.outputs[0] = 4.0, b.ec.outputs[2] = 0.0;  // the cycle from 0, its end at 4
    b.ec.operations[15] = c.wasteVolume;
    b.ec.streams[0] = b.inflow;  // the feed's flow on the tank's inlet
    FlowsheetBlock fb = block_of(b.ec);
    velda::engine::UnitMemory memory;
    fb.memory = &memory;
    const auto pr = fb.process(1);
    const auto* d = velda::engine::model_descriptor(pr.model_code());
    ASSERT_TRUE(d && d->event && d->nextSwitch);
    std::vector<double> Y = b.ec.states;
    Y[0] = c.volume;
    double tStop = 8.0;
    d->event(c.T, fb, Y.data(), pr, tStop);
    EXPECT_NEAR(d->nextSwitch(c.T, fb, Y.data(), pr), c.want, 1e-12) << c.what;
  }
}

// Across the volume switches the water balances, and every method brings the volume where
// the switches put it: 995 m3 after the first fill, decanted on the line from 3.05 h (a
// microsecond later) to 3.1 h and wasted, 985.0001 m3; the second fill reaches the top water
// level 1.5e-4 m3 past it, and the decant and the waste take 15 m3 from there.
TEST(BatchPhaseStops, CyclicTankBalancesAcrossItsVolumeSwitches) {
  for (int32_t method : {0, 1, 4, 9, 10, 13, 21, 34}) {
    BatchWorks b = make(Works::kCassFilling);
    EngineCase& w = b.ec;
    w.method() = method;
    w.rc(1) = w.rc(2) = 1e-6;
    const double water0 = w.states[0] + b.collectedWater();
    bool ran = true;
    const auto run_to = [&](double end) {
      for (double t = w.tStart + 0.25; t <= end + 1e-9 && ran; t += 0.25) {
        w.tEnd = t;
        w.call();
        ran = std::abs(w.status()) == 2;
        EXPECT_TRUE(ran) << method << ": status " << w.status() << " at " << t;
        w.status() = 2;
        w.tStart = t;
      }
    };
    run_to(0.5);
    if (!ran) continue;
    EXPECT_NEAR(w.states[0], 995.0, 1e-7) << method;
    run_to(3.25);
    if (!ran) continue;
    EXPECT_NEAR(w.states[0], 985.0 + 1e-4, 1e-7) << method;
    run_to(5.0);
    if (!ran) continue;
    EXPECT_NEAR(w.states[0], 1000.0 + 1.5e-4, 1e-7) << method;
    run_to(8.0);
    if (!ran) continue;
    EXPECT_NEAR(w.states[0], 985.0 + 1.5e-4, 1e-7) << method;
    // What the tank took of the feed and what it bypassed reached the collector or stayed.
    EXPECT_NEAR(w.states[0] + b.collectedWater(), water0 + 8.0 * b.inflow, 1e-9 * water0) << method;
  }
}

// A full tank that wastes 100 m3/h while it takes 150 m3/h (waste from 0.1 to 0.35 h): its
// overflow lets the level fall and the feed brings it back, so the stops hold it at the top
// water level (within 1e-4 h of the flows, 0.01 m3) for a bounded number of stops, and past
// the waste the fill ends on the level as before.
TEST(BatchPhaseStops, CyclicTankHoldsItsTopWaterLevelWhileItWastesInTheFill) {
  for (int32_t method : {0, 9, 21, 34}) {
    BatchWorks b = make(Works::kCassAsm1);
    EngineCase& w = b.ec;
    w.states[0] = 990.0;
    w.operations[11] = 0.1, w.operations[12] = 0.35;
    w.method() = method;
    w.rc(1) = w.rc(2) = 1e-6;
    const double water0 = w.states[0] + b.collectedWater();
    for (double t = 0.25; t <= 1.0 + 1e-9; t += 0.25) {
      w.tEnd = t;
      w.call();
      ASSERT_EQ(std::abs(w.status()), 2) << method << " at " << t;
      w.status() = 2;
      w.tStart = t;
      if (t == 0.25) {
        EXPECT_NEAR(w.states[0], 1000.0, 0.0102) << method;
      }
    }
    EXPECT_NEAR(w.states[0], 1000.0 + 1.5e-4, 1e-7) << method;
    EXPECT_NEAR(w.states[0] + b.collectedWater(), water0 + 1.0 * b.inflow, 1e-9 * water0) << method;
  }
}

// The cyclic tank whose last stage has six layers of 1000 / 6 m3 (its share of them): from
// the settle on, the stop at T keeps the layer that holds the surface for its segment, and
// whether that layer takes its up-flow (while it holds more than a second of it) and passes
// solids down (more than a second of its settling flow), and names the time at which the
// volume, at the set flows, brings the next of them to change: on the level itself. In the
// fills every layer follows the top one, and no crossing is a stop.
TEST(BatchPhaseStops, CyclicTankStopsWhereTheSurfacePassesALayerBoundary) {
  const double layer = 1000.0 / 6.0;
  // The decant of 3000 m3/h leaves the three mixed stages' share, 0.6 of it, to rise through
  // the last stage (0.4 of the tank), whose top layer is too thin for it below 1800 / (3600
  // x 0.4) = 1.25 m3 of the tank's layer volume. The fill's 150 m3/h leaves 60 to rise.
  const double thinDecant = 1800.0 / (3600.0 * 0.4), thinFill = 60.0 / (3600.0 * 0.4);
  // Every layer's solids (ASM1: 900 / 1.42 + 300 + 1580 / 1.48 g/m3, none held back) settle
  // at 10 (e^-0.0004X - e^-0.003X) m/h; the top layer passes none down below one second of
  // that flow over the area of 100 m2.
  const double X = 900.0 / 1.42 + 300.0 + 1580.0 / 1.48;
  const double cut = 100.0 * 10.0 * (std::exp(-0.0004 * X) - std::exp(-0.003 * X)) / 3600.0;
  const double t1 = 3.0 + (1060.0 - 5.0 * layer - thinDecant) / 3000.0;
  const double t2 = t1 + (thinDecant - cut) / 3000.0, t3 = t2 + cut / 3000.0;
  struct Case {
    double T, volume, inflowStop;
    double want;
    int surface;
    const char* what;
  };
  const Case cases[] = {
      // The decant from 1060 m3: the top layer becomes too thin for the up-flow, then to pass
      // solids down, then the surface reaches 833.33 m3, after 226.67 / 3000 h in all.
      {3.0, 1060.0, 0.4, t1, 1, "the decant thins the top layer"},
      {t1, 5.0 * layer + thinDecant, 0.4, t2, 1, "the thin top layer settles"},
      {t2, 5.0 * layer + cut, 0.4, t3, 1, "the decant reaches a boundary"},
      // On it the segment holds the layer below; the next switch lies past the window.
      {t3, 5.0 * layer, 0.4, 3.1, 2, "on from the boundary"},
      // The waste of 100 m3/h from 670 m3, from the bottom of the last stage, leaves nothing
      // to rise: only the settling's cut, above 666.67 m3.
      {3.1, 670.0, 0.4, 3.1 + (670.0 - 4.0 * layer - cut) / 100.0, 2, "the waste"},
      // An inflow of 150 m3/h into the settling tank raises 820 m3 to 833.33 after 0.0889 h;
      // from the boundary upwards the segment holds the layer above, too thin at first.
      {2.0, 820.0, 2.5, 2.0 + (5.0 * layer - 820.0) / 150.0, 2, "the inflow in the settle"},
      {2.1, 5.0 * layer, 2.5, 2.1 + thinFill / 150.0, 1, "the inflow on from the boundary"},
      // In the aerobic fill the same inflow names only the window's end.
      {0.2, 820.0, 0.4, 0.4, 0, "the fill passes the boundary"},
  };
  for (const Case& c : cases) {
    BatchWorks b = make(Works::kCassLayered);
    b.ec.outputs[0] = 4.0, b.ec.outputs[2] = 0.0;  // the cycle from 0, its end at 4
    b.ec.operations[2] = c.inflowStop;
    b.ec.parameters[14] = 1e12;  // no layer near the hindered threshold
    b.ec.streams[0] = b.inflow;  // the feed's flow on the tank's inlet
    FlowsheetBlock fb = block_of(b.ec);
    velda::engine::UnitMemory memory;
    fb.memory = &memory;
    const auto pr = fb.process(1);
    const auto* d = velda::engine::model_descriptor(pr.model_code());
    ASSERT_TRUE(d && d->event && d->nextSwitch);
    std::vector<double> Y = b.ec.states;
    Y[0] = c.volume;
    double tStop = 8.0;
    d->event(c.T, fb, Y.data(), pr, tStop);
    EXPECT_NEAR(d->nextSwitch(c.T, fb, Y.data(), pr), c.want, 1e-12) << c.what;
    EXPECT_EQ(memory.of(1).cyclicSurface, c.surface) << c.what;
  }
}

// Within a segment that the stop at 3 h began, the decant draws from the layer that the
// stop found the surface in, up to the segment's end on the layer boundary, where the
// volume may lie a rounding past it: the last stage's top layer (here of twice the
// concentrations of the others), never the full layer below, which the volume alone names.
TEST(BatchPhaseStops, CyclicTankDecantsFromTheLayerItsSegmentHolds) {
  BatchWorks b = make(Works::kCassLayered);
  b.ec.outputs[0] = 4.0, b.ec.outputs[2] = 0.0;
  b.ec.streams[0] = b.inflow;
  const int stride = kAsm1Stride;
  double* top = b.ec.states.data() + 2 + 3 * stride;  // stage 4's top layer, cell 4
  for (int c = 0; c < 13; ++c) top[c] *= 2.0;
  FlowsheetBlock fb = block_of(b.ec);
  velda::engine::UnitMemory memory;
  fb.memory = &memory;
  const auto pr = fb.process(1);
  const auto* d = velda::engine::model_descriptor(pr.model_code());
  ASSERT_TRUE(d && d->event && d->output);
  velda::engine::PassValues pass;
  pass.bodVolatileSolids = 1.42, pass.bodBiomass = 1.48;
  std::vector<double> Y = b.ec.states;
  double tStop = 8.0;
  d->event(3.0, fb, Y.data(), pr, tStop);
  const double end = 3.0 + (1060.0 - 5000.0 / 6.0) / 3000.0;
  SegmentWindow s{true, 3.0, end};
  const auto decanted = [&](double t, double V, bool segment) {
    fb.segment = segment ? &s : nullptr;
    Y[0] = V;
    d->output(t, fb, Y.data(), pr, pass);
    return std::vector<double>(b.ec.streams.begin() + 93, b.ec.streams.begin() + 2 * 93);
  };
  const std::vector<double> held = decanted(3.05, 900.0, true);
  ASSERT_EQ(held[kFlow - 1], 3000.0);
  const std::vector<double> atEnd = decanted(end, 5000.0 / 6.0 - 1e-9, true);
  const std::vector<double> below = decanted(end, 5000.0 / 6.0 - 1e-9, false);
  for (int e : {kSolBOD, kPartBOD, kSolNH3, kPartOrgN}) {
    EXPECT_DOUBLE_EQ(atEnd[e - 1], held[e - 1]) << e;
    EXPECT_NEAR(below[e - 1], 0.5 * held[e - 1], 1e-9 * held[e - 1]) << e;
  }
}

// Across the crossing the tank runs no kinetics and takes no air (growth mode 0, in the
// settle): the water that the tank holds and that the collector gathered (the decant, the
// waste and the bypassed feed) grows by what the feed brings, and every method takes the
// volume to 1060 - 300 - 5 m3. The organic COD and the nitrogen balance within 1e-6 too,
// while the top layer is too thin for its up-flow as well (the up-flow that the layer
// below passes on once lost about 1.5e-4 of both here), and every method comes to the
// same within 1e-5. The tolerance of 3e-7 keeps the integrators' own error on contents
// whose volumes change with the level below that.
TEST(BatchPhaseStops, CyclicTankBalancesWhereTheSurfacePassesALayerBoundary) {
  double first[3] = {};
  for (int32_t method : {0, 9, 13, 21, 30}) {
    BatchWorks b = make(Works::kCassLayered);
    EngineCase& w = b.ec;
    w.method() = method;
    w.rc(1) = w.rc(2) = 3e-7;
    const int M = 3, N = 4, V = 6, stride = kAsm1Stride;
    const double fv[N] = {0.1, 0.15, 0.35, 0.4}, Vl = 1000.0 / V;
    // Per volume: water 1; organic COD, components 1 to 6; nitrogen, 8 to 11 and the
    // biomass's 0.086 of its COD.
    const auto per = [](const double* c, int what) {
      if (what == 0) return 1.0;
      if (what == 1) return c[0] + c[1] + c[2] + c[3] + c[4] + c[5];
      return c[7] + c[8] + c[9] + c[10] + 0.086 * (c[4] + c[5]);
    };
    const auto tank = [&](int what) {
      const double Vol = w.states[0];
      const auto cell = [&](int b) { return w.states.data() + 2 + (b - 1) * stride; };
      double held = 0.0;
      for (int k = 1; k <= M; ++k) held += fv[k - 1] * Vol * per(cell(k), what);
      for (int k = M + 1; k <= N; ++k) {
        for (int L = 1; L <= V; ++L) {
          // The top layer holds what a tank above its top water level holds beyond it.
          const double share = std::clamp(Vol - (V - L) * Vl, 0.0, L == 1 ? Vol : Vl);
          held += fv[k - 1] * share * per(cell(M + (k - M - 1) * V + L), what);
        }
      }
      return held;
    };
    const auto gathered = [&](int what) {
      const double W = b.collectedWater();
      if (what == 0) return W;
      double c = 0.0;
      if (what == 1) {
        for (int e : {kVFA, kSolBOD, kSolInertCOD, kPartBOD, kPartInertCOD}) c += b.collected(e);
      } else {
        for (int e : {kSolNH3, kSolNO3, kSolOrgN, kPartOrgN}) c += b.collected(e);
      }
      return W * c;
    };
    const auto fed = [&](int what) {
      if (what == 0) return 1.0;
      double c = 0.0;
      const std::vector<int> e =
          what == 1 ? std::vector<int>{kVFA, kSolBOD, kSolInertCOD, kPartBOD, kPartInertCOD}
                    : std::vector<int>{kSolNH3, kSolNO3, kSolOrgN, kPartOrgN};
      for (int x : e) c += w.influent[x - 1];
      return c;
    };
    bool ran = true;
    const auto run_to = [&](double end) {
      for (double t = w.tStart + 0.25; t <= end + 1e-9 && ran; t += 0.25) {
        w.tEnd = t;
        w.call();
        ran = std::abs(w.status()) == 2;
        EXPECT_TRUE(ran) << method << ": status " << w.status() << " at " << t;
        w.status() = 2;
        w.tStart = t;
      }
    };
    run_to(3.0);
    if (!ran) continue;
    EXPECT_NEAR(w.states[0], 1060.0, 1e-6) << method;
    double before[3];
    for (int q = 0; q < 3; ++q) before[q] = tank(q) + gathered(q);
    run_to(3.25);
    if (!ran) continue;
    EXPECT_NEAR(w.states[0], 755.0, 1e-6) << method;
    EXPECT_NEAR(tank(0) + gathered(0), before[0] + 0.25 * b.inflow, 1e-9 * before[0]) << method;
    for (int q = 1; q < 3; ++q) {
      const double left = tank(q) + gathered(q), expected = before[q] + 0.25 * b.inflow * fed(q);
      EXPECT_NEAR(left, expected, 1e-6 * expected) << method << " quantity " << q;
      if (first[q] == 0.0) first[q] = left;
      EXPECT_NEAR(left, first[q], 1e-5 * first[q]) << method << " quantity " << q;
    }
  }
}

}  // namespace

// A decant that brings the tank to MinVolume inside an engine call: 300 m3/h from 910 m3
// reach the floor of 850 m3 at 5.2 h, inside the call from 4.5 to 5.25 h, with nothing
// wasted in the decant phase and the waste phase's 20 m3/h alone after it. The decant
// falls off over its last 0.01 h above the floor (3 m3), so no method carries the volume below
// it, and the collector after the tank gathers every cubic metre it decants.
TEST(BatchPhaseStops, SequencingTankDecantsDownToItsMinimumAndNoFurther) {
  for (int32_t method : {7, 9, 13, 21}) {
    for (double tolerance : {1e-3, 1e-7}) {
      BatchWorks b = make(Works::kSbrAsm1);
      EngineCase& w = b.ec;
      w.parameters[3] = 850.0;
      w.method() = method;
      w.rc(1) = w.rc(2) = tolerance;
      double collectedBefore = 0.0;
      for (double t = 0.75; t <= 6.0 + 1e-9; t += 0.75) {
        w.tEnd = t;
        w.call();
        ASSERT_EQ(std::abs(w.status()), 2) << method << " at " << tolerance << ": " << t;
        w.status() = 2;
        w.tStart = t;
        if (std::fabs(t - 4.5) < 1e-9) {
          EXPECT_NEAR(w.states[0], 910.0, 1e-6 * 910.0) << method << " at " << tolerance;
          collectedBefore = b.collectedWater();
        }
        if (std::fabs(t - 5.25) < 1e-9) {
          const double V = w.states[0];
          // Nothing draws below the floor, so only the method's own error takes the volume
          // there: a quarter of its tolerance at most (the hard cut left 0.25 m3 at 1e-3).
          EXPECT_GE(V, 850.0 * (1.0 - 0.25 * tolerance)) << method << " at " << tolerance;
          EXPECT_LE(V, 850.0 + 3.0) << method << " at " << tolerance;
          // What the collector gathered over the call beyond the feed that passed the
          // tank by (0.75 h of the react, settle and decant) is what the tank decanted.
          const double decanted = 910.0 - V, bypassed = 0.75 * b.inflow;
          EXPECT_NEAR(b.collectedWater() - collectedBefore - bypassed, decanted, 1e-6 * decanted)
              << method << " at " << tolerance;
        }
      }
      // The waste phase's 20 m3/h went on below the floor, which only the decant keeps.
      EXPECT_NEAR(w.states[0], 840.0, 3.0) << method << " at " << tolerance;
    }
  }
}

// A decant of 3000 m3/h, of settled sludge, brings the surface of the four-layer tank
// down through the boundaries at 750 and 500 m3 on its way to MinVolume. The thinning
// top layer passes no solids down once the decant empties it within a second: a layer
// thinner than that, passing its settling flux down, has rates that change faster than
// an explicit method's smallest step resolves, and RKC at tight tolerances stopped there.
TEST(BatchPhaseStops, SequencingTankDecantsFastThroughItsLayerBoundaries) {
  for (int32_t method : {7, 9, 13, 21}) {
    BatchWorks b = make(Works::kSbrLayered);
    EngineCase& w = b.ec;
    w.operations[18] = 3000.0;
    w.method() = method;
    w.rc(1) = w.rc(2) = 1e-7;
    for (double t = 0.25; t <= 6.0 + 1e-9; t += 0.25) {
      w.tEnd = t;
      w.call();
      ASSERT_EQ(std::abs(w.status()), 2) << method << ": at " << t;
      w.status() = 2;
      w.tStart = t;
      if (std::fabs(t - 5.5) < 1e-9) {
        EXPECT_GE(w.states[0], 300.0 - 1e-9 * 300.0) << method;
        EXPECT_LE(w.states[0], 300.0 + 30.0) << method;
      }
    }
  }
}
