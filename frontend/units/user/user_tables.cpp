// The works and run tables of the user-model units: User, one row per unit of
// a works, and eight run tables keyed by works, run and unit. Every writer
// deletes the unit's rows first; the readers take what they find row by row.

#include "units/user/user_stub.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <cmath>

namespace velda::frontend {

using user_model::UserUnit;

namespace {

// The run tables, in the order the deleters take them.
constexpr std::array<const char*, 8> kRunTables{"UserCalibSwg",      "UserCalibUnit",    "UserCalibStoic",
                                                "UserCalibSwitches", "UserDistribution", "UserOperation",
                                                "UserInitial",       "UserRecycles"};

// Lets a signed ID be compared with a vector size. Negative numbers become 0, so the readers test
// for at least 1 separately before they subtract 1 for the index.
std::size_t At(int n) { return static_cast<std::size_t>(std::max(n, 0)); }

// A table name cannot be bound as an SQL parameter, so it is joined into the text; the names that
// reach this helper are literals from this code. The three keys are bound as values.
void DeleteUnitRows(SQLite::Database& db, const char* table, WorksId works, RunId run, UnitId unit)
{
    SQLite::Statement del(db, std::string("DELETE FROM ") + table + " WHERE WorksID = ? AND RunID = ? AND UserID = ?");
    del.bind(1, works);
    del.bind(2, run);
    del.bind(3, unit);
    del.exec();
}

// A list of single values under IDs from 1 (UserCalibUnit, UserCalibSwg, ...).
void WriteValueList(SQLite::Database& db, const char* table, WorksId works, RunId run, UnitId unit,
                    const std::vector<float>& values, int count)
{
    // Clearing first means a list that has become shorter leaves no old IDs behind, and writing
    // the same run twice does not double its rows.
    DeleteUnitRows(db, table, works, run, unit);
    SQLite::Statement insert(db, std::string("INSERT INTO ") + table +
                                     " (WorksID, RunID, UserID, ID, Value) VALUES (?, ?, ?, ?, ?)");
    // Stops at the smaller of count and list size: a count of 5 with 3 values writes IDs 1 to 3.
    for (int id = 1; id <= count && At(id) <= values.size(); ++id) {
        insert.bind(1, works);
        insert.bind(2, run);
        insert.bind(3, unit);
        insert.bind(4, id);
        insert.bind(5, static_cast<double>(values[At(id - 1)]));
        insert.exec();
        // SQLite needs a stepped statement reset before it can be bound and run again. The same
        // pattern returns in the other insert loops.
        insert.reset();
    }
}

// Reads a value list; false when it found no row. IDs outside the list are passed over.
bool ReadValueList(SQLite::Database& db, const char* table, WorksId works, RunId run, UnitId unit,
                   std::vector<float>& values)
{
    // Tells the caller whether rows exist, not whether a value was stored: a row whose ID lies
    // outside the list still sets it. ReadCalibUnitTables relies on this to tell a saved unit from
    // one without rows.
    bool any = false;
    try {
        SQLite::Statement q(db, std::string("SELECT ID, Value FROM ") + table +
                                    " WHERE WorksID = ? AND RunID = ? AND UserID = ?");
        q.bind(1, works);
        q.bind(2, run);
        q.bind(3, unit);
        while (q.executeStep()) {
            // The inner handler drops one unreadable row and goes on with the next. The outer one
            // covers a query that cannot be prepared or stepped, which then counts as no rows
            // unless some were read before.
            try {
                const int id = q.getColumn(0).getInt();
                any = true;
                if (id >= 1 && At(id) <= values.size())
                    values[At(id - 1)] = static_cast<float>(q.getColumn(1).getDouble());
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception&) {
    }
    return any;
}

// Runs a query whose first three parameters are works, run and unit, and hands the statement to
// the callback at each row. A query that fails ends quietly, so callers that need to know whether
// rows came must note it in the callback, as ReadEndState does.
template <typename Each>
void ForEachRow(SQLite::Database& db, const std::string& sql, WorksId works, RunId run, UnitId unit, Each each)
{
    try {
        SQLite::Statement q(db, sql);
        q.bind(1, works);
        q.bind(2, run);
        q.bind(3, unit);
        while (q.executeStep()) {
            try {
                each(q);
            } catch (const std::exception&) {
                // a row that cannot be read leaves its values as they were
            }
        }
    } catch (const std::exception&) {
    }
}

}  // namespace

void UserStub::ClearUnits() { units_.Clear(); }

// Rebuilds the collection from the User table. The catalogue is loaded first, because each unit's
// definition and connection slots are looked up in it by model code. Values that belong to a run
// are not read here; the run table readers fill them in later.
MessageNumber UserStub::ReadUnits(WorksId works)
{
    if (!folderSet_ && services_.resultsFilePath.Wired())
        units_.SetCatalogueFolder(services_.resultsFilePath(std::string(user_model::CatalogueFileName)).parent_path());
    ShowCatalogueReading(units_.LoadCatalogue());
    units_.ForgetDeleted();
    MessageNumber result = 0;
    SQLite::Database& db = services_.worksDatabase();
    try {
        // The row order follows insertion, so units come back in the order WriteUnits stored them.
        SQLite::Statement q(db, "SELECT ID, Name, Model, Inlet1ID, Inlet2ID, Inlet3ID, Outlet1ID, Outlet2ID, Outlet3ID "
                                "FROM User WHERE WorksID = ? ORDER BY rowid");
        q.bind(1, works);
        // Comes after the statement is prepared, so a query that cannot be prepared returns the
        // error with the present units still in the collection.
        units_.Clear();
        while (q.executeStep()) {
            auto unit = std::make_unique<UserUnit>();
            try {
                unit->id = static_cast<std::int16_t>(q.getColumn(0).getInt());
                unit->name = q.getColumn(1).getString();
                unit->model = static_cast<std::int16_t>(q.getColumn(2).getInt());
                // A unit whose model is not in the catalogue is kept with its ID, name and links
                // but gets no definition.
                if (const int position = units_.Catalogue().PositionOf(unit->model); position > 0) {
                    unit->InitialiseDialogs(units_.Catalogue(), position, UsUnits());
                    unit->SetConnectionSlots(units_.Catalogue().At(position));
                }
                for (std::size_t j = 0; j < 3; ++j) {
                    // A slot already at -1 keeps that mark and the stored link is ignored. Columns
                    // 3 to 5 hold the inlets and 6 to 8 the outlets, so j = 1 reads columns 4 and
                    // 7.
                    if (unit->inletLink[j] != -1)
                        unit->inletLink[j] = q.getColumn(static_cast<int>(3 + j)).getInt();
                    if (unit->outletLink[j] != -1)
                        unit->outletLink[j] = q.getColumn(static_cast<int>(6 + j)).getInt();
                }
            } catch (const std::exception&) {
                // The fault is remembered and reading goes on. The unit is still added below with
                // whatever was set before the failure, so one bad row does not hide the units
                // after it.
                result = user_message::ReadUnits;
            }
            units_.AddRead(std::move(unit));
        }
    } catch (const std::exception&) {
        return user_message::ReadUnits;
    }
    return result;
}

// Replaces all of the works' rows. Units marked deleted are dropped from the collection first, so
// they are not written back.
void UserStub::WriteUnits(WorksId works)
{
    units_.ForgetDeleted();
    SQLite::Database& db = services_.worksDatabase();
    SQLite::Statement del(db, "DELETE FROM User WHERE WorksID = ?");
    del.bind(1, works);
    del.exec();
    SQLite::Statement insert(db, "INSERT INTO User (WorksID, ID, Name, Model, Inlet1ID, Inlet2ID, Inlet3ID, "
                                 "Outlet1ID, Outlet2ID, Outlet3ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const auto& unit : units_.Units()) {
        insert.bind(1, works);
        insert.bind(2, unit->id);
        insert.bind(3, unit->name);
        insert.bind(4, unit->model);
        for (int j = 0; j < 3; ++j) {
            // Parameters 1 to 4 are the works, ID, name and model; 5 to 7 take the inlets and 8 to
            // 10 the outlets, in the column order of the insert.
            insert.bind(5 + j, unit->inletLink[At(j)]);
            insert.bind(8 + j, unit->outletLink[At(j)]);
        }
        insert.exec();
        insert.reset();
    }
}

void UserStub::SetLinks(UnitId unit, std::span<const LinkId> links)
{
    UserUnit* u = Unit(unit);
    if (u == nullptr)
        return;
    // Always passes on six links. Places the caller does not fill are -1, so two links give those
    // two and four times -1, and links past the sixth are ignored.
    std::array<std::int32_t, 6> six{-1, -1, -1, -1, -1, -1};
    for (std::size_t j = 0; j < six.size() && j < links.size(); ++j)
        six[j] = links[j];
    u->SetLinks(six);
}

// Inlets come first, then outlets, and unused places are included with the value they hold. The
// position in the list therefore tells which point a link belongs to.
std::vector<LinkId> UserStub::LinksOf(UnitId unit) const
{
    const UserUnit* u = units_.Find(unit);
    if (u == nullptr)
        return {};
    std::vector<LinkId> links;
    for (std::int32_t link : u->inletLink)
        links.push_back(static_cast<LinkId>(link));
    for (std::int32_t link : u->outletLink)
        links.push_back(static_cast<LinkId>(link));
    return links;
}

// Dimensions each unit again from its present definition and counts. It does not touch the
// database.
MessageNumber UserStub::ResetRunData()
{
    for (const auto& unit : units_.Units())
        unit->DimensionMe();
    return 0;
}

// The first two values of the list are the stage and recycle counts. They decide the array sizes,
// so this must run before the readers of distribution, recycle and initial rows, which pass over
// rows beyond the sizes in force.
MessageNumber UserStub::ReadCalibUnitTables(WorksId works, RunId run)
{
    SQLite::Database& db = services_.worksDatabase();
    for (const auto& unit : units_.Units()) {
        // Works on a copy with at least two places, so a unit without rows keeps its own list
        // unchanged.
        std::vector<float> values = unit->unitSpecification;
        values.resize(std::max<std::size_t>(values.size(), 2), 0.0f);
        if (!ReadValueList(db, "UserCalibUnit", works, run, unit->id, values))
            continue;  // no row: the unit keeps its stages and recycles and is not resized
        unit->unitSpecification = values;
        // Rounds to the nearest whole number before the lower limit applies: 2.9999 gives 3 stages
        // and 0.2 gives 1. The recycle count may go down to 0.
        unit->numberOfStages = static_cast<std::int16_t>(std::max(1.0, std::nearbyint(static_cast<double>(values[0]))));
        unit->numberOfRecycles =
            static_cast<std::int16_t>(std::max(0.0, std::nearbyint(static_cast<double>(values[1]))));
        // Has to follow both counts, because the arrays are dimensioned from them.
        unit->DimensionMe();
    }
    return 0;
}

// Whether rows were found does not matter here: a list without rows keeps the values it had, and a
// partly saved list is replaced only where an ID matches.
MessageNumber UserStub::ReadCalibSwgTables(WorksId works, RunId run)
{
    SQLite::Database& db = services_.worksDatabase();
    for (const auto& unit : units_.Units()) {
        ReadValueList(db, "UserCalibSwg", works, run, unit->id, unit->kineticsCalibration);
        // the stoichiometry and switching values are kept with the run as well
        ReadValueList(db, "UserCalibStoic", works, run, unit->id, unit->stoichiometry);
        ReadValueList(db, "UserCalibSwitches", works, run, unit->id, unit->switchingParameters);
    }
    return 0;
}

// Stage and ID count from 1 in the table and from 0 in memory, so stage 2, ID 3 lands in [1][2].
// Rows outside the unit's arrays are passed over, as after a change to fewer stages.
MessageNumber UserStub::ReadDistributionTables(WorksId works, RunId run)
{
    SQLite::Database& db = services_.worksDatabase();
    for (const auto& unit : units_.Units()) {
        UserUnit& u = *unit;
        ForEachRow(db, "SELECT Stage, ID, Value FROM UserDistribution WHERE WorksID = ? AND RunID = ? AND UserID = ?",
                   works, run, u.id, [&u](SQLite::Statement& q) {
                       const int stage = q.getColumn(0).getInt();
                       const int id = q.getColumn(1).getInt();
                       if (stage >= 1 && At(stage) <= u.distributionValues.size() && id >= 1 &&
                           At(id) <= u.distributionValues[At(stage - 1)].size())
                           u.distributionValues[At(stage - 1)][At(id - 1)] =
                               static_cast<float>(q.getColumn(2).getDouble());
                   });
    }
    return 0;
}

MessageNumber UserStub::ReadRecycleTables(WorksId works, RunId run)
{
    SQLite::Database& db = services_.worksDatabase();
    for (const auto& unit : units_.Units()) {
        UserUnit& u = *unit;
        ForEachRow(db,
                   "SELECT Recycle, FromStage, ToStage, StageFlow FROM UserRecycles WHERE WorksID = ? AND RunID = ? "
                   "AND UserID = ?",
                   works, run, u.id, [&u](SQLite::Statement& q) {
                       const int recycle = q.getColumn(0).getInt();
                       // Recycles are numbered from 1 and accepted up to 10, and not beyond the
                       // unit's array, so with 2 recycles a stored third row is ignored.
                       if (recycle < 1 || recycle > 10 || At(recycle) > u.recycles.size())
                           return;
                       auto& r = u.recycles[At(recycle - 1)];
                       r.fromStage = static_cast<std::int16_t>(q.getColumn(1).getInt());
                       r.toStage = static_cast<std::int16_t>(q.getColumn(2).getInt());
                       r.stageFlow = static_cast<float>(q.getColumn(3).getDouble());
                   });
    }
    return 0;
}

// One schedule row is spread over several table rows, one for each value column, which all carry
// the same time index and hours. They are gathered again by the index.
MessageNumber UserStub::ReadOperationTables(WorksId works, RunId run)
{
    SQLite::Database& db = services_.worksDatabase();
    for (const auto& unit : units_.Units()) {
        UserUnit& u = *unit;
        // Collects the highest row met plus 1. It is captured by reference because the callback
        // has no other way to return it.
        int rows = 0;
        ForEachRow(db,
                   "SELECT TimeIndex, Hours, ID, Value FROM UserOperation WHERE WorksID = ? AND RunID = ? AND "
                   "UserID = ? ORDER BY TimeIndex ASC",
                   works, run, u.id, [&u, &rows](SQLite::Statement& q) {
                       const double index = q.getColumn(0).getDouble();
                       if (!(index >= 0 && index <= 10) || u.schedule.size() < user_model::ScheduleRows)
                           return;
                       // The index is stored as a real number and cut to a whole one: 2.0 becomes
                       // row 2.
                       const int r = static_cast<int>(index);
                       const int column = q.getColumn(2).getInt();
                       auto& row = u.schedule[At(r)];
                       row.timeIndex = static_cast<float>(r);
                       row.hours = static_cast<float>(q.getColumn(1).getDouble());
                       // The column limit guards only the value. A row with an unknown column
                       // still sets the time and still counts.
                       if (column >= 1 && At(column) <= row.values.size())
                           row.values[At(column - 1)] = static_cast<float>(q.getColumn(3).getDouble());
                       rows = std::max(rows, r + 1);
                   });
        // Assigned even when nothing was found, so a run without saved operation rows leaves the
        // unit with an empty schedule.
        u.scheduleRowCount = rows;
    }
    return 0;
}

// StartEndRun becomes the last index of the state value: 0 is the start of the run and 1 its end.
// Other numbers are passed over.
MessageNumber UserStub::ReadInitialTables(WorksId works, RunId run)
{
    SQLite::Database& db = services_.worksDatabase();
    for (const auto& unit : units_.Units()) {
        UserUnit& u = *unit;
        ForEachRow(db,
                   "SELECT Stage, StartEndRun, ID, Value FROM UserInitial WHERE WorksID = ? AND RunID = ? AND "
                   "UserID = ?",
                   works, run, u.id, [&u](SQLite::Statement& q) {
                       const int stage = q.getColumn(0).getInt();
                       const int column = q.getColumn(1).getInt();
                       const int id = q.getColumn(2).getInt();
                       if (stage >= 1 && At(stage) <= u.stateValues.size() && (column == 0 || column == 1) && id >= 1 &&
                           At(id) <= u.stateValues[At(stage - 1)].size())
                           u.stateValues[At(stage - 1)][At(id - 1)][At(column)] =
                               static_cast<float>(q.getColumn(3).getDouble());
                   });
    }
    return 0;
}

// Reads the end values of the given run into the place of the starting values, so a new run can
// continue from there. Existing end values in memory are not changed.
MessageNumber UserStub::ReadEndState(WorksId works, RunId run)
{
    SQLite::Database& db = services_.worksDatabase();
    for (const auto& unit : units_.Units()) {
        UserUnit& u = *unit;
        bool any = false;
        ForEachRow(db,
                   "SELECT Stage, ID, Value FROM UserInitial WHERE WorksID = ? AND RunID = ? AND UserID = ? AND "
                   "StartEndRun = 1",
                   works, run, u.id, [&u, &any](SQLite::Statement& q) {
                       // Set before the range test, so the message below means that the run has no
                       // end rows for this unit, not that some of them did not fit.
                       any = true;
                       const int stage = q.getColumn(0).getInt();
                       const int id = q.getColumn(1).getInt();
                       if (stage >= 1 && At(stage) <= u.stateValues.size() && id >= 1 &&
                           At(id) <= u.stateValues[At(stage - 1)].size())
                           u.stateValues[At(stage - 1)][At(id - 1)][0] = static_cast<float>(q.getColumn(2).getDouble());
                   });
        if (!any)
            ShowNumber(user_message::WarmStartMissing);  // the unit starts from its defaults
    }
    return 0;
}

// Moves the schedule's origin forward by the given hours and drops the rows that have been
// overtaken. With times 0, 5 and 12 and a shift of 6, the times become -6, -1 and 6; the second
// row is in force, is set to 0 and moves to the front, leaving 0 and 6.
MessageNumber UserStub::ShiftOperationData(float hours)
{
    for (const auto& unit : units_.Units()) {
        UserUnit& u = *unit;
        u.error = 0;
        for (int r = 0; r < u.scheduleRowCount; ++r)
            u.schedule[At(r)].hours -= hours;
        int first = -1;
        // Searches from the end for the last row at or before the new origin, which relies on rows
        // in ascending time. A change exactly at the shift time becomes 0 and counts as in force.
        for (int r = u.scheduleRowCount - 1; r >= 0; --r) {
            if (u.schedule[At(r)].hours <= 0) {
                first = r;
                break;
            }
        }
        // No row at or before the origin means either an empty schedule, which is passed over, or
        // one that starts later, which has no row to begin with and ends the method with the
        // message number.
        if (first < 0) {
            if (u.scheduleRowCount > 0) {
                u.error = user_message::NoInitialRow;
                return u.error;
            }
            continue;
        }
        u.schedule[At(first)].hours = 0;
        // Copies from front to back, so each target lies at or before its source and no row is
        // overwritten before it has been moved. The time index is renumbered from 0.
        for (int r = first; r < u.scheduleRowCount; ++r) {
            u.schedule[At(r - first)] = u.schedule[At(r)];
            u.schedule[At(r - first)].timeIndex = static_cast<float>(r - first);
        }
        // The rows left behind the new end still exist but are outside the count, so the writer
        // and the next shift do not see them.
        u.scheduleRowCount -= first;
    }
    return 0;
}

// Stores what the arrays hold, with stage and ID counted from 1, to match ReadDistributionTables.
// With 2 stages of 4 values the unit gets 8 rows.
void UserStub::WriteDistributionTables(WorksId works, RunId run)
{
    SQLite::Database& db = services_.worksDatabase();
    for (const auto& unit : units_.Units()) {
        DeleteUnitRows(db, "UserDistribution", works, run, unit->id);
        SQLite::Statement insert(db, "INSERT INTO UserDistribution (WorksID, RunID, UserID, Stage, ID, Value) "
                                     "VALUES (?, ?, ?, ?, ?, ?)");
        for (std::size_t s = 0; s < unit->distributionValues.size(); ++s)
            for (std::size_t j = 0; j < unit->distributionValues[s].size(); ++j) {
                insert.bind(1, works);
                insert.bind(2, run);
                insert.bind(3, unit->id);
                insert.bind(4, static_cast<int>(s + 1));
                insert.bind(5, static_cast<int>(j + 1));
                insert.bind(6, static_cast<double>(unit->distributionValues[s][j]));
                insert.exec();
                insert.reset();
            }
    }
}

void UserStub::WriteRecycleTables(WorksId works, RunId run)
{
    SQLite::Database& db = services_.worksDatabase();
    for (const auto& unit : units_.Units()) {
        DeleteUnitRows(db, "UserRecycles", works, run, unit->id);
        SQLite::Statement insert(db, "INSERT INTO UserRecycles (WorksID, RunID, UserID, Recycle, FromStage, ToStage, "
                                     "StageFlow) VALUES (?, ?, ?, ?, ?, ?, ?)");
        // Bounded by both the recycle count and the array, so entries beyond the count are not
        // saved even if the array still holds them.
        for (int r = 1; r <= unit->numberOfRecycles && At(r) <= unit->recycles.size(); ++r) {
            const auto& rec = unit->recycles[At(r - 1)];
            insert.bind(1, works);
            insert.bind(2, run);
            insert.bind(3, unit->id);
            insert.bind(4, r);
            insert.bind(5, rec.fromStage);
            insert.bind(6, rec.toStage);
            insert.bind(7, static_cast<double>(rec.stageFlow));
            insert.exec();
            insert.reset();
        }
    }
}

// Writes one table row per schedule row and column, with the hours repeated in each: 3 rows of 4
// columns give 12. A unit with no operation columns stores nothing, and its schedule is read back
// as empty.
void UserStub::WriteOperationTables(WorksId works, RunId run)
{
    SQLite::Database& db = services_.worksDatabase();
    for (const auto& unit : units_.Units()) {
        DeleteUnitRows(db, "UserOperation", works, run, unit->id);
        SQLite::Statement insert(db, "INSERT INTO UserOperation (WorksID, RunID, UserID, TimeIndex, Hours, ID, Value) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)");
        for (int r = 0; r < unit->scheduleRowCount && At(r) < unit->schedule.size(); ++r) {
            const auto& row = unit->schedule[At(r)];
            for (int c = 1; c <= unit->operationColumnCount && At(c) <= row.values.size(); ++c) {
                insert.bind(1, works);
                insert.bind(2, run);
                insert.bind(3, unit->id);
                // The loop position is stored, not the row's own time index, so the saved indices
                // run from 0 without gaps.
                insert.bind(4, static_cast<double>(r));
                insert.bind(5, static_cast<double>(row.hours));
                insert.bind(6, c);
                insert.bind(7, static_cast<double>(row.values[At(c - 1)]));
                insert.exec();
                insert.reset();
            }
        }
    }
}

// Stores the start and the end value of each state as separate rows, told apart by StartEndRun.
// With 2 stages and 10 states that makes 40 rows.
void UserStub::WriteInitialTables(WorksId works, RunId run)
{
    SQLite::Database& db = services_.worksDatabase();
    for (const auto& unit : units_.Units()) {
        DeleteUnitRows(db, "UserInitial", works, run, unit->id);
        SQLite::Statement insert(db, "INSERT INTO UserInitial (WorksID, RunID, UserID, Stage, StartEndRun, ID, Value) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)");
        // The definition's state count limits the rows, so places beyond it in the stage arrays
        // are not saved.
        const auto states = At(unit->definition.stateCount);
        for (std::size_t s = 0; s < unit->stateValues.size(); ++s)
            for (int column = 0; column < 2; ++column)
                for (std::size_t j = 0; j < states && j < unit->stateValues[s].size(); ++j) {
                    insert.bind(1, works);
                    insert.bind(2, run);
                    insert.bind(3, unit->id);
                    insert.bind(4, static_cast<int>(s + 1));
                    insert.bind(5, column);
                    insert.bind(6, static_cast<int>(j + 1));
                    insert.bind(7, static_cast<double>(unit->stateValues[s][j][At(column)]));
                    insert.exec();
                    insert.reset();
                }
    }
}

// The definition's counts, not the list lengths, say how many values belong to the model; longer
// lists are cut and shorter ones are written as far as they go.
void UserStub::WriteCalibSwgTables(WorksId works, RunId run)
{
    SQLite::Database& db = services_.worksDatabase();
    for (const auto& unit : units_.Units()) {
        const auto& d = unit->definition;
        WriteValueList(db, "UserCalibSwg", works, run, unit->id, unit->kineticsCalibration, d.kineticsCount);
        WriteValueList(db, "UserCalibStoic", works, run, unit->id, unit->stoichiometry, d.stoichiometryCount);
        WriteValueList(db, "UserCalibSwitches", works, run, unit->id, unit->switchingParameters, d.switchingCount);
    }
}

void UserStub::WriteCalibUnitTables(WorksId works, RunId run)
{
    SQLite::Database& db = services_.worksDatabase();
    for (const auto& unit : units_.Units()) {
        std::vector<float> values = unit->unitSpecification;
        values.resize(std::max<std::size_t>(values.size(), 2), 0.0f);
        // The counts in force replace the first two places of the copy, since the list may still
        // hold the figures as typed. An entry of 3.7 stages that was cut to 3 is saved as 3.
        values[0] = unit->numberOfStages;
        values[1] = unit->numberOfRecycles;
        WriteValueList(db, "UserCalibUnit", works, run, unit->id, values, static_cast<int>(values.size()));
    }
}

// Removes the works' rows for all runs and units, then its row set in the User table, which has no
// run column and is therefore not in the run table list. The units in memory stay.
void UserStub::DeleteWorksData(WorksId works)
{
    SQLite::Database& db = services_.worksDatabase();
    for (const char* table : kRunTables) {
        SQLite::Statement del(db, std::string("DELETE FROM ") + table + " WHERE WorksID = ?");
        del.bind(1, works);
        del.exec();
    }
    SQLite::Statement del(db, "DELETE FROM User WHERE WorksID = ?");
    del.bind(1, works);
    del.exec();
}

// Clears one run from the eight run tables for all units of the works, including units that are no
// longer in the collection. The User rows are kept, as they belong to the works and not to a run.
void UserStub::DeleteRunData(WorksId works, RunId run)
{
    SQLite::Database& db = services_.worksDatabase();
    for (const char* table : kRunTables) {
        SQLite::Statement del(db, std::string("DELETE FROM ") + table + " WHERE WorksID = ? AND RunID = ?");
        del.bind(1, works);
        del.bind(2, run);
        del.exec();
    }
}

}  // namespace velda::frontend
