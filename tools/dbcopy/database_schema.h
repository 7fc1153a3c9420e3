#pragma once
// The copy's view of a works database's structure is the front end's.

#include "works/database_rows.h"

namespace velda::dbcopy {

using frontend::FieldNames;
using frontend::FieldValue;
using frontend::GetDatabaseVersion;
using frontend::InsertRows;
using frontend::NextFreeKey;
using frontend::QuoteIdentifier;
using frontend::ReadRows;
using frontend::Row;
using frontend::TableNames;

}  // namespace velda::dbcopy
