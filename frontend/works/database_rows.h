#pragma once
// What a copy between works databases reads of their structure: the tables, their
// fields, the identity row, and rows as values. Names that come from a database are
// only ever used as quoted identifiers, and only once the target's own schema has them.

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace velda::frontend {

// The tables of a database in a fixed order (by name), SQLite's own passed over.
std::vector<std::string> TableNames(SQLite::Database& db);
// The fields of a table in their order; empty when there is no such table.
std::vector<std::string> FieldNames(SQLite::Database& db, const std::string& table);
// "name" with inner quotes doubled.
std::string QuoteIdentifier(const std::string& name);

// The Version of the identity row, or "ERROR" when the database is not a works
// database of this program (no table Velda, no row, a Title other than "VELDA USER").
std::string GetDatabaseVersion(SQLite::Database& db);

using FieldValue = std::variant<std::monostate, std::int64_t, double, std::string, std::vector<unsigned char>>;
using Row = std::vector<FieldValue>;

// The rows of table (fields as given, all checked to belong to it) whose keyField
// equals key, or all rows when keyField is empty; read whole before anything is written.
std::vector<Row> ReadRows(SQLite::Database& db, const std::string& table, const std::vector<std::string>& fields,
                          const std::string& keyField, std::optional<std::int64_t> key);
// Adds rows to table in the given fields (checked against the table's schema).
void InsertRows(SQLite::Database& db, const std::string& table, const std::vector<std::string>& fields,
                const std::vector<Row>& rows);

// The lowest positive integer not in keyField of table, walking the keys in order
// as they stand: 1 for an empty table or one whose keys start above 1.
std::int32_t NextFreeKey(SQLite::Database& db, const std::string& table, const std::string& keyField);

}  // namespace velda::frontend
