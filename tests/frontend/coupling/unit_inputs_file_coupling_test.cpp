// Unit inputs through the file coupling on real works (the sample works with a
// divider, an overflow, a three-way divider and a probe behind its settler): the
// values another program writes into its output data file are the values the
// units hold in the saved run and the ones their flows show; an input that names
// a value its unit does not take stops the run before anything is written.

#include "coupling/coupled_session.h"
#include "frontend/coupling/unit_inputs_works.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace velda::frontend {
namespace {

using testing::UnitInput;
using testing::UnitInputs;
using testing::UnitInputsFolder;

CouplingOutcome RunCoupled(const UnitInputsFolder& works, const std::vector<UnitInput>& inputs,
                           std::vector<std::string>& log)
{
    testing::WriteFile(works.folder / "coupling.ini", testing::UnitInputsDataFile(inputs));
    testing::WriteFile(works.folder / "feeder.txt", testing::UnitInputsFeederFile(inputs));
    CoupledSession host(testing::UnitInputsProgramFolder(), {std::getenv("VELDA_TEST_ENGINE_DIR")},
                        [&log](const std::string& line) { log.push_back(line); });
    RqmCoupling coupling;
    return coupling.RunRqmExchange({(works.folder / "coupling.ini").string()},
                                   "'" + (works.folder / "run.pfs").string() + "'", host);
}

std::string Joined(const std::vector<std::string>& log)
{
    std::string all;
    for (const std::string& line : log)
        all += line + "\n";
    return all;
}

TEST(UnitInputsFileCoupling, TheOtherProgramsValuesAreTheValuesTheUnitsUse)
{
    UnitInputsFolder works;
    std::vector<std::string> log;
    const CouplingOutcome outcome = RunCoupled(works, UnitInputs(), log);
    ASSERT_EQ(outcome.state, CouplingOutcome::State::Completed) << outcome.message << "\n" << Joined(log);
    for (const UnitInput& input : UnitInputs())
        EXPECT_NEAR(works.Stored(input.stored, 2), input.expected, 1e-6) << input.label;
    const double a = works.LastFlow(2, 7), b = works.LastFlow(2, 8);
    ASSERT_GT(a + b, 0);
    EXPECT_NEAR(a / (a + b), 0.3, 1e-4);
    EXPECT_NEAR(works.LastFlow(2, 9), 200, 1e-3);
    EXPECT_NEAR(works.LastFlow(2, 13), 0, 1e-9);
}

TEST(UnitInputsFileCoupling, AValueTheUnitDoesNotTakeStopsTheRunBeforeAnythingIsWritten)
{
    UnitInputsFolder works;
    std::vector<std::string> log;
    const UnitInput refused{"WEIRQ", "FLOW", "Weir", 1, 5, "", 0};
    const CouplingOutcome outcome = RunCoupled(works, {UnitInputs()[0], refused}, log);
    EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed);
    EXPECT_NE(outcome.message.find("\"Weir\", a unit that takes no value \"FLOW\""), std::string::npos)
        << outcome.message;
    EXPECT_NE(outcome.message.find("coupling.ini"), std::string::npos) << outcome.message;
    EXPECT_TRUE(std::isnan(works.Stored("SELECT ID FROM Run WHERE WorksID = 1 AND ID = ?", 2)));
}

}  // namespace
}  // namespace velda::frontend
