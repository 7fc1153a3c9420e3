#pragma once
// The state table of a tank of mixed and layered stages (CASS, IDEA): one row
// per stage, vertical layer and state slot, keyed by Stage, VerticalStage and
// StartEndRun, holding the zone's components and its controller errors (one
// "DOError" column, or one per cycle phase). A mixed stage is one zone, its
// row at layer 1; each layered stage holds NumberOfVStages zones.

#include "units/batch/batch_shared.h"
#include "units/framework/unit_tables.h"

#include <string>
#include <vector>

namespace velda::frontend {

template <class Record>
class BatchZoneTable final : public RunTable<Record> {
public:
    BatchZoneTable(std::string name, std::string unitColumn, int errorColumns)
        : RunTable<Record>(std::move(name), std::move(unitColumn), RunFamily::State), errors_(errorColumns)
    {
    }

    bool HasSlots() const noexcept override { return true; }

    void CopyValues(Record& from, Record& to) const override
    {
        for (int zone = 1; zone <= Record::MaxZones; ++zone)
            for (int slot = StartSlot; slot <= EndSlot; ++slot)
                to.zones.At(zone, slot) = from.zones.At(zone, slot);
    }

    int Read(SQLite::Database& db, WorksId works, RunId run, Record& unit, bool endStateOnly) const override
    {
        SQLite::Statement query = this->UnitRowsQuery(db, works, run, unit.ID, endStateOnly);
        const RowReader reader(query);
        int rows = 0;
        const int zones = ZoneCount(unit);
        while (query.executeStep()) {
            std::int16_t stage = 0, layer = 1, slot = StartSlot;
            reader.Read(key_column::Stage, stage);
            reader.Read("VerticalStage", layer);
            reader.Read(key_column::StartEndRun, slot);
            if (endStateOnly)
                slot = StartSlot;
            if (slot < StartSlot || slot > EndSlot || stage < 1 || stage > unit.NumberOfStages)
                continue;
            const bool mixed = stage <= unit.NumberOfMStages;
            if (layer < 1 || (!mixed && layer > unit.NumberOfVStages))
                continue;
            const int zone = BatchZoneOf(stage, layer, unit.NumberOfMStages, unit.NumberOfVStages);
            if (zone < 1 || zone > zones)
                continue;
            BatchLayer& z = unit.zones.At(zone, slot);
            for (int n = 1; n <= BatchComponents; ++n)
                reader.Read("Comp" + std::to_string(n), z.Comp.at(static_cast<std::size_t>(n - 1)));
            for (int e = 1; e <= errors_; ++e)
                reader.Read(ErrorColumn(e), z.DOError.at(static_cast<std::size_t>(e - 1)));
            ++rows;
        }
        return rows;
    }

    void Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<Record>& units) const override
    {
        this->DeleteRun(db, works, run);
        std::vector<std::string> names = {key_column::WorksID, key_column::RunID, this->UnitColumn(),
                                          key_column::Stage,   "VerticalStage",   key_column::StartEndRun};
        for (int n = 1; n <= BatchComponents; ++n)
            names.push_back("Comp" + std::to_string(n));
        for (int e = 1; e <= errors_; ++e)
            names.push_back(ErrorColumn(e));
        SQLite::Statement insert(db, InsertStatement(this->Name(), names));
        for (const Record& unit : units) {
            if (!unit.IsStored() || !this->AppliesTo(unit))
                continue;
            const int zones = ZoneCount(unit);
            for (int stage = 1; stage <= unit.NumberOfStages; ++stage) {
                const int layers = stage <= unit.NumberOfMStages ? 1 : unit.NumberOfVStages;
                for (int layer = 1; layer <= layers; ++layer) {
                    const int zone = BatchZoneOf(stage, layer, unit.NumberOfMStages, unit.NumberOfVStages);
                    if (zone < 1 || zone > zones)
                        continue;
                    for (int slot = StartSlot; slot <= EndSlot; ++slot) {
                        const BatchLayer& z = unit.zones.At(zone, slot);
                        insert.reset();
                        insert.clearBindings();
                        int p = 1;
                        insert.bind(p++, works);
                        insert.bind(p++, run);
                        insert.bind(p++, unit.ID);
                        insert.bind(p++, stage);
                        insert.bind(p++, layer);
                        insert.bind(p++, slot);
                        for (float value : z.Comp)
                            insert.bind(p++, static_cast<double>(value));
                        for (int e = 0; e < errors_; ++e)
                            insert.bind(p++, static_cast<double>(z.DOError.at(static_cast<std::size_t>(e))));
                        insert.exec();
                    }
                }
            }
        }
    }

    // The zones of a unit, within the record's storage.
    static int ZoneCount(const Record& unit)
    {
        const int zones = BatchZoneCount(unit.NumberOfStages, unit.NumberOfMStages, unit.NumberOfVStages);
        return std::clamp(zones, 0, Record::MaxZones);
    }

private:
    std::string ErrorColumn(int e) const
    {
        return errors_ == 1 ? std::string("DOError") : "DOError" + std::to_string(e);
    }

    int errors_;
};

template <class Record>
RunTablePtr<Record> MakeBatchZoneTable(std::string name, std::string unitColumn, int errorColumns)
{
    return std::make_shared<BatchZoneTable<Record>>(std::move(name), std::move(unitColumn), errorColumns);
}

}  // namespace velda::frontend
