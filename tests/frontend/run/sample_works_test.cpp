// The sample works from its database through the real engine, as a batch or
// coupled run drives it: a day of the benchmark plant is run, saved and
// checked in the works database and the results files; a second run
// warm-started from it starts from the states the first one saved; and the
// run lifecycle's rows and files go with a deleted run.

#include "dialogs/scripted_user_interface.h"
#include "engine_pass_fixture.h"
#include "run/batch_runs.h"
#include "run/run_table.h"
#include "run/stream_results.h"
#include "run/unattended_session.h"
#include "units/activated_sludge/activated_sludge.h"
#include "units/secondary/final_settlers.h"
#include "works/works_results_files.h"

#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace velda::frontend::testing {
namespace {

// Ammonia among the standard determinands (stream record element 11).
constexpr int kSolNH3 = 8;

std::filesystem::path FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

class SampleWorks : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = FromEnvironment("VELDA_TEST_PROGRAM_FOLDER");
        ASSERT_FALSE(program.empty()) << "VELDA_TEST_PROGRAM_FOLDER is not set";
        user =
            std::filesystem::temp_directory_path() / ("velda_sample_works_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(user);
        std::filesystem::create_directories(user);
        database = user / "sample.mdb";
        std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", database);
        std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", user / "bsm1_dry_weather.inf");
        session = std::make_unique<UnattendedSession>(
            database, user, program, std::vector{FromEnvironment("VELDA_TEST_ENGINE_DIR")}, engine(), person());
        ASSERT_TRUE(session->OpenWorksById(1));
    }
    void TearDown() override
    {
        session.reset();
        std::filesystem::remove_all(user);
    }

    // The person who answers; none: the session runs unattended.
    virtual UserInterface* person() { return nullptr; }
    // The engine called instead of the built library; none: the library.
    virtual EngineEntries* engine() { return nullptr; }
    SIMULATE& sim() { return session->simulate(); }
    // The stored run cut to the given days, unfinished.
    void ShortenStoredRun(RunId id, double days)
    {
        CurrentRun row;
        ASSERT_TRUE(ReadRunRow(db(), 1, id, row));
        row.ID = id;
        row.EndTime = row.StartTime + days;
        row.RecomputeTimesteps();
        WriteRunRow(db(), 1, row);
    }
    SQLite::Database& db() { return session->shell().worksDatabase->db(); }
    ACTSLDGERecord& Tank()
    {
        return dynamic_cast<ACTSLDGE&>(*session->modules().registry().Find("ACTSLDGE")).Units().At(1);
    }
    SECONDRYRecord& Settler()
    {
        return dynamic_cast<SECONDRY&>(*session->modules().registry().Find("SECONDRY")).Units().At(1);
    }
    // A stored component of the tank: its stage, initial (0) or end (1) row, and number.
    double StoredComponent(RunId run, int stage, int startEnd, int component)
    {
        SQLite::Statement q(db(), "SELECT Comp" + std::to_string(component) +
                                      " FROM ActivatedSludgeInitial WHERE WorksID = 1 AND RunID = ? AND "
                                      "ActivatedSludgeID = 1 AND Stage = ? AND StartEndRun = ?");
        q.bind(1, run);
        q.bind(2, stage);
        q.bind(3, startEnd);
        return q.executeStep() ? q.getColumn(0).getDouble() : std::nan("");
    }
    std::vector<ProfileRecord> StreamFile(RunId run, LinkId link)
    {
        std::vector<ProfileRecord> records;
        EXPECT_EQ(ReadStreamResultsProfile(user / StreamResultsFileName(1, run, link), false, records), 0)
            << StreamResultsFileName(1, run, link);
        return records;
    }
    // The first day of the stored run.
    void RunOneDay()
    {
        ASSERT_TRUE(sim().OpenRunById(1, false));
        CurrentRun& run = sim().run();
        ASSERT_FALSE(run.IsFinished());
        run.EndTime = run.StartTime + 1;
        run.RecomputeTimesteps();
        ASSERT_EQ(sim().Go(), 0) << session->shell().diagnostics.log().text();
    }

    std::filesystem::path program, user, database;
    std::unique_ptr<UnattendedSession> session;
};

TEST_F(SampleWorks, ADayRunsSavesFinishedAndAWarmStartBeginsFromItsEndStates)
{
    // The works as its database holds it: the benchmark plant and its run.
    EXPECT_EQ(session->build().works().Name, "Benchmark plant");
    EXPECT_EQ(Tank().NumberOfStages, 5);
    EXPECT_EQ(Settler().NumberOfStages, 10);
    EXPECT_EQ(session->build().flowsheet().links.count(), 6);

    RunOneDay();
    const CurrentRun& run = sim().run();
    EXPECT_TRUE(run.IsFinished());
    EXPECT_EQ(run.IntervalsDone, 96);
    EXPECT_EQ(run.ResultsLinesWritten, 97);
    ASSERT_TRUE(sim().SaveRun());

    // The Run row: finished, a day of quarter hours.
    CurrentRun row;
    ASSERT_TRUE(ReadRunRow(db(), 1, 1, row));
    EXPECT_TRUE(row.IsFinished());
    EXPECT_EQ(row.NumberOfTimesteps, 96);
    EXPECT_DOUBLE_EQ(row.EndTime - row.StartTime, 1.0);
    EXPECT_EQ(row.Name, "Dry weather, 14 days twice");

    // The stream files: 97 steps, stamped 0 to 24 h; the effluent carries the
    // influent less the waste sludge (the tank wastes nothing), within the
    // holdup's change over a day.
    const std::vector<ProfileRecord> influent = StreamFile(1, 1);
    const std::vector<ProfileRecord> effluent = StreamFile(1, 5);
    const std::vector<ProfileRecord> waste = StreamFile(1, 6);
    ASSERT_EQ(influent.size(), 97u);
    ASSERT_EQ(effluent.size(), 97u);
    for (std::size_t k = 0; k < influent.size(); ++k)
        EXPECT_EQ(influent[k].time, 0.25 * static_cast<double>(k));
    EXPECT_NEAR(effluent.back().values.Flow + waste.back().values.Flow, influent.back().values.Flow,
                1e-3 * influent.back().values.Flow);
    EXPECT_NEAR(waste.back().values.Flow, 385.0 / 24.0, 1e-3);
    // Nitrification: the effluent holds far less ammonia than the influent.
    EXPECT_GT(influent.back().values.Component[kSolNH3], 3 * effluent.back().values.Component[kSolNH3]);

    // The tank's and the settler's results files; the settler's has a line per layer
    // and results step, led by the step's hours.
    std::vector<std::string> unitFiles;
    for (const std::string& name : WorksResultsFileNames(1, {1}, {{700, 1}}, {}))
        if (std::filesystem::exists(user / name) && name.ends_with(".SSD"))
            unitFiles.push_back(name);
    ASSERT_EQ(unitFiles.size(), 1u);
    bool tankFile = false;
    for (const std::string& name : WorksResultsFileNames(1, {1}, {{500, 1}}, {}))
        tankFile = tankFile || (name.ends_with(".ASA") && std::filesystem::exists(user / name));
    EXPECT_TRUE(tankFile);
    std::ifstream settlerFile(user / unitFiles.front());
    std::vector<std::string> lines;
    for (std::string line; std::getline(settlerFile, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 97u * 10u);
    EXPECT_EQ(lines.front().rfind("0, 1", 0), 0u) << lines.front();
    EXPECT_EQ(lines.back().rfind("24, 10", 0), 0u) << lines.back();

    // The saved end states are the tank's states at the end of the day.
    const float endNH3 = Tank().StageState.At(5, EndSlot).Comp[8];
    EXPECT_FLOAT_EQ(static_cast<float>(StoredComponent(1, 5, 1, 9)), endNH3);
    EXPECT_NE(StoredComponent(1, 5, 1, 9), StoredComponent(1, 5, 0, 9));
    const double endTime = row.EndTime;
    ASSERT_TRUE(sim().CloseRun(true));
    // Opened again, the finished run's units are read-only.
    ASSERT_TRUE(sim().OpenRunById(1, false));
    EXPECT_TRUE(sim().run().IsFinished());
    EXPECT_TRUE(session->modules().run().clock.finished);
    ASSERT_TRUE(sim().CloseRun(true));

    // A warm start from it starts from those states, on the span that follows.
    ASSERT_TRUE(sim().WarmStartFrom(1, 2, "Warm start from run 1"));
    EXPECT_DOUBLE_EQ(sim().run().StartTime, endTime);
    EXPECT_DOUBLE_EQ(sim().run().EndTime, endTime + 1);
    EXPECT_EQ(sim().run().NumberOfTimesteps, 96);
    for (int stage = 1; stage <= 5; ++stage)
        for (int c = 1; c <= 11; ++c)
            EXPECT_FLOAT_EQ(Tank().StageState.At(stage, StartSlot).Comp[static_cast<std::size_t>(c - 1)],
                            static_cast<float>(StoredComponent(1, stage, 1, c)))
                << "stage " << stage << ", component " << c;
    EXPECT_EQ(sim().Interval(), 0);
    ASSERT_TRUE(sim().SaveRun());
    // The first results step of the warm start holds the effluent where run 1 ended.
    const std::vector<ProfileRecord> continued = StreamFile(2, 5);
    ASSERT_FALSE(continued.empty());
    EXPECT_EQ(continued.front().time, 0.0);
    EXPECT_FLOAT_EQ(continued.front().values.Component[kSolNH3], effluent.back().values.Component[kSolNH3]);
    sim().CloseRun(false);

    // Deleting run 1 removes its rows and its files and leaves run 2.
    ASSERT_TRUE(sim().DeleteRunById(1, 1));
    EXPECT_FALSE(std::filesystem::exists(user / StreamResultsFileName(1, 1, 5)));
    EXPECT_TRUE(std::filesystem::exists(user / StreamResultsFileName(1, 2, 5)));
    SQLite::Statement left(db(), "SELECT count(*) FROM ActivatedSludgeInitial WHERE WorksID = 1 AND RunID = 1");
    ASSERT_TRUE(left.executeStep());
    EXPECT_EQ(left.getColumn(0).getInt(), 0);
    EXPECT_FALSE(ReadRunRow(db(), 1, 1, row));
    EXPECT_TRUE(ReadRunRow(db(), 1, 2, row));
}

// A warm start from a run whose tank has no end-state rows: the tank's state
// starts from its defaults, but its stages, recycle and schedule stay as the
// source run stored them; the settler, whose end rows are there, continues.
TEST_F(SampleWorks, AWarmStartKeepsTheDataOfAUnitWithoutEndRows)
{
    RunOneDay();
    ASSERT_TRUE(sim().SaveRun());
    const float settlerEnd = Settler().layers.At(10, EndSlot).VolSol;
    ASSERT_TRUE(sim().CloseRun(false));
    db().exec("DELETE FROM ActivatedSludgeInitial WHERE RunID = 1 AND StartEndRun = 1");
    db().exec("DELETE FROM ASWastage WHERE RunID = 1 AND StartEndRun = 1");

    ASSERT_TRUE(sim().WarmStartFrom(1, 2, "Warm start from run 1"));
    const ACTSLDGERecord warm = Tank();
    EXPECT_EQ(warm.NumberOfMLSSRecycles, 1);
    EXPECT_FLOAT_EQ(warm.MLSSRecycles[0].StageFlow, static_cast<float>(3 * 18446.0 / 24.0));
    EXPECT_EQ(warm.MLSSRecycles[0].FromStage, 5);
    EXPECT_FLOAT_EQ(warm.Stages[2].MaximumKLaOfStage, 10.0f);
    EXPECT_FLOAT_EQ(warm.Stages[4].MaximumKLaOfStage, 3.5f);
    EXPECT_FLOAT_EQ(warm.Stages[0].FractionOfFeedToStage, 1.0f);
    EXPECT_FLOAT_EQ(Settler().layers.At(10, StartSlot).VolSol, settlerEnd);
    ASSERT_TRUE(sim().CloseRun(false));

    // The tank's state is that of a cold start.
    ASSERT_TRUE(sim().ColdStartDefaults(3, "Cold"));
    for (int stage = 1; stage <= 5; ++stage)
        EXPECT_EQ(warm.StageState.At(stage, StartSlot).Comp, Tank().StageState.At(stage, StartSlot).Comp) << stage;
    EXPECT_EQ(warm.Temperature[StartSlot], Tank().Temperature[StartSlot]);
}

TEST_F(SampleWorks, AReopenedRunStartsAgainAndSaveAsKeepsTheOldRow)
{
    ASSERT_TRUE(sim().OpenRunById(1, false));
    sim().run().EndTime = sim().run().StartTime + 0.25;
    sim().run().RecomputeTimesteps();
    for (int k = 0; k < 4; ++k)
        ASSERT_EQ(sim().Interval(), 0);
    EXPECT_EQ(sim().run().IntervalsDone, 4);
    ASSERT_TRUE(sim().SaveRunAs("Part-way"));
    EXPECT_EQ(sim().run().ID, 2);
    ASSERT_TRUE(sim().CloseRun(false));

    // Opened again, the run part-way starts from its initial state with nothing done.
    ASSERT_TRUE(sim().OpenRunById(2, false));
    EXPECT_EQ(sim().run().IntervalsDone, 0);
    EXPECT_EQ(sim().run().ElapsedHours, 0);
    EXPECT_FLOAT_EQ(Tank().StageState.At(5, StartSlot).Comp[8], static_cast<float>(StoredComponent(1, 5, 0, 9)));
    // Run 1 kept the 28 days it was saved with.
    CurrentRun first;
    ASSERT_TRUE(ReadRunRow(db(), 1, 1, first));
    EXPECT_EQ(first.NumberOfTimesteps, 2688);
    EXPECT_FALSE(first.IsFinished());
}

TEST_F(SampleWorks, UnattendedCloseSavesAChangedRunAndAFailedSaveKeepsItOpen)
{
    ASSERT_TRUE(sim().ColdStartDefaults(3, "Cold"));
    EXPECT_TRUE(sim().run().IsOpen());
    sim().SetRunChanged(true);
    ASSERT_TRUE(sim().CloseRun(true));  // unattended: saved without a question
    CurrentRun row;
    EXPECT_TRUE(ReadRunRow(db(), 1, 3, row));
    EXPECT_EQ(row.Name, "Cold");

    // A save that cannot be written leaves the run open with its changes.
    ASSERT_TRUE(sim().OpenRunById(3, false));
    db().exec("CREATE TRIGGER refuse BEFORE INSERT ON Run BEGIN SELECT RAISE(ABORT, 'refused'); END");
    db().exec("DELETE FROM Run WHERE ID = 3");  // the next save must insert
    sim().SetRunChanged(true);
    EXPECT_FALSE(sim().SaveRun());
    EXPECT_FALSE(sim().CloseRun(true));
    EXPECT_TRUE(sim().run().IsOpen());
    // Nothing of the failed save is in the database.
    SQLite::Statement rows(db(), "SELECT count(*) FROM SecondaryTankOperation WHERE WorksID = 1 AND RunID = 3");
    ASSERT_TRUE(rows.executeStep());
    const int operationRows = rows.getColumn(0).getInt();
    EXPECT_EQ(operationRows, 1);  // those of the first save
    db().exec("DROP TRIGGER refuse");
}

// A batch of two jobs of works 1: run 1 as stored, then run 2 warm-started from run 1.
TEST_F(SampleWorks, ABatchRunsItsJobsInOrderWithTheWarmStartNamedAfterItsSource)
{
    ShortenStoredRun(1, 0.25);
    ASSERT_TRUE(sim().OpenRunById(1, false));
    ASSERT_TRUE(sim().SaveRunAs("To be continued"));
    ASSERT_TRUE(sim().CloseRun(false));
    ASSERT_TRUE(WriteBatchFile(user / BatchFileName, {{1, 1, -1}, {1, 2, 1}}));

    std::vector<std::string> log;
    const BatchOutcome outcome =
        RunBatchFile(user / BatchFileName, session->Batch([&log](const std::string& line) { log.push_back(line); }));
    EXPECT_TRUE(outcome.completed) << outcome.message;
    EXPECT_EQ(outcome.jobsRun, 2);
    EXPECT_EQ(outcome.savesFailed, 0);
    CurrentRun first, second;
    ASSERT_TRUE(ReadRunRow(db(), 1, 1, first));
    ASSERT_TRUE(ReadRunRow(db(), 1, 2, second));
    EXPECT_TRUE(first.IsFinished());
    EXPECT_EQ(first.NumberOfTimesteps, 24);
    EXPECT_TRUE(second.IsFinished());
    EXPECT_EQ(second.Name, "Warm start from run 1");
    EXPECT_DOUBLE_EQ(second.StartTime, first.EndTime);
    // Run 2 began where run 1 ended.
    EXPECT_FLOAT_EQ(static_cast<float>(StoredComponent(2, 5, 0, 9)), static_cast<float>(StoredComponent(1, 5, 1, 9)));
    EXPECT_FALSE(sim().run().IsOpen()) << "after the batch no run is open";
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2], "Job 2 of 2: works 1, run 2, Warm start from run 1: running");
}

// An output step that is no multiple of the input step: the run stops at every results time
// inside an interval, so each quarter hour gets its one row, stamped at its time, whether
// the run is gone through in the program or in a batch; and the values there are those of
// the same run on an input step that meets every quarter hour.
TEST_F(SampleWorks, AnOutputStepThatIsNoMultipleOfTheInputStepHasARowAtEveryResultsTime)
{
    const auto storeSteps = [this](RunId id, double input) {
        CurrentRun row;
        ASSERT_TRUE(ReadRunRow(db(), 1, id, row));
        row.ID = id;
        row.EndTime = row.StartTime + 3.0 / 24;
        row.InputTimestep = input;
        row.OutputTimestep = 0.25;
        row.RecomputeTimesteps();
        WriteRunRow(db(), 1, row);
    };
    // Run 1 on 0.05 h steps, gone through in the program; run 2, a copy of it on 0.1 h steps, in a batch.
    storeSteps(1, 0.05);
    ASSERT_TRUE(sim().OpenRunById(1, false));
    ASSERT_TRUE(sim().SaveRunAs("Tenths"));
    ASSERT_TRUE(sim().CloseRun(false));
    storeSteps(2, 0.1);
    ASSERT_TRUE(sim().OpenRunById(1, false));
    ASSERT_EQ(sim().Go(), 0) << session->shell().diagnostics.log().text();
    ASSERT_TRUE(sim().SaveRun());
    ASSERT_TRUE(sim().CloseRun(false));
    ASSERT_TRUE(WriteBatchFile(user / BatchFileName, {{1, 2, -1, ""}}));
    const BatchOutcome outcome = RunBatchFile(user / BatchFileName, session->Batch([](const std::string&) {}));
    ASSERT_TRUE(outcome.completed) << outcome.message;

    const std::vector<ProfileRecord> fine = StreamFile(1, 5);
    const std::vector<ProfileRecord> tenths = StreamFile(2, 5);
    for (const auto* rows : {&fine, &tenths}) {
        ASSERT_EQ(rows->size(), 13u);
        for (std::size_t k = 0; k < rows->size(); ++k)
            EXPECT_EQ((*rows)[k].time, 0.25 * static_cast<double>(k)) << "row " << k;
    }
    // Within the run's tolerance of the largest value of each column. (The flows follow the
    // influent profile at once, and each run samples that profile at its own steps: at 2.25 h
    // one takes the profile's record, the other the line between its values at 2.2 and 2.3 h.)
    const auto within = [&](const char* what, auto value) {
        double largest = 0;
        for (const ProfileRecord& r : fine)
            largest = std::max(largest, std::fabs(static_cast<double>(value(r))));
        for (std::size_t k = 0; k < fine.size(); ++k)
            EXPECT_NEAR(value(tenths[k]), value(fine[k]), 1e-3 * largest) << what << " at row " << k;
    };
    within("ammonia", [](const ProfileRecord& r) { return r.values.Component[kSolNH3]; });
    within("nitrate", [](const ProfileRecord& r) { return r.values.Component[9]; });
    within("volatile solids", [](const ProfileRecord& r) { return r.values.Component[6]; });
    within("dissolved oxygen", [](const ProfileRecord& r) { return r.values.Component[13]; });
}

// A step-wise coupled start: the ID it takes, and a source that cannot be read.
TEST_F(SampleWorks, ACoupledStartKeepsOrFindsItsIdAndAMissingSourceLeavesNoRun)
{
    ShortenStoredRun(1, 1.0 / 24);
    // Source -1: the run's own row, under its own ID although the row exists.
    ASSERT_TRUE(sim().StartCoupledRun(1, -1, 0, false, "Coupled"));
    EXPECT_EQ(sim().run().ID, 1);
    EXPECT_EQ(sim().run().Name, "Coupled");
    EXPECT_FALSE(sim().run().IsFinished());
    EXPECT_EQ(sim().run().EndHours, 1.0);
    EXPECT_EQ(sim().run().ElapsedHours, 0.0);
    EXPECT_EQ(sim().run().NumberOfTimesteps, 4);
    ASSERT_TRUE(sim().CloseRun(false));
    // Another source and a taken ID (run 3): the first free one; a free ID is used as given.
    EXPECT_EQ(sim().RunIdToUse(3, false), 2);
    EXPECT_EQ(sim().RunIdToUse(3, true), 3);
    EXPECT_EQ(sim().RunIdToUse(9, false), 9);
    // Its end is had of a finished run only (run 3), never of the unfinished run 1.
    EXPECT_FALSE(sim().StartCoupledRun(3, 1, 1, false, "Moved on"));
    EXPECT_NE(sim().LastFailureText().find("run 1 has not been run to its end"), std::string::npos)
        << sim().LastFailureText();
    ASSERT_TRUE(sim().StartCoupledRun(3, 3, 1, false, "Moved on"));
    EXPECT_EQ(sim().run().ID, 2);
    ASSERT_TRUE(sim().CloseRun(false));

    // No such source: false, no run open, and the warning in the diagnostics list
    // (no box waits); running hidden, the driver finds it as the last failure.
    EXPECT_FALSE(sim().StartCoupledRun(5, 7, 0, false, "Nothing"));
    EXPECT_FALSE(sim().run().IsOpen());
    EXPECT_NE(session->shell().diagnostics.log().text().find("Previous run data not found"), std::string::npos);
    session->shell().state.runHidden = true;
    EXPECT_FALSE(sim().StartCoupledRun(5, 8, 0, false, "Nothing"));
    EXPECT_FALSE(sim().run().IsOpen());
    EXPECT_EQ(sim().LastFailureText(), "Error creating warmstart run: Previous run data not found");
}

// The engine at the start time, twice, before the first step: the arrays are
// built again from the units each time, nothing moves and nothing is written.
TEST_F(SampleWorks, TheInitialEngineStepRebuildsEachTimeAndLeavesTheRunAtItsStart)
{
    ShortenStoredRun(1, 1.0 / 24);
    ASSERT_TRUE(sim().StartCoupledRun(1, -1, 0, false, "Coupled"));
    const auto files = [this] {
        return std::distance(std::filesystem::directory_iterator(user), std::filesystem::directory_iterator{});
    };
    const auto before = files();
    ASSERT_EQ(sim().InitialEngineStep(), 0) << session->shell().diagnostics.log().text();
    const float started = Tank().StageState.At(5, StartSlot).Comp[8];
    EXPECT_FLOAT_EQ(Tank().StageState.At(5, EndSlot).Comp[8], started);
    // A start state changed in the unit reaches the engine on the second call.
    Tank().StageState.At(5, StartSlot).Comp[8] = 2 * started + 1;
    ASSERT_EQ(sim().InitialEngineStep(), 0) << session->shell().diagnostics.log().text();
    EXPECT_FLOAT_EQ(Tank().StageState.At(5, EndSlot).Comp[8], 2 * started + 1);
    EXPECT_EQ(sim().run().IntervalsDone, 0);
    EXPECT_EQ(sim().run().ElapsedHours, 0.0);
    EXPECT_EQ(sim().run().ResultsLinesWritten, 0);
    EXPECT_EQ(files(), before);
    // The first step still does the whole set-up: the run goes to its end with its hour-0 line.
    ASSERT_EQ(sim().Go(), 0) << session->shell().diagnostics.log().text();
    EXPECT_TRUE(sim().run().IsFinished());
    ASSERT_TRUE(sim().SaveRun());
    const std::vector<ProfileRecord> records = StreamFile(1, 1);
    ASSERT_FALSE(records.empty());
}

class AttendedSampleWorks : public SampleWorks {
protected:
    UserInterface* person() override { return &ui; }
    ScriptedUserInterface ui;
};

TEST_F(AttendedSampleWorks, CloseAsksAboutChangesAndSaveAsProposesTheNextId)
{
    ASSERT_TRUE(sim().OpenRunById(1, false));
    EXPECT_FALSE(sim().RunChanged());
    sim().SetRunChanged(true);
    ui.answers = {answer::Cancel};
    EXPECT_FALSE(sim().CloseRun(true)) << "Cancel keeps the run open";
    EXPECT_TRUE(sim().run().IsOpen());
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text, "Do you want to save the changes to the current run?");
    ui.answers = {answer::No};
    EXPECT_TRUE(sim().CloseRun(true)) << "No closes without saving";
    CurrentRun row;
    EXPECT_FALSE(ReadRunRow(db(), 1, 2, row));

    // Save run As on a works with run 1 proposes "Run", two blanks and 2, and keeps run 1.
    ASSERT_TRUE(sim().OpenRunById(1, false));
    ui.inputAnswers = {"Second"};
    EXPECT_TRUE(sim().SaveRunAsAsking());
    ASSERT_FALSE(ui.inputRequests.empty());
    EXPECT_EQ(ui.inputRequests.back().defaultAnswer, "Run  2");
    EXPECT_EQ(ui.inputRequests.back().prompt, "Please enter a new name for the run");
    EXPECT_EQ(sim().run().ID, 2);
    ASSERT_TRUE(ReadRunRow(db(), 1, 2, row));
    EXPECT_EQ(row.Name, "Second");
    ASSERT_TRUE(ReadRunRow(db(), 1, 1, row));
    EXPECT_EQ(row.Name, "Dry weather, 14 days twice");
    // An empty answer saves nothing (runs 1 to 3 are stored, the next would be 4).
    ui.inputAnswers = {""};
    EXPECT_FALSE(sim().SaveRunAsAsking());
    EXPECT_FALSE(ReadRunRow(db(), 1, 4, row));

    // Closing with the question skipped never saves.
    sim().SetRunChanged(true);
    const std::size_t boxes = ui.boxes.size();
    EXPECT_TRUE(sim().CloseRun(false));
    EXPECT_EQ(ui.boxes.size(), boxes);
}

// An engine that refuses the start call for want of memory.
class AttendedRefusedWorks : public AttendedSampleWorks {
protected:
    EngineEntries* engine() override
    {
        recorder.answer = 3;
        recorder.workAreaBytes = 4e9;
        return &recorder;
    }
    RecordingEngine recorder;
};

// The run window's box for status 3 says what the work arrays need; the engine's own
// messages stay in the diagnostics.
TEST_F(AttendedRefusedWorks, InsufficientMemorySaysTheWorkAreaTheEngineAskedFor)
{
    ShortenStoredRun(1, 0.125);
    ASSERT_TRUE(sim().OpenRunById(1, false));
    EXPECT_EQ(sim().Go(), 32086);
    const auto box = std::find_if(ui.boxes.begin(), ui.boxes.end(), [](const MessageBoxRequest& b) {
        return b.text.find("Insufficient memory for DLL") != std::string::npos;
    });
    ASSERT_NE(box, ui.boxes.end());
    EXPECT_NE(box->text.find("\r\n\r\nThe integrator's work arrays for this works and method need 4.0 GB."),
              std::string::npos)
        << box->text;
}

// An engine whose third call and those after it fail for want of progress: the start's
// evaluation and the first interval go through, the second interval fails.
class AttendedFailingWorks : public AttendedSampleWorks {
protected:
    EngineEntries* engine() override
    {
        recorder.answer = 5;
        recorder.failFromCall = 3;
        recorder.reached = 0.3;
        recorder.saysOnFailure = "VODPK Krylov: no progress at t = 0.3 h\n";
        return &recorder;
    }
    RecordingEngine recorder;
};

// The window's box for a failed interval names what the engine said, when it stopped
// and what may serve; the run stays where it was before the interval, and Go makes the
// same interval again from there.
TEST_F(AttendedFailingWorks, AFailedIntervalIsToldWithItsCauseAndTimeAndTheRunStaysAsItWas)
{
    ShortenStoredRun(1, 0.125);
    ASSERT_TRUE(sim().OpenRunById(1, false));
    EXPECT_EQ(sim().Go(), EngineNoProgress);
    EXPECT_EQ(sim().run().IntervalsDone, 1);
    EXPECT_FALSE(sim().run().IsFinished());
    const auto box = std::find_if(ui.boxes.begin(), ui.boxes.end(), [](const MessageBoxRequest& b) {
        return b.text.find("HMIN too small for DLL") != std::string::npos;
    });
    ASSERT_NE(box, ui.boxes.end());
    for (const std::string said :
         {"The engine reported:\r\nVODPK Krylov: no progress at t = 0.3 h",
          "The engine stopped at 0.3 h, in the interval from 0.25 h to 0.5 h.", "What may serve: a shorter input step"})
        EXPECT_NE(box->text.find(said), std::string::npos) << said << " in " << box->text;

    ASSERT_EQ(recorder.calls.size(), 3u);
    recorder.answer = 2;
    EXPECT_EQ(sim().Go(), 0);
    ASSERT_GT(recorder.calls.size(), 3u);
    EXPECT_EQ(recorder.calls[3].start, recorder.calls[2].start);
    EXPECT_EQ(recorder.calls[3].mode, recorder.calls[2].mode);
    EXPECT_EQ(recorder.calls[3].stateVector, recorder.calls[2].stateVector) << "the same interval again";
}

TEST(RunStarts, OfferedStartOptionsAndColdStartDefaults)
{
    using O = StartOption;
    struct Case {
        int runs, finished;
        bool defaultRun;
        std::vector<StartOption> offered;
    } cases[] = {
        {0, 0, false, {O::Cold}},
        {0, 0, true, {O::Cold}},
        {2, 0, false, {O::Repeat}},
        {2, 0, true, {O::Cold, O::Repeat}},
        {2, 1, true, {O::Cold, O::Repeat, O::WarmMoved, O::WarmAsStored}},
        {2, 1, false, {O::Repeat, O::WarmMoved, O::WarmAsStored}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OfferedStartOptions(c.runs, c.finished, c.defaultRun), c.offered)
            << c.runs << " runs, " << c.finished << " finished";

    CurrentRun run;
    run.StartTime = 46000;
    run.EndTime = 46002;
    ApplyColdStartDefaults(run, false);
    EXPECT_EQ(run.InputTimestep, 0.25);
    EXPECT_EQ(run.OutputTimestep, 1);
    EXPECT_EQ(run.AmbientTemperature, 15);
    EXPECT_EQ(run.BODOfVolatileSolids, 0.5f);
    EXPECT_EQ(run.IntegrationMethod, 7);
    EXPECT_EQ(run.RelativeTolerance, 0.001f);
    EXPECT_EQ(run.AbsoluteTolerance, 0.01f) << "a state starting at 0 needs an absolute tolerance";
    EXPECT_EQ(run.MinStepLength, 2.777778E-07f);
    EXPECT_EQ(run.MaxStepLength, 0.25f);
    EXPECT_EQ(run.ConvergenceTolerance, 0.05f);
    EXPECT_EQ(run.NumberOfIterations, 10);
    EXPECT_EQ(run.StartTime, 46000) << "the times are the caller's";
    ApplyColdStartDefaults(run, true);
    EXPECT_EQ(run.BODOfBiomass, 1.48f);
}

}  // namespace
}  // namespace velda::frontend::testing
