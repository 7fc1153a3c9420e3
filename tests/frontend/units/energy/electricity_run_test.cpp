// The electricity-demand unit packed by its module and run through the built
// engine library for a week with a pump on a link and an in-tank pump as its
// power users: at every interval the site demand is the users' power plus the
// base line, and the energy grows by their integral.

#include "frontend/run/engine_pass_fixture.h"

#include "units/framework/utility_costs.h"
#include "units/energy/electricity_demand.h"
#include "units/energy/in_tank_pump.h"
#include "units/energy/pumps.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace velda::frontend::testing {
namespace {

constexpr int L = VELDA_STREAM_RECORD_LENGTH;
constexpr int Week = 7 * 24 * 4;  // intervals of a quarter hour

std::vector<std::filesystem::path> BuiltEngineFolder()
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

// Link 1 feeds the pump 100 m3/h of water at 15 degC; link 2 is its delivery.
void FeedThePump(PassWorld& w)
{
    w.feeds.feedCount = 1;
    w.feeds.feedTable = {1, 1, 2};
    w.feeds.influentData.assign(2 * L, 0.0);
    for (int r = 0; r < 2; ++r) {
        double* record = w.feeds.influentData.data() + r * L;
        record[VELDA_SR_FLOW - 1] = 100;
        record[VELDA_SR_TEMPERATURE - 1] = 15;
        record[VELDA_SR_PH - 1] = 7;
    }
}

TEST(ElectricityRun, AWeekOfSiteDemandIsThePumpsPowerAndTheBaseLineAndTheEnergyIntegratesItAtEveryInterval)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;
    PassWorld w(&library);

    auto pumps = MakePumps(StandInServices());
    PumpsRecord p;
    p.ID = 1;
    p.Name = "Pump 1";
    p.Model = 1;
    p.LinkIDs = {1, 2};
    ResetPumpData(p);
    p.calibration.StaticHead = 10;
    pumps->Units().Append(p);
    auto inTank = MakeInTankPump(StandInServices());
    InTankPumpRecord t;
    t.ID = 3;
    t.Name = "InTankPump 3";
    t.Model = 1;
    ResetPumpData(t);
    t.tank.PumpedFlow = 40;
    t.calibration.StaticHead = 2;
    inTank->Units().Append(t);

    UtilityTariffs tariffs;
    UnitServices services = StandInServices();
    services.utilityTariffs = [&tariffs]() -> const UtilityTariffs* { return &tariffs; };
    services.runStartTime = [&w] { return w.run.StartTime; };
    auto electricity = MakeElectricityDemand(services);
    ElectricityDemandRecord e;
    e.ID = 1;
    e.Name = "Electricity demand 1";
    e.Model = 1;
    e.operation.rows.resize(2);
    e.operation.rows[0].Demand = 10;  // kW, rising 1 kW an hour
    e.operation.rows[1].TimeIndex = 1;
    e.operation.rows[1].Hours = 24;
    e.operation.rows[1].Demand = 34;
    e.PowerUsers[0] = {PumpType, 1};
    e.PowerUsers[1] = {InTankPumpType, 3};
    e.PowerUserCount = 2;
    electricity->Units().Append(e);

    Pumps& pump = *pumps;
    InTankPump& tankPump = *inTank;
    ElectricityDemand& site = *electricity;
    w.registry.Add(std::move(electricity));
    w.registry.Add(std::move(pumps));
    w.registry.Add(std::move(inTank));
    w.streams.AdoptLinks(Links({Link(1), Link(2)}));
    w.streams.ResetRunData();
    FeedThePump(w);

    // The engine's own values: each unit's outputs and states by its ModelCode.
    auto outputsOf = [&w](std::int32_t code) {
        const EngineArrays& a = w.dll->Arrays();
        for (const ProcessRecord& record : a.processTable)
            if (record.field(process_field::ModelCode) == code)
                return a.outputs.values.data() + record.field(process_field::Outputs) - 1;
        return static_cast<const double*>(nullptr);
    };
    double energyBefore = 0;
    for (int k = 1; k <= Week; ++k) {
        ASSERT_EQ(w.Step(), 0) << "interval " << k;
        const double hours = 0.25 * k;
        const double* pumpOut = outputsOf(PumpModelCode);
        const double* inTankOut = outputsOf(InTankPumpModelCode);
        ASSERT_TRUE(pumpOut != nullptr && inTankOut != nullptr);
        const double users = pumpOut[2] + inTankOut[2];
        ASSERT_GT(users, 0);
        // The base rises 1 kW an hour from 10 kW to 34 kW at 24 h and stays there.
        const double base = hours <= 24 ? 10 + hours : 34;
        const double baseEnergy = hours <= 24 ? 0.25 * (10 + hours - 0.125) : 0.25 * 34;
        const ElectricityDemandRecord& now = *site.Units().Find(1);
        ASSERT_NEAR(now.UnsatisfiedDemand, users + base, 1e-6 * (users + base)) << k;  // a single
        ASSERT_NEAR(now.CumulativeEnergy - energyBefore, users * 0.25 + baseEnergy, 1e-9 * now.CumulativeEnergy)
            << "interval " << k;
        energyBefore = now.CumulativeEnergy;
        ASSERT_GT(now.CumulativeCost, 0);
    }
    EXPECT_NEAR(pump.Units().Find(1)->Results[2] + tankPump.Units().Find(3)->Results[2],
                outputsOf(PumpModelCode)[2] + outputsOf(InTankPumpModelCode)[2], 1e-4);
}

}  // namespace
}  // namespace velda::frontend::testing
