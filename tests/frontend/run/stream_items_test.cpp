// The names of a stream's values and the stream dialogs' item lists in
// English, Swedish and Chinese, with the counts and captions they must have.

#include "frontend/run/stream_fixture.h"

#include "run/stream_items.h"

#include <gtest/gtest.h>

namespace velda::frontend::testing {
namespace {

// The three flags are separate switches: compounds adds rows, cod changes names and us changes
// unit labels. The dialog reader is also a check, since a build that asks for another dialog than
// 15030, 0 fails the test that called it.
StreamItemSettings English(bool compounds, bool cod = false, bool us = false)
{
    StreamItemSettings settings;
    settings.language = "ENGLISH";
    settings.codBasis = cod;
    settings.usUnits = us;
    settings.compoundsInUse = compounds;
    settings.compoundName = [](int j) { return "Compound " + std::to_string(j); };
    settings.readDialogItems = [](std::int16_t owner, std::int16_t number, DialogItems& items) {
        EXPECT_EQ(owner, 15030);
        EXPECT_EQ(number, 0);
        DialogItem view;
        view.Prompt = "Report view";
        DialogItem scale;
        scale.Prompt = "Flow (m³/h)";
        items = {view, scale};
        return true;
    };
    return settings;
}

// Reduces a list to its prompts, so that one comparison covers both the texts and their order.
std::vector<std::string> Prompts(const DialogItems& items)
{
    std::vector<std::string> prompts;
    for (const DialogItem& item : items)
        prompts.push_back(item.Prompt);
    return prompts;
}

TEST(StreamItems, EnglishListsHaveTheirCounts)
{
    // The counts are sums of blocks. A liquid stream has 3 rows for flow, temperature and pH and
    // 44 determinands, which makes 47. The 20 compounds and the 26 ADM components follow, so 47 +
    // 20 + 26 = 93, or 73 without compounds. The results lists add the 8 totals: 101 and 81.
    struct Case {
        bool compounds;
        std::size_t advanced, results, initial;
    };
    for (const Case& c : {Case{true, 93, 101, 93}, Case{false, 73, 81, 73}}) {
        StreamItems items;
        // The build answers -1 when the report view was read from the dialog database and 0 when
        // it was not.
        EXPECT_EQ(InitialiseStreamItems(items, English(c.compounds)), -1);
        SCOPED_TRACE(c.compounds ? "with compounds" : "without compounds");
        EXPECT_EQ(items.DeterminandNames.size(), 44u);
        EXPECT_EQ(items.TotalsNames.size(), 8u);
        EXPECT_EQ(items.ADMNames.size(), 26u);
        EXPECT_EQ(items.SimpleSelectionItems.size(), 9u);
        EXPECT_EQ(items.SimpleRainfallItems.size(), 4u);
        EXPECT_EQ(items.SimpleGasItems.size(), 3u);
        EXPECT_EQ(items.AdvancedSelectionItems.size(), c.advanced);
        EXPECT_EQ(items.AdvancedRainfallItems.size(), 4u);
        EXPECT_EQ(items.AdvancedGasItems.size(), 10u);
        // Flow, temperature and pH come before the 26 ADM components here too: 3 + 26 = 29.
        EXPECT_EQ(items.ADMSelectionItems.size(), 29u);
        EXPECT_EQ(items.ResultsSelectionItems.size(), c.results);
        EXPECT_EQ(items.ResultsRainfallItems.size(), 4u);
        EXPECT_EQ(items.ResultsGasItems.size(), 10u);
        EXPECT_EQ(items.InitialItems.size(), c.initial);
        EXPECT_EQ(items.InitialRainfallItems.size(), 47u);
        EXPECT_EQ(items.InitialGasItems.size(), 10u);
        EXPECT_EQ(items.GasValueNames.size(), 10u);
        EXPECT_EQ(items.ReportViewItems.size(), 2u);
        // The first ADM row follows the determinands, or the compounds when they are in use.
        EXPECT_EQ(items.InitialItems[c.compounds ? 67 : 47].Prompt, "Monosaccharides (mg/l COD)");
        // The tenth and eleventh ADM components are counted in moles, not mg/l, so their units are
        // checked one by one. The tenth sits 9 rows after the first: 67 + 9 = 76 with compounds,
        // 47 + 9 = 56 without.
        EXPECT_EQ(items.InitialItems[c.compounds ? 76 : 56].Prompt, "Inorganic carbon (mol C/l)");
        EXPECT_EQ(items.InitialItems[c.compounds ? 77 : 57].Prompt, "Inorganic nitrogen (mol N/l)");
        // Order counts from 1 and runs on across the blocks, so leaving out the compounds must not
        // leave a gap in the numbers.
        for (std::size_t i = 0; i < items.InitialItems.size(); ++i)
            EXPECT_EQ(items.InitialItems[i].Order, static_cast<int>(i + 1));
    }
}

TEST(StreamItems, EnglishNamesFollowTheCodBasis)
{
    StreamItems bod;
    InitialiseStreamItems(bod, English(false, false));
    EXPECT_EQ(bod.DeterminandNames[1], "Soluble BOD");
    EXPECT_EQ(bod.TotalsNames[1], "Total BOD");
    EXPECT_EQ(bod.DeterminandNames[4], "Particulate inert COD");

    StreamItems cod;
    InitialiseStreamItems(cod, English(false, true));
    EXPECT_EQ(cod.DeterminandNames[1], "Soluble biodegradable COD");
    EXPECT_EQ(cod.TotalsNames[1], "Biodegradable COD");
    EXPECT_EQ(cod.DeterminandNames[4], "Particulate nondegradable COD");
    // Not every name depends on the basis: the first determinand reads the same in both builds.
    EXPECT_EQ(cod.DeterminandNames[0], bod.DeterminandNames[0]);
    EXPECT_EQ(cod.SimpleSelectionItems[2].Prompt, "Biodegradable COD (mg/l)");
}

TEST(StreamItems, EnglishItemsAndCaptions)
{
    StreamItems items;
    InitialiseStreamItems(items, English(true));
    EXPECT_EQ(items.SimpleSelectionItems[0].Prompt, "Flow (m³/h)");
    EXPECT_EQ(Prompts(items.SimpleRainfallItems),
              (std::vector<std::string>{"Rainfall (mm/h)", "Temperature (°C)", "pH", "UCWI (-)"}));
    EXPECT_EQ(Prompts(items.SimpleGasItems),
              (std::vector<std::string>{"Gas flow (kg/h)", "Nitrogen mass fn", "Oxygen mass fn"}));
    EXPECT_EQ(Prompts(items.AdvancedGasItems),
              (std::vector<std::string>{"Gas flow (kg/h)", "Temperature (°C)", "Nitrogen mass fn", "Oxygen mass fn",
                                        "Carbon dioxide mass fn", "Methane mass fn", "Sulphur dioxide mass fn",
                                        "Water mass fn", "Ash mass fn", "Hydrogen mass fn"}));
    EXPECT_EQ(items.GasValueNames, Prompts(items.AdvancedGasItems));
    EXPECT_EQ(items.AdvancedSelectionItems[3].Prompt, "BOD of volatile fatty acids (mg/l)");
    // The index is the length of the blocks before it: 3 + 44 = 47 for the first compound, and 20
    // more for the first ADM component at 67.
    EXPECT_EQ(items.AdvancedSelectionItems[47].Prompt, "Compound 1 (mg/l)");
    EXPECT_EQ(items.AdvancedSelectionItems[67].Prompt, "Monosaccharides");  // ADM boxes without unit
    EXPECT_EQ(items.ADMSelectionItems[12].Prompt, "Inorganic carbon (mol C/l)");
    EXPECT_EQ(items.ADMSelectionItems[13].Prompt, "Inorganic nitrogen (mol N/l)");
    EXPECT_EQ(items.ADMSelectionItems[28].Prompt, "Anions (mg/l)");

    // Results: the totals after pH, alkalinity in mmol/l, and ammonia, nitrate
    // and phosphate hidden among the determinands (they are totals already).
    const DialogItems& results = items.ResultsSelectionItems;
    // Rows 0 to 2 are flow, temperature and pH, rows 3 to 10 the 8 totals, and rows 11 to 54 the
    // 44 determinands. Determinand k is therefore at 10 + k, which is how the indexes below are
    // written.
    EXPECT_EQ(results[3].Prompt, "Total SS (mg/l)");
    EXPECT_EQ(results[11].Prompt, "BOD of volatile fatty acids (mg/l)");
    EXPECT_EQ(results[10 + 26].Prompt, "Alkalinity (mmol/l)");
    // Checks all 44 determinand rows, so a row hidden by mistake fails as well as one of the three
    // left visible. The row number is printed with a failure.
    for (std::size_t i = 11; i < 55; ++i)
        EXPECT_EQ(results[i].ItemHidden, i == 10 + 8 || i == 10 + 9 || i == 10 + 12) << i;
    EXPECT_EQ(results[55].Prompt, "Compound 1 (mg/l)");
    EXPECT_EQ(Prompts(items.ResultsGasItems), Prompts(items.AdvancedGasItems));
    EXPECT_EQ(items.ResultsGasItems[5].ControlType, "CHECKBOX");

    // Value rows.
    const DialogItem& flowRow = items.InitialItems[0];
    EXPECT_EQ(flowRow.ControlType, "EDITBOX_REAL");
    // Flow and the concentrations take 6 decimals, while temperature and pH, in rows 1 and 2, take
    // 2.
    EXPECT_EQ(flowRow.Chars, 8);
    EXPECT_EQ(flowRow.DecimalPlaces, 6);
    EXPECT_EQ(items.InitialItems[1].DecimalPlaces, 2);
    EXPECT_EQ(items.InitialItems[2].DecimalPlaces, 2);
    EXPECT_EQ(items.InitialItems[3].DecimalPlaces, 6);
    EXPECT_EQ(items.InitialRainfallItems[0].Prompt, "Rainfall (mm/h)");
    EXPECT_EQ(items.InitialRainfallItems[3].Prompt, "UCWI (-)");
    EXPECT_EQ(items.InitialRainfallItems[46].Prompt, "Soluble nondegradable phosphorus (mg/l)");
    EXPECT_EQ(items.InitialGasItems[9].DecimalPlaces, 6);

    // The dialog read by the build has "Flow (m³/h)" as its second row. The rainfall and gas
    // versions keep the first row and put their own quantity and unit in the second.
    EXPECT_EQ(Prompts(items.ReportViewRainfallItems), (std::vector<std::string>{"Report view", "Rainfall (mm/h)"}));
    EXPECT_EQ(Prompts(items.ReportViewGasItems), (std::vector<std::string>{"Report view", "Flow (kg/h)"}));
}

TEST(StreamItems, UsUnitsChangeTheLabels)
{
    StreamItems items;
    InitialiseStreamItems(items, English(false, false, true));
    EXPECT_EQ(items.SimpleSelectionItems[0].Prompt, "Flow (MGD)");
    EXPECT_EQ(items.AdvancedRainfallItems[0].Prompt, "Rainfall (in/h)");
    EXPECT_EQ(items.AdvancedRainfallItems[1].Prompt, "Temperature (°F)");
    EXPECT_EQ(items.SimpleRainfallItems[1].Prompt, "Temperature (°C)");  // always Celsius
    EXPECT_EQ(items.InitialGasItems[0].Prompt, "Gas flow (lb/h)");
    EXPECT_EQ(items.ReportViewGasItems[1].Prompt, "Flow (lb/h)");
}

TEST(StreamItems, ReportViewNotInTheDialogDatabase)
{
    StreamItemSettings settings = English(false);
    // A reader that finds nothing must not stop the build: it returns 0 in place of -1, and the
    // report view list has no rows.
    settings.readDialogItems = [](std::int16_t, std::int16_t, DialogItems&) { return false; };
    StreamItems items;
    EXPECT_EQ(InitialiseStreamItems(items, settings), 0);
    EXPECT_TRUE(items.ReportViewItems.empty());
}

TEST(StreamItems, SwedishAndChineseBuildTheirOwnLists)
{
    struct Case {
        const char* language;
        const char* flow;
        const char* solubleBod;
        const char* solubleCod;
    };
    // The texts are compared exactly, units included: the Swedish label has the superscript ³, the
    // Chinese one a plain 3.
    for (const Case& c : {Case{"SWEDISH", "Flöde (m³/h)", "Löst BOD", "Löst nedbrytbar COD"},
                          Case{"CHINESE", "流量 (m3/h)", "溶解性生物 BOD (soluble BOD)",
                               "溶解性生物可降解COD (soluble degradable COD)"}}) {
        SCOPED_TRACE(c.language);
        for (bool cod : {false, true}) {
            StreamItems items;
            // An English build first: the lists that the other languages do not build keep it.
            InitialiseStreamItems(items, English(true, cod));
            // Compounds and US units are both switched on, so the 47 rows and the metric flow
            // label below show that these languages ignore them.
            StreamItemSettings settings = English(true, cod, true);
            settings.language = c.language;
            EXPECT_EQ(InitialiseStreamItems(items, settings), -1);
            EXPECT_EQ(items.DeterminandNames.size(), 44u);
            EXPECT_EQ(items.DeterminandNames[1], cod ? c.solubleCod : c.solubleBod);
            EXPECT_EQ(items.TotalsNames.size(), 8u);
            EXPECT_EQ(items.SimpleSelectionItems.size(), 9u);
            // No compounds or ADM components, and SI labels whatever the units.
            EXPECT_EQ(items.AdvancedSelectionItems.size(), 47u);
            // The 47 rows of a liquid stream and the 8 totals.
            EXPECT_EQ(items.ResultsSelectionItems.size(), 55u);
            EXPECT_EQ(items.InitialItems.size(), 47u);
            EXPECT_EQ(items.AdvancedSelectionItems[0].Prompt, c.flow);
            EXPECT_EQ(items.ReportViewItems.size(), 2u);
            // These rows and the ADM names below come from the English build, and would be missing
            // if the second build cleared all the lists first.
            EXPECT_EQ(items.ADMSelectionItems.size(), 29u);
            EXPECT_EQ(items.ADMNames[0], "Monosaccharides");
        }
    }
}

TEST(StreamItems, ModuleBuildsForTheSettingsInForce)
{
    StreamWorld world;
    world.language = "SWEDISH";
    world.codBasis = true;
    FLOWSTRM module(world.Services());
    EXPECT_EQ(module.InitialiseDialogs(), -1);
    EXPECT_EQ(module.Items().TotalsNames[1], "nedbrytbar COD");
    // The same module is built again after the world has changed, so it must ask its services anew
    // for each build. The COD basis stays on, which is why the English name is "Biodegradable COD"
    // and not "Total BOD".
    world.language = "ENGLISH";
    world.compoundsInUse = true;
    EXPECT_EQ(module.InitialiseDialogs(), -1);
    EXPECT_EQ(module.Items().TotalsNames[1], "Biodegradable COD");
    EXPECT_EQ(module.Items().InitialItems.size(), 93u);
}

}  // namespace
}  // namespace velda::frontend::testing
