// The contactors in a works database made from the shipped template and edited
// through the shipped dialog database: a unit made through its dialogs, saved
// and reopened reads back row for row, the calibration rows carry the Param
// columns of the unit's model only, a warm start takes the end state, and
// deleting the run or the works leaves no row behind.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "dialogs/scripted_user_interface.h"
#include "shell/diagnostics.h"
#include "shell/error_messages.h"
#include "shell/program_state.h"
#include "shell/works_database.h"
#include "units/biofilm/aerated_filter.h"
#include "units/biofilm/biofilm_models.h"
#include "units/biofilm/contactor.h"
#include "units/biofilm/fluid_bed.h"
#include "frontend/units/framework/stand_in_services.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include "initial_form_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace velda::frontend::testing {
namespace {

// Drives the contactor, fluidised bed and aerated filter modules against a real works database,
// with the user's part played by scripts. The fixture makes a new database for each test and
// replaces the dialog, grid and start form services by functions that record what was shown and
// apply the next queued edit. Tests queue their edits, call the module, then look at its units,
// the recorded titles and the table rows. Save and Reopen pass the data through the database into
// a second module, so a value that reads back must have been stored.
constexpr WorksId Works = 4;
constexpr RunId TheRun = 3;

// Holds the database, the scripted services and an RBC module. The tests that need another kind
// build their own module from the same services.
class ContactorTablesTest : public ::testing::Test {
protected:
    // Fills in the services before the module is built from them. The database, state and unit
    // flag are handed to StandInServices; the hooks assigned after that call replace whatever it
    // put in their place.
    void SetUp() override
    {
        // Each test works on a fresh copy in its own folder, so rows written by one test cannot be
        // counted by another.
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services.usUnits = &us;
        services = testing::StandInServices(services);
        services.ambientTemperature = [] { return 13.5f; };
        // Notes which dialog set was asked for, then reads it from the shipped dialog database, so
        // the tests meet the real items.
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            read.emplace_back(owner, number);
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        services.showDialog = [this](const std::string& title, const DialogItems& items, DialogValues& values,
                                     std::int16_t, std::int16_t, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            EXPECT_EQ(items.size(), values.size());
            // With no edit left the dialog answers 0, as if cancelled. Otherwise the next edit
            // changes the values and the answer is 1. This also ends a dialog that keeps coming
            // back after a refusal.
            if (edits.empty())
                return 0;
            auto edit = edits.front();
            // The edit is taken off the queue before it runs, so each one serves a single showing.
            edits.erase(edits.begin());
            edit(values);
            return 1;
        };
        // Works like the dialog above, with its own queue, and also keeps the items and row titles
        // that the grid was shown with.
        services.showGrid = [this](const std::string& title, const DialogItems& items, std::vector<std::string>& rows,
                                   DialogTable& table, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            gridItems.push_back(items);
            rowTitles.push_back(rows);
            if (grids.empty())
                return 0;
            auto edit = grids.front();
            grids.erase(grids.begin());
            edit(table);
            return 1;
        };
        // Goes through the fixture's startForm at the time of the call, so edits queued later by a
        // test still take effect.
        services.biofilmInitialForm = [this](BiofilmInitialForm& shown) { return startForm(shown); };
        services.errors = &errors;
        module = std::make_unique<Contactor>(services, BiofilmKind::Rbc);
    }

    // Counts rows of the works under test. The extra condition is appended to the WHERE clause as
    // it stands, so it must begin with " AND ".
    int Rows(const std::string& table, const std::string& where = "")
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?" + where);
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // Writes the units and the run's four groups of tables in one transaction, so that a failure
    // part way leaves none of them stored.
    void Save(Contactor& m)
    {
        SQLite::Transaction transaction(*db);
        m.WriteUnits(Works);
        m.WriteOperationTables(Works, TheRun);
        m.WriteInitialTables(Works, TheRun);
        m.WriteCalibSwgTables(Works, TheRun);
        m.WriteCalibUnitTables(Works, TheRun);
        transaction.commit();
    }

    // Reads into a new module, which has nothing in memory from the one that saved. The units come
    // first, then the run data is reset, then the run's tables are read. A warm start takes
    // ReadEndState in place of ReadInitialTables; the other steps stay the same.
    std::unique_ptr<Contactor> Reopen(bool warmStart = false)
    {
        auto reopened = std::make_unique<Contactor>(services, BiofilmKind::Rbc);
        EXPECT_EQ(reopened->ReadUnits(Works), 0);
        EXPECT_EQ(reopened->ResetRunData(), 0);
        EXPECT_EQ(reopened->ReadOperationTables(Works, TheRun), 0);
        EXPECT_EQ(warmStart ? reopened->ReadEndState(Works, TheRun) : reopened->ReadInitialTables(Works, TheRun), 0);
        EXPECT_EQ(reopened->ReadCalibSwgTables(Works, TheRun), 0);
        EXPECT_EQ(reopened->ReadCalibUnitTables(Works, TheRun), 0);
        return reopened;
    }

    // Members are destroyed in reverse order, so declaring the folder first keeps it until the
    // database inside it has been closed.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs;
    ProgramState state;
    bool us = false;
    UnitServices services;
    ScriptedUserInterface ui;
    // Diagnostics refers to state, and errors to ui and diagnostics, so these must be declared in
    // this order.
    Diagnostics diagnostics{state};
    bError errors{ui, diagnostics};
    std::unique_ptr<Contactor> module;
    std::vector<std::pair<std::int16_t, std::int16_t>> read;
    std::vector<std::string> titles;
    std::vector<std::function<void(DialogValues&)>> edits;
    std::vector<std::function<void(DialogTable&)>> grids;
    testing::InitialFormDriver startForm;
    std::vector<DialogItems> gridItems;
    std::vector<std::vector<std::string>> rowTitles;
};

TEST_F(ContactorTablesTest, ANewUnitThroughItsDialogSavesAndReadsBackRowForRow)
{
    // With this flag set, NewUnit shows the dimensions dialog; further down it is cleared to
    // create a unit without one.
    state.editNewProcess = true;
    // 11 stages of 1 sector are refused and the dialog comes back; 5 stages of 2 sectors and 1 layer
    // are refused for the layer; 5 stages of 2 sectors and 3 layers pass.
    auto dimensions = [](int stages, int sectors, int layers) {
        return [=](DialogValues& v) {
            // An ASSERT inside a lambda leaves the lambda alone. The test goes on, but the values
            // after this point are then not filled in.
            ASSERT_EQ(v.size(), 11u);
            v[0] = DialogValue("Discs east");
            v[1] = DialogValue("IAWQ #1");
            v[2] = DialogValue(stages);
            v[3] = DialogValue(3.0);
            v[4] = DialogValue(7.0);
            v[5] = DialogValue(40.0);
            v[6] = DialogValue(20.0);
            v[7] = DialogValue(15.0);
            v[8] = DialogValue(100);
            v[9] = DialogValue(sectors);
            v[10] = DialogValue(layers);
        };
    };
    // The refusals are 11 compartments (11 * 1) and a single layer. The last edit gives 5 * 2 = 10
    // compartments, which is accepted.
    edits = {dimensions(11, 1, 3), dimensions(5, 2, 1), dimensions(5, 2, 3)};
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    EXPECT_EQ(titles.size(), 3u);
    EXPECT_EQ(ui.boxes.size(), 2u) << "each refusal names its limit";
    const std::vector<std::pair<std::int16_t, std::int16_t>> sets = {{3100, 0},  {3100, 10}, {3100, 40}, {3100, 50},
                                                                     {3101, 20}, {3110, 20}, {3101, 30}, {3110, 30}};
    // Compares the first eight reads; later ones, if there are any, are left out of the
    // comparison.
    EXPECT_EQ(std::vector(read.begin(), read.begin() + 8), sets) << "the eight sets in order, once";
    EXPECT_EQ(name, "Discs east");
    BiofilmRecord& made = module->Units().At(1);
    // The model was picked by its text, "IAWQ #1", which has to come back as number 10.
    EXPECT_EQ(made.Model, 10);
    EXPECT_TRUE(state.codModelsInUse);
    EXPECT_EQ(made.NumberOfStages, 5);
    EXPECT_EQ(BiofilmCompartments(BiofilmKind::Rbc, made), 10);
    // Compartment 10 is stage 5, sector 2, the last one, and 13.5 is what the ambientTemperature
    // service returns.
    EXPECT_FLOAT_EQ(made.stages.At(10, StartSlot).Temperature, 13.5f) << "new stages start at the run's temperature";
    EXPECT_EQ(module->CheckConnections(), 12251) << "not linked yet";
    module->SetLinks(id, std::vector<LinkId>{5, 6});
    EXPECT_EQ(module->CheckConnections(), 0);

    // A pasted copy keeps the source's data but starts unconnected.
    UnitId copy = 0;
    // No edits are left at this point, so a copy has to succeed without an accepted dialog.
    ASSERT_TRUE(module->NewUnit(Works, copy, name, id));
    EXPECT_EQ(name, "RBC " + std::to_string(copy));
    EXPECT_EQ(module->Units().Find(copy)->SectorsPerDisc, 2);
    EXPECT_EQ(module->Units().Find(copy)->LinkIDs, (std::array<LinkId, 2>{0, 0}));
    EXPECT_EQ(module->Units().Find(id)->LinkIDs, (std::array<LinkId, 2>{5, 6}));
    // The deleted copy must not be saved: below, RBC is expected to hold 2 rows and the reopened
    // module 2 units.
    module->MarkDeleted(copy, FlagTrue);

    // A model-1 unit with its own sewage calibration beside it.
    edits = {};
    state.editNewProcess = false;
    UnitId second = 0;
    ASSERT_TRUE(module->NewUnit(Works, second, name, 0));
    BiofilmRecord& own = *module->Units().Find(second);
    // Parameter 33 is the last one that model 1 writes, so reading it back covers the far end of
    // the row.
    own.Swg(33) = 0.125f;
    // A unit's sewage calibration is written when this flag is off, so both units are switched to
    // their own values. The process calibration keeps its default flag, and RBCCalibUnit is
    // expected to stay empty.
    own.CalibSwgDefault = FlagFalse;
    module->Units().At(1).CalibSwgDefault = FlagFalse;
    module->Units().At(1).Swg(26) = 0.5f;
    // Start and end get different values in the last compartment and layer, so that a mix-up of
    // the two slots shows when they are read back.
    module->Units().At(1).stages.At(10, StartSlot).L(3, 13) = 7.25f;
    module->Units().At(1).stages.At(10, EndSlot).L(3, 13) = 8.5f;
    module->Units().At(1).stages.At(10, EndSlot).C(2) = 4.5f;
    module->Units().At(1).operation.rows.push_back(BiofilmOperationRow{{1, 6.0f}, 0, 0.21f, 2.5f, 0, 0, 0});
    Save(*module);

    EXPECT_EQ(Rows("RBC"), 2);
    // Two slots for each compartment: 2 * 10 for the first unit and 2 * 2 for the second, 24 rows
    // together.
    EXPECT_EQ(Rows("RBCInitial"), 2 * 10 + 2 * 2) << "per compartment and slot: 1 stage of 2 sectors proposed";
    // The layer rows multiply that by the layers: 2 * 10 * 3 = 60 for the first unit and 2 * 2 * 5
    // = 20 for the second.
    EXPECT_EQ(Rows("RBCLayerInitial"), 2 * 10 * 3 + 2 * 2 * 5);
    // The first unit has its initial row and the one added above, the second its initial row.
    EXPECT_EQ(Rows("RBCOperation"), 3);
    EXPECT_EQ(Rows("RBCCalibSwg"), 2);
    EXPECT_EQ(Rows("RBCCalibSwg", " AND RBCID = 1 AND Param26 IS NOT NULL AND Param27 IS NULL"), 1)
        << "model 10 writes Param1 to Param26";
    EXPECT_EQ(Rows("RBCCalibSwg", " AND RBCID = " + std::to_string(second) + " AND Param33 = 0.125"), 1)
        << "model 1 writes Param1 to Param33";
    EXPECT_EQ(Rows("RBCCalibUnit"), 0) << "no unit has its own process calibration";

    auto reopened = Reopen();
    ASSERT_EQ(reopened->UnitCount(), 2);
    const BiofilmRecord& back = reopened->Units().At(1);
    EXPECT_EQ(back.Name, "Discs east");
    EXPECT_EQ(back.LinkIDs, (std::array<LinkId, 2>{5, 6}));
    EXPECT_EQ(back.SectorsPerDisc, 2);
    EXPECT_EQ(back.BiofilmLayers, 3);
    EXPECT_FLOAT_EQ(back.TroughVolume, 20);
    EXPECT_FLOAT_EQ(back.Swg(26), 0.5f);
    EXPECT_EQ(back.CalibSwgDefault, FlagFalse);
    EXPECT_EQ(back.CalibUnitDefault, FlagTrue);
    EXPECT_FLOAT_EQ(back.stages.At(10, StartSlot).L(3, 13), 7.25f);
    EXPECT_FLOAT_EQ(back.stages.At(10, EndSlot).L(3, 13), 8.5f);
    ASSERT_EQ(back.operation.rows.size(), 2u);
    EXPECT_FLOAT_EQ(back.operation.rows[1].RPM, 2.5f);
    EXPECT_FLOAT_EQ(reopened->Units().At(2).Swg(33), 0.125f);

    // A warm start begins from the end state.
    auto warm = Reopen(true);
    // 8.5 was saved in the end slot and 7.25 in the start slot, so finding 8.5 at the start proves
    // which slot was taken.
    EXPECT_FLOAT_EQ(warm->Units().At(1).stages.At(10, StartSlot).L(3, 13), 8.5f);
    EXPECT_FLOAT_EQ(warm->Units().At(1).stages.At(10, StartSlot).C(2), 4.5f);

    // Deleting the run, then the works, leaves nothing of either.
    {
        SQLite::Transaction transaction(*db);
        reopened->DeleteRunData(Works, TheRun);
        transaction.commit();
    }
    for (const char* table : {"RBCOperation", "RBCInitial", "RBCLayerInitial", "RBCCalibSwg", "RBCCalibUnit"})
        EXPECT_EQ(Rows(table), 0) << table;
    // Deleting a run clears its tables but keeps the units, which belong to the works.
    EXPECT_EQ(Rows("RBC"), 2);
    {
        SQLite::Transaction transaction(*db);
        reopened->DeleteWorksData(Works);
        transaction.commit();
    }
    EXPECT_EQ(Rows("RBC"), 0);
}

// The start states: the bulk grid, then the film grid, whose layers must hold
// volume fractions adding up to 1; nothing is stored until every layer passes.
TEST_F(ContactorTablesTest, TheInitialGridsStoreNothingUntilEveryLayerPasses)
{
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    BiofilmRecord& unit = module->Units().At(1);
    unit.Model = 10;
    // The defaults depend on the model, so they are set again after it has changed.
    module->SetDefaults(unit);
    unit.BiofilmLayers = 2;  // 1 stage of 2 sectors
    // A full copy, since unit refers to the module's own record and would show any value stored
    // too early.
    const BiofilmRecord before = unit;

    auto bulk = [](DialogTable& t) {
        ASSERT_EQ(t.size(), 2u);
        ASSERT_EQ(t[0].size(), 15u) << "13 components, the film and the temperature";
        // Grid columns count from 0 and components from 1, so column 1 is C(2). Column 13 is the
        // film and column 14 the temperature.
        t[0][1] = DialogValue(25.0);
        t[0][14] = DialogValue(16.0);
        t[1][13] = DialogValue(80.0);
    };
    auto film = [](double fraction) {
        return [fraction](DialogTable& t) {
            ASSERT_EQ(t.size(), 4u) << "2 cells of 2 layers";
            ASSERT_EQ(t[3].size(), 13u);
            // Row 3 is sector 2, layer 2, and column 10 is component 11. With 0.9 already in the
            // layer, 0.998 enters 0.098 and the layer adds up to 0.998.
            t[3][10] = DialogValue(fraction - 0.9);  // XBA, beside XBH's 0.9
        };
    };
    // 0.998 is refused; cancelling then keeps everything as it was.
    startForm.edits = {bulk, film(0.998)};
    EXPECT_EQ(module->EditInitial(id), 0);
    EXPECT_EQ(ui.boxes.size(), 1u);
    ASSERT_EQ(startForm.captions.size(), 2u) << "shown again after the refusal";
    EXPECT_EQ(startForm.captions.back(), "RBC Initial Conditions");
    EXPECT_EQ(startForm.tabs.back(),
              (std::vector<std::string>{"Bulk liquid", "Biofilm: stage 1, Sector 1", "Biofilm: stage 1, Sector 2"}));
    // The titles run through both sheets: 2 bulk rows, then the film rows, whose index 3 is the
    // second layer of the second sector.
    EXPECT_EQ(startForm.rowTitles.back().at(2 + 3), "Biofilm: stage 1, Sector 2, Layer 2");
    // The bulk value was valid by itself, yet it must not be stored while a film layer fails.
    EXPECT_EQ(unit.stages.At(1, StartSlot).C(2), before.stages.At(1, StartSlot).C(2));
    EXPECT_EQ(unit.stages.At(2, StartSlot).L(2, 11), before.stages.At(2, StartSlot).L(2, 11));

    // 0.9995 passes: both sheets are stored.
    startForm.edits = {bulk, film(0.9995)};
    EXPECT_EQ(module->EditInitial(id), FlagTrue);
    EXPECT_FLOAT_EQ(unit.stages.At(1, StartSlot).C(2), 25);
    EXPECT_FLOAT_EQ(unit.stages.At(1, StartSlot).Temperature, 16);
    EXPECT_FLOAT_EQ(unit.stages.At(2, StartSlot).Biofilm, 80);
    // 0.9995 - 0.9 leaves 0.0995 for this component, so a sum slightly below 1 is within what is
    // accepted.
    EXPECT_NEAR(unit.stages.At(2, StartSlot).L(2, 11), 0.0995f, 1e-6);

    // The own kinetics ask for at most 1.
    const float own[] = {0, 0, 0, 0, 0, 0.5f, 0.2f, 0.2f, 0.1f};
    EXPECT_TRUE(FilmFractionsPass(1, own));
    const float over[] = {0, 0, 0, 0, 0, 0.5f, 0.3f, 0.2f, 0.1f};
    EXPECT_FALSE(FilmFractionsPass(3, over));
}

// A contactor of 2 stages and 3 sectors on the tabbed form: 7 tabs, a bulk row per
// cell with each stage's temperature on the row of its first sector; a value that
// is shown stays the number it was (0.004 is no "0.00"); on a finished run the
// form is read-only and nothing is stored.
TEST_F(ContactorTablesTest, TheStartFormHasATabPerCellAndStoresTheValuesAsEntered)
{
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    BiofilmRecord& unit = module->Units().At(1);
    unit.NumberOfStages = 2;
    unit.SectorsPerDisc = 3;
    unit.BiofilmLayers = 2;
    module->SetDefaults(unit);
    // Cell 4 is stage 2, sector 1, since each stage has 3 sectors. The value would become 0 if the
    // form gave back a number rounded to two decimals.
    unit.stages.At(4, StartSlot).L(1, 2) = 0.004f;
    startForm.edits = {[](DialogTable& t) {
                           ASSERT_EQ(t.size(), 6u);
                           EXPECT_TRUE(t[3].back().isNumber()) << "stage 2's temperature";
                           EXPECT_TRUE(t[4].back().isText());
                           t[3].back() = DialogValue(21.5);
                       },
                       [](DialogTable& t) { ASSERT_EQ(t.size(), 6u * 2u); }};
    EXPECT_EQ(module->EditInitial(id), FlagTrue);
    ASSERT_EQ(startForm.tabs.size(), 1u);
    ASSERT_EQ(startForm.tabs[0].size(), 7u);
    // Tab 0 is the bulk liquid and tabs 1 to 3 are the sectors of stage 1, so stage 2 begins at
    // tab 4.
    EXPECT_EQ(startForm.tabs[0][4], "Biofilm: stage 2, Sector 1");
    EXPECT_EQ(startForm.rowTitles[0][3], "Stage 2: Sector 1");
    // The temperature is stored by stage number, not by cell: it was entered on row 3, which is
    // cell 4, and belongs in position 2.
    EXPECT_FLOAT_EQ(unit.stages.At(2, StartSlot).Temperature, 21.5f) << "stored in position 2";
    // An exact comparison on purpose, since even a small change would mean that the number had
    // passed through its displayed text.
    EXPECT_EQ(unit.stages.At(4, StartSlot).L(1, 2), 0.004f);

    // A finished run: shown read-only, nothing stored.
    services.runFinished = [] { return true; };
    Contactor finished(services, BiofilmKind::Rbc);
    UnitId other = 0;
    ASSERT_TRUE(finished.NewUnit(Works, other, name, 0));
    const float was = finished.Units().At(1).stages.At(1, StartSlot).C(2);
    // The script changes a value even though the form is read-only, so the test shows that the
    // module itself discards the edit.
    startForm.edits = {[](DialogTable& t) { t[0][1] = DialogValue(99.0); }, [](DialogTable&) {}};
    EXPECT_EQ(finished.EditInitial(other), 0);
    EXPECT_TRUE(startForm.readOnly.back());
    EXPECT_EQ(finished.Units().At(1).stages.At(1, StartSlot).C(2), was);
}

// The contactors' and the bed's part of the process report: "&All" writes the
// dimensions (titled with the unit's name), the schedule, the sewage and process
// data and the calibration beside its defaults; a deleted unit and "S&taged
// data" write nothing.
TEST_F(ContactorTablesTest, TheProcessReportListsEachUnitsSections)
{
    // Collects the sections in the order they are printed; the checks below rely on that order.
    std::vector<ReportSection> printed;
    services.printSection = [&printed](const ReportSection& section) { printed.push_back(section); };
    Contactor sbc(services, BiofilmKind::Sbc);
    UnitId a = 0, gone = 0;
    std::string name;
    ASSERT_TRUE(sbc.NewUnit(Works, a, name, 0));
    ASSERT_TRUE(sbc.NewUnit(Works, gone, name, 0));
    sbc.MarkDeleted(gone, FlagTrue);
    BiofilmRecord& unit = *sbc.Units().Find(a);
    unit.Model = 10;
    sbc.SetDefaults(unit);
    // Parameter 4 appears as index 3 in the printed lists. Its neighbour at index 2 is left alone
    // and must still equal its default.
    unit.Swg(4) += 1;
    unit.CalibSwgDefault = FlagFalse;
    // The second schedule row starts as a copy of the first and then gets its own hours and KLa,
    // and it is printed as "Change 1".
    unit.operation.rows.push_back(unit.operation.rows.front());
    unit.operation.rows[1].Hours = 12;
    unit.operation.rows[1].KLa = 7;
    sbc.PrintReport(10);
    ASSERT_EQ(printed.size(), 6u) << "dimensions, operation, sewage and process data, both calibrations";
    EXPECT_EQ(printed[0].title, unit.Name);
    for (std::size_t i = 1; i < printed.size(); ++i)
        EXPECT_TRUE(printed[i].title.empty()) << i;
    EXPECT_EQ(printed[0].values[0].text(), unit.Name);
    EXPECT_EQ(printed[0].values[1].text(), "IAWQ #1");
    EXPECT_EQ(printed[1].kind, ReportSection::Kind::Table);
    EXPECT_EQ(printed[1].columnTitles, (std::vector<std::string>{"Initial", "Change 1"}));
    ASSERT_EQ(printed[1].table.size(), 5u) << "hours, speed, KLa, metal dose and flow";
    // The table has a row for each quantity and a column for each schedule entry, so [2][1] is the
    // KLa of the first change.
    EXPECT_EQ(printed[1].table[2][1].number(), 7);
    EXPECT_EQ(printed[2].values.size(), 26u) << "the ASM1 set";
    EXPECT_EQ(printed[3].values.size(), 22u);
    EXPECT_EQ(printed[4].kind, ReportSection::Kind::NonDefault);
    EXPECT_NE(printed[4].values[3], printed[4].defaults[3]) << "the changed value beside its default";
    EXPECT_EQ(printed[4].values[2], printed[4].defaults[2]);
    // The process calibration was not touched, so its values and defaults must be the same list.
    EXPECT_EQ(printed[5].values, printed[5].defaults);
    // Emptied so that the next check sees the sections of the next report alone.
    printed.clear();
    sbc.PrintReport(40);
    EXPECT_TRUE(printed.empty());

    FluidisedBed bed(services);
    ASSERT_TRUE(bed.NewUnit(Works, a, name, 0));
    bed.PrintReport(30);
    EXPECT_TRUE(printed.empty()) << "a bed keeps no schedule";
    bed.PrintReport(80);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].values, printed[0].defaults) << "a new bed is on its defaults";
    EXPECT_EQ(printed[1].values.size(), 25u);
}

// A fluidised bed through its dialog (1 layer refused), saved and read back.
TEST_F(ContactorTablesTest, AFluidisedBedSavesAndReadsBack)
{
    FluidisedBed bed(services);
    state.editNewProcess = true;
    auto dimensions = [](int layers) {
        return [=](DialogValues& v) {
            ASSERT_EQ(v.size(), 7u);
            // Entry 0 is left as the dialog proposed it. The model text chosen here has to come
            // back as model 11.
            v[1] = DialogValue("COD - coll (1)");
            v[2] = DialogValue(4.0);
            v[3] = DialogValue(1.0);
            v[4] = DialogValue(4.0);
            v[5] = DialogValue(2.25);
            v[6] = DialogValue(layers);
        };
    };
    edits = {dimensions(1), dimensions(4)};
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(bed.NewUnit(Works, id, name, 0));
    EXPECT_EQ(ui.boxes.size(), 1u);
    BiofilmRecord& made = bed.Units().At(1);
    EXPECT_EQ(made.Model, 11);
    EXPECT_EQ(made.BiofilmLayers, 4);
    // A bed's start temperature is checked in BulkTemperature, by slot, where the contactor test
    // above reads it from a compartment.
    EXPECT_FLOAT_EQ(made.BulkTemperature[StartSlot], 13.5f);
    bed.SetLinks(id, std::vector<LinkId>{7, 8});
    EXPECT_EQ(bed.CheckConnections(), 0);
    // A value in the last of the 4 layers, so that the read-back below covers the whole depth of
    // the film.
    made.stages.At(1, EndSlot).L(4, 12) = 0.75f;
    {
        SQLite::Transaction transaction(*db);
        // No operation tables are written here, as a bed keeps no schedule.
        bed.WriteUnits(Works);
        bed.WriteInitialTables(Works, TheRun);
        bed.WriteCalibSwgTables(Works, TheRun);
        bed.WriteCalibUnitTables(Works, TheRun);
        transaction.commit();
    }
    EXPECT_EQ(Rows("FluidBed"), 1);
    // One stage in two slots gives 2 rows, and the 4 layers of each slot give the 8 rows below.
    EXPECT_EQ(Rows("FluidBedInitial"), 2);
    EXPECT_EQ(Rows("FluidBedLayerInitial"), 8);
    EXPECT_EQ(Rows("FluidBedCalibSwg"), 0) << "on the model's defaults";

    FluidisedBed back(services);
    ASSERT_EQ(back.ReadUnits(Works), 0);
    ASSERT_EQ(back.ResetRunData(), 0);
    ASSERT_EQ(back.ReadInitialTables(Works, TheRun), 0);
    // There are no calibration rows to read, so the call must still return 0 and leave the unit on
    // its defaults.
    ASSERT_EQ(back.ReadCalibSwgTables(Works, TheRun), 0);
    const BiofilmRecord& read = back.Units().At(1);
    EXPECT_EQ(read.Model, 11);
    EXPECT_FLOAT_EQ(read.DepthAbove, 4);
    EXPECT_FLOAT_EQ(read.Diameter, 2.25f);
    EXPECT_EQ(read.NumberOfStages, 1);
    EXPECT_EQ(read.CalibSwgDefault, FlagTrue);
    EXPECT_FLOAT_EQ(read.stages.At(1, EndSlot).L(4, 12), 0.75f);
}

// The fluidised bed's and the aerated filter's temperature tables are read and written
// by no role, but their rows are the run's: they go with their run and with their works,
// and those of another run or works stay.
TEST_F(ContactorTablesTest, TheTemperatureTablesRowsGoWithTheirRunAndTheirWorks)
{
    // A generic lambda, so that the same steps serve both module types; its parameter hides the
    // fixture's own module.
    auto check = [this](auto& module, const std::string& table) {
        SCOPED_TRACE(table);
        // Three rows: the run to be deleted, another run of the same works, and the same run
        // number in another works. The last shows whether a delete looks at the run without the
        // works.
        for (const auto& [works, run] :
             std::vector<std::pair<int, int>>{{Works, TheRun}, {Works, TheRun + 1}, {Works + 1, TheRun}})
            db->exec("INSERT INTO " + table + " (WorksID, RunID) VALUES (" + std::to_string(works) + ", " +
                     std::to_string(run) + ")");
        // Rows counts the works under test alone, so the neighbouring works needs its own query.
        auto others = [&] {
            SQLite::Statement q(*db, "SELECT count(*) FROM " + table + " WHERE WorksID = " + std::to_string(Works + 1));
            q.executeStep();
            return q.getColumn(0).getInt();
        };
        module.DeleteRunData(Works, TheRun);
        EXPECT_EQ(Rows(table, " AND RunID = " + std::to_string(TheRun)), 0);
        // Of the two rows of this works, the one for TheRun + 1 must remain until the works itself
        // is deleted.
        EXPECT_EQ(Rows(table), 1) << "the works' other run keeps its row";
        module.DeleteWorksData(Works);
        EXPECT_EQ(Rows(table), 0);
        EXPECT_EQ(others(), 1) << "another works keeps its row";
    };
    FluidisedBed bed(services);
    check(bed, "FluidBedTemperature");
    AeratedFilter filter(services);
    check(filter, "BAFTankTemperature");
}

}  // namespace
}  // namespace velda::frontend::testing
