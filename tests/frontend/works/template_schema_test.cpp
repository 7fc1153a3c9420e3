// The template works database that the build makes from data/template: its schema
// must stay what it was when the shared column runs were still written out in full
// (template_schema.txt, the schema as it stood then), and the build tool's two
// directives must expand to exactly the text they stand for.

#include "works_test_support.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace velda::frontend {
namespace {

using testing::BuiltProgramFolder;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Every schema entry in the order it was made: type, name and table, then its SQL.
std::string SchemaOf(const std::filesystem::path& file)
{
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    SQLite::Statement rows(db, "SELECT type, name, tbl_name, coalesce(sql, '') FROM sqlite_master ORDER BY rowid");
    std::string schema;
    while (rows.executeStep()) {
        schema += rows.getColumn(0).getString() + " " + rows.getColumn(1).getString() + " " +
                  rows.getColumn(2).getString() + "\n" + rows.getColumn(3).getString() + "\n\n";
    }
    return schema;
}

TEST(TemplateSchema, BuiltTemplateHasTheSchemaItHadWrittenOut)
{
    const std::string expected = ReadFile(std::filesystem::path(VELDA_TEST_SOURCE_FOLDER) / "template_schema.txt");
    ASSERT_FALSE(expected.empty());
    const std::string built = SchemaOf(BuiltProgramFolder() / "VELDA.MDB");
    ASSERT_EQ(built.size(), expected.size());
    EXPECT_TRUE(built == expected);  // the whole text, without printing 230 kB on a failure
}

int MakeDatabase(const std::filesystem::path& database, const std::filesystem::path& sql)
{
    const std::string command =
        std::string(VELDA_TEST_MKDB) + " '" + database.string() + "' '" + sql.string() + "' 2>/dev/null";
    return std::system(command.c_str());
}

TEST(TemplateSchema, DirectivesExpandToTheColumnsTheyStandFor)
{
    TempFolder folder;
    WriteFile(folder / "blocks/keyed.sql",
              "  \"WorksID\" INTEGER,\n  \"{key}\" INTEGER,\n  --@series Comp 2 4 REAL,\n");
    WriteFile(folder / "one.sql", "CREATE TABLE \"A\" (\n  --@include keyed key=UnitID,\n  \"Last\" REAL\n);\n"
                                  "CREATE TABLE \"B\" (\n  --@include keyed key=ID\n);\n"
                                  "CREATE TABLE \"C\" (\n  \"X\" TEXT,\n  --@series P 1 2 INTEGER NOT NULL\n);\n");
    ASSERT_EQ(MakeDatabase(folder / "one.db", folder / "one.sql"), 0);
    SQLite::Database db((folder / "one.db").string(), SQLite::OPEN_READONLY);
    const auto sqlOf = [&](const std::string& table) {
        return db.execAndGet("SELECT sql FROM sqlite_master WHERE name = '" + table + "'").getString();
    };
    EXPECT_EQ(sqlOf("A"), "CREATE TABLE \"A\" (\n  \"WorksID\" INTEGER,\n  \"UnitID\" INTEGER,\n  \"Comp2\" REAL,\n"
                          "  \"Comp3\" REAL,\n  \"Comp4\" REAL,\n  \"Last\" REAL\n)");
    EXPECT_EQ(sqlOf("B"), "CREATE TABLE \"B\" (\n  \"WorksID\" INTEGER,\n  \"ID\" INTEGER,\n  \"Comp2\" REAL,\n"
                          "  \"Comp3\" REAL,\n  \"Comp4\" REAL\n)");
    EXPECT_EQ(sqlOf("C"),
              "CREATE TABLE \"C\" (\n  \"X\" TEXT,\n  \"P1\" INTEGER NOT NULL,\n  \"P2\" INTEGER NOT NULL\n)");
}

TEST(TemplateSchema, BadDirectiveFailsTheBuildAndLeavesNoDatabase)
{
    TempFolder folder;
    for (const std::string line : {"  --@include missing", "  --@series Comp 5 4 REAL", "  --@series Comp x 4 REAL",
                                   "  --@repeat Comp", "  --@include keyed key"}) {
        WriteFile(folder / "blocks/keyed.sql", "  \"A\" INTEGER,\n");
        WriteFile(folder / "bad.sql", "CREATE TABLE \"T\" (\n  \"ID\" INTEGER,\n" + line + "\n);\n");
        EXPECT_NE(MakeDatabase(folder / "bad.db", folder / "bad.sql"), 0) << line;
        EXPECT_FALSE(std::filesystem::exists(folder / "bad.db")) << line;
        EXPECT_FALSE(std::filesystem::exists(folder / "bad.db.building")) << line;
    }
}

}  // namespace
}  // namespace velda::frontend
