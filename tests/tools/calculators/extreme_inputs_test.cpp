// Numbers at and past the ends of the single range, typed into the three
// calculators or read from a tracer data file: no box or panel ever shows a
// text that is not a number, and no file is saved that cannot be read back.

#include "aeration/aeration_form.h"
#include "oxsat/oxsat_form.h"
#include "tracer/tracer_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace velda::calculators {
namespace {

bool ShowsNoNumber(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

const char* const kExtremes[] = {"1e39",  "-1e39", "3.4e38",
                                 "1e300", "1e-45", "0.00000000000000000000000000000000000000001"};

TEST(CalculatorExtremes, TheAerationCalculatorShowsNumbersOrSaysWhyNot)
{
    for (const AerationMode mode : {AerationMode::FindKla, AerationMode::FindAirFlow})
        for (const AerationBox box : {AerationBox::AirFlow, AerationBox::Kla, AerationBox::Temperature,
                                      AerationBox::Volume, AerationBox::Depth, AerationBox::Surfactant})
            for (const char* value : kExtremes) {
                SCOPED_TRACE(std::string(value) + " in box " + std::to_string(static_cast<int>(box)));
                AerationForm form;
                form.mode = mode;
                form.text(box) = value;
                form.leave(box);
                EXPECT_FALSE(ShowsNoNumber(form.text(box))) << form.text(box);
                form.calculate();
                for (const std::string* panel : {&form.klaPanel, &form.airFlowPanel, &form.alphaPanel})
                    EXPECT_FALSE(ShowsNoNumber(*panel)) << *panel;
            }
}

TEST(CalculatorExtremes, TheOxygenSaturationCalculatorShowsNumbers)
{
    for (const OxsatBox box : {OxsatBox::Oxygen, OxsatBox::Temperature, OxsatBox::ChlorideMgl, OxsatBox::ChloridePpt})
        for (const char* value : kExtremes) {
            SCOPED_TRACE(value);
            OxsatForm form;
            std::string* texts[] = {&form.oxygenText, &form.temperatureText, &form.chlorideMglText,
                                    &form.chloridePptText};
            *texts[static_cast<int>(box)] = value;
            form.leave(box);
            form.calculate();
            for (const std::string* text : texts)
                EXPECT_FALSE(ShowsNoNumber(*text)) << *text;
            EXPECT_FALSE(ShowsNoNumber(form.resultText)) << form.resultText;
        }
}

TEST(CalculatorExtremes, TheTracerCalculatorRefusesAFileNumberPastSingleRangeAndShowsNoInfinity)
{
    TracerForm form;
    EXPECT_FALSE(form.loadText("Works\r\n0, 0\r\n1, 1e39\r\n2, 0\r\n"));
    EXPECT_FALSE(form.loadText("Works\r\n0, 0\r\n-1e40, 1\r\n"));
    ASSERT_TRUE(form.loadText("Works\r\n0, 0\r\n1, 3e38\r\n2, 3e38\r\n3, 0\r\n"));
    // What it holds saves to a file that reads back.
    TracerForm again;
    EXPECT_TRUE(again.loadText(form.fileText()));
    // Moments past the single range: a message, and no panel shows an infinity.
    const std::vector<CalculatorMessage> messages = form.calculate();
    EXPECT_FALSE(messages.empty());
    for (const std::string* panel : {&form.meanTimePanel, &form.deviationPanel, &form.stagesPanel})
        EXPECT_FALSE(ShowsNoNumber(*panel)) << *panel;
    // Times typed to past the range read as the largest single.
    TracerForm typed;
    typed.rows[1] = {"0", "0"};
    typed.rows[2] = {std::string(45, '9'), "1"};
    typed.rows[3] = {std::string(46, '9'), "0"};
    typed.calculate();
    for (const std::string* panel : {&typed.meanTimePanel, &typed.deviationPanel, &typed.stagesPanel})
        EXPECT_FALSE(ShowsNoNumber(*panel)) << *panel;
}

}  // namespace
}  // namespace velda::calculators
