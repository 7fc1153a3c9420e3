// The gas train packed by its modules and run through the built engine library
// for a week: digester gas through a gas monitor into a gas holder, whose gas a
// two-way divider shares between a CHP unit and a boiler. The holder's gas
// balance closes at every interval, the states come back into the units and
// every results file gets its lines.

#include "frontend/run/engine_pass_fixture.h"
#include "shell/program_state.h"
#include "units/gas/gas.h"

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

constexpr double GasFlow = 120;   // kg/h of digester gas
constexpr int Week = 7 * 24 * 4;  // intervals of a quarter hour

// A digester's dry gas, 60 % methane and 40 % carbon dioxide by volume, on stream 1.
FeedArrays DigesterGas()
{
    FeedArrays feeds;
    feeds.feedCount = 1;
    feeds.feedTable = {1, 1, 2};
    feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    for (int record = 0; record < 2; ++record) {
        double* f = feeds.influentData.data() + record * VELDA_STREAM_RECORD_LENGTH;
        f[0] = GasFlow;
        f[1] = 30;           // degrees C
        f[2] = 1.013;        // bar
        f[5] = 17.6 / 27.2;  // carbon dioxide mass fraction
        f[6] = 9.6 / 27.2;   // methane
    }
    return feeds;
}

struct Files {
    std::map<std::int16_t, std::ostringstream> text;
    std::map<std::int16_t, std::string> names;

    int Lines(const std::string& extension)
    {
        for (auto& [number, name] : names)
            if (name.size() > 3 && name.substr(name.size() - 3) == extension) {
                std::istringstream lines(text[number].str());
                std::string line;
                int count = 0;
                while (std::getline(lines, line))
                    ++count;
                return count;
            }
        return -1;
    }
};

template <class Module>
UnitId Place(Module& module, std::initializer_list<LinkId> links)
{
    UnitId id = 0;
    std::string name;
    EXPECT_TRUE(module.NewUnit(1, id, name, 0));
    module.SetLinks(id, std::vector<LinkId>(links));
    module.Units().Find(id)->Report = FlagTrue;
    return id;
}

TEST(GasEngineRun, DigesterGasRunsAWeekThroughTheTrainWithTheHoldersBalanceClosedAtEveryInterval)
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
    Files files;
    services.openResultsFile = [&files](const std::string& name) {
        const auto number = static_cast<std::int16_t>(files.names.size() + 1);
        files.names[number] = name;
        files.text[number];
        return number;
    };
    services.resultsFile = [&files](std::int16_t number) -> std::ostream* { return &files.text[number]; };
    services.elapsedHours = [&w] { return w.run.ElapsedHours; };
    services.ambientTemperature = [] { return 15.0f; };
    services.setCurrentProcess = [](std::int16_t, std::int16_t) {};
    services.gasStreamProperty = [&w](LinkId link, int property) {
        return w.streams.GasStreamProperty(link, property);
    };
    services.gasCalorificValue = [] { return 33.46; };
    services.gasCost = [](double gas) { return gas * 0.3 / 1000; };

    auto holders = std::make_unique<GasHolder>(services);
    auto monitors = std::make_unique<GasMonitor>(services);
    auto dividers = std::make_unique<GasDivider>(services);
    auto chps = std::make_unique<Chp>(services);
    auto boilers = std::make_unique<Boiler>(services);
    GasHolder& holder = *holders;
    GasMonitor& monitor = *monitors;
    Chp& chp = *chps;
    Boiler& boiler = *boilers;
    // Links: 11 gas in, 12 monitored gas, 13 stored gas out, 14 flare, 15 drain,
    // 16 and 17 the divider's branches, 18 to 20 the CHP's water and exhaust, 21 to 23 the boiler's.
    const UnitId m = Place(monitor, {11, 12});
    const UnitId h = Place(holder, {12, 13, 14, 15});
    Place(*dividers, {13, 16, 17});
    const UnitId c = Place(chp, {18, 16, 19, 20});
    const UnitId b = Place(boiler, {21, 17, 22, 23});
    GasHolderRecord& store = *holder.Units().Find(h);
    store.MaxVolume = 20000;  // never full within the week: no flare
    store.MinVolume = 100;
    chp.Units().Find(c)->operation.rows[0].ElectricalDemand = 100;
    boiler.Units().Find(b)->calibration.Mode = 3;
    boiler.Units().Find(b)->calibration.TemperatureRise = 5;
    for (UnitModule* module : std::initializer_list<UnitModule*>{&holder, &monitor, dividers.get(), &chp, &boiler})
        ASSERT_EQ(module->CheckConnections(), 0) << module->ModuleName();
    const std::int16_t gas = stream_kind::Gas, liquid = stream_kind::Liquid;
    w.streams.AdoptLinks(Links({Link(11, gas), Link(12, gas), Link(13, gas), Link(14, gas), Link(15, liquid),
                                Link(16, gas), Link(17, gas), Link(18, liquid), Link(19, liquid), Link(20, gas),
                                Link(21, liquid), Link(22, liquid), Link(23, gas)}));
    w.streams.ResetRunData();
    w.feeds = DigesterGas();
    w.registry.Add(std::move(monitors));
    w.registry.Add(std::move(holders));
    w.registry.Add(std::move(dividers));
    w.registry.Add(std::move(chps));
    w.registry.Add(std::move(boilers));
    for (UnitModule* module : std::initializer_list<UnitModule*>{&holder, &monitor, &chp, &boiler})
        module->OpenResultsFiles();
    for (UnitModule* module : std::initializer_list<UnitModule*>{&holder, &monitor, &chp, &boiler})
        ASSERT_EQ(module->WriteResultsLine(EndSlot), 0) << "the line of the run's start";

    double massBefore = store.state[StartSlot].GasMass;
    double worst = 0;
    for (int interval = 0; interval < Week; ++interval) {
        ASSERT_EQ(w.Step(), 0) << "interval " << interval;
        // The run's results step copies the streams back before the lines are written.
        ASSERT_EQ(w.dll->CopyBackStreams(), 0);
        const EngineArrays& a = w.dll->Arrays();
        const StreamTable& s = w.dll->Streams();
        int holderRecord = -1;
        for (int p = 0; p < a.processCount; ++p)
            if (a.processTable[static_cast<std::size_t>(p)].field(process_field::ModelCode) == 881)
                holderRecord = p;
        ASSERT_GE(holderRecord, 0);
        const auto& record = a.processTable[static_cast<std::size_t>(holderRecord)];
        const double mass = a.states.values[static_cast<std::size_t>(record.field(process_field::States) - 1)];
        const double in = s.Value(record.field(process_field::FirstInlet), VELDA_SR_FLOW);
        const double out = s.Value(record.field(process_field::FirstOutlet), VELDA_SR_FLOW);
        const double flare = s.Value(record.field(process_field::FirstOutlet + 1), VELDA_SR_FLOW);
        const double drain = 1000 * s.Value(record.field(process_field::FirstOutlet + 2), VELDA_SR_FLOW);
        const double balance = mass - massBefore - (in - out - flare - drain) * w.run.InputTimestep;
        worst = std::max(worst, std::abs(balance) / mass);
        ASSERT_LE(std::abs(balance), 1e-9 * mass) << "interval " << interval << ": in " << in << ", out " << out
                                                  << ", flare " << flare << ", drain " << drain;
        massBefore = mass;
        for (UnitModule* module : std::initializer_list<UnitModule*>{&holder, &monitor, &chp, &boiler})
            ASSERT_EQ(module->WriteResultsLine(EndSlot), 0);
    }
    EXPECT_DOUBLE_EQ(w.run.ElapsedHours, 168.0);

    // The gas came back into the units: the holder gained what the feed brought
    // beyond the burners' draw, the monitor's lag settled on the feed.
    const GasHolderState& end = store.state[EndSlot];
    EXPECT_GT(end.GasMass, store.state[StartSlot].GasMass);
    EXPECT_NEAR(end.CH4, 0.6, 1e-5) << "the gas held keeps the feed's make-up";
    EXPECT_NEAR(end.CH4 + end.CO2, 1.0, 1e-6);
    EXPECT_GT(end.TankVolume, store.state[StartSlot].TankVolume);
    const GasMonitorState& read = monitor.Units().Find(m)->state[EndSlot];
    EXPECT_NEAR(read.GasFlow, GasFlow, 0.01 * GasFlow);
    EXPECT_NEAR(read.CH4, 60, 0.6);
    EXPECT_NEAR(read.PointGasFlow, GasFlow, 1e-6 * GasFlow);
    EXPECT_NEAR(read.PointCH4, 0.6, 1e-6);
    EXPECT_GT(chp.Units().Find(c)->GeneratedPower, 99.0f);

    // Every reporting unit's file: a line per interval, the monitor's without the start's.
    EXPECT_EQ(files.Lines("GHO"), Week + 1);
    EXPECT_EQ(files.Lines("GMO"), Week);
    EXPECT_EQ(files.Lines("CHP"), Week + 1);
    EXPECT_EQ(files.Lines("BOI"), Week + 1);
}

}  // namespace
}  // namespace velda::frontend::testing
