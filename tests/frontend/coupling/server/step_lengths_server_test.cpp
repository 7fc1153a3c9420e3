// Steps of their own length through the coupling server, as in the caller's
// process: a first step of half an hour is taken, and after every step, short
// or long, each stream output is the unit value it is drawn from at that time.

#include "frontend/coupling/server/server_process.h"
#include "frontend/shell/temp_folder.h"

#include "velda_coupling_client.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace velda::frontend {
namespace {

std::filesystem::path ProgramFolder() { return std::getenv("VELDA_TEST_PROGRAM_FOLDER"); }

TEST(StepLengthsServer, StreamOutputsAreTheirValuesAtTheEndOfStepsOfAnyLength)
{
    testing::TempFolder runtime, works;
    const std::filesystem::path database = works / "SAMPLE.MDB";
    std::filesystem::copy_file(ProgramFolder() / "samples" / "SAMPLE.MDB", database);
    std::filesystem::copy_file(ProgramFolder() / "samples" / "bsm1_dry_weather.inf", works / "bsm1_dry_weather.inf");
    testing::ServerProcess server({"-server"}, runtime.path(), works.path());
    ASSERT_FALSE(server.Socket().empty());
    int32_t status = 1;
    velda_client* client = velda_client_connect(server.Socket().c_str(), &status);
    ASSERT_NE(client, nullptr) << status;
    ASSERT_EQ(velda_remote_set_database(client, database.c_str()), VELDA_OK) << velda_client_last_message(client);
    ASSERT_EQ(velda_remote_set_works(client, 1), VELDA_OK);
    ASSERT_EQ(velda_remote_set_run(client, 1), VELDA_OK) << velda_client_last_message(client);
    // Each stream value beside the unit value it is drawn from.
    const velda_exchange_item outputs[] = {{"Effluent", "SS", 1, 0},          {"Final settler", "SS", 1, 0},
                                           {"Effluent", "AMMONIA", 1, 0},     {"Final settler", "AMMONIA", 1, 0},
                                           {"Mixed liquor", "NITRATE", 1, 0}, {"Biological reactor", "NITRATE", 5, 0}};
    constexpr int n = 6;
    ASSERT_EQ(velda_remote_set_outputs(client, outputs, n), VELDA_OK) << velda_client_last_message(client);
    double out[n] = {};
    double reached = 0;
    for (double hours : {0.5, 0.05, 0.05, 0.05, 0.05, 0.05, 1.0}) {
        SCOPED_TRACE("the step to " + std::to_string(reached + hours) + " h");
        ASSERT_EQ(velda_remote_step(client, hours, nullptr, 0, out, n), VELDA_OK) << velda_client_last_message(client);
        reached += hours;
        for (int k = 0; k < n; k += 2) {
            EXPECT_GT(out[k + 1], 0) << outputs[k].parameter;
            EXPECT_NEAR(out[k], out[k + 1], 2e-6 * out[k + 1]) << outputs[k].name << " " << outputs[k].parameter;
        }
    }
    double hours = 0;
    ASSERT_EQ(velda_remote_elapsed_hours(client, &hours), VELDA_OK);
    EXPECT_NEAR(hours, 1.75, 1e-12);
    ASSERT_EQ(velda_remote_close_run(client, -100), VELDA_OK) << velda_client_last_message(client);
    ASSERT_EQ(velda_client_end_server(client), VELDA_OK);
    velda_client_close(client);
    EXPECT_EQ(server.Wait(), 0);
}

}  // namespace
}  // namespace velda::frontend
