// The chemical phosphorus-removal tank: a new unit and its copy, the pre-run
// check, the dosing schedule and the coupling values in the operation slice,
// the dose set by number with one sign, the model change that resets the run
// data, the results line, and its tables in a works made from the shipped
// template with the shipped dialogs.

#include "frontend/units/framework/stand_in_services.h"
#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "shell/works_database.h"
#include "shell/program_state.h"
#include "units/chemicals/phosphorus_removal.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace velda::frontend::testing {
namespace {

// The table test repeats these two numbers as the literals 3 and 2 in its raw INSERT, so a change
// here has to be made there as well.
constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

// Arguments run in the order index, hours, dose, flow. Fields not set here keep what a
// default-constructed row holds.
PRemovalRow Dosing(std::int16_t index, float hours, float dose, float flow)
{
    PRemovalRow r;
    r.TimeIndex = index;
    r.Hours = hours;
    r.MetalDose = dose;
    r.MetalFlow = flow;
    return r;
}

// Drives the module through a UnitServices whose callbacks lead back into this fixture: dialogs
// and messages are recorded, results files are string streams, and the database is a works file in
// a temporary folder. The callbacks capture this, so a module must not outlive the fixture; the
// tests keep theirs as locals for that reason.
class PRemovalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services.usUnits = &us;
        // StandInServices receives the three members set above. The callbacks assigned below
        // replace whatever it returned in the same members, so moving this call to the end could
        // overwrite them.
        services = StandInServices(services);
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        // Stands in for the user. The title is recorded even when the dialog is cancelled; with
        // edit empty the return is 0, which is Cancel, otherwise edit changes the values in place
        // and 1 accepts them. The size check catches a dialog whose items and values have come
        // apart.
        services.showDialog = [this](const std::string& title, const DialogItems& items, DialogValues& values,
                                     std::int16_t, std::int16_t, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            EXPECT_EQ(items.size(), values.size());
            if (!edit)
                return 0;
            edit(values);
            return 1;
        };
        services.showMessage = [this](MessageNumber n) {
            shown.push_back(n);
            return 1;
        };
        services.elapsedHours = [this] { return hours; };
        // The map creates a stream the first time a number is asked for, and its elements stay
        // where they are on later insertions, so the returned pointer remains valid through the
        // test.
        services.resultsFile = [this](std::int16_t n) -> std::ostream* { return &files[n]; };
        // Whatever the name, the file gets number 7, which is why the results line is later read
        // from files[7].
        services.openResultsFile = [](const std::string&) -> std::int16_t { return 7; };
        // Stream lookup succeeds for any link number, so a packing failure in these tests does not
        // come from here.
        pass.streamOfLink = [](LinkId link, MessageNumber& status) {
            status = 0;
            return static_cast<std::int32_t>(link + 100);
        };
    }

    // With source 0 the unit is new and on its defaults; another id makes a copy of that unit.
    UnitId New(ChemicalPRemoval& m, UnitId source = 0)
    {
        UnitId id = 0;
        std::string name;
        EXPECT_TRUE(m.NewUnit(Works, id, name, source));
        return id;
    }

    // Registers and packs at the given simulated hour and returns the operation slice. The arrays
    // are assigned in place rather than replaced, because pass was built on this object and has to
    // go on seeing it.
    std::vector<double> PackedAt(ChemicalPRemoval& m, double at)
    {
        arrays = EngineArrays{};
        pass.simulatedHours = at;
        EXPECT_EQ(m.RegisterProcesses(pass), 0);
        // Packing has to begin at the same process slot as registering did, so the counter goes
        // back to zero between the two calls.
        arrays.processCount = 0;
        EXPECT_EQ(m.PackOperation(pass), 0);
        return arrays.operation.values;
    }

    int Rows(const std::string& table)
    {
        // A table name cannot be a bound parameter, so it is joined into the text. The count
        // covers all units and runs of the works, and count(*) yields a row even for an empty
        // table, so one step is enough.
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?");
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // Members are destroyed in reverse order, so db and dialogs are gone before the folder that
    // holds the works file. Keep folder first.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs;
    ProgramState state;
    bool us = false;
    UnitServices services;
    std::vector<std::string> titles;
    // Stays in force for all later dialogs until a test assigns another; while empty, dialogs are
    // cancelled.
    std::function<void(DialogValues&)> edit;
    std::vector<MessageNumber> shown;
    // Clock for the results line. The packing calls use pass.simulatedHours instead, and the two
    // are set independently.
    double hours = 0;
    std::map<std::int16_t, std::ostringstream> files;
    EngineArrays arrays;
    // Must be declared after arrays, from which it is initialised.
    EnginePass pass{arrays};
};

// The unit is repaired one fault at a time, and the number returned after each repair shows which
// check comes first.
TEST_F(PRemovalTest, ANewTankIsOnTheDefaultsItsCopyStartsUnconnectedAndTheCheckNamesVolumeModelAndLinks)
{
    ChemicalPRemoval module(services);
    const UnitId id = New(module);
    {
        const PRemovalRecord& u = *module.Units().Find(id);
        EXPECT_EQ(u.Name, "Chemical phosphorus removal tank 1");
        EXPECT_EQ(u.Model, 1);
        EXPECT_EQ(u.Volume, 0.0f);
        EXPECT_EQ(u.CalibrationDefault, FlagTrue);
        ASSERT_EQ(u.operation.rows.size(), 1u);
        EXPECT_EQ(u.operation.rows[0].MetalDose, 0.0f);
        // The f suffix matters: the field is a float, and the double 0.0417 would not compare
        // equal to it.
        EXPECT_EQ(u.calib.Param[0], 0.0417f);
        EXPECT_EQ(u.calib.Param[7], -0.048f);
        EXPECT_EQ(u.calib.Metal, 1);
    }
    // A zero volume has a message of its own, before the missing links.
    EXPECT_EQ(module.CheckConnections(), premoval_message::ZeroVolume);
    module.Units().Find(id)->Volume = 500;
    EXPECT_EQ(module.CheckConnections(), premoval_message::LinkMissing);
    const std::vector<LinkId> links = {1, 2};
    module.SetLinks(id, links);
    EXPECT_EQ(module.CheckConnections(), 0);

    // The copy takes over the volume of 500 but neither link, since a stream belongs to the tank
    // it was connected to. Its name is numbered 2 on a shorter stem than the new unit's.
    const UnitId copy = New(module, id);
    const PRemovalRecord& c = *module.Units().Find(copy);
    EXPECT_EQ(c.Name, "Chemical phosphorus 2");
    EXPECT_EQ(c.Volume, 500.0f);
    EXPECT_EQ(c.LinkIDs, (std::array<LinkId, 2>{0, 0}));
    // Unconnected, the copy would bring LinkMissing back. The check returning 0 shows that units
    // marked deleted are passed over.
    module.MarkDeleted(copy, FlagTrue);
    EXPECT_EQ(module.CheckConnections(), 0);

    // Models 1 and 2 exist. Registering refuses the number too, so a run that skipped the check
    // would still stop with the same message.
    module.Units().Find(id)->Model = 3;
    EXPECT_EQ(module.CheckConnections(), premoval_message::UnknownModel);
    EXPECT_EQ(module.RegisterProcesses(pass), premoval_message::UnknownModel);
    // The message has a text of its own; so has the zero volume.
    EXPECT_NE(module.CheckFindingPlace(premoval_message::UnknownModel).find("Model"), std::string::npos);
}

TEST_F(PRemovalTest, TheRowInForcePacksDoseAndFlowBeforeTheCalibrationAndModelTwoPacksTheMetal)
{
    ChemicalPRemoval module(services);
    const UnitId id = New(module);
    PRemovalRecord& u = *module.Units().Find(id);
    u.Volume = 800;
    u.LinkIDs = {1, 2};
    u.operation.rows = {Dosing(0, 0, 10, 1), Dosing(1, 24, 20, 2)};

    // A row takes over at its own hour, not after it: 23.99 still gives the first row's 10 and 1,
    // while exactly 24 gives 20 and 2.
    const std::vector<double> early = PackedAt(module, 23.99);
    // Ten values are the dose, the flow and the eight calibration constants, so Param[0] sits at
    // index 2 and Param[7] at index 9.
    ASSERT_EQ(early.size(), 10u);
    EXPECT_EQ(early[0], 10);
    EXPECT_EQ(early[1], 1);
    EXPECT_EQ(early[2], static_cast<double>(0.0417f));
    EXPECT_EQ(early[9], static_cast<double>(-0.048f));
    const std::vector<double> later = PackedAt(module, 24);
    EXPECT_EQ(later[0], 20);
    EXPECT_EQ(later[1], 2);
    const ProcessRecord& record = arrays.processTable[0];
    EXPECT_EQ(record.field(process_field::ModelCode), 2301);
    EXPECT_EQ(arrays.parameters.values, (std::vector<double>{800}));
    // Model 1 packs 45 states; model 2 below adds one, Comp[45], and packs 46.
    EXPECT_EQ(arrays.states.values.size(), 45u);

    u.Model = 2;
    u.calib.Metal = 2;
    u.state[StartSlot].Comp[45] = 3.5f;  // total carbonate
    const std::vector<double> equilibrium = PackedAt(module, 30);
    // At 30 h the second row is in force, giving 20 and 2; the last 2 is the metal, which takes
    // the place of the eight constants.
    EXPECT_EQ(equilibrium, (std::vector<double>{20, 2, 2}));
    EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), 2302);
    ASSERT_EQ(arrays.states.values.size(), 46u);
    EXPECT_EQ(arrays.states.values[45], 3.5);

    // The engine's states come back into the current set; a results line is the hours and 46 values.
    for (std::size_t i = 0; i < arrays.states.values.size(); ++i)
        arrays.states.values[i] = static_cast<double>(i + 1);
    // Unpacking reads from where the counts stand, so they return to zero to start at this unit's
    // first value. State i holds i + 1, hence 46 in Comp[45].
    arrays.states.count = 0;
    arrays.outputs.count = 0;
    ASSERT_EQ(module.UnpackResults(pass), 0);
    EXPECT_EQ(u.state[EndSlot].Comp[45], 46.0f);
    // Report is set before OpenResultsFiles, and the file is opened before a line is written; the
    // line depends on both.
    u.Report = 1;
    module.OpenResultsFiles();
    hours = 6;
    ASSERT_EQ(module.WriteResultsLine(EndSlot), 0);
    const std::string line = files[7].str();
    // The hours and 46 values make 47 fields, so 46 commas.
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 46);
    // Searching backwards from position 0 can match at the start alone, which makes this a
    // starts-with test.
    EXPECT_EQ(line.rfind("6, 1, 2, 3", 0), 0u) << line;
}

TEST_F(PRemovalTest, ASetPointDosesPerVolumePassingAndAStoppedOrFaultyPumpDosesNothing)
{
    ChemicalPRemoval module(services);
    const UnitId id = New(module);
    PRemovalRecord& u = *module.Units().Find(id);
    u.Volume = 800;
    u.LinkIDs = {1, 2};
    u.operation.rows = {Dosing(0, 0, 10, 1)};
    auto set = [&](const char* name, std::string text) { module.SetNamedValue(id, 1, name, 0, text, false); };

    // Lower case on purpose: names are matched without regard to case. An untouched pump reads
    // AUTO.
    EXPECT_EQ(module.GetNamedValue(id, 1, "pump-status"), "AUTO");
    set("DOSE-SETPOINT", "5");
    EXPECT_EQ(module.GetNamedValue(id, 1, "DOSE-SETPOINT"), "5");
    // A set point is packed with a minus sign, which tells it apart from a scheduled dose: 5 goes
    // out as -5, in place of the schedule's 10.
    EXPECT_EQ(PackedAt(module, 0)[0], -5);
    set("PUMP-STATUS", "STOP");
    EXPECT_EQ(module.GetNamedValue(id, 1, "PUMP-STATUS"), "STOPPED");
    // Stopping gives a dose of 0 but keeps the set point, as the -5 after START shows.
    EXPECT_EQ(PackedAt(module, 0)[0], 0);
    set("PUMP-STATUS", "START");
    EXPECT_EQ(PackedAt(module, 0)[0], -5);
    set("PUMP-STATUS", "FAULT");
    set("PUMP-STATUS", "START");
    set("PUMP-STATUS", "AUTO");
    // A fault outlasts both START and AUTO; RESET is what clears it and returns the pump to AUTO.
    EXPECT_EQ(module.GetNamedValue(id, 1, "PUMP-STATUS"), "FAULT");
    EXPECT_EQ(PackedAt(module, 0)[0], 0);
    set("PUMP-STATUS", "RESET");
    EXPECT_EQ(module.GetNamedValue(id, 1, "PUMP-STATUS"), "AUTO");
    set("DOSE-SETPOINT", "0");
    // A set point of zero hands the dose back to the schedule, so the row's 10 is packed again,
    // with a plus sign.
    EXPECT_EQ(PackedAt(module, 0)[0], 10);
    EXPECT_EQ(module.GetNamedValue(id, 1, "FLOW"), "");
}

TEST_F(PRemovalTest, TheDoseHasOneSignByEitherNumberAndReadsBackAsTheListsNameIt)
{
    ChemicalPRemoval module(services);
    const UnitId id = New(module);
    // The two setters number their values differently. In SetParameter 2 is the dose; in
    // SetParameterText the dose is 1 and 2 is another value, which is why 0.3 stored there leaves
    // the 7.5 alone.
    module.SetParameter(id, 1, 2, 12.5f);
    EXPECT_EQ(module.Units().Find(id)->operation.rows[0].MetalDose, 12.5f);
    EXPECT_EQ(module.Units().Find(id)->CalibrationDefault, FlagFalse);
    std::string text = "7.5";
    module.SetParameterText(id, 1, 1, text, false);
    EXPECT_EQ(module.Units().Find(id)->operation.rows[0].MetalDose, 7.5f);
    text = "0.3";
    module.SetParameterText(id, 1, 2, text, false);
    text = "0.05";
    module.SetParameterText(id, 1, 3, text, false);
    EXPECT_EQ(std::get<std::string>(module.GetParameter(id, 1, 1)), "7.5");
    EXPECT_EQ(std::get<std::string>(module.GetParameter(id, 1, 2)), "0.3");
    EXPECT_EQ(std::get<std::string>(module.GetParameter(id, 1, 3)), "0.05");
    // Constants start at number 3, so number n reads Param[n - 3]: 3 gives Param[0] and 10 gives
    // Param[7], still at its default.
    EXPECT_EQ(std::get<std::string>(module.GetParameter(id, 1, 10)), "-0.048");
    // The equilibrium model has no rate constants to set or read.
    module.Units().Find(id)->Model = 2;
    text = "9";
    module.SetParameterText(id, 1, 3, text, false);
    // The 9 was dropped without a message, and the earlier 0.05 is still stored, although reading
    // it under model 2 gives empty text.
    EXPECT_EQ(module.Units().Find(id)->calib.Param[0], 0.05f);
    EXPECT_EQ(std::get<std::string>(module.GetParameter(id, 1, 3)), "");
}

TEST_F(PRemovalTest, ChangingTheModelResetsTheRunDataAndANewNameOrVolumeKeepsThem)
{
    ChemicalPRemoval module(services);
    const UnitId id = New(module);
    // Moves the schedule, the states, the constants and the flag away from their new-unit values,
    // so that both a reset and its absence can be seen.
    auto dirty = [&] {
        PRemovalRecord& u = *module.Units().Find(id);
        u.operation.rows = {Dosing(0, 0, 10, 1), Dosing(1, 24, 20, 2)};
        u.state[StartSlot].Comp[3] = 4;
        u.calib.Param[0] = 0.5f;
        u.CalibrationDefault = FlagFalse;
    };
    dirty();
    std::string name;
    // Dialog values go by position: 0 is the name, 1 the model, 2 the volume.
    edit = [](DialogValues& v) {
        v[0] = DialogValue(std::string("P tank"));
        v[2] = DialogValue(900.0);
    };
    ASSERT_NE(module.EditStaticData(id, name), 0);
    EXPECT_EQ(name, "P tank");
    EXPECT_EQ(titles.back(), "Edit Chemical phosphorus removal tank");
    {
        const PRemovalRecord& u = *module.Units().Find(id);
        EXPECT_EQ(u.Volume, 900.0f);
        EXPECT_EQ(u.operation.rows.size(), 2u);
        EXPECT_EQ(u.state[StartSlot].Comp[3], 4.0f);
        EXPECT_EQ(u.calib.Param[0], 0.5f);
    }
    // The model is entered as its list text, not its number. The data made dirty above is still
    // there, because the first edit kept it.
    edit = [](DialogValues& v) { v[1] = DialogValue(std::string("Equilibrium")); };
    ASSERT_NE(module.EditStaticData(id, name), 0);
    const PRemovalRecord& u = *module.Units().Find(id);
    EXPECT_EQ(u.Model, 2);
    // Volume belongs to the tank and survives the model change; the schedule falls back to one
    // row, and states and constants to their defaults.
    EXPECT_EQ(u.Volume, 900.0f);
    EXPECT_EQ(u.operation.rows.size(), 1u);
    EXPECT_EQ(u.state[StartSlot].Comp[3], 0.0f);
    EXPECT_EQ(u.calib.Param[0], 0.0417f);
    EXPECT_EQ(u.CalibrationDefault, FlagTrue);
    EXPECT_EQ(module.ModelName(2), "Equilibrium");
}

TEST_F(PRemovalTest, TheTablesReadBackTheDefaultsWriteNoCalibrationRowAndTooManyRowsAreRefused)
{
    auto module = MakeChemicalPRemoval(services);
    const UnitId edited = New(*module);
    const UnitId plain = New(*module);
    PRemovalRecord& u = *module->Units().Find(edited);
    u.Volume = 750;
    u.Model = 2;
    u.LinkIDs = {4, 5};
    u.calib.Metal = 2;
    u.CalibrationDefault = FlagFalse;
    u.operation.rows = {Dosing(0, 0, 10, 1), Dosing(1, 24, 20, 2)};
    u.state[StartSlot].Comp[45] = 2.5f;
    u.state[EndSlot].Comp[0] = 17;
    {
        // Units and run data go in under one transaction, so a throw between the two writes leaves
        // neither behind.
        SQLite::Transaction transaction(*db);
        module->WriteUnits(Works);
        module->WriteRunData(Works, TheRun);
        transaction.commit();
    }
    EXPECT_EQ(Rows("ChemRem"), 2);
    // Only the edited unit has a calibration row, as the other is on its defaults. The schedule
    // has 2 + 1 rows, and the initial table a start and an end set for both units, making 4.
    EXPECT_EQ(Rows("ChemRemCalibSwg"), 1);
    EXPECT_EQ(Rows("ChemRemOperation"), 3);
    EXPECT_EQ(Rows("ChemRemInitial"), 4);

    // A second module starts empty, so what it holds afterwards came from the tables or from the
    // defaults.
    auto reopened = MakeChemicalPRemoval(services);
    ASSERT_EQ(reopened->ReadUnits(Works), 0);
    // The reset comes between the two reads: it puts defaults under the units, and they remain
    // where no calibration row exists. Param[4] of the plain unit, 3.45, gets its value that way.
    ASSERT_EQ(reopened->ResetRunData(), 0);
    ASSERT_EQ(reopened->ReadRunData(Works, TheRun), 0);
    const PRemovalRecord& back = *reopened->Units().Find(edited);
    EXPECT_EQ(back.Volume, 750.0f);
    EXPECT_EQ(back.Model, 2);
    EXPECT_EQ(back.LinkIDs, (std::array<LinkId, 2>{4, 5}));
    EXPECT_EQ(back.calib.Metal, 2);
    ASSERT_EQ(back.operation.rows.size(), 2u);
    EXPECT_EQ(back.operation.rows[1].MetalFlow, 2.0f);
    EXPECT_EQ(back.state[StartSlot].Comp[45], 2.5f);
    EXPECT_EQ(back.state[EndSlot].Comp[0], 17.0f);
    EXPECT_EQ(reopened->Units().Find(plain)->CalibrationDefault, FlagTrue);
    EXPECT_EQ(reopened->Units().Find(plain)->calib.Param[4], 3.45f);

    // Twelve rows do not fit the record: the read says so.
    for (int i = 2; i < 12; ++i)
        db->exec("INSERT INTO ChemRemOperation VALUES (3, 2, " + std::to_string(edited) + ", " + std::to_string(i) +
                 ", " + std::to_string(24 + i) + ", 1, 1)");
    // Indexes 2 to 11 joined the stored 0 and 1. A fresh module reads them, and the surplus comes
    // back as a message number instead of a schedule cut short.
    auto crowded = MakeChemicalPRemoval(services);
    ASSERT_EQ(crowded->ReadUnits(Works), 0);
    EXPECT_EQ(crowded->ReadOperationTables(Works, TheRun), premoval_message::ReadRunData);

    reopened->DeleteWorksData(Works);
    for (const char* table : {"ChemRem", "ChemRemCalibSwg", "ChemRemOperation", "ChemRemInitial"})
        EXPECT_EQ(Rows(table), 0) << table;
}

}  // namespace
}  // namespace velda::frontend::testing
