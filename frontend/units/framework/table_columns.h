#pragma once
// Columns of the works tables declared against the fields of a module's
// records: a column knows its name, how to read its value into the field and
// how to bind the field for writing, so that a module declares its fields once
// and reading, writing and deleting follow from the declarations. Names are
// matched without regard to case; a column that a table lacks, or that holds
// Null, leaves its field as it was. Every statement binds its values and quotes
// every identifier.

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace velda::frontend {

// "name" with embedded quotes doubled: identifiers are always quoted, since
// several are SQL words or hold blanks.
std::string QuoteIdentifier(std::string_view name);

// True when the database has a table of that name (any case).
bool TableExists(SQLite::Database& db, std::string_view table);

// A numeric column whose stored value is a text (or blob) that reads as no number.
// SQLite would give it as 0, and the unit would run on a value nobody entered.
class StoredValueNotANumber : public std::runtime_error {
public:
    StoredValueNotANumber(std::string column, std::string value)
        : StoredValueNotANumber(std::move(column), std::move(value), "is not a number")
    {
    }
    const std::string& column() const noexcept { return column_; }
    const std::string& value() const noexcept { return value_; }

protected:
    StoredValueNotANumber(std::string column, std::string value, const std::string& why)
        : std::runtime_error("field '" + column + "': its stored value '" + value + "' " + why),
          column_(std::move(column)),
          value_(std::move(value))
    {
    }

private:
    std::string column_;
    std::string value_;
};

// A number that the field it is read into cannot hold: a 16-bit field's 1000000000 would
// read as -13824, a single's 1E-300 as 0 and its 1E+300 as infinite, each a value nobody
// stored. Refused as a value that is no number is, naming what the field holds.
class StoredValueOutOfRange : public StoredValueNotANumber {
public:
    StoredValueOutOfRange(std::string column, std::string value, const std::string& holds)
        : StoredValueNotANumber(std::move(column), std::move(value), "is beyond what the field holds (" + holds + ")")
    {
    }
};

// The current row of a query, its columns found by name without regard to case.
class RowReader {
public:
    explicit RowReader(const SQLite::Statement& statement);

    // The column, when the result has it.
    std::optional<SQLite::Column> Find(std::string_view name) const;
    // True when the result has the column and its value is not Null.
    bool HasValue(std::string_view name) const;

    // Each reads the column into the target when the column exists and is not
    // Null, and answers whether it did; otherwise the target keeps its value.
    // A number stored as text is read as that number; a text that is no number
    // raises StoredValueNotANumber.
    bool Read(std::string_view name, std::int16_t& target) const;
    bool Read(std::string_view name, std::int32_t& target) const;
    bool Read(std::string_view name, float& target) const;
    bool Read(std::string_view name, double& target) const;
    bool Read(std::string_view name, std::string& target) const;

private:
    const SQLite::Statement& statement_;
    std::unordered_map<std::string, int> index_;
};

// One column of a table bound to a field of the row type that the table stores.
template <class Row>
struct TableColumn {
    std::string name;
    // Reads the column of the current result row into the row object.
    std::function<void(Row&, const RowReader&)> read;
    // Binds the field at a parameter position; empty for a column that is read but never written.
    std::function<void(SQLite::Statement&, int, const Row&)> bind;
};

namespace detail {
template <class T>
inline constexpr bool IsColumnValue =
    std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> ||
    std::is_same_v<T, double> || std::is_same_v<T, std::string>;

template <class T>
void BindValue(SQLite::Statement& statement, int position, const T& value)
{
    if constexpr (std::is_same_v<T, std::string>)
        statement.bind(position, value);
    else if constexpr (std::is_floating_point_v<T>)
        statement.bind(position, static_cast<double>(value));
    else
        statement.bind(position, static_cast<int>(value));
}
}  // namespace detail

// The column declarations of one row type: fields of the row (or of a class it
// derives from), elements of an array field, and the links of a unit record.
template <class Row>
struct ColumnsOf {
    using Column = TableColumn<Row>;

    template <class Owner, class T>
    requires std::is_base_of_v<Owner, Row> && detail::IsColumnValue<T>
    static Column Field(std::string name, T Owner::*member)
    {
        T Row::*field = member;
        Column column;
        column.name = name;
        column.read = [name, field](Row& row, const RowReader& reader) { reader.Read(name, row.*field); };
        column.bind = [field](SQLite::Statement& s, int position, const Row& row) {
            detail::BindValue(s, position, row.*field);
        };
        return column;
    }

    // Element i (0-based) of an array field.
    template <class Owner, class T, std::size_t N>
    requires std::is_base_of_v<Owner, Row> && detail::IsColumnValue<T>
    static Column Element(std::string name, std::array<T, N> Owner::*member, std::size_t i)
    {
        std::array<T, N> Row::*field = member;
        Column column;
        column.name = name;
        column.read = [name, field, i](Row& row, const RowReader& reader) { reader.Read(name, (row.*field).at(i)); };
        column.bind = [field, i](SQLite::Statement& s, int position, const Row& row) {
            detail::BindValue(s, position, (row.*field).at(i));
        };
        return column;
    }

    // Columns prefix + first ... prefix + last bound to consecutive elements of
    // an array field from element 0: Elements("Comp", &Row::Comp, 1, 21) is Comp1 to Comp21.
    template <class Owner, class T, std::size_t N>
    requires std::is_base_of_v<Owner, Row> && detail::IsColumnValue<T>
    static std::vector<Column> Elements(const std::string& prefix, std::array<T, N> Owner::*member, int first, int last)
    {
        std::vector<Column> columns;
        for (int number = first; number <= last; ++number)
            columns.push_back(
                Element(prefix + std::to_string(number), member, static_cast<std::size_t>(number - first)));
        return columns;
    }

    // The link of connection point i (0-based, in the order of the module's SetLinks).
    static Column Link(std::string name, std::size_t i) { return Element(std::move(name), &Row::LinkIDs, i); }

    // A column that is read but never written.
    static Column ReadOnly(Column column)
    {
        column.bind = nullptr;
        return column;
    }
};

// A column that the writer stores but the shared reader leaves alone: the
// module's own row hook reads it, because what it restores depends on the unit.
template <class Row>
TableColumn<Row> WrittenOnly(TableColumn<Row> column)
{
    column.read = [](Row&, const RowReader&) {};
    return column;
}

template <class Row>
std::vector<TableColumn<Row>> WrittenOnly(std::vector<TableColumn<Row>> columns)
{
    for (TableColumn<Row>& column : columns)
        column = WrittenOnly(std::move(column));
    return columns;
}

// Joins column lists, so that a declaration can mix single columns and element runs.
template <class Row>
std::vector<TableColumn<Row>> Join(std::initializer_list<std::vector<TableColumn<Row>>> parts)
{
    std::vector<TableColumn<Row>> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Statements of the table writers and deleters, built from quoted names.
std::string DeleteStatement(std::string_view table, const std::vector<std::string>& keyColumns);
std::string InsertStatement(std::string_view table, const std::vector<std::string>& columns);
// SELECT * with the key columns equal to bound values, and the order's column ascending when given.
std::string SelectStatement(std::string_view table, const std::vector<std::string>& keyColumns,
                            std::string_view orderColumn = {});

}  // namespace velda::frontend
