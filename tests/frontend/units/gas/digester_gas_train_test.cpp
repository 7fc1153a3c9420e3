// The biogas of an ADM1 digester, fed by its converter, through a gas monitor
// into a gas holder whose gas a two-way divider shares between a CHP unit and a
// boiler, run through the built engine library for a week under the stiff method:
// the monitor passes the digester's gas on as it came, the holder's gas balance
// closes at every interval and what it holds is the digester's gas.

#include "frontend/run/engine_pass_fixture.h"
#include "shell/program_state.h"
#include "units/digestion/adm1_digester.h"
#include "units/digestion/stream_converters.h"
#include "units/gas/gas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace velda::frontend::testing {
namespace {

std::vector<std::filesystem::path> BuiltEngineFolder()
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

template <class Module>
UnitId Place(Module& module, std::initializer_list<LinkId> links)
{
    UnitId id = 0;
    std::string name;
    EXPECT_TRUE(module.NewUnit(1, id, name, 0));
    module.SetLinks(id, std::vector<LinkId>(links));
    return id;
}

TEST(DigesterGasTrain, AnAdm1DigestersGasRunsAWeekThroughTheTrainWithTheHoldersBalanceClosed)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;
    PassWorld w(&library);
    w.run.IntegrationMethod = 9;  // the digester is stiff
    // Fine enough that the digester's gas, taken at the ends of an interval, describes
    // the interval: the balance below is held to 1e-7.
    w.run.RelativeTolerance = 1e-8f;
    ProgramState state;
    state.currentWorksId = 1;
    state.currentRunId = 1;
    UnitServices services = StandInServices();
    services.state = &state;
    services.inputStep = [] { return 0.25; };
    services.elapsedHours = [&w] { return w.run.ElapsedHours; };
    services.ambientTemperature = [] { return 15.0f; };
    services.setCurrentProcess = [](std::int16_t, std::int16_t) {};
    services.gasStreamProperty = [&w](LinkId link, int property) {
        return w.streams.GasStreamProperty(link, property);
    };
    services.gasCalorificValue = [] { return 33.46; };
    services.gasCost = [](double gas) { return gas * 0.3 / 1000; };

    // Links: 11 raw sludge, 12 converted, 13 digested, 14 and 15 the heating water,
    // 16 the digester's gas, 17 sludge back in activated-sludge terms; 21 monitored
    // gas, 22 stored gas, 23 flare, 24 drain, 25 and 26 the divider's branches, 27 to
    // 29 the CHP's water and exhaust, 30 to 32 the boiler's.
    auto there = std::make_unique<AS2ADM>(services, AsmToAdmKind());
    auto back = std::make_unique<ADM2AS>(services, AdmToAsmKind());
    auto digesters = std::make_unique<ADM1>(services);
    AS2ADMRecord a;
    a.ID = 1;
    a.Model = 1;
    a.LinkIDs = {11, 12};
    there->SetDefaults(a);
    there->Units().Append(a);
    ADM1Record d;
    d.ID = 1;
    d.Name = "ADM digester 1";
    d.Model = 3;
    d.SludgeVolume = 1500;
    d.LinkIDs = {12, 14, 13, 15, 16};
    ASSERT_TRUE(digesters->SetDefaults(d));
    digesters->Units().Append(d);
    ADM2ASRecord b;
    b.ID = 1;
    b.Model = 1;
    b.LinkIDs = {13, 17};
    back->SetDefaults(b);
    back->Units().Append(b);

    auto holders = std::make_unique<GasHolder>(services);
    auto monitors = std::make_unique<GasMonitor>(services);
    auto dividers = std::make_unique<GasDivider>(services);
    auto chps = std::make_unique<Chp>(services);
    auto boilers = std::make_unique<Boiler>(services);
    GasHolder& holder = *holders;
    const UnitId m = Place(*monitors, {16, 21});
    const UnitId h = Place(holder, {21, 22, 23, 24});
    Place(*dividers, {22, 25, 26});
    const UnitId c = Place(*chps, {27, 25, 28, 29});
    const UnitId bo = Place(*boilers, {30, 26, 31, 32});
    holder.Units().Find(h)->MaxVolume = 20000;  // never full in two days: no flare
    holder.Units().Find(h)->MinVolume = 100;
    chps->Units().Find(c)->operation.rows[0].ElectricalDemand = 20;
    boilers->Units().Find(bo)->calibration.Mode = 3;
    boilers->Units().Find(bo)->calibration.TemperatureRise = 5;
    GasMonitor& monitor = *monitors;
    Chp& chp = *chps;
    for (UnitModule* module : std::initializer_list<UnitModule*>{digesters.get(), &holder, monitors.get(),
                                                                 dividers.get(), chps.get(), boilers.get()})
        ASSERT_EQ(module->CheckConnections(), 0) << module->ModuleName();

    const std::int16_t gas = stream_kind::Gas, liquid = stream_kind::Liquid;
    w.streams.AdoptLinks(
        Links({Link(11), Link(12), Link(13), Link(14), Link(15), Link(16, gas), Link(17), Link(21, gas), Link(22, gas),
               Link(23, gas), Link(24, liquid), Link(25, gas), Link(26, gas), Link(27, liquid), Link(28, liquid),
               Link(29, gas), Link(30, liquid), Link(31, liquid), Link(32, gas)}));
    w.streams.ResetRunData();
    // Sludge on stream 1, hot water on stream 4 (the digester's heating inlet).
    FeedArrays feeds;
    feeds.feedCount = 2;
    feeds.feedTable = {1, 1, 2, 4, 1 + 2 * VELDA_STREAM_RECORD_LENGTH, 2};
    feeds.influentData.assign(4 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    for (int r = 0; r < 2; ++r) {
        double* f = feeds.influentData.data() + r * VELDA_STREAM_RECORD_LENGTH;
        f[VELDA_SR_FLOW - 1] = 10;
        f[VELDA_SR_TEMPERATURE - 1] = 20;
        f[VELDA_SR_PH - 1] = 7;
        f[VELDA_SR_SOL_BOD - 1] = 200;
        f[VELDA_SR_PART_BOD - 1] = 3000;
        f[VELDA_SR_VOL_S - 1] = 20000;
        f[VELDA_SR_NON_VOL_S - 1] = 8000;
        f[VELDA_SR_SOL_NH3 - 1] = 30;
        double* water = feeds.influentData.data() + (2 + r) * VELDA_STREAM_RECORD_LENGTH;
        water[VELDA_SR_FLOW - 1] = 2;
        water[VELDA_SR_TEMPERATURE - 1] = 60;
        water[VELDA_SR_PH - 1] = 7;
    }
    w.feeds = feeds;
    w.registry.Add(std::move(there));
    w.registry.Add(std::move(digesters));
    w.registry.Add(std::move(back));
    w.registry.Add(std::move(monitors));
    w.registry.Add(std::move(holders));
    w.registry.Add(std::move(dividers));
    w.registry.Add(std::move(chps));
    w.registry.Add(std::move(boilers));

    constexpr int Week = 7 * 24 * 4;
    // The digester starts with gas in its headspace and settles within the first day:
    // until then its gas flow curves within an interval more than the flows at the
    // interval's ends can tell, and the balance is held to what they can.
    constexpr int Settled = 30 * 4;
    double massBefore = 0, netBefore = 0, digesterGas = 0, unweighedAtStart = 0;
    const double* states = nullptr;
    // What the amounts held weigh beyond the mass (the stored start rounds both).
    auto unweighed = [&states] {
        return 44 * states[2] + 16 * states[3] + 2 * states[4] + 18 * states[5] + 28 * states[6] + 32 * states[7] -
               states[0];
    };
    int holderRecord = -1, monitorRecord = -1;
    for (int interval = 0; interval < Week; ++interval) {
        ASSERT_EQ(w.Step(), 0) << "interval " << interval;
        ASSERT_EQ(w.dll->CopyBackStreams(), 0);
        const EngineArrays& arrays = w.dll->Arrays();
        const StreamTable& s = w.dll->Streams();
        for (int p = 0; p < arrays.processCount; ++p) {
            const std::int32_t code = arrays.processTable[static_cast<std::size_t>(p)].field(process_field::ModelCode);
            if (code == 881)
                holderRecord = p;
            if (code == 5801)
                monitorRecord = p;
        }
        ASSERT_GE(holderRecord, 0);
        ASSERT_GE(monitorRecord, 0);
        const auto& record = arrays.processTable[static_cast<std::size_t>(holderRecord)];
        states = arrays.states.values.data() + record.field(process_field::States) - 1;
        const std::int32_t out = record.field(process_field::FirstOutlet);
        const double in = s.Value(record.field(process_field::FirstInlet), VELDA_SR_FLOW);
        // What the holder gains: the gas in less the burners' draw, the flare and the
        // condensate (m3/h on the drain).
        const double net =
            in - s.Value(out, VELDA_SR_FLOW) - s.Value(out + 1, VELDA_SR_FLOW) - 1000 * s.Value(out + 2, VELDA_SR_FLOW);
        digesterGas =
            s.Value(arrays.processTable[static_cast<std::size_t>(monitorRecord)].field(process_field::FirstInlet),
                    VELDA_SR_FLOW);
        EXPECT_NEAR(in, digesterGas, 1e-9 * std::max(1.0, digesterGas))
            << "interval " << interval << ": the monitor passes the digester's gas on";
        const double mass = states[0];
        if (interval == 0)
            unweighedAtStart = unweighed();
        if (interval > 0) {
            const double balance = mass - massBefore - 0.5 * (net + netBefore) * w.run.InputTimestep;
            // The trapezoid of the end flows misses the flow's curvature within the
            // interval: once settled, up to about 1.2e-8 of the mass at this gas flow, whose
            // draw and condensate follow the held temperature.
            ASSERT_LE(std::abs(balance), (interval < Settled ? 1e-3 : 1e-7) * mass)
                << "interval " << interval << ": gained " << mass - massBefore << " kg, net flow " << net
                << " kg/h at the end, " << netBefore << " at the start";
        }
        massBefore = mass;
        netBefore = net;
    }
    EXPECT_DOUBLE_EQ(w.run.ElapsedHours, 168.0);
    EXPECT_GT(digesterGas, 5) << "kg/h: the digester makes gas all week";
    // The amounts held go on weighing what the mass says: the condensate left both.
    EXPECT_NEAR(unweighed(), unweighedAtStart, 1e-9 * states[0]);
    const GasHolderState& end = holder.Units().Find(h)->state[EndSlot];
    EXPECT_GT(end.CH4, 0.3);
    EXPECT_LT(end.CH4, 0.9);
    // The monitor reads the stream one interval behind (the streams come back after pass 3).
    EXPECT_NEAR(monitor.Units().Find(m)->state[EndSlot].PointGasFlow, digesterGas, 0.05 * digesterGas);
    EXPECT_GT(chp.Units().Find(c)->GeneratedPower, 0.0f) << "the CHP burns the held gas";
}

}  // namespace
}  // namespace velda::frontend::testing
