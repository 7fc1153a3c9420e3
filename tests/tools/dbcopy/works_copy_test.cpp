#include "dbcopy_fixture.h"

#include "database_schema.h"
#include "whole_copy.h"
#include "works_copy.h"

#include <csignal>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace velda::dbcopy::test {
namespace {

// A works with two processes, a link and an ambient row, and one result file.
void AddWorks(SQLite::Database& db, int id, const std::string& name)
{
    SQLite::Statement w(db, "INSERT INTO Works (ID, Name) VALUES (?, ?)");
    w.bind(1, id);
    w.bind(2, name);
    w.exec();
    for (int p = 1; p <= 2; ++p) {
        SQLite::Statement s(db, "INSERT INTO Process (WorksID, ID, ProcessTypeID, Name) VALUES (?, ?, 20, ?)");
        s.bind(1, id);
        s.bind(2, p);
        s.bind(3, name + " tank " + std::to_string(p));
        s.exec();
    }
    SQLite::Statement a(db, "INSERT INTO \"Ambient Data\" (WorksID, RunID, ID, MinTemp) VALUES (?, 1, 1, 8.5)");
    a.bind(1, id);
    a.exec();
}

class WorksCopyTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = TestFolder(testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder / "source");
        fs::create_directories(folder / "target");
        sourceFile = NewWorksDatabase(folder / "source", "source.mdb");
        targetFile = NewWorksDatabase(folder / "target", "target.mdb");
        source = std::make_unique<SQLite::Database>(sourceFile.string(), SQLite::OPEN_READWRITE);
        target = std::make_unique<SQLite::Database>(targetFile.string(), SQLite::OPEN_READWRITE);
    }

    std::int32_t Copy(int id) { return CopyWorks(id, *source, *target, folder / "source", folder / "target", person); }

    fs::path folder, sourceFile, targetFile;
    std::unique_ptr<SQLite::Database> source, target;
    ScriptedPerson person;
};

TEST(DatabaseIdentity, OnlyTheRightFirstRowIdentifiesAWorksDatabase)
{
    const fs::path folder = TestFolder("identity");
    SQLite::Database db((folder / "x.mdb").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    EXPECT_EQ(GetDatabaseVersion(db), "ERROR");
    db.exec("CREATE TABLE Velda (Title TEXT, Version TEXT)");
    EXPECT_EQ(GetDatabaseVersion(db), "ERROR");
    db.exec("INSERT INTO Velda VALUES ('velda user', '5.0')");
    EXPECT_EQ(GetDatabaseVersion(db), "ERROR");
    db.exec("UPDATE Velda SET Title = 'VELDA USER'");
    EXPECT_EQ(GetDatabaseVersion(db), "5.0");
    SQLite::Database made(TemplateDatabase().string(), SQLite::OPEN_READONLY);
    EXPECT_NE(GetDatabaseVersion(made), "ERROR");
}

TEST(CopyMessages, TitlesUpperCasedAboveTheirText)
{
    EXPECT_EQ(CopyMessageFor(64, "ignored").text, "UNEXPECTED ERROR\n\n");
    const MessageBox engine = CopyMessageFor(10019, "NOT NULL constraint failed");
    EXPECT_EQ(engine.text, "UNEXPECTED ERROR\n\nNOT NULL constraint failed");
    EXPECT_TRUE(engine.beep);
    EXPECT_EQ(engine.buttons, Buttons::Ok);
    EXPECT_EQ(CopyMessageFor(71, "").buttons, Buttons::RetryCancel);
    const MessageBox versions = CopyMessageFor(codes::DifferentVersions, "");
    EXPECT_EQ(versions.buttons, Buttons::YesNo);
    EXPECT_FALSE(versions.beep);
    EXPECT_EQ(CopyMessageFor(codes::Question, "", "Confirm", "line 1\nline 2").text, "CONFIRM\n\nline 1\nline 2");
    EXPECT_EQ(CopyMessageFor(codes::NotAVeldaDatabase, "").buttons, Buttons::AbortRetryIgnore);
}

TEST_F(WorksCopyTest, FreeIdsFillTheFirstGap)
{
    EXPECT_EQ(NextFreeWorksID(*target), 1);
    for (int id : {2, 3})
        AddWorks(*target, id, "w");
    EXPECT_EQ(NextFreeWorksID(*target), 1);
    AddWorks(*target, 1, "w");
    AddWorks(*target, 5, "w");
    EXPECT_EQ(NextFreeWorksID(*target), 4);
    SQLite::Database empty((folder / "empty.db").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    EXPECT_EQ(NextFreeWorksID(empty), 0);
}

TEST_F(WorksCopyTest, WorksArrivesWholeUnderTheFreeIdWithItsFiles)
{
    AddWorks(*source, 10, "Kingsbridge");
    AddWorks(*source, 11, "Other");
    for (int id : {1, 2, 4})
        AddWorks(*target, id, "t");
    source->exec("INSERT INTO AuditTrail (DummyID, AuditLog) VALUES (1, 'source audit')");
    target->exec("INSERT INTO AuditTrail (DummyID, AuditLog) VALUES (1, 'target audit')");
    WriteFile(folder / "source" / "00A1.flw", "");
    WriteFile(folder / "source" / "00a2.Ssr", "unit results");
    WriteFile(folder / "source" / "00B1.flw", "other works");

    ASSERT_EQ(Copy(10), 0);
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM Works WHERE ID = 3 AND Name = 'Kingsbridge'"), 1);
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM Process WHERE WorksID = 3"), 2);
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM \"Ambient Data\" WHERE WorksID = 3 AND MinTemp = 8.5"), 1);
    // The target's own audit text stays.
    EXPECT_EQ(target->execAndGet("SELECT group_concat(AuditLog) FROM AuditTrail").getString(), "target audit");
    EXPECT_TRUE(person.shown.empty());
    EXPECT_FLOAT_EQ(person.lastProgress, 100);
    // Result files under the new prefix, the rest of their names in their own case.
    EXPECT_TRUE(fs::exists(folder / "target" / "0031.flw"));
    EXPECT_EQ(ReadFile(folder / "target" / "0032.Ssr"), "unit results");
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder / "target"))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"0031.flw", "0032.Ssr", "target.mdb"}));

    // Copied again: a second works of the same name under the next free ID.
    ASSERT_EQ(Copy(10), 0);
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM Works WHERE Name = 'Kingsbridge'"), 2);
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM Process WHERE WorksID = 5"), 2);
}

TEST_F(WorksCopyTest, IntoATargetWithoutWorksTheWorksBecomesOne)
{
    AddWorks(*source, 7, "Seven");
    ASSERT_EQ(Copy(7), 0);
    EXPECT_EQ(Count(*target, "SELECT ID FROM Works"), 1);
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM Process WHERE WorksID = 1"), 2);
}

TEST_F(WorksCopyTest, SourceAndTargetTheSameDatabaseDuplicatesTheWorks)
{
    AddWorks(*target, 1, "One");
    AddWorks(*target, 2, "Two");
    ASSERT_EQ(CopyWorks(1, *target, *target, folder / "target", folder / "target", person), 0);
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM Works WHERE ID = 3 AND Name = 'One'"), 1);
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM Process WHERE WorksID = 3"), 2);
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM Process WHERE WorksID = 1"), 2);
}

TEST_F(WorksCopyTest, KonvertTablesWithoutABlankAreTheEnginesAndNotCopied)
{
    AddWorks(*source, 1, "One");
    for (SQLite::Database* db : {source.get(), target.get()}) {
        db->exec("CREATE TABLE KonvertCache (WorksID INTEGER, V INTEGER)");
        db->exec("CREATE TABLE \"Konvert Notes\" (WorksID INTEGER, V INTEGER)");
    }
    source->exec("INSERT INTO KonvertCache VALUES (1, 5)");
    source->exec("INSERT INTO \"Konvert Notes\" VALUES (1, 6)");
    ASSERT_EQ(Copy(1), 0);
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM KonvertCache"), 0);
    EXPECT_EQ(Count(*target, "SELECT V FROM \"Konvert Notes\" WHERE WorksID = 1"), 6);
}

TEST_F(WorksCopyTest, WhatTheTargetLacksIsSaidOncePerTableAndField)
{
    AddWorks(*source, 1, "One");
    // An older source: a field and a table that the target does not have, and a
    // table that holds no works' rows at all.
    source->exec("ALTER TABLE Process ADD COLUMN OldField INTEGER");
    source->exec("UPDATE Process SET OldField = 3");
    source->exec("CREATE TABLE OldUnit (WorksID INTEGER, V INTEGER)");
    source->exec("INSERT INTO OldUnit VALUES (1, 1), (1, 2), (1, 3)");
    source->exec("CREATE TABLE Lookup (Code INTEGER)");
    ASSERT_EQ(Copy(1), 0);
    ASSERT_EQ(person.notes.size(), 3u);
    int mentions[3] = {};
    for (const std::string& n : person.notes) {
        mentions[0] += n.find("OldField") != std::string::npos;
        mentions[1] += n.find("OldUnit") != std::string::npos;
        mentions[2] += n.find("Lookup") != std::string::npos;
    }
    EXPECT_EQ(mentions[0] + mentions[1] + mentions[2], 3);
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM Process WHERE WorksID = 1"), 2);
}

TEST_F(WorksCopyTest, AFailureInTheLastTableLeavesNoneOfTheCopiedRows)
{
    AddWorks(*source, 1, "One");
    source->exec("CREATE TABLE zLast (WorksID INTEGER, V INTEGER)");
    source->exec("INSERT INTO zLast VALUES (1, NULL)");
    target->exec("CREATE TABLE zLast (WorksID INTEGER, V INTEGER NOT NULL)");
    WriteFile(folder / "source" / "0011.flw", "x");
    const std::int32_t result = Copy(1);
    EXPECT_GT(result, codes::DatabaseEngineBase);
    ASSERT_EQ(person.shown.size(), 1u);
    EXPECT_EQ(person.shown[0].text.rfind("UNEXPECTED ERROR\n\n", 0), 0u);
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM Works"), 0);
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM Process"), 0);

    // Ignore passes over the failing table and the rest arrives.
    person.answers = {Answer::Ignore};
    EXPECT_EQ(Copy(1), 0);
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM Process WHERE WorksID = 1"), 2);
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM zLast"), 0);
}

TEST_F(WorksCopyTest, ResultFilesNeedAPrefixOfTheirOwn)
{
    AddWorks(*source, 1, "One");
    WriteFile(folder / "source" / "0011.flw", "x");
    AddWorks(*target, 4097, "Far");  // prefix 001, as works 1 would have
    ASSERT_EQ(Copy(1), 0);
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM Works WHERE ID = 1"), 1);
    EXPECT_FALSE(fs::exists(folder / "target" / "0011.flw"));
    ASSERT_EQ(person.notes.size(), 1u);
    EXPECT_NE(person.notes[0].find("result files"), std::string::npos);

    // A works whose ID needs more than three hexadecimal digits has no prefix of its own.
    AddWorks(*source, 4098, "Wide");
    WriteFile(folder / "source" / "0021.flw", "x");
    person.notes.clear();
    ASSERT_EQ(Copy(4098), 0);
    EXPECT_FALSE(fs::exists(folder / "target" / "0021.flw"));
    EXPECT_EQ(person.notes.size(), 1u);
}

// A copy killed between its rows' commit and its files' renames: the next copy
// into the target completes the renames of the committed works (its rows are the
// truth) and deletes what a copy whose rows never committed staged.
TEST_F(WorksCopyTest, ACopyKilledBetweenItsCommitAndItsRenamesIsCompletedByTheNextCopy)
{
    AddWorks(*source, 10, "Kingsbridge");
    AddWorks(*source, 11, "Other");
    for (int id : {1, 2, 4})
        AddWorks(*target, id, "t");
    WriteFile(folder / "source" / "00A1.flw", "");
    WriteFile(folder / "source" / "00a2.Ssr", "unit results");
    WriteFile(folder / "source" / "00B1.ssr", "other works");
    const auto names = [this] {
        std::set<std::string> all;
        for (const auto& e : fs::directory_iterator(folder / "target"))
            all.insert(e.path().filename().string());
        return all;
    };

    const pid_t child = ::fork();
    if (child == 0) {
        // Connections of its own: a connection does not cross a fork.
        SQLite::Database from(sourceFile.string(), SQLite::OPEN_READWRITE);
        SQLite::Database to(targetFile.string(), SQLite::OPEN_READWRITE);
        ScriptedPerson quiet;
        worksCopyCommitted = [] { ::raise(SIGSTOP); };
        CopyWorks(10, from, to, folder / "source", folder / "target", quiet);
        ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status)) << "the copy did not reach its commit: " << status;
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    // Committed as works 3, its files under staging names only.
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM Works WHERE ID = 3 AND Name = 'Kingsbridge'"), 1);
    EXPECT_FALSE(fs::exists(folder / "target" / "0032.Ssr"));
    std::size_t staging = 0;
    for (const std::string& name : names())
        staging += name.size() > 8 && name.compare(name.size() - 8, 8, ".copying") == 0 ? 1 : 0;
    EXPECT_EQ(staging, 2u);
    // What a copy killed before its commit left: works 6's prefix (no such works) and a
    // staging name without a copy's stamp under works 3's.
    WriteFile(folder / "target" / "0061.ssr.0123456789abcdef0123456789abcdef.copying", "never committed");
    WriteFile(folder / "target" / "0033.ssr.copying", "never committed");

    ASSERT_EQ(Copy(11), 0);
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM Works WHERE ID = 5 AND Name = 'Other'"), 1);
    EXPECT_EQ(names(), (std::set<std::string>{"0031.flw", "0032.Ssr", "0051.ssr", "target.mdb"}));
    EXPECT_EQ(ReadFile(folder / "target" / "0032.Ssr"), "unit results");
    EXPECT_EQ(ReadFile(folder / "target" / "0051.ssr"), "other works");
    // The stamps answer only the copies into their own database: a works copied out
    // of the target takes none of them along.
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM WorksCopyStamp WHERE WorksID = 5"), 1);
    ASSERT_EQ(CopyWorks(5, *target, *source, folder / "target", folder / "source", person), 0);
    EXPECT_EQ(Count(*source, "SELECT count(*) FROM WorksCopyStamp"), 1);
    EXPECT_EQ(Count(*source, "SELECT count(*) FROM WorksCopyStamp WHERE WorksID = 5"), 0);
}

TEST_F(WorksCopyTest, PatternsTakeTheFirstFreeIdAndArriveEachTime)
{
    for (SQLite::Database* db : {source.get(), target.get()}) {
        // Tables of a smaller layout than the template's, so the copy is seen to follow the tables it meets.
        for (const char* table : {"InfluentPattern", "InfluentPatternDiurnal", "InfluentPatternSinusoidal"})
            db->exec(std::string("DROP TABLE IF EXISTS ") + table);
        db->exec("CREATE TABLE InfluentPattern (ID INTEGER PRIMARY KEY, Name TEXT, Type INTEGER)");
        db->exec("CREATE TABLE InfluentPatternDiurnal (InfluentID INTEGER, Hour INTEGER, Factor REAL)");
    }
    source->exec("INSERT INTO InfluentPattern VALUES (7, 'Dry day', 1)");
    source->exec("INSERT INTO InfluentPatternDiurnal VALUES (7, 0, 0.8), (7, 1, 1.2), (8, 0, 9)");
    target->exec("INSERT INTO InfluentPattern VALUES (2, 'a', 1), (3, 'b', 1)");
    ASSERT_EQ(CopyInfluentPattern(7, *source, *target, person), 0);
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM InfluentPattern WHERE ID = 1 AND Name = 'Dry day'"), 1);
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM InfluentPatternDiurnal WHERE InfluentID = 1"), 2);
    ASSERT_EQ(CopyInfluentPattern(7, *source, *target, person), 0);
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM InfluentPattern WHERE ID = 4 AND Name = 'Dry day'"), 1);
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM InfluentPatternDiurnal WHERE InfluentID = 4"), 2);

    // A value table that the target lacks rolls the pattern back.
    source->exec("CREATE TABLE InfluentPatternSinusoidal (InfluentID INTEGER, Amplitude REAL)");
    EXPECT_NE(CopyInfluentPattern(7, *source, *target, person), 0);
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM InfluentPattern"), 4);
}

}  // namespace
}  // namespace velda::dbcopy::test

namespace velda::dbcopy::test {
namespace {

TEST_F(WorksCopyTest, WholeDatabaseCopyKeepsTheLastAuditRowAndRollsBackWhole)
{
    AddWorks(*source, 3, "Three");
    // An older source: its audit text field is still called AuditTrail.
    source->exec("ALTER TABLE AuditTrail RENAME COLUMN AuditLog TO AuditTrail");
    source->exec("INSERT INTO AuditTrail (DummyID, AuditTrail) VALUES (1, 'first'), (2, 'second'), (3, 'third')");
    ASSERT_EQ(CopyWholeDatabase(*source, *target, person), 0);
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM AuditTrail"), 1);
    EXPECT_EQ(target->execAndGet("SELECT AuditLog FROM AuditTrail").getString(), "third");
    EXPECT_EQ(Count(*target, "SELECT DummyID FROM AuditTrail"), 3);
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM Process WHERE WorksID = 3"), 2);
    EXPECT_EQ(Count(*target, "SELECT count(*) FROM Velda"), 1);
    EXPECT_FLOAT_EQ(person.lastProgress, 100);

    // A failure in the last table leaves none of the copied rows.
    const fs::path other = NewWorksDatabase(folder / "target", "other.mdb");
    SQLite::Database fresh(other.string(), SQLite::OPEN_READWRITE);
    source->exec("CREATE TABLE zLast (V INTEGER)");
    source->exec("INSERT INTO zLast VALUES (NULL)");
    fresh.exec("CREATE TABLE zLast (V INTEGER NOT NULL)");
    EXPECT_NE(CopyWholeDatabase(*source, fresh, person), 0);
    EXPECT_EQ(Count(fresh, "SELECT count(*) FROM Works"), 0);
    EXPECT_EQ(Count(fresh, "SELECT count(*) FROM AuditTrail"), 0);
}

}  // namespace
}  // namespace velda::dbcopy::test
