// The step-wise coupling's definition-file way and switches against the
// stand-in program: the run that the definition's PFS file names is prepared,
// the initial values are evaluated without time passing, the values cross in
// the order of the labels, and the switches hold for every later call (no
// save: closing never saves).

#include "coupling/step_coupling.h"
#include "coupling_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velda::frontend {
namespace {

using testing::CouplingFolder;
using testing::StandInHost;

const char* kDefinition = R"([Plant]
   PFS = 'VELDA', 'plant.pfs'
   [INPUT_LABEL]
      LABEL = 'Q_IN'
      [DISCHARGE_VELDA]
         STREAM = 'Influent'
      EndSect
   EndSect
   [EXTRACTION_LABEL]
      LABEL = 'Q_EFF'
      [DISCHARGE_VELDA]
         UNIT = 'Effluent'
      EndSect
   EndSect
   [EXTRACTION_LABEL]
      LABEL = 'NH_EFF'
      [CONCENTRATION_VELDA]
         CONCENTRATION = 'AMMONIA', 'Effluent', 1
      EndSect
   EndSect
EndSect
)";

struct StepCouplingDefinitionTest : ::testing::Test {
    StepCouplingDefinitionTest() { testing::WriteFile(files.folder / "definition.txt", kDefinition); }
    std::filesystem::path Definition() const { return files.folder / "definition.txt"; }

    CouplingFolder files;
    StandInHost host;
    StepCoupling coupling{host};
    std::vector<std::string> in, out;
};

TEST_F(StepCouplingDefinitionTest, InitializeInitValAndTimeStepExchangeInTheOrderOfTheLabels)
{
    EXPECT_EQ(coupling.Initialize(files.folder / "none.txt", "PLANT", in, out).status, StepNoDefinition);
    const StepOutcome noSection = coupling.Initialize(Definition(), "works", in, out);
    EXPECT_EQ(noSection.status, StepNoDefinition);
    EXPECT_NE(noSection.message.find("[WORKS]"), std::string::npos);
    EXPECT_TRUE(host.calls.empty());
    std::vector<double> values;
    EXPECT_EQ(coupling.InitVal(46023, {}, values).status, StepNoRun);

    ASSERT_TRUE(coupling.Initialize(Definition(), "plant", in, out));
    EXPECT_EQ(in, std::vector<std::string>{"Q_IN"});
    EXPECT_EQ(out, (std::vector<std::string>{"Q_EFF", "NH_EFF"}));
    EXPECT_EQ(host.calls[2], "RepeatRunFrom 1");  // run 2 made from run 1
    EXPECT_FALSE(coupling.RunOver());

    // The counts are the labels'; a value that is no number sets nothing.
    EXPECT_EQ(coupling.InitVal(46023, {}, values).status, StepCountMismatch);
    EXPECT_EQ(coupling.TimeStep(0.5, {NAN}, values).status, StepBadValue);
    EXPECT_TRUE(host.inputsSet.empty());

    // The run starts at noon and keeps its six hours; nothing advances.
    const double length = host.run.EndTime - host.run.StartTime;
    ASSERT_TRUE(coupling.InitVal(46023.5, {0.05}, values));
    EXPECT_DOUBLE_EQ(host.run.StartTime, 46023.5);
    EXPECT_DOUBLE_EQ(host.run.EndTime - host.run.StartTime, length);
    EXPECT_EQ(host.calls.back(), "EvaluateInitialState");
    EXPECT_FLOAT_EQ(host.fed[1].Flow, 180);  // 0.05 m3/s handed in
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(values[0], 0.1, 1e-6);  // the effluent's start flow, 360 m3/h
    EXPECT_DOUBLE_EQ(values[1], 5);     // its ammonia at the start
    EXPECT_EQ(host.run.IntervalsDone, 0);

    // A failed evaluation answers its message number.
    host.evaluationStatus = 32301;
    const StepOutcome failed = coupling.InitVal(46023.5, {0.05}, values);
    EXPECT_EQ(failed.status, 32301);
    EXPECT_EQ(host.log.back(), failed.message);
    host.evaluationStatus = 0;

    ASSERT_TRUE(coupling.TimeStep(0.5, {0.1}, values));
    EXPECT_EQ(host.calls.back(), "RunInterval");
    EXPECT_NEAR(values[0], 0.1,
                1e-6);  // the stand-in's effluent carries the inflow
    EXPECT_FLOAT_EQ(host.fed[1].Flow, 360);
    EXPECT_DOUBLE_EQ(coupling.ElapsedHours(), 0.5);
    // Once an interval has run the start stays where it is.
    EXPECT_EQ(coupling.InitVal(46024, {0.1}, values).status, StepRunFailed);
    EXPECT_DOUBLE_EQ(host.run.StartTime, 46023.5);

    // No other run is set while this one is open; closed, the records' way
    // leaves the definition's: its labels are gone.
    EXPECT_EQ(coupling.SetRun(1).status, StepRunIsOpen);
    EXPECT_FALSE(coupling.InputLabels().empty());
    ASSERT_TRUE(coupling.CloseRun(-100));
    host.rows[1] = false;
    ASSERT_TRUE(coupling.SetRun(1));
    EXPECT_TRUE(coupling.InputLabels().empty());
    EXPECT_EQ(coupling.TimeStep(0.5, {0.1}, values).status, StepNoRun);
}

TEST_F(StepCouplingDefinitionTest, TheSwitchesHoldForLaterCallsAndNoSaveNeverSaves)
{
    coupling.RunHidden(true);
    coupling.EnableDebug(true);
    EXPECT_TRUE(host.hidden);
    EXPECT_TRUE(host.debug);
    coupling.RunHidden(false);
    EXPECT_FALSE(host.hidden);
    EXPECT_TRUE(host.debug);  // each switch keeps the other

    testing::WriteFile(files.folder / "works.mdb", "a works database");
    coupling.NoSave(true);
    ASSERT_TRUE(coupling.SetDatabase(files.folder / "works.mdb"));
    ASSERT_TRUE(coupling.SetWorks(1));
    ASSERT_TRUE(coupling.SetRun(1));  // finished: opened from its start
    EXPECT_EQ(host.calls.back(), "OpenRun 1");
    EXPECT_EQ(host.calls[host.calls.size() - 2], "OpenRunFromStart 1");
    ASSERT_TRUE(coupling.CloseRun(0));
    EXPECT_EQ(host.calls.back(), "CloseRun");
    EXPECT_FALSE(host.DatabaseChanged());

    // A finished run is refused when it is set with saving on; set with saving
    // off and saving turned on after, it is still never saved over; an
    // unfinished one is saved.
    coupling.NoSave(false);
    const StepOutcome finished = coupling.SetRun(1);
    EXPECT_EQ(finished.status, StepRunIsOver);
    EXPECT_NE(finished.message.find("Run 1 is finished: a finished run is "
                                    "read-only"),
              std::string::npos)
        << finished.message;
    coupling.NoSave(true);
    ASSERT_TRUE(coupling.SetRun(1));
    coupling.NoSave(false);
    const StepOutcome refused = coupling.CloseRun(0);
    EXPECT_EQ(refused.status, StepRunFailed);
    EXPECT_NE(refused.message.find("Run 1 was finished before it was stepped again"), std::string::npos)
        << refused.message;
    EXPECT_FALSE(host.DatabaseChanged());
    ASSERT_TRUE(coupling.CloseRun(-100));
    host.rows[3] = false;
    ASSERT_TRUE(coupling.SetRun(3));
    ASSERT_TRUE(coupling.CloseRun(0));
    EXPECT_TRUE(host.DatabaseChanged());
}

}  // namespace
}  // namespace velda::frontend
