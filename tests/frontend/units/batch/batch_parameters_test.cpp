// Reading and setting single values of the batch reactors: results by number
// of each model from the end state, named values that read what they name,
// setters by number and by text with their US conversions, named setters
// that reach the fields they name, and the sizes the cost routines get.

#include "units/framework/parameter_catalogue.h"
#include "frontend/units/framework/stand_in_services.h"
#include "units/batch/batch.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

// The tests put one unit into a real batch module, write or read it through the numbered, text and
// named entry points, and compare the answers with the stored record. Services() must be called
// before a module is built, because the module takes its ratios, tank volume and unit switch from
// there. The switch is a pointer to the fixture's us, so flipping us changes how later calls on an
// existing module convert. Add() returns a reference to the record inside the module, which lets a
// test change the unit or check it directly. Number() fills a cell so that each answer shows which
// components it came from.
struct ParameterTest : ::testing::Test {
    bool us = false;
    UnitServices Services()
    {
        UnitServices services = testing::StandInServices();
        services.usUnits = &us;
        // Both ratios are equal here, so a result that mixes them up still passes; the solids test
        // replaces them with two different values for that reason.
        services.solidsRatios = [] { return std::make_pair(1.42f, 1.42f); };
        services.tankVolume = [](double, double, double, double, double) { return 100.0; };
        return services;
    }

    // A unit with component k of every end-state cell k (from 1).
    template <class Module, class Record>
    Record& Add(Module& module, Record u, std::int16_t model)
    {
        // The tests address the unit by this ID, so a module can take only one unit through Add().
        u.ID = 1;
        u.Model = model;
        // The model is set before the defaults are filled in, and both happen before the append,
        // since the module's list holds the record that later calls work on.
        module.SetDefaults(u);
        module.Units().Append(u);
        Record& stored = *module.Units().Find(1);
        // This comes after the defaults so that they cannot replace it. One cubic metre at 20
        // degrees gives round checks: 264.17 gallons and 68 F.
        stored.volume[EndSlot] = {1, 20, 0};
        return stored;
    }
    template <class Record>
    static void Number(Record& u, BatchLayer& cell)
    {
        // Component k sits at index k - 1, so a reading of one component equals its number from 1,
        // and a sum or quotient can be worked out by hand.
        for (int k = 1; k <= BatchComponents; ++k)
            cell.Comp[static_cast<std::size_t>(k - 1)] = static_cast<float>(k);
        (void)u;
    }
};

// Answers are compared as text, so the formatting counts too: a whole value must come back as
// "12", without decimals. A quantity that gets no value answers the text "-999" rather than an
// empty string. VOLUME is the one case that reads the volume set by Add() and not a component.
TEST_F(ParameterTest, NamedValuesReadTheQuantityTheyNameOnEveryModel)
{
    struct Case {
        std::int16_t model;
        const char* name;
        const char* value;
    };
    // Component k holds k: the BOD names read total and soluble BOD, models 6,
    // 7 and 20 their own components (ammonia c4, not phosphate c6).
    const Case cases[] = {
        {1, "BOD", "12"},
        {1, "DISSOLVED_BOD", "1"},
        {1, "SS", "10"},
        {1, "AMMONIA", "2"},
        {1, "COD", "-999"},
        {1, "DISSOLVED_COD", "-999"},
        {2, "BOD", "6"},
        {2, "DISSOLVED_BOD", "2"},
        {2, "AMMONIA", "9"},
        {2, "cod", "-999"},
        {3, "SS", "15"},
        {3, "BOD", "14"},
        {6, "AMMONIA", "4"},
        {6, "SOLUBLE_P", "6"},
        {6, "DO", "1"},
        {6, "BOD", "14"},
        {6, "DISSOLVED_BOD", "5"},
        {6, "COD", "29"},
        {6, "DISSOLVED_COD", "12"},
        {6, "SS", "15"},
        {7, "NITRATE", "5"},
        {20, "AMMONIA", "4"},
        {20, "SOLUBLE_P", "14"},
        {20, "BOD", "12"},
        {20, "COD", "22"},
        {20, "DISSOLVED_COD", "5"},
        {20, "VFA", "-999"},
        {20, "VOLUME", "1"},
    };
    for (const Case& c : cases) {
        SBR sbr(Services());
        SBRRecord u;
        u.NumberOfStages = 2;
        u.Waste = 2;
        SBRRecord& stored = Add(sbr, u, c.model);
        // Only layer 2 is numbered, and the call below asks for index 2, so reading another layer
        // or another state slot would not give these values.
        Number(stored, stored.layers.At(2, EndSlot));
        EXPECT_EQ(sbr.GetNamedValue(1, 2, c.name), c.value) << "model " << c.model << " " << c.name;
    }
}

TEST_F(ParameterTest, ResultsByNumberComeFromTheEndStateInTheirUnits)
{
    SBR sbr(Services());
    SBRRecord u;
    u.NumberOfStages = 3;
    u.Waste = 3;
    SBRRecord& s = Add(sbr, u, 2);
    Number(s, s.layers.At(1, EndSlot));
    s.KLa = 6.5f;
    // On model 2, number 7 is c13 plus the four solids over the ratio: 13 + 18 / 1.42, about
    // 25.68.
    EXPECT_FLOAT_EQ(std::get<float>(sbr.GetParameter(1, 1, 7)), 13 + (3 + 4 + 5 + 6) / 1.42f);
    EXPECT_FLOAT_EQ(std::get<float>(sbr.GetParameter(1, 1, 15)), 6.5f);
    // Changing the model on the stored record is enough to change what the numbers mean: KLa was
    // number 15 on model 2 and is number 10 on model 1.
    s.Model = 1;
    EXPECT_FLOAT_EQ(std::get<float>(sbr.GetParameter(1, 99, 10)), 6.5f) << "the KLa whatever the index";
    EXPECT_EQ(std::get<float>(sbr.GetParameter(1, 1, 11)), 0);
    // The same module now answers in US units without being rebuilt: 1 m3 is 264.17 gallons and 20
    // * 1.8 + 32 is 68 F.
    us = true;
    EXPECT_NEAR(std::get<float>(sbr.GetParameter(1, 1, 1)), 264.17, 0.01);
    EXPECT_NEAR(std::get<float>(sbr.GetParameter(1, 1, 2)), 68, 1e-4);
    EXPECT_FLOAT_EQ(std::get<float>(sbr.GetParameter(1, 1, 3)), 1) << "concentrations are not converted";

    IDEA idea(Services());
    IDEARecord d;
    d.NumberOfStages = 3;
    d.NumberOfMStages = 1;
    d.NumberOfVStages = 2;
    IDEARecord& t = Add(idea, d, 4);
    // An IDEA keeps one KLa per stage, so index 2 must reach KLa[1]; the SBR above has a single
    // value for the tank.
    t.KLa[1] = 3.25f;
    EXPECT_FLOAT_EQ(std::get<float>(idea.GetParameter(1, 2, 15)), 3.25f);
}

// Model 2's solids results with the run's BOD of volatile solids (1.25) and BOD of biomass
// (1.6) apart: number 7 divides c3 + c4 by the first and c5 + c6 by the second, numbers 13
// and 14 take the viable biomass c6 and c5 by the BOD of biomass.
TEST_F(ParameterTest, SolidsResultsTakeEachRatioWhereItBelongs)
{
    UnitServices services = Services();
    // The replacement must be in place before the module is constructed from these services.
    services.solidsRatios = [] { return std::make_pair(1.25f, 1.6f); };
    SBR sbr(services);
    SBRRecord u;
    u.NumberOfStages = 3;
    u.Waste = 3;
    SBRRecord& s = Add(sbr, u, 2);
    Number(s, s.layers.At(1, EndSlot));
    // This is 13 + 5.6 + 6.875 = 25.475; with the two ratios swapped it would be 26.175, so the
    // test tells them apart.
    EXPECT_FLOAT_EQ(std::get<float>(sbr.GetParameter(1, 1, 7)), 13 + (3 + 4) / 1.25f + (5 + 6) / 1.6f);
    EXPECT_FLOAT_EQ(std::get<float>(sbr.GetParameter(1, 1, 13)), 6 / 1.6f);
    EXPECT_FLOAT_EQ(std::get<float>(sbr.GetParameter(1, 1, 14)), 5 / 1.6f);
}

// Numbers 1, 2 and 3 of the sequencing and cyclic tanks set the maximum volume, the
// minimum volume and the area, each alone; in US units from gallons and square feet.
TEST_F(ParameterTest, TheSizeSettersSetTheMaximumAndMinimumVolumesAndTheArea)
{
    auto sizes = [](const auto& u) { return std::vector<float>{u.MaxVolume, u.MinVolume, u.Area}; };
    for (const bool inUs : {false, true}) {
        SCOPED_TRACE(inUs ? "US" : "SI");
        us = inUs;
        // Cubic metres per gallon and square metres per square foot: 3000 gallons become about
        // 11.36 m3, and 500 square feet about 46.45 m2.
        const float v = inUs ? 0.003785411f : 1.0f, a = inUs ? 0.09290304f : 1.0f;
        SBR sbr(Services());
        SBRRecord& s = Add(sbr, SBRRecord{}, 1);
        CASS cass(Services());
        CASSRecord& c = Add(cass, CASSRecord{}, 1);
        // Starting from zero makes a setter that writes the wrong field show up as a missing value
        // in one place and a wrong one in another.
        s.MaxVolume = s.MinVolume = s.Area = c.MaxVolume = c.MinVolume = c.Area = 0;
        sbr.SetParameter(1, 0, 1, 3000);
        sbr.SetParameter(1, 0, 2, 2000);
        sbr.SetParameter(1, 0, 3, 500);
        cass.SetParameter(1, 1, 1, 4000);
        cass.SetParameter(1, 1, 2, 1000);
        cass.SetParameter(1, 1, 3, 600);
        const std::vector<std::vector<float>> wanted{{3000 * v, 2000 * v, 500 * a}, {4000 * v, 1000 * v, 600 * a}};
        const std::vector<std::vector<float>> got{sizes(s), sizes(c)};
        for (std::size_t unit = 0; unit < 2; ++unit)
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_NEAR(got[unit][k], wanted[unit][k], 1e-3f * wanted[unit][k]) << unit << " " << k + 1;
    }
    us = false;
}

TEST_F(ParameterTest, SettersReachTheirFieldsWithTheirConversions)
{
    us = true;
    SBR sbr(Services());
    SBRRecord u;
    u.NumberOfStages = 2;
    u.Waste = 2;
    SBRRecord& s = Add(sbr, u, 1);
    std::string text = "50";
    // Numbers 20 and 24 reach Kinetics[0] and Kinetics[4]. Number 24 is a temperature, so it is
    // converted: (50 - 32) / 1.8 = 10.
    sbr.SetParameterText(1, 0, 24, text, false);
    EXPECT_NEAR(s.sewage.Kinetics[4], 10, 1e-5) << "50 F is 10 C";
    // After a kinetic value is set by hand, neither default-calibration flag may remain on.
    EXPECT_EQ(s.UseDefCalibSwg, FlagFalse);
    EXPECT_EQ(s.UseDefCalibUnit, FlagFalse);
    text = "0.5";
    sbr.SetParameterText(1, 0, 20, text, false);
    EXPECT_FLOAT_EQ(s.sewage.Kinetics[0], 0.5f);
    // With the last argument true the call reads instead of setting, and the text is its output.
    // The assignment yields the string itself, so it can be emptied and passed by reference in one
    // expression; the empty text must not reach the field.
    sbr.SetParameterText(1, 0, 20, text = "", true);
    EXPECT_EQ(text, "0.5") << "the read flag answers the value";
    us = false;

    CASS cass(Services());
    CASSRecord c;
    c.NumberOfStages = 3;
    c.NumberOfMStages = 1;
    c.NumberOfVStages = 2;
    CASSRecord& k = Add(cass, c, 1);
    // A full copy, so that the checks below can show the neighbouring stages kept their values
    // whatever the defaults are.
    const CASSRecord before = k;
    text = "7.5";
    cass.SetParameterText(1, 2, 6, text, false);
    EXPECT_EQ(k.distribution[1].AerobicKLa, 7.5f);
    EXPECT_EQ(k.distribution[0].AerobicKLa, before.distribution[0].AerobicKLa);
    EXPECT_EQ(k.distribution[2].AerobicKLa, before.distribution[2].AerobicKLa);
    cass.SetParameter(1, 1, 16, 99);
    EXPECT_EQ(k.operation.rows.front().QMetal, before.operation.rows.front().QMetal) << "16 sets nothing";

    IDEA idea(Services());
    IDEARecord d;
    d.NumberOfStages = 3;
    d.NumberOfMStages = 1;
    d.NumberOfVStages = 2;
    IDEARecord& t = Add(idea, d, 1);
    // Number 1 must leave SWL level with TWL, although only one value is given.
    idea.SetParameter(1, 2, 1, 4);
    EXPECT_EQ(t.TWL, 4);
    EXPECT_EQ(t.SWL, 4);
    idea.SetParameter(1, 2, 18, 1.75f);
    EXPECT_EQ(t.distribution[1].DOSetPoint[2], 1.75f) << "phase 3 of stage 2";
    idea.SetParameterText(1, 2, 9, text = "0.8", false);
    EXPECT_EQ(t.distribution[1].DOon[1], 0.8f);
    // Index 7 is the last of the eight fill phases, so this covers the upper end of the per-phase
    // numbers.
    idea.SetParameterText(1, 2, 56, text = "1.5", false);
    EXPECT_EQ(t.distribution[1].MinKLa[7], 1.5f);
    idea.SetParameterText(1, 2, 58, text = "6", false);
    EXPECT_EQ(t.sewage.V0, 6) << "V0 on model 1";
    // The same number means another field once the model doses metal: two metal values come in at
    // 58 and 59, and V0 moves on to 60.
    t.Model = 3;
    idea.SetParameterText(1, 2, 58, text = "12", false);
    EXPECT_EQ(t.operation.rows.front().CMetal, 12) << "CMetal on model 3";
    us = true;
    idea.SetParameterText(1, 2, 57, text = "1", false);
    // One million gallons a day is 3785.41 m3/d, and over 24 hours that is 157.73 m3/h.
    EXPECT_NEAR(t.operation.rows.front().WasteFlow, 157.73, 0.01);
}

// With US units on, the settling velocities V0 and Vmax of every batch tank are set and
// read by text in ft/h and stored in m/h (10 ft/h is 3.048 m/h); b1 beside them is a
// plain m3/g. Each module numbers them after its own values, and the metal models after
// their two metal values.
TEST_F(ParameterTest, SettlingVelocitiesSetByTextInUsUnitsAreStoredInMetresPerHour)
{
    us = true;
    // The three settling values have consecutive numbers starting at v0Number. Only the first two
    // are converted, so b1 is compared exactly while the velocities get a tolerance.
    const auto check = [this](auto& module, auto& unit, std::int16_t v0Number) {
        std::string text = "10";
        module.SetParameterText(1, 1, v0Number, text, false);
        module.SetParameterText(1, 1, v0Number + 1, text = "20", false);
        module.SetParameterText(1, 1, v0Number + 2, text = "0.0007", false);
        EXPECT_NEAR(unit.sewage.V0, 3.048f, 1e-5);
        EXPECT_NEAR(unit.sewage.Vmax, 6.096f, 1e-5);
        EXPECT_EQ(unit.sewage.b1, 0.0007f);
        module.SetParameterText(1, 1, v0Number, text = "", true);
        // The text is turned back into a number before comparing, as the trip through m/h may
        // leave a rounding in its last digits.
        EXPECT_NEAR(std::stof(text), 10.0f, 1e-4) << "read back in ft/h";
    };
    for (const std::int16_t model : {1, 3}) {
        SCOPED_TRACE(model);
        const bool metal = model == 3;
        {
            SCOPED_TRACE("SBR");
            SBR sbr(Services());
            SBRRecord u;
            u.NumberOfStages = 2;
            u.Waste = 2;
            // The two metal values push V0 from 14 to 16 here, and by the same two places in the
            // CASS and the IDEA.
            check(sbr, Add(sbr, u, model), metal ? 16 : 14);
        }
        {
            SCOPED_TRACE("CASS");
            CASS cass(Services());
            CASSRecord c;
            c.NumberOfStages = 3;
            c.NumberOfMStages = 1;
            c.NumberOfVStages = 2;
            check(cass, Add(cass, c, model), metal ? 13 : 11);
        }
        {
            SCOPED_TRACE("IDEA");
            IDEA idea(Services());
            IDEARecord d;
            d.NumberOfStages = 3;
            d.NumberOfMStages = 1;
            d.NumberOfVStages = 2;
            check(idea, Add(idea, d, model), metal ? 60 : 58);
        }
    }
}

TEST_F(ParameterTest, NamedSettersReachTheFieldTheyName)
{
    IDEA idea(Services());
    IDEARecord d;
    d.NumberOfStages = 2;
    d.NumberOfMStages = 1;
    d.NumberOfVStages = 2;
    IDEARecord& t = Add(idea, d, 1);
    const IDEARecord before = t;
    std::string text = "9";
    idea.SetNamedValue(1, 1, "FILL_KLA", 0, text, false);
    // FILL_KLA must set the upper KLa bound of the first phase and leave the lower bound alone.
    EXPECT_EQ(t.distribution[0].MaxKLa[0], 9);
    EXPECT_EQ(t.distribution[0].MinKLa[0], before.distribution[0].MinKLa[0]);
    idea.SetNamedValue(1, 1, "WASTE", 0, text = "40", false);
    EXPECT_EQ(t.operation.rows.front().WasteFlow, 40);
    EXPECT_EQ(t.distribution[0].DOon[1], before.distribution[0].DOon[1]);
    idea.SetNamedValue(1, 1, "DECANT", 0, text = "55", false);
    EXPECT_EQ(t.distribution[0].DOon[1], before.distribution[0].DOon[1])
        << "DECANT no longer sets set 2's switch-on level";
    EXPECT_FALSE(idea.TakesNamedValue("DECANT"));

    CASS cass(Services());
    CASSRecord c;
    c.NumberOfStages = 2;
    c.NumberOfMStages = 1;
    c.NumberOfVStages = 2;
    // Model 3 is used because it takes metal dosing. V0 and Vmax are checked afterwards since they
    // hold the numbers of the metal values on a model without metal.
    CASSRecord& k = Add(cass, c, 3);
    const CASSRecord cassBefore = k;
    cass.SetNamedValue(1, 1, "METAL_CONC", 0, text = "20", false);
    cass.SetNamedValue(1, 1, "METAL_FLOW", 0, text = "2.5", false);
    EXPECT_EQ(k.operation.rows.front().CMetal, 20);
    EXPECT_EQ(k.operation.rows.front().QMetal, 2.5f);
    EXPECT_EQ(k.sewage.V0, cassBefore.sewage.V0);
    EXPECT_EQ(k.sewage.Vmax, cassBefore.sewage.Vmax);

    SBR sbr(Services());
    SBRRecord u;
    u.NumberOfStages = 2;
    u.Waste = 2;
    SBRRecord& s = Add(sbr, u, 3);
    sbr.SetNamedValue(1, 0, "METAL_FLOW", 0, text = "3", false);
    sbr.SetNamedValue(1, 0, "DECANT2", 0, text = "4", false);
    EXPECT_EQ(s.operation.rows.front().QMetal, 3);
    EXPECT_EQ(s.operation.rows.front().DecantFlow2, 4);
}

TEST_F(ParameterTest, CostSizesComeFromTheRecordAndAZeroDecantTimeGivesNoRate)
{
    SBRRecord s;
    s.MaxVolume = 500;
    s.Area = 50;
    s.operation.rows.resize(1);
    s.operation.rows[0].DecantFlow1 = 100;
    s.operation.rows[0].DecantFlow2 = 150;
    // The third size comes from decant flows of 100 and 150: it is 150, not their sum.
    EXPECT_EQ(BatchCostSizes(s), (std::array<float, 3>{500, 50, 150}));

    IDEARecord d;
    d.VolumeAtTWL = 900;
    d.VolumeAtBWL = 600;
    d.BaseLength = 20;
    d.BaseWidth = 10;
    d.cycles[1].Decant = 0;
    // An IDEA's sizes are worked out: the area is 20 * 10, and the decant rate is the volume
    // between the two levels over the decant time. A time of 0 must answer 0 and not divide; at
    // 1.5 the rate is (900 - 600) / 1.5 = 200.
    EXPECT_EQ(BatchCostSizes(d), (std::array<float, 3>{900, 200, 0}));
    d.cycles[1].Decant = 1.5f;
    EXPECT_EQ(BatchCostSizes(d)[2], 200);

    SBR sbr(Services());
    EXPECT_TRUE(sbr.Offers(UnitRole::CostParameters));
    EXPECT_TRUE(sbr.Offers(UnitRole::GetNamedValue));
}

TEST_F(ParameterTest, TheStudiesOutputListsNumberWhatTheReadersAnswer)
{
    // Entry n of the list is result number n + 1; a named quantity's entry is
    // the number its name reads.
    for (const std::int16_t model : {1, 2, 3, 6, 7, 20}) {
        const auto list = calibration::UnitOutputList(1700, model);
        // Positions count from 1 like the result numbers. A name not in the list gives 0, which
        // matches no result number and so fails the check.
        auto entry = [&list](const char* name) {
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i].name == name)
                    return static_cast<int>(i + 1);
            return 0;
        };
        const bool own = model == 1;
        EXPECT_EQ(entry(own ? "Total BOD" : "Total BCOD"), *BatchNamedResult(model, "BOD")) << model;
        EXPECT_EQ(entry(own ? "Soluble BOD" : "Soluble BCOD"), *BatchNamedResult(model, "DISSOLVED_BOD"));
        EXPECT_EQ(entry("Solids"), *BatchNamedResult(model, "SS"));
        EXPECT_EQ(entry("Ammonia"), *BatchNamedResult(model, "AMMONIA"));
        EXPECT_EQ(entry("Phosphate"), *BatchNamedResult(model, "SOLUBLE_P"));
        EXPECT_EQ(entry("Oxygen"), *BatchNamedResult(model, "DO"));
        // Model 1 is left out because it has no COD result, as its "-999" answers in the first
        // test show.
        if (!own) {
            EXPECT_EQ(entry("Total COD"), *BatchNamedResult(model, "COD"));
        }
    }
    EXPECT_EQ(calibration::UnitOutputList(2050, 20).size(), 11u) << "model 20 answers no results after total COD";
}

}  // namespace
}  // namespace velda::frontend
