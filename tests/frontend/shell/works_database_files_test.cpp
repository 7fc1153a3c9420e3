// What stands at a works database's name and at the names beside it that SQLite and
// the program keep (its journal, its write-ahead log, its save marker) is named as
// what it is before anything opens the database: a FIFO there would hold the open,
// a folder lose what it should keep.

#include "shell/velda_error.h"
#include "shell/works_database.h"

#include "fifo_guard.h"
#include "no_free_descriptor.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <sys/stat.h>

#include <functional>
#include <string>

namespace velda::frontend {
namespace {

using testing::TempFolder;

TEST(WorksDatabaseFiles, WhatStandsAtTheDatabaseOrBesideItIsNamedBeforeItIsOpened)
{
    struct Case {
        const char* what;
        const char* name;  // beside SAMPLE.MDB, or SAMPLE.MDB itself
        std::function<void(const std::filesystem::path&)> plant;
        const char* said;  // after "<folder>/"
    };
    const auto fifo = [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); };
    const auto folder = [](const std::filesystem::path& p) { std::filesystem::create_directory(p); };
    const auto loop = [](const std::filesystem::path& p) { std::filesystem::create_symlink(p.filename(), p); };
    const Case cases[] = {
        {"a FIFO as the journal", "SAMPLE.MDB-journal", fifo,
         "SAMPLE.MDB-journal is a FIFO (a named pipe), where only a file of the database's own may stand"},
        {"a folder as the journal", "SAMPLE.MDB-journal", folder,
         "SAMPLE.MDB-journal is a folder, where only a file of the database's own may stand"},
        {"a FIFO as the write-ahead log", "SAMPLE.MDB-wal", fifo, "SAMPLE.MDB-wal is a FIFO (a named pipe)"},
        {"a FIFO as the save marker", "SAMPLE.MDB.save", fifo,
         "SAMPLE.MDB.save is a FIFO (a named pipe), where only a file of the database's own may stand"},
        {"a link loop as the save marker", "SAMPLE.MDB.save", loop, "SAMPLE.MDB.save is a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder where;
        const std::filesystem::path database = where / "SAMPLE.MDB";
        {
            SQLite::Database(database.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE).exec("CREATE TABLE t(x)");
        }
        c.plant(where / c.name);
        const std::string problem = WorksDatabaseFilesProblem(database);
        EXPECT_NE(problem.find((where / c.said).string()), std::string::npos) << problem;
        try {
            WorksDatabase::OpenShared(database);
            ADD_FAILURE() << "opened beside " << c.name;
        } catch (const VeldaError& e) {
            EXPECT_NE(std::string(e.what()).find("The works database '" + database.string() + "' cannot be opened: "),
                      std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
        }
        EXPECT_THROW(WorksDatabase::OpenReadOnly(database), VeldaError);
    }
}

TEST(WorksDatabaseFiles, TheDatabaseItselfIsNamedAsWhatItIs)
{
    TempFolder where;
    EXPECT_EQ(WorksDatabaseFilesProblem(where / "none.mdb"), "there is no such file");
    std::filesystem::create_directory(where / "folder.mdb");
    EXPECT_EQ(WorksDatabaseFilesProblem(where / "folder.mdb"), "it is a folder, not a works database file");
    testing::FifoGuard fifo(where / "fifo.mdb");
    EXPECT_EQ(WorksDatabaseFilesProblem(where / "fifo.mdb"), "it is a FIFO (a named pipe), not a works database file");
    std::filesystem::create_symlink("loop.mdb", where / "loop.mdb");
    EXPECT_EQ(WorksDatabaseFilesProblem(where / "loop.mdb"),
              "it is a link that leads round in a loop, not a works database file");
}

// Mode 000 is no write-protection: the database may not even be read.
TEST(WorksDatabaseFiles, ADatabaseOfNoPermissionsIsSaidAsSuch)
{
    TempFolder where;
    const std::filesystem::path database = where / "SAMPLE.MDB";
    {
        SQLite::Database(database.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE).exec("CREATE TABLE t(x)");
    }
    std::filesystem::permissions(database, std::filesystem::perms::none);
    try {
        WorksDatabase::OpenShared(database);
        ADD_FAILURE() << "opened";
    } catch (const VeldaError& e) {
        EXPECT_NE(std::string(e.what()).find("may be neither read nor written by anyone (its permissions are 000)"),
                  std::string::npos)
            << e.what();
        EXPECT_EQ(std::string(e.what()).find("write-protected"), std::string::npos) << e.what();
    }
}

// SQLite says "unable to open database file" when no descriptor is left: the open says so.
TEST(WorksDatabaseFiles, ADatabaseOpenedWithoutADescriptorLeftIsSaidSo)
{
    TempFolder where;
    const std::filesystem::path database = where / "SAMPLE.MDB";
    {
        SQLite::Database(database.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE).exec("CREATE TABLE t(x)");
    }
    std::string said;
    {
        const testing::NoFreeDescriptor none;
        try {
            WorksDatabase::OpenReadOnly(database);
        } catch (const VeldaError& e) {
            said = e.what();
        }
    }
    EXPECT_NE(said.find("Could not open database '" + database.string() +
                        "': this program has as many files open as the system lets it (Too many open files)."),
              std::string::npos)
        << said;
}

// A start clears what a copy of the database killed half-written left beside it; a
// file of the user's that merely ends like one stays.
TEST(WorksDatabaseFiles, AStartClearsAHalfWrittenCopyLeftBesideTheDatabase)
{
    TempFolder where;
    const std::filesystem::path database = where / "SAMPLE.MDB";
    {
        SQLite::Database(database.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE).exec("CREATE TABLE t(x)");
    }
    const std::filesystem::path left = where / "SAMPLE.MDB.~4242@host~Ab12Cd.part";
    const std::filesystem::path kept = where / "SAMPLE.MDB.old.part";
    testing::WriteFile(left, "half a copy");
    testing::WriteFile(kept, "the user's");
    WorksDatabase::OpenShared(database);
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_EQ(testing::ReadFile(kept), "the user's");
}

}  // namespace
}  // namespace velda::frontend
