// Rain on a catchment whose outflow passes an overflow tank, a wet well, a new
// black box and a screen to the outlet, each packed by its module and run
// through the built engine library.

#include "frontend/run/engine_pass_fixture.h"

#include "units/routing/black_box.h"
#include "units/routing/inlet_works.h"
#include "units/storage/catchment.h"
#include "units/storage/holding_tanks.h"
#include "units/storage/wet_wells.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <set>
#include <string>

namespace velda::frontend::testing {
namespace {

std::vector<std::filesystem::path> BuiltEngineFolder()
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

// Links: 1 foul sewage, 2 rainfall, 3 catchment to overflow tank, 4 pumped to
// the wet well, 5 the tank's overflow, 6 wet well to black box, 7 black box to
// screen, 8 the outlet.
TEST(StorageChainRun, RainRunsOffThroughAnOverflowTankAWetWellABlackBoxAndAScreen)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;
    PassWorld w(&library);
    w.run.RelativeTolerance = 1e-6f;
    w.run.AbsoluteTolerance = 1e-6f;
    w.run.MinStepLength = 1e-12f;

    auto surface = MakeSURFACE(StandInServices());
    SURFACERecord c;
    c.ID = 1;
    c.Name = "Catchment area 1";
    c.Model = 1;
    c.Area = 100;
    c.LinkIDs = {1, 2, 3};
    surface->SetDefaults(c);
    c.sewage.Rain1 = 0.5f;
    c.sewage.Rain2 = 100;
    c.sewage.Rain3 = 200;
    c.states[StartSlot].Volume = 50;
    surface->Units().Append(c);

    auto cso = MakeCSO(StandInServices());
    HoldingTankRecord t;
    t.ID = 1;
    t.Name = "CSO tank 1";
    t.Model = 1;
    t.LinkIDs = {3, 4, 5};
    ResetHoldingRunData(t, false, 12, 0);
    t.calibration = {2, 500, 100};
    t.operation.rows[0].PumpRate = 300;
    t.states[StartSlot].TankVolume = 200;
    cso->Units().Append(t);

    auto wells = MakeWETWELL(StandInServices());
    WETWELLRecord ww;
    ww.ID = 1;
    ww.Name = "Wet well 1";
    ww.Model = 1;
    ww.LinkIDs = {4, 6};
    wells->SetDefaults(ww);
    ww.operation.rows[0] = {{0, 0}, 500, 60, 20, 0, 1000, 900};
    ww.states[StartSlot].Volume = 30;
    wells->Units().Append(ww);

    auto box = MakeBLACKBOX(StandInServices());
    BLACKBOXRecord b;
    b.ID = 1;
    b.Name = "Black box 1";
    b.Model = 1;
    b.LinkIDs = {6, 7};
    box->Units().Append(b);

    auto screen = MakeScreening(StandInServices());
    ScreeningRecord sc;
    sc.ID = 1;
    sc.Name = "Screen 1";
    sc.Model = 1;
    sc.Spacing = 0.012f;
    sc.LinkIDs = {7, 8};
    screen->Units().Append(sc);

    for (UnitModule* m :
         std::initializer_list<UnitModule*>{surface.get(), cso.get(), wells.get(), box.get(), screen.get()})
        EXPECT_EQ(m->CheckConnections(), 0) << m->ModuleName();
    SURFACE& catchment = *surface;
    WETWELL& well = *wells;
    Screening& screens = *screen;
    w.registry.Add(std::move(surface));
    w.registry.Add(std::move(cso));
    w.registry.Add(std::move(wells));
    w.registry.Add(std::move(box));
    w.registry.Add(std::move(screen));
    w.streams.AdoptLinks(Links({Link(1), Link(2), Link(3), Link(4), Link(5), Link(6), Link(7), Link(8)}));
    w.streams.ResetRunData();

    w.feeds.feedCount = 2;
    w.feeds.feedTable = {1, 1, 2, 2, 2 * VELDA_STREAM_RECORD_LENGTH + 1, 2};
    w.feeds.influentData.assign(4 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    for (int r = 0; r < 4; ++r) {
        double* record = w.feeds.influentData.data() + r * VELDA_STREAM_RECORD_LENGTH;
        const bool rain = r >= 2;
        record[VELDA_SR_FLOW - 1] = rain ? 5 : 200;
        record[VELDA_SR_TEMPERATURE - 1] = 12;
        record[VELDA_SR_PH - 1] = 7.2;
        if (!rain)
            for (int e = VELDA_SR_PH + 1; e <= VELDA_SR_PH + 44; ++e)
                record[e - 1] = 10.0 + e;
    }
    const StreamTable& s = w.dll->Streams();
    std::set<std::int16_t> statuses;
    for (int k = 0; k < 12; ++k) {
        ASSERT_EQ(w.Step(), 0) << "interval " << k;
        statuses.insert(well.Units().At(1).states[EndSlot].StatusPump1);
        // The black box and the screen pass their inflow on unchanged.
        for (int e = VELDA_SR_FLOW; e <= VELDA_SR_PH + 23; ++e) {
            EXPECT_NEAR(s.Value(7, e), s.Value(6, e), 1e-9 * (1 + std::abs(s.Value(6, e)))) << k << " " << e;
            EXPECT_NEAR(s.Value(8, e), s.Value(7, e), 1e-9 * (1 + std::abs(s.Value(7, e)))) << k << " " << e;
        }
    }
    EXPECT_NEAR(catchment.Units().At(1).Results[0], 0.499, 1e-6);
    EXPECT_EQ(statuses.size(), 2u);           // the wet well's pump ran and stopped
    EXPECT_GT(s.Value(5, VELDA_SR_FLOW), 0);  // the tank overflows once full
    EXPECT_GE(screens.Units().At(1).Screenings, 0.0f);
}

// Over a whole run, each store's water balances: what came in equals what went
// out plus the change in what it holds. The catchment's outflow holds for each
// interval (its release is set at the interval's start); the tank's two outlets
// run into wet wells whose pumps never start, so their volumes are what left
// it. Links: 1 foul sewage, 2 rainfall, 3 catchment to tank, 4 pumped, 5
// overflow, 6 and 7 the wells' outlets.
TEST(StorageChainRun, TheCatchmentAndTheOverflowTankBalanceTheirWaterOverTheRun)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;
    PassWorld w(&library);
    w.run.RelativeTolerance = 1e-8f;
    w.run.AbsoluteTolerance = 1e-8f;
    w.run.MinStepLength = 1e-12f;

    auto surface = MakeSURFACE(StandInServices());
    SURFACERecord c;
    c.ID = 1;
    c.Name = "Catchment area 1";
    c.Model = 1;
    c.Area = 100;
    c.LinkIDs = {1, 2, 3};
    surface->SetDefaults(c);
    c.sewage.Rain1 = 0.5f;
    c.sewage.Rain2 = 100;
    c.sewage.Rain3 = 200;
    c.states[StartSlot].Volume = 50;
    surface->Units().Append(c);

    auto cso = MakeCSO(StandInServices());
    HoldingTankRecord t;
    t.ID = 1;
    t.Name = "CSO tank 1";
    t.Model = 1;
    t.LinkIDs = {3, 4, 5};
    ResetHoldingRunData(t, false, 12, 0);
    t.calibration = {2, 500, 100};
    t.operation.rows[0].PumpRate = 300;
    t.states[StartSlot].TankVolume = 200;
    cso->Units().Append(t);

    auto wells = MakeWETWELL(StandInServices());
    for (UnitId id : {UnitId{1}, UnitId{2}}) {
        WETWELLRecord ww;
        ww.ID = id;
        ww.Name = "Wet well " + std::to_string(id);
        ww.Model = 1;
        ww.LinkIDs = {static_cast<LinkId>(id + 3), static_cast<LinkId>(id + 5)};
        wells->SetDefaults(ww);
        ww.operation.rows[0] = {{0, 0}, 0, 1e7f, 1e7f - 1, 0, 1e7f, 1e7f - 1};
        ww.states[StartSlot].Volume = 10;
        wells->Units().Append(ww);
    }
    SURFACE& catchment = *surface;
    HoldingTank& tank = *cso;
    WETWELL& well = *wells;
    w.registry.Add(std::move(surface));
    w.registry.Add(std::move(cso));
    w.registry.Add(std::move(wells));
    w.streams.AdoptLinks(Links({Link(1), Link(2), Link(3), Link(4), Link(5), Link(6), Link(7)}));
    w.streams.ResetRunData();

    constexpr double foul = 200, rain = 5;
    w.feeds.feedCount = 2;
    w.feeds.feedTable = {1, 1, 2, 2, 2 * VELDA_STREAM_RECORD_LENGTH + 1, 2};
    w.feeds.influentData.assign(4 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    for (int r = 0; r < 4; ++r) {
        double* record = w.feeds.influentData.data() + r * VELDA_STREAM_RECORD_LENGTH;
        record[VELDA_SR_FLOW - 1] = r >= 2 ? rain : foul;
        record[VELDA_SR_TEMPERATURE - 1] = 12;
        record[VELDA_SR_PH - 1] = 7.2;
    }
    const StreamTable& s = w.dll->Streams();
    auto volumes = [&] {
        return std::array<double, 4>{
            catchment.Units().At(1).states[EndSlot].Volume, tank.Units().At(1).states[EndSlot].TankVolume,
            well.Units().At(1).states[EndSlot].Volume, well.Units().At(2).states[EndSlot].Volume};
    };
    const std::array<double, 4> start{50, 200, 10, 10};
    const double dt = w.run.InputTimestep;
    double released = 0, runoff = 0;
    bool overflowed = false;
    for (int k = 0; k < 16; ++k) {
        ASSERT_EQ(w.Step(), 0) << "interval " << k;
        released += s.Value(3, VELDA_SR_FLOW) * dt;
        runoff += catchment.Units().At(1).Results[1] * dt;
        overflowed = overflowed || s.Value(5, VELDA_SR_FLOW) > 0;
        EXPECT_EQ(s.Value(6, VELDA_SR_FLOW), 0) << k;  // the wells keep what they take
    }
    ASSERT_TRUE(overflowed);
    const std::array<double, 4> end = volumes();
    const double hours = 16 * dt;
    EXPECT_NEAR(runoff, rain * 100 * 0.499 * 10 * hours, 1e-3);
    // The catchment: foul sewage and runoff in, its outflow out.
    const double catchmentIn = foul * hours + runoff;
    EXPECT_NEAR(catchmentIn, released + (end[0] - start[0]), 1e-6 * catchmentIn);
    // The tank: the catchment's outflow in, what the wells took out.
    const double tankOut = (end[2] - start[2]) + (end[3] - start[3]);
    EXPECT_NEAR(released, tankOut + (end[1] - start[1]), 1e-6 * released);
    EXPECT_GT(end[3] - start[3], 0);  // some of it overflowed
}

}  // namespace
}  // namespace velda::frontend::testing
