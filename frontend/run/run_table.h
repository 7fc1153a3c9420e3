#pragma once
// The Run table of the works database: one row per run, keyed by works and run
// ID, read into and written from the open run. Dates are stored as text
// "yyyy-mm-dd hh:nn:ss". Database failures raise (SQLite::Exception, or
// VeldaError for what the table holds); nothing here shows a message.

#include "run/current_run.h"
#include "units/framework/unit_ids.h"

#include <SQLiteCpp/Database.h>

#include <optional>
#include <string>
#include <string_view>

namespace velda::frontend {

// The step limits that a row without them gives: a quarter hour and one millisecond.
inline constexpr float DefaultMaxStepLength = 0.25f;
inline constexpr float DefaultMinStepLength = 2.777778E-07f;

// The first gap in the works' run IDs counting from 1, or one more than the
// last. A failed look-up, or a works whose IDs leave none free, raises
// VeldaError (DatabaseOperation): 0 is the "no run" ID and is never answered.
RunId NextFreeRunId(SQLite::Database& db, WorksId worksId);

// Whether a run of the works has the name; a failed look-up raises VeldaError.
bool RunNameTaken(SQLite::Database& db, WorksId worksId, const std::string& name);

// Reads the row (works, run) into the run's columns and recomputes EndHours; a
// Null MaxStepLength gives both step limits their defaults. The loop counters
// are left as they are. False when there is no such row.
bool ReadRunRow(SQLite::Database& db, WorksId worksId, RunId runId, CurrentRun& run);
// Replaces the row (works, run.ID) by the run's columns, in one transaction
// (a savepoint of the caller's).
void WriteRunRow(SQLite::Database& db, WorksId worksId, const CurrentRun& run);
void DeleteRunRow(SQLite::Database& db, WorksId worksId, RunId runId);

// A date as the Run table stores it, and back; no value for a text that is no date.
std::string RunDateText(DateTimeSerial serial);
std::optional<DateTimeSerial> RunDateFromText(std::string_view text);

}  // namespace velda::frontend
