#include "run/run_table.h"

#include "dialogs/dialog_dates.h"
#include "run/write_scope.h"
#include "shell/velda_error.h"
#include "units/framework/table_columns.h"

#include <SQLiteCpp/Statement.h>

#include <limits>

namespace velda::frontend {

namespace {

constexpr std::string_view StoredDateFormat = "yyyy-mm-dd hh:nn:ss";

// The columns in the writer's order.
constexpr const char* InsertRun =
    "INSERT INTO \"Run\" (\"WorksID\", \"ID\", \"Name\", \"StartTime\", \"EndTime\", \"InputTimestep\", "
    "\"OutputTimestep\", \"NumberOfTimesteps\", \"Finished\", \"IntegrationMethod\", \"RelativeTolerance\", "
    "\"AbsoluteTolerance\", \"MaxStepLength\", \"MinStepLength\", \"RecycleCalculation\", "
    "\"ConvergenceTolerance\", \"NumberOfIterations\", \"AmbientTemperature\", \"BODOfVolatileSolids\", "
    "\"BODOfBiomass\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

void ReadDate(const RowReader& row, std::string_view column, DateTimeSerial& target)
{
    std::string text;
    if (!row.Read(column, text))
        return;
    const std::optional<DateTimeSerial> serial = RunDateFromText(text);
    if (!serial)
        throw VeldaError(error_numbers::TypeMismatch,
                         "Run column " + std::string(column) + " holds no date: \"" + text + "\"");
    target = *serial;
}

}  // namespace

std::string RunDateText(DateTimeSerial serial) { return FormatDateSerial(serial, StoredDateFormat); }

std::optional<DateTimeSerial> RunDateFromText(std::string_view text) { return ParseDateText(text, StoredDateFormat); }

RunId NextFreeRunId(SQLite::Database& db, WorksId worksId)
{
    int n = 1;
    try {
        SQLite::Statement ids(db, "SELECT \"ID\" FROM \"Run\" WHERE \"WorksID\" = ? ORDER BY \"ID\" ASC");
        ids.bind(1, worksId);
        while (ids.executeStep()) {
            if (ids.getColumn(0).getInt() != n)
                break;
            ++n;
        }
    } catch (const SQLite::Exception& e) {
        throw VeldaError(error_numbers::DatabaseOperation, std::string("Unable to find a free run ID: ") + e.what(),
                         "NextFreeRunId");
    }
    if (n > std::numeric_limits<RunId>::max())
        throw VeldaError(error_numbers::DatabaseOperation, "Unable to find a free run ID: every ID is in use",
                         "NextFreeRunId");
    return static_cast<RunId>(n);
}

bool RunNameTaken(SQLite::Database& db, WorksId worksId, const std::string& name)
{
    try {
        SQLite::Statement query(db, "SELECT 1 FROM \"Run\" WHERE \"WorksID\" = ? AND \"Name\" = ? LIMIT 1");
        query.bind(1, worksId);
        query.bind(2, name);
        return query.executeStep();
    } catch (const SQLite::Exception& e) {
        throw VeldaError(error_numbers::DatabaseOperation, std::string("Unable to read the runs' names: ") + e.what(),
                         "RunNameTaken");
    }
}

bool ReadRunRow(SQLite::Database& db, WorksId worksId, RunId runId, CurrentRun& run)
{
    SQLite::Statement query(db, "SELECT * FROM \"Run\" WHERE \"WorksID\" = ? AND \"ID\" = ?");
    query.bind(1, worksId);
    query.bind(2, runId);
    if (!query.executeStep())
        return false;
    const RowReader row(query);
    run.ID = runId;
    row.Read("Name", run.Name);
    ReadDate(row, "StartTime", run.StartTime);
    ReadDate(row, "EndTime", run.EndTime);
    row.Read("InputTimestep", run.InputTimestep);
    row.Read("OutputTimestep", run.OutputTimestep);
    row.Read("NumberOfTimesteps", run.NumberOfTimesteps);
    row.Read("Finished", run.Finished);
    row.Read("IntegrationMethod", run.IntegrationMethod);
    row.Read("RelativeTolerance", run.RelativeTolerance);
    row.Read("AbsoluteTolerance", run.AbsoluteTolerance);
    if (row.HasValue("MaxStepLength")) {
        row.Read("MaxStepLength", run.MaxStepLength);
        row.Read("MinStepLength", run.MinStepLength);
    } else {
        run.MaxStepLength = DefaultMaxStepLength;
        run.MinStepLength = DefaultMinStepLength;
    }
    row.Read("RecycleCalculation", run.RecycleCalculation);
    row.Read("ConvergenceTolerance", run.ConvergenceTolerance);
    row.Read("NumberOfIterations", run.NumberOfIterations);
    row.Read("AmbientTemperature", run.AmbientTemperature);
    row.Read("BODOfVolatileSolids", run.BODOfVolatileSolids);
    row.Read("BODOfBiomass", run.BODOfBiomass);
    run.EndHours = HoursBetween(run.StartTime, run.EndTime);
    return true;
}

void WriteRunRow(SQLite::Database& db, WorksId worksId, const CurrentRun& run)
{
    WriteScope scope(db, "WriteRunRow");
    SQLite::Statement remove(db, "DELETE FROM \"Run\" WHERE \"WorksID\" = ? AND \"ID\" = ?");
    remove.bind(1, worksId);
    remove.bind(2, run.ID);
    remove.exec();

    SQLite::Statement insert(db, InsertRun);
    int p = 0;
    insert.bind(++p, worksId);
    insert.bind(++p, run.ID);
    insert.bind(++p, run.Name);
    insert.bind(++p, RunDateText(run.StartTime));
    insert.bind(++p, RunDateText(run.EndTime));
    insert.bind(++p, run.InputTimestep);
    insert.bind(++p, run.OutputTimestep);
    insert.bind(++p, run.NumberOfTimesteps);
    insert.bind(++p, run.Finished != FlagFalse ? FlagTrue : FlagFalse);
    insert.bind(++p, run.IntegrationMethod);
    insert.bind(++p, static_cast<double>(run.RelativeTolerance));
    insert.bind(++p, static_cast<double>(run.AbsoluteTolerance));
    insert.bind(++p, static_cast<double>(run.MaxStepLength));
    insert.bind(++p, static_cast<double>(run.MinStepLength));
    insert.bind(++p, run.RecycleCalculation);
    insert.bind(++p, static_cast<double>(run.ConvergenceTolerance));
    insert.bind(++p, run.NumberOfIterations);
    insert.bind(++p, static_cast<double>(run.AmbientTemperature));
    insert.bind(++p, static_cast<double>(run.BODOfVolatileSolids));
    insert.bind(++p, static_cast<double>(run.BODOfBiomass));
    insert.exec();
    scope.Commit();
}

void DeleteRunRow(SQLite::Database& db, WorksId worksId, RunId runId)
{
    WriteScope scope(db, "DeleteRunRow");
    SQLite::Statement remove(db, "DELETE FROM \"Run\" WHERE \"WorksID\" = ? AND \"ID\" = ?");
    remove.bind(1, worksId);
    remove.bind(2, runId);
    remove.exec();
    scope.Commit();
}

}  // namespace velda::frontend
