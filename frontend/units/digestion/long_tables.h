#pragma once
// Run tables in long form, one row per value numbered by its "Value ID": a
// schedule (five values per operation row: the hours and four operating
// values, keyed by TimeIndex) and one set per unit kept only for a unit with
// data of its own. Each value is taken by its number, never by counting rows,
// so a missing row leaves its value as it was instead of shifting the others.

#include "units/framework/operation_schedule.h"
#include "units/framework/unit_tables.h"

#include <array>
#include <functional>
#include <map>

namespace velda::frontend {

inline constexpr const char* ValueIdColumn = "Value ID";

// A schedule of rows holding Hours and N values: Value ID 1 is the hours, 2 to N + 1 the values.
template <class Record, class Row, std::size_t N>
class LongScheduleTable final : public RunTable<Record> {
public:
    using Values = std::array<float Row::*, N>;
    LongScheduleTable(std::string name, std::string unitColumn, OperationSchedule<Row> Record::*schedule, Values values,
                      std::size_t capacity)
        : RunTable<Record>(std::move(name), std::move(unitColumn), RunFamily::Operation),
          schedule_(schedule),
          values_(values),
          capacity_(capacity)
    {
    }

    bool IsSchedule() const noexcept override { return true; }
    bool ShiftSchedule(Record& unit, float offset) const override { return (unit.*schedule_).Shift(offset); }
    void CopyValues(Record& from, Record& to) const override { to.*schedule_ = from.*schedule_; }

    int Read(SQLite::Database& db, WorksId works, RunId run, Record& unit, bool) const override
    {
        SQLite::Statement query = this->UnitRowsQuery(db, works, run, unit.ID, false, key_column::TimeIndex);
        const RowReader reader(query);
        std::map<std::int16_t, Row> rows;
        int taken = 0;
        while (query.executeStep()) {
            std::int16_t index = -1, id = 0;
            float value = 0;
            if (!reader.Read(key_column::TimeIndex, index) || !reader.Read(ValueIdColumn, id) ||
                !reader.Read("Value", value) || index < 0 || id < 1 || id > static_cast<std::int16_t>(N + 1))
                continue;
            auto [place, made] = rows.try_emplace(index, Row{});
            Row& row = place->second;
            row.TimeIndex = index;
            if (id == 1)
                row.Hours = value;
            else
                row.*values_[static_cast<std::size_t>(id - 2)] = value;
            ++taken;
        }
        std::vector<Row> series;
        for (auto& [index, row] : rows)
            if (series.size() < capacity_) {
                row.TimeIndex = static_cast<std::int16_t>(series.size());
                series.push_back(row);
            }
        (unit.*schedule_).rows = std::move(series);
        return taken;
    }

    void Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<Record>& units) const override
    {
        this->DeleteRun(db, works, run);
        SQLite::Statement insert(db, InsertStatement(this->Name(), {key_column::WorksID, key_column::RunID,
                                                                    this->UnitColumn(), key_column::StartEndRun,
                                                                    key_column::TimeIndex, ValueIdColumn, "Value"}));
        for (const Record& unit : units) {
            if (!unit.IsStored() || !this->AppliesTo(unit))
                continue;
            for (const Row& row : (unit.*schedule_).rows)
                for (std::size_t id = 1; id <= N + 1; ++id) {
                    insert.reset();
                    insert.clearBindings();
                    insert.bind(1, works);
                    insert.bind(2, run);
                    insert.bind(3, unit.ID);
                    insert.bind(4, StartSlot);
                    insert.bind(5, row.TimeIndex);
                    insert.bind(6, static_cast<int>(id));
                    insert.bind(7, static_cast<double>(id == 1 ? row.Hours : row.*values_[id - 2]));
                    insert.exec();
                }
        }
    }

private:
    OperationSchedule<Row> Record::*schedule_;
    Values values_;
    std::size_t capacity_;
};

// One set of N values per unit, written only while the unit's own-data flag is
// not -1; reading a unit with rows sets the flag to 0, one without to -1.
template <class Record, std::size_t N>
class LongSetTable final : public RunTable<Record> {
public:
    LongSetTable(std::string name, std::string unitColumn, RunFamily family, std::array<float, N> Record::*values,
                 std::int16_t Record::*flag, std::string numberColumn = ValueIdColumn)
        : RunTable<Record>(std::move(name), std::move(unitColumn), family),
          values_(values),
          flag_(flag),
          numberColumn_(std::move(numberColumn))
    {
    }

    void CopyValues(Record& from, Record& to) const override
    {
        to.*values_ = from.*values_;
        to.*flag_ = from.*flag_;
    }

    int Read(SQLite::Database& db, WorksId works, RunId run, Record& unit, bool) const override
    {
        SQLite::Statement query = this->UnitRowsQuery(db, works, run, unit.ID, false);
        const RowReader reader(query);
        int taken = 0;
        while (query.executeStep()) {
            std::int16_t id = 0;
            float value = 0;
            if (!reader.Read(numberColumn_, id) || !reader.Read("Value", value) || id < 1 ||
                id > static_cast<std::int16_t>(N))
                continue;
            (unit.*values_)[static_cast<std::size_t>(id - 1)] = value;
            ++taken;
        }
        unit.*flag_ = taken > 0 ? FlagFalse : FlagTrue;
        return taken;
    }

    void Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<Record>& units) const override
    {
        this->DeleteRun(db, works, run);
        SQLite::Statement insert(db, InsertStatement(this->Name(), {key_column::WorksID, key_column::RunID,
                                                                    this->UnitColumn(), numberColumn_, "Value"}));
        for (const Record& unit : units) {
            if (!unit.IsStored() || !this->AppliesTo(unit) || unit.*flag_ == FlagTrue)
                continue;
            for (std::size_t id = 1; id <= N; ++id) {
                insert.reset();
                insert.clearBindings();
                insert.bind(1, works);
                insert.bind(2, run);
                insert.bind(3, unit.ID);
                insert.bind(4, static_cast<int>(id));
                insert.bind(5, static_cast<double>((unit.*values_)[id - 1]));
                insert.exec();
            }
        }
    }

private:
    std::array<float, N> Record::*values_;
    std::int16_t Record::*flag_;
    std::string numberColumn_;
};

}  // namespace velda::frontend
