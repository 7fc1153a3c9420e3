#pragma once
// How many component columns (Comp1, Comp2, ...) a state table holds in one
// works database. The state writer stores the components up to this number;
// each database answers for itself, so that an older database with fewer
// columns never lowers what is written to another one opened later.

#include <SQLiteCpp/Database.h>

#include <string_view>

namespace velda::frontend {

// The largest n such that Comp1 to Comp<n> are all columns of the table, at
// most `components`; 0 when the table has none or is missing.
int InitialComponentColumns(SQLite::Database& db, std::string_view table, int components);

}  // namespace velda::frontend
