// The usage text of velda --help: every way to start the program that the running notes
// give is listed, so a client author finds the server's starts without the docs.

#include "app/command_line_runs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace velda::frontend {
namespace {

TEST(UsageText, ListsEveryStartTheRunningNotesGive)
{
    std::ifstream in(std::string(std::getenv("VELDA_TEST_SOURCE_DIR")) + "/docs/running.md");
    ASSERT_TRUE(in.is_open());
    std::stringstream notes;
    notes << in.rdbuf();
    const std::string usage = UsageText;
    for (const char* start :
         {"DATABASE=", "FILE=", "RUN=", "-SERVER", "MEMORY", "RTC1", "RTC2", "--batch", "--sample"}) {
        SCOPED_TRACE(start);
        EXPECT_NE(notes.str().find(start), std::string::npos) << "the running notes give it";
        EXPECT_NE(usage.find(start), std::string::npos) << usage;
    }
}

}  // namespace
}  // namespace velda::frontend
