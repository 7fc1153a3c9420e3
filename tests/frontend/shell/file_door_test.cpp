/*
 * Checks the functions through which the program opens, writes, renames and removes files. Readers
 * take only regular files and stop at a bound on a line or on the whole; a new file takes its
 * target's name only once it is complete; the program's own .part files are written, renamed and
 * removed only where no link or special file stands at the name. Each test works in a temporary
 * folder, puts something at a name, calls the door, then checks the result, the reason given and
 * what the folder holds afterwards. One test forks a second process as a writer and kills it, and
 * switches unnamed files off and on, a setting that the other tests share.
 */
#include "shell/file_door.h"

#include "fifo_guard.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <set>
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
    // An ASSERT returns from this helper only, which is why it must return void; the calling test
    // goes on after a failure here.
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a short array of fixed size. The length must be strictly less than it, for
    // strcpy also writes the closing null.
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
    // Growing an empty file this way leaves a hole that reads as zeros, so a file of gigabytes
    // takes next to no room on a file system with sparse files.
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

// A sorted set, so that two listings compare equal whatever order the directory gives. Links
// appear under their own names.
std::set<std::string> NamesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Another program writing a new file over `target`: it writes a part of it and waits
// there until it is killed.
class Writer {
public:
    // The child reports over a pipe with one byte, 'y' once its part is written out, and the
    // constructor returns only after that or after the child's end. If the pipe or the fork fails,
    // Writing() is false.
    explicit Writer(const std::filesystem::path& target)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            // The child never leaves this block, so the destructor of out does not run: the file
            // is neither committed nor tidied away, and the kill finds it half made.
            NewFile out(target, "a settings file");
            out << std::string(100000, 'x');
            const char said = out.WriteOut() ? 'y' : 'n';
            (void)!::write(ready[1], &said, 1);
            // Keeps the child from returning into the test, where it would run the parent's
            // remaining steps a second time.
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        // Should the child die before it reports, this read returns 0 and the mark is '?'. That
        // works only because the parent has closed its own writing end; with it open the read
        // would wait for ever.
        if (pid_ > 0 && ::read(ready[0], &said_, 1) != 1)
            said_ = '?';
        ::close(ready[0]);
    }
    // Ends the child also when a failed ASSERT leaves the test early.
    ~Writer() { Kill(); }
    bool Writing() const noexcept { return pid_ > 0 && said_ == 'y'; }
    void Kill()
    {
        // Makes a second call harmless, as when the destructor follows an explicit Kill. It also
        // keeps -1 from reaching kill, which would signal every process the user may signal.
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        // Waiting for the child reaps it, so its pid no longer stands for a process when the next
        // writer comes to the folder.
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    char said_ = '?';
};

// Turns unnamed files on again when the scope ends, also after a failed ASSERT, so that later
// tests do not run with named ones.
struct UnnamedFilesAgain {
    ~UnnamedFilesAgain() { MakeNewFilesUnnamed(true); }
};

struct Planted {
    const char* what;
    std::function<void(const std::filesystem::path&, const std::filesystem::path&)> make;  // (name, folder)
    // Part of the reason that must be given. It stops before the kind of file, which the caller
    // supplies, so a row serves for a settings file and a results file alike.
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
        // A new folder for each row, since each puts its thing at the same name.
        TempFolder folder;
        const std::filesystem::path name = folder / "settings.ini";
        planted.make(name, folder.path());
        // The same refusal is asked of all three ways of reading: as a stream, as a whole and by
        // the head.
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
    // The reason starts with its verb and leaves out the file's name, so that a caller can put the
    // name before it.
    EXPECT_EQ(in.why(), "is a FIFO (a named pipe), not a PFS project file.");
    std::string why;
    // The guard ends only a reader's wait. A blocking open for writing would wait for a reader
    // that never comes, so the refusal must come before it.
    EXPECT_FALSE(WriteWholeFile(folder / "run.pfs", "a PFS project file", "text", why));
    EXPECT_NE(why.find("is a FIFO (a named pipe)"), std::string::npos) << why;
}

TEST(FileDoor, ReadingStopsAtTheLineBoundAndNamesTheLine)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "profile.inf";
    // The third line is one byte over the bound: 1048577 bytes where 1048576 are allowed.
    WriteFile(file, "first\r\nsecond\n" + std::string(MaxLineBytes + 1, 'x') + "\nafter\n");
    RegularFileStream in(file, "an influent profile");
    std::string line;
    EXPECT_TRUE(std::getline(in, line));
    // Only the line feed ends a line; the carriage return stays for the caller to deal with.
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
    // The line feed does not count towards the bound.
    EXPECT_EQ(line.size(), MaxLineBytes);
    EXPECT_FALSE(whole.Overlong());
}

TEST(FileDoor, AHugeFileWithoutLineEndsIsNeverTakenIntoMemory)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "velda.bch";
    // 2147483648 bytes. The cast comes before the shift because the number does not fit a 32-bit
    // int.
    MakeSparse(file, off_t{2} << 30);
    RegularFileStream in(file, "a batch file");
    std::string line;
    EXPECT_FALSE(std::getline(in, line));
    EXPECT_TRUE(in.Overlong());
    // The reader gives up at the bound, so the string never holds more than that of the 2 GiB.
    EXPECT_LE(line.size(), MaxLineBytes);
    std::string why;
    EXPECT_FALSE(ReadWholeFile(file, "a save marker", 1 << 20, why).has_value());
    EXPECT_EQ(why, "is longer than the 1048576 bytes that a save marker may hold.");
    bool tooLong = false;
    RegularFileStream again(file, "a batch file");
    // A bound of the caller's own, well under the general one, with the excess told through
    // tooLong. It needs a new stream, as the first has already failed.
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
    // The write is refused, neither going through the link into the other file nor putting a new
    // file in the link's place.
    EXPECT_FALSE(WriteWholeFile(target, "an output data file", "new\n", why));
    EXPECT_EQ(why, "is a symbolic link, not an output data file. It is left as it is.");
    EXPECT_EQ(ReadFile(elsewhere), "another's file\n");
    EXPECT_TRUE(std::filesystem::is_symlink(target));
    std::filesystem::remove(target);
    ASSERT_TRUE(WriteWholeFile(target, "an output data file", "new\n", why)) << why;
    EXPECT_EQ(ReadFile(target), "new\n");
    // Until it is committed the target stays as it was, nothing stands for the file in the
    // folder (where the file system makes unnamed files), and an abandoned file leaves nothing.
    {
        NewFile out(target, "an output data file");
        out << "half";
        // WriteOut sends the bytes to the file but does not commit it, so the target still holds
        // the old text.
        EXPECT_TRUE(out.WriteOut());
        EXPECT_EQ(ReadFile(target), "new\n");
        // Empty because the file has no name yet. This holds only while new files are made
        // unnamed, so a test that turns that off must turn it on again.
        EXPECT_TRUE(out.temporary().empty());
        // The two are elsewhere.txt and out.txt.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
    // A folder at the target is never replaced.
    std::filesystem::create_directory(folder / "taken");
    EXPECT_FALSE(WriteWholeFile(folder / "taken", "an output data file", "x", why));
    EXPECT_NE(why.find("is a folder, not an output data file."), std::string::npos) << why;
    EXPECT_TRUE(std::filesystem::is_empty(folder / "taken"));
}

// A writer killed before its file is whole leaves the target as it was and nothing
// behind: where the file system makes unnamed files nothing at all, else a file of its
// own pattern that the next writer in that folder removes once its writer has ended,
// never while a writer lives, and never anything that merely looks like one.
TEST(FileDoor, AWriterKilledMidWriteLeavesNothingThatTheNextWriterDoesNotClear)
{
    const UnnamedFilesAgain restore;
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed files" : "named files");
        MakeNewFilesUnnamed(unnamed);
        TempFolder folder;
        const std::filesystem::path target = folder / "velda.ini";
        WriteFile(target, "as it was\n");
        // Four lookalikes that must survive the clearing: a link and a folder whose names fit the
        // pattern in full, and two regular files whose names do not, one with no middle part and
        // one with an x where the pid belongs.
        std::filesystem::create_symlink(target, folder / "velda.ini.~1@host~aaaaaa.part");
        std::filesystem::create_directory(folder / "velda.ini.~2@host~bbbbbb.part");
        WriteFile(folder / "velda.ini.part", "another writer's own name\n");
        WriteFile(folder / "velda.ini.~x@host~cccccc.part", "no pid\n");
        const std::set<std::string> before = NamesIn(folder.path());

        Writer writer(target);
        ASSERT_TRUE(writer.Writing());
        const std::set<std::string> writing = NamesIn(folder.path());
        // Five names stood there before: the target and the four lookalikes. A named new file
        // makes six, an unnamed one leaves five.
        EXPECT_EQ(writing.size(), before.size() + (unnamed ? 0 : 1));
        ClearAbandonedNewFiles(folder.path());
        EXPECT_EQ(NamesIn(folder.path()), writing);  // a live writer's file is its own

        writer.Kill();
        EXPECT_EQ(ReadFile(target), "as it was\n");
        // The kill itself tidies nothing: a named leftover stays until another writer comes to the
        // folder.
        EXPECT_EQ(NamesIn(folder.path()), writing);
        std::string why;
        // Writing the target also clears the dead writer's leftover, with no separate call to
        // ClearAbandonedNewFiles.
        ASSERT_TRUE(WriteWholeFile(target, "a settings file", "next\n", why)) << why;
        EXPECT_EQ(NamesIn(folder.path()), before);
        EXPECT_EQ(ReadFile(target), "next\n");
        EXPECT_EQ(ReadFile(folder / "velda.ini.part"), "another writer's own name\n");
    }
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
        // A link is refused here for being a link, before its loop matters, so that row expects
        // the fuller text. The std::string makes this a comparison of text and not of pointers.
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
        // Writing to a refused file goes nowhere; the database read back below shows that nothing
        // passed through the link.
        out << "results";
    }
    EXPECT_EQ(ReadFile(database), "the works\n");
    std::filesystem::remove(name);
    // A regular file left at the program's own name is no obstacle. It is longer than the new
    // text, so the exact comparison below would show any remains of it.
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
    // With a folder at the final name the rename fails, and the results stay whole under the .part
    // name.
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
    // The results move aside so that a link can take the .part name for the next steps.
    std::filesystem::rename(part, folder / "kept.txt");
    std::filesystem::create_symlink(elsewhere, part);
    EXPECT_FALSE(RenameOwnFile(part, folder / "00102005.fl5", "a results file", why));
    EXPECT_FALSE(RemoveOwnFile(part, "a results file", why));
    EXPECT_EQ(why, "is a symbolic link, not a results file. It is left as it is.");
    EXPECT_TRUE(std::filesystem::is_symlink(part));
    EXPECT_EQ(ReadFile(elsewhere), "another's file\n");
    EXPECT_TRUE(RemoveOwnFile(folder / "kept.txt", "a results file", why));
    EXPECT_FALSE(std::filesystem::exists(folder / "kept.txt"));
    // Removing a name that does not exist counts as success, so a caller need not look first.
    EXPECT_TRUE(RemoveOwnFile(folder / "never.txt", "a results file", why));
}

TEST(FileDoor, HeldFlushesWaitForWriteOut)
{
    TempFolder folder;
    const std::filesystem::path name = folder / "00101005.fl5.part";
    OwnNewFile out(name, "a results file");
    // std::endl would normally flush the line to the disk at once. With flushes held the file
    // stays empty until WriteOut, though it already stands under its own name, unlike an unnamed
    // new file.
    out.HoldFlushes();
    out << "0.0" << std::endl;
    EXPECT_EQ(ReadFile(name), "");
    EXPECT_TRUE(out.WriteOut());
    EXPECT_EQ(ReadFile(name), "0.0\n");
}

}  // namespace
}  // namespace velda::frontend
