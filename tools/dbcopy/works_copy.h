#pragma once
// Copying one works, and one influent pattern, from a works database into another
// (or into the same one), field by field by name into the target's structure.

#include "copy_messages.h"

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <filesystem>
#include <functional>

namespace velda::dbcopy {

// The lowest free works ID of the database, or 0 when its Works table cannot be read.
std::int32_t NextFreeWorksID(SQLite::Database& db);
std::int32_t NextFreePatternID(SQLite::Database& db);

// Copies works worksId of source into target under the lowest free works ID, with
// every row that a table of the source holds for it and its result files. One
// transaction: 0 when committed, or the number of the error that rolled it back.
// source and target may be one and the same connection.
std::int32_t CopyWorks(std::int32_t worksId, SQLite::Database& source, SQLite::Database& target,
                       const std::filesystem::path& sourceFolder, const std::filesystem::path& targetFolder,
                       CopyUserInterface& ui);

// Called between a works copy's commit and its files' renames, when set (a test
// stops the copy there).
extern std::function<void()> worksCopyCommitted;

// Copies influent pattern patternId of source into target under the lowest free
// pattern ID, with its rows in every pattern value table. 0, or the error number.
std::int32_t CopyInfluentPattern(std::int32_t patternId, SQLite::Database& source, SQLite::Database& target,
                                 CopyUserInterface& ui);

}  // namespace velda::dbcopy
