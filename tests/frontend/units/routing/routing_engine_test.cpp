// A works of a mixer, a two-way divider and a recycle from the divider back
// to the mixer, run through the front end's engine passes and the built engine
// library: the flow and every load balance at the mixer and at the divider.

#include "frontend/run/engine_pass_fixture.h"

#include "units/routing/routing_modules.h"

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

// Links: 1 feed into the mixer, 2 mixer to divider, 3 effluent, 4 recycle to the mixer.
TEST(RoutingRun, MixerDividerAndRecycleConserveFlowAndEveryLoad)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;

    PassWorld w(&library);
    w.run.ConvergenceTolerance = 1e-7f;
    w.run.NumberOfIterations = 200;

    auto mixer = MakeFLOWMIX2(StandInServices());
    FLOWMIX2Record m;
    m.ID = 1;
    m.Name = "Mixer";
    m.Model = 1;
    m.LinkIDs = {1, 4, 2};
    mixer->Units().Append(m);
    auto divider = std::make_unique<FLOWDIV2>(StandInServices());
    FLOWDIV2Record d;
    d.ID = 1;
    d.Name = "Divider";
    d.Model = 1;
    d.LinkIDs = {2, 3, 4};
    divider->SetDefaults(d);
    d.operation.rows[0].Proportion = {0.6f, 0.4f};
    divider->Units().Append(d);
    EXPECT_EQ(mixer->CheckConnections(), 0);
    EXPECT_EQ(divider->CheckConnections(), 0);
    w.registry.Add(std::move(divider));
    w.registry.Add(std::move(mixer));
    w.streams.AdoptLinks(Links({Link(1), Link(2), Link(3), Link(4)}));
    w.streams.ResetRunData();

    // A held feed of 300 m3/h into the mixer, with a load of every standard determinand.
    w.feeds.feedCount = 1;
    w.feeds.feedTable = {1, 1, 2};
    w.feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    w.feeds.influentData[VELDA_SR_FLOW - 1] = 300;
    w.feeds.influentData[VELDA_SR_TEMPERATURE - 1] = 14;
    w.feeds.influentData[VELDA_SR_PH - 1] = 7.2;
    for (int e = VELDA_SR_PH + 1; e <= VELDA_SR_PH + 44; ++e)
        w.feeds.influentData[static_cast<std::size_t>(e - 1)] = 10.0 + e;

    for (int k = 0; k < 3; ++k)
        ASSERT_EQ(w.Step(), 0) << "interval " << k;
    EXPECT_EQ(w.dll->IntegerControl()[1], -2);

    const EngineArrays& a = w.dll->Arrays();
    // The ambient unit, the divider (FLOWDIV2 comes before the mixers), the mixer.
    ASSERT_EQ(a.processCount, 3);
    EXPECT_EQ(a.processTable[1].fields[10], 10001);
    EXPECT_EQ(a.processTable[2].fields[10], 10401);

    const StreamTable& s = w.dll->Streams();
    auto q = [&s](int stream) { return s.Value(stream, VELDA_SR_FLOW); };
    ASSERT_NEAR(q(1), 300, 1e-9);
    // The recycle has converged: 40 % of the mixed flow returns, so it is 300 / 0.6.
    EXPECT_NEAR(q(2), 500, 1e-3);
    EXPECT_NEAR(q(3), 300, 1e-3);
    EXPECT_NEAR(q(4), 200, 1e-3);
    EXPECT_NEAR(q(2), q(1) + q(4), 1e-3);  // mixer
    EXPECT_NEAR(q(3) + q(4), q(2), 1e-9);  // divider
    for (int e = VELDA_SR_PH + 1; e <= VELDA_SR_PH + 44; ++e) {
        SCOPED_TRACE(e);
        auto load = [&s, &q, e](int stream) { return q(stream) * s.Value(stream, e); };
        EXPECT_NEAR(load(2), load(1) + load(4), 1e-6 * load(2));
        EXPECT_NEAR(load(3) + load(4), load(2), 1e-9 * load(2));
        EXPECT_NEAR(s.Value(3, e), s.Value(1, e), 1e-6 * s.Value(1, e));
    }
}

}  // namespace
}  // namespace velda::frontend::testing
