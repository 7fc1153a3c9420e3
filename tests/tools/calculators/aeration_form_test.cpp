/*
 * Fills the aeration form's text boxes as a user would, runs calculate or leave, and checks the
 * text shown in the panels. Both calls give back an optional message, so a false result means the
 * input was accepted. One mode finds KLa from an air flow; the default mode searches for the air
 * flow that gives a KLa. Expected figures come from hand formulas or from calling the model
 * directly.
 */
#include "aeration/aeration_form.h"
#include "aeration/kla_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velda::calculators {
namespace {

// An empty panel makes std::stod throw, so a missing result fails the test instead of passing as
// 0.
double PanelNumber(const std::string& text) { return std::stod(text); }

TEST(AerationForm, KlaFromDefaultAirFlowHandsTheModelTheFlowAtLiquidTemperature)
{
    AerationForm form;
    form.mode = AerationMode::FindKla;
    ASSERT_FALSE(form.calculate());
    // The 100 m3/h becomes m3/s and expands from 273.15 K to the liquid's 293.15 K: 100 / 3600 *
    // 1.0732 is about 0.0298.
    EXPECT_FLOAT_EQ(form.modelAirFlow, static_cast<float>(100.0 * 293.15 / 273.15 / 3600.0));
    // At 20 degrees C the temperature factor is 1: the panel is the model's KLa rounded.
    EXPECT_NEAR(PanelNumber(form.klaPanel), std::floor(form.modelState.kla * 100 + 0.5) / 100, 1e-9);
    EXPECT_GT(form.modelState.kla, 0);
    EXPECT_EQ(form.airFlowPanel, "100");
    EXPECT_EQ(form.alphaPanel, "1");

    // The KLa just found, searched backwards, gives back about 100 m3/h.
    AerationForm back;
    // The mode stays at its default, the search. The KLa text is already rounded to two decimals,
    // so the air flow is only expected within 1 m3/h.
    back.klaText = form.klaPanel;
    ASSERT_FALSE(back.calculate());
    EXPECT_NEAR(PanelNumber(back.airFlowPanel), 100, 1.0);
    EXPECT_EQ(back.klaPanel, form.klaPanel);
}

TEST(AerationForm, KlaAtThirtyDegreesIsTheModelsTimesTheTemperatureFactor)
{
    AerationForm form;
    form.mode = AerationMode::FindKla;
    form.temperatureText = "30";
    ASSERT_FALSE(form.calculate());
    const float q = static_cast<float>(100.0 / 3600.0 * 303.15 / 273.15);
    EXPECT_FLOAT_EQ(form.modelAirFlow, q);
    const float model = ComputeKLa(q, 100, 3).kla;
    // The factor is 1.024 to the power (30 - 20), about 1.268. Rounding the panel to two decimals
    // can shift it by 0.005, which the tolerance just covers.
    EXPECT_NEAR(PanelNumber(form.klaPanel), std::pow(1.024, 10) * model, 0.006);
}

TEST(AerationForm, AlphaFallsFromOneTowardsItsFloorWithSurfactant)
{
    // Starts just above 1 so that the first alpha, 1 without surfactant, passes the strict
    // comparison.
    double previous = 1.01;
    for (const char* surfactant : {"0", "1", "5", "20", "100000"}) {
        AerationForm form;
        form.surfactantText = surfactant;
        ASSERT_FALSE(form.calculate());
        const double alpha = PanelNumber(form.alphaPanel);
        EXPECT_LT(alpha, previous) << surfactant;
        previous = alpha;
    }
    EXPECT_NEAR(previous, 0.11, 0.005);
}

TEST(AerationForm, NoAirShowsKlaZeroAndNoAlpha)
{
    AerationForm form;
    form.mode = AerationMode::FindKla;
    form.airFlowText = "0";
    ASSERT_FALSE(form.calculate());
    EXPECT_EQ(form.klaPanel, "0");
    EXPECT_EQ(form.alphaPanel, "");
    // A blank state must give exactly 0; a NaN from dividing by zero would fail here.
    EXPECT_EQ(AlphaFactor(KlaState{}, 5, 3), 0);
}

TEST(AerationForm, TargetBeyondAnyAirFlowEndsTheSearchWithAMessage)
{
    // The model's KLa levels off as the holdup nears its limit: a target far above it
    // is unreachable, and the search stops instead of doubling the air flow for ever.
    AerationForm form;
    form.klaText = "1e30";
    const auto message = form.calculate();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->title, "Air flowrate");
    EXPECT_NE(message->text.find("No air flow"), std::string::npos);
    EXPECT_EQ(form.airFlowPanel, "");
    EXPECT_EQ(form.alphaPanel, "");
    EXPECT_FALSE(FindAirFlow(1e30f, 100, 3).found);
    // A reachable target with the same other arguments shows that the search does not simply
    // refuse everything.
    EXPECT_TRUE(FindAirFlow(10, 100, 3).found);
}

TEST(AerationForm, LeavingABoxReadsItsNumberAndResetsValuesOutOfRange)
{
    struct Case {
        AerationBox box;
        const char* typed;
        const char* shown;
        const char* title;  // "" when no message
    };
    // Text after a leading number is ignored, the temperature limits 0 and 100 are themselves
    // refused, and a surfactant of 0 is allowed while a KLa of 0 is not.
    const Case cases[] = {
        {AerationBox::Depth, "", "3", "Liquid depth"},
        {AerationBox::Depth, "4.5 m", "4.5", ""},
        {AerationBox::Temperature, "100", "20", "Liquid temperature"},
        {AerationBox::Temperature, "0", "20", "Liquid temperature"},
        {AerationBox::Temperature, "99.5", "99.5", ""},
        {AerationBox::Volume, "-1", "100", "Liquid volume"},
        {AerationBox::AirFlow, "abc", "0", "Air flowrate"},
        {AerationBox::Kla, "0", "0", "KLa values"},
        {AerationBox::Surfactant, "-0.1", "0", "Surfactant"},
        {AerationBox::Surfactant, "0", "0", ""},
    };
    for (const Case& c : cases) {
        AerationForm form;
        form.text(c.box) = c.typed;
        const auto message = form.leave(c.box);
        EXPECT_EQ(form.text(c.box), c.shown) << c.typed;
        EXPECT_EQ(message ? message->title : "", c.title) << c.typed;
    }
    AerationForm form;
    form.depthText = "";
    EXPECT_EQ(form.leave(AerationBox::Depth)->text, "Liquid depth should be greater than 0 m.\nResetting to 3 m");
    form.airFlowText = "250";
    form.leave(AerationBox::AirFlow);
    // Leaving the box is enough to update the panel; calculate has not run.
    EXPECT_EQ(form.airFlowPanel, "250");
}

}  // namespace
}  // namespace velda::calculators
