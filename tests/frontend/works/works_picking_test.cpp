// The pick list, the notes dialog and connection binding, through the works layer.

#include "works_fixture.h"

#include "works/connection_binding.h"

namespace velda::frontend {
namespace {

using testing::CountRows;
using testing::WorksFixture;

class WorksPickListTest : public WorksFixture {};

TEST_F(WorksPickListTest, WorksWithoutANameAreNotOffered)
{
    // Works 2 has no name and drops out of the list, so position 1 is C with ID 3. A position
    // taken as a table row would give works 2 instead.
    db().exec("INSERT INTO Works (ID, Name) VALUES (1, 'A'), (2, NULL), (3, 'C')");
    windows.picks.push_back({1});
    const PickResult result = build.SelectWorksOrRun(PickMode::OpenWorks);
    EXPECT_EQ(windows.pickRequests.back().names, (std::vector<std::string>{"A", "C"}));
    EXPECT_FALSE(windows.pickRequests.back().multi);
    EXPECT_EQ(result.id, 3);
    EXPECT_EQ(result.text, "C");
}

TEST_F(WorksPickListTest, AnIdOutsideSixteenBitsIsRefusedInPlainWordsAndNothingIsPicked)
{
    // Narrowed, 70001 would be works 4465 and pick (or delete) the wrong one.
    db().exec("INSERT INTO Works (ID, Name) VALUES (1, 'A'), (70001, 'B')");
    // This pick is never used: the bad ID stops the list before the window is shown, even though
    // works A could have been offered.
    windows.picks.push_back({1});
    const PickResult result = build.SelectWorksOrRun(PickMode::DeleteWorks);
    EXPECT_EQ(result.id, 0);
    EXPECT_TRUE(windows.pickRequests.empty());
    // The message is checked in full because it has to name the value, table, row and column for
    // the person to find the bad entry.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("The value 70001 in table Works, row 2, column ID is outside the range of a "
                                    "16-bit integer; nothing is listed."),
              std::string::npos)
        << ui.boxes[0].text;
}

TEST_F(WorksPickListTest, AMultiSelectionAnswersTheCountAndTheIdsAndNamesInListOrder)
{
    db().exec("INSERT INTO Works (ID, Name) VALUES (3, 'A'), (5, 'skipped'), (7, 'B')");
    // Positions 0 and 2 leave out the middle works, so the answer cannot be right by simply
    // returning the whole list.
    windows.picks.push_back({0, 2});
    PickResult result = build.SelectWorksOrRun(PickMode::DeleteWorks);
    EXPECT_TRUE(windows.pickRequests.back().multi);
    // In a multiple choice id holds the number of entries chosen, not a works ID; the IDs are in
    // the text.
    EXPECT_EQ(result.id, 2);
    // Each entry is a space, the ID, a tab, the name and a closing tab. ParsePickedEntries takes
    // the same text apart again, so the two have to change together.
    EXPECT_EQ(result.text, " 3\tA\t 7\tB\t");
    const std::vector<PickedEntry> entries = ParsePickedEntries(result.text);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].id, 7);
    EXPECT_EQ(entries[1].name, "B");

    // Cancel answers nothing chosen.
    result = build.SelectWorksOrRun(PickMode::DeleteWorks);
    EXPECT_EQ(result.id, 0);
    EXPECT_EQ(result.text, "");
}

TEST_F(WorksPickListTest, RunsOfTheOpenWorksAreListedAndThePreviousRunListOnlyFinishedOnes)
{
    // The first works in an empty database gets ID 1, which is why the runs below are added under
    // 1. The run under works 2 must not appear in the lists.
    SavedWorks("Plant A");
    AddRun(1, 1, "done", true);
    AddRun(1, 2, "open", false);
    AddRun(2, 1, "other works", true);
    windows.picks.push_back({0});
    build.SelectWorksOrRun(PickMode::OpenRun);
    EXPECT_EQ(windows.pickRequests.back().names, (std::vector<std::string>{"done", "open"}));
    EXPECT_EQ(windows.pickRequests.back().caption, "Open run");
    // The run a repeat run copies: every run, under the list's own title.
    windows.picks.push_back({1});
    // Position 1 is the unfinished run 2, which may be repeated although it has no finished
    // result.
    EXPECT_EQ(build.SelectWorksOrRun(PickMode::RepeatRun).id, 2);
    EXPECT_EQ(windows.pickRequests.back().names, (std::vector<std::string>{"done", "open"}));
    EXPECT_EQ(windows.pickRequests.back().caption, "Select run to repeat");
    windows.picks.push_back({0});
    // Run 2 is unfinished and is filtered out here, which leaves a single entry at position 0.
    const PickResult result = build.SelectWorksOrRun(PickMode::PreviousFinishedRun);
    EXPECT_EQ(windows.pickRequests.back().names, std::vector<std::string>{"done"});
    EXPECT_EQ(result.id, 1);
}

TEST_F(WorksPickListTest, AnEmptyListShowsTheModesMessageInstead)
{
    struct Case {
        PickMode mode;
        const char* text;
    };
    // Nothing is stored and no works is open, so each mode finds an empty list and shows its own
    // text.
    for (const Case& c :
         {Case{PickMode::OpenWorks, "Can't open works - there are no works in the database"},
          Case{PickMode::DeleteWorks, "Can't delete works - there are no works in the database"},
          Case{PickMode::OpenRun, "Can't open run - there are no runs defined for the current works"},
          Case{PickMode::DeleteRun, "Can't delete run - there are no runs defined for the current works"},
          Case{PickMode::PreviousFinishedRun, "Can't open run - there are no completed runs for the current works"},
          Case{PickMode::RepeatRun, "Can't repeat a run - there are no runs defined for the current works"}}) {
        const PickResult result = build.SelectWorksOrRun(c.mode);
        EXPECT_EQ(result.id, 0);
        ASSERT_FALSE(ui.boxes.empty());
        // The boxes pile up over the cases, but the six texts all differ, so a box left from the
        // case before cannot pass for this one.
        EXPECT_EQ(ui.boxes.back().text, c.text);
        EXPECT_EQ(ui.boxes.back().caption, "VELDA");
        EXPECT_EQ(ui.boxes.back().icon, box_style::Information);
    }
    EXPECT_TRUE(windows.pickRequests.empty());
}

TEST(WorksPickListCaptionTest, CaptionsFollowTheLanguageSetting)
{
    // The language names are written in different letter cases on purpose. A language without
    // captions of its own, such as GERMAN here, gets the English one.
    EXPECT_EQ(PickListCaption(PickMode::OpenWorks, "ENGLISH"), "Open works");
    EXPECT_EQ(PickListCaption(PickMode::DeleteRun, "swedish"), "Radera beräkning");
    EXPECT_EQ(PickListCaption(PickMode::PreviousFinishedRun, "Chinese"), "选择旧运行");
    EXPECT_EQ(PickListCaption(PickMode::OpenRun, "GERMAN"), "Open run");
}

class WorksNotesTest : public WorksFixture {};

TEST_F(WorksNotesTest, CancellingChangesNothingAndOkStoresNameAndNotesAtOnce)
{
    const std::int16_t id = SavedWorks("Plant A");
    // The whole file is compared afterwards, so a cancelled dialog may not write even a value
    // equal to the stored one.
    const std::string before = FileBytes();
    // The window still records what it was given, which shows that the dialog starts from the
    // current name and notes.
    build.EditWorksNotes();  // cancelled
    EXPECT_EQ(windows.notesShown.back().name, "Plant A");
    EXPECT_EQ(windows.notesShown.back().memo, "Notes of Plant A");
    EXPECT_EQ(build.works().Name, "Plant A");
    EXPECT_EQ(FileBytes(), before);

    // From here on there is no call to SaveWorks: OK alone must bring both values into the table,
    // which is why they are read from the row and not from build.
    windows.notes.push_back(WorksNotes{"Plant B", "new notes"});
    build.EditWorksNotes();
    EXPECT_EQ(build.works().Name, "Plant B");
    EXPECT_EQ(view.caption, "Plant B");
    SQLite::Statement row(db(), "SELECT Name, Memo FROM Works WHERE ID = ?");
    row.bind(1, id);
    ASSERT_TRUE(row.executeStep());
    EXPECT_EQ(row.getColumn(0).getString(), "Plant B");
    EXPECT_EQ(row.getColumn(1).getString(), "new notes");
}

TEST_F(WorksNotesTest, ANewWorksIsSavedFirstWhenThePersonAgrees)
{
    ui.inputAnswers.push_back("Fresh");
    build.NewWorks();
    windows.notes.push_back(WorksNotes{"Fresh", "first notes"});
    // Refusing the question about saving stops the whole edit: no row is written, and the typed
    // notes do not reach the works in memory either.
    ui.answers = {answer::Cancel};
    build.EditWorksNotes();
    EXPECT_EQ(ui.boxes.back().text, Message(32152));
    EXPECT_EQ(CountRows(db(), "Works", 1), 0);
    EXPECT_EQ(build.works().Memo, "");

    // Queued again with the same values, so the result is the same whether or not the refused
    // round used up the first entry.
    windows.notes.push_back(WorksNotes{"Fresh", "first notes"});
    ui.answers = {answer::Ok};
    build.EditWorksNotes();
    // The works has been saved as row 1 on the way, since notes can only be stored in a row that
    // exists.
    EXPECT_FALSE(build.works().IsNew);
    SQLite::Statement row(db(), "SELECT Memo FROM Works WHERE ID = 1");
    ASSERT_TRUE(row.executeStep());
    EXPECT_EQ(row.getColumn(0).getString(), "first notes");
}

// Puts six processes straight into the flowsheet in memory; no works is created or saved. The type
// code decides which module a link goes to, and index is the unit number passed to it, which is
// why index differs from id in these entries.
class ConnectionBindingTest : public WorksFixture {
protected:
    void SetUp() override
    {
        // The base has to run first, as it gives build the dispatch that records the calls.
        WorksFixture::SetUp();
        auto add = [this](std::int16_t id, std::int16_t type, std::int16_t index) {
            FlowsheetProcess p;
            p.id = id;
            p.typeCode = type;
            p.index = index;
            build.flowsheet().processes.append(p);
        };
        add(1, 100, 4);   // storm tank, unit 4
        add(2, 700, 2);   // secondary settling tank
        add(3, 500, 7);   // activated-sludge tank
        add(4, 1000, 1);  // PID controller
        add(5, 10, 3);    // rainfall
        add(6, 4600, 1);  // second Vitox tank
    }
    // Needs at least one recorded call, because it takes the last element without checking.
    testing::FakeDispatch::LinkCall LastCall() const { return dispatch.linkCalls.back(); }
};

TEST_F(ConnectionBindingTest, ALinkGoesToTheArgumentOfItsConnectorAndEveryOtherArgumentStaysUnchanged)
{
    // The arguments are link, process ID and connector. Connectors 1 to 3 are the inlets and 4 to
    // 6 the outlets, so 5 is outlet 2. In the recorded list -1 means leave as it is, and only the
    // third argument carries link 12.
    build.BindLinkToProcess(12, 1, 5);  // outlet 2 of the storm tank
    EXPECT_EQ(LastCall().module, "STORM");
    EXPECT_EQ(LastCall().unitId, 4);
    EXPECT_EQ(LastCall().links, (std::vector<std::int16_t>{-1, -1, 12, -1}));
    // Link 0 clears the connection, which must stay distinct from the -1 that leaves one alone.
    build.BindLinkToProcess(0, 1, 5);  // the link is deleted
    EXPECT_EQ(LastCall().links, (std::vector<std::int16_t>{-1, -1, 0, -1}));

    build.BindLinkToProcess(9, 3, 2);  // inlet 2 of the tank
    EXPECT_EQ(LastCall().module, "ACTSLDGE");
    EXPECT_EQ(LastCall().links, (std::vector<std::int16_t>{-1, 9, -1, -1}));

    build.BindLinkToProcess(8, 6, 4);  // the third argument of VITOX2 is never bound
    EXPECT_EQ(LastCall().links, (std::vector<std::int16_t>{-1, -1, -1, 8, -1}));

    build.BindLinkToProcess(6, 5, 4);  // inputs bind their one outlet
    EXPECT_EQ(LastCall().module, "INFLUENT");
    EXPECT_EQ(LastCall().links, std::vector<std::int16_t>{6});

    // A process that is not in the list reaches the influent module as unit 0.
    build.BindLinkToProcess(5, 99, 4);
    EXPECT_EQ(LastCall().module, "INFLUENT");
    EXPECT_EQ(LastCall().unitId, 0);
}

TEST_F(ConnectionBindingTest, ConnectorsThatATypeDoesNotHaveChangeNothing)
{
    build.BindLinkToProcess(3, 2, 3);  // inlet 3 of the settling tank
    // Runs through all inlets and outlets, since the controller must ignore each of them.
    for (int connector = 1; connector <= 6; ++connector)
        build.BindLinkToProcess(3, 4, connector);  // the controller carries no streams
    build.BindLinkToProcess(3, 5, 1);              // an input has no inlet
    // Not even a call with every argument at -1 may be sent.
    EXPECT_TRUE(dispatch.linkCalls.empty());
}

}  // namespace
}  // namespace velda::frontend
