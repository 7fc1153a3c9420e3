// The coupling server's sessions: a client that stalls after its first request
// is let go after the idle time so that the next is served, a session the server
// ends is told why at its next call, and a call answers through the server as it
// answers in the caller's own process.

#include "frontend/coupling/server/server_process.h"
#include "frontend/shell/temp_folder.h"

#include "velda_coupling_api.h"
#include "velda_coupling_client.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace velda::frontend {
namespace {

std::filesystem::path ProgramFolder() { return std::getenv("VELDA_TEST_PROGRAM_FOLDER"); }

struct ServerSessions : ::testing::Test {
    ServerSessions()
    {
        std::filesystem::copy_file(ProgramFolder() / "samples" / "SAMPLE.MDB", database);
        std::filesystem::copy_file(ProgramFolder() / "samples" / "bsm1_dry_weather.inf",
                                   works / "bsm1_dry_weather.inf");
    }
    testing::TempFolder runtime, works;
    const std::filesystem::path database = works / "SAMPLE.MDB";
};

// After its first request one stalled client kept every other on VELDA_SERVER_BUSY for as
// long as it stayed connected, and when a session ended its next call said only -54 "The
// request could not be sent.".
TEST_F(ServerSessions, AClientThatStallsIsLetGoForTheNextAndToldWhyAtItsNextCall)
{
    testing::ServerProcess server({"-SERVER"}, runtime.path(), works.path());
    ASSERT_FALSE(server.Socket().empty());
    int32_t status = 1;
    velda_client* stalled = velda_client_connect(server.Socket().c_str(), &status);
    ASSERT_NE(stalled, nullptr) << status;
    ASSERT_EQ(velda_remote_set_database(stalled, database.c_str()), VELDA_OK) << velda_client_last_message(stalled);

    // The next client is busy while the first may still speak, and served once it has been
    // silent for the idle time (how soon depends on the machine's load: not timed here,
    // the wait's limit only keeps a fault from hanging the test).
    velda_client* next = nullptr;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (next == nullptr && std::chrono::steady_clock::now() < limit) {
        next = velda_client_connect(server.Socket().c_str(), &status);
        if (next == nullptr) {
            ASSERT_EQ(status, VELDA_SERVER_BUSY);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
    ASSERT_NE(next, nullptr) << "the stalled client kept the server";
    EXPECT_EQ(velda_remote_set_database(next, database.c_str()), VELDA_OK) << velda_client_last_message(next);
    EXPECT_EQ(velda_remote_set_works(next, 1), VELDA_OK) << velda_client_last_message(next);

    // The stalled client's next call says why its session ended.
    EXPECT_EQ(velda_remote_set_works(stalled, 1), VELDA_CONNECTION_LOST);
    EXPECT_STREQ(velda_client_last_message(stalled),
                 "The server ended the session: No request arrived within 10 s of the last answer: the connection is "
                 "closed, so that the server can serve other clients.");
    velda_client_close(stalled);

    // A request over the server's size limit: refused, and the session's end says so.
    const std::string longName(5 << 20, 'x');
    const velda_exchange_item item{longName.c_str(), "COD", 1, 1};
    EXPECT_EQ(velda_remote_set_outputs(next, &item, 1), VELDA_CONNECTION_LOST);
    EXPECT_STREQ(velda_client_last_message(next),
                 "The server ended the session: The request is longer than the server takes.");
    velda_client_close(next);

    // The server goes on; its end answers "" after its success, as the header says.
    velda_client* last = velda_client_connect(server.Socket().c_str(), &status);
    ASSERT_NE(last, nullptr) << status;
    EXPECT_EQ(velda_client_end_server(last), VELDA_OK);
    EXPECT_STREQ(velda_client_last_message(last), "");
    velda_client_close(last);
    EXPECT_EQ(server.Wait(), 0);
}

// Through the server a NULL output buffer of velda_step_text answered 0 and ran the step;
// in the caller's process the same call answers -6 and runs nothing.
TEST_F(ServerSessions, AStepWithANullOutputBufferIsRefusedThroughTheServerAsInProcess)
{
    const std::filesystem::path ownCopy = works / "OWN.MDB";
    std::filesystem::copy_file(database, ownCopy);
    testing::ServerProcess server({"-SERVER"}, runtime.path(), works.path());
    ASSERT_FALSE(server.Socket().empty());
    int32_t status = 1;
    velda_client* client = velda_client_connect(server.Socket().c_str(), &status);
    ASSERT_NE(client, nullptr) << status;
    velda_coupling* handle = velda_open(ProgramFolder().c_str(), std::getenv("VELDA_TEST_ENGINE_DIR"));
    ASSERT_NE(handle, nullptr);

    const velda_exchange_item outputs[] = {{"Effluent", "AMMONIA", 1, 0}, {"Effluent", "FLOW", 1, 0}};
    ASSERT_EQ(velda_remote_set_database(client, database.c_str()), VELDA_OK) << velda_client_last_message(client);
    ASSERT_EQ(velda_remote_set_works(client, 1), VELDA_OK);
    ASSERT_EQ(velda_remote_set_run(client, 1), VELDA_OK) << velda_client_last_message(client);
    ASSERT_EQ(velda_remote_set_outputs(client, outputs, 2), VELDA_OK) << velda_client_last_message(client);
    ASSERT_EQ(velda_set_database(handle, ownCopy.c_str()), VELDA_OK) << velda_last_message(handle);
    ASSERT_EQ(velda_set_works(handle, 1), VELDA_OK);
    ASSERT_EQ(velda_set_run(handle, 1), VELDA_OK) << velda_last_message(handle);
    ASSERT_EQ(velda_set_outputs(handle, outputs, 2), VELDA_OK) << velda_last_message(handle);

    char first[64] = "";
    for (int missing : {0, 1}) {
        SCOPED_TRACE("output " + std::to_string(missing + 1) + " without a buffer");
        char* texts[2] = {first, first};
        texts[missing] = nullptr;
        const int32_t own = velda_step_text(handle, 0.25, nullptr, 0, texts, 2, 64);
        EXPECT_EQ(own, VELDA_BAD_VALUE);
        EXPECT_EQ(velda_remote_step_text(client, 0.25, nullptr, 0, texts, 2, 64), own);
        EXPECT_STREQ(velda_client_last_message(client), velda_last_message(handle));
        double hours = -1;
        ASSERT_EQ(velda_remote_elapsed_hours(client, &hours), VELDA_OK);
        EXPECT_EQ(hours, 0) << "the step was run";
    }
    // With both buffers the step runs, through the server as in process.
    char second[64] = "";
    char* texts[2] = {first, second};
    EXPECT_EQ(velda_remote_step_text(client, 0.25, nullptr, 0, texts, 2, 64), VELDA_OK)
        << velda_client_last_message(client);
    double hours = 0;
    ASSERT_EQ(velda_remote_elapsed_hours(client, &hours), VELDA_OK);
    EXPECT_EQ(hours, 0.25);

    EXPECT_EQ(velda_close_run(handle, -100), VELDA_OK);
    velda_close(handle);
    EXPECT_EQ(velda_remote_close_run(client, -100), VELDA_OK);
    EXPECT_EQ(velda_client_end_server(client), VELDA_OK);
    velda_client_close(client);
    EXPECT_EQ(server.Wait(), 0);
}

}  // namespace
}  // namespace velda::frontend
