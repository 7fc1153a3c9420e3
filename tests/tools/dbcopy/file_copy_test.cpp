#include "dbcopy_fixture.h"

#include "file_copy.h"

#include <set>

namespace velda::dbcopy::test {
namespace {

std::string Fields(int n)
{
    std::string line = "1";
    for (int i = 2; i <= n; ++i)
        line += "," + std::to_string(i);
    return line;
}

TEST(FileCopy, OldLayoutLinesGainTheirNewFields)
{
    EXPECT_EQ(UpgradeLine("0.5,120,12,300"),
              "0.5,120,12,7,300" + std::string(",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"));
    EXPECT_TRUE(IsOldFormatLine(Fields(26)));
    EXPECT_FALSE(IsOldFormatLine(Fields(27)));
    std::size_t commas = 0;
    for (char c : UpgradeLine(Fields(26)))
        commas += c == ',';
    EXPECT_EQ(commas, 47u);
    EXPECT_EQ(UpgradeLine("1,2"), "1,2");
}

TEST(FileCopy, TheFirstLineDecidesTheLayoutOfTheWholeFile)
{
    const fs::path folder = TestFolder("layout");
    WriteFile(folder / "old.inf", Fields(26) + "\r\n" + Fields(27) + "\r\n");
    ASSERT_TRUE(CopyWithUpgrade(folder / "old.inf", folder / "old_out.inf"));
    EXPECT_EQ(ReadFile(folder / "old_out.inf"), UpgradeLine(Fields(26)) + "\r\n" + UpgradeLine(Fields(27)) + "\r\n");
    WriteFile(folder / "new.inf", Fields(27) + "\r\n" + Fields(3) + "\r\n");
    ASSERT_TRUE(CopyWithUpgrade(folder / "new.inf", folder / "new_out.inf"));
    EXPECT_EQ(ReadFile(folder / "new_out.inf"), ReadFile(folder / "new.inf"));
}

TEST(FileCopy, InfluentAndResultFilesBetweenFolders)
{
    const fs::path folder = TestFolder("folders");
    fs::create_directories(folder / "a");
    fs::create_directories(folder / "b");
    WriteFile(folder / "a" / "empty.inf", "");
    WriteFile(folder / "a" / "dry.INF", Fields(48) + "\r\n");
    WriteFile(folder / "a" / "works.mdb", "database");
    WriteFile(folder / "a" / "works.mdb-journal", "journal");
    WriteFile(folder / "a" / "0011.flw", Fields(48) + "\r\n");
    WriteFile(folder / "a" / "notes.txt", "n");

    ScriptedPerson person;
    CopyInfluentFiles(folder / "a", folder / "b", person);
    EXPECT_TRUE(fs::exists(folder / "b" / "empty.inf"));
    EXPECT_EQ(fs::file_size(folder / "b" / "empty.inf"), 0u);
    EXPECT_EQ(ReadFile(folder / "b" / "dry.INF"), Fields(48) + "\r\n");
    // Counted as an influent profile, not as a results file.
    EXPECT_EQ(person.lastInfluentCount, 1);
    EXPECT_EQ(person.lastFileCount, 0);
    EXPECT_FALSE(fs::exists(folder / "b" / "notes.txt"));

    CopyResultFiles(folder / "a", folder / "b", person);
    EXPECT_FALSE(fs::exists(folder / "b" / "works.mdb"));
    EXPECT_FALSE(fs::exists(folder / "b" / "works.mdb-journal"));
    EXPECT_EQ(ReadFile(folder / "b" / "0011.flw"), Fields(48) + "\r\n");
    EXPECT_TRUE(fs::exists(folder / "b" / "notes.txt"));

    // The same folder, however it is written: nothing copied, and a note.
    CopyResultFiles(folder / "a", folder / "b" / ".." / "a", person);
    ASSERT_EQ(person.notes.size(), 1u);
    EXPECT_EQ(person.notes[0],
              "Result files are not updated because the source and destination directories are the same");
}

TEST(FileCopy, WorksResultFilesTakeTheNewPrefix)
{
    const fs::path folder = TestFolder("prefix");
    WriteFile(folder / "00A1.ssr", "a");
    WriteFile(folder / "00a2.flw", Fields(10) + "\r\n");
    WriteFile(folder / "0011.ssr", "other");
    EXPECT_EQ(ResultFilePrefix(10), "00A");
    EXPECT_EQ(ResultFilePrefix(4097), "001");
    ScriptedPerson person;
    StagedFiles staged;
    CopyWorksResultFiles(folder, folder, 10, 3, person, staged);
    // Under staging names until the copy's rows are committed.
    EXPECT_FALSE(fs::exists(folder / "0031.ssr"));
    EXPECT_EQ(ReadFile(staged.StagingName(folder / "0031.ssr")), "a");
    staged.Commit();
    EXPECT_EQ(ReadFile(folder / "0031.ssr"), "a");
    EXPECT_EQ(ReadFile(folder / "0032.flw"), UpgradeLine(Fields(10)) + "\r\n");
    EXPECT_EQ(ReadFile(folder / "00A1.ssr"), "a");
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"00A1.ssr", "00a2.flw", "0011.ssr", "0031.ssr", "0032.flw"}));
    EXPECT_EQ(person.lastFileCount, 2);
}

TEST(FileCopy, WhatASaveOrAStudyLeftUnderATemporaryNameIsNeverCopied)
{
    // A save killed before its renames, a study killed mid-run, a lock, a marker: none is a result.
    const fs::path folder = TestFolder("temporaries");
    fs::create_directories(folder / "a");
    fs::create_directories(folder / "b");
    WriteFile(folder / "a" / "00A01005.fl5", "saved");
    for (const char* own : {"00A01005.fl5.part", "00A01002.as2.PART", "works.mdb.save", "works.mdb.lock",
                            "works.mdb.outputs", "00A01005.fl5.0123.copying"})
        WriteFile(folder / "a" / own, "not a result");
    ScriptedPerson person;
    CopyResultFiles(folder / "a", folder / "b", person);
    StagedFiles staged;
    CopyWorksResultFiles(folder / "a", folder / "b", 10, 3, person, staged);
    staged.Commit();
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder / "b"))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"00A01005.fl5", "00301005.fl5"}));
    EXPECT_EQ(ReadFile(folder / "b" / "00301005.fl5"), "saved");
}

TEST(FileCopy, StagedResultFilesOfACopyThatFailsOrWasKilledAreDropped)
{
    const fs::path folder = TestFolder("staged");
    WriteFile(folder / "00A1.ssr", "a");
    WriteFile(folder / "00A2.flw", Fields(10) + "\r\n");
    ScriptedPerson person;
    {
        StagedFiles staged;
        CopyWorksResultFiles(folder, folder, 10, 3, person, staged);
        EXPECT_TRUE(fs::exists(staged.StagingName(folder / "0031.ssr")));
    }  // the copy failed before its commit
    // What a killed copy left: its staging files of works 3's prefix, and others that are not its own.
    WriteFile(folder / "0031.ssr.copying", "left by a kill");
    WriteFile(folder / "0041.ssr.copying", "another works' prefix");
    WriteFile(folder / "0031.ssr.part", "a run's temporary file");
    StagedFiles::DropLeftovers(folder, ResultFilePrefix(3));
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"00A1.ssr", "00A2.flw", "0041.ssr.copying", "0031.ssr.part"}));
}

}  // namespace
}  // namespace velda::dbcopy::test
