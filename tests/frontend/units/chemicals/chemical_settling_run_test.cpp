// A settled effluent through a chemical phosphorus-removal tank and a chemically
// assisted sedimentation tank, packed by their modules and run through the
// built engine library: the dosing flow joins the water, the tank splits it
// into clarified effluent and sludge without loss, and the phosphate falls.

#include "frontend/run/engine_pass_fixture.h"

#include "units/chemicals/phosphorus_removal.h"
#include "units/chemicals/sedimentation.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace velda::frontend::testing {
namespace {

std::vector<std::filesystem::path> BuiltEngineFolder()
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

constexpr int L = VELDA_STREAM_RECORD_LENGTH;
constexpr double FeedFlow = 100;    // m3/h
constexpr double DosingFlow = 0.2;  // m3/h of metal solution

void SettledEffluent(FeedArrays& feeds)
{
    feeds.feedCount = 1;
    feeds.feedTable = {1, 1, 2};
    feeds.influentData.assign(2 * L, 0.0);
    for (int r = 0; r < 2; ++r) {
        double* record = feeds.influentData.data() + r * L;
        record[VELDA_SR_FLOW - 1] = FeedFlow;
        record[VELDA_SR_TEMPERATURE - 1] = 15;
        record[VELDA_SR_PH - 1] = 7;
        for (int c = 1; c <= 44; ++c)
            record[VELDA_SR_PH + c - 1] = 5;
        record[VELDA_SR_PH + 2 - 1] = 40;    // soluble BOD
        record[VELDA_SR_PH + 6 - 1] = 60;    // volatile solids
        record[VELDA_SR_PH + 7 - 1] = 20;    // non-volatile solids
        record[VELDA_SR_PH + 12 - 1] = 8;    // phosphate
        record[VELDA_SR_PH + 26 - 1] = 5;    // alkalinity, mmol/l
        record[VELDA_SR_PH + 27 - 1] = 500;  // dissolved solids
    }
}

// Links: 1 feed, 2 dosed tank to the settler, 3 clarified effluent, 4 sludge.
TEST(ChemicalSettlingRun, TheDoseJoinsTheWaterTheSettlerLosesNoneAndThePhosphateFalls)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;

    PassWorld w(&library);
    auto premoval = MakeChemicalPRemoval(StandInServices());
    PRemovalRecord p;
    p.ID = 1;
    p.Name = "Chemical phosphorus removal tank 1";
    p.Model = 1;
    p.Volume = 200;
    p.LinkIDs = {1, 2};
    p.operation.ResetTo(PRemovalRow{});
    p.operation.rows[0].MetalDose = 5000;  // g/m3 of metal in the solution
    p.operation.rows[0].MetalFlow = static_cast<float>(DosingFlow);
    p.state[StartSlot].Comp[0] = 15;
    premoval->Units().Append(p);
    auto settler = MakeChemicalSed(StandInServices());
    ChemSedRecord s;
    s.ID = 1;
    s.Name = "Chemically assisted sedimentation tank 1";
    s.Model = 1;
    s.Area = 25;
    s.Depth = 4;
    s.TakeOff = 1;
    s.NumberOfStages = 5;
    s.LinkIDs = {2, 3, 4};
    s.operation.ResetTo(ChemSedRow{});
    s.operation.rows[0].CoagulantDose = 20;
    s.operation.rows[0].PolyDose = 0.5f;
    s.operation.rows[0].DesludgeRate = 2;
    s.process.pHType = 1;
    s.state[StartSlot].Comp[0] = 15;
    s.state[StartSlot].Comp[1] = 7;
    s.state[StartSlot].Comp[2 + 25] = 5;  // alkalinity
    // A second, deleted tank is skipped by every pass.
    PRemovalRecord deleted = p;
    deleted.ID = 2;
    deleted.Deleted = FlagTrue;
    premoval->Units().Append(deleted);
    settler->Units().Append(s);
    EXPECT_EQ(premoval->CheckConnections(), 0);
    EXPECT_EQ(settler->CheckConnections(), 0);
    ChemicalPRemoval& dosing = *premoval;
    ChemicalSed& clarifier = *settler;
    w.registry.Add(std::move(premoval));
    w.registry.Add(std::move(settler));
    w.streams.AdoptLinks(Links({Link(1), Link(2), Link(3), Link(4)}));
    w.streams.ResetRunData();
    SettledEffluent(w.feeds);

    for (int k = 0; k < 96; ++k)  // a day of quarter hours
        ASSERT_EQ(w.Step(), 0) << "interval " << k;

    const StreamTable& t = w.dll->Streams();
    const double dosed = FeedFlow + DosingFlow;
    EXPECT_NEAR(t.Value(2, VELDA_SR_FLOW), dosed, 1e-9 * dosed);
    EXPECT_NEAR(t.Value(3, VELDA_SR_FLOW) + t.Value(4, VELDA_SR_FLOW), dosed, 1e-9 * dosed);
    EXPECT_NEAR(t.Value(4, VELDA_SR_FLOW), 0.02 * dosed, 1e-6 * dosed);
    EXPECT_LT(t.Value(2, VELDA_SR_PH + 12), t.Value(1, VELDA_SR_PH + 12));
    // The tanks' states came back: the dosed tank holds the feed's temperature, the settler its dose rates.
    EXPECT_NEAR(dosing.Units().Find(1)->state[EndSlot].Comp[0], 15, 1e-3);
    EXPECT_GT(clarifier.Units().Find(1)->DoseRates[0], 0.0f);
}

}  // namespace
}  // namespace velda::frontend::testing
