#include "whole_copy.h"

#include "copy_protocol.h"
#include "database_schema.h"
#include "file_copy.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>

namespace velda::dbcopy {
namespace {

bool Has(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The fields of the source that the target has, under the target's names (the old
// audit text field arrives in AuditLog); one note names those it lacks.
void MapFields(const std::string& table, const std::vector<std::string>& sourceFields,
               const std::vector<std::string>& targetFields, std::vector<std::string>& from,
               std::vector<std::string>& to, CopyUserInterface& ui)
{
    std::string missing;
    for (const std::string& f : sourceFields) {
        const std::string name = table == "AuditTrail" && f == "AuditTrail" ? "AuditLog" : f;
        if (Has(targetFields, name)) {
            from.push_back(f);
            to.push_back(name);
        } else {
            missing += (missing.empty() ? "" : ", ") + f;
        }
    }
    if (!missing.empty())
        ui.note("The target's table " + table + " has no field " + missing + ": these values are not copied.",
                "Copying database");
}

// The audit log is one row in the target: the source's last row overwrites the
// target's first (or becomes it when the target has none).
void WriteAuditRow(SQLite::Database& target, const std::vector<std::string>& fields, const Row& row)
{
    const std::int64_t first = target.execAndGet("SELECT coalesce(min(rowid), 0) FROM \"AuditTrail\"").getInt64();
    if (first == 0) {
        InsertRows(target, "AuditTrail", fields, {row});
        return;
    }
    target.exec("DELETE FROM \"AuditTrail\" WHERE rowid <> " + std::to_string(first));
    std::string sql = "UPDATE \"AuditTrail\" SET ";
    for (std::size_t i = 0; i < fields.size(); ++i)
        sql += (i ? ", " : "") + QuoteIdentifier(fields[i]) + " = ?";
    sql += " WHERE rowid = ?";
    SQLite::Statement s(target, sql);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldValue& v = row[i];
        const int k = static_cast<int>(i + 1);
        if (std::holds_alternative<std::int64_t>(v))
            s.bind(k, static_cast<int64_t>(std::get<std::int64_t>(v)));
        else if (std::holds_alternative<double>(v))
            s.bind(k, std::get<double>(v));
        else if (std::holds_alternative<std::string>(v))
            s.bind(k, std::get<std::string>(v));
        else if (std::holds_alternative<std::vector<unsigned char>>(v))
            s.bind(k, std::get<std::vector<unsigned char>>(v).data(),
                   static_cast<int>(std::get<std::vector<unsigned char>>(v).size()));
        else
            s.bind(k);
    }
    s.bind(static_cast<int>(fields.size() + 1), static_cast<int64_t>(first));
    s.exec();
}

}  // namespace

std::int32_t CopyWholeDatabase(SQLite::Database& source, SQLite::Database& target, CopyUserInterface& ui)
{
    try {
        SQLite::Transaction transaction(target, SQLite::TransactionBehavior::IMMEDIATE);
        std::vector<std::string> tables;
        RunStep(ui, [&] { tables = TableNames(source); });
        for (std::size_t t = 0; t < tables.size(); ++t) {
            ui.tablesProgress(static_cast<float>((t + 1) * 100) / static_cast<float>(tables.size()));
            const std::string& table = tables[t];
            // The save stamps answer only the source's own save markers, the copy stamps
            // only the copies into the source.
            if (table.rfind("MSys", 0) == 0 || table == "Velda" || table == "RunSaveStamp" || table == kCopyStampTable)
                continue;
            RunStep(ui, [&] {
                const std::vector<std::string> targetFields = FieldNames(target, table);
                if (targetFields.empty()) {
                    ui.note("The target database has no table " + table + ": its rows are not copied.",
                            "Copying database");
                    return;
                }
                std::vector<std::string> from;
                std::vector<std::string> to;
                MapFields(table, FieldNames(source, table), targetFields, from, to, ui);
                const std::vector<Row> rows = ReadRows(source, table, from, "", std::nullopt);
                if (table == "AuditTrail") {
                    if (!rows.empty())
                        WriteAuditRow(target, to, rows.back());
                } else {
                    InsertRows(target, table, to, rows);
                }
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
