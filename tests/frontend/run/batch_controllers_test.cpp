// A works with controllers runs without a window: the unit modules reach the works'
// flowsheet, by which the controllers and sensors name what they measure and drive,
// and the controller's output is what the unit it drives works with.

#include "benchmark_closed_loop.h"
#include "units/control/pid.h"

namespace velda::frontend::testing {
namespace {

TEST_F(BenchmarkClosedLoop, ControllersRunInABatchAndDriveTheirTargets)
{
    ASSERT_TRUE(sim().OpenRunById(1, false));
    for (int k = 0; k < 8; ++k)
        ASSERT_EQ(sim().Interval(), 0) << session->shell().diagnostics.log().text();
    auto& pids = dynamic_cast<PID&>(*session->modules().registry().Find("PID"));
    const float kla = pids.Units().At(1).states[EndSlot].Output;
    const float recycle = pids.Units().At(2).states[EndSlot].Output;
    // From the open-loop oxygen of 0.49 g/m3 the oxygen controller opens the aeration
    // beyond the stored 3.5 per hour, within its limit of 15.
    EXPECT_GT(kla, 3.5f);
    EXPECT_LE(kla, 15.0f);
    EXPECT_NEAR(Tank().StageState.At(5, EndSlot).KLa, kla, 1e-4f * kla);
    // The nitrate controller moves the recycle from the stored 2305.75 m3/h.
    EXPECT_GE(recycle, 0.0f);
    EXPECT_LE(recycle, 3842.92f);
    EXPECT_GT(std::fabs(recycle - 2305.75f), 1.0f);
}

}  // namespace
}  // namespace velda::frontend::testing
