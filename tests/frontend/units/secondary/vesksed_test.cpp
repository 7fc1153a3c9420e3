// The partner-model settling tank: whether its plug-in makes it available, its
// slices as the engine reads them, its tables in a works made from the shipped
// template, its results lines and named values, and a tank run by the engine.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "shell/works_database.h"
#include "units/framework/cost_model.h"
#include "units/framework/cost_routines.h"
#include "shell/program_state.h"
#include "units/framework/unit_registry.h"
#include "units/secondary/vesksed.h"
#include "frontend/units/framework/stand_in_services.h"
#include "velda32v5.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace velda::frontend::testing {
namespace {

using R = VESKSEDRecord;

// Searches a single folder, so a test chooses which library is found. The pointer is shared, and
// one plug-in object can serve several modules.
std::shared_ptr<PartnerPlugin> PluginIn(const std::filesystem::path& folder)
{
    return std::make_shared<PartnerPlugin>(std::vector<std::filesystem::path>{folder});
}

// Builds a tank that passes the pre-run check. Links 21 to 23 become streams 1 to 3 in the engine
// tests, and ResetTo leaves one default schedule row for tests to edit as rows[0].
R Tank(UnitId id, std::int16_t stages)
{
    R unit;
    unit.ID = id;
    unit.Name = "Tank " + std::to_string(id);
    unit.Model = 1;
    unit.NumberOfStages = stages;
    unit.Area = 50;
    unit.Volume = 150;
    unit.LinkIDs = {21, 22, 23};
    unit.operation.ResetTo(VeskOperationRow{});
    // Sets the temperature in every stage up to the maximum, not just those in use, and in both
    // slots, so a test may read 15 from either slot of a stage.
    for (int s = 1; s <= R::MaxStages; ++s)
        for (int slot = StartSlot; slot <= EndSlot; ++slot)
            unit.stages.At(s, slot).Temperature = 15;
    return unit;
}

TEST(PartnerPluginTest, OnlyTheFirstLibraryFoundAndAnsweringZeroIsUsable)
{
    TempFolder empty;
    struct Case {
        const char* what;
        std::vector<std::filesystem::path> folders;
        bool usable;
    };
    // Folders are tried in order, and the first library file found decides. A folder without the
    // file is passed over, but a library that answers -1 ends the search, even with a good one in
    // the next folder.
    const Case cases[] = {
        {"no library", {empty.path()}, false},
        {"no folder", {}, false},
        {"the delivered library answers -1", {VESK_DELIVERED_FOLDER}, false},
        {"a library without the version entry", {VESK_NO_ENTRY_FOLDER}, false},
        {"a library answering 0", {VESK_ANSWERING_FOLDER}, true},
        {"a folder without it before one with it", {empty.path(), VESK_ANSWERING_FOLDER}, true},
        {"the first library found is the one asked", {VESK_DELIVERED_FOLDER, VESK_ANSWERING_FOLDER}, false},
    };
    for (const Case& c : cases) {
        PartnerPlugin plugin(c.folders);
        EXPECT_EQ(plugin.Usable(), c.usable) << c.what;
        // Asked twice on purpose: the second call must give the same answer as the first.
        EXPECT_EQ(plugin.Usable(), c.usable) << c.what << ": the answer is kept";
        if (c.usable) {
            EXPECT_EQ(plugin.LoadedFile().filename(), PartnerPluginName);
        }
    }
    // A file of the name that is no library: unusable, and the program goes on.
    TempFolder bogus;
    // The temporary stream is destroyed at the end of this statement, which closes the file, so
    // the text is on disk before the plug-in looks for it.
    std::ofstream(bogus.path() / PartnerPluginName) << "not a library";
    EXPECT_FALSE(PartnerPlugin({bogus.path()}).Usable());
}

TEST(PartnerPluginTest, SearchPathIsAnAbsolutePluginFolderThenTheProgramsLibFolder)
{
    auto with = [](const char* folder) {
        return [folder](const char* name) -> const char* {
            return std::string(name) == "VELDA_PLUGIN_DIR" ? folder : nullptr;
        };
    };
    const std::filesystem::path program = "/tmp/velda-nowhere/bin/velda";
    // The lib folder is found by going from the program file up past bin. The trailing slash
    // matters in this comparison, because std::filesystem treats "/opt/plugins/" and
    // "/opt/plugins" as different paths.
    EXPECT_EQ(PluginSearchFolders(program, with("/opt/plugins/")),
              (std::vector<std::filesystem::path>{"/opt/plugins/", "/tmp/velda-nowhere/lib"}));
    EXPECT_EQ(PluginSearchFolders(program, with("plugins")),
              (std::vector<std::filesystem::path>{"/tmp/velda-nowhere/lib"}))
        << "a relative folder names no fixed place and is not searched";
    // An empty value is treated like a relative one: it adds no folder, and only lib remains.
    EXPECT_EQ(PluginSearchFolders(program, with("")), (std::vector<std::filesystem::path>{"/tmp/velda-nowhere/lib"}));
}

// Rows() and some WHERE texts below spell these ids or unit numbers out, so they must change
// together.
constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

// Gives each test its own works database and services bound to the fixture's members. Tests steer
// a module by changing us and hours, which the services read through a pointer and a callback,
// even after the module is built.
class VesksedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services.usUnits = &us;
        services = StandInServices(services);
        // These two are set after StandInServices, so they hold whatever that call filled in.
        services.elapsedHours = [this] { return hours; };
        services.ambientTemperature = [] { return 12.5f; };
    }

    // Counts the rows of works 3 over all its runs. The extra condition is pasted straight on, so
    // it has to begin with " AND ".
    int Rows(const std::string& table, const std::string& where = "")
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = 3" + where);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // Writes units and run data in one transaction. If a write throws, the commit is not reached
    // and SQLite::Transaction rolls the others back.
    void Save(VESKSED& m)
    {
        SQLite::Transaction transaction(*db);
        m.WriteUnits(Works);
        m.WriteRunData(Works, TheRun);
        transaction.commit();
    }

    // Members are destroyed in reverse order, so with the folder declared before db the connection
    // closes before the folder object goes.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    ProgramState state;
    bool us = false;
    double hours = 0;
    UnitServices services;
};

TEST_F(VesksedTest, ThePaletteOffersTheTankOnlyWithAnAnsweringPluginAndItsTable)
{
    UnitModuleRegistry registry;
    EXPECT_FALSE(PartnerSettlerOffered(registry)) << "no module";
    // The registry takes over the module, but its services still point at this fixture's database,
    // so the later DROP TABLE reaches it.
    registry.Add(std::make_unique<VESKSED>(services, PluginIn(VESK_ANSWERING_FOLDER)));
    EXPECT_TRUE(PartnerSettlerOffered(registry));
    // With the table still present, the plug-in alone decides here: one library answers -1, and
    // the other module has no plug-in object.
    EXPECT_FALSE(VESKSED(services, PluginIn(VESK_DELIVERED_FOLDER)).PluginAvailable());
    EXPECT_FALSE(VESKSED(services, nullptr).PluginAvailable());
    // The same registered module was offered a moment ago, so the table must be looked for at each
    // question and not remembered.
    db->exec("DROP TABLE VESKSEDTank");
    EXPECT_FALSE(PartnerSettlerOffered(registry)) << "a works database without the table";
    // A works of an older database reads as one without partner tanks.
    VESKSED older(services, PluginIn(VESK_ANSWERING_FOLDER));
    // A missing table reads as success with no units, not as an error that would stop the works
    // from opening.
    EXPECT_EQ(older.ReadUnits(Works), 0);
    EXPECT_EQ(older.UnitCount(), 0);
    // No open works database: not offered, and nothing fails.
    UnitServices closed = StandInServices();
    EXPECT_FALSE(VESKSED(closed, PluginIn(VESK_ANSWERING_FOLDER)).PluginAvailable());
}

TEST_F(VesksedTest, SlicesOfThreeStagesTheRowInForceAndTheDoseOfTheControlMode)
{
    // A null plug-in is enough here, since packing, unpacking and the pre-run check do not ask for
    // it.
    VESKSED module(StandInServices(), nullptr);
    R first = Tank(1, 3);
    // The first tank runs under Control 1 and the second keeps Control 0, so one packing shows
    // both choices of dose.
    first.process.Control = 1;
    first.ExtraState[StartSlot] = 9;
    // Index 74 is the last of a stage's 75 values. Put in the last stage, it shows whether the
    // stride from stage to stage is right.
    first.stages.At(3, StartSlot).Values[74] = 7;
    first.operation.rows.clear();
    for (int r = 0; r < 3; ++r) {
        VeskOperationRow row;
        row.TimeIndex = static_cast<std::int16_t>(r);
        row.Hours = 10.0f * static_cast<float>(r);
        // Each column starts from its own number, 4, 10, 20 or 30, so a value packed into the
        // wrong slot is seen at once.
        row.SludgePercTs = static_cast<float>(4 + r);
        row.Dose = static_cast<float>(10 + r);
        row.DoseRate = static_cast<float>(20 + r);
        row.Setpoint = static_cast<float>(30 + r);
        first.operation.rows.push_back(row);
    }
    module.Units().Append(first);
    // Standing between two live tanks, the deleted one shows that skipping it leaves no gap in the
    // table or the states.
    R deleted = Tank(2, 2);
    deleted.Deleted = FlagTrue;
    module.Units().Append(deleted);
    R second = Tank(3, 2);
    second.operation.rows[0].DoseRate = 6;
    second.operation.rows[0].Setpoint = 8;
    module.Units().Append(second);

    EngineArrays arrays;
    EnginePass pass(arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link - 20);
    };
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    ASSERT_EQ(arrays.processCount, 2) << "the deleted unit has no entry";
    const auto& one = arrays.processTable[0].fields;
    const auto& two = arrays.processTable[1].fields;
    EXPECT_EQ(one[10], 4101);
    // The three links fill fields 0, 3 and 4, and fields 1, 2 and 5 stay 0 because the tank has no
    // links for them.
    EXPECT_EQ((std::vector<std::int32_t>{one[0], one[1], one[2], one[3], one[4], one[5]}),
              (std::vector<std::int32_t>{1, 0, 0, 2, 3, 0}));
    // A stage takes 75 values and a temperature. Three stages and the extra state make 3 x 76 + 1
    // = 229, so the second tank starts at 230, counting from one.
    EXPECT_EQ(two[8], 1 + 229) << "3 x 76 + 1 states before it";
    EXPECT_EQ(two[6], 1 + 18);
    // The second tank has two stages and adds 2 x 76 + 1 = 153, which makes 382.
    EXPECT_EQ(arrays.states.count, 229 + 153);
    EXPECT_DOUBLE_EQ(arrays.states.values[228], 9) << "the extra state after the stages";
    // Stages 1 and 2 fill indexes 0 to 151, so stage 3 starts at 152 and its last value is at 226.
    EXPECT_DOUBLE_EQ(arrays.states.values[2 * 76 + 74], 7) << "stage 3's value 75";
    EXPECT_DOUBLE_EQ(arrays.states.values[75], 15) << "the temperature closes a stage";
    // Stages, area and volume come first, then the tank's defaults. Float literals are used where
    // the stored float has no exact decimal, as 7.2f widened is not 7.2.
    EXPECT_EQ(
        std::vector<double>(arrays.parameters.values.begin(), arrays.parameters.values.begin() + 18),
        (std::vector<double>{3, 50, 150, 7.2f, 1.3f, 0, 0.6f, 0.75f, 0.75f, 0.75f, 1.05f, 0, 0, 1, 1, 0, 100, 0.5f}));

    // A row is in force from exactly its own hour: 9.99 h still uses row 0, 10.0 h uses row 1, and
    // 25 h stays on the last row.
    for (const auto& [at, row] : {std::pair{9.99, 0}, std::pair{10.0, 1}, std::pair{25.0, 2}}) {
        // Packing appends at these counts, so without the reset the second time would end at 100
        // values instead of 50.
        arrays.processCount = 0;
        arrays.operation.count = 0;
        pass.simulatedHours = at;
        ASSERT_EQ(module.PackOperation(pass), 0);
        ASSERT_EQ(arrays.operation.count, 50) << "25 values a unit";
        const auto& v = arrays.operation.values;
        EXPECT_DOUBLE_EQ(v[0], 4 + row) << at;
        EXPECT_DOUBLE_EQ(v[1], 300);
        EXPECT_DOUBLE_EQ(v[3], 1) << "Type";
        EXPECT_DOUBLE_EQ(v[4], 1) << "Control";
        EXPECT_DOUBLE_EQ(v[7], 0.9) << "VESK13 first";
        EXPECT_DOUBLE_EQ(v[10], 0.4912);
        // Slot 23 carries the dose under Control 1 and the dose rate under Control 0, while slot
        // 24 is the setpoint in both. The second tank's slots lie 25 further on, at 48 and 49.
        EXPECT_DOUBLE_EQ(v[23], 10 + row) << "Control 1: the dose";
        EXPECT_DOUBLE_EQ(v[24], 30 + row) << "always the setpoint";
        EXPECT_DOUBLE_EQ(v[25 + 23], 6) << "Control 0: the dose rate";
        EXPECT_DOUBLE_EQ(v[25 + 24], 8);
    }

    // A unit whose run held no schedule rows packs the reset row.
    module.Units().At(1).operation.rows.clear();
    arrays.processCount = 0;
    arrays.operation.count = 0;
    ASSERT_EQ(module.PackOperation(pass), 0);
    // These are the default row's 5, 300 and 100. The cleared rows had sludge values of 4 to 6 at
    // other hours, but turbidity and conductivity were the defaults already.
    EXPECT_DOUBLE_EQ(arrays.operation.values[0], 5);
    EXPECT_DOUBLE_EQ(arrays.operation.values[1], 300);
    EXPECT_DOUBLE_EQ(arrays.operation.values[2], 100);

    // Unpacking fills the end state, the extra state last.
    arrays.states.values[228] = 4;
    // Stage 2 starts at index 76, so this is its value at index 7, which must come back in
    // Values[7] of that stage.
    arrays.states.values[76 + 7] = 5;
    // Unpacking walks the arrays from the front and moves these counts along, so they restart at
    // 0.
    arrays.states.count = 0;
    arrays.outputs.count = 0;
    ASSERT_EQ(module.UnpackResults(pass), 0);
    EXPECT_FLOAT_EQ(module.Units().At(1).ExtraState[EndSlot], 4);
    EXPECT_FLOAT_EQ(module.Units().At(1).stages.At(2, EndSlot).Values[7], 5);
    // The start slot keeps its 9, so unpacking does not disturb what the run began with.
    EXPECT_FLOAT_EQ(module.Units().At(1).ExtraState[StartSlot], 9);

    // An unknown model is refused; the check names the fault of the last failing unit.
    module.Units().At(3).Model = 2;
    // The object is assigned in place, so pass still refers to it. The references one and two
    // point into the old table and must not be read after this.
    arrays = EngineArrays{};
    EXPECT_EQ(module.RegisterProcesses(pass), 32101);
    struct Check {
        const char* what;
        std::function<void(R&)> change;
        MessageNumber expected;
    };
    // The volume case keeps its area and the link case keeps both, so each number comes from the
    // one thing changed.
    const Check checks[] = {
        {"passes", [](R&) {}, 0},
        {"no area", [](R& u) { u.Area = 0; }, 12538},
        {"no volume", [](R& u) { u.Volume = 0; }, 12539},
        {"no sludge link", [](R& u) { u.LinkIDs[vesk_link::Sludge] = 0; }, 12540},
    };
    for (const Check& c : checks) {
        VESKSED checked(StandInServices(), nullptr);
        R unit = Tank(1, 2);
        c.change(unit);
        checked.Units().Append(unit);
        EXPECT_EQ(checked.CheckConnections(), c.expected) << c.what;
    }
}

TEST_F(VesksedTest, RowsReadBackCalibrationLandsInItsColumnsAndDeletesNeedNoPlugin)
{
    // This library is found but answers -1, so the writes, reads and deletes below all run on a
    // module whose plug-in is not usable.
    auto delivered = PluginIn(VESK_DELIVERED_FOLDER);
    VESKSED module(services, delivered);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module.NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "VESKSED tank 1");
    R& made = module.Units().At(1);
    EXPECT_EQ(made.NumberOfStages, 2);
    // The ambient 12.5 from the services reaches the last stage's end slot, not just the first
    // stage's start.
    EXPECT_FLOAT_EQ(made.stages.At(2, EndSlot).Temperature, 12.5f);
    ASSERT_EQ(made.operation.rows.size(), 1u);
    EXPECT_FLOAT_EQ(made.operation.rows[0].SludgePercTs, 5);
    EXPECT_FLOAT_EQ(made.operation.rows[0].Turbidity, 300);
    EXPECT_FLOAT_EQ(made.operation.rows[0].Conductivity, 100);
    // Values are spread over different stages and slots, so a mix-up of stage, slot or extra state
    // would show when they are read back.
    made.Area = 40;
    made.Volume = 120;
    made.LinkIDs = {4, 5, 6};
    made.stages.At(2, StartSlot).Values[3] = 11;
    made.stages.At(1, EndSlot).Temperature = 19;
    made.ExtraState = {2, 3};
    // The last argument changes the form of the name: 0 gave "VESKSED tank 1" and 1 gives "VESKSED
    // 2". Later lines fetch tank 1 again instead of using made, so they do not rely on records
    // staying in place when a unit is added.
    ASSERT_TRUE(module.NewUnit(Works, id, name, 1));
    EXPECT_EQ(name, "VESKSED 2");
    Save(module);
    // One set holds 2 x 76 + 1 = 153 values, and there is a set for the start and one for the end.
    EXPECT_EQ(Rows("VESKSEDTankInitial", " AND VESKSEDTankID = 1"), 306) << "2 sets of 2 x 76 + 1";
    EXPECT_EQ(Rows("VESKSEDTankCalibSwg"), 0) << "default calibration writes no row";

    // The dialog's first coefficient goes to VESK13, its second to VESK1.
    module.Units().At(1).sewage.Coefficients[0] = 0.25;
    // The coefficient was set directly in the record, so its flag has to be cleared by hand. With
    // the flag still set, the table would get no row for this tank.
    module.Units().At(1).CalibSwgDefault = FlagFalse;
    std::string text = "0.55";
    // Goes through the parameter interface instead, which clears both flags of tank 2 by itself.
    module.SetParameterText(2, 0, 9, text, false);
    EXPECT_EQ(module.Units().At(2).CalibUnitDefault, FlagFalse) << "any number clears both flags";
    Save(module);
    {
        SQLite::Statement swg(*db, "SELECT VESK13, VESK1 FROM VESKSEDTankCalibSwg WHERE VESKSEDTankID = 1");
        ASSERT_TRUE(swg.executeStep());
        // The 0.25 must be in VESK13 alone, with VESK1 still at its default of 0.9. This catches
        // coefficients written in plain number order.
        EXPECT_DOUBLE_EQ(swg.getColumn(0).getDouble(), 0.25);
        EXPECT_DOUBLE_EQ(swg.getColumn(1).getDouble(), 0.9);
    }
    // Only tank 2 had its unit flag cleared, so there is one row here. The other table has two,
    // one for tank 1 and one for tank 2.
    EXPECT_EQ(Rows("VESKSEDTankCalibUnit"), 1);
    EXPECT_EQ(Rows("VESKSEDTankCalibSwg"), 2);

    VESKSED reopened(services, delivered);
    ASSERT_EQ(reopened.ReadUnits(Works), 0);
    // The reset comes between the units and the run data: it needs the units in memory, and after
    // the read it could undo what was loaded.
    ASSERT_EQ(reopened.ResetRunData(), 0);
    ASSERT_EQ(reopened.ReadRunData(Works, TheRun), 0);
    const R& back = reopened.Units().At(1);
    EXPECT_FLOAT_EQ(back.Area, 40);
    EXPECT_EQ(back.LinkIDs, (std::array<LinkId, 3>{4, 5, 6}));
    EXPECT_FLOAT_EQ(back.stages.At(2, StartSlot).Values[3], 11);
    EXPECT_FLOAT_EQ(back.stages.At(1, EndSlot).Temperature, 19);
    EXPECT_EQ(back.ExtraState, (std::array<float, 2>{2, 3}));
    EXPECT_DOUBLE_EQ(back.sewage.Coefficients[0], 0.25);
    EXPECT_EQ(back.CalibSwgDefault, FlagFalse);
    // Up to here the start slot held its own stored values, such as 2 for the extra state. This
    // call puts the end values over them, so it becomes 3.
    ASSERT_EQ(reopened.ReadEndState(Works, TheRun), 0);
    EXPECT_FLOAT_EQ(reopened.Units().At(1).stages.At(1, StartSlot).Temperature, 19) << "warm start";
    EXPECT_FLOAT_EQ(reopened.Units().At(1).ExtraState[StartSlot], 3);

    // Without the plug-in the run's and the works' rows go all the same: none
    // would come back as units once it is installed.
    reopened.DeleteRunData(Works, TheRun);
    EXPECT_EQ(Rows("VESKSEDTankInitial"), 0);
    // Calibration belongs to a run, so it goes with the run's delete, while the units stay until
    // the works is deleted.
    EXPECT_EQ(Rows("VESKSEDTankCalibSwg"), 0);
    EXPECT_EQ(Rows("VESKSEDTank"), 2) << "a run's delete keeps the units";
    reopened.DeleteWorksData(Works);
    for (const char* table : {"VESKSEDTank", "VESKSEDTankOperation", "VESKSEDTankCalibSwg", "VESKSEDTankCalibUnit"})
        EXPECT_EQ(Rows(table), 0) << table;
    // A module with a usable plug-in now reads the same works and must find nothing, so no tank
    // left behind can reappear.
    VESKSED installed(services, PluginIn(VESK_ANSWERING_FOLDER));
    ASSERT_EQ(installed.ReadUnits(Works), 0);
    EXPECT_EQ(installed.UnitCount(), 0);
    // A works database without the tables has nothing to delete, and deleting fails nothing.
    for (const char* table :
         {"VESKSEDTank", "VESKSEDTankOperation", "VESKSEDTankInitial", "VESKSEDTankCalibSwg", "VESKSEDTankCalibUnit"})
        db->exec(std::string("DROP TABLE ") + table);
    // Both deletes must pass over tables that are gone, because a works database may have been
    // made without them.
    EXPECT_NO_THROW(installed.DeleteRunData(Works, TheRun));
    EXPECT_NO_THROW(installed.DeleteWorksData(Works));
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 4100"), 0);
}

TEST_F(VesksedTest, ResultsLinesInTheListFormAndNamedValuesComparedExactly)
{
    // The services point at this flag, so temperatures are written in degrees Fahrenheit.
    us = true;
    std::ostringstream file;
    // Results go to a string in memory instead of a file. The callback returns the address of the
    // local stream, which must outlive the module's writes.
    services.resultsFile = [&file](std::int16_t) -> std::ostream* { return &file; };
    VESKSED module(services, nullptr);
    R unit = Tank(1, 3);
    for (int s = 1; s <= 3; ++s) {
        VeskStageState& state = unit.stages.At(s, EndSlot);
        state.Values[0] = 0.5f;
        // Value 7 is 10, 20 or 30 by stage, so each line can be matched to its stage and the named
        // value below to stage 2.
        state.Values[7] = 10.0f * static_cast<float>(s);
        state.Values[8] = -2;
        state.Temperature = 20;
    }
    unit.ResultsFileNumber = 1;
    module.Units().Append(unit);
    // This tank has another model and adds no line of its own, so the count at the end stays at
    // the first tank's three.
    R other = Tank(2, 1);
    other.Model = 2;
    module.Units().Append(other);
    hours = 1.5;
    ASSERT_EQ(module.WriteResultsLine(EndSlot), 0);
    std::istringstream lines(file.str());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        ASSERT_FALSE(line.empty());
        // getline removes the line feed, so a carriage return left at the end shows that lines end
        // in both characters.
        EXPECT_EQ(line.back(), '\r');
        std::size_t items = 1;
        // Counts separators and adds one: hours, stage, 75 values and the temperature make 78
        // items. The search goes on two characters further, past the separator just found.
        for (std::size_t at = line.find(", "); at != std::string::npos; at = line.find(", ", at + 2))
            ++items;
        EXPECT_EQ(items, 78u) << "hours, stage, 75 values and the temperature";
        // rfind from position 0 tests only the start of the line. A positive number has a blank on
        // each side, and 0.5 is written without its leading zero.
        EXPECT_EQ(line.rfind(" 1.5 ,  " + std::to_string(count) + " ,  .5 ", 0), 0u) << line.substr(0, 20);
        EXPECT_NE(line.find(", -2 ,"), std::string::npos) << "no blank before a negative value";
        EXPECT_NE(line.find(", " +
                            std::string(count == 1   ? " 10 "
                                        : count == 2 ? " 20 "
                                                     : " 30 ") +
                            ","),
                  std::string::npos);
        // 20 x 9 / 5 + 32 = 68. The seven characters are the comma, two blanks, the two digits, a
        // blank and the carriage return.
        EXPECT_EQ(line.substr(line.size() - 7), ",  68 \r") << "20 degrees C in degrees F";
    }
    EXPECT_EQ(count, 3);

    // Value 7 of stage 2 at the end of the step, given as text.
    EXPECT_EQ(module.GetNamedValue(1, 2, "AMMONIA"), "20");
    // An unknown name answers -999, and a wrong case counts as unknown. A tank of another model
    // answers 0 instead, even for a known name.
    EXPECT_EQ(module.GetNamedValue(1, 2, "ammonia"), "-999") << "names are compared exactly";
    EXPECT_EQ(module.GetNamedValue(1, 2, "DO"), "-999");
    EXPECT_EQ(module.GetNamedValue(2, 1, "AMMONIA"), "0") << "another model gives 0";
    // The sum stays at 20 and does not become 18, so the -2 in value 9 is not counted in.
    EXPECT_EQ(std::get<std::string>(module.GetParameter(1, 2, 9)), "20")
        << "Kjeldahl nitrogen without the nitrate (-2) of value 9";
    EXPECT_TRUE(module.Offers(UnitRole::CostParameters));
    TempFolder costs;
    std::string rows;
    // The eight rows differ only in their number, so the result does not hang on which of them the
    // cost routine picks.
    for (int r = 1; r <= 8; ++r)
        rows += std::to_string(r) + " 1 5000 30 1 0 0\n";
    std::ofstream(costs.path() / "costs.dat") << rows;
    // Costing() is shared by the whole program. Forgetting before and after keeps figures read
    // earlier out of this test and this test's figures out of later ones.
    Costing().Forget();
    Costing().SetProgramFolder(costs.path());
    float cost = 0;
    module.CostParameters(1, 0, cost);
    float expected = 0;
    // The expected cost comes from the primary tank routine with the same size. Volume comes
    // before area in its arguments.
    PrimaryTankCost(0, expected, 150, 50);
    Costing().Forget();
    // Guards the comparison that follows, which would also hold if both costs were 0.
    EXPECT_GT(cost, 5000);
    EXPECT_FLOAT_EQ(cost, expected) << "costed as a primary tank";
}

TEST_F(VesksedTest, ShippedDialogsCarryTheItemsAndTheGridOpensTheDoseColumnOfTheControlMode)
{
    auto dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
    dialogs->OpenCursors();
    // The reader uses the open dialog database by reference, so dialogs must outlive the modules
    // made here.
    services.readDialogItems = [&dialogs](std::int16_t owner, std::int16_t number, DialogItems& items) {
        return ReadDialogItems(*dialogs, owner, number, items);
    };
    DialogItems gridItems;
    std::function<void(DialogTable&)> fill;
    std::vector<MessageNumber> messages;
    // Plays the user at the grid: keeps the items for later checks, lets fill edit the cells and
    // answers 1 to accept. It calls fill through a reference, so a test must set fill before a
    // grid opens; calling an empty std::function throws.
    services.showGrid = [&](const std::string&, const DialogItems& items, std::vector<std::string>& rows,
                            DialogTable& table, std::int16_t, bool) -> std::int16_t {
        gridItems = items;
        EXPECT_EQ(rows.size(), 1001u);
        fill(table);
        return 1;
    };
    services.showMessage = [&messages](MessageNumber n) {
        messages.push_back(n);
        return 1;
    };
    std::function<void(DialogValues&)> edit;
    DialogItems dialogItems;
    // The same for dialogs: edit changes the values, and dialogItems is stored first because edit
    // looks up its texts there.
    services.showDialog = [&](const std::string&, const DialogItems& items, DialogValues& values, std::int16_t,
                              std::int16_t, std::int16_t, bool) -> std::int16_t {
        dialogItems = items;
        edit(values);
        return 1;
    };
    VESKSED module(services, nullptr);
    // Item counts by dialog number. The 76 are a stage's 75 values and its temperature, and the 7
    // are the columns of the schedule grid.
    for (const auto& [number, items] : {std::pair{0, 4u}, std::pair{10, 7u}, std::pair{20, 76u}, std::pair{30, 22u},
                                        std::pair{40, 13u}, std::pair{50, 3u}})
        EXPECT_EQ(module.Items(4100, static_cast<std::int16_t>(number)).size(), items) << "dialog " << number;

    R unit = Tank(1, 2);
    unit.process.Control = 1;
    module.Units().Append(unit);
    fill = [](DialogTable& table) {
        // Blanks the whole second row before giving it an hour, so the row shows what empty cells
        // turn into. The third row's 10 h comes before 12 h and breaks the time order.
        for (std::size_t c = 0; c < table[0].size(); ++c)
            table[1][c] = DialogValue(std::string());
        table[1][0] = DialogValue(12.0);
        table[2][0] = DialogValue(10.0);
    };
    ASSERT_EQ(module.EditOperation(1), FlagTrue);
    ASSERT_EQ(gridItems.size(), 7u);
    // Items 4 to 6 are the dose, the dose rate and the setpoint. Only the one that the control
    // mode uses can be edited.
    EXPECT_EQ((std::vector<bool>{gridItems[4].ItemEnabled, gridItems[5].ItemEnabled, gridItems[6].ItemEnabled}),
              (std::vector<bool>{true, false, false}))
        << "Control 1: only the dose";
    EXPECT_EQ(messages, std::vector<MessageNumber>{32200}) << "10 h after 12 h is dropped";
    const auto& rows = module.Units().At(1).operation.rows;
    // The untouched first row and the one at 12 h remain.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows[1].Hours, 12);
    // An empty sludge cell falls back to the default 5, while an empty turbidity becomes 0 and not
    // its default of 300.
    EXPECT_FLOAT_EQ(rows[1].SludgePercTs, 5) << "a blank sludge cell";
    EXPECT_FLOAT_EQ(rows[1].Turbidity, 0);
    EXPECT_FLOAT_EQ(rows[1].Setpoint, 0);

    // The second Control value stores Control 1, and then Ideal is 0 whatever was shown.
    edit = [&dialogItems](DialogValues& values) {
        // A fatal check in a lambda leaves only the lambda, and it needs one that returns nothing.
        // The module code that called it carries on.
        ASSERT_EQ(values.size(), 13u);
        // Values are counted from zero and items from one, so values[3] takes its text from item
        // 4. The second text allowed there is stored as 1.
        values[3] = DialogValue(AllowableText(dialogItems, 4, 2));
        values[6] = DialogValue(AllowableText(dialogItems, 7, 2));
    };
    ASSERT_EQ(module.EditCalibUnit(1), FlagTrue);
    EXPECT_EQ(module.Units().At(1).process.Control, 1);
    EXPECT_EQ(module.Units().At(1).process.Ideal, 0);
    EXPECT_EQ(module.Units().At(1).CalibUnitDefault, FlagFalse);
    edit = [&dialogItems](DialogValues& values) {
        values[3] = DialogValue(AllowableText(dialogItems, 4, 3));
        values[6] = DialogValue(AllowableText(dialogItems, 7, 2));
    };
    ASSERT_EQ(module.EditCalibUnit(1), FlagTrue);
    // The third text stores Control 2, and now the choice for Ideal is kept: its second text is
    // stored as 2, so that number is not the text's position less one.
    EXPECT_EQ(module.Units().At(1).process.Control, 2);
    EXPECT_EQ(module.Units().At(1).process.Ideal, 2);

    // The initial grid: one row a stage, 75 values and the temperature in the units shown.
    us = true;
    fill = [](DialogTable& table) {
        ASSERT_EQ(table.size(), 2u);
        ASSERT_EQ(table[1].size(), 76u);
        // The second row is stage 2 and the last column its temperature. 68 is typed in Fahrenheit
        // and must be stored as 20 degrees C.
        table[1][75] = DialogValue(68.0);
        table[1][7] = DialogValue(3.0);
    };
    services.showGrid = [&fill](const std::string& title, const DialogItems&, std::vector<std::string>& rows,
                                DialogTable& table, std::int16_t, bool) -> std::int16_t {
        EXPECT_EQ(title, "Edit VESKSED tank initial data");
        EXPECT_EQ(rows, (std::vector<std::string>{"Stage1", "Stage2"}));
        fill(table);
        return 1;
    };
    VESKSED edited(services, nullptr);
    edited.Units().Append(Tank(1, 2));
    ASSERT_EQ(edited.EditInitial(1), FlagTrue);
    EXPECT_NEAR(edited.Units().At(1).stages.At(2, StartSlot).Temperature, 20, 1e-4);
    EXPECT_FLOAT_EQ(edited.Units().At(1).stages.At(2, StartSlot).Values[7], 3);
}

// The engine run: an influent to the tank, its effluent and sludge.
constexpr int StreamLength = 93;
constexpr double FeedFlow = 100;

// Runs the tank for 48 hours on a constant feed. Solids going out match those coming in only once
// the tank has stopped storing them, so a much shorter run could miss the balance.
TEST_F(VesksedTest, ATankRunByTheEngineConservesWaterAndSolidsAtSteadyState)
{
    VESKSED module(StandInServices(), nullptr);
    module.Units().Append(Tank(1, 2));
    ASSERT_EQ(module.CheckConnections(), 0);

    EngineArrays arrays;
    EnginePass pass(arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link - 20);
    };
    const std::vector<double> ambient = {1.0, 45000.25, 44927.0, 0.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0};
    // The ambient unit is registered first and is process 1, with the tank as process 2. The fixed
    // order list below relies on this.
    RegisterUnit(pass, 0, 0, {}, {}, VELDA_MODEL_AMBIENT, ambient, {}, {});
    ASSERT_EQ(module.RegisterProcesses(pass), 0);

    std::vector<double> streams(3 * StreamLength, 0.0);
    std::vector<std::int32_t> feeds = {1, 1, 1};
    std::vector<double> influent(2 * StreamLength, 0.0);
    // Two equal records keep the feed steady, with 150 + 50 = 200 of solids at a flow of 100.
    for (int record = 0; record < 2; ++record) {
        double* r = influent.data() + record * StreamLength;
        r[VELDA_SR_FLOW - 1] = FeedFlow;
        r[VELDA_SR_TEMPERATURE - 1] = 14;
        r[VELDA_SR_SOL_BOD - 1] = 50;
        r[VELDA_SR_PART_BOD - 1] = 100;
        r[VELDA_SR_VOL_S - 1] = 150;
        r[VELDA_SR_NON_VOL_S - 1] = 50;
        r[VELDA_SR_SOL_NH3 - 1] = 20;
    }
    std::int32_t integerControl[6] = {0, -1, 0, 0, 0, 10};
    std::vector<double> realControl(211, 0.0);
    double t = 0;
    for (int interval = 0; interval < 48; ++interval) {
        // Operation is packed again for each hour. Packing appends, so both counts start from 0.
        arrays.processCount = 0;
        arrays.operation.count = 0;
        pass.simulatedHours = t;
        // The ambient unit has no operation values, but it is packed first to keep the tank in
        // step with its own table entry.
        PackUnitOperation(pass, {});
        ASSERT_EQ(module.PackOperation(pass), 0);
        std::vector<std::int32_t> table;
        for (const auto& record : arrays.processTable)
            table.insert(table.end(), record.fields.begin(), record.fields.end());
        std::vector<std::int32_t> order = {1, 2};
        std::vector<double> states = arrays.states.values;
        // A spare element past the counted states. It is not in ny and is not copied back below.
        states.push_back(0);
        double t0 = t, t1 = t + 1;
        std::int32_t np = arrays.processCount, ns = 3, nf = 1, ny = arrays.states.count, no = arrays.outputs.count,
                     npar = arrays.parameters.count, nop = arrays.operation.count,
                     ninf = static_cast<std::int32_t>(influent.size());
        // At least one element, so the engine gets a real address even with no outputs.
        arrays.outputs.values.resize(static_cast<std::size_t>(std::max(no, 1)), 0.0);
        K5404(&t0, &t1, &np, &ns, &nf, &ny, &no, &npar, &nop, &ninf, order.data(), table.data(), feeds.data(),
              influent.data(), arrays.parameters.values.data(), arrays.operation.values.data(), streams.data(),
              states.data(), arrays.outputs.values.data(), integerControl, realControl.data());
        ASSERT_EQ(std::abs(integerControl[1]), VELDA_STATUS_SUCCESS) << "interval " << interval;
        // Replaces the status left by the engine. The first call goes in with -1 and each later
        // one with 2.
        integerControl[1] = 2;
        // The new states must be in arrays before UnpackResults reads them, and they are also
        // where the next hour starts.
        std::copy(states.begin(), states.begin() + arrays.states.count, arrays.states.values.begin());
        t = t1;
        // Unpacking walks from the front and brings the counts back up, which the next engine call
        // then uses as array sizes.
        arrays.states.count = 0;
        arrays.outputs.count = 0;
        ASSERT_EQ(module.UnpackResults(pass), 0);
    }
    // Stream and element count from one: stream 3, element 1 is index 186.
    auto value = [&streams](int stream, int element) {
        return streams[static_cast<std::size_t>(StreamLength * (stream - 1) + element - 1)];
    };
    const double qIn = value(1, VELDA_SR_FLOW);
    ASSERT_NEAR(qIn, FeedFlow, 1e-9);
    EXPECT_NEAR(value(2, VELDA_SR_FLOW) + value(3, VELDA_SR_FLOW), qIn, 1e-6 * qIn);
    // Water would also balance if everything left by the effluent, so the sludge draw is checked
    // separately.
    EXPECT_GT(value(3, VELDA_SR_FLOW), 0) << "a sludge draw";
    auto solids = [&value](int s) { return value(s, VELDA_SR_VOL_S) + value(s, VELDA_SR_NON_VOL_S); };
    const double in = qIn * solids(1);
    // The feed brings 100 x 200 = 20000, and effluent and sludge together must carry that to
    // within 0.02.
    EXPECT_NEAR(value(2, VELDA_SR_FLOW) * solids(2) + value(3, VELDA_SR_FLOW) * solids(3), in, 1e-6 * in);
    EXPECT_LT(solids(2), solids(1)) << "the effluent is clarified";
}

}  // namespace
}  // namespace velda::frontend::testing
