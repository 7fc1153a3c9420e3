// The linkable component as an OpenMI wrapper drives it: a small client of
// the C library against a copy of the sample works and the built engine. Run
// 2 is made from run 1 (from 1 January 2026, quarter-hour intervals); values
// are set on the influent and read back from its outlet stream, "Influent".

#include "velda_openmi_api.h"

#include "frontend/shell/temp_folder.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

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

// 1 January 2026 as a modified Julian date, and a quarter of an hour in days.
constexpr double kStart = 46023 + 15018;
constexpr double kStep = 0.25 / 24;

struct OpenMIApiTest : ::testing::Test {
    OpenMIApiTest()
    {
        std::filesystem::copy_file(ProgramFolder() / "samples" / "SAMPLE.MDB", database);
        std::filesystem::copy_file(ProgramFolder() / "samples" / "bsm1_dry_weather.inf",
                                   folder / "bsm1_dry_weather.inf");
        handle = velda_omi_open(ProgramFolder().c_str(), std::getenv("VELDA_TEST_ENGINE_DIR"));
    }
    ~OpenMIApiTest() override { velda_omi_close(handle); }

    int32_t Initialize() { return velda_omi_initialize(handle, database.c_str(), 1, 2, 1, 0, 0, "Coupled by OpenMI"); }
    // Fetches every item of the kind; the index of the first with that
    // quantity and element, -1 when none.
    int32_t Find(bool input, const std::string& quantity, const std::string& element)
    {
        int32_t count = 0;
        EXPECT_EQ(input ? velda_omi_input_item_count(handle, &count) : velda_omi_output_item_count(handle, &count),
                  VELDA_OK);
        int32_t found = -1;
        for (int32_t i = 0; i < count; ++i) {
            velda_omi_exchange_item item;
            EXPECT_EQ(input ? velda_omi_input_item(handle, i, &item) : velda_omi_output_item(handle, i, &item),
                      VELDA_OK);
            if (found < 0 && quantity == item.quantity.id && element == item.element.id)
                found = i;
        }
        return found;
    }
    // The single value of an output item, -1e9 when none came back.
    double Value(const char* quantity, const char* element)
    {
        double value = -1e9;
        int32_t count = 0;
        EXPECT_EQ(velda_omi_get_values(handle, quantity, element, &value, 1, &count), VELDA_OK)
            << velda_omi_last_message(handle);
        EXPECT_EQ(count, 1);
        return value;
    }
    int32_t Set(const char* quantity, const char* element, double value)
    {
        return velda_omi_set_values(handle, quantity, element, &value, 1);
    }

    testing::TempFolder folder;
    std::filesystem::path database = folder / "SAMPLE.MDB";
    velda_omi* handle = nullptr;
};

TEST_F(OpenMIApiTest, TheComponentStepsARunMadeFromTheBaseRun)
{
    ASSERT_NE(handle, nullptr);
    double time = 0;
    EXPECT_EQ(velda_omi_perform_time_step(handle), VELDA_NO_RUN);
    EXPECT_EQ(velda_omi_input_time(handle, &time), VELDA_NO_RUN);
    EXPECT_EQ(velda_omi_initialize(handle, (folder / "NONE.MDB").c_str(), 1, 2, 1, 0, 0, "x"), VELDA_NO_DATABASE);
    EXPECT_FALSE(std::filesystem::exists(folder / "NONE.MDB"));
    ASSERT_EQ(Initialize(), VELDA_OK) << velda_omi_last_message(handle);

    velda_omi_time_span span;
    ASSERT_EQ(velda_omi_time_horizon(handle, &span), VELDA_OK);
    EXPECT_DOUBLE_EQ(span.start, kStart);
    EXPECT_DOUBLE_EQ(span.finish, kStart + 28);
    char text[64];
    ASSERT_EQ(velda_omi_model_id(handle, text, sizeof text), VELDA_OK);
    EXPECT_STREQ(text, "Works_1:_Run_2");  // every blank is "_"
    EXPECT_EQ(velda_omi_model_id(handle, text, 5), VELDA_BUFFER_TOO_SMALL);
    ASSERT_EQ(velda_omi_component_id(handle, text, sizeof text), VELDA_OK);
    EXPECT_STREQ(text, "Zem_VELDA");

    // Before the output count was asked no value comes back.
    double value = 7;
    int32_t count = 5;
    EXPECT_EQ(velda_omi_get_values(handle, "Q", "Influent", &value, 1, &count), VELDA_NAME_NOT_FOUND);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(value, 7);

    // One influent with 29 quantities; the reactor's five stages and the
    // settler's ten layers come before the streams.
    int32_t inputs = 0, outputs = 0;
    ASSERT_EQ(velda_omi_input_item_count(handle, &inputs), VELDA_OK);
    EXPECT_EQ(inputs, 29);
    ASSERT_EQ(velda_omi_output_item_count(handle, &outputs), VELDA_OK);
    velda_omi_exchange_item item;
    ASSERT_EQ(velda_omi_output_item(handle, 0, &item), VELDA_OK);
    EXPECT_STREQ(item.element.id, "Biological reactor: Stage 1");
    EXPECT_STREQ(item.quantity.id, "SS");
    ASSERT_EQ(velda_omi_output_item(handle, 54, &item), VELDA_OK);
    EXPECT_STREQ(item.element.id, "Final settler: Stage 10");
    EXPECT_EQ(velda_omi_output_item(handle, outputs, &item), VELDA_COUNT_MISMATCH);
    EXPECT_EQ((outputs - 55) % 29, 0);

    // The input time is the start at first, then the end of the next interval.
    ASSERT_EQ(velda_omi_input_time(handle, &time), VELDA_OK);
    EXPECT_DOUBLE_EQ(time, kStart);
    ASSERT_EQ(velda_omi_input_time(handle, &time), VELDA_OK);
    EXPECT_DOUBLE_EQ(time, kStart + kStep);
    double current = 0, earliest = 0;
    ASSERT_EQ(velda_omi_current_time(handle, &current), VELDA_OK);
    ASSERT_EQ(velda_omi_earliest_needed_time(handle, &earliest), VELDA_OK);
    EXPECT_DOUBLE_EQ(current, kStart);
    EXPECT_EQ(current, earliest);

    // A value for an item never fetched changes nothing.
    EXPECT_EQ(Set("Q", "Influent", 0.3), VELDA_NAME_NOT_FOUND);
    ASSERT_GE(Find(false, "Q", "Influent"), 55);
    ASSERT_EQ(velda_omi_perform_time_step(handle), VELDA_OK) << velda_omi_last_message(handle);
    EXPECT_GT(std::fabs(Value("Q", "Influent") - 0.3), 0.01);
    ASSERT_EQ(velda_omi_current_time(handle, &current), VELDA_OK);
    ASSERT_EQ(velda_omi_earliest_needed_time(handle, &earliest), VELDA_OK);
    EXPECT_NEAR(current, kStart + kStep, 1e-9);
    EXPECT_EQ(current, earliest);
    ASSERT_EQ(velda_omi_input_time(handle, &time), VELDA_OK);
    EXPECT_NEAR(time, kStart + 2 * kStep, 1e-9);

    // Fetched, the items take their values: 0.3 m3/s, and 250 and 50 mg/l of
    // soluble degradable and inert COD (wholly soluble) give sCOD 0.3 kg/m3.
    velda_omi_constants constants{};
    constants.sol_ss = constants.sol_si = 1;
    ASSERT_EQ(velda_omi_set_constants(handle, &constants), VELDA_OK);
    ASSERT_EQ(Find(true, "Q", "Influent"), 0);
    ASSERT_EQ(Set("q", "INFLUENT", 0.3), VELDA_OK);  // ignoring case
    ASSERT_EQ(Set("SS", "Influent", 0.25), VELDA_OK);
    ASSERT_EQ(Set("SI", "Influent", 0.05), VELDA_OK);
    ASSERT_EQ(Set("T", "Influent", 288.15), VELDA_OK);
    EXPECT_EQ(velda_omi_set_values(handle, "SS", "Influent", nullptr, 0), VELDA_BAD_VALUE);
    ASSERT_EQ(velda_omi_perform_time_step(handle), VELDA_OK) << velda_omi_last_message(handle);
    EXPECT_NEAR(Value("Q", "Influent"), 0.3, 1e-6);
    EXPECT_NEAR(Value("sCOD", "Influent"), 0.3, 1e-6);
    EXPECT_NEAR(Value("SS", "Influent"), 0.25, 1e-6);
    EXPECT_NEAR(Value("T", "Influent"), 288.15, 1e-4);  // 15 °C
    const double reactor = Value("SNH", "Biological reactor: Stage 5");
    EXPECT_GE(reactor, 0);
    EXPECT_LT(reactor, 0.1);  // kg/m3, not mg/l
    const double settled = Value("TSS", "Final settler: Stage 10");
    EXPECT_GT(settled, 0);
    EXPECT_LT(settled, 50);

    // Finished, the run is stored as run 2 and finished; disposed, nothing is
    // open.
    ASSERT_EQ(velda_omi_finish(handle), VELDA_OK) << velda_omi_last_message(handle);
    EXPECT_EQ(velda_omi_perform_time_step(handle), VELDA_RUN_IS_OVER);
    ASSERT_EQ(velda_omi_dispose(handle), VELDA_OK);
    EXPECT_EQ(velda_omi_current_time(handle, &time), VELDA_NO_RUN);
    {
        SQLite::Database db(database.string(), SQLite::OPEN_READONLY);
        SQLite::Statement run(db, "SELECT Name, Finished FROM Run WHERE WorksID = 1 AND ID = 2");
        ASSERT_TRUE(run.executeStep());
        EXPECT_EQ(run.getColumn(0).getString(), "Coupled by OpenMI");
        EXPECT_NE(run.getColumn(1).getInt(), 0);
    }

    // Initialised again, the stored run 2 is not taken over: the new run gets
    // a free ID, and the items are to be counted and fetched again.
    ASSERT_EQ(Initialize(), VELDA_OK) << velda_omi_last_message(handle);
    ASSERT_EQ(velda_omi_model_id(handle, text, sizeof text), VELDA_OK);
    EXPECT_STRNE(text, "Works_1:_Run_2");
    EXPECT_EQ(velda_omi_get_values(handle, "Q", "Influent", &value, 1, &count), VELDA_NAME_NOT_FOUND);
    EXPECT_EQ(velda_omi_perform_time_step(nullptr), VELDA_BAD_HANDLE);
}

// The first line of a results file, its numbers in order.
std::vector<double> FirstResultsLine(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::getline(in, line);
    for (char& c : line)
        if (c == ',')
            c = ' ';
    std::istringstream tokens(line);
    std::vector<double> values;
    for (double v; tokens >> v;)
        values.push_back(v);
    return values;
}

// A base run that ends at 02:45 makes a run of 2.75 h: its horizon says so and its
// steps go on to it, eleven quarter hours, and no further.
TEST_F(OpenMIApiTest, TheStepsGoOnToAnEndOffTheWholeHour)
{
    {
        SQLite::Database db(database.string(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE Run SET EndTime = '2026-01-01 02:45:00' WHERE WorksID = 1 AND ID = 1");
    }
    ASSERT_EQ(Initialize(), VELDA_OK) << velda_omi_last_message(handle);
    velda_omi_time_span span{};
    ASSERT_EQ(velda_omi_time_horizon(handle, &span), VELDA_OK) << velda_omi_last_message(handle);
    EXPECT_NEAR(span.finish - span.start, 11 * kStep, 1e-9);
    int steps = 0;
    while (velda_omi_perform_time_step(handle) == VELDA_OK && steps < 20)
        ++steps;
    EXPECT_EQ(steps, 11);
    double now = 0;
    ASSERT_EQ(velda_omi_current_time(handle, &now), VELDA_OK) << velda_omi_last_message(handle);
    EXPECT_NEAR(now - kStart, 11 * kStep, 1e-9);
    ASSERT_EQ(velda_omi_finish(handle), VELDA_OK) << velda_omi_last_message(handle);
    SQLite::Database db(database.string());
    SQLite::Statement row(db, "SELECT Finished, EndTime FROM Run WHERE WorksID = 1 AND ID = 2");
    ASSERT_TRUE(row.executeStep());
    EXPECT_EQ(row.getColumn(0).getInt(), -1);
    EXPECT_EQ(row.getColumn(1).getString(), "2026-01-01 02:45:00");
}

TEST_F(OpenMIApiTest, BeforeTheFirstStepTheItemsReadTheRunsStartAsItsFirstRowHoldsIt)
{
    ASSERT_EQ(Initialize(), VELDA_OK) << velda_omi_last_message(handle);
    ASSERT_GE(Find(false, "XH", "Biological reactor: Stage 5"), 0);
    // The last stage's liquor is the mixed liquor that leaves it (kg/m3).
    const double stage[] = {Value("SO2", "Biological reactor: Stage 5"), Value("SNH", "Biological reactor: Stage 5"),
                            Value("XH", "Biological reactor: Stage 5")};
    const double liquor[] = {Value("SO2", "Mixed liquor"), Value("SNH", "Mixed liquor")};
    // Run 1's initial states hold 2.55 kg/m3 of heterotrophs in the last stage.
    EXPECT_NEAR(stage[2], 2.55, 0.05);
    for (int k = 0; k < 2; ++k) {
        EXPECT_GT(stage[k], 0) << k;
        EXPECT_NEAR(stage[k], liquor[k], 1e-5 * liquor[k]) << k;
    }
    ASSERT_EQ(velda_omi_perform_time_step(handle), VELDA_OK) << velda_omi_last_message(handle);
    ASSERT_EQ(velda_omi_finish(handle), VELDA_OK) << velda_omi_last_message(handle);
    // Run 2's first row (0 h) of the mixed liquor, in g/m3: oxygen is
    // determinand 13 and ammonia 8, after time, flow, temperature and pH.
    const std::vector<double> first = FirstResultsLine(folder / "00102003.fl5");
    ASSERT_GT(first.size(), 16u);
    EXPECT_EQ(first[0], 0);
    EXPECT_NEAR(liquor[0] * 1000, first[3 + 13], 1e-5 * first[3 + 13]);
    EXPECT_NEAR(liquor[1] * 1000, first[3 + 8], 1e-5 * first[3 + 8]);
}

TEST_F(OpenMIApiTest, ACodSetScalesItsPartsInTheirProportionsWhateverTheFractions)
{
    ASSERT_EQ(Initialize(), VELDA_OK) << velda_omi_last_message(handle);
    ASSERT_EQ(Find(true, "COD", "Influent"), 1);
    for (const char* quantity : {"SS", "SI", "XS", "XI", "SA", "COD"})
        ASSERT_GE(Find(false, quantity, "Influent"), 0) << quantity;
    ASSERT_EQ(velda_omi_perform_time_step(handle), VELDA_OK) << velda_omi_last_message(handle);
    // The fractions still 0 split nothing: COD is S_S + S_I + X_S + X_I, and a COD set
    // keeps their proportions (SA, no part of it, keeps the profile's 0).
    const double cod = Value("COD", "Influent");
    std::vector<double> parts;
    for (const char* quantity : {"SS", "SI", "XS", "XI"})
        parts.push_back(Value(quantity, "Influent"));
    ASSERT_NEAR(parts[0] + parts[1] + parts[2] + parts[3], cod, 1e-6 * cod);
    ASSERT_EQ(Set("COD", "Influent", 0.5), VELDA_OK) << velda_omi_last_message(handle);
    ASSERT_EQ(velda_omi_perform_time_step(handle), VELDA_OK) << velda_omi_last_message(handle);
    int i = 0;
    for (const char* quantity : {"SS", "SI", "XS", "XI"}) {
        const double expected = parts[static_cast<std::size_t>(i++)] * 0.5 / cod;
        EXPECT_NEAR(Value(quantity, "Influent"), expected, 1e-6 * expected) << quantity;
    }
    EXPECT_EQ(Value("SA", "Influent"), 0);
    EXPECT_NEAR(Value("COD", "Influent"), 0.5, 1e-6);
}

TEST_F(OpenMIApiTest, AMissingUnitValueReachesTheClientAsTheMissingValue)
{
    // The reactor on model 24, which has no alkalinity of its own.
    {
        SQLite::Database db(database.string(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE Process SET ProcessModelID = 24 WHERE WorksID = 1 AND "
                "Name = 'Biological reactor'");
        db.exec("UPDATE ActivatedSludge SET Model = 24 WHERE WorksID = 1");
    }
    ASSERT_EQ(Initialize(), VELDA_OK) << velda_omi_last_message(handle);
    double missing = 0;
    ASSERT_EQ(velda_omi_missing_value(handle, &missing), VELDA_OK);
    EXPECT_EQ(missing, -999);
    const int32_t alk = Find(false, "ALK", "Biological reactor: Stage 1");
    ASSERT_EQ(alk, 10);
    velda_omi_exchange_item item, salk;
    ASSERT_EQ(velda_omi_output_item(handle, alk, &item), VELDA_OK);
    ASSERT_EQ(velda_omi_output_item(handle, Find(false, "SALK", "Influent"), &salk), VELDA_OK);
    // One unit text and one dimension for alkalinity, whoever gives it.
    EXPECT_STREQ(item.quantity.unit.id, salk.quantity.unit.id);
    for (int d = 0; d < VELDA_OMI_BASE_DIMENSIONS; ++d)
        EXPECT_EQ(item.quantity.dimension.power[d], salk.quantity.dimension.power[d]) << d;
    EXPECT_EQ(Value("ALK", "Biological reactor: Stage 1"), -999);
}

TEST_F(OpenMIApiTest, WhatStandsAtADatabasesNameIsSaid)
{
    // A folder or a FIFO at the name is no missing file: the message says what is there.
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(::mkfifo((folder / "pipe.mdb").c_str(), 0600), 0);
    struct Case {
        std::filesystem::path file;
        const char* why;
    };
    for (const Case& c :
         {Case{folder / "pipe.mdb", "is a special file (a FIFO, a device or a socket)"},
          Case{folder.path(), "is a folder, not a database file"}, Case{folder / "none.mdb", "does not exist"}}) {
        EXPECT_EQ(velda_omi_initialize(handle, c.file.c_str(), 1, 2, 1, 0, 0, "x"), VELDA_NO_DATABASE);
        EXPECT_NE(std::string(velda_omi_last_message(handle)).find(c.why), std::string::npos)
            << velda_omi_last_message(handle);
    }
}

// A run stopped at 2 h (finished there and saved) and a warm start from it: the warm
// start begins at its end states, but its influent is the profile's again from hour 0,
// as the stop message, the New run dialog and the README say, not the profile at 2 h.
TEST_F(OpenMIApiTest, AWarmStartFromAStoppedRunReadsItsProfileFromHourZero)
{
    ASSERT_EQ(Initialize(), VELDA_OK) << velda_omi_last_message(handle);
    ASSERT_GE(Find(false, "Q", "Influent"), 0);
    const double atZero = Value("Q", "Influent");
    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(velda_omi_perform_time_step(handle), VELDA_OK) << velda_omi_last_message(handle);
    const double atTwo = Value("Q", "Influent");
    ASSERT_EQ(velda_omi_finish(handle), VELDA_OK) << velda_omi_last_message(handle);
    ASSERT_GT(std::fabs(atTwo - atZero), 1e-3 * atZero);  // the dry-weather profile moves in 2 h

    for (int32_t condition : {1, 2}) {
        SCOPED_TRACE(condition);
        ASSERT_EQ(velda_omi_initialize(handle, database.c_str(), 1, 4, 2, condition, 1, "Warm"), VELDA_OK)
            << velda_omi_last_message(handle);
        ASSERT_GE(Find(false, "Q", "Influent"), 0);
        ASSERT_EQ(velda_omi_perform_time_step(handle), VELDA_OK) << velda_omi_last_message(handle);
        const double warm = Value("Q", "Influent");
        ASSERT_EQ(velda_omi_dispose(handle), VELDA_OK) << velda_omi_last_message(handle);
        ASSERT_EQ(velda_omi_initialize(handle, database.c_str(), 1, 5, 1, 0, 1, "Cold"), VELDA_OK)
            << velda_omi_last_message(handle);
        ASSERT_GE(Find(false, "Q", "Influent"), 0);
        ASSERT_EQ(velda_omi_perform_time_step(handle), VELDA_OK) << velda_omi_last_message(handle);
        EXPECT_EQ(warm, Value("Q", "Influent"));
        ASSERT_EQ(velda_omi_dispose(handle), VELDA_OK) << velda_omi_last_message(handle);
    }
}

// A run stepped and not finished is never dropped by another initialisation: it is refused
// with why, and the run goes on from where it stood and is saved as stepped.
TEST_F(OpenMIApiTest, AnInitializeWhileARunIsOpenIsRefusedAndTheRunGoesOn)
{
    ASSERT_EQ(Initialize(), VELDA_OK) << velda_omi_last_message(handle);
    ASSERT_GE(Find(false, "Q", "Influent"), 0);
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(velda_omi_perform_time_step(handle), VELDA_OK) << velda_omi_last_message(handle);
    const double flow = Value("Q", "Influent");
    for (const int32_t run : {2, 6}) {
        EXPECT_EQ(velda_omi_initialize(handle, database.c_str(), 1, run, 1, 0, 1, "Again"), VELDA_RUN_IS_OPEN);
        const std::string message = velda_omi_last_message(handle);
        EXPECT_NE(message.find("Run 2 is open (at 0.5 h) and not finished"), std::string::npos) << message;
        EXPECT_NE(message.find("stays as it was"), std::string::npos) << message;
    }
    double now = 0;
    ASSERT_EQ(velda_omi_current_time(handle, &now), VELDA_OK);
    EXPECT_NEAR(now, kStart + 2 * kStep, 1e-9);
    EXPECT_EQ(Value("Q", "Influent"), flow);
    ASSERT_EQ(velda_omi_perform_time_step(handle), VELDA_OK) << velda_omi_last_message(handle);
    ASSERT_EQ(velda_omi_finish(handle), VELDA_OK) << velda_omi_last_message(handle);
    SQLite::Database db(database.string());
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM Run WHERE ID = 6").getInt(), 0);
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM Run WHERE ID = 2 AND Finished <> 0").getInt(), 1);
    // After a finish the component takes another initialisation.
    EXPECT_EQ(velda_omi_initialize(handle, database.c_str(), 1, 6, 1, 0, 1, "Next"), VELDA_OK)
        << velda_omi_last_message(handle);
}

TEST_F(OpenMIApiTest, IdsThatNameNoRunAreRefusedBeforeAnythingIsOpened)
{
    ASSERT_NE(handle, nullptr);
    auto runs = [this] {
        SQLite::Database db(database.string());
        return db.execAndGet("SELECT COUNT(*) FROM Run").getInt();
    };
    const int before = runs();
    struct Case {
        int32_t works, run, base, status;
    };
    const Case cases[] = {{1, 0, 1, VELDA_NO_RUN},   {1, -5, 1, VELDA_NO_RUN},     {1, 32768, 1, VELDA_NO_RUN},
                          {1, 2, 0, VELDA_NO_RUN},   {1, 2, -5, VELDA_NO_RUN},     {1, 2, 32768, VELDA_NO_RUN},
                          {0, 2, 1, VELDA_NO_WORKS}, {65537, 2, 1, VELDA_NO_WORKS}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.works) + " " + std::to_string(c.run) + " " + std::to_string(c.base));
        EXPECT_EQ(velda_omi_initialize(handle, database.c_str(), c.works, c.run, c.base, 0, 0, "x"), c.status);
        EXPECT_NE(std::string(velda_omi_last_message(handle)).find("run from 1 to 32767"), std::string::npos)
            << velda_omi_last_message(handle);
        EXPECT_EQ(velda_omi_perform_time_step(handle), VELDA_NO_RUN);
    }
    EXPECT_EQ(runs(), before);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_NE(entry.path().extension(), ".part") << entry.path();
}

TEST_F(OpenMIApiTest, AFinishBeforeAnyStepIsRefusedAndAStepAfterAFinishSaysWhy)
{
    ASSERT_EQ(Initialize(), VELDA_OK) << velda_omi_last_message(handle);
    EXPECT_EQ(velda_omi_finish(handle), VELDA_NO_RUN);
    EXPECT_NE(std::string(velda_omi_last_message(handle)).find("nothing to finish"), std::string::npos)
        << velda_omi_last_message(handle);
    {
        SQLite::Database db(database.string());
        EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM Run WHERE ID = 2 AND Finished <> 0").getInt(), 0);
    }
    // The run goes on from where it was, and a finish after a step saves it.
    ASSERT_EQ(velda_omi_perform_time_step(handle), VELDA_OK) << velda_omi_last_message(handle);
    ASSERT_EQ(velda_omi_finish(handle), VELDA_OK) << velda_omi_last_message(handle);
    EXPECT_EQ(velda_omi_perform_time_step(handle), VELDA_RUN_IS_OVER);
    EXPECT_NE(std::string(velda_omi_last_message(handle)).find("finished and saved"), std::string::npos)
        << velda_omi_last_message(handle);
    EXPECT_EQ(velda_omi_finish(handle), VELDA_RUN_IS_OVER);
    EXPECT_NE(std::string(velda_omi_last_message(handle)), "");
}

TEST_F(OpenMIApiTest, AValueThatIsNoFiniteNumberIsSaidToBeSo)
{
    ASSERT_EQ(Initialize(), VELDA_OK) << velda_omi_last_message(handle);
    ASSERT_GE(Find(true, "Q", "Influent"), 0);
    for (double bad : {std::nan(""), HUGE_VAL}) {
        EXPECT_EQ(Set("Q", "Influent", bad), VELDA_BAD_VALUE);
        EXPECT_NE(std::string(velda_omi_last_message(handle)).find("is no finite number"), std::string::npos)
            << velda_omi_last_message(handle);
    }
}

// The influent's alkalinity (7 mol/m3) is the run's; below the benchmark tank, whose
// model has none, the streams give the missing value, before a step and after it. With
// the tank on the ASM2d model with alkalinity the run carries it on, round the return
// sludge too: after a step the tank's stages and every stream below it give the run's
// value.
TEST_F(OpenMIApiTest, AlkalinityIsTheMissingValueWhereTheRunCarriesNone)
{
    ASSERT_EQ(Initialize(), VELDA_OK) << velda_omi_last_message(handle);
    const char* below[] = {"Mixed liquor", "Effluent", "Return sludge", "Waste sludge"};
    ASSERT_GE(Find(false, "SALK", "Influent"), 0);
    for (int step = 0; step < 2; ++step) {
        EXPECT_DOUBLE_EQ(Value("SALK", "Influent"), 7) << "step " << step;
        for (const char* stream : below)
            EXPECT_EQ(Value("SALK", stream), -999) << stream << ", step " << step;
        ASSERT_EQ(velda_omi_perform_time_step(handle), VELDA_OK) << velda_omi_last_message(handle);
    }

    velda_omi_close(handle);
    {
        SQLite::Database db(database.string(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE Process SET ProcessModelID = 26 WHERE WorksID = 1 AND Name = 'Biological reactor'");
        db.exec("UPDATE ActivatedSludge SET Model = 26 WHERE WorksID = 1");
    }
    handle = velda_omi_open(ProgramFolder().c_str(), std::getenv("VELDA_TEST_ENGINE_DIR"));
    ASSERT_EQ(Initialize(), VELDA_OK) << velda_omi_last_message(handle);
    ASSERT_GE(Find(false, "ALK", "Biological reactor: Stage 5"), 0);
    ASSERT_EQ(velda_omi_perform_time_step(handle), VELDA_OK) << velda_omi_last_message(handle);
    EXPECT_GT(Value("ALK", "Biological reactor: Stage 1"), 0);
    const double stage5 = Value("ALK", "Biological reactor: Stage 5");
    EXPECT_GT(stage5, 0);
    for (const char* stream : below)
        EXPECT_GT(Value("SALK", stream), 0) << stream;
    EXPECT_NEAR(Value("SALK", "Mixed liquor"), stage5, 1e-6 * stage5);
}

}  // namespace
}  // namespace velda::frontend
