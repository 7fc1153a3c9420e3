// The rules that are the lamella settler's own: the plate-enlarged settling
// area of model 1, its defaults, the determinand basis its model sets, the
// calibration shared with a master unit, the pre-run check of its plates,
// area, volume and streams, and the operation grid.

#include "units/plate_settlers/lamella.h"

#include "units/framework/field_findings.h"
#include "shell/program_state.h"

#include <cmath>

namespace velda::frontend {

namespace {
constexpr MessageNumber InvalidSequence = 32200;
constexpr MessageNumber PlateNotPositive = 12446;
constexpr MessageNumber AreaNotPositive = 12438;
constexpr MessageNumber VolumeNotPositive = 12439;
constexpr MessageNumber StreamNotSet = 12440;
constexpr std::size_t OperationRows = 11;
}  // namespace

float LamellaEffectiveArea(const LamellaRecord& unit)
{
    if (unit.PlateAngle == 90.0f)
        return unit.Area;
    const double theta = static_cast<double>(unit.PlateAngle) * 3.14159265359 / 180.0;
    // The plates that fit the stack: a whole number, as the engine's own count takes it.
    const double fit = static_cast<double>(unit.Length) * std::cos(theta) / static_cast<double>(unit.PlateSpacing);
    const auto plates = static_cast<std::int16_t>(std::floor(fit));
    const double area = static_cast<double>(unit.Area) + static_cast<double>(plates) * unit.PlateArea *
                                                             unit.PlateSubmergence / unit.PlateLength * std::tan(theta);
    return static_cast<float>(area);
}

int LamellaStageValues(std::int16_t model) { return model >= 1 && model <= 5 ? PrimaryStageValues(model) : 0; }

bool Lamella::Defaults(LamellaRecord& unit) const
{
    unit.operation.ResetTo(LamellaOperationRow{});
    const float ambient = Services().ambientTemperature();
    for (int stage = 1; stage <= LamellaRecord::MaxStages; ++stage)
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
    unit.sewage = LamellaSewageCalibration{};
    unit.CalibUnitDefault = FlagTrue;
    unit.process = PrimaryProcessCalibration{};
    return true;
}

// The works' determinand basis follows the model of the unit made, read or edited last.
void Lamella::TakeBasis(const LamellaRecord& unit) const
{
    ProgramState* state = Services().state;
    if (state == nullptr || unit.Model < 1 || unit.Model > 5)
        return;
    state->codModelsInUse = unit.Model != 1;
}

namespace {

void CopyCalibration(const LamellaRecord& from, LamellaRecord& to)
{
    to.sewage = from.sewage;
    to.process = from.process;
}

// A unit's first finding: its plates (the area of model 1 divides by the plate
// length and counts the plates by their spacing), then the plan area, the
// volume and the streams.
const FieldRules<LamellaRecord>& LamellaFieldRules()
{
    using R = LamellaRecord;
    auto plate = [](const char* caption, float R::*member) {
        return FieldRule<R>{PlateNotPositive, caption, [member](const R& u) { return u.*member <= 0; },
                            [member](const R& u) { return " is " + ShortestText(u.*member) + "."; }};
    };
    static const FieldRules<R> rules{
        "Lamella settler",
        [](const R& u) { return !u.IsDeleted(); },
        {plate("Area of one plate", &R::PlateArea),
         plate("Plate length", &R::PlateLength),
         plate("Plate submergence", &R::PlateSubmergence),
         plate("Plate spacing", &R::PlateSpacing),
         plate("Plate angle", &R::PlateAngle),
         {AreaNotPositive, "Surface area", [](const R& u) { return u.Area <= 0; }, {&R::Area, UsUnit::Area, "m2"}},
         {VolumeNotPositive, "Volume", [](const R& u) { return u.Volume <= 0; }, {&R::Volume, UsUnit::Volume, "m³"}},
         {StreamNotSet,
          "",
          [](const R& u) {
              return u.LinkIDs[lamella_link::Inlet] == NoLink || u.LinkIDs[lamella_link::Outlet] == NoLink ||
                     u.LinkIDs[lamella_link::Sludge] == NoLink;
          },
          {}}}};
    return rules;
}

}  // namespace

void Lamella::PullMasterCalibration(LamellaRecord& unit) { PullFromMaster(unit, CopyCalibration); }

void Lamella::PushMasterCalibration(const LamellaRecord& unit) { PushToMaster(unit, CopyCalibration); }

// The code of the last fault found, 0 when every live unit passes.
MessageNumber Lamella::Check() const { return LamellaFieldRules().Verdict(Units()); }

std::string Lamella::CheckFindingPlace(MessageNumber number) const
{
    return LamellaFieldRules().PlaceOf(Units(), number, UsUnits());
}

int Lamella::EditOperationGrid(LamellaRecord& unit)
{
    constexpr std::size_t columns = 2;
    DialogItems items = Items(LamellaSettlerType, 10);
    if (items.size() < columns)
        return 0;
    items.resize(columns);
    const std::size_t rows = std::max(OperationRows, unit.operation.rows.size());
    std::vector<std::string> titles = ScheduleRowTitles(rows);
    DialogTable table(rows, DialogValues(columns));
    for (std::size_t r = 0; r < unit.operation.rows.size(); ++r) {
        table[r][0] = DialogValue(unit.operation.rows[r].Hours);
        table[r][1] = DialogValue(unit.operation.rows[r].SludgePercTS);
    }
    if (Services().showGrid("Operation data", items, titles, table, 5810, ReadOnlyRun()) != 1)
        return 0;
    // The primary tank's grid rule, without its dose column.
    std::vector<PrimaryGridRow> grid;
    for (const DialogValues& row : table) {
        PrimaryGridRow cells;
        for (std::size_t c = 0; c < columns && c < row.size(); ++c)
            if (!row[c].isEmpty() && !row[c].text().empty())
                cells[c] = static_cast<float>(row[c].number());
        grid.push_back(cells);
    }
    const PrimaryGridOutcome outcome = AcceptPrimaryGrid(grid);
    if (outcome.invalidSequence)
        ShowMessage(InvalidSequence);
    unit.operation.rows.clear();
    for (const PrimaryOperationRow& accepted : outcome.rows) {
        LamellaOperationRow row;
        row.TimeIndex = accepted.TimeIndex;
        row.Hours = accepted.Hours;
        row.SludgePercTS = accepted.SludgePercTS;
        unit.operation.rows.push_back(row);
    }
    return FlagTrue;
}

// The prompts of the 20 industrial components, from the item at first (from 1).
void Lamella::ComponentPrompts(DialogItems& items, std::size_t first) const
{
    for (int n = 1; n <= 20; ++n) {
        const std::size_t item = first + static_cast<std::size_t>(n - 1);
        if (item <= items.size())
            items[item - 1].Prompt = Services().componentName(n);
    }
}

}  // namespace velda::frontend
