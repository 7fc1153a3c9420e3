// A feed through a pH adjuster that doses a base on a schedule and then a pH
// adjuster that takes an acid from a dosing stream, packed by their modules
// and run through the built engine library.

#include "frontend/run/engine_pass_fixture.h"

#include "units/chemicals/ph_adjusters.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace velda::frontend::testing {
namespace {

std::vector<std::filesystem::path> BuiltEngineFolder()
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

// Links: 1 feed, 2 first adjuster to second, 3 the dosing feed, 4 outlet.
TEST(PhAdjusterRun, ABaseRaisesTheAlkalinityByItsDoseAndTheDosingStreamIsMixedIn)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;

    PassWorld w(&library);
    auto first = MakePhAdjuster(StandInServices());
    PhAdjustRecord a;
    a.ID = 1;
    a.Name = "pH adjuster 1";
    a.Model = 1;
    a.LinkIDs = {1, 2};
    a.operation.ResetTo(PhAdjustRow{});
    a.operation.rows[0].Chemical = 1;  // a base of one equivalent
    a.operation.rows[0].Dose = 2;      // mmol/l
    first->Units().Append(a);
    auto second = MakePhAdjuster2(StandInServices());
    PhAdjust2Record b;
    b.ID = 1;
    b.Name = "pH adjuster 1";
    b.Model = 1;
    b.LinkIDs = {2, 3, 4};
    second->Units().Append(b);
    EXPECT_EQ(first->CheckConnections(), 0);
    EXPECT_EQ(second->CheckConnections(), 0);
    w.registry.Add(std::move(first));
    w.registry.Add(std::move(second));
    w.streams.AdoptLinks(Links({Link(1), Link(2), Link(3), Link(4)}));
    w.streams.ResetRunData();

    constexpr int L = VELDA_STREAM_RECORD_LENGTH;
    w.feeds.feedCount = 2;
    w.feeds.feedTable = {1, 1, 2, 3, 2 * L + 1, 2};
    w.feeds.influentData.assign(4 * L, 0.0);
    for (int r = 0; r < 4; ++r) {
        double* record = w.feeds.influentData.data() + r * L;
        const bool dosing = r >= 2;
        record[VELDA_SR_FLOW - 1] = dosing ? 10 : 990;
        record[VELDA_SR_TEMPERATURE - 1] = dosing ? 20 : 10;
        record[VELDA_SR_PH - 1] = 7;
        if (!dosing)
            for (int e = VELDA_SR_PH + 1; e <= VELDA_SR_PH + 44; ++e)
                record[e - 1] = 10.0 + e;
        else
            record[VELDA_SR_PH + 61 - 1] = 0.1;  // reagent 4, an acid of one equivalent (mol/l)
    }
    for (int k = 0; k < 2; ++k)
        ASSERT_EQ(w.Step(), 0) << "interval " << k;

    const StreamTable& s = w.dll->Streams();
    EXPECT_NEAR(s.Value(2, VELDA_SR_FLOW), 990, 1e-9 * 990);
    EXPECT_NEAR(s.Value(4, VELDA_SR_FLOW), 1000, 1e-9 * 1000);
    EXPECT_NEAR(s.Value(4, VELDA_SR_TEMPERATURE), 10.1, 1e-9);
    // 2 mmol/l of a one-equivalent base: 2 mmol/l more alkalinity and a higher pH.
    EXPECT_NEAR(s.Value(2, VELDA_SR_ALKALINITY), s.Value(1, VELDA_SR_ALKALINITY) + 2, 1e-9);
    EXPECT_GT(s.Value(2, VELDA_SR_PH), s.Value(1, VELDA_SR_PH));
    // 0.1 mol/l of acid in 10 of 1000 m3/h: 1 mmol/l less alkalinity than the adjusted inflow.
    EXPECT_NEAR(s.Value(4, VELDA_SR_ALKALINITY), s.Value(2, VELDA_SR_ALKALINITY) - 1, 1e-9);
    EXPECT_LT(s.Value(4, VELDA_SR_PH), s.Value(2, VELDA_SR_PH));
    for (int e = VELDA_SR_PH + 1; e <= VELDA_SR_PH + 20; ++e)
        EXPECT_NEAR(s.Value(2, e), s.Value(1, e), 1e-9 * std::abs(s.Value(1, e))) << e;
}

}  // namespace
}  // namespace velda::frontend::testing
