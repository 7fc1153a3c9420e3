// Depths turned into layer numbers at and beside the rounding points of
// Int(0.5 + n × depth / total): a depth entered at a rounding point lands where
// its decimal value says, not where its single-precision neighbour would.

#include "units/framework/depth_layers.h"

#include <gtest/gtest.h>

#include <limits>

namespace velda::frontend {
namespace {

TEST(DepthLayers, NearestLayerAtAndBesideTheRoundingPoints)
{
    const struct {
        std::int32_t layers;
        float depth, total;
        std::int32_t layer;
    } cases[] = {
        {10, 1.8f, 4, 5},     // 4.5: the single 1.79999995 would give 4
        {10, 1.79f, 4, 4},    // 4.475
        {10, 1.81f, 4, 5},    // 4.525
        {10, 0.2f, 4, 1},     // 0.5
        {10, 0.19f, 4, 0},    // 0.475
        {10, 3.8f, 4, 10},    // 9.5
        {10, 3.79f, 4, 9},    // 9.475
        {10, 0.7f, 2, 4},     // 3.5: 0.699999988 would give 3
        {10, 0.69f, 2, 3},    // 3.45
        {5, 0.3f, 1, 2},      // 1.5
        {5, 0.29f, 1, 1},     // 1.45
        {3, 0.5f, 1, 2},      // 1.5 + 0.5 = 2 exactly
        {20, 0.35f, 2, 4},    // 3.5
        {20, 0.349f, 2, 3},   // 3.49
        {10, 1.2f, 3.5f, 3},  // 3.43
        {8, 0.1f, 4, 0},      // 0.2
        {10, 4, 4, 10},       // the bottom
        {10, 0, 4, 0},        // the surface
        {7, 1.3f, 2.6f, 4},   // 3.5
        {7, 1.2999f, 2.6f, 3},
        {10, 2, 0, 0},  // no depth: no layer
        {10, std::numeric_limits<float>::quiet_NaN(), 4, 0},
        {10, std::numeric_limits<float>::infinity(), 4, std::numeric_limits<std::int32_t>::max()},
        {10, 3e38f, 1e-30f, std::numeric_limits<std::int32_t>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layers << " layers, " << c.depth << " of " << c.total);
        EXPECT_EQ(NearestLayerOfDepth(c.layers, c.depth, c.total), c.layer);
    }
}

TEST(DepthLayers, DecimalValueIsTheEnteredDecimal)
{
    EXPECT_EQ(DecimalValue(1.8f), 1.8);
    EXPECT_EQ(DecimalValue(0.1f), 0.1);
    EXPECT_EQ(DecimalValue(3000.0f), 3000.0);
    EXPECT_EQ(DecimalValue(-2.5f), -2.5);
}

}  // namespace
}  // namespace velda::frontend
