/*
 * Gives each test its own temporary folder and works database, and a BUILD whose user interface,
 * windows, flowsheet view, module dispatch and run session are fakes. Tests queue answers and
 * results in the fakes first, call build, then read what the fakes recorded or query the database
 * through db(). The database is held by shell, so build and the test code work on the same open
 * connection.
 */
#pragma once
// A shell with a real works database in a fresh user folder, and the works
// layer wired to recording and scripted neighbours.

#include "dialogs/scripted_user_interface.h"
#include "shell/shell_context.h"
#include "works/works_lifecycle.h"
#include "works_fakes.h"
#include "works_test_support.h"

#include <fstream>
#include <iterator>

namespace velda::frontend::testing {

class WorksFixture : public ::testing::Test {
protected:
    WorksFixture()
        : userFolder(root / "user"),
          shell(ui, shellWindows, Locations{root / "velda.ini", userFolder, BuiltProgramFolder()}),
          runs(shell.state),
          build(shell)
    {
    }

    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on half the
        // wiring.
        ASSERT_FALSE(BuiltProgramFolder().empty()) << "VELDA_TEST_PROGRAM_FOLDER is not set";
        file = MakeWorksDatabase(userFolder);
        shell.worksDatabase = WorksDatabase::OpenShared(file);
        shell.settings().userFolder = userFolder.string();
        build.SetFlowsheetView(view);
        build.SetDataDispatch(dispatch);
        build.SetRunSession(runs);
        build.SetWindows(windows);
    }

    SQLite::Database& db() { return shell.worksDatabase->db(); }

    // A new works of that name with the small flowsheet, saved; its ID.
    std::int16_t SavedWorks(const std::string& name, Flowsheet flowsheet = SmallFlowsheet())
    {
        // The name has to be queued before NewWorks asks for it, and the flowsheet set afterwards,
        // because NewWorks empties it. The works is still open on return.
        ui.inputAnswers.push_back(name);
        build.NewWorks();
        build.flowsheet() = std::move(flowsheet);
        build.works().Memo = "Notes of " + name;
        build.works().DataChanged = true;
        EXPECT_TRUE(build.SaveWorks());
        return build.works().ID;
    }

    void AddRun(std::int16_t worksId, std::int16_t runId, const char* name, bool finished)
    {
        SQLite::Statement insert(db(), "INSERT INTO Run (WorksID, ID, Name, Finished) VALUES (?, ?, ?, ?)");
        insert.bind(1, worksId);
        insert.bind(2, runId);
        insert.bind(3, name);
        // A finished run is stored as -1, not 1. No Works row is needed for worksId.
        insert.bind(4, finished ? -1 : 0);
        insert.exec();
    }

    std::string FileBytes() const
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The box text of a catalogue message, as the scripted interface records it.
    static std::string Message(int number) { return ComposeMessage(MessageCatalogue::Standard(), number).boxText; }
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : ui.boxes)
            texts.push_back(box.text);
        return texts;
    }

    // The order matters: members are built from top to bottom and destroyed in reverse. userFolder
    // is made from root, shell takes ui and shellWindows, and runs and build take shell.
    TempFolder root;
    std::filesystem::path userFolder;
    std::filesystem::path file;
    ScriptedUserInterface ui;
    RecordingShellWindows shellWindows;
    ShellContext shell;
    RecordingFlowsheetView view;
    FakeDispatch dispatch;
    FakeRunSession runs;
    ScriptedWorksWindows windows;
    BUILD build;
};

}  // namespace velda::frontend::testing
