// The disinfection units packed by their modules and run through the built
// engine library, in line after a pH adjuster: a staged disinfection tank that doses its
// disinfectant, a chlorination tank, a UV unit and a steady disinfection tank.
// The water is conserved through each, and the values each unpacks are the
// engine's kill laws of the values packed.

#include "frontend/run/engine_pass_fixture.h"

#include "units/chemicals/chlorination_tank.h"
#include "units/chemicals/disinfection_tank.h"
#include "units/chemicals/ph_adjusters.h"
#include "units/chemicals/uv_unit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace velda::frontend::testing {
namespace {

std::vector<std::filesystem::path> BuiltEngineFolder()
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

DisinfectionCalibration OnePerHour()
{
    DisinfectionCalibration c;
    c.DisinA = 1.0f / 3600;  // a kill rate factor of 1 per hour
    c.DisinE = 0;
    c.N = 1;
    c.ABOD = 0;
    return c;
}

// Links: 1 feed, 2 pH adjuster to the staged tank, 3 to chlorination, 4 to UV, 5 to the steady tank, 6 outlet.
TEST(DisinfectionRun, TheDosedFlowJoinsTheStagedTankAndEachUnitReportsItsKillLaw)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;

    PassWorld w(&library);
    auto tanks = std::make_unique<DISINFEC>(StandInServices());
    DISINFECRecord staged;
    staged.ID = 1;
    staged.Name = "Disinfection tank 1";
    staged.Model = 1;
    staged.NumberOfStages = 3;
    staged.Volume = 300;
    staged.LinkIDs = {2, 3};
    staged.operation.ResetTo(DisinfectionOperationRow{});
    staged.operation.rows[0].Flow = 1;
    staged.operation.rows[0].Conc = 10;
    staged.calibration = OnePerHour();
    for (int stage = 1; stage <= 3; ++stage) {
        DisinfectionStageState& s = staged.stages.At(stage, StartSlot);
        s.Temperature = 15;
        s.Coliforms = 100;
        for (int k = 1; k <= 23; ++k)
            s.Comp[static_cast<std::size_t>(k - 1)] = 10.0f + static_cast<float>(k);
    }
    tanks->Units().Append(staged);
    DISINFECRecord steady = staged;
    steady.ID = 2;
    steady.Name = "Disinfection tank 2";
    steady.Model = 5;
    steady.Volume = 101;
    steady.LinkIDs = {5, 6};
    steady.operation.rows[0].Flow = 0;
    steady.operation.rows[0].Conc = 2;  // the disinfectant in contact
    tanks->Units().Append(steady);
    EXPECT_EQ(tanks->CheckConnections(), 0);

    auto chlorination = std::make_unique<Chlorination>(StandInServices());
    ChlorinationRecord c;
    c.ID = 1;
    c.Name = "Chlorination tank 1";
    c.Model = 1;
    c.Volume = 50;
    c.LinkIDs = {3, 4};
    c.operation.ResetTo(ChlorinationOperationRow{});
    chlorination->Units().Append(c);
    EXPECT_EQ(chlorination->CheckConnections(), 0);

    auto uv = std::make_unique<UV>(StandInServices());
    UVRecord u;
    u.ID = 1;
    u.Name = "UV 1";
    u.Model = 1;
    u.Volume = 5;
    u.LinkIDs = {4, 5};
    u.operation.ResetTo(UvOperationRow{});
    u.operation.rows[0].Intensity = 20;
    uv->Units().Append(u);
    EXPECT_EQ(uv->CheckConnections(), 0);

    // A pH adjuster made as the palette makes it, dosing 1 mmol/l of a base.
    auto ph = MakePhAdjuster(StandInServices());
    UnitId phId = 0;
    std::string phName;
    ASSERT_TRUE(ph->NewUnit(1, phId, phName, 0));
    const std::vector<LinkId> phLinks = {1, 2};
    ph->SetLinks(phId, phLinks);
    ph->Units().Find(phId)->operation.rows[0].Chemical = 1;
    ph->Units().Find(phId)->operation.rows[0].Method = 1;
    ph->Units().Find(phId)->operation.rows[0].Dose = 1;
    EXPECT_EQ(ph->CheckConnections(), 0);

    // A missing link is each unit's own message before the run, and the unit keeps its data.
    const auto missing = [](auto& module, LinkId& link, MessageNumber expected) {
        const LinkId kept = link;
        link = NoLink;
        EXPECT_EQ(module.CheckConnections(), expected);
        link = kept;
        EXPECT_EQ(module.CheckConnections(), 0);
    };
    missing(*tanks, tanks->Units().At(1).LinkIDs[1], disinfection_message::StreamMissing);
    missing(*chlorination, chlorination->Units().At(1).LinkIDs[0], chlorination_message::LinkMissing);
    missing(*uv, uv->Units().At(1).LinkIDs[1], uv_message::LinkMissing);
    EXPECT_EQ(tanks->Units().At(1).operation.rows[0].Conc, 10.0f);

    w.registry.Add(std::move(ph));
    DISINFEC& tanksAt = *tanks;
    Chlorination& chlorinationAt = *chlorination;
    UV& uvAt = *uv;
    w.registry.Add(std::move(tanks));
    w.registry.Add(std::move(chlorination));
    w.registry.Add(std::move(uv));
    w.streams.AdoptLinks(Links({Link(1), Link(2), Link(3), Link(4), Link(5), Link(6)}));
    w.streams.ResetRunData();

    constexpr int L = VELDA_STREAM_RECORD_LENGTH;
    w.feeds.feedCount = 1;
    w.feeds.feedTable = {1, 1, 2};
    w.feeds.influentData.assign(2 * L, 0.0);
    for (int r = 0; r < 2; ++r) {
        double* record = w.feeds.influentData.data() + r * L;
        record[VELDA_SR_FLOW - 1] = 100;
        record[VELDA_SR_TEMPERATURE - 1] = 15;
        record[VELDA_SR_PH - 1] = 7;
        for (int e = VELDA_SR_PH + 1; e <= VELDA_SR_PH + 44; ++e)
            record[e - 1] = 10.0 + e;
    }
    for (int k = 0; k < 2; ++k)
        ASSERT_EQ(w.Step(), 0) << "interval " << k;

    const StreamTable& s = w.dll->Streams();
    // The dosing flow joins the staged tank's water; the others pass theirs on.
    const double Q = 101;
    for (int link = 3; link <= 6; ++link)
        EXPECT_NEAR(s.Value(link, VELDA_SR_FLOW), Q, 1e-9 * Q) << link;
    for (int link = 1; link <= 2; ++link)
        EXPECT_NEAR(s.Value(link, VELDA_SR_FLOW), 100, 1e-9 * 100) << link;
    EXPECT_NEAR(s.Value(2, VELDA_SR_ALKALINITY), s.Value(1, VELDA_SR_ALKALINITY) + 1, 1e-9);

    // The staged tank kills: the disinfectant reaches stage 1 and every stage holds fewer coliforms.
    const DISINFECRecord& back = tanksAt.Units().At(1);
    EXPECT_GT(back.stages.At(1, EndSlot).Disinfectant, 0.0f);
    for (int stage : {1, 3}) {
        EXPECT_LT(back.stages.At(stage, EndSlot).Coliforms, 100.0f) << stage;
        EXPECT_GT(back.stages.At(stage, EndSlot).Coliforms, 50.0f) << stage;
    }

    // Chlorination: 100 (1 - exp(-k dose t)), t the contact minutes.
    const double minutes = 50 / Q * 60;
    const double removal = 100 * (1 - std::exp(-0.5 * 1 * minutes));
    EXPECT_NEAR(chlorinationAt.Units().At(1).PercentRemoval, removal, 1e-5 * removal);

    // UV: 10^log10A SS^a T^b D^n with the inflow's solids and the dose in mW s/cm2.
    const double SS = s.Value(4, VELDA_SR_PH + 6) + s.Value(4, VELDA_SR_PH + 7);
    const double dose = 20 * 5 / Q * 3600;
    const double count = std::pow(10.0, static_cast<double>(11.133f)) * std::pow(SS, static_cast<double>(0.976f)) *
                         std::pow(20.0, static_cast<double>(-4.053f)) * std::pow(dose, static_cast<double>(-1.877f));
    EXPECT_NEAR(uvAt.Units().At(1).EColiCount, count, 1e-5 * count);

    // The steady tank: log10 of 100 exp(-C^n k t), here 2 - 2 / ln 10 for one hour at 1 per hour.
    const double logKill = 2 - 2 * (static_cast<double>(1.0f / 3600) * 3600) * (101 / Q) / std::numbers::ln10;
    EXPECT_NEAR(tanksAt.Units().At(2).LogKill, logKill, 1e-5);
}

}  // namespace
}  // namespace velda::frontend::testing
