// The calibration and optimisation drivers on the engine's minimisers, over a
// stand-in run whose unit output decays at the calibrated rate.

#include "calibration/calibration_study.h"
#include "calibration/catalogue_study_ui.h"
#include "calibration/study_messages.h"
#include "dialogs/scripted_user_interface.h"
#include "frontend/shell/temp_folder.h"
#include "study_fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

namespace velda::frontend::calibration {
namespace {

using testing::DecayModule;
using testing::FakeRun;
using testing::ScriptedUi;
namespace msg = study_message;

OptimiserEntries Engine() { return {&::Simplex, &::Praxis, &::Criteria, &::OptCriteria}; }

struct Study {
    double clock = 0;
    DecayModule module{clock};
    FakeRun run{module, clock};
    ScriptedUi ui;
    PositionList<FlowsheetProcess> processes;
    PositionList<FlowstreamLink> links;
    velda::frontend::testing::TempFolder folder;

    Study()
    {
        FlowsheetProcess tank;
        tank.id = 3, tank.typeCode = 500, tank.model = 10, tank.index = 1, tank.name = "Tank";
        processes.append(tank);
        FlowsheetProcess mirror = tank;
        mirror.id = 4, mirror.index = 2, mirror.name = "Mirror";
        processes.append(mirror);
    }

    StudyDispatch Dispatch()
    {
        DispatchParts parts;
        parts.moduleNamed = [this](std::string_view name) -> UnitModule* {
            return name == "ACTSLDGE" ? &module : nullptr;
        };
        parts.elapsedHours = [this] { return run.clock; };
        parts.inputStep = [this] { return run.step; };
        return StudyDispatch(std::move(parts));
    }

    // Data measured on a run at the given rate, at every half hour after the start.
    std::vector<OutputRow> Data(double rate)
    {
        std::vector<OutputRow> rows;
        for (double t = 0.5; t <= 4.0; t += 0.5) {
            OutputRow row;
            row.time = std::to_string(t);
            row.observed = std::to_string(10 * std::exp(-rate * t));
            row.weight = "1";
            row.kind = 1;
            row.name = "Tank";
            row.outputIndex = 3;
            rows.push_back(row);
        }
        return rows;
    }

    CalibrationInput Input(double rate)
    {
        CalibrationInput input;
        input.settings.tolerance = 1e-6;
        input.parameters = {{"Tank", 0, 8, "", "0.1", "2", ""}};
        input.data = Data(rate);
        input.names = {&processes, &links};
        input.logFolder = folder.path();
        return input;
    }

    StudyResult Optimise(const OptimisationInput& input)
    {
        const StudyDispatch dispatch = Dispatch();
        StudyContext context{dispatch, run, Engine(), ui};
        return RunOptimisation(input, context);
    }

    StudyResult Calibrate(const CalibrationInput& input)
    {
        const StudyDispatch dispatch = Dispatch();
        StudyContext context{dispatch, run, Engine(), ui};
        return RunCalibration(input, context);
    }

    std::string Log() const
    {
        std::ifstream in(folder.path() / kProgressLogName, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST(CalibrationStudy, RecoversTheRateThatMadeTheDataAndSavesIt)
{
    for (Algorithm algorithm : {Algorithm::Simplex, Algorithm::Praxis}) {
        Study s;
        CalibrationInput input = s.Input(0.8);
        input.settings.algorithm = algorithm;
        const StudyResult result = s.Calibrate(input);
        ASSERT_EQ(result.outcome, StudyOutcome::Completed) << static_cast<int>(algorithm);
        ASSERT_EQ(result.bestValues.size(), 1u);
        EXPECT_NEAR(result.bestValues[0], 0.8, 1e-3) << static_cast<int>(algorithm);
        // The best values are saved in the study's own run; the person's run is open again, as it was.
        EXPECT_NEAR(s.run.Saved(2).first, 0.8, 1e-3);
        EXPECT_EQ(s.run.Name(2), "Calibration: Base");
        EXPECT_EQ(s.run.Saved(1).first, 0.3);
        EXPECT_EQ(s.run.CurrentRunId(), 1);
        EXPECT_EQ(s.module.rate, 0.3);
        EXPECT_LT(result.best, 1e-4);
        EXPECT_EQ(s.run.closes, 1);
        EXPECT_TRUE(s.run.messages);
        EXPECT_EQ(s.ui.asked.back(), msg::CalibrationCompleted);
        const std::string log = s.Log();
        EXPECT_EQ(log.rfind("Calibration progress log\r\nIter= ", 0), 0u) << log.substr(0, 80);
        EXPECT_NE(log.find("\tParameter 1 ="), std::string::npos);
    }
}

// Powell's method on one parameter stops at its tolerance, as the simplex does,
// long before the iteration limit and without asking whether to go on.
TEST(CalibrationStudy, PowellStopsAtItsToleranceWithTheRate)
{
    Study s;
    CalibrationInput input = s.Input(0.8);
    input.settings.algorithm = Algorithm::Praxis;
    input.settings.tolerance = 0.001;
    const StudyResult result = s.Calibrate(input);
    ASSERT_EQ(result.outcome, StudyOutcome::Completed);
    EXPECT_EQ(result.end, LoopEnd::Converged);
    EXPECT_LT(result.evaluations, 100);
    EXPECT_NEAR(result.bestValues[0], 0.8, 0.001);
    EXPECT_EQ(std::count(s.ui.asked.begin(), s.ui.asked.end(), msg::CalibrationLimit), 0);
    EXPECT_EQ(s.ui.asked.back(), msg::CalibrationCompleted);
}

// Every calibration of one run saves its result in a run of its own name.
TEST(CalibrationStudy, RepeatedStudiesOfOneRunGetDistinctNames)
{
    Study s;
    for (int k = 0; k < 3; ++k) {
        CalibrationInput input = s.Input(0.8);
        input.settings.maxIterations = 6;
        ASSERT_EQ(s.Calibrate(input).outcome, StudyOutcome::Completed) << k;
        ASSERT_EQ(s.run.CurrentRunId(), 1);
    }
    EXPECT_EQ(s.run.Name(2), "Calibration: Base");
    EXPECT_EQ(s.run.Name(3), "Calibration: Base (2)");
    EXPECT_EQ(s.run.Name(4), "Calibration: Base (3)");
    EXPECT_NE(s.ui.details.back().find("The run \"Calibration: Base (3)\" holds these values"), std::string::npos)
        << s.ui.details.back();
}

TEST(CalibrationStudy, MirrorsTakeTheTrialValuesOfTheirRows)
{
    Study s;
    CalibrationInput input = s.Input(0.8);
    input.links = {{1, "Mirror", 0}};
    s.Calibrate(input);
    EXPECT_NEAR(s.run.Saved(2).second, 0.8, 1e-3);
    // Every trial went first to the tank, then to its mirror.
    ASSERT_GE(s.module.texts.size(), 2u);
    EXPECT_EQ(s.module.texts[0].substr(0, 2), "1:");
    EXPECT_EQ(s.module.texts[1].substr(0, 2), "2:");
}

TEST(CalibrationStudy, ChecksRefuseTheStudyAndChangeNothing)
{
    Study s;
    CalibrationInput input = s.Input(0.8);
    input.data.resize(0);
    s.Calibrate(input);
    EXPECT_EQ(s.ui.asked, (std::vector<MessageNumber>{msg::NoData, msg::FewerDataThanParameters}));

    Study two;
    input = two.Input(0.8);
    input.parameters.push_back({"Tank", 0, 8, "", "0.1", "2", ""});
    input.data.resize(1);
    const StudyResult fewer = two.Calibrate(input);
    EXPECT_EQ(fewer.outcome, StudyOutcome::Refused);
    EXPECT_EQ(two.ui.asked, (std::vector<MessageNumber>{msg::FewerDataThanParameters}));
    EXPECT_EQ(two.run.saves, 0);
    EXPECT_EQ(two.module.rate, 0.3);

    // A cell that is not a number, or a name the works lacks, is refused with its row.
    Study bad;
    input = bad.Input(0.8);
    input.data[2].observed = "twelve";
    bad.Calibrate(input);
    ASSERT_EQ(bad.ui.asked, (std::vector<MessageNumber>{msg::RowRefused}));
    EXPECT_EQ(bad.ui.details[0], "Row 3 of the data: the value \"twelve\" is not a number.");
    input = bad.Input(0.8);
    input.parameters[0].unit = "Nowhere";
    bad.Calibrate(input);
    EXPECT_EQ(bad.ui.details[1], "Row 1 of the parameters: there is no unit named \"Nowhere\".");
    EXPECT_EQ(bad.run.saves, 0);
}

// Data that cannot score the run refuse the study with the rows named, before anything
// is run or saved: points after the run's end (nothing simulated there to compare with),
// a negative weight (it would reward the misfit) and weights that are all 0.
TEST(CalibrationStudy, DataTheRunCannotScoreRefuseTheStudy)
{
    struct Case {
        const char* what;
        std::function<void(std::vector<OutputRow>&)> edit;
        std::string detail;
    };
    const auto late = [](std::vector<OutputRow>& rows, std::initializer_list<const char*> times) {
        for (const char* t : times) {
            rows.push_back(rows.back());
            rows.back().time = t;
        }
    };
    const Case cases[] = {
        {"one point after the end", [&](auto& rows) { late(rows, {"4.5"}); },
         "Row 9 of the data lies after the run's end at 4 h: the run simulates nothing there to compare with. "
         "Lengthen the run or remove the row."},
        {"three points after the end",
         [&](auto& rows) {
             late(rows, {"5", "8", "12"});
         },
         "Rows 9, 10 and 11 of the data lie after the run's end at 4 h: the run simulates nothing there to compare "
         "with. Lengthen the run or remove the rows."},
        {"a negative weight", [](auto& rows) { rows[3].weight = "-1"; },
         "Row 4 of the data: the weight -1 is below 0; a negative weight would reward a misfit."},
        {"every weight 0",
         [](auto& rows) {
             for (OutputRow& row : rows)
                 row.weight = "0";
         },
         "Every row of the data has a weight of 0: the objective would be 0 whatever the parameters. Give the rows "
         "to be fitted a weight above 0."},
    };
    for (const Case& c : cases) {
        Study s;
        CalibrationInput input = s.Input(0.8);
        c.edit(input.data);
        const StudyResult result = s.Calibrate(input);
        EXPECT_EQ(result.outcome, StudyOutcome::Refused) << c.what;
        ASSERT_EQ(s.ui.asked, (std::vector<MessageNumber>{msg::RowRefused})) << c.what;
        EXPECT_EQ(s.ui.details[0], c.detail) << c.what;
        EXPECT_EQ(s.run.saves, 0) << c.what;
        EXPECT_EQ(s.run.intervals, 0) << c.what;
    }
    // A point at the end itself is scored, and one weight of 0 among others is allowed.
    Study s;
    CalibrationInput input = s.Input(0.8);
    input.data[0].weight = "0";
    ASSERT_EQ(input.data.back().time.substr(0, 3), "4.0");
    EXPECT_EQ(s.Calibrate(input).outcome, StudyOutcome::Completed);
}

// A parameter the data do not depend on (the stand-in's parameter 8 sets nothing) is
// said to be one in the result, beside the rate it was calibrated with, which is not:
// whether the minimiser tries it alone (the simplex's first vertices) or moves it with
// the rate (Powell's directions).
TEST(CalibrationStudy, SaysWhichParameterTheObjectiveDidNotMoveWith)
{
    for (const auto& [algorithm, withRate] :
         {std::pair{Algorithm::Simplex, false}, std::pair{Algorithm::Simplex, true},
          std::pair{Algorithm::Praxis, false}, std::pair{Algorithm::Praxis, true}}) {
        Study s;
        CalibrationInput input = s.Input(0.8);
        input.settings.algorithm = algorithm;
        input.settings.tolerance = 1e-3;
        input.parameters[0].parameterText = "Rate";
        const ParameterRow idle{"Tank", 0, 7, "MLSS recycle flow", "100", "900", ""};
        if (withRate)
            input.parameters.push_back(idle);
        else
            input.parameters = {idle};
        const StudyResult result = s.Calibrate(input);
        ASSERT_EQ(result.outcome, StudyOutcome::Completed) << static_cast<int>(algorithm) << withRate;
        EXPECT_EQ(result.end, LoopEnd::Converged) << static_cast<int>(algorithm) << withRate;
        const std::string& shown = s.ui.details.back();
        EXPECT_NE(shown.find("The objective was the same at every value of Tank, stage 1: MLSS recycle flow tried: "
                             "nothing the study scores depends on it"),
                  std::string::npos)
            << shown;
        EXPECT_EQ(shown.find("value of Tank, stage 1: Rate"), std::string::npos) << shown;
        if (withRate)
            EXPECT_NEAR(result.bestValues[0], 0.8, 1e-3);
    }
}

TEST(CalibrationStudy, EveryTrialRejectedLeavesTheUnitAsItWas)
{
    Study s;
    s.run.failing = true;  // no evaluation reaches the run's end
    const StudyResult result = s.Calibrate(s.Input(0.8));
    EXPECT_EQ(result.outcome, StudyOutcome::NoBetterTrial);
    EXPECT_EQ(s.module.rate, 0.3);
    EXPECT_EQ(s.run.Saved(1).first, 0.3);
    EXPECT_EQ(s.run.CurrentRunId(), 1);
    EXPECT_EQ(s.run.closes, 1);  // the study's run
    EXPECT_EQ(s.ui.asked.back(), msg::CalibrationNoBetterTrial);
    EXPECT_NE(s.Log().find("Function= 1E+37 \r\n"), std::string::npos);
}

TEST(CalibrationStudy, StopEndsAfterTheEvaluationAndTheBestIsStillSaved)
{
    Study s;
    s.ui.stopAfterEvents = 4;
    const StudyResult result = s.Calibrate(s.Input(0.8));
    EXPECT_EQ(result.end, LoopEnd::Stopped);
    EXPECT_EQ(result.outcome, StudyOutcome::Completed);
    EXPECT_EQ(result.evaluations, 1);
    EXPECT_DOUBLE_EQ(s.run.Saved(2).first, 0.1);  // the only trial, at the lower bound
    // The closing message says the study was stopped, with the optimum, its objective and the trials.
    EXPECT_EQ(s.ui.asked.back(), msg::CalibrationStopped);
    const std::string& shown = s.ui.details.back();
    EXPECT_NE(shown.find("after 1 trial."), std::string::npos) << shown;
    EXPECT_NE(shown.find("Tank, stage 1: "), std::string::npos) << shown;
    EXPECT_NE(shown.find(" = 0.1"), std::string::npos) << shown;
}

TEST(CalibrationStudy, ABestRunThatFailsOnTheWayIsNotSavedAsFinished)
{
    Study s;
    s.ui.stopAfterEvents = 4;
    s.run.failAfter = 8;  // the one trial runs its 8 intervals; the run with the best values fails
    const StudyResult result = s.Calibrate(s.Input(0.8));
    EXPECT_EQ(result.outcome, StudyOutcome::Completed);
    EXPECT_EQ(result.evaluations, 1);
    EXPECT_EQ(s.run.saves, 1);  // the save before the study only
    EXPECT_EQ(s.run.Saved(2).first, 0.3);
    EXPECT_EQ(s.run.closes, 1);
    EXPECT_NE(s.ui.details.back().find("did not reach its end"), std::string::npos) << s.ui.details.back();
}

TEST(CalibrationStudy, TheIterationLimitAsksWhetherToGoOn)
{
    Study s;
    CalibrationInput input = s.Input(0.8);
    input.settings.maxIterations = 3;
    s.ui.answers = {kAnswerYes, kAnswerNo};
    const StudyResult result = s.Calibrate(input);
    EXPECT_EQ(result.end, LoopEnd::LimitDeclined);
    EXPECT_EQ(std::count(s.ui.asked.begin(), s.ui.asked.end(), msg::CalibrationLimit), 2);
    EXPECT_EQ(result.outcome, StudyOutcome::Completed);
    EXPECT_EQ(s.ui.asked.back(), msg::CalibrationEndedAtLimit);
    // The question gives the iterations counted, and where a move took them past the limit, why.
    const auto asked = std::find(s.ui.asked.begin(), s.ui.asked.end(), msg::CalibrationLimit);
    const std::string& detail = s.ui.details[static_cast<std::size_t>(asked - s.ui.asked.begin())];
    const int counted = std::stoi(detail);
    EXPECT_GE(counted, 3) << detail;
    EXPECT_EQ(detail.rfind(std::to_string(counted) + " iterations", 0), 0u) << detail;
    EXPECT_EQ(detail.find("the limit of 3 is weighed between the minimiser's moves") != std::string::npos, counted > 3)
        << detail;
    ScriptedUserInterface person;
    const CatalogueStudyUi boxes(person, [](const std::string&) {});
    EXPECT_EQ(boxes.Request(msg::CalibrationLimit, detail).text,
              "Failed to converge after " + detail + ". Do you wish to continue?");
}

TEST(OptimisationStudy, NoRowsAndCostRowsThatExcludeZero)
{
    Study s;
    const StudyDispatch dispatch = s.Dispatch();
    StudyContext context{dispatch, s.run, Engine(), s.ui};
    OptimisationInput input;
    input.names = {&s.processes, &s.links};
    EXPECT_EQ(RunOptimisation(input, context).outcome, StudyOutcome::Refused);
    EXPECT_EQ(s.ui.asked, (std::vector<MessageNumber>{msg::NoOptimisationParameter}));
    // A cost row alone leaves nothing to vary: refused before the study (and its progress) begins.
    input.parameters = {{"Tank", 0, 13, "Operating cost", "0", "5", "1"}};
    s.ui.asked.clear();
    EXPECT_EQ(RunOptimisation(input, context).outcome, StudyOutcome::Refused);
    EXPECT_EQ(s.ui.asked, (std::vector<MessageNumber>{msg::NoOptimisationParameter}));
    EXPECT_EQ(s.ui.begun, 0u);
    EXPECT_EQ(s.run.saves, 0);

    // A cost term bounded away from 0 rejects every trial: the units keep their values.
    input.parameters = {{"Tank", 0, 1, "DO setpoint", "0.1", "2", "1"},
                        {"Tank", 0, 13, "Operating cost", "1", "5", "1"}};
    const StudyResult result = RunOptimisation(input, context);
    EXPECT_EQ(result.outcome, StudyOutcome::NoBetterTrial);
    EXPECT_EQ(result.evaluations, 0);
    EXPECT_EQ(s.module.rate, 0.3);
    EXPECT_EQ(s.ui.asked.back(), msg::OptimisationNoBetterTrial);
}

// A study started on a run that has been advanced runs its trials in a copy:
// the person's run keeps its state and units' data and is open again afterwards;
// a copy that cannot be saved stops the study before any trial.
TEST(OptimisationStudy, TheRunItStartedFromStaysAsItWas)
{
    Study s;
    ASSERT_TRUE(s.run.StepInterval());
    ASSERT_TRUE(s.run.StepInterval());
    const StudyDispatch dispatch = s.Dispatch();
    StudyContext context{dispatch, s.run, Engine(), s.ui};
    OptimisationInput input;
    input.settings.maxIterations = 20;
    input.names = {&s.processes, &s.links};
    input.parameters = {{"Tank", 0, 1, "Volume", "0.5", "2", "1"}};
    const StudyResult result = RunOptimisation(input, context);
    ASSERT_EQ(result.outcome, StudyOutcome::Completed);
    EXPECT_EQ(s.run.Saved(1), (std::pair<double, double>{0.3, 0}));
    EXPECT_EQ(s.run.CurrentRunId(), 1);
    EXPECT_EQ(s.module.rate, 0.3);
    EXPECT_NEAR(s.run.Saved(2).first, 0.5, 1e-3);  // the cheapest volume in range
    EXPECT_EQ(s.run.Name(2), "Optimisation: Base");
    const std::string& shown = s.ui.details.back();
    EXPECT_NE(shown.find("The run \"Optimisation: Base\" holds these values"), std::string::npos) << shown;
    EXPECT_NE(shown.find("The run the study was started from is as it was."), std::string::npos) << shown;

    Study refused;
    refused.run.refuseCopy = true;
    const StudyDispatch refusedDispatch = refused.Dispatch();
    StudyContext second{refusedDispatch, refused.run, Engine(), refused.ui};
    EXPECT_EQ(RunOptimisation(input, second).evaluations, 0);
    EXPECT_EQ(refused.ui.asked.back(), msg::RunCannotStart);
    EXPECT_EQ(refused.run.CurrentRunId(), 1);
    EXPECT_EQ(refused.module.rate, 0.3);
}

// Without the cost settings file a cost term would price at 0: the study is
// refused before it begins, naming where the file was looked for; decision
// rows alone do not need the file.
TEST(OptimisationStudy, ACostTermWithoutTheCostSettingsNamesTheFile)
{
    Study s;
    DispatchParts parts = s.Dispatch().Parts();
    std::string missing = "/opt/velda/costs.dat";
    parts.missingCostSettings = [&missing] { return missing; };
    const StudyDispatch dispatch(parts);
    StudyContext context{dispatch, s.run, Engine(), s.ui};
    OptimisationInput input;
    input.settings.maxIterations = 10;
    input.names = {&s.processes, &s.links};
    input.parameters = {{"Tank", 0, 1, "Volume", "0.5", "2", "1"}, {"Tank", 0, 13, "Operating cost", "0", "1000", "1"}};
    EXPECT_EQ(RunOptimisation(input, context).outcome, StudyOutcome::Refused);
    ASSERT_EQ(s.ui.asked, (std::vector<MessageNumber>{msg::RowRefused}));
    EXPECT_NE(s.ui.details[0].find("\"/opt/velda/costs.dat\" was not found"), std::string::npos) << s.ui.details[0];
    EXPECT_EQ(s.ui.begun, 0u);
    EXPECT_EQ(s.run.saves, 0);
    EXPECT_EQ(s.module.rate, 0.3);

    input.parameters.pop_back();
    s.ui.asked.clear();
    EXPECT_EQ(RunOptimisation(input, context).outcome, StudyOutcome::Completed);
    EXPECT_EQ(s.ui.begun, 1u);  // shown once the checks had passed, before any message
    missing.clear();
    input.parameters.push_back({"Tank", 0, 13, "Operating cost", "0", "1000", "1"});
    EXPECT_EQ(RunOptimisation(input, context).outcome, StudyOutcome::Completed);

    // A file that is there but not of the format refuses the study with its line.
    const std::string fault = "/opt/velda/costs.dat, line 2: the value of COST OF POWER, \"abc\", is not a number.";
    parts.costSettingsFault = [&fault] { return fault; };
    const StudyDispatch faulty(parts);
    StudyContext refused{faulty, s.run, Engine(), s.ui};
    s.ui.asked.clear();
    s.ui.details.clear();
    const int saves = s.run.saves;
    EXPECT_EQ(RunOptimisation(input, refused).outcome, StudyOutcome::Refused);
    ASSERT_EQ(s.ui.asked, (std::vector<MessageNumber>{msg::RowRefused}));
    EXPECT_EQ(s.ui.details[0], "The cost terms cannot be priced: " + fault);
    EXPECT_EQ(s.run.saves, saves);
}

TEST(OptimisationStudy, ConstraintAndCostBalanceAtTheirOptimum)
{
    // Cost: the operating cost (200 x rate) plus 10 x the squared excess of the
    // output over 5 at every interval; a decision parameter of weight 0 is still varied.
    Study s;
    const StudyDispatch dispatch = s.Dispatch();
    StudyContext context{dispatch, s.run, Engine(), s.ui};
    OptimisationInput input;
    input.settings.tolerance = 1e-8;
    input.names = {&s.processes, &s.links};
    input.parameters = {{"Tank", 0, 13, "Operating cost", "0", "1000", "1"},
                        {"Tank", 0, 1, "Volume", "0.05", "3", "0"}};
    OutputRow constraint;
    constraint.kind = 1, constraint.name = "Tank", constraint.outputIndex = 3;
    constraint.lower = "0", constraint.upper = "5", constraint.weight = "10";
    input.constraints = {constraint};
    const StudyResult result = RunOptimisation(input, context);
    ASSERT_EQ(result.outcome, StudyOutcome::Completed);
    // The cost term was moved behind the decision parameter.
    ASSERT_EQ(result.bestValues.size(), 2u);
    const double rate = result.bestValues[0];
    EXPECT_GT(rate, 0.05);
    EXPECT_LT(rate, 3.0);
    EXPECT_NEAR(result.bestValues[1], 200 * static_cast<float>(rate), 1e-2);
    EXPECT_NEAR(s.run.Saved(2).first, rate, 1e-6);
    EXPECT_EQ(s.run.Saved(1).first, 0.3);
    ASSERT_EQ(s.ui.asked.back(), msg::OptimisationCompleted);
    const std::string& shown = s.ui.details.back();
    EXPECT_EQ(shown.rfind("Best objective: ", 0), 0u) << shown;
    EXPECT_NE(shown.find(" trials."), std::string::npos) << shown;
    EXPECT_NE(shown.find("\r\nTank, stage 1: Volume = "), std::string::npos) << shown;
    EXPECT_NE(shown.find("\r\nTank, stage 1: Operating cost = "), std::string::npos) << shown;
    // The objective is not bettered by a nudge either way.
    const auto cost = [](double k) {
        double f = 200 * k;
        for (double t = 0.5; t <= 4.0; t += 0.5)
            f += 10 * std::pow(std::max(0.0, 10 * std::exp(-k * t) - 5), 2);
        return f;
    };
    EXPECT_LE(cost(rate), cost(rate * 1.02) + 1e-3);
    EXPECT_LE(cost(rate), cost(rate * 0.98) + 1e-3);
}

TEST(OptimisationStudy, AFixedCostLeavesTheOptimumWhereItWas)
{
    // The objective of the balance above, once as it stands and once with a fixed
    // cost of 5876 (a second unit's value held at one number by its bounds): the
    // constant must not end the study before the rate has converged.
    const double tolerance = 1e-3;
    std::vector<double> rates;
    for (bool fixedCost : {false, true}) {
        Study s;
        OptimisationInput input;
        input.settings.tolerance = tolerance;
        input.names = {&s.processes, &s.links};
        input.parameters = {{"Tank", 0, 13, "Operating cost", "0", "1000", "1"},
                            {"Tank", 0, 1, "Volume", "0.05", "3", "0"}};
        if (fixedCost)
            input.parameters.push_back({"Mirror", 0, 1, "Volume", "5876", "5876", "1"});
        OutputRow constraint;
        constraint.kind = 1, constraint.name = "Tank", constraint.outputIndex = 3;
        constraint.lower = "0", constraint.upper = "5", constraint.weight = "10";
        input.constraints = {constraint};
        const StudyResult result = s.Optimise(input);
        ASSERT_EQ(result.outcome, StudyOutcome::Completed) << fixedCost;
        EXPECT_EQ(result.end, LoopEnd::Converged) << fixedCost;
        rates.push_back(result.bestValues[0]);
        if (fixedCost) {
            EXPECT_EQ(result.bestValues[1], 5876);
            EXPECT_EQ(s.module.other, 0);  // the person's run keeps its own value
        }
    }
    EXPECT_NEAR(rates[0], rates[1], tolerance * rates[0]);
}

// The progress of an optimisation counts the trials simulated, as its result does;
// a limit that the best values still break is named at the end, one that they meet is not.
TEST(OptimisationStudy, ProgressCountsItsTrialsAndAnUnmetLimitIsSaid)
{
    Study s;
    OptimisationInput input;
    input.names = {&s.processes, &s.links};
    // The rate costs, and the output must fall to 1 at every interval: no rate up to 0.6
    // gets it there at 0.5 h (10 e^-0.3 = 7.4), so the limit stays broken at the best rate.
    input.parameters = {{"Tank", 0, 1, "Volume", "0.05", "0.6", "1"}};
    OutputRow met, unmet;
    met.kind = unmet.kind = 1, met.name = unmet.name = "Tank", met.outputIndex = unmet.outputIndex = 3;
    met.outputText = unmet.outputText = "Decay";
    met.lower = "0", met.upper = "20", met.weight = "1";
    unmet.lower = "0", unmet.upper = "1", unmet.weight = "1";
    input.constraints = {met, unmet};
    const StudyResult result = s.Optimise(input);
    ASSERT_EQ(result.outcome, StudyOutcome::Completed);
    EXPECT_GT(s.ui.progress, result.evaluations);  // rejected trials are shown too, not counted
    EXPECT_EQ(s.ui.shownCount, result.evaluations);
    EXPECT_NEAR(result.bestValues[0], 0.6, 1e-3);  // at its bound, the nearest it gets
    const std::string& shown = s.ui.details.back();
    EXPECT_NE(shown.find("after " + std::to_string(result.evaluations) + " trials."), std::string::npos) << shown;
    EXPECT_NE(shown.find("\r\nThe limit on Tank: Decay (0 to 1) is not met with these values"), std::string::npos)
        << shown;
    EXPECT_EQ(shown.find("(0 to 20)"), std::string::npos) << shown;

    // Within reach, nothing is said of the limit.
    Study reach;
    input.constraints = {met};
    ASSERT_EQ(reach.Optimise(input).outcome, StudyOutcome::Completed);
    EXPECT_EQ(reach.ui.details.back().find("is not met"), std::string::npos) << reach.ui.details.back();
}

// The limit counts the minimiser's iterations, points outside the bounds among them; the
// question names the trials simulated too, the count that the progress and the result give.
TEST(OptimisationStudy, TheLimitQuestionCountsTheTrialsAsTheProgressAndTheResultDo)
{
    Study s;
    OptimisationInput input;
    input.names = {&s.processes, &s.links};
    input.parameters = {{"Tank", 0, 1, "Volume", "0.05", "0.6", "1"}};
    input.settings.maxIterations = 8;
    s.ui.answers = {kAnswerNo};
    const StudyResult result = s.Optimise(input);
    ASSERT_EQ(result.end, LoopEnd::LimitDeclined);
    const auto asked = std::find(s.ui.asked.begin(), s.ui.asked.end(), msg::OptimisationLimit);
    ASSERT_NE(asked, s.ui.asked.end());
    const std::string& detail = s.ui.details[static_cast<std::size_t>(asked - s.ui.asked.begin())];
    ASSERT_LT(result.evaluations, 8);  // some of the minimiser's points fell outside the bounds
    EXPECT_EQ(s.ui.shownCount, result.evaluations);
    ScriptedUserInterface person;
    const CatalogueStudyUi boxes(person, [](const std::string&) {});
    EXPECT_EQ(boxes.Request(msg::OptimisationLimit, detail).text,
              "Failed to converge after 8 iterations (" + std::to_string(result.evaluations) +
                  " trials simulated in all; a point outside the parameters' bounds is not simulated). Do you wish "
                  "to continue?");
    EXPECT_NE(s.ui.details.back().find("after " + std::to_string(result.evaluations) + " trials."), std::string::npos)
        << s.ui.details.back();
}

}  // namespace
}  // namespace velda::frontend::calibration

namespace velda::frontend::calibration {
namespace {

// Activated-sludge tanks T1 to T<count>, each its own unit.
PositionList<FlowsheetProcess> Tanks(std::int16_t count)
{
    PositionList<FlowsheetProcess> processes;
    for (std::int16_t k = 1; k <= count; ++k) {
        FlowsheetProcess p;
        p.id = k, p.index = k, p.typeCode = 500, p.name = "T" + std::to_string(k);
        processes.append(p);
    }
    return processes;
}

// The study dialogs offer a stream still under its default name with its ends ("stream 2
// (T1 to T2)"): a row holding that text, or the name alone, finds the stream.
TEST(StudyRows, AStreamIsFoundByTheTextItIsOfferedUnder)
{
    const PositionList<FlowsheetProcess> processes = Tanks(2);
    PositionList<FlowstreamLink> links;
    for (std::int16_t id = 1; id <= 2; ++id) {
        FlowstreamLink l;
        l.id = id, l.name = "stream " + std::to_string(id), l.fromProcessId = 1, l.toProcessId = id;
        links.append(l);
    }
    const WorksNames names{&processes, &links};
    for (const char* text : {"stream 2 (T1 to T2)", "stream 2"}) {
        const FlowstreamLink* found = names.Stream(text);
        ASSERT_NE(found, nullptr) << text;
        EXPECT_EQ(found->id, 2) << text;
    }
    EXPECT_EQ(names.Stream("stream 2 (T2 to T1)"), nullptr);
}

TEST(StudyRows, ACostRowNeedsNoBoundsAndAnEmptyRowEndsNothing)
{
    const PositionList<FlowsheetProcess> processes = Tanks(3);
    const WorksNames names{&processes, nullptr};
    StudyRecords records;
    // A decision parameter, an operating cost of weight 1 with its bounds left blank, an
    // empty row, and a second decision parameter below it: all three are read, the
    // decision parameters first.
    const std::vector<ParameterRow> rows{{"T1", 0, 0, "KLa", "1", "5", "0"},
                                         {"T2", 0, 0, "Operating cost", "", "", "1"},
                                         {"", 0, 0, "", "", "", ""},
                                         {"T3", 0, 1, "DO", "0.5", "2", ""}};
    ASSERT_FALSE(ReadParameterRows(rows, StudyKind::Optimisation, names, records));
    ASSERT_EQ(records.parameters.size(), 3u);
    EXPECT_EQ(records.parameters[0].processId, 1);
    EXPECT_EQ(records.parameters[1].processId, 3);
    EXPECT_EQ(records.parameters[2].parameter, -2);
    EXPECT_EQ(records.parameters[2].costWeight, 1.0);
    // A parameter to vary with no upper bound is named, not dropped with the rows below it.
    const auto fault = ReadParameterRows({{"T1", 0, 0, "KLa", "1", "", ""}, {"T3", 0, 1, "DO", "0.5", "2", ""}},
                                         StudyKind::Calibration, names, records);
    ASSERT_TRUE(fault);
    EXPECT_NE(fault->text.find("Row 1 of the parameters"), std::string::npos) << fault->text;
    // In a calibration nothing is a cost term: a "cost" row with no bounds is refused.
    EXPECT_TRUE(ReadParameterRows({rows[1]}, StudyKind::Calibration, names, records));
}

TEST(StudyRows, LinksMadeOutOfRowOrderReachTheirRows)
{
    PositionList<FlowsheetProcess> processes;
    for (std::int16_t k = 1; k <= 4; ++k) {
        FlowsheetProcess p;
        p.id = k, p.index = k, p.typeCode = 500, p.name = "T" + std::to_string(k);
        processes.append(p);
    }
    const WorksNames names{&processes, nullptr};
    StudyRecords records;
    ASSERT_FALSE(ReadParameterRows({{"T1", 0, 0, "", "0", "1", ""}, {"T2", 0, 0, "", "0", "1", ""}},
                                   StudyKind::Calibration, names, records));
    // Made for row 2, then row 1, then row 2 again.
    ASSERT_FALSE(ReadLinkRows({{2, "T3", 0}, {1, "T4", 1}, {2, "T4", 2}}, names, records));
    ASSERT_EQ(records.links.size(), 3u);
    EXPECT_EQ(records.parameters[0].links.linked.first, 1);
    EXPECT_EQ(records.parameters[0].links.linked.count, 1);
    EXPECT_EQ(records.links[0], (LinkedParameterEntry{1, 4, 2}));
    EXPECT_EQ(records.parameters[1].links.linked.first, 2);
    EXPECT_EQ(records.parameters[1].links.linked.count, 2);
    EXPECT_EQ(records.links[1], (LinkedParameterEntry{2, 3, 1}));
    EXPECT_EQ(records.links[2], (LinkedParameterEntry{2, 4, 3}));
    // A study starts from an empty list again.
    ASSERT_FALSE(ReadLinkRows({}, names, records));
    EXPECT_TRUE(records.links.empty());
    EXPECT_EQ(records.parameters[1].links.linked.count, 0);
}

}  // namespace
}  // namespace velda::frontend::calibration
