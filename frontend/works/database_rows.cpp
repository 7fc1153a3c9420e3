#include "works/database_rows.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace velda::frontend {
namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A table and fields that this database's schema holds, or std::invalid_argument.
void CheckNames(SQLite::Database& db, const std::string& table, const std::vector<std::string>& fields)
{
    const std::vector<std::string> known = FieldNames(db, table);
    if (known.empty())
        throw std::invalid_argument("no table " + table);
    for (const std::string& f : fields)
        if (!Contains(known, f))
            throw std::invalid_argument("no field " + f + " in table " + table);
}

void Bind(SQLite::Statement& s, int index, const FieldValue& v)
{
    if (std::holds_alternative<std::int64_t>(v))
        s.bind(index, static_cast<int64_t>(std::get<std::int64_t>(v)));
    else if (std::holds_alternative<double>(v))
        s.bind(index, std::get<double>(v));
    else if (std::holds_alternative<std::string>(v))
        s.bind(index, std::get<std::string>(v));
    else if (std::holds_alternative<std::vector<unsigned char>>(v)) {
        const auto& blob = std::get<std::vector<unsigned char>>(v);
        s.bind(index, blob.data(), static_cast<int>(blob.size()));
    } else
        s.bind(index);
}

}  // namespace

std::vector<std::string> TableNames(SQLite::Database& db)
{
    SQLite::Statement q(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                            "ESCAPE '\\' ORDER BY name");
    std::vector<std::string> names;
    while (q.executeStep())
        names.push_back(q.getColumn(0).getString());
    return names;
}

std::vector<std::string> FieldNames(SQLite::Database& db, const std::string& table)
{
    SQLite::Statement q(db, "SELECT name FROM pragma_table_info(?) ORDER BY cid");
    q.bind(1, table);
    std::vector<std::string> names;
    while (q.executeStep())
        names.push_back(q.getColumn(0).getString());
    return names;
}

std::string QuoteIdentifier(const std::string& name)
{
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + "\"";
}

std::string GetDatabaseVersion(SQLite::Database& db)
{
    try {
        if (FieldNames(db, "Velda").empty())
            return "ERROR";
        SQLite::Statement q(db, "SELECT Title, Version FROM Velda ORDER BY rowid LIMIT 1");
        if (!q.executeStep() || q.getColumn(0).isNull() || q.getColumn(0).getString() != "VELDA USER" ||
            q.getColumn(1).isNull())
            return "ERROR";
        return q.getColumn(1).getString();
    } catch (const std::exception&) {
        return "ERROR";
    }
}

std::vector<Row> ReadRows(SQLite::Database& db, const std::string& table, const std::vector<std::string>& fields,
                          const std::string& keyField, std::optional<std::int64_t> key)
{
    std::vector<std::string> checked = fields;
    if (!keyField.empty())
        checked.push_back(keyField);
    CheckNames(db, table, checked);
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < fields.size(); ++i)
        sql += (i ? ", " : "") + QuoteIdentifier(fields[i]);
    sql += " FROM " + QuoteIdentifier(table);
    if (!keyField.empty())
        sql += " WHERE " + QuoteIdentifier(keyField) + " = ?";
    sql += " ORDER BY rowid";
    SQLite::Statement q(db, sql);
    if (!keyField.empty())
        q.bind(1, static_cast<int64_t>(key.value_or(0)));
    std::vector<Row> rows;
    while (q.executeStep()) {
        Row row;
        for (int i = 0; i < q.getColumnCount(); ++i) {
            const SQLite::Column c = q.getColumn(i);
            if (c.isNull())
                row.emplace_back(std::monostate{});
            else if (c.isInteger())
                row.emplace_back(static_cast<std::int64_t>(c.getInt64()));
            else if (c.isFloat())
                row.emplace_back(c.getDouble());
            else if (c.isText())
                row.emplace_back(c.getString());
            else {
                const auto* p = static_cast<const unsigned char*>(c.getBlob());
                row.emplace_back(std::vector<unsigned char>(p, p + c.getBytes()));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void InsertRows(SQLite::Database& db, const std::string& table, const std::vector<std::string>& fields,
                const std::vector<Row>& rows)
{
    if (rows.empty() || fields.empty())
        return;
    CheckNames(db, table, fields);
    std::string sql = "INSERT INTO " + QuoteIdentifier(table) + " (";
    std::string marks;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        sql += (i ? ", " : "") + QuoteIdentifier(fields[i]);
        marks += i ? ", ?" : "?";
    }
    sql += ") VALUES (" + marks + ")";
    SQLite::Statement s(db, sql);
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            Bind(s, static_cast<int>(i + 1), row.at(i));
        s.exec();
        s.reset();
        s.clearBindings();
    }
}

std::int32_t NextFreeKey(SQLite::Database& db, const std::string& table, const std::string& keyField)
{
    CheckNames(db, table, {keyField});
    // Distinct positive keys only: a key used twice, or one of 0 or below, never
    // makes the walk name a key that is in use.
    const std::string key = QuoteIdentifier(keyField);
    SQLite::Statement q(db, "SELECT DISTINCT " + key + " FROM " + QuoteIdentifier(table) + " WHERE " + key +
                                " > 0 ORDER BY " + key);
    std::int64_t counter = 1;
    while (q.executeStep() && q.getColumn(0).getInt64() == counter)
        ++counter;
    if (counter > INT32_MAX)
        throw std::invalid_argument("no free key in table " + table);
    return static_cast<std::int32_t>(counter);
}

}  // namespace velda::frontend
