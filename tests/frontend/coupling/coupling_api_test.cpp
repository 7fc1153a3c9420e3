// The step-wise coupling as an outside program drives it: a small client of
// the C library against a copy of the sample works and the built engine. The
// influent is both a unit and a stream; the aerated reactor's oxygen set
// point is handed in; closing with -100 leaves the stored run as it was.

#include "velda_coupling_api.h"

#include "frontend/shell/temp_folder.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>
#include <string>

namespace velda::frontend {
namespace {

std::filesystem::path ProgramFolder() { return std::getenv("VELDA_TEST_PROGRAM_FOLDER"); }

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

struct CouplingApiTest : ::testing::Test {
    CouplingApiTest()
    {
        std::filesystem::copy_file(ProgramFolder() / "samples" / "SAMPLE.MDB", folder / "SAMPLE.MDB");
        std::filesystem::copy_file(ProgramFolder() / "samples" / "bsm1_dry_weather.inf",
                                   folder / "bsm1_dry_weather.inf");
        handle = velda_open(ProgramFolder().c_str(), std::getenv("VELDA_TEST_ENGINE_DIR"));
    }
    ~CouplingApiTest() override { velda_close(handle); }

    testing::TempFolder folder;
    velda_coupling* handle = nullptr;
};

TEST_F(CouplingApiTest, AWorksThatCannotBeReadSaysWhyInItsMessage)
{
    ASSERT_NE(handle, nullptr);
    const std::filesystem::path database = folder / "SAMPLE.MDB";
    {
        SQLite::Database db(database.string(), SQLite::OPEN_READWRITE);
        db.exec("DROP TABLE Link");
    }
    ASSERT_EQ(velda_set_database(handle, database.c_str()), VELDA_OK) << velda_last_message(handle);
    EXPECT_EQ(velda_set_works(handle, 1), VELDA_NO_WORKS);
    const std::string message = velda_last_message(handle);
    // The reason itself, not a pointer to a log that nobody wrote.
    EXPECT_EQ(message.find("see the log"), std::string::npos) << message;
    EXPECT_NE(message.find("the works could not be read: "), std::string::npos) << message;
}

TEST_F(CouplingApiTest, AClientStepsTheSampleRunAndClosesItWithoutSaving)
{
    ASSERT_NE(handle, nullptr);
    const std::filesystem::path database = folder / "SAMPLE.MDB";
    const std::string storedRun = RunRow(database, 1);
    const auto current = std::filesystem::current_path();

    // Only an existing works database is opened, and the current folder stays.
    EXPECT_EQ(velda_set_database(handle, (folder / "NONE.MDB").c_str()), VELDA_NO_DATABASE);
    EXPECT_NE(std::string(velda_last_message(handle)), "");
    EXPECT_FALSE(std::filesystem::exists(folder / "NONE.MDB"));
    ASSERT_EQ(velda_set_database(handle, database.c_str()), VELDA_OK) << velda_last_message(handle);
    EXPECT_EQ(std::filesystem::current_path(), current);
    EXPECT_EQ(velda_set_works(handle, 9), VELDA_NO_WORKS);
    ASSERT_EQ(velda_set_works(handle, 1), VELDA_OK) << velda_last_message(handle);
    EXPECT_EQ(velda_set_run(handle, 99), VELDA_NO_RUN);
    ASSERT_EQ(velda_set_run(handle, 1), VELDA_OK) << velda_last_message(handle);

    // "Influent" is a unit and a stream: an output of it is the stream's.
    const velda_exchange_item outputs[] = {
        {"Influent", "COD", 1, 0}, {"Mixed liquor", "NH3", 1, 0}, {"Nowhere", "COD", 1, 0}};
    EXPECT_EQ(velda_set_outputs(handle, outputs, 3), VELDA_NAME_NOT_FOUND);
    EXPECT_STREQ(velda_last_message(handle), "Could not find Nowhere, COD in stream or process data.");
    // The refused list is not taken: no output is set yet.
    int32_t isStream = 0, position = 0;
    EXPECT_EQ(velda_output_position(handle, 0, &isStream, &position), VELDA_COUNT_MISMATCH);
    ASSERT_EQ(velda_set_outputs(handle, outputs, 2), VELDA_OK) << velda_last_message(handle);
    ASSERT_EQ(velda_output_position(handle, 0, &isStream, &position), VELDA_OK);
    EXPECT_EQ(isStream, 1);
    EXPECT_GT(position, 0);
    // "@@" before a name finds the unit.
    const velda_exchange_item inputs[] = {{"@@Biological reactor", "KLA_MAX", 5, 0}};
    ASSERT_EQ(velda_set_inputs(handle, inputs, 1), VELDA_OK) << velda_last_message(handle);

    double in[1] = {0}, out[2] = {0, 0};
    ASSERT_EQ(velda_get_initial_values(handle, in, 1, out, 2), VELDA_OK) << velda_last_message(handle);
    EXPECT_NE(in[0], -999);
    EXPECT_GT(out[0], 0);  // the influent's COD at the start

    int32_t over = 1;
    ASSERT_EQ(velda_run_over(handle, &over), VELDA_OK);
    EXPECT_EQ(over, 0);
    const double setPoint[1] = {1.5};
    ASSERT_EQ(velda_step(handle, 0.25, setPoint, 1, out, 2), VELDA_OK) << velda_last_message(handle);
    EXPECT_TRUE(std::isfinite(out[1]) && out[1] >= 0);
    ASSERT_EQ(velda_get_initial_values(handle, in, 1, out, 2), VELDA_OK);
    EXPECT_DOUBLE_EQ(in[0], 1.5);

    // "IGNORE" leaves the set point as it is.
    const char* ignore[] = {"ignore"};
    char first[32], second[32];
    char* texts[] = {first, second};
    ASSERT_EQ(velda_step_text(handle, 0.25, ignore, 1, texts, 2, 32), VELDA_OK) << velda_last_message(handle);
    ASSERT_EQ(velda_get_initial_values(handle, in, 1, out, 2), VELDA_OK);
    EXPECT_DOUBLE_EQ(in[0], 1.5);
    EXPECT_NEAR(std::stod(second), out[1], 1e-4 * std::fabs(out[1]) + 1e-6);
    const double ammoniaBefore = out[1];

    // Failed calls answer their own failure; the next call still works.
    EXPECT_EQ(velda_step(handle, 0.25, setPoint, 2, out, 2), VELDA_COUNT_MISMATCH);
    EXPECT_EQ(velda_step(handle, -1, setPoint, 1, out, 2), VELDA_BAD_VALUE);
    ASSERT_EQ(velda_step(handle, 0.5, setPoint, 1, out, 2), VELDA_OK) << velda_last_message(handle);
    EXPECT_NE(out[1], ammoniaBefore);  // the engine moved the works on
    double hours = 0;
    ASSERT_EQ(velda_elapsed_hours(handle, &hours), VELDA_OK);
    EXPECT_DOUBLE_EQ(hours, 1.0);  // the sum of the steps, 0.25 + 0.25 + 0.5

    ASSERT_EQ(velda_close_run(handle, -100), VELDA_OK) << velda_last_message(handle);
    EXPECT_EQ(velda_step(handle, 0.25, setPoint, 1, out, 2), VELDA_NO_RUN);
    EXPECT_EQ(RunRow(database, 1), storedRun);

    EXPECT_EQ(velda_set_works(nullptr, 1), VELDA_BAD_HANDLE);
    EXPECT_STREQ(velda_last_message(nullptr), "");
}

TEST_F(CouplingApiTest, AFinishedRunIsNotSavedOverAndNumbersOutOfRangeAreRefused)
{
    ASSERT_NE(handle, nullptr);
    const std::filesystem::path database = folder / "SAMPLE.MDB";
    ASSERT_EQ(velda_set_database(handle, database.c_str()), VELDA_OK) << velda_last_message(handle);
    // 65537 would wrap to works and run 1, and 65537 stages to stage 1.
    EXPECT_EQ(velda_set_works(handle, 65537), VELDA_NO_WORKS);
    EXPECT_NE(std::string(velda_last_message(handle)).find("65537"), std::string::npos);
    ASSERT_EQ(velda_set_works(handle, 1), VELDA_OK) << velda_last_message(handle);
    EXPECT_EQ(velda_set_run(handle, 65537), VELDA_NO_RUN);
    EXPECT_EQ(velda_set_run(handle, -1), VELDA_NO_RUN);
    {
        SQLite::Database db(database.string(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE Run SET Finished = -1 WHERE WorksID = 1 AND ID = 1");
    }
    const std::string storedRun = RunRow(database, 1);
    const std::string before = [&] {
        std::ifstream in(database, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // Refused when it is set, unless saving is off.
    EXPECT_EQ(velda_set_run(handle, 1), VELDA_RUN_IS_OVER);
    ASSERT_EQ(velda_no_save(handle, 1), VELDA_OK);
    ASSERT_EQ(velda_set_run(handle, 1), VELDA_OK) << velda_last_message(handle);
    ASSERT_EQ(velda_no_save(handle, 0), VELDA_OK);
    const velda_exchange_item wrapped[] = {{"Biological reactor", "DO_SP", 65537, 0}};
    EXPECT_EQ(velda_set_inputs(handle, wrapped, 1), VELDA_BAD_VALUE);
    EXPECT_NE(std::string(velda_last_message(handle)).find("the stage 65537 is outside"), std::string::npos)
        << velda_last_message(handle);
    double none[1] = {0};
    ASSERT_EQ(velda_set_inputs(handle, nullptr, 0), VELDA_OK) << velda_last_message(handle);
    ASSERT_EQ(velda_set_outputs(handle, nullptr, 0), VELDA_OK) << velda_last_message(handle);
    ASSERT_EQ(velda_step(handle, 0.25, none, 0, none, 0), VELDA_OK) << velda_last_message(handle);
    // The finished run stepped again is not saved over, saving turned on or not;
    // closing without a save still works.
    EXPECT_EQ(velda_close_run(handle, 0), VELDA_RUN_FAILED);
    EXPECT_NE(std::string(velda_last_message(handle)).find("was finished before"), std::string::npos)
        << velda_last_message(handle);
    EXPECT_EQ(RunRow(database, 1), storedRun);
    ASSERT_EQ(velda_close_run(handle, -100), VELDA_OK) << velda_last_message(handle);
    std::ifstream in(database, std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == before);
}

TEST_F(CouplingApiTest, BeforeTheFirstStepTheOutputsAreTheRunsStartAsItsFirstRowHoldsIt)
{
    ASSERT_NE(handle, nullptr);
    const std::filesystem::path database = folder / "SAMPLE.MDB";
    ASSERT_EQ(velda_set_database(handle, database.c_str()), VELDA_OK) << velda_last_message(handle);
    ASSERT_EQ(velda_set_works(handle, 1), VELDA_OK) << velda_last_message(handle);
    ASSERT_EQ(velda_set_run(handle, 1), VELDA_OK) << velda_last_message(handle);
    // The settler's Vesilind velocity (19.75 m/h) lies past both settling curves:
    // it has no SSVI now, and an output of it reads the missing value.
    const velda_exchange_item ssvi[] = {{"Final settler", "SSVI", 1, 0}};
    EXPECT_EQ(velda_set_outputs(handle, ssvi, 1), VELDA_OK) << velda_last_message(handle);
    double noSsvi = 0;
    ASSERT_EQ(velda_get_initial_values(handle, nullptr, 0, &noSsvi, 1), VELDA_OK) << velda_last_message(handle);
    EXPECT_EQ(noSsvi, -999);
    // The last stage's liquor is the mixed liquor that leaves it.
    const velda_exchange_item outputs[] = {{"Biological reactor", "DO", 5, 0},
                                           {"Biological reactor", "AMMONIA", 5, 0},
                                           {"Biological reactor", "NITRATE", 5, 0},
                                           {"Mixed liquor", "DO", 1, 0},
                                           {"Mixed liquor", "NH3", 1, 0},
                                           {"Mixed liquor", "NO3", 1, 0},
                                           {"Effluent", "CH4", 1, 0}};
    constexpr int n = 7;
    ASSERT_EQ(velda_set_outputs(handle, outputs, n), VELDA_OK) << velda_last_message(handle);
    double out[n] = {};
    ASSERT_EQ(velda_get_initial_values(handle, nullptr, 0, out, n), VELDA_OK) << velda_last_message(handle);
    for (int k = 0; k < 3; ++k) {
        EXPECT_GT(out[k], 0) << outputs[k].name;
        EXPECT_NEAR(out[k], out[k + 3], 1e-5 * out[k + 3]) << outputs[k].name;
    }
    // A liquid stream holds no methane fraction: no value, not a 0 that the run
    // does not hold.
    EXPECT_EQ(out[6], -999);

    // The run's own first row (0 h) of the mixed liquor holds the same start:
    // oxygen is determinand 13, ammonia 8, nitrate 9, after time, flow,
    // temperature and pH.
    double after[n] = {};
    ASSERT_EQ(velda_step(handle, 0.25, nullptr, 0, after, n), VELDA_OK) << velda_last_message(handle);
    EXPECT_EQ(after[6], -999);
    // Saved, the run keeps its results files.
    ASSERT_EQ(velda_close_run(handle, 0), VELDA_OK) << velda_last_message(handle);
    const auto lines = ResultsLines(folder / "00101003.fl5");
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines[0][0], 0);
    ASSERT_GT(lines[0].size(), 16u);
    EXPECT_NEAR(out[3], lines[0][3 + 13], 1e-5 * out[3]);
    EXPECT_NEAR(out[4], lines[0][3 + 8], 1e-5 * out[4]);
    EXPECT_NEAR(out[5], lines[0][3 + 9], 1e-5 * out[5]);
}

// The influent brings alkalinity (7 mol/m3 in its profile); the benchmark tank's model
// has none, so the run carries none below it: every stream from the tank on reads the
// missing value, not a 0 that the run does not hold, before a step and after it. A
// unit's stage gives no ALK: refused, as any value the unit does not give.
TEST_F(CouplingApiTest, AlkalinityReadsNoValueWhereTheRunCarriesNone)
{
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(velda_set_database(handle, (folder / "SAMPLE.MDB").c_str()), VELDA_OK) << velda_last_message(handle);
    ASSERT_EQ(velda_set_works(handle, 1), VELDA_OK) << velda_last_message(handle);
    ASSERT_EQ(velda_set_run(handle, 1), VELDA_OK) << velda_last_message(handle);
    const velda_exchange_item stage[] = {{"Biological reactor", "ALK", 1, 0}};
    EXPECT_EQ(velda_set_outputs(handle, stage, 1), VELDA_NAME_NOT_FOUND);
    EXPECT_NE(std::string(velda_last_message(handle)).find("gives no value named ALK"), std::string::npos)
        << velda_last_message(handle);
    const velda_exchange_item outputs[] = {{"Influent", "ALK", 1, 0},          {"Mixed liquor", "ALK", 1, 0},
                                           {"Tank waste", "ALKALINITY", 1, 0}, {"Effluent", "ALK", 1, 0},
                                           {"Return sludge", "CACO3", 1, 0},   {"Waste sludge", "ALK", 1, 0}};
    constexpr int n = 6;
    ASSERT_EQ(velda_set_outputs(handle, outputs, n), VELDA_OK) << velda_last_message(handle);
    double out[n] = {};
    ASSERT_EQ(velda_get_initial_values(handle, nullptr, 0, out, n), VELDA_OK) << velda_last_message(handle);
    for (int step = 0; step < 2; ++step) {
        EXPECT_DOUBLE_EQ(out[0], 7) << "step " << step;
        for (int k = 1; k < n; ++k)
            EXPECT_EQ(out[k], -999) << outputs[k].name << ", step " << step;
        ASSERT_EQ(velda_step(handle, 0.25, nullptr, 0, out, n), VELDA_OK) << velda_last_message(handle);
    }
    ASSERT_EQ(velda_close_run(handle, -100), VELDA_OK) << velda_last_message(handle);
}

// A divider ahead of the tank passes the influent's alkalinity on to both its outlets:
// they read the run's value; below the tank there is still none.
TEST_F(CouplingApiTest, AlkalinityReadsTheRunsValueBelowAUnitThatPassesItOn)
{
    ASSERT_NE(handle, nullptr);
    const std::filesystem::path database = folder / "SAMPLE.MDB";
    {
        SQLite::Database db(database.string(), SQLite::OPEN_READWRITE);
        db.exec(R"SQL(
UPDATE Link SET ToProcessID = 4, ToProcessInlet = 1 WHERE WorksID = 1 AND ID = 1;
INSERT INTO Link VALUES (1, 7, 'Reactor feed', 4, 1, 2, 1, 0);
INSERT INTO Link VALUES (1, 8, 'Bypass', 4, 2, 0, 0, 0);
INSERT INTO Process (WorksID, ID, ProcessTypeID, ProcessModelID, ProcessPictureID, "Index", Name, X, Y, ShowLabel, LabelFont, FontSize)
VALUES (1, 4, 10000, 1, 1, 1, 'Splitter', 160, 200, -1, 'Arial', 8);
INSERT INTO FlowDivider2 VALUES (1, 1, 'Splitter', 1, 1, 7, 8);
INSERT INTO FlowDivider2Operation VALUES (1, 1, 1, 0, 0, 0.9, 0.1);
)SQL");
    }
    ASSERT_EQ(velda_set_database(handle, database.c_str()), VELDA_OK) << velda_last_message(handle);
    ASSERT_EQ(velda_set_works(handle, 1), VELDA_OK) << velda_last_message(handle);
    ASSERT_EQ(velda_set_run(handle, 1), VELDA_OK) << velda_last_message(handle);
    const velda_exchange_item outputs[] = {{"Reactor feed", "ALK", 1, 0},
                                           {"Bypass", "ALK", 1, 0},
                                           {"Mixed liquor", "ALK", 1, 0},
                                           {"Effluent", "ALK", 1, 0}};
    constexpr int n = 4;
    ASSERT_EQ(velda_set_outputs(handle, outputs, n), VELDA_OK) << velda_last_message(handle);
    double out[n] = {};
    ASSERT_EQ(velda_step(handle, 0.25, nullptr, 0, out, n), VELDA_OK) << velda_last_message(handle);
    EXPECT_NEAR(out[0], 7, 1e-6);
    EXPECT_NEAR(out[1], 7, 1e-6);
    EXPECT_EQ(out[2], -999);
    EXPECT_EQ(out[3], -999);
    ASSERT_EQ(velda_close_run(handle, -100), VELDA_OK) << velda_last_message(handle);
}

}  // namespace
}  // namespace velda::frontend
