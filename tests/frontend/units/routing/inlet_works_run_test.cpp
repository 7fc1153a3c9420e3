// A feed through a new black box, a grit trap and a screen, packed by their
// modules and run through the built engine library: the black box passes every
// determinand unchanged, the grit trap takes its scheduled grit out of the
// non-volatile solids and reports it, the screen passes the sewage and reports
// its screenings; no unit loses or gains water.

#include "frontend/run/engine_pass_fixture.h"

#include "units/routing/black_box.h"
#include "units/routing/inlet_works.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace velda::frontend::testing {
namespace {

std::vector<std::filesystem::path> BuiltEngineFolder()
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

// Links: 1 feed, 2 black box to grit trap, 3 grit trap to screen, 4 outlet.
TEST(InletWorksRun, ABlackBoxPassesItsInflowAndTheGritTrapAndScreenReportWhatTheyTakeOut)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;

    PassWorld w(&library);
    auto box = MakeBLACKBOX(StandInServices());
    BLACKBOXRecord b;
    b.ID = 1;
    b.Name = "Black box 1";
    b.Model = 1;
    b.LinkIDs = {1, 2};
    box->Units().Append(b);
    auto grit = MakeGritTrap(StandInServices());
    GritTrapRecord g;
    g.ID = 1;
    g.Name = "Grit trap 1";
    g.Model = 1;
    g.Volume = 20;
    g.LinkIDs = {2, 3};
    g.operation.ResetTo(GritRow{});
    g.operation.rows[0].Grit = 20;
    grit->Units().Append(g);
    auto screen = MakeScreening(StandInServices());
    ScreeningRecord c;
    c.ID = 1;
    c.Name = "Screen 1";
    c.Model = 1;
    c.Spacing = 0.012f;
    c.LinkIDs = {3, 4};
    screen->Units().Append(c);
    EXPECT_EQ(box->CheckConnections(), 0);
    EXPECT_EQ(grit->CheckConnections(), 0);
    EXPECT_EQ(screen->CheckConnections(), 0);
    GritTrap& trap = *grit;
    Screening& screens = *screen;
    w.registry.Add(std::move(box));
    w.registry.Add(std::move(grit));
    w.registry.Add(std::move(screen));
    w.streams.AdoptLinks(Links({Link(1), Link(2), Link(3), Link(4)}));
    w.streams.ResetRunData();

    w.feeds.feedCount = 1;
    w.feeds.feedTable = {1, 1, 2};
    w.feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    for (int r = 0; r < 2; ++r) {
        double* record = w.feeds.influentData.data() + r * VELDA_STREAM_RECORD_LENGTH;
        record[VELDA_SR_FLOW - 1] = 1000;
        record[VELDA_SR_TEMPERATURE - 1] = 14;
        record[VELDA_SR_PH - 1] = 7.2;
        for (int e = VELDA_SR_PH + 1; e <= VELDA_SR_PH + 44; ++e)
            record[e - 1] = 10.0 + e;
        record[VELDA_SR_NON_VOL_S - 1] = 100;
    }
    for (int k = 0; k < 2; ++k)
        ASSERT_EQ(w.Step(), 0) << "interval " << k;

    const StreamTable& s = w.dll->Streams();
    for (int stream = 2; stream <= 4; ++stream)
        EXPECT_NEAR(s.Value(stream, VELDA_SR_FLOW), 1000, 1e-6 * 1000) << stream;
    for (int e = VELDA_SR_PH + 1; e <= VELDA_SR_PH + 44; ++e)
        EXPECT_NEAR(s.Value(2, e), s.Value(1, e), 1e-9 * std::abs(s.Value(1, e))) << e;
    // 20 g/m3 of grit out of 1000 m3/h: 20 kg/h, taken from the non-volatile solids.
    EXPECT_NEAR(s.Value(3, VELDA_SR_NON_VOL_S), 80, 1e-6);
    EXPECT_NEAR(trap.Units().At(1).GritProduced, 20, 1e-3);
    EXPECT_NEAR(s.Value(4, VELDA_SR_NON_VOL_S), 80, 1e-6);
    EXPECT_GT(screens.Units().At(1).Screenings, 0.0f);
}

}  // namespace
}  // namespace velda::frontend::testing
