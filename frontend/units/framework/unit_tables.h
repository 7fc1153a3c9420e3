#pragma once
// The table family of a unit module, described as data: a master table keyed
// by works and unit ID, and run tables keyed by works, run and the module's
// unit column, each holding one kind of row of the unit (a schedule row, a
// state slot of the unit or of a stage, one set per unit or per stage). From
// the description follow the readers, the delete-then-insert writers and the
// deleters; a module file declares its tables and keeps only what is its own.

#include "units/framework/named_values.h"
#include "units/framework/operation_schedule.h"
#include "units/framework/state_slots.h"
#include "units/framework/table_columns.h"
#include "units/framework/unit_ids.h"
#include "units/framework/unit_records.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace velda::frontend {

// Which role family reads and writes a run table.
enum class RunFamily {
    Operation,     // ReadOperationTables, WriteOperationTables (T + Operation)
    State,         // ReadInitialTables, ReadEndState, WriteInitialTables (T + Initial, wastage, ...)
    CalibSwg,      // T + CalibSwg
    CalibUnit,     // T + CalibUnit
    Distribution,  // T + Distribution
    Recycle,       // T + MLSSRecycle
    Other,         // read and written only by ReadRunData and WriteRunData
};

// Column names of the keys that every family shares.
namespace key_column {
inline constexpr const char* WorksID = "WorksID";
inline constexpr const char* RunID = "RunID";
inline constexpr const char* ID = "ID";
inline constexpr const char* TimeIndex = "TimeIndex";
inline constexpr const char* Hours = "Hours";
inline constexpr const char* Stage = "Stage";
inline constexpr const char* StartEndRun = "StartEndRun";
}  // namespace key_column

template <class Record>
struct MasterTable {
    std::string name;
    std::vector<TableColumn<Record>> columns;
    // An older database may lack the table: the module then has no units and the read succeeds.
    bool missingTableReadsEmpty = false;
    // The module's own steps after a row's columns are read.
    std::function<void(Record&, const RowReader&)> afterRead;
};

// One run table of a module's family, working on the units of its array.
template <class Record>
class RunTable {
public:
    RunTable(std::string name, std::string unitColumn, RunFamily family)
        : name_(std::move(name)), unitColumn_(std::move(unitColumn)), family_(family)
    {
    }
    virtual ~RunTable() = default;

    const std::string& Name() const noexcept { return name_; }
    const std::string& UnitColumn() const noexcept { return unitColumn_; }
    RunFamily Family() const noexcept { return family_; }
    // Whether the table holds rows of the unit: a module whose models keep their
    // state in different tables reads and writes each unit's own only.
    bool AppliesTo(const Record& unit) const { return !appliesTo_ || appliesTo_(unit); }
    void OnlyFor(std::function<bool(const Record&)> applies) { appliesTo_ = std::move(applies); }
    // Whether the table keeps the unit's end state (its StartEndRun 1 rows): a unit
    // whose model reaches no state has only its start rows, and a warm start asks
    // it for none.
    bool KeepsEndState(const Record& unit) const { return !keepsEndState_ || keepsEndState_(unit); }
    void EndStateOnlyFor(std::function<bool(const Record&)> keeps) { keepsEndState_ = std::move(keeps); }
    // True for tables of state slots, whose end rows a warm start reads.
    virtual bool HasSlots() const noexcept { return false; }
    // True for a unit's schedule, which ShiftOperationData moves.
    virtual bool IsSchedule() const noexcept { return false; }
    // Moves the unit's schedule back by the offset; false when no row lies at or
    // before it. Tables other than schedules have nothing to move.
    virtual bool ShiftSchedule(Record&, float) const { return true; }
    // Gives the unit the values this table holds of another record of the same
    // unit (both slots of every stage), leaving everything else of it as it is.
    virtual void CopyValues(Record& from, Record& to) const = 0;

    // Reads the unit's rows of the works and run into it and answers how many
    // rows it took. With endStateOnly only the rows with StartEndRun 1 are read,
    // into the start slots. Raises on a database failure.
    virtual int Read(SQLite::Database& db, WorksId works, RunId run, Record& unit, bool endStateOnly) const = 0;
    // Deletes the run's rows, then adds those of every unit whose deleted flag is 0.
    virtual void Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<Record>& units) const = 0;

    // The query of the unit's rows of the works and run; with endRowsOnly only
    // its rows with StartEndRun 1. In the order of orderColumn when one is given.
    SQLite::Statement UnitRowsQuery(SQLite::Database& db, WorksId works, RunId run, UnitId unit, bool endRowsOnly,
                                    std::string_view orderColumn = {}) const
    {
        std::vector<std::string> keys = {key_column::WorksID, key_column::RunID, unitColumn_};
        if (endRowsOnly)
            keys.push_back(key_column::StartEndRun);
        SQLite::Statement query(db, SelectStatement(name_, keys, orderColumn));
        query.bind(1, works);
        query.bind(2, run);
        query.bind(3, unit);
        if (endRowsOnly)
            query.bind(4, EndSlot);
        return query;
    }

    void DeleteRun(SQLite::Database& db, WorksId works, RunId run) const
    {
        SQLite::Statement statement(db, DeleteStatement(name_, {key_column::WorksID, key_column::RunID}));
        statement.bind(1, works);
        statement.bind(2, run);
        statement.exec();
    }
    void DeleteWorks(SQLite::Database& db, WorksId works) const
    {
        SQLite::Statement statement(db, DeleteStatement(name_, {key_column::WorksID}));
        statement.bind(1, works);
        statement.exec();
    }

private:
    std::string name_;
    std::string unitColumn_;
    RunFamily family_;
    std::function<bool(const Record&)> appliesTo_;
    std::function<bool(const Record&)> keepsEndState_;
};

template <class Record>
using RunTablePtr = std::shared_ptr<const RunTable<Record>>;

// A table of the family that the module neither reads nor writes: its rows of a
// works or a run still belong to them, and go when those are deleted.
template <class Record>
class DeletedOnlyTable final : public RunTable<Record> {
public:
    explicit DeletedOnlyTable(std::string name, std::string unitColumn = {})
        : RunTable<Record>(std::move(name), std::move(unitColumn), RunFamily::Other)
    {
    }
    void CopyValues(Record&, Record&) const override {}
    int Read(SQLite::Database&, WorksId, RunId, Record&, bool) const override { return 0; }
    void Write(SQLite::Database&, WorksId, RunId, const UnitArray<Record>&) const override {}
};

// Adds a DeletedOnlyTable for each of the family's run tables that none of the
// declared ones is (names compared without regard to case, as the database does),
// so that deleting a run or a works takes every table of the family, in order.
template <class Record>
void DeleteAlsoTheRestOf(std::vector<RunTablePtr<Record>>& declared, const std::vector<std::string>& family)
{
    for (const std::string& name : family) {
        const bool present = std::any_of(declared.begin(), declared.end(), [&](const RunTablePtr<Record>& table) {
            return SameTextIgnoringCase(table->Name(), name);
        });
        if (!present)
            declared.push_back(std::make_shared<DeletedOnlyTable<Record>>(name));
    }
}

template <class Record>
RunTablePtr<Record> OnlyFor(RunTablePtr<Record> table, std::function<bool(const Record&)> applies)
{
    std::const_pointer_cast<RunTable<Record>>(table)->OnlyFor(std::move(applies));
    return table;
}

template <class Record>
RunTablePtr<Record> EndStateOnlyFor(RunTablePtr<Record> table, std::function<bool(const Record&)> keeps)
{
    std::const_pointer_cast<RunTable<Record>>(table)->EndStateOnlyFor(std::move(keeps));
    return table;
}

namespace detail {

// The shape of a run table's rows for one unit.
enum class RowsLayout {
    PerUnit,       // one row, keyed by the unit alone
    Schedule,      // one row per schedule row, keyed and ordered by TimeIndex, with Hours
    PerStage,      // one row per stage, keyed by Stage
    PerSlot,       // one row per state slot, keyed by StartEndRun
    PerStageSlot,  // one row per stage and slot, keyed by Stage and StartEndRun
};

template <class Record, class Row>
class KeyedRunTable final : public RunTable<Record> {
public:
    struct Access {
        std::function<Row&(Record&, int stage, int slot)> row;   // PerUnit, PerStage, PerSlot, PerStageSlot
        std::function<std::vector<Row>*(Record&)> scheduleRows;  // Schedule
        std::function<std::int16_t*(Record&)> defaultFlag;       // PerUnit sets that may stay at their defaults
        std::function<int(const Record&)> stagesWritten;         // staged layouts
        int maxStages = 0;                                       // staged layouts: rows beyond are skipped
        std::size_t capacity = 0;                                // Schedule: rows kept, 0 for all
        bool refuseBeyondCapacity = false;                       // Schedule: more rows fail the read
    };

    KeyedRunTable(std::string name, std::string unitColumn, RunFamily family, RowsLayout layout, Access access,
                  std::vector<TableColumn<Row>> columns,
                  std::function<void(Record&, Row&, const RowReader&)> afterRow = {})
        : RunTable<Record>(std::move(name), std::move(unitColumn), family),
          layout_(layout),
          access_(std::move(access)),
          columns_(std::move(columns)),
          afterRow_(std::move(afterRow))
    {
    }

    bool HasSlots() const noexcept override
    {
        return layout_ == RowsLayout::PerSlot || layout_ == RowsLayout::PerStageSlot;
    }

    bool IsSchedule() const noexcept override { return layout_ == RowsLayout::Schedule; }

    bool ShiftSchedule(Record& unit, float offset) const override
    {
        if constexpr (std::is_base_of_v<ScheduleRow, Row>) {
            if (layout_ == RowsLayout::Schedule) {
                OperationSchedule<Row> schedule;
                schedule.rows = *access_.scheduleRows(unit);
                if (!schedule.Shift(offset))
                    return false;
                *access_.scheduleRows(unit) = std::move(schedule.rows);
            }
        }
        return true;
    }

    void CopyValues(Record& from, Record& to) const override
    {
        switch (layout_) {
        case RowsLayout::Schedule:
            if (access_.scheduleRows)
                *access_.scheduleRows(to) = *access_.scheduleRows(from);
            break;
        case RowsLayout::PerUnit: access_.row(to, 0, StartSlot) = access_.row(from, 0, StartSlot); break;
        case RowsLayout::PerStage:
        case RowsLayout::PerSlot:
        case RowsLayout::PerStageSlot: {
            const bool staged = layout_ != RowsLayout::PerSlot;
            const bool slotted = layout_ != RowsLayout::PerStage;
            for (int stage = staged ? 1 : 0; stage <= (staged ? access_.maxStages : 0); ++stage)
                for (int slot = StartSlot; slot <= (slotted ? EndSlot : StartSlot); ++slot)
                    access_.row(to, stage, slot) = access_.row(from, stage, slot);
            break;
        }
        }
    }

    int Read(SQLite::Database& db, WorksId works, RunId run, Record& unit, bool endStateOnly) const override
    {
        const bool endRowsOnly = endStateOnly && HasSlots();
        SQLite::Statement query = this->UnitRowsQuery(db, works, run, unit.ID, endRowsOnly,
                                                      layout_ == RowsLayout::Schedule ? key_column::TimeIndex : "");

        int taken = 0;
        std::vector<Row> scheduleRows;
        const RowReader reader(query);
        while (query.executeStep()) {
            Row* target = nullptr;
            switch (layout_) {
            case RowsLayout::Schedule:
                if constexpr (std::is_base_of_v<ScheduleRow, Row>) {
                    Row row{};
                    reader.Read(key_column::TimeIndex, row.TimeIndex);
                    reader.Read(key_column::Hours, row.Hours);
                    scheduleRows.push_back(row);
                    target = &scheduleRows.back();
                }
                break;
            case RowsLayout::PerUnit: target = &access_.row(unit, 0, StartSlot); break;
            case RowsLayout::PerStage:
            case RowsLayout::PerSlot:
            case RowsLayout::PerStageSlot: {
                int stage = 0;
                int slot = StartSlot;
                if (!KeysOf(reader, stage, slot))
                    continue;  // a row outside the unit's stages or slots
                target = &access_.row(unit, stage, endStateOnly ? StartSlot : slot);
                break;
            }
            }
            for (const TableColumn<Row>& column : columns_)
                column.read(*target, reader);
            if (afterRow_)
                afterRow_(unit, *target, reader);
            ++taken;
        }
        // A unit without stored schedule rows keeps the schedule it was reset to,
        // so that the row in force always exists.
        if (layout_ == RowsLayout::Schedule && access_.capacity > 0 && scheduleRows.size() > access_.capacity) {
            // A schedule that does not fit the unit is no schedule of it: the read fails.
            if (access_.refuseBeyondCapacity)
                throw std::runtime_error(this->Name() + " holds more rows for a unit than it can keep");
            scheduleRows.resize(access_.capacity);
        }
        if (layout_ == RowsLayout::Schedule && !scheduleRows.empty())
            *access_.scheduleRows(unit) = std::move(scheduleRows);
        if (layout_ == RowsLayout::PerUnit && access_.defaultFlag)
            if (std::int16_t* flag = access_.defaultFlag(unit))
                *flag = taken > 0 ? FlagFalse : FlagTrue;
        return taken;
    }

    void Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<Record>& units) const override
    {
        this->DeleteRun(db, works, run);

        std::vector<std::string> names = {key_column::WorksID, key_column::RunID, this->UnitColumn()};
        switch (layout_) {
        case RowsLayout::Schedule:
            names.push_back(key_column::TimeIndex);
            names.push_back(key_column::Hours);
            break;
        case RowsLayout::PerStage: names.push_back(key_column::Stage); break;
        case RowsLayout::PerSlot: names.push_back(key_column::StartEndRun); break;
        case RowsLayout::PerStageSlot:
            names.push_back(key_column::Stage);
            names.push_back(key_column::StartEndRun);
            break;
        case RowsLayout::PerUnit: break;
        }
        for (const TableColumn<Row>& column : columns_)
            if (column.bind)
                names.push_back(column.name);
        SQLite::Statement insert(db, InsertStatement(this->Name(), names));

        // The keys after the unit column: TimeIndex and Hours, Stage, StartEndRun.
        struct Keys {
            int count = 0;
            int first = 0;
            int second = 0;
            double hours = 0;
        };
        auto add = [&](const Record& unit, const Row& row, Keys keys) {
            insert.reset();
            insert.clearBindings();
            int position = 1;
            insert.bind(position++, works);
            insert.bind(position++, run);
            insert.bind(position++, unit.ID);
            if (layout_ == RowsLayout::Schedule) {
                insert.bind(position++, keys.first);
                insert.bind(position++, keys.hours);
            } else {
                if (keys.count >= 1)
                    insert.bind(position++, keys.first);
                if (keys.count >= 2)
                    insert.bind(position++, keys.second);
            }
            for (const TableColumn<Row>& column : columns_)
                if (column.bind)
                    column.bind(insert, position++, row);
            insert.exec();
        };

        for (const Record& stored : units) {
            if (!stored.IsStored() || !this->AppliesTo(stored))
                continue;
            // The accessors hand out references for reading as well; writing changes nothing.
            Record& unit = const_cast<Record&>(stored);
            switch (layout_) {
            case RowsLayout::PerUnit:
                if (access_.defaultFlag)
                    if (const std::int16_t* flag = access_.defaultFlag(unit); flag != nullptr && *flag == FlagTrue)
                        break;  // the set is still the module's default: no row
                add(unit, access_.row(unit, 0, StartSlot), Keys{});
                break;
            case RowsLayout::Schedule:
                if constexpr (std::is_base_of_v<ScheduleRow, Row>) {
                    const auto& rows = *access_.scheduleRows(unit);
                    for (std::size_t i = 0; i < rows.size(); ++i)
                        add(unit, rows[i], Keys{2, static_cast<int>(i), 0, static_cast<double>(rows[i].Hours)});
                }
                break;
            case RowsLayout::PerStage:
                for (int stage = 1; stage <= StagesWritten(unit); ++stage)
                    add(unit, access_.row(unit, stage, StartSlot), Keys{1, stage, 0, 0});
                break;
            case RowsLayout::PerSlot:
                for (int slot = StartSlot; slot <= LastSlotWritten(unit); ++slot)
                    add(unit, access_.row(unit, 0, slot), Keys{1, slot, 0, 0});
                break;
            case RowsLayout::PerStageSlot:
                for (int stage = 1; stage <= StagesWritten(unit); ++stage)
                    for (int slot = StartSlot; slot <= LastSlotWritten(unit); ++slot)
                        add(unit, access_.row(unit, stage, slot), Keys{2, stage, slot, 0});
                break;
            }
        }
    }

private:
    int LastSlotWritten(const Record& unit) const { return this->KeepsEndState(unit) ? EndSlot : StartSlot; }

    int StagesWritten(const Record& unit) const
    {
        const int n = access_.stagesWritten ? access_.stagesWritten(unit) : 0;
        return n < 0 ? 0 : (n > access_.maxStages ? access_.maxStages : n);
    }

    // The stage and slot of a row; false for a row whose keys are Null or outside the unit's range.
    bool KeysOf(const RowReader& reader, int& stage, int& slot) const
    {
        if (layout_ == RowsLayout::PerStage || layout_ == RowsLayout::PerStageSlot) {
            std::int16_t value = 0;
            if (!reader.Read(key_column::Stage, value) || value < 1 || value > access_.maxStages)
                return false;
            stage = value;
        }
        if (layout_ == RowsLayout::PerSlot || layout_ == RowsLayout::PerStageSlot) {
            std::int16_t value = 0;
            if (!reader.Read(key_column::StartEndRun, value) || value < StartSlot || value > EndSlot)
                return false;
            slot = value;
        }
        return true;
    }

    RowsLayout layout_;
    Access access_;
    std::vector<TableColumn<Row>> columns_;
    std::function<void(Record&, Row&, const RowReader&)> afterRow_;
};

}  // namespace detail

// --- Declaring the run tables of a module --------------------------------------

// T + Operation: the unit's schedule, one row per schedule row.
template <class Record, class Owner, class Row>
requires std::is_base_of_v<Owner, Record> && std::is_base_of_v<ScheduleRow, Row> RunTablePtr<Record> ScheduleTable(
    std::string name, std::string unitColumn, OperationSchedule<Row> Owner::*member,
    std::vector<TableColumn<Row>> columns, RunFamily family = RunFamily::Operation,
    std::function<void(Record&, Row&, const RowReader&)> afterRow = {}, std::size_t capacity = 0,
    bool refuseBeyondCapacity = false)
{
    OperationSchedule<Row> Record::*field = member;
    typename detail::KeyedRunTable<Record, Row>::Access access;
    access.scheduleRows = [field](Record& unit) { return &(unit.*field).rows; };
    access.capacity = capacity;
    access.refuseBeyondCapacity = refuseBeyondCapacity;
    return std::make_shared<detail::KeyedRunTable<Record, Row>>(std::move(name), std::move(unitColumn), family,
                                                                detail::RowsLayout::Schedule, std::move(access),
                                                                std::move(columns), std::move(afterRow));
}

// State rows of an unstaged unit: StartEndRun 0 and 1 from the two slots.
template <class Record, class Owner, class Row>
requires std::is_base_of_v<Owner, Record> RunTablePtr<Record> SlotTable(
    std::string name, std::string unitColumn, StateSlots<Row> Owner::*member, std::vector<TableColumn<Row>> columns,
    std::function<void(Record&, Row&, const RowReader&)> afterRow = {})
{
    StateSlots<Row> Record::*field = member;
    typename detail::KeyedRunTable<Record, Row>::Access access;
    access.row = [field](Record& unit, int, int slot) -> Row& {
        return (unit.*field).at(static_cast<std::size_t>(slot));
    };
    return std::make_shared<detail::KeyedRunTable<Record, Row>>(
        std::move(name), std::move(unitColumn), RunFamily::State, detail::RowsLayout::PerSlot, std::move(access),
        std::move(columns), std::move(afterRow));
}

// State rows of a staged unit: per stage 1 to the unit's number of stages, two rows each.
template <class Record, class Owner, class Row, int MaxStages, class CountOwner>
requires std::is_base_of_v<Owner, Record> && std::is_base_of_v<CountOwner, Record> RunTablePtr<Record> StagedSlotTable(
    std::string name, std::string unitColumn, StagedStates<Row, MaxStages> Owner::*member,
    std::int16_t CountOwner::*stages, std::vector<TableColumn<Row>> columns,
    std::function<void(Record&, Row&, const RowReader&)> afterRow = {})
{
    StagedStates<Row, MaxStages> Record::*field = member;
    std::int16_t Record::*count = stages;
    typename detail::KeyedRunTable<Record, Row>::Access access;
    access.row = [field](Record& unit, int stage, int slot) -> Row& { return (unit.*field).At(stage, slot); };
    access.stagesWritten = [count](const Record& unit) { return static_cast<int>(unit.*count); };
    access.maxStages = MaxStages;
    return std::make_shared<detail::KeyedRunTable<Record, Row>>(
        std::move(name), std::move(unitColumn), RunFamily::State, detail::RowsLayout::PerStageSlot, std::move(access),
        std::move(columns), std::move(afterRow));
}

// One set per stage (distribution and the like): element stage - 1 of an array field.
template <class Record, class Owner, class Row, std::size_t MaxStages, class CountOwner>
requires std::is_base_of_v<Owner, Record> && std::is_base_of_v<CountOwner, Record> RunTablePtr<Record> StageTable(
    std::string name, std::string unitColumn, RunFamily family, std::array<Row, MaxStages> Owner::*member,
    std::int16_t CountOwner::*stages, std::vector<TableColumn<Row>> columns,
    std::function<void(Record&, Row&, const RowReader&)> afterRow = {})
{
    std::array<Row, MaxStages> Record::*field = member;
    std::int16_t Record::*count = stages;
    typename detail::KeyedRunTable<Record, Row>::Access access;
    access.row = [field](Record& unit, int stage, int) -> Row& {
        return (unit.*field).at(static_cast<std::size_t>(stage - 1));
    };
    access.stagesWritten = [count](const Record& unit) { return static_cast<int>(unit.*count); };
    access.maxStages = static_cast<int>(MaxStages);
    return std::make_shared<detail::KeyedRunTable<Record, Row>>(std::move(name), std::move(unitColumn), family,
                                                                detail::RowsLayout::PerStage, std::move(access),
                                                                std::move(columns), std::move(afterRow));
}

// One row per unit, from a set held in a field of the record. With a default
// flag, a unit whose flag is -1 gets no row, and reading sets the flag to 0
// when the unit has a row and to -1 when it has none (its defaults stay).
template <class Record, class Owner, class Row, class FlagOwner = Record>
requires std::is_base_of_v<Owner, Record> && std::is_base_of_v<FlagOwner, Record> RunTablePtr<Record> UnitSetTable(
    std::string name, std::string unitColumn, RunFamily family, Row Owner::*member,
    std::int16_t FlagOwner::*defaultFlag, std::vector<TableColumn<Row>> columns,
    std::function<void(Record&, Row&, const RowReader&)> afterRow = {})
{
    Row Record::*field = member;
    std::int16_t Record::*flag = defaultFlag;
    typename detail::KeyedRunTable<Record, Row>::Access access;
    access.row = [field](Record& unit, int, int) -> Row& { return unit.*field; };
    if (flag != nullptr)
        access.defaultFlag = [flag](Record& unit) -> std::int16_t* { return &(unit.*flag); };
    return std::make_shared<detail::KeyedRunTable<Record, Row>>(std::move(name), std::move(unitColumn), family,
                                                                detail::RowsLayout::PerUnit, std::move(access),
                                                                std::move(columns), std::move(afterRow));
}

// One row per unit whose columns are fields of the record itself.
template <class Record, class FlagOwner = Record>
requires std::is_base_of_v<FlagOwner, Record> RunTablePtr<Record> RecordSetTable(
    std::string name, std::string unitColumn, RunFamily family, std::int16_t FlagOwner::*defaultFlag,
    std::vector<TableColumn<Record>> columns, std::function<void(Record&, Record&, const RowReader&)> afterRow = {})
{
    std::int16_t Record::*flag = defaultFlag;
    typename detail::KeyedRunTable<Record, Record>::Access access;
    access.row = [](Record& unit, int, int) -> Record& { return unit; };
    if (flag != nullptr)
        access.defaultFlag = [flag](Record& unit) -> std::int16_t* { return &(unit.*flag); };
    return std::make_shared<detail::KeyedRunTable<Record, Record>>(std::move(name), std::move(unitColumn), family,
                                                                   detail::RowsLayout::PerUnit, std::move(access),
                                                                   std::move(columns), std::move(afterRow));
}

// State values one per row: (StartEndRun, j, Stage, Value) for each slot, stage
// and value number j from 1 to the unit's count, for units whose stage vectors
// are too long for a column each. A row whose keys cannot be read takes those of
// the row before; rows outside the unit's stages or values are ignored.
template <class Record>
class ValueRowsTable final : public RunTable<Record> {
public:
    struct Access {
        std::function<float*(Record&, int stage, int slot, int j)> value;  // none: outside the unit's values
        std::function<int(const Record&)> valuesPerStage;
        std::function<int(const Record&)> stages;
        int maxStages = 1;
        bool staged = true;              // false: the table has no Stage column and every row is stage 1
        std::string numberColumn = "j";  // the column of the value number
    };

    ValueRowsTable(std::string name, std::string unitColumn, Access access)
        : RunTable<Record>(std::move(name), std::move(unitColumn), RunFamily::State), access_(std::move(access))
    {
    }

    bool HasSlots() const noexcept override { return true; }

    void CopyValues(Record& from, Record& to) const override
    {
        const int n = access_.valuesPerStage(from);
        for (int slot = StartSlot; slot <= EndSlot; ++slot)
            for (int stage = 1; stage <= access_.maxStages; ++stage)
                for (int j = 1; j <= n; ++j) {
                    const float* value = access_.value(from, stage, slot, j);
                    float* target = access_.value(to, stage, slot, j);
                    if (value != nullptr && target != nullptr)
                        *target = *value;
                }
    }

    int Read(SQLite::Database& db, WorksId works, RunId run, Record& unit, bool endStateOnly) const override
    {
        SQLite::Statement query = this->UnitRowsQuery(db, works, run, unit.ID, endStateOnly);
        const RowReader reader(query);
        std::int16_t slot = 0, j = 0, stage = 0;
        int taken = 0;
        while (query.executeStep()) {
            reader.Read(key_column::StartEndRun, slot);
            reader.Read(access_.numberColumn, j);
            if (access_.staged)
                reader.Read(key_column::Stage, stage);
            else
                stage = 1;
            if (slot < StartSlot || slot > EndSlot || stage < 1 || stage > access_.maxStages)
                continue;
            float* target = access_.value(unit, stage, endStateOnly ? StartSlot : slot, j);
            if (target == nullptr)
                continue;
            reader.Read("Value", *target);
            ++taken;
        }
        return taken;
    }

    void Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<Record>& units) const override
    {
        this->DeleteRun(db, works, run);
        std::vector<std::string> columns = {key_column::WorksID, key_column::RunID, this->UnitColumn(),
                                            key_column::StartEndRun, access_.numberColumn};
        if (access_.staged)
            columns.push_back(key_column::Stage);
        columns.push_back("Value");
        SQLite::Statement insert(db, InsertStatement(this->Name(), columns));
        for (const Record& stored : units) {
            if (!stored.IsStored() || !this->AppliesTo(stored))
                continue;
            Record& unit = const_cast<Record&>(stored);
            const int stages = std::min(access_.stages(unit), access_.maxStages);
            const int n = access_.valuesPerStage(unit);
            for (int slot = StartSlot; slot <= EndSlot; ++slot)
                for (int stage = 1; stage <= stages; ++stage)
                    for (int j = 1; j <= n; ++j) {
                        const float* value = access_.value(unit, stage, slot, j);
                        if (value == nullptr)
                            continue;
                        insert.reset();
                        insert.clearBindings();
                        insert.bind(1, works);
                        insert.bind(2, run);
                        insert.bind(3, unit.ID);
                        insert.bind(4, slot);
                        insert.bind(5, j);
                        int next = 6;
                        if (access_.staged)
                            insert.bind(next++, stage);
                        insert.bind(next, static_cast<double>(*value));
                        insert.exec();
                    }
        }
    }

private:
    Access access_;
};

}  // namespace velda::frontend
