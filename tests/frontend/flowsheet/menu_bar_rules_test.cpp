// The flowsheet window's menu-bar entries that follow the works and the run.

#include "flowsheet/menu_bar_rules.h"

#include <gtest/gtest.h>

namespace velda::frontend::testing {
namespace {

TEST(MenuBarRules, EntriesFollowTheWorksTheRunAndEnableMaths)
{
    struct Case {
        MenuBarFacts facts;
        bool editRun, maths, components, studies, results, works;
    };
    const Case cases[] = {
        {{false, false, false, false}, false, false, false, false, false, false},
        {{false, false, false, true}, false, true, false, false, false, false},   // Enable maths alone
        {{true, false, false, false}, false, false, false, false, false, true},   // a works, no run
        {{true, true, false, false}, true, true, true, true, false, true},        // an unfinished run
        {{true, true, true, false}, true, true, true, false, true, true},         // a finished run
    };
    for (const Case& c : cases) {
        const MenuBarState s = MenuBarStateOf(c.facts);
        EXPECT_EQ(s.editRun, c.editRun);
        EXPECT_EQ(s.mathsOptions, c.maths);
        EXPECT_EQ(s.componentItems, c.components);
        EXPECT_EQ(s.studies, c.studies);
        EXPECT_EQ(s.runResults, c.results);
        EXPECT_EQ(s.worksItems, c.works);
    }
}

}  // namespace
}  // namespace velda::frontend::testing
