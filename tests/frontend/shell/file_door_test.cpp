#include "shell/file_door.h"

#include "fifo_guard.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

namespace velda::frontend {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// A socket bound at the name, closed again: the name stays a socket.
void MakeSocket(const std::filesystem::path& file)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(file.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, file.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// A file of `size` bytes that holds no data on the disk (all zeros, no line end).
void MakeSparse(const std::filesystem::path& file, off_t size)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

struct Planted {
    const char* what;
    std::function<void(const std::filesystem::path&, const std::filesystem::path&)> make;  // (name, folder)
    const char* said;
};

// Each thing but a regular file that can stand at a name, and what the door calls it.
const Planted kPlanted[] = {
    {"a folder", [](const auto& name, const auto&) { std::filesystem::create_directory(name); }, "is a folder, not "},
    {"a FIFO", [](const auto& name, const auto&) { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); },
     "is a FIFO (a named pipe), not "},
    {"a socket", [](const auto& name, const auto&) { MakeSocket(name); }, "is a socket, not "},
    {"a link loop", [](const auto& name, const auto&) { std::filesystem::create_symlink(name.filename(), name); },
     "link"},
};

TEST(FileDoor, AnythingButARegularFileIsRefusedAtOnceNamingWhatItIs)
{
    for (const Planted& planted : kPlanted) {
        SCOPED_TRACE(planted.what);
        TempFolder folder;
        const std::filesystem::path name = folder / "settings.ini";
        planted.make(name, folder.path());
        RegularFileStream in(name, "a settings file");
        EXPECT_FALSE(in.IsOpen());
        EXPECT_NE(in.why().find(planted.said), std::string::npos) << in.why();
        std::string why;
        EXPECT_FALSE(ReadWholeFile(name, "a settings file", 1000, why).has_value());
        EXPECT_NE(why.find(planted.said), std::string::npos) << why;
        EXPECT_FALSE(ReadFileHead(name, "a settings file", 10, why).has_value());
        EXPECT_NE(why.find(planted.said), std::string::npos) << why;
    }
}

TEST(FileDoor, AFifoIsRefusedWithoutWaitingForAWriter)
{
    TempFolder folder;
    // Should the door open it blocking, the guard's writer ends the wait and the test fails instead of hanging.
    testing::FifoGuard fifo(folder / "run.pfs");
    RegularFileStream in(folder / "run.pfs", "a PFS project file");
    EXPECT_EQ(in.why(), "is a FIFO (a named pipe), not a PFS project file.");
    std::string why;
    EXPECT_FALSE(WriteWholeFile(folder / "run.pfs", "a PFS project file", "text", why));
    EXPECT_NE(why.find("is a FIFO (a named pipe)"), std::string::npos) << why;
}

TEST(FileDoor, ReadingStopsAtTheLineBoundAndNamesTheLine)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "profile.inf";
    WriteFile(file, "first\r\nsecond\n" + std::string(MaxLineBytes + 1, 'x') + "\nafter\n");
    RegularFileStream in(file, "an influent profile");
    std::string line;
    EXPECT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "first\r");
    EXPECT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "second");
    EXPECT_FALSE(std::getline(in, line));
    EXPECT_TRUE(in.Overlong());
    EXPECT_EQ(in.OverlongLine(), 3u);
    EXPECT_EQ(OverlongLineText(in), "line 3 is longer than the 1 MiB a line may hold");
    // A line of just the bound is a line.
    WriteFile(file, std::string(MaxLineBytes, 'y') + "\n");
    RegularFileStream whole(file, "an influent profile");
    EXPECT_TRUE(std::getline(whole, line));
    EXPECT_EQ(line.size(), MaxLineBytes);
    EXPECT_FALSE(whole.Overlong());
}

TEST(FileDoor, AHugeFileWithoutLineEndsIsNeverTakenIntoMemory)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "velda.bch";
    MakeSparse(file, off_t{2} << 30);
    RegularFileStream in(file, "a batch file");
    std::string line;
    EXPECT_FALSE(std::getline(in, line));
    EXPECT_TRUE(in.Overlong());
    EXPECT_LE(line.size(), MaxLineBytes);
    std::string why;
    EXPECT_FALSE(ReadWholeFile(file, "a save marker", 1 << 20, why).has_value());
    EXPECT_EQ(why, "is longer than the 1048576 bytes that a save marker may hold.");
    bool tooLong = false;
    RegularFileStream again(file, "a batch file");
    EXPECT_FALSE(ReadBoundedLine(again, line, 4096, tooLong));
    EXPECT_TRUE(tooLong);
}

TEST(FileDoor, ANewFileNeverReplacesALinkAndTakesTheTargetsNameWhole)
{
    TempFolder folder;
    const std::filesystem::path elsewhere = folder / "elsewhere.txt";
    WriteFile(elsewhere, "another's file\n");
    const std::filesystem::path target = folder / "out.txt";
    std::filesystem::create_symlink(elsewhere, target);
    std::string why;
    EXPECT_FALSE(WriteWholeFile(target, "an output data file", "new\n", why));
    EXPECT_EQ(why, "is a symbolic link, not an output data file. It is left as it is.");
    EXPECT_EQ(ReadFile(elsewhere), "another's file\n");
    EXPECT_TRUE(std::filesystem::is_symlink(target));
    std::filesystem::remove(target);
    ASSERT_TRUE(WriteWholeFile(target, "an output data file", "new\n", why)) << why;
    EXPECT_EQ(ReadFile(target), "new\n");
    // Until it is committed the target stays as it was, and an abandoned file leaves nothing.
    {
        NewFile out(target, "an output data file");
        out << "half";
        EXPECT_EQ(ReadFile(target), "new\n");
        EXPECT_TRUE(std::filesystem::exists(out.temporary()));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
    // A folder at the target is never replaced.
    std::filesystem::create_directory(folder / "taken");
    EXPECT_FALSE(WriteWholeFile(folder / "taken", "an output data file", "x", why));
    EXPECT_NE(why.find("is a folder, not an output data file."), std::string::npos) << why;
    EXPECT_TRUE(std::filesystem::is_empty(folder / "taken"));
}

TEST(FileDoor, AnOwnNameTakesNoLinkNorSpecialFileAndReplacesItsOwnLeftover)
{
    for (const Planted& planted : kPlanted) {
        SCOPED_TRACE(planted.what);
        TempFolder folder;
        const std::filesystem::path name = folder / "00102005.fl5.part";
        planted.make(name, folder.path());
        OwnNewFile out(name, "a results file");
        EXPECT_FALSE(out.IsOpen());
        EXPECT_NE(out.why().find(planted.what == std::string("a link loop") ? "is a symbolic link, not a results file"
                                                                            : planted.said),
                  std::string::npos)
            << out.why();
    }
    TempFolder folder;
    const std::filesystem::path database = folder / "SAMPLE.MDB";
    WriteFile(database, "the works\n");
    const std::filesystem::path name = folder / "00102005.fl5.part";
    std::filesystem::create_symlink(database, name);
    {
        OwnNewFile out(name, "a results file");
        EXPECT_EQ(out.why(), "is a symbolic link, not a results file.");
        out << "results";
    }
    EXPECT_EQ(ReadFile(database), "the works\n");
    std::filesystem::remove(name);
    WriteFile(name, "left by a run that was killed\n");
    {
        OwnNewFile out(name, "a results file");
        ASSERT_TRUE(out.IsOpen()) << out.why();
        out << "0.0\r\n";
        EXPECT_TRUE(out.Close()) << out.why();
    }
    EXPECT_EQ(ReadFile(name), "0.0\r\n");
}

TEST(FileDoor, OwnFilesAreRenamedAndRemovedOnlyAsRegularFiles)
{
    TempFolder folder;
    const std::filesystem::path elsewhere = folder / "elsewhere.txt";
    WriteFile(elsewhere, "another's file\n");
    const std::filesystem::path part = folder / "00102005.fl5.part";
    WriteFile(part, "results\n");
    std::filesystem::create_directory(folder / "00102005.fl5");
    std::string why;
    EXPECT_FALSE(RenameOwnFile(part, folder / "00102005.fl5", "a results file", why));
    EXPECT_NE(why.find("is a folder, not a results file: 00102005.fl5.part keeps its name"), std::string::npos) << why;
    EXPECT_EQ(ReadFile(part), "results\n");
    std::filesystem::remove(folder / "00102005.fl5");
    std::filesystem::create_symlink(elsewhere, folder / "00102005.fl5");
    EXPECT_FALSE(RenameOwnFile(part, folder / "00102005.fl5", "a results file", why));
    // A link at a temporary name is not the program's own file: it is neither removed nor renamed.
    std::filesystem::remove(folder / "00102005.fl5");
    std::filesystem::rename(part, folder / "kept.txt");
    std::filesystem::create_symlink(elsewhere, part);
    EXPECT_FALSE(RenameOwnFile(part, folder / "00102005.fl5", "a results file", why));
    EXPECT_FALSE(RemoveOwnFile(part, "a results file", why));
    EXPECT_EQ(why, "is a symbolic link, not a results file. It is left as it is.");
    EXPECT_TRUE(std::filesystem::is_symlink(part));
    EXPECT_EQ(ReadFile(elsewhere), "another's file\n");
    EXPECT_TRUE(RemoveOwnFile(folder / "kept.txt", "a results file", why));
    EXPECT_FALSE(std::filesystem::exists(folder / "kept.txt"));
    EXPECT_TRUE(RemoveOwnFile(folder / "never.txt", "a results file", why));
}

TEST(FileDoor, HeldFlushesWaitForWriteOut)
{
    TempFolder folder;
    const std::filesystem::path name = folder / "00101005.fl5.part";
    OwnNewFile out(name, "a results file");
    out.HoldFlushes();
    out << "0.0" << std::endl;
    EXPECT_EQ(ReadFile(name), "");
    EXPECT_TRUE(out.WriteOut());
    EXPECT_EQ(ReadFile(name), "0.0\n");
}

}  // namespace
}  // namespace velda::frontend
