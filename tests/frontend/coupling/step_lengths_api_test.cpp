// How long a client's steps may be, and what it reads after each: a step of
// any length is taken, as the run's own intervals where it spans several and
// cut where it crosses a point of the run's interval grid; after every step
// every output, a stream's as well as a unit's, is its value at the step's
// end; the results files hold a row at every results time the steps reach and
// one at the run's end.

#include "velda_coupling_api.h"
#include "velda_openmi_api.h"

#include "frontend/shell/temp_folder.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace velda::frontend {
namespace {

std::filesystem::path ProgramFolder() { return std::getenv("VELDA_TEST_PROGRAM_FOLDER"); }

std::string Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The time of every row of a results file (its first column).
std::vector<double> RowTimes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<double> times;
    for (std::string line; std::getline(in, line);) {
        std::istringstream row(line);
        double time = 0;
        if (row >> time)
            times.push_back(time);
    }
    return times;
}

// A copy of the sample works of its own, with run 1 open on a handle.
struct SampleCopy {
    testing::TempFolder folder;
    velda_coupling* handle = nullptr;

    SampleCopy()
    {
        for (const char* file : {"SAMPLE.MDB", "bsm1_dry_weather.inf"})
            std::filesystem::copy_file(ProgramFolder() / "samples" / file, folder / file);
    }
    ~SampleCopy() { velda_close(handle); }
    std::filesystem::path Database() const { return folder / "SAMPLE.MDB"; }
    // The effluent's results file of run 1.
    std::filesystem::path Effluent() const { return folder / "00101005.fl5"; }
    void Open()
    {
        handle = velda_open(ProgramFolder().c_str(), std::getenv("VELDA_TEST_ENGINE_DIR"));
        ASSERT_NE(handle, nullptr);
        ASSERT_EQ(velda_set_database(handle, Database().c_str()), VELDA_OK) << velda_last_message(handle);
        ASSERT_EQ(velda_set_works(handle, 1), VELDA_OK) << velda_last_message(handle);
        ASSERT_EQ(velda_set_run(handle, 1), VELDA_OK) << velda_last_message(handle);
    }
    void SetOutputs(const std::vector<velda_exchange_item>& items)
    {
        ASSERT_EQ(velda_set_outputs(handle, items.data(), static_cast<int32_t>(items.size())), VELDA_OK)
            << velda_last_message(handle);
    }
    // One step with no inputs; the outputs set come back.
    std::vector<double> Step(double hours, std::size_t outputs)
    {
        std::vector<double> out(outputs, -1e30);
        EXPECT_EQ(velda_step(handle, hours, nullptr, 0, out.data(), static_cast<int32_t>(outputs)), VELDA_OK)
            << hours << " h: " << velda_last_message(handle);
        return out;
    }
    double Elapsed()
    {
        double hours = -1;
        EXPECT_EQ(velda_elapsed_hours(handle, &hours), VELDA_OK) << velda_last_message(handle);
        return hours;
    }
};

// The effluent leaves the settler's top layer and the mixed liquor the reactor's last
// stage: each stream value is the unit value it is drawn from, at every step's end. (The
// reactor's COD and BOD of a stage leave out its biomass, which the stream's count.)
TEST(StepLengthsApi, EveryStreamOutputIsItsValueAtTheEndOfEachShortStep)
{
    SampleCopy works;
    ASSERT_NO_FATAL_FAILURE(works.Open());
    std::vector<velda_exchange_item> items;
    for (const char* name : {"SS", "AMMONIA", "NITRATE", "COD", "BOD"}) {
        items.push_back({"Effluent", name, 1, 0});
        items.push_back({"Final settler", name, 1, 0});
    }
    for (const char* name : {"SS", "AMMONIA", "NITRATE", "DO"}) {
        items.push_back({"Mixed liquor", name, 1, 0});
        items.push_back({"Biological reactor", name, 5, 0});
    }
    ASSERT_NO_FATAL_FAILURE(works.SetOutputs(items));
    std::vector<double> start(items.size());
    ASSERT_EQ(velda_get_initial_values(works.handle, nullptr, 0, start.data(), static_cast<int32_t>(start.size())),
              VELDA_OK);
    std::vector<double> previous = start;
    for (int step = 1; step <= 20; ++step) {
        const std::vector<double> out = works.Step(0.05, items.size());
        for (std::size_t k = 0; k < items.size(); k += 2) {
            SCOPED_TRACE(std::string(items[k].name) + " " + items[k].parameter + " after step " + std::to_string(step));
            EXPECT_GT(out[k + 1], 0);
            // Both are single-precision values of the same state.
            EXPECT_NEAR(out[k], out[k + 1], 2e-6 * out[k + 1]);
        }
        // The effluent's solids move between the quarter-hour marks too.
        EXPECT_NE(out[0], previous[0]) << "step " << step;
        previous = out;
    }
    EXPECT_DOUBLE_EQ(works.Elapsed(), 1.0);
    ASSERT_EQ(velda_close_run(works.handle, 0), VELDA_OK) << velda_last_message(works.handle);
    EXPECT_EQ(RowTimes(works.Effluent()), (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
}

// Steps of any length, and steps that end between the results times: a row at every
// point of the results grid that the steps reach or cross, none anywhere else, and one at
// the run's end where that is off the grid.
TEST(StepLengthsApi, ResultsRowsFallOnTheGridTheStepsReachAndAtTheRunsEnd)
{
    struct Case {
        const char* what;
        const char* runChange;  // SQL on the copy before the run opens; "" for none
        std::vector<double> steps;
        bool toTheEnd;  // after the steps, 0.25 h steps until the run is over
        std::vector<double> rows;
    };
    const Case cases[] = {
        {"steps of changing length on the run's 0.25 h grid",
         "",
         {0.1, 0.25, 0.25, 0.15, 0.25, 0.05, 0.2},
         false,
         {0, 0.25, 0.5, 0.75, 1, 1.25}},
        {"a 2 h run with rows every 0.75 h, stepped 0.1 h then 0.25 h to its end",
         "UPDATE Run SET OutputTimestep = 0.75, EndTime = '2026-01-01 02:00:00' WHERE WorksID = 1 AND ID = 1",
         {0.1},
         true,
         {0, 0.75, 1.5, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SampleCopy works;
        if (*c.runChange != '\0') {
            SQLite::Database db(works.Database().string(), SQLite::OPEN_READWRITE);
            db.exec(c.runChange);
        }
        ASSERT_NO_FATAL_FAILURE(works.Open());
        double reached = 0;
        for (double hours : c.steps) {
            works.Step(hours, 0);
            reached += hours;
            EXPECT_NEAR(works.Elapsed(), reached, 1e-12);
        }
        int32_t over = 0;
        while (c.toTheEnd && velda_run_over(works.handle, &over) == VELDA_OK && over == 0)
            works.Step(0.25, 0);
        ASSERT_EQ(velda_close_run(works.handle, 0), VELDA_OK) << velda_last_message(works.handle);
        const std::vector<double> rows = RowTimes(works.Effluent());
        ASSERT_EQ(rows.size(), c.rows.size()) << ::testing::PrintToString(rows);
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_NEAR(rows[i], c.rows[i], 1e-6) << "row " << i;
    }
}

// A run stepped to its end in short steps reaches it exactly and is saved finished, on
// an end off the whole hour too: the time reached, the rows' times and the stored step
// are exact, not sums of roundings, and the stored end is the one the run was given.
TEST(StepLengthsApi, ShortStepsToAnEndOffTheWholeHourSaveAFinishedRun)
{
    for (const double step : {0.05, 0.01}) {
        SCOPED_TRACE(step);
        SampleCopy works;
        {
            SQLite::Database db(works.Database().string(), SQLite::OPEN_READWRITE);
            db.exec("UPDATE Run SET EndTime = '2026-01-01 02:45:00' WHERE WorksID = 1 AND ID = 1");
        }
        ASSERT_NO_FATAL_FAILURE(works.Open());
        int32_t over = 0;
        int steps = 0;
        while (velda_run_over(works.handle, &over) == VELDA_OK && over == 0 && steps < 1000) {
            works.Step(step, 0);
            ++steps;
        }
        EXPECT_EQ(steps, std::lround(2.75 / step));
        EXPECT_EQ(works.Elapsed(), 2.75);
        ASSERT_EQ(velda_close_run(works.handle, 0), VELDA_OK) << velda_last_message(works.handle);
        SQLite::Database db(works.Database().string());
        SQLite::Statement row(db, "SELECT Finished, EndTime, InputTimestep FROM Run WHERE WorksID = 1 AND ID = 1");
        ASSERT_TRUE(row.executeStep());
        EXPECT_EQ(row.getColumn(0).getInt(), -1);
        EXPECT_EQ(row.getColumn(1).getString(), "2026-01-01 02:45:00");
        EXPECT_EQ(row.getColumn(2).getDouble(), step);
        const std::vector<double> rows = RowTimes(works.Effluent());
        ASSERT_EQ(rows.size(), 12u) << ::testing::PrintToString(rows);
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i], 0.25 * static_cast<double>(i)) << "row " << i;
    }
}

// Steps whose sum a client rounds, 0.24999999 h and 0.25 h in turn, to the end of a 2.75 h
// run: each ends on the grid, the run is stored with the grid's step, 0.25 h, and a run
// made from it (OpenMI, from its start) writes its 12 rows on their times and is saved
// finished at its end.
TEST(StepLengthsApi, ARunSteppedInRoundedStepsIsStoredOnItsGridAndARunMadeFromItStaysOnIt)
{
    SampleCopy works;
    {
        SQLite::Database db(works.Database().string(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE Run SET EndTime = '2026-01-01 02:45:00' WHERE WorksID = 1 AND ID = 1");
    }
    ASSERT_NO_FATAL_FAILURE(works.Open());
    int32_t over = 0;
    for (int step = 0; velda_run_over(works.handle, &over) == VELDA_OK && over == 0 && step < 100; ++step)
        works.Step(step % 2 == 0 ? 0.24999999 : 0.25, 0);
    EXPECT_EQ(works.Elapsed(), 2.75);
    ASSERT_EQ(velda_close_run(works.handle, 0), VELDA_OK) << velda_last_message(works.handle);
    {
        SQLite::Database db(works.Database().string());
        EXPECT_EQ(db.execAndGet("SELECT InputTimestep FROM Run WHERE WorksID = 1 AND ID = 1").getDouble(), 0.25);
    }
    velda_omi* omi = velda_omi_open(ProgramFolder().c_str(), std::getenv("VELDA_TEST_ENGINE_DIR"));
    ASSERT_NE(omi, nullptr);
    ASSERT_EQ(velda_omi_initialize(omi, works.Database().c_str(), 1, 2, 1, 0, 0, "Made"), VELDA_OK)
        << velda_omi_last_message(omi);
    int intervals = 0;
    while (intervals < 100 && velda_omi_perform_time_step(omi) == VELDA_OK)
        ++intervals;
    EXPECT_EQ(intervals, 11) << velda_omi_last_message(omi);
    ASSERT_EQ(velda_omi_finish(omi), VELDA_OK) << velda_omi_last_message(omi);
    velda_omi_close(omi);
    const std::vector<double> rows = RowTimes(works.folder / "00102005.fl5");
    ASSERT_EQ(rows.size(), 12u) << ::testing::PrintToString(rows);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], 0.25 * static_cast<double>(i)) << "row " << i;
    SQLite::Database db(works.Database().string());
    EXPECT_EQ(db.execAndGet("SELECT Finished FROM Run WHERE WorksID = 1 AND ID = 2").getInt(), -1);
}

// A run on 0.1 h intervals with rows every quarter hour, which no whole number of its
// intervals reaches: stepped by a client in 0.1 h steps and by OpenMI on its own intervals,
// it writes a row at every quarter hour, on its time, none missing or twice, and the rows
// hold what the same run stepped on 0.05 h intervals (which meet every quarter hour) holds
// there, within the run's tolerance of each column's largest value.
TEST(StepLengthsApi, RowsOfAnOutputStepTheIntervalsDoNotDivideFallOnTheResultsTimes)
{
    const auto onSteps = [](SampleCopy& works, double input) {
        SQLite::Database db(works.Database().string(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE Run SET InputTimestep = " + std::to_string(input) +
                ", OutputTimestep = 0.25, EndTime = '2026-01-01 03:00:00', NumberOfTimesteps = " +
                std::to_string(std::lround(3 / input)) + " WHERE WorksID = 1 AND ID = 1");
    };
    const auto stepped = [&](double input, const std::filesystem::path& copyTo) {
        SampleCopy works;
        onSteps(works, input);
        works.Open();
        int32_t over = 0;
        for (int step = 0; velda_run_over(works.handle, &over) == VELDA_OK && over == 0 && step < 100; ++step)
            works.Step(input, 0);
        EXPECT_EQ(velda_close_run(works.handle, 0), VELDA_OK) << velda_last_message(works.handle);
        std::filesystem::copy_file(works.Effluent(), copyTo);
    };
    testing::TempFolder kept;
    stepped(0.05, kept / "twentieths.fl5");
    stepped(0.1, kept / "tenths.fl5");
    {
        SampleCopy works;
        onSteps(works, 0.1);
        velda_omi* omi = velda_omi_open(ProgramFolder().c_str(), std::getenv("VELDA_TEST_ENGINE_DIR"));
        ASSERT_NE(omi, nullptr);
        ASSERT_EQ(velda_omi_initialize(omi, works.Database().c_str(), 1, 2, 1, 0, 0, "OpenMI"), VELDA_OK)
            << velda_omi_last_message(omi);
        int intervals = 0;
        while (intervals < 100 && velda_omi_perform_time_step(omi) == VELDA_OK)
            ++intervals;
        EXPECT_EQ(intervals, 30) << velda_omi_last_message(omi);
        ASSERT_EQ(velda_omi_finish(omi), VELDA_OK) << velda_omi_last_message(omi);
        velda_omi_close(omi);
        std::filesystem::copy_file(works.folder / "00102005.fl5", kept / "openmi.fl5");
    }
    const auto rows = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::vector<double>> all;
        for (std::string line; std::getline(in, line);) {
            std::replace(line.begin(), line.end(), ',', ' ');
            std::istringstream row(line);
            std::vector<double> values;
            for (double v = 0; row >> v;)
                values.push_back(v);
            if (!values.empty())
                all.push_back(values);
        }
        return all;
    };
    const std::vector<std::vector<double>> fine = rows(kept / "twentieths.fl5");
    ASSERT_EQ(fine.size(), 13u);
    for (const char* name : {"twentieths.fl5", "tenths.fl5", "openmi.fl5"}) {
        SCOPED_TRACE(name);
        const std::vector<std::vector<double>> got = rows(kept / name);
        ASSERT_EQ(got.size(), 13u);
        for (std::size_t k = 0; k < got.size(); ++k)
            EXPECT_EQ(got[k].front(), 0.25 * static_cast<double>(k)) << "row " << k;
        // Ammonia and nitrate (the columns after flow, temperature, pH and the seven before them).
        for (const std::size_t column : {11u, 12u}) {
            double largest = 0;
            for (const std::vector<double>& row : fine)
                largest = std::max(largest, std::fabs(row.at(column)));
            for (std::size_t k = 0; k < got.size(); ++k)
                EXPECT_NEAR(got[k].at(column), fine[k].at(column), 1e-3 * largest)
                    << "column " << column << ", row " << k;
        }
    }
}

// A step of 0.5 h, 1 h or a day is the run's own quarter-hour intervals: the outputs
// after each, and the results files, are those of the same hours in quarter-hour steps.
TEST(StepLengthsApi, StepsLongerThanTheRunsIntervalAreTakenAsItsIntervals)
{
    const std::vector<velda_exchange_item> items = {{"Effluent", "AMMONIA", 1, 0},
                                                    {"Effluent", "SS", 1, 0},
                                                    {"Mixed liquor", "NITRATE", 1, 0},
                                                    {"Biological reactor", "DO", 5, 0}};
    const double steps[] = {0.5, 1.0, 24.0};
    // One run after the other: each run is the only one the engine integrates meanwhile.
    SampleCopy long_;
    ASSERT_NO_FATAL_FAILURE(long_.Open());
    ASSERT_NO_FATAL_FAILURE(long_.SetOutputs(items));
    std::vector<std::vector<double>> got;
    double reached = 0;
    for (double hours : steps) {
        got.push_back(long_.Step(hours, items.size()));
        reached += hours;
        EXPECT_DOUBLE_EQ(long_.Elapsed(), reached);
    }
    ASSERT_EQ(velda_close_run(long_.handle, 0), VELDA_OK) << velda_last_message(long_.handle);

    SampleCopy quarters;
    ASSERT_NO_FATAL_FAILURE(quarters.Open());
    ASSERT_NO_FATAL_FAILURE(quarters.SetOutputs(items));
    reached = 0;
    for (std::size_t s = 0; s < std::size(steps); ++s) {
        SCOPED_TRACE(std::to_string(steps[s]) + " h");
        reached += steps[s];
        std::vector<double> expected;
        while (quarters.Elapsed() < reached - 1e-9)
            expected = quarters.Step(0.25, items.size());
        for (std::size_t k = 0; k < items.size(); ++k) {
            EXPECT_GT(expected[k], 0) << items[k].name << " " << items[k].parameter;
            EXPECT_EQ(got[s][k], expected[k]) << items[k].name << " " << items[k].parameter;
        }
    }
    ASSERT_EQ(velda_close_run(quarters.handle, 0), VELDA_OK) << velda_last_message(quarters.handle);
    EXPECT_EQ(RowTimes(long_.Effluent()).size(), 103u);  // 0 h and every quarter hour to 25.5 h
    EXPECT_EQ(Bytes(long_.Effluent()), Bytes(quarters.Effluent()));
}

// A profile that ends before the run is refused at the first step, whatever its length,
// with the run's own end, not the first step's length times the run's intervals.
TEST(StepLengthsApi, AProfileShorterThanTheRunIsRefusedWithTheRunsOwnEnd)
{
    SampleCopy works;
    {
        // The first 100 hours of the profile's 672.
        std::istringstream all(Bytes(works.folder / "bsm1_dry_weather.inf"));
        std::ofstream cut(works.folder / "bsm1_dry_weather.inf", std::ios::binary | std::ios::trunc);
        int lines = 0;
        for (std::string line; lines < 401 && std::getline(all, line); ++lines)
            cut << line << '\n';
    }
    ASSERT_NO_FATAL_FAILURE(works.Open());
    for (double hours : {0.05, 0.5, 24.0}) {
        SCOPED_TRACE(std::to_string(hours) + " h");
        EXPECT_EQ(velda_step(works.handle, hours, nullptr, 0, nullptr, 0), VELDA_RUN_FAILED);
        const std::string message = velda_last_message(works.handle);
        EXPECT_NE(message.find("ends at 100 h, the run at 672 h"), std::string::npos) << message;
        EXPECT_EQ(works.Elapsed(), 0);
    }
}

// An interval that fails inside a longer step ends the step there: the intervals before
// it stand, the run is at the last point of its grid that it reached, and the message says
// so. The profile's flow at 0.5 h is one no method integrates.
TEST(StepLengthsApi, AStepThatFailsInOneOfItsIntervalsKeepsThoseBeforeIt)
{
    SampleCopy works;
    {
        std::istringstream all(Bytes(works.folder / "bsm1_dry_weather.inf"));
        std::ofstream bad(works.folder / "bsm1_dry_weather.inf", std::ios::binary | std::ios::trunc);
        for (std::string line; std::getline(all, line);) {
            if (line.rfind("0.5, ", 0) == 0)
                line = "0.5, 3e38" + line.substr(line.find(',', 5));
            bad << line << '\n';
        }
    }
    ASSERT_NO_FATAL_FAILURE(works.Open());
    double out = 0;
    const velda_exchange_item flow[] = {{"Effluent", "FLOW", 1, 0}};
    ASSERT_EQ(velda_set_outputs(works.handle, flow, 1), VELDA_OK) << velda_last_message(works.handle);
    EXPECT_EQ(velda_step(works.handle, 1.0, nullptr, 0, &out, 1), VELDA_RUN_FAILED);
    const std::string message = velda_last_message(works.handle);
    EXPECT_NE(message.find("The interval from 0.25 h to 0.5 h could not be run: "), std::string::npos) << message;
    EXPECT_NE(message.find("the run stands at 0.25 h"), std::string::npos) << message;
    EXPECT_EQ(works.Elapsed(), 0.25);
}

}  // namespace
}  // namespace velda::frontend
