// Database maintenance on real SQLite works databases: compact, change, create
// and repair, and that no failure loses the original.

#include "shell/menus/database_maintenance.h"
#include "shell/menus/file_menu_state.h"
#include "shell/menus/menu_tables.h"
#include "shell/profile_file.h"
#include "dialogs/scripted_user_interface.h"
#include "shell/shell_context.h"
#include "temp_folder.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace velda::frontend {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempFolder;

// An unset variable gives an empty path, because building a path from a null pointer is undefined.
// The fixture's constructor calls this before SetUp can assert anything, so the missing variable
// is carried as an empty path and reported there.
fs::path BuiltProgramFolder()
{
    const char* folder = std::getenv("VELDA_TEST_PROGRAM_FOLDER");
    return folder != nullptr ? fs::path(folder) : fs::path();
}

// The windows as the main window drives the File menu's state.
class MenuStateWindows : public RecordingShellWindows {
public:
    // The reference is kept, not a copy, so the menu must outlive this object; the fixture
    // declares menu before windows for that reason.
    explicit MenuStateWindows(FileMenuState& menu) : menu_(menu) {}
    void disableCreation() override
    {
        // The base call keeps the recording that tests read; the call after it carries the change
        // into the menu, so a test can see the effect through menu.enabled().
        RecordingShellWindows::disableCreation();
        menu_.DisableCreation();
    }
    void enableCreation() override
    {
        RecordingShellWindows::enableCreation();
        menu_.EnableCreation();
    }

private:
    FileMenuState& menu_;
};

// Counts through a connection of its own, so the answer comes from what is committed in the file
// and not from the shell's open database. A missing file or table throws. The table name is pasted
// between double quotes and so must not contain one.
long long Count(const fs::path& file, const std::string& table)
{
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    return db.execAndGet("SELECT count(*) FROM \"" + table + "\"").getInt64();
}

// SQLite answers a sound file with the single row "ok" and a damaged one with rows of problems.
// The first row is returned, so comparing it with "ok" is enough.
std::string Integrity(const fs::path& file)
{
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    return db.execAndGet("PRAGMA integrity_check").getString();
}

// SQLite reads a file whose header asks for a newer writer, but will not write it:
// a write-protected database even for the superuser.
void WriteProtect(const fs::path& file)
{
    // Opening for both reading and writing keeps the existing content; opening for output alone
    // would truncate the database.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // Offset 18 of the SQLite header holds the write version, where 1 and 2 are the known values,
    // so 3 asks for a newer writer. The read version in the next byte is left alone, which keeps
    // the file readable.
    f.seekp(18);
    f.put(static_cast<char>(3));
}

// Gives each test a shell with its own folder, a scripted user and a filled works database already
// open. A test queues its answers in ui, calls maintenance.Run with a Database item, then checks
// the boxes shown, the file on disk, the settings and the menu.
class DatabaseMaintenanceTest : public ::testing::Test {
protected:
    DatabaseMaintenanceTest()
        : windows(menu),
          shell(ui, windows, Locations{root / "config" / "velda.ini", root / "user", BuiltProgramFolder()}),
          maintenance(shell, menu)
    {
    }

    void SetUp() override
    {
        // The check is made here because a fatal assertion returns from its function, which a
        // constructor does not allow; failing in SetUp also keeps the test body from running.
        ASSERT_FALSE(BuiltProgramFolder().empty()) << "VELDA_TEST_PROGRAM_FOLDER is not set";
        shell.settings().programFolder = BuiltProgramFolder();
        works = MakeDatabase(root / "user" / "velda.mdb");
        Use(works);
    }

    // A works database from the template, holding an audit log and 2000 rows of samples.
    fs::path MakeDatabase(const fs::path& file, int rows = 2000)
    {
        // The target folder may be new, so it is made first. The copy below throws if the file
        // already exists, so each call within a test needs a fresh name.
        fs::create_directories(file.parent_path());
        fs::copy_file(BuiltProgramFolder() / "VELDA.MDB", file);
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
        db.exec("CREATE TABLE Samples (ID INTEGER PRIMARY KEY, Label TEXT, Value REAL, Data BLOB)");
        // One transaction holds all the inserts; otherwise each of the 2000 rows would be a commit
        // of its own, and far slower.
        db.exec("BEGIN");
        db.exec("INSERT INTO AuditTrail (DummyID, AuditLog, EnableAudit) VALUES (1, 'first volume', -1)");
        // The blob is drawn anew for each row. At 150 bytes each, 2000 rows make at least 300,000
        // bytes, so the table spreads over many pages for the compact and damage tests to work on.
        SQLite::Statement add(db, "INSERT INTO Samples (Label, Value, Data) VALUES (?, ?, randomblob(150))");
        for (int i = 1; i <= rows; ++i) {
            add.bind(1, "sample " + std::to_string(i));
            add.bind(2, i * 0.5);
            add.exec();
            // A statement that has been run must be reset before it is bound again. IDs are
            // assigned from 1 upwards, so row 1999 carries the label "sample 1999", which later
            // tests rely on.
            add.reset();
        }
        db.exec("COMMIT");
        return file;
    }

    // Points the settings and the open database at the same file. It changes them in memory and
    // neither runs a menu command nor saves the settings file, so tests can still check whether a
    // command wrote it.
    void Use(const fs::path& file)
    {
        shell.settings().userFolder = file.parent_path().string();
        shell.settings().userDatabaseFile = file.filename().string();
        shell.worksDatabase = WorksDatabase::OpenShared(file);
    }

    // The order of these members matters: windows refers to menu, shell is built from ui, windows
    // and paths under root, and maintenance from shell and menu. Destruction runs in reverse, so
    // the shell and its database go before root.
    TempFolder root;
    ScriptedUserInterface ui;
    FileMenuState menu;
    MenuStateWindows windows;
    ShellContext shell;
    DatabaseMaintenance maintenance;
    fs::path works;
};

TEST_F(DatabaseMaintenanceTest, CompactKeepsEveryRowAndReopensTheDatabase)
{
    // The odd IDs stay, 1000 of the 2000 rows, among them 1999. By default SQLite keeps the freed
    // pages in the file, so the size taken next still includes them and must fall when the
    // database is compacted.
    shell.worksDatabase->db().exec("DELETE FROM Samples WHERE ID % 2 = 0");
    const auto before = fs::file_size(works);
    maintenance.Run(database_item::Compact);

    // Success is said, not left to be guessed.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("The database " + works.string() + " has been compacted."), std::string::npos);
    EXPECT_LT(fs::file_size(works), before);
    EXPECT_EQ(Count(works, "Samples"), 1000);
    EXPECT_EQ(Count(works, "AuditTrail"), 1);
    EXPECT_EQ(Integrity(works), "ok");
    // This is the name CompactTemporaryPath gives for velda.mdb, so no temporary file may be left
    // behind.
    EXPECT_FALSE(fs::exists(root / "user" / "velda.zem"));
    ASSERT_NE(shell.worksDatabase, nullptr);
    EXPECT_FALSE(shell.worksDatabase->readOnly());
    EXPECT_EQ(shell.worksDatabase->db().execAndGet("SELECT Label FROM Samples WHERE ID = 1999").getString(),
              "sample 1999");
    EXPECT_EQ(ui.statusTexts, (std::vector<std::string>{"Compacting the database ... ", "Ready "}));
    EXPECT_FALSE(ui.busy);
}

TEST_F(DatabaseMaintenanceTest, ACompactInterruptedBeforeTheReplaceLeavesTheOriginalIntact)
{
    // The database is closed while its bytes are read, so the copy is taken from a file this shell
    // does not hold open, and then opened again for the command.
    shell.worksDatabase.reset();
    const std::string original = ReadFile(works);
    shell.worksDatabase = WorksDatabase::OpenShared(works);
    fs::path replacement;
    // The hook is called with the compacted file just before it takes the original's place.
    // Throwing from it stands for a failure at the last moment, and the path is kept so that its
    // removal can be checked afterwards.
    maintenance.beforeReplace = [&replacement](const fs::path& file) {
        replacement = file;
        // The compacted file is complete here: every row is in it.
        EXPECT_EQ(Count(file, "Samples"), 2000);
        throw std::runtime_error("the machine stops");
    };
    maintenance.Run(database_item::Compact);

    // Comparing bytes is stricter than counting rows: the original must not have been rewritten at
    // all.
    EXPECT_EQ(ReadFile(works), original);
    EXPECT_FALSE(replacement.empty());
    EXPECT_FALSE(fs::exists(replacement));
    ASSERT_EQ(ui.boxes.size(), 1u);  // the failure is reported
    ASSERT_NE(shell.worksDatabase, nullptr);
    EXPECT_EQ(shell.worksDatabase->db().execAndGet("SELECT count(*) FROM Samples").getInt64(), 2000);
    EXPECT_EQ(ui.statusTexts.back(), "Ready ");
}

TEST_F(DatabaseMaintenanceTest, CompactNeverOverwritesAFileInItsWay)
{
    // A database named like its own temporary file, and a stranger's file under that name.
    const fs::path odd = MakeDatabase(root / "user" / "works.zem", 10);
    // Replacing the last four characters of works.zem by .zem gives works.zem again, so the plain
    // temporary name would be the source itself. For notes.mdb it gives notes.zem, which is
    // already taken.
    Use(odd);
    const fs::path stranger = root / "user" / "notes.zem";
    const fs::path notes = MakeDatabase(root / "user" / "notes.mdb", 10);
    testing::WriteFile(stranger, "keep me");
    maintenance.Run(database_item::Compact);
    EXPECT_EQ(Count(odd, "Samples"), 10);
    ASSERT_EQ(ui.boxes.size(), 1u);  // only the word of success
    EXPECT_NE(ui.boxes[0].text.find("has been compacted"), std::string::npos);

    Use(notes);
    maintenance.Run(database_item::Compact);
    EXPECT_EQ(ReadFile(stranger), "keep me");
    EXPECT_EQ(Count(notes, "Samples"), 10);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_NE(ui.boxes[1].text.find("has been compacted"), std::string::npos);
}

// Four characters are cut whatever they are, not the extension: "works" loses "orks" and becomes
// w.zem, and "plant.sqlite" loses "lite". Characters are counted, not bytes: "åäöü" takes eight
// bytes in UTF-8 but is used up by the cut, leaving .zem alone.
TEST(CompactTemporaryPath, TheLastFourCharactersGiveWayToZem)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/data/velda.mdb", "/data/velda.zem"},
        {"/data/works", "/data/w.zem"},
        {"/data/plant.sqlite", "/data/plant.sq.zem"},
        {"/data/värk.mdb", "/data/värk.zem"},
        {"/data/åäöü", "/data/.zem"},
    };
    for (auto [database, temporary] : cases)
        EXPECT_EQ(CompactTemporaryPath(database).string(), temporary);
}

TEST_F(DatabaseMaintenanceTest, CreateMakesOneMissingFolderAndUsesTheNewDatabase)
{
    const fs::path chosen = root / "new folder" / "plant.mdb";
    ui.fileAnswers = {chosen};
    ui.answers = {answer::Yes};  // make it the default
    maintenance.Run(database_item::Create);

    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Do you want to make this the new default database?");
    EXPECT_EQ(ui.boxes[0].caption, "Create Database");
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_TRUE(ui.fileRequests[0].save);
    EXPECT_EQ(ui.fileRequests[0].title, "Create Database");
    ASSERT_NE(shell.worksDatabase, nullptr);
    EXPECT_TRUE(SameFile(shell.worksDatabase->path(), chosen));
    EXPECT_TRUE(shell.worksDatabase->db().tableExists("AuditTrail"));
    EXPECT_EQ(shell.settings().userFolder, (root / "new folder").string());
    EXPECT_EQ(shell.settings().userDatabaseFile, "plant.mdb");
    // Read back from disk through a separate object, which shows that a Yes saves the choice and
    // does not merely change the settings in memory.
    ProfileFile settings(root / "config" / "velda.ini");
    EXPECT_EQ(settings.GetString("Velda filing system", "VELDA_MDB_USER", ""), "plant.mdb");
}

TEST_F(DatabaseMaintenanceTest, CreateInAFolderWhoseParentIsMissingKeepsTheCurrentDatabase)
{
    // Two levels are missing here and Create makes one at most, so it must fail without leaving
    // the upper folder behind.
    ui.fileAnswers = {root / "missing" / "deeper" / "plant.mdb"};
    maintenance.Run(database_item::Create);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "An error occurred while attempting to create the new directory. "
                                "The current VELDA database will be used.");
    EXPECT_FALSE(fs::exists(root / "missing"));
    ASSERT_NE(shell.worksDatabase, nullptr);
    EXPECT_TRUE(SameFile(shell.worksDatabase->path(), works));
    EXPECT_EQ(shell.settings().userDatabaseFile, "velda.mdb");
}

TEST_F(DatabaseMaintenanceTest, CreateNeverOverwritesAnExistingFile)
{
    const fs::path existing = root / "user" / "other.mdb";
    testing::WriteFile(existing, "somebody's file");
    ui.fileAnswers = {existing};
    maintenance.Run(database_item::Create);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "This database already exists. VELDA will not delete the file.");
    EXPECT_EQ(ReadFile(existing), "somebody's file");
    EXPECT_TRUE(SameFile(shell.worksDatabase->path(), works));

    // A cancelled dialog changes nothing.
    maintenance.Run(database_item::Create);
    // The first run used up the one scripted file answer, so this second dialog counts as
    // cancelled and adds no box.
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(DatabaseMaintenanceTest, ChangingToAReadOnlyDatabaseAndBackKeepsTheFlag)
{
    const fs::path protectedFile = MakeDatabase(root / "cd" / "archive.mdb", 5);
    WriteProtect(protectedFile);
    ui.fileAnswers = {protectedFile};
    // Ok closes the message about the write-protected file; No answers the question about the
    // default database.
    ui.answers = {answer::Ok, answer::No};
    maintenance.Run(database_item::Change);

    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_NE(ui.boxes[0].text.find("VELDA DATABASE ERROR"), std::string::npos);
    EXPECT_TRUE(shell.state.databaseReadOnly);
    EXPECT_FALSE(menu.enabled(file_item::NewWorks));
    EXPECT_FALSE(menu.enabled(file_item::DeleteWorks));
    EXPECT_TRUE(shell.worksDatabase->readOnly());
    EXPECT_EQ(shell.settings().userFolder, (root / "cd").string());
    // No is the answer to the default: the settings file is not written.
    EXPECT_FALSE(fs::exists(root / "config" / "velda.ini"));

    ui.fileAnswers = {works};
    ui.answers = {answer::No};
    maintenance.Run(database_item::Change);
    EXPECT_TRUE(menu.enabled(file_item::NewWorks));
    EXPECT_TRUE(menu.enabled(file_item::DeleteWorks));
    // The flag in the shell's state stays set after the return to a writable file, while the
    // database object reports that it can be written. The two answers can differ, so one cannot
    // replace the other.
    EXPECT_TRUE(shell.state.databaseReadOnly);
    EXPECT_FALSE(shell.worksDatabase->readOnly());
    EXPECT_TRUE(SameFile(shell.worksDatabase->path(), works));
    // The question is the command's own, and the title bar names the database now in use.
    EXPECT_EQ(ui.boxes.back().caption, "Change Database");
    EXPECT_NE(windows.caption.find(" - " + shell.worksDatabase->path().string()), std::string::npos) << windows.caption;
}

TEST_F(DatabaseMaintenanceTest, ChangingToAFileThatIsNoDatabaseKeepsTheDatabaseInUse)
{
    const fs::path text = root / "user" / "readme.mdb";
    testing::WriteFile(text, "This is not a database, but long enough to look like one at first sight........");
    ui.fileAnswers = {text};
    maintenance.Run(database_item::Change);
    ASSERT_EQ(ui.boxes.size(), 1u);
    ASSERT_NE(shell.worksDatabase, nullptr);
    EXPECT_TRUE(SameFile(shell.worksDatabase->path(), works));
    // The settings still name the old file, so a refused database leaves neither the open
    // connection nor the remembered name changed.
    EXPECT_EQ(shell.settings().userDatabaseFile, "velda.mdb");
}

TEST_F(DatabaseMaintenanceTest, AfterAStartWithoutDatabaseADatabaseCommandEnablesTheWorksCommands)
{
    // Puts the menu in the state of a start without a database, which DisableCreation and
    // EnableCreation alone do not produce.
    menu.DisableWithoutDatabase();
    shell.worksDatabase.reset();
    ui.fileAnswers = {works};
    ui.answers = {answer::No};
    maintenance.Run(database_item::Change);
    for (int item = 1; item <= 6; ++item)
        EXPECT_TRUE(menu.enabled(item)) << item;
}

TEST_F(DatabaseMaintenanceTest, RepairOfAnotherFileLeavesTheOpenDatabaseAlone)
{
    const fs::path other = MakeDatabase(root / "elsewhere" / "old.mdb", 300);
    // The address is kept for comparison: the same object afterwards shows that repairing another
    // file did not close and reopen this one.
    WorksDatabase* open = shell.worksDatabase.get();
    ui.fileAnswers = {other};
    maintenance.Run(database_item::Repair);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(shell.worksDatabase.get(), open);
    EXPECT_EQ(Count(other, "Samples"), 300);
    EXPECT_EQ(Count(other, "AuditTrail"), 1);
    EXPECT_EQ(Integrity(other), "ok");
    EXPECT_EQ(ui.statusTexts, (std::vector<std::string>{"Repairing the database ... ", "Ready "}));

    // The open database itself is closed, repaired and opened again.
    ui.fileAnswers = {works};
    maintenance.Run(database_item::Repair);
    ASSERT_NE(shell.worksDatabase, nullptr);
    EXPECT_EQ(shell.worksDatabase->db().execAndGet("SELECT count(*) FROM Samples").getInt64(), 2000);
}

TEST_F(DatabaseMaintenanceTest, RepairOfADamagedFileKeepsWhatCanBeReadAndTheOriginal)
{
    const fs::path damaged = MakeDatabase(root / "elsewhere" / "damaged.mdb", 2000);
    long long leaf = 0;
    long long pageSize = 0;
    {
        // The block closes this connection before the file is overwritten as raw bytes below.
        SQLite::Database db(damaged.string(), SQLite::OPEN_READONLY);
        pageSize = db.execAndGet("PRAGMA page_size").getInt64();
        const long long pages = db.execAndGet("PRAGMA page_count").getInt64();
        try {
            // Skipping 20 leaf pages puts the damage inside the table, with rows before and after
            // it. The dbstat table exists only in SQLite builds that include it; without it the
            // query throws and the page is estimated instead, for example page 100 of 150.
            leaf = db.execAndGet("SELECT pageno FROM dbstat WHERE name = 'Samples' AND pagetype = 'leaf' "
                                 "ORDER BY pageno LIMIT 1 OFFSET 20")
                       .getInt64();
        } catch (const std::exception&) {
            leaf = pages * 2 / 3;  // the samples fill most of the file
        }
    }
    {
        std::fstream f(damaged, std::ios::in | std::ios::out | std::ios::binary);
        // SQLite numbers its pages from 1, so page n starts at (n - 1) times the page size: page
        // 42 with pages of 4096 bytes starts at 167936.
        f.seekp((leaf - 1) * pageSize);
        const std::string garbage(static_cast<std::size_t>(pageSize), '\xA5');
        f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    const std::string original = ReadFile(damaged);
    // Makes sure the damage is one SQLite notices; otherwise the repair would have nothing to
    // prove.
    ASSERT_NE(Integrity(damaged), "ok");

    ui.fileAnswers = {damaged};
    maintenance.Run(database_item::Repair);

    EXPECT_EQ(Integrity(damaged), "ok");
    EXPECT_EQ(Count(damaged, "AuditTrail"), 1);
    const long long kept = Count(damaged, "Samples");
    EXPECT_GT(kept, 1800);  // one page of rows is lost, the rows after it are not
    EXPECT_LT(kept, 2000);
    {
        SQLite::Database db(damaged.string(), SQLite::OPEN_READONLY);
        // The last row lies beyond the damaged page, so finding it shows that the repair went on
        // past the damage instead of stopping there.
        EXPECT_EQ(db.execAndGet("SELECT Label FROM Samples WHERE ID = 2000").getString(), "sample 2000");
        EXPECT_TRUE(db.tableExists("Works"));
    }
    fs::path backup = damaged;
    // The suffix is added to the whole name, giving damaged.mdb.damaged. That file must hold the
    // damaged bytes unchanged, and the message must tell the user where it is.
    backup += ".damaged";
    EXPECT_EQ(ReadFile(backup), original);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find(backup.string()), std::string::npos);
}

}  // namespace
}  // namespace velda::frontend
