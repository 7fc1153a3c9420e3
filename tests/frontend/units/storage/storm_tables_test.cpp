// The storm tanks in a works database made from the shipped template and
// edited through the shipped dialog database: what is made, edited and saved
// reads back row for row, a warm start takes the end state, and deleting the
// works leaves no row behind.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "shell/works_database.h"
#include "shell/program_state.h"
#include "units/storage/storm.h"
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

const char* const StormTables[] = {"StormTank",          "StormTankOperation",   "StormTankInitial",
                                   "StormTankInitialV3", "StormTankInitialVols", "StormTankCalibSwg",
                                   "StormTankCalibUnit"};

class StormTablesTest : public ::testing::Test {
protected:
    // StandInServices returns a whole struct that overwrites services, so the handlers assigned
    // after that call stand exactly as written here. The module is built last, from the finished
    // set.
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        // The services hold the address of us, so a test can switch units by assigning the flag,
        // even after the module has been built.
        services.usUnits = &us;
        services = testing::StandInServices(services);
        services.ambientTemperature = [] { return 14.5f; };
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        // The title, the items and the values as offered are recorded before edit runs, so shown
        // keeps what stood there before the change. Without an edit function the answer is 0 and
        // the values stay untouched; with one they are changed in place and the answer is 1.
        services.showDialog = [this](const std::string& title, const DialogItems& items, DialogValues& values,
                                     std::int16_t, std::int16_t, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            EXPECT_EQ(items.size(), values.size());
            shownItems = items;
            shown = values;
            if (!edit)
                return 0;
            edit(values);
            return 1;
        };
        services.showGrid = [this](const std::string& title, const DialogItems& items, std::vector<std::string>&,
                                   DialogTable& table, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            shownItems = items;
            if (!editGrid)
                return 0;
            editGrid(table);
            return 1;
        };
        module = std::make_unique<STORM>(services);
    }

    // Counts over the whole works, whatever the run. The table name is joined into the text
    // because SQL parameters can stand for values only, not for identifiers.
    int Rows(const std::string& table)
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?");
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // One transaction covers the unit rows and the run tables. If a write throws, commit is not
    // reached and the destructor of the transaction rolls everything back.
    void Save(STORM& m)
    {
        SQLite::Transaction transaction(*db);
        m.WriteUnits(Works);
        m.WriteOperationTables(Works, TheRun);
        m.WriteInitialTables(Works, TheRun);
        m.WriteCalibSwgTables(Works, TheRun);
        m.WriteCalibUnitTables(Works, TheRun);
        transaction.commit();
    }

    // Reads into a second module, so nothing is carried over in memory from the one that saved.
    // The units come first, then ResetRunData, then the run tables; with warmStart, ReadEndState
    // takes the place of ReadInitialTables. The checks are EXPECT because ASSERT returns without a
    // value and can't stand in a function that returns one.
    std::unique_ptr<STORM> Reopen(bool warmStart = false)
    {
        auto reopened = std::make_unique<STORM>(services);
        EXPECT_EQ(reopened->ReadUnits(Works), 0);
        EXPECT_EQ(reopened->ResetRunData(), 0);
        EXPECT_EQ(reopened->ReadOperationTables(Works, TheRun), 0);
        EXPECT_EQ(warmStart ? reopened->ReadEndState(Works, TheRun) : reopened->ReadInitialTables(Works, TheRun), 0);
        EXPECT_EQ(reopened->ReadCalibSwgTables(Works, TheRun), 0);
        EXPECT_EQ(reopened->ReadCalibUnitTables(Works, TheRun), 0);
        return reopened;
    }

    UnitId New(STORM& m, UnitId source = 0)
    {
        UnitId id = 0;
        std::string name;
        EXPECT_TRUE(m.NewUnit(Works, id, name, source));
        return id;
    }

    // Members are destroyed in reverse order: the module goes before the services, state and
    // database it works with, and the database closes before folder goes.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs;
    ProgramState state;
    bool us = false;
    UnitServices services;
    std::unique_ptr<STORM> module;
    std::vector<std::string> titles;
    DialogItems shownItems;
    DialogValues shown;
    std::function<void(DialogValues&)> edit;
    std::function<void(DialogTable&)> editGrid;
};

TEST_F(StormTablesTest, ANewTankTakesTheDefaultsAndItsDialogStoresWhatWasEntered)
{
    UnitId id = New(*module);
    const STORMRecord& made = module->Units().At(1);
    EXPECT_EQ(module->UnitName(id), "Storm tank 1");
    EXPECT_EQ(made.Model, 1);
    EXPECT_EQ(module->ModelName(1), "BOD");
    ASSERT_EQ(made.operation.rows.size(), 1u);
    EXPECT_FLOAT_EQ(made.states[EndSlot].Temperature, 14.5f);
    EXPECT_FLOAT_EQ(made.sewage.SettlingVelocityBOD, 2);
    EXPECT_FLOAT_EQ(made.process.MixingPropnDraw, 0.1f);
    EXPECT_EQ(made.CalibSwgDefault, FlagTrue);
    EXPECT_EQ(module->CheckConnections(), 32748);

    // The name dialog: model text, volume, area and control link; US units convert the volume.
    state.editNewProcess = true;
    // With editNewProcess set, NewUnit puts up the name dialog. The function below leaves v[0] as
    // offered. A failed ASSERT inside it ends only that function, so the dialog would still answer
    // 1 and the test would run on.
    us = true;
    edit = [](DialogValues& v) {
        ASSERT_EQ(v.size(), 5u);
        v[1] = DialogValue(std::string("COD"));
        v[2] = DialogValue(1000.0);
        v[3] = DialogValue(100.0);
        v[4] = DialogValue(9.0);
    };
    UnitId second = New(*module);
    const STORMRecord& entered = *module->Units().Find(second);
    EXPECT_EQ(titles.back(), "New Storm Tank");
    EXPECT_EQ(entered.Model, 2);
    EXPECT_TRUE(state.codModelsInUse);
    // 1000 US gallons of 3.785411 litres are 3785.411 litres, or 3.785411 m3. The area goes the
    // same way: 100 square feet of 0.09290304 m2 are 9.290304 m2.
    EXPECT_NEAR(entered.Volume, 3.785411, 1e-5);
    EXPECT_NEAR(entered.Area, 9.290304, 1e-5);
    EXPECT_EQ(entered.LinkIDs[storm_link::Control], 9);
    // Its initial-state grid limits the volume in the tank to the tank's, in gallons.
    editGrid = [](DialogTable& t) {
        ASSERT_EQ(t.size(), 1u);
        ASSERT_EQ(t[0].size(), 26u);
        t[0][1] = DialogValue(33.0);
    };
    EXPECT_EQ(module->EditInitial(second), FlagTrue);
    // Item 23 is the volume. Its limit is the 3.785411 m3 stored for this tank, turned back into
    // gallons for the grid, hence 1000.
    EXPECT_NEAR(shownItems.at(23).UpperLimit, 1000, 1e-3);
    EXPECT_EQ(module->Units().Find(second)->states[StartSlot].SolCOD, 33.0f);
}

TEST_F(StormTablesTest, FlowsEnteredInUsUnitsAreStoredInCubicMetresAnHour)
{
    // The pump rate and the control flow alike, through the operation grid, the
    // parameter setter and the parameter text: 1 MGD is 157.7255 m3/h.
    const UnitId id = New(*module);
    // One MGD is 3785.411 m3 a day, and a 24th of that is 157.7255 m3/h. The 2 entered for the
    // control flow therefore becomes 315.451.
    us = true;
    editGrid = [](DialogTable& t) {
        ASSERT_GE(t[0].size(), 3u);
        t[0][0] = DialogValue(0.0);
        t[0][1] = DialogValue(1.0);
        t[0][2] = DialogValue(2.0);
    };
    ASSERT_NE(module->EditOperation(id), 0);
    const auto& row = module->Units().Find(id)->operation.rows.at(0);
    EXPECT_NEAR(row.PumpRate, 157.7255f, 1e-3);
    EXPECT_NEAR(row.ControlFlowForReturns, 315.451f, 2e-3);

    // In SetParameter, number 4 is the control flow and number 3 the pump rate: 3 x 157.7255 =
    // 473.1765 and 4 x 157.7255 = 630.902.
    module->SetParameter(id, 0, 4, 3.0f);
    EXPECT_NEAR(module->Units().Find(id)->operation.rows.at(0).ControlFlowForReturns, 473.1765f, 2e-3);
    module->SetParameter(id, 0, 3, 4.0f);
    EXPECT_NEAR(module->Units().Find(id)->operation.rows.at(0).PumpRate, 630.902f, 2e-3);
    std::string text = "1";
    // SetParameterText numbers the fields differently: its 2 reaches the control flow, which is
    // number 4 in SetParameter.
    module->SetParameterText(id, 0, 2, text, false);
    EXPECT_NEAR(module->Units().Find(id)->operation.rows.at(0).ControlFlowForReturns, 157.7255f, 1e-3);
    us = false;
    module->SetParameter(id, 0, 4, 3.0f);
    EXPECT_EQ(module->Units().Find(id)->operation.rows.at(0).ControlFlowForReturns, 3.0f);
}

TEST_F(StormTablesTest, SavedRunsReadBackRowForRowAndDeletingTheWorksLeavesNone)
{
    const UnitId bod = New(*module);
    const UnitId full = New(*module);
    // The fourth link stays at -1 until it is set through storm_link::Control below. Reading back
    // 1, 2, 3, 4 thus shows that the control link is the last of the four.
    module->SetLinks(bod, std::vector<LinkId>{1, 2, 3, -1});
    STORMRecord& a = *module->Units().Find(bod);
    a.Volume = 500;
    a.Area = 200;
    a.LinkIDs[storm_link::Control] = 4;
    a.states[StartSlot].SolBOD = 17;
    a.states[EndSlot].SldgNVS = 4;
    StormOperationRow later;
    later.TimeIndex = 1;
    later.Hours = 3;
    later.PumpRate = 25;
    a.operation.rows.push_back(later);
    // An empty function is not an unset one: the grid would answer 1 with its table unchanged,
    // where an unset editGrid answers 0.
    editGrid = [](DialogTable&) {};
    edit = [](DialogValues& v) { v[0] = DialogValue(0.7); };
    // Accepting the dialog clears CalibSwgDefault, and the values of this tank are then stored.
    // The other tank keeps its default flag and adds no row, so one row is expected below for the
    // two tanks.
    EXPECT_EQ(module->EditCalibSwg(bod), FlagTrue);
    STORMRecord& b = *module->Units().Find(full);
    b.Model = 3;
    for (int j = 1; j <= 100; ++j)
        b.states[EndSlot].V(j) = static_cast<float>(j);
    b.states[EndSlot].VolumeInTank = 80;
    Save(*module);
    EXPECT_EQ(Rows("StormTank"), 2);
    EXPECT_EQ(Rows("StormTankOperation"), 3);
    // Each tank keeps its state in one form only. The BOD tank has a start and an end row in this
    // table, while the model 3 tank has 2 x 100 rows in the long table and 2 rows of volumes.
    EXPECT_EQ(Rows("StormTankInitial"), 2);
    EXPECT_EQ(Rows("StormTankInitialV3"), 200);
    EXPECT_EQ(Rows("StormTankInitialVols"), 2);
    EXPECT_EQ(Rows("StormTankCalibSwg"), 1);
    EXPECT_EQ(Rows("StormTankCalibUnit"), 0);

    auto reopened = Reopen();
    ASSERT_EQ(reopened->UnitCount(), 2);
    const STORMRecord& ra = *reopened->Units().Find(bod);
    EXPECT_EQ(ra.LinkIDs, (std::array<LinkId, 4>{1, 2, 3, 4}));
    ASSERT_EQ(ra.operation.rows.size(), 2u);
    EXPECT_EQ(ra.operation.rows[1].PumpRate, 25.0f);
    EXPECT_EQ(ra.states[StartSlot].SolBOD, 17.0f);
    EXPECT_EQ(ra.states[EndSlot].SldgNVS, 4.0f);
    EXPECT_EQ(ra.sewage.SettlFractParticBOD, 0.7f);
    EXPECT_EQ(ra.CalibSwgDefault, FlagFalse);
    const STORMRecord& rb = *reopened->Units().Find(full);
    EXPECT_EQ(rb.states[EndSlot].V(100), 100.0f);
    EXPECT_EQ(rb.states[EndSlot].VolumeInTank, 80.0f);
    // The start set of this tank was never filled, so the 0 shows that the two sets stay apart in
    // the table.
    EXPECT_EQ(rb.states[StartSlot].V(100), 0.0f);

    // A warm start takes the end state as the new start.
    auto warm = Reopen(true);
    EXPECT_EQ(warm->Units().Find(full)->states[StartSlot].V(57), 57.0f);
    EXPECT_EQ(warm->Units().Find(bod)->states[StartSlot].SldgNVS, 4.0f);

    reopened->DeleteWorksData(Works);
    for (const char* table : StormTables)
        EXPECT_EQ(Rows(table), 0) << table;
}

// The tanks on numbered values keep them in the long table (100 of model 3, 120 of
// model 4 per state set) and their volume, temperature and hydraulic age beside them:
// all read back, and a warm start begins from the end set.
TEST_F(StormTablesTest, NumberedModelsKeepTheirVolumeTemperatureAndAgeBesideTheirValues)
{
    for (const auto& [model, values] : {std::pair{std::int16_t{3}, 100}, std::pair{std::int16_t{4}, 120}}) {
        SCOPED_TRACE(model);
        // Each pass has its own module and deletes its rows at the end, so the count of the second
        // pass, 2 x 120 = 240, covers its own rows alone.
        STORM tanks(services);
        const UnitId id = New(tanks);
        STORMRecord& u = *tanks.Units().Find(id);
        u.Model = model;
        for (int slot : {StartSlot, EndSlot}) {
            StormState& s = u.states[static_cast<std::size_t>(slot)];
            // Only the highest numbered value is set, so a read or write that stops short would
            // lose it. The figures depend on the slot, so exchanged sets would fail too: slot n
            // gets 10n + 1, 300 + n, 11 + n and 7.5 + n.
            s.V(values) = static_cast<float>(10 * slot + 1);
            s.VolumeInTank = static_cast<float>(300 + slot);
            s.Temperature = static_cast<float>(11 + slot);
            s.HydraulicAge = static_cast<float>(7.5 + slot);
        }
        Save(tanks);
        EXPECT_EQ(Rows("StormTankInitialV3"), 2 * values);
        EXPECT_EQ(Rows("StormTankInitialVols"), 2);
        auto reopened = Reopen();
        const STORMRecord& r = *reopened->Units().Find(id);
        for (int slot : {StartSlot, EndSlot}) {
            const StormState& s = r.states[static_cast<std::size_t>(slot)];
            EXPECT_EQ(s.V(values), static_cast<float>(10 * slot + 1)) << slot;
            EXPECT_EQ(s.VolumeInTank, static_cast<float>(300 + slot)) << slot;
            EXPECT_EQ(s.Temperature, static_cast<float>(11 + slot)) << slot;
            EXPECT_EQ(s.HydraulicAge, static_cast<float>(7.5 + slot)) << slot;
        }
        auto warm = Reopen(true);
        const StormState& start = warm->Units().Find(id)->states[StartSlot];
        EXPECT_EQ(start.V(values), static_cast<float>(10 * EndSlot + 1));
        EXPECT_EQ(start.HydraulicAge, static_cast<float>(7.5 + EndSlot));
        tanks.DeleteWorksData(Works);
    }
}

TEST_F(StormTablesTest, OlderRowsAndLongSchedulesAndModelZeroRead)
{
    const UnitId id = New(*module);
    module->Units().Find(id)->Volume = 10;
    Save(*module);
    // A row without soluble COD reads its COD values and age as 0.
    db->exec("UPDATE StormTankInitial SET SolCOD = NULL, SettlXCOD = 5, NonSettlXCOD = 5, SldgXCOD = 5, "
             "HydraulicAge = 5, SolBOD = 6");
    // Twelve schedule rows: the first eleven are kept.
    db->exec("DELETE FROM StormTankOperation");
    // The literals 3, 2 and 1 are the works, the run and the tank; the first two must match the
    // constants at the top, or Reopen won't find the rows. Hours is 2k, so the eleventh row, with
    // k = 10, is the last one kept and has 20 hours.
    for (int k = 0; k < 12; ++k)
        db->exec("INSERT INTO StormTankOperation VALUES (3, 2, 1, " + std::to_string(k) + ", " + std::to_string(2 * k) +
                 ", 1, 1)");
    auto reopened = Reopen();
    const STORMRecord& u = reopened->Units().At(1);
    EXPECT_EQ(u.states[StartSlot].SolBOD, 6.0f);
    EXPECT_EQ(u.states[StartSlot].SettlXCOD, 0.0f);
    EXPECT_EQ(u.states[StartSlot].SldgXCOD, 0.0f);
    EXPECT_EQ(u.states[StartSlot].HydraulicAge, 0.0f);
    EXPECT_EQ(u.operation.rows.size(), 11u);
    EXPECT_EQ(u.operation.rows.back().Hours, 20.0f);
}

TEST_F(StormTablesTest, ABlindStormTankKeepsItsOwnTables)
{
    auto blind = MakeBLIND(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(blind->NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "Blind storm tank 1");
    STORMRecord& u = blind->Units().At(1);
    u.Model = 2;
    u.states[StartSlot].SolCOD = 12;
    u.states[EndSlot].NonSettlXCOD = 3;
    u.states[EndSlot].HydraulicAge = 4;
    // Source 1 is the id of the first tank, so its model and both state sets are copied. They must
    // be filled in before this call for the copy to hold them.
    ASSERT_TRUE(blind->NewUnit(Works, id, name, 1));
    EXPECT_EQ(name, "Blind storm 2");
    Save(*blind);
    EXPECT_EQ(Rows("BlindTank"), 2);
    EXPECT_EQ(Rows("BlindTankInitial"), 4);
    EXPECT_EQ(Rows("StormTank"), 0);
    auto reopened = MakeBLIND(services);
    ASSERT_EQ(reopened->ReadUnits(Works), 0);
    ASSERT_EQ(reopened->ResetRunData(), 0);
    ASSERT_EQ(reopened->ReadRunData(Works, TheRun), 0);
    // These values were entered on tank 1 only, so finding them on tank 2 checks the copying and
    // the saving at once.
    const STORMRecord& r = *reopened->Units().Find(2);
    EXPECT_EQ(r.states[StartSlot].SolCOD, 12.0f);
    EXPECT_EQ(r.states[EndSlot].NonSettlXCOD, 3.0f);
    EXPECT_EQ(r.states[EndSlot].HydraulicAge, 4.0f);
    reopened->DeleteWorksData(Works);
    EXPECT_EQ(Rows("BlindTank"), 0);
    EXPECT_EQ(Rows("BlindTankInitial"), 0);
}

}  // namespace
}  // namespace velda::frontend::testing
