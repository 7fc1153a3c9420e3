// The ASM1 variant lanes through the engine call.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine_fixture.h"

namespace {

// Three stages with a nitrate recycle, fed constantly, over half a day: the call
// succeeds and the outlet carries the inflow; a control stage beyond the lane is
// refused at the start call.
TEST(VariantLanes, ShortRunThroughTheEngineCall) {
  for (const int code : {512, 513}) {
    SCOPED_TRACE(code);
    const bool variantA = code == 512;
    std::vector<double> K = {0.25,  0.069, 0.032, 0.098, 0.026, 0.069, 0.002, 0.069, 0.0033, 0.069,
                             0.125, 0.11,  20.0,  0.2,   0.5,   1.0,   0.4,   0.03,  0.11};
    if (variantA) K.insert(K.end(), {0.67, 0.24, 0.8, 0.4, 0.086, 0.06, 0.08});
    else K.insert(K.end(), {0.05, 0.1, 0.5, 0.3, 0.67, 0.24, 0.8, 0.4, 0.3, 0.086, 0.06, 0.08});
    EngineCase ec;
    ec.add_streams(4);
    std::vector<double> P1 = {3, 3000.0, 0, 3, 0, 1, -1, 0.3, 0.35, 0.35, 1,
                              0, 0,      1, 0, 0, 1, 2,  3,   3,    1};
    P1.insert(P1.end(), K.begin(), K.end());
    std::vector<double> P2(6, 0.0);
    P2.insert(P2.end(), {1, 1, 1, 0, 5, 5, 0, 0, 0, 20, 20, 20});  // METH, K, TAU_I, KLAMAX
    P2.resize(6 + 8 * 3, 0.0);
    P2.push_back(800.0);
    std::vector<double> Y = {15.0};
    for (int i = 0; i < 3; ++i) {
      std::vector<double> b = {30, 4, 1200, 60, 1600, 90, 1.0, 6, 2, 0.8, 4, 1, 30};
      if (!variantA) b.push_back(5.0);
      b.insert(b.end(), {6, 350, 0});
      Y.insert(Y.end(), b.begin(), b.end());
    }
    Y.push_back(0.0);
    ec.add_unit(code, {1, 2}, {3, 4}, P1, P2, Y, std::vector<double>(9, 0.0));
    ec.add_feed(1, 1, 400.0, 400.0);
    auto& inf = ec.influent;
    for (int r : {0, 93}) {
      inf[r + 1] = 15.0;
      inf[r + 4] = 100;  // SolBOD
      inf[r + 5] = 30;
      inf[r + 6] = 200;
      inf[r + 7] = 50;
      inf[r + 10] = 30;  // SolNH3
      inf[r + 28] = 7;   // alkalinity
    }
    ec.integerControl[4] = 1;
    ec.rc(1) = 1e-5;
    ec.rc(2) = 1e-5;
    ec.rc(7) = 1.42;
    ec.rc(8) = 1.48;
    ec.tEnd = 12.0;
    ec.call();
    ASSERT_TRUE(ec.status() == 2 || ec.status() == -2) << ec.status();
    EXPECT_NEAR(ec.stream_value(3, 1), 400.0, 1e-9);
    for (double v : ec.states) EXPECT_TRUE(std::isfinite(v));
    // Stage 2 and 3 are aerated at 5 per hour, stage 1 not at all.
    EXPECT_EQ(ec.outputs[0], 0.0);
    EXPECT_EQ(ec.outputs[1], 5.0);

    EngineCase bad = ec;
    bad.parameters[7 + 3 * 3 + 2] = 4.0;  // TANK(3) names a fourth stage
    bad.status() = -1;
    bad.tStart = 0.0;
    bad.call();
    EXPECT_EQ(bad.status(), 3);
  }
}

}  // namespace
