// The flowsheet window's menu-bar entries that follow the works and the run.

#include "flowsheet/menu_bar_rules.h"

#include <gtest/gtest.h>

namespace velda::frontend::testing {
namespace {

TEST(MenuBarRules, EntriesFollowTheWorksTheRunAndEnableMaths)
{
    // Aggregate initialisation fills the fields by position, and they are all bool, so reordering
    // them without reordering the rows still compiles but checks the wrong entries.
    struct Case {
        MenuBarFacts facts;
        bool editRun, maths, components, studies, results, works;
    };
    // The inner braces give, in order, works open, run open, run finished and Enable maths.
    // Finishing a run swaps studies for results and leaves the other four entries alone; maths
    // needs either the option or an open run.
    const Case cases[] = {
        {{false, false, false, false}, false, false, false, false, false, false},
        {{false, false, false, true}, false, true, false, false, false, false},  // Enable maths alone
        {{true, false, false, false}, false, false, false, false, false, true},  // a works, no run
        {{true, true, false, false}, true, true, true, true, false, true},       // an unfinished run
        {{true, true, true, false}, true, true, true, false, true, true},        // a finished run
    };
    for (const Case& c : cases) {
        const MenuBarState s = MenuBarStateOf(c.facts);
        EXPECT_EQ(s.editRun, c.editRun);
        EXPECT_EQ(s.mathsOptions, c.maths);
        EXPECT_EQ(s.componentItems, c.components);
        EXPECT_EQ(s.studies, c.studies);
        EXPECT_EQ(s.runResults, c.results);
        EXPECT_EQ(s.worksItems, c.works);
        // A disabled entry says why; an enabled one says nothing.
        EXPECT_EQ(s.editRunWhy.empty(), s.editRun);
        EXPECT_EQ(s.mathsOptionsWhy.empty(), s.mathsOptions);
        EXPECT_EQ(s.componentItemsWhy.empty(), s.componentItems);
        EXPECT_EQ(s.studiesWhy.empty(), s.studies);
        EXPECT_EQ(s.runResultsWhy.empty(), s.runResults);
        EXPECT_EQ(s.worksItemsWhy.empty(), s.worksItems);
    }
}

// The whole text is compared, so a change of wording has to be made here too.
TEST(MenuBarRules, ReasonsNameWhatIsMissing)
{
    // Works and run are both missing here, yet the reason names only the works, the first thing
    // the user must open.
    EXPECT_EQ(MenuBarStateOf({false, false, false, false}).studiesWhy,
              "No works is open: open a works or make a new one (File menu).");
    EXPECT_EQ(MenuBarStateOf({true, false, false, false}).studiesWhy,
              "No run is open: open a run or start a new one (File menu).");
    EXPECT_EQ(MenuBarStateOf({true, true, true, false}).studiesWhy,
              "A study starts from a run that has not finished: start a new run (File menu).");
    // The same facts enable studies, so this reason appears exactly while a study can still be
    // started.
    EXPECT_EQ(MenuBarStateOf({true, true, false, false}).runResultsWhy, "Results are shown once the run has finished.");
}

}  // namespace
}  // namespace velda::frontend::testing
