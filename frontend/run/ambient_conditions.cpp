#include "run/ambient_conditions.h"

#include "dialogs/dialog_dates.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace velda::frontend {

namespace {

constexpr AmbientRecord DefaultYear[AmbientDefaultRecords] = {
    {372, 2, 6, 77, 54, 4.5, 4.5},      {1080, 2, 7, 72, 40, 4.5, 4.5},     {1788, 3, 10, 64, 37, 6.4, 6.4},
    {2520, 6, 13, 56, 37, 9, 9},        {3252, 8, 17, 57, 46, 12.1, 12.1},  {3984, 12, 20, 58, 45, 15.3, 15.3},
    {4716, 14, 22, 59, 57, 17.2, 17.2}, {5460, 13, 21, 62, 59, 16.8, 16.8}, {6192, 11, 19, 65, 49, 15, 15},
    {6924, 8, 14, 70, 57, 11.6, 11.6},  {7656, 5, 10, 78, 64, 8, 8},        {8388, 4, 7, 81, 48, 6, 6},
};

// The table's value columns, in the order of the record's columns.
constexpr const char* ColumnNames[AmbientColumns] = {"ElapsedHours", "MinTemp",       "MaxTemp",      "RelHumidAM",
                                                     "RelHumidPM",   "GroundTempMin", "GroundTempMax"};

std::string Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::optional<double> Number(const std::string& cell)
{
    const std::string text = Trimmed(cell);
    if (text.empty())
        return std::nullopt;
    double value = 0;
    const char* begin = text.data();
    if (*begin == '+')
        ++begin;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string Text(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

double& AmbientRecord::Column(int c)
{
    switch (c) {
    case 1: return ElapsedHours;
    case 2: return MinTemp;
    case 3: return MaxTemp;
    case 4: return RelHumidAM;
    case 5: return RelHumidPM;
    case 6: return GroundTempMin;
    case 7: return GroundTempMax;
    default: throw std::out_of_range("an ambient record has seven columns");
    }
}

double AmbientRecord::Column(int c) const { return const_cast<AmbientRecord&>(*this).Column(c); }

const std::array<std::string, AmbientColumns>& AmbientHeadings()
{
    static const std::array<std::string, AmbientColumns> headings = {
        "Time (h)",  "Min temp (C)",        "Max temp (C)",       "RH AM (%)",
        "RH PM (%)", "Min ground temp (C)", "Max ground temp (C)"};
    return headings;
}

AmbientConditions::AmbientConditions(std::function<SQLite::Database&()> worksDatabase)
    : worksDatabase_(std::move(worksDatabase))
{
}

void AmbientConditions::SetDefaults() { records_.assign(std::begin(DefaultYear), std::end(DefaultYear)); }

void AmbientConditions::ReadRunData(WorksId works, RunId run)
{
    try {
        SQLite::Statement query(worksDatabase_(),
                                "SELECT \"ElapsedHours\", \"MinTemp\", \"MaxTemp\", \"RelHumidAM\", \"RelHumidPM\", "
                                "\"GroundTempMin\", \"GroundTempMax\" FROM \"Ambient Data\" "
                                "WHERE \"WorksID\" = ? AND \"RunID\" = ? ORDER BY \"ID\"");
        query.bind(1, works);
        query.bind(2, run);
        std::vector<AmbientRecord> read;
        while (query.executeStep()) {
            AmbientRecord record;
            for (int c = 1; c <= AmbientColumns; ++c)
                record.Column(c) = query.getColumn(c - 1).getDouble();
            read.push_back(record);
        }
        if (read.empty())
            SetDefaults();
        else
            records_ = std::move(read);
    } catch (const std::exception&) {
        SetDefaults();
    }
}

void AmbientConditions::WriteRunData(WorksId works, RunId run)
{
    try {
        SQLite::Database& db = worksDatabase_();
        SQLite::Statement remove(db, "DELETE FROM \"Ambient Data\" WHERE \"WorksID\" = ? AND \"RunID\" = ?");
        remove.bind(1, works);
        remove.bind(2, run);
        remove.exec();
        std::string sql = "INSERT INTO \"Ambient Data\" (\"WorksID\", \"RunID\", \"ID\"";
        for (const char* name : ColumnNames)
            sql += std::string(", \"") + name + "\"";
        sql += ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        SQLite::Statement insert(db, sql);
        for (std::size_t i = 0; i < records_.size(); ++i) {
            insert.reset();
            insert.bind(1, works);
            insert.bind(2, run);
            insert.bind(3, static_cast<std::int32_t>(i + 1));
            for (int c = 1; c <= AmbientColumns; ++c)
                insert.bind(3 + c, records_[i].Column(c));
            insert.exec();
        }
    } catch (const std::exception&) {
        // The table's writer reports nothing: what was written stays.
    }
}

void AmbientConditions::DeleteRunData(WorksId works, RunId run)
{
    SQLite::Statement remove(worksDatabase_(), "DELETE FROM \"Ambient Data\" WHERE \"WorksID\" = ? AND \"RunID\" = ?");
    remove.bind(1, works);
    remove.bind(2, run);
    remove.exec();
}

void AmbientConditions::DeleteWorksData(WorksId works)
{
    SQLite::Statement remove(worksDatabase_(), "DELETE FROM \"Ambient Data\" WHERE \"WorksID\" = ?");
    remove.bind(1, works);
    remove.exec();
}

AmbientGrid AmbientConditions::EditGrid()
{
    if (records_.empty())
        SetDefaults();
    AmbientGrid grid(records_.size());
    for (std::size_t i = 0; i < records_.size(); ++i)
        for (int c = 1; c <= AmbientColumns; ++c)
            grid[i][static_cast<std::size_t>(c - 1)] = Text(records_[i].Column(c));
    return grid;
}

MessageNumber AmbientConditions::AcceptEdit(const AmbientGrid& grid)
{
    std::size_t rows = 0;
    for (std::size_t i = 0; i < grid.size(); ++i)
        for (const std::string& cell : grid[i])
            if (!Trimmed(cell).empty())
                rows = i + 1;
    std::vector<AmbientRecord> accepted(rows);
    for (std::size_t i = 0; i < rows; ++i)
        for (int c = 1; c <= AmbientColumns; ++c) {
            const std::optional<double> value = Number(grid[i][static_cast<std::size_t>(c - 1)]);
            if (!value)
                return AmbientValueNotNumber;
            accepted[i].Column(c) = *value;
        }
    records_ = std::move(accepted);
    return 0;
}

bool AmbientConditions::Edit(const ShowWindow& window, const std::function<void(MessageNumber)>& showMessage)
{
    AmbientGrid grid = EditGrid();
    while (window(grid)) {
        const MessageNumber refused = AcceptEdit(grid);
        if (refused == 0)
            return true;
        showMessage(refused);
    }
    return false;
}

std::vector<double> AmbientConditions::EngineBlock(DateTimeSerial runStart) const
{
    const std::size_t n = records_.size();
    std::vector<double> block;
    block.reserve(3 + AmbientColumns * n);
    block.push_back(static_cast<double>(n));
    block.push_back(runStart);
    // The year of the start, as the dialogs show dates; 1 January 00:00 of it.
    const std::string year = FormatDateSerial(runStart, "yyyy");
    int y = 1899;
    std::from_chars(year.data(), year.data() + year.size(), y);
    block.push_back(DateSerial(y, 1, 1).value_or(0.0));
    for (int c = 1; c <= AmbientColumns; ++c)
        for (const AmbientRecord& record : records_)
            block.push_back(record.Column(c));
    return block;
}

void AmbientConditions::RegisterProcesses(EnginePass& pass, DateTimeSerial runStart)
{
    if (records_.empty())
        SetDefaults();
    EngineArrays& arrays = pass.arrays;
    const std::int32_t process = ++arrays.processCount;
    if (arrays.processTable.size() < static_cast<std::size_t>(process))
        arrays.processTable.resize(static_cast<std::size_t>(process));
    ProcessRecord& record = arrays.processTable[static_cast<std::size_t>(process - 1)];
    const std::int32_t operation = record.field(process_field::Operation);
    record = ProcessRecord{};
    record.field(process_field::Operation) = operation;
    record.field(process_field::ModelCode) = AmbientModelCode;
    const std::vector<double> block = EngineBlock(runStart);
    record.field(process_field::Parameters) = arrays.parameters.Append(block);
}

void AmbientConditions::PackOperation(EnginePass& pass) { PackUnitOperation(pass, {}); }

}  // namespace velda::frontend
