// The run loop against recording services: its cadence of engine calls and
// results steps, the commands and their states, and what a failure leaves.

#include "run/run_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace velda::frontend::testing {
namespace {

struct Recorder {
    int engineCalls = 0;
    int setUps = 0;
    std::vector<double> callStarts;
    std::vector<double> stamps;
    std::vector<double> stops;          // the times inside an interval the engine was taken to
    std::vector<double> bends;          // where the feeds bend, over the whole run
    std::vector<double> clockAtStamps;  // the run's time reached while each step was written
    std::vector<MessageNumber> shown;
    std::vector<std::string> calls;
    int unpacks = 0;
    MessageNumber engineFailsAtCall = 0;  // 1-based call that fails, 0 never
    MessageNumber buildStatus = 0;
    bool answerStop = true;
};

RunLoopServices ServicesOf(Recorder& rec, CurrentRun& run)
{
    RunLoopServices s;
    s.buildEngineArrays = [&] {
        ++rec.setUps;
        rec.calls.push_back("build");
        return rec.buildStatus;
    };
    s.openProfiles = [&] {
        rec.calls.push_back("profiles");
        return MessageNumber{0};
    };
    s.openResultsFiles = [&] {
        rec.calls.push_back("results files");
        return MessageNumber{0};
    };
    s.packOperationData = [&] {
        rec.calls.push_back("pass 2");
        return MessageNumber{0};
    };
    s.advanceProfiles = [&](double) {
        rec.calls.push_back("influents");
        return MessageNumber{0};
    };
    s.packFeeds = [&] {
        rec.calls.push_back("feeds");
        return MessageNumber{0};
    };
    s.callEngineInterval = [&] {
        rec.calls.push_back("engine");
        rec.callStarts.push_back(run.ElapsedTime());
        ++rec.engineCalls;
        return rec.engineCalls == rec.engineFailsAtCall ? MessageNumber{32084} : MessageNumber{0};
    };
    s.callEngineTo = [&](double hours) {
        rec.calls.push_back("engine to");
        rec.stops.push_back(hours);
        return MessageNumber{0};
    };
    s.feedBends = [&] {
        std::vector<double> inside;
        for (double t : rec.bends)
            if (t > run.ElapsedTime() && t < run.ElapsedTime() + run.InputTimestep)
                inside.push_back(t);
        return inside;
    };
    s.writeResultsLines = [&](double hours) {
        rec.calls.push_back("results");
        rec.stamps.push_back(hours);
        rec.clockAtStamps.push_back(run.ElapsedHours);
        return MessageNumber{0};
    };
    s.unpackEngineState = [&] {
        ++rec.unpacks;
        return MessageNumber{0};
    };
    s.showStatus = [&](MessageNumber m) { rec.shown.push_back(m); };
    s.confirmStop = [&] { return rec.answerStop; };
    return s;
}

CurrentRun RunOf(double inputStep, double outputStep, double hours)
{
    CurrentRun run;
    run.ID = 1;
    run.StartTime = 46000;
    run.EndTime = run.StartTime + hours / 24.0;
    run.InputTimestep = inputStep;
    run.OutputTimestep = outputStep;
    run.RecomputeTimesteps();
    return run;
}

struct Cadence {
    double input, output, hours;
    int engineCalls;
    int resultsStepsOfLoop;  // after the initial step at 0
    std::vector<double> firstStamps;
};

TEST(RunLoop, CadenceOfEngineCallsAndResultsSteps)
{
    const std::vector<Cadence> table{
        {0.25, 1, 48, 192, 48, {0, 1, 2, 3}},
        {0.1, 1, 24, 240, 24, {0, 1, 2, 3}},
        {1, 1, 24, 24, 24, {0, 1, 2, 3}},
        {1, 2, 24, 24, 12, {0, 2, 4, 6}},
        // An output step that is no multiple of the input step: every results time gets
        // its step, inside an interval or at its end.
        {0.5, 0.25, 2, 4, 8, {0, 0.25, 0.5, 0.75}},
        {0.1, 0.25, 3, 30, 12, {0, 0.25, 0.5, 0.75, 1}},
        {0.4, 1, 4, 10, 4, {0, 1, 2, 3}},
    };
    for (const Cadence& c : table) {
        SCOPED_TRACE(std::to_string(c.input) + " h in, " + std::to_string(c.output) + " h out");
        CurrentRun run = RunOf(c.input, c.output, c.hours);
        Recorder rec;
        RunLoop loop(run, ServicesOf(rec, run));
        loop.Control(RunCommand::Go);
        EXPECT_EQ(rec.engineCalls, c.engineCalls);
        ASSERT_EQ(static_cast<int>(rec.stamps.size()), c.resultsStepsOfLoop + 1);
        EXPECT_EQ(run.ResultsLinesWritten, c.resultsStepsOfLoop + 1);
        for (std::size_t i = 0; i < c.firstStamps.size(); ++i)
            EXPECT_EQ(rec.stamps[i], c.firstStamps[i]) << "stamp " << i;  // exact, not within a tolerance
        EXPECT_EQ(rec.stamps.back(), c.hours);
        EXPECT_EQ(rec.callStarts.front(), 0.0);
        EXPECT_EQ(rec.callStarts.back(), (c.engineCalls - 1) * c.input);
        EXPECT_EQ(loop.State(), RunState::Finished);
        EXPECT_TRUE(run.IsFinished());
        EXPECT_EQ(rec.setUps, 1);
        EXPECT_EQ(rec.unpacks, 1);
    }
}

// A results time inside an interval is a stop of it: the engine is taken to that time on the
// inputs packed once for the interval, the step is written there with the run standing at
// it, and the engine goes on to the interval's end; every results time gets one step.
TEST(RunLoop, AResultsTimeInsideAnIntervalIsAStopOfIt)
{
    CurrentRun run = RunOf(0.1, 0.25, 3);
    Recorder rec;
    RunLoop loop(run, ServicesOf(rec, run));
    loop.Control(RunCommand::Go);
    std::vector<double> every;
    for (int k = 0; k <= 12; ++k)
        every.push_back(k * 0.25);
    EXPECT_EQ(rec.stamps, every);  // exact, none missing, none twice
    EXPECT_EQ(rec.clockAtStamps, every);
    EXPECT_EQ(rec.stops, (std::vector<double>{0.25, 0.75, 1.25, 1.75, 2.25, 2.75}));
    EXPECT_EQ(rec.engineCalls, 30);
    EXPECT_EQ(run.ResultsLinesWritten, 13);
    EXPECT_TRUE(std::isnan(run.ResultsStopHours));
    // The third interval (0.2 to 0.3 h): its inputs packed once, the stop's step between its two parts.
    const std::vector<std::string> third(rec.calls.begin() + 12, rec.calls.begin() + 18);
    EXPECT_EQ(third, (std::vector<std::string>{"pass 2", "influents", "feeds", "engine to", "results", "engine"}));
}

// Where a feed bends inside an interval the engine is taken to the bend too, before or after a
// results time inside the same interval, and nothing is written there: the results steps are
// those of the run without bends, at the same times. A bend closer to a results time or to an
// interval's end than a part could run falls on it.
TEST(RunLoop, AFeedsBendInsideAnIntervalIsAStopThatWritesNothing)
{
    struct Case {
        double input, output;
        std::vector<double> bends, stops;
    };
    const std::vector<Case> table{
        {0.1, 0.25, {0.22, 0.28, 0.75 + 1e-12, 0.9 - 1e-12}, {0.22, 0.25, 0.28, 0.75}},
        {0.25, 0.25, {0.0001, 0.5001, 0.6}, {0.0001, 0.5001, 0.6}},
        {0.25, 0.5, {0.3, 0.9}, {0.3, 0.9}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(std::to_string(c.input) + " h in, " + std::to_string(c.output) + " h out");
        CurrentRun plain = RunOf(c.input, c.output, 1);
        Recorder without;
        RunLoop(plain, ServicesOf(without, plain)).Control(RunCommand::Go);
        CurrentRun run = RunOf(c.input, c.output, 1);
        Recorder rec;
        rec.bends = c.bends;
        RunLoop loop(run, ServicesOf(rec, run));
        loop.Control(RunCommand::Go);
        EXPECT_EQ(rec.stops, c.stops);
        EXPECT_EQ(rec.stamps, without.stamps);  // exact, none missing, none added
        EXPECT_EQ(rec.clockAtStamps, without.clockAtStamps);
        EXPECT_EQ(rec.engineCalls, without.engineCalls);
        EXPECT_EQ(run.ResultsLinesWritten, plain.ResultsLinesWritten);
        EXPECT_TRUE(run.IsFinished());
    }
}

// An interval that fails after its stop's step was written, made again, writes that step once.
TEST(RunLoop, AnIntervalMadeAgainAfterAFailureWritesItsStopsStepOnce)
{
    CurrentRun run = RunOf(0.1, 0.25, 1);
    Recorder rec;
    rec.engineFailsAtCall = 3;  // the rest of the interval from 0.25 h to 0.3 h
    RunLoop loop(run, ServicesOf(rec, run));
    loop.Control(RunCommand::Go);
    ASSERT_TRUE(loop.HaltedByFailure());
    EXPECT_EQ(rec.stamps, (std::vector<double>{0, 0.25}));
    loop.Control(RunCommand::Go);
    EXPECT_EQ(rec.stamps, (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
    EXPECT_EQ(rec.stops, (std::vector<double>{0.25, 0.25, 0.75}));
    EXPECT_EQ(run.ResultsLinesWritten, 5);
}

TEST(RunLoop, TenStepsOfATenthStampWholeHours)
{
    CurrentRun run = RunOf(0.1, 1, 5);
    Recorder rec;
    RunLoop loop(run, ServicesOf(rec, run));
    loop.Control(RunCommand::Go);
    EXPECT_EQ(rec.stamps, (std::vector<double>{0, 1, 2, 3, 4, 5}));
}

TEST(RunLoop, TheObserverHearsEveryResultsStepOnceCounted)
{
    // A step is heard after it has been written and counted, with the time of its values;
    // a step that fails to be written is not heard.
    CurrentRun run = RunOf(0.5, 1, 3);
    Recorder rec;
    RunLoopServices s = ServicesOf(rec, run);
    std::vector<std::pair<int, double>> heard;
    s.resultsStepWritten = [&](const CurrentRun& r) { heard.emplace_back(r.ResultsLinesWritten, r.ElapsedHours); };
    int written = 0;
    s.writeResultsLines = [&](double) { return ++written == 3 ? MessageNumber{32316} : MessageNumber{0}; };
    RunLoop loop(run, s);
    loop.Control(RunCommand::Go);
    EXPECT_EQ(heard, (std::vector<std::pair<int, double>>{{1, 0.0}, {2, 1.0}}));
}

TEST(RunLoop, AFirstResultsStepThatCannotBeWrittenStopsTheRunBeforeItsFirstInterval)
{
    // The 0 h step holds the state the results grow from; without it no interval is run,
    // by Go or by Step, and the run stays ready to be started again.
    for (const RunCommand command : {RunCommand::Go, RunCommand::Step}) {
        CurrentRun run = RunOf(0.5, 1, 3);
        Recorder rec;
        RunLoopServices s = ServicesOf(rec, run);
        int closes = 0;
        s.closeAllFiles = [&] { ++closes; };
        bool full = true;
        s.writeResultsLines = [&](double) { return full ? MessageNumber{32316} : MessageNumber{0}; };
        RunLoop loop(run, s);
        loop.Control(command);
        EXPECT_EQ(rec.engineCalls, 0);
        EXPECT_EQ(loop.State(), RunState::Ready);
        EXPECT_EQ(run.ResultsLinesWritten, 0);
        EXPECT_NE(std::find(rec.shown.begin(), rec.shown.end(), MessageNumber{32316}), rec.shown.end());
        EXPECT_GE(closes, 2);  // before the set-up and after it failed
        // Once the step can be written, the run starts from its set-up again.
        full = false;
        loop.Control(RunCommand::Go);
        EXPECT_EQ(rec.setUps, 2);
        EXPECT_GT(rec.engineCalls, 0);
    }
}

TEST(RunLoop, OneIntervalCallsThePassesInOrder)
{
    CurrentRun run = RunOf(1, 1, 1);
    Recorder rec;
    RunLoop loop(run, ServicesOf(rec, run));
    loop.Control(RunCommand::Go);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"build", "profiles", "results files", "results", "pass 2",
                                                   "influents", "feeds", "engine", "results"}));
}

TEST(RunLoop, StepLeavesTheRunPausedAndGoResumesWithoutASecondSetUp)
{
    CurrentRun run = RunOf(0.25, 1, 2);
    Recorder rec;
    int validations = 0;
    RunLoopServices s = ServicesOf(rec, run);
    s.validateForGo = [&] {
        ++validations;
        return MessageNumber{0};
    };
    RunLoop loop(run, s);
    loop.Control(RunCommand::Step);
    EXPECT_EQ(loop.State(), RunState::Paused);
    EXPECT_EQ(run.IntervalsDone, 1);
    loop.Control(RunCommand::Step);  // elapsed time > 0: no validation
    EXPECT_EQ(validations, 1);
    loop.Control(RunCommand::Go);
    EXPECT_EQ(rec.setUps, 1);
    EXPECT_EQ(rec.engineCalls, 8);
    EXPECT_EQ(rec.stamps, (std::vector<double>{0, 1, 2}));  // no extra step at the resume
    EXPECT_EQ(loop.State(), RunState::Finished);
}

TEST(RunLoop, PauseAndStopAreHeardAtTheNextIntervalEnd)
{
    CurrentRun run = RunOf(1, 1, 24);
    Recorder rec;
    RunLoopServices s = ServicesOf(rec, run);
    RunLoop* self = nullptr;
    s.showRunStatus = [&](const CurrentRun& r) {
        if (r.IntervalsDone == 3)
            self->Control(RunCommand::Pause);
        if (r.IntervalsDone == 5)
            self->Control(RunCommand::Stop);
    };
    RunLoop loop(run, s);
    self = &loop;
    loop.Control(RunCommand::Go);
    EXPECT_EQ(loop.State(), RunState::Paused);
    EXPECT_EQ(run.IntervalsDone, 3);
    EXPECT_FALSE(run.IsFinished());

    rec.answerStop = false;  // answered No: the run goes on
    loop.Control(RunCommand::Go);
    EXPECT_EQ(loop.State(), RunState::Finished);
    EXPECT_EQ(run.IntervalsDone, 24);

    CurrentRun second = RunOf(1, 1, 24);
    Recorder rec2;
    RunLoopServices s2 = ServicesOf(rec2, second);
    RunLoop* self2 = nullptr;
    s2.showRunStatus = [&](const CurrentRun& r) {
        if (r.IntervalsDone == 5 && !r.IsFinished())
            self2->Control(RunCommand::Stop);
    };
    RunLoop loop2(second, s2);
    self2 = &loop2;
    loop2.Control(RunCommand::Go);
    // Yes: the current interval completes, then the run is stopped and cut back.
    EXPECT_EQ(loop2.State(), RunState::Finished);
    EXPECT_TRUE(second.IsFinished());
    EXPECT_EQ(second.IntervalsDone, 5);
    EXPECT_EQ(second.NumberOfTimesteps, 5);
    EXPECT_DOUBLE_EQ(second.EndTime, second.StartTime + 5.0 / 24.0);
    EXPECT_TRUE(loop2.BatchAbort());
}

TEST(RunLoop, ALoopMadeAgainOnARunPartWayContinuesItWithoutASecondSetUp)
{
    CurrentRun run = RunOf(0.25, 1, 2);
    Recorder rec;
    {
        RunLoop first(run, ServicesOf(rec, run));
        first.Control(RunCommand::Step);
        first.Control(RunCommand::Step);
    }
    ASSERT_EQ(rec.setUps, 1);
    ASSERT_EQ(run.IntervalsDone, 2);
    RunLoop second(run, ServicesOf(rec, run));
    EXPECT_EQ(second.State(), RunState::Paused);
    second.Control(RunCommand::Go);
    EXPECT_EQ(rec.setUps, 1);
    EXPECT_EQ(run.IntervalsDone, 8);
    EXPECT_TRUE(run.IsFinished());
    // The set-up's step at 0 only once, then one step at the end of every hour.
    EXPECT_EQ(rec.stamps, (std::vector<double>{0, 1, 2}));
}

TEST(RunLoop, StopOfAPausedRunEndsItAtTheTimeReached)
{
    CurrentRun run = RunOf(1, 1, 24);
    Recorder rec;
    RunLoop loop(run, ServicesOf(rec, run));
    loop.Control(RunCommand::Step);
    loop.Control(RunCommand::Step);
    loop.Control(RunCommand::Stop, true);
    EXPECT_EQ(loop.State(), RunState::Finished);
    EXPECT_EQ(run.NumberOfTimesteps, 2);
    EXPECT_EQ(rec.unpacks, 1);
    // It says it was stopped at 2 h of the 24 h it was to last, not that it was completed.
    EXPECT_TRUE(loop.EndedByStop());
    EXPECT_FALSE(loop.HaltedByFailure());
    EXPECT_DOUBLE_EQ(loop.PlannedHours(), 24.0);
    EXPECT_DOUBLE_EQ(run.ElapsedTime(), 2.0);
    loop.Control(RunCommand::Go);  // a finished run is read-only
    EXPECT_EQ(rec.engineCalls, 2);
    // What the window says of it: kept at the hours done, and a warm start from it reads
    // its influent profiles from hour 0 again, so it promises no run going on unstopped.
    const std::string said = StoppedRunText(run.ElapsedTime(), loop.PlannedHours());
    EXPECT_EQ(said.rfind("The run was stopped at 2 h of 24 h. It is kept as a finished run of the hours done", 0), 0u)
        << said;
    EXPECT_NE(said.find("reads its influent profiles again from hour 0, not from 2 h"), std::string::npos) << said;
    EXPECT_EQ(said.find("goes on from where it stopped"), std::string::npos) << said;
}

TEST(RunLoop, AFailedSetUpKeepsTheRunsDefinition)
{
    CurrentRun run = RunOf(1, 1, 24);
    Recorder rec;
    rec.buildStatus = 32301;
    RunLoop loop(run, ServicesOf(rec, run));
    loop.Control(RunCommand::Go);
    EXPECT_EQ(rec.shown, (std::vector<MessageNumber>{32301}));
    EXPECT_EQ(loop.State(), RunState::Ready);
    EXPECT_FALSE(run.IsFinished());
    EXPECT_EQ(run.NumberOfTimesteps, 24);
    EXPECT_DOUBLE_EQ(run.EndTime, run.StartTime + 1.0);
    EXPECT_EQ(rec.engineCalls, 0);
    rec.buildStatus = 0;  // mended: the next Go sets up and runs
    loop.Control(RunCommand::Go);
    EXPECT_EQ(rec.engineCalls, 24);
}

TEST(RunLoop, AFailedIntervalHaltsTheRunUnfinishedWithItsDefinitionAndStopCutsItBack)
{
    for (const RunCommand command : {RunCommand::Go, RunCommand::Step}) {
        SCOPED_TRACE(static_cast<int>(command));
        CurrentRun run = RunOf(1, 1, 24);
        Recorder rec;
        rec.engineFailsAtCall = 4;
        RunLoop loop(run, ServicesOf(rec, run));
        for (int k = 0; k < (command == RunCommand::Go ? 1 : 4); ++k)
            loop.Control(command);  // the fourth interval fails
        EXPECT_EQ(rec.shown, (std::vector<MessageNumber>{32084}));
        // Halted at 3 h, never a finished run of 3 h: the definition and the files stand.
        EXPECT_EQ(loop.State(), RunState::Paused);
        EXPECT_TRUE(loop.HaltedByFailure());
        EXPECT_FALSE(run.IsFinished());
        EXPECT_EQ(run.IntervalsDone, 3);
        EXPECT_DOUBLE_EQ(run.ElapsedTime(), 3.0);
        EXPECT_EQ(run.NumberOfTimesteps, 24);
        EXPECT_DOUBLE_EQ(run.EndTime, run.StartTime + 1.0);
        EXPECT_EQ(rec.stamps.back(), 3.0);
        EXPECT_EQ(rec.unpacks, 0);
        EXPECT_EQ(rec.setUps, 1);
        // Stopped by the user, it is kept as the shorter run of the hours done.
        loop.Control(RunCommand::Stop, true);
        EXPECT_EQ(loop.State(), RunState::Finished);
        EXPECT_FALSE(loop.HaltedByFailure());
        EXPECT_TRUE(loop.EndedByStop());
        EXPECT_EQ(run.NumberOfTimesteps, 3);
        EXPECT_TRUE(run.IsFinished());
    }
}

TEST(RunLoop, GoAfterAFailureTriesTheFailedIntervalAgainAndRunsToTheEnd)
{
    CurrentRun run = RunOf(1, 1, 24);
    Recorder rec;
    rec.engineFailsAtCall = 4;
    RunLoop loop(run, ServicesOf(rec, run));
    loop.Control(RunCommand::Go);
    ASSERT_TRUE(loop.HaltedByFailure());
    loop.Control(RunCommand::Go);
    EXPECT_FALSE(loop.HaltedByFailure());
    EXPECT_EQ(loop.State(), RunState::Finished);
    EXPECT_EQ(rec.setUps, 1);
    EXPECT_EQ(rec.engineCalls, 25);
    EXPECT_EQ(rec.callStarts[4], 3.0);  // the failed interval, again from 3 h
    EXPECT_EQ(run.IntervalsDone, 24);
    EXPECT_EQ(rec.stamps.back(), 24.0);
}

TEST(RunLoop, AFirstIntervalThatFailsKeepsTheRunsDefinitionAndLeavesItReady)
{
    for (const RunCommand command : {RunCommand::Go, RunCommand::Step}) {
        SCOPED_TRACE(static_cast<int>(command));
        CurrentRun run = RunOf(1, 1, 24);
        Recorder rec;
        rec.engineFailsAtCall = 1;
        RunLoop loop(run, ServicesOf(rec, run));
        loop.Control(command);
        EXPECT_EQ(rec.shown, (std::vector<MessageNumber>{32084}));
        EXPECT_EQ(loop.State(), RunState::Ready);
        EXPECT_FALSE(run.IsFinished());
        EXPECT_EQ(run.NumberOfTimesteps, 24);
        EXPECT_DOUBLE_EQ(run.EndTime, run.StartTime + 1.0);
        EXPECT_EQ(rec.unpacks, 0);
        // Mended, the next Go sets up again and runs the whole day.
        loop.Control(RunCommand::Go);
        EXPECT_EQ(rec.setUps, 2);
        EXPECT_EQ(rec.engineCalls, 25);
        EXPECT_TRUE(run.IsFinished());
        EXPECT_EQ(run.NumberOfTimesteps, 24);
        EXPECT_EQ(run.ResultsLinesWritten, 25);
    }
}

TEST(RunLoop, BatchModesFinishByEndHours)
{
    CurrentRun run = RunOf(0.1, 1, 3);
    run.NumberOfTimesteps = 1;  // not looked at
    Recorder rec;
    RunLoop loop(run, ServicesOf(rec, run), FinishRule::ByEndHours);
    loop.Control(RunCommand::Go);
    EXPECT_EQ(rec.engineCalls, 30);
    EXPECT_EQ(run.IntervalsDone, 30);
    EXPECT_EQ(rec.stamps.back(), 30 * 0.1);
}

TEST(RunLoop, ValidationFailureDoesNothingMore)
{
    CurrentRun run = RunOf(1, 1, 24);
    Recorder rec;
    RunLoopServices s = ServicesOf(rec, run);
    s.validateForGo = [] { return MessageNumber{32288}; };
    RunLoop loop(run, s);
    loop.Control(RunCommand::Go);
    loop.Control(RunCommand::Step);
    EXPECT_EQ(rec.setUps, 0);
    EXPECT_EQ(loop.State(), RunState::Ready);
}

TEST(RunLoop, StatusAndProgressLines)
{
    CurrentRun run = RunOf(0.25, 1, 48);
    run.Name = "Dry weather";
    run.StartTime = 46000.5;
    run.EndTime = 46002.5;
    run.RecomputeTimesteps();
    run.IntervalsDone = 50;
    EXPECT_EQ(TerminalProgressLine(run, 3.21), "simulated 12.5 h of 48 h, 50 of 192 intervals, wall time 3.2 s");
    EXPECT_EQ(RunProgressPercent(run), 26);
    EXPECT_EQ(RunStatusText(run), "Dry weather  Start 2025-12-09 12:00:00  End 2025-12-11 12:00:00  Time "
                                  "2025-12-10 00:30:00  (12.5 h of 48 h)");
    // A coupled program changing the step: the length stays the run's 48 h.
    run.ChangeStep(1.0);
    run.AdvanceInterval();
    EXPECT_EQ(TerminalProgressLine(run, 3.21), "simulated 13.5 h of 48 h, 51 of 192 intervals, wall time 3.2 s");
    EXPECT_EQ(RunStatusText(run), "Dry weather  Start 2025-12-09 12:00:00  End 2025-12-11 12:00:00  Time "
                                  "2025-12-10 01:30:00  (13.5 h of 48 h)");
    run.NumberOfTimesteps = 0;
    EXPECT_EQ(RunProgressPercent(run), 0);
    // A finished run opened again counts no intervals, and is done all the same.
    CurrentRun reopened = RunOf(0.25, 1, 48);
    reopened.Name = "Dry weather";
    reopened.StartTime = 46000.5;
    reopened.EndTime = 46002.5;
    reopened.RecomputeTimesteps();
    reopened.Finished = FlagTrue;
    EXPECT_EQ(RunProgressPercent(reopened), 100);
    // Its time is its end, as its percentage says.
    EXPECT_EQ(RunStatusText(reopened), "Dry weather  Start 2025-12-09 12:00:00  End 2025-12-11 12:00:00  Time "
                                       "2025-12-11 12:00:00  (48 h of 48 h)");
    EXPECT_EQ(RunStatusPanels(reopened, "yyyy-mm-dd hh:nn").time, RunStatusPanels(reopened, "yyyy-mm-dd hh:nn").end);
    reopened.Finished = FlagFalse;
    EXPECT_EQ(RunStatusPanels(reopened, "yyyy-mm-dd hh:nn").time, RunStatusPanels(reopened, "yyyy-mm-dd hh:nn").start);
}

}  // namespace
}  // namespace velda::frontend::testing
