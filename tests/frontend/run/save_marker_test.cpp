// A save marker beside a works database is followed only for the run's own files:
// one planted by whoever can write into a shared folder renames and removes nothing
// of anyone else's.

#include "frontend/shell/fifo_guard.h"
#include "frontend/shell/temp_folder.h"
#include "units/framework/save_marker.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace velda::frontend::testing {
namespace {

// A works database that holds run 2 of works 1's save stamp, in a folder of its own
// beside another folder that holds a file of someone else's and a planted temporary name.
struct SharedFolder {
    // The paths below are built from this member and from one another, and members are initialised
    // in declaration order, so the folder has to stay first and each path after the one it
    // extends.
    TempFolder root;
    std::filesystem::path works = root / "works";
    std::filesystem::path database = works / "SAMPLE.MDB";
    std::filesystem::path elsewhere = root / "elsewhere";
    std::filesystem::path victim = elsewhere / "thesis.txt";
    // One value serves twice: the constructor writes it to the database row and Stamped() puts it
    // on the marker's first line. That match is what makes a planted save count as committed.
    std::string stamp = NewSaveStamp();

    SharedFolder()
    {
        std::filesystem::create_directories(works);
        std::filesystem::create_directories(elsewhere);
        {
            // The inner block closes the connection before a test runs recovery, which is given
            // only the path of the database.
            SQLite::Database db(database.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            WriteSaveStamp(db, 1, 2, stamp);
        }
        WriteFile(victim, "another's file\n");
        // With this file present, a marker line for the victim has something to act on: following
        // it would replace thesis.txt or delete the temporary file, and either would show in the
        // contents checked later.
        WriteFile(elsewhere / "thesis.txt.part", "planted\n");
    }
    void Plant(const std::string& head, const std::string& lines) const
    {
        WriteFile(SaveMarkerOf(database), head + lines);
    }
    // The numbers are the works and run passed to WriteSaveStamp in the constructor, so they have
    // to change together.
    std::string Stamped() const { return "stamp 1 2 " + stamp + "\n"; }
};

// Builds one marker entry, the final name, a tab and the temporary name: "/a/x.txt" gives
// "/a/x.txt", a tab, then "/a/x.txt.part".
std::string Line(const std::filesystem::path& final) { return final.string() + "\t" + final.string() + ".part\n"; }

TEST(SaveMarker, AMarkerThatNamesAnyFileButTheRunsOwnIsRefusedWholeAndTouchesNothing)
{
    struct Case {
        const char* what;
        // Returns the offending entry, and may also create in the fixture the files or links which
        // that entry needs.
        std::function<std::string(const SharedFolder&)> lines;
        const char* said;
    };
    const Case cases[] = {
        {"a file in another folder", [](const SharedFolder& f) { return Line(f.victim); },
         "which is outside the folder"},
        {"a folder above the database's", [](const SharedFolder& f) { return Line(f.root.path() / "thesis.txt"); },
         "which is outside the folder"},
        {"a path through '..'", [](const SharedFolder& f) { return Line(f.works / ".." / "elsewhere" / "thesis.txt"); },
         "which is no full name of a file"},
        {"a relative path", [](const SharedFolder&) { return Line("thesis.txt"); }, "which is no full name of a file"},
        {"a link in the folder that leads out of it",
         [](const SharedFolder& f) {
             // By its spelling the path lies under the works folder; only resolving the link shows
             // that it ends in the other one.
             std::filesystem::create_directory_symlink(f.elsewhere, f.works / "out");
             return Line(f.works / "out" / "thesis.txt");
         },
         "which is outside the folder"},
        {"the works database itself",
         [](const SharedFolder& f) {
             // The temporary file exists, so the refusal has to come from the final name and not
             // from a missing file.
             WriteFile(f.works / "SAMPLE.MDB.part", "planted\n");
             return Line(f.database);
         },
         "which is a file of the works database itself"},
        {"a results file of another run",
         [](const SharedFolder& f) {
             // Differs by one digit from 00102005.fl5, the name accepted for this run.
             WriteFile(f.works / "00103005.fl5.part", "planted\n");
             return Line(f.works / "00103005.fl5");
         },
         "which is a results file of another run"},
        {"a line that renames one file to another",
         [](const SharedFolder& f) { return f.victim.string() + "\t" + (f.works / "x.part").string() + "\n"; },
         "no results file and its temporary name"},
    };
    // A committed save would rename the files and an uncommitted one would remove them, so a bad
    // entry has to be refused on both paths.
    for (const bool committed : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) +
                         (committed ? ", the run's stamp" : ", a stamp the run's row does not hold"));
            // Made anew for each combination, because the cases add files and links to it.
            SharedFolder f;
            // The run's own results file comes first: it too stays as it is.
            WriteFile(f.works / "00102005.fl5.part", "results\n");
            f.Plant(committed ? f.Stamped() : "stamp 1 2 another\n", Line(f.works / "00102005.fl5") + c.lines(f));
            const std::string refused = RecoverInterruptedSave(f.database);
            EXPECT_NE(refused.find("the save marker " + SaveMarkerOf(f.database).string() + " names on its line 3 "),
                      std::string::npos)
                << refused;
            EXPECT_NE(refused.find(c.said), std::string::npos) << refused;
            EXPECT_NE(refused.find("nothing was renamed or removed"), std::string::npos) << refused;
            EXPECT_EQ(ReadFile(f.victim), "another's file\n");
            EXPECT_EQ(ReadFile(f.elsewhere / "thesis.txt.part"), "planted\n");
            EXPECT_EQ(ReadFile(f.works / "00102005.fl5.part"), "results\n");
            EXPECT_FALSE(std::filesystem::exists(f.works / "00102005.fl5"));
            EXPECT_TRUE(std::filesystem::exists(SaveMarkerOf(f.database)));
            // A refused marker stays on disk, yet it must not be reported as a marked save.
            EXPECT_FALSE(MarkedSaveOf(f.database).has_value());
        }
    }
}

// A marker the program wrote begins with its save's stamp; one that does not would
// otherwise have dropped every temporary file it names.
TEST(SaveMarker, AMarkerWithoutTheStampOfASaveTouchesNothing)
{
    SharedFolder f;
    WriteFile(f.works / "00102005.fl5.part", "results\n");
    WriteFile(f.works / "effluent.txt.part", "output data\n");
    // "garbage" stands where the stamp belongs. The results entry after it is one that recovery
    // accepts under a proper head, so the first line alone has to stop it.
    f.Plant("garbage\n", Line(f.works / "00102005.fl5") + Line(f.works / "effluent.txt"));
    EXPECT_EQ(RecoverInterruptedSave(f.database),
              "the save marker " + SaveMarkerOf(f.database).string() +
                  " does not begin with the stamp of a save: nothing was renamed or removed by it, and it is left as "
                  "it is");
    EXPECT_EQ(ReadFile(f.works / "00102005.fl5.part"), "results\n");
    EXPECT_EQ(ReadFile(f.works / "effluent.txt.part"), "output data\n");
    EXPECT_TRUE(std::filesystem::exists(SaveMarkerOf(f.database)));
}

TEST(SaveMarker, TheRunsOwnFilesAreRenamedWhenTheSaveCommittedAndDroppedWhenItDidNot)
{
    for (const bool committed : {true, false}) {
        SCOPED_TRACE(committed ? "committed" : "not committed");
        SharedFolder f;
        WriteFile(f.works / "00102005.fl5.part", "results\n");
        // Entries may lie in a subfolder of the database's folder, not just directly beside the
        // database.
        std::filesystem::create_directory(f.works / "output");
        WriteFile(f.works / "output" / "effluent.txt.part", "output data\n");
        f.Plant(committed ? f.Stamped() : "stamp 1 2 another\n",
                Line(f.works / "00102005.fl5") + Line(f.works / "output" / "effluent.txt"));
        // An empty string means that recovery finished with nothing to report, whichever way the
        // save ended.
        EXPECT_EQ(RecoverInterruptedSave(f.database), "");
        EXPECT_FALSE(std::filesystem::exists(SaveMarkerOf(f.database)));
        EXPECT_FALSE(std::filesystem::exists(f.works / "00102005.fl5.part"));
        EXPECT_FALSE(std::filesystem::exists(f.works / "output" / "effluent.txt.part"));
        // The temporary files are gone in both rounds, so the final names tell a rename from a
        // removal: present when committed, absent when not.
        EXPECT_EQ(std::filesystem::exists(f.works / "00102005.fl5"), committed);
        EXPECT_EQ(std::filesystem::exists(f.works / "output" / "effluent.txt"), committed);
    }
}

TEST(SaveMarker, AMarkerThatIsNoRegularFileOrTooLargeIsRefusedAtOnceNamingIt)
{
    struct Case {
        const char* what;
        // Creates the marker path itself, as these cases need something other than the text file
        // Plant() writes.
        std::function<void(const std::filesystem::path&)> plant;
        const char* said;
    };
    const Case cases[] = {
        {"a folder", [](const auto& marker) { std::filesystem::create_directory(marker); },
         "is a folder, not a save marker"},
        {"a link to another's file",
         [](const auto& marker) { std::filesystem::create_symlink(marker.parent_path() / "SAMPLE.MDB", marker); },
         "is a symbolic link, not a save marker"},
        {"a file of no line ends far larger than a marker",
         [](const auto& marker) {
             // Extending the empty file gives 2 << 30 = 2147483648 bytes, 512 times the limit, all
             // reading as zeros with no line end. The shift is done in off_t because the result
             // does not fit a 32-bit int.
             const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(::ftruncate(fd, off_t{2} << 30), 0);
             ::close(fd);
         },
         "is longer than the 4194304 bytes that a save marker may hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SharedFolder f;
        c.plant(SaveMarkerOf(f.database));
        const std::string refused = RecoverInterruptedSave(f.database);
        EXPECT_NE(refused.find("the save marker " + SaveMarkerOf(f.database).string() + " " + c.said),
                  std::string::npos)
            << refused;
        // symlink_status does not follow links, so this checks that the planted entry itself is
        // still there, even when it is a link.
        EXPECT_NE(std::filesystem::symlink_status(SaveMarkerOf(f.database)).type(),
                  std::filesystem::file_type::not_found);
    }
    // A FIFO is refused without waiting for a writer (the guard's writer would end such a wait).
    SharedFolder f;
    // Declared after the fixture, so it is destroyed first, while the folder holding the FIFO
    // still exists.
    FifoGuard fifo(SaveMarkerOf(f.database));
    EXPECT_NE(RecoverInterruptedSave(f.database).find("is a FIFO (a named pipe), not a save marker"),
              std::string::npos);
}

}  // namespace
}  // namespace velda::frontend::testing
