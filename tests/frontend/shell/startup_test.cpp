/*
 * Runs the program's start, exit and database changes against real files in a temporary folder,
 * with a scripted user answering the message boxes. The fixture copies the built databases, and a
 * test then writes the settings and works files it needs, queues answers, calls Main, and checks
 * the recorded boxes, the settings file and the open databases. The shell context is the shared
 * state: the Velda object changes it and the tests look into it. Answers and replaced services
 * must be in place before the call that uses them. The last test does without the fixture and
 * checks the built help pages.
 */
#include "shell/profile_file.h"
#include "dialogs/scripted_user_interface.h"
#include "shell/startup.h"
#include "shell/velda_error.h"

#include "temp_folder.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace velda::frontend {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Gives an empty path when the variable is unset, because building a path from a null pointer is
// undefined. Callers assert on the empty path and so fail with a clear message.
std::filesystem::path BuiltProgramFolder()
{
    const char* folder = std::getenv("VELDA_TEST_PROGRAM_FOLDER");
    return folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path();
}

// Gives a test its own program, data and settings paths below one temporary root. Just the program
// folder is filled in SetUp; the user folder and the settings file are left out so that a first
// start can be told from a later one.
class ShellStartupTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, not the order of this list. The paths need
    // root, the shell takes the interface, the windows and the paths, and velda takes the shell,
    // so moving a declaration can hand over an unbuilt object.
    ShellStartupTest()
        : programFolder(root / "program"),
          userFolder(root / "data" / "velda"),
          settingsFile(root / "config" / "velda" / "velda.ini"),
          shell(ui, windows, Locations{settingsFile, userFolder, programFolder}),
          velda(shell)
    {
    }

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a missing folder is
        // reported once here and not as a string of odd start errors.
        ASSERT_FALSE(BuiltProgramFolder().empty()) << "VELDA_TEST_PROGRAM_FOLDER is not set";
        std::filesystem::create_directories(programFolder);
        // Tests delete and overwrite these files, so they work on copies. VELDA.MDB also serves as
        // the pattern from which MakeWorksDatabase makes works databases.
        for (const char* name : {"VELDA.MDB", "DIALOG.MDB", "DIALOGUS.MDB"})
            std::filesystem::copy_file(BuiltProgramFolder() / name, programFolder / name);
        // The working directory belongs to the whole process, and a start moves it to the folder
        // of the works database. It is kept here so that TearDown can restore it for the next
        // test.
        savedFolder = std::filesystem::current_path();
        // Takes the place of the real audit service and notes the mode of a call, so a test can
        // count sessions as well as see that none was started.
        shell.services.auditSession = [this](std::int16_t mode) { auditSessions.push_back(mode); };
    }
    // Runs before the members are destroyed, so the process has left the temporary tree by the
    // time root goes.
    void TearDown() override { std::filesystem::current_path(savedFolder); }

    // A settings file as an installed program has it, pointing at the test's folders.
    void WriteSettings(const std::string& extra = "")
    {
        // The works file is called works.mdb, while the default is velda.mdb, so a test can tell
        // settings that were read from defaults that stepped in. The extra text lands at the end
        // of the same section and has to bring its own line ends.
        WriteFile(settingsFile, "[Velda filing system]\nVELDA_USER_DIR=" + userFolder.string() +
                                    "\nVELDA_MDB_USER=works.mdb\nVELDA_MDB_DIALOG=DIALOG.MDB\n"
                                    "AMERICAN_MDB_DIALOG=DIALOGUS.MDB\n" +
                                    extra);
    }
    // The copy throws if the target exists already, so call this once for a given file. It needs
    // VELDA.MDB still in place in the program folder.
    void MakeWorksDatabase(const std::filesystem::path& file)
    {
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::copy_file(programFolder / "VELDA.MDB", file);
    }
    // What a second start begins from: the same settings file, a fresh session.
    void CloseDatabasesAndRestart()
    {
        shell.dialogDatabase.reset();
        shell.worksDatabase.reset();
        // Locating a dialog database moves this folder in memory. Putting it back means the next
        // start can learn the new place from the settings file alone. The caller still has to call
        // Main itself.
        shell.settings().programFolder = programFolder;
        ui.boxes.clear();
        ui.fileRequests.clear();
        ui.answers.clear();
        ui.fileAnswers.clear();
    }
    // Reads the file afresh at each call, so it shows what reached the disk and not what the shell
    // holds in memory. The fallback text tells a missing key from one with an empty value.
    std::string Setting(const char* key)
    {
        return ProfileFile(settingsFile).GetString("Velda filing system", key, "(absent)");
    }

    // Declared first and therefore destroyed last, after the shell that holds the open databases.
    TempFolder root;
    std::filesystem::path programFolder;
    std::filesystem::path userFolder;
    std::filesystem::path settingsFile;
    std::filesystem::path savedFolder;
    ScriptedUserInterface ui;
    RecordingShellWindows windows;
    ShellContext shell;
    Velda velda;
    // The modes handed to the audit service, in call order. A plain start followed by a confirmed
    // exit leaves {1, 1}.
    std::vector<int> auditSessions;
};

// Neither a settings file nor a works database exists here, so whatever is found afterwards was
// made by Main.
TEST_F(ShellStartupTest, FirstStartWritesSettingsAndCreatesTheWorksDatabaseWithoutAQuestion)
{
    ASSERT_EQ(velda.Main(""), StartupOutcome::Running);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(Setting("VELDA_USER_DIR"), userFolder.string());
    EXPECT_EQ(Setting("VELDA_MDB_USER"), "velda.mdb");
    EXPECT_EQ(Setting("VELDA_MDB_DIALOG"), "DIALOG.MDB");
    EXPECT_EQ(Setting("AMERICAN_MDB_DIALOG"), "DIALOGUS.MDB");
    EXPECT_EQ(Setting("VELDA_DIR"), programFolder.string());
    EXPECT_EQ(Setting("WIZARD"), "FALSE");
    EXPECT_EQ(Setting("LANGUAGE"), "ENGLISH");

    // Fatal, unlike the checks around it, because the next line dereferences the pointer.
    ASSERT_NE(shell.worksDatabase, nullptr);
    EXPECT_EQ(shell.worksDatabase->path(), userFolder / "velda.mdb");
    EXPECT_FALSE(shell.worksDatabase->readOnly());
    ASSERT_NE(shell.dialogDatabase, nullptr);
    EXPECT_TRUE(shell.dialogDatabase->cursorsOpen());
    EXPECT_EQ(std::filesystem::current_path(), userFolder);

    // An empty audit table means auditing is on, so a session starts.
    EXPECT_TRUE(shell.state.auditEnabled);
    EXPECT_EQ(auditSessions, std::vector<int>{1});
    EXPECT_EQ(windows.caption, "Zem VELDA (version 5.0) - " + (userFolder / "velda.mdb").string());
    EXPECT_EQ(windows.splashText, "Version 5.0.551 (April 2013)");
    EXPECT_TRUE(windows.checks.audit);
    EXPECT_FALSE(windows.fileMenuReduced);
    EXPECT_TRUE(shell.state.reportRunMessages);
    EXPECT_FALSE(ui.busy);
    EXPECT_EQ(ui.statusTexts.back(), "Ready ");
    EXPECT_EQ(shell.state.compoundNames[5], "1,1,1,2-Tetrachlorethen");
    EXPECT_EQ(shell.state.compoundNames[19], "unused");

    // The exit asks one question, and Yes lets it go on to the second audit call and the closing
    // of both databases.
    ui.answers = {answer::Yes};
    EXPECT_TRUE(velda.ExitProgram());
    EXPECT_EQ(ui.boxes.back().text, "EXIT VELDA\n\nAre you sure you want to exit VELDA?");
    EXPECT_EQ(auditSessions, (std::vector<int>{1, 1}));
    EXPECT_EQ(shell.worksDatabase, nullptr);
    EXPECT_EQ(shell.dialogDatabase, nullptr);

    // What is left behind is a sound database.
    SQLite::Database db((userFolder / "velda.mdb").string());
    // The check gives the single row "ok" for a sound file and rows describing the faults
    // otherwise, so reading the first row is enough.
    SQLite::Statement check(db, "PRAGMA integrity_check");
    ASSERT_TRUE(check.executeStep());
    EXPECT_EQ(check.getColumn(0).getString(), "ok");
    EXPECT_TRUE(db.tableExists("AuditTrail"));
}

// The counterpart of the first start: settings are still absent, but a file already lies where the
// defaults point. Had the start copied a new one over it, the row inserted below would be gone.
TEST_F(ShellStartupTest, FirstStartKeepsADatabaseThatIsThereAlready)
{
    MakeWorksDatabase(userFolder / "velda.mdb");
    {
        // The inner scope closes this connection before Main opens the same file. The row's
        // EnableAudit of 0 also turns auditing off, which is why no session is expected.
        SQLite::Database db((userFolder / "velda.mdb").string(), SQLite::OPEN_READWRITE);
        db.exec("INSERT INTO AuditTrail (DummyID, AuditLog, EnableAudit) VALUES (1, 'kept', 0)");
    }
    ASSERT_EQ(velda.Main(""), StartupOutcome::Running);
    SQLite::Statement q(shell.worksDatabase->db(), "SELECT AuditLog FROM AuditTrail");
    ASSERT_TRUE(q.executeStep());
    EXPECT_EQ(q.getColumn(0).getString(), "kept");
    EXPECT_FALSE(shell.state.auditEnabled);
    EXPECT_TRUE(auditSessions.empty());
}

// Covers two ways in which an exit is stopped: the user says No, or the user says Yes and the open
// works is not closed. Both must leave the databases open and the program usable.
TEST_F(ShellStartupTest, ExitAnsweredNoOrAWorksThatStaysOpenClosesNothing)
{
    ASSERT_EQ(velda.Main(""), StartupOutcome::Running);
    ui.answers = {answer::No};
    EXPECT_FALSE(velda.ExitProgram());
    EXPECT_NE(shell.worksDatabase, nullptr);

    shell.state.currentWorksId = 3;
    // Returns its own argument, so the works stays open just when the exit does not ask for
    // changes to be discarded. An exit that passed true would get through and fail the check
    // below.
    shell.services.closeWorks = [](bool discard) { return discard; };
    ui.answers = {answer::Yes};
    EXPECT_FALSE(velda.ExitProgram());
    EXPECT_NE(shell.worksDatabase, nullptr);
    EXPECT_NE(shell.dialogDatabase, nullptr);
    // Still the one session from the start; a refused exit must not add its own.
    EXPECT_EQ(auditSessions, std::vector<int>{1});
    EXPECT_FALSE(shell.state.exitRequested);
}

// Once a settings file exists, a missing works database is taken as a wrong setting and not as a
// first start. The program runs on without one, with the dialogs open and the file menu reduced.
TEST_F(ShellStartupTest, MissingWorksDatabaseOfExistingSettingsIsReportedNotCreated)
{
    WriteSettings();
    ASSERT_EQ(velda.Main(""), StartupOutcome::Running);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "Unable to locate the user data.Please check the settings in VELDA.INI for VELDA_USER_DIR and "
              "USER_MDB\r\nPlease select a new database as your first action");
    EXPECT_TRUE(ui.boxes[0].systemModal);
    EXPECT_EQ(shell.worksDatabase, nullptr);
    EXPECT_FALSE(FileExists(userFolder / "works.mdb"));
    EXPECT_TRUE(windows.fileMenuReduced);
    EXPECT_NE(shell.dialogDatabase, nullptr);
    EXPECT_TRUE(auditSessions.empty());
}

// A settings file of anything but settings is said to be so, the defaults serve this
// start, and the file stays as it was even when a setting changes.
TEST_F(ShellStartupTest, ASettingsFileOfRandomBytesIsNamedLeftAsItIsAndTheDefaultsServe)
{
    std::string bytes;
    unsigned state = 7u;
    for (int i = 0; i < 3000; ++i) {
        // A fixed seed gives the same bytes in every run, and unsigned arithmetic wraps without
        // undefined behaviour. With 32-bit values the first state is 7 * 1103515245 + 12345,
        // wrapped to 3429651764; shifted by 16 that is 52332, whose low byte is 108.
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 16);
    }
    WriteFile(settingsFile, bytes);
    ASSERT_EQ(velda.Main(""), StartupOutcome::Running);
    ASSERT_FALSE(ui.boxes.empty());
    const std::string& said = ui.boxes[0].text;
    EXPECT_NE(said.find("The settings file " + settingsFile.string() +
                        " holds no [Velda filing system] section, "
                        "so it was not read as settings."),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("the default settings, with the user folder " + userFolder.string() +
                        " and its works database velda.mdb"),
              std::string::npos)
        << said;
    ASSERT_NE(shell.worksDatabase, nullptr);
    EXPECT_EQ(shell.worksDatabase->path(), userFolder / "velda.mdb");
    EXPECT_FALSE(shell.worksDatabase->readOnly());
    // Two different kinds of write are tried, since both have to leave a file alone that was not
    // recognised as settings.
    shell.ini.WriteUserDatabasePath(root / "elsewhere" / "other.mdb");
    shell.ini.WriteChoice("Report", "1 2 3");
    // Compared as a truth value so that a failure does not print thousands of raw bytes.
    EXPECT_TRUE(ReadFile(settingsFile) == bytes);
}

// A settings path that is a folder is named as one and the defaults serve this start;
// nothing is written in its place.
TEST_F(ShellStartupTest, ASettingsPathThatIsAFolderIsNamedAndTheDefaultsServe)
{
    // Makes the folder at the path of the settings file itself, not just its parents.
    std::filesystem::create_directories(settingsFile);
    ASSERT_EQ(velda.Main(""), StartupOutcome::Running);
    ASSERT_FALSE(ui.boxes.empty());
    const std::string& said = ui.boxes[0].text;
    EXPECT_NE(
        said.find("The settings file " + settingsFile.string() + " is a folder, so no settings were read from it."),
        std::string::npos)
        << said;
    ASSERT_NE(shell.worksDatabase, nullptr);
    EXPECT_EQ(shell.worksDatabase->path(), userFolder / "velda.mdb");
    // The write must neither replace the folder nor put a file inside it; the two checks below
    // cover one case each.
    shell.ini.WriteChoice("Report", "1 2 3");
    EXPECT_TRUE(std::filesystem::is_directory(settingsFile));
    EXPECT_TRUE(std::filesystem::is_empty(settingsFile));
}

// The missing file is the one for American units, which these settings do not select. The start
// still fails, so both dialog databases have to be present, whichever is in use.
TEST_F(ShellStartupTest, MissingDialogDatabaseEndsTheProgram)
{
    WriteSettings();
    MakeWorksDatabase(userFolder / "works.mdb");
    std::filesystem::remove(programFolder / "DIALOGUS.MDB");
    EXPECT_EQ(velda.Main(""), StartupOutcome::Failed);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "Unable to locate the dialogue data.Please check the settings in VELDA.INI for VELDA_DIR and "
              "VELDA_DIALOG_MDB.\r\nQuitting VELDA");
    EXPECT_EQ(shell.worksDatabase, nullptr);
}

// Here the file is present but unreadable, and the user is offered a search, whereas a missing
// file ends the program.
TEST_F(ShellStartupTest, DialogDatabaseThatWillNotOpenCanBeLocated)
{
    WriteSettings();
    MakeWorksDatabase(userFolder / "works.mdb");
    WriteFile(programFolder / "DIALOG.MDB", "this is not a database");
    // Both folder and name differ from the settings, so the checks can see that each part was
    // written back.
    const std::filesystem::path elsewhere = root / "other" / "MYDIALOG.MDB";
    std::filesystem::create_directories(elsewhere.parent_path());
    std::filesystem::copy_file(programFolder / "DIALOGUS.MDB", elsewhere);

    ui.answers = {answer::Yes};
    ui.fileAnswers = {elsewhere};
    ASSERT_EQ(velda.Main(""), StartupOutcome::Running);
    EXPECT_EQ(ui.boxes[0].text, "Unable to locate the dialogue data.Do you wish to locate DIALOG.MDB?");
    EXPECT_EQ(ui.fileRequests[0].title, "Dialogue Database");
    EXPECT_TRUE(ui.fileRequests[0].mustExist);
    EXPECT_EQ(shell.dialogDatabase->path(), elsewhere);
    EXPECT_EQ(Setting("VELDA_DIR"), elsewhere.parent_path().string());
    // Both keys take the located name. VELDA_DIR now points to a folder that holds this one file,
    // and a start fails when either dialog database is missing.
    EXPECT_EQ(Setting("VELDA_MDB_DIALOG"), "MYDIALOG.MDB");
    EXPECT_EQ(Setting("AMERICAN_MDB_DIALOG"), "MYDIALOG.MDB");
    EXPECT_FALSE(windows.splashTopmost == false);

    // The next start finds it where it was located, without a question.
    CloseDatabasesAndRestart();
    ASSERT_EQ(velda.Main(""), StartupOutcome::Running);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(ui.fileRequests.empty());
    EXPECT_EQ(shell.dialogDatabase->path(), elsewhere);
}

TEST_F(ShellStartupTest, CancelledSearchForTheDialogDatabaseEndsWithoutTouchingTheSettings)
{
    WriteSettings();
    MakeWorksDatabase(userFolder / "works.mdb");
    WriteFile(programFolder / "DIALOG.MDB", "this is not a database");
    const std::string before = ReadFile(settingsFile);
    // Agrees to the search but queues no file, which plays a user who cancels the file dialog.
    ui.answers = {answer::Yes};
    EXPECT_EQ(velda.Main(""), StartupOutcome::Failed);
    EXPECT_EQ(ReadFile(settingsFile), before);
}

// A damaged file, unlike a missing one, brings an error box and then the offer to look for another
// database. The file chosen is opened in this same start and written to the settings.
TEST_F(ShellStartupTest, DamagedWorksDatabaseLeadsToTheSearchForAnother)
{
    WriteSettings();
    WriteFile(userFolder / "works.mdb", "garbage that is no database at all");
    const std::filesystem::path good = root / "good place" / "plant.mdb";
    MakeWorksDatabase(good);

    // Ok closes the error box and Yes accepts the search; the order must match the order of the
    // boxes.
    ui.answers = {answer::Ok, answer::Yes};
    ui.fileAnswers = {good};
    ASSERT_EQ(velda.Main(""), StartupOutcome::Running);
    const std::string& problem = ui.boxes[0].text;
    // Searching backwards from position 0 can match at the very beginning only, so this tests for
    // a prefix. The error's own wording follows it and is left unchecked; the lines after that
    // wording are looked for separately.
    EXPECT_EQ(problem.rfind("There appears to be a problem locating either the VELDA user directory or the VELDA "
                            "database directory. Please check your VELDA.INI file to ensure that the settings are "
                            "correct.\r\nQuitting VELDA.\r\nError code returned was 3051 Error message returned was ",
                            0),
              0u);
    EXPECT_NE(problem.find("\r\nLine was 140\r\nVELDA user directory = " + userFolder.string() +
                           "\r\nVELDA directory = " + programFolder.string() + "\r\n"),
              std::string::npos);
    EXPECT_EQ(ui.boxes[1].text, "Do you wish to locate a VELDA user database?");
    EXPECT_EQ(ui.fileRequests[0].title, "VELDA Database");
    EXPECT_EQ(shell.worksDatabase->path(), good);
    EXPECT_EQ(Setting("VELDA_USER_DIR"), good.parent_path().string());
    EXPECT_EQ(Setting("VELDA_MDB_USER"), "plant.mdb");
}

// The same damage with the search declined: a third box sends the user to the settings, the
// settings file is opened for editing, and the start fails.
TEST_F(ShellStartupTest, DamagedWorksDatabaseAnsweredNoOpensTheSettingsFile)
{
    WriteSettings();
    WriteFile(userFolder / "works.mdb", "garbage that is no database at all");
    ui.answers = {answer::Ok, answer::No, answer::Ok};
    EXPECT_EQ(velda.Main(""), StartupOutcome::Failed);
    ASSERT_EQ(ui.boxes.size(), 3u);
    EXPECT_EQ(ui.boxes[2].text, "You will need to change the settings in the VELDA.INI file and restart VELDA");
    EXPECT_EQ(ui.openedDocuments, std::vector<std::filesystem::path>{settingsFile});
}

TEST_F(ShellStartupTest, DatabaseOnTheCommandLineReplacesTheSettingsForThisRunOnly)
{
    WriteSettings();
    MakeWorksDatabase(userFolder / "works.mdb");
    // The folder name holds a space, so the path must come through the joining into one command
    // line, and its reading in Main, in one piece.
    const std::filesystem::path other = root / "My Works" / "Other.mdb";
    MakeWorksDatabase(other);
    ASSERT_EQ(velda.Main(JoinArguments({"database=" + other.string()})), StartupOutcome::Running);
    EXPECT_EQ(shell.worksDatabase->path(), other);
    // The settings in memory follow the command line while the file keeps its own folder, so the
    // next plain start goes back to works.mdb.
    EXPECT_EQ(shell.settings().userFolder, other.parent_path().string());
    EXPECT_EQ(shell.settings().userDatabaseFile, "Other.mdb");
    EXPECT_EQ(std::filesystem::current_path(), other.parent_path());
    EXPECT_EQ(Setting("VELDA_USER_DIR"), userFolder.string());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ShellStartupTest, ADatabaseOnTheCommandLineThatWillNotOpenSaysWhichAndWhyAndWhatIsUsedInstead)
{
    WriteSettings();
    MakeWorksDatabase(userFolder / "works.mdb");
    // Missing, empty and one byte long: none is a works database.
    const std::filesystem::path missing = root / "gone.mdb";
    // SQLite takes a file of no bytes for a valid empty database, so a successful open alone does
    // not prove that this is a works database.
    const std::filesystem::path empty = root / "empty.mdb";
    const std::filesystem::path oneByte = root / "one.mdb";
    WriteFile(empty, "");
    WriteFile(oneByte, "x");
    for (const auto& bad : {missing, empty, oneByte}) {
        ui.boxes.clear();
        // The key is in capitals here and in small letters in the test before; both must be
        // understood.
        ASSERT_EQ(velda.Main(JoinArguments({"DATABASE=" + bad.string()})), StartupOutcome::Running) << bad;
        ASSERT_EQ(ui.boxes.size(), 1u) << bad;
        const std::string& text = ui.boxes[0].text;
        EXPECT_NE(text.find("The works database " + bad.string() + " could not be opened."), std::string::npos);
        EXPECT_NE(text.find("Reason: "), std::string::npos);
        EXPECT_NE(text.find("The database " + (userFolder / "works.mdb").string() + " is opened instead."),
                  std::string::npos);
        ASSERT_NE(shell.worksDatabase, nullptr);
        EXPECT_EQ(shell.worksDatabase->path(), userFolder / "works.mdb");
        EXPECT_EQ(windows.caption, "Zem VELDA (version 5.0) - " + (userFolder / "works.mdb").string());
        // The loop starts the same shell again, so the databases are closed by hand to keep one
        // round from passing on what the last one opened.
        shell.dialogDatabase.reset();
        shell.worksDatabase.reset();
    }
    // The rejected files must keep their contents; a start that filled the empty one with tables
    // would show here.
    EXPECT_EQ(ReadFile(empty), "");
    EXPECT_EQ(ReadFile(oneByte), "x");
}

// A works database with a damaged page is opened for reading only, said to be damaged
// (not write-protected), and left as it was.
TEST_F(ShellStartupTest, AWorksDatabaseWithADamagedPageIsOpenedForReadingAndSaidToBeDamaged)
{
    WriteSettings();
    const std::filesystem::path works = userFolder / "works.mdb";
    MakeWorksDatabase(works);
    {
        // Opening for both reading and writing keeps the existing contents, where writing alone
        // would cut the file to nothing.
        std::fstream file(works, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(4096 * 3);  // page 4 of 4096 bytes: the Process table's
        // Overwrites bytes 12288 to 16383 and leaves the first page, with the file header, intact.
        // The pattern is fixed: byte 0 is 0 and byte 1 is 7919 % 251 = 138. The largest product,
        // 4095 * 7919, still fits a 32-bit int.
        for (int i = 0; i < 4096; ++i)
            file.put(static_cast<char>((i * 7919) % 251));
    }
    // Taken after the damage and after the stream has closed, so it is the exact state the start
    // finds.
    const std::string before = ReadFile(works);
    ASSERT_EQ(velda.Main(""), StartupOutcome::Running);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(ui.boxes[0].text.find("The works database '" + works.string() + "' is damaged ("), std::string::npos)
        << ui.boxes[0].text;
    EXPECT_EQ(ui.boxes[0].text.find("write-protected"), std::string::npos) << ui.boxes[0].text;
    ASSERT_NE(shell.worksDatabase, nullptr);
    EXPECT_TRUE(shell.worksDatabase->readOnly());
    EXPECT_TRUE(shell.state.databaseReadOnly);
    // Closed before the comparison, so that a write made on closing would be noticed too.
    shell.worksDatabase.reset();
    EXPECT_TRUE(ReadFile(works) == before);
}

TEST_F(ShellStartupTest, ReadOnlyWorksDatabaseIsOpenedForReadingWithMessage30000)
{
    // A file without write permission is read-only for the program even when it
    // runs as the superuser, so this runs everywhere.
    WriteSettings();
    MakeWorksDatabase(userFolder / "works.mdb");
    // Replaces the whole set of permissions, leaving read access for the owner and nothing else.
    std::filesystem::permissions(userFolder / "works.mdb", std::filesystem::perms::owner_read);
    ASSERT_EQ(velda.Main(""), StartupOutcome::Running);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes[0].text.rfind("VELDA DATABASE ERROR\n\nThe database is write-protected.", 0), 0u);
    EXPECT_TRUE(ui.boxes[0].systemModal);
    EXPECT_TRUE(shell.worksDatabase->readOnly());
    EXPECT_TRUE(velda.DatabaseReadOnly());
    EXPECT_FALSE(windows.creationEnabled);
}

TEST_F(ShellStartupTest, AuditFlagComesFromTheLastRowOfTheAuditTrail)
{
    WriteSettings();
    MakeWorksDatabase(userFolder / "works.mdb");
    {
        SQLite::Database db((userFolder / "works.mdb").string(), SQLite::OPEN_READWRITE);
        // The two rows disagree on purpose: the first says 0 and the last -1, which counts as on.
        // Reading the first row would give the opposite result.
        db.exec("INSERT INTO AuditTrail VALUES (1, 'a', 0); INSERT INTO AuditTrail VALUES (2, 'b', -1)");
    }
    ASSERT_EQ(velda.Main(""), StartupOutcome::Running);
    EXPECT_TRUE(shell.state.auditEnabled);
    EXPECT_TRUE(windows.checks.audit);

    // A table that cannot be read turns auditing off.
    shell.worksDatabase->db().exec("DROP TABLE AuditTrail");
    // Opens the databases again on the running shell. It must still succeed, because an unreadable
    // audit table costs the auditing and not the start.
    ASSERT_TRUE(velda.OpenDatabases());
    EXPECT_FALSE(shell.state.auditEnabled);
}

TEST_F(ShellStartupTest, FailingStepIsShownByNumberAndRetriedOnRetry)
{
    WriteSettings("DEFAULT_RUN=perhaps\n");
    MakeWorksDatabase(userFolder / "works.mdb");
    // Retry runs the step again, which fails in the same way and gives an identical second box. Ok
    // then passes over the step, and the start goes on to open the works database.
    ui.answers = {answer::Retry, answer::Ok};
    ASSERT_EQ(velda.Main(""), StartupOutcome::Running);
    ASSERT_GE(ui.boxes.size(), 2u);
    // What failed, not only its number: the setting, its value and the file.
    EXPECT_EQ(ui.boxes[0].text, "UNEXPECTED ERROR\n\nSource = VeldaINI.ReadIniSettings\r\nCode = 13\r\nType mismatch: "
                                "DEFAULT_RUN=perhaps in " +
                                    shell.ini.file().string() + " is neither True nor False\r\nLine 0");
    EXPECT_EQ(ui.boxes[1].text, ui.boxes[0].text);
    EXPECT_NE(shell.worksDatabase, nullptr);
}

TEST_F(ShellStartupTest, AFailingStepWhoseNumberHasAMessageAlsoSaysWhatFailed)
{
    // Message 76 alone says "Path does not exist." and not which path.
    WriteSettings("");
    MakeWorksDatabase(userFolder / "works.mdb");
    // Makes one step of the start fail with a number that has a message of its own, so the box
    // must join that message and the detail given here.
    shell.services.createUtilityCosts = [] {
        throw VeldaError(error_numbers::PathNotFound, "The costs folder /nowhere/costs does not exist", "COSTS");
    };
    ui.answers = {answer::Ok};
    ASSERT_EQ(velda.Main(""), StartupOutcome::Running);
    ASSERT_GE(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "FILE ERROR\n\nPath does not exist.\r\n\r\nThe costs folder /nowhere/costs does not exist");
}

// A box closed without a button leads to the usual exit question. After Yes there, Main reports a
// failed start and the exit is marked as requested.
TEST_F(ShellStartupTest, FailingStepWithoutAButtonAnswerEndsThroughTheExit)
{
    WriteSettings("DEFAULT_RUN=perhaps\n");
    ui.answers = {answer::None, answer::Yes};
    EXPECT_EQ(velda.Main(""), StartupOutcome::Failed);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, "EXIT VELDA\n\nAre you sure you want to exit VELDA?");
    EXPECT_TRUE(shell.state.exitRequested);
}

TEST_F(ShellStartupTest, DebugAndHandOverToTheCoupledBatch)
{
    WriteSettings();
    MakeWorksDatabase(userFolder / "works.mdb");
    int exchanges = 0;
    // Calls the exit from inside Main, as a coupled run does when it finishes, so Main has to
    // notice this on return and give Ended instead of Running.
    shell.services.runRqmExchange = [&] {
        ++exchanges;
        shell.state.exitAfterRun = true;
        velda.ExitProgram();
    };
    EXPECT_EQ(velda.Main("-debug FILE='/c/a.pfs' RUN='r1'"), StartupOutcome::Ended);
    EXPECT_EQ(exchanges, 1);
    EXPECT_EQ(shell.state.startMode, StartMode::CoupledBatch);
    ASSERT_EQ(ui.boxes.size(), 1u);  // no exit question after a coupled run
    EXPECT_EQ(ui.boxes[0].text, "VELDA is initialising");
    // Auditing belongs to the interactive mode, so neither the start nor the exit of a coupled run
    // calls it.
    EXPECT_TRUE(auditSessions.empty());
    EXPECT_EQ(velda.commandLine().couplingFiles, std::vector<std::string>{"/c/a.pfs"});
}

// The settings mix True, TRUE and small letters. The values are understood in either case, and the
// language reaches the captions in capitals while the file keeps its own spelling.
TEST_F(ShellStartupTest, WizardAndLanguageSettings)
{
    WriteSettings("WIZARD=True\nLANGUAGE=swedish\nAMERICAN_UNITS=TRUE\n");
    MakeWorksDatabase(userFolder / "works.mdb");
    int wizards = 0;
    std::string captions;
    shell.services.showWizard = [&] { ++wizards; };
    shell.services.applyLanguageCaptions = [&](const std::string& language) { captions = language; };
    ASSERT_EQ(velda.Main(""), StartupOutcome::Running);
    EXPECT_EQ(wizards, 1);
    EXPECT_EQ(captions, "SWEDISH");
    EXPECT_TRUE(auditSessions.empty());  // no audit session when the wizard shows
    EXPECT_TRUE(windows.checks.wizard);
    EXPECT_TRUE(windows.checks.usUnits);
    EXPECT_EQ(shell.dialogDatabase->path(), programFolder / "DIALOGUS.MDB");
    EXPECT_EQ(shell.helpFolder, programFolder / "help" / "velda_us");

    // Closes the dialogs of one unit system and opens the other's while the program runs; the
    // cursors must be open again afterwards, or the new database would not be ready for use.
    ASSERT_TRUE(velda.SwitchUnits(false));
    EXPECT_EQ(shell.dialogDatabase->path(), programFolder / "DIALOG.MDB");
    EXPECT_TRUE(shell.dialogDatabase->cursorsOpen());
    // The switch holds at the next start.
    EXPECT_EQ(Setting("AMERICAN_UNITS"), "FALSE");
    // A second reader of the same file, with no share in the shell's memory, shows that the switch
    // would be seen by a later start.
    VeldaINI next(settingsFile, programFolder);
    next.ReadIniSettings();
    EXPECT_FALSE(next.Settings().americanUnits);
    EXPECT_EQ(Setting("LANGUAGE"), "swedish");

    // Units whose dialog database cannot be found are not switched to: the
    // dialogs of the units in use stay open, and so does the setting.
    std::filesystem::remove(programFolder / "DIALOGUS.MDB");
    ui.boxes.clear();
    // Declines the offer that follows the missing file, so the switch has to be given up.
    ui.answers = {answer::No};
    EXPECT_FALSE(velda.SwitchUnits(true));
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(ui.boxes[0].text.find("Unable to locate the dialogue data"), std::string::npos);
    EXPECT_FALSE(shell.settings().americanUnits);
    ASSERT_NE(shell.dialogDatabase, nullptr);
    EXPECT_EQ(shell.dialogDatabase->path(), programFolder / "DIALOG.MDB");
    EXPECT_TRUE(shell.dialogDatabase->cursorsOpen());
    EXPECT_EQ(Setting("AMERICAN_UNITS"), "FALSE");
}

TEST_F(ShellStartupTest, AutomationServerAndHiddenRunsAskNothingAndDoNotEnd)
{
    WriteSettings("WIZARD=TRUE\n");
    MakeWorksDatabase(userFolder / "works.mdb");
    int wizards = 0;
    shell.services.showWizard = [&] { ++wizards; };
    shell.state.runHidden = true;
    // The second argument marks a start by a hosting process. The wizard setting and the debug
    // option are both present and must both be without effect.
    ASSERT_EQ(velda.Main("RTC1 -DEBUG", true), StartupOutcome::Running);
    EXPECT_EQ(shell.state.startMode, StartMode::MemoryCoupling);
    EXPECT_FALSE(shell.state.debugMode);
    EXPECT_EQ(wizards, 0);
    EXPECT_TRUE(windows.caption.empty());
    EXPECT_FALSE(windows.checksSet);

    // False here does not mean that nothing was closed, as it does after a No: the works database
    // is released although the program does not end.
    EXPECT_FALSE(velda.ExitProgram());  // the hosting process decides when to end
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(shell.worksDatabase, nullptr);
    EXPECT_TRUE(auditSessions.empty());  // no audit session outside the interactive mode
}

TEST_F(ShellStartupTest, ChangeDatabaseSetsTheUserFileAndOnRequestTheDefault)
{
    ASSERT_EQ(velda.Main(""), StartupOutcome::Running);
    const std::filesystem::path other = root / "elsewhere" / "other.mdb";
    // The first choice is a path where no file has been made, so this test covers the recording of
    // the choice and not the opening. The empty path in second place is a cancelled dialog.
    ui.fileAnswers = {other, {}};
    ui.answers = {answer::Yes};
    EXPECT_EQ(velda.ChangeDatabase(), 0);
    EXPECT_EQ(ui.fileRequests[0].title, "Change Database");
    EXPECT_EQ(ui.boxes.back().caption, "Change Database");
    EXPECT_EQ(ui.boxes.back().text, "Do you want to make this the new default database?");
    EXPECT_EQ(Setting("VELDA_USER_DIR"), other.parent_path().string());
    EXPECT_EQ(Setting("VELDA_MDB_USER"), "other.mdb");

    const auto boxes = ui.boxes.size();
    // Cancelling gives the same 0 as a change, so the result cannot tell them apart; the unchanged
    // number of boxes and the kept file name do.
    EXPECT_EQ(velda.ChangeDatabase(), 0);  // cancelled: nothing more
    EXPECT_EQ(ui.boxes.size(), boxes);
    EXPECT_EQ(shell.settings().userDatabaseFile, "other.mdb");
}

// Reads the built help folder directly, so it needs the environment variable but neither a shell
// nor copied databases.
TEST(ShellHelpPages, TheProgramFolderHoldsTheHelpForBothUnitsAndEveryPageItLinks)
{
    ASSERT_FALSE(BuiltProgramFolder().empty());
    for (const char* units : {"velda", "velda_us"}) {
        const std::filesystem::path folder = BuiltProgramFolder() / "help" / units;
        // These topics lead to the contents page. Note the edge with the unit dialogs below: 29999
        // still opens the units page, while 30260 does not.
        for (std::int32_t topic : {0, -2, 30260, 30660}) {
            const std::filesystem::path page = HelpPage(folder, topic);
            ASSERT_FALSE(page.empty()) << units << " " << topic;
            EXPECT_EQ(page.filename(), "index.html");
        }
        // How to use Help has a page of its own on the help window, which the contents name.
        EXPECT_EQ(HelpPage(folder, help_topic::HowToUseHelp).filename(), "help.html") << units;
        EXPECT_NE(ReadFile(folder / "help.html").find("Search"), std::string::npos);
        // A unit dialog's Help (the primary tank's, the aeration tank's, the deep shaft's
        // topics) opens the page on unit dialogs, not the contents.
        for (std::int32_t topic : {200, 530, 2730, 29999}) {
            const std::filesystem::path page = HelpPage(folder, topic);
            EXPECT_EQ(page.filename(), "units.html") << units << " " << topic;
        }
        // The studies' dialogs (sensitivity, parameters, data, constraints, progress) open
        // the page on studies, which says how a unit's operating cost is priced.
        for (std::int32_t topic : {5905, 5910, 5915, 5920, 5935, 5940, 5945}) {
            const std::filesystem::path page = HelpPage(folder, topic);
            EXPECT_EQ(page.filename(), "studies.html") << units << " " << topic;
        }
        EXPECT_NE(ReadFile(folder / "studies.html").find("maximum KLa"), std::string::npos);
        // The flowsheet's page leads on to the unit dialogs.
        EXPECT_NE(ReadFile(folder / "flowsheet.html").find("href=\"units.html\""), std::string::npos);
        const std::string contents = ReadFile(folder / "index.html");
        for (const char* linked : {"startup.html", "works.html", "flowsheet.html", "units.html", "runs.html",
                                   "results.html", "studies.html", "help.html"}) {
            // The closing quote is left out of the search, so a link to a place within the page,
            // such as one ending in #costs, counts as well.
            EXPECT_NE(contents.find(std::string("href=\"") + linked), std::string::npos) << linked;
            EXPECT_TRUE(std::filesystem::is_regular_file(folder / linked)) << units << " " << linked;
        }
    }
}

}  // namespace
}  // namespace velda::frontend
