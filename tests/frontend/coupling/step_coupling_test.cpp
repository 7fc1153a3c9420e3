// The step-wise coupling against the stand-in program: names resolved for
// inputs and outputs, one interval per call with "IGNORE" leaving an input,
// the end of the run by the sum of the steps, and closing without saving.

#include "coupling/step_coupling.h"
#include "coupling_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace velda::frontend {
namespace {

using testing::StandInHost;

struct StepCouplingTest : ::testing::Test {
    StepCouplingTest()
    {
        FlowsheetProcess named;  // a unit that shares the effluent stream's name
        named.name = "Effluent";
        named.typeCode = 500;
        named.numberOfStages = 1;
        named.index = 2;
        host.processes.append(named);
        testing::WriteFile(folder.path() / "works.mdb", "a works database");
        host.run.EndHours = 1;
        host.rows[1] = false;  // unfinished: a finished run is refused when set
    }
    void Open()
    {
        ASSERT_TRUE(coupling.SetDatabase(folder.path() / "works.mdb"));
        ASSERT_TRUE(coupling.SetWorks(1));
        ASSERT_TRUE(coupling.SetRun(1));
        host.run.EndHours = 1;
    }
    static ExchangeRecord Record(const std::string& name, const std::string& parameter, bool stream = false)
    {
        ExchangeRecord record;
        record.Name = name;
        record.Parameter = parameter;
        record.IsStream = stream;
        return record;
    }

    testing::TempFolder folder;
    StandInHost host;
    StepCoupling coupling{host};
};

TEST_F(StepCouplingTest, TheDatabaseWorksAndRunAreOpenedOnlyWhenTheyExist)
{
    const auto current = std::filesystem::current_path();
    const StepOutcome missing = coupling.SetDatabase(folder.path() / "none.mdb");
    EXPECT_EQ(missing.status, StepNoDatabase);
    EXPECT_TRUE(host.calls.empty());  // nothing is created or opened
    ASSERT_FALSE(host.log.empty());
    EXPECT_EQ(host.log.back(), missing.message);
    EXPECT_EQ(coupling.SetWorks(1).status, StepNoDatabase);

    ASSERT_TRUE(coupling.SetDatabase(folder.path() / "works.mdb"));
    EXPECT_EQ(std::filesystem::current_path(), current);
    EXPECT_EQ(coupling.SetWorks(7).status, StepNoWorks);
    ASSERT_TRUE(coupling.SetWorks(1));
    EXPECT_EQ(coupling.SetRun(5).status, StepNoRun);
    std::vector<std::string> in, out;
    EXPECT_EQ(coupling.GetInitialValues(in, out).status, StepNoRun);
    ASSERT_TRUE(coupling.SetRun(1));
}

TEST_F(StepCouplingTest, NamesResolveForOutputsToStreamsFirstAndForInputsWhereTheCallerSays)
{
    Open();
    StepOutcome outcome =
        coupling.SetOutputs({Record("Effluent", "AMMONIA"), Record("Tank", "DO"), Record("Nowhere", "COD")});
    EXPECT_EQ(outcome.status, StepNameNotFound);
    EXPECT_EQ(outcome.message, "Could not find Nowhere, COD in stream or process data.");
    // A refused list changes nothing: the outputs set before (none) stay.
    EXPECT_TRUE(coupling.Outputs().empty());
    ASSERT_TRUE(coupling.SetOutputs({Record("Effluent", "AMMONIA"), Record("Tank", "DO")}));
    ASSERT_EQ(coupling.Outputs().size(), 2u);
    EXPECT_TRUE(coupling.Outputs()[0].IsStream);  // both a stream and a unit: the stream
    EXPECT_EQ(coupling.Outputs()[0].Position, 2);
    EXPECT_FALSE(coupling.Outputs()[1].IsStream);
    EXPECT_EQ(coupling.Outputs()[1].Position, 1);

    outcome = coupling.SetInputs(
        {Record("@@Tank", "DO_SP"), Record("Influent", "DISCHARGE", true), Record("@@Lost", "DO_SP")});
    EXPECT_EQ(outcome.message, "Problem with @@Lost DO_SP");
    EXPECT_TRUE(coupling.Inputs().empty());
    ASSERT_TRUE(coupling.SetInputs({Record("@@Tank", "DO_SP"), Record("Influent", "DISCHARGE", true)}));
    EXPECT_EQ(coupling.Inputs()[0].Position, 1);  // "@@" ignored in the look-up
    EXPECT_FALSE(coupling.Inputs()[0].IsStream);
    EXPECT_EQ(coupling.Inputs()[1].Position,
              1);  // a stream input is found among the streams
    EXPECT_TRUE(coupling.Inputs()[1].IsStream);
}

TEST_F(StepCouplingTest, StepsExchangeValuesUntilTheSumOfTheStepsReachesTheEnd)
{
    Open();
    ASSERT_TRUE(coupling.SetInputs({Record("Influent", "DISCHARGE", true), Record("Influent", "AMMONIA", true)}));
    ASSERT_TRUE(coupling.SetOutputs({Record("Effluent", "DISCHARGE"), Record("Effluent", "AMMONIA")}));
    std::vector<std::string> in, out;
    ASSERT_TRUE(coupling.GetInitialValues(in, out));
    // A stream's input reads what its influent delivers, never "0".
    EXPECT_EQ(in, (std::vector<std::string>{"0.2", "12.5"}));
    ASSERT_EQ(out.size(), 2u);

    EXPECT_FALSE(coupling.RunOver());
    ASSERT_TRUE(coupling.TextStep(0.25, {"0.1", "20"}, out));
    EXPECT_EQ(host.inputsSet, (std::vector<std::string>{"DISCHARGE=0.1", "AMMONIA=20"}));
    EXPECT_FLOAT_EQ(std::stof(out[0]), 0.1f);
    EXPECT_FLOAT_EQ(std::stof(out[1]), 20);
    EXPECT_FALSE(coupling.RunOver());

    // "IGNORE" in any case leaves that input as it is and sets the others.
    host.inputsSet.clear();
    std::vector<double> numbers;
    ASSERT_TRUE(coupling.TextStep(0.25, {"ignore", "30"}, out));
    EXPECT_EQ(host.inputsSet, std::vector<std::string>{"AMMONIA=30"});
    EXPECT_FLOAT_EQ(std::stof(out[0]), 0.1f);

    // A step that fails answers so, sets the time back nothing, and the next one
    // works.
    host.failNextInterval = true;
    const StepOutcome failed = coupling.NumberStep(0.5, {0.2, 25}, numbers);
    EXPECT_EQ(failed.status, StepRunFailed);
    EXPECT_EQ(host.log.back(), failed.message);
    EXPECT_DOUBLE_EQ(coupling.ElapsedHours(), 0.5);
    EXPECT_FALSE(coupling.RunOver());

    // The last step is longer than the others: the time reached is the sum, 1 h.
    ASSERT_TRUE(coupling.NumberStep(0.5, {0.2, 25}, numbers));
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_NEAR(numbers[0], 0.2, 1e-6);
    EXPECT_DOUBLE_EQ(coupling.ElapsedHours(), 1.0);
    EXPECT_TRUE(coupling.RunOver());
    EXPECT_EQ(coupling.NumberStep(0.5, {0.2, 25}, numbers).status, StepRunIsOver);
}

// Four weeks of short steps reach the run's end exactly, not the sum of their roundings
// (671.99999999995 h, below the end by more than any finish test allows), and each
// interval is of the length asked, so that a save keeps that length as the run's step.
TEST_F(StepCouplingTest, ShortStepsReachTheEndExactly)
{
    // Steps of one length, and of two in turn (0.03 h a pair, 22,400 pairs).
    for (const std::vector<double>& pattern : {std::vector<double>{0.05}, {0.01}, {0.01, 0.02}}) {
        SCOPED_TRACE(pattern.size() == 1 ? std::to_string(pattern[0]) : "0.01 and 0.02 in turn");
        host.rows[1] = false;
        Open();
        host.run.EndHours = 672;
        host.run.IntervalsDone = 0;
        host.run.ElapsedHours = 0;
        std::vector<double> numbers;
        const long steps = pattern.size() == 1 ? std::lround(672 / pattern[0]) : 44800;
        std::size_t shorter = 0, offTheQuarter = 0;
        long taken = 0;
        for (; taken < steps + 1 && !coupling.RunOver(); ++taken) {
            const double step = pattern[static_cast<std::size_t>(taken) % pattern.size()];
            const std::size_t before = host.intervalLengths.size();
            ASSERT_TRUE(coupling.NumberStep(step, {}, numbers)) << step << " h, step " << taken;
            ASSERT_EQ(host.intervalLengths.size(), before + 1);
            shorter += host.intervalLengths.back() != step ? 1 : 0;
            // Wherever the steps reach a quarter hour, they reach it exactly.
            const double quarters = std::round(coupling.ElapsedHours() * 4);
            if (std::fabs(coupling.ElapsedHours() * 4 - quarters) < 1e-6 && coupling.ElapsedHours() != quarters / 4)
                ++offTheQuarter;
        }
        EXPECT_EQ(taken, steps);
        EXPECT_EQ(coupling.ElapsedHours(), 672.0);
        EXPECT_EQ(host.intervalEnds.back(), 672.0);
        EXPECT_EQ(shorter, 0u);
        EXPECT_EQ(offTheQuarter, 0u);
        EXPECT_TRUE(coupling.RunOver());
        EXPECT_EQ(coupling.NumberStep(pattern[0], {}, numbers).status, StepRunIsOver);
        ASSERT_TRUE(coupling.CloseRun(-100));
        host.intervalLengths.clear();
        host.intervalEnds.clear();
    }
}

TEST_F(StepCouplingTest, BadStepsChangeNothing)
{
    Open();
    ASSERT_TRUE(coupling.SetInputs({Record("Influent", "DISCHARGE", true), Record("Influent", "AMMONIA", true)}));
    std::vector<std::string> out;
    struct Case {
        std::vector<std::string> inputs;
        double dt;
        int status;
    };
    for (const Case& c : {Case{{"0.1"}, 0.25, StepCountMismatch}, Case{{"0.1", "x"}, 0.25, StepBadValue},
                          Case{{"0.1", "20"}, 0, StepBadValue}, Case{{"0.1", "20"}, -1, StepBadValue}}) {
        EXPECT_EQ(coupling.TextStep(c.dt, c.inputs, out).status, c.status);
        EXPECT_TRUE(host.inputsSet.empty());
    }
    std::vector<double> numbers;
    EXPECT_EQ(coupling.NumberStep(0.25, {0.1, std::nan("")}, numbers).status, StepBadValue);
    EXPECT_TRUE(host.inputsSet.empty());
    EXPECT_EQ(host.run.IntervalsDone, 0);
}

// A unit input is taken only under a name its module's setter takes (the check
// that a definition file's inputs meet); the text form sets each record's
// stage, the number form stage 1.
TEST_F(StepCouplingTest, UnitInputsMeetTheSettersNamesAndBothFormsSetTheRecordsStage)
{
    Open();
    ExchangeRecord third = Record("Tank", "do_sp");
    third.Stage = 3;
    const StepOutcome refused = coupling.SetInputs({third, Record("Tank", "KLA_NONE")});
    EXPECT_EQ(refused.status, StepNameNotFound);
    EXPECT_EQ(refused.message, "Problem with Tank KLA_NONE: Tank takes no value named KLA_NONE");
    EXPECT_TRUE(coupling.Inputs().empty()) << "a refused list sets nothing";

    ASSERT_TRUE(coupling.SetInputs({third}));
    std::vector<std::string> out;
    ASSERT_TRUE(coupling.TextStep(0.25, {"1.5"}, out));
    EXPECT_EQ(host.tanks.setPoints, (std::map<std::int16_t, std::string>{{3, "1.5"}}));
    std::vector<double> numbers;
    ASSERT_TRUE(coupling.NumberStep(0.25, {2.5}, numbers));
    EXPECT_EQ(host.tanks.setPoints, (std::map<std::int16_t, std::string>{{3, "2.5"}}))
        << "the number form sets the record's stage too, never stage 1";
    std::vector<std::string> in;
    ASSERT_TRUE(coupling.GetInitialValues(in, out));
    EXPECT_EQ(in, std::vector<std::string>{"2.5"}) << "read back at the record's stage";
}

TEST_F(StepCouplingTest, ClosingWithMinusOneHundredSavesNothing)
{
    Open();
    std::vector<std::string> out;
    ASSERT_TRUE(coupling.TextStep(0.5, {}, out));
    ASSERT_TRUE(coupling.CloseRun(-100));
    EXPECT_EQ(host.calls.back(), "CloseRun");
    EXPECT_FALSE(host.DatabaseChanged());
    EXPECT_EQ(coupling.TextStep(0.5, {}, out).status, StepNoRun);

    // An unfinished run is saved at its close.
    ASSERT_TRUE(coupling.SetRun(1));
    ASSERT_TRUE(coupling.CloseRun(0));
    EXPECT_TRUE(host.DatabaseChanged());
}

}  // namespace
}  // namespace velda::frontend
