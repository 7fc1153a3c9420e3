// Input a coupled run of the sample works cannot use: a profile without data rows
// or with a bad line. Each is refused saying where, before the engine runs, with
// nothing saved and the database as it was, byte for byte.

#include "coupling/coupled_session.h"
#include "frontend/shell/temp_folder.h"
#include "sample_coupling.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

using testing::ReadFile;
using testing::SampleWorks;
using testing::WriteFile;

std::string Joined(const std::vector<std::string>& log)
{
    std::string all;
    for (const std::string& line : log)
        all += line + "\n";
    return all;
}

// Nothing of run 2 reached the database or the folder.
void ExpectNothingSaved(const SampleWorks& works, const std::string& before)
{
    EXPECT_TRUE(ReadFile(works.folder / "SAMPLE.MDB") == before) << "the database changed";
    EXPECT_FALSE(std::filesystem::exists(works.folder / "00102005.fl5"));
    EXPECT_FALSE(std::filesystem::exists(works.folder / "effluent.txt"));
}

std::string FirstLine(const std::filesystem::path& file)
{
    const std::string text = ReadFile(file);
    return text.substr(0, text.find('\n'));
}

TEST(CoupledBadInput, AProfileWithoutDataRowsOrWithABadLineIsRefusedNamingTheFileTheInfluentAndTheLine)
{
    struct Case {
        const char* what;
        std::string profile;
        std::vector<std::string> said;
    };
    const std::string name = "bsm1_dry_weather.inf";
    const Case cases[] = {
        {"empty", "", {name, "Influent 'Influent'", "holds no data rows"}},
        {"a blank line", "\r\n", {name, "Influent 'Influent'", "holds no data rows"}},
        {"spaces only", "   \r\n \t \r\n  ", {name, "Influent 'Influent'", "holds no data rows"}},
        {"a bad second line",
         FirstLine(testing::ProgramFolder() / "samples" / name) + "\nnot a row\r\n",
         {"UNABLE TO READ INFLUENT PROFILE", "File does not contain valid influent profile data.",
          "Influent 'Influent': ", name + ", line 2: value 1 is not a number"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SampleWorks works;
        WriteFile(works.folder / name, c.profile);
        const std::string before = ReadFile(works.folder / "SAMPLE.MDB");
        std::vector<std::string> log;
        const CouplingOutcome outcome = works.Run(log);
        EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed) << outcome.message;
        const std::string all = outcome.message + "\n" + Joined(log);
        for (const std::string& part : c.said)
            EXPECT_NE(all.find(part), std::string::npos) << part << "\n" << all;
        ExpectNothingSaved(works, before);
    }
}

}  // namespace
}  // namespace velda::frontend
