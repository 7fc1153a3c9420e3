// The rules that are the primary tank's own: its defaults, the determinand
// basis its model sets, the calibration shared with a master unit, the pre-run
// check, and the operation grid with its check of the times.

#include "units/primary/primary.h"

#include "units/framework/field_findings.h"
#include "units/framework/timed_grid_rows.h"
#include "shell/program_state.h"

namespace velda::frontend {

namespace {
constexpr MessageNumber InvalidSequence = 32200;
constexpr MessageNumber AreaNotPositive = 32728;
constexpr MessageNumber VolumeNotPositive = 32729;
constexpr MessageNumber StreamNotSet = 32730;
constexpr std::size_t OperationRows = 11;
}  // namespace

bool PRIMARY::Defaults(PRIMARYRecord& unit) const
{
    const bool oneStage = IsOneStagePrimary(unit.Model);
    PrimaryOperationRow first;
    if (oneStage) {
        // The one-stage models keep the dose they had.
        if (!unit.operation.rows.empty())
            first.Dose = unit.operation.rows.front().Dose;
        first.SludgePercTS = 0.7f;
    } else {
        first.SludgePercTS = 5;
        first.Dose = 0;
    }
    unit.operation.ResetTo(first);
    const float ambient = Services().ambientTemperature();
    for (int stage = 1; stage <= PRIMARYRecord::MaxStages; ++stage)
        for (int slot = StartSlot; slot <= EndSlot; ++slot) {
            PrimaryStageState& s = unit.stages.At(stage, slot);
            const auto values = s.Values;
            s = PrimaryStageState{};
            s.Temperature = ambient;
            // Values 73 to 112 (the industrial components and metals) stay as they were.
            std::copy(values.begin() + 72, values.end(), s.Values.begin() + 72);
        }
    unit.CalibSwgDefault = FlagTrue;
    unit.Report = ProcessResultsOption();
    unit.sewage = PrimarySewageCalibration{};
    if (oneStage)
        unit.sewage.SettlFractParticBOD = 0.65f;
    unit.CalibUnitDefault = FlagTrue;
    unit.process = PrimaryProcessCalibration{};
    return true;
}

// The works' determinand basis follows the model of the unit made, read or edited last.
void PRIMARY::TakeBasis(const PRIMARYRecord& unit) const
{
    ProgramState* state = Services().state;
    if (state == nullptr || unit.Model == 6)
        return;
    state->codModelsInUse = unit.Model != 1;
}

namespace {

void CopyCalibration(const PRIMARYRecord& from, PRIMARYRecord& to)
{
    to.sewage = from.sewage;
    to.process = from.process;
}

}  // namespace

void PRIMARY::PullMasterCalibration(PRIMARYRecord& unit) { PullFromMaster(unit, CopyCalibration); }

void PRIMARY::PushMasterCalibration(const PRIMARYRecord& unit) { PushToMaster(unit, CopyCalibration); }

namespace {

// A unit's first finding: the surface area a staged tank needs, then the volume and the streams.
const FieldRules<PRIMARYRecord>& PrimaryFieldRules()
{
    using R = PRIMARYRecord;
    static const FieldRules<R> rules{
        "Primary settling tank",
        [](const R& u) { return !u.IsDeleted(); },
        {{AreaNotPositive,
          "Surface area",
          [](const R& u) { return !IsOneStagePrimary(u.Model) && u.Area <= 0; },
          {&R::Area, UsUnit::Area, "m2"}},
         {VolumeNotPositive, "Volume", [](const R& u) { return u.Volume <= 0; }, {&R::Volume, UsUnit::Volume, "m³"}},
         {StreamNotSet,
          "",
          [](const R& u) {
              return u.LinkIDs[primary_link::Inlet] == NoLink || u.LinkIDs[primary_link::Outlet] == NoLink ||
                     u.LinkIDs[primary_link::Sludge] == NoLink;
          },
          {}}}};
    return rules;
}

}  // namespace

// The code of the last fault found, 0 when every live unit passes.
MessageNumber PRIMARY::Check() const { return PrimaryFieldRules().Verdict(Units()); }

std::string PRIMARY::CheckFindingPlace(MessageNumber number) const
{
    return PrimaryFieldRules().PlaceOf(Units(), number, UsUnits());
}

PrimaryGridOutcome AcceptPrimaryGrid(const std::vector<PrimaryGridRow>& grid)
{
    return AcceptTimedGridRows<PrimaryGridOutcome>(grid, [](const PrimaryGridRow& cells) {
        PrimaryOperationRow row;
        row.SludgePercTS = cells[1].value_or(5.0f);
        row.Dose = cells[2].value_or(0.0f);
        return row;
    });
}

int PRIMARY::EditOperationGrid(PRIMARYRecord& unit)
{
    const std::size_t columns = unit.Model == 6 ? 3 : 2;
    DialogItems items = Items(200, 10);
    if (items.size() < columns)
        return 0;
    items.resize(columns);
    if (IsOneStagePrimary(unit.Model)) {
        // Their sludge column is the draw as a share of the inflow.
        const DialogItems& own = Items(210, 10);
        if (own.size() >= 2)
            items[1].Prompt = own[1].Prompt;
    }
    // A schedule read from a works with more rows than the grid offers keeps them all.
    const std::size_t rows = std::max(OperationRows, unit.operation.rows.size());
    std::vector<std::string> titles = ScheduleRowTitles(rows);
    DialogTable table(rows, DialogValues(columns));
    for (std::size_t r = 0; r < unit.operation.rows.size(); ++r) {
        const PrimaryOperationRow& row = unit.operation.rows[r];
        const float values[] = {row.Hours, row.SludgePercTS, row.Dose};
        for (std::size_t c = 0; c < columns; ++c)
            table[r][c] = DialogValue(values[c]);
    }
    if (Services().showGrid("Operation data", items, titles, table, 210, ReadOnlyRun()) != 1)
        return 0;
    std::vector<PrimaryGridRow> grid;
    for (const DialogValues& row : table) {
        PrimaryGridRow cells;
        for (std::size_t c = 0; c < columns && c < row.size(); ++c)
            if (!row[c].isEmpty() && !row[c].text().empty())
                cells[c] = static_cast<float>(row[c].number());
        grid.push_back(cells);
    }
    PrimaryGridOutcome outcome = AcceptPrimaryGrid(grid);
    if (outcome.invalidSequence)
        ShowMessage(InvalidSequence);
    unit.operation.rows = std::move(outcome.rows);
    return FlagTrue;
}

// The prompts of the 20 industrial components, from the item at first (from 1).
void PRIMARY::ComponentPrompts(DialogItems& items, std::size_t first) const
{
    for (int n = 1; n <= 20; ++n) {
        const std::size_t item = first + static_cast<std::size_t>(n - 1);
        if (item <= items.size())
            items[item - 1].Prompt = Services().componentName(n);
    }
}

}  // namespace velda::frontend
