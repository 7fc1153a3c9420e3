#include "oxsat/oxsat_form.h"

#include <gtest/gtest.h>

namespace velda::calculators {
namespace {

TEST(OxsatForm, SaturationTable)
{
    struct Case {
        const char* oxygen;
        const char* temperature;
        const char* chloridePpt;
        const char* shown;
    };
    const Case cases[] = {
        {"21", "20", "0", "9.092"},  {"100", "20", "0", "43.297"}, {"21", "10", "0", "11.288"},
        {"21", "20", "10", "8.173"}, {"21", "30", "0", "7.559"},  // 7.5588, rounded to its last digit shown
    };
    for (const Case& c : cases) {
        OxsatForm form;
        form.oxygenText = c.oxygen;
        form.temperatureText = c.temperature;
        form.chloridePptText = c.chloridePpt;
        form.leave(OxsatBox::Oxygen);
        form.leave(OxsatBox::Temperature);
        form.leave(OxsatBox::ChloridePpt);
        form.calculate();
        EXPECT_EQ(form.resultText, c.shown) << c.oxygen << " " << c.temperature << " " << c.chloridePpt;
    }
    EXPECT_EQ(OxsatForm().resultText, "9.092");
}

// The formula was fitted to 0-40 degrees C: its ends give the textbook's table,
// and a box holding what the formula does not take (a temperature outside that
// range, an oxygen content outside 0-100 %, a negative chloride, a text that is
// not one number) is refused and said so, never corrected to a value nobody typed.
TEST(OxsatForm, TheFormulasRangeHoldsAndABoxOutsideItIsRefusedAndSaidSo)
{
    const std::pair<const char*, const char*> ends[] = {{"0", "14.621"}, {"40", "6.413"}};
    for (const auto& [temperature, shown] : ends) {
        OxsatForm form;
        form.temperatureText = temperature;
        form.leave(OxsatBox::Temperature);
        form.calculate();
        EXPECT_EQ(form.resultText, shown) << temperature;
        EXPECT_EQ(form.problem(), "");
    }

    struct Case {
        OxsatBox box;
        const char* text;
        const char* said;
    };
    const Case cases[] = {
        {OxsatBox::Temperature, "-10", "from 0 to 40 deg. C; -10 deg. C is outside them"},
        {OxsatBox::Temperature, "100", "from 0 to 40 deg. C; 100 deg. C is outside them"},
        {OxsatBox::Temperature, "40.5", "40.5 deg. C is outside them"},
        {OxsatBox::Temperature, "abc", "The temperature is a number of degrees C, not \"abc\"."},
        {OxsatBox::Temperature, "12abc", "not \"12abc\""},
        {OxsatBox::Oxygen, "-5", "from 0 to 100 mol %, not \"-5\""},
        {OxsatBox::Oxygen, "120 %", "from 0 to 100 mol %, not \"120 %\""},
        {OxsatBox::ChlorideMgl, "-3", "mg/l, 0 or more, not \"-3\""},
        {OxsatBox::ChloridePpt, "x", "parts per thousand, 0 or more, not \"x\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OxsatForm form;
        std::string* texts[] = {&form.oxygenText, &form.temperatureText, &form.chlorideMglText, &form.chloridePptText};
        *texts[static_cast<int>(c.box)] = c.text;
        form.leave(c.box);
        form.calculate();
        EXPECT_EQ(*texts[static_cast<int>(c.box)], c.text) << "the box keeps what was typed";
        EXPECT_EQ(form.resultText, "") << "no saturation for values the formula does not take";
        EXPECT_NE(form.problem().find(c.said), std::string::npos) << form.problem();
        // The values in use are those of before.
        EXPECT_FLOAT_EQ(form.temperature, 20);
        EXPECT_FLOAT_EQ(form.oxygen, 21);
        EXPECT_FLOAT_EQ(form.chlorideMgl, 0);
        // A number it takes ends the refusal.
        *texts[static_cast<int>(c.box)] = c.box == OxsatBox::Oxygen        ? "21"
                                          : c.box == OxsatBox::Temperature ? "20"
                                                                           : "0";
        form.leave(c.box);
        form.calculate();
        EXPECT_EQ(form.problem(), "");
        EXPECT_EQ(form.resultText, "9.092");
    }
}

TEST(OxsatForm, ChlorideBoxesShowEachOther)
{
    OxsatForm form;
    form.chlorideMglText = "1234.567";
    form.leave(OxsatBox::ChlorideMgl);
    EXPECT_EQ(form.chlorideMglText, "1234.56");
    EXPECT_EQ(form.chloridePptText, "1.234");
    // A refused box that is given up for the other one shows its value again.
    form.chlorideMglText = "-1";
    form.leave(OxsatBox::ChlorideMgl);
    EXPECT_NE(form.problem(), "");
    form.chooseChlorideInMgl(false);
    EXPECT_EQ(form.problem(), "");
    EXPECT_EQ(form.chlorideMglText, "1234.56");
    form.chloridePptText = "10";
    form.leave(OxsatBox::ChloridePpt);
    form.calculate();
    EXPECT_EQ(form.chlorideMglText, "10000");
    EXPECT_EQ(form.resultText, "8.173");
}

}  // namespace
}  // namespace velda::calculators
