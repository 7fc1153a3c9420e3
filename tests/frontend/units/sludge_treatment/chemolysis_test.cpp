// The chemolysis unit: the slices of its three models, the model offered by the
// name dialog, the pre-run check, its tables under their own unit columns (and
// no end rows for the models that reach no state), the warm start, the works'
// industrial components, the calibration list of each model, results files and
// window, and the deleters that pass over a missing table.

#include "frontend/units/sludge_treatment/sludge_tables_fixture.h"

#include "units/sludge_treatment/chemolysis.h"

#include <sstream>

namespace velda::frontend::testing {
namespace {

// Puts units into a CHEMOLYSIS module and follows their data outwards: into the engine arrays, the
// dialogs, the run's database tables and the results file. The fixture's Add and Unit give a
// connected unit with its defaults reset, and each test then changes the fields it is about. The
// engine tests work through PassOn, which answers a link's own ID as its stream number, so links
// 11 and 12 turn up unchanged in the process record. The storage tests write a run, read it into a
// second module and compare the two.
EnginePass PassOn(EngineArrays& arrays)
{
    EnginePass pass(arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link);
    };
    return pass;
}

class ChemolysisTest : public SludgeTablesTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the two answers given below are the last ones put into
        // services.
        SludgeTablesTest::SetUp();
        // Twelve degrees is what a reset stage starts with, so a start temperature of 12 in the
        // tests shows that the defaults were applied.
        services.ambientTemperature = [] { return 12.0f; };
        services.componentName = [](int n) { return "Solvent " + std::to_string(n); };
    }

    // A connected unit of a model and size, with its run defaults. Every unit's
    // run data are reset: make the units first, then take them by their IDs.
    UnitId Add(CHEMOLYSIS& module, std::int16_t model, std::int16_t stages, float volume)
    {
        const UnitId id = New(module);
        ChemolysisRecord& u = *module.Units().Find(id);
        u.Model = model;
        u.NumberOfStages = stages;
        u.Volume = volume;
        // Both links are non-zero because a unit with a zero link fails CheckConnections as
        // unconnected.
        u.LinkIDs = {11, 12};
        // The reset follows the model and the size, so that the defaults are made for the stages
        // just set. EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(module.ResetRunData(), 0);
        return id;
    }
    // For tests with one unit: a second call would reset the run data of the unit whose reference
    // the first call returned.
    ChemolysisRecord& Unit(CHEMOLYSIS& module, std::int16_t model, std::int16_t stages, float volume)
    {
        return *module.Units().Find(Add(module, model, stages, volume));
    }

    // The condition is joined on with AND, so callers pass it bare, as in "PipeLineID = 1".
    int InitialRows(const std::string& where) { return Rows("ChemolysisInitial", " AND " + where); }
};

TEST_F(ChemolysisTest, EachModelPacksElevenParametersAndOnlyTheStagedOneHasStates)
{
    const struct {
        std::int16_t model;
        std::int32_t code;
        // The expected values are written as floats and widened to double, since the comparison is
        // exact: 0.78f widened is not the double 0.78.
        std::vector<double> parameters;
        int states;
    } cases[] = {
        {1, 5001, {0.78f, 0, 0.1f, 0.5f, 0.5f, 0.086f, 0, 0, 0, 0, 0}, 0},
        {2, 5002, {3, 40, 1.1f, 0, 4.6e8f, 8000, 1, 0, 0, 0, 0}, 0},
        {3, 5003, {3, 40, 1.1f, 0, 4.6e8f, 8000, 1, 0, 0, 0, 0}, 3 * 66},
    };
    for (const auto& c : cases) {
        CHEMOLYSIS module(services);
        ChemolysisRecord& u = Unit(module, c.model, 3, 40);
        for (float hours : {24.0f, 36.0f}) {
            ChemolysisRow row;
            // The index is taken before the row is added. The reset leaves one row, so the 24 h
            // row gets index 1 and the 36 h row index 2.
            row.TimeIndex = static_cast<std::int16_t>(u.operation.rows.size());
            row.Hours = hours;
            row.SteamFlow = hours * 10;
            row.SteamPressure = 5;
            row.HClFlow = 0.5f;
            row.HClConc = 2;
            u.operation.rows.push_back(row);
        }
        // Stages count from 1 but Comp from 0. With 66 values a stage, led by temperature and pH,
        // Comp[5] of stage 2 lands at 66 + 2 + 5 = 73.
        u.stages.At(2, StartSlot).Comp[5] = 3000;
        u.stages.At(3, StartSlot).pH = 5.5f;

        EngineArrays arrays;
        EnginePass pass = PassOn(arrays);
        ASSERT_EQ(module.RegisterProcesses(pass), 0) << c.model;
        EXPECT_EQ(arrays.parameters.values, c.parameters) << c.model;
        const ProcessRecord& record = arrays.processTable[0];
        EXPECT_EQ(record.field(process_field::ModelCode), c.code);
        EXPECT_EQ(record.field(process_field::FirstInlet), 11);
        EXPECT_EQ(record.field(process_field::FirstOutlet), 12);
        // An assertion that stops the test, because the state values are indexed just below.
        ASSERT_EQ(arrays.states.count, c.states) << c.model;
        if (c.states > 0) {
            EXPECT_FLOAT_EQ(static_cast<float>(arrays.states.values[0]), 12) << "stage 1 at the ambient temperature";
            EXPECT_EQ(arrays.states.values[1], 7) << "pH";
            EXPECT_EQ(arrays.states.values[66 + 2 + 5], 3000) << "stage 2, Comp6";
            EXPECT_FLOAT_EQ(static_cast<float>(arrays.states.values[2 * 66 + 1]), 5.5f);
        }
        // The operation row in force: the reset row until 24 h, then the 24 h row.
        const struct {
            double hours;
            double steam;
        } inForce[] = {{23.5, 0}, {24, 240}, {40, 360}};
        for (const auto& f : inForce) {
            // The counts go back to zero so that each hour is packed from the front and gives
            // exactly four values, with the steam flow at position 0.
            arrays.processCount = 0;
            arrays.operation.count = 0;
            pass.simulatedHours = f.hours;
            ASSERT_EQ(module.PackOperation(pass), 0);
            ASSERT_EQ(arrays.operation.count, 4);
            EXPECT_EQ(arrays.operation.values[0], f.steam) << f.hours;
        }
        // The arrays still hold the pack for 40 h, the last hour of the loop. Only the first four
        // values are compared, as the store may be longer than its count.
        EXPECT_EQ(std::vector<double>(arrays.operation.values.begin(), arrays.operation.values.begin() + 4),
                  (std::vector<double>{360, 5, 0.5, 2}));
    }
    // A model beyond the three stops the pass.
    CHEMOLYSIS module(services);
    Unit(module, 4, 1, 10);
    EngineArrays arrays;
    EnginePass pass = PassOn(arrays);
    EXPECT_EQ(module.RegisterProcesses(pass), chemolysis_message::UnknownModel);
}

TEST_F(ChemolysisTest, TheNameDialogOffersTheThreeModelsOnly)
{
    CHEMOLYSIS module(services);
    // With this set, New passes the new unit through the name dialog, which the edit function
    // below answers.
    state.editNewProcess = true;
    std::vector<std::string> offered;
    edit = [this, &offered](DialogValues& v) {
        // A failed ASSERT leaves only this lambda, which must return void for it; the test itself
        // goes on.
        ASSERT_EQ(v.size(), 4u);
        EXPECT_EQ(v[0].text(), "Chemolysis 1");
        EXPECT_EQ(v[1].text(), "Simple");
        EXPECT_EQ(v[2].number(), 0);
        EXPECT_EQ(v[3].number(), 1);
        for (int n = 1; n <= shownItems[1].NumberOfAllowableValues; ++n)
            offered.push_back(AllowableText(shownItems, 2, n));
        v[1] = DialogValue(std::string("Model 8"));  // no such model: the new unit is model 1
        v[2] = DialogValue(25.0);
        v[3] = DialogValue(4.0);
    };
    std::string name;
    const UnitId id = New(module, 0, &name);
    EXPECT_EQ(name, "Chemolysis 1");
    EXPECT_EQ(offered, (std::vector<std::string>{"Simple", "Steady-state hydrolysis", "Staged hydrolysis"}));
    ChemolysisRecord& u = module.Units().At(1);
    EXPECT_EQ(u.Model, 1);
    EXPECT_FLOAT_EQ(u.Volume, 25);
    EXPECT_EQ(u.NumberOfStages, 4);
    EXPECT_FLOAT_EQ(u.stages.At(4, StartSlot).Temperature, 12) << "the defaults cover the stages entered";
    EXPECT_EQ(module.ModelName(3), "Staged hydrolysis");

    // The order matters: an unknown text leaves an existing unit's model as it was, so "Model 8"
    // must still give the 3 chosen just before it. For a new unit the same text gave model 1.
    const struct {
        const char* text;
        std::int16_t model;
    } choices[] = {{"Staged hydrolysis", 3}, {"Model 8", 3}, {"Steady-state hydrolysis", 2}};
    for (const auto& c : choices) {
        edit = [&c](DialogValues& v) { v[1] = DialogValue(std::string(c.text)); };
        std::string tooltip;
        EXPECT_EQ(module.EditStaticData(id, tooltip), FlagTrue);
        EXPECT_EQ(u.Model, c.model) << c.text;
    }
    // A pasted copy starts unconnected.
    u.LinkIDs = {5, 6};
    const UnitId copy = New(module, id, &name);
    EXPECT_EQ(name, "Chemolysis 2");
    EXPECT_EQ(module.Units().Find(copy)->LinkIDs, (std::array<LinkId, 2>{0, 0}));
    EXPECT_EQ(module.Units().Find(copy)->Model, 2);
}

TEST_F(ChemolysisTest, TheHydrolysingModelsNeedAVolumeAndEveryModelItsStreams)
{
    // Model 1 passes with no volume, while models 2 and 3 are refused at zero. The last case has a
    // volume but no outlet link.
    const struct {
        std::int16_t model;
        float volume;
        std::array<LinkId, 2> links;
        MessageNumber verdict;
    } cases[] = {
        {1, 0, {11, 12}, 0},
        {2, 0, {11, 12}, chemolysis_message::NoVolume},
        {3, 0, {11, 12}, chemolysis_message::NoVolume},
        {3, 5, {11, 12}, 0},
        {1, 5, {11, 0}, chemolysis_message::Unconnected},
    };
    for (const auto& c : cases) {
        CHEMOLYSIS module(services);
        ChemolysisRecord& u = Unit(module, c.model, 2, c.volume);
        u.LinkIDs = c.links;
        EXPECT_EQ(module.CheckConnections(), c.verdict) << c.model << " " << c.volume;
        // Marking the unit deleted turns even the refused cases into 0.
        module.MarkDeleted(u.ID, FlagTrue);
        EXPECT_EQ(module.CheckConnections(), 0) << "a deleted unit is not checked";
    }
}

TEST_F(ChemolysisTest, ARunIsStoredUnderTheTablesOwnUnitColumnsAndOnlyTheStagedModelKeepsEndRows)
{
    CHEMOLYSIS module(services);
    const UnitId simpleId = Add(module, 1, 2, 0);
    const UnitId stagedId = Add(module, 3, 3, 30);
    ChemolysisRecord& simple = *module.Units().Find(simpleId);
    ChemolysisRecord& staged = *module.Units().Find(stagedId);
    ChemolysisRow row;
    row.TimeIndex = 1;
    row.Hours = 6;
    row.SteamFlow = 100;
    row.HClConc = 1.5f;
    staged.operation.rows.push_back(row);
    for (int stage = 1; stage <= 3; ++stage) {
        // The values differ by stage (10, 20, 30 at the start and 100, 200, 300 at the end), so a
        // row read into the wrong stage or slot would show.
        staged.stages.At(stage, StartSlot).Comp[63] = 10.0f * stage;
        staged.stages.At(stage, EndSlot).Comp[5] = 100.0f * stage;
    }
    simple.stages.At(1, EndSlot).Comp[5] = 999;  // never reached by model 1: not stored
    staged.calib.k = 2e8f;
    // The calibration row is written only for a unit off its defaults, so without this flag the
    // changed k would not be stored.
    staged.CalibSwgDefault = FlagFalse;
    staged.Report = FlagTrue;
    simple.Report = 0;
    SaveRun(module);

    EXPECT_EQ(Rows("Chemolysis"), 2);
    // The row left by the reset and the one added at 6 h.
    EXPECT_EQ(Rows("ChemolysisOperation", " AND ChemolysisD = " + std::to_string(stagedId)), 2);
    EXPECT_EQ(InitialRows("PipeLineID = " + std::to_string(simpleId)), 2) << "start rows only";
    EXPECT_EQ(InitialRows("PipeLineID = " + std::to_string(simpleId) + " AND StartEndRun = 1"), 0);
    // Three stages, each with a start row and an end row.
    EXPECT_EQ(InitialRows("PipeLineID = " + std::to_string(stagedId)), 6);
    EXPECT_EQ(Rows("ChemolysisCalibSwg"), 1) << "the unit on its defaults writes no row";
    // Both units have a report row whatever their choice; the Report column tells them apart, as
    // the next check shows.
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 5000"), 2);
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 5000 AND Report <> 0"), 1);

    auto back = ReopenRun<CHEMOLYSIS>();
    ASSERT_EQ(back->UnitCount(), 2);
    const ChemolysisRecord& read = *back->Units().Find(stagedId);
    EXPECT_EQ(read.Model, 3);
    EXPECT_EQ(read.NumberOfStages, 3);
    EXPECT_FLOAT_EQ(read.Volume, 30);
    EXPECT_EQ(read.LinkIDs, (std::array<LinkId, 2>{11, 12}));
    ASSERT_EQ(read.operation.rows.size(), 2u);
    EXPECT_FLOAT_EQ(read.operation.rows[1].SteamFlow, 100);
    EXPECT_FLOAT_EQ(read.operation.rows[1].HClConc, 1.5f);
    EXPECT_FLOAT_EQ(read.stages.At(3, StartSlot).Comp[63], 30);
    EXPECT_FLOAT_EQ(read.stages.At(2, EndSlot).Comp[5], 200);
    EXPECT_FLOAT_EQ(read.calib.k, 2e8f);
    EXPECT_EQ(read.CalibSwgDefault, FlagFalse);
    EXPECT_EQ(read.Report, FlagTrue);
    // The simple unit stored no calibration row, so its 0.78 comes from the defaults.
    EXPECT_FLOAT_EQ(back->Units().At(1).calib.eff, 0.78f);

    // A warm start from that run: each end row goes into its own stage of the
    // start block; the simple unit, which has none, starts from its defaults
    // untold.
    auto warm = std::make_unique<CHEMOLYSIS>(services);
    // The units are read first, since the later steps fill the stages and rows of units already
    // present; the reset then lays down the defaults that the end state overwrites.
    ASSERT_EQ(warm->ReadUnits(Works), 0);
    ASSERT_EQ(warm->ResetRunData(), 0);
    ASSERT_EQ(warm->ReadOperationTables(Works, TheRun), 0);
    ASSERT_EQ(warm->ReadEndState(Works, TheRun), 0);
    for (int stage = 1; stage <= 3; ++stage)
        EXPECT_FLOAT_EQ(warm->Units().Find(stagedId)->stages.At(stage, StartSlot).Comp[5], 100.0f * stage) << stage;
    EXPECT_TRUE(messages.empty());

    // Without the staged unit's end rows it is told of once, though the end
    // states are read twice.
    db->exec("DELETE FROM ChemolysisInitial WHERE StartEndRun = 1");
    // The reset clears the start values taken from the earlier warm start, so the 12 degrees
    // checked below are defaults again.
    ASSERT_EQ(warm->ResetRunData(), 0);
    ASSERT_EQ(warm->ReadEndState(Works, TheRun), 0);
    ASSERT_EQ(warm->ReadCalibSwgTables(Works, TheRun), 0);
    ASSERT_EQ(warm->ReadEndState(Works, TheRun), 0);
    EXPECT_EQ(messages, (std::vector<MessageNumber>{chemolysis_message::WarmStartMissing}));
    EXPECT_FLOAT_EQ(warm->Units().Find(stagedId)->stages.At(1, StartSlot).Temperature, 12);
    EXPECT_FLOAT_EQ(warm->Units().Find(stagedId)->calib.k, 2e8f) << "the calibration read between stays";
}

TEST_F(ChemolysisTest, OnlyAWorksWithAStagedUnitUsesTheIndustrialComponents)
{
    EXPECT_EQ(CHEMOLYSIS(services).ReadUnits(Works), 0);
    for (std::int16_t model : {1, 2, 3}) {
        // Each round inserts ID 1 into the same works, so the previous round's row has to go
        // first.
        db->exec("DELETE FROM Chemolysis");
        db->exec("INSERT INTO Chemolysis (WorksID, ID, Name, Model, Volume, "
                 "NumberOfStages, InletLinkID, "
                 "OutletLinkID) VALUES (3, 1, 'C1', " +
                 std::to_string(model) + ", 10, 2, 0, 0)");
        // Put back to false each round, so that a true afterwards can only come from this round's
        // ReadUnits.
        state.compoundsInUse = false;
        CHEMOLYSIS module(services);
        ASSERT_EQ(module.ReadUnits(Works), 0);
        ASSERT_EQ(module.UnitCount(), 1);
        EXPECT_EQ(state.compoundsInUse, model == 3) << model;
    }
    // A works saved before the unit existed has no table: no units and no
    // message.
    db->exec("DROP TABLE Chemolysis");
    CHEMOLYSIS module(services);
    EXPECT_EQ(module.ReadUnits(Works), 0);
    EXPECT_EQ(module.UnitCount(), 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ChemolysisTest, EachModelCalibratesItsOwnFiveValues)
{
    CHEMOLYSIS module(services);
    ChemolysisRecord& u = Unit(module, 1, 1, 10);
    std::vector<double> shown;
    edit = [&shown](DialogValues& v) {
        shown.clear();
        // The values are noted before the first one is changed, so the list holds what the dialog
        // offered. The cast to float lets them match the float literals exactly.
        for (const DialogValue& value : v)
            shown.push_back(static_cast<float>(value.number()));
        v[0] = DialogValue(0.5);
    };
    EXPECT_EQ(module.EditCalibSwg(u.ID), FlagTrue);
    // The second packed parameter, 0 for this model, is not offered: the list goes from 0.78
    // straight to 0.1.
    EXPECT_EQ(shown, (std::vector<double>{0.78f, 0.1f, 0.5f, 0.5f, 0.086f}));
    EXPECT_FLOAT_EQ(u.calib.eff, 0.5f);
    EXPECT_EQ(u.CalibSwgDefault, FlagFalse);
    EXPECT_EQ(helps.back(), 5040);

    u.Model = 2;
    EXPECT_EQ(module.EditCalibSwg(u.ID), FlagTrue);
    // Stage count and volume lead the packed parameters but are left out here; the list starts at
    // the third, 1.1.
    EXPECT_EQ(shown, (std::vector<double>{1.1f, 0, 4.6e8f, 8000, 1}));
    EXPECT_FLOAT_EQ(u.calib.a, 0.5f);
    EXPECT_FLOAT_EQ(u.calib.eff, 0.5f) << "the other model's values stay";
    u.Model = 4;
    // A model beyond the three has no list to edit and answers 0 instead of FlagTrue.
    EXPECT_EQ(module.EditCalibSwg(u.ID), 0);
}

TEST_F(ChemolysisTest, OnlyTheStagedModelWritesAndShowsStageResults)
{
    state.currentWorksId = 3;
    state.currentRunId = 2;
    std::ostringstream file;
    std::vector<std::string> opened;
    services.openResultsFile = [&opened](const std::string& name) {
        opened.push_back(name);
        // The size after adding gives file numbers from 1, which leaves 0 to mean that a unit has
        // no file.
        return static_cast<std::int16_t>(opened.size());
    };
    // Every file number leads to the same stream, so a line written for the simple unit would be
    // counted too.
    services.resultsFile = [&file](std::int16_t) -> std::ostream* { return &file; };
    services.resultsFilePath = [](const std::string& name) { return std::filesystem::path("/results") / name; };
    services.elapsedHours = [] { return 1.5; };
    UnitResultsView view;
    services.showResults = [&view](const UnitResultsView& v) {
        view = v;
        return MessageNumber{0};
    };
    CHEMOLYSIS module(services);
    const UnitId simpleId = Add(module, 1, 1, 0);
    const UnitId stagedId = Add(module, 3, 2, 10);
    ChemolysisRecord& simple = *module.Units().Find(simpleId);
    ChemolysisRecord& staged = *module.Units().Find(stagedId);
    // Both units ask for a report, so it is the model, not this flag, that keeps the simple one
    // without a file.
    simple.Report = FlagTrue;
    staged.Report = FlagTrue;
    staged.stages.At(2, EndSlot).Temperature = 40;
    staged.stages.At(2, EndSlot).pH = 6.5f;

    module.OpenResultsFiles();
    EXPECT_EQ(opened, (std::vector<std::string>{"00302002.CHE"}));
    EXPECT_EQ(simple.ResultsFileNumber, 0);
    ASSERT_EQ(module.WriteResultsLine(EndSlot), 0);
    std::istringstream lines(file.str());
    std::string first, second, more;
    std::getline(lines, first);
    std::getline(lines, second);
    // Two stages make exactly two lines, with no heading line before them.
    EXPECT_FALSE(std::getline(lines, more));
    // Two leading fields and 66 values make 68 fields, hence 67 commas.
    EXPECT_EQ(std::count(second.begin(), second.end(), ','), 67) << "hours, stage, then 66 values";
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the line.
    EXPECT_EQ(second.rfind("1.5, 2, 40, 6.5, ", 0), 0u) << second;

    // Having nothing to show is told through a message; the call itself still answers 0.
    EXPECT_EQ(module.ShowResults(simple.ID), 0);
    EXPECT_EQ(messages, (std::vector<MessageNumber>{chemolysis_message::NoStageResults}));
    EXPECT_EQ(module.ShowResults(staged.ID), 0);
    EXPECT_EQ(view.typeCode, 5000);
    EXPECT_EQ(view.stages, 2);
    EXPECT_EQ(view.file, std::filesystem::path("/results/00302002.CHE"));
    ASSERT_EQ(view.columnNames.size(), 66u);
    EXPECT_EQ(view.columnNames[0], "Temperature (°C)");
    EXPECT_EQ(view.columnNames[1], "pH");
    EXPECT_EQ(view.columnNames[2], "VFA (mg/l)");
    // After temperature and pH, column 46 is Comp[44]; the twenty named components fill columns 46
    // to 65, the last of the 66.
    EXPECT_EQ(view.columnNames[46], "Solvent 1");
    EXPECT_EQ(view.columnNames[65], "Solvent 20");
    us = true;
    EXPECT_EQ(module.ShowResults(staged.ID), 0);
    EXPECT_EQ(view.columnNames[0], "Temperature (°F)");
}

TEST_F(ChemolysisTest, TheDeletersPassOverAMissingTable)
{
    CHEMOLYSIS module(services);
    // Off its defaults, the unit has a calibration row to store before that table is dropped.
    Unit(module, 3, 2, 10).CalibSwgDefault = FlagFalse;
    SaveRun(module);
    db->exec("DROP TABLE ChemolysisCalibSwg");
    EXPECT_NO_THROW(module.DeleteRunData(Works, TheRun));
    EXPECT_EQ(Rows("ChemolysisInitial"), 0) << "the table after the missing one is cleared";
    EXPECT_EQ(Rows("ChemolysisOperation"), 0);
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 5000"), 0);
    // Deleting a run leaves the unit itself, which belongs to the works and goes only with
    // DeleteWorksData.
    EXPECT_EQ(Rows("Chemolysis"), 1);
    EXPECT_NO_THROW(module.DeleteWorksData(Works));
    EXPECT_EQ(Rows("Chemolysis"), 0);
}

}  // namespace
}  // namespace velda::frontend::testing
