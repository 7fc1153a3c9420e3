#include "dbcopy_fixture.h"

#include "copy_program.h"
#include "units/framework/run_lock.h"
#include "units/framework/save_marker.h"
#include "shell/profile_file.h"

#include <functional>

namespace velda::dbcopy::test {
namespace {

class ScriptedProgram : public CopyProgramInterface {
public:
    std::optional<CopyMode> mode = CopyMode::Works;
    std::deque<fs::path> files;
    std::vector<int> rows;
    std::deque<Answer> answers;  // Yes when it runs out
    std::vector<MessageBox> shown;
    std::vector<std::string> notes;
    std::vector<std::string> listed;
    std::vector<bool> mustExist;  // per open-file dialog

    std::optional<CopyMode> chooseMode() override { return mode; }
    fs::path askOpenFile(const fs::path&, const std::string&, bool existing) override
    {
        mustExist.push_back(existing);
        return next();
    }
    fs::path askSaveFile(const std::string&) override { return next(); }
    std::vector<int> selectRows(const std::string&, const std::vector<std::string>& names) override
    {
        listed = names;
        return rows;
    }
    std::function<void(const MessageBox&)> onShow;  // before each answer
    Answer show(const MessageBox& box) override
    {
        shown.push_back(box);
        if (onShow)
            onShow(box);
        if (answers.empty())
            return Answer::Yes;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void note(const std::string& text, const std::string&) override { notes.push_back(text); }

private:
    fs::path next()
    {
        if (files.empty())
            return {};
        fs::path f = files.front();
        files.pop_front();
        return f;
    }
};

class CopyProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = TestFolder(std::string("program_") + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder / "program");
        fs::copy_file(TemplateDatabase(), folder / "program" / "VELDA.MDB");
        settings.settingsFile = folder / "velda.ini";
        settings.installFolder = folder / "program";
        settings.emptyDatabaseName = "VELDA.MDB";
        settings.dialogDatabaseName = "DIALOG.MDB";
        source = NewWorksDatabase(folder, "source.mdb");
        SQLite::Database db(source.string(), SQLite::OPEN_READWRITE);
        db.exec("INSERT INTO Works (ID, Name) VALUES (1, 'A'), (2, 'B'), (3, 'C'), (4, 'D'), (5, 'E')");
    }

    fs::path folder, source;
    CopySettings settings;
};

// No write permission for anyone: the opening of the database fails.
void WriteProtect(const fs::path& file, bool on)
{
    using fs::perms;
    fs::permissions(file, on ? perms::owner_read | perms::group_read | perms::others_read
                             : perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
}

bool StartsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }
bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(SelectionList, ChosenEntriesComeBackInListOrder)
{
    const std::vector<ListedItem> items = {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}};
    const auto chosen = ChosenInListOrder(items, {2, 0, 4});
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(chosen[0].id, 1);
    EXPECT_EQ(chosen[1].id, 3);
    EXPECT_EQ(chosen[2].id, 5);
    EXPECT_TRUE(ChosenInListOrder(items, {}).empty());
}

TEST_F(CopyProgramTest, CancelledOptionsEndTheRunWithNothingAsked)
{
    ScriptedProgram ui;
    ui.mode.reset();
    ui.files = {source};
    EXPECT_FALSE(RunCopyProgram(settings, ui).succeeded);
    EXPECT_EQ(ui.files.size(), 1u);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(CopyProgramTest, WorksGoIntoANewTargetWhichMayBecomeTheDefault)
{
    fs::create_directories(folder / "new");
    const fs::path target = folder / "new" / "copy.mdb";
    ScriptedProgram ui;
    ui.files = {source, target};
    ui.rows = {4, 0};
    const CopyRun run = RunCopyProgram(settings, ui);
    ASSERT_TRUE(run.succeeded);
    EXPECT_EQ(ui.listed, (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    SQLite::Database db(target.string());
    EXPECT_EQ(db.execAndGet("SELECT group_concat(ID || Name) FROM (SELECT * FROM Works ORDER BY ID)").getString(),
              "1A,2E");
    // The confirmation, then the offer of the default database, both answered Yes.
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[1].text.rfind("COPY COMPLETED SUCCESSFULLY", 0), 0u);
    // The five keys that describe the default database: the target's folder and
    // name, the program folder, the template's and the dialog database's names as read.
    frontend::ProfileFile ini(settings.settingsFile);
    EXPECT_EQ(ini.GetString("Velda filing system", "VELDA_USER_DIR", "x"), (folder / "new").string());
    EXPECT_EQ(ini.GetString("Velda filing system", "VELDA_MDB_USER", "x"), "copy.mdb");
    EXPECT_EQ(ini.GetString("Velda filing system", "VELDA_DIR", "x"), (folder / "program").string());
    EXPECT_EQ(ini.GetString("Velda filing system", "VELDA_MDB_EMPTY", "x"), "VELDA.MDB");
    EXPECT_EQ(ini.GetString("Velda filing system", "VELDA_MDB_DIALOG", "x"), "DIALOG.MDB");
}

TEST_F(CopyProgramTest, ANewWorksTargetWithoutATemplateSaysWhereTheTemplateWasLookedFor)
{
    fs::remove(folder / "program" / "VELDA.MDB");
    ScriptedProgram ui;
    ui.files = {source, folder / "new.mdb"};
    EXPECT_FALSE(RunCopyProgram(settings, ui).succeeded);
    ASSERT_EQ(ui.notes.size(), 1u);
    EXPECT_EQ(ui.notes[0], "Unable to locate the master VELDA database.\r\n\r\nLooking for VELDA.MDB\r\nin folder " +
                               (folder / "program").string() +
                               "\r\n\r\nPlease ensure that the VELDA master database is in this location."
                               "\r\n\r\nAny problems, please contact Zem with a copy of this screen");
    EXPECT_FALSE(fs::exists(folder / "new.mdb"));
}

TEST_F(CopyProgramTest, ASourceThatIsNoWorksDatabaseIgnoredLeadsToTheVersionQuestion)
{
    {
        SQLite::Database db(source.string(), SQLite::OPEN_READWRITE);
        db.exec("DROP TABLE Velda");
    }
    const fs::path target = NewWorksDatabase(folder, "target.mdb");
    ScriptedProgram ui;
    ui.files = {source, target};
    ui.rows = {0};
    ui.answers = {Answer::Ignore, Answer::No};
    EXPECT_FALSE(RunCopyProgram(settings, ui).succeeded);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].text.rfind("NOT A VELDA DATABASE", 0), 0u);
    EXPECT_EQ(ui.shown[1].text.rfind("SOURCE AND TARGET DATABASES ARE", 0), 0u);
    SQLite::Database db(target.string());
    EXPECT_EQ(Count(db, "SELECT count(*) FROM Works"), 0);
}

TEST_F(CopyProgramTest, TheWholeDatabaseCopyRefusesItsOwnSourceAsTarget)
{
    ScriptedProgram ui;
    ui.mode = CopyMode::WholeDatabase;
    ui.files = {source, folder / "." / "source.mdb"};
    EXPECT_FALSE(RunCopyProgram(settings, ui).succeeded);
    ASSERT_EQ(ui.notes.size(), 1u);
    SQLite::Database db(source.string());
    EXPECT_EQ(Count(db, "SELECT count(*) FROM Works"), 5);

    // Another target, typed without an extension, gets ".mdb" and every works.
    ScriptedProgram again;
    again.mode = CopyMode::WholeDatabase;
    again.answers = {Answer::Yes, Answer::No};
    again.files = {source, folder / "whole"};
    EXPECT_TRUE(RunCopyProgram(settings, again).succeeded);
    SQLite::Database whole((folder / "whole.mdb").string());
    EXPECT_EQ(Count(whole, "SELECT count(*) FROM Works"), 5);
    EXPECT_FALSE(fs::exists(settings.settingsFile));
}

TEST_F(CopyProgramTest, PatternsWithNothingToChooseSayQuitting)
{
    const fs::path target = NewWorksDatabase(folder, "target.mdb");
    for (const fs::path& file : {source, target}) {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
        db.exec("DROP TABLE IF EXISTS InfluentPattern");
        db.exec("CREATE TABLE InfluentPattern (ID INTEGER PRIMARY KEY, Name TEXT, Type INTEGER)");
    }
    ScriptedProgram ui;
    ui.mode = CopyMode::InfluentPatterns;
    ui.files = {source, target};
    EXPECT_FALSE(RunCopyProgram(settings, ui).succeeded);
    ASSERT_EQ(ui.notes.size(), 1u);
    EXPECT_EQ(ui.notes[0], "No influent patterns found to copy!\r\n\r\nQuitting.");

    // A pattern target that does not exist is a failure of the opening, and the run ends.
    ScriptedProgram missing;
    missing.mode = CopyMode::InfluentPatterns;
    missing.files = {source, folder / "none.mdb"};
    missing.answers = {Answer::Ok};
    EXPECT_FALSE(RunCopyProgram(settings, missing).succeeded);
    EXPECT_EQ(missing.shown.size(), 1u);
    EXPECT_FALSE(fs::exists(folder / "none.mdb"));
    // The target is asked for as in the works mode: the dialog takes a name that does not exist yet.
    EXPECT_EQ(missing.mustExist, (std::vector<bool>{true, false}));
}

// The template's and the dialog database's keys, each missing, empty and set: a
// missing template name takes VELDA.MDB with its note; an empty one stays empty
// (no note), and a new works target then finds no template and says so; a
// missing dialog database name is not written back, an empty or set one as read.
TEST_F(CopyProgramTest, TheTemplateAndDialogKeysAreReadAsTheyStandAndWrittenBack)
{
    struct Case {
        const char* what;
        const char* lines;                  // of the section, besides VELDA_MDB_USER
        std::string empty;                  // the template's name read
        bool note;                          // the note of a missing template name
        std::optional<std::string> dialog;  // the dialog database's name read
    };
    const Case cases[] = {
        {"both missing", "", "VELDA.MDB", true, std::nullopt},
        {"both empty", "VELDA_MDB_EMPTY=\nVELDA_MDB_DIALOG=\n", "", false, ""},
        {"both set", "VELDA_MDB_EMPTY=velda.mdb\nVELDA_MDB_DIALOG=DIALOG.MDB\n", "VELDA.MDB", false, "DIALOG.MDB"},
    };
    const frontend::Locations where{folder / "velda.ini", folder / "user", folder / "program"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(where.settingsFile, std::string("[Velda filing system]\nVELDA_MDB_USER=source.mdb\n") + c.lines);
        const std::optional<CopySettings> read = ReadCopySettings(where);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->emptyDatabaseName, c.empty) << "a set name is the template's own spelling";
        EXPECT_EQ(read->emptyNameMissing, c.note);
        EXPECT_EQ(read->dialogDatabaseName, c.dialog);
        EXPECT_EQ(read->templateFound(), !c.empty.empty());

        // Made the default database: the two keys go back as they were read.
        MakeDefaultDatabase(*read, folder / "new" / "copy.mdb");
        const frontend::ProfileFile ini(where.settingsFile);
        EXPECT_EQ(ini.GetString("Velda filing system", "VELDA_MDB_EMPTY", "missing"), c.empty);
        EXPECT_EQ(ini.GetString("Velda filing system", "VELDA_MDB_DIALOG", "missing"), c.dialog.value_or("missing"));
        EXPECT_EQ(ini.GetString("Velda filing system", "VELDA_MDB_USER", "missing"), "copy.mdb");

        if (c.empty.empty()) {
            // A new works target wants the template, which an empty name does not name.
            ScriptedProgram ui;
            ui.files = {source, folder / "fresh.mdb"};
            EXPECT_FALSE(RunCopyProgram(*read, ui).succeeded);
            ASSERT_EQ(ui.notes.size(), 1u);
            EXPECT_TRUE(StartsWith(ui.notes[0], "Unable to locate the master VELDA database."));
            EXPECT_FALSE(fs::exists(folder / "fresh.mdb"));
        }
    }
    EXPECT_EQ(EmptyNameMissingText(), "There is a problem with the settings file, where there is no value given for "
                                      "the entry VELDA_MDB_EMPTY\r\n\r\nThe default of VELDA.MDB is being used.");
}

// A failed opening of the source or the target offers Abort, Retry and Ignore;
// Retry opens it again, and the copy then goes through with nothing passed over.
TEST_F(CopyProgramTest, AFailedOpeningIsRetried)
{
    const fs::path target = NewWorksDatabase(folder, "target.mdb");
    for (const fs::path& locked : {source, target}) {
        SCOPED_TRACE(locked.filename().string());
        WriteProtect(locked, true);
        ScriptedProgram ui;
        ui.files = {source, target};
        ui.rows = {1};
        ui.answers = {Answer::Retry};
        ui.onShow = [&](const MessageBox&) { WriteProtect(locked, false); };
        ASSERT_TRUE(RunCopyProgram(settings, ui).succeeded);
        ASSERT_EQ(ui.shown.size(), 3u);  // the failure, the confirmation, the offer of the default
        EXPECT_EQ(ui.shown[0].buttons, Buttons::AbortRetryIgnore);
        EXPECT_TRUE(Holds(ui.shown[0].text, "write-protected")) << ui.shown[0].text;
        EXPECT_TRUE(StartsWith(ui.shown[2].text, "COPY COMPLETED SUCCESSFULLY"));
        EXPECT_FALSE(Holds(ui.shown[2].text, "Passed over"));
    }
    SQLite::Database db(target.string());
    EXPECT_EQ(Count(db, "SELECT count(*) FROM Works"), 2);
}

// Ignore on the program's own steps goes on with the next step; a step that needs
// what was passed over fails in turn, and the end says what was passed over.
TEST_F(CopyProgramTest, IgnoredStepsGoOnAndTheEndSaysWhatWasPassedOver)
{
    // The source's opening ignored: its version is not read (not a works database,
    // ignored), the target opens, and the listing of the works fails and is ignored.
    {
        const fs::path target = NewWorksDatabase(folder, "target.mdb");
        WriteProtect(source, true);
        ScriptedProgram ui;
        ui.files = {source, target};
        ui.rows = {0};
        ui.answers = {Answer::Ignore, Answer::Ignore, Answer::Yes, Answer::Ignore};
        EXPECT_FALSE(RunCopyProgram(settings, ui).succeeded);
        WriteProtect(source, false);
        ASSERT_EQ(ui.shown.size(), 4u);
        EXPECT_EQ(ui.shown[0].buttons, Buttons::AbortRetryIgnore);
        EXPECT_TRUE(StartsWith(ui.shown[1].text, "NOT A VELDA DATABASE"));
        EXPECT_TRUE(StartsWith(ui.shown[2].text, "SOURCE AND TARGET DATABASES ARE"));
        EXPECT_EQ(ui.shown[3].buttons, Buttons::AbortRetryIgnore);
        EXPECT_TRUE(Holds(ui.shown[3].text, "The source database is not open")) << ui.shown[3].text;
        ASSERT_EQ(ui.notes.size(), 1u);
        EXPECT_TRUE(Holds(ui.notes[0], "Passed over:\n- Opening the source database " + source.string()))
            << ui.notes[0];
        EXPECT_TRUE(Holds(ui.notes[0], "is not a works database")) << ui.notes[0];
        EXPECT_TRUE(Holds(ui.notes[0], "- Listing the works of the source database")) << ui.notes[0];
        SQLite::Database db(target.string());
        EXPECT_EQ(Count(db, "SELECT count(*) FROM Works"), 0);
    }
    // The template cannot be copied where the new target is to go (its folder is a
    // file): ignored, the target's opening fails next, ignored too; the copy does not run.
    {
        WriteFile(folder / "plain", "not a folder");
        const fs::path target = folder / "plain" / "new.mdb";
        ScriptedProgram ui;
        ui.files = {source, target};
        ui.rows = {0};
        ui.answers = {Answer::Ignore, Answer::Ignore, Answer::Yes, Answer::Yes};
        EXPECT_FALSE(RunCopyProgram(settings, ui).succeeded);
        ASSERT_EQ(ui.shown.size(),
                  4u);  // the two failures, the versions ("ERROR" against the source's), the confirmation
        EXPECT_EQ(ui.shown[0].buttons, Buttons::AbortRetryIgnore);
        EXPECT_EQ(ui.shown[1].buttons, Buttons::AbortRetryIgnore);
        ASSERT_EQ(ui.notes.size(), 1u);
        EXPECT_TRUE(StartsWith(ui.notes[0], "The copy did not run: the target database is not open.")) << ui.notes[0];
        EXPECT_TRUE(Holds(ui.notes[0], "- Making the target database " + target.string() + " from the template"));
        EXPECT_TRUE(Holds(ui.notes[0], "- Opening the target database " + target.string()));
    }
    // A source without its identity row, ignored: the works are copied, and the
    // offer of the default database says what was passed over.
    {
        {
            SQLite::Database db(source.string(), SQLite::OPEN_READWRITE);
            db.exec("DELETE FROM Velda");
        }
        const fs::path target = NewWorksDatabase(folder, "third.mdb");
        ScriptedProgram ui;
        ui.files = {source, target};
        ui.rows = {2};
        ui.answers = {Answer::Ignore, Answer::Yes, Answer::Yes, Answer::No};
        ASSERT_TRUE(RunCopyProgram(settings, ui).succeeded);
        ASSERT_EQ(ui.shown.size(), 4u);
        EXPECT_TRUE(StartsWith(ui.shown[3].text, "COPY COMPLETED SUCCESSFULLY"));
        EXPECT_TRUE(Holds(ui.shown[3].text,
                          "Passed over:\n- The source database " + source.string() + " is not a works database"))
            << ui.shown[3].text;
        SQLite::Database db(target.string());
        EXPECT_EQ(Count(db, "SELECT count(*) FROM Works"), 1);
    }
}

// Abort on a failed step of the program's own ends the pass at once: nothing more is asked.
TEST_F(CopyProgramTest, AbortOnAFailedOpeningEndsThePassAtOnce)
{
    WriteProtect(source, true);
    ScriptedProgram ui;
    ui.files = {source, folder / "target.mdb"};
    ui.answers = {Answer::Abort};
    EXPECT_FALSE(RunCopyProgram(settings, ui).succeeded);
    WriteProtect(source, false);
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.files.size(), 1u) << "the target is not asked for";
    EXPECT_TRUE(ui.notes.empty());
}

// What a program killed between a save's commit and its renames leaves beside
// the source: run 1 of works B (ID 2) committed with its stamp, its results
// file under its temporary name, the marker naming the rename, the lock file.
// A finished run whose results files are not beside the source is copied
// without them: the end of the copy names the run and the files instead of
// plain success. An unfinished run has no results to miss, and a stream whose
// reporting keeps no results writes no file.
TEST_F(CopyProgramTest, RunsCopiedWithoutTheirResultsFilesAreNamedAtTheEnd)
{
    {
        SQLite::Database db(source.string(), SQLite::OPEN_READWRITE);
        db.exec("INSERT INTO Link (WorksID, ID) VALUES (1, 1), (1, 2), (1, 3)");
        db.exec("INSERT INTO Run (WorksID, ID, Name, Finished) VALUES (1, 1, 'Whole', -1), (1, 2, 'Half', -1), "
                "(1, 3, 'Unfinished', 0)");
        db.exec("INSERT INTO FlowstreamReport (WorksID, RunID, ID, Profile) VALUES (1, 1, 3, -1), (1, 2, 3, 0)");
    }
    for (const char* name : {"00101001.fl5", "00101002.fl5", "00101003.fl5", "00102001.FL5"})
        WriteFile(folder / name, "results");
    fs::create_directories(folder / "new");
    ScriptedProgram ui;
    ui.files = {source, folder / "new" / "copy.mdb"};
    ui.answers = {Answer::Yes, Answer::No};
    ui.rows = {0};
    const CopyRun run = RunCopyProgram(settings, ui);
    ASSERT_TRUE(run.succeeded);
    const std::string expected = "Works 1 (A), run 2 (Half): 1 of 2 results files is missing: 00102002.fl5";
    EXPECT_EQ(run.missingResults, std::vector<std::string>{expected});
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_TRUE(StartsWith(ui.shown[1].text, "COPY COMPLETED: RESULTS FILES MISSING")) << ui.shown[1].text;
    EXPECT_TRUE(Holds(ui.shown[1].text, "- " + expected)) << ui.shown[1].text;
    EXPECT_TRUE(Holds(ui.shown[1].text, folder.string())) << "the folder where they were looked for";
    EXPECT_TRUE(Holds(ui.shown[1].text, "the new default database")) << "the question is still asked";

    // The whole database's copy names them too; with every file there it is plain success.
    ScriptedProgram whole;
    whole.mode = CopyMode::WholeDatabase;
    whole.answers = {Answer::Yes, Answer::No};
    whole.files = {source, folder / "new" / "whole.mdb"};
    EXPECT_EQ(RunCopyProgram(settings, whole).missingResults, std::vector<std::string>{expected});
    WriteFile(folder / "00102002.fl5", "results");
    ScriptedProgram complete;
    complete.files = {source, folder / "new" / "copy.mdb"};
    complete.answers = {Answer::Yes, Answer::No};
    complete.rows = {0};
    EXPECT_TRUE(RunCopyProgram(settings, complete).missingResults.empty());
    ASSERT_EQ(complete.shown.size(), 2u);
    EXPECT_TRUE(StartsWith(complete.shown[1].text, "COPY COMPLETED SUCCESSFULLY"));
}

class UnfinishedSaveTest : public CopyProgramTest {
protected:
    void SetUp() override
    {
        CopyProgramTest::SetUp();
        results = folder / "00201005.fl5";
        part = folder / "00201005.fl5.part";
        WriteFile(part, "the saved run's effluent");
        const std::string stamp = frontend::NewSaveStamp();
        {
            SQLite::Database db(source.string(), SQLite::OPEN_READWRITE);
            frontend::WriteSaveStamp(db, 2, 1, stamp);
        }
        std::string why;
        ASSERT_TRUE(frontend::WriteSaveMarker(source, 2, 1, stamp, {{results, part}}, why)) << why;
        WriteFile(frontend::RunLock::LockFileOf(source), "");
        fs::create_directories(folder / "new");
        target = folder / "new" / "copy.mdb";
    }
    fs::path results, part, target;
};

TEST_F(UnfinishedSaveTest, AWorksCopyCompletesACommittedSaveFirstAndCopiesItsResultsFiles)
{
    ScriptedProgram ui;
    ui.files = {source, target};
    ui.rows = {1};
    ASSERT_TRUE(RunCopyProgram(settings, ui).succeeded);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_TRUE(StartsWith(ui.shown[1].text, "COPY COMPLETED SUCCESSFULLY"));
    EXPECT_FALSE(Holds(ui.shown[1].text, "Passed over")) << ui.shown[1].text;
    // The save is complete in the source, and the copy has the finished run's file under its new works.
    EXPECT_FALSE(fs::exists(frontend::SaveMarkerOf(source)));
    EXPECT_FALSE(fs::exists(part));
    EXPECT_EQ(ReadFile(results), "the saved run's effluent");
    EXPECT_EQ(ReadFile(folder / "new" / "00101005.fl5"), "the saved run's effluent");
    for (const auto& entry : fs::directory_iterator(folder / "new"))
        EXPECT_NE(entry.path().extension(), ".part") << entry.path();
}

TEST_F(UnfinishedSaveTest, ASaveStillUnderWayKeepsItsWorksOutOfTheCopyAndSaysWhy)
{
    frontend::RunLock saving;  // the program that is saving the run
    std::string why;
    ASSERT_TRUE(saving.Acquire(source, 2, 1, why)) << why;
    // Works B and C chosen: C is copied, B is passed over with the reason.
    {
        ScriptedProgram ui;
        ui.files = {source, target};
        ui.rows = {1, 2};
        ui.answers = {Answer::Yes, Answer::No};
        ASSERT_TRUE(RunCopyProgram(settings, ui).succeeded);
        ASSERT_EQ(ui.shown.size(), 2u);
        EXPECT_TRUE(StartsWith(ui.shown[1].text, "COPY COMPLETED SUCCESSFULLY"));
        EXPECT_TRUE(Holds(ui.shown[1].text, "Passed over:\n- Works 2 (B): A save of run 1 of works 2 in " +
                                                source.string() + " is still under way in another program"))
            << ui.shown[1].text;
        SQLite::Database db(target.string());
        EXPECT_EQ(db.execAndGet("SELECT group_concat(Name) FROM Works").getString(), "C");
        EXPECT_FALSE(fs::exists(folder / "new" / "00101005.fl5"));
    }
    // Works B alone: nothing is copied, and the end says why.
    {
        ScriptedProgram ui;
        ui.files = {source, target};
        ui.rows = {1};
        EXPECT_FALSE(RunCopyProgram(settings, ui).succeeded);
        ASSERT_EQ(ui.notes.size(), 1u);
        EXPECT_TRUE(StartsWith(ui.notes[0], "No works was copied.")) << ui.notes[0];
        EXPECT_TRUE(Holds(ui.notes[0], "still under way")) << ui.notes[0];
        for (const auto& box : ui.shown)
            EXPECT_FALSE(StartsWith(box.text, "COPY COMPLETED SUCCESSFULLY"));
    }
    // The whole database: refused before the template is copied to the target.
    {
        const fs::path whole = folder / "new" / "whole.mdb";
        ScriptedProgram ui;
        ui.mode = CopyMode::WholeDatabase;
        ui.files = {source, whole};
        EXPECT_FALSE(RunCopyProgram(settings, ui).succeeded);
        ASSERT_EQ(ui.notes.size(), 1u);
        EXPECT_TRUE(StartsWith(ui.notes[0], "The database is not copied. A save of run 1 of works 2")) << ui.notes[0];
        EXPECT_FALSE(fs::exists(whole));
    }
    // The save that is under way is left to its program.
    EXPECT_TRUE(fs::exists(frontend::SaveMarkerOf(source)));
    EXPECT_EQ(ReadFile(part), "the saved run's effluent");
    EXPECT_FALSE(fs::exists(results));
}

}  // namespace
}  // namespace velda::dbcopy::test
