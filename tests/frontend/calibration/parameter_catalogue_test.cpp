/*
 * Pins the name lists that a unit type code and a model number select: calibration and
 * optimisation parameters, control variables, unit outputs and stream determinands. The tests call
 * the list functions with literal arguments and share no state, so they can run in any order. They
 * check places as well as texts, because an entry inserted or dropped early in a list shifts the
 * ones after it. Some lists also go through ToNameList and a parser, which pins their text form.
 */
#include "units/framework/parameter_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velda::frontend::calibration {
namespace {

// The 34 entries are 8 of the tank's own, at 0 to 7, followed by 26 of the kinetic set, so the set
// starts at index 8.
TEST(CalibrationList, AerationTankModelTenEndsWithTheFirstIawqList)
{
    const auto si = CalibrationParameterList(500, 10, false);
    // An ASSERT rather than an EXPECT: a shorter list ends the test here, before the indexing
    // below could read past its end.
    ASSERT_EQ(si.size(), 34u);
    EXPECT_EQ(si[8], "Heterotroph growth rate @ 15°C");
    EXPECT_EQ(si[7], "MLSS recycle flow");
    EXPECT_EQ(si.back(), "Endogenous fraction of biomass");
    const auto us = CalibrationParameterList(500, 10, true);
    ASSERT_EQ(us.size(), 34u);
    // The flag changes the reference temperature in the text and not the places: 15°C is 15 × 9/5
    // + 32 = 59°F. Index 9 has the same text in both.
    EXPECT_EQ(us[8], "Heterotroph growth rate @ 59°F");
    EXPECT_EQ(us[10], "Autotroph growth rate @ 59°F");
    EXPECT_EQ(us[9], si[9]);
    EXPECT_EQ(CalibrationParameterList(600, 10, false)[7], "Recirculation flow");
}

TEST(CalibrationList, ListLengthsByTypeAndModel)
{
    struct Case {
        std::int16_t type, model;
        std::size_t size;
    };
    // The sizes are sums of the blocks that make up a list. The first row is 56 + 1 + 6 + 30 = 93.
    // A size of 0 is a real expectation: these types give an empty list, not the one-line "not
    // supported" list.
    const Case cases[] = {
        {2050, 1, 93},  // 56 numbered aeration entries, wastage, settling set, ASAL3
        {500, 24, 90},  // 8 + metal dose pair + IAWQ #2D
        {500, 41, 82},  // 8 + Industrial #1
        {500, 1, 8},    {500, 5, 9},    {700, 1, 12},  {300, 2, 42},   {300, 4, 87}, {300, 5, 0},
        {1700, 3, 97},  // 11 + metals + settling set + IAWQ #2
        {2000, 20, 63}, {2700, 22, 80}, {2800, 1, 33}, {3200, 10, 26}, {860, 1, 10}, {870, 1, 8},
        {800, 3, 0},    {850, 1, 0},    {11100, 1, 0}, {2300, 1, 10},  {2300, 2, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalibrationParameterList(c.type, c.model, false).size(), c.size) << c.type << " model " << c.model;
}

// Every tank model whose run data hold a kinetic set offers it where the tank's setter
// stores it: after the eight, or after the metal pair of a dosing model.
TEST(CalibrationList, EveryTankModelWithAKineticSetOffersIt)
{
    struct Case {
        std::int16_t model;
        std::size_t size;
        std::size_t first;  // the set's first entry
        const char* firstName;
    };
    // The sizes follow from where the set starts: 8 + 26 = 34, 8 + 30 = 38 and 10 + 80 = 90.
    const Case cases[] = {
        {10, 34, 8, "Heterotroph growth rate @ 15°C"},  {11, 34, 8, "Heterotroph growth rate @ 15°C"},
        {12, 34, 8, "Heterotroph growth rate @ 15°C"},  {40, 34, 8, "Heterotroph growth rate @ 15°C"},
        {60, 38, 8, "Heterotroph growth rate"},         {61, 38, 8, "Heterotroph growth rate"},
        {25, 90, 10, "Heterotroph growth rate @ 15°C"}, {26, 90, 10, "Heterotroph growth rate @ 15°C"},
        {27, 90, 10, "Heterotroph growth rate @ 15°C"}, {28, 90, 10, "Heterotroph growth rate @ 15°C"},
    };
    for (const Case& c : cases) {
        const auto list = CalibrationParameterList(500, c.model, false);
        // A wrong size leaves the whole test, so the models after it go unchecked until it is put
        // right.
        ASSERT_EQ(list.size(), c.size) << c.model;
        EXPECT_EQ(list[c.first], c.firstName) << c.model;
        // A set that starts at 10 has the metal pair before it, at 8 and 9.
        if (c.first == 10)
            EXPECT_EQ(list[8], "Metal flowrate") << c.model;
    }
    EXPECT_EQ(CalibrationParameterList(500, 11, false)[10], "Autotroph growth rate @ 15°C");
    EXPECT_EQ(CalibrationParameterList(500, 28, false)[10 + 36], "NO3 half-rate constant (PAO)");
}

TEST(CalibrationList, NumberedEntriesAndTheKineticListsKeepTheirPlaces)
{
    // Blocks lie end to end: numbered entries at 0 to 55, wastage at 56, the six settling entries
    // at 57 to 62 and the kinetic list from 63.
    const auto idea = CalibrationParameterList(2050, 1, false);
    EXPECT_EQ(idea[0], "DO setpoint 1");
    EXPECT_EQ(idea[55], "Minimum KLa 8");
    EXPECT_EQ(idea[56], "Wastage stage' decant flow");
    EXPECT_EQ(idea[57], "Vesilind velocity");
    EXPECT_EQ(idea[63], "Heterotroph growth rate");
    // The two repeated texts of the ASAL3 list stay at their own places.
    EXPECT_EQ(idea[63 + 6], idea[63 + 7]);
    // The 10 is the start of the set in a dosing model, and the second number is the place within
    // the set.
    const auto d = CalibrationParameterList(500, 24, false);
    EXPECT_EQ(d[10 + 36], "NO3 half-rate constant (PAO)");
    EXPECT_EQ(d[10 + 55], "Fractional anoxic growth rate (PAO)");
    EXPECT_EQ(CalibrationParameterList(200, 1, false)[3], "Settleabe fraction XON");
}

TEST(CalibrationList, UnknownAndEmptyTypes)
{
    // An unknown type yields one entry holding the message, while a known type with nothing to
    // calibrate yields no entry, so a caller can tell the two apart.
    EXPECT_EQ(CalibrationParameterList(4000, 1, false), std::vector<std::string>{kCalibrationNotSupported});
    EXPECT_TRUE(CalibrationParameterList(6500, 1, false).empty());
    // A combo fed from an empty list shows one empty item.
    EXPECT_EQ(ParseNameList(ToNameList(CalibrationParameterList(6500, 1, false))), std::vector<std::string>{""});
}

TEST(OptimisationList, EndsWithTheCostItemsForEverySupportedType)
{
    // Eleven parameters come first, at 0 to 10, then the three cost items at 11 to 13.
    const auto as = OptimisationParameterList(500, 1);
    ASSERT_EQ(as.size(), 14u);
    EXPECT_EQ(as[0], "Volume");
    EXPECT_EQ(as[11], "Capital cost");
    EXPECT_EQ(as[13], "Net present cost");
    EXPECT_EQ(OptimisationParameterList(800, 3),
              (std::vector<std::string>{"Capital cost", "Operating cost", "Net present cost"}));
    EXPECT_EQ(OptimisationParameterList(850, 1).size(), 3u);
    // An unsupported type gets the message alone, without the cost items.
    EXPECT_EQ(OptimisationParameterList(1200, 1), std::vector<std::string>{kOptimisationNotSupported});
    EXPECT_EQ(OptimisationParameterList(2050, 4).size(), 5u + 56 + 1 + 2 + 3);
    EXPECT_EQ(OptimisationParameterList(3200, 1)[6], "Direct KLa");
}

TEST(ControlVariables, ByType)
{
    EXPECT_EQ(ControlVariableList(500, 1).size(), 14u);
    EXPECT_EQ(ControlVariableList(600, 1).size(), 12u);
    EXPECT_EQ(ControlVariableList(50, 1)[1], "Atenuation B");
    EXPECT_EQ(ControlVariableList(4300, 2), std::vector<std::string>{"Removal efficiency (0 - 1)"});
    // The type is known but this model has no control variable, and the result is the same
    // placeholder entry as for the unknown type 9999 below.
    EXPECT_EQ(ControlVariableList(4300, 1), std::vector<std::string>{kNoControlItem});
    EXPECT_EQ(ControlVariableList(2050, 3).size(), 56u + 1 + 2);
    EXPECT_EQ(ControlVariableList(9999, 1), std::vector<std::string>{kNoControlItem});
}

TEST(UnitOutputs, LastEntriesKeepTheirWholeCodes)
{
    const auto pid = UnitOutputList(1000, 1);
    ASSERT_EQ(pid.size(), 3u);
    EXPECT_EQ(pid.back(), (CatalogueOutput{"Integral error", 50}));
    EXPECT_EQ(UnitOutputList(4300, 2), (std::vector<CatalogueOutput>{{"Removal efficiency (0 - 1)", 120}}));
    // Unlike the control variables, outputs have no placeholder: nothing to offer is an empty
    // list.
    EXPECT_TRUE(UnitOutputList(4300, 1).empty());
    EXPECT_EQ(UnitOutputList(900, 1).back(), (CatalogueOutput{"Temperature", 70}));
    // The leading space is part of the name, and the comparison is exact.
    EXPECT_EQ(UnitOutputList(2100, 1)[0].name, " Shell temperature");
    // The codes survive the list text, the last one being the remainder after the last tab.
    EXPECT_EQ(ParseCodedNameList(ToNameList(pid)), pid);
    // With a single entry the first code is also the last, and three digits would show a cut at
    // either end.
    EXPECT_EQ(ParseCodedNameList(ToNameList(UnitOutputList(4300, 2))).back().code, 120);
}

TEST(UnitOutputs, AerationTankByModel)
{
    EXPECT_EQ(UnitOutputList(500, 1).size(), 9u);    // no total BOD
    EXPECT_EQ(UnitOutputList(500, 10).size(), 13u);  // total BOD and the COD run
    EXPECT_EQ(UnitOutputList(500, 11).size(), 18u);
    const auto m30 = UnitOutputList(500, 30);
    ASSERT_EQ(m30.size(), 10u);
    EXPECT_EQ(m30[7].name, "KLa");
    // The same place can hold another output in another type: index 7 is KLa for type 500 model 30
    // and gassed power here.
    EXPECT_EQ(UnitOutputList(2700, 1)[7], (CatalogueOutput{"Gassed power", 80}));
    EXPECT_EQ(UnitOutputList(1700, 3).size(), 15u);
    EXPECT_TRUE(UnitOutputList(1234, 1).empty());
}

TEST(StreamDeterminands, TwentyEightAtTheirNumbers)
{
    const auto si = StreamDeterminandList(0, false);
    ASSERT_EQ(si.size(), 28u);
    EXPECT_EQ(si[0], (CatalogueOutput{"Flow (m³/h)", 20}));
    EXPECT_EQ(si[6], (CatalogueOutput{"BOD load (kg/h)", 30}));
    EXPECT_EQ(si[22], (CatalogueOutput{"COD load (kg/h)", 30}));
    EXPECT_EQ(si[25], (CatalogueOutput{"Temperature (ºC)", 70}));
    EXPECT_EQ(si[27], (CatalogueOutput{"Kjeldahl load (kg/h)", 30}));
    const auto us = StreamDeterminandList(0, true);
    ASSERT_EQ(us.size(), 28u);
    EXPECT_EQ(us[0].name, "Flow (MGD)");
    EXPECT_EQ(us[8].name, "Ammonia load (lb/h)");
    EXPECT_EQ(us[25].name, "Temperature (ºF)");
    EXPECT_EQ(us[23].name, si[23].name);  // the COD loads keep kg/h
    // A first argument of 3 instead of 0 turns entry 0 from a flow into a rainfall, with code 40
    // instead of 20.
    EXPECT_EQ(StreamDeterminandList(3, false)[0], (CatalogueOutput{"Rainfall (mm/h)", 40}));
    EXPECT_EQ(StreamDeterminandList(3, true)[0].name, "Rainfall (in/h)");
    int changed = 0;
    // Each differing name adds 1. Both sizes were asserted above, so the fixed bound of 28 stays
    // inside both lists.
    for (std::size_t k = 0; k < 28; ++k)
        changed += si[k].name != us[k].name;
    // These numbers count from one; as indexes they are 0, 6, 7, 8 and 25.
    EXPECT_EQ(changed, 5);  // 1, 7 to 9 and 26
}

}  // namespace
}  // namespace velda::frontend::calibration
