// The step-wise coupling's definition-file way and switches as an outside
// program drives them through the C library, against a copy of the sample
// works and the built engine: a definition file names run 2 (a repeat of run
// 1 over two hours, results every quarter hour), the influent's flow is handed
// in and the effluent's values come back; steps of changed length stamp the
// results files with the sum of the steps; the finished run 3 is stepped
// again from its start; with no save the stored run stays as it was.

#include "velda_coupling_api.h"

#include "frontend/coupling/step_definition_fixture.h"
#include "frontend/shell/temp_folder.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace velda::frontend {
namespace {

std::filesystem::path ProgramFolder() { return std::getenv("VELDA_TEST_PROGRAM_FOLDER"); }

// The definition file, its PFS project file and the run's start, shared with
// the same exchange through the coupling server.
const char* const kDefinition = testing::kStepDefinition;
const char* const kPfs = testing::kStepDefinitionPfs;
constexpr double kStart = testing::kStepDefinitionStart;

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The numbers of every line of a results file, one row per line.
std::vector<std::vector<double>> ResultsLines(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::vector<double>> lines;
    for (std::string line; std::getline(in, line);) {
        for (char& c : line)
            if (c == ',')
                c = ' ';
        std::istringstream tokens(line);
        std::vector<double> values;
        for (double v; tokens >> v;)
            values.push_back(v);
        if (!values.empty())
            lines.push_back(values);
    }
    return lines;
}

std::vector<double> Stamps(const std::filesystem::path& file)
{
    std::vector<double> stamps;
    for (const auto& line : ResultsLines(file))
        stamps.push_back(line[0]);
    return stamps;
}

// The stored run row, every column, as text.
std::string RunRow(const std::filesystem::path& database, int run)
{
    SQLite::Database db(database.string(), SQLite::OPEN_READONLY);
    SQLite::Statement query(db, "SELECT * FROM Run WHERE WorksID = 1 AND ID = ?");
    query.bind(1, run);
    std::string row;
    if (query.executeStep())
        for (int c = 0; c < query.getColumnCount(); ++c)
            row += query.getColumn(c).getString() + "|";
    return row;
}

struct CouplingDefinitionApiTest : ::testing::Test {
    CouplingDefinitionApiTest()
    {
        const std::filesystem::path samples = ProgramFolder() / "samples";
        std::filesystem::copy_file(samples / "SAMPLE.MDB", folder / "SAMPLE.MDB");
        for (const char* profile : {"bsm1_dry_weather.inf", "bsm1_constant.inf"})
            std::filesystem::copy_file(samples / profile, folder / profile);
        testing::WriteFile(folder / "definition.txt", kDefinition);
        testing::WriteFile(folder / "run.pfs", kPfs);
        handle = velda_open(ProgramFolder().c_str(), std::getenv("VELDA_TEST_ENGINE_DIR"));
    }
    ~CouplingDefinitionApiTest() override { velda_close(handle); }

    void Initialize()
    {
        ASSERT_NE(handle, nullptr);
        int32_t inputs = 0, outputs = 0;
        ASSERT_EQ(velda_initialize(handle, (folder / "definition.txt").c_str(), "plant", &inputs, &outputs), VELDA_OK)
            << velda_last_message(handle);
        ASSERT_EQ(inputs, 1);
        ASSERT_EQ(outputs, 3);
    }

    testing::TempFolder folder;
    velda_coupling* handle = nullptr;
};

TEST_F(CouplingDefinitionApiTest, InitializeInitValAndTimeStepExchangeTheLabelledValues)
{
    ASSERT_NE(handle, nullptr);
    int32_t inputs = 7, outputs = 7;
    const std::string definition = (folder / "definition.txt").string();
    EXPECT_EQ(velda_initialize(handle, (folder / "none.txt").c_str(), "PLANT", &inputs, &outputs), VELDA_NO_DEFINITION);
    EXPECT_EQ(velda_initialize(handle, definition.c_str(), "WORKS", &inputs, &outputs), VELDA_NO_DEFINITION);
    EXPECT_EQ(inputs, 0);
    // A section whose PFS project file cannot be read prepares nothing.
    EXPECT_EQ(velda_initialize(handle, definition.c_str(), "other", &inputs, &outputs), VELDA_RUN_FAILED);
    EXPECT_NE(std::string(velda_last_message(handle)).find("none.pfs"), std::string::npos)
        << velda_last_message(handle);
    Initialize();

    char label[8];
    ASSERT_EQ(velda_label(handle, 0, 0, label, sizeof label), VELDA_OK);
    EXPECT_STREQ(label, "Q_IN");
    ASSERT_EQ(velda_label(handle, 1, 1, label, sizeof label), VELDA_OK);
    EXPECT_STREQ(label, "NH_EFF");
    EXPECT_EQ(velda_label(handle, 1, 2, label, 4), VELDA_BUFFER_TOO_SMALL);
    EXPECT_STREQ(label, "NO3");
    EXPECT_EQ(velda_label(handle, 1, 3, label, sizeof label), VELDA_COUNT_MISMATCH);

    // The initial state with the inflow handed in, before any time passes: the
    // values of the start come back and no results line has been written.
    const double inflow[1] = {0.1};
    double out[3] = {0, 0, 0};
    EXPECT_EQ(velda_init_val(handle, kStart, inflow, 1, out, 2), VELDA_COUNT_MISMATCH);
    ASSERT_EQ(velda_init_val(handle, kStart, inflow, 1, out, 3), VELDA_OK) << velda_last_message(handle);
    EXPECT_GT(out[0], 0);
    EXPECT_TRUE(std::isfinite(out[1]) && out[1] >= 0);
    EXPECT_GT(out[2], 0);  // the effluent's nitrate
    const std::filesystem::path influentFile = folder / "00102001.fl5";
    EXPECT_TRUE(Stamps(influentFile).empty());

    // Eight quarter-hour steps reach the end of the two hours.
    const double more[1] = {0.12};
    int32_t over = 1;
    for (int step = 0; step < 8; ++step) {
        ASSERT_EQ(velda_run_over(handle, &over), VELDA_OK);
        EXPECT_EQ(over, 0);
        ASSERT_EQ(velda_time_step(handle, 0.25, step < 4 ? inflow : more, 1, out, 3), VELDA_OK)
            << "step " << step << ": " << velda_last_message(handle);
    }
    EXPECT_NEAR(out[0], 0.12, 1e-6);
    ASSERT_EQ(velda_run_over(handle, &over), VELDA_OK);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(velda_time_step(handle, 0.25, more, 1, out, 3), VELDA_RUN_IS_OVER);
    // Once run, the start no longer moves.
    EXPECT_EQ(velda_init_val(handle, kStart, inflow, 1, out, 3), VELDA_RUN_FAILED);

    ASSERT_EQ(velda_close_run(handle, 0), VELDA_OK) << velda_last_message(handle);
    // Saved, the influent stream's file takes its name: hour 0 and every quarter
    // hour, 360 m3/h for the first hour and 432 after.
    const auto lines = ResultsLines(influentFile);
    ASSERT_EQ(lines.size(), 9u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_DOUBLE_EQ(lines[i][0], 0.25 * i);
        if (i > 0) {
            EXPECT_NEAR(lines[i][1], i <= 4 ? 360.0 : 432.0, 0.01) << i;
        }
    }
    EXPECT_NE(RunRow(folder / "SAMPLE.MDB", 2), "");
}

// An output label that names no stream is refused at its line before anything runs: no run
// is made, and the same handle then prepares the run from the definition put right.
TEST_F(CouplingDefinitionApiTest, AnOutputThatNothingGivesIsRefusedAndNoRunIsMade)
{
    ASSERT_NE(handle, nullptr);
    std::string text = kDefinition;
    const std::size_t at = text.find("'NITRATE', 'Effluent'");
    text.replace(at, std::string("'NITRATE', 'Effluent'").size(), "'NITRATE', 'Efluent'");
    testing::WriteFile(folder / "definition.txt", text);
    int32_t inputs = 0, outputs = 0;
    EXPECT_EQ(velda_initialize(handle, (folder / "definition.txt").c_str(), "plant", &inputs, &outputs),
              VELDA_RUN_FAILED);
    const std::string line =
        std::to_string(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1);
    EXPECT_NE(std::string(velda_last_message(handle))
                  .find("definition.txt, line " + line +
                        ": The output \"NO3_EFF\" names \"Efluent\", which is no unit or stream of the works."),
              std::string::npos)
        << velda_last_message(handle);
    EXPECT_EQ(RunRow(folder / "SAMPLE.MDB", 2), "");
    testing::WriteFile(folder / "definition.txt", kDefinition);
    Initialize();
}

TEST_F(CouplingDefinitionApiTest, AStepOfChangedLengthStampsTheResultsRight)
{
    Initialize();
    const double inflow[1] = {0.1};
    double out[3];
    ASSERT_EQ(velda_init_val(handle, kStart, inflow, 1, out, 3), VELDA_OK) << velda_last_message(handle);
    // A long step after short ones: the run is not over at 1.5 h of its 2 h.
    int32_t over = 1;
    for (double dt : {0.25, 0.25, 1.0}) {
        ASSERT_EQ(velda_time_step(handle, dt, inflow, 1, out, 3), VELDA_OK) << velda_last_message(handle);
        ASSERT_EQ(velda_run_over(handle, &over), VELDA_OK);
        EXPECT_EQ(over, 0);
    }
    ASSERT_EQ(velda_time_step(handle, 0.5, inflow, 1, out, 3), VELDA_OK) << velda_last_message(handle);
    double hours = 0;
    ASSERT_EQ(velda_elapsed_hours(handle, &hours), VELDA_OK);
    EXPECT_DOUBLE_EQ(hours, 2.0);
    ASSERT_EQ(velda_run_over(handle, &over), VELDA_OK);
    EXPECT_EQ(over, 1);
    // Every results file of the run, the streams' and the units', is stamped
    // with the sum of the steps, not the count times the last step; the hour's
    // step is the run's own quarter hours, each with its row.
    const std::vector<double> expected{0, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2.0};
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("00102", 0) != 0)
            continue;
        ++files;
        std::vector<double> stamps = Stamps(entry.path());
        // A unit with several stages writes a line per stage at each time.
        stamps.erase(std::unique(stamps.begin(), stamps.end()), stamps.end());
        EXPECT_EQ(stamps, expected) << name;
    }
    EXPECT_GT(files, 1);
    // Saved, the run ends where the steps reached: two hours after its start.
    ASSERT_EQ(velda_close_run(handle, 0), VELDA_OK) << velda_last_message(handle);
    SQLite::Database db((folder / "SAMPLE.MDB").string(), SQLite::OPEN_READONLY);
    SQLite::Statement query(db, "SELECT EndTime, Finished FROM Run WHERE WorksID = 1 AND ID = 2");
    ASSERT_TRUE(query.executeStep());
    EXPECT_EQ(query.getColumn(0).getString(), "2026-01-01 02:00:00");
    EXPECT_EQ(query.getColumn(1).getInt(), -1);
}

TEST_F(CouplingDefinitionApiTest, AFinishedRunSetAgainStepsFromItsStartAndNoSaveKeepsItAsStored)
{
    ASSERT_NE(handle, nullptr);
    const std::filesystem::path database = folder / "SAMPLE.MDB";
    const std::string stored = RunRow(database, 3);  // finished, 150 days of 24 h
    // The switches may come before anything is open; no box ever waits.
    EXPECT_EQ(velda_run_hidden(handle, 1), VELDA_OK);
    EXPECT_EQ(velda_enable_debug(handle, 1), VELDA_OK);
    EXPECT_EQ(velda_no_save(handle, 1), VELDA_OK);
    ASSERT_EQ(velda_set_database(handle, database.c_str()), VELDA_OK);
    ASSERT_EQ(velda_set_works(handle, 1), VELDA_OK);
    const std::string before = ReadText(database);
    ASSERT_EQ(velda_set_run(handle, 3), VELDA_OK) << velda_last_message(handle);
    const velda_exchange_item outputs[] = {{"Effluent", "NH3", 1, 0}};
    ASSERT_EQ(velda_set_outputs(handle, outputs, 1), VELDA_OK);
    int32_t over = 1;
    ASSERT_EQ(velda_run_over(handle, &over), VELDA_OK);
    EXPECT_EQ(over, 0);
    double out[1];
    for (int day = 0; day < 2; ++day)
        ASSERT_EQ(velda_step(handle, 24, nullptr, 0, out, 1), VELDA_OK) << velda_last_message(handle);
    double hours = 0;
    ASSERT_EQ(velda_elapsed_hours(handle, &hours), VELDA_OK);
    EXPECT_DOUBLE_EQ(hours, 48);
    // From its start: the stream files begin again at hour 0.
    EXPECT_EQ(Stamps(folder / "00103001.fl5.part"), (std::vector<double>{0, 24, 48}));

    // Closing asks to save, but no save is set: the stored run is as it was.
    ASSERT_EQ(velda_close_run(handle, 0), VELDA_OK) << velda_last_message(handle);
    EXPECT_EQ(RunRow(database, 3), stored);
    EXPECT_TRUE(ReadText(database) == before);
    EXPECT_EQ(velda_no_save(nullptr, 0), VELDA_BAD_HANDLE);
}

// Definition and project files that cannot be used: each call answers its
// failure with a message, prepares nothing, and leaves the works database as
// it was, also when a run had been prepared by an earlier call.
TEST_F(CouplingDefinitionApiTest, BadFilesPrepareNothingAndLeaveTheStoredWorks)
{
    ASSERT_NE(handle, nullptr);
    const std::filesystem::path database = folder / "SAMPLE.MDB";
    std::filesystem::create_directory(folder / "folder.txt");
    std::filesystem::create_directory(folder / "folder.pfs");
    std::string inputToNothing = kDefinition;
    inputToNothing.replace(inputToNothing.find("STREAM = 'Influent'"), 19, "STREAM = 'Nowhere'");
    testing::WriteFile(folder / "nowhere.txt", inputToNothing);
    std::string missingDatabase = kPfs;
    missingDatabase.replace(missingDatabase.find("SAMPLE.MDB"), 10, "NONE.MDB");
    testing::WriteFile(folder / "nodb.pfs", missingDatabase);
    std::string missingWorks = kPfs;
    missingWorks.replace(missingWorks.find("WORK_ID = 1"), 11, "WORK_ID = 9");
    testing::WriteFile(folder / "noworks.pfs", missingWorks);
    testing::WriteFile(folder / "garbage.pfs", "\x01\x02 not a project file\n");
    testing::WriteFile(folder / "cut.pfs", std::string(kPfs).substr(0, std::string(kPfs).find("RUN_ID")));
    auto naming = [&](const char* pfs) {
        std::string text = "[PLANT]\n   PFS = 'VELDA', '";
        text += pfs;
        text += "'\nEndSect\n";
        const std::filesystem::path file = folder / (std::string(pfs) + ".txt");
        testing::WriteFile(file, text);
        return file.string();
    };
    struct Case {
        const char* what;
        std::string definition;
        int32_t status;
    };
    const Case cases[] = {
        {"a definition file that is a folder", (folder / "folder.txt").string(), VELDA_NO_DEFINITION},
        {"a project file that is a folder", naming("folder.pfs"), VELDA_RUN_FAILED},
        {"a project file of other bytes", naming("garbage.pfs"), VELDA_RUN_FAILED},
        {"a project file cut short", naming("cut.pfs"), VELDA_RUN_FAILED},
        {"an absent works database", naming("nodb.pfs"), VELDA_RUN_FAILED},
        {"an absent works", naming("noworks.pfs"), VELDA_RUN_FAILED},
        {"an input that reaches nothing", (folder / "nowhere.txt").string(), VELDA_RUN_FAILED},
    };
    const std::string stored = ReadText(database);
    int32_t inputs = 7, outputs = 7;
    for (bool prepared : {false, true}) {
        for (const Case& c : cases) {
            if (prepared)
                Initialize();
            // Over a prepared run the file is not even read: that run stays the handle's.
            EXPECT_EQ(velda_initialize(handle, c.definition.c_str(), "plant", &inputs, &outputs),
                      prepared ? VELDA_RUN_IS_OPEN : c.status)
                << c.what << ": " << velda_last_message(handle);
            EXPECT_STRNE(velda_last_message(handle), "") << c.what;
            if (prepared) {
                EXPECT_EQ(velda_close_run(handle, -100), VELDA_OK) << c.what << ": " << velda_last_message(handle);
            } else {
                EXPECT_NE(velda_time_step(handle, 0.25, nullptr, 0, nullptr, 0), VELDA_OK) << c.what;
                EXPECT_EQ(velda_close_run(handle, 0), VELDA_NO_RUN) << c.what;
            }
            EXPECT_EQ(RunRow(database, 2), "") << c.what;
        }
    }
    EXPECT_TRUE(ReadText(database) == stored);
    Initialize();
}

}  // namespace
}  // namespace velda::frontend

namespace velda::frontend {
namespace {

// The activated-sludge tank's DO set point and KLa limit, handed in through a definition
// file and through records: every coupling call takes the names that the tank's own
// setter takes, and the saved run holds the values handed in. A definition file's
// inputs, like the number form of the records' step, are set at stage 1 whatever stage
// their item names; the text form and the reads take each record's own stage.
const char* const kTankInputs = R"([Plant]
   PFS = 'VELDA', 'run.pfs'
   [INPUT_LABEL]
      LABEL = 'DO5'
      [CONCENTRATION_VELDA]
         CONCENTRATION = 'DO_SP', 'Biological reactor', 5
      EndSect
   EndSect
   [INPUT_LABEL]
      LABEL = 'KLA5'
      [CONCENTRATION_VELDA]
         CONCENTRATION = 'kla_max', 'Biological reactor', 5
      EndSect
   EndSect
   [EXTRACTION_LABEL]
      LABEL = 'NH_EFF'
      [CONCENTRATION_VELDA]
         CONCENTRATION = 'NH3', 'Effluent', 1
      EndSect
   EndSect
EndSect
)";

// DOSetPoint and MaximumKLaOfStage of a stage of the tank in run `run`.
std::pair<double, double> StoredStage(const std::filesystem::path& database, int run, int stage)
{
    SQLite::Database db(database.string(), SQLite::OPEN_READONLY);
    SQLite::Statement query(db, "SELECT DOSetPoint, MaximumKLaOfStage FROM ActivatedSludgeDistribution "
                                "WHERE WorksID = 1 AND RunID = ? AND Stage = ?");
    query.bind(1, run);
    query.bind(2, stage);
    if (!query.executeStep())
        return {-1, -1};
    return {query.getColumn(0).getDouble(), query.getColumn(1).getDouble()};
}

TEST_F(CouplingDefinitionApiTest, ATanksSetPointAndKlaLimitReachItThroughEveryCall)
{
    ASSERT_NE(handle, nullptr);
    testing::WriteFile(folder / "tank.txt", kTankInputs);
    {
        // Stages 1 and 5 under PI DO control, which reads the set point handed in.
        SQLite::Database db((folder / "SAMPLE.MDB").string(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE ActivatedSludgeDistribution SET Controller = 4 WHERE "
                "WorksID = 1 AND RunID = 1 AND Stage IN (1, 5)");
    }
    int32_t inputs = 0, outputs = 0;
    ASSERT_EQ(velda_initialize(handle, (folder / "tank.txt").c_str(), "plant", &inputs, &outputs), VELDA_OK)
        << velda_last_message(handle);
    ASSERT_EQ(inputs, 2);
    const double values[2] = {1.7, 8.5};
    double out[1] = {0};
    ASSERT_EQ(velda_init_val(handle, kStart, values, 2, out, 1), VELDA_OK) << velda_last_message(handle);
    for (int step = 0; step < 2; ++step)
        ASSERT_EQ(velda_time_step(handle, 0.25, values, 2, out, 1), VELDA_OK) << velda_last_message(handle);
    ASSERT_EQ(velda_close_run(handle, 0), VELDA_OK) << velda_last_message(handle);
    // The definition names stage 5: that stage takes the values, stage 1 stays as
    // the base run left it.
    const std::filesystem::path database = folder / "SAMPLE.MDB";
    const auto [setPoint, kla] = StoredStage(database, 2, 5);
    EXPECT_FLOAT_EQ(setPoint, 1.7f);
    EXPECT_FLOAT_EQ(kla, 8.5f);
    EXPECT_EQ(StoredStage(database, 2, 1), StoredStage(database, 1, 1)) << "stage 1 as the base run left it";
    const double setPoint1 = StoredStage(database, 1, 1).first;

    // The records: the same names are taken, one the tank's setter does not know is
    // refused with the unit and the value, and a record's current value reads back.
    velda_close(handle);
    handle = velda_open(ProgramFolder().c_str(), std::getenv("VELDA_TEST_ENGINE_DIR"));
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(velda_set_database(handle, database.c_str()), VELDA_OK);
    ASSERT_EQ(velda_set_works(handle, 1), VELDA_OK);
    ASSERT_EQ(velda_set_run(handle, 2), VELDA_OK) << velda_last_message(handle);
    const velda_exchange_item wrong[] = {{"Biological reactor", "DO_SETPOINT_X", 5, 0}};
    EXPECT_EQ(velda_set_inputs(handle, wrong, 1), VELDA_NAME_NOT_FOUND);
    EXPECT_EQ(std::string(velda_last_message(handle))
                  .rfind("Problem with Biological reactor DO_SETPOINT_X: "
                         "Biological reactor takes no value named DO_SETPOINT_X; "
                         "at stage 5 it takes DO_SP, KLA_MAX, KLA_MIN,",
                         0),
              0u)
        << velda_last_message(handle);
    const velda_exchange_item items[] = {{"Biological reactor", "DO_SP", 5, 0},
                                         {"Biological reactor", "KLA_MAX", 5, 0},
                                         {"Biological reactor", "DO_SP", 1, 0}};
    ASSERT_EQ(velda_set_inputs(handle, items, 3), VELDA_OK) << velda_last_message(handle);
    double current[3] = {0, 0, 0};
    ASSERT_EQ(velda_get_initial_values(handle, current, 3, nullptr, 0), VELDA_OK);
    EXPECT_FLOAT_EQ(current[0], 1.7f);
    EXPECT_FLOAT_EQ(current[1], 8.5f);
    EXPECT_FLOAT_EQ(current[2], static_cast<float>(setPoint1));
    // The number form sets each record's own stage too.
    const double next[3] = {2.5, 9.0, 0.5};
    ASSERT_EQ(velda_step(handle, 0.25, next, 3, nullptr, 0), VELDA_OK) << velda_last_message(handle);
    ASSERT_EQ(velda_get_initial_values(handle, current, 3, nullptr, 0), VELDA_OK);
    EXPECT_FLOAT_EQ(current[0], 2.5f);
    EXPECT_FLOAT_EQ(current[1], 9.0f);
    EXPECT_FLOAT_EQ(current[2], 0.5f);
    // The text form sets each record's own stage.
    const char* const texts[3] = {"1.25", "IGNORE", "IGNORE"};
    ASSERT_EQ(velda_step_text(handle, 0.25, texts, 3, nullptr, 0, 0), VELDA_OK) << velda_last_message(handle);
    ASSERT_EQ(velda_get_initial_values(handle, current, 3, nullptr, 0), VELDA_OK);
    EXPECT_FLOAT_EQ(current[0], 1.25f);
    EXPECT_FLOAT_EQ(current[2], 0.5f);
}

}  // namespace
}  // namespace velda::frontend
