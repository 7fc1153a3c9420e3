// A week of the site's electricity through the built engine library: an
// activated-sludge tank with a blower's diffusers on stage 1 and a surface
// aerator on stage 2, a pump on a link of its own, and an electricity unit with
// no base load that lists all three. At every interval the site demand is the
// three powers' sum and the energy grows by the demand over the interval.

#include "frontend/run/engine_pass_fixture.h"

#include "units/framework/utility_costs.h"
#include "units/activated_sludge/activated_sludge.h"
#include "units/energy/blowers.h"
#include "units/energy/electricity_demand.h"
#include "units/energy/pumps.h"
#include "units/energy/surface_aerator.h"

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

// Settled sewage into the tank on stream 1, returned sludge on stream 2, water to the pump on stream 5.
FeedArrays Feeds()
{
    FeedArrays feeds;
    feeds.feedCount = 3;
    feeds.feedTable = {1, 1, 2, 2, 2 * L + 1, 2, 5, 4 * L + 1, 2};
    feeds.influentData.assign(6 * L, 0.0);
    for (int record = 0; record < 2; ++record) {
        for (int f = 0; f < 3; ++f) {
            double* r = feeds.influentData.data() + (2 * f + record) * L;
            r[VELDA_SR_FLOW - 1] = f == 0 ? 100 : f == 1 ? 50 : 80;
            r[VELDA_SR_TEMPERATURE - 1] = 14;
            r[VELDA_SR_PH - 1] = 7;
            if (f == 2)
                continue;
            const double scale = f == 0 ? 1 : 10;
            r[VELDA_SR_SOL_BOD - 1] = f == 0 ? 120 : 5;
            r[VELDA_SR_PART_BOD - 1] = 150 * scale;
            r[VELDA_SR_VOL_S - 1] = 200 * scale;
            r[VELDA_SR_NON_VOL_S - 1] = 60 * scale;
            r[VELDA_SR_SOL_NH3 - 1] = f == 0 ? 30 : 2;
            r[VELDA_SR_PART_ORG_N - 1] = 10 * scale;
        }
    }
    return feeds;
}

TEST(PowerUsersWeek, ABlowerAnAeratorAndAPumpMakeTheSiteDemandAtEveryIntervalAndTheEnergyIntegratesIt)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;
    PassWorld w(&library);

    auto tanks = std::make_unique<ACTSLDGE>(StandInServices());
    ACTSLDGERecord tank;
    tank.ID = 1;
    tank.Model = 10;
    tank.NumberOfStages = 3;
    tank.Volume = 3000;
    tank.LinkIDs = {1, 2, 3, 4};  // feed, returned sludge, mixed liquor, wastage
    tanks->Units().Append(tank);
    ASSERT_EQ(tanks->ResetRunData(), 0);
    tanks->Units().At(1).Temperature[StartSlot] = 14;

    auto blowers = MakeBlowers(StandInServices());
    BlowersRecord blower;
    blower.ID = 1;
    blower.Name = "FBDA 1";
    blower.Model = 1;
    blower.DiffuserCount = 1;
    DiffuserRow& row = blower.Diffusers[0];
    row.UnitType = 500;
    row.UnitID = 1;
    row.Stage = 1;
    row.Method = 3;
    row.a0 = 0.0863, row.a1 = 0.86, row.a2 = 0.62, row.a3 = 0.17, row.a4 = -0.05;
    row.Alpha = 0.6, row.Cover = 20, row.Depth = 4, row.Spacing = 0.5;
    blowers->Units().Append(blower);

    auto aerators = MakeSurfaceAerator(StandInServices());
    SurfaceAeratorRecord aerator;
    aerator.ID = 1;
    aerator.Name = "Surface aerator 1";
    aerator.Model = 1;
    SetCorrelation(aerator, 1);
    aerator.NumberOfUnits = 1;
    aerator.Aerators[0] = {500, 1, 2, 0.8};
    aerators->Units().Append(aerator);

    auto pumps = MakePumps(StandInServices());
    PumpsRecord pump;
    pump.ID = 1;
    pump.Name = "Pump 1";
    pump.Model = 1;
    pump.LinkIDs = {5, 6};
    ResetPumpData(pump);
    pump.calibration.StaticHead = 10;
    pumps->Units().Append(pump);

    UtilityTariffs tariffs;
    UnitServices services = StandInServices();
    services.utilityTariffs = [&tariffs]() -> const UtilityTariffs* { return &tariffs; };
    services.runStartTime = [&w] { return w.run.StartTime; };
    auto sites = MakeElectricityDemand(services);
    ElectricityDemandRecord site;
    site.ID = 1;
    site.Name = "Electricity demand 1";
    site.Model = 1;
    site.operation.rows.resize(1);  // no base load
    site.PowerUsers[0] = {PumpType, 1};
    site.PowerUsers[1] = {BlowerType, 1};
    site.PowerUsers[2] = {SurfaceAeratorType, 1};
    site.PowerUserCount = 3;
    sites->Units().Append(site);

    ElectricityDemand& demand = *sites;
    w.registry.Add(std::move(tanks));
    w.registry.Add(std::move(blowers));
    w.registry.Add(std::move(aerators));
    w.registry.Add(std::move(pumps));
    w.registry.Add(std::move(sites));
    w.streams.AdoptLinks(Links({Link(1), Link(2), Link(3), Link(4), Link(5), Link(6)}));
    w.streams.ResetRunData();
    w.feeds = Feeds();

    auto outputsOf = [&w](std::int32_t code) {
        const EngineArrays& a = w.dll->Arrays();
        for (const ProcessRecord& record : a.processTable)
            if (record.field(process_field::ModelCode) == code)
                return a.outputs.values.data() + record.field(process_field::Outputs) - 1;
        return static_cast<const double*>(nullptr);
    };
    double energyBefore = 0, demandBefore = 0;
    for (int k = 1; k <= Week; ++k) {
        ASSERT_EQ(w.Step(), 0) << "interval " << k;
        const double* blowerOut = outputsOf(BlowerModelCode);
        const double* aeratorOut = outputsOf(SurfaceAeratorModelCode);
        const double* pumpOut = outputsOf(PumpModelCode);
        const double* siteOut = outputsOf(ElectricityDemandModelCode);
        ASSERT_TRUE(blowerOut != nullptr && aeratorOut != nullptr && pumpOut != nullptr && siteOut != nullptr);
        const double powers = blowerOut[3] + aeratorOut[0] + pumpOut[2];
        ASSERT_GT(blowerOut[3], 0) << k;
        ASSERT_GT(aeratorOut[0], 0) << k;
        ASSERT_NEAR(siteOut[0], powers, 1e-9 * powers) << "interval " << k;
        // The energy over the interval lies between the demands at its ends once the tank settles.
        const double energy = demand.Units().Find(1)->CumulativeEnergy;
        const double grown = energy - energyBefore;
        if (k > 4 * 24) {
            const double low = 0.25 * std::min(demandBefore, powers), high = 0.25 * std::max(demandBefore, powers);
            ASSERT_GE(grown, low * (1 - 1e-9)) << "interval " << k;
            ASSERT_LE(grown, high * (1 + 1e-9)) << "interval " << k;
        }
        energyBefore = energy;
        demandBefore = powers;
    }
    EXPECT_DOUBLE_EQ(w.run.ElapsedHours, 168.0);
}

}  // namespace
}  // namespace velda::frontend::testing
