#pragma once
// A run table in long form holding doubles: per unit one row per value
// ("Value ID", "Value"), optionally per state slot (StartEndRun 0, then 1).
// Each value is taken by its number, so a missing row shifts nothing. A set
// with an own-data flag is written only while the flag is not -1 (reading a
// unit with rows sets it to 0, one without to -1); a set without a flag is
// written for every live unit and a unit without rows keeps its values.

#include "units/digestion/long_tables.h"

#include <functional>

namespace velda::frontend {

template <class Record>
class LongValueTable final : public RunTable<Record> {
public:
    struct Access {
        // Value n (from 1) of a slot; nullptr outside the set.
        std::function<double*(Record&, int slot, int n)> value;
        int count = 0;
        bool slots = false;                    // rows keyed by StartEndRun 0 and 1
        std::int16_t Record::*flag = nullptr;  // none: every live unit writes its rows
    };

    LongValueTable(std::string name, RunFamily family, Access access)
        : RunTable<Record>(std::move(name), "ProcessID", family), access_(std::move(access))
    {
    }

    bool HasSlots() const noexcept override { return access_.slots; }

    void CopyValues(Record& from, Record& to) const override
    {
        for (int slot = StartSlot; slot <= (access_.slots ? EndSlot : StartSlot); ++slot)
            for (int n = 1; n <= access_.count; ++n)
                if (double* target = access_.value(to, slot, n))
                    *target = *access_.value(from, slot, n);
        if (access_.flag != nullptr)
            to.*(access_.flag) = from.*(access_.flag);
    }

    int Read(SQLite::Database& db, WorksId works, RunId run, Record& unit, bool endStateOnly) const override
    {
        SQLite::Statement query =
            this->UnitRowsQuery(db, works, run, unit.ID, endStateOnly && access_.slots, ValueIdColumn);
        const RowReader reader(query);
        int taken = 0;
        while (query.executeStep()) {
            std::int16_t slot = StartSlot, n = 0;
            double value = 0;
            if (access_.slots && !reader.Read(key_column::StartEndRun, slot))
                continue;
            if (!reader.Read(ValueIdColumn, n) || !reader.Read("Value", value) || slot < StartSlot || slot > EndSlot)
                continue;
            double* target = access_.value(unit, endStateOnly ? StartSlot : slot, n);
            if (target == nullptr)
                continue;
            *target = value;
            ++taken;
        }
        if (access_.flag != nullptr)
            unit.*(access_.flag) = taken > 0 ? FlagFalse : FlagTrue;
        return taken;
    }

    void Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<Record>& units) const override
    {
        this->DeleteRun(db, works, run);
        std::vector<std::string> columns = {key_column::WorksID, key_column::RunID, this->UnitColumn()};
        if (access_.slots)
            columns.push_back(key_column::StartEndRun);
        columns.push_back(ValueIdColumn);
        columns.push_back("Value");
        SQLite::Statement insert(db, InsertStatement(this->Name(), columns));
        for (const Record& unit : units) {
            if (!unit.IsStored() || (access_.flag != nullptr && unit.*(access_.flag) == FlagTrue))
                continue;
            Record& u = const_cast<Record&>(unit);
            for (int slot = StartSlot; slot <= (access_.slots ? EndSlot : StartSlot); ++slot)
                for (int n = 1; n <= access_.count; ++n) {
                    const double* value = access_.value(u, slot, n);
                    if (value == nullptr)
                        continue;
                    int position = 1;
                    insert.reset();
                    insert.clearBindings();
                    insert.bind(position++, works);
                    insert.bind(position++, run);
                    insert.bind(position++, unit.ID);
                    if (access_.slots)
                        insert.bind(position++, slot);
                    insert.bind(position++, n);
                    insert.bind(position++, *value);
                    insert.exec();
                }
        }
    }

private:
    Access access_;
};

}  // namespace velda::frontend
