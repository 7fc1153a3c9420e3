// How a client's run starts, ends and is kept, and why a call is refused: an
// OpenMI run starts from the states its start condition names (run 1's start
// gives what velda_set_run(1) gives), a finished run is refused when it is set,
// the last step ends at the run's end, a run left open is never dropped by
// another database, works or run, and each refusal names its cause (a run held
// elsewhere, a folder that cannot be written, a wrong engine folder, a missing
// array, a step below the engine's least).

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
#include <string>
#include <sys/wait.h>
#include <unistd.h>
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

// Every column of the rows a query gives, as text.
std::string Rows(const std::filesystem::path& database, const std::string& sql)
{
    SQLite::Database db(database.string(), SQLite::OPEN_READONLY);
    SQLite::Statement query(db, sql);
    std::string rows;
    while (query.executeStep()) {
        for (int c = 0; c < query.getColumnCount(); ++c)
            rows += query.getColumn(c).getString() + "|";
        rows += "\n";
    }
    return rows;
}

void Exec(const std::filesystem::path& database, const std::string& sql)
{
    SQLite::Database db(database.string(), SQLite::OPEN_READWRITE);
    db.exec(sql);
}

struct RunStateTest : ::testing::Test {
    RunStateTest()
    {
        std::filesystem::copy_file(ProgramFolder() / "samples" / "SAMPLE.MDB", database);
        for (const char* profile : {"bsm1_dry_weather.inf", "bsm1_constant.inf"})
            std::filesystem::copy_file(ProgramFolder() / "samples" / profile, folder / profile);
    }
    // A handle with run `run` of works 1 open.
    velda_coupling* OpenRun(int32_t run)
    {
        velda_coupling* handle = velda_open(ProgramFolder().c_str(), EngineFolder());
        EXPECT_NE(handle, nullptr);
        EXPECT_EQ(velda_set_database(handle, database.c_str()), VELDA_OK) << velda_last_message(handle);
        EXPECT_EQ(velda_set_works(handle, 1), VELDA_OK) << velda_last_message(handle);
        EXPECT_EQ(velda_set_run(handle, run), VELDA_OK) << velda_last_message(handle);
        return handle;
    }

    testing::TempFolder folder;
    std::filesystem::path database = folder / "SAMPLE.MDB";
};

// The values compared: the effluent's and the mixed liquor's ammonia and
// oxygen, and the effluent's flow, in the program's units (g/m3, m3/h) and as
// OpenMI gives them (kg/m3, m3/s).
struct Compared {
    const char *stream, *named, *quantity;
    double toSI;
};
const Compared kCompared[] = {{"Effluent", "NH3", "SNH", 1e-3},
                              {"Mixed liquor", "NH3", "SNH", 1e-3},
                              {"Effluent", "DO", "SO2", 1e-3},
                              {"Mixed liquor", "DO", "SO2", 1e-3},
                              {"Effluent", "FLOW", "Q", 1.0 / 3600}};

// The first quarter hour of run 1 opened by velda_set_run, in SI units.
std::vector<double> FirstStepOfRunOne(velda_coupling* handle)
{
    std::vector<velda_exchange_item> items;
    for (const Compared& c : kCompared)
        items.push_back({c.stream, c.named, 1, 0});
    const int32_t n = static_cast<int32_t>(items.size());
    EXPECT_EQ(velda_set_outputs(handle, items.data(), n), VELDA_OK) << velda_last_message(handle);
    std::vector<double> values(items.size());
    EXPECT_EQ(velda_step(handle, 0.25, nullptr, 0, values.data(), n), VELDA_OK) << velda_last_message(handle);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] *= kCompared[i].toSI;
    return values;
}

// The first interval of an OpenMI run, the same values.
std::vector<double> FirstStepOfComponent(velda_omi* omi)
{
    int32_t count = 0;
    EXPECT_EQ(velda_omi_output_item_count(omi, &count), VELDA_OK);
    for (int32_t i = 0; i < count; ++i) {
        velda_omi_exchange_item item;
        EXPECT_EQ(velda_omi_output_item(omi, i, &item), VELDA_OK);
    }
    EXPECT_EQ(velda_omi_perform_time_step(omi), VELDA_OK) << velda_omi_last_message(omi);
    std::vector<double> values;
    for (const Compared& c : kCompared) {
        double value = -1e9;
        int32_t n = 0;
        EXPECT_EQ(velda_omi_get_values(omi, c.quantity, c.stream, &value, 1, &n), VELDA_OK)
            << velda_omi_last_message(omi);
        values.push_back(value);
    }
    return values;
}

TEST_F(RunStateTest, AnOpenMIRunStartsFromTheStatesItsConditionNames)
{
    velda_coupling* handle = OpenRun(1);
    const std::vector<double> opened = FirstStepOfRunOne(handle);
    ASSERT_EQ(velda_close_run(handle, -100), VELDA_OK);
    velda_close(handle);
    ASSERT_GT(opened[0], 1e-4);  // the settled plant, not a tank of zeros

    velda_omi* omi = velda_omi_open(ProgramFolder().c_str(), EngineFolder());
    ASSERT_NE(omi, nullptr);
    // Run 1 at its start, as run 2 from base run 1 and as run 1 itself.
    struct Start {
        int32_t run, base, reuse;
    };
    for (const Start start : {Start{2, 1, 0}, Start{1, -1, 1}}) {
        SCOPED_TRACE("run " + std::to_string(start.run) + " from base " + std::to_string(start.base));
        ASSERT_EQ(velda_omi_initialize(omi, database.c_str(), 1, start.run, start.base, 0, start.reuse, "From start"),
                  VELDA_OK)
            << velda_omi_last_message(omi);
        const std::vector<double> made = FirstStepOfComponent(omi);
        // The mixed liquor leaves stage 5: the stage's dissolved components are
        // the stream's.
        for (const char* quantity : {"SS", "SI", "SNH", "SNO", "SO2"}) {
            double stage = -1, stream = -2;
            int32_t n = 0;
            ASSERT_EQ(velda_omi_get_values(omi, quantity, "Biological reactor: Stage 5", &stage, 1, &n), VELDA_OK);
            ASSERT_EQ(velda_omi_get_values(omi, quantity, "Mixed liquor", &stream, 1, &n), VELDA_OK);
            EXPECT_NEAR(stage, stream, 1e-6 * std::fabs(stream)) << quantity;
        }
        // Both are the program's single-precision values: compared as such.
        for (std::size_t i = 0; i < made.size(); ++i) {
            const float one = static_cast<float>(opened[i] / kCompared[i].toSI);
            const float other = static_cast<float>(made[i] / kCompared[i].toSI);
            EXPECT_NEAR(other, one, 1e-9 * std::fabs(one)) << kCompared[i].stream << " " << kCompared[i].quantity;
        }
        ASSERT_EQ(velda_omi_dispose(omi), VELDA_OK);
    }

    // Its end cannot be had of an unfinished run, nor of a finished run that
    // holds no end states; a condition the component does not know is refused.
    const std::string before = Bytes(database);
    for (const int32_t condition : {1, 2}) {
        EXPECT_EQ(velda_omi_initialize(omi, database.c_str(), 1, 2, 1, condition, 0, "From end"), VELDA_NO_RUN);
        EXPECT_NE(std::string(velda_omi_last_message(omi))
                      .find("run 1 has not been run to its end (it is not "
                            "finished), so it has no end states"),
                  std::string::npos)
            << velda_omi_last_message(omi);
    }
    EXPECT_EQ(velda_omi_initialize(omi, database.c_str(), 1, 2, 1, 7, 0, "x"), VELDA_BAD_VALUE);
    EXPECT_NE(std::string(velda_omi_last_message(omi)).find("The start condition 7 is none of 0"), std::string::npos)
        << velda_omi_last_message(omi);
    EXPECT_EQ(velda_omi_perform_time_step(omi), VELDA_NO_RUN);
    EXPECT_TRUE(Bytes(database) == before);

    // Run 3 is finished with its end states: the run starts from them.
    ASSERT_EQ(velda_omi_initialize(omi, database.c_str(), 1, 2, 3, 1, 0, "From end"), VELDA_OK)
        << velda_omi_last_message(omi);
    const std::vector<double> warm = FirstStepOfComponent(omi);
    EXPECT_GT(warm[0], 1e-4);
    ASSERT_EQ(velda_omi_dispose(omi), VELDA_OK);
    Exec(database, "DELETE FROM FlowstreamInitial WHERE WorksID = 1 AND RunID "
                   "= 3 AND StartEndRun = 1");
    EXPECT_EQ(velda_omi_initialize(omi, database.c_str(), 1, 2, 3, 2, 0, "x"), VELDA_NO_RUN);
    EXPECT_NE(std::string(velda_omi_last_message(omi)).find("run 3 is finished but holds no end states"),
              std::string::npos)
        << velda_omi_last_message(omi);
    velda_omi_close(omi);
}

TEST_F(RunStateTest, AFinishedRunIsRefusedWhenItIsSetUnlessNothingIsSaved)
{
    velda_coupling* handle = velda_open(ProgramFolder().c_str(), EngineFolder());
    ASSERT_EQ(velda_set_database(handle, database.c_str()), VELDA_OK);
    ASSERT_EQ(velda_set_works(handle, 1), VELDA_OK);
    const std::string before = Bytes(database);
    EXPECT_EQ(velda_set_run(handle, 3), VELDA_RUN_IS_OVER);
    EXPECT_NE(std::string(velda_last_message(handle)).find("Run 3 is finished: a finished run is read-only"),
              std::string::npos)
        << velda_last_message(handle);
    EXPECT_EQ(velda_step(handle, 0.25, nullptr, 0, nullptr, 0), VELDA_NO_RUN);
    // Saving off, it is stepped again from its start and kept as stored.
    ASSERT_EQ(velda_no_save(handle, 1), VELDA_OK);
    ASSERT_EQ(velda_set_run(handle, 3), VELDA_OK) << velda_last_message(handle);
    ASSERT_EQ(velda_step(handle, 24, nullptr, 0, nullptr, 0), VELDA_OK) << velda_last_message(handle);
    ASSERT_EQ(velda_close_run(handle, 0), VELDA_OK);
    EXPECT_TRUE(Bytes(database) == before);
    velda_close(handle);
}

TEST_F(RunStateTest, TheLastStepEndsAtTheRunsEndAndTheSavedEndStays)
{
    Exec(database, "UPDATE Run SET EndTime = '2026-01-01 01:00:00', "
                   "NumberOfTimesteps = 4 WHERE WorksID = 1 AND ID = 1");
    const std::string start = Rows(database, "SELECT * FROM ActivatedSludgeInitial WHERE RunID = 1 AND "
                                             "StartEndRun = 0 ORDER BY Stage");
    velda_coupling* handle = OpenRun(1);
    double hours = 0;
    int32_t over = 1;
    for (const double expected : {0.4, 0.8, 1.0}) {
        ASSERT_EQ(velda_run_over(handle, &over), VELDA_OK);
        EXPECT_EQ(over, 0);
        ASSERT_EQ(velda_step(handle, 0.4, nullptr, 0, nullptr, 0), VELDA_OK) << velda_last_message(handle);
        ASSERT_EQ(velda_elapsed_hours(handle, &hours), VELDA_OK);
        EXPECT_NEAR(hours, expected, 1e-12);
    }
    ASSERT_EQ(velda_run_over(handle, &over), VELDA_OK);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(velda_step(handle, 0.4, nullptr, 0, nullptr, 0), VELDA_RUN_IS_OVER);
    EXPECT_NE(std::string(velda_last_message(handle)).find("The run has reached its end, 1 h after its start"),
              std::string::npos)
        << velda_last_message(handle);
    ASSERT_EQ(velda_close_run(handle, 0), VELDA_OK) << velda_last_message(handle);
    velda_close(handle);
    EXPECT_EQ(Rows(database, "SELECT EndTime, Finished FROM Run WHERE WorksID = "
                             "1 AND ID = 1"),
              "2026-01-01 01:00:00|-1|\n");
    EXPECT_EQ(Rows(database, "SELECT * FROM ActivatedSludgeInitial WHERE RunID = 1 AND "
                             "StartEndRun = 0 ORDER BY Stage"),
              start);
}

TEST_F(RunStateTest, AnOpenRunIsNeitherDroppedNorSavedByAnotherDatabaseWorksOrRun)
{
    velda_coupling* handle = OpenRun(1);
    ASSERT_EQ(velda_step(handle, 0.25, nullptr, 0, nullptr, 0), VELDA_OK);
    const std::string before = Bytes(database);
    std::filesystem::copy_file(database, folder / "OTHER.MDB");
    EXPECT_EQ(velda_set_database(handle, (folder / "OTHER.MDB").c_str()), VELDA_RUN_IS_OPEN);
    EXPECT_NE(std::string(velda_last_message(handle)).find("Run 1 is open: close it first"), std::string::npos)
        << velda_last_message(handle);
    EXPECT_EQ(velda_set_works(handle, 1), VELDA_RUN_IS_OPEN);
    EXPECT_EQ(velda_set_run(handle, 1), VELDA_RUN_IS_OPEN);
    EXPECT_TRUE(Bytes(database) == before);
    // The run goes on where it was.
    ASSERT_EQ(velda_step(handle, 0.25, nullptr, 0, nullptr, 0), VELDA_OK) << velda_last_message(handle);
    double hours = 0;
    ASSERT_EQ(velda_elapsed_hours(handle, &hours), VELDA_OK);
    EXPECT_DOUBLE_EQ(hours, 0.5);
    ASSERT_EQ(velda_close_run(handle, -100), VELDA_OK);
    EXPECT_EQ(velda_set_database(handle, (folder / "OTHER.MDB").c_str()), VELDA_OK) << velda_last_message(handle);
    velda_close(handle);
}

TEST_F(RunStateTest, EachRefusalSaysItsOwnCause)
{
    velda_coupling* handle = velda_open(ProgramFolder().c_str(), EngineFolder());
    int32_t isStream = 0, position = 0;
    EXPECT_EQ(velda_output_position(handle, 0, &isStream, &position), VELDA_NO_RUN);
    EXPECT_STREQ(velda_last_message(handle), "No run is open: the outputs are found once a run is set.");
    velda_close(handle);

    handle = OpenRun(1);
    const velda_exchange_item outputs[] = {{"Effluent", "NH3", 1, 0}};
    ASSERT_EQ(velda_set_outputs(handle, outputs, 1), VELDA_OK);
    EXPECT_EQ(velda_step(handle, 0.25, nullptr, 0, nullptr, 1), VELDA_COUNT_MISMATCH);
    EXPECT_STREQ(velda_last_message(handle), "The outputs array is missing (NULL) for 1 outputs.");
    double out[1] = {0};
    EXPECT_EQ(velda_step(handle, 0.25, nullptr, 0, out, 2), VELDA_COUNT_MISMATCH);
    EXPECT_NE(std::string(velda_last_message(handle)).find("2 outputs were given for 0 and 1"), std::string::npos)
        << velda_last_message(handle);
    // A step below the engine's least says what the least is, and nothing moves.
    EXPECT_EQ(velda_step(handle, 1e-12, nullptr, 0, out, 1), VELDA_BAD_VALUE);
    const std::string tiny = velda_last_message(handle);
    EXPECT_NE(tiny.find("shorter than the smallest step the engine takes, one "
                        "millisecond"),
              std::string::npos)
        << tiny;
    EXPECT_EQ(tiny.find("dialog"), std::string::npos) << tiny;
    double hours = -1;
    ASSERT_EQ(velda_elapsed_hours(handle, &hours), VELDA_OK);
    EXPECT_EQ(hours, 0);

    // The run held by this handle: another is told so, not that data are
    // unreadable.
    velda_coupling* other = velda_open(ProgramFolder().c_str(), EngineFolder());
    ASSERT_EQ(velda_set_database(other, database.c_str()), VELDA_OK);
    ASSERT_EQ(velda_set_works(other, 1), VELDA_OK);
    EXPECT_EQ(velda_set_run(other, 1), VELDA_NO_RUN);
    const std::string held = velda_last_message(other);
    EXPECT_NE(held.find("Run 1 could not be opened: run 1 of works 1 is being "
                        "run by another program or session"),
              std::string::npos)
        << held;
    EXPECT_EQ(held.find("could not be read"), std::string::npos) << held;
    velda_close(other);
    ASSERT_EQ(velda_close_run(handle, -100), VELDA_OK);
    velda_close(handle);

    // An engine folder without the engine is found at the open, naming it.
    for (const std::filesystem::path& engine : {folder / "no such folder", folder.path()}) {
        velda_coupling* wrong = velda_open(ProgramFolder().c_str(), engine.c_str());
        ASSERT_NE(wrong, nullptr);
        const std::string said = velda_last_message(wrong);
        EXPECT_NE(said.find("The engine folder " + engine.string() + " cannot be used"), std::string::npos) << said;
        EXPECT_NE(said.find("docs/running.md"), std::string::npos) << said;
        EXPECT_NE(said.find("VELDA_PLUGIN_DIR"), std::string::npos) << said;
        EXPECT_EQ(velda_set_database(wrong, database.c_str()), VELDA_NO_ENGINE);
        EXPECT_EQ(velda_last_message(wrong), said);
        velda_close(wrong);
        velda_omi* omi = velda_omi_open(ProgramFolder().c_str(), engine.c_str());
        EXPECT_EQ(velda_omi_initialize(omi, database.c_str(), 1, 2, 1, 0, 0, "x"), VELDA_NO_ENGINE);
        EXPECT_EQ(velda_omi_last_message(omi), said);
        velda_omi_close(omi);
    }
}

// A works database in a folder that cannot be written: as an ordinary user (a
// root test drops to nobody in a child process, where the folder's mode holds).
// The child reads the program and engine folders from copies in the test's own
// folder, opened to it: the checkout may lie where nobody but its owner can enter.
TEST_F(RunStateTest, AFolderThatCannotBeWrittenIsSaidAsSuch)
{
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                    std::filesystem::perms::group_exec |
                                                    std::filesystem::perms::others_read |
                                                    std::filesystem::perms::others_exec);
    const std::filesystem::path program = folder / "program", engine = folder / "engine";
    std::filesystem::copy(ProgramFolder(), program, std::filesystem::copy_options::recursive);
    std::filesystem::create_directory(engine);
    // The engine finds its user-model plug-in beside itself.
    for (const char* library : {"libvelda32v5.so", "libvelda_user.so"})
        std::filesystem::copy_file(std::filesystem::path(EngineFolder()) / library, engine / library);
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        // Root writes anywhere: the child runs as nobody, the database its own.
        if (::geteuid() == 0 &&
            (::chown(database.c_str(), 65534, 65534) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        if (::chmod(folder.path().c_str(), 0555) != 0 && ::geteuid() != 65534)
            ::_exit(5);
        velda_coupling* handle = velda_open(program.c_str(), engine.c_str());
        int32_t status = velda_set_database(handle, database.c_str());
        if (status == VELDA_OK)
            status = velda_set_works(handle, 1);
        if (status == VELDA_OK)
            status = velda_set_run(handle, 1);
        const std::string said = std::to_string(status) + " " + velda_last_message(handle);
        if (::write(pipe[1], said.data(), said.size()) < 0)
            ::_exit(4);
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(got));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(folder.path().c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(said.rfind(std::to_string(VELDA_NO_RUN) + " ", 0), 0u) << said;
    EXPECT_NE(said.find("the folder " + folder.path().string() + " of the works database cannot be written"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("could not be read"), std::string::npos) << said;
}

}  // namespace
}  // namespace velda::frontend
