// The rules that are the disinfection tank's own: the defaults of the model's
// family, the pre-run check, the operation and initial-data grids, the results
// lines of the staged and the steady models, and the values it answers by number.

#include "units/chemicals/disinfection_tank.h"

#include "shell/error_messages.h"
#include "units/framework/results_line_writer.h"
#include "units/framework/flow_element.h"

#include <numeric>

namespace velda::frontend {

bool DISINFEC::Defaults(DISINFECRecord& unit) const
{
    unit.operation.ResetTo(DisinfectionOperationRow{});
    for (int stage = 1; stage <= DISINFECRecord::MaxStages; ++stage)
        for (int slot = StartSlot; slot <= EndSlot; ++slot) {
            DisinfectionStageState& s = unit.stages.At(stage, slot);
            const float coliforms = s.Coliforms;
            s = DisinfectionStageState{};
            s.Coliforms = coliforms;
        }
    unit.LogKill = 0;
    unit.CalibrationDefault = FlagTrue;
    unit.Report = ProcessResultsOption();
    // A model outside the six has no family and keeps the set it had.
    if (IsKnownDisinfectionModel(unit.Model))
        unit.calibration = DisinfectionDefaults(unit.Model);
    return true;
}

// The last failing unit decides: a model without an engine routine, then the volume, then a missing link.
MessageNumber DISINFEC::Check() const
{
    MessageNumber result = 0;
    for (const DISINFECRecord& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        if (!IsKnownDisinfectionModel(unit.Model))
            result = disinfection_message::UnknownModel;
        else if (unit.Volume <= 0)
            result = disinfection_message::VolumeNotPositive;
        else if (unit.LinkIDs[disinfection_link::Inlet] == NoLink || unit.LinkIDs[disinfection_link::Outlet] == NoLink)
            result = disinfection_message::StreamMissing;
    }
    return result;
}

int DISINFEC::EditOperationGrid(DISINFECRecord& unit)
{
    ScheduleGrid<DisinfectionOperationRow> grid;
    grid.items = Items(DisinfectionTankType, 10);
    if (grid.items.size() < 3)
        return 0;
    grid.items.resize(3);
    grid.capacity = DISINFECRecord::ScheduleRows;
    grid.help = 1510;
    grid.values = {&DisinfectionOperationRow::Flow, &DisinfectionOperationRow::Conc};
    grid.blanks = {0, 0};
    grid.us = {UsUnit::SmallFlow, UsUnit::None};
    grid.usUnits = UsUnits();
    return EditSchedule(unit.operation, grid, Services(), [this](MessageNumber n) { return ShowMessage(n); });
}

// A stage whose nonviable and biomass components (17 to 23) add up to more than
// its volatile solids is refused; the steady models carry no components to check.
int DISINFEC::EditInitialData(DISINFECRecord& unit)
{
    const bool components = DisinfectionComponents(unit.Model) > 0;
    auto balanced = [components](const DialogValues& row) {
        if (!components || row.size() < 3 + 23)
            return true;
        double biomass = 0;
        for (int k = 17; k <= 23; ++k)
            biomass += row[static_cast<std::size_t>(2 + k)].number();
        return biomass <= row[static_cast<std::size_t>(2 + 6)].number();
    };
    return EditInitialGrid(unit, "Initial data", 1520, balanced, disinfection_message::BalanceInvalid);
}

ParameterValue DISINFEC::GetParameter(UnitId id, std::int16_t stage, std::int16_t number)
{
    const DISINFECRecord* unit = Units().Find(id);
    if (unit == nullptr || stage < 1 || stage > DISINFECRecord::MaxStages)
        return 0.0f;
    const DisinfectionStageState& s = unit->stages.At(stage, EndSlot);
    return number == 1 ? s.Disinfectant : number == 2 ? s.Coliforms : 0.0f;
}

MessageNumber DISINFEC::WriteResultsLine(int slot)
{
    const int block = slot == StartSlot ? StartSlot : EndSlot;
    return WriteUnitFiles(
        Services(), Units(), [this](MessageNumber n) { ShowMessage(n); },
        [&](const DISINFECRecord& unit) { return unit.IsDeleted(); },
        [&](DISINFECRecord& unit, std::ostream& out) {
            const double hours = Services().elapsedHours();
            if (IsSteadyContact(unit.Model)) {
                out << ResultsLine().Double(hours).Single(unit.LogKill).Text();
            } else if (DisinfectionComponents(unit.Model) > 0) {
                for (int stage = 1; stage <= std::min<int>(unit.NumberOfStages, DISINFECRecord::MaxStages); ++stage)
                    out << ResultsLineText(unit, stage, block, hours);
            }
        });
}

MessageNumber DISINFEC::ShowResults(UnitId id)
{
    DISINFECRecord* unit = Units().Find(id);
    UnitResultsView view;
    if (unit == nullptr || !ResultsViewOf(*unit, view))
        return 0;
    if (IsSteadyContact(unit->Model))
        view.noStageColumn = true;
    else if (!view.formats.empty())
        view.formats.back() = "0.00";  // the hydraulic age
    return Services().showResults(view);
}

}  // namespace velda::frontend
