// The stream run tables: FlowstreamInitial (one row per stream, run and value
// set) and FlowstreamReport (one row per stream and run).

#include "run/stream_module.h"

#include "dialogs/dialog_item.h"
#include "run/write_scope.h"
#include "shell/velda_error.h"
#include "units/framework/table_columns.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <set>
#include <string>

namespace velda::frontend {

namespace {

// Failures of a single read, numbered as the message catalogue numbers them.
constexpr int Overflow = 6;
// A Null is told apart from a missing column, which is reported under the database operation
// number, and from text that is no number, which is a type mismatch.
constexpr int InvalidUseOfNull = 94;

// The determinands in the column order of both tables: the group that every
// row has, then the group that rows with a Null pH lack.
constexpr std::array<int, 23> FirstGroup = {1,  2,  3,  8,  9,  10, 12, 13, 4,  5,  6, 7,
                                            11, 20, 21, 18, 19, 22, 23, 16, 17, 14, 15};
// Together the two groups hold each number from 1 to 44 once. The order settles only where a
// column stands in the written row and which failed read is met first; the values themselves are
// kept under the determinand number. A number dropped from both groups would be neither read nor
// written.
constexpr std::array<int, 21> SecondGroup = {24, 25, 26, 28, 30, 31, 32, 33, 38, 29, 34,
                                             35, 36, 37, 39, 40, 41, 42, 43, 44, 27};

// The number is used as it stands, so the columns count from Ind1 and the loops that call this
// start at 1.
std::string IndColumn(int j) { return "Ind" + std::to_string(j); }
std::string AdmColumn(int j) { return "ADM" + std::to_string(j); }

// A failed read of a column that every row has.
struct ReadFailure {
    // Carries the number and text that ReadStreams hands to the message box when it catches the
    // failure.
    PendingError error;
};

// Reads the columns of the current row. Until the reader first reaches the
// optional compound and ADM columns, a column that is missing, Null or holds
// no number is a failure of the whole read; from then on such a column is
// skipped and keeps its value. The optional columns are always skipped so.
class ColumnReader {
public:
    // There is no way back to the strict state: a reader that has been here once stays lenient for
    // every later row it is given.
    void ReachOptionalColumns() noexcept { lenient_ = true; }

    void Read(const RowReader& row, std::string_view name, float& target) const
    {
        if (std::optional<double> value = Number(row, name, true))
            target = static_cast<float>(*value);
    }
    // The overload is picked by the type of the target field, so changing a field from float to a
    // 16-bit type also brings in the range check. A fraction is cut off toward zero: 2.7 is read
    // as 2 and -2.7 as -2.
    void Read(const RowReader& row, std::string_view name, std::int16_t& target) const
    {
        if (std::optional<double> value = Whole(row, name, true))
            target = static_cast<std::int16_t>(*value);
    }
    // A column that every row has is missing.
    void Missing(std::string_view name) const
    {
        // In the lenient state this returns without effect, and the caller's field keeps what it
        // held.
        Fail(true, error_numbers::DatabaseOperation, "Item not found in this collection: " + std::string(name));
    }
    void ReadOptional(const RowReader& row, std::string_view name, float& target) const
    {
        if (std::optional<double> value = Number(row, name, false))
            target = static_cast<float>(*value);
    }
    void ReadOptional(const RowReader& row, std::string_view name, std::int16_t& target) const
    {
        if (std::optional<double> value = Whole(row, name, false))
            target = static_cast<std::int16_t>(*value);
    }

private:
    // A number that a 16-bit field can hold.
    std::optional<double> Whole(const RowReader& row, std::string_view name, bool required) const
    {
        std::optional<double> value = Number(row, name, required);
        // The range is checked before the callers cast, because casting a double that does not fit
        // is undefined in C++. The test is written as a negation so that a NaN, for which both
        // comparisons are false, is refused too. 32767 passes; 32767.5 fails although its whole
        // part would fit.
        if (value && !(*value >= -32768.0 && *value <= 32767.0))
            return Fail(required, Overflow, "Overflow: " + std::string(name));
        return value;
    }

    // Gives the column as a number or goes through Fail, which either throws or returns nothing.
    // The kinds of content are tested before the conversion because SQLite itself would turn a
    // Null, or text without a leading number, into 0 and so hide a damaged row.
    std::optional<double> Number(const RowReader& row, std::string_view name, bool required) const
    {
        const std::optional<SQLite::Column> column = row.Find(name);
        if (!column)
            return Fail(required, error_numbers::DatabaseOperation,
                        "Item not found in this collection: " + std::string(name));
        if (column->isNull())
            return Fail(required, InvalidUseOfNull, "Invalid use of Null: " + std::string(name));
        if (column->isText()) {
            const std::string text = column->getString();
            if (!IsNumericText(text))
                return Fail(required, error_numbers::TypeMismatch, "Type mismatch: " + std::string(name));
            // Reached only once the whole text has passed as numeric.
            return LeadingNumber(text);
        }
        if (column->isBlob())
            return Fail(required, error_numbers::TypeMismatch, "Type mismatch: " + std::string(name));
        // What is left is integer or real storage, and both come out as a double.
        return column->getDouble();
    }

    // The one place that decides between stopping and skipping. It throws only for a required
    // column in the strict state; otherwise the empty result makes the Read methods leave their
    // target alone. Returning the optional lets callers write the failure as a single return
    // statement.
    std::optional<double> Fail(bool required, int number, std::string description) const
    {
        if (required && !lenient_)
            throw ReadFailure{PendingError{number, "FLOWSTRM", std::move(description), 0}};
        return std::nullopt;
    }

    bool lenient_ = false;
};

// A stored scale text: Null is unscaled; an old text in parentheses, such as
// "(x10)", loses them.
std::string ScaleFromStored(const SQLite::Column& column)
{
    // Null must be caught first, since it would otherwise come back as an empty text.
    if (column.isNull())
        return "x1";
    std::string text = column.getString();
    if (!text.empty() && text.front() == '(') {
        text.erase(0, 1);
        // The closing parenthesis and all after it go: "(x10)" becomes "x10)" and then "x10".
        // Without a closing one, "(x10" still gives "x10", and "()" leaves nothing and falls back
        // to "x1".
        if (const std::size_t close = text.find(')'); close != std::string::npos)
            text.erase(close);
        if (text.empty())
            text = "x1";
    }
    return text;
}

// Fills one value set from the current row. The pH column decides the path: Null means that the
// second group is not stored in this row and gets zeros, anything else means that the group is
// read. The required columns must all come before the switch to optional ones, or their failures
// would pass unnoticed.
void ReadValues(const RowReader& row, ColumnReader& reader, bool compoundsInUse, StreamValues& values)
{
    reader.Read(row, "Flow", values.Flow);
    reader.Read(row, "Temperature", values.Temperature);
    const std::optional<SQLite::Column> pH = row.Find("pH");
    // Only a column that exists and is Null takes this path. If pH is missing altogether, the
    // other branch is taken and the read of pH reports it.
    if (pH && pH->isNull()) {
        // A row of an older works without the later determinands.
        values.pH = 7;
        for (int k : SecondGroup)
            values.Component[k] = 0;
    } else {
        // Caught before the normal read so that such a row gets the neutral value 7 without
        // depending on how the reader takes the text. Its second group is still read as usual.
        if (pH && pH->isText() && pH->getString().find('#') != std::string::npos)
            values.pH = 7;  // a stored "not a number"
        else
            reader.Read(row, "pH", values.pH);
        for (int k : SecondGroup)
            reader.Read(row, DeterminandColumn(k), values.Component[k]);
    }
    for (int k : FirstGroup)
        reader.Read(row, DeterminandColumn(k), values.Component[k]);
    reader.ReachOptionalColumns();
    // With compounds not in use the Ind values are not touched and keep what they held before the
    // read.
    if (compoundsInUse)
        for (int j = 1; j <= CompoundCount; ++j)
            reader.ReadOptional(row, IndColumn(j), values.Ind[j]);
    for (int j = 1; j <= AdmCount; ++j)
        reader.ReadOptional(row, AdmColumn(j), values.ADM[j]);
}

// Fills a stream's report settings from the current row. It follows the same pH rule as
// ReadValues, but a Null pH sets the pH entry to 0, not 7, and ends the read early.
void ReadReport(const RowReader& row, ColumnReader& reader, bool compoundsInUse, bool suppressGraphs,
                StreamReportSettings& report)
{
    reader.Read(row, "Flow", report.Flow);
    reader.Read(row, "Temperature", report.Temperature);
    // The column is not even looked up here. The zero also keeps ReadStreams from opening a graph
    // for the stream.
    if (suppressGraphs)
        report.InSimGraph = 0;
    else
        reader.Read(row, "InSimGraph", report.InSimGraph);
    reader.Read(row, "Profile", report.Profile);
    reader.Read(row, "GraphFormView", report.GraphFormView);
    // The scale is text such as "x10", so it cannot go through the numeric reads and needs its own
    // check for a missing column.
    if (const std::optional<SQLite::Column> scale = row.Find("GraphFlowScaleFactor"))
        report.GraphFlowScaleFactor = ScaleFromStored(*scale);
    else
        reader.Missing("GraphFlowScaleFactor");
    reader.Read(row, "GraphMaxYScale", report.GraphMaxYScale);
    reader.Read(row, "GraphFormX", report.GraphFormX);
    reader.Read(row, "GraphFormY", report.GraphFormY);
    reader.Read(row, "GraphFormWidth", report.GraphFormWidth);
    reader.Read(row, "GraphFormHeight", report.GraphFormHeight);
    reader.Read(row, "GraphFormState", report.GraphFormState);
    // Stops at 6 because totals 7 and 8 have a rule of their own below.
    for (int t = 1; t <= 6; ++t)
        reader.Read(row, TotalsColumn(t), report.Totals[t]);
    // True when the column for total 7 exists but has no value; both totals are then 0, and the
    // column for total 8 is not looked at. If the column for total 7 is missing, the other branch
    // reports it as a failed read.
    if (!row.HasValue(TotalsColumn(7)) && row.Find(TotalsColumn(7))) {
        report.Totals[7] = 0;
        report.Totals[8] = 0;
    } else {
        reader.Read(row, TotalsColumn(7), report.Totals[7]);
        reader.Read(row, TotalsColumn(8), report.Totals[8]);
    }
    for (int k : FirstGroup)
        reader.Read(row, DeterminandColumn(k), report.Component[k]);
    if (!row.HasValue("pH") && row.Find("pH")) {
        report.pH = 0;
        for (int k : SecondGroup)
            report.Component[k] = 0;
        // Leaves before the optional columns, so the Ind and ADM settings keep their values and
        // this call does not make the reader lenient.
        return;
    }
    reader.Read(row, "pH", report.pH);
    for (int k : SecondGroup)
        reader.Read(row, DeterminandColumn(k), report.Component[k]);
    // Must stay below the last required column, for the same reason as in ReadValues.
    reader.ReachOptionalColumns();
    if (compoundsInUse)
        for (int j = 1; j <= CompoundCount; ++j)
            reader.ReadOptional(row, IndColumn(j), report.Ind[j]);
    for (int j = 1; j <= AdmCount; ++j)
        reader.ReadOptional(row, AdmColumn(j), report.ADM[j]);
}

// The names of a table's columns, in lower case.
std::set<std::string> ColumnNames(SQLite::Database& db, const std::string& table)
{
    std::set<std::string> names;
    SQLite::Statement info(db, "SELECT \"name\" FROM pragma_table_info(?)");
    info.bind(1, table);
    while (info.executeStep()) {
        std::string name = info.getColumn(0).getString();
        // SQLite compares column names without regard to case, so the set and the name looked up
        // in Has are both lowered. The characters go through unsigned char because tolower is
        // undefined for negative values.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        names.insert(name);
    }
    return names;
}

// The name is taken by value, so lowering it does not alter the caller's spelling.
bool Has(const std::set<std::string>& names, std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return names.count(name) != 0;
}

// One row being appended: the columns in the writer's order and their values.
// The optional columns are written only when the table has them.
template <class Source>
class RowWriter {
public:
    using Bind = std::function<void(SQLite::Statement&, int, const Source&)>;

    // The order of these calls is the order of the columns in the statement. Name and bind
    // function are added together, so that the same index in both vectors means the same column.
    void Column(std::string name, Bind bind)
    {
        names_.push_back(std::move(name));
        binds_.push_back(std::move(bind));
    }
    // Leaving the column out of the statement is what allows a table without it to be written;
    // naming an unknown column would make the whole insert fail to prepare.
    void OptionalColumn(const std::set<std::string>& present, std::string name, Bind bind)
    {
        if (Has(present, name))
            Column(std::move(name), std::move(bind));
    }
    // Call this once, after the last column has been added and before the first Write. The
    // statement text is fixed here, so a column added later would have a bind function but no
    // place in the statement.
    void Prepare(SQLite::Database& db, const std::string& table)
    {
        statement_.emplace(db, InsertStatement(table, names_));
    }
    void Write(const Source& source)
    {
        SQLite::Statement& insert = *statement_;
        // SQLite refuses new bindings on a statement that has been run and not reset. Clearing
        // them as well keeps a value of the previous row from slipping into this one.
        insert.reset();
        insert.clearBindings();
        // SQLite numbers parameters from 1, so the function at index 0 fills parameter 1.
        for (std::size_t i = 0; i < binds_.size(); ++i)
            binds_[i](insert, static_cast<int>(i + 1), source);
        insert.exec();
    }

private:
    std::vector<std::string> names_;
    std::vector<Bind> binds_;
    std::optional<SQLite::Statement> statement_;
};

// A value row: the stream's key and one of its value sets.
struct ValueRow {
    WorksId works;
    RunId run;
    std::int16_t id;
    std::int16_t set;
    // Borrowed, not owned: the stream's value set must outlive the Write call that uses the row.
    const StreamValues* values;
};

struct ReportRow {
    WorksId works;
    RunId run;
    std::int16_t id;
    const StreamReportSettings* report;
};

// Widening to double loses nothing: 0.1f is stored as about 0.100000001490116, and the cast back
// to float on reading gives the same 0.1f again.
void BindReal(SQLite::Statement& s, int p, float value) { s.bind(p, static_cast<double>(value)); }

}  // namespace

MessageNumber FLOWSTRM::ReadRunData(WorksId works, RunId run, bool suppressGraphs)
{
    return ReadStreams(works, run, suppressGraphs, false);
}

// Takes the run to start from, not the run being started. The report settings come from that
// source run too.
MessageNumber FLOWSTRM::ReadWarmStartData(WorksId works, RunId sourceRun, bool suppressGraphs)
{
    return ReadStreams(works, sourceRun, suppressGraphs, true);
}

// Reads each live stream's value rows and then its report row, straight into the stream. Values
// read before a failure stay in place, so after StreamRunDataNotRead the streams may hold a mix of
// old and new data. Success gives 0.
MessageNumber FLOWSTRM::ReadStreams(WorksId works, RunId run, bool suppressGraphs, bool warmStart)
{
    SQLite::Database& db = Wired(services_.worksDatabase, "worksDatabase")();
    const bool compoundsInUse = Wired(services_.compoundsInUse, "compoundsInUse")();
    const auto& showMessage = Wired(services_.showMessage, "showMessage");

    std::optional<SQLite::Statement> initial;
    std::optional<SQLite::Statement> report;
    try {
        // If a value set is stored twice, both rows are read in the order of their rowid and the
        // later one wins. For the report it is the first row that counts, since only one step is
        // made.
        initial.emplace(db, "SELECT * FROM \"FlowstreamInitial\" "
                            "WHERE \"WorksID\" = ? AND \"RunID\" = ? AND \"ID\" = ? ORDER BY \"StartEndRun\", rowid");
        report.emplace(db, "SELECT * FROM \"FlowstreamReport\" "
                           "WHERE \"WorksID\" = ? AND \"RunID\" = ? AND \"ID\" = ? ORDER BY rowid");
    } catch (const SQLite::Exception&) {
        // A statement that cannot be prepared, for instance because its table is missing, gives
        // the result without a message; failures further down show one first.
        return StreamRunDataNotRead;
    }

    // One reader serves all streams. Once a row has reached its optional columns, bad columns in
    // the rows and streams after it are skipped instead of ending the read.
    ColumnReader reader;
    try {
        for (int i = 1; i <= streams_.count(); ++i) {
            Flowstream& stream = streams_[i];
            if (!stream.Live())
                continue;

            // The statement is reused for each stream and has to be reset before it takes new
            // bindings.
            initial->reset();
            initial->bind(1, works);
            initial->bind(2, run);
            initial->bind(3, stream.ID());
            bool endValuesFound = false;
            while (initial->executeStep()) {
                const RowReader row(*initial);
                // A lenient reader may skip the column and leave this at -1, which matches neither
                // value set, so the row is then ignored.
                std::int16_t set = -1;
                reader.Read(row, "StartEndRun", set);
                if (warmStart) {
                    // The end of the source run is the start of the new one.
                    if (set != CurrentValues)
                        continue;
                    ReadValues(row, reader, compoundsInUse, stream.Values[InitialValues]);
                    endValuesFound = true;
                } else if (set == InitialValues || set == CurrentValues) {
                    ReadValues(row, reader, compoundsInUse, stream.Values[static_cast<std::size_t>(set)]);
                }
            }
            // Without end values there is nothing to start from: the user is told, the stream is
            // reset, and the read goes on with its report row.
            if (warmStart && !endValuesFound) {
                showMessage(StreamWarmStartRowMissing, nullptr);
                ResetStream(i);
            }

            report->reset();
            report->bind(1, works);
            report->bind(2, run);
            report->bind(3, stream.ID());
            // A stream without a report row keeps its present settings, and no graph is opened for
            // it.
            if (!report->executeStep())
                continue;
            ReadReport(RowReader(*report), reader, compoundsInUse, suppressGraphs, stream.Report);
            // The run is asked about only when the stream wants a graph; a finished run opens
            // none.
            if (stream.Report.InSimGraph != 0 && !Wired(services_.runFinished, "runFinished")())
                Wired(services_.openStreamGraph, "openStreamGraph")(i);
        }
    } catch (const ReadFailure& failure) {
        showMessage(failure.error.number, &failure.error);
        return StreamRunDataNotRead;
    } catch (const SQLite::Exception& e) {
        const PendingError error{error_numbers::DatabaseOperation, "FLOWSTRM", e.what(), 0};
        showMessage(error.number, &error);
        return StreamRunDataNotRead;
    }
    return 0;
}

void FLOWSTRM::WriteRunData(WorksId works, RunId run)
{
    SQLite::Database& db = Wired(services_.worksDatabase, "worksDatabase")();
    const bool compoundsInUse = Wired(services_.compoundsInUse, "compoundsInUse")();

    WriteScope scope(db, "WriteStreamRunData");
    // The old rows go first, so that writing a run again replaces them instead of leaving two rows
    // for each value set. This happens inside the scope above, and the delete opens a scope of its
    // own within it.
    DeleteRunData(works, run);

    const std::set<std::string> initialColumns = ColumnNames(db, "FlowstreamInitial");
    RowWriter<ValueRow> values;
    values.Column("WorksID", [](SQLite::Statement& s, int p, const ValueRow& r) { s.bind(p, r.works); });
    values.Column("RunID", [](SQLite::Statement& s, int p, const ValueRow& r) { s.bind(p, r.run); });
    values.Column("ID", [](SQLite::Statement& s, int p, const ValueRow& r) { s.bind(p, r.id); });
    values.Column("StartEndRun", [](SQLite::Statement& s, int p, const ValueRow& r) { s.bind(p, r.set); });
    values.Column("Flow", [](SQLite::Statement& s, int p, const ValueRow& r) { BindReal(s, p, r.values->Flow); });
    values.Column("Temperature",
                  [](SQLite::Statement& s, int p, const ValueRow& r) { BindReal(s, p, r.values->Temperature); });
    values.Column("pH", [](SQLite::Statement& s, int p, const ValueRow& r) { BindReal(s, p, r.values->pH); });
    // The number is captured by value because the bind functions run long after the loop that made
    // them has ended.
    auto component = [](int k) {
        return [k](SQLite::Statement& s, int p, const ValueRow& r) { BindReal(s, p, r.values->Component[k]); };
    };
    for (int k : FirstGroup)
        values.Column(std::string(DeterminandColumn(k)), component(k));
    for (int k : SecondGroup)
        values.Column(std::string(DeterminandColumn(k)), component(k));
    // When compounds are not in use their columns are left out of the insert, even if the table
    // has them, and SQLite fills them with the column default.
    if (compoundsInUse)
        for (int j = 1; j <= CompoundCount; ++j)
            values.OptionalColumn(initialColumns, IndColumn(j), [j](SQLite::Statement& s, int p, const ValueRow& r) {
                BindReal(s, p, r.values->Ind[j]);
            });
    for (int j = 1; j <= AdmCount; ++j)
        values.OptionalColumn(initialColumns, AdmColumn(j), [j](SQLite::Statement& s, int p, const ValueRow& r) {
            BindReal(s, p, r.values->ADM[j]);
        });
    values.Prepare(db, "FlowstreamInitial");

    const std::set<std::string> reportColumns = ColumnNames(db, "FlowstreamReport");
    RowWriter<ReportRow> reports;
    using S = SQLite::Statement;
    reports.Column("WorksID", [](S& s, int p, const ReportRow& r) { s.bind(p, r.works); });
    reports.Column("RunID", [](S& s, int p, const ReportRow& r) { s.bind(p, r.run); });
    reports.Column("ID", [](S& s, int p, const ReportRow& r) { s.bind(p, r.id); });
    reports.Column("Profile", [](S& s, int p, const ReportRow& r) { s.bind(p, r.report->Profile); });
    reports.Column("InSimGraph", [](S& s, int p, const ReportRow& r) { s.bind(p, r.report->InSimGraph); });
    reports.Column("GraphFormView", [](S& s, int p, const ReportRow& r) { s.bind(p, r.report->GraphFormView); });
    reports.Column("GraphFlowScaleFactor",
                   [](S& s, int p, const ReportRow& r) { s.bind(p, r.report->GraphFlowScaleFactor); });
    reports.Column("GraphMaxYScale", [](S& s, int p, const ReportRow& r) { s.bind(p, r.report->GraphMaxYScale); });
    reports.Column("GraphFormX", [](S& s, int p, const ReportRow& r) { BindReal(s, p, r.report->GraphFormX); });
    reports.Column("GraphFormY", [](S& s, int p, const ReportRow& r) { BindReal(s, p, r.report->GraphFormY); });
    reports.Column("GraphFormWidth", [](S& s, int p, const ReportRow& r) { BindReal(s, p, r.report->GraphFormWidth); });
    reports.Column("GraphFormHeight",
                   [](S& s, int p, const ReportRow& r) { BindReal(s, p, r.report->GraphFormHeight); });
    reports.Column("GraphFormState", [](S& s, int p, const ReportRow& r) { s.bind(p, r.report->GraphFormState); });
    reports.Column("Flow", [](S& s, int p, const ReportRow& r) { s.bind(p, r.report->Flow); });
    reports.Column("Temperature", [](S& s, int p, const ReportRow& r) { s.bind(p, r.report->Temperature); });
    for (int t = 1; t <= TotalsCount; ++t)
        reports.Column(std::string(TotalsColumn(t)),
                       [t](S& s, int p, const ReportRow& r) { s.bind(p, r.report->Totals[t]); });
    auto componentFlag = [](int k) {
        return [k](S& s, int p, const ReportRow& r) { s.bind(p, r.report->Component[k]); };
    };
    for (int k : FirstGroup)
        reports.Column(std::string(DeterminandColumn(k)), componentFlag(k));
    // In this table pH stands between the two groups, while the value table has it before both.
    // Name and value are added in one call, so the order cannot mix up the data.
    reports.Column("pH", [](S& s, int p, const ReportRow& r) { s.bind(p, r.report->pH); });
    for (int k : SecondGroup)
        reports.Column(std::string(DeterminandColumn(k)), componentFlag(k));
    if (compoundsInUse)
        for (int j = 1; j <= CompoundCount; ++j)
            reports.OptionalColumn(reportColumns, IndColumn(j),
                                   [j](S& s, int p, const ReportRow& r) { s.bind(p, r.report->Ind[j]); });
    for (int j = 1; j <= AdmCount; ++j)
        reports.OptionalColumn(reportColumns, AdmColumn(j),
                               [j](S& s, int p, const ReportRow& r) { s.bind(p, r.report->ADM[j]); });
    reports.Prepare(db, "FlowstreamReport");

    for (const Flowstream& stream : streams_) {
        if (!stream.Live())
            continue;
        // Two rows for each live stream. The row with the current values is the one a later warm
        // start from this run looks for.
        for (std::int16_t set : {std::int16_t{InitialValues}, std::int16_t{CurrentValues}})
            values.Write(ValueRow{works, run, stream.ID(), set, &stream.Values[static_cast<std::size_t>(set)]});
        reports.Write(ReportRow{works, run, stream.ID(), &stream.Report});
    }
    // Reached only when every row has been written; an exception on the way leaves the scope
    // without its commit.
    scope.Commit();
}

// Removes the rows of one run from both tables. WriteRunData relies on it before inserting, and a
// run without rows is no error.
void FLOWSTRM::DeleteRunData(WorksId works, RunId run)
{
    SQLite::Database& db = Wired(services_.worksDatabase, "worksDatabase")();
    WriteScope scope(db, "DeleteStreamRunData");
    for (const char* table : {"FlowstreamInitial", "FlowstreamReport"}) {
        // The values are bound in the order in which the columns are listed here.
        SQLite::Statement remove(db, DeleteStatement(table, {"WorksID", "RunID"}));
        remove.bind(1, works);
        remove.bind(2, run);
        remove.exec();
    }
    scope.Commit();
}

// Without a run in the condition, the rows of all runs of the works go from both tables.
void FLOWSTRM::DeleteWorksData(WorksId works)
{
    SQLite::Database& db = Wired(services_.worksDatabase, "worksDatabase")();
    WriteScope scope(db, "DeleteStreamWorksData");
    for (const char* table : {"FlowstreamInitial", "FlowstreamReport"}) {
        SQLite::Statement remove(db, DeleteStatement(table, {"WorksID"}));
        remove.bind(1, works);
        remove.exec();
    }
    scope.Commit();
}

}  // namespace velda::frontend
