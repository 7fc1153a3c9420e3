// The sloping-tank geometry and the decant weir on tanks worked from their own formulas,
// and the two exported functions bound by name from the delivered library.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <limits>

#include "models/idea/idea_geometry.h"
#include "velda32v5.h"

namespace {

using namespace velda::engine::idea;

struct Tank {
  double L, W, shape, s;
};

// Shapes 0, 1 and 2, each with vertical and sloping walls.
constexpr Tank kTanks[] = {{40, 10, 0, 0},   {40, 10, 1, 0},   {40, 10, 2, 0},
                           {40, 10, 0, 0.5}, {40, 10, 1, 0.5}, {40, 10, 2, 1.2}};

TEST(IdeaGeometry, VerticalWallsAreABox) {
  for (const Tank& t : kTanks) {
    if (t.s != 0.0) continue;
    const double box = t.L * t.W;
    EXPECT_DOUBLE_EQ(VOLUME1(t.L, t.W, t.shape, t.s, 3.0), box * 3.0);
    EXPECT_DOUBLE_EQ(IDEADEPTH(t.L, t.W, t.shape, t.s, 1200.0), 1200.0 / box);
    EXPECT_DOUBLE_EQ(AREA(t.L, t.W, t.shape, t.s, 9.0, 4.0, 2, 4), box);
    EXPECT_DOUBLE_EQ(VOLUMEI(t.L, t.W, t.shape, t.s, 4.0, 2, 4), box * 3.0);
  }
}

TEST(IdeaGeometry, DepthAndVolumeRoundTripAndAddUp) {
  const double fractions[] = {0.2, 0.3, 0.5};
  for (const Tank& t : kTanks) {
    SCOPED_TRACE(testing::Message() << "shape " << t.shape << " slope " << t.s);
    // The volume by the integral of the plan area, by hand for h = 2.
    const double h = 2.0;
    const double byHand = t.L * t.W * h + t.s * h * h * (t.L + t.W * t.shape / 2.0) +
                          2.0 / 3.0 * t.shape * t.s * t.s * h * h * h;
    EXPECT_NEAR(VOLUME1(t.L, t.W, t.shape, t.s, h), byHand, 1e-9 * byHand);
    for (double depth : {0.05, 1.0, 3.7, 6.0}) {
      const double v = VOLUME1(t.L, t.W, t.shape, t.s, depth);
      EXPECT_NEAR(IDEADEPTH(t.L, t.W, t.shape, t.s, v), depth, 1e-4 * depth);
      double stages = 0.0;
      for (int i = 1; i <= 3; ++i)
        stages += VOLUME2(t.L, t.W, t.shape, t.s, depth, i, 3, fractions[i - 1]);
      EXPECT_NEAR(stages, v, 1e-9 * v);
      double layers = 0.0;
      for (int l = 1; l <= 5; ++l) layers += STAGEVOLUME(t.L, t.W, t.shape, t.s, depth, l, 5);
      EXPECT_NEAR(layers, v, 1e-9 * v);
      EXPECT_DOUBLE_EQ(VOLUMEI(t.L, t.W, t.shape, t.s, depth, 1, 5), v);
      EXPECT_EQ(VOLUMEI(t.L, t.W, t.shape, t.s, depth, 6, 5), 0.0);
    }
    EXPECT_EQ(VOLUME2(t.L, t.W, t.shape, t.s, 2.5, 1, 1, 1.0),
              VOLUME1(t.L, t.W, t.shape, t.s, 2.5));
    if (t.s != 0.0) {
      EXPECT_EQ(IDEADEPTH(t.L, t.W, t.shape, t.s, -5.0), 0.0);
    }
  }
}

TEST(IdeaGeometry, StageSidesFollowTheShape) {
  struct Case {
    double shape;
    int i, n;
    double sides;
  } cases[] = {{1, 1, 3, 1}, {1, 2, 3, 0}, {1, 3, 3, 0}, {2, 1, 3, 1}, {2, 2, 3, 0},
               {2, 3, 3, 1}, {0, 1, 3, 0}, {2, 1, 1, 2}, {1, 1, 1, 1}, {0, 1, 1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(STAGESIDES(c.shape, c.i, c.n), c.sides) << c.shape << c.i << c.n;
}

TEST(IdeaGeometry, LayerAreaIsTheFrustumMean) {
  // Layer 2 of 4 over D = 4 spans heights 2 to 3 of a shape-2 tank with slope 0.5.
  const auto plan = [](double z) { return (40 + 2 * 0.5 * z) * (10 + 2 * 0.5 * z); };
  const double mean = (plan(3) + plan(2) + std::sqrt(plan(3) * plan(2))) / 3.0;
  EXPECT_NEAR(AREA(40, 10, 2, 0.5, 9.0, 4.0, 2, 4), mean, 1e-9 * mean);
  // Capped below the layer's bottom, the capped top is the smaller area.
  const double capped = (plan(1) + plan(2) + std::sqrt(plan(1) * plan(2))) / 3.0;
  EXPECT_NEAR(AREA(40, 10, 2, 0.5, 1.0, 4.0, 2, 4), capped, 1e-9 * capped);
  // A negative slope is a box only for VOLUMEI.
  EXPECT_DOUBLE_EQ(VOLUMEI(40, 10, 1, -0.1, 4.0, 1, 2), 1600.0);
  EXPECT_LT(VOLUME1(40, 10, 1, -0.1, 4.0), 1600.0);
}

TEST(IdeaGeometry, DepthOfATankItCannotSolveIsMinusOne) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(IDEADEPTH(0, 10, 1, 0.5, 100.0), -1.0);  // no floor length, sloping walls
  EXPECT_EQ(IDEADEPTH(40, 0, 0, 0.0, 100.0), -1.0);  // no floor width, vertical walls
  // Walls that meet before the tank holds the volume: the volume has no depth.
  EXPECT_EQ(IDEADEPTH(40, 10, 0, -1.0, 1e6), -1.0);
  EXPECT_EQ(IDEADEPTH(40, 10, 2, 0.5, nan), -1.0);
  // A slight inward slope that holds the volume still solves.
  const double v = VOLUME1(40, 10, 2, -0.2, 3.0);
  EXPECT_NEAR(IDEADEPTH(40, 10, 2, -0.2, v), 3.0, 3e-4);
}

TEST(IdeaGeometry, WeirFlowFollowsTheLoweringCrest) {
  const Tank t{40, 10, 2, 0.5};
  const double TWL = 4.0, BWL = 2.0, weir = 5.0;
  const double atTop = VOLUME1(t.L, t.W, t.shape, t.s, TWL);
  // At the decant's start the crest is at TWL: nothing flows unless the liquid stands above
  // (at TWL itself only what the depth's relative stop of 1e-4 puts above it).
  const double below = VOLUME1(t.L, t.W, t.shape, t.s, TWL - 0.01);
  EXPECT_EQ(QATV(BWL, TWL, t.shape, t.s, t.L, t.W, 1.0, 0.5, below, weir, 0.0), 0.0);
  EXPECT_LT(QATV(BWL, TWL, t.shape, t.s, t.L, t.W, 1.0, 0.5, atTop, weir, 0.0),
            10630.6726033692 * weir * std::pow(4e-4, 1.5));
  const double above = VOLUME1(t.L, t.W, t.shape, t.s, TWL + 0.1);
  const double q0 = QATV(BWL, TWL, t.shape, t.s, t.L, t.W, 1.0, 0.5, above, weir, 0.0);
  const double head = 0.1;  // to the stop of IDEADEPTH
  const double cd = std::min(1.0, 0.605 + 0.08 * head / TWL + 1.0 / (1000.0 * head));
  EXPECT_NEAR(q0, 10630.6726033692 * weir * cd * std::pow(head, 1.5), 1e-3 * q0);
  // A quarter hour into a half-hour travel the crest stands at 3 m; past it, at BWL.
  const double q1 = QATV(BWL, TWL, t.shape, t.s, t.L, t.W, 1.0, 0.5, atTop, weir, 0.25);
  const double cd1 = std::min(1.0, 0.605 + 0.08 * 1.0 / 3.0 + 1.0 / 1000.0);
  EXPECT_NEAR(q1, 10630.6726033692 * weir * cd1, 1e-3 * q1);
  const double q2 = QATV(BWL, TWL, t.shape, t.s, t.L, t.W, 1.0, 0.5, atTop, weir, 0.9);
  EXPECT_NEAR(q2, QATV(BWL, TWL, t.shape, t.s, t.L, t.W, 1.0, 0.5, atTop, weir, 5.0), 1e-12);
  // Coefficient capped at 1: a tiny head makes 1/(1000 h) large.
  const double tiny = VOLUME1(t.L, t.W, t.shape, t.s, TWL + 1e-4);
  const double qt = QATV(BWL, TWL, t.shape, t.s, t.L, t.W, 1.0, 0.5, tiny, weir, 0.0);
  EXPECT_LE(qt, 10630.6726033692 * weir * std::pow(2e-4, 1.5));
  // No travel time: the crest drops to BWL at once; a crest at the floor takes coefficient 1.
  const double qNow = QATV(BWL, TWL, t.shape, t.s, t.L, t.W, 0.5, 0.5, atTop, weir, 0.0);
  EXPECT_NEAR(qNow, q2, 1e-9 * q2);
  const double qFloor = QATV(0.0, TWL, t.shape, t.s, t.L, t.W, 0.5, 0.5, atTop, weir, 0.0);
  EXPECT_TRUE(std::isfinite(qFloor));
  EXPECT_NEAR(qFloor, 10630.6726033692 * weir * std::pow(IDEADEPTH(t.L, t.W, 2, 0.5, atTop), 1.5),
              1e-9 * qFloor);
  // An unsolvable tank gives no flow, never a value that is not a number.
  EXPECT_EQ(QATV(BWL, TWL, 1, 0.5, 0, 10, 1.0, 0.5, 100.0, weir, 0.1), 0.0);
}

TEST(IdeaGeometry, ExportsAreFoundByName) {
  void* engine = dlopen(VELDA_ENGINE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(engine, nullptr) << dlerror();
  auto volume = reinterpret_cast<decltype(&::VOLUME1)>(dlsym(engine, "VOLUME1"));
  auto depth = reinterpret_cast<decltype(&::IDEADEPTH)>(dlsym(engine, "IDEADEPTH"));
  ASSERT_TRUE(volume && depth);
  double L = 40, W = 10, shape = 1, s = 0.5, h = 3.0;
  double v = volume(&L, &W, &shape, &s, &h);
  EXPECT_DOUBLE_EQ(v, VOLUME1(L, W, shape, s, h));
  EXPECT_NEAR(depth(&L, &W, &shape, &s, &v), 3.0, 3e-4);
  dlclose(engine);
}

}  // namespace
