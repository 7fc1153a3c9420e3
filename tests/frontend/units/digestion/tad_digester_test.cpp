// The thermophilic aerobic digester: new units and their check, its slices,
// the feed/discharge status in the engine's numbering, the gas-fraction check
// of its process dialog, its parameters by number on a linked unit, its tables
// and a digester run through the built engine library.

#include "frontend/units/digestion/digestion_fixture.h"

#include "frontend/run/engine_pass_fixture.h"
#include "units/digestion/tad_digester.h"

#include <cstdlib>
#include <sstream>

namespace velda::frontend::testing {
namespace {

EnginePass Pass(EngineArrays& arrays)
{
    EnginePass pass(arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link);
    };
    return pass;
}

class TadTest : public DigestionTest {
protected:
    void SetUp() override
    {
        DigestionTest::SetUp();
        services.ambientTemperature = [] { return 12.0f; };
        tad = std::make_unique<TAD>(services);
    }

    UnitId Make()
    {
        UnitId id = 0;
        std::string name;
        EXPECT_TRUE(tad->NewUnit(Works, id, name, 0));
        TADRecord& u = *tad->Units().Find(id);
        u.Volume = 100;
        u.SurfaceArea = 30;
        u.LinkIDs = {1, 2, 0};
        return id;
    }

    std::unique_ptr<TAD> tad;
};

TEST_F(TadTest, ANewDigesterIsCheckedAndPacksItsSlicesInTheEnginesLayout)
{
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(tad->NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "TAD digester 1");
    EXPECT_EQ(tad->CheckConnections(), 32567) << "no area and no volume: the area first";
    TADRecord& u = *tad->Units().Find(id);
    EXPECT_EQ(u.state[StartSlot].At(10), 12.0f) << "the run's ambient temperature";
    u.SurfaceArea = 30;
    EXPECT_EQ(tad->CheckConnections(), 32568);
    u.Volume = 100;
    EXPECT_EQ(tad->CheckConnections(), 32569);
    u.LinkIDs = {1, 2, 0};
    EXPECT_EQ(tad->CheckConnections(), 0);
    UnitId copy = 0;
    ASSERT_TRUE(tad->NewUnit(Works, copy, name, id));
    EXPECT_EQ(name, "TAD 2");
    tad->MarkDeleted(copy, FlagTrue);

    TADRecord& unit = *tad->Units().Find(id);
    unit.state[StartSlot].At(21) = 0.5;  // the holding tank's flow, last of the outputs
    unit.state[StartSlot].At(22) = 0.25;
    TadOperationRow second;
    second.Hours = 10;
    second.AirFlowRate = 40;
    unit.operation.rows.push_back(second);
    EngineArrays arrays;
    EnginePass pass = Pass(arrays);
    ASSERT_EQ(tad->RegisterProcesses(pass), 0);
    EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), 901);
    ASSERT_EQ(arrays.parameters.count, 13);
    EXPECT_EQ(arrays.parameters.values[10], 30) << "the area in slot 11";
    EXPECT_EQ(arrays.parameters.values[11], 1.44e7f);
    EXPECT_EQ(arrays.parameters.values[12], 100) << "the volume in slot 13";
    EXPECT_EQ(arrays.states.count, 20);
    ASSERT_EQ(arrays.outputs.count, 22);
    EXPECT_EQ(arrays.outputs.values[0], 0.25);
    EXPECT_EQ(arrays.outputs.values[21], 0.5);
    for (auto [hours, air] : std::vector<std::pair<double, double>>{{9.99, 0}, {10, 40}, {25, 40}}) {
        arrays.processCount = 0;
        arrays.operation.count = 0;
        pass.simulatedHours = hours;
        ASSERT_EQ(tad->PackOperation(pass), 0);
        ASSERT_EQ(arrays.operation.count, 19);
        EXPECT_EQ(arrays.operation.values[10], air) << hours << " h";
        EXPECT_EQ(arrays.operation.values[16], 24) << "the feed interval";
        EXPECT_EQ(arrays.operation.values[9], 80) << "the oxygen transfer efficiency";
    }

    // Pass 3: the status comes back rounded down and is written in the engine's numbering.
    arrays.states.count = 0;
    arrays.outputs.count = 0;
    arrays.outputs.values[8] = 1.7;  // element 30
    ASSERT_EQ(tad->UnpackResults(pass), 0);
    EXPECT_EQ(unit.state[EndSlot].At(30), 1.0f);
    EXPECT_EQ(unit.state[EndSlot].At(21), 0.5f);
    const std::vector<std::string> items = tad->ResultItems(unit);
    ASSERT_EQ(items.size(), 31u) << "direct feed: no holding-tank values";
    EXPECT_EQ(items[18], "\"Currently discharging\"");
    EXPECT_EQ(TadStatusText(0), "No feed/discharge");
    EXPECT_EQ(TadStatusText(2), "Currently feeding");
    EXPECT_EQ(TadStatusText(3), "Not relevant");
    unit.process.FeedMethod = 2;
    EXPECT_EQ(tad->ResultItems(unit).size(), 42u);
    EXPECT_EQ(tad->ResultTitles(2).size(), 42u);
}

TEST_F(TadTest, TheProcessDialogRefusesGasFractionsNotAddingUpToOneAndNormalisesThoseThatDo)
{
    const UnitId id = Make();
    edit = [](DialogValues& values) {
        ASSERT_EQ(values.size(), 13u);
        EXPECT_EQ(values[0].text(), "Direct");
        EXPECT_EQ(values[7].number(), 80) << "a percentage, not converted as a mass";
        values[4] = DialogValue(0.2);
        values[5] = DialogValue(0.7);
        values[6] = DialogValue(0.0);
    };
    answer = 2;  // Cancel on the message
    EXPECT_EQ(tad->EditCalibUnit(id), 0);
    EXPECT_EQ(messages, (std::vector<MessageNumber>{32573}));
    EXPECT_EQ(tad->Units().Find(id)->process.MolFractionO2, 0.21f) << "nothing stored";
    edit = [](DialogValues& values) {
        values[4] = DialogValue(0.21);
        values[5] = DialogValue(0.79);
        values[6] = DialogValue(0.005);
        values[0] = DialogValue("Through the holding tank");
    };
    EXPECT_EQ(tad->EditCalibUnit(id), FlagTrue);
    const TADRecord& u = *tad->Units().Find(id);
    EXPECT_FLOAT_EQ(u.process.MolFractionO2, 0.21f / 1.005f);
    EXPECT_FLOAT_EQ(u.process.MolFractionCO2, 0.005f / 1.005f);
    EXPECT_EQ(u.process.FeedMethod, 2);
    EXPECT_EQ(u.ProcessCalibrationIsDefault, FlagFalse);

    // With the holding tank the holding-tank items of the initial data are enabled.
    edit = [this](DialogValues& values) {
        ASSERT_EQ(values.size(), 24u);
        EXPECT_TRUE(shownItems[10].ItemEnabled);
        EXPECT_EQ(values[21].text(), "No feed/discharge") << "status 0 is the first text";
        values[21] = DialogValue("Currently feeding");
    };
    EXPECT_EQ(tad->EditInitial(id), FlagTrue);
    EXPECT_EQ(tad->Units().Find(id)->state[StartSlot].At(30), 2.0f);
}

TEST_F(TadTest, ParametersSetByNumberOrTextOnALinkedUnitReachTheMaster)
{
    const UnitId master = Make();
    const UnitId follower = Make();
    services.masterOf = [master](ProcessTypeCode, UnitId unit) { return unit == master ? UnitId{0} : master; };
    TAD linked(services);
    for (const TADRecord& r : tad->Units())
        linked.Units().Append(r);
    TADRecord& f = *linked.Units().Find(follower);
    TadOperationRow later;
    later.Hours = 5;
    f.operation.rows.push_back(later);
    linked.SetParameter(follower, 1, 4, 33);
    EXPECT_EQ(f.operation.rows[0].AirFlowRate, 33) << "the initial row only";
    EXPECT_EQ(f.operation.rows[1].AirFlowRate, 0);
    linked.SetParameter(follower, 1, 1, 7);
    EXPECT_EQ(linked.Units().Find(master)->process.PumpPower, 7);
    std::string text = "55";
    linked.SetParameterText(follower, 1, 3, text, false);
    EXPECT_EQ(linked.Units().Find(master)->process.OxygenTransferEff, 55) << "the text setter gives the blocks too";
    EXPECT_EQ(f.ProcessCalibrationIsDefault, FlagFalse);
    std::string read;
    linked.SetParameterText(follower, 1, 3, read, true);
    EXPECT_EQ(read, "55");

    f.state[EndSlot].At(3) = 400;
    f.state[EndSlot].At(4) = 100;
    EXPECT_EQ(std::get<std::string>(linked.GetParameter(follower, 1, 4)), "500");
    EXPECT_EQ(std::get<std::string>(linked.GetParameter(follower, 1, 7)), "0");
}

TEST_F(TadTest, ItsTablesKeepTheStatesAndCalibrationAndAWarmStartWithoutEndRowsKeepsTheSchedule)
{
    const UnitId id = Make();
    TADRecord& u = *tad->Units().Find(id);
    u.state[StartSlot].At(21) = 0.75;
    u.state[EndSlot].At(30) = 2;
    u.operation.rows[0].FeedInterval = 12;
    u.SewageCalibrationIsDefault = FlagFalse;
    u.sewage.BiomassYield = 0.4f;
    {
        SQLite::Transaction transaction(*db);
        tad->WriteUnits(Works);
        tad->WriteOperationTables(Works, TheRun);
        tad->WriteInitialTables(Works, TheRun);
        tad->WriteCalibSwgTables(Works, TheRun);
        tad->WriteCalibUnitTables(Works, TheRun);
        transaction.commit();
    }
    EXPECT_EQ(Rows("TADInitial"), 2);
    EXPECT_EQ(Rows("TADCalibSwg"), 1);
    EXPECT_EQ(Rows("TADCalibUnit"), 0) << "the process block is the defaults";
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 900"), 1);
    auto read = [this](bool warm) {
        auto again = std::make_unique<TAD>(services);
        EXPECT_EQ(again->ReadUnits(Works), 0);
        EXPECT_EQ(again->ResetRunData(), 0);
        EXPECT_EQ(again->ReadOperationTables(Works, TheRun), 0);
        EXPECT_EQ(warm ? again->ReadEndState(Works, TheRun) : again->ReadInitialTables(Works, TheRun), 0);
        EXPECT_EQ(again->ReadCalibSwgTables(Works, TheRun), 0);
        EXPECT_EQ(again->ReadCalibUnitTables(Works, TheRun), 0);
        return again;
    };
    std::unique_ptr<TAD> again = read(false);
    const TADRecord& r = *again->Units().Find(id);
    EXPECT_EQ(r.state[StartSlot].At(21), 0.75f);
    EXPECT_EQ(r.state[EndSlot].At(30), 2.0f);
    EXPECT_EQ(r.sewage.BiomassYield, 0.4f);
    EXPECT_EQ(r.ProcessCalibrationIsDefault, FlagTrue);
    db->exec("DELETE FROM TADInitial");
    messages.clear();
    std::unique_ptr<TAD> warm = read(true);
    EXPECT_EQ(messages, (std::vector<MessageNumber>{32571}));
    EXPECT_EQ(warm->Units().Find(id)->operation.rows[0].FeedInterval, 12) << "the schedule read before stays";
    EXPECT_EQ(warm->Units().Find(id)->sewage.BiomassYield, 0.4f);
}

std::vector<std::filesystem::path> BuiltEngineFolder()
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

TEST(DigestionEngineRun, AThermophilicDigesterRunsAWeekAndWritesItsResultsLines)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;
    PassWorld w(&library);
    ProgramState state;
    state.currentWorksId = 1;
    state.currentRunId = 1;
    UnitServices services = StandInServices();
    services.state = &state;
    services.ambientTemperature = [] { return 12.0f; };
    std::ostringstream file;
    std::string fileName;
    double hours = 0;
    services.openResultsFile = [&fileName](const std::string& name) {
        fileName = name;
        return std::int16_t{1};
    };
    services.resultsFile = [&file](std::int16_t) -> std::ostream* { return &file; };
    services.elapsedHours = [&hours] { return hours; };
    auto module = std::make_unique<TAD>(services);
    TAD& tad = *module;
    TADRecord u;
    u.ID = 1;
    u.Model = 1;
    u.Volume = 100;
    u.SurfaceArea = 30;
    u.LinkIDs = {11, 12, 0};
    ASSERT_TRUE(tad.SetDefaults(u));
    u.Report = FlagTrue;
    // Continuous feed of 1 m3/h into a full tank, aerated, drawn off continuously.
    u.process.DischargeMethod = 2;
    u.operation.rows[0].InletPumpingRate = 1;
    u.operation.rows[0].OutletPumpingRate = 1;
    u.operation.rows[0].AirFlowRate = 20;
    u.operation.rows[0].FillVolume = 100;
    u.operation.rows[0].DrainVolume = 90;
    for (TadStateSet& s : u.state) {
        s.At(1) = 100;
        s.At(2) = 2000;
        s.At(3) = 20000;
        s.At(4) = 8000;
        s.At(5) = 1000;
        s.At(10) = 45;
    }
    tad.Units().Append(u);
    ASSERT_EQ(tad.CheckConnections(), 0);
    w.registry.Add(std::move(module));
    w.streams.AdoptLinks(Links({Link(11), Link(12)}));
    w.streams.ResetRunData();
    FeedArrays feeds;
    feeds.feedCount = 1;
    feeds.feedTable = {1, 1, 2};
    feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    for (int r = 0; r < 2; ++r) {
        double* f = feeds.influentData.data() + r * VELDA_STREAM_RECORD_LENGTH;
        f[VELDA_SR_FLOW - 1] = 1;
        f[VELDA_SR_TEMPERATURE - 1] = 15;
        f[VELDA_SR_PH - 1] = 7;
        f[VELDA_SR_VOL_S - 1] = 30000;
        f[VELDA_SR_NON_VOL_S - 1] = 10000;
        f[VELDA_SR_SOL_BOD - 1] = 1500;
    }
    w.feeds = feeds;
    w.run.IntegrationMethod = 9;
    tad.OpenResultsFiles();
    EXPECT_EQ(fileName.substr(fileName.size() - 4), ".TAD");
    const int week = 7 * 24 * 4;
    for (int interval = 0; interval < week; ++interval) {
        ASSERT_EQ(w.Step(), 0) << "interval " << interval;
        hours = w.run.ElapsedHours;
        ASSERT_EQ(tad.WriteResultsLine(EndSlot), 0);
    }
    const TADRecord& end = *tad.Units().Find(1);
    EXPECT_EQ(w.dll->Arrays().processTable[1].field(process_field::ModelCode), 901);
    // Water: the feed leaves as the drawn sludge and the water evaporated (kg/h),
    // and the liquid volume stays.
    const TadStateSet& reached = end.state[EndSlot];
    const double out = w.dll->Streams().Value(2, VELDA_SR_FLOW);
    EXPECT_NEAR(out + 0.001 * reached.At(24), 1.0, 1e-6) << "water is conserved";
    EXPECT_GT(reached.At(24), 0.0f) << "some water evaporates";
    EXPECT_NEAR(reached.At(1), 100, 1e-3);
    EXPECT_GT(reached.At(10), 12.0f) << "the digester heats itself above the air";
    std::istringstream lines(file.str());
    std::string line, last;
    int count = 0;
    while (std::getline(lines, line)) {
        last = line;
        ++count;
    }
    EXPECT_EQ(count, week);
    EXPECT_EQ(std::count(last.begin(), last.end(), ','), 31) << last;
    EXPECT_NE(last.find('"'), std::string::npos) << "the status is written as its text";
}

// A digester of 500 m3 on the run's defaults: empty at the start, at the air's
// temperature, overflowing from a drain volume of 0, on 768.6 m3/h of settled sewage.
// Held to no volume it passes its feed on: two days run on the default method from the
// first interval on, and at every interval the water in leaves as the digested sludge
// and the water evaporated, at the feed's pH, and the ammonia and phosphate it does not
// react pass with it, within the run's relative tolerance; no more BOD leaves than
// comes. With a drain volume of 500 m3 it fills for 0.65 h and from then on overflows
// at that volume, which it never passes beyond the run's tolerances; once its liquor is mixed it passes the water,
// the ammonia and the phosphate on as before.
class TadFromEmpty : public ::testing::TestWithParam<float> {};

TEST_P(TadFromEmpty, OnTheRunsDefaultsItPassesItsFeedOnAtItsDrainVolume)
{
    const float drain = GetParam();
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;
    PassWorld w(&library);
    ProgramState state;
    UnitServices services = StandInServices();
    services.state = &state;
    services.ambientTemperature = [] { return 15.0f; };
    auto module = std::make_unique<TAD>(services);
    TAD& tad = *module;
    TADRecord u;
    u.ID = 1;
    u.Model = 1;
    u.Volume = 500;
    u.SurfaceArea = 100;
    u.LinkIDs = {11, 12, 0};
    ASSERT_TRUE(tad.SetDefaults(u));
    u.operation.rows[0].DrainVolume = drain;
    tad.Units().Append(u);
    ASSERT_EQ(tad.CheckConnections(), 0);
    w.registry.Add(std::move(module));
    w.streams.AdoptLinks(Links({Link(11), Link(12)}));
    w.streams.ResetRunData();
    FeedArrays feeds;
    feeds.feedCount = 1;
    feeds.feedTable = {1, 1, 2};
    feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    for (int r = 0; r < 2; ++r) {
        double* f = feeds.influentData.data() + r * VELDA_STREAM_RECORD_LENGTH;
        f[VELDA_SR_FLOW - 1] = 768.6;
        f[VELDA_SR_TEMPERATURE - 1] = 15;
        f[VELDA_SR_PH - 1] = 7;
        f[VELDA_SR_SOL_BOD - 1] = 70;
        f[VELDA_SR_PART_BOD - 1] = 230;
        f[VELDA_SR_VOL_S - 1] = 150;
        f[VELDA_SR_NON_VOL_S - 1] = 40;
        f[VELDA_SR_SOL_NH3 - 1] = 31;
        f[VELDA_SR_SOL_PO4 - 1] = 5;
        f[VELDA_SR_SOL_O2 - 1] = 2;
        f[VELDA_SR_V_HET - 1] = 20;
    }
    w.feeds = feeds;
    w.run.IntegrationMethod = 7;
    w.run.RelativeTolerance = 0.001f;
    w.run.AbsoluteTolerance = 0.01f;
    const StreamTable& s = w.dll->Streams();
    const double dt = 0.25;
    double before = 0;
    for (int interval = 1; interval <= 2 * 24 * 4; ++interval) {
        SCOPED_TRACE("interval " + std::to_string(interval));
        ASSERT_EQ(w.Step(), 0) << w.dll->StatusDetail();
        const TadStateSet& reached = tad.Units().Find(1)->state[EndSlot];
        const double in = s.Value(1, VELDA_SR_FLOW), out = s.Value(2, VELDA_SR_FLOW), V = reached.At(1);
        ASSERT_LE(V, drain * (1 + 1e-3) + 0.01) << "it never holds more than its drain volume, within the tolerances";
        // But for the interval in which it comes to its drain volume, whose row shows the
        // overflow after it; the volume is stored in single precision and integrated to
        // the run's tolerances.
        if (before >= drain - 1 || V < drain - 1)
            ASSERT_NEAR((out + 0.001 * reached.At(24)) * dt + (V - before), in * dt, 1e-6 * in * dt + 1e-3 * drain);
        before = V;
        const auto load = [&s](int stream, std::initializer_list<int> elements) {
            double sum = 0;
            for (int e : elements)
                sum += s.Value(stream, e);
            return s.Value(stream, VELDA_SR_FLOW) * sum;
        };
        if (out > 0)
            EXPECT_EQ(s.Value(2, VELDA_SR_PH), 7);
        // Mixed: ten hours, fifteen times the liquor's own.
        if (interval > (drain > 0 ? 40 : 4)) {
            const double tolerance = 1e-3;
            EXPECT_LE(load(2, {VELDA_SR_SOL_BOD, VELDA_SR_PART_BOD}),
                      (1 + tolerance) * load(1, {VELDA_SR_SOL_BOD, VELDA_SR_PART_BOD}));
            for (int e : {VELDA_SR_SOL_NH3, VELDA_SR_SOL_PO4})
                EXPECT_NEAR(load(2, {e}), load(1, {e}), tolerance * load(1, {e})) << "element " << e;
        }
        if (::testing::Test::HasFailure())
            return;
    }
    EXPECT_NEAR(before, drain, drain * 1e-3 + 0.01);
}

INSTANTIATE_TEST_SUITE_P(DrainVolumes, TadFromEmpty, ::testing::Values(0.0f, 500.0f),
                         [](const ::testing::TestParamInfo<float>& i) {
                             return "Drain" + std::to_string(static_cast<int>(i.param));
                         });

}  // namespace
}  // namespace velda::frontend::testing
