// The shared menu dispatchers: what each item calls, with fake works, run,
// flowsheet and window layers.

#include "fake_graph_host.h"
#include "shell/menus/menu_dispatch.h"
#include "shell/menus/menu_tables.h"
#include "dialogs/scripted_user_interface.h"
#include "shell/shell_context.h"
#include "shell/velda_error.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velda::frontend {
namespace {

using Calls = std::vector<std::string>;

// Every fake appends to the one Calls list it is given, so a test can compare the order of
// commands across the works, run, flowsheet and window layers with a single vector.
struct RecordingWorks : WorksCommands {
    explicit RecordingWorks(Calls& c) : calls(c) {}
    void NewWorks() override { calls.push_back("NewWorks"); }
    void OpenWorks() override { calls.push_back("OpenWorks"); }
    bool SaveWorks() override
    {
        calls.push_back("SaveWorks");
        return true;
    }
    bool SaveWorksAs() override
    {
        calls.push_back("SaveWorksAs");
        return true;
    }
    bool CloseWorks(bool discard) override
    {
        // The argument goes into the text, so a test can tell a close that may ask from one that
        // discards the edits.
        calls.push_back(discard ? "CloseWorks discard" : "CloseWorks ask");
        return true;
    }
    // Throws instead of recording, to let a test drive the dispatcher's error path. No entry
    // reaches the list.
    void DeleteWorks() override { throw VeldaError(32187, "Unable to delete works."); }
    bool WorksHasRuns() const override { return hasRuns; }
    bool DataChanged() const override { return changed; }
    void ShowProcessNames() override { calls.push_back("ShowProcessNames"); }
    void HideProcessNames() override { calls.push_back("HideProcessNames"); }
    // A reference, not a copy: the list must outlive the fake, which the fixture ensures by
    // declaring calls ahead of the fakes.
    Calls& calls;
    // Tests set these two flags to steer the dispatcher. Both start false, which is a works
    // without runs or edits.
    bool hasRuns = false;
    bool changed = false;
};

struct RecordingRuns : RunCommands {
    explicit RecordingRuns(Calls& c) : calls(c) {}
    void OpenRun() override { calls.push_back("OpenRun"); }
    void CloseRun() override { calls.push_back("CloseRun"); }
    Calls& calls;
};

struct RecordingFlowsheet : FlowsheetCommands {
    explicit RecordingFlowsheet(Calls& c) : calls(c) {}
    void NewLinkedList() override { calls.push_back("NewLinkedList"); }
    void EditLegend() override { calls.push_back("EditLegend"); }
    void ShowLegend(bool visible, bool place) override
    {
        // Both flags show in the text: (true, true) gives "ShowLegend visible placed" and (false,
        // false) gives "ShowLegend hidden".
        calls.push_back(std::string("ShowLegend ") + (visible ? "visible" : "hidden") + (place ? " placed" : ""));
    }
    void EditLinkedProcesses() override { calls.push_back("EditLinkedProcesses"); }
    Calls& calls;
};

struct RecordingWindows : MenuWindows {
    explicit RecordingWindows(Calls& c) : calls(c) {}
    void Tile(bool horizontal) override { calls.push_back(horizontal ? "Tile horizontal" : "Tile vertical"); }
    // Writes the slot, then the number of each item in the order received. Slot 1 with items 2 and
    // 3 becomes "Print 1: 2 3", and an empty span leaves "Print 1:".
    void Print(int slot, std::span<const PrintItem> items) override
    {
        std::string text = "Print " + std::to_string(slot) + ":";
        for (PrintItem item : items)
            text += " " + std::to_string(static_cast<int>(item));
        calls.push_back(text);
        // Samples the busy flag while the call is still running, since it may be reset by the time
        // the dispatcher returns. Each print overwrites the value, so it tells only about the
        // latest one.
        busyWhilePrinting = busy != nullptr && *busy;
    }
    void ShowDiagnostics() override { calls.push_back("ShowDiagnostics"); }
    void ExitProgram() override { calls.push_back("ExitProgram"); }
    Calls& calls;
    const bool* busy = nullptr;
    bool busyWhilePrinting = false;
};

// Members are built in declaration order, whatever the initializer list says. The shell needs
// root, ui and windows, the registry needs host, and menus takes the shell, the registry and
// pointers to the fakes, so it comes last and is destroyed first.
class MenuDispatchTest : public ::testing::Test {
protected:
    MenuDispatchTest()
        : shell(ui, windows, Locations{root / "velda.ini", root.path(), root.path()}),
          works(calls),
          runs(calls),
          flowsheet(calls),
          menuWindows(calls),
          menus(shell, registry, MenuPorts{&works, &runs, &flowsheet, nullptr, &menuWindows})
    {
        // The registry is constructed from the host, so the pointer back can be set only once both
        // exist.
        host.registry = &registry;
        menuWindows.busy = &ui.busy;
        // Stands in for the audit session and records just its mode, as in "Audit 1". It captures
        // the fixture, so it is valid only while the fixture lives.
        shell.services.auditSession = [this](std::int16_t mode) { calls.push_back("Audit " + std::to_string(mode)); };
    }

    testing::TempFolder root;
    ScriptedUserInterface ui;
    RecordingShellWindows windows;
    ShellContext shell;
    testing::FakeGraphHost host;
    ResultsRegistry registry{host};
    Calls calls;
    RecordingWorks works;
    RecordingRuns runs;
    RecordingFlowsheet flowsheet;
    RecordingWindows menuWindows;
    MENUS menus;
};

TEST_F(MenuDispatchTest, SaveWorksOfAChangedWorksWithRunsOffersOnlyANewName)
{
    works.hasRuns = true;
    works.changed = true;
    ui.answers = {answer::Ok};
    menus.FileMenuDispatch(0, file_item::SaveWorks);
    // Stops the test here if no box came up, because the next line indexes the first one.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("SAVE ALTERED WORKS"), std::string::npos);
    EXPECT_EQ(calls, Calls{"SaveWorksAs"});

    // Cancel keeps the works open with its edits: nothing is closed or saved.
    calls.clear();
    ui.answers = {answer::Cancel};
    menus.FileMenuDispatch(0, file_item::SaveWorks);
    EXPECT_TRUE(calls.empty());

    // Without runs, or unchanged, the works is simply saved.
    calls.clear();
    // Runs are still present, so it is the cleared change flag alone that leads to the plain save.
    works.changed = false;
    menus.FileMenuDispatch(0, file_item::SaveWorks);
    EXPECT_EQ(calls, Calls{"SaveWorks"});
    // The boxes are not cleared between the steps: the two come from the Ok and Cancel rounds, and
    // the plain save added none.
    EXPECT_EQ(ui.boxes.size(), 2u);
}

TEST_F(MenuDispatchTest, FileCommands)
{
    // Creating or opening a works is followed by a new linked list, hence two entries in the
    // expected list for each of these commands.
    menus.FileMenuDispatch(0, file_item::NewWorks);
    menus.FileMenuDispatch(1, file_item::OpenWorks);
    menus.FileMenuDispatch(0, file_item::OpenRun);  // no runs: nothing
    // Set between two identical OpenRun commands, so the one "OpenRun" in the list comes from the
    // second.
    works.hasRuns = true;
    menus.FileMenuDispatch(0, file_item::OpenRun);
    menus.FileMenuDispatch(0, file_item::CloseWorks);
    menus.FileMenuDispatch(0, file_item::CloseRun);
    menus.FileMenuDispatch(0, 7);   // a separator
    menus.FileMenuDispatch(0, 19);  // no command
    menus.FileMenuDispatch(2, file_item::Exit);
    EXPECT_EQ(calls, (Calls{"NewWorks", "NewLinkedList", "OpenWorks", "NewLinkedList", "OpenRun", "CloseWorks ask",
                            "CloseRun", "ExitProgram"}));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(MenuDispatchTest, AFailingFileCommandIsShownByItsNumber)
{
    menus.FileMenuDispatch(0, file_item::DeleteWorks);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("ERROR DELETING WORKS"), std::string::npos) << ui.boxes[0].text;
    // The dispatcher goes on serving.
    menus.FileMenuDispatch(0, file_item::NewWorks);
    // The failed delete recorded nothing, so the first entry belongs to the command sent after it.
    EXPECT_EQ(calls.front(), "NewWorks");
}

TEST_F(MenuDispatchTest, PrintFollowsTheWindowAndItsView)
{
    menus.FileMenuDispatch(0, file_item::Print);
    const std::int16_t slot = registry.AddGraphWindow();
    // The view decides the items: this one prints 2 and 3 in one call, the graph view below prints
    // item 1. Slot 0 is the flowsheet and prints item 0.
    registry.SetGraphView(slot, graph_view::TimeseriesAndStatistics);
    menus.FileMenuDispatch(slot, file_item::Print);
    EXPECT_EQ(calls, (Calls{"Print 0: 0", "Print 1: 2 3"}));
    EXPECT_TRUE(menuWindows.busyWhilePrinting);
    // The busy state covers the grid print only while it runs and is off again once the dispatcher
    // returns.
    EXPECT_FALSE(ui.busy);
    registry.SetGraphView(slot, graph_view::Graph);
    menus.FileMenuDispatch(slot, file_item::Print);
    EXPECT_EQ(calls.back(), "Print 1: 1");
    EXPECT_FALSE(menuWindows.busyWhilePrinting);
}

TEST_F(MenuDispatchTest, EditCommands)
{
    menus.EditMenuDispatch(edit_item::Audit);
    // One menu item makes two calls: the legend is edited first, then shown and placed.
    menus.EditMenuDispatch(edit_item::Legend);
    menus.EditMenuDispatch(4);  // the flowsheet's own item: nothing here
    EXPECT_EQ(calls, (Calls{"Audit 1", "EditLegend", "ShowLegend visible placed"}));
}

TEST_F(MenuDispatchTest, OptionsSetTheProgramFlags)
{
    menus.OptionsMenuDispatch(option_item::EditNewProcess, true);
    menus.OptionsMenuDispatch(option_item::PopupTips, false);
    menus.OptionsMenuDispatch(option_item::ProcessResults, false);
    menus.OptionsMenuDispatch(option_item::Audit, true);
    menus.OptionsMenuDispatch(option_item::EnableMaths, true);
    menus.OptionsMenuDispatch(option_item::EnableDefaultStart, true);
    EXPECT_TRUE(shell.state.editNewProcess);
    EXPECT_FALSE(shell.state.popupTips);
    // This state is a number rather than a bool: the option turned off gives 0, turned on gives 1.
    EXPECT_EQ(shell.state.processResults, 0);
    EXPECT_TRUE(shell.state.auditEnabled);
    EXPECT_TRUE(menus.MathsEnabled());
    EXPECT_TRUE(menus.DefaultStartEnabled());
    // The default start option also reaches the settings, not just the flag the menus report.
    EXPECT_TRUE(shell.settings().defaultRun);
    menus.OptionsMenuDispatch(option_item::ProcessResults, true);
    EXPECT_EQ(shell.state.processResults, 1);

    menus.OptionsMenuDispatch(option_item::ShowNames, true);
    menus.OptionsMenuDispatch(option_item::ShowNames, false);
    menus.OptionsMenuDispatch(option_item::Legend, false);
    menus.OptionsMenuDispatch(option_item::LinkProcesses, false);
    // The audit flag is stored at once (a session of mode 0 writes it without asking).
    EXPECT_EQ(calls,
              (Calls{"Audit 0", "ShowProcessNames", "HideProcessNames", "ShowLegend hidden", "EditLinkedProcesses"}));
}

TEST_F(MenuDispatchTest, DiagnosticsShowTheWindowOnlyWhenThereIsSomethingToShow)
{
    menus.OptionsMenuDispatch(option_item::Diagnostics, true);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "No problems detected.");
    EXPECT_TRUE(calls.empty());
    shell.diagnostics.WriteMessage("Balancing tank 1 has no pumped flow");
    // The flag differs from the first call, yet the outcome follows the diagnostics: with a
    // message written the window opens, and the box count stays at one.
    menus.OptionsMenuDispatch(option_item::Diagnostics, false);
    EXPECT_EQ(calls, Calls{"ShowDiagnostics"});
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(MenuDispatchTest, WindowCommandsCloseResultsWindows)
{
    const std::int16_t a = registry.AddGraphWindow();
    const std::int16_t b = registry.AddGraphWindow();
    const std::int16_t c = registry.AddGraphWindow();
    menus.WindowMenuDispatch(b, window_item::CloseResults);
    // Closing the middle window leaves the other two with their slot numbers; nothing is
    // renumbered.
    EXPECT_EQ(registry.openSlots(), (std::vector<std::int16_t>{a, c}));
    menus.WindowMenuDispatch(0, window_item::CloseResults);  // the flowsheet is no results window
    EXPECT_EQ(registry.openCount(), 2);
    menus.WindowMenuDispatch(a, window_item::CloseAllResults);
    EXPECT_EQ(registry.openCount(), 0);
    // 1 tiles horizontally and 2 vertically; 3 is neither and calls nothing.
    menus.TileWindows(1);
    menus.TileWindows(2);
    menus.TileWindows(3);
    EXPECT_EQ(calls, (Calls{"Tile horizontal", "Tile vertical"}));
}

TEST_F(MenuDispatchTest, HelpWithoutHelpFilesSaysSo)
{
    // The shell's folders all lie in the temporary root, where no help folder has been made, so
    // the command ends in a message box.
    menus.HelpMenuDispatch(0, 1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "The help files are not installed: no help folder was found.");
}

TEST(LegendText, NameAuthorDateAndNotesOnThreeLines)
{
    // Lines are joined with CR LF, eight spaces separate this author from the date, and no line
    // break follows the notes.
    EXPECT_EQ(LegendText("Aalborg East", "J. Smith", "01/02/2013", "Draft"),
              "Aalborg East\r\nJ. Smith        01/02/2013\r\nDraft");
}

}  // namespace
}  // namespace velda::frontend
