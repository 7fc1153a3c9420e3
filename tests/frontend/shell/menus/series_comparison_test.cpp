// The comparison of a measured with a modelled series.

#include "shell/menus/series_comparison.h"

#include <gtest/gtest.h>

#include <vector>

namespace velda::frontend {
namespace {

TEST(FProbability, KnownValues)
{
    EXPECT_NEAR(FProbability(1, 10, 4.96), 0.95, 5e-4);  // the 5 % point of F(1, 10) is 4.965
    EXPECT_NEAR(FProbability(1, 1, 1), 0.5, 1e-12);
    EXPECT_NEAR(FProbability(2, 2, 3), 0.75, 1e-12);  // F(2, 2) has the distribution x / (1 + x)
    EXPECT_NEAR(FProbability(4, 6, 4.53), 0.95, 5e-4);
    EXPECT_NEAR(FProbability(3, 7, 2.0), 0.7973, 5e-4);
    EXPECT_EQ(FProbability(0, 10, 1), -1);
    EXPECT_EQ(FProbability(3, -1, 1), -1);
    EXPECT_EQ(FProbability(1, 10, 0), 0);
    EXPECT_EQ(FProbability(1, 10, -2), 0);
    // Degrees of freedom beyond the caps count as the caps.
    EXPECT_EQ(FProbability(1, 9000, 3.5), FProbability(1, 5000, 3.5));
    EXPECT_EQ(FProbability(400, 20, 1.2), FProbability(300, 20, 1.2));
    EXPECT_NEAR(FProbability(1, 5000, 3.8415), 0.95, 5e-4);
}

TEST(CompareSeries, Verdicts)
{
    const std::vector<float> measured{1, 2, 3, 4, 5};
    struct Case {
        const char* name;
        std::vector<float> modelled;
        const char* text;
    };
    const Case cases[] = {
        {"the same series", {1, 2, 3, 4, 5}, "  t = 0  Measured & modelled are similar"},
        // m2 - m1 = 0.1, sp = 1.5811: t = 0.1 is far inside the 95 % range of t with 8 degrees.
        {"a small offset", {1.1f, 2.1f, 3.1f, 4.1f, 5.1f}, "  t = 0.1  Measured & modelled are similar"},
        {"an offset of 10", {11, 12, 13, 14, 15}, "  t = 10  Significantly different"},
        // t = 2.5, just beyond the 5 % point of 2.306 for 8 degrees of freedom.
        {"an offset of 2.5", {3.5f, 4.5f, 5.5f, 6.5f, 7.5f}, "  t = 2.5  Significantly different"},
        // t = 2, within it.
        {"an offset of 2", {3, 4, 5, 6, 7}, "  t = 2  Measured & modelled are similar"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareSeries(measured, c.modelled), c.text) << c.name;
}

TEST(CompareSeries, NoVerdictWithoutEnoughValues)
{
    EXPECT_EQ(CompareSeries(std::vector<float>{1, 2}, std::vector<float>{5, 9}), "");
    EXPECT_EQ(CompareSeries(std::vector<float>{}, std::vector<float>{}), "");
    EXPECT_EQ(CompareSeries(std::vector<float>{1, 2, 3}, std::vector<float>{1, 2}), "");
}

TEST(CompareSeries, SeriesWithoutSpread)
{
    const std::vector<float> flat{4, 4, 4};
    EXPECT_EQ(CompareSeries(flat, flat), "  t = 0  Measured & modelled are similar");
    EXPECT_EQ(CompareSeries(flat, std::vector<float>{5, 5, 5}), "  Significantly different");
}

TEST(CompareSeries, TIsRoundedToThreeDecimals)
{
    EXPECT_EQ(FormatRoundedT(1.23456), "1.235");
    EXPECT_EQ(FormatRoundedT(2.5), "2.5");
    EXPECT_EQ(FormatRoundedT(12), "12");
    EXPECT_EQ(FormatRoundedT(0.0004), "0");
    EXPECT_EQ(FormatRoundedT(0.25), "0.25");
}

}  // namespace
}  // namespace velda::frontend
