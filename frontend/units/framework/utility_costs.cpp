/*
 * Keeps one run's electricity and gas tariffs in memory, moves them to and from the "Electricity
 * Costs" table, and lets the user edit them as a grid of text. The column lists pair each column
 * name with a member of UtilityTariffs, and the same lists drive the CREATE, SELECT and INSERT
 * statements. ReadData fills fields, the gas cost methods and the grid work from fields, and
 * WriteData stores them under a works and run id. Edit changes only the values in memory, so they
 * reach the table when WriteData is next called. AttachTariffs connects reading, writing and
 * deleting to the unit registry.
 */
#include "units/framework/utility_costs.h"

#include "units/framework/unit_registry.h"
#include "works/write_scope.h"

#include <SQLiteCpp/Statement.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <locale>
#include <set>
#include <sstream>
#include <stdexcept>

namespace velda::frontend {

namespace {

using T = UtilityTariffs;

// Pairs a column with the member that holds it, so one loop can read or write any UtilityTariffs
// through read.*c.field.
struct IntColumn {
    const char* name;
    std::int32_t T::*field;
};
struct DoubleColumn {
    const char* name;
    double T::*field;
};

// The stored fields, in the table's order.
constexpr IntColumn IntColumns[] = {
    {"WinterStart", &T::WinterStart},           {"SummerStart", &T::SummerStart},
    {"NightStartWinter", &T::NightStartWinter}, {"NightStartSummer", &T::NightStartSummer},
    {"DayStartWinter", &T::DayStartWinter},     {"DayStartSummer", &T::DayStartSummer},
    {"WinterPeakStart", &T::WinterPeakStart},   {"SummerPeakStart", &T::SummerPeakStart},
    {"WinterPeakEnd", &T::WinterPeakEnd},       {"SummerPeakEnd", &T::SummerPeakEnd},
};
// Kept beside the others so that the months of the peak survive a reopen.
constexpr IntColumn MonthColumns[] = {
    {"WinterMonthPeakStart", &T::WinterMonthPeakStart},
    {"SummerMonthPeakStart", &T::SummerMonthPeakStart},
    {"WinterMonthPeakEnd", &T::WinterMonthPeakEnd},
    {"SummerMonthPeakEnd", &T::SummerMonthPeakEnd},
};
// EnsureTable adds only missing month columns to an existing table, while ReadData insists on
// every name listed here. A name added to this list therefore makes older tables unreadable unless
// EnsureTable learns to add it too.
constexpr DoubleColumn DoubleColumns[] = {
    {"ContractedPower", &T::ContractedPower},
    {"AvailabilityCharge", &T::AvailabilityCharge},
    {"ExcessCapacityCharge", &T::ExcessCapacityCharge},
    {"WinterNight", &T::WinterNight},
    {"SummerNight", &T::SummerNight},
    {"WinterPeak", &T::WinterPeak},
    {"SummerPeak", &T::SummerPeak},
    {"WinterOther", &T::WinterOther},
    {"SummerOther", &T::SummerOther},
    {"WinterWeekend", &T::WinterWeekend},
    {"SummerWeekend", &T::SummerWeekend},
    {"FossilFuelLevyWinter", &T::FossilFuelLevyWinter},
    {"FossilFuelLevySummer", &T::FossilFuelLevySummer},
    {"ClimateChangeLevyWinter", &T::ClimateChangeLevyWinter},
    {"ClimateChangeLevySummer", &T::ClimateChangeLevySummer},
    {"FeedInTariffWinter", &T::FeedInTariffWinter},
    {"FeedInTariffSummer", &T::FeedInTariffSummer},
    {"GasWinter", &T::GasWinter},
    {"GasSummer", &T::GasSummer},
    {"CV", &T::CV},
};

// The double quotes belong to the SQL, because the name contains a space. HasTable binds the bare
// name instead, since sqlite_master stores it without quotes.
constexpr const char* Table = "\"Electricity Costs\"";

std::string Quoted(const char* name) { return std::string("\"") + name + "\""; }

bool HasTable(SQLite::Database& db)
{
    // The count yields one row even when nothing matches, so a missing table gives 0 rather than
    // no result.
    SQLite::Statement q(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?");
    q.bind(1, "Electricity Costs");
    return q.executeStep() && q.getColumn(0).getInt() > 0;
}

std::set<std::string> ColumnNames(SQLite::Database& db)
{
    std::set<std::string> names;
    SQLite::Statement q(db, "PRAGMA table_info(\"Electricity Costs\")");
    // In each table_info row, column 0 is the position and column 1 the name.
    while (q.executeStep())
        names.insert(q.getColumn(1).getString());
    return names;
}

// The table as the template makes it, for a works made before it was kept.
void EnsureTable(SQLite::Database& db)
{
    if (!HasTable(db)) {
        std::string sql = std::string("CREATE TABLE ") + Table +
                          " (\"WorksID\" INTEGER NOT NULL, \"RunID\" INTEGER NOT NULL, \"CurrencyUnit\" TEXT";
        for (const IntColumn& c : IntColumns)
            sql += ", " + Quoted(c.name) + " INTEGER";
        for (const DoubleColumn& c : DoubleColumns)
            sql += ", " + Quoted(c.name) + " REAL";
        for (const IntColumn& c : MonthColumns)
            sql += ", " + Quoted(c.name) + " INTEGER";
        sql += ", PRIMARY KEY (\"WorksID\", \"RunID\"))";
        db.exec(sql);
        return;
    }
    // SQLite refuses to add a column that already exists, so the present names are checked first.
    // Rows already in the table get NULL in an added column, which ReadData allows for.
    const std::set<std::string> names = ColumnNames(db);
    for (const IntColumn& c : MonthColumns)
        if (names.count(c.name) == 0)
            db.exec(std::string("ALTER TABLE ") + Table + " ADD COLUMN " + Quoted(c.name) + " INTEGER");
}

// Strips spaces and tabs from both ends. Text made only of them gives an empty string, which
// Number then refuses.
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Turns a cell into a finite number, or nothing if any part of it fails to parse. The decimal sign
// is a point whatever the locale: "1.5" is taken, but "1,5" stops at the comma and is refused.
std::optional<double> Number(const std::string& cell)
{
    const std::string text = Trimmed(cell);
    if (text.empty())
        return std::nullopt;
    const char* begin = text.data();
    // from_chars does not accept a leading plus sign, so it is stepped over.
    if (*begin == '+')
        ++begin;
    double value = 0;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    // from_chars also parses "inf" and "nan", hence the isfinite test. Comparing end with the end
    // of the text rejects trailing characters, as in "12h".
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Accepts a fraction and rounds it to the nearest whole number, halves away from zero: "6.4" gives
// 6 and "6.5" gives 7. The range is tested before rounding so that the result fits in 32 bits.
std::optional<std::int32_t> Whole(const std::string& cell)
{
    const std::optional<double> value = Number(cell);
    if (!value || *value < -2147483648.0 || *value > 2147483647.0)
        return std::nullopt;
    return static_cast<std::int32_t>(std::lround(*value));
}

// Writes the shortest text that parses back to the same double, so a cell opened and accepted
// unedited does not change its value. That text is at most 24 characters, within the buffer.
std::string Text(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// A grid row: its label and the fields of its one or two cells.
struct GridRow {
    const char* label;
    std::int32_t T::*winterInt = nullptr;
    std::int32_t T::*summerInt = nullptr;
    double T::*winter = nullptr;
    double T::*summer = nullptr;
};

// The order here is the order of the grid, and row 0 is handled apart because its value is text.
// Every later row needs either both integer members or at least the winter double, since EditGrid
// and AcceptEdit use them without a further test. TariffRows must equal the number of entries: a
// larger value would leave rows with null members at the end.
const GridRow Rows[TariffRows] = {
    {"Currency unit (CU)"},
    {"Start month", &T::WinterStart, &T::SummerStart},
    {"Night start", &T::NightStartWinter, &T::NightStartSummer},
    {"Day start", &T::DayStartWinter, &T::DayStartSummer},
    {"Peak hours start at month", &T::WinterMonthPeakStart, &T::SummerMonthPeakStart},
    {"Peak hours end at month", &T::WinterMonthPeakEnd, &T::SummerMonthPeakEnd},
    {"Peak start", &T::WinterPeakStart, &T::SummerPeakStart},
    {"Peak end", &T::WinterPeakEnd, &T::SummerPeakEnd},
    {"Contracted demand (kW)", nullptr, nullptr, &T::ContractedPower},
    {"Availability charge (CU/kW-month)", nullptr, nullptr, &T::AvailabilityCharge},
    {"Excess demand charge (CU/kW-month)", nullptr, nullptr, &T::ExcessCapacityCharge},
    {"Night charge (CU/kWh)", nullptr, nullptr, &T::WinterNight, &T::SummerNight},
    {"Peak charge (CU/kWh)", nullptr, nullptr, &T::WinterPeak, &T::SummerPeak},
    {"Weekend charge (CU/kWh)", nullptr, nullptr, &T::WinterWeekend, &T::SummerWeekend},
    {"Other time charge (CU/kWH)", nullptr, nullptr, &T::WinterOther, &T::SummerOther},
    {"Fossil fuel levy (CU/kWh)", nullptr, nullptr, &T::FossilFuelLevyWinter, &T::FossilFuelLevySummer},
    {"Climate change levy (CU/kWh)", nullptr, nullptr, &T::ClimateChangeLevyWinter, &T::ClimateChangeLevySummer},
    {"Feed-in tariff (CU/kWh)", nullptr, nullptr, &T::FeedInTariffWinter, &T::FeedInTariffSummer},
    {"Gas price (CU/GJ)", nullptr, nullptr, &T::GasWinter, &T::GasSummer},
    {"Calorific value (MJ/m\xC2\xB3)", nullptr, nullptr, &T::CV},
};

}  // namespace

std::string UtilityTariffs::SystemCurrencyUnit()
{
    try {
        // The empty name selects the user's own locale. The constructor throws if the system does
        // not support it, and the caller then gets an empty unit.
        const std::locale system("");
        const auto& money = std::use_facet<std::moneypunct<char>>(system);
        return Trimmed(money.curr_symbol());
    } catch (const std::exception&) {
        return {};
    }
}

// The function is kept and called anew by each operation, so no database reference is held between
// calls.
UtilityCosts::UtilityCosts(std::function<SQLite::Database&()> worksDatabase) : worksDatabase_(std::move(worksDatabase))
{
}

// Replaces fields with the stored row. A missing table or row is no failure: fields then take the
// values of a new UtilityTariffs. An exception has the same effect on fields but is also passed to
// readFailed.
void UtilityCosts::ReadData(WorksId works, RunId run)
{
    // Filled separately and copied to fields at the end, so a failure halfway leaves no mixture of
    // old and new values.
    UtilityTariffs read;
    try {
        SQLite::Database& db = worksDatabase_();
        if (HasTable(db)) {
            const std::set<std::string> names = ColumnNames(db);
            // A quoted name that is not a column would read as its own text, so every one is checked.
            auto need = [&names](const char* name) {
                if (names.count(name) == 0)
                    throw std::runtime_error(std::string("The table \"Electricity Costs\" has no column ") + name);
            };
            need("CurrencyUnit");
            for (const IntColumn& c : IntColumns)
                need(c.name);
            for (const DoubleColumn& c : DoubleColumns)
                need(c.name);
            std::string sql = "SELECT \"CurrencyUnit\"";
            for (const IntColumn& c : IntColumns)
                sql += ", " + Quoted(c.name);
            for (const DoubleColumn& c : DoubleColumns)
                sql += ", " + Quoted(c.name);
            // Remembers which month columns were selected, in order, because an older table may
            // lack some and the result positions must still match.
            std::vector<const IntColumn*> months;
            for (const IntColumn& c : MonthColumns)
                if (names.count(c.name) != 0) {
                    sql += ", " + Quoted(c.name);
                    months.push_back(&c);
                }
            sql += std::string(" FROM ") + Table + " WHERE \"WorksID\" = ? AND \"RunID\" = ?";
            SQLite::Statement q(db, sql);
            q.bind(1, works);
            q.bind(2, run);
            if (q.executeStep()) {
                // Result columns count from 0 and must be taken in the order the SELECT named
                // them: currency, integers, doubles, then months.
                int i = 0;
                read.CurrencyUnit = q.getColumn(i++).getString();
                for (const IntColumn& c : IntColumns)
                    read.*c.field = q.getColumn(i++).getInt();
                for (const DoubleColumn& c : DoubleColumns)
                    read.*c.field = q.getColumn(i++).getDouble();
                for (const IntColumn* c : months) {
                    const SQLite::Column value = q.getColumn(i++);
                    // getInt would turn NULL into 0, which is no month. Skipping it keeps the
                    // value UtilityTariffs starts with.
                    if (!value.isNull())
                        read.*c->field = value.getInt();
                }
            }
        }
    } catch (const std::exception& error) {
        fields = UtilityTariffs{};
        readFailed(TariffsNotRead, error.what());
        return;
    }
    fields = read;
}

// Replaces the row for this works and run with the current fields. Unlike ReadData it catches
// nothing, so a database error reaches the caller.
void UtilityCosts::WriteData(WorksId works, RunId run)
{
    SQLite::Database& db = worksDatabase_();
    WriteScope scope(db, "velda_tariffs");
    EnsureTable(db);
    // The two ids form the primary key in a table made by EnsureTable, so the old row must go
    // before the insert or a second save would fail.
    SQLite::Statement remove(db, std::string("DELETE FROM ") + Table + " WHERE \"WorksID\" = ? AND \"RunID\" = ?");
    remove.bind(1, works);
    remove.bind(2, run);
    remove.exec();
    // Column names, question marks and the binds below run through the lists in the same order.
    // Changing one sequence alone would put values in the wrong columns.
    std::string columns = "\"WorksID\", \"RunID\", \"CurrencyUnit\"";
    std::string marks = "?, ?, ?";
    for (const IntColumn& c : IntColumns) {
        columns += ", " + Quoted(c.name);
        marks += ", ?";
    }
    for (const DoubleColumn& c : DoubleColumns) {
        columns += ", " + Quoted(c.name);
        marks += ", ?";
    }
    for (const IntColumn& c : MonthColumns) {
        columns += ", " + Quoted(c.name);
        marks += ", ?";
    }
    SQLite::Statement insert(db, std::string("INSERT INTO ") + Table + " (" + columns + ") VALUES (" + marks + ")");
    // Bind positions count from 1, unlike result columns.
    int i = 1;
    insert.bind(i++, works);
    insert.bind(i++, run);
    insert.bind(i++, fields.CurrencyUnit);
    for (const IntColumn& c : IntColumns)
        insert.bind(i++, fields.*c.field);
    for (const DoubleColumn& c : DoubleColumns)
        insert.bind(i++, fields.*c.field);
    for (const IntColumn& c : MonthColumns)
        insert.bind(i++, fields.*c.field);
    insert.exec();
    // Comes last, so an exception in any earlier step leaves the scope uncommitted.
    scope.Commit();
}

// Removes the rows of every run of the works and leaves fields alone. Without the table there is
// nothing to delete, and preparing the statement would throw.
void UtilityCosts::DeleteWorksData(WorksId works)
{
    SQLite::Database& db = worksDatabase_();
    if (!HasTable(db))
        return;
    SQLite::Statement remove(db, std::string("DELETE FROM ") + Table + " WHERE \"WorksID\" = ?");
    remove.bind(1, works);
    remove.exec();
}

void UtilityCosts::DeleteRunData(WorksId works, RunId run)
{
    SQLite::Database& db = worksDatabase_();
    if (!HasTable(db))
        return;
    SQLite::Statement remove(db, std::string("DELETE FROM ") + Table + " WHERE \"WorksID\" = ? AND \"RunID\" = ?");
    remove.bind(1, works);
    remove.bind(2, run);
    remove.exec();
}

// Each season runs from its start month up to, but not including, the other's start. With winter
// from 10 and summer from 4, months 4 to 9 are summer. With winter from 2 and summer from 8,
// summer wraps over the year end: 8 to 12 and 1. Equal start months make every month winter.
bool UtilityCosts::IsSummer(int month) const
{
    const int winter = fields.WinterStart;
    const int summer = fields.SummerStart;
    if (winter < summer)
        return month < winter || month >= summer;
    return summer <= month && month < winter;
}

// Gas is priced per thousand units of gasUsed: 5000 at a price of 8 costs 40.
double UtilityCosts::GasCostInMonth(double gasUsed, int month) const
{
    return gasUsed * (IsSummer(month) ? fields.GasSummer : fields.GasWinter) / 1000.0;
}

double UtilityCosts::GasCost(double gasUsed) const { return GasCostInMonth(gasUsed, simulatedMonth()); }

// Renders fields as text, one cell for a single value and two where winter and summer differ. The
// twoValues flag tells the window which rows have a summer cell.
TariffGrid UtilityCosts::EditGrid() const
{
    TariffGrid grid;
    for (int r = 0; r < TariffRows; ++r) {
        const GridRow& row = Rows[r];
        TariffRow& cells = grid[static_cast<std::size_t>(r)];
        cells.label = row.label;
        if (r == 0) {
            cells.winter = fields.CurrencyUnit;
        } else if (row.winterInt != nullptr) {
            cells.winter = std::to_string(fields.*row.winterInt);
            cells.summer = std::to_string(fields.*row.summerInt);
            cells.twoValues = true;
        } else {
            cells.winter = Text(fields.*row.winter);
            if (row.summer != nullptr) {
                cells.summer = Text(fields.*row.summer);
                cells.twoValues = true;
            }
        }
    }
    return grid;
}

// Parses the whole grid into a copy and stores it only if every cell is good, so a refusal leaves
// fields untouched. It stops at the first bad cell and returns its row counted from 1, with column
// 2 for winter and 3 for summer. A bad summer cell in "Night start", index 2 in Rows, gives row 3,
// column 3.
std::optional<TariffCell> UtilityCosts::AcceptEdit(const TariffGrid& grid)
{
    UtilityTariffs accepted = fields;
    // The currency unit is free text, so it is taken as typed.
    accepted.CurrencyUnit = grid[0].winter;
    for (int r = 1; r < TariffRows; ++r) {
        const GridRow& row = Rows[r];
        const TariffRow& cells = grid[static_cast<std::size_t>(r)];
        if (row.winterInt != nullptr) {
            const std::optional<std::int32_t> winter = Whole(cells.winter);
            if (!winter)
                return TariffCell{r + 1, 2};
            const std::optional<std::int32_t> summer = Whole(cells.summer);
            if (!summer)
                return TariffCell{r + 1, 3};
            accepted.*row.winterInt = *winter;
            accepted.*row.summerInt = *summer;
        } else {
            const std::optional<double> winter = Number(cells.winter);
            if (!winter)
                return TariffCell{r + 1, 2};
            accepted.*row.winter = *winter;
            if (row.summer != nullptr) {
                const std::optional<double> summer = Number(cells.summer);
                if (!summer)
                    return TariffCell{r + 1, 3};
                accepted.*row.summer = *summer;
            }
        }
    }
    fields = accepted;
    return std::nullopt;
}

// Returns true once a grid is accepted and false if the window is dismissed, in which case fields
// keep their earlier values.
bool UtilityCosts::Edit(const ShowWindow& window,
                        const std::function<void(MessageNumber, const std::string&)>& showMessage)
{
    // Built once, before the loop, so after a refusal the window gets the same grid again rather
    // than one made afresh from fields.
    TariffGrid grid = EditGrid();
    while (window(grid)) {
        const std::optional<TariffCell> refused = AcceptEdit(grid);
        if (!refused)
            return true;
        const std::string column = refused->column == 2 ? "Winter" : "Summer";
        // The row was counted from 1, so one is taken off to find its label.
        showMessage(TariffValueNotNumber, Rows[refused->row - 1].label + std::string(" (") + column + ")");
    }
    return false;
}

// The hooks hold tariffs by reference, so it must outlive every call made through the registry.
void AttachTariffs(UnitModuleRegistry& registry, UtilityCosts& tariffs)
{
    WorksWideData& hooks = registry.worksWide;
    hooks.readTariffs = [&tariffs](WorksId works, RunId run) { tariffs.ReadData(works, run); };
    hooks.writeTariffs = [&tariffs](WorksId works, RunId run) { tariffs.WriteData(works, run); };
    hooks.deleteTariffsRunData = [&tariffs](WorksId works, RunId run) { tariffs.DeleteRunData(works, run); };
    hooks.deleteTariffsWorksData = [&tariffs](WorksId works) { tariffs.DeleteWorksData(works); };
}

}  // namespace velda::frontend
