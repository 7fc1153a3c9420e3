// The layered settlers' velocity is the double-exponential law held to vmax, so a layer's
// flux turns a corner where the law meets vmax on its rise and again on its fall. Each
// such corner is a band edge the time loop ends an integration on, for every layer, the
// band lying on the capped side, where the flux is smooth. Unnamed, an empty settler's
// layers filling through both corners in its first quarter hour left RADAU at 1e-7 with
// its lane's oxygen 21 of its tolerances off a tight run.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "models/settlers/layer_scheme.h"
#include "models/settlers/layered_settlers.h"

namespace velda::engine {
namespace {

// The law's corners for v0 9.15, rh 0.00058, rp 0.029 and vmax 8, where
// 9.15 (e^-0.00058 X - e^-0.029 X) = 8, bisected apart from the engine.
constexpr double kRise = 89.19871670391345, kFall = 229.00006223070483;

// The corner bands (not a law's) of layer `layer` of a settler laid out from state 1.
std::vector<StateBand> corners_of(int32_t code, const double* P, int layer) {
  const LayerScheme& s = settler_scheme(code);
  std::vector<StateBand> bands, found;
  layered_settler_bands(code, P, 1, bands);
  for (const StateBand& b : bands)
    if (b.corner != 0 && !b.law && b.state == s.stride * (layer - 1) + s.solids) found.push_back(b);
  return found;
}

TEST(LayeredSettlers, EveryLayerEndsAnIntegrationWhereItsVelocityMeetsVmax) {
  const double P[15] = {1500, 6000, 4, 2, 9.15, 0.00058, 0.029, 8, 0.002, 350, 0, 0, 0, 0, 0};
  const auto v = [](double X) { return double_exponential_velocity(X, 9.15, 0.00058, 0.029, 8); };
  for (const int32_t code : {702, 705, 710}) {
    SCOPED_TRACE(code);
    const LayerScheme& s = settler_scheme(code);
    for (int layer = 1; layer <= 4; ++layer) {
      SCOPED_TRACE(layer);
      const std::vector<StateBand> found = corners_of(code, P, layer);
      ASSERT_EQ(found.size(), 2u);
      for (const StateBand& b : found) {
        // The measure is the layer's solids, in one value or two.
        EXPECT_EQ(b.along, s.solids2 ? b.state - s.solids + s.solids2 : 0);
        const double edge = b.corner > 0 ? b.high : b.low;
        const double corner = edge < 150.0 ? kRise : kFall;
        EXPECT_NEAR(edge, corner, 1e-9 * corner);
        // Capped across the band, free just past its corner edge.
        EXPECT_EQ(v(b.low + 1e-6 * corner), 8.0);
        EXPECT_EQ(v(b.high - 1e-6 * corner), 8.0);
        EXPECT_LT(v(edge + b.corner * 1e-6 * corner), 8.0);
      }
    }
  }
}

TEST(LayeredSettlers, ALawBelowVmaxHasNoVelocityCorner) {
  // 10 (e^-0.0004 X - e^-0.0025 X) peaks at 5.92 at X = 873, below vmax 8.
  const double P[15] = {500, 2000, 3, 2, 10, 0.0004, 0.0025, 8, 0.01, 3000, 0, 0, 0, 0, 0};
  for (const int32_t code : {702, 705, 710})
    for (int layer = 1; layer <= 3; ++layer) EXPECT_TRUE(corners_of(code, P, layer).empty());
}

}  // namespace
}  // namespace velda::engine
