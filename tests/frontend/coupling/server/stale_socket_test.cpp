// The socket files of killed servers: SIGKILL leaves a server no time to
// remove its socket, so the next server to start removes every socket named as
// a server names its own on which nothing listens, and nothing else: a live
// server's socket, a socket of another name, and files, FIFOs and links of a
// server's name stay. Everything lives in the test's own runtime folder.

#include "frontend/coupling/server/server_process.h"
#include "frontend/shell/temp_folder.h"

#include "velda_coupling_client.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace velda::frontend {
namespace {

// A socket file on which nothing listens: bound, then closed.
void LeaveSocket(const std::filesystem::path& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    ::close(fd);
}

bool IsSocket(const std::filesystem::path& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// A connection through the client library, ended at once; the status of the
// connect.
int32_t ConnectStatus(const std::string& socket)
{
    int32_t status = 1;
    velda_client* client = velda_client_connect(socket.c_str(), &status);
    if (client != nullptr)
        velda_client_close(client);
    return client != nullptr ? VELDA_OK : status;
}

TEST(StaleSockets, AServerRemovesTheSocketsOfKilledServersAndNothingElse)
{
    testing::TempFolder runtime;  // 0700, as a runtime folder is
    testing::TempFolder works;

    testing::ServerProcess killed({"-SERVER"}, runtime.path(), works.path());
    ASSERT_FALSE(killed.Socket().empty());
    EXPECT_EQ(killed.Kill(SIGKILL), 128 + SIGKILL);
    ASSERT_TRUE(IsSocket(killed.Socket())) << "SIGKILL leaves the socket file";
    EXPECT_EQ(ConnectStatus(killed.Socket()), VELDA_NO_SERVER);

    testing::ServerProcess live({"-SERVER"}, runtime.path(), works.path());
    ASSERT_FALSE(live.Socket().empty());

    // Numbers above the largest process number Linux gives: no process has them.
    const std::filesystem::path staleOfName = runtime / "velda-4194305.sock";
    const std::filesystem::path otherName = runtime / "other-4194306.sock";
    const std::filesystem::path plainFile = runtime / "velda-4194307.sock";
    const std::filesystem::path fifo = runtime / "velda-4194308.sock";
    const std::filesystem::path link = runtime / "velda-4194309.sock";
    LeaveSocket(staleOfName);
    LeaveSocket(otherName);
    {
        std::ofstream(plainFile) << "not a socket";
    }
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink(otherName, link);

    testing::ServerProcess next({"-SERVER"}, runtime.path(), works.path());
    ASSERT_FALSE(next.Socket().empty());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(killed.Socket())));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(staleOfName)));
    // The live server still listens on its socket and answers.
    EXPECT_EQ(ConnectStatus(live.Socket()), VELDA_OK);
    EXPECT_EQ(ConnectStatus(next.Socket()), VELDA_OK);
    EXPECT_TRUE(IsSocket(otherName));
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(plainFile)));
    EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(fifo)));
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(link)));

    // Every server's socket that is left answers: a client that picks one by name
    // meets a server.
    for (const auto& entry : std::filesystem::directory_iterator(runtime.path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("velda-", 0) == 0 && IsSocket(entry.path()))
            EXPECT_EQ(ConnectStatus(entry.path().string()), VELDA_OK) << name;
    }
    for (testing::ServerProcess* server : {&live, &next}) {
        int32_t status = 1;
        velda_client* client = velda_client_connect(server->Socket().c_str(), &status);
        ASSERT_NE(client, nullptr) << status;
        EXPECT_EQ(velda_client_end_server(client), VELDA_OK);
        velda_client_close(client);
        EXPECT_EQ(server->Wait(), 0);
    }
}

}  // namespace
}  // namespace velda::frontend
