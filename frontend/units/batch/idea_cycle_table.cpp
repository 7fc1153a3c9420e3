#include "units/batch/idea_cycle_table.h"

namespace velda::frontend {

namespace {
constexpr const char* CycleColumn = "Cycle";
}

bool IdeaCycleInUse(const IdeaCycleRow& c)
{
    for (float t : {c.FillPhase1, c.FillPhase2, c.Settle1, c.FillPhase3, c.FillPhase4, c.Settle2, c.FillPhase5,
                    c.FillPhase6, c.Settle3, c.FillPhase7, c.FillPhase8, c.Settle4, c.Decant, c.DecantWait,
                    c.WasteStart, c.WasteStop, c.UpflowRatio})
        if (t > 0)
            return true;
    return false;
}

IdeaCycleTable::IdeaCycleTable(std::string name, std::vector<TableColumn<IdeaCycleRow>> columns)
    : RunTable<IDEARecord>(std::move(name), "IDEAID", RunFamily::CalibUnit), columns_(std::move(columns))
{
}

void IdeaCycleTable::CopyValues(IDEARecord& from, IDEARecord& to) const
{
    to.cycles = from.cycles;
    to.UseDefCalibUnit = from.UseDefCalibUnit;
}

int IdeaCycleTable::Read(SQLite::Database& db, WorksId works, RunId run, IDEARecord& unit, bool) const
{
    SQLite::Statement query = UnitRowsQuery(db, works, run, unit.ID, false, CycleColumn);
    const RowReader reader(query);
    int rows = 0;
    bool cleared = false;
    while (query.executeStep()) {
        std::int16_t cycle = -1;
        reader.Read(CycleColumn, cycle);
        if (cycle < 0 || cycle >= IDEARecord::Cycles)
            continue;
        // The stored cycles replace the defaults whole: a cycle without a row is unused.
        if (!cleared) {
            unit.cycles.fill(IdeaCycleRow{});
            cleared = true;
        }
        for (const TableColumn<IdeaCycleRow>& column : columns_)
            column.read(unit.cycles.at(static_cast<std::size_t>(cycle)), reader);
        ++rows;
    }
    unit.UseDefCalibUnit = rows > 0 ? FlagFalse : FlagTrue;
    return rows;
}

void IdeaCycleTable::Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<IDEARecord>& units) const
{
    DeleteRun(db, works, run);
    std::vector<std::string> names = {key_column::WorksID, key_column::RunID, UnitColumn(), CycleColumn};
    for (const TableColumn<IdeaCycleRow>& column : columns_)
        names.push_back(column.name);
    SQLite::Statement insert(db, InsertStatement(Name(), names));
    for (const IDEARecord& unit : units) {
        if (!unit.IsStored() || unit.UseDefCalibUnit == FlagTrue)
            continue;
        for (int cycle = 0; cycle < IDEARecord::Cycles; ++cycle) {
            const IdeaCycleRow& row = unit.cycles.at(static_cast<std::size_t>(cycle));
            if (cycle > 0 && !IdeaCycleInUse(row))
                continue;
            insert.reset();
            insert.clearBindings();
            int p = 1;
            insert.bind(p++, works);
            insert.bind(p++, run);
            insert.bind(p++, unit.ID);
            insert.bind(p++, cycle);
            for (const TableColumn<IdeaCycleRow>& column : columns_)
                column.bind(insert, p++, row);
            insert.exec();
        }
    }
}

}  // namespace velda::frontend
