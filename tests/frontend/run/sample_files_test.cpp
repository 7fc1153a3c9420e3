// The sample's packaged files put in the user's sample folder: only those it
// lacks, each whole or not at all, whatever cuts the copy short (a file-size
// limit, a kill between files, a kill inside one), and never over a file the
// user has.

#include "run/sample_files.h"

#include "frontend/shell/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velda::frontend::testing {
namespace {

std::filesystem::path Samples() { return std::filesystem::path(std::getenv("VELDA_TEST_PROGRAM_FOLDER")) / "samples"; }

// Every file of the folder by name, with its bytes.
std::map<std::string, std::string> FilesIn(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = ReadFile(entry.path());
    return files;
}

// What the child said through the pipe, and how it ended.
struct ChildEnd {
    std::string said;
    int status = 0;
};

template <class Body>
ChildEnd InChild(Body body)
{
    int pipe[2];
    EXPECT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        const std::string said = body();
        if (::write(pipe[1], said.data(), said.size()) < 0)
            ::_exit(4);
        ::_exit(0);
    }
    ::close(pipe[1]);
    ChildEnd end;
    char buffer[512];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        end.said.append(buffer, static_cast<std::size_t>(got));
    ::close(pipe[0]);
    ::waitpid(child, &end.status, 0);
    return end;
}

TEST(SampleFiles, TheFolderGetsWhatItLacksAndKeepsWhatItHas)
{
    const std::vector<PackagedFile> packaged = PackagedSampleFiles(Samples());
    ASSERT_GT(packaged.size(), 3u);
    EXPECT_EQ(packaged.front().name, "00103001.ASA");  // in name order, the database as the user's copy
    EXPECT_EQ(std::count_if(packaged.begin(), packaged.end(), [](const auto& f) { return f.name == "sample.mdb"; }), 1);
    TempFolder folder;
    // The user's edited profile and a results file the user cut: theirs.
    WriteFile(folder / "bsm1_constant.inf", "the user's own profile");
    WriteFile(folder / "00103006.fl5", "");
    // What a copy killed inside a file left under its temporary name.
    WriteFile(folder / "bsm1_dry_weather.inf.part", "cut sho");
    std::vector<std::string> placed;
    EXPECT_EQ(PlaceMissingFiles(packaged, folder.path(), [&](const std::string& n) { placed.push_back(n); }), "");
    EXPECT_EQ(placed.size(), packaged.size() - 2);
    const std::map<std::string, std::string> files = FilesIn(folder.path());
    EXPECT_EQ(files.size(), packaged.size());
    for (const PackagedFile& f : packaged) {
        if (f.name == "bsm1_constant.inf")
            EXPECT_EQ(files.at(f.name), "the user's own profile");
        else if (f.name == "00103006.fl5")
            EXPECT_EQ(files.at(f.name), "");
        else
            EXPECT_TRUE(files.at(f.name) == ReadFile(f.source)) << f.name;
    }
    // Again: nothing is missing, nothing is touched.
    placed.clear();
    EXPECT_EQ(PlaceMissingFiles(packaged, folder.path(), [&](const std::string& n) { placed.push_back(n); }), "");
    EXPECT_TRUE(placed.empty());
    EXPECT_TRUE(FilesIn(folder.path()) == files);
}

TEST(SampleFiles, UnderAFileSizeLimitTheFileIsNamedWithTheLimitAndNoFileIsCut)
{
    TempFolder folder;
    WriteFile(folder / "bsm1_constant.inf", "the user's own profile");
    const ChildEnd end = InChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{16384, 16384};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return PlaceMissingFiles(PackagedSampleFiles(Samples()), folder.path());
    });
    ASSERT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0) << end.status;
    // The first file in name order is larger than the limit.
    EXPECT_EQ(end.said, "the sample file 00103001.ASA could not be written into the folder " + folder.path().string() +
                            ": it has reached the file-size limit of this process (ulimit -f: 16384 bytes)");
    EXPECT_TRUE(FilesIn(folder.path()) ==
                (std::map<std::string, std::string>{{"bsm1_constant.inf", "the user's own profile"}}));
}

TEST(SampleFiles, AKillBetweenFilesLeavesEachFileWholeOrAbsent)
{
    const std::vector<PackagedFile> packaged = PackagedSampleFiles(Samples());
    TempFolder folder;
    WriteFile(folder / "bsm1_constant.inf", "the user's own profile");
    int count = 0;
    const ChildEnd end = InChild([&] {
        PlaceMissingFiles(packaged, folder.path(), [&](const std::string&) {
            if (++count == 2)
                ::raise(SIGKILL);
        });
        return std::string("not killed");
    });
    ASSERT_TRUE(WIFSIGNALED(end.status) && WTERMSIG(end.status) == SIGKILL) << end.status << " " << end.said;
    std::map<std::string, std::string> files = FilesIn(folder.path());
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files.at("bsm1_constant.inf"), "the user's own profile");
    for (const PackagedFile& f : packaged)
        if (files.count(f.name) != 0 && f.name != "bsm1_constant.inf")
            EXPECT_TRUE(files.at(f.name) == ReadFile(f.source)) << f.name;
    // The next start puts the rest in place, the user's file still theirs.
    EXPECT_EQ(PlaceMissingFiles(packaged, folder.path()), "");
    files = FilesIn(folder.path());
    EXPECT_EQ(files.size(), packaged.size());
    EXPECT_EQ(files.at("bsm1_constant.inf"), "the user's own profile");
}

}  // namespace
}  // namespace velda::frontend::testing
