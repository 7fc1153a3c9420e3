// The cost model: what the lines of costs.dat set, the items and the
// whole-life arithmetic, and every cost routine against the sizes and rows
// its unit kind is priced on.

#include "frontend/shell/temp_folder.h"

#include "units/framework/cost_model.h"
#include "units/framework/cost_routines.h"
#include "shell/velda_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>

namespace velda::frontend::testing {
namespace {

class CostModelTest : public ::testing::Test {
protected:
    void TearDown() override { Costing().Forget(); }
    CostModel model;
};

TEST_F(CostModelTest, SettingLinesAndCommentsAsTheFileGivesThem)
{
    struct Case {
        const char* line;
        std::function<float(const CostSettings&)> read;
        float expected;
    };
    const Case cases[] = {
        {"FAC MAT = 2 ; comment", [](const CostSettings& s) { return s.materialsFactor; }, 2},
        {"; FAC MAT = 2", [](const CostSettings& s) { return s.materialsFactor; }, 1},
        {"cost of labour = 12.5", [](const CostSettings& s) { return s.labourPrice; }, 12.5f},
        {"LABOUR COST FACTOR = 7", [](const CostSettings& s) { return s.labourPrice; }, 7},
        {"LABOUR FACTOR = 7", [](const CostSettings& s) { return s.labourFactor; }, 7},
        {"  aerator efficiency =   1.8 ; kg/kWh", [](const CostSettings& s) { return s.aeratorEfficiency; }, 1.8f},
        {"AERATION UTILISATION = 0.08", [](const CostSettings& s) { return s.airUtilisation; }, 0.08f},
        {"MECHANICAL LIFE = 15", [](const CostSettings& s) { return s.mechanicalLife; }, 15},
        {"DISCOUNT RATE = 0.08", [](const CostSettings& s) { return s.discountRate; }, 0.08f},
        {"COST OF POWER = 0.07", [](const CostSettings& s) { return s.powerPrice; }, 0.07f},
        {"FACTOR CIVIL = 1.2", [](const CostSettings& s) { return s.civilFactor; }, 1.2f},
    };
    for (const Case& c : cases) {
        model.LoadText(c.line);
        EXPECT_FLOAT_EQ(c.read(model.Settings()), c.expected) << c.line;
    }
}

TEST_F(CostModelTest, ShapesAerationAndDisinfectionAreChosenByTheirOwnKeys)
{
    model.LoadText("PRIMARY TANKS = RECTANGULAR\nHUMUS = circular\nSTORM TANKS = square\n"
                   "ACTIVATED SLUDGE = FINE BUBBLE\nDISINFECTION = UV\nBLIND TANKS = CHLORINE");
    const CostSettings& s = model.Settings();
    EXPECT_EQ(s.primaryShape, 1);
    EXPECT_EQ(s.humusShape, CircularShape);
    EXPECT_EQ(s.stormShape, 1);
    EXPECT_EQ(s.secondaryShape, CircularShape);
    EXPECT_EQ(s.aerationType, FineBubbleAeration);
    // A later line about something else leaves the disinfection kind alone.
    EXPECT_EQ(s.disinfectionKind, 1);
    model.LoadText("DISINFECTION = CHLORINE\nACTIVATED SLUDGE = JET\nRAT = 0.1 ; OTHER");
    EXPECT_EQ(model.Settings().disinfectionKind, ChlorineDisinfection);
    EXPECT_EQ(model.Settings().aerationType, 2);
}

TEST_F(CostModelTest, TableRowsFillTheCurvesAndBandsPickByQuantity)
{
    model.LoadText("1 1 100 2 0.5 0 0\n"
                   "2\t2, 10 3 1 4 2\n"
                   "5 3 1 5000 0 0 0 0 1000\n5 3 2 500 0 0 0 0 100\n5 3 3 50 0 0 0 0 -1\n"
                   "6 4 1 1 0 0 0 0 1000\n6 4 2 2 0 0 0 0 -1\n6 4 3 3 0 0 0 0 0\n");
    EXPECT_FLOAT_EQ(model.CapitalItem(1, 1, 16, 1, 1), 100 + 2 * 4);
    EXPECT_FLOAT_EQ(model.CapitalItem(1, 1, 16, 1, 3), 3 * 108);
    // The file gives the first size's coefficient and exponent before the second's.
    EXPECT_FLOAT_EQ(model.CapitalItem(2, 2, 2, 3, 1), 10 + 3 * 2 + 4 * 9);
    EXPECT_FLOAT_EQ(model.OperatingItem(5, 3, 5000, 1), 5000);
    EXPECT_FLOAT_EQ(model.OperatingItem(5, 3, 500, 1), 500);
    EXPECT_FLOAT_EQ(model.OperatingItem(5, 3, 50, 1), 50);
    EXPECT_FLOAT_EQ(model.OperatingItem(6, 4, 50, 2), 4) << "a limit of -1 closes the bands";
    // An empty table: every limit 0, band 1 for every quantity, and every item 0.
    EXPECT_FLOAT_EQ(model.OperatingItem(7, 5, 50, 1), 0);
}

// A line the model cannot take whole (a value that is not a number, a name that is no
// setting, a row outside the tables or with the wrong count of numbers) is refused with
// the file and the line named, and nothing of the file is priced with: the defaults and
// empty tables serve, never a cost of 0 read from rubbish.
TEST_F(CostModelTest, ALineNotOfTheFormatIsRefusedWithItsFileAndLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"COST OF POWER = abc", "the value of COST OF POWER, \"abc\", is not a number."},
        {"RATE = none", "the value of RATE, \"none\", is not a number."},
        {"aerator efficiency = 1.8 kg/kWh", "the value of aerator efficiency, \"1.8 kg/kWh\", is not a number."},
        {"COST OF POWER = 1e40", "the value of COST OF POWER, \"1e40\", is not a number."},
        {"RATE = -1",
         "the value of RATE, \"-1\", is outside the discount rate's range: from 0 up to 1 (a fraction per year)."},
        {"RATE = -0.5",
         "the value of RATE, \"-0.5\", is outside the discount rate's range: from 0 up to 1 (a fraction per year)."},
        {"RATE = 1",
         "the value of RATE, \"1\", is outside the discount rate's range: from 0 up to 1 (a fraction per year)."},
        {"LIFE CIVIL = -1", "the value of LIFE CIVIL, \"-1\", is no life: a life is a number of years above 0."},
        {"MECHANICAL LIFE = 0",
         "the value of MECHANICAL LIFE, \"0\", is no life: a life is a number of years above 0."},
        {"COST OF POWER =", "the setting COST OF POWER has no value."},
        {"PRIMARY TANKS = ", "the setting PRIMARY TANKS has no value."},
        {"AIR UTILISATION = 0.08", "\"AIR UTILISATION\" is not a setting of the cost model."},
        {"LIFE = 15", "\"LIFE\" is not a setting of the cost model."},
        {"rubbish", "\"rubbish\" is not a number; a table row holds numbers only."},
        {"2 2 10 words 3 1 4 2", "\"words\" is not a number; a table row holds numbers only."},
        {", ,", "the line is neither a setting (a name, \"=\" and its value) nor a table row."},
        {"40 1 100 0 0 0 0", "row 40 is outside the table (1 to 39)."},
        {"0 1 100 0 0 0 0", "row 0 is outside the table (1 to 39)."},
        {"2.5 1 100 0 0 0 0", "row 2.5 is outside the table (1 to 39)."},
        {"3", "a table row gives its row, its item and the item's numbers; this one gives its row only."},
        {"3 6 1 2 3 4 5", "item 6 is none of the table's (1 and 2 the capital curves, 3 to 5 the operating ones)."},
        {"3 1 5 0 0 0", "a capital row holds 7 numbers (row, item, A, B, D, C, E); this one holds 6."},
        {"3 1 5 0 0 0 0 9", "a capital row holds 7 numbers (row, item, A, B, D, C, E); this one holds 8."},
        {"3 4 1 7 0 0 0 0",
         "an operating row holds 9 numbers (row, item, band, A, B, D, C, E, lower limit); this one holds 8."},
        {"3 4 4 7 0 0 0 0 -1", "band 4 is outside 1 to 3."},
        {"3 4 0 7 0 0 0 0 -1", "band 0 is outside 1 to 3."},
    };
    for (const auto& [line, why] : cases) {
        try {
            model.LoadText("; a good line, then the bad one\n3 1 5 0 0 0 0\nCOST OF LABOUR = 4\n" + std::string(line) +
                           "\n4 1 6 0 0 0 0\n");
            ADD_FAILURE() << "taken: " << line;
        } catch (const VeldaError& e) {
            EXPECT_EQ(e.description(), std::string("costs.dat, line 4: ") + why) << line;
        }
        EXPECT_TRUE(model.Loaded());
        EXPECT_FLOAT_EQ(model.Capital(3, 1).A, 0) << line;
        EXPECT_FLOAT_EQ(model.Settings().labourPrice, 0) << line;
    }
}

// The study asks before it prices: a file that is there but not of the format is named
// with its line until it is put right, and then read at once.
TEST_F(CostModelTest, AFileNotOfTheFormatIsNamedWithItsLineUntilPutRight)
{
    TempFolder folder;
    Costing().SetProgramFolder(folder.path());
    const std::filesystem::path file = folder.path() / "costs.dat";
    std::ofstream(file) << "COST OF LABOUR = 4\nCOST OF POWER = abc\n";
    EXPECT_EQ(Costing().MissingSettingsFile(), std::filesystem::path());
    const std::string expected = file.string() + ", line 2: the value of COST OF POWER, \"abc\", is not a number.";
    EXPECT_EQ(Costing().SettingsFault(), expected);
    EXPECT_EQ(Costing().SettingsFault(), expected);
    std::ofstream(file) << "COST OF LABOUR = 4\nCOST OF POWER = 0.07\n";
    EXPECT_EQ(Costing().SettingsFault(), "");
    EXPECT_FLOAT_EQ(Costing().Settings().powerPrice, 0.07f);
}

TEST_F(CostModelTest, WholeLifeCostOverTheCivilLife)
{
    model.LoadText("RAT=0");
    EXPECT_FLOAT_EQ(model.WholeLifeCost(1000, 300, 20, model.Settings().discountRate), 2 * 300 + 1000 + 50 * 20);

    model.LoadText("");
    const float b = 1.0f / std::pow(1.05f, 5.0f);
    const float f = (1.0f - std::pow(1.05f, -50.0f)) / 0.05f;
    EXPECT_NEAR(model.WholeLifeCost(1000, 300, 20, 0.05f), 300 * b * (1 + b) + 1000 + 20 * f, 1e-3);
    EXPECT_NEAR(DiscountFactor(0.05f, 5), 0.7835262f, 1e-6);

    model.LoadText("MECHANICAL LIFE = 60");
    EXPECT_NEAR(model.WholeLifeCost(1000, 300, 20, 0.05f), 1000 + 20 * f, 1e-3);
}

TEST_F(CostModelTest, AMissingFileIsReportedOnceAndTheDefaultsServe)
{
    TempFolder folder;
    Costing().SetProgramFolder(folder.path());
    float cost = -1;
    try {
        PrimaryTankCost(cost_mode::Capital, cost, 1000, 100);
        FAIL() << "no error for a missing costs.dat";
    } catch (const VeldaError& e) {
        EXPECT_EQ(e.number(), error_numbers::FileNotFound);
    }
    EXPECT_EQ(cost, -1);
    // A file that appears later is not read in this program run.
    std::ofstream(folder.path() / "costs.dat") << "1 1 100 0 0 0 0\n";
    PrimaryTankCost(cost_mode::Capital, cost, 1000, 100);
    EXPECT_EQ(cost, 0);
    EXPECT_FLOAT_EQ(Costing().Settings().civilLife, 50);
}

// A study asks before it prices anything: the file is named where it was looked
// for while it is missing, and read as soon as it is there; a file once read
// stays as read.
TEST_F(CostModelTest, TheMissingFileIsNamedUntilItIsThere)
{
    TempFolder folder;
    Costing().SetProgramFolder(folder.path());
    const std::filesystem::path file = folder.path() / "costs.dat";
    EXPECT_EQ(Costing().MissingSettingsFile(), file);
    EXPECT_EQ(Costing().MissingSettingsFile(), file);
    float cost = -1;
    PrimaryTankCost(cost_mode::Capital, cost, 1000, 100);  // the defaults serve, said once already
    EXPECT_EQ(cost, 0);
    std::ofstream(file) << "1 1 100 0 0 0 0\n";
    EXPECT_TRUE(Costing().MissingSettingsFile().empty());
    PrimaryTankCost(cost_mode::Capital, cost, 1000, 100);
    EXPECT_FLOAT_EQ(cost, 100);
    std::filesystem::remove(file);
    EXPECT_TRUE(Costing().MissingSettingsFile().empty());
    PrimaryTankCost(cost_mode::Capital, cost, 1000, 100);
    EXPECT_FLOAT_EQ(cost, 100);
}

TEST_F(CostModelTest, TheFileOfTheProgramFolderIsReadAtTheFirstCost)
{
    TempFolder folder;
    std::ofstream(folder.path() / "costs.dat") << "; fixture\nPRIMARY = RECTANGULAR\n2 1 100 2 1 0 0\n";
    Costing().SetProgramFolder(folder.path());
    float cost = 0;
    PrimaryTankCost(cost_mode::Capital, cost, 5000, 100);
    EXPECT_FLOAT_EQ(cost, 100 + 2 * 5.0f);
    float untouched = 42;
    PrimaryTankCost(3, untouched, 5000, 100);
    EXPECT_EQ(untouched, 42) << "mode 3 leaves the result alone";
}

// Every row r of the fixture prices its items so that the row and each size
// and quantity show in the costs: civil r + s1 + 10 s2, mechanical 100 r +
// 100 s1 + 1000 s2, each operating item r + q, at power price 2 and labour 3.
std::string FixtureFile(const std::string& settings)
{
    std::string text =
        "COST OF POWER = 2\nCOST OF LABOUR = 3\nAERATOR EFFICIENCY = 2\nAERATION UTILISATION = 0.1\n" + settings;
    for (int r = 1; r <= CostTableRows; ++r) {
        const std::string row = std::to_string(r);
        text += row + " 1 " + row + " 1 1 10 1\n";
        text += row + " 2 " + std::to_string(100 * r) + " 100 1 1000 1\n";
        for (int item = 3; item <= 5; ++item)
            text += row + " " + std::to_string(item) + " 1 " + row + " 1 1 0 0 -1\n";
    }
    return text;
}

struct Expected {
    int civilRow;
    float c1, c2;
    int mechanicalRow;
    float m1, m2;
    int operatingRow;
    float power, labour, materials;
};

float Capital(const Expected& e)
{
    return (e.civilRow + e.c1 + 10 * e.c2) + (100.0f * e.mechanicalRow + 100 * e.m1 + 1000 * e.m2);
}
float Operating(const Expected& e)
{
    const float r = static_cast<float>(e.operatingRow);
    return 2 * (r + e.power) + 3 * (r + e.labour) + (r + e.materials);
}

void ExpectPriced(const char* name, const std::function<void(std::int16_t, float&)>& routine, const Expected& e)
{
    float capital = 0, operating = 0, whole = 0;
    routine(cost_mode::Capital, capital);
    routine(cost_mode::Operating, operating);
    routine(cost_mode::WholeLife, whole);
    const float civil = e.civilRow + e.c1 + 10 * e.c2;
    EXPECT_NEAR(capital, Capital(e), 1e-5 * std::abs(Capital(e)) + 1e-3) << name;
    EXPECT_NEAR(operating, Operating(e), 1e-5 * std::abs(Operating(e)) + 1e-3) << name;
    const float wl = Costing().WholeLifeCost(civil, Capital(e) - civil, Operating(e), 0.05f);
    EXPECT_NEAR(whole, wl, 1e-4 * std::abs(wl)) << name;
}

TEST_F(CostModelTest, EveryRoutinePricesItsRowsSizesAndQuantities)
{
    Costing().LoadText(FixtureFile(""));
    const float i1 = 2000, i2 = 300, i3 = 40, i4 = 5, i5 = 6;
    using M = std::int16_t;
    struct Case {
        const char* name;
        std::function<void(M, float&)> routine;
        Expected e;
    };
    const float airQuantity = i1 / (0.009369144284821985f * 0.1f * 1000.0f);
    const Case cases[] = {
        {"primary", [&](M m, float& c) { PrimaryTankCost(m, c, i1, i2); }, {1, i2, 1, 1, i2, 1, 1, 8760, i2, i2}},
        {"storm", [&](M m, float& c) { StormTankCost(m, c, i1, i2, i3); }, {3, i2, 1, 3, i2, i3, 3, i3, i1, i3}},
        {"trickling filter",
         [&](M m, float& c) { TricklingFilterCost(m, c, i1, i2, i3); },
         {5, i1 * i2 / 1000, 1, 5, i3, i1 * i2 / 1000, 5, 365 * i3, i1 * i2, i1 * i2}},
        {"humus", [&](M m, float& c) { HumusTankCost(m, c, i1); }, {6, i1, 1, 6, i1, 1, 6, 8760, i1, i1}},
        {"final settler",
         [&](M m, float& c) { FinalSettlerCost(m, c, i1, i2); },
         {8, i1, 1, 8, i1, 1, 8, 8760, i1, i1}},
        {"activated sludge (surface)",
         [&](M m, float& c) { ActivatedSludgeCost(m, c, i1, i2, i3); },
         {10, i1 / 1000, 1, 10, i1 / 1000, 1, 10, i2 * i1 / 200000, i2 * i1 / 200000, i2 * i1 / 200000}},
        {"BMAD", [&](M m, float& c) { BMADCost(m, c, i1, i2); }, {13, i1 / 1000, 1, 13, i1 / 1000, 1, 13, i2, i2, i2}},
        {"chemical sedimentation",
         [&](M m, float& c) { ChemicalSedCost(m, c, i1, i2, i3, i4, i5); },
         {14, i1 * i2 / 1000, 1, 14, i1 * i2 / 1000, i2 / 1000, 14, 1, i1 * i2 / 1000, i3 + i4 + i5}},
        {"wet well",
         [&](M m, float& c) { WetWellCost(m, c, i1, i2, i3); },
         {15, i1 / 1000, 1, 15, i2 + i3, 1, 15, i2 + i3, i2 + i3, i2 + i3}},
        {"storage",
         [&](M m, float& c) { StorageTankCost(m, c, i1, i2); },
         {16, i1 / 1000, 1, 16, i2, 1, 16, i2, i1 / 1000, i2}},
        {"inline", [&](M m, float& c) { InlineTankCost(m, c, i1, i2, i3); }, {17, i2, 1, 17, i3, 1, 17, i3, 1, 1}},
        {"offline", [&](M m, float& c) { OfflineTankCost(m, c, i1, i2, i3); }, {19, i2, 1, 19, i3, 1, 19, i3, 1, 1}},
        {"blind", [&](M m, float& c) { BlindTankCost(m, c, i1, i2, i3); }, {21, i2, 1, 21, i3, 1, 21, i3, i1, i3}},
        {"SBR", [&](M m, float& c) { SBRCost(m, c, i1, i2, i3); }, {23, i2, 1, 23, i2, 1, 23, i3, i1, i3}},
        {"batch reactor",
         [&](M m, float& c) { BatchReactorCost(m, c, i1, i2, i3); },
         {24, i2, i1 / 1000, 24, i2, 1, 24, i3, i1, i3}},
        {"DAF", [&](M m, float& c) { DAFCost(m, c, i1, i2, i3); }, {25, i1 / i2, 1, 25, i1 / i2, 1, 25, i3, i1, i3}},
        {"disinfection (chlorine)",
         [&](M m, float& c) { DisinfectionCost(m, c, i1, i2, i3); },
         {26, i1 / 1000, 1, 26, i2 * i3 * 0.000024f, 1, 26, i2 * i3 * 0.000024f * 365, i2 * i3 * 0.000024f * 365,
          i2 * i3 * 0.000024f * 365}},
        {"oxidation ditch",
         [&](M m, float& c) { OxidationDitchCost(m, c, i1, i2); },
         {28, i1 / 1000, 1, 28, i1 / 1000, 1, 28, i2 * i1 / 200000, i2 * i1 / 200000, i2 * i1 / 200000}},
        {"TAD", [&](M m, float& c) { TADCost(m, c, i1); }, {29, i1, 1, 29, i1, 1, 29, 1, 1, 1}},
        {"incinerator",
         [&](M m, float& c) { IncineratorCost(m, c, i1, i2); },
         {30, i1, i2, 30, i1, 1, 30, i1 * i2, i1, i1}},
        {"drier", [&](M m, float& c) { DrierCost(m, c, i1, i2); }, {31, i1 / 1000, 1, 31, 1, 1, 31, i2, i1, i2}},
        {"lamella", [&](M m, float& c) { LamellaCost(m, c, i1); }, {32, i1 / 1000, 1, 32, i1, 1, 32, 1, 1, 1}},
        {"deep shaft",
         [&](M m, float& c) { DeepShaftCost(m, c, i1, i2); },
         {33, i1 / 1000, 1, 33, i1, 1, 33, i2, i1, i2}},
        {"BAF", [&](M m, float& c) { BAFCost(m, c, i1, i2); }, {34, i1 / 1000, 1, 34, i1, 1, 34, i2, i2, i2}},
        {"RBC", [&](M m, float& c) { RBCCost(m, c, i1); }, {35, 2, 1, 35, 2, 1, 35, 2, 2, 2}},
        {"SBC", [&](M m, float& c) { SBCCost(m, c, i1); }, {36, 2, 1, 36, 2, 1, 36, 2, 2, 2}},
        {"fluid bed", [&](M m, float& c) { FluidBedCost(m, c, i1); }, {37, 2, 1, 37, i1, 1, 37, i1, i1, i1}},
        {"chemical P removal",
         [&](M m, float& c) { ChemicalPRemovalCost(m, c, i1, i2, i3); },
         {38, 2, 1, 38, 2, 1, 38, 1, i1, i3 * i2 * 0.001f}},
        {"heat exchanger", [&](M m, float& c) { HeatExchangerCost(m, c, i1); }, {39, 2, 1, 39, 2, 2, 39, 1, i1, 1}},
    };
    for (const Case& c : cases)
        ExpectPriced(c.name, c.routine, c.e);

    // The other rows of the shaped kinds and of the aeration and disinfection kinds.
    Costing().LoadText(FixtureFile("PRIMARY = RECTANGULAR\nSTORM = RECT\nHUMUS = SQUARE\nSECONDARY = SQUARE\n"
                                   "INLINE = RECT\nOFFLINE = RECT\nBLIND = RECT\nACTIVATED = FINE BUBBLE\n"
                                   "DISINFECTION = UV\n"));
    const Case others[] = {
        {"primary", [&](M m, float& c) { PrimaryTankCost(m, c, i1, i2); }, {2, 2, 1, 2, i2, 1, 1, 8760, i2, i2}},
        {"storm", [&](M m, float& c) { StormTankCost(m, c, i1, i2, i3); }, {4, 2, 1, 4, i2, i3, 3, i3, i1, i3}},
        {"humus", [&](M m, float& c) { HumusTankCost(m, c, i1); }, {7, 2, 1, 7, i1, 1, 6, 8760, i1, i1}},
        {"final settler",
         [&](M m, float& c) { FinalSettlerCost(m, c, i1, i2); },
         {9, i1 * i2 / 1000, 1, 9, i1, 1, 8, 8760, i1, i1}},
        {"inline", [&](M m, float& c) { InlineTankCost(m, c, i1, i2, i3); }, {18, 2, 1, 18, i3, 1, 17, i3, 1, 1}},
        {"offline", [&](M m, float& c) { OfflineTankCost(m, c, i1, i2, i3); }, {20, 2, 1, 20, i3, 1, 19, i3, 1, 1}},
        {"blind", [&](M m, float& c) { BlindTankCost(m, c, i1, i2, i3); }, {22, 2, 1, 22, i3, 1, 21, i3, i1, i3}},
        {"activated sludge (fine bubble)",
         [&](M m, float& c) { ActivatedSludgeCost(m, c, i1, i2, i3); },
         {11, i1 / 1000, 1, 11, i3 * airQuantity, 1, 11, i2 * airQuantity, i2 * airQuantity, i2 * airQuantity}},
        {"disinfection (other)",
         [&](M m, float& c) { DisinfectionCost(m, c, i1, i2, i3); },
         {27, i1 / 1000, 1, 27, i2 * i3 * 0.001f, 1, 27, i2 * i3 * 0.024f * 365, i2 * i3 * 0.024f, i2 * i3 * 0.024f}},
    };
    for (const Case& c : others)
        ExpectPriced(c.name, c.routine, c.e);

    Costing().LoadText(FixtureFile("ACTIVATED SLUDGE = JET\n"));
    ExpectPriced("activated sludge (jet)", [&](M m, float& c) { ActivatedSludgeCost(m, c, i1, i2, i3); },
                 {12, i1 / 1000, 1, 12, i3 * airQuantity, 1, 12, i2 * airQuantity, i2 * airQuantity, i2 * airQuantity});
}

TEST_F(CostModelTest, AnAerationSettingAbsentFromTheFileLeavesItsItemsUncosted)
{
    // No aerator efficiency: the surface-aerated tank and the ditch have no operating cost.
    Costing().LoadText("COST OF POWER = 2\n10 3 1 5 1 1 0 0 -1\n28 3 1 5 1 1 0 0 -1\n10 1 7 0 0 0 0\n"
                       "11 2 9 0 0 0 0\n11 3 1 5 1 1 0 0 -1\n");
    float cost = -1;
    ActivatedSludgeCost(cost_mode::Operating, cost, 1000, 5, 5);
    EXPECT_EQ(cost, 0);
    OxidationDitchCost(cost_mode::Operating, cost = -1, 1000, 5);
    EXPECT_EQ(cost, 0);
    ActivatedSludgeCost(cost_mode::Capital, cost, 1000, 5, 5);
    EXPECT_FLOAT_EQ(cost, 7);
    // No air utilisation: the diffused-air plant and its power contribute nothing either.
    Costing().LoadText("ACTIVATED SLUDGE = FINE BUBBLE\nCOST OF POWER = 2\n11 2 9 0 0 0 0\n11 3 1 5 1 1 0 0 -1\n");
    ActivatedSludgeCost(cost_mode::Capital, cost, 1000, 5, 5);
    EXPECT_EQ(cost, 0);
    ActivatedSludgeCost(cost_mode::WholeLife, cost, 1000, 5, 5);
    EXPECT_EQ(cost, 0);
}

}  // namespace
}  // namespace velda::frontend::testing
