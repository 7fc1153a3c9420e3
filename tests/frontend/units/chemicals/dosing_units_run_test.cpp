// The dosing units packed by their modules and run through the built engine
// library: a pH adjuster that doses a base on a schedule and one that takes an
// acid from a dosing stream; a kill unit that doses acid into a feed with biomass.

#include "frontend/run/engine_pass_fixture.h"

#include "units/chemicals/kill_unit.h"
#include "units/chemicals/ozone_unit.h"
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
    // 0.1 mol/l of acid in 10 of 1000 m3/h: 1 mmol/l less alkalinity than the adjusted
    // inflow diluted by the dosing water, which carries none.
    EXPECT_NEAR(s.Value(4, VELDA_SR_ALKALINITY), 0.99 * s.Value(2, VELDA_SR_ALKALINITY) - 1, 1e-9);
    EXPECT_LT(s.Value(4, VELDA_SR_PH), s.Value(2, VELDA_SR_PH));
    for (int e = VELDA_SR_PH + 1; e <= VELDA_SR_PH + 20; ++e)
        EXPECT_NEAR(s.Value(2, e), s.Value(1, e), 1e-9 * std::abs(s.Value(1, e))) << e;
}

// Links: 1 feed, 2 outlet.
TEST(KillUnitRun, TheAcidFlowJoinsTheStreamAndTheBiomassIsKilled)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;

    PassWorld w(&library);
    auto kill = MakeBUGKILL(StandInServices());
    BUGKILLRecord k;
    k.ID = 1;
    k.Name = "Acid stripper 1";
    k.Model = 1;
    k.LinkIDs = {1, 2};
    k.operation.ResetTo(KillOperationRow{});
    k.operation.rows[0].Flow = 500;  // l/h
    k.operation.rows[0].Molarity = 1;
    kill->Units().Append(k);
    EXPECT_EQ(kill->CheckConnections(), 0);
    w.registry.Add(std::move(kill));
    w.streams.AdoptLinks(Links({Link(1), Link(2)}));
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
    // 500 l/h of acid joins 100 m3/h.
    EXPECT_NEAR(s.Value(2, VELDA_SR_FLOW), 100.5, 1e-9 * 100.5);
    EXPECT_LT(s.Value(2, VELDA_SR_PH), s.Value(1, VELDA_SR_PH));
    // The heterotrophs and autotrophs are killed.
    for (int c : {18, 19, 20, 21})
        EXPECT_EQ(s.Value(2, VELDA_SR_PH + c), 0.0) << c;
    // The nitrogen of the killed biomass goes to the soluble organic nitrogen: more leaves than came in.
    EXPECT_GT(s.Value(2, VELDA_SR_PH + 10), s.Value(1, VELDA_SR_PH + 10));
}

// Links: 1 feed, 2 outlet. Mode 2 leaves the share simple of the COD.
TEST(OzoneUnitRun, TheSimpleModeLeavesItsShareOfTheCodAndKeepsTheWater)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;

    PassWorld w(&library);
    auto ozone = MakeO3_PEROXIDE(StandInServices());
    O3_PEROXIDERecord o;
    o.ID = 1;
    o.Name = "O2-H2O2 unit 1";
    o.Model = 1;
    o.LinkIDs = {1, 2};
    o.OxidationMode = 2;
    o.operation.ResetTo(OzoneOperationRow{});
    o.operation.rows[0].GasFlow = 10;
    ozone->Units().Append(o);
    EXPECT_EQ(ozone->CheckConnections(), 0);
    w.registry.Add(std::move(ozone));
    w.streams.AdoptLinks(Links({Link(1), Link(2)}));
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
    auto cod = [&s](int stream) {
        double sum = 0;
        for (int c = 1; c <= 5; ++c)
            sum += s.Value(stream, VELDA_SR_PH + c);
        return sum;
    };
    EXPECT_NEAR(s.Value(2, VELDA_SR_FLOW), 100, 1e-9 * 100);
    EXPECT_NEAR(cod(2), static_cast<double>(0.4f) * cod(1), 1e-9 * cod(1));  // simple is stored single
}

}  // namespace
}  // namespace velda::frontend::testing
