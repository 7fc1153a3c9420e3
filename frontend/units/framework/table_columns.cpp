#include "units/framework/table_columns.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace velda::frontend {

namespace {

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The column, refused when a numeric field holds a text that is no finite number. A
// text that reads as one (" 12.5", "1e3") is that number, whatever the locale.
const SQLite::Column& NumericColumn(const SQLite::Column& column, std::string_view name)
{
    const int type = column.getType();
    if (type != SQLite::TEXT && type != SQLite::BLOB)
        return column;
    if (type == SQLite::BLOB)
        throw StoredValueNotANumber(std::string(name), "(binary data)");
    const std::string text = column.getString();
    std::string_view digits = text;
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.front())))
        digits.remove_prefix(1);
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back())))
        digits.remove_suffix(1);
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        throw StoredValueNotANumber(std::string(name), text);
    return column;
}

// The shortest text that reads back to the double, whatever the locale.
std::string StoredText(double value)
{
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string();
}

// A whole-number field's value: a stored real is cut toward 0, as SQLite converts it,
// and a value outside the field's type is refused rather than wrapped round.
template <class T>
T WholeNumberWithin(const SQLite::Column& column, std::string_view name)
{
    constexpr auto least = std::numeric_limits<T>::min(), most = std::numeric_limits<T>::max();
    const auto holds = [] { return "a whole number from " + std::to_string(least) + " to " + std::to_string(most); };
    if (column.getType() != SQLite::INTEGER) {
        const double stored = column.getDouble();
        if (!(std::trunc(stored) >= least && std::trunc(stored) <= most))
            throw StoredValueOutOfRange(std::string(name), StoredText(stored), holds());
        return static_cast<T>(stored);
    }
    const long long stored = column.getInt64();
    if (stored < least || stored > most)
        throw StoredValueOutOfRange(std::string(name), std::to_string(stored), holds());
    return static_cast<T>(stored);
}

}  // namespace

std::string QuoteIdentifier(std::string_view name)
{
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

bool TableExists(SQLite::Database& db, std::string_view table)
{
    SQLite::Statement query(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    query.bind(1, std::string(table));
    return query.executeStep();
}

RowReader::RowReader(const SQLite::Statement& statement) : statement_(statement)
{
    for (int i = 0; i < statement.getColumnCount(); ++i)
        index_.emplace(Lower(statement.getColumnName(i)), i);
}

std::optional<SQLite::Column> RowReader::Find(std::string_view name) const
{
    auto found = index_.find(Lower(name));
    if (found == index_.end())
        return std::nullopt;
    return statement_.getColumn(found->second);
}

bool RowReader::HasValue(std::string_view name) const
{
    auto column = Find(name);
    return column && !column->isNull();
}

bool RowReader::Read(std::string_view name, std::int16_t& target) const
{
    auto column = Find(name);
    if (!column || column->isNull())
        return false;
    NumericColumn(*column, name);
    target = WholeNumberWithin<std::int16_t>(*column, name);
    return true;
}

bool RowReader::Read(std::string_view name, std::int32_t& target) const
{
    auto column = Find(name);
    if (!column || column->isNull())
        return false;
    NumericColumn(*column, name);
    target = WholeNumberWithin<std::int32_t>(*column, name);
    return true;
}

bool RowReader::Read(std::string_view name, float& target) const
{
    auto column = Find(name);
    if (!column || column->isNull())
        return false;
    NumericColumn(*column, name);
    const double stored = column->getDouble();
    const float single = static_cast<float>(stored);
    // Infinity stays what it is (the range checks name it); a finite number that the
    // single makes infinite or 0 is refused here, where its stored value is still known.
    if (std::isfinite(stored) && (std::isinf(single) || (single == 0.0f && stored != 0.0)))
        throw StoredValueOutOfRange(std::string(name), StoredText(stored),
                                    "a single, whose magnitudes run from 1.4E-45 to 3.4E+38");
    target = single;
    return true;
}

bool RowReader::Read(std::string_view name, double& target) const
{
    auto column = Find(name);
    if (!column || column->isNull())
        return false;
    NumericColumn(*column, name);
    target = column->getDouble();
    return true;
}

bool RowReader::Read(std::string_view name, std::string& target) const
{
    auto column = Find(name);
    if (!column || column->isNull())
        return false;
    target = column->getString();
    return true;
}

std::string DeleteStatement(std::string_view table, const std::vector<std::string>& keyColumns)
{
    std::string sql = "DELETE FROM " + QuoteIdentifier(table);
    for (std::size_t i = 0; i < keyColumns.size(); ++i)
        sql += (i == 0 ? " WHERE " : " AND ") + QuoteIdentifier(keyColumns[i]) + " = ?";
    return sql;
}

std::string InsertStatement(std::string_view table, const std::vector<std::string>& columns)
{
    std::string names;
    std::string values;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        names += (i == 0 ? "" : ", ") + QuoteIdentifier(columns[i]);
        values += i == 0 ? "?" : ", ?";
    }
    return "INSERT INTO " + QuoteIdentifier(table) + " (" + names + ") VALUES (" + values + ")";
}

std::string SelectStatement(std::string_view table, const std::vector<std::string>& keyColumns,
                            std::string_view orderColumn)
{
    std::string sql = "SELECT * FROM " + QuoteIdentifier(table);
    for (std::size_t i = 0; i < keyColumns.size(); ++i)
        sql += (i == 0 ? " WHERE " : " AND ") + QuoteIdentifier(keyColumns[i]) + " = ?";
    if (!orderColumn.empty())
        sql += " ORDER BY " + QuoteIdentifier(orderColumn) + " ASC";
    return sql;
}

}  // namespace velda::frontend
