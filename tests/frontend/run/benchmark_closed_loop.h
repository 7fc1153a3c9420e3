#pragma once
// The sample works with the benchmark's default closed loop: the rows of
// data/samples/benchmark_closed_loop.sql (two PI controllers and their sensors, for the
// dry-weather run 1) applied to the copy of the sample works, and copied to the
// settling-in run 3, before the works is opened.

#include "benchmark_sample.h"

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace velda::frontend::testing {

// The column names of a table of the works.
inline std::vector<std::string> Columns(SQLite::Database& db, const std::string& table)
{
    std::vector<std::string> names;
    SQLite::Statement q(db, "SELECT name FROM pragma_table_info(?)");
    q.bind(1, table);
    while (q.executeStep())
        names.push_back(q.getColumn(0).getString());
    return names;
}

// Copies a table's rows of run `from` (those with StartEndRun = fromSlot, or all when
// fromSlot is -1) to run `to`, there with StartEndRun = toSlot (or as they were).
inline void CopyRunRows(SQLite::Database& db, const std::string& table, int from, int to, int fromSlot = -1,
                        int toSlot = -1)
{
    const std::vector<std::string> columns = Columns(db, table);
    const bool slotted = std::find(columns.begin(), columns.end(), "StartEndRun") != columns.end();
    if (std::find(columns.begin(), columns.end(), "RunID") == columns.end() || (fromSlot >= 0 && !slotted))
        return;
    std::string names, values;
    for (const std::string& c : columns) {
        names += (names.empty() ? "\"" : ", \"") + c + "\"";
        const std::string value = c == "RunID"                        ? std::to_string(to)
                                  : c == "StartEndRun" && toSlot >= 0 ? std::to_string(toSlot)
                                                                      : "\"" + c + "\"";
        values += (values.empty() ? "" : ", ") + value;
    }
    const std::string where = "WorksID = 1 AND RunID = " + std::to_string(from) +
                              (fromSlot >= 0 ? " AND StartEndRun = " + std::to_string(fromSlot) : "");
    if (toSlot >= 0)
        db.exec("DELETE FROM \"" + table + "\" WHERE WorksID = 1 AND RunID = " + std::to_string(to) +
                " AND StartEndRun = " + std::to_string(toSlot));
    db.exec("INSERT INTO \"" + table + "\" (" + names + ") SELECT " + values + " FROM \"" + table + "\" WHERE " +
            where);
}

class BenchmarkClosedLoop : public BenchmarkSample {
protected:
    void SetUp() override
    {
        BenchmarkSample::SetUp();
        if (HasFatalFailure())
            return;
        // The controllers go into the copy of the works as the front end stores them.
        session.reset();
        {
            std::ifstream in(std::string(VELDA_TEST_DATA_FOLDER) + "/samples/benchmark_closed_loop.sql");
            ASSERT_TRUE(in.good());
            std::stringstream sql;
            sql << in.rdbuf();
            SQLite::Database works(database.string(), SQLite::OPEN_READWRITE);
            works.exec(sql.str());
            AddToWorks(works);
            // The settling-in run (run 3, 150 days of constant influent) runs with the same loop.
            for (const char* table :
                 {"PIDCalibUnit", "PIDOperation", "PIDInitial", "ProbeCalibUnit", "ProbeOperation", "ProbeInitial"})
                CopyRunRows(works, table, 1, 3);
            works.exec("UPDATE ActivatedSludgeDistribution SET MinimumKLaOfStage = 0, MaximumKLaOfStage = 15, "
                       "KLA1 = 15, KLA2 = 15 WHERE WorksID = 1 AND RunID = 3 AND Stage = 5");
        }
        session = std::make_unique<UnattendedSession>(database, user, program, std::vector{engineFolder});
        ASSERT_TRUE(session->OpenWorksById(1));
    }
    // Further rows of run 1's loop, copied to run 3 with the rest.
    virtual void AddToWorks(SQLite::Database&) {}
};

}  // namespace velda::frontend::testing
