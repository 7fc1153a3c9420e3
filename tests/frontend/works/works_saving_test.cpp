/*
 * Runs saves, deletes and closes of a works against a real database file and checks that each
 * either happens whole or leaves no trace. A test stores a works, queues the answers to the boxes
 * it expects, calls build, and then compares the recorded box texts, the rows and the bytes of the
 * file. Failures are provoked by triggers, by result codes of the dispatch, by a second connection
 * and by a read-only one. Answers, picks and names must be queued before the call that uses them,
 * and recorded lists cleared where earlier entries would blur a check.
 */
#include "works_fixture.h"

namespace velda::frontend {
namespace {

using testing::CountRows;
using testing::WorksFixture;

// FailWritesTo and StopFailing work as a pair on one table, so that a loop can move the failure
// from table to table while the same edits stay pending.
class WorksSavingTest : public WorksFixture {
protected:
    // Makes every write of the table fail, on the works layer's own connection
    // only; a temporary trigger leaves the file itself untouched.
    void FailWritesTo(const std::string& table)
    {
        // The triggers fire per row, so an UPDATE or DELETE that matches no row still succeeds;
        // the table needs rows of the works for those events to fail. RAISE(ABORT) undoes only the
        // current statement and leaves the transaction open, so undoing the earlier steps is left
        // to the code under test.
        for (const char* event : {"INSERT", "UPDATE", "DELETE"})
            db().exec(std::string("CREATE TEMP TRIGGER fail_") + event + "_" + table + " BEFORE " + event +
                      " ON main.\"" + table + "\" BEGIN SELECT RAISE(ABORT, 'write refused for the test'); END");
    }
    // Has to run before the same table is made to fail again, as CREATE TRIGGER refuses a name
    // that exists.
    void StopFailing(const std::string& table)
    {
        for (const char* event : {"INSERT", "UPDATE", "DELETE"})
            db().exec(std::string("DROP TRIGGER temp.fail_") + event + "_" + table);
    }
};

TEST_F(WorksSavingTest, ASaveThatFailsInAnyStepLeavesTheFileByteForByteAsItWas)
{
    // A table of a unit module, written by the dispatch inside the same transaction.
    db().exec("CREATE TABLE UnitRows (WorksID INTEGER)");
    // Deleting before inserting keeps one row per works however often it is saved; the count of 1
    // at the end relies on it.
    dispatch.writeRows = [](SQLite::Database& d, std::int16_t id) {
        d.exec("DELETE FROM UnitRows WHERE WorksID = " + std::to_string(id));
        d.exec("INSERT INTO UnitRows VALUES (" + std::to_string(id) + ")");
    };
    const std::int16_t id = SavedWorks("Plant A");
    // The edits reach several tables, so a save that kept only some of its steps would show in the
    // file's bytes. The flags are set by hand because the fields are changed directly.
    build.flowsheet().processes[1].name = "renamed";
    build.flowsheet().nodes[2].x = 999;
    build.works().Memo = "edited notes";
    build.works().DataChanged = true;
    build.works().FlowsheetChanged = true;

    // stage is the number of the message expected for the step that failed.
    struct Case {
        std::string table;
        int stage;
    };
    // Link, Node and Segment share one message, so 32196 alone does not tell which of the three
    // failed.
    for (const Case& c : {Case{"Works", 32198}, Case{"Process", 32197}, Case{"Link", 32196}, Case{"Node", 32196},
                          Case{"Segment", 32196}}) {
        const std::string before = FileBytes();
        FailWritesTo(c.table);
        ui.boxes.clear();
        EXPECT_FALSE(build.SaveWorks()) << c.table;
        StopFailing(c.table);
        // The order matters: first the step that failed, then the general message that ends a
        // failed save.
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Message(c.stage), Message(32195)})) << c.table;
        EXPECT_EQ(FileBytes(), before) << c.table;
        // Both flags must survive a refused save, or edits that were never stored would pass for
        // saved ones.
        EXPECT_TRUE(build.works().DataChanged) << c.table;
        EXPECT_TRUE(build.works().FlowsheetChanged) << c.table;
        EXPECT_FALSE(ui.busy);
        EXPECT_EQ(ui.statusTexts.back(), "Ready ");
    }

    // A module that writes its rows and then reports a failure.
    const std::string before = FileBytes();
    // Here no SQL statement fails, so the rollback has to follow from the returned code alone.
    dispatch.writeResult = 32299;
    ui.boxes.clear();
    EXPECT_FALSE(build.SaveWorks());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Message(32299), Message(32195)}));
    EXPECT_EQ(FileBytes(), before);

    // Once nothing fails, the edits are all stored.
    dispatch.writeResult = 0;
    ASSERT_TRUE(build.SaveWorks());
    SQLite::Statement memo(db(), "SELECT Memo FROM Works WHERE ID = ?");
    memo.bind(1, id);
    memo.executeStep();
    EXPECT_EQ(memo.getColumn(0).getString(), "edited notes");
    EXPECT_EQ(CountRows(db(), "UnitRows", id), 1);
}

TEST_F(WorksSavingTest, ADatabaseHeldByAnotherProgramIsReportedAndNotOverwritten)
{
    const std::int16_t id = SavedWorks("Plant A");
    build.works().Memo = "edited";
    build.works().DataChanged = true;
    // The other connection lives in this same thread and cannot commit while the save waits, so
    // waiting for the lock would only delay the failure.
    db().setBusyTimeout(0);

    SQLite::Database other(file.string(), SQLite::OPEN_READWRITE);
    {
        // The other program is writing.
        other.exec("BEGIN IMMEDIATE");
        other.exec("UPDATE Works SET Memo = 'theirs' WHERE ID = 1");
        const std::string before = FileBytes();
        ui.boxes.clear();
        EXPECT_FALSE(build.SaveWorks());
        // No message of a step comes first here, unlike a save that fails while writing one table.
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{Message(32195)});
        EXPECT_EQ(FileBytes(), before);
        other.exec("COMMIT");
    }
    {
        // The other program is in the middle of reading: nothing may be committed under it.
        other.exec("BEGIN");
        // A plain BEGIN takes no lock in SQLite; it is this read that takes the shared lock, which
        // is then held until COMMIT.
        other.exec("SELECT count(*) FROM Process");
        const std::string before = FileBytes();
        ui.boxes.clear();
        EXPECT_FALSE(build.SaveWorks());
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{Message(32195)});
        EXPECT_EQ(FileBytes(), before);
        other.exec("COMMIT");
    }
    EXPECT_TRUE(build.works().DataChanged);
    // With both locks gone the same pending edits are stored, which shows that the two refusals
    // cost nothing but the attempt.
    ASSERT_TRUE(build.SaveWorks());
    SQLite::Statement memo(other, "SELECT Memo FROM Works WHERE ID = ?");
    memo.bind(1, id);
    memo.executeStep();
    EXPECT_EQ(memo.getColumn(0).getString(), "edited");
}

TEST_F(WorksSavingTest, AReadOnlyDatabaseFailsTheSaveThroughTheSamePath)
{
    SavedWorks("Plant A");
    build.works().DataChanged = true;
    // Swapped in only after SavedWorks, which needs a connection that can write.
    shell.worksDatabase = WorksDatabase::OpenReadOnly(file);
    const std::string before = FileBytes();
    ui.boxes.clear();
    // Refused saying why, never as an unexpected error.
    EXPECT_FALSE(build.SaveWorks());
    EXPECT_NE(BoxTexts().back().find("may only be read"), std::string::npos) << BoxTexts().back();
    EXPECT_FALSE(build.SaveFlowsheet());
    EXPECT_NE(BoxTexts().back().find("may only be read"), std::string::npos) << BoxTexts().back();
    // The boxes are not cleared between the two saves, so this loop covers the messages of both.
    for (const std::string& text : BoxTexts())
        EXPECT_EQ(text.find("UNEXPECTED"), std::string::npos) << text;
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(WorksSavingTest, SavingOnlyTheFlowsheetWritesItsTablesAndNotTheModelData)
{
    const std::int16_t id = SavedWorks("Plant A");
    build.flowsheet().processes[2].x = 321;
    build.works().Memo = "not saved by a flowsheet save";
    build.works().FlowsheetChanged = true;
    build.works().DataChanged = true;
    // SavedWorks has already written through the dispatch; without the clearing, the check for no
    // writes would see that entry.
    dispatch.writes.clear();
    ASSERT_TRUE(build.SaveFlowsheet());
    EXPECT_FALSE(build.works().FlowsheetChanged);
    EXPECT_TRUE(build.works().DataChanged);
    EXPECT_TRUE(dispatch.writes.empty());
    // The list counts from 1: processes[2] is the process stored with ID 2.
    SQLite::Statement q(db(), "SELECT X FROM Process WHERE WorksID = ? AND ID = 2");
    q.bind(1, id);
    q.executeStep();
    EXPECT_EQ(q.getColumn(0).getDouble(), 321);

    // The changed position belongs to Process while the failure is in Segment, so equal bytes show
    // that the tables of a flowsheet save also stand or fall together.
    FailWritesTo("Segment");
    const std::string before = FileBytes();
    build.flowsheet().processes[2].x = 5;
    ui.boxes.clear();
    EXPECT_FALSE(build.SaveFlowsheet());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Message(32199)});
    EXPECT_EQ(FileBytes(), before);
}

// Builds on WorksSavingTest for its failing triggers and adds small results files in the user
// folder, whose presence tells what a delete removed.
class WorksDeletionTest : public WorksSavingTest {
protected:
    void Touch(const std::string& name) { testing::WriteFile(userFolder / name, "results\r\n"); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(userFolder / name); }
};

TEST_F(WorksDeletionTest, DeletingAWorksRemovesEveryRowAndOnlyItsOwnResultsFiles)
{
    db().exec("CREATE TABLE UnitRows (WorksID INTEGER)");
    dispatch.writeRows = [](SQLite::Database& d, std::int16_t id) {
        d.exec("INSERT INTO UnitRows VALUES (" + std::to_string(id) + ")");
    };
    dispatch.deleteRows = [](SQLite::Database& d, std::int16_t id) {
        d.exec("DELETE FROM UnitRows WHERE WorksID = " + std::to_string(id));
    };
    const std::int16_t doomed = SavedWorks("Doomed");
    const std::int16_t kept = SavedWorks("Kept");
    // A works that is open is refused for deletion, so the last one saved has to be closed first.
    ASSERT_TRUE(build.CloseWorks(false));
    AddRun(doomed, 1, "Run 1", true);
    AddRun(doomed, 2, "Run 2", false);
    AddRun(kept, 1, "Run 1", true);

    // Results of the doomed works (works 001): its tank (type 500, unit 1) and its
    // link 1 in both runs; and files that only begin like them.
    for (const char* name : {"00101001.ASA", "00102001.ASA", "00101001.MLSS", "00101001.flw", "00102001.fl5"})
        Touch(name);
    // Names are works, run and unit in hexadecimal, 3, 2 and 3 digits: 00201001 is works 2,
    // 00103001 a run 3 that does not exist, 00101007 a unit 7 that does not exist, 0010100A a unit
    // 10. The last name differs only in the case of its extension, so the file system must tell
    // cases apart.
    for (const char* name : {"00201001.ASA", "00201001.flw", "001notes.txt", "00103001.ASA", "00101007.ASA",
                             "0010100A.SSD", "00101001.asa"})
        Touch(name);

    // Picks are positions in the list offered, not IDs: 0 is Doomed, the first works saved.
    windows.picks.push_back({0});
    ui.answers = {answer::Yes};
    build.DeleteWorks();
    EXPECT_EQ(windows.pickRequests.back().caption, "Delete works");
    EXPECT_TRUE(windows.pickRequests.back().multi);
    ASSERT_FALSE(ui.boxes.empty());
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].caption, "Delete Works");
    EXPECT_EQ(ui.boxes[0].text, "Do you wish to delete Doomed?");
    EXPECT_NE(ui.boxes[1].text.find("The works Doomed has been deleted."), std::string::npos);
    EXPECT_EQ(dispatch.deletes, std::vector<std::int16_t>{doomed});

    // The counts for the kept works catch a DELETE that is not limited to one works.
    for (const char* table : {"Works", "Process", "Link", "Node", "Segment", "Run", "UnitRows"}) {
        EXPECT_EQ(CountRows(db(), table, doomed), 0) << table;
        EXPECT_GT(CountRows(db(), table, kept), 0) << table;
    }
    for (const char* name : {"00101001.ASA", "00102001.ASA", "00101001.MLSS", "00101001.flw", "00102001.fl5"})
        EXPECT_FALSE(Exists(name)) << name;
    for (const char* name : {"00201001.ASA", "00201001.flw", "001notes.txt", "00103001.ASA", "00101007.ASA",
                             "0010100A.SSD", "00101001.asa"})
        EXPECT_TRUE(Exists(name)) << name;
    EXPECT_EQ(ui.statusTexts.back(), "Ready ");
}

TEST_F(WorksDeletionTest, TheOpenWorksIsRefusedAndTheOthersAreDeletedAfterTheirOwnYes)
{
    SavedWorks("One");
    SavedWorks("Two");
    SavedWorks("Three");  // stays open
    windows.picks.push_back({0, 1, 2});
    // Two answers serve three picks, since the open works is refused without a question.
    ui.answers = {answer::No, answer::Yes};
    build.DeleteWorks();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Do you wish to delete One?", "Do you wish to delete Two?",
                                                    "The works Two has been deleted.", Message(32176)}));
    EXPECT_EQ(CountRows(db(), "Works", 1), 1);
    EXPECT_EQ(CountRows(db(), "Works", 2), 0);
    EXPECT_EQ(CountRows(db(), "Works", 3), 1);
}

TEST_F(WorksDeletionTest, ADeleteThatFailsInAnyStepLeavesTheFileAsItWasAndStops)
{
    SavedWorks("One");
    SavedWorks("Two");
    ASSERT_TRUE(build.CloseWorks(false));
    // Gives the DELETE on Run a row to touch; without one its trigger would not fire and that case
    // would not fail.
    AddRun(1, 1, "Run 1", false);
    testing::WriteFile(userFolder / "00101001.ASA", "kept while the works is kept");

    struct Case {
        std::string table;
        int stage;
    };
    for (const Case& c : {Case{"Process", 32189}, Case{"Node", 32188}, Case{"Works", 32190}, Case{"Run", 32186}}) {
        FailWritesTo(c.table);
        const std::string before = FileBytes();
        windows.picks.push_back({0, 1});
        // The second Yes stays unused when the first delete fails. Assigning the list, rather than
        // adding to it, drops that leftover before the next round.
        ui.answers = {answer::Yes, answer::Yes};
        ui.boxes.clear();
        build.DeleteWorks();
        StopFailing(c.table);
        // The second works is not asked about once the first has failed.
        EXPECT_EQ(BoxTexts(),
                  (std::vector<std::string>{"Do you wish to delete One?", Message(c.stage), Message(32187)}))
            << c.table;
        EXPECT_EQ(FileBytes(), before) << c.table;
        // The works is still stored after a failed delete, so its results must still be there too.
        EXPECT_TRUE(std::filesystem::exists(userFolder / "00101001.ASA"));
    }

    dispatch.deleteResult = 32300;
    windows.picks.push_back({0});
    ui.answers = {answer::Yes};
    ui.boxes.clear();
    const std::string before = FileBytes();
    build.DeleteWorks();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Do you wish to delete One?", Message(32300), Message(32187)}));
    EXPECT_EQ(FileBytes(), before);
}

// Needs no triggers: the one failing save here comes from a result code of the dispatch.
class WorksClosingTest : public WorksFixture {};

TEST_F(WorksClosingTest, ChangedModelDataWithoutRunsIsSavedDroppedOrKeptAsAnswered)
{
    const std::int16_t id = SavedWorks("Plant A");
    build.works().Memo = "changed";
    build.works().DataChanged = true;

    ui.answers = {answer::Cancel};
    EXPECT_FALSE(build.CloseWorks(false));
    EXPECT_EQ(build.works().ID, id);
    EXPECT_EQ(ui.boxes.back().text, "Do you want to save the changes to current works?");
    EXPECT_EQ(ui.boxes.back().buttons, box_style::YesNoCancel);
    EXPECT_FALSE(ui.boxes.back().secondButtonDefault);

    // Yes, but the save fails: the works stays open with its changes.
    dispatch.writeResult = 32299;
    ui.answers = {answer::Yes};
    EXPECT_FALSE(build.CloseWorks(false));
    EXPECT_EQ(build.works().ID, id);
    EXPECT_TRUE(build.works().DataChanged);

    dispatch.writeResult = 0;
    ui.answers = {answer::Yes};
    EXPECT_TRUE(build.CloseWorks(false));
    EXPECT_EQ(build.works().ID, 0);
    SQLite::Statement memo(db(), "SELECT Memo FROM Works WHERE ID = ?");
    memo.bind(1, id);
    memo.executeStep();
    EXPECT_EQ(memo.getColumn(0).getString(), "changed");
}

TEST_F(WorksClosingTest, ChangedModelDataWithRunsIsNeverDroppedWithoutAQuestionThatSaysSo)
{
    const std::int16_t id = SavedWorks("Plant A");
    AddRun(id, 1, "Run 1", true);
    // Counted after AddRun so that the close knows of the run and puts the question for a works
    // with runs.
    ASSERT_TRUE(build.CountRuns(id));
    build.works().DataChanged = true;

    // Cancel, then No to closing without saving: the works stays open with its changes.
    ui.answers = {answer::Cancel, answer::No};
    EXPECT_FALSE(build.CloseWorks(false));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, Message(32179));
    EXPECT_NE(ui.boxes[1].text.find("will be lost"), std::string::npos);
    EXPECT_EQ(ui.boxes[1].buttons, box_style::YesNo);
    // The second button is No, so pressing Enter without reading keeps the changes.
    EXPECT_TRUE(ui.boxes[1].secondButtonDefault);
    EXPECT_EQ(build.works().ID, id);
    EXPECT_TRUE(build.works().DataChanged);

    // OK saves under a new name and keeps that works open.
    ui.answers = {answer::Ok};
    ui.inputAnswers.push_back("Plant A, edited");
    // False although the save succeeded: the result tells whether the works was closed, and here
    // the renamed copy stays open.
    EXPECT_FALSE(build.CloseWorks(false));
    EXPECT_EQ(build.works().ID, 2);
    EXPECT_EQ(build.works().Name, "Plant A, edited");
    EXPECT_FALSE(build.works().DataChanged);
    EXPECT_EQ(CountRows(db(), "Works", id), 1);

    // Cancel and Yes: closed, and the changes are gone.
    AddRun(2, 1, "Run 1", false);
    // The copy needs a counted run of its own to lead to the same two questions again.
    ASSERT_TRUE(build.CountRuns(2));
    build.works().DataChanged = true;
    ui.boxes.clear();
    ui.answers = {answer::Cancel, answer::Yes};
    EXPECT_TRUE(build.CloseWorks(false));
    EXPECT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(build.works().ID, 0);
}

TEST_F(WorksClosingTest, ANewWorksNeverSavedIsNotDroppedByASecondNewWorksWithoutAQuestion)
{
    ui.inputAnswers.push_back("First");
    build.NewWorks();
    ASSERT_EQ(build.works().ID, 1);
    // DataChanged is false although nothing has been stored, so the question below cannot depend
    // on that flag alone.
    ASSERT_FALSE(build.works().DataChanged);

    // Cancel at the question: the first works stays open and no name is asked for.
    ui.boxes.clear();
    ui.inputRequests.clear();
    ui.answers = {answer::Cancel};
    build.NewWorks();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Do you want to save the changes to current works?");
    EXPECT_TRUE(ui.inputRequests.empty());
    EXPECT_EQ(build.works().Name, "First");
    EXPECT_TRUE(build.works().IsNew);

    // Yes stores it before the next works is made.
    ui.answers = {answer::Yes};
    ui.inputAnswers.push_back("Second");
    build.NewWorks();
    EXPECT_EQ(CountRows(db(), "Works", 1), 1);
    EXPECT_EQ(build.works().ID, 2);
    EXPECT_EQ(build.works().Name, "Second");
}

TEST_F(WorksClosingTest, AChangedArrangementOnlyOffersToSaveTheFlowsheet)
{
    const std::int16_t id = SavedWorks("Plant A");
    build.flowsheet().processes[1].x = 77;
    build.works().FlowsheetChanged = true;
    dispatch.writes.clear();
    ui.answers = {answer::Yes};
    // With only FlowsheetChanged set, the Yes must store the positions without calling the
    // dispatch.
    EXPECT_TRUE(build.CloseWorks(false));
    EXPECT_EQ(ui.boxes.back().text,
              "Do you want to save the changes to the current flowsheet?\r\n\r\n(N.B. This will only save the "
              "arrangement of the processes in the flowsheet. The model data has not been changed since it was "
              "last saved.)");
    EXPECT_TRUE(dispatch.writes.empty());
    SQLite::Statement q(db(), "SELECT X FROM Process WHERE WorksID = ? AND ID = 1");
    q.bind(1, id);
    q.executeStep();
    EXPECT_EQ(q.getColumn(0).getDouble(), 77);
    EXPECT_EQ(view.unloaded, 1);
}

TEST_F(WorksClosingTest, TheOpenRunIsClosedFirstAndMayKeepTheWorksOpen)
{
    SavedWorks("Plant A");
    shell.state.currentRunId = 3;
    runs.allowClose = false;
    // Even a close that discards changes gives way when the run refuses to close.
    EXPECT_FALSE(build.CloseWorks(true));
    EXPECT_EQ(build.works().ID, 1);
    runs.allowClose = true;
    build.works().DataChanged = true;
    EXPECT_TRUE(build.CloseWorks(true));  // discard: no question
    EXPECT_TRUE(ui.boxes.empty());
    // The flag given to CloseWorks is handed on to the run, in the refused attempt as well.
    EXPECT_EQ(runs.closeRequests, (std::vector<bool>{true, true}));
    EXPECT_EQ(shell.state.currentRunId, 0);
}

}  // namespace
}  // namespace velda::frontend
