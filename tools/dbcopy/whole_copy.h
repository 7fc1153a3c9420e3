#pragma once
// Copying every user table's rows of a works database into a fresh template, which
// carries an older database into the current structure.

#include "copy_messages.h"

#include <SQLiteCpp/Database.h>

#include <cstdint>

namespace velda::dbcopy {

// Adds the rows of every table of source (but the identity) to target's table of
// the same name, field by field by name; the audit table's last row is written into
// the target's first. One transaction: 0, or the number of the error that rolled it back.
std::int32_t CopyWholeDatabase(SQLite::Database& source, SQLite::Database& target, CopyUserInterface& ui);

}  // namespace velda::dbcopy
