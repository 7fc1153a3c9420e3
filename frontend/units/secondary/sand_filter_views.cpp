// The sand filter's grids, its part of the process report and its results
// lines: the operation schedule of its model, the bed deposits of model 2,
// and one line an interval of model 2's deposits (the file carries no stage
// number, as a one-stage filter's records are read back).

#include "units/secondary/sand_filter.h"

#include "units/framework/flow_element.h"

#include <algorithm>
#include <ostream>

namespace velda::frontend {

namespace {

using R = SANDRecord;
using Row = SandOperationRow;

constexpr MessageNumber CapturedOutsideRange = 12661;
constexpr std::int16_t OperationHelp = 4310;
constexpr std::int16_t InitialHelp = 4320;

// The schedule's values after Hours as the model's grid shows them.
std::vector<float Row::*> ScheduleValues(std::int16_t model)
{
    if (model == 2)
        return {&Row::Best, &Row::Worst, &Row::Foul, &Row::CycleTime, &Row::Flow, &Row::Time, &Row::Phase};
    return {&Row::Fraction, &Row::TSS};
}

// The description of the model's operation grid: 4301 for model 2, 4300 for the others.
std::int16_t OperationOwner(std::int16_t model) { return model == 2 ? 4301 : SandFilterType; }

constexpr std::int16_t DepositsOwner = 4302;
constexpr std::int16_t DepositsDialog = 20;

}  // namespace

int SAND::EditOperationGrid(SANDRecord& unit)
{
    if (unit.Model < 1 || unit.Model > 3)
        return 0;
    ScheduleGrid<Row> grid;
    grid.items = Items(OperationOwner(unit.Model), 10);
    grid.values = ScheduleValues(unit.Model);
    if (grid.items.size() < grid.values.size() + 1)
        return 0;
    grid.items.resize(grid.values.size() + 1);
    grid.capacity = R::OperationRows;
    grid.help = OperationHelp;
    grid.blanks.assign(grid.values.size(), 0.0f);
    // A captured share outside 0 to 1 while some flow goes to the backwash would
    // make the filtrate's particulates negative: the grid comes back as entered.
    if (unit.Model != 2) {
        grid.passes = [](const DialogValues& entry) {
            const double fraction = entry.size() > 1 ? entry[1].number() : 0;
            const double captured = entry.size() > 2 ? entry[2].number() : 0;
            return !(fraction > 0 && (captured < 0 || captured > 1));
        };
        grid.failed = CapturedOutsideRange;
    }
    return EditSchedule(unit.operation, grid, Services(), [this](MessageNumber n) { return ShowMessage(n); });
}

int SAND::EditBedDeposits(SANDRecord& unit)
{
    if (unit.Model != 2)
        return 0;
    DialogItems items = Items(DepositsOwner, DepositsDialog);
    if (items.size() < static_cast<std::size_t>(SandDepositValues))
        return 0;
    items.resize(SandDepositValues);
    SandStageState& bed = unit.stages.At(1, StartSlot);
    std::vector<std::string> titles = {"Bed deposit"};
    DialogTable table(1);
    for (int j = 0; j < SandDepositValues; ++j)
        table[0].emplace_back(bed.Value[static_cast<std::size_t>(j)]);
    if (Services().showGrid("Edit sand filter initial data", items, titles, table, InitialHelp, ReadOnlyRun()) != 1)
        return 0;
    for (std::size_t j = 0; j < static_cast<std::size_t>(SandDepositValues) && j < table[0].size(); ++j)
        bed.Value[j] = static_cast<float>(table[0][j].number());
    return FlagTrue;
}

std::vector<ReportSection> SAND::Report(SANDRecord& unit, std::int16_t code)
{
    auto dimensions = [&] {
        ReportSection s = DeclaredSection(UnitRole::EditStaticData, unit);
        if (s.values.size() >= 2)
            s.values[1] = DialogValue(ModelName(unit.Model));
        return s;
    };
    auto operation = [&] {
        ReportSection s;
        s.kind = ReportSection::Kind::Table;
        const std::vector<float Row::*> values = ScheduleValues(unit.Model);
        s.items = Items(OperationOwner(unit.Model), 10);
        s.items.resize(std::min(s.items.size(), values.size() + 1));
        s.columnTitles = ScheduleRowTitles(R::OperationRows);
        s.table.assign(values.size() + 1, DialogValues(R::OperationRows, DialogValue(std::string())));
        for (std::size_t r = 0; r < unit.operation.rows.size() && r < R::OperationRows; ++r) {
            const Row& row = unit.operation.rows[r];
            s.table[0][r] = DialogValue(row.Hours);
            for (std::size_t c = 0; c < values.size(); ++c)
                s.table[c + 1][r] = DialogValue(row.*values[c]);
        }
        return s;
    };
    auto contents = [&] {
        ReportSection s;
        s.kind = ReportSection::Kind::Table;
        if (unit.Model != 2)
            return s;
        s.items = Items(DepositsOwner, DepositsDialog);
        s.items.resize(std::min(s.items.size(), static_cast<std::size_t>(SandDepositValues)));
        s.columnTitles = {"Bed deposit"};
        const SandStageState& bed = unit.stages.At(1, StartSlot);
        for (int j = 0; j < SandDepositValues; ++j)
            s.table.push_back({DialogValue(bed.Value[static_cast<std::size_t>(j)])});
        return s;
    };
    std::vector<ReportSection> sections;
    switch (code) {
    case 10: sections = {dimensions(), operation()}; break;
    case 20: sections = {dimensions()}; break;
    case 30: sections = {operation()}; break;
    case 70:
        if (unit.Model == 2)
            sections = {contents()};
        break;
    case 90:
        if (unit.Model == 2)
            sections = {ResultsSection(unit)};
        break;
    default: break;
    }
    return sections;
}

MessageNumber SAND::WriteResultsLine(int slot)
{
    const int block = slot == StartSlot ? StartSlot : EndSlot;
    bool hoursRead = false;
    double hours = 0;
    for (SANDRecord& unit : Units()) {
        if (unit.ResultsFileNumber <= 0 || unit.IsDeleted() || unit.Model != 2)
            continue;
        if (!hoursRead) {
            hours = Services().elapsedHours();
            hoursRead = true;
        }
        std::ostream* out = Services().resultsFile(unit.ResultsFileNumber);
        if (out == nullptr) {
            ShowMessage(error_numbers::BadFileNameOrNumber);
            return error_numbers::BadFileNameOrNumber;
        }
        ResultsLine line;
        line.Double(hours);
        const SandStageState& bed = unit.stages.At(1, block);
        for (int j = 0; j < SandDepositValues; ++j)
            line.Single(bed.Value[static_cast<std::size_t>(j)]);
        *out << line.Text();
        out->flush();
        if (!*out)
            return error_numbers::DiskFull;  // the run names the file and why
    }
    return 0;
}

}  // namespace velda::frontend
