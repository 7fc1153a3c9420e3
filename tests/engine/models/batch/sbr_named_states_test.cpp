// What the sequencing tank names to the time loop and the methods beside its routines: the
// band of its volume over which its decant falls off, the states that never go below 0,
// and the layer whose states its controller and its oxygen transferred read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "batch_works.h"
#include "common/model_descriptor.h"
#include "common/segment_clock.h"
#include "driver/state_tolerances.h"
#include "engine/support/method_sweep.h"

namespace {

using namespace batch_works;
using velda::engine::FlowsheetBlock;
using velda::engine::SegmentWindow;

// The decant falls off over its last 0.01 h of flow above MinVolume: in a segment of a
// decant phase that draws, the tank names that band of its volume, so that no method's
// step passes over it whole; elsewhere it names none.
TEST(SbrNamedStates, TheDecantsFallIsABandOfTheVolume) {
  struct Case {
    Works works;
    double start, stop, decantFlow1, minVolume, low, high;  // high 0: no band
  } cases[] = {
      {Works::kSbrAsm1, 5.0, 5.5, 300.0, 300.0, 300.0, 303.0},  // decant: 0.01 h of 300 m3/h
      {Works::kSbrAsm2, 5.5, 6.0, 300.0, 300.0, 300.0, 301.0},  // waste phase: of 100 m3/h
      {Works::kSbrAsm1, 5.0, 5.5, 300.0, -5.0, 0.0, 3.0},       // a floor below 0 is an empty tank
      {Works::kSbrAsm1, 5.0, 5.5, 0.0, 300.0, 0.0, 0.0},        // no decant flow
      {Works::kSbrAsm2, 1.5, 2.5, 300.0, 300.0, 0.0, 0.0},      // aerobic fill
      {Works::kSbrAsm1, 4.0, 5.0, 300.0, 300.0, 0.0, 0.0},      // settle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(name_of(c.works) + " from " + std::to_string(c.start));
    BatchWorks b = make(c.works);
    b.ec.operations[18] = c.decantFlow1;
    b.ec.parameters[3] = c.minVolume;
    FlowsheetBlock fb = block_of(b.ec);
    const SegmentWindow segment{true, c.start, c.stop};
    fb.segment = &segment;
    const auto pr = fb.process(1);
    const auto* d = velda::engine::model_descriptor(pr.model_code());
    ASSERT_TRUE(d && d->bands);
    std::vector<velda::engine::StateBand> named;
    d->bands(fb, pr, named);
    // Beside the corners of the pools its feed settles on, which bound no state.
    std::vector<velda::engine::StateBand> bands;
    std::copy_if(named.begin(), named.end(), std::back_inserter(bands),
                 [](const velda::engine::StateBand& b) { return !b.crossing; });
    if (!(c.high > 0.0)) {
      EXPECT_TRUE(bands.empty());
      continue;
    }
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].state, 1);
    EXPECT_DOUBLE_EQ(bands[0].low, c.low);
    EXPECT_DOUBLE_EQ(bands[0].high, c.high);
  }
}

// An ASM1 layer: its 13 components, the six values it carries after them and the
// controller's integral.
constexpr int kAsm1Stride = 13 + 6 + 1;

// Every layer's components are never below 0, and not the volume and temperature ahead
// of the layers, what an ASM1 layer carries after its 13 components (below its model's
// contents where a feed's inerts bring less) nor each layer's controller integral: a method that
// overshot the thin surface layer's solids as a settle sent them down (DUMKA3 took them to
// -6439 g/m3 at a new run's tolerances) left them there until the decant drew them.
TEST(SbrNamedStates, EveryLayersComponentsAreNeverBelowZero) {
  for (Works works : {Works::kSbrAsm1, Works::kSbrAsm2, Works::kSbrLayered}) {
    SCOPED_TRACE(name_of(works));
    BatchWorks b = make(works);
    FlowsheetBlock fb = block_of(b.ec);
    velda::engine::StateTolerances t;
    t.read(fb);
    const uint8_t* kept = t.nonnegative();
    ASSERT_NE(kept, nullptr);
    // The components, on ASM1 six values carried, and the integral.
    const bool asm2 = works == Works::kSbrAsm2;
    const int components = asm2 ? 22 : 13, stride = asm2 ? 23 : kAsm1Stride;
    const size_t end = static_cast<size_t>(b.collectorStart);
    ASSERT_EQ((end - 2) % stride, 0u);
    for (size_t k = 0; k < end; ++k)
      EXPECT_EQ(kept[k], k >= 2 && (k - 2) % stride < static_cast<size_t>(components) ? 1 : 0)
          << "state " << k + 1;
  }
}

// Layer 1's states, which the oxygen controller measures and the oxygen transferred reads,
// take a tenth of the run's tolerances, but never finer than a relative 1e-8; the volume,
// the temperature and every other layer take the run's own.
TEST(SbrNamedStates, TheMeasuredLayerIsHeldToATenthOfTheRunsTolerances) {
  struct Case {
    double rtol, atol, layerOne;  // the factor on layer 1's tolerances
  } cases[] = {
      {1e-3, 1e-2, 0.1},  // a new run's: the larger, 1e-2, held to 1e-3
      {1e-7, 1e-7, 0.1},
      {1e-8, 1e-8, 1.0},  // a tenth would be below 1e-8
      {2e-8, 1e-8, 0.5},  // held to 1e-8
  };
  for (Works works : {Works::kSbrAsm1, Works::kSbrAsm2}) {
    const int stride = works == Works::kSbrAsm2 ? 23 : kAsm1Stride;
    BatchWorks b = make(works);
    FlowsheetBlock fb = block_of(b.ec);
    velda::engine::StateTolerances t;
    t.read(fb);
    for (const Case& c : cases) {
      SCOPED_TRACE(name_of(works) + " at " + std::to_string(c.rtol));
      const double* f = t.factors(c.rtol, c.atol);
      ASSERT_NE(f, nullptr);
      for (int k = 0; k < b.collectorStart; ++k)
        EXPECT_DOUBLE_EQ(f[k], k >= 2 && k < 2 + stride ? c.layerOne : 1.0) << "state " << k + 1;
    }
  }
}

// Every method with an error test holds the layers' components at 0 or above through a
// cycle of the four-layer tank at a new run's tolerances (rtol 1e-3, atol 1e-2): started
// from 541 to 550 m3, its surface layer holds a few m3 whose solids settle out within
// seconds, and a step whose stages are unstable there overshoots them far below 0 while
// its error estimate passes (ROCK2 took them to -3512 g/m3, ROCK4 to -2494, DOP853 to -221).
TEST(SbrNamedStates, NoMethodTakesALayerBelowZeroAtANewRunsTolerances) {
  constexpr double kAtol = 1e-2;
  for (const SweepMethod& m : built_methods()) {
    if (m.fixedStep) continue;
    for (double volume : {541.0, 545.0, 550.0}) {
      SCOPED_TRACE(m.name + " from " + std::to_string(volume) + " m3");
      BatchWorks b = make(Works::kSbrLayered);
      EngineCase& ec = b.ec;
      ec.states[0] = volume;
      ec.method() = m.code;
      ec.status() = -1;
      ec.rc(1) = 1e-3;
      ec.rc(2) = kAtol;
      double lowest = 0.0, t = 0.0;
      for (int k = 1; k <= 24; ++k) {
        ec.tStart = t;
        ec.tEnd = 0.25 * k;
        ec.call();
        ASSERT_EQ(std::abs(ec.status()), 2) << "call to " << ec.tEnd << " h";
        ec.status() = 2;
        t = ec.tEnd;
        // The layers' components: what a layer carries after them may lie below 0 where a
        // feed's inerts bring less than the model's content.
        for (int s = 2; s < b.collectorStart; ++s)
          if ((s - 2) % kAsm1Stride < 13) lowest = std::min(lowest, ec.states[s]);
      }
      EXPECT_GE(lowest, -kAtol);
    }
  }
}

}  // namespace
