#pragma once
// Reading and writing the column values of the works tables: 16-bit and 32-bit
// integers, singles, texts and flags (-1 true, 0 false), with Null read as 0,
// 0.0, the empty text and false.

#include "shell/velda_error.h"

#include <SQLiteCpp/Column.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace velda::frontend {

inline std::int16_t Int16Of(const SQLite::Column& column)
{
    return column.isNull() ? std::int16_t{0} : static_cast<std::int16_t>(column.getInt());
}

inline std::int32_t Int32Of(const SQLite::Column& column)
{
    return column.isNull() ? 0 : static_cast<std::int32_t>(column.getInt64());
}

inline float SingleOf(const SQLite::Column& column)
{
    return column.isNull() ? 0.0f : static_cast<float>(column.getDouble());
}

inline std::string TextOf(const SQLite::Column& column) { return column.isNull() ? std::string() : column.getString(); }

inline bool FlagOf(const SQLite::Column& column) { return !column.isNull() && column.getInt() != 0; }

// A stored value that does not fit its column's type: read narrowed, it would
// be written back changed on the next save, so it is refused instead.
class ColumnOutOfRange : public VeldaError {
public:
    using VeldaError::VeldaError;
};

// Where a value of a works table is read: the table and the 1-based row of the
// query, and what the refusal means for the reader.
struct CellPlace {
    const char* table;
    long long row;
    const char* consequence = "the works is not opened";
};

[[noreturn]] inline void RefuseCell(const SQLite::Column& column, const CellPlace& place, const char* type)
{
    throw ColumnOutOfRange(error_numbers::DatabaseOperation,
                           "The value " + column.getString() + " in table " + place.table + ", row " +
                               std::to_string(place.row) + ", column " + column.getName() +
                               " is outside the range of " + type + "; " + place.consequence + ".");
}

inline std::int16_t Int16Of(const SQLite::Column& column, const CellPlace& place)
{
    if (column.isNull())
        return 0;
    const long long value = column.getInt64();
    if (column.getType() == SQLite::FLOAT || value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        const double real = column.getDouble();
        if (!(real >= std::numeric_limits<std::int16_t>::min() && real <= std::numeric_limits<std::int16_t>::max()))
            RefuseCell(column, place, "a 16-bit integer");
    }
    return static_cast<std::int16_t>(value);
}

inline std::int32_t Int32Of(const SQLite::Column& column, const CellPlace& place)
{
    if (column.isNull())
        return 0;
    const long long value = column.getInt64();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        RefuseCell(column, place, "a 32-bit integer");
    return static_cast<std::int32_t>(value);
}

inline float SingleOf(const SQLite::Column& column, const CellPlace& place)
{
    if (column.isNull())
        return 0.0f;
    const double value = column.getDouble();
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        RefuseCell(column, place, "a single");
    return static_cast<float>(value);
}

constexpr int StoredFlag(bool value) noexcept { return value ? -1 : 0; }

}  // namespace velda::frontend
