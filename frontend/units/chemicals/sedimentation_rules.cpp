// The chemically assisted sedimentation tank's own rules: the run defaults, the
// pre-run check, the operation grid's columns by the dosing chosen, the state
// set as one dialog, and the results file without a stage.

#include "units/chemicals/sedimentation.h"

#include "shell/program_state.h"
#include "shell/velda_error.h"
#include "units/framework/field_findings.h"
#include "units/framework/results_line_writer.h"
#include "units/framework/unit_results_view.h"
#include "units/framework/flow_element.h"

#include <algorithm>

namespace velda::frontend {

namespace {

using R = ChemSedRecord;
using Row = ChemSedRow;

const FieldRules<R>& ChemSedRules()
{
    static const FieldRules<R> rules{
        "Chemically assisted sedimentation tank",
        [](const R& u) { return !u.IsDeleted(); },
        {{chemsed_message::UnknownModel, "Model", [](const R& u) { return ChemSedDeterminands(u.Model) == 0; },
          [](const R& u) { return " is " + std::to_string(u.Model) + ", neither 1 nor 2."; }},
         {chemsed_message::ZeroDepth,
          "Depth",
          [](const R& u) { return !(u.Depth > 0); },
          {&R::Depth, UsUnit::Length, "m"}},
         {chemsed_message::ZeroArea, "Area", [](const R& u) { return !(u.Area > 0); }, {&R::Area, UsUnit::Area, "m2"}},
         {chemsed_message::TakeOffAboveDepth, "Sludge take-off height", [](const R& u) { return u.TakeOff > u.Depth; },
          [](const R& u) {
              return " is " + ShortestText(u.TakeOff) + " m, above the depth of " + ShortestText(u.Depth) + " m.";
          }},
         {chemsed_message::LinkMissing,
          "",
          [](const R& u) {
              return std::any_of(u.LinkIDs.begin(), u.LinkIDs.end(), [](LinkId l) { return l == NoLink; });
          },
          {}}}};
    return rules;
}

std::int16_t InitialOwner(const R& u) { return u.Model == 2 ? 2402 : 2400; }

}  // namespace

// One row at 0 h (no doses, pH 7), both state sets and the dose rates cleared, both calibration sets on their defaults.
bool ChemicalSed::Defaults(R& u) const
{
    u.operation.ResetTo(Row{});
    u.state = {};
    u.DoseRates = {};
    u.CalibSwgDefault = FlagTrue;
    u.sewage = ChemSedSewageCalibration{};
    u.CalibUnitDefault = FlagTrue;
    u.process = ChemSedProcessCalibration{};
    u.Report = ProcessResultsOption();
    return true;
}

MessageNumber ChemicalSed::Check() const { return ChemSedRules().Verdict(Units()); }

std::string ChemicalSed::CheckFindingPlace(MessageNumber number) const
{
    return ChemSedRules().PlaceOf(Units(), number, UsUnits());
}

// The polyelectrolyte column only when it is dosed; the target and the maximum
// dose under pH control, the fixed dose without; none of them without an adjuster.
int ChemicalSed::EditOperationGrid(R& u)
{
    ScheduleGrid<Row> grid;
    grid.capacity = ChemSedScheduleCapacity;
    grid.help = 2410;
    grid.values = {&Row::CoagulantDose,  &Row::PolyDose,      &Row::TargetpH,
                   &Row::pHAdjusterDose, &Row::MaximumpHDose, &Row::DesludgeRate};
    grid.blanks = {0, 0, 0, 0, 0, 0};
    grid.items = Items(2400, 10);
    const ChemSedProcessCalibration& p = CalibratedUnit(u).process;
    const bool adjuster = p.pHType != 1;
    const bool control = p.UsepHControl == 1;
    const bool enabled[] = {true, true, p.UsePoly == 1, adjuster && control, adjuster && !control, adjuster && control,
                            true};
    for (std::size_t i = 0; i < grid.items.size() && i < std::size(enabled); ++i)
        grid.items[i].ItemEnabled = grid.items[i].ItemEnabled && enabled[i];
    const int stored = EditSchedule(u.operation, grid, Services(), [this](MessageNumber n) { return ShowMessage(n); });
    if (stored != 0 && p.UsePoly != 1)
        for (Row& row : u.operation.rows)
            row.PolyDose = 0;
    return stored;
}

// Comp1 to CompK of the start state as one dialog, the temperature in the units shown.
int ChemicalSed::EditInitialState(R& u)
{
    const int k = ChemSedStates(u);
    DialogItems items = Items(InitialOwner(u), 20);
    if (ChemSedDeterminands(u.Model) == 0 || items.size() < static_cast<std::size_t>(k))
        return 0;
    items.resize(static_cast<std::size_t>(k));
    ChemSedState& start = u.state[StartSlot];
    DialogValues values;
    for (int i = 0; i < k; ++i)
        values.emplace_back(
            ToDisplay(i == 0 ? UsUnit::Temperature : UsUnit::None, start.Comp[static_cast<std::size_t>(i)], UsUnits()));
    if (Services().showDialog("Edit Chemically assisted sedimentation tank initial data", items, values, 12, 4, 2420,
                              ReadOnlyRun()) != 1)
        return 0;
    for (int i = 0; i < k && i < static_cast<int>(values.size()); ++i)
        start.Comp[static_cast<std::size_t>(i)] = static_cast<float>(FromDisplay(
            i == 0 ? UsUnit::Temperature : UsUnit::None, values[static_cast<std::size_t>(i)].number(), UsUnits()));
    return FlagTrue;
}

MessageNumber ChemicalSed::WriteResultsLine(int)
{
    return WriteUnitLines(
        Services(), Units(), [this](MessageNumber n) { ShowMessage(n); },
        [&](R& u, ResultsLine& line) {
            const ChemSedState& s = u.state[EndSlot];
            const int k = ChemSedStates(u);
            for (int i = 0; i < k; ++i)
                line.Single(i == 0 ? static_cast<float>(ToDisplay(UsUnit::Temperature, s.Comp[0], UsUnits()))
                                   : s.Comp[static_cast<std::size_t>(i)]);
            for (float rate : u.DoseRates)
                line.Single(static_cast<float>(ToDisplay(UsUnit::Mass, rate, UsUnits())));
        });
}

MessageNumber ChemicalSed::ShowResults(UnitId id)
{
    const R* unit = Units().Find(id);
    if (unit == nullptr || ChemSedDeterminands(unit->Model) == 0)
        return 0;
    UnitResultsView view = UnitResultsViewOf(Services(), ChemSedType, unit->Name,
                                             [&](WorksId w, RunId r) { return ResultFileName(w, r, unit->ID); });
    view.stages = 1;
    const DialogItems& items = Items(InitialOwner(*unit), 20);
    const int k = ChemSedStates(*unit);
    for (int i = 0; i < k; ++i)
        view.columnNames.push_back(
            static_cast<std::size_t>(i) < items.size() ? items[static_cast<std::size_t>(i)].Prompt : std::string());
    const bool us = UsUnits();
    for (const char* dose : {"Coagulant dose", "pH adjuster dose", "Polyelectrolyte dose"})
        view.columnNames.push_back(std::string(dose) + (us ? " (lb/h)" : " (kg/h)"));
    view.formats.assign(view.columnNames.size(), "0.0");
    return Services().showResults(view);
}

}  // namespace velda::frontend
