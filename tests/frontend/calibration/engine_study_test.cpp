// The studies through the program's run control and the built engine, on the
// sample works (the benchmark plant): a calibration that recovers the
// autotrophs' growth rate of the activated-sludge tank from effluent ammonia
// simulated with a known rate, an optimisation priced by the final settler's
// operating cost, and a sensitivity series of that rate.

#include "calibration/calibration_study.h"
#include "calibration/open_run_studies.h"
#include "calibration/sensitivity_study.h"
#include "calibration/simulate_study_run.h"
#include "frontend/shell/temp_folder.h"
#include "run/engine_library.h"
#include "run/run_lifecycle.h"
#include "run/run_table.h"
#include "run/unattended_session.h"
#include "shell/works_database.h"
#include "dialogs/scripted_user_interface.h"
#include "study_fakes.h"
#include "units/framework/cost_model.h"
#include "units/framework/parameter_catalogue.h"
#include "units/framework/unit_modules.h"
#include "works/works_lifecycle.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace velda::frontend::calibration {
namespace {

constexpr std::int16_t kAutotrophGrowthRate = 11;  // the third kinetic entry of the tank's list
constexpr RunId kStudyRun = 2;

struct EngineStudy {
    velda::frontend::testing::TempFolder folder;
    std::unique_ptr<UnattendedSession> session;
    bool usUnits = false;
    std::vector<MessageNumber> dispatchMessages;

    EngineStudy()
    {
        const std::filesystem::path samples =
            std::filesystem::path(std::getenv("VELDA_TEST_PROGRAM_FOLDER")) / "samples";
        std::filesystem::copy_file(samples / "SAMPLE.MDB", folder.path() / "SAMPLE.MDB");
        std::filesystem::copy_file(samples / "bsm1_dry_weather.inf", folder.path() / "bsm1_dry_weather.inf");
        session = std::make_unique<UnattendedSession>(
            folder.path() / "SAMPLE.MDB", folder.path(), std::getenv("VELDA_TEST_PROGRAM_FOLDER"),
            std::vector<std::filesystem::path>{std::getenv("VELDA_TEST_ENGINE_DIR")});
        EXPECT_TRUE(session->OpenWorksById(1));
        // A three-hour repeat of the dry-weather run, saved, as the study's run.
        SIMULATE& simulate = session->simulate();
        EXPECT_TRUE(simulate.RepeatRunFrom(1, kStudyRun, "Study base"));
        simulate.run().EndTime = simulate.run().StartTime + 3.0 / 24;
        simulate.run().RecomputeTimesteps();
        EXPECT_TRUE(simulate.SaveRun());
    }

    SIMULATE& Simulate() { return session->simulate(); }

    SimulateStudyRun Run()
    {
        SQLite::Database& db = session->shell().worksDatabase->db();
        return SimulateStudyRun(
            Simulate(), session->modules().registry(), [&db] { return NextFreeRunId(db, 1); },
            [&db](const std::string& name) { return RunNameTaken(db, 1, name); });
    }

    StudyDispatch Dispatch()
    {
        return StudyDispatch(DispatchPartsFor(Simulate(), session->modules().registry(), usUnits,
                                              [this](MessageNumber n) { dispatchMessages.push_back(n); }));
    }

    OptimiserEntries Engine()
    {
        std::string failure;
        const OptimiserEntries entries = BindOptimisers(Simulate().engine(), failure);
        EXPECT_TRUE(entries.Complete()) << failure;
        return entries;
    }

    const FlowsheetProcess& Tank() const { return *Names().Process("Biological reactor"); }
    LinkId Effluent() const { return Names().Stream("Effluent")->id; }
    WorksNames Names() const { return {&session->build().flowsheet().processes, &session->build().flowsheet().links}; }

    // Effluent ammonia every half hour of the study run, with the growth rate given (none: as saved).
    std::vector<std::pair<double, float>> Ammonia(StudyRun& run, const StudyDispatch& dispatch, const char* rate,
                                                  bool finished = false, RunId id = kStudyRun)
    {
        // A finished run is opened unfinished to be run again.
        EXPECT_TRUE(finished ? Simulate().OpenRunById(id, true) : run.ReopenRun(id));
        if (rate != nullptr)
            dispatch.SetUnitValueFromText(Tank().index, 1, kAutotrophGrowthRate, 500, rate);
        std::vector<std::pair<double, float>> values;
        while (!run.Finished()) {
            if (!run.StepInterval())
                break;
            const double t = run.ElapsedHours();
            if (std::fmod(t, 0.5) < 1e-9)
                values.emplace_back(t, dispatch.StreamOutputValue(Effluent(), 4));
        }
        return values;
    }
};

TEST(EngineStudy, CalibrationRecoversTheAutotrophGrowthRateAndSavesIt)
{
    EngineStudy s;
    SimulateStudyRun run = s.Run();
    const StudyDispatch dispatch = s.Dispatch();
    const auto saved = s.Ammonia(run, dispatch, nullptr);
    const auto measured = s.Ammonia(run, dispatch, "0.03");
    ASSERT_EQ(measured.size(), 6u);
    // The rate shows in the effluent: more autotrophs' growth, less ammonia.
    EXPECT_LT(measured.back().second, saved.back().second - 0.05f);
    ASSERT_TRUE(run.ReopenRun(kStudyRun));

    // The sample's tank offers its kinetic set: the rate is the list's entry of that number.
    const auto offered = CalibrationParameterList(s.Tank().typeCode, s.Tank().model, false);
    ASSERT_GE(offered.size(), static_cast<std::size_t>(kAutotrophGrowthRate));
    EXPECT_EQ(offered[kAutotrophGrowthRate - 1], "Autotroph growth rate @ 15°C");

    CalibrationInput input;
    input.settings.tolerance = 1e-4;
    input.parameters = {
        {"Biological reactor", 0, kAutotrophGrowthRate - 1, offered[kAutotrophGrowthRate - 1], "0.015", "0.05", ""}};
    for (const auto& [t, y] : measured) {
        OutputRow row;
        row.time = std::to_string(t);
        row.observed = std::to_string(y);
        row.weight = "1";
        row.kind = 0;
        row.name = "Effluent";
        row.outputIndex = 3;  // ammonia
        input.data.push_back(row);
    }
    input.names = s.Names();
    input.logFolder = s.folder.path();
    testing::ScriptedUi ui;
    StudyContext context{dispatch, run, s.Engine(), ui};
    const StudyResult result = RunCalibration(input, context);
    ASSERT_EQ(result.outcome, StudyOutcome::Completed);
    EXPECT_NEAR(result.bestValues[0], 0.03, 0.0015);
    EXPECT_LT(result.evaluations, 60);
    // The run the study started from is open again, as it was saved.
    EXPECT_EQ(s.Simulate().run().ID, kStudyRun);
    EXPECT_FALSE(s.Simulate().run().IsFinished());
    // The study's own run holds the rate: simulated again it gives the measured effluent.
    SQLite::Database& db = s.session->shell().worksDatabase->db();
    const RunId studyRun = NextFreeRunId(db, 1) - 1;  // the newest run
    CurrentRun row;
    ASSERT_TRUE(ReadRunRow(db, 1, studyRun, row));
    EXPECT_EQ(row.Name, "Calibration: Study base");
    const auto again = s.Ammonia(run, dispatch, nullptr, true, studyRun);
    ASSERT_EQ(again.size(), measured.size());
    for (std::size_t k = 0; k < again.size(); ++k)
        EXPECT_NEAR(again[k].second, measured[k].second, 0.02) << again[k].first << " h";
    // The person's run keeps its own rate: its effluent is the one saved before the study.
    const auto own = s.Ammonia(run, dispatch, nullptr, false, kStudyRun);
    ASSERT_EQ(own.size(), saved.size());
    for (std::size_t k = 0; k < own.size(); ++k)
        EXPECT_EQ(own[k].second, saved[k].second) << own[k].first << " h";
    EXPECT_TRUE(s.dispatchMessages.empty());
}

TEST(EngineStudy, OnTheOpenRunRefusalsAndRejectedTrialsLeaveTheRunAsItWas)
{
    EngineStudy s;
    const std::vector<std::pair<double, float>> saved = [&] {
        SimulateStudyRun run = s.Run();
        return s.Ammonia(run, s.Dispatch(), nullptr);
    }();
    ASSERT_TRUE(s.Simulate().OpenRunById(kStudyRun, false));
    ScriptedUserInterface person;
    OpenRunStudies studies{
        s.Simulate(), s.session->modules().registry(), s.session->shell().worksDatabase->db(), 1, s.usUnits, person};
    CalibrationInput input;
    input.names = s.Names();
    input.logFolder = s.folder.path();
    input.parameters = {{"Biological reactor", 0, kAutotrophGrowthRate - 1, "", "0.015", "0.05", ""}};
    EXPECT_EQ(CalibrateOpenRun(studies, input).outcome, StudyOutcome::Refused);
    ASSERT_EQ(person.boxes.size(), 2u);
    EXPECT_EQ(person.boxes[0].caption, "Calibration");
    EXPECT_EQ(person.boxes[0].text, "You must provide some data");
    EXPECT_EQ(person.boxes[1].text, "You must have more data than parameters for calibration");

    // Bounds that no trial can meet: every trial is rejected, logged as 1E+37, and the rate stays.
    OutputRow row;
    row.time = "1", row.observed = "5", row.weight = "1", row.kind = 0, row.name = "Effluent", row.outputIndex = 3;
    input.data = {row, row};
    input.parameters[0].lower = "0.05";
    input.parameters[0].upper = "0.015";
    input.settings.maxIterations = 4;
    person.boxes.clear();
    person.answers = {6, 7};  // go on once after the limit, then stop
    const StudyResult result = CalibrateOpenRun(studies, input);
    EXPECT_EQ(result.outcome, StudyOutcome::NoBetterTrial);
    EXPECT_EQ(result.evaluations, 0);
    EXPECT_EQ(person.boxes.back().text.rfind("No trial of the calibration study", 0), 0u);
    SimulateStudyRun run = s.Run();
    const auto after = s.Ammonia(run, s.Dispatch(), nullptr);
    ASSERT_EQ(after.size(), saved.size());
    for (std::size_t k = 0; k < after.size(); ++k)
        EXPECT_EQ(after[k].second, saved[k].second);
}

// The cost settings of the test: the final settler's operating cost is 1000 for
// its power and 2 a square metre of its area for materials; its civil works
// cost 50000, which only its capital and whole-life costs carry.
constexpr const char* kSettlerCosts = "COST OF POWER = 1\n"
                                      "8 1 50000 0 0 0 0\n"
                                      "8 3 1 1000 0 0 0 0 -1\n"
                                      "8 5 1 0 2 1 0 0 -1\n";

TEST(EngineStudy, AnOperatingCostTermCountsWithItsWeight)
{
    EngineStudy s;
    velda::frontend::testing::TempFolder program;
    Costing().Forget();
    Costing().SetProgramFolder(program.path());
    ASSERT_TRUE(s.Simulate().OpenRunById(kStudyRun, false));
    SimulateStudyRun run = s.Run();
    const StudyDispatch dispatch = s.Dispatch();
    testing::ScriptedUi ui;
    StudyContext context{dispatch, run, s.Engine(), ui};
    // The settler's area as the decision (weight 0), its operating cost as the objective.
    OptimisationInput input;
    input.settings.maxIterations = 6;
    input.names = s.Names();
    input.parameters = {{"Final settler", 0, 0, "Area", "1000", "2000", "0"},
                        {"Final settler", 0, 10, "Operating cost", "0", "1e9", "1"}};

    // Without the settings file the study names the file it looked for and runs nothing.
    EXPECT_EQ(RunOptimisation(input, context).outcome, StudyOutcome::Refused);
    ASSERT_EQ(ui.asked.size(), 1u);
    const std::string file = (program.path() / "costs.dat").string();
    EXPECT_NE(ui.details[0].find("\"" + file + "\" was not found"), std::string::npos) << ui.details[0];
    EXPECT_EQ(ui.begun, 0u);

    // Put in place, it serves at once; the cost is the operating one, at the cheapest area.
    std::ofstream(program.path() / "costs.dat") << kSettlerCosts;
    const auto optimum = [&](const char* weight) {
        input.parameters[1].weight = weight;
        ui.asked.clear();
        return RunOptimisation(input, context);
    };
    const StudyResult once = optimum("1");
    ASSERT_EQ(once.outcome, StudyOutcome::Completed);
    EXPECT_EQ(once.bestValues[0], 1000);
    EXPECT_FLOAT_EQ(static_cast<float>(once.bestValues[1]), 1000 + 2 * 1000.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(once.best), 3000);
    // Twice the weight, twice the objective at the same optimum.
    const StudyResult twice = optimum("2");
    ASSERT_EQ(twice.outcome, StudyOutcome::Completed);
    EXPECT_EQ(twice.bestValues[0], 1000);
    EXPECT_FLOAT_EQ(static_cast<float>(twice.best), 6000);
    Costing().Forget();
}

TEST(EngineStudy, SensitivitySeriesSavesOneRunPerValue)
{
    EngineStudy s;
    ASSERT_TRUE(s.Simulate().OpenRunById(kStudyRun, false));
    SimulateStudyRun run = s.Run();
    const StudyDispatch dispatch = s.Dispatch();
    SensitivityInput input;
    SensitivitySelection rate;
    rate.kind = kProcessElement, rate.typeCode = 500, rate.unitId = s.Tank().index, rate.stage = 1;
    rate.number = kAutotrophGrowthRate;
    rate.label = "Biological reactor", rate.parameterText = "Autotroph growth rate @ 15°C";
    rate.start = 0.02f, rate.step = 0.01f, rate.stop = 0.0401f;
    SensitivitySelection ammonia;
    ammonia.kind = kStreamElement, ammonia.elementId = s.Effluent(), ammonia.number = 4;
    ammonia.label = "Effluent: Ammonia (mg/l)";
    input.parameters = {rate};
    input.outputs = {ammonia};
    input.userFolder = s.folder.path();
    testing::ScriptedUi ui;
    const SensitivityResult result = RunSensitivityAnalysis(input, dispatch, run, ui);
    ASSERT_EQ(result.runs, 3);
    const SensitivityTable& t = result.tables[0];
    ASSERT_EQ(t.series.size(), 3u);
    // Input step 0.25 h, output step 0.25 h: the start's point at 0 h and one at the end of
    // every interval of the three hours, each at its own time.
    ASSERT_EQ(t.series[0].points.size(), 13u);
    for (std::size_t k = 0; k < 13; ++k)
        EXPECT_DOUBLE_EQ(t.series[0].points[k].first, 0.25 * static_cast<double>(k));
    EXPECT_GT(t.series[0].points.back().second, t.series[2].points.back().second);
    EXPECT_TRUE(std::filesystem::exists(s.folder.path() / "Effluent- Ammonia (mgl).txt"));
    SQLite::Database db((s.folder.path() / "SAMPLE.MDB").string());
    SQLite::Statement names(db, "SELECT Name FROM Run WHERE WorksID = 1 AND Name LIKE 'Sens:%' ORDER BY ID");
    std::vector<std::string> saved;
    while (names.executeStep())
        saved.push_back(names.getColumn(0).getString());
    EXPECT_EQ(saved, (std::vector<std::string>{"Sens: P = 0.02", "Sens: P = 0.03", "Sens: P = 0.04"}));
    EXPECT_TRUE(RunNameTaken(db, 1, "Sens: P = 0.03"));
    EXPECT_FALSE(RunNameTaken(db, 1, "Sens: P = 0.05"));
    EXPECT_FALSE(RunNameTaken(db, 2, "Sens: P = 0.03"));
    // The run the study started from is open again, unfinished, as it was saved.
    EXPECT_EQ(s.Simulate().run().ID, kStudyRun);
    EXPECT_FALSE(s.Simulate().run().IsFinished());
}

}  // namespace
}  // namespace velda::frontend::calibration
