// A coupled run's start, end and refusals through the coupling server: an
// OpenMI run from a base run's start is that run's stored plant (not a tank of
// zeros) and a start condition that cannot be met is refused with why; a
// finished run is refused when it is set, an open run survives another
// database, the last step ends at the run's end with its message after it, and
// a missing array and a position asked with no run open say so.

#include "frontend/coupling/server/server_process.h"
#include "frontend/shell/temp_folder.h"

#include "velda_coupling_client.h"
#include "velda_openmi_client.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace velda::frontend {
namespace {

std::filesystem::path ProgramFolder() { return std::getenv("VELDA_TEST_PROGRAM_FOLDER"); }

std::string Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(RunStateServer, StartsEndsAndRefusalsThroughTheSocket)
{
    testing::TempFolder runtime, works;
    const std::filesystem::path database = works / "SAMPLE.MDB";
    std::filesystem::copy_file(ProgramFolder() / "samples" / "SAMPLE.MDB", database);
    std::filesystem::copy_file(ProgramFolder() / "samples" / "bsm1_dry_weather.inf", works / "bsm1_dry_weather.inf");
    // Run 3, whose start is read below, is fed from its own profile.
    std::filesystem::copy_file(ProgramFolder() / "samples" / "bsm1_constant.inf", works / "bsm1_constant.inf");
    {
        SQLite::Database db(database.string(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE Run SET EndTime = '2026-01-01 01:00:00', NumberOfTimesteps "
                "= 4 WHERE WorksID = 1 AND ID = 1");
    }
    testing::ServerProcess server({"-server"}, runtime.path(), works.path());
    ASSERT_FALSE(server.Socket().empty());
    int32_t status = 1;
    velda_client* client = velda_client_connect(server.Socket().c_str(), &status);
    ASSERT_NE(client, nullptr) << status;

    // OpenMI: the end of the unfinished run 1 cannot be had, condition 7 is
    // none; run 3's start is its stored plant.
    EXPECT_EQ(velda_remote_omi_initialize(client, database.c_str(), 1, 2, 1, 7, 0, "x"), VELDA_BAD_VALUE);
    EXPECT_EQ(velda_remote_omi_initialize(client, database.c_str(), 1, 2, 1, 2, 0, "x"), VELDA_NO_RUN);
    EXPECT_NE(std::string(velda_client_last_message(client)).find("run 1 has not been run to its end"),
              std::string::npos)
        << velda_client_last_message(client);
    ASSERT_EQ(velda_remote_omi_initialize(client, database.c_str(), 1, 4, 3, 0, 0, "From start"), VELDA_OK)
        << velda_client_last_message(client);
    int32_t count = 0;
    ASSERT_EQ(velda_remote_omi_output_item_count(client, &count), VELDA_OK);
    for (int32_t i = 0; i < count; ++i) {
        velda_omi_exchange_item item;
        ASSERT_EQ(velda_remote_omi_output_item(client, i, &item), VELDA_OK);
    }
    double value = 0;
    int32_t n = 0;
    ASSERT_EQ(velda_remote_omi_get_values(client, "XH", "Biological reactor: Stage 1", &value, 1, &n), VELDA_OK);
    EXPECT_GT(value, 1.0);  // kg/m3 of heterotrophs: run 3's start, never 0
    ASSERT_EQ(velda_remote_omi_dispose(client), VELDA_OK);

    int32_t isStream = 0, position = 0;
    EXPECT_EQ(velda_remote_output_position(client, 0, &isStream, &position), VELDA_NO_RUN);
    EXPECT_STREQ(velda_client_last_message(client), "No run is open: the outputs are found once a run is set.");
    ASSERT_EQ(velda_remote_set_database(client, database.c_str()), VELDA_OK) << velda_client_last_message(client);
    ASSERT_EQ(velda_remote_set_works(client, 1), VELDA_OK);
    const std::string before = Bytes(database);
    EXPECT_EQ(velda_remote_set_run(client, 3), VELDA_RUN_IS_OVER);
    EXPECT_NE(std::string(velda_client_last_message(client)).find("Run 3 is finished"), std::string::npos)
        << velda_client_last_message(client);
    EXPECT_TRUE(Bytes(database) == before);

    ASSERT_EQ(velda_remote_set_run(client, 1), VELDA_OK) << velda_client_last_message(client);
    const velda_exchange_item outputs[] = {{"Effluent", "NH3", 1, 0}};
    ASSERT_EQ(velda_remote_set_outputs(client, outputs, 1), VELDA_OK);
    EXPECT_EQ(velda_remote_step(client, 0.4, nullptr, 0, nullptr, 1), VELDA_COUNT_MISMATCH);
    EXPECT_STREQ(velda_client_last_message(client), "The outputs array is missing (NULL) for 1 outputs.");
    EXPECT_EQ(velda_remote_set_database(client, database.c_str()), VELDA_RUN_IS_OPEN);
    double ammonia[1] = {0}, hours = 0;
    for (int step = 0; step < 3; ++step)
        ASSERT_EQ(velda_remote_step(client, 0.4, nullptr, 0, ammonia, 1), VELDA_OK)
            << velda_client_last_message(client);
    ASSERT_EQ(velda_remote_elapsed_hours(client, &hours), VELDA_OK);
    EXPECT_NEAR(hours, 1.0, 1e-12);
    EXPECT_GT(ammonia[0], 0.5);  // g/m3: the settled plant
    EXPECT_EQ(velda_remote_step(client, 0.4, nullptr, 0, ammonia, 1), VELDA_RUN_IS_OVER);
    EXPECT_NE(std::string(velda_client_last_message(client)).find("The run has reached its end"), std::string::npos)
        << velda_client_last_message(client);
    ASSERT_EQ(velda_remote_close_run(client, 0), VELDA_OK) << velda_client_last_message(client);
    {
        SQLite::Database db(database.string(), SQLite::OPEN_READONLY);
        SQLite::Statement row(db, "SELECT EndTime, Finished FROM Run WHERE WorksID = 1 AND ID = 1");
        ASSERT_TRUE(row.executeStep());
        EXPECT_EQ(row.getColumn(0).getString(), "2026-01-01 01:00:00");
        EXPECT_EQ(row.getColumn(1).getInt(), -1);
    }

    ASSERT_EQ(velda_client_end_server(client), VELDA_OK);
    velda_client_close(client);
    EXPECT_EQ(server.Wait(), 0);
}

}  // namespace
}  // namespace velda::frontend
