#pragma once
// The process calibration of an IDEA unit: one row per cycle in use, keyed by
// its cycle number (0 the wet-weather cycle, 1 to 16 the cycles of a day).
// Cycle 0 is always written; a later cycle when any of its timings is above 0.
// Each row keeps its own cycle number, so that the unused cycles between used
// ones do not renumber those after them. A unit still at its defaults has no
// rows, and reads back at its defaults.

#include "units/batch/batch_records.h"
#include "units/framework/unit_tables.h"

#include <vector>

namespace velda::frontend {

// True when a cycle of the day is in use: a fill, settle, decant or wasting time above 0.
bool IdeaCycleInUse(const IdeaCycleRow& cycle);

class IdeaCycleTable final : public RunTable<IDEARecord> {
public:
    IdeaCycleTable(std::string name, std::vector<TableColumn<IdeaCycleRow>> columns);

    void CopyValues(IDEARecord& from, IDEARecord& to) const override;
    int Read(SQLite::Database& db, WorksId works, RunId run, IDEARecord& unit, bool endStateOnly) const override;
    void Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<IDEARecord>& units) const override;

private:
    std::vector<TableColumn<IdeaCycleRow>> columns_;
};

}  // namespace velda::frontend
