// Words handed in through the coupling server act as they do in the client's own
// process: the sample's return pump stopped with "STOPPED" returns nothing from the next
// step on, and a word the pump does not know is refused with the words it takes. The
// calls answer as in process: an output without its buffer is refused before anything is
// run, and ending the server is a success with no message.

#include "frontend/coupling/server/server_process.h"
#include "frontend/shell/temp_folder.h"

#include "velda_coupling_client.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace velda::frontend {
namespace {

std::filesystem::path ProgramFolder() { return std::getenv("VELDA_TEST_PROGRAM_FOLDER"); }

TEST(TextInputsServer, AClientStopsTheReturnPumpThroughTheSocket)
{
    testing::TempFolder runtime, works;
    for (const char* file : {"SAMPLE.MDB", "bsm1_dry_weather.inf"})
        std::filesystem::copy_file(ProgramFolder() / "samples" / file, works / file);
    testing::ServerProcess server({"-server"}, runtime.path(), works.path());
    ASSERT_FALSE(server.Socket().empty());
    int32_t status = 1;
    velda_client* client = velda_client_connect(server.Socket().c_str(), &status);
    ASSERT_NE(client, nullptr) << status;
    ASSERT_EQ(velda_remote_set_database(client, (works / "SAMPLE.MDB").c_str()), VELDA_OK);
    ASSERT_EQ(velda_remote_set_works(client, 1), VELDA_OK);
    ASSERT_EQ(velda_remote_set_run(client, 1), VELDA_OK) << velda_client_last_message(client);
    const velda_exchange_item input{"Final settler", "RAS-PUMP-STATUS", 1, 0};
    const velda_exchange_item output{"Return sludge", "FLOW", 1, 0};
    ASSERT_EQ(velda_remote_set_inputs(client, &input, 1), VELDA_OK) << velda_client_last_message(client);
    ASSERT_EQ(velda_remote_set_outputs(client, &output, 1), VELDA_OK) << velda_client_last_message(client);
    char buffer[VELDA_OUTPUT_TEXT_SIZE];
    char* out = buffer;
    auto step = [&](const char* text) {
        return velda_remote_step_text(client, 0.25, &text, 1, &out, 1, VELDA_OUTPUT_TEXT_SIZE);
    };
    ASSERT_EQ(step("RUNNING"), VELDA_OK) << velda_client_last_message(client);
    EXPECT_NEAR(std::stod(buffer), 768.5833, 1e-3);
    EXPECT_EQ(step("JAMMED"), VELDA_BAD_VALUE);
    EXPECT_NE(std::string(velda_client_last_message(client)).find("\"STOPPED\""), std::string::npos)
        << velda_client_last_message(client);
    ASSERT_EQ(step("STOPPED"), VELDA_OK) << velda_client_last_message(client);
    EXPECT_EQ(std::stod(buffer), 0);

    // An output without its buffer is refused as in process, before anything is run.
    const char* running = "RUNNING";
    char* none = nullptr;
    EXPECT_EQ(velda_remote_step_text(client, 0.25, &running, 1, &none, 1, VELDA_OUTPUT_TEXT_SIZE), VELDA_BAD_VALUE);
    EXPECT_STREQ(velda_client_last_message(client), "Output 1 has no buffer (NULL). The run was not advanced.");
    double hours = 0;
    ASSERT_EQ(velda_remote_elapsed_hours(client, &hours), VELDA_OK);
    EXPECT_EQ(hours, 0.5);

    ASSERT_EQ(velda_remote_close_run(client, -100), VELDA_OK);
    ASSERT_EQ(velda_client_end_server(client), VELDA_OK);
    EXPECT_STREQ(velda_client_last_message(client), "");
    velda_client_close(client);
    EXPECT_EQ(server.Wait(), 0);
}

}  // namespace
}  // namespace velda::frontend
