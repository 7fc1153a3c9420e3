// Wet wells in a works database made from the shipped template and edited
// through the shipped dialog database: made, edited, saved, read back row for
// row, warm-started (a unit without an end state starts from its defaults) and
// deleted with the works.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "shell/works_database.h"
#include "shell/program_state.h"
#include "units/storage/catchment.h"
#include "units/storage/wet_wells.h"
#include "frontend/units/framework/stand_in_services.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace velda::frontend::testing {
namespace {

constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

class WetWellTablesTest : public ::testing::Test {
protected:
    // No module is built here, since wells and catchments share this fixture and each test makes
    // its own. The assignment from StandInServices replaces the whole struct, so the handlers set
    // after it are the ones in force.
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services = StandInServices(services);
        services.ambientTemperature = [] { return 14.5f; };
        // Messages are recorded in order and answered with 1, so a test can compare the whole list
        // and catch a missing or a repeated one.
        services.showMessage = [this](MessageNumber n) {
            shownMessages.push_back(n);
            return 1;
        };
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        // Without an edit function the dialog answers 0 and leaves the values alone; with one it
        // changes them in place and answers 1.
        services.showDialog = [this](const std::string& title, const DialogItems& items, DialogValues& values,
                                     std::int16_t, std::int16_t, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            EXPECT_EQ(items.size(), values.size());
            if (!edit)
                return 0;
            edit(values);
            return 1;
        };
    }

    int Rows(const std::string& table)
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?");
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // Takes wells only; the catchment test writes its tables in a transaction of its own.
    void Save(WETWELL& m)
    {
        SQLite::Transaction transaction(*db);
        m.WriteUnits(Works);
        m.WriteOperationTables(Works, TheRun);
        m.WriteInitialTables(Works, TheRun);
        transaction.commit();
    }

    // The units must be in place and the run data reset before the run tables are read. A warm
    // start calls ReadEndState in place of ReadInitialTables, and both are expected to return 0
    // even when a unit lacks its row.
    std::unique_ptr<WETWELL> Reopen(bool warmStart)
    {
        auto reopened = MakeWETWELL(services);
        EXPECT_EQ(reopened->ReadUnits(Works), 0);
        EXPECT_EQ(reopened->ResetRunData(), 0);
        EXPECT_EQ(reopened->ReadOperationTables(Works, TheRun), 0);
        EXPECT_EQ(warmStart ? reopened->ReadEndState(Works, TheRun) : reopened->ReadInitialTables(Works, TheRun), 0);
        return reopened;
    }

    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs;
    ProgramState state;
    UnitServices services;
    std::vector<std::string> titles;
    std::vector<MessageNumber> shownMessages;
    std::function<void(DialogValues&)> edit;
};

TEST_F(WetWellTablesTest, MadeEditedSavedReadBackWarmStartedAndDeleted)
{
    auto well = MakeWETWELL(services);
    state.editNewProcess = true;
    edit = [](DialogValues& v) {
        ASSERT_EQ(v.size(), 2u);
        EXPECT_EQ(v[0].text(), "Wet well 1");
        EXPECT_EQ(v[1].text(), "Version 2");
        // The number in the text is one above the stored model: Version 3 becomes model 2, as
        // checked below.
        v[1] = DialogValue(std::string("Version 3"));
    };
    UnitId id = 0, second = 0;
    std::string name;
    ASSERT_TRUE(well->NewUnit(Works, id, name, 0));
    EXPECT_EQ(titles.back(), "New wet well");
    state.editNewProcess = false;
    // With editNewProcess off, this well is made without a dialog. The edit function is still set
    // and expects the name Wet well 1, so a dialog here would fail the test.
    ASSERT_TRUE(well->NewUnit(Works, second, name, 0));
    well->SetLinks(id, std::vector<LinkId>{4, 5});
    EXPECT_EQ(well->Units().Find(id)->Model, 2);
    // Model 2 shows 48 initial values: the pumps by their texts, the further components last.
    edit = [](DialogValues& v) {
        ASSERT_EQ(v.size(), 48u);
        EXPECT_EQ(v[0].text(), "Off");
        // The text On is stored as status 1 for pump 2. The value after it is the volume, and the
        // last of the 48 lands in Comp[20].
        v[1] = DialogValue(std::string("On"));
        v[2] = DialogValue(60.0);
        v[47] = DialogValue(8.0);
    };
    ASSERT_NE(well->EditInitial(id), 0);
    WETWELLRecord& a = *well->Units().Find(id);
    EXPECT_EQ(a.states[StartSlot].StatusPump2, 1);
    EXPECT_EQ(a.states[StartSlot].Comp[20], 8);
    a.states[EndSlot].Volume = 33;
    a.states[EndSlot].StatusPump1 = 1;
    // Each new well starts with one schedule row, so with this one the two wells save 3. The
    // initial table gets 2 wells x 2 state sets = 4 rows.
    a.operation.rows.push_back({{1, 6}, 100, 50, 10, 200, 80, 20});
    Save(*well);
    EXPECT_EQ(Rows("WetWell"), 2);
    EXPECT_EQ(Rows("WetWellOperation"), 3);
    EXPECT_EQ(Rows("WetWellInitial"), 4);

    auto back = Reopen(false);
    ASSERT_EQ(back->UnitCount(), 2);
    const WETWELLRecord& r = *back->Units().Find(id);
    EXPECT_EQ(r.Model, 2);
    EXPECT_EQ(r.LinkIDs, (std::array<LinkId, 2>{4, 5}));
    EXPECT_EQ(r.states[StartSlot].Volume, 60);
    EXPECT_EQ(r.states[StartSlot].StatusPump2, 1);
    EXPECT_EQ(r.states[StartSlot].Comp[20], 8);
    EXPECT_EQ(r.states[EndSlot].Volume, 33);
    ASSERT_EQ(r.operation.rows.size(), 2u);
    EXPECT_EQ(r.operation.rows[1].VolStopPump2, 20);

    // A row of no state set is ignored; a unit without an end row starts from its defaults.
    db->exec("UPDATE WetWellInitial SET StartEndRun = 2 WHERE WetWellID = 2 AND StartEndRun = 1");
    // Well 2 has just lost its end row, as its state set was renumbered from 1 to 2. One message
    // is expected for it, while well 1 still starts from its own end state, with a volume of 33
    // and pump 1 running.
    auto warm = Reopen(true);
    EXPECT_EQ(shownMessages, (std::vector<MessageNumber>{32329}));
    EXPECT_EQ(warm->Units().Find(id)->states[StartSlot].Volume, 33);
    EXPECT_EQ(warm->Units().Find(id)->states[StartSlot].StatusPump1, 1);
    EXPECT_EQ(warm->Units().Find(second)->states[StartSlot].Temperature, 14.5f);

    // The row moved to state set 2 has to go as well, although the readers ignore it.
    back->DeleteWorksData(Works);
    for (const char* table : {"WetWell", "WetWellOperation", "WetWellInitial"})
        EXPECT_EQ(Rows(table), 0) << table;
}

TEST_F(WetWellTablesTest, CatchmentsMadePastedSavedReadBackAndDeleted)
{
    auto surface = MakeSURFACE(services);
    UnitId id = 0, copy = 0;
    std::string name;
    ASSERT_TRUE(surface->NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "Catchment area 1");
    SURFACERecord& a = *surface->Units().Find(id);
    EXPECT_EQ(a.Area, 0);
    EXPECT_EQ(a.process.Impermeable, 40);
    a.Area = 12;
    a.states[StartSlot].Liquid[43] = 3;
    a.states[EndSlot].Volume = 80;
    a.sewage.Rain1 = 0.2f;
    // Clearing this flag is what gets the sewage values stored. The unit calibration flag is left
    // alone, so the changed Soil below stays in memory only.
    a.CalibSwgDefault = FlagFalse;
    a.process.Soil = 0.5f;  // not confirmed: not stored
    // The copy is made after the edits and takes the cleared flag with it, so both catchments
    // write a row of sewage calibration: 2 rows, against none for the unit calibration.
    ASSERT_TRUE(surface->NewUnit(Works, copy, name, id));
    EXPECT_EQ(name, "Catchment 2");
    {
        SQLite::Transaction transaction(*db);
        surface->WriteUnits(Works);
        surface->WriteInitialTables(Works, TheRun);
        surface->WriteCalibSwgTables(Works, TheRun);
        surface->WriteCalibUnitTables(Works, TheRun);
        transaction.commit();
    }
    EXPECT_EQ(Rows("SurfaceTank"), 2);
    EXPECT_EQ(Rows("SurfaceTankInitial"), 4);
    EXPECT_EQ(Rows("SurfaceTankCalibSwg"), 2);
    EXPECT_EQ(Rows("SurfaceTankCalibUnit"), 0);

    // A unit whose initial state is missing is told of and starts from its defaults.
    db->exec("DELETE FROM SurfaceTankInitial WHERE SurfaceTankID = 2");
    // A stored model of 0 is read as model 1, as the check on r.Model shows.
    db->exec("UPDATE SurfaceTank SET Model = 0 WHERE ID = 1");
    auto back = MakeSURFACE(services);
    ASSERT_EQ(back->ReadUnits(Works), 0);
    ASSERT_EQ(back->ResetRunData(), 0);
    ASSERT_EQ(back->ReadInitialTables(Works, TheRun), 0);
    ASSERT_EQ(back->ReadCalibSwgTables(Works, TheRun), 0);
    ASSERT_EQ(back->ReadCalibUnitTables(Works, TheRun), 0);
    // Catchment 2 lost both its start and its end row, yet it is told of once, and the read still
    // returns 0.
    EXPECT_EQ(shownMessages, (std::vector<MessageNumber>{10031}));
    const SURFACERecord& r = *back->Units().Find(id);
    EXPECT_EQ(r.Model, 1);
    EXPECT_EQ(r.Area, 12);
    EXPECT_EQ(r.states[StartSlot].Liquid[43], 3);
    EXPECT_EQ(r.states[EndSlot].Volume, 80);
    EXPECT_EQ(r.sewage.Rain1, 0.2f);
    EXPECT_EQ(r.CalibSwgDefault, FlagFalse);
    // The 0.5 set before saving was never written, so the default of 0.3 is back, and the flag
    // still says default.
    EXPECT_EQ(r.process.Soil, 0.3f);
    EXPECT_EQ(r.CalibUnitDefault, FlagTrue);
    EXPECT_EQ(back->Units().Find(copy)->states[StartSlot].Temperature, 14.5f);

    // A warm start without a unit's end row tells of it (10032).
    shownMessages.clear();
    // The list was cleared first because it grows over the whole test, and the comparison below is
    // with the complete list.
    auto warm = MakeSURFACE(services);
    ASSERT_EQ(warm->ReadUnits(Works), 0);
    ASSERT_EQ(warm->ResetRunData(), 0);
    ASSERT_EQ(warm->ReadEndState(Works, TheRun), 0);
    EXPECT_EQ(shownMessages, (std::vector<MessageNumber>{10032}));
    // The 80 was saved as the end volume of catchment 1 and is now its start volume.
    EXPECT_EQ(warm->Units().Find(id)->states[StartSlot].Volume, 80);

    back->DeleteWorksData(Works);
    for (const char* table : {"SurfaceTank", "SurfaceTankInitial", "SurfaceTankCalibSwg", "SurfaceTankCalibUnit"})
        EXPECT_EQ(Rows(table), 0) << table;
}

}  // namespace
}  // namespace velda::frontend::testing
