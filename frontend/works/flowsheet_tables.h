#pragma once
// The four tables that store a works' flowsheet (Process, Link, Node, Segment)
// and their reader and writer. The works lifecycle calls them inside its own
// stages and transaction: they handle no failure themselves, so a database
// failure (SQLite::Exception) ends them and reaches the caller.

#include "works/flowsheet_lists.h"

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <functional>

namespace velda::frontend {

// Called for every process as it is read, to draw its symbol and label; the
// callee may set the label position that a drawn label takes.
using DrawProcess = std::function<void(int position, FlowsheetProcess& process)>;
// Called for every segment as it is read, to draw its line.
using DrawSegment = std::function<void(int position, LinkSegment& segment)>;

// Empties the process list and refills it with the works' Process rows, in the
// order they were written, applying the rules for Null and 0 columns.
void ReadProcesses(SQLite::Database& db, std::int16_t worksId, Flowsheet& flowsheet, const DrawProcess& draw = {});
// Empties the link, node and segment lists and refills them with the works' rows.
void ReadLinks(SQLite::Database& db, std::int16_t worksId, Flowsheet& flowsheet, const DrawSegment& draw = {});

void DeleteProcessRows(SQLite::Database& db, std::int16_t worksId);
// Deletes the works' Node, then Segment, then Link rows.
void DeleteLinkRows(SQLite::Database& db, std::int16_t worksId);

// Appends one row per live process; an empty name is first replaced by a single
// blank in the entry itself. The caller has deleted the works' rows.
void WriteProcesses(SQLite::Database& db, std::int16_t worksId, Flowsheet& flowsheet);
// Appends the live links, then the live nodes, then the live segments.
void WriteLinks(SQLite::Database& db, std::int16_t worksId, const Flowsheet& flowsheet);

}  // namespace velda::frontend
