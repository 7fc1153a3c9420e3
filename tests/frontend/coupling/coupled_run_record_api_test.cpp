// What a coupled run leaves in its run record, stepped by either way of coupling it:
// the run keeps its own input step when its last interval is cut to its end, its rows
// fall on the results times whatever the steps' rounding, a run of no length is never
// opened, a run whose profile is missing is refused before its first step, and OpenMI
// never makes a run over a finished one.

#include "velda_coupling_api.h"
#include "velda_openmi_api.h"

#include "frontend/shell/temp_folder.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace velda::frontend {
namespace {

std::filesystem::path ProgramFolder() { return std::getenv("VELDA_TEST_PROGRAM_FOLDER"); }
const char* EngineFolder() { return std::getenv("VELDA_TEST_ENGINE_DIR"); }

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

struct RunRow {
    std::string start, end;
    double inputStep = 0;
    int intervals = 0;
    int finished = 0;
};

// A copy of the sample with its finished run's results files.
struct Sample {
    testing::TempFolder folder;
    std::filesystem::path database = folder / "SAMPLE.MDB";

    Sample()
    {
        for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder() / "samples"))
            std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
    }
    void Exec(const std::string& sql) const
    {
        SQLite::Database db(database.string(), SQLite::OPEN_READWRITE);
        db.exec(sql);
    }
    // The row of the run, or none (a default row with an empty start).
    RunRow Row(int run) const
    {
        SQLite::Database db(database.string());
        SQLite::Statement q(db, "SELECT StartTime, EndTime, InputTimestep, NumberOfTimesteps, Finished FROM Run "
                                "WHERE WorksID = 1 AND ID = ?");
        q.bind(1, run);
        RunRow row;
        if (q.executeStep())
            row = {q.getColumn(0).getString(), q.getColumn(1).getString(), q.getColumn(2).getDouble(),
                   q.getColumn(3).getInt(), q.getColumn(4).getInt()};
        return row;
    }
    int Runs() const
    {
        SQLite::Database db(database.string());
        return db.execAndGet("SELECT COUNT(*) FROM Run").getInt();
    }
    // Every file of the folder and its bytes.
    std::map<std::string, std::string> Files() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            files[entry.path().filename().string()] = Bytes(entry.path());
        return files;
    }
};

struct Client {
    velda_coupling* handle = velda_open(ProgramFolder().c_str(), EngineFolder());
    ~Client() { velda_close(handle); }
    int32_t Open(const Sample& sample, int run)
    {
        EXPECT_EQ(velda_set_database(handle, sample.database.c_str()), VELDA_OK) << velda_last_message(handle);
        EXPECT_EQ(velda_set_works(handle, 1), VELDA_OK) << velda_last_message(handle);
        return velda_set_run(handle, run);
    }
    bool Over()
    {
        int32_t over = 0;
        EXPECT_EQ(velda_run_over(handle, &over), VELDA_OK);
        return over != 0;
    }
};

struct Component {
    velda_omi* handle = velda_omi_open(ProgramFolder().c_str(), EngineFolder());
    ~Component() { velda_omi_close(handle); }
    int32_t Initialize(const Sample& sample, int run, int base, int condition, int reuse)
    {
        return velda_omi_initialize(handle, sample.database.c_str(), 1, run, base, condition, reuse, "Coupled");
    }
    double InputTime()
    {
        double time = 0;
        EXPECT_EQ(velda_omi_input_time(handle, &time), VELDA_OK);
        return time;
    }
};

// 30.1 h: 120 quarter hours and a tenth of an hour.
constexpr const char* kRunOf30Point1Hours =
    "UPDATE Run SET EndTime = '2026-01-02 06:06:00' WHERE WorksID = 1 AND ID = 1";

// The last interval of a run whose end is off its input step is cut to the end; the run
// keeps its own step and counts that cut interval as one of its intervals, in both ways
// of stepping it, so that every run made from it runs on the same grid.
TEST(CoupledRunRecord, AnIntervalCutToTheRunsEndIsNotStoredAsItsStep)
{
    for (const bool openMI : {false, true}) {
        SCOPED_TRACE(openMI ? "OpenMI, run 2 made from run 1" : "step-wise, run 1");
        Sample sample;
        sample.Exec(kRunOf30Point1Hours);
        const int run = openMI ? 2 : 1;
        if (openMI) {
            Component omi;
            ASSERT_EQ(omi.Initialize(sample, run, 1, 0, 0), VELDA_OK) << velda_omi_last_message(omi.handle);
            velda_omi_time_span horizon{};
            ASSERT_EQ(velda_omi_time_horizon(omi.handle, &horizon), VELDA_OK);
            omi.InputTime();
            for (int i = 0; i < 120; ++i)
                ASSERT_EQ(velda_omi_perform_time_step(omi.handle), VELDA_OK) << velda_omi_last_message(omi.handle);
            // At 30 h the next interval ends at the run's end, not a whole step past it.
            EXPECT_NEAR(omi.InputTime(), horizon.finish, 1e-9);
            ASSERT_EQ(velda_omi_perform_time_step(omi.handle), VELDA_OK) << velda_omi_last_message(omi.handle);
            EXPECT_EQ(velda_omi_perform_time_step(omi.handle), VELDA_RUN_IS_OVER);
            ASSERT_EQ(velda_omi_finish(omi.handle), VELDA_OK) << velda_omi_last_message(omi.handle);
        } else {
            Client client;
            ASSERT_EQ(client.Open(sample, run), VELDA_OK) << velda_last_message(client.handle);
            int steps = 0;
            while (!client.Over() && steps < 200) {
                ASSERT_EQ(velda_step(client.handle, 0.25, nullptr, 0, nullptr, 0), VELDA_OK)
                    << velda_last_message(client.handle);
                ++steps;
            }
            EXPECT_EQ(steps, 121);
            ASSERT_EQ(velda_close_run(client.handle, 0), VELDA_OK) << velda_last_message(client.handle);
        }
        const RunRow saved = sample.Row(run);
        EXPECT_EQ(saved.inputStep, 0.25);
        EXPECT_EQ(saved.intervals, 121);
        EXPECT_EQ(saved.finished, -1);
        EXPECT_EQ(saved.end, "2026-01-02 06:06:00");

        // A run made from it steps the same quarter hours, its rows at them.
        Component made;
        ASSERT_EQ(made.Initialize(sample, 9, run, 0, 0), VELDA_OK) << velda_omi_last_message(made.handle);
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(velda_omi_perform_time_step(made.handle), VELDA_OK) << velda_omi_last_message(made.handle);
        ASSERT_EQ(velda_omi_finish(made.handle), VELDA_OK) << velda_omi_last_message(made.handle);
        EXPECT_EQ(RowTimes(sample.folder / "00109005.fl5"), (std::vector<double>{0, 0.25, 0.5, 0.75}));
    }
}

// Steps that end a hair off the results times (the rounding of a client's own sum of
// times) still write every row at its time, and the run reaches its end in as many steps.
TEST(CoupledRunRecord, StepsThatEndWithinRoundingOfAResultsTimeWriteItsRowAtThatTime)
{
    for (const double hair : {-1e-8, 1e-8, -2e-7}) {
        SCOPED_TRACE(hair);
        Sample sample;
        sample.Exec("UPDATE Run SET EndTime = '2026-01-01 02:45:00' WHERE WorksID = 1 AND ID = 1");
        Client client;
        ASSERT_EQ(client.Open(sample, 1), VELDA_OK) << velda_last_message(client.handle);
        int steps = 0;
        while (!client.Over() && steps < 50) {
            const double hours = steps % 2 == 0 ? 0.25 + hair : 0.25;
            ASSERT_EQ(velda_step(client.handle, hours, nullptr, 0, nullptr, 0), VELDA_OK)
                << velda_last_message(client.handle);
            ++steps;
        }
        EXPECT_EQ(steps, 11);
        ASSERT_EQ(velda_close_run(client.handle, 0), VELDA_OK) << velda_last_message(client.handle);
        const std::vector<double> rows = RowTimes(sample.folder / "00101005.fl5");
        ASSERT_EQ(rows.size(), 12u) << ::testing::PrintToString(rows);
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_NEAR(rows[i], 0.25 * static_cast<double>(i), 1e-9) << "row " << i;
    }
}

// A run whose end is not after its start is refused by every way of opening it, naming
// both times; nothing is run, made or saved.
TEST(CoupledRunRecord, ARunThatDoesNotEndAfterItStartsIsRefusedAndNothingIsSaved)
{
    for (const char* end : {"2025-12-31 22:00:00", "2026-01-01 00:00:00"}) {
        SCOPED_TRACE(end);
        Sample sample;
        sample.Exec(std::string("UPDATE Run SET EndTime = '") + end + "' WHERE WorksID = 1 AND ID = 1");
        const std::map<std::string, std::string> files = sample.Files();
        const std::string dates = std::string(end).substr(0, 16);
        {
            Client client;
            EXPECT_EQ(client.Open(sample, 1), VELDA_NO_RUN);
            const std::string message = velda_last_message(client.handle);
            EXPECT_NE(message.find(dates), std::string::npos) << message;
            EXPECT_NE(message.find("2026-01-01 00:00"), std::string::npos) << message;
            EXPECT_EQ(velda_step(client.handle, 0.25, nullptr, 0, nullptr, 0), VELDA_NO_RUN);
        }
        for (const int base : {-1, 1}) {
            SCOPED_TRACE(base);
            Component omi;
            EXPECT_EQ(omi.Initialize(sample, base == -1 ? 1 : 2, base, 0, 1), VELDA_NO_RUN);
            const std::string message = velda_omi_last_message(omi.handle);
            EXPECT_NE(message.find(dates), std::string::npos) << message;
            EXPECT_EQ(velda_omi_perform_time_step(omi.handle), VELDA_NO_RUN);
        }
        EXPECT_EQ(sample.Row(1).end, end);
        EXPECT_EQ(sample.Row(1).finished, 0);
        EXPECT_EQ(sample.Runs(), 2);
        EXPECT_EQ(sample.Files(), files);
    }
}

// The first step would fail on a missing profile; the values before it are refused alike,
// naming the file, rather than read as 0.
TEST(CoupledRunRecord, InitialValuesOfARunWhoseProfileIsMissingAreRefusedNamingIt)
{
    Sample sample;
    std::filesystem::remove(sample.folder / "bsm1_dry_weather.inf");
    Client client;
    ASSERT_EQ(client.Open(sample, 1), VELDA_OK) << velda_last_message(client.handle);
    const velda_exchange_item outputs[] = {{"Influent", "FLOW", 1, 0}, {"Effluent", "AMMONIA", 1, 0}};
    ASSERT_EQ(velda_set_outputs(client.handle, outputs, 2), VELDA_OK) << velda_last_message(client.handle);
    double out[2] = {-1, -1};
    const int32_t status = velda_get_initial_values(client.handle, nullptr, 0, out, 2);
    EXPECT_NE(status, VELDA_OK);
    const std::string message = velda_last_message(client.handle);
    EXPECT_NE(message.find("bsm1_dry_weather.inf"), std::string::npos) << message;
    // As the first step says.
    EXPECT_NE(velda_step(client.handle, 0.25, nullptr, 0, out, 2), VELDA_OK);
    EXPECT_NE(std::string(velda_last_message(client.handle)).find("bsm1_dry_weather.inf"), std::string::npos)
        << velda_last_message(client.handle);
}

// OpenMI never makes a run over a finished one: the sample's 150-day run (3) stays as it
// was, its row, its end states and its results files, whether the component is asked to
// reuse its ID or to make it from itself. Without reuse the new run takes a free ID.
TEST(CoupledRunRecord, OpenMINeverMakesARunOverAFinishedOne)
{
    struct Case {
        const char* what;
        int base, condition, reuse;
    };
    const Case cases[] = {
        {"the run itself as its base", -1, 0, 0},
        {"reused from its own end", 3, 1, 1},
        {"reused from run 1's start", 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sample sample;
        const RunRow before = sample.Row(3);
        const std::map<std::string, std::string> files = sample.Files();
        Component omi;
        EXPECT_EQ(omi.Initialize(sample, 3, c.base, c.condition, c.reuse), VELDA_RUN_IS_OVER);
        const std::string message = velda_omi_last_message(omi.handle);
        EXPECT_NE(message.find("Run 3 is finished"), std::string::npos) << message;
        EXPECT_EQ(velda_omi_perform_time_step(omi.handle), VELDA_NO_RUN);
        EXPECT_NE(velda_omi_finish(omi.handle), VELDA_OK);
        const RunRow after = sample.Row(3);
        EXPECT_EQ(after.end, before.end);
        EXPECT_EQ(after.intervals, 150);
        EXPECT_EQ(after.inputStep, 24);
        EXPECT_EQ(sample.Files(), files);
    }
    // Not reused: the first free ID, 2, from run 3's end, and run 3 untouched.
    Sample sample;
    const std::string results = Bytes(sample.folder / "00103005.fl5");
    Component omi;
    ASSERT_EQ(omi.Initialize(sample, 3, 3, 1, 0), VELDA_OK) << velda_omi_last_message(omi.handle);
    char id[64] = {};
    ASSERT_EQ(velda_omi_model_id(omi.handle, id, sizeof id), VELDA_OK);
    EXPECT_STREQ(id, "Works_1:_Run_2");
    ASSERT_EQ(velda_omi_perform_time_step(omi.handle), VELDA_OK) << velda_omi_last_message(omi.handle);
    ASSERT_EQ(velda_omi_finish(omi.handle), VELDA_OK) << velda_omi_last_message(omi.handle);
    EXPECT_EQ(sample.Row(3).intervals, 150);
    EXPECT_EQ(Bytes(sample.folder / "00103005.fl5"), results);
}

}  // namespace
}  // namespace velda::frontend
