// The coupling server with the files its clients name: what is no regular file
// (a FIFO, a folder), as a definition file or as the PFS file one names, is
// refused at once with what it is, and the server goes on serving, this client
// and the next.

#include "frontend/coupling/server/server_process.h"
#include "frontend/coupling/step_definition_fixture.h"
#include "frontend/shell/fifo_guard.h"
#include "frontend/shell/temp_folder.h"

#include "velda_coupling_client.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace velda::frontend {
namespace {

std::filesystem::path ProgramFolder() { return std::getenv("VELDA_TEST_PROGRAM_FOLDER"); }

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(ServerFiles, ADefinitionWhosePfsFileIsNoRegularFileIsRefusedAtOnceAndTheServerGoesOn)
{
    testing::TempFolder runtime, works;
    std::filesystem::copy_file(ProgramFolder() / "samples" / "SAMPLE.MDB", works / "SAMPLE.MDB");
    std::filesystem::copy_file(ProgramFolder() / "samples" / "bsm1_constant.inf", works / "bsm1_constant.inf");
    testing::WriteFile(works / "run.pfs", testing::kStepDefinitionPfs);
    testing::FifoGuard pipe(works / "pipe.pfs");
    std::filesystem::create_directory(works / "folder.pfs");
    struct Case {
        const char* pfs;
        const char* why;
    };
    const Case cases[] = {
        {"pipe.pfs", "pipe.pfs: The file is a FIFO (a named pipe), not a PFS project file."},
        {"folder.pfs", "folder.pfs: The file is a folder, not a PFS project file."},
    };
    testing::ServerProcess server({"-server"}, runtime.path(), works.path());
    ASSERT_FALSE(server.Socket().empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pfs);
        const std::filesystem::path definition = works / (std::string(c.pfs) + ".txt");
        testing::WriteFile(definition, Replaced(testing::kStepDefinition, "'VELDA', 'run.pfs'",
                                                "'VELDA', '" + std::string(c.pfs) + "'"));
        int32_t status = 1;
        velda_client* client = velda_client_connect(server.Socket().c_str(), &status);
        ASSERT_NE(client, nullptr) << status;
        int32_t inputs = 0, outputs = 0;
        EXPECT_EQ(velda_remote_initialize(client, definition.c_str(), "Plant", &inputs, &outputs), VELDA_RUN_FAILED);
        EXPECT_NE(std::string(velda_client_last_message(client)).find(c.why), std::string::npos)
            << velda_client_last_message(client);
        // The same client goes on: the definition that names a PFS file prepares its run.
        testing::WriteFile(definition, testing::kStepDefinition);
        EXPECT_EQ(velda_remote_initialize(client, definition.c_str(), "Plant", &inputs, &outputs), VELDA_OK)
            << velda_client_last_message(client);
        EXPECT_EQ(velda_remote_close_run(client, -100), VELDA_OK) << velda_client_last_message(client);
        velda_client_close(client);
    }
    // A definition file that is itself a FIFO is named as one, not as missing.
    int32_t status = 1;
    velda_client* last = velda_client_connect(server.Socket().c_str(), &status);
    ASSERT_NE(last, nullptr) << status;
    int32_t inputs = 0, outputs = 0;
    EXPECT_EQ(velda_remote_initialize(last, (works / "pipe.pfs").c_str(), "Plant", &inputs, &outputs),
              VELDA_NO_DEFINITION);
    EXPECT_NE(std::string(velda_client_last_message(last)).find("pipe.pfs is a special file (a FIFO"),
              std::string::npos)
        << velda_client_last_message(last);
    EXPECT_EQ(velda_client_end_server(last), VELDA_OK);
    velda_client_close(last);
    EXPECT_EQ(server.Wait(), 0);
}

// A works database whose save marker or journal is no regular file refuses that client
// at once, naming the file and what it is; the server goes on with the next client.
TEST(ServerFiles, ADatabaseWhoseOwnFilesAreNoRegularFilesRefusesThatClientAndTheServerGoesOn)
{
    testing::TempFolder runtime, works;
    const auto prepare = [](const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(ProgramFolder() / "samples" / "SAMPLE.MDB", folder / "SAMPLE.MDB");
        std::filesystem::copy_file(ProgramFolder() / "samples" / "bsm1_constant.inf", folder / "bsm1_constant.inf");
        testing::WriteFile(folder / "run.pfs", testing::kStepDefinitionPfs);
        testing::WriteFile(folder / "definition.txt", testing::kStepDefinition);
    };
    prepare(works / "good");
    prepare(works / "marker");
    prepare(works / "journal");
    testing::FifoGuard marker(works / "marker" / "SAMPLE.MDB.save");
    std::filesystem::create_directory(works / "journal" / "SAMPLE.MDB-journal");
    struct Case {
        const char* folder;
        const char* why;
    };
    const Case cases[] = {
        {"marker", "SAMPLE.MDB.save is a FIFO (a named pipe), where only a file of the database's own may stand"},
        {"journal", "SAMPLE.MDB-journal is a folder, where only a file of the database's own may stand"},
    };
    testing::ServerProcess server({"-server"}, runtime.path(), works.path());
    ASSERT_FALSE(server.Socket().empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        int32_t status = 1;
        velda_client* client = velda_client_connect(server.Socket().c_str(), &status);
        ASSERT_NE(client, nullptr) << status;
        int32_t inputs = 0, outputs = 0;
        EXPECT_NE(
            velda_remote_initialize(client, (works / c.folder / "definition.txt").c_str(), "Plant", &inputs, &outputs),
            VELDA_OK);
        EXPECT_NE(std::string(velda_client_last_message(client)).find(c.why), std::string::npos)
            << velda_client_last_message(client);
        velda_client_close(client);
    }
    int32_t status = 1;
    velda_client* next = velda_client_connect(server.Socket().c_str(), &status);
    ASSERT_NE(next, nullptr) << status;
    int32_t inputs = 0, outputs = 0;
    EXPECT_EQ(velda_remote_initialize(next, (works / "good" / "definition.txt").c_str(), "Plant", &inputs, &outputs),
              VELDA_OK)
        << velda_client_last_message(next);
    EXPECT_EQ(velda_remote_close_run(next, -100), VELDA_OK) << velda_client_last_message(next);
    EXPECT_EQ(velda_client_end_server(next), VELDA_OK);
    velda_client_close(next);
    EXPECT_EQ(server.Wait(), 0);
}

}  // namespace
}  // namespace velda::frontend
