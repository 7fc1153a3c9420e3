// The open run's clock and its Run row in a works made from the shipped template.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_dates.h"
#include "run/current_run.h"
#include "run/run_table.h"
#include "shell/velda_error.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace velda::frontend::testing {
namespace {

// The answer of DateSerial is dereferenced unchecked, so pass only dates and times that exist. The
// time parts default to midnight.
DateTimeSerial At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return *DateSerial(year, month, day, hour, minute, second);
}

// One clock calculation: start, end and step go in, and the interval count and hours must come
// out. The text names the case when an expectation fails.
struct TimestepCase {
    const char* what;
    DateTimeSerial start;
    DateTimeSerial end;
    double inputTimestep;
    std::int32_t timesteps;
    double endHours;
};

TEST(RunClock, NumberOfTimestepsAndEndHours)
{
    // The count is the hours between the dates over the step, rounded: 48 / 0.7 = 68.57 gives 69.
    // An exact half goes to the even neighbour, so 0.625 / 0.25 = 2.5 gives 2 and 0.875 / 0.25 =
    // 3.5 gives 4. A zero step gives no intervals but still 24 hours, and 48 / 1e-12 stops at the
    // largest 32-bit integer instead of overflowing.
    const std::vector<TimestepCase> cases = {
        {"two days of quarter hours", At(2026, 1, 1), At(2026, 1, 3), 0.25, 192, 48},
        {"68.57 intervals round up", At(2026, 1, 1), At(2026, 1, 3), 0.7, 69, 48},
        {"end before start counts the same", At(2026, 1, 3), At(2026, 1, 1), 0.7, 69, 48},
        {"2.5 intervals round to even", At(2026, 1, 1), At(2026, 1, 1, 0, 37, 30), 0.25, 2, 0.625},
        {"3.5 intervals round to even", At(2026, 1, 1), At(2026, 1, 1, 0, 52, 30), 0.25, 4, 0.875},
        // The hours are the end less the start, minutes and all, not the hour boundaries crossed.
        {"an hour boundary crossed in 40 minutes", At(2026, 1, 1, 0, 30), At(2026, 1, 1, 1, 10), 1.0 / 6, 4, 40.0 / 60},
        {"02:45 is 2.75 h", At(2026, 1, 1), At(2026, 1, 1, 2, 45), 0.25, 11, 2.75},
        {"across a leap day", At(2024, 2, 28), At(2024, 3, 1), 1, 48, 48},
        {"no step, no intervals", At(2026, 1, 1), At(2026, 1, 2), 0, 0, 24},
        {"a step too small to count", At(2026, 1, 1), At(2026, 1, 3), 1e-12, 2147483647, 48},
    };
    for (const TimestepCase& c : cases) {
        CurrentRun run;
        run.StartTime = c.start;
        run.EndTime = c.end;
        run.InputTimestep = c.inputTimestep;
        run.RecomputeTimesteps();
        EXPECT_EQ(run.NumberOfTimesteps, c.timesteps) << c.what;
        // The comparison is exact. Forty minutes is no exact binary fraction of a day, so rounding
        // noise left from subtracting the two serials would fail here.
        EXPECT_EQ(run.EndHours, c.endHours) << c.what;
    }
}

TEST(RunClock, CountsWholeIntervals)
{
    CurrentRun run;
    run.InputTimestep = 0.1;
    for (int i = 0; i < 10; ++i)
        run.AdvanceInterval();
    EXPECT_EQ(run.IntervalsDone, 10);
    // Ten steps of 0.1 h stamp exactly one hour, never 0.9999...
    EXPECT_EQ(run.ElapsedTime(), 1.0);
    // The field and the method must agree to the last bit after an advance.
    EXPECT_EQ(run.ElapsedHours, 1.0);

    // Set to other than zero first, so that the zeros below show ResetCounters at work.
    run.ResultsLinesWritten = 3;
    run.TimeSinceReport = 0.5;
    run.ResetCounters();
    EXPECT_EQ(run.IntervalsDone, 0);
    EXPECT_EQ(run.ResultsLinesWritten, 0);
    EXPECT_EQ(run.TimeSinceReport, 0);
    EXPECT_EQ(run.ElapsedHours, 0);
    EXPECT_EQ(run.ElapsedTime(), 0);
}

TEST(RunClock, AChangedStepGoesOnFromTheHoursReached)
{
    CurrentRun run;
    run.InputTimestep = 0.1;
    // A step set again to what it is changes nothing: a constant-step run counts as before.
    for (int i = 0; i < 10; ++i) {
        run.ChangeStep(0.1);
        run.AdvanceInterval();
    }
    EXPECT_EQ(run.ElapsedHours, 1.0);
    // The base stays at the start because the step did not change. Moving it at each call would
    // add up tenths, and ten of them summed in doubles fall just short of 1.
    EXPECT_EQ(run.StepBaseIntervals, 0);
    EXPECT_EQ(run.HoursAtInterval(11), 11 * 0.1);

    // Then steps of 0.5 and of 0.25 h: the time reached is the sum of the steps.
    run.ChangeStep(0.5);
    // Changing the step leaves the time reached alone; only later intervals get the new length.
    EXPECT_EQ(run.ElapsedTime(), 1.0);
    run.AdvanceInterval();
    run.AdvanceInterval();
    EXPECT_EQ(run.ElapsedHours, 2.0);
    run.ChangeStep(0.25);
    // Two steps of 0.5 h lead from 1 to 2 h, so the next interval, now 0.25 h long, ends at 2.25
    // h.
    EXPECT_EQ(run.HoursAtInterval(run.IntervalsDone + 1), 2.25);
    run.AdvanceInterval();
    // The count runs on through changes of step: 10 + 2 + 1.
    EXPECT_EQ(run.IntervalsDone, 13);
    EXPECT_EQ(run.ElapsedHours, 2.25);

    // The reset keeps the step of 0.25 h but must drop the base. Counted from a base left at
    // interval 12 and 2 h, interval 4 would end at 0 h instead of 1 h.
    run.ResetCounters();
    EXPECT_EQ(run.ElapsedTime(), 0);
    EXPECT_EQ(run.HoursAtInterval(4), 1.0);  // counted from the start again, at 0.25 h
}

// A caller that fixes where each interval ends (a coupled program's grid) reads that
// end as the time reached, not the sum of its step lengths, which the doubles round:
// 0.2 + 0.1 is 0.30000000000000004, and 3 x 0.1 as well. The interval is the caller's
// step long, and the one after it counts on from its end with that step.
TEST(RunClock, AnIntervalWhoseEndIsFixedEndsThere)
{
    // The end is given beside the length because adding up the lengths may round to a neighbouring
    // double.
    struct Step {
        double hours;
        double end;
    };
    const struct {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"a grid of six minutes", {{0.1, 0.1}, {0.1, 0.2}, {0.1, 0.3}, {0.1, 0.4}, {0.1, 0.5}, {0.1, 0.6}, {0.1, 0.7}}},
        {"a step that grows", {{0.1, 0.1}, {0.2, 0.3}, {0.4, 0.7}, {0.8, 1.5}}},
    };
    for (const auto& c : cases) {
        CurrentRun run;
        run.InputTimestep = 0.25;  // the run's own step, which the caller's steps replace
        for (const Step& step : c.steps) {
            // StepTo comes before the advance: it sets the length and end of the interval that
            // AdvanceInterval then completes.
            run.StepTo(step.hours, step.end);
            EXPECT_EQ(run.InputTimestep, step.hours) << c.what << ": the interval's length";
            run.AdvanceInterval();
            EXPECT_EQ(run.ElapsedHours, step.end) << c.what;
            EXPECT_EQ(run.ElapsedTime(), step.end) << c.what;
        }
        const Step& last = c.steps.back();
        EXPECT_EQ(run.IntervalsDone, static_cast<std::int32_t>(c.steps.size())) << c.what;
        // A fixed end holds for its own interval only. After the growing steps the next one ends
        // at 1.5 + 0.8 h.
        EXPECT_EQ(run.HoursAtInterval(run.IntervalsDone + 1), last.end + last.hours) << c.what;
    }
}

// Gives each test its own works database in its own folder, so rows written or tables dropped in
// one test do not reach another.
class RunTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Opened without the create flag, so a missing file is an error and not a new, empty
        // database.
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
    }

    void AddRunRows(WorksId works, const std::vector<int>& ids)
    {
        for (int id : ids) {
            SQLite::Statement insert(*db, "INSERT INTO Run (WorksID, ID, Name) VALUES (?, ?, 'r')");
            insert.bind(1, works);
            insert.bind(2, id);
            insert.exec();
        }
    }

    // The numeric settings all differ, so a value written to or read from the wrong column shows
    // up in the round trip.
    static CurrentRun SampleRun()
    {
        CurrentRun run;
        run.ID = 4;
        // The quotes, semicolon and comment dashes would break a statement pasted together from
        // text, and the ö shows whether the encoding survives.
        run.Name = "Körning 'ett'; DROP TABLE Run; --";
        run.StartTime = At(2026, 3, 1, 6, 30);
        run.EndTime = At(2026, 3, 8, 6, 30);
        run.InputTimestep = 0.25;
        run.OutputTimestep = 1;
        // Needs the dates and input step set above: 168 h / 0.25 h = 672 intervals.
        run.RecomputeTimesteps();
        run.Finished = FlagTrue;
        run.IntegrationMethod = 7;
        run.RelativeTolerance = 0.001f;
        run.AbsoluteTolerance = 0.01f;
        run.MaxStepLength = 0.5f;
        run.MinStepLength = 1e-6f;
        run.RecycleCalculation = 2;
        run.ConvergenceTolerance = 0.005f;
        run.NumberOfIterations = 25;
        run.AmbientTemperature = 12.5f;
        run.BODOfVolatileSolids = 1.42f;
        run.BODOfBiomass = 1.2f;
        return run;
    }

    // Declared before the database, so it is destroyed after it and the file is closed first.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
};

TEST_F(RunTableTest, NextFreeRunIdFillsTheFirstGap)
{
    struct Case {
        std::vector<int> ids;
        RunId next;
    };
    const std::vector<Case> cases = {{{1, 2, 4}, 3}, {{2, 3}, 1}, {{}, 1}, {{1, 2, 3}, 4}};
    // Each case gets a works number of its own, so the rows of earlier cases cannot fill its gaps.
    WorksId works = 1;
    for (const Case& c : cases) {
        AddRunRows(works, c.ids);
        EXPECT_EQ(NextFreeRunId(*db, works), c.next) << "works " << works;
        ++works;
    }
    // Another works' runs do not count.
    AddRunRows(20, {1});
    EXPECT_EQ(NextFreeRunId(*db, 21), 1);
}

TEST_F(RunTableTest, FailedRunIdLookUpIsAnErrorNotTheNoRunId)
{
    // Without the table the query itself fails, which must not look like a works that has no runs.
    db->exec("DROP TABLE Run");
    try {
        NextFreeRunId(*db, 1);
        FAIL() << "a failed look-up answered an ID";
    } catch (const VeldaError& e) {
        EXPECT_EQ(e.number(), error_numbers::DatabaseOperation);
    }
}

TEST_F(RunTableTest, RowIsWrittenReadAndDeleted)
{
    const CurrentRun saved = SampleRun();
    EXPECT_EQ(saved.NumberOfTimesteps, 672);
    WriteRunRow(*db, 3, saved);
    // Writing again replaces the row.
    WriteRunRow(*db, 3, saved);
    EXPECT_EQ(CountRows(*db, "Run", 3), 1);

    // Read with plain SQL, not ReadRunRow, so that a mistake shared by writer and reader cannot
    // cancel out.
    SQLite::Statement stored(*db, "SELECT StartTime, Finished FROM Run WHERE WorksID = 3 AND ID = 4");
    ASSERT_TRUE(stored.executeStep());
    EXPECT_EQ(stored.getColumn(0).getString(), "2026-03-01 06:30:00");
    EXPECT_EQ(stored.getColumn(1).getInt(), -1);

    CurrentRun read;
    ASSERT_TRUE(ReadRunRow(*db, 3, 4, read));
    EXPECT_EQ(read.ID, 4);
    EXPECT_EQ(read.Name, saved.Name);
    EXPECT_DOUBLE_EQ(read.StartTime, saved.StartTime);
    EXPECT_DOUBLE_EQ(read.EndTime, saved.EndTime);
    EXPECT_EQ(read.InputTimestep, 0.25);
    EXPECT_EQ(read.OutputTimestep, 1);
    EXPECT_EQ(read.NumberOfTimesteps, 672);
    EXPECT_EQ(read.EndHours, 168);
    EXPECT_TRUE(read.IsFinished());
    EXPECT_EQ(read.IntegrationMethod, 7);
    // Singles widen to SQLite's doubles without loss, so exact equality holds, but only against
    // literals that are singles too.
    EXPECT_EQ(read.RelativeTolerance, 0.001f);
    EXPECT_EQ(read.AbsoluteTolerance, 0.01f);
    EXPECT_EQ(read.MaxStepLength, 0.5f);
    EXPECT_EQ(read.MinStepLength, 1e-6f);
    EXPECT_EQ(read.RecycleCalculation, 2);
    EXPECT_EQ(read.ConvergenceTolerance, 0.005f);
    EXPECT_EQ(read.NumberOfIterations, 25);
    EXPECT_EQ(read.AmbientTemperature, 12.5f);
    EXPECT_EQ(read.BODOfVolatileSolids, 1.42f);
    EXPECT_EQ(read.BODOfBiomass, 1.2f);

    DeleteRunRow(*db, 3, 4);
    EXPECT_EQ(CountRows(*db, "Run", 3), 0);
    // A row that is not there is answered with false, not with an exception.
    EXPECT_FALSE(ReadRunRow(*db, 3, 4, read));
}

TEST_F(RunTableTest, NullMaxStepLengthGivesBothDefaultLimits)
{
    WriteRunRow(*db, 1, SampleRun());
    // The smallest step is a usable 0.125 h, yet the null largest step discards it too: both
    // limits become the defaults, a quarter of an hour and a millisecond in hours.
    db->exec("UPDATE Run SET MaxStepLength = NULL, MinStepLength = 0.125");
    CurrentRun read;
    ASSERT_TRUE(ReadRunRow(*db, 1, 4, read));
    EXPECT_EQ(read.MaxStepLength, 0.25f);
    EXPECT_EQ(read.MinStepLength, 2.777778E-07f);
}

TEST_F(RunTableTest, UnreadableDateIsAnError)
{
    WriteRunRow(*db, 1, SampleRun());
    // SQLite takes this text into the column, so it is the reader that has to refuse it.
    db->exec("UPDATE Run SET EndTime = 'soon'");
    CurrentRun read;
    EXPECT_THROW(ReadRunRow(*db, 1, 4, read), VeldaError);
}

TEST_F(RunTableTest, WriterInsideTheCallersTransactionRollsBackWithIt)
{
    {
        // Leaving the block without a commit rolls back. WriteRunRow must therefore neither
        // commit, which would keep the row, nor begin a transaction of its own, which SQLite
        // refuses inside an open one.
        SQLite::Transaction save(*db);
        WriteRunRow(*db, 1, SampleRun());
        // The caller's save fails later and is not committed.
    }
    EXPECT_EQ(CountRows(*db, "Run", 1), 0);
}

}  // namespace
}  // namespace velda::frontend::testing
