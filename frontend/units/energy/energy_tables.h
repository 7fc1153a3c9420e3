#pragma once
// Run tables of the energy modules whose rows are keyed by an "Index" column
// rather than by a schedule row or a state slot: the points of a pump curve
// (Index 1 to the points in use) and the two values of a running mean (Index 0
// the start of the run, Index 1 its current value).

#include "units/framework/unit_tables.h"

#include <algorithm>
#include <array>
#include <functional>

namespace velda::frontend {

inline constexpr const char* IndexColumn = "Index";

// Points 1 to count of an array field, one row each, read in Index order; the
// count is the number of rows found (none: the unit has no points).
template <class Record, class Point, std::size_t N>
class IndexedPointsTable final : public RunTable<Record> {
public:
    struct Access {
        std::function<std::array<Point, N>&(Record&)> points;
        std::function<std::int16_t&(Record&)> count;
    };

    IndexedPointsTable(std::string name, std::string unitColumn, RunFamily family, Access access,
                       std::vector<TableColumn<Point>> columns)
        : RunTable<Record>(std::move(name), std::move(unitColumn), family),
          access_(std::move(access)),
          columns_(std::move(columns))
    {
    }

    void CopyValues(Record& from, Record& to) const override
    {
        access_.points(to) = access_.points(from);
        access_.count(to) = access_.count(from);
    }

    int Read(SQLite::Database& db, WorksId works, RunId run, Record& unit, bool) const override
    {
        SQLite::Statement query = this->UnitRowsQuery(db, works, run, unit.ID, false, IndexColumn);
        const RowReader reader(query);
        std::array<Point, N>& points = access_.points(unit);
        int taken = 0;
        while (query.executeStep()) {
            if (static_cast<std::size_t>(taken) >= N)
                break;
            for (const TableColumn<Point>& column : columns_)
                column.read(points[static_cast<std::size_t>(taken)], reader);
            ++taken;
        }
        access_.count(unit) = static_cast<std::int16_t>(taken);
        return taken;
    }

    void Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<Record>& units) const override
    {
        this->DeleteRun(db, works, run);
        std::vector<std::string> names = {key_column::WorksID, key_column::RunID, this->UnitColumn(), IndexColumn};
        for (const TableColumn<Point>& column : columns_)
            names.push_back(column.name);
        SQLite::Statement insert(db, InsertStatement(this->Name(), names));
        for (const Record& stored : units) {
            if (!stored.IsStored())
                continue;
            Record& unit = const_cast<Record&>(stored);
            const int count = std::clamp(static_cast<int>(access_.count(unit)), 0, static_cast<int>(N));
            for (int k = 1; k <= count; ++k) {
                insert.reset();
                insert.clearBindings();
                insert.bind(1, works);
                insert.bind(2, run);
                insert.bind(3, unit.ID);
                insert.bind(4, k);
                int position = 5;
                for (const TableColumn<Point>& column : columns_)
                    column.bind(insert, position++, access_.points(unit)[static_cast<std::size_t>(k - 1)]);
                insert.exec();
            }
        }
    }

private:
    Access access_;
    std::vector<TableColumn<Point>> columns_;
};

// A value kept at the start of the run (Index 0) and after the last interval
// (Index 1), one row each. A warm start takes the source run's Index 1 as the
// new start, 0 when that row is missing.
template <class Record>
class IndexedPairTable final : public RunTable<Record> {
public:
    IndexedPairTable(std::string name, std::string unitColumn, std::string valueColumn,
                     std::function<std::array<float, 2>&(Record&)> pair)
        : RunTable<Record>(std::move(name), std::move(unitColumn), RunFamily::State),
          valueColumn_(std::move(valueColumn)),
          pair_(std::move(pair))
    {
    }

    bool HasSlots() const noexcept override { return true; }

    void CopyValues(Record& from, Record& to) const override { pair_(to) = pair_(from); }

    int Read(SQLite::Database& db, WorksId works, RunId run, Record& unit, bool endStateOnly) const override
    {
        SQLite::Statement query = this->UnitRowsQuery(db, works, run, unit.ID, false, IndexColumn);
        const RowReader reader(query);
        std::array<float, 2>& pair = pair_(unit);
        if (endStateOnly)
            pair[0] = 0;
        int taken = 0;
        while (query.executeStep()) {
            std::int16_t index = -1;
            if (!reader.Read(IndexColumn, index) || index < 0 || index > 1)
                continue;
            if (endStateOnly) {
                if (index == 1) {
                    reader.Read(valueColumn_, pair[0]);
                    ++taken;
                }
                continue;
            }
            reader.Read(valueColumn_, pair[static_cast<std::size_t>(index)]);
            ++taken;
        }
        return taken;
    }

    void Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<Record>& units) const override
    {
        this->DeleteRun(db, works, run);
        SQLite::Statement insert(db, InsertStatement(this->Name(), {key_column::WorksID, key_column::RunID,
                                                                    this->UnitColumn(), IndexColumn, valueColumn_}));
        for (const Record& stored : units) {
            if (!stored.IsStored())
                continue;
            const std::array<float, 2>& pair = pair_(const_cast<Record&>(stored));
            for (int index = 0; index <= 1; ++index) {
                insert.reset();
                insert.clearBindings();
                insert.bind(1, works);
                insert.bind(2, run);
                insert.bind(3, stored.ID);
                insert.bind(4, index);
                insert.bind(5, static_cast<double>(pair[static_cast<std::size_t>(index)]));
                insert.exec();
            }
        }
    }

private:
    std::string valueColumn_;
    std::function<std::array<float, 2>&(Record&)> pair_;
};

}  // namespace velda::frontend

namespace velda::frontend {

// A schedule stored one row per row in use, keyed and ordered by "Index" (0 to
// rows - 1) with its Hours; a unit without rows keeps the schedule it was reset to.
template <class Record, class Row>
class IndexedScheduleTable final : public RunTable<Record> {
public:
    IndexedScheduleTable(std::string name, std::string unitColumn, std::function<std::vector<Row>&(Record&)> rows,
                         std::vector<TableColumn<Row>> columns, std::size_t capacity)
        : RunTable<Record>(std::move(name), std::move(unitColumn), RunFamily::Operation),
          rows_(std::move(rows)),
          columns_(std::move(columns)),
          capacity_(capacity)
    {
    }

    bool IsSchedule() const noexcept override { return true; }
    bool ShiftSchedule(Record&, float) const override { return true; }  // the demand calendar stays as entered
    void CopyValues(Record& from, Record& to) const override { rows_(to) = rows_(from); }

    int Read(SQLite::Database& db, WorksId works, RunId run, Record& unit, bool) const override
    {
        SQLite::Statement query = this->UnitRowsQuery(db, works, run, unit.ID, false, IndexColumn);
        const RowReader reader(query);
        std::vector<Row> rows;
        while (query.executeStep() && rows.size() < capacity_) {
            Row row{};
            row.TimeIndex = static_cast<std::int16_t>(rows.size());
            reader.Read(key_column::Hours, row.Hours);
            for (const TableColumn<Row>& column : columns_)
                column.read(row, reader);
            rows.push_back(row);
        }
        if (!rows.empty())
            rows_(unit) = std::move(rows);
        return static_cast<int>(rows_(unit).size());
    }

    void Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<Record>& units) const override
    {
        this->DeleteRun(db, works, run);
        std::vector<std::string> names = {key_column::WorksID, key_column::RunID, this->UnitColumn(), IndexColumn,
                                          key_column::Hours};
        for (const TableColumn<Row>& column : columns_)
            names.push_back(column.name);
        SQLite::Statement insert(db, InsertStatement(this->Name(), names));
        for (const Record& stored : units) {
            if (!stored.IsStored())
                continue;
            const std::vector<Row>& rows = rows_(const_cast<Record&>(stored));
            for (std::size_t i = 0; i < rows.size(); ++i) {
                insert.reset();
                insert.clearBindings();
                insert.bind(1, works);
                insert.bind(2, run);
                insert.bind(3, stored.ID);
                insert.bind(4, static_cast<int>(i));
                insert.bind(5, static_cast<double>(rows[i].Hours));
                int position = 6;
                for (const TableColumn<Row>& column : columns_)
                    column.bind(insert, position++, rows[i]);
                insert.exec();
            }
        }
    }

private:
    std::function<std::vector<Row>&(Record&)> rows_;
    std::vector<TableColumn<Row>> columns_;
    std::size_t capacity_;
};

}  // namespace velda::frontend
