#include "works_copy.h"

#include "copy_protocol.h"
#include "database_schema.h"
#include "file_copy.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <set>

namespace velda::dbcopy {
namespace {

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

bool Has(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Tables that a one-works copy leaves alone: the database engine's own, the
// identity, the database-wide influent patterns, and the target's own audit
// text and wizard setting, which belong to the target database, not to a works,
// and the stamps of its saves, which answer only its own save markers.
bool LeftAlone(const std::string& table)
{
    const bool engineTable = StartsWith(table, "MSys") ||
                             (table.find(' ') == std::string::npos && table.find("Konvert") != std::string::npos);
    return engineTable || table == "Velda" || StartsWith(table, "InfluentPattern") || table == "AuditTrail" ||
           table == "WizardTable" || table == "RunSaveStamp" || table == kCopyStampTable;
}

// The fields of a source table that the target's table of the same name has; one
// note names those it lacks.
std::vector<std::string> SharedFields(const std::string& table, const std::vector<std::string>& sourceFields,
                                      const std::vector<std::string>& targetFields, CopyUserInterface& ui)
{
    std::vector<std::string> shared;
    std::string missing;
    for (const std::string& f : sourceFields) {
        if (Has(targetFields, f))
            shared.push_back(f);
        else
            missing += (missing.empty() ? "" : ", ") + f;
    }
    if (!missing.empty())
        ui.note("The target's table " + table + " has no field " + missing + ": these values are not copied.",
                "Copying works");
    return shared;
}

// Copies the rows of one table whose keyField is oldKey, giving them newKey.
void CopyKeyedRows(SQLite::Database& source, SQLite::Database& target, const std::string& table,
                   const std::string& keyField, std::int64_t oldKey, std::int64_t newKey, CopyUserInterface& ui)
{
    const std::vector<std::string> targetFields = FieldNames(target, table);
    if (targetFields.empty()) {
        ui.note("The target database has no table " + table + ": its rows are not copied.", "Copying works");
        return;
    }
    if (!Has(targetFields, keyField)) {
        ui.note("The target's table " + table + " has no field " + keyField + ": its rows are not copied.",
                "Copying works");
        return;
    }
    const std::vector<std::string> fields = SharedFields(table, FieldNames(source, table), targetFields, ui);
    std::vector<Row> rows = ReadRows(source, table, fields, keyField, oldKey);
    const auto key = std::find(fields.begin(), fields.end(), keyField) - fields.begin();
    if (static_cast<std::size_t>(key) < fields.size())
        for (Row& row : rows)
            row[static_cast<std::size_t>(key)] = newKey;
    InsertRows(target, table, fields, rows);
}

// A note and no files when the works' result files could not be told apart by
// their prefix: an ID of more than three hexadecimal digits on either side, or
// another works of the target that has the new prefix too.
bool ResultFilesFit(SQLite::Database& target, std::int32_t oldId, std::int32_t newId, CopyUserInterface& ui)
{
    bool fits = oldId <= 0xFFF && newId <= 0xFFF;
    if (fits) {
        SQLite::Statement q(target, "SELECT ID FROM Works WHERE ID <> ?");
        q.bind(1, newId);
        while (q.executeStep())
            if (ResultFilePrefix(q.getColumn(0).getInt()) == ResultFilePrefix(newId))
                fits = false;
    }
    if (!fits)
        ui.note("The result files of works " + std::to_string(oldId) + " are not copied: their names begin with " +
                    "three hexadecimal digits of the works ID, which cannot name works " + std::to_string(newId) +
                    " apart from the other works of the target.",
                "Copying works");
    return fits;
}

}  // namespace

std::function<void()> worksCopyCommitted;

namespace {

bool HasTable(SQLite::Database& db, const std::string& table)
{
    SQLite::Statement q(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    q.bind(1, table);
    return q.executeStep();
}

void WriteCopyStamp(SQLite::Database& db, std::int32_t works, const std::string& stamp)
{
    db.exec(std::string("CREATE TABLE IF NOT EXISTS \"") + kCopyStampTable +
            "\" (\"WorksID\" INTEGER NOT NULL, \"Stamp\" TEXT NOT NULL)");
    SQLite::Statement write(db, std::string("INSERT INTO \"") + kCopyStampTable +
                                    "\" (\"WorksID\", \"Stamp\") VALUES (?, ?)");
    write.bind(1, works);
    write.bind(2, stamp);
    write.exec();
}

// Inside the target's write transaction, before any row of the copy.
void SettleCopyLeftovers(SQLite::Database& target, const std::filesystem::path& folder)
{
    if (!HasTable(target, kCopyStampTable)) {
        StagedFiles::SettleLeftovers(folder, [](const std::string&, const std::string&) { return false; });
        return;
    }
    StagedFiles::SettleLeftovers(folder, [&target](const std::string& prefix, const std::string& stamp) {
        SQLite::Statement q(target, std::string("SELECT WorksID FROM \"") + kCopyStampTable + "\" WHERE Stamp = ?");
        q.bind(1, stamp);
        while (q.executeStep())
            if (ResultFilePrefix(q.getColumn(0).getInt()) == prefix)
                return true;
        return false;
    });
    // Every committed copy's files have their names now: its stamp has done its work.
    target.exec(std::string("DELETE FROM \"") + kCopyStampTable + "\"");
}

}  // namespace

std::int32_t NextFreeWorksID(SQLite::Database& db)
{
    try {
        return NextFreeKey(db, "Works", "ID");
    } catch (const std::exception&) {
        return 0;
    }
}

std::int32_t NextFreePatternID(SQLite::Database& db)
{
    try {
        return NextFreeKey(db, "InfluentPattern", "ID");
    } catch (const std::exception&) {
        return 0;
    }
}

std::int32_t CopyWorks(std::int32_t worksId, SQLite::Database& source, SQLite::Database& target,
                       const std::filesystem::path& sourceFolder, const std::filesystem::path& targetFolder,
                       CopyUserInterface& ui)
{
    const std::int32_t newId = NextFreeWorksID(target);
    try {
        if (newId <= 0)
            throw CopyStopped{codes::DatabaseEngineBase};
        SQLite::Transaction transaction(target, SQLite::TransactionBehavior::IMMEDIATE);
        // Before this copy writes a row: what earlier copies killed before their renames
        // left is completed where their rows were committed and dropped where not. The
        // write lock keeps every other copy out of the span between its rows and its commit.
        SettleCopyLeftovers(target, targetFolder);
        std::vector<std::string> tables;
        RunStep(ui, [&] { tables = TableNames(source); });
        for (std::size_t t = 0; t < tables.size(); ++t) {
            ui.tablesProgress(static_cast<float>((t + 1) * 100) / static_cast<float>(tables.size()));
            const std::string& table = tables[t];
            if (LeftAlone(table))
                continue;
            if (table == "Works") {
                RunStep(ui, [&] { CopyKeyedRows(source, target, table, "ID", worksId, newId, ui); });
                continue;
            }
            if (!Has(FieldNames(source, table), "WorksID")) {
                ui.note("The source's table " + table +
                            " has no field WorksID: it holds no works' rows and is "
                            "not copied.",
                        "Copying works");
                continue;
            }
            RunStep(ui, [&] { CopyKeyedRows(source, target, table, "WorksID", worksId, newId, ui); });
        }
        // The files wait under staging names until the rows are committed, so
        // that no failure or kill leaves files under a works' name that the
        // target does not hold.
        StagedFiles staged;
        const bool filesStaged = RunStep(ui, [&] {
            staged.Drop();  // a retry starts again
            if (ResultFilesFit(target, worksId, newId, ui)) {
                StagedFiles::DropLeftovers(targetFolder, ResultFilePrefix(newId));
                CopyWorksResultFiles(sourceFolder, targetFolder, worksId, newId, ui, staged);
            }
        });
        if (!filesStaged)
            staged.Drop();  // passed over: none of them
        RunStep(ui, [&] { WriteCopyStamp(target, newId, staged.Stamp()); });
        transaction.commit();
        if (worksCopyCommitted)
            worksCopyCommitted();
        RunStep(ui, [&] { staged.Commit(); });
        return 0;
    } catch (const CopyStopped& s) {
        return s.code;
    } catch (...) {
        const CopyFailure f = FailureOf(std::current_exception());
        ui.show(CopyMessageFor(f.code, f.description));
        return f.code;
    }
}

std::int32_t CopyInfluentPattern(std::int32_t patternId, SQLite::Database& source, SQLite::Database& target,
                                 CopyUserInterface& ui)
{
    const std::int32_t newId = NextFreePatternID(target);
    try {
        if (newId <= 0)
            throw CopyStopped{codes::DatabaseEngineBase};
        SQLite::Transaction transaction(target, SQLite::TransactionBehavior::IMMEDIATE);
        std::vector<std::string> tables;
        RunStep(ui, [&] { tables = TableNames(source); });
        for (const std::string& table : tables) {
            if (StartsWith(table, "MSys") || !StartsWith(table, "InfluentPattern"))
                continue;
            const std::string key = table == "InfluentPattern" ? "ID" : "InfluentID";
            RunStep(ui, [&] {
                if (FieldNames(target, table).empty())
                    throw CopyFailure{codes::DatabaseEngineBase, "The target database has no table " + table + "."};
                const std::vector<std::string> fields = FieldNames(source, table);
                std::vector<Row> rows = ReadRows(source, table, fields, key, patternId);
                const auto k = static_cast<std::size_t>(std::find(fields.begin(), fields.end(), key) - fields.begin());
                for (Row& row : rows)
                    row[k] = static_cast<std::int64_t>(newId);
                InsertRows(target, table, fields, rows);
            });
        }
        transaction.commit();
        return 0;
    } catch (const CopyStopped& s) {
        return s.code;
    } catch (...) {
        const CopyFailure f = FailureOf(std::current_exception());
        ui.show(CopyMessageFor(f.code, f.description));
        return f.code;
    }
}

}  // namespace velda::dbcopy
