// Audit sessions on a real works database.

#include "works/audit/audit_trail.h"

#include "dialogs/scripted_user_interface.h"
#include "shell/shell_context.h"
#include "temp_folder.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace velda::frontend {
namespace {

namespace fs = std::filesystem;

// An unset variable gives an empty path, which SetUp turns into a failed test before any copy is
// tried.
fs::path BuiltProgramFolder()
{
    const char* folder = std::getenv("VELDA_TEST_PROGRAM_FOLDER");
    return folder != nullptr ? fs::path(folder) : fs::path();
}

// Stands in for the comments dialog: it records what the session passed to it and answers with the
// text a test has set. Left empty, the answer means OK without comments.
class ScriptedAuditDialog : public AuditDialog {
public:
    std::string AskComments(const std::string& user, const std::string& log) override
    {
        ++shown;
        shownUser = user;
        shownLog = log;
        return comments;
    }
    std::string comments;
    int shown = 0;
    std::string shownUser;
    std::string shownLog;
};

struct Volume {
    int dummyId;
    std::string log;
    int enableAudit;
};

// The order of the members matters: the shell is built from the folder, interface and windows
// above it, and the audit from the shell and the dialog.
class AuditTrailTest : public ::testing::Test {
protected:
    AuditTrailTest()
        : shell(ui, windows, Locations{root / "velda.ini", root.path(), BuiltProgramFolder()}), audit(shell, dialog)
    {
        // A fixed clock makes the log text exact. Years count from 1900 and months from 0, so
        // month 3 is April and the stamp is 5 April 2013, 14:07:09.
        audit.now = [] {
            std::tm t{};
            t.tm_year = 2013 - 1900;
            t.tm_mon = 3;
            t.tm_mday = 5;
            t.tm_hour = 14;
            t.tm_min = 7;
            t.tm_sec = 9;
            return t;
        };
        audit.userName = [] { return std::string("anna"); };
        shell.state.dateFormat = "dd/mm/yyyy hh:nn";
    }

    void SetUp() override
    {
        ASSERT_FALSE(BuiltProgramFolder().empty());
        // Each test works on its own copy, so the built database is never changed by a session.
        file = root / "works.mdb";
        fs::copy_file(BuiltProgramFolder() / "VELDA.MDB", file);
        shell.worksDatabase = WorksDatabase::OpenShared(file);
    }

    std::vector<Volume> Volumes()
    {
        std::vector<Volume> volumes;
        // Reading through a second connection shows what was committed to the file, not what the
        // shell's own connection still holds open. A null log is spelled out to keep it apart from
        // an empty one.
        SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
        SQLite::Statement q(db, "SELECT DummyID, AuditLog, EnableAudit FROM AuditTrail ORDER BY rowid");
        while (q.executeStep())
            volumes.push_back({q.getColumn(0).getInt(), q.getColumn(1).isNull() ? "(null)" : q.getColumn(1).getString(),
                               q.getColumn(2).getInt()});
        return volumes;
    }

    void Insert(int dummyId, const std::string& log, int enable)
    {
        SQLite::Statement add(shell.worksDatabase->db(), "INSERT INTO AuditTrail VALUES (?, ?, ?)");
        add.bind(1, dummyId);
        add.bind(2, log);
        add.bind(3, enable);
        add.exec();
    }

    testing::TempFolder root;
    ScriptedUserInterface ui;
    RecordingShellWindows windows;
    ShellContext shell;
    ScriptedAuditDialog dialog;
    AuditTrail audit;
    fs::path file;
};

TEST_F(AuditTrailTest, TheFirstSessionStartsVolumeOne)
{
    shell.state.auditEnabled = true;
    dialog.comments = "Calibrated the aeration";
    audit.AuditSession(1);
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(dialog.shownUser, "anna");
    EXPECT_EQ(dialog.shownLog, "");
    const auto v = Volumes();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].dummyId, 1);
    // The entry begins with a line break even in an empty volume. The time carries seconds
    // although the date format stops at minutes.
    EXPECT_EQ(v[0].log, "\r\nanna at 05/04/2013: 14:07:09\r\nCalibrated the aeration");
    EXPECT_EQ(v[0].enableAudit, -1);
}

TEST_F(AuditTrailTest, ASessionAppendsToTheCurrentVolumeAndLeavesOlderOnes)
{
    Insert(1, "old volume", -1);
    Insert(2, "current", -1);
    shell.state.dateFormat = "mm/dd/yyyy hh:nn";
    audit.userName = [] { return std::string(); };
    // Volume 2 is the current one, so the dialog shows its text alone. The option is off in this
    // test, so the stored -1 becomes 0 along with the new entry.
    audit.AuditSession(1);  // OK without comments
    EXPECT_EQ(dialog.shownLog, "current");
    const auto v = Volumes();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].log, "old volume");
    EXPECT_EQ(v[1].dummyId, 2);
    EXPECT_EQ(v[1].log, "current\r\n<No name> at 04/05/2013: 14:07:09\r\n*** No audit data provided ***");
    EXPECT_EQ(v[1].enableAudit, 0);
}

TEST_F(AuditTrailTest, AFullVolumeStartsTheNext)
{
    const std::string full(63990, 'x');
    Insert(1, full, -1);
    // The limit is measured on the stored log plus the comments, without the heading line: 64001
    // starts a new volume, while 63990 + 10 = 64000 below still fits even though the heading makes
    // the stored text longer.
    dialog.comments = "eleven char";  // 63990 + 11 = 64001
    audit.AuditSession(1);
    const auto v = Volumes();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].dummyId, 1);
    EXPECT_EQ(v[0].log, full);
    EXPECT_EQ(v[1].dummyId, 2);
    EXPECT_EQ(v[1].log, "New audit session initiated on: 05/04/2013\r\nanna at 05/04/2013: 14:07:09\r\neleven char");

    // One character less still fits the volume.
    dialog.comments = "ten chars!";
    // A third volume becomes the current one, so the session appends here and not to the short
    // volume 2.
    Insert(3, std::string(63990, 'y'), 0);
    audit.AuditSession(1);
    const auto w = Volumes();
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[2].dummyId, 3);
    EXPECT_EQ(w[2].log.substr(0, 63990), std::string(63990, 'y'));
}

TEST_F(AuditTrailTest, ModeZeroStoresTheOptionAlone)
{
    // With mode 0 the dialog is skipped. An empty table still gets a volume 1 with an empty log,
    // because the option needs a row to be stored in.
    audit.AuditSession(0);
    EXPECT_EQ(dialog.shown, 0);
    auto v = Volumes();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].dummyId, 1);
    EXPECT_EQ(v[0].log, "");
    EXPECT_EQ(v[0].enableAudit, 0);

    shell.state.auditEnabled = true;
    Insert(2, "kept text", 0);
    audit.AuditSession(0);
    v = Volumes();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1].log, "kept text");
    EXPECT_EQ(v[1].enableAudit, -1);
}

TEST_F(AuditTrailTest, NothingHappensWithoutAWritableDatabase)
{
    // Three separate conditions end a session before the dialog: the read-only flag, a database
    // opened read-only and no open database at all.
    shell.state.databaseReadOnly = true;
    audit.AuditSession(1);
    shell.state.databaseReadOnly = false;
    shell.worksDatabase = WorksDatabase::OpenReadOnly(file);
    audit.AuditSession(1);
    shell.worksDatabase.reset();
    audit.AuditSession(1);
    EXPECT_EQ(dialog.shown, 0);
    EXPECT_TRUE(Volumes().empty());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(AuditTrailTest, ADatabaseFailureLeavesTheLogAsItWasAndSaysNothing)
{
    Insert(1, "before", -1);
    // A table that refuses new rows makes the write fail after the delete.
    shell.worksDatabase->db().exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON AuditTrail BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    audit.AuditSession(1);
    const auto v = Volumes();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].log, "before");
    EXPECT_TRUE(ui.boxes.empty());

    // Dropping the table drops its trigger too, so this session meets a failed read, not a refused
    // insert.
    shell.worksDatabase->db().exec("DROP TABLE AuditTrail");
    audit.AuditSession(1);
    EXPECT_EQ(dialog.shown, 1);  // a table that cannot be read ends the session before the dialog
}

}  // namespace
}  // namespace velda::frontend
