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
        {"21", "20", "0", "9.092"},
        {"100", "20", "0", "43.297"},
        {"21", "10", "0", "11.287"},
        {"21", "20", "10", "8.173"},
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

TEST(OxsatForm, BoxesAreCorrectedSilently)
{
    OxsatForm form;
    form.temperatureText = "-5";
    form.leave(OxsatBox::Temperature);
    EXPECT_EQ(form.temperatureText, "0");
    form.temperatureText = "150";
    form.leave(OxsatBox::Temperature);
    EXPECT_EQ(form.temperatureText, "100");
    form.oxygenText = "120 %";
    form.leave(OxsatBox::Oxygen);
    EXPECT_EQ(form.oxygenText, "100");

    form.chlorideMglText = "1234.567";
    form.leave(OxsatBox::ChlorideMgl);
    EXPECT_EQ(form.chlorideMglText, "1234.56");
    EXPECT_EQ(form.chloridePptText, "1.234");
    form.chloridePptText = "-3";
    form.leave(OxsatBox::ChloridePpt);
    EXPECT_EQ(form.chloridePptText, "0");
    EXPECT_EQ(form.chlorideMglText, "0");
}

}  // namespace
}  // namespace velda::calculators
