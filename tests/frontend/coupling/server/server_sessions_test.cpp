// The coupling server's sessions: a client that stalls after its first request
// is let go after the idle time so that the next is served, a session the server
// ends is told why at its next call.

#include "frontend/coupling/server/server_process.h"
#include "frontend/shell/temp_folder.h"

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

}  // namespace
}  // namespace velda::frontend
