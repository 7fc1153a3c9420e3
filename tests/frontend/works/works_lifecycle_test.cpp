/*
 * Checks how a works is created, saved, closed, reopened and copied, and what a cancelled or
 * failed step leaves behind. Works are put in place by SavedWorks or by direct inserts and then
 * opened through build; the outcome is read from build, from the recording fakes and from the
 * database itself. A works ID of 0 means that no works is open, which is the state a cancelled or
 * failed open must end in. The start-up test at the end does without the fixture and brings the
 * shell up through Main instead.
 */
#include "works_fixture.h"

#include "works/flowsheet_tables.h"
#include "shell/startup.h"
#include "works/works_text.h"

#include <SQLiteCpp/Transaction.h>

namespace velda::frontend {
namespace {

using testing::CountRows;
using testing::SmallFlowsheet;
using testing::WorksFixture;

class WorksLifecycleTest : public WorksFixture {};

TEST_F(WorksLifecycleTest, NewWorksOffersTheLowestFreeIdAsItsName)
{
    struct Case {
        std::vector<int> stored;
        std::string offered;
    };
    // The offered number is the first gap counting from 1, not the highest ID plus one: with 1, 2
    // and 4 stored it is 3, and with 2 and 3 stored it is 1. Only without a gap does it go past
    // the end, as 1, 2, 3 gives 4.
    for (const Case& c :
         {Case{{}, "Works 1"}, Case{{1, 2, 4}, "Works 3"}, Case{{2, 3}, "Works 1"}, Case{{1, 2, 3}, "Works 4"}}) {
        // Clears the rows of the previous case, since all cases share one database.
        db().exec("DELETE FROM Works");
        for (int id : c.stored)
            db().exec("INSERT INTO Works (ID, Name) VALUES (" + std::to_string(id) + ", 'w')");
        ui.inputRequests.clear();
        build.NewWorks();  // the name is cancelled
        ASSERT_EQ(ui.inputRequests.size(), 1u);
        EXPECT_EQ(ui.inputRequests[0].defaultAnswer, c.offered);
        EXPECT_EQ(ui.inputRequests[0].prompt, "Please enter a name for the new works");
        EXPECT_EQ(ui.inputRequests[0].caption, "VELDA");
        EXPECT_EQ(build.works().ID, 0);
        EXPECT_EQ(ui.statusTexts.back(), "Ready ");
    }
    // The language is changed on the running shell, so the prompt has to be chosen at the time of
    // the call.
    shell.settings().language = "swedish";
    build.NewWorks();
    EXPECT_EQ(ui.inputRequests.back().prompt, "Ange ett namn för det nya verket");
}

TEST_F(WorksLifecycleTest, ANewWorksIsEmptyAndWritesNothingUntilSaved)
{
    // Leftovers from earlier work: NewWorks must throw the flowsheet away but carry the author
    // over to the new works.
    build.flowsheet() = SmallFlowsheet();
    build.works().Author = "kept author";
    ui.inputAnswers.push_back("Plant A");
    build.NewWorks();

    const CurrentWorks& w = build.works();
    EXPECT_EQ(w.ID, 1);
    // The shell state holds its own copy of the works ID, which has to move together with the one
    // in build.
    EXPECT_EQ(shell.state.currentWorksId, 1);
    EXPECT_EQ(w.Name, "Plant A");
    EXPECT_EQ(w.LegendName, "Plant A");
    EXPECT_EQ(w.Date, TodayText(shell.state.dateFormat));
    EXPECT_EQ(w.Author, "kept author");
    EXPECT_EQ(w.FontName, "Arial");
    EXPECT_EQ(w.FontSize, 8);
    EXPECT_EQ(w.Zoom, 1);
    EXPECT_TRUE(w.IsNew);
    EXPECT_EQ(build.flowsheet().processes.count(), 0);
    EXPECT_EQ(dispatch.allCleared, 1);
    EXPECT_EQ(view.caption, "Plant A");
    EXPECT_EQ(view.shown, 1);
    // The ID is only reserved in memory at this point; no row holds it until the first save.
    EXPECT_EQ(CountRows(db(), "Works", 1), 0);

    // Saving adds the row; saving again edits it.
    build.flowsheet() = SmallFlowsheet();
    ASSERT_TRUE(build.SaveWorks());
    EXPECT_FALSE(build.works().IsNew);
    // IsNew is now false, so this save must update row 1. A second insert would show up in the row
    // count below.
    build.works().Name = "Plant A, renamed";
    ASSERT_TRUE(build.SaveWorks());
    EXPECT_EQ(CountRows(db(), "Works", 1), 1);
    SQLite::Statement name(db(), "SELECT Name FROM Works WHERE ID = 1");
    name.executeStep();
    EXPECT_EQ(name.getColumn(0).getString(), "Plant A, renamed");
    // Both saves also had the modules write their data, under the same works ID.
    EXPECT_EQ(dispatch.writes, (std::vector<std::int16_t>{1, 1}));
}

TEST_F(WorksLifecycleTest, ASavedWorksReopensAsItWasSaved)
{
    const std::int16_t id = SavedWorks("Plant A");
    // These fields differ from what NewWorks fills in (Arial, size 8, zoom 1), so a column that is
    // not saved or not read back shows up as a default after reopening.
    build.works().LegendName = "Legend";
    build.works().Author = "Drawn by me";
    build.works().Notes = "Legend notes";
    build.works().FontName = "Courier";
    build.works().FontSize = 11;
    build.works().FontBold = true;
    build.works().ShowLegend = true;
    build.works().Zoom = 1.5f;
    ASSERT_TRUE(build.SaveWorks());
    // Taken as copies, not references, because closing resets the works and the flowsheet inside
    // build.
    const CurrentWorks saved = build.works();
    const Flowsheet savedFlowsheet = build.flowsheet();
    // Gives the close something to clear: a selected process, and a status text that names a unit.
    build.selection().process = 1;
    ui.setStatusText("Final settler selected");
    ASSERT_TRUE(build.CloseWorks(false));
    EXPECT_EQ(build.works().ID, 0);
    EXPECT_EQ(build.works().Name, "None");
    // Nothing of the closed works stays selected or named in the status bar.
    EXPECT_EQ(build.selection().process, 0);
    EXPECT_EQ(ui.statusTexts.back().substr(0, 5), "Ready");

    // A pick is a position in the offered list, counted from 0, not a works ID.
    windows.picks.push_back({0});
    build.OpenWorks();
    EXPECT_EQ(windows.pickRequests.back().caption, "Open works");
    EXPECT_EQ(windows.pickRequests.back().names, std::vector<std::string>{"Plant A"});
    const CurrentWorks& w = build.works();
    EXPECT_EQ(w.ID, id);
    EXPECT_EQ(w.Name, "Plant A");
    EXPECT_EQ(w.Memo, "Notes of Plant A");
    EXPECT_EQ(w.LegendName, "Legend");
    EXPECT_EQ(w.Author, "Drawn by me");
    EXPECT_EQ(w.Date, saved.Date);
    EXPECT_EQ(w.Notes, "Legend notes");
    EXPECT_EQ(w.FontName, "Courier");
    EXPECT_EQ(w.FontSize, 11);
    EXPECT_TRUE(w.FontBold);
    EXPECT_TRUE(w.ShowLegend);
    EXPECT_EQ(w.Zoom, 1.5f);
    // Filling in the fields while reading must not count as an edit, or closing an untouched works
    // would look like a change.
    EXPECT_FALSE(w.DataChanged);
    EXPECT_FALSE(w.IsNew);

    const Flowsheet& f = build.flowsheet();
    ASSERT_EQ(f.processes.count(), 2);
    // The flowsheet's lists count from 1, so the first process is processes[1].
    for (int i = 1; i <= 2; ++i)
        EXPECT_EQ(f.processes[i], savedFlowsheet.processes[i]) << i;
    ASSERT_EQ(f.links.count(), 1);
    EXPECT_EQ(f.links[1], savedFlowsheet.links[1]);
    ASSERT_EQ(f.nodes.count(), 3);
    ASSERT_EQ(f.segments.count(), 2);
    EXPECT_EQ(f.segments[2].thickness, 4);
    EXPECT_EQ(dispatch.reads, std::vector<std::int16_t>{id});

    // What was drawn: both symbols in the new style, the influent's label, and
    // both segment lines with their widths and styles.
    ASSERT_EQ(view.symbols.size(), 2u);
    // The recorded symbols and labels count from 0, while widths, dash styles and stretches are
    // looked up by line number, which starts at 1.
    EXPECT_EQ(view.symbols[0].resource, 30002);
    EXPECT_EQ(view.symbols[1].resource, 504);
    EXPECT_EQ(view.symbols[1].format, PictureFormat::Bitmap);
    ASSERT_EQ(view.labels.size(), 1u);
    EXPECT_EQ(view.labels[0].text, "Influent1");
    EXPECT_EQ(view.lineNumbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(view.widths[1], 2);
    EXPECT_EQ(view.widths[2], 8);
    EXPECT_EQ(view.dashStyles[1], 3);
    EXPECT_EQ(view.stretched[1], 1.5);
    EXPECT_EQ(view.caption, "Plant A");
    EXPECT_TRUE(view.openRunEnabled);
    EXPECT_TRUE(view.deleteRunEnabled);
}

TEST_F(WorksLifecycleTest, StoredWorksRowsWithoutZoomOrLegendOpenWithDefaults)
{
    // Only the named columns are given values, so date, font and memo are missing too. Works 4 has
    // no zoom at all and works 5 a zoom of 0; both must open at 1, as a zoom of 0 would shrink the
    // drawing to nothing.
    db().exec("INSERT INTO Works (ID, Name, Zoom, LegendName) VALUES (4, 'No zoom', NULL, NULL), "
              "(5, 'Zero zoom', 0, 'L')");
    build.OpenWorksById(4);
    EXPECT_EQ(build.works().Zoom, 1);
    // A missing legend name falls back to the name of the works, while a stored one is kept, as
    // works 5 shows.
    EXPECT_EQ(build.works().LegendName, "No zoom");
    EXPECT_EQ(build.works().Date, TodayText(shell.state.dateFormat));
    EXPECT_EQ(build.works().FontName, "Arial");
    EXPECT_EQ(build.works().FontSize, 8);
    EXPECT_EQ(build.works().Memo, "");
    build.OpenWorksById(5);
    EXPECT_EQ(build.works().Zoom, 1);
    EXPECT_EQ(build.works().LegendName, "L");
}

TEST_F(WorksLifecycleTest, CancellingTheNameOrThePickListLeavesNoWorksOpen)
{
    // SavedWorks leaves Plant A open, so the cancelled pick list below shows that the open works
    // is closed even when no other takes its place.
    SavedWorks("Plant A");
    build.OpenWorks();  // the pick list is cancelled
    EXPECT_EQ(build.works().ID, 0);
    EXPECT_EQ(ui.statusTexts.back(), "Ready ");
    // Opens the works again, so that NewWorks also starts with one to close.
    build.OpenWorksById(1);
    build.NewWorks();  // the name is cancelled
    EXPECT_EQ(build.works().ID, 0);
    EXPECT_EQ(ui.statusTexts.back(), "Ready ");
}

TEST_F(WorksLifecycleTest, AFailedOpenReportsTheStepAndLeavesNoHalfReadWorksOpen)
{
    build.OpenWorksById(9);  // no such row
    // A failed open shows two boxes: first the message of the step that failed, then 32191 for the
    // open as a whole. The second half of the test expects the same pair with another first
    // message.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Message(32194), Message(32191)}));
    EXPECT_EQ(build.works().ID, 0);

    const std::int16_t id = SavedWorks("Plant A");
    ASSERT_TRUE(build.CloseWorks(false));
    ui.boxes.clear();
    // The module data reader answers with a message number, and that number must reach the person
    // as the first box. The works row is valid here, so the failure comes from the modules and not
    // from the database tables.
    dispatch.readResult = 32280;
    build.OpenWorksById(id);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Message(32280), Message(32191)}));
    EXPECT_EQ(build.works().ID, 0);
    // Both copies of the works ID must be back at 0, not just the one in build.
    EXPECT_EQ(shell.state.currentWorksId, 0);
    // Nothing of the half-read works can be saved over the stored one.
    EXPECT_FALSE(build.works().FlowsheetChanged);
    EXPECT_EQ(CountRows(db(), "Process", id), 2);
}

TEST_F(WorksLifecycleTest, StoredValuesOutsideTheirColumnTypeAreRefusedNamingTableRowAndColumn)
{
    struct Case {
        const char* update;
        const char* named;
    };
    // The cases below damage the stored rows of this one works, which is closed first so that each
    // attempt reads them afresh.
    const std::int16_t id = SavedWorks("Plant A");
    ASSERT_TRUE(build.CloseWorks(false));
    for (const Case& c :
         {Case{"UPDATE Process SET ID = 70000 WHERE rowid = (SELECT max(rowid) FROM Process)",
               "in table Process, row 2, column ID is outside the range of a 16-bit integer"},
          Case{"UPDATE Works SET Zoom = 1e39", "in table Works, row 1, column Zoom is outside the range of a single"},
          Case{"UPDATE Segment SET X1 = -1e300", "in table Segment, row 1, column X1"}}) {
        // Never committed, so the destructor rolls the change back at the end of each round and
        // the next case starts from intact rows. The open still sees the changed value, because it
        // reads through the same connection.
        SQLite::Transaction undo(db());
        db().exec(c.update);
        ui.boxes.clear();
        build.OpenWorksById(id);
        // Fatal, because the next line reads the first box.
        ASSERT_FALSE(ui.boxes.empty()) << c.update;
        EXPECT_NE(ui.boxes[0].text.find(c.named), std::string::npos) << ui.boxes[0].text;
        EXPECT_EQ(build.works().ID, 0) << c.update;
    }
    // Rolled back to values in range, the same works opens.
    build.OpenWorksById(id);
    EXPECT_EQ(build.works().ID, id);
}

TEST_F(WorksLifecycleTest, UnitsOfSomeModulesWithoutAProcessOnTheFlowsheetAreDroppedAfterOpening)
{
    const std::int16_t id = SavedWorks("Plant A");
    ASSERT_TRUE(build.CloseWorks(false));
    // Each pair is a module's type code and the number of units it reports. The modules 4300 and
    // 4900 have no process on the flowsheet and are cleared, each once, however many units it
    // holds; 500 and 5600 also report a unit but are left alone.
    dispatch.unitCounts = {{4300, 2}, {500, 1}, {4900, 1}, {5600, 1}};
    windows.picks.push_back({0});
    build.OpenWorks();
    EXPECT_EQ(dispatch.cleared, (std::vector<std::int16_t>{4300, 4900}));
    EXPECT_TRUE(view.mvaFilesEnabled);

    // Opening by ID does no such clean-up.
    dispatch.cleared.clear();
    // The earlier clean-up is still on record and has to be forgotten before the second open can
    // be judged.
    build.OpenWorksById(id);
    EXPECT_TRUE(dispatch.cleared.empty());
}

TEST_F(WorksLifecycleTest, SaveAsWritesAFullCopyUnderTheLowestFreeIdAndKeepsTheOldWorks)
{
    // Takes ID 2, so that the copy of works 1 has to land on 3.
    db().exec("INSERT INTO Works (ID, Name) VALUES (2, 'other')");
    const std::int16_t id = SavedWorks("Plant A");
    ASSERT_EQ(id, 1);
    AddRun(id, 1, "Run 1", true);
    ASSERT_TRUE(build.CountRuns(id));
    ASSERT_EQ(build.works().RunCount, 1);
    // The names are read inside a lambda, so the statement is finalised before Save as starts
    // writing on the same connection.
    const std::string oldProcesses = [&] {
        SQLite::Statement q(db(), "SELECT group_concat(Name, '|') FROM Process WHERE WorksID = 1");
        q.executeStep();
        return q.getColumn(0).getString();
    }();

    // An edit that was never saved. It must not reach the stored rows of works 1, whose names are
    // compared with oldProcesses further down.
    build.flowsheet().processes[2].name = "Changed lane";
    ui.inputAnswers.push_back("Plant A, copy");
    shell.state.currentRunId = 1;
    ASSERT_TRUE(build.SaveWorksAs());
    EXPECT_EQ(ui.inputRequests.back().prompt, "Please enter a new name for the works");
    EXPECT_EQ(ui.inputRequests.back().defaultAnswer, "Works 3");
    EXPECT_EQ(build.works().ID, 3);
    // The copy starts without stored runs: the run row stays with works 1, as the last check
    // confirms, and the counter must not keep the old value of 1.
    EXPECT_EQ(build.works().RunCount, 0);
    EXPECT_EQ(view.caption, "Plant A, copy");
    EXPECT_EQ(runs.savedAs, 1);  // the open, unfinished run goes with the copy

    // The rows are compared by count per table, so a table left out of the copy is named in the
    // failure.
    for (const char* table : {"Process", "Link", "Node", "Segment"})
        EXPECT_EQ(CountRows(db(), table, 3), CountRows(db(), table, 1)) << table;
    SQLite::Statement q(db(), "SELECT group_concat(Name, '|') FROM Process WHERE WorksID = 1");
    q.executeStep();
    EXPECT_EQ(q.getColumn(0).getString(), oldProcesses);
    EXPECT_EQ(CountRows(db(), "Run", 1), 1);
}

TEST_F(WorksLifecycleTest, CancelledOrFailedSaveAsChangesNothing)
{
    SavedWorks("Plant A");
    build.SaveWorksAs();  // no name given
    EXPECT_EQ(build.works().ID, 1);
    EXPECT_EQ(CountRows(db(), "Works", 2), 0);

    // Makes the module data write fail. The works must keep its old ID, name and caption, and no
    // Works row for the copy may remain.
    dispatch.writeResult = 32299;
    ui.inputAnswers.push_back("Copy");
    EXPECT_FALSE(build.SaveWorksAs());
    EXPECT_EQ(build.works().ID, 1);
    EXPECT_EQ(build.works().Name, "Plant A");
    EXPECT_EQ(view.caption, "Plant A");
    EXPECT_EQ(CountRows(db(), "Works", 2), 0);
}

TEST_F(WorksLifecycleTest, RunCountersCountTheWorksRunsAndTheFinishedOnes)
{
    // Works 1 gets a finished run, an unfinished one and one whose Finished is NULL. All three
    // count as runs but only the first as finished. The run of works 2 has the same run ID as one
    // of works 1 and must not be counted.
    AddRun(1, 1, "a", true);
    AddRun(1, 2, "b", false);
    AddRun(2, 1, "c", true);
    db().exec("INSERT INTO Run (WorksID, ID, Name, Finished) VALUES (1, 3, 'd', NULL)");
    ASSERT_TRUE(build.CountRuns(1));
    EXPECT_EQ(build.works().RunCount, 3);
    EXPECT_EQ(build.works().FinishedRunCount, 1);

    // Drops the database to show that counting then answers false and the run menu goes grey. db()
    // must not be called after this, as it goes through the same pointer.
    shell.worksDatabase.reset();
    EXPECT_FALSE(build.CountRuns(1));
    build.UpdateRunMenus();
    EXPECT_FALSE(view.openRunEnabled);
}

TEST_F(WorksLifecycleTest, ZoomOfTheOpenWorksScalesConnectionPointsAndANewWorksBringsThemBack)
{
    // A small dialog database in memory with a single process type and a single picture, so the
    // expected points can be worked out by hand.
    SQLite::Database dialog(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    dialog.exec("CREATE TABLE ProcessType (ID, Name, NameIn1, NameIn2, NameIn3, NameOut1, NameOut2, NameOut3, "
                "TypeIn1, TypeIn2, TypeIn3, TypeOut1, TypeOut2, TypeOut3);"
                "CREATE TABLE ProcessPicture (ID, ProcessTypeID, XIn1, YIn1, XIn2, YIn2, XIn3, YIn3, XOut1, YOut1,"
                " XOut2, YOut2, XOut3, YOut3);"
                "INSERT INTO ProcessType VALUES (500, 'AS', 'a', 'b', 'none', 'c', 'd', 'none', 0,0,0,0,0,0);"
                "INSERT INTO ProcessPicture VALUES (1, 500, 3, 5, 0, 0, 0, 0, 48, 13, 0, 0, 0, 0);");
    // The catalogue has to be loaded before the works is opened, because opening scales the points
    // held in it.
    build.LoadProcessTypes(dialog);
    db().exec("INSERT INTO Works (ID, Name, Zoom) VALUES (1, 'zoomed', 1.5)");

    build.OpenWorksById(1);
    // A reference into the catalogue, which counts types from 1 and pictures from 0. It is kept
    // across NewWorks, so the checks at the end read the same entry after it was scaled back.
    const ProcessPictureInfo& p = build.catalogue()[1].pictures[0];
    EXPECT_EQ(p.xIn[0], 4);  // 4.5 goes to the even neighbour
    EXPECT_EQ(p.yIn[0], 8);  // 7.5 likewise
    // An exact product, 48 x 1.5, needs no rounding; the 19.5 below goes up to 20 because that is
    // the even neighbour.
    EXPECT_EQ(p.xOut[0], 72);
    EXPECT_EQ(p.yOut[0], 20);  // 19.5
    EXPECT_EQ(view.drawingScales, std::vector<double>{1.5});
    EXPECT_EQ(dispatch.userScales, std::vector<double>{1.5});

    ui.inputAnswers.push_back("new");
    build.NewWorks();
    EXPECT_EQ(p.xIn[0], 3);  // 4 / 1.5 = 2.67
    // 8 / 1.5 = 5.33 gives 5 and, for the outlet, 20 / 1.5 = 13.33 gives 13, so the rounding on
    // the way up does not shift these points.
    EXPECT_EQ(p.yIn[0], 5);
    EXPECT_EQ(p.xOut[0], 48);
    EXPECT_EQ(p.yOut[0], 13);
}

// The symbols drawn follow the Classic symbols setting, not the style the works
// was saved in: a picture of the other style is drawn as the one of the same
// turn in the setting's style, and the setting and its tick are left alone.
TEST_F(WorksLifecycleTest, AWorksSavedInTheOtherStyleIsDrawnInTheSettingsStyle)
{
    struct Case {
        std::int16_t type, saved;
        bool classic;
        std::int16_t shown;
        int resource;
        PictureFormat format;
    };
    // The two styles of one turn are paired by type: pictures 1 and 2 for type 500, pictures 3 and
    // 7 for type 10000. The last case must come through unchanged, which a plain swap of styles
    // would get wrong.
    const Case cases[] = {
        {500, 1, false, 2, 504, PictureFormat::Bitmap},      // a classic tank, modern symbols set
        {500, 2, true, 1, 502, PictureFormat::Bitmap},       // a modern tank, classic symbols set
        {10000, 3, false, 7, 10008, PictureFormat::Bitmap},  // a divider at its third turn
        {10000, 7, true, 3, 10004, PictureFormat::Icon},     // and back
        {10000, 2, true, 2, 10003, PictureFormat::Icon},     // already of the setting's style
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.type << " picture " << c.saved << (c.classic ? " classic" : " modern"));
        Flowsheet f;
        FlowsheetProcess unit;
        unit.id = 1;
        unit.typeCode = c.type;
        unit.pictureNumber = c.saved;
        unit.index = 1;
        unit.name = "Unit";
        unit.labelFont = "Arial";
        f.processes.append(unit);
        // The distance from the start of the array is the case number, giving the names Styled 0
        // to Styled 4. This works only because c is a reference into cases and not a copy.
        const std::int16_t id = SavedWorks("Styled " + std::to_string(&c - cases), f);
        ASSERT_TRUE(build.CloseWorks(false));
        // The setting is changed between saving and reopening, and the records are reset, so that
        // what is checked below comes from the opening alone.
        shell.settings().classic = c.classic;
        shellWindows.checksSet = false;
        view.symbols.clear();
        build.OpenWorksById(id);
        EXPECT_EQ(shell.settings().classic, c.classic);
        EXPECT_FALSE(shellWindows.checksSet) << "the Classic symbols tick is the setting's";
        EXPECT_EQ(view.granularityClassic, c.classic);
        ASSERT_EQ(view.symbols.size(), 1u);
        EXPECT_EQ(view.symbols[0].resource, c.resource);
        EXPECT_EQ(view.symbols[0].format, c.format);
        // The flowsheet in memory takes over the picture that is drawn, not the number that was
        // saved.
        EXPECT_EQ(build.flowsheet().processes[1].pictureNumber, c.shown);
        ASSERT_TRUE(build.CloseWorks(false));
    }
}

TEST_F(WorksLifecycleTest, ALabelWithoutAPlaceGoesUnderItsSymbolAndIsSaved)
{
    Flowsheet f;
    FlowsheetProcess tank;
    tank.id = 1;
    tank.typeCode = 500;
    tank.pictureNumber = 1;
    tank.index = 1;
    tank.name = "Tank";
    tank.labelFont = "Arial";
    tank.showLabel = true;  // under the symbol: LabelX -1
    f.processes.append(tank);
    // Saved without being drawn from the database, so the label place is still unset in the stored
    // row and the opening below has to work it out.
    const std::int16_t id = SavedWorks("Classic", f);
    ASSERT_TRUE(build.CloseWorks(false));
    build.OpenWorksById(id);

    // The label went under the symbol, and that place is saved with the works.
    ASSERT_EQ(view.labels.size(), 1u);
    EXPECT_EQ(view.labels[0].y, tank.y + 32);
    // Marks the works as changed before saving, then reads the row directly to show that the
    // worked-out place has replaced the unset one.
    build.works().DataChanged = true;
    ASSERT_TRUE(build.SaveWorks());
    SQLite::Statement q(db(), "SELECT LabelX, LabelY FROM Process WHERE WorksID = ?");
    q.bind(1, id);
    ASSERT_TRUE(q.executeStep());
    EXPECT_EQ(q.getColumn(0).getDouble(), tank.x);
    EXPECT_EQ(q.getColumn(1).getDouble(), tank.y + 32);
}

}  // namespace
}  // namespace velda::frontend

namespace velda::frontend {
namespace {

// Runs without the fixture, because here the start-up itself must open the database and fill the
// catalogue and dialogs.
TEST(WorksStartupTest, StartUpReadsTheCatalogueAndNameDialogAndExitClosesTheWorks)
{
    ASSERT_FALSE(testing::BuiltProgramFolder().empty());
    testing::TempFolder root;
    // The working folder belongs to the whole test process, so it is remembered here and put back
    // at the end for the tests that follow.
    const std::filesystem::path savedFolder = std::filesystem::current_path();
    ScriptedUserInterface ui;
    RecordingShellWindows windows;
    ShellContext shell(ui, windows, Locations{root / "velda.ini", root / "user", testing::BuiltProgramFolder()});
    BUILD build(shell);
    // Has to come before Main, since the catalogue and dialog rows checked below are read during
    // start-up.
    InstallWorksServices(shell, build);
    Velda velda(shell);

    ASSERT_EQ(velda.Main(""), StartupOutcome::Running);
    // A lower bound rather than an exact count, so that added process types do not break the test.
    EXPECT_GT(build.catalogue().count(), 90);
    EXPECT_EQ(build.catalogue()[build.catalogue().FindProcessTypeIndex(700)].name, "Secondary settling tank");
    EXPECT_EQ(build.nameDialogItems().size(), 1u);
    // The run and report dialogs are read from their rows at start-up.
    EXPECT_EQ(build.runDialogItems(dialog_owner::NewRun).size(), 2u);
    EXPECT_EQ(build.runDialogItems(dialog_owner::RunDefinition).size(), 8u);
    EXPECT_EQ(build.runDialogItems(dialog_owner::SolverSettings).size(), 8u);
    EXPECT_EQ(build.reportDialogItems(0).size(), 1u);
    EXPECT_EQ(build.reportDialogItems(10).size(), 1u);
    // An owner number without rows gives an empty list, not an error.
    EXPECT_TRUE(build.runDialogItems(12345).empty());

    ui.inputAnswers.push_back("At exit");
    build.NewWorks();
    // Without a change there would be nothing to ask about, and the second question at exit would
    // not be tested.
    build.works().DataChanged = true;
    ui.boxes.clear();
    // The answers are used up in order, so the order must match that of the questions.
    ui.answers = {answer::Yes, answer::No};  // exit, then do not save the works
    EXPECT_TRUE(velda.ExitProgram());
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, "Do you want to save the changes to current works?");
    // Declining to save still closes the works; only the changes are lost.
    EXPECT_EQ(build.works().ID, 0);
    std::filesystem::current_path(savedFolder);
}

}  // namespace
}  // namespace velda::frontend
