#include "works/works_results_files.h"

#include "works/table_values.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace velda::frontend {
namespace {

bool Has(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(WorksResultsFilesTest, RunCodesAreTwoHexadecimalDigitsToRun255AndFourFromThere)
{
    struct Case {
        std::int16_t run;
        const char* code;
    };
    // Runs that a two-character code left without a name (258, 301, 1892 and up)
    // or gave another run's name (259 and 80) have four digits of their own.
    for (const Case c :
         {Case{0, "00"}, Case{3, "03"}, Case{80, "50"}, Case{255, "FF"}, Case{256, "0100"}, Case{258, "0102"},
          Case{259, "0103"}, Case{300, "012C"}, Case{1892, "0764"}, Case{4096, "1000"}, Case{32767, "7FFF"}})
        EXPECT_EQ(RunCode(c.run).value_or("none"), c.code) << c.run;
    for (std::int16_t run : {-1, -32768})
        EXPECT_FALSE(RunCode(run).has_value()) << run;
    EXPECT_EQ(ThreeDigitCode(4095).value_or(""), "FFF");
    EXPECT_FALSE(ThreeDigitCode(4096).has_value());
    EXPECT_FALSE(ThreeDigitCode(-1).has_value());
}

TEST(WorksResultsFilesTest, NamesAreBuiltFromTheWorksRunsUnitsAndLinks)
{
    std::vector<std::string> names = WorksResultsFileNames(1, {2}, {{500, 10}}, {});
    EXPECT_TRUE(Has(names, "0010200A.ASA"));
    EXPECT_TRUE(Has(names, "0010200A.MLSS"));

    // A run above 255 has its streams' files as well as its units', and its units' files of
    // an earlier build are its own too where their code is no other run's.
    names = WorksResultsFileNames(31, {300}, {{100, 4095}}, {258});
    EXPECT_EQ(names, (std::vector<std::string>{"01F012C102.fl5", "01F012C102.flw", "01F012CFFF.MLSS", "01F012CFFF.STM",
                                               "01F5=FFF.MLSS", "01F5=FFF.STM"}));
    // Run 259's earlier code "50" is run 80's name; 258 and 1892 had none.
    for (std::int16_t run : {259, 258, 1892})
        EXPECT_EQ(WorksResultsFileNames(1, {run}, {{500, 1}}, {}).size(), 2u) << run;

    names = WorksResultsFileNames(10, {3}, {{5900, 1}, {6000, 2}, {5700, 3}}, {258});
    EXPECT_TRUE(Has(names, "00A03001."));
    EXPECT_TRUE(Has(names, "00A03002.ELECTRICAL DEMAND"));
    EXPECT_TRUE(Has(names, "00A03003."));
    EXPECT_TRUE(Has(names, "00A03102.fl5"));
    EXPECT_TRUE(Has(names, "00A03102.flw"));

    // A works whose ID has no three-digit code has no results files.
    EXPECT_TRUE(WorksResultsFileNames(4096, {1}, {{500, 1}}, {1}).empty());
    EXPECT_EQ(ResultFileCode(2800), ResultFileCode(2900));
    EXPECT_EQ(ResultFileCode(4300), "SAND");
    EXPECT_EQ(ResultFileCode(5200), "pH");
}

TEST(WorksResultsFilesTest, StoredIdsOutsideSixteenBitsAreRefusedRatherThanNamingAnotherWorksFiles)
{
    struct Case {
        const char* row;
        const char* named;
    };
    for (const Case& c : {Case{"INSERT INTO Run VALUES (65538, 1)", "in table Run, row 2, column ID"},
                          Case{"INSERT INTO Process VALUES (1, 500, 65537)", "in table Process, row 2, column Index"},
                          Case{"INSERT INTO Link VALUES (-32769, 1)", "in table Link, row 2, column ID"}}) {
        SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(
            "CREATE TABLE Run (ID INTEGER, WorksID INTEGER); CREATE TABLE Process (WorksID INTEGER, "
            "ProcessTypeID INTEGER, \"Index\" INTEGER); CREATE TABLE Link (ID INTEGER, WorksID INTEGER);"
            "INSERT INTO Run VALUES (2, 1); INSERT INTO Process VALUES (1, 500, 1); INSERT INTO Link VALUES (3, 1);");
        EXPECT_TRUE(Has(StoredWorksResultsFileNames(db, 1), "00102001.ASA"));
        db.exec(c.row);
        try {
            StoredWorksResultsFileNames(db, 1);
            ADD_FAILURE() << c.row << " was read";
        } catch (const ColumnOutOfRange& e) {
            EXPECT_NE(e.description().find(c.named), std::string::npos) << e.description();
            EXPECT_NE(e.description().find("no results files are named"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace velda::frontend
