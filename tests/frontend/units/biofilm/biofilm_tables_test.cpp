// The biofilm modules' table families against the shipped works template:
// every table a module reads, writes or deletes is there with its key
// columns and the value columns its rows carry.

#include "frontend/works/works_test_support.h"

#include "units/biofilm/biofilm_tables.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace velda::frontend::testing {
namespace {

// Opens the shipped works template read-only and compares its columns with what the biofilm table
// families name, then pins how many sewage calibration columns a kind and model write. Columns
// gathers a table's column names into a set. SQLite returns no rows for a table that does not
// exist, so an empty set means the table is missing, and the test asserts on that before it looks
// for single columns.
std::set<std::string> Columns(SQLite::Database& db, const std::string& table)
{
    std::set<std::string> columns;
    SQLite::Statement query(db, "SELECT name FROM pragma_table_info(?)");
    query.bind(1, table);
    while (query.executeStep())
        columns.insert(query.getColumn(0).getString());
    return columns;
}

TEST(BiofilmTables, TemplateHoldsEveryModulesTables)
{
    SQLite::Database db((BuiltProgramFolder() / "VELDA.MDB").string(), SQLite::OPEN_READONLY);
    for (BiofilmKind kind :
         {BiofilmKind::TricklingFilter, BiofilmKind::Baf, BiofilmKind::FluidBed, BiofilmKind::Rbc, BiofilmKind::Sbc}) {
        const BiofilmTableFamily& family = TablesOf(kind);
        const auto definitions = Columns(db, family.definitions);
        ASSERT_FALSE(definitions.empty()) << family.definitions;
        EXPECT_EQ(definitions.count("ID"), 1u);
        EXPECT_EQ(definitions.count("OutletLinkID"), 1u);
        // Baf is the exception here: its definitions table must have no NumberOfStages column,
        // while the other four kinds must have one.
        EXPECT_EQ(definitions.count("NumberOfStages"), kind == BiofilmKind::Baf ? 0u : 1u) << family.definitions;
        for (const std::string& table : family.runTables) {
            const auto columns = Columns(db, table);
            ASSERT_FALSE(columns.empty()) << table;
            EXPECT_EQ(columns.count("RunID"), 1u) << table;
            // Tables with Temperature in their name are excused from the unit column but still
            // need RunID.
            if (table.find("Temperature") == std::string::npos) {
                EXPECT_EQ(columns.count(family.unitColumn), 1u) << table;
            }
        }
        const int swg = kind == BiofilmKind::TricklingFilter ? TricklingFilterCalibSwgWritten() : 78;
        const auto sewage = Columns(db, family.prefix + "CalibSwg");
        // The last parameter must be a column and the next one must not, which pins the exact
        // width: with 78, Param78 exists and Param79 does not.
        EXPECT_EQ(sewage.count("Param" + std::to_string(swg)), 1u) << family.prefix;
        EXPECT_EQ(sewage.count("Param" + std::to_string(swg + 1)), 0u) << family.prefix;
        const auto process = Columns(db, family.prefix + "CalibUnit");
        EXPECT_EQ(process.count("Param" + std::to_string(CalibUnitParamsOf(kind))), 1u) << family.prefix;
        EXPECT_EQ(process.count("Param" + std::to_string(CalibUnitParamsOf(kind) + 1)), 0u) << family.prefix;
    }
}

TEST(BiofilmTables, CalibrationColumnsOfEachModel)
{
    // A contactor of model 1 writes Param1 to Param33, of model 10 Param1 to Param26; a BAF all 78.
    EXPECT_EQ(CalibSwgParamsOfModel(BiofilmKind::Rbc, 1), 33);
    EXPECT_EQ(CalibSwgParamsOfModel(BiofilmKind::Rbc, 10), 26);
    // Model 7 gives a contactor no columns, while a Baf answers 78 for it as it does for model 60.
    EXPECT_EQ(CalibSwgParamsOfModel(BiofilmKind::Sbc, 7), 0);
    EXPECT_EQ(CalibSwgParamsOfModel(BiofilmKind::Baf, 60), 78);
    EXPECT_EQ(CalibSwgParamsOfModel(BiofilmKind::Baf, 7), 78);
    EXPECT_EQ(CalibSwgParamsOfModel(BiofilmKind::TricklingFilter, 20), 80);
    EXPECT_EQ(CalibSwgParamsOfModel(BiofilmKind::TricklingFilter, 1), 0);
    EXPECT_EQ(TablesOf(BiofilmKind::Baf).writeUnits, 12239);
}

}  // namespace
}  // namespace velda::frontend::testing
