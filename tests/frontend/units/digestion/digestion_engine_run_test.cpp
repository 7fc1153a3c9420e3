// Digesters packed by their modules and run through the built engine library by
// the run's passes for a week: water is conserved over each digester, the
// states come back into the units and each results file gets a line per interval.

#include "frontend/run/engine_pass_fixture.h"
#include "units/digestion/anaerobic_digestion.h"
#include "units/digestion/bacterial_digester.h"
#include "units/digestion/combined_mad.h"
#include "units/digestion/first_order_digester.h"
#include "shell/program_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace velda::frontend::testing {
namespace {

std::vector<std::filesystem::path> BuiltEngineFolder()
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

constexpr double FeedFlow = 10;   // m3/h
constexpr int Week = 7 * 24 * 4;  // intervals of a quarter hour

// Primary sludge at 4 % dry solids on stream 1.
FeedArrays SludgeFeed()
{
    FeedArrays feeds;
    feeds.feedCount = 1;
    feeds.feedTable = {1, 1, 2};
    feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    double* f = feeds.influentData.data();
    f[VELDA_SR_FLOW - 1] = FeedFlow;
    f[VELDA_SR_TEMPERATURE - 1] = 20;
    f[VELDA_SR_PH - 1] = 7;
    f[VELDA_SR_VOL_S - 1] = 30000;
    f[VELDA_SR_NON_VOL_S - 1] = 10000;
    f[VELDA_SR_SOL_BOD - 1] = 500;
    f[VELDA_SR_SOL_NH3 - 1] = 60;
    return feeds;
}

struct ResultsFile {
    std::ostringstream text;
    std::string name;

    int Lines() const
    {
        std::istringstream lines(text.str());
        std::string line;
        int count = 0;
        while (std::getline(lines, line))
            ++count;
        return count;
    }
    std::string Last() const
    {
        std::istringstream lines(text.str());
        std::string line, last;
        while (std::getline(lines, line))
            last = line;
        return last;
    }
};

TEST(DigestionEngineRun, AFirstOrderDigesterRunsAWeekConservingWaterAndDegradingItsSolids)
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
    ResultsFile file;
    double hours = 0;
    services.openResultsFile = [&file](const std::string& name) {
        file.name = name;
        return std::int16_t{1};
    };
    services.resultsFile = [&file](std::int16_t) -> std::ostream* { return &file.text; };
    services.elapsedHours = [&hours] { return hours; };
    services.setCurrentProcess = [](std::int16_t, std::int16_t) {};

    auto front = std::make_unique<CombinedMAD>(services);
    auto firstOrders = std::make_unique<BMAD1>(services, front.get());
    BMAD1& firstOrder = *firstOrders;
    front->Attach(&firstOrder, nullptr, nullptr);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(front->NewUnit(1, id, name, 0));
    front->SetLinks(id, std::array<LinkId, 2>{11, 12});
    BMAD1Record& u = *firstOrder.Units().Find(id);
    u.SludgeVolume = 2000;
    u.Report = FlagTrue;
    // The digester starts full of digested sludge.
    u.state[StartSlot] = {300, 9000, 10000, 600, 0, 40, 12000};
    ASSERT_EQ(firstOrder.CheckConnections(), 0);
    w.registry.Add(std::move(front));
    w.registry.Add(std::move(firstOrders));
    w.streams.AdoptLinks(Links({Link(11), Link(12)}));
    w.streams.ResetRunData();
    w.feeds = SludgeFeed();

    firstOrder.OpenResultsFiles();
    EXPECT_EQ(file.name.substr(file.name.size() - 4), ".MAD");
    for (int interval = 0; interval < Week; ++interval) {
        ASSERT_EQ(w.Step(), 0) << "interval " << interval;
        hours = w.run.ElapsedHours;
        ASSERT_EQ(firstOrder.WriteResultsLine(EndSlot), 0);
    }
    EXPECT_DOUBLE_EQ(w.run.ElapsedHours, 168.0);
    const EngineArrays& a = w.dll->Arrays();
    ASSERT_EQ(a.processCount, 2) << "the feed and the digester";
    EXPECT_EQ(a.processTable[1].field(process_field::ModelCode), FirstOrderDigesterCode);

    const StreamTable& s = w.dll->Streams();
    EXPECT_NEAR(s.Value(2, VELDA_SR_FLOW), s.Value(1, VELDA_SR_FLOW), 1e-9 * FeedFlow) << "water is conserved";
    // The digester's states came back: the non-volatile solids follow the feed's,
    // the degradable solids break down below half the feed's volatile solids.
    const FirstOrderDigesterState& end = u.state[EndSlot];
    EXPECT_NEAR(end.NVSolids, 10000, 1.0);
    EXPECT_GT(end.DegradSolids, 0.0f);
    EXPECT_LT(end.DegradSolids, 0.5f * 30000);
    EXPECT_NEAR(s.Value(2, VELDA_SR_NON_VOL_S), end.NVSolids, 1e-3 * end.NVSolids);
    EXPECT_NEAR(s.Value(2, VELDA_SR_VOL_S), end.DegradSolids + end.NonDegradSolids, 1e-3 * 15000);

    // One line per interval: the hours and the seven states.
    EXPECT_EQ(file.Lines(), Week);
    const std::string last = file.Last();
    EXPECT_EQ(last.rfind("168, ", 0), 0u) << last;
    EXPECT_EQ(std::count(last.begin(), last.end(), ','), 7) << last;
}

TEST(DigestionEngineRun, ABacterialGroupDigesterRunsAWeekConservingWaterWithItsGasAndPhBack)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;
    PassWorld w(&library);
    // The gas space makes the digester stiff: a stiff method, as a works of digesters runs on.
    w.run.IntegrationMethod = 9;

    ProgramState state;
    state.currentWorksId = 1;
    state.currentRunId = 1;
    UnitServices services = StandInServices();
    services.state = &state;
    ResultsFile file;
    double hours = 0;
    services.openResultsFile = [&file](const std::string& name) {
        file.name = name;
        return std::int16_t{1};
    };
    services.resultsFile = [&file](std::int16_t) -> std::ostream* { return &file.text; };
    services.elapsedHours = [&hours] { return hours; };
    services.setCurrentProcess = [](std::int16_t, std::int16_t) {};

    auto front = std::make_unique<CombinedMAD>(services);
    auto bacterials = std::make_unique<BMAD2>(services, front.get());
    BMAD2& bacterial = *bacterials;
    front->Attach(nullptr, &bacterial, nullptr);
    // The front's list as a works read holds it: one model-2 digester.
    CombinedMADRecord entry;
    entry.ID = 1;
    entry.Name = "Anaerobic digester 1";
    entry.Model = 2;
    entry.SludgeVolume = 2000;
    entry.GasVolume = 200;
    entry.InletLinkID = 11;
    entry.OutletLinkID = 12;
    ASSERT_TRUE(bacterial.AddFromCombined(entry));
    front->AddEntry(entry);
    BMAD2Record& u = *bacterial.Units().Find(1);
    u.Report = FlagTrue;
    ASSERT_EQ(bacterial.CheckConnections(), 0);
    w.registry.Add(std::move(front));
    w.registry.Add(std::move(bacterials));
    w.streams.AdoptLinks(Links({Link(11), Link(12)}));
    w.streams.ResetRunData();
    w.feeds = SludgeFeed();

    bacterial.OpenResultsFiles();
    EXPECT_EQ(file.name.substr(file.name.size() - 4), ".MAD");
    for (int interval = 0; interval < Week; ++interval) {
        ASSERT_EQ(w.Step(), 0) << "interval " << interval;
        hours = w.run.ElapsedHours;
        ASSERT_EQ(bacterial.WriteResultsLine(EndSlot), 0);
    }
    const EngineArrays& a = w.dll->Arrays();
    ASSERT_EQ(a.processCount, 2);
    EXPECT_EQ(a.processTable[1].field(process_field::ModelCode), BacterialDigesterCode);
    EXPECT_EQ(a.operation.count, 3);

    const StreamTable& s = w.dll->Streams();
    EXPECT_NEAR(s.Value(2, VELDA_SR_FLOW), s.Value(1, VELDA_SR_FLOW), 1e-9 * FeedFlow) << "water is conserved";
    const BacterialGroupState& end = u.state[EndSlot];
    namespace v = bacterial_value;
    const double gas = end.At(v::CH4) + end.At(v::CO2) + end.At(v::N2) + end.At(v::H2) / 1e4;
    EXPECT_NEAR(gas, 100, 0.01) << "the gas shares come back as shares";
    EXPECT_GT(end.At(v::PH), 4.0f);
    EXPECT_LT(end.At(v::PH), 10.0f);
    EXPECT_NEAR(end.At(v::CH4Rate), a.outputs.values[1], 1e-6) << "the outputs came back";

    EXPECT_EQ(file.Lines(), Week);
    const std::string last = file.Last();
    EXPECT_EQ(last.rfind("168, ", 0), 0u) << last;
    EXPECT_EQ(std::count(last.begin(), last.end(), ','), 26) << last;
}

TEST(DigestionEngineRun, ATemperatureCorrectedAndACodLoadingDigesterRunAWeekConservingWater)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;
    PassWorld w(&library);
    w.run.IntegrationMethod = 9;

    ProgramState state;
    state.currentWorksId = 1;
    state.currentRunId = 1;
    UnitServices services = StandInServices();
    services.state = &state;
    std::map<std::int16_t, ResultsFile> files;
    std::int16_t opened = 0;
    double hours = 0;
    services.openResultsFile = [&files, &opened](const std::string& name) {
        files[++opened].name = name;
        return opened;
    };
    services.resultsFile = [&files](std::int16_t n) -> std::ostream* { return &files[n].text; };
    services.elapsedHours = [&hours] { return hours; };

    auto front = std::make_unique<CombinedMAD>(services);
    auto modules = std::make_unique<AnaerobicDigestion>(services, front.get());
    AnaerobicDigestion& digesters = *modules;
    front->Attach(nullptr, nullptr, &digesters);
    // Digester 1 (model 3) on stream 1 to 2, digester 2 (model 4) on stream 3 to 4.
    for (std::int16_t model : {std::int16_t{3}, std::int16_t{4}}) {
        CombinedMADRecord entry;
        entry.ID = static_cast<UnitId>(model - 2);
        entry.Name = "Anaerobic digester " + std::to_string(entry.ID);
        entry.Model = model;
        entry.SludgeVolume = 2000;
        entry.GasVolume = model == 3 ? 200 : 0;
        entry.InletLinkID = static_cast<LinkId>(model == 3 ? 11 : 13);
        entry.OutletLinkID = static_cast<LinkId>(model == 3 ? 12 : 14);
        ASSERT_TRUE(digesters.AddFromCombined(entry));
        front->AddEntry(entry);
        digesters.Units().Find(entry.ID)->Report = FlagTrue;
    }
    ASSERT_EQ(digesters.CheckConnections(), 0);
    w.registry.Add(std::move(front));
    w.registry.Add(std::move(modules));
    w.streams.AdoptLinks(Links({Link(11), Link(12), Link(13), Link(14)}));
    w.streams.ResetRunData();
    w.feeds = SludgeFeed();
    w.feeds.feedCount = 2;
    w.feeds.feedTable = {1, 1, 2, 3, 1, 2};

    digesters.OpenResultsFiles();
    ASSERT_EQ(files.size(), 2u);
    for (int interval = 0; interval < Week; ++interval) {
        ASSERT_EQ(w.Step(), 0) << "interval " << interval;
        hours = w.run.ElapsedHours;
        ASSERT_EQ(digesters.WriteResultsLine(EndSlot), 0);
    }
    const EngineArrays& a = w.dll->Arrays();
    ASSERT_EQ(a.processCount, 3);
    EXPECT_EQ(a.processTable[1].field(process_field::ModelCode), 803);
    EXPECT_EQ(a.processTable[2].field(process_field::ModelCode), 804);

    const StreamTable& s = w.dll->Streams();
    ASSERT_NEAR(s.Value(1, VELDA_SR_FLOW), FeedFlow, 1e-9 * FeedFlow);
    ASSERT_NEAR(s.Value(3, VELDA_SR_FLOW), FeedFlow, 1e-9 * FeedFlow);
    EXPECT_NEAR(s.Value(2, VELDA_SR_FLOW), FeedFlow, 1e-9 * FeedFlow) << "water is conserved";
    EXPECT_NEAR(s.Value(4, VELDA_SR_FLOW), FeedFlow, 1e-9 * FeedFlow) << "water is conserved";

    namespace v = bacterial_value;
    const DigesterStateSet& three = digesters.Units().Find(1)->state[EndSlot];
    // The contents go from 35 degrees C toward the feed's 20 with the retention time V/Q of 200 h.
    const double temperature = 20 + 15 * std::exp(-168.0 / 200.0);
    EXPECT_NEAR(three.At(32), temperature, 0.01) << "the contents take the feed's temperature";
    EXPECT_NEAR(three.At(v::CH4) + three.At(v::CO2) + three.At(v::N2) + three.At(v::H2) / 1e4, 100, 0.01);
    EXPECT_GT(three.At(41), 0.0f) << "the retention time grows";
    const DigesterStateSet& four = digesters.Units().Find(2)->state[EndSlot];
    EXPECT_NEAR(four.At(32), temperature, 0.01);
    EXPECT_NEAR(s.Value(4, VELDA_SR_NON_VOL_S), four.At(15), 1e-3 * 10000);

    // Lines of 27 and 7 values after the hours.
    EXPECT_EQ(files[1].Lines(), Week);
    const std::string lineOfThree = files[1].Last();
    EXPECT_EQ(std::count(lineOfThree.begin(), lineOfThree.end(), ','), 27) << lineOfThree;
    const std::string last = files[2].Last();
    EXPECT_EQ(std::count(last.begin(), last.end(), ','), 7) << last;
    EXPECT_EQ(AnaerobicDigestion::ResultTitles(4).size(), 7u) << "the window titles the seven columns";
}

}  // namespace
}  // namespace velda::frontend::testing
