#pragma once
// The run tables of the activated-sludge units as declarations for the shared
// readers and writers: stage data, MLSS recycles, the operation schedule, the
// wastage controller's slots, the stage states and the calibration sets.

#include "units/activated_sludge/aeration_module.h"
#include "units/activated_sludge/initial_components.h"
#include "units/framework/unit_tables.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace velda::frontend {

namespace aeration_tables {

// The column prefix of a model's kinetic parameters, empty for the own models.
inline const char* KineticPrefix(const ModelEntry* entry)
{
    if (entry == nullptr)
        return "";
    switch (entry->columns) {
    case KineticColumns::ZemParam: return "ZemParam";
    case KineticColumns::IAWQ1Parm: return "IAWQ1Parm";
    case KineticColumns::IAWQ2Parm: return "IAWQ2Parm";
    case KineticColumns::None: break;
    }
    return "";
}

// Rows keyed by the unit and a running number from 1 to the count the unit
// uses: the MLSS recycles, numbered in their MLSSRecycle column.
template <class Record>
class RecycleTable final : public RunTable<Record> {
public:
    RecycleTable(std::string name, std::string unitColumn)
        : RunTable<Record>(std::move(name), std::move(unitColumn), RunFamily::Recycle)
    {
    }

    void CopyValues(Record& from, Record& to) const override { to.MLSSRecycles = from.MLSSRecycles; }

    int Read(SQLite::Database& db, WorksId works, RunId run, Record& unit, bool) const override
    {
        SQLite::Statement query(
            db,
            SelectStatement(this->Name(), {key_column::WorksID, key_column::RunID, this->UnitColumn()}, "MLSSRecycle"));
        query.bind(1, works);
        query.bind(2, run);
        query.bind(3, unit.ID);
        const RowReader reader(query);
        int taken = 0;
        while (query.executeStep()) {
            std::int16_t number = 0;
            if (!reader.Read("MLSSRecycle", number) || number < 1 || number > static_cast<int>(Record::RecycleSlots))
                continue;  // a row outside the slots the record holds
            MLSSRecycleData& r = unit.MLSSRecycles[static_cast<std::size_t>(number - 1)];
            reader.Read("FromStage", r.FromStage);
            reader.Read("ToStage", r.ToStage);
            reader.Read("StageFlow", r.StageFlow);
            ++taken;
        }
        return taken;
    }

    void Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<Record>& units) const override
    {
        this->DeleteRun(db, works, run);
        SQLite::Statement insert(
            db, InsertStatement(this->Name(), {key_column::WorksID, key_column::RunID, this->UnitColumn(),
                                               "MLSSRecycle", "FromStage", "ToStage", "StageFlow"}));
        for (const Record& unit : units) {
            if (!unit.IsStored())
                continue;
            const int n = std::min<int>(unit.NumberOfMLSSRecycles, static_cast<int>(Record::RecycleSlots));
            for (int i = 1; i <= n; ++i) {
                const MLSSRecycleData& r = unit.MLSSRecycles[static_cast<std::size_t>(i - 1)];
                insert.reset();
                insert.clearBindings();
                insert.bind(1, works);
                insert.bind(2, run);
                insert.bind(3, unit.ID);
                insert.bind(4, i);
                insert.bind(5, r.FromStage);
                insert.bind(6, r.ToStage);
                insert.bind(7, static_cast<double>(r.StageFlow));
                insert.exec();
            }
        }
    }
};

// The wastage controller's integral error and the temperature of the two slots,
// one row per slot; a warm start takes the end row into the start slot.
template <class Record>
class WastageSlotsTable final : public RunTable<Record> {
public:
    WastageSlotsTable(std::string name, std::string unitColumn)
        : RunTable<Record>(std::move(name), std::move(unitColumn), RunFamily::State)
    {
    }

    bool HasSlots() const noexcept override { return true; }

    void CopyValues(Record& from, Record& to) const override
    {
        to.IntegralWastageError = from.IntegralWastageError;
        to.Temperature = from.Temperature;
    }

    int Read(SQLite::Database& db, WorksId works, RunId run, Record& unit, bool endStateOnly) const override
    {
        SQLite::Statement query = this->UnitRowsQuery(db, works, run, unit.ID, endStateOnly);
        const RowReader reader(query);
        int taken = 0;
        while (query.executeStep()) {
            std::int16_t slot = 0;
            if (!reader.Read(key_column::StartEndRun, slot) || slot < StartSlot || slot > EndSlot)
                continue;
            const std::size_t into = static_cast<std::size_t>(endStateOnly ? StartSlot : slot);
            reader.Read("IntegralWastageError", unit.IntegralWastageError[into]);
            reader.Read("Temperature", unit.Temperature[into]);
            ++taken;
        }
        return taken;
    }

    void Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<Record>& units) const override
    {
        this->DeleteRun(db, works, run);
        SQLite::Statement insert(
            db, InsertStatement(this->Name(), {key_column::WorksID, key_column::RunID, this->UnitColumn(),
                                               key_column::StartEndRun, "IntegralWastageError", "Temperature"}));
        for (const Record& unit : units) {
            if (!unit.IsStored())
                continue;
            for (int slot = StartSlot; slot <= EndSlot; ++slot) {
                insert.reset();
                insert.clearBindings();
                insert.bind(1, works);
                insert.bind(2, run);
                insert.bind(3, unit.ID);
                insert.bind(4, slot);
                insert.bind(5, static_cast<double>(unit.IntegralWastageError[static_cast<std::size_t>(slot)]));
                insert.bind(6, static_cast<double>(unit.Temperature[static_cast<std::size_t>(slot)]));
                insert.exec();
            }
        }
    }
};

// The kinetic parameter table: each unit reads and writes the columns of its
// model (a row of the keys alone for the own models). Industrial #1's Null
// columns leave their parameters as they were, as every reader does.
template <class Record>
class KineticTable final : public RunTable<Record> {
public:
    KineticTable(std::string name, std::string unitColumn, std::span<const ModelEntry> models)
        : RunTable<Record>(std::move(name), std::move(unitColumn), RunFamily::CalibSwg), models_(models)
    {
    }

    void CopyValues(Record& from, Record& to) const override { to.KineticParameters = from.KineticParameters; }

    int Read(SQLite::Database& db, WorksId works, RunId run, Record& unit, bool) const override
    {
        if (unit.DefaultSewageCalibration == FlagTrue)
            return 0;  // no sewage calibration of its own: the parameter table is not read
        SQLite::Statement query(
            db, SelectStatement(this->Name(), {key_column::WorksID, key_column::RunID, this->UnitColumn()}));
        query.bind(1, works);
        query.bind(2, run);
        query.bind(3, unit.ID);
        if (!query.executeStep())
            return 0;
        const RowReader reader(query);
        const ModelEntry* entry = FindModel(models_, unit.Model);
        const int n = Count(entry);
        for (int i = 1; i <= n; ++i) {
            const std::string name = KineticPrefix(entry) + std::to_string(i);
            if (!reader.Find(name))
                throw std::runtime_error("the parameter table " + this->Name() + " lacks its column " + name);
            reader.Read(name, unit.KineticParameters[static_cast<std::size_t>(i - 1)]);
        }
        return 1;
    }

    void Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<Record>& units) const override
    {
        this->DeleteRun(db, works, run);
        for (const Record& unit : units) {
            if (!unit.IsStored() || unit.DefaultSewageCalibration == FlagTrue)
                continue;
            const ModelEntry* entry = FindModel(models_, unit.Model);
            const int n = Count(entry);
            std::vector<std::string> names = {key_column::WorksID, key_column::RunID, this->UnitColumn()};
            for (int i = 1; i <= n; ++i)
                names.push_back(KineticPrefix(entry) + std::to_string(i));
            SQLite::Statement insert(db, InsertStatement(this->Name(), names));
            insert.bind(1, works);
            insert.bind(2, run);
            insert.bind(3, unit.ID);
            for (int i = 1; i <= n; ++i)
                insert.bind(3 + i, static_cast<double>(unit.KineticParameters[static_cast<std::size_t>(i - 1)]));
            insert.exec();
        }
    }

private:
    static int Count(const ModelEntry* entry)
    {
        if (entry == nullptr || entry->columns == KineticColumns::None)
            return 0;
        return std::min<int>(entry->storedParameters, static_cast<int>(Record::KineticCount));
    }

    std::span<const ModelEntry> models_;
};

// The stage-state table, whose writer stores as many component columns as the
// open database's table holds (up to the module's count): an older table with
// fewer columns takes the rows whole rather than failing the save.
template <class Record>
class ComponentStateTable final : public RunTable<Record> {
public:
    // byCount[n] is the table storing Comp1 to Comp(n); the last reads.
    ComponentStateTable(std::string name, std::string unitColumn, std::vector<RunTablePtr<Record>> byCount)
        : RunTable<Record>(std::move(name), std::move(unitColumn), RunFamily::State), byCount_(std::move(byCount))
    {
    }

    bool HasSlots() const noexcept override { return true; }

    void CopyValues(Record& from, Record& to) const override { byCount_.back()->CopyValues(from, to); }

    int Read(SQLite::Database& db, WorksId works, RunId run, Record& unit, bool endStateOnly) const override
    {
        return byCount_.back()->Read(db, works, run, unit, endStateOnly);
    }

    void Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<Record>& units) const override
    {
        const int most = static_cast<int>(byCount_.size()) - 1;
        const int n = InitialComponentColumns(db, this->Name(), most);
        byCount_[static_cast<std::size_t>(n)]->Write(db, works, run, units);
    }

private:
    std::vector<RunTablePtr<Record>> byCount_;
};

}  // namespace aeration_tables

}  // namespace velda::frontend
