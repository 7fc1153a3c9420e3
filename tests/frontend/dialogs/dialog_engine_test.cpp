// DIALOG.ShowGeneratedDialog through the user interface: the answers and the
// value list handed back; the choice lists that come from the open works.

#include "dialogs/dialog_choices.h"
#include "dialogs/dialog_dates.h"
#include "dialogs/dialog_engine.h"
#include "dialogs/silent_user_interface.h"

#include "frontend/dialogs/dialog_harness.h"

#include <gtest/gtest.h>

using namespace velda::frontend;
using namespace velda::frontend::testing;
namespace ct = velda::frontend::DialogControlType;

namespace {

// Runs whole dialogs without a window: the fixture fills the dialog engine's sources with a small
// works, and a test queues scripts on the scripted user interface that act as the person. Show
// opens the dialog, the next script works its controls, and the answer and the values come back
// for checking. With no script queued the dialog is accepted untouched.
class DialogEngineTest : public ::testing::Test {
protected:
    DialogEngineTest()
    {
        h.dialog.sources.processes = [] {
            // Each entry gives type, model, ID and name. The unit of type 700 has a blank name,
            // and the process list checked below leaves it out.
            return std::vector<ProcessChoice>{
                {500, 24, 1, "Aeration 1"}, {600, 1, 2, "Ditch"}, {700, 19, 1, "  "}, {500, 1, 3, "Aeration 2"}};
        };
        h.dialog.sources.liveLinks = [] { return std::vector<NameIdEntry>{{"Feed", 4}, {"Return", 9}}; };
        h.dialog.sources.activatedSludgeUnits = [] {
            // Ditch is of type 600 with ID 2 and is listed here as -2, which keeps it apart from a
            // unit of type 500 with the same ID.
            return std::vector<NameIdEntry>{{"Aeration 1", 1}, {"Aeration 2", 3}, {"Ditch", -2}};
        };
    }

    // The two flags stand in the opposite order to those of ShowGeneratedDialog, which takes
    // changed before readOnly; both are bool, so a swap would compile unnoticed.
    std::int16_t Show(const DialogItems& items, DialogValues& values, bool readOnly = false, bool changed = false)
    {
        return h.dialog.ShowGeneratedDialog("Edit unit", items, values, 10, 1, 100, changed, readOnly);
    }

    DialogHarness h;
};

TEST_F(DialogEngineTest, HandsBackTheValueOfEveryKindOfControl)
{
    DialogItems items = {MakeItem(ct::EditboxStandard, "Name"),
                         MakeItem(ct::EditboxInteger, "Stages"),
                         MakeLimited(ct::EditboxReal, "Volume", 0, 1e6, 1),
                         MakeItem(ct::EditboxDate, "Start", 14),
                         MakeList(ct::Combobox, "Model", {"Version 1", "Version 2"}),
                         MakeItem(ct::ComboboxProcess, "Upstream"),
                         MakeItem(ct::ComboboxLink, "Inlet"),
                         MakeItem(ct::ComboboxAsod, "Tank"),
                         MakeItem(ct::Checkbox, "Heated"),
                         MakeList(ct::OptionButton, "Start", {"Cold", "Warm"})};
    Numbered(items);
    // Each control takes its value in its own form: the plain and process combo boxes and the
    // option by text, the link and tank boxes by ID, the check box as 0 or 1.
    DialogValues values = {DialogValue("Tank 1"), DialogValue(3), DialogValue(1500.26),
                           DialogValue(*DateSerial(2024, 1, 2)), DialogValue("Version 1"), DialogValue("Ditch"),
                           DialogValue(9), DialogValue(-2), DialogValue(0), DialogValue("Cold"),
                           // beyond the items: passes through
                           DialogValue(42.0)};
    h.ui.dialogScripts.push_back([](GeneratedDialog& d) {
        EXPECT_EQ(d.control(3).text, "1500.3");
        EXPECT_EQ(d.control(4).text, "02/01/2024 00:00");
        EXPECT_EQ(d.control(6).list, (std::vector<std::string>{"Aeration 1", "Ditch", "Aeration 2"}));
        EXPECT_EQ(d.control(6).text, "Ditch");
        EXPECT_EQ(d.control(7).list, (std::vector<std::string>{"Feed", "Return"}));
        // ID 9 is Return, the second link, hence list index 1; likewise -2 is Ditch, the third
        // unit, hence index 2 below.
        EXPECT_EQ(d.control(7).listIndex, 1);
        EXPECT_EQ(d.control(8).listIndex, 2);
        EXPECT_FALSE(d.control(11).placed);
        d.type(1, "Tank 2");
        d.type(2, "4");
        d.type(4, "03/01/2024 12:00");
        d.leave(4);
        // chooseEntry counts from 0, so 1 picks Version 2, while clickOption below counts from 1
        // and 2 picks Warm.
        d.chooseEntry(5, 1);
        d.chooseEntry(6, 2);
        d.chooseEntry(7, 0);
        d.chooseEntry(8, 0);
        d.setChecked(9, true);
        d.clickOption(10, 2);
        d.press(DialogButton::Ok);
    });
    ASSERT_EQ(Show(items, values), dialog_result::Changed);
    EXPECT_EQ(values[0], DialogValue("Tank 2"));
    // Typed text comes back as text: the 3 went in as a number and the 4 returns as a string.
    EXPECT_EQ(values[1], DialogValue("4"));
    EXPECT_EQ(values[2], DialogValue(1500.26));  // left as it was: the value given, not the 1500.3 it showed
    EXPECT_EQ(values[3], DialogValue("03/01/2024 12:00"));
    EXPECT_EQ(values[4], DialogValue("Version 2"));
    EXPECT_EQ(values[5], DialogValue("Aeration 2"));
    EXPECT_EQ(values[6], DialogValue(4));
    EXPECT_EQ(values[7], DialogValue(1));
    EXPECT_EQ(values[8], DialogValue(1));
    EXPECT_EQ(values[9], DialogValue("Warm"));
    EXPECT_EQ(values[10], DialogValue(42.0));
    EXPECT_EQ(h.ui.dialogCaptions, (std::vector<std::string>{"Edit unit : Page 1 of 1"}));
}

TEST_F(DialogEngineTest, AnswersUnchangedCancelledAndReadOnly)
{
    DialogItems items = {MakeItem(ct::EditboxReal, "Volume")};
    Numbered(items);
    const DialogValues original = {DialogValue(10.0)};

    DialogValues values = original;
    EXPECT_EQ(Show(items, values), dialog_result::Unchanged);  // OK untouched (the script's default)

    h.ui.dialogScripts.push_back([](GeneratedDialog& d) {
        d.type(1, "20");
        // Reset puts the 10 back, so the OK after it finds nothing changed.
        d.press(DialogButton::Reset);
        d.press(DialogButton::Ok);
    });
    EXPECT_EQ(Show(items, values), dialog_result::Unchanged);

    h.ui.dialogScripts.push_back([](GeneratedDialog& d) {
        d.type(1, "20");
        d.press(DialogButton::Cancel);
    });
    EXPECT_EQ(Show(items, values), dialog_result::Cancelled);
    EXPECT_EQ(values, original);

    // Read-only: OK answers unchanged, or, with the changed flag passed in, the
    // run-complete message and Cancelled.
    EXPECT_EQ(Show(items, values, true), dialog_result::Unchanged);
    // The first read-only call must raise no message, or the count of one box below would not
    // prove that the second call raised it.
    EXPECT_TRUE(h.ui.boxes.empty());
    EXPECT_EQ(Show(items, values, true, true), dialog_result::Cancelled);
    ASSERT_EQ(h.ui.boxes.size(), 1u);
    EXPECT_EQ(h.ui.boxes[0].text.substr(0, 38), "RUN COMPLETE - MODEL DATA IS READ-ONLY");
    EXPECT_EQ(values, original);
}

TEST_F(DialogEngineTest, ADateThatIsNoDateShowsTheDialogAgain)
{
    DialogItems items = {MakeItem(ct::EditboxStandard, "Name"), MakeItem(ct::EditboxDate, "Start", 14)};
    Numbered(items);
    DialogValues values = {DialogValue("Run 1"), DialogValue("not a date")};
    h.ui.dialogScripts.push_back([](GeneratedDialog& d) {
        d.type(1, "Run 2");
        d.press(DialogButton::Ok);  // the date box was never left
    });
    // OK checks the date even though its box was not left. The refused dialog is shown a second
    // time, which takes this second script, and it still holds what was typed into the first box.
    h.ui.dialogScripts.push_back([](GeneratedDialog& d) {
        EXPECT_EQ(d.control(1).text, "Run 2");
        d.type(2, "05/05/2025 05:05");
        d.press(DialogButton::Ok);
    });
    EXPECT_EQ(Show(items, values), dialog_result::Changed);
    EXPECT_EQ(h.ui.dialogCaptions.size(), 2u);
    EXPECT_EQ(values[1], DialogValue("05/05/2025 05:05"));
}

TEST_F(DialogEngineTest, TheSilentUserInterfaceCancels)
{
    // The harness's shell is bound to the scripted interface, so the dialog is built and shown by
    // hand here and passed to the silent one.
    SilentUserInterface silent(h.shell.diagnostics);
    DialogItems items = {MakeItem(ct::EditboxReal, "Volume")};
    Numbered(items);
    GeneratedDialog d("Edit", items, {DialogValue(1.0)}, 9, 1, 0, true, false, {}, h.dialog.Environment());
    d.show();
    silent.runGeneratedDialog(d);
    EXPECT_TRUE(d.hidden() && d.cancelled());
}

TEST(DialogChoices, AReactiveSettlerIsOfferedOnlyTheTanksWhoseKineticsItModels)
{
    DialogSources sources;
    sources.processes = [] {
        return std::vector<ProcessChoice>{
            {500, 24, 1, "AS 1"}, {500, 1, 3, "AS 2"}, {600, 25, 2, "Ditch"}, {700, 19, 1, "Settler"}};
    };
    sources.activatedSludgeUnits = [] {
        return std::vector<NameIdEntry>{{"AS 1", 1}, {"AS 2", 3}, {"Ditch", -2}, {"Stranger", 7}};
    };
    // AS 1 with model 24 and Ditch with model 25 stay. AS 2 has model 1, and Stranger with ID 7
    // matches no process, so both drop out. The blank entry with ID 0 leads the list.
    sources.currentProcess = [] { return ProcessChoice{700, 19, 1, "Settler"}; };
    // Model 19 wants the kinetics of settler model 18: models 24 and 25.
    EXPECT_EQ(BuildDialogChoices(sources).activatedSludge,
              (std::vector<NameIdEntry>{{"", 0}, {"AS 1", 1}, {"Ditch", -2}}));
    // Model 12 sets no such condition: the four units, Stranger included, and the blank entry make
    // five.
    sources.currentProcess = [] { return ProcessChoice{700, 12, 1, "Settler"}; };
    EXPECT_EQ(BuildDialogChoices(sources).activatedSludge.size(), 5u);

    // A deep shaft is offered by its own kind: the ASM1 shaft to the ASM1 settler, never
    // as the tank of the same ID and name.
    sources.processes = [] {
        return std::vector<ProcessChoice>{{500, 1, 1, "Unit 1"}, {2700, 10, 1, "Unit 1"}, {2700, 30, 2, "Shaft 2"}};
    };
    // The tank and the shaft share the ID 1 and the name, so the shaft's ID is raised by
    // kDeepShaftChoice; without that the two entries could not be told apart.
    sources.activatedSludgeUnits = [] {
        return std::vector<NameIdEntry>{{"Unit 1", 1},
                                        {"Unit 1", static_cast<std::int16_t>(kDeepShaftChoice + 1)},
                                        {"Shaft 2", static_cast<std::int16_t>(kDeepShaftChoice + 2)}};
    };
    sources.currentProcess = [] { return ProcessChoice{700, 17, 1, "Settler"}; };
    EXPECT_EQ(BuildDialogChoices(sources).activatedSludge,
              (std::vector<NameIdEntry>{{"", 0}, {"Unit 1", static_cast<std::int16_t>(kDeepShaftChoice + 1)}}));
    sources.currentProcess = [] { return ProcessChoice{700, 20, 1, "Settler"}; };
    EXPECT_EQ(BuildDialogChoices(sources).activatedSludge,
              (std::vector<NameIdEntry>{{"", 0}, {"Shaft 2", static_cast<std::int16_t>(kDeepShaftChoice + 2)}}));
    sources.currentProcess = [] { return ProcessChoice{700, 2, 1, "Settler"}; };
    EXPECT_EQ(BuildDialogChoices(sources).activatedSludge.size(), 4u);

    // settler is the settler model expected for the kinetics, or -1 where there is none.
    struct Case {
        std::int16_t type, model, settler;
    };
    // The answer hangs on type and model together: model 6 gives 13 under type 500 and -1 under
    // type 600, while model 30 gives 20 under both 500 and 2700.
    for (Case c : {Case{500, 6, 13}, Case{4400, 9, 15}, Case{4600, 8, 16}, Case{600, 10, 17}, Case{600, 6, -1},
                   Case{600, 25, 18}, Case{500, 30, 20}, Case{700, 1, -1}, Case{2700, 10, 17}, Case{2700, 24, 18},
                   Case{2700, 30, 20}, Case{2700, 3, -1}})
        EXPECT_EQ(SettlerModelForKinetics(c.type, c.model), c.settler) << c.type << "/" << c.model;
}

}  // namespace
