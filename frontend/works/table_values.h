#pragma once
// Reading and writing the column values of the works tables: 16-bit and 32-bit
// integers, singles, texts and flags (-1 true, 0 false), with Null read as 0,
// 0.0, the empty text and false.

#include <SQLiteCpp/Column.h>

#include <cstdint>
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

inline std::string TextOf(const SQLite::Column& column)
{
    return column.isNull() ? std::string() : column.getString();
}

inline bool FlagOf(const SQLite::Column& column)
{
    return !column.isNull() && column.getInt() != 0;
}

constexpr int StoredFlag(bool value) noexcept { return value ? -1 : 0; }

}  // namespace velda::frontend
