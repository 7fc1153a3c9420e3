// The menu-state function as a table: (object kind and type, view, run state)
// to the entries shown and enabled, with the examples of the menu rules.

#include "flowsheet/menu_state.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace velda::frontend;

namespace {

constexpr auto BuildView = FlowsheetViewMode::Build;
constexpr auto RunView = FlowsheetViewMode::Run;

// Tests that give only a type code run with model 1, so what they expect holds for that model and
// not for the type as a whole.
MenuSelection Of(ProcessTypeCode code, std::int16_t model = 1) { return MenuSelection{true, code, model}; }

// Collects the array indices in from..to, both ends included, whose entry is visible. The index is
// used unchecked, so the array must hold at least to + 1 elements: a call with 1, 10 reads
// items[10]. Comparing sets catches a missing entry as well as an unexpected one.
template <std::size_t N>
std::set<int> Visible(const std::array<MenuItemState, N>& items, int from, int to)
{
    std::set<int> shown;
    for (int i = from; i <= to; ++i)
        if (items[static_cast<std::size_t>(i)].visible)
            shown.insert(i);
    return shown;
}

// Counts an entry only when it is both visible and enabled, so an enabled flag on a hidden entry
// does not show up here. Over the same range the result is therefore a subset of what Visible
// returns.
template <std::size_t N>
std::set<int> Enabled(const std::array<MenuItemState, N>& items, int from, int to)
{
    std::set<int> on;
    for (int i = from; i <= to; ++i)
        if (items[static_cast<std::size_t>(i)].visible && items[static_cast<std::size_t>(i)].enabled)
            on.insert(i);
    return on;
}

// The process menu's indices have gaps, so they are listed by hand instead of walked as a range.
// An index that is not in this list goes unnoticed even when it is visible; a new menu entry has
// to be added here too. The largest, 60, needs an array of at least 61 elements.
std::set<int> ProcessEntries(const ObjectMenuState& s)
{
    std::set<int> shown;
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20, 30, 40, 50, 60})
        if (s.process[static_cast<std::size_t>(i)].visible)
            shown.insert(i);
    return shown;
}

}  // namespace

TEST(MenuState, ObjectItemsFollowTheSelection)
{
    // With an empty selection none of the five object items may be on.
    const ObjectMenuState none = ProcessMenuStateFor({}, BuildView, false, {});
    EXPECT_FALSE(none.processItem || none.influentItem || none.effluentItem || none.rainfallItem || none.gasItem);
    const ObjectMenuState gas = ProcessMenuStateFor(Of(60), BuildView, false, {});
    EXPECT_TRUE(gas.gasItem);
    EXPECT_FALSE(gas.processItem);
    const ObjectMenuState tank = ProcessMenuStateFor(Of(100), BuildView, false, {});
    EXPECT_TRUE(tank.processItem);
    EXPECT_FALSE(tank.gasItem || tank.influentItem || tank.effluentItem || tank.rainfallItem);
    // These three lines check only that the right item is on; that the others are off is checked
    // for type 100 above.
    EXPECT_TRUE(ProcessMenuStateFor(Of(15), BuildView, false, {}).influentItem);
    EXPECT_TRUE(ProcessMenuStateFor(Of(10), BuildView, false, {}).rainfallItem);
    EXPECT_TRUE(ProcessMenuStateFor(Of(10900), BuildView, false, {}).effluentItem);
}

// (type, model, view, finished, facts) to the input items shown and enabled.
TEST(MenuState, InputItemsByTypeViewAndModel)
{
    // Each of the other facts objects changes one member of this default. A row that differs from
    // its neighbour only in the facts therefore shows the effect of that one member.
    UnitMenuFacts none;
    UnitMenuFacts recycles;
    recycles.hasMLSSRecycles = true;
    UnitMenuFacts wasting;
    wasting.wastageMethod = 1;
    UnitMenuFacts balancing;
    balancing.balanceMode = 1;
    // shown and enabled hold indices into ObjectMenuState::input, and enabled has to be a subset
    // of shown because Enabled skips hidden entries. what serves only to name the row in a failure
    // message.
    struct Case {
        const char* what;
        ProcessTypeCode code;
        std::int16_t model;
        FlowsheetViewMode view;
        UnitMenuFacts facts;
        std::set<int> shown;
        std::set<int> enabled;
    };
    // Read the rows in pairs. The storm tank shows the same entries in both views, but outside a
    // run only 1 and 2 are enabled. For type 500 with model 10, entry 5 is shown and greyed until
    // wastageMethod is 1; model 22 enables it without that and adds 9 and 10. For type 1100,
    // balanceMode 1 does the same for entry 5. For type 800 the model decides whether entry 5 is
    // shown at all.
    const Case cases[] = {
        {"storm tank, no run", 100, 1, BuildView, none, {1, 2, 5, 6, 7, 8}, {1, 2}},
        {"storm tank, run view", 100, 1, RunView, none, {1, 2, 5, 6, 7, 8}, {1, 2, 5, 6, 7, 8}},
        {"PID controller, build view", 1000, 1, BuildView, none, {1, 2, 5, 6, 8}, {1}},
        {"final settling tank, run view", 700, 2, RunView, none, {1, 2, 5, 6, 7, 8}, {1, 2, 5, 6, 7, 8}},
        {"AS tank wastage 0 model 10", 500, 10, RunView, none, {1, 2, 3, 5, 6, 7, 8}, {1, 2, 3, 6, 7, 8}},
        {"AS tank model 22", 500, 22, RunView, none, {1, 2, 3, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 5, 6, 7, 8, 9, 10}},
        {"AS tank model 41", 500, 41, RunView, none, {1, 2, 3, 5, 6, 7, 8}, {1, 2, 3, 5, 6, 7, 8}},
        {"AS tank wasting", 500, 10, RunView, wasting, {1, 2, 3, 5, 6, 7, 8}, {1, 2, 3, 5, 6, 7, 8}},
        // The MLSS recycle entry: for 500 only with recycles, always for 4500, never for 600.
        {"AS tank with recycles", 500, 10, RunView, recycles, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 6, 7, 8}},
        {"two-feed AS tank", 4500, 10, RunView, none, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 6, 7, 8}},
        {"two-feed AS tank model 21",
         4500,
         21,
         RunView,
         none,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"oxidation ditch with recycles", 600, 10, RunView, recycles, {1, 2, 3, 5, 6, 7, 8}, {1, 2, 3, 6, 7, 8}},
        {"oxidation ditch model 24",
         600,
         24,
         RunView,
         none,
         {1, 2, 3, 5, 6, 7, 8, 9, 10},
         {1, 2, 3, 5, 6, 7, 8, 9, 10}},
        {"primary tank model 10", 200, 10, RunView, none, {1, 2, 5, 6, 7}, {1, 2, 5, 6, 7}},
        {"sand filter model 1", 4300, 1, RunView, none, {1, 2, 5}, {1, 2, 5}},
        {"chemolysis model 3", 5000, 3, RunView, none, {1, 2, 5, 6, 7}, {1, 2, 5, 6, 7}},
        {"chemolysis model 2", 5000, 2, RunView, none, {1, 2, 5, 7}, {1, 2, 5, 7}},
        {"heat exchanger model 51", 2100, 51, RunView, none, {1, 2, 6, 8}, {1, 2, 6, 8}},
        {"heat exchanger model 0", 2100, 0, RunView, none, {1, 2, 8}, {1, 2, 8}},
        {"balancing tank mode 0", 1100, 1, RunView, none, {1, 2, 5, 6, 8}, {1, 2, 6, 8}},
        {"balancing tank mode 1", 1100, 1, RunView, balancing, {1, 2, 5, 6, 8}, {1, 2, 5, 6, 8}},
        {"ladder model 2", 1050, 2, RunView, none, {1, 2, 5, 8}, {1, 2, 5}},
        {"digester model 1", 800, 1, RunView, none, {1, 2, 6, 7}, {1, 2, 6, 7}},
        {"digester model 2", 800, 2, RunView, none, {1, 2, 5, 6, 7}, {1, 2, 5, 6, 7}},
        {"SBR model 5", 1700, 5, RunView, none, {1, 2, 5, 6, 7, 8, 9, 10}, {1, 2, 5, 6, 7, 8, 9, 10}},
        {"blowers", 6300, 1, RunView, none, {1, 6, 8}, {1, 6, 8}},
    };
    for (const Case& c : cases) {
        // The finished flag is false in all rows, so the table covers the Run view only while the
        // run is still going on.
        const ObjectMenuState s = ProcessMenuStateFor(Of(c.code, c.model), c.view, false, c.facts);
        // The EXPECT macros let the loop carry on after a mismatch, so one test run reports all
        // the rows that fail.
        EXPECT_EQ(Visible(s.input, 1, 10), c.shown) << c.what;
        EXPECT_EQ(Enabled(s.input, 1, 10), c.enabled) << c.what;
    }
}

TEST(MenuState, ProcessMenuEntriesInEachView)
{
    // RunView view: Input data, Reporting options, Results, (MLSS recycle results), Convert, a separator,
    // Undelete, Show name, Hide name, Copy, Paste.
    const ObjectMenuState storm = ProcessMenuStateFor(Of(100), RunView, false, {});
    // Entry 4, the MLSS recycle results, is missing for type 100 and present for type 500 below.
    // It appears there with default facts, whereas entry 4 of the input menu needs hasMLSSRecycles
    // for the same type.
    EXPECT_EQ(ProcessEntries(storm), (std::set<int>{1, 2, 3, 5, 6, 20, 30, 40, 50, 60}));
    const ObjectMenuState as = ProcessMenuStateFor(Of(500), RunView, false, {});
    EXPECT_EQ(ProcessEntries(as), (std::set<int>{1, 2, 3, 4, 5, 6, 20, 30, 40, 50, 60}));
    EXPECT_FALSE(as.process[4].enabled);  // until the run is finished
    EXPECT_TRUE(ProcessMenuStateFor(Of(500), RunView, true, {}).process[4].enabled);
    // During a run Reporting options is open and Results is closed. Once the run has finished the
    // two change places, as the table in the next test shows for this type.
    EXPECT_TRUE(storm.process[2].enabled);
    EXPECT_FALSE(storm.process[3].enabled);
    // BuildView view: the drawing entries.
    const ObjectMenuState built = ProcessMenuStateFor(Of(100), BuildView, false, {});
    // Compared with the Run view, entries 2, 3 and 5 give way to 7 to 11, while 1, 6 and 20 to 60
    // stay in both views.
    EXPECT_EQ(ProcessEntries(built), (std::set<int>{1, 6, 7, 8, 9, 10, 11, 20, 30, 40, 50, 60}));
}

// A finished run: which report entries are enabled.
TEST(MenuState, ReportEntriesOfAFinishedRun)
{
    // The three flags are the expected enabled states of process[2], process[3] and process[5], in
    // that order.
    struct Case {
        ProcessTypeCode code;
        std::int16_t model;
        bool reporting;
        bool results;
        bool convert;
    };
    // reporting is false in all rows because a finished run closes that entry whatever the type.
    // The types differ in Results and Convert: type 100 keeps both, type 10000 only Convert, and
    // type 4300 with model 1 neither.
    const Case cases[] = {
        {100, 1, false, true, true},     // storm tank
        {10000, 1, false, false, true},  // two-way divider
        {4300, 1, false, false, false},  // sand filter model 1
        {5000, 2, false, false, false},  // chemolysis model 2
        // Entries that could only say "not available" are disabled: the second divider
        // entry, the alternating divider, an oxygenator of model 1, a heat exchanger of model 0.
        {10050, 1, false, false, true},
        {10200, 1, false, false, true},
        {3050, 1, false, true, true},
        {2100, 0, false, false, true},
    };
    for (const Case& c : cases) {
        const ObjectMenuState s = ProcessMenuStateFor(Of(c.code, c.model), RunView, true, {});
        EXPECT_EQ(s.process[2].enabled, c.reporting) << c.code;
        EXPECT_EQ(s.process[3].enabled, c.results) << c.code;
        EXPECT_EQ(s.process[5].enabled, c.convert) << c.code;
    }
    // While the run goes on, Reporting options of such types stays disabled as well.
    EXPECT_FALSE(ProcessMenuStateFor(Of(10050), RunView, false, {}).process[2].enabled);
    // Type 700 is the counterpart: with the same view and an unfinished run its entry is enabled,
    // so the line above depends on the type and not on the state of the run.
    EXPECT_TRUE(ProcessMenuStateFor(Of(700), RunView, false, {}).process[2].enabled);
}

TEST(MenuState, EntriesOfAModuleThatIsNotBuiltAreDisabled)
{
    // The module answers nothing but its name-and-dimensions dialog.
    const RoleAnswers onlyStatic = [](UnitRole role) { return role == UnitRole::EditStaticData; };
    const ObjectMenuState s = ProcessMenuStateFor(Of(100), RunView, true, {}, onlyStatic);
    // With no role answers passed, the same type in the Run view has 1, 2, 5, 6, 7 and 8 enabled.
    // Here the predicate says yes to one role only, and just the entry that rests on that role is
    // left.
    EXPECT_EQ(Enabled(s.input, 1, 10), (std::set<int>{1}));
    EXPECT_FALSE(s.process[2].enabled);
    // The table of finished runs has Results enabled for type 100, so it is the role answers that
    // close it here.
    EXPECT_FALSE(s.process[3].enabled);
}

TEST(MenuState, RotatePicture)
{
    // The rotate entry sits in a different place for each menu: process[9], effluent[8], or the
    // separate rotateInput flag for the input types. Within a menu it still depends on the type:
    // 10000 can be rotated and 100 cannot, 0 and 60 can and 10 cannot.
    EXPECT_TRUE(ProcessMenuStateFor(Of(10000), BuildView, false, {}).process[9].enabled);
    EXPECT_FALSE(ProcessMenuStateFor(Of(100), BuildView, false, {}).process[9].enabled);
    EXPECT_TRUE(ProcessMenuStateFor(Of(10800), BuildView, false, {}).effluent[8].enabled);
    EXPECT_TRUE(ProcessMenuStateFor(Of(0), BuildView, false, {}).rotateInput);
    EXPECT_TRUE(ProcessMenuStateFor(Of(60), BuildView, false, {}).rotateInput);
    EXPECT_FALSE(ProcessMenuStateFor(Of(10), BuildView, false, {}).rotateInput);
    // Type 10000 can be rotated, but the Run view hides the entry altogether instead of greying
    // it, so the check is on visible.
    EXPECT_FALSE(ProcessMenuStateFor(Of(10000), RunView, false, {}).process[9].visible);
}

TEST(MenuState, UserUnitsCannotBeSentToTheBack)
{
    // Type 4000 is the user unit and entry 8 is the one that sends a unit to the back. Type 100 on
    // the next line shows that the entry is otherwise enabled in the same view.
    EXPECT_FALSE(ProcessMenuStateFor(Of(4000, 100), BuildView, false, {}).process[8].enabled);
    EXPECT_TRUE(ProcessMenuStateFor(Of(100), BuildView, false, {}).process[8].enabled);
}

TEST(MenuState, InputMenusAndTheirProfileCaption)
{
    // Type 0 uses the input menu. Without a profile file there is nothing to edit, so the caption
    // names no file, while selecting, generating and importing a profile stay open.
    const ObjectMenuState without = ProcessMenuStateFor(Of(0), RunView, false, {});
    EXPECT_FALSE(without.editProfile.enabled);
    EXPECT_EQ(without.editProfileCaption, "Edit profile...");
    EXPECT_TRUE(without.selectProfile.enabled && without.generateProfile.enabled && without.importProfile.enabled);
    UnitMenuFacts chosen;
    chosen.profileFile = "river.inf";
    const ObjectMenuState with = ProcessMenuStateFor(Of(0), RunView, false, chosen);
    EXPECT_TRUE(with.editProfile.enabled);
    EXPECT_EQ(with.editProfileCaption, "Edit profile [river.inf]...");
    // The last argument picks the caption's language, and the file name keeps its place in
    // brackets. The expected text is spelt as bytes, so it does not depend on the encoding of the
    // source. The escape before "profile" ends by itself because p is not a hexadecimal digit.
    EXPECT_EQ(ProcessMenuStateFor(Of(0), RunView, false, chosen, {}, "CHINESE").editProfileCaption,
              "\xE7\xBC\x96\xE8\xBE\x91profile\xE6\x96\x87\xE4\xBB\xB6 [river.inf]...");
    // The facts are the same as for the enabled case above, but in the Build view the entry stays
    // disabled and the caption drops the file name. Both a chosen file and the Run view are
    // needed.
    const ObjectMenuState built = ProcessMenuStateFor(Of(0), BuildView, false, chosen);
    EXPECT_FALSE(built.editProfile.enabled);
    EXPECT_EQ(built.editProfileCaption, "Edit profile...");
    EXPECT_EQ(Visible(with.inputMenu, 1, 9), (std::set<int>{7, 8, 9}));
    EXPECT_EQ(Visible(built.inputMenu, 1, 9), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(MenuState, EffluentMenu)
{
    const ObjectMenuState run = ProcessMenuStateFor(Of(10800), RunView, true, {});
    EXPECT_EQ(Visible(run.effluent, 1, 13), (std::set<int>{1, 2, 3, 4, 11, 12, 13}));
    // An outlet's reporting entries are those of the stream that enters it:
    // Results once the run has finished, Reporting options while it has not.
    EXPECT_EQ(Enabled(run.effluent, 1, 13), (std::set<int>{1, 2, 4, 11, 12, 13}));
    // Only the finished flag differs from the state above, and it swaps entries 3 and 4: running
    // enables 3, finished enables 4. Both stay visible in either state.
    const ObjectMenuState running = ProcessMenuStateFor(Of(10800), RunView, false, {});
    EXPECT_EQ(Enabled(running.effluent, 1, 13), (std::set<int>{1, 2, 3, 11, 12, 13}));
    const ObjectMenuState build = ProcessMenuStateFor(Of(10800), BuildView, false, {});
    // The Build view hides 2, 3 and 4 and brings in 5 to 10; 1 and 11 to 13 belong to both views.
    EXPECT_EQ(Visible(build.effluent, 1, 13), (std::set<int>{1, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
}

TEST(MenuState, StreamMenu)
{
    // The arguments are whether a stream is selected, the view, and whether the run has finished.
    // Unlike the object menus, these arrays are checked from index 0.
    const StreamMenuState run = StreamMenuStateFor(true, RunView, false);
    EXPECT_TRUE(run.streamItem);
    EXPECT_EQ(Visible(run.items, 0, 11), (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Enabled(run.items, 0, 11), (std::set<int>{0, 1}));
    // Finishing the run closes entry 1 and opens 2, 3 and 4; entry 0 is enabled in both states.
    EXPECT_EQ(Enabled(StreamMenuStateFor(true, RunView, true).items, 0, 11), (std::set<int>{0, 2, 3, 4}));
    EXPECT_EQ(Enabled(run.input, 0, 2), (std::set<int>{0, 2}));
    const StreamMenuState build = StreamMenuStateFor(true, BuildView, false);
    EXPECT_EQ(Visible(build.items, 0, 11), (std::set<int>{0, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(Enabled(build.input, 0, 2), (std::set<int>{0}));
    EXPECT_FALSE(StreamMenuStateFor(false, BuildView, false).streamItem);
}

namespace {

// Every visible entry that is disabled says why; every enabled one says nothing.
template <std::size_t N>
void EachGreyedSaysWhy(const std::array<MenuItemState, N>& items, const std::array<std::string, N>& why, int from,
                       int to, const char* menu)
{
    for (int i = from; i <= to; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Hidden entries are skipped, so a leftover reason on one of them does not fail the test.
        if (!items[k].visible)
            continue;
        // Comparing the two booleans checks both directions at once: a greyed entry without a
        // reason fails, and so does an enabled entry that still carries one.
        EXPECT_EQ(items[k].enabled, why[k].empty()) << menu << " " << i << ": " << why[k];
    }
}

}  // namespace

TEST(MenuState, OutsideARunOnlyTheFourControllersWaitForOneToShowTheirConnections)
{
    // The PID, ladder, probe and parameter-setter controllers find their connections in a
    // run's data; every other unit shows its connectivity from the drawing.
    for (const ProcessTypeCode code : {1000, 1050, 1900, 5400})
        EXPECT_FALSE(ProcessMenuStateFor(Of(code), BuildView, false, {}).input[2].enabled) << code;
    // These types are the control group: without a run their entry 2 is already enabled, so the
    // greying above belongs to the four controllers and not to the Build view as such.
    for (const ProcessTypeCode code : {500, 700, 1100, 5600, 5300, 2000})
        EXPECT_TRUE(ProcessMenuStateFor(Of(code), BuildView, false, {}).input[2].enabled) << code;
    for (const ProcessTypeCode code : {1000, 1050, 1900, 5400})
        EXPECT_TRUE(ProcessMenuStateFor(Of(code), RunView, false, {}).input[2].enabled) << code;
}

TEST(MenuState, GreyedEntriesSayWhy)
{
    // A PID controller outside a run: its Connectivity waits for a run.
    const ObjectMenuState pid = ProcessMenuStateFor(Of(1000), BuildView, false, {});
    EXPECT_FALSE(pid.input[2].enabled);
    // Only a fragment of the reason is matched, so the sentence may be reworded as long as it
    // still says "open a run".
    EXPECT_NE(pid.inputWhy[2].find("open a run"), std::string::npos) << pid.inputWhy[2];
    EXPECT_TRUE(ProcessMenuStateFor(Of(1000), RunView, false, {}).inputWhy[2].empty());
    // A tank outside a run: the run's data wait for a run.
    const ObjectMenuState tank = ProcessMenuStateFor(Of(500), BuildView, false, {});
    EXPECT_NE(tank.inputWhy[6].find("open a run"), std::string::npos);
    // Results before the run's end; reporting after it.
    const ObjectMenuState running = ProcessMenuStateFor(Of(700), RunView, false, {});
    EXPECT_EQ(running.processWhy[3], "Results are shown once the run has finished.");
    const ObjectMenuState done = ProcessMenuStateFor(Of(700), RunView, true, {});
    EXPECT_NE(done.processWhy[2].find("has finished"), std::string::npos);
    // A module that answers no role: its items say the unit has no such data.
    const ObjectMenuState none = ProcessMenuStateFor(Of(700), RunView, false, {}, [](UnitRole) { return false; });
    // The predicate refuses all roles, so even entry 1, which is enabled in all rows of the input
    // table, is greyed with the general reason.
    EXPECT_EQ(none.inputWhy[1], "This unit's type or model has no such data.");
    // Two views, two run states and five selections make 20 combinations, among them the empty
    // selection, for which the rule must hold as well.
    for (const FlowsheetViewMode view : {BuildView, RunView})
        for (const bool finished : {false, true})
            for (const MenuSelection& selection : {Of(1000), Of(500, 20), Of(700), Of(4000), MenuSelection{}}) {
                const ObjectMenuState s = ProcessMenuStateFor(selection, view, finished, {});
                EachGreyedSaysWhy(s.input, s.inputWhy, 1, 10, "input");
                // The range stops at 9, so entries 10, 11 and 20 to 60 of the process menu are not
                // held to this rule.
                EachGreyedSaysWhy(s.process, s.processWhy, 2, 9, "process");
                // The stream state does not depend on the selected object, so this check simply
                // repeats for each selection.
                const StreamMenuState stream = StreamMenuStateFor(true, view, finished);
                EachGreyedSaysWhy(stream.items, stream.itemsWhy, 1, 4, "stream");
                EachGreyedSaysWhy(stream.input, stream.inputWhy, 2, 2, "stream input");
            }
}
