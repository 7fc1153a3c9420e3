// Sludge fed through a thickener and then a dewatering unit, packed by the
// modules and run through the built engine library by the run's passes for a
// day: water and solids balance over each unit, each cake carries its
// recovery's share of the feed solids, the chemical use comes back into the
// units and the dewatering unit's results file gets one line per interval.
// The cake then goes through a direct dryer heated by hot air.

#include "frontend/run/engine_pass_fixture.h"
#include "units/sludge_treatment/chemolysis.h"
#include "units/sludge_treatment/dewatering.h"
#include "units/sludge_treatment/direct_drier.h"
#include "units/sludge_treatment/flotation.h"
#include "units/sludge_treatment/incinerator.h"
#include "units/sludge_treatment/indirect_drier.h"
#include "units/sludge_treatment/thickener.h"
#include "shell/program_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace velda::frontend::testing {
namespace {

std::vector<std::filesystem::path> BuiltEngineFolder()
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

constexpr double FeedFlow = 100;          // m3/h
constexpr double FeedVolatile = 24000;    // g/m3
constexpr double FeedNonVolatile = 8000;  // g/m3

constexpr double GasFlow = 20000;  // kg/h
constexpr double GasInlet = 400;   // degrees C

// Sludge at 3.2 % dry solids held on stream 1, and hot air on stream 6.
FeedArrays SludgeFeed()
{
    FeedArrays feeds;
    feeds.feedCount = 2;
    feeds.feedTable = {1, 1, 2, 6, 2 * VELDA_STREAM_RECORD_LENGTH + 1, 2};
    feeds.influentData.assign(3 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    double* air = feeds.influentData.data() + 2 * VELDA_STREAM_RECORD_LENGTH;
    air[VELDA_SR_FLOW - 1] = GasFlow;
    air[VELDA_SR_TEMPERATURE - 1] = GasInlet;
    air[3] = 0.76;  // mass fractions: nitrogen, oxygen, water
    air[4] = 0.23;
    air[8] = 0.01;
    feeds.influentData[VELDA_SR_FLOW - 1] = FeedFlow;
    feeds.influentData[VELDA_SR_TEMPERATURE - 1] = 15;
    feeds.influentData[VELDA_SR_PH - 1] = 7;
    feeds.influentData[VELDA_SR_VOL_S - 1] = FeedVolatile;
    feeds.influentData[VELDA_SR_NON_VOL_S - 1] = FeedNonVolatile;
    feeds.influentData[VELDA_SR_SOL_BOD - 1] = 300;
    feeds.influentData[VELDA_SR_SOL_NH3 - 1] = 40;
    return feeds;
}

TEST(SludgeEngineRun, AThickenerADewateringUnitAndADryerRunADayAndBalanceTheirSolids)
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
    std::ostringstream file;
    std::string opened;
    double hours = 0;
    services.openResultsFile = [&opened](const std::string& name) {
        opened = name;
        return std::int16_t{1};
    };
    services.resultsFile = [&file](std::int16_t) -> std::ostream* { return &file; };
    services.elapsedHours = [&hours] { return hours; };

    // Links 11 feed, 12 liquor, 13 thickened sludge (the dewatering unit's feed), 14 filtrate, 15 cake.
    auto thickeners = std::make_unique<Thickener>(services);
    Thickener& thickener = *thickeners;
    auto dewaterings = std::make_unique<DEWATER>(services);
    DEWATER& dewatering = *dewaterings;
    w.registry.Add(std::move(thickeners));
    w.registry.Add(std::move(dewaterings));
    ThickenerRecord t;
    t.ID = 1;
    t.Model = 1;
    t.LinkIDs = {11, 12, 13};
    thickener.Units().Append(t);
    DEWATERRecord d;
    d.ID = 1;
    d.Model = 1;
    d.LinkIDs = {13, 14, 15};
    dewatering.Units().Append(d);
    ASSERT_EQ(thickener.ResetRunData(), 0);
    ASSERT_EQ(dewatering.ResetRunData(), 0);  // 30 % cake, 95 % recovery, 50 ferrous, 150 lime
    dewatering.Units().At(1).Report = FlagTrue;
    ASSERT_EQ(thickener.CheckConnections(), 0);
    ASSERT_EQ(dewatering.CheckConnections(), 0);
    // The cake (15) dried by the air of link 16: dried sludge 17, exhaust 18.
    auto driers = std::make_unique<DirectDrier>(services);
    DirectDrier& drier = *driers;
    w.registry.Add(std::move(driers));
    DirectDrierRecord dd;
    dd.ID = 1;
    dd.Model = 1;
    dd.LinkIDs = {15, 16, 17, 18};
    drier.Units().Append(dd);
    ASSERT_EQ(drier.ResetRunData(), 0);
    drier.Units().At(1).Stages = 4;
    drier.Units().At(1).calib.Sludge = 20;
    drier.Units().At(1).calib.Gas = 20;
    // The stages start full of cake at 15 degrees C, the gas at 100.
    for (int stage = 1; stage <= 4; ++stage) {
        DrierStageState& s = drier.Units().At(1).stages.At(stage, StartSlot);
        s.Comp[0] = 15;
        s.Comp[VELDA_SR_VOL_S - 3] = 185900;
        s.Comp[VELDA_SR_NON_VOL_S - 3] = 114140;
        s.Comp[VELDA_SR_SOL_BOD - 3] = 300;
        s.Comp[VELDA_SR_SOL_NH3 - 3] = 40;
        s.Temp = 100;
    }
    ASSERT_EQ(drier.CheckConnections(), 0);
    w.streams.AdoptLinks(Links({Link(11), Link(12), Link(13), Link(14), Link(15), Link(16), Link(17), Link(18)}));
    w.streams.ResetRunData();
    w.feeds = SludgeFeed();

    dewatering.OpenResultsFiles();
    EXPECT_FALSE(opened.empty());
    EXPECT_EQ(opened.substr(opened.size() - 4), ".DEW");
    for (int interval = 0; interval < 96; ++interval) {
        ASSERT_EQ(w.Step(), 0) << "interval " << interval;
        hours = w.run.ElapsedHours;
        ASSERT_EQ(dewatering.WriteResultsLine(EndSlot), 0);
    }
    EXPECT_DOUBLE_EQ(w.run.ElapsedHours, 24.0);
    // The thickener and the dewatering unit registered under their own types, on the dewatering routine.
    const EngineArrays& a = w.dll->Arrays();
    ASSERT_EQ(a.processCount, 4);
    EXPECT_EQ(a.processTable[1].field(process_field::ModelCode), DewateringModelCode);
    EXPECT_EQ(a.processTable[2].field(process_field::ModelCode), DewateringModelCode);
    EXPECT_EQ(a.processTable[3].field(process_field::ModelCode), 3301);
    EXPECT_EQ(a.operation.count, 15);
    EXPECT_EQ(a.outputs.count, 11);
    EXPECT_EQ(a.states.count, 4 * 46);

    const StreamTable& s = w.dll->Streams();
    auto q = [&s](int stream) { return s.Value(stream, VELDA_SR_FLOW); };
    auto vs = [&s](int stream) { return s.Value(stream, VELDA_SR_VOL_S); };
    auto nvs = [&s](int stream) { return s.Value(stream, VELDA_SR_NON_VOL_S); };
    auto solids = [&](int stream) { return q(stream) * (vs(stream) + nvs(stream)); };
    const double feedSolids = FeedFlow * (FeedVolatile + FeedNonVolatile);
    ASSERT_NEAR(q(1), FeedFlow, 1e-9 * FeedFlow);
    ASSERT_GT(q(3), 0);
    ASSERT_GT(q(5), 0);

    // The thickener: water and solids conserved, 98 % of the solids in a 7 % sludge.
    EXPECT_NEAR(q(2) + q(3), q(1), 1e-9 * q(1));
    EXPECT_NEAR(solids(2) + solids(3), solids(1), 1e-9 * solids(1));
    EXPECT_NEAR(solids(3), 0.98 * feedSolids, 1e-9 * feedSolids);
    EXPECT_NEAR(vs(3) + nvs(3), 7.0 * 1e4, 1e-6 * 7e4);
    for (float use : thickener.Units().At(1).use.kgPerHour)
        EXPECT_EQ(use, 0.0f) << "a new thickener doses nothing";

    // The dewatering unit: water conserved; the cake holds 95 % of its feed's
    // solids plus the chemicals, which join it as non-volatile solids.
    const double sludgeSolids = solids(3);
    const double dryTonnesPerHour = sludgeSolids * 1e-6;
    const std::array<float, 5>& use = dewatering.Units().At(1).use.kgPerHour;
    EXPECT_NEAR(use[0], 50 * dryTonnesPerHour, 1e-5 * 50 * dryTonnesPerHour) << "ferrous chloride";
    EXPECT_EQ(use[1], 0.0f) << "ferric chloride";
    EXPECT_NEAR(use[2], 150 * dryTonnesPerHour, 1e-5 * 150 * dryTonnesPerHour) << "lime";
    const double chemicals = (50.0 + 150.0) * dryTonnesPerHour * 1000;  // g/h
    EXPECT_NEAR(q(4) + q(5), q(3), 1e-9 * q(3));
    EXPECT_NEAR(solids(4) + solids(5), sludgeSolids + chemicals, 1e-9 * sludgeSolids);
    EXPECT_NEAR(q(5) * vs(5), 0.95 * q(3) * vs(3), 1e-9 * q(3) * vs(3));
    EXPECT_NEAR(solids(5) - chemicals, 0.95 * sludgeSolids, 1e-9 * sludgeSolids);
    EXPECT_NEAR(vs(5) + nvs(5), 30.0 * 1e4, 1e-6 * 3e5) << "a 30 % cake";
    EXPECT_NEAR(s.Value(5, VELDA_SR_SOL_NH3), 40, 1e-9) << "soluble matter keeps the feed's concentration";

    // The dryer, heated by the hot air: after a day its stages are warmer than the cake,
    // warmer towards the last stage where the fresh gas enters, and the states came back
    // into the unit's current set. Water is conserved over it: what leaves with the dried
    // sludge and what the exhaust took up make up the cake's water.
    const DirectDrierRecord& dried = drier.Units().At(1);
    const double W = dried.WaterEvaporated;
    EXPECT_GE(W, 0);
    EXPECT_NEAR(q(7), q(5) - W / 1000, 1e-9 * q(5));
    EXPECT_NEAR(q(8), GasFlow + W, 1e-9 * GasFlow) << "the exhaust carries the gas and the vapour";
    EXPECT_NEAR(q(8) * s.Value(8, 9), 0.01 * GasFlow + W, 1e-9 * GasFlow);
    const DrierStageState& first = dried.stages.At(1, EndSlot);
    const DrierStageState& fourth = dried.stages.At(4, EndSlot);
    EXPECT_GT(first.Comp[0], 15 + 1) << "the gas warms the sludge";
    EXPECT_GT(fourth.Comp[0], first.Comp[0]);
    EXPECT_GT(fourth.Temp, fourth.Comp[0]) << "the gas stays warmer than the sludge it heats";
    EXPECT_LT(fourth.Temp, GasInlet);
    EXPECT_GT(fourth.Temp, first.Temp) << "the gas cools on its way to the first stage";
    EXPECT_NEAR(s.Value(8, VELDA_SR_TEMPERATURE), first.Temp, 1e-4)
        << "the exhaust leaves stage 1 (states held as float)";
    EXPECT_NEAR(s.Value(7, VELDA_SR_TEMPERATURE), fourth.Comp[0], 1e-4);
    if (W == 0) {
        EXPECT_NEAR(q(7) * (fourth.Comp[VELDA_SR_VOL_S - 3] + fourth.Comp[VELDA_SR_NON_VOL_S - 3]), solids(5),
                    1e-6 * solids(5))
            << "the last stage is the dried sludge";
    }

    // One results line per interval: the hours and the five uses.
    std::istringstream lines(file.str());
    std::string line, last;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        last = line;
    }
    EXPECT_EQ(count, 96);
    EXPECT_EQ(last.rfind("24, ", 0), 0u) << last;
    EXPECT_EQ(std::count(last.begin(), last.end(), ','), 5) << last;
}

// One indirect dryer stage heated by steam at 10 bar for a day: the sludge comes to
// the boil and then evaporates the surplus of the wall's heat over what the sludge
// carries, (4200 Q Tin + (Ts - T) A U 3.6 - 4200 Q T) / latent heat; the water
// driven off leaves as pure vapour and the dried sludge carries the rest.
TEST(SludgeEngineRun, AnIndirectDryerOnSteamBoilsItsSludgeAndEvaporatesTheWallsSurplusHeat)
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

    auto driers = std::make_unique<IndirectDrier>(services);
    IndirectDrier& drier = *driers;
    w.registry.Add(std::move(driers));
    IndirectDrierRecord r;
    r.ID = 1;
    r.Model = 1;
    r.LinkIDs = {11, 12, 13};
    drier.Units().Append(r);
    ASSERT_EQ(drier.ResetRunData(), 0);
    IndirectDrierRecord& u = drier.Units().At(1);
    u.Stages = 1;
    u.calib.Medium = IndirectDrierSteam;
    u.calib.Area = 5;
    DrierStageState& start = u.stages.At(1, StartSlot);
    start.Comp[0] = 20;
    start.Comp[VELDA_SR_VOL_S - 3] = 30000;
    ASSERT_EQ(drier.CheckConnections(), 0);
    w.streams.AdoptLinks(Links({Link(11), Link(12), Link(13)}));
    w.streams.ResetRunData();
    constexpr double Q = 0.5, Tin = 20;
    FeedArrays feeds;
    feeds.feedCount = 1;
    feeds.feedTable = {1, 1, 2};
    feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    feeds.influentData[VELDA_SR_FLOW - 1] = Q;
    feeds.influentData[VELDA_SR_TEMPERATURE - 1] = Tin;
    feeds.influentData[VELDA_SR_PH - 1] = 7;
    feeds.influentData[VELDA_SR_VOL_S - 1] = 30000;
    w.feeds = feeds;
    for (int interval = 0; interval < 96; ++interval)
        ASSERT_EQ(w.Step(), 0) << "interval " << interval;
    const EngineArrays& a = w.dll->Arrays();
    ASSERT_EQ(a.processCount, 2);
    EXPECT_EQ(a.processTable[1].field(process_field::ModelCode), 3401);

    const StreamTable& s = w.dll->Streams();
    const DrierStageState& end = u.stages.At(1, EndSlot);
    const double boiling = 99.73, steam = 179.89, latent = 2257.96;
    EXPECT_NEAR(end.Comp[0], boiling, 0.25) << "the stage boils and stays at the boil (a step may pass it a little)";
    const double T = s.Value(2, VELDA_SR_TEMPERATURE);
    const double E = (4200 * Q * Tin + (steam - T) * 5 * 200 * 3.6 - 4200 * Q * T) / latent;
    EXPECT_NEAR(u.WaterEvaporated, E, 2e-3 * E);
    EXPECT_NEAR(s.Value(3, VELDA_SR_FLOW), u.WaterEvaporated, 1e-3);
    EXPECT_EQ(s.Value(3, 9), 1.0) << "pure water vapour";
    EXPECT_NEAR(s.Value(2, VELDA_SR_FLOW), Q - s.Value(3, VELDA_SR_FLOW) / 1000, 1e-12);
    EXPECT_EQ(end.Temp, 0) << "steam leaves the heating side as it was";
}

// A standard flotation tank of two stages for a day: the float takes the desludge
// rate's share of the feed and the clarified water the rest, the float carries the
// floated solids, and the tank's temperature and stages came back into the unit.
TEST(SludgeEngineRun, AFlotationTankSplitsItsFeedByItsDesludgeRateAndFloatsTheSolids)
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
    services.ambientTemperature = [] { return 15.0f; };

    auto tanks = std::make_unique<DAF>(services);
    DAF& daf = *tanks;
    w.registry.Add(std::move(tanks));
    DAFRecord r;
    r.ID = 1;
    r.Model = 1;
    r.NumberOfStages = 2;
    r.Volume = 100;
    r.Depth = 3;
    r.LinkIDs = {11, 12, 13};
    daf.Units().Append(r);
    ASSERT_EQ(daf.ResetRunData(), 0);
    ASSERT_EQ(daf.CheckConnections(), 0);
    w.streams.AdoptLinks(Links({Link(11), Link(12), Link(13)}));
    w.streams.ResetRunData();
    constexpr double Q = 50, VS = 3000, NVS = 1000;
    FeedArrays feeds;
    feeds.feedCount = 1;
    feeds.feedTable = {1, 1, 2};
    feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    feeds.influentData[VELDA_SR_FLOW - 1] = Q;
    feeds.influentData[VELDA_SR_TEMPERATURE - 1] = 15;
    feeds.influentData[VELDA_SR_PH - 1] = 7;
    feeds.influentData[VELDA_SR_VOL_S - 1] = VS;
    feeds.influentData[VELDA_SR_NON_VOL_S - 1] = NVS;
    feeds.influentData[VELDA_SR_SOL_NH3 - 1] = 25;
    w.feeds = feeds;
    for (int interval = 0; interval < 96; ++interval)
        ASSERT_EQ(w.Step(), 0) << "interval " << interval;
    const EngineArrays& a = w.dll->Arrays();
    ASSERT_EQ(a.processCount, 2);
    EXPECT_EQ(a.processTable[1].field(process_field::ModelCode), 261);

    const StreamTable& s = w.dll->Streams();
    auto solids = [&s](int stream) { return s.Value(stream, VELDA_SR_VOL_S) + s.Value(stream, VELDA_SR_NON_VOL_S); };
    EXPECT_NEAR(s.Value(3, VELDA_SR_FLOW), 0.05 * Q, 1e-9 * Q) << "5 % of the feed floats off";
    EXPECT_NEAR(s.Value(2, VELDA_SR_FLOW), 0.95 * Q, 1e-9 * Q);
    EXPECT_GT(solids(3), 2 * (VS + NVS)) << "the float is thickened";
    EXPECT_LT(solids(2), VS + NVS) << "the clarified water carries less";
    EXPECT_NEAR(s.Value(2, VELDA_SR_SOL_NH3), 25, 1e-3) << "solubles pass";
    const DAFRecord& u = daf.Units().At(1);
    EXPECT_NEAR(u.temperature[EndSlot].Temperature, 15, 1e-3);
    EXPECT_FLOAT_EQ(u.temperature[StartSlot].Temperature, 15);
    EXPECT_GT(u.stages.At(2, EndSlot).Comp[VELDA_SR_SOL_NH3 - 4], 24);
}

// An incinerator burning a 25 % cake in air for a few hours: the furnace is
// stateless, so the engine's output pass alone writes the three outlets; the flue
// gas carries the air and what the sludge gave off, hotter than the air it took in,
// and the cooling air passes at its own flow.
TEST(SludgeEngineRun, AnIncineratorBurnsItsSludgeInTheOutputPassAlone)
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
    auto units = std::make_unique<Incinerator>(services);
    Incinerator& incinerator = *units;
    w.registry.Add(std::move(units));
    IncineratorRecord r;
    r.ID = 1;
    r.Model = 1;
    r.LinkIDs = {11, 12, 13, 14, 15, 16};
    incinerator.Units().Append(r);
    ASSERT_EQ(incinerator.ResetRunData(), 0);
    ASSERT_EQ(incinerator.CheckConnections(), 0);
    w.streams.AdoptLinks(Links({Link(11), Link(12), Link(13), Link(14), Link(15), Link(16)}));
    w.streams.ResetRunData();
    constexpr int L = VELDA_STREAM_RECORD_LENGTH;
    constexpr double Air = 3000, Cooling = 10000;
    FeedArrays feeds;
    feeds.feedCount = 3;
    feeds.feedTable = {1, 1, 2, 2, 2 * L + 1, 2, 3, 3 * L + 1, 2};
    feeds.influentData.assign(4 * L, 0.0);
    double* cake = feeds.influentData.data();
    cake[VELDA_SR_FLOW - 1] = 2;
    cake[VELDA_SR_TEMPERATURE - 1] = 20;
    cake[VELDA_SR_PH - 1] = 7;
    cake[VELDA_SR_VOL_S - 1] = 180000;
    cake[VELDA_SR_NON_VOL_S - 1] = 70000;
    cake[VELDA_SR_PART_BOD - 1] = 250000;  // the COD that burns
    for (auto [record, flow] : {std::pair{2, Air}, {3, Cooling}}) {
        double* gas = feeds.influentData.data() + record * L;
        gas[VELDA_SR_FLOW - 1] = flow;
        gas[VELDA_SR_TEMPERATURE - 1] = 20;
        gas[3] = 0.767;  // nitrogen and oxygen by mass
        gas[4] = 0.233;
    }
    w.feeds = feeds;
    for (int interval = 0; interval < 8; ++interval)
        ASSERT_EQ(w.Step(), 0) << "interval " << interval;
    const EngineArrays& a = w.dll->Arrays();
    ASSERT_EQ(a.processCount, 2);
    EXPECT_EQ(a.processTable[1].field(process_field::ModelCode), 3501);
    EXPECT_EQ(a.states.count, 0);
    EXPECT_EQ(a.operation.count, 20);
    const StreamTable& s = w.dll->Streams();
    EXPECT_GT(s.Value(5, VELDA_SR_FLOW), Air) << "the flue gas";
    EXPECT_GT(s.Value(5, VELDA_SR_TEMPERATURE), 100);
    EXPECT_NEAR(s.Value(6, VELDA_SR_FLOW), Cooling, 1e-9 * Cooling) << "the cooling air";
    EXPECT_GT(s.Value(6, VELDA_SR_TEMPERATURE), 20) << "warmed by the furnace";
}

// Two chemolysis units heated by the same steam flow for a day: the simple model
// destroys its efficiency's share of the solids in the output pass and warms its
// outlet by the steam's heat, 2.513 MJ/kg over 3.2 MJ/(m3 K) of sludge; the staged
// model's two stages settle at that same temperature, hydrolyse a little of the
// solids, come back into the unit and give two results lines an interval.
TEST(SludgeEngineRun, ChemolysisUnitsHeatTheirSludgeAndTheSimpleOneDestroysItsShareOfTheSolids)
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
    services.ambientTemperature = [] { return 15.0f; };
    std::ostringstream file;
    double hours = 0;
    services.openResultsFile = [](const std::string&) { return std::int16_t{1}; };
    services.resultsFile = [&file](std::int16_t) -> std::ostream* { return &file; };
    services.elapsedHours = [&hours] { return hours; };

    auto units = std::make_unique<CHEMOLYSIS>(services);
    CHEMOLYSIS& chemolysis = *units;
    w.registry.Add(std::move(units));
    for (std::int16_t model : {1, 3}) {
        ChemolysisRecord r;
        r.ID = model;
        r.Model = model;
        r.NumberOfStages = model == 3 ? 2 : 1;
        r.Volume = 20;
        r.LinkIDs = model == 1 ? std::array<LinkId, 2>{11, 12} : std::array<LinkId, 2>{13, 14};
        chemolysis.Units().Append(r);
    }
    ASSERT_EQ(chemolysis.ResetRunData(), 0);
    constexpr double Q = 10, Tin = 15, VS = 20000, NVS = 5000, Steam = 320;
    for (int position = 1; position <= 2; ++position) {
        chemolysis.Units().At(position).operation.rows.front().SteamFlow = static_cast<float>(Steam);
        chemolysis.Units().At(position).Report = FlagTrue;
    }
    ASSERT_EQ(chemolysis.CheckConnections(), 0);
    w.streams.AdoptLinks(Links({Link(11), Link(12), Link(13), Link(14)}));
    w.streams.ResetRunData();
    constexpr int L = VELDA_STREAM_RECORD_LENGTH;
    FeedArrays feeds;
    feeds.feedCount = 2;
    feeds.feedTable = {1, 1, 2, 3, 2 * L + 1, 2};
    feeds.influentData.assign(3 * L, 0.0);
    for (double* sludge : {feeds.influentData.data(), feeds.influentData.data() + 2 * L}) {
        sludge[VELDA_SR_FLOW - 1] = Q;
        sludge[VELDA_SR_TEMPERATURE - 1] = Tin;
        sludge[VELDA_SR_PH - 1] = 7;
        sludge[VELDA_SR_VOL_S - 1] = VS;
        sludge[VELDA_SR_NON_VOL_S - 1] = NVS;
        sludge[VELDA_SR_SOL_NH3 - 1] = 30;
    }
    w.feeds = feeds;
    chemolysis.OpenResultsFiles();
    EXPECT_EQ(chemolysis.Units().At(1).ResultsFileNumber, 0) << "the simple model has no stages to report";
    for (int interval = 0; interval < 96; ++interval) {
        ASSERT_EQ(w.Step(), 0) << "interval " << interval;
        hours = w.run.ElapsedHours;
        ASSERT_EQ(chemolysis.WriteResultsLine(EndSlot), 0);
    }
    const EngineArrays& a = w.dll->Arrays();
    ASSERT_EQ(a.processCount, 3);
    EXPECT_EQ(a.processTable[1].field(process_field::ModelCode), 5001);
    EXPECT_EQ(a.processTable[2].field(process_field::ModelCode), 5003);
    EXPECT_EQ(a.states.count, 2 * 66);
    EXPECT_EQ(a.operation.count, 8);

    const StreamTable& s = w.dll->Streams();
    const double heated = Tin + Steam * 2.513e6 / (Q * 3.2e6);
    EXPECT_NEAR(s.Value(2, VELDA_SR_FLOW), Q, 1e-9 * Q);
    EXPECT_NEAR(s.Value(2, VELDA_SR_TEMPERATURE), heated, 1e-9 * heated);
    EXPECT_NEAR(s.Value(2, VELDA_SR_VOL_S), (1 - 0.78) * VS, 1e-6 * VS) << "model 1 destroys 78 % of the solids";
    EXPECT_NEAR(s.Value(2, VELDA_SR_NON_VOL_S), (1 - 0.78) * NVS, 1e-6 * NVS);
    EXPECT_NEAR(s.Value(2, VELDA_SR_PH), 7, 1e-9) << "no acid dosed";

    EXPECT_NEAR(s.Value(4, VELDA_SR_TEMPERATURE), heated, 1e-3) << "the stages settle at the heated temperature";
    EXPECT_LT(s.Value(4, VELDA_SR_VOL_S), VS) << "some solids are hydrolysed";
    EXPECT_GT(s.Value(4, VELDA_SR_VOL_S), 0.98 * VS);
    const ChemolysisRecord& staged = chemolysis.Units().At(2);
    EXPECT_NEAR(staged.stages.At(2, EndSlot).Temperature, s.Value(4, VELDA_SR_TEMPERATURE), 1e-4);
    EXPECT_NEAR(staged.stages.At(1, EndSlot).Comp[VELDA_SR_SOL_NH3 - 4], 30, 1e-3);
    EXPECT_FLOAT_EQ(staged.stages.At(1, StartSlot).Temperature, 15) << "the start block stays as it was";

    // Two lines an interval, stage 1 then stage 2, each the hours, the stage and 66 values.
    std::istringstream lines(file.str());
    std::string line, last;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        last = line;
    }
    EXPECT_EQ(count, 2 * 96);
    EXPECT_EQ(last.rfind("24, 2, ", 0), 0u) << last;
    EXPECT_EQ(std::count(last.begin(), last.end(), ','), 67);
}

}  // namespace
}  // namespace velda::frontend::testing
