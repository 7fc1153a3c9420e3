// The aerated filter's engine slices, results lines and view, its operation
// grid and its start-state grids.

#include "units/biofilm/aerated_filter.h"

#include "units/biofilm/biofilm_schedule.h"
#include "units/framework/results_line_writer.h"

#include "shell/error_messages.h"
#include "shell/program_state.h"
#include "units/biofilm/biofilm_dialogs.h"
#include "units/biofilm/biofilm_initial_form.h"
#include "units/biofilm/biofilm_models.h"
#include "units/biofilm/contactor.h"
#include "units/framework/schedule_in_force.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace velda::frontend {

namespace {

using R = BiofilmRecord;
using S = BiofilmStageState;
using Row = BiofilmOperationRow;

bool Asm1(std::int16_t stored) { return biofilm_dialogs::Asm1(BafProcessModel(stored)); }
int BulkValues(std::int16_t stored) { return Asm1(stored) ? 13 : 12; }
int LayerValues(std::int16_t stored) { return Asm1(stored) ? 13 : 9; }

bool CountsFit(const R& u)
{
    const int stages = BiofilmStageCount(BiofilmKind::Baf, u);
    return u.PackedStages >= 1 && u.StagesBelow >= 0 && u.StagesAbove >= 0 && stages <= BiofilmMaxStages &&
           u.BiofilmLayers >= 1 && u.BiofilmLayers <= BiofilmMaxLayers;
}

float Cell(const DialogValues& row, std::size_t c)
{
    if (c >= row.size() || row[c].isEmpty() || (row[c].isText() && row[c].text().empty()))
        return 0;
    return static_cast<float>(row[c].number());
}

}  // namespace

std::int32_t AeratedFilter::ModelCode(std::int16_t stored)
{
    const std::int32_t base = stored > DownflowOffset ? DownflowBafType : UpflowBafType;
    switch (BafProcessModel(stored)) {
    case 1: return base + 1;
    case 3: return base + 3;
    case 10: return base + 10;
    case 11: return base + 12;  // the second-generation routine reads the slice packed here
    default: return 0;
    }
}

bool AeratedFilter::Packed(const BiofilmRecord& u, int stage)
{
    return stage > u.StagesBelow && stage <= u.StagesBelow + u.PackedStages;
}

std::vector<double> AeratedFilter::ParameterSlice(const BiofilmRecord& u)
{
    std::vector<double> p = {u.Area,
                             u.PackedDepth,
                             u.DepthAbove,
                             u.DepthBelow,
                             static_cast<double>(u.StagesBelow),
                             static_cast<double>(u.PackedStages),
                             static_cast<double>(u.StagesAbove),
                             static_cast<double>(u.BiofilmLayers)};
    const int n = Asm1(u.Model) ? 26 : 33;
    for (int i = 1; i <= n; ++i)
        p.push_back(u.Swg(i));
    return p;
}

std::vector<float*> AeratedFilter::StateSlice(BiofilmRecord& u, int slot)
{
    std::vector<float*> values = {&u.BulkTemperature.at(static_cast<std::size_t>(slot))};
    if (!CountsFit(u))
        return values;
    const int stages = BiofilmStageCount(BiofilmKind::Baf, u);
    for (int stage = 1; stage <= stages; ++stage) {
        S& s = u.stages.At(stage, slot);
        if (Packed(u, stage)) {
            for (int layer = 1; layer <= u.BiofilmLayers; ++layer)
                for (int n = 1; n <= LayerValues(u.Model); ++n)
                    values.push_back(&s.L(layer, n));
            values.push_back(&s.Biofilm);
        }
        for (int n = 1; n <= BulkValues(u.Model); ++n)
            values.push_back(&s.C(n));
    }
    return values;
}

std::vector<double> AeratedFilter::OperationSlice(const BiofilmRecord& u, const EnginePass& pass)
{
    const Row fallback{};
    const Row& row = InForce(u.operation, pass, fallback);
    const bool asm1 = Asm1(u.Model);
    std::vector<double> values;
    for (int n = 1; n <= 5; ++n)
        values.push_back(u.Unit(n));
    values.push_back(0);
    for (int n = 6; n <= 24; ++n)
        if (asm1 || (n != 11 && n != 17))
            values.push_back(u.Unit(n));
    values.push_back(row.AirFlow);
    values.push_back(row.O2MoleFn);
    values.push_back(0);
    values.resize(28, 0.0);  // the own kinetics read two places fewer
    return values;
}

MessageNumber AeratedFilter::RegisterProcesses(EnginePass& pass)
{
    for (R& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        Declared().beforeRegister(unit);
        const std::int32_t code = ModelCode(unit.Model);
        if (code == 0 || !CountsFit(unit))
            return Declared().unknownModel;
        std::vector<double> states;
        for (const float* value : StateSlice(unit, pass.stateSet == EndSlot ? EndSlot : StartSlot))
            states.push_back(*value);
        const LinkId inlets[] = {unit.LinkIDs[biofilm_link::Inlet]};
        const LinkId outlets[] = {unit.LinkIDs[biofilm_link::Outlet]};
        const std::vector<double> outputs = {unit.PressureDrop};
        // Upflow and downflow filters alike register as process type 2800.
        if (MessageNumber status = RegisterUnit(pass, unit.ID, UpflowBafType, inlets, outlets, code,
                                                ParameterSlice(unit), states, outputs))
            return status;
    }
    return 0;
}

MessageNumber AeratedFilter::PackOperation(EnginePass& pass)
{
    for (R& unit : Units())
        if (!unit.IsDeleted())
            PackUnitOperation(pass, OperationSlice(unit, pass));
    return 0;
}

MessageNumber AeratedFilter::UnpackResults(EnginePass& pass)
{
    for (R& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        if (ModelCode(unit.Model) == 0 || !CountsFit(unit))
            return Declared().unknownModel;
        const std::span<const double> outputs = pass.ResultsOf(unit.ID, UpflowBafType).outputs.Take(1);
        if (!outputs.empty())
            unit.PressureDrop = static_cast<float>(outputs[0]);
        const std::vector<float*> targets = StateSlice(unit, EndSlot);
        const std::span<const double> states =
            pass.ResultsOf(unit.ID, UpflowBafType).states.Take(static_cast<std::int32_t>(targets.size()));
        for (std::size_t i = 0; i < targets.size() && i < states.size(); ++i)
            *targets[i] = static_cast<float>(states[i]);
    }
    return 0;
}

std::string AeratedFilter::ResultsBlock(const BiofilmRecord& u, int slot, double elapsedHours, bool usUnits)
{
    if (!CountsFit(u) || ModelCode(u.Model) == 0)
        return {};
    const float drop = usUnits ? u.PressureDrop / 2.54f : u.PressureDrop;  // cm (in) of water
    std::string text;
    for (int stage = 1; stage <= BiofilmStageCount(BiofilmKind::Baf, u); ++stage) {
        const S& s = u.stages.At(stage, slot);
        ResultsLine bulk;
        bulk.Double(elapsedHours).Integer(stage).Integer(1);
        for (int n = 1; n <= BulkValues(u.Model); ++n)
            bulk.Single(s.C(n));
        bulk.Single(s.Biofilm).Single(drop);
        text += bulk.Text();
        if (!Packed(u, stage))
            continue;
        for (int layer = 1; layer <= u.BiofilmLayers; ++layer) {
            ResultsLine line;
            line.Double(elapsedHours).Integer(stage).Integer(layer + 1);
            for (int n = 1; n <= LayerValues(u.Model); ++n)
                line.Single(s.L(layer, n));
            if (!Asm1(u.Model))
                line.Item("0,0,0");
            line.Single(s.Biofilm).Single(drop);
            text += line.Text();
        }
    }
    return text;
}

MessageNumber AeratedFilter::WriteResultsLine(int slot)
{
    const int block = slot == StartSlot ? StartSlot : EndSlot;
    return WriteUnitFiles(
        Services(), Units(), [this](MessageNumber n) { ShowMessage(n); }, [](const R&) { return false; },
        [&](R& unit, std::ostream& out) { out << ResultsBlock(unit, block, Services().elapsedHours(), UsUnits()); });
}

MessageNumber AeratedFilter::ShowResults(UnitId id)
{
    R* unit = Units().Find(id);
    const auto* model = unit != nullptr ? ModelOf(unit->Model) : nullptr;
    if (model == nullptr || !CountsFit(*unit))
        return 0;
    const ProgramState* state = Services().state;
    UnitResultsView view;
    view.typeCode = UpflowBafType;
    view.unitName = unit->Name;
    view.file = Services().resultsFilePath(
        Declared().resultFileName(state != nullptr ? state->currentWorksId : WorksId{0},
                                  state != nullptr ? state->currentRunId : RunId{0}, unit->ID));
    view.layout = UnitResultsView::Layout::AeratedFilter;
    view.stages = BiofilmStageCount(BiofilmKind::Baf, *unit);
    view.layers = unit->BiofilmLayers + 1;
    view.plainAtStart = unit->StagesBelow;
    view.plainAtEnd = unit->StagesAbove;
    for (const auto& [text, place] : model->resultsColumns) {
        const DialogItems& items = Items(place.owner, place.number);
        view.columnNames.push_back(place.item >= 1 && static_cast<std::size_t>(place.item) <= items.size()
                                       ? items[static_cast<std::size_t>(place.item - 1)].Prompt
                                       : text);
    }
    view.columnNames.push_back(UsUnits() ? "Pressure drop (in w.g)" : "Pressure drop (cm w.g.)");
    view.formats.assign(view.columnNames.size(), "0.00");
    return Services().showResults(view);
}

// The schedule: hours, air flow (ft3/s in US units), oxygen mole fraction, metal dose and flow.
int AeratedFilter::EditOperationGrid(BiofilmRecord& unit)
{
    constexpr std::size_t columns = 5;
    DialogItems items = Items(UpflowBafType, 10);
    if (items.size() < columns)
        return 0;
    items.resize(columns);
    constexpr std::size_t GridRows = 11;
    const std::size_t rows = std::max(GridRows, unit.operation.rows.size());
    std::vector<std::string> titles = ScheduleRowTitles(rows);
    const bool us = UsUnits();
    DialogTable table(rows, DialogValues(columns));
    for (std::size_t r = 0; r < unit.operation.rows.size(); ++r) {
        const Row& row = unit.operation.rows[r];
        const double cells[] = {row.Hours, ToDisplay(UsUnit::GasFlow, row.AirFlow, us), row.O2MoleFn, row.MetalDose,
                                row.MetalFlow};
        for (std::size_t c = 0; c < columns; ++c)
            table[r][c] = DialogValue(cells[c]);
    }
    if (Services().showGrid("Operation data", items, titles, table, 2810, ReadOnlyRun()) != 1)
        return 0;
    const ScheduleTableCheck check = CheckScheduleTable(table, columns, {});
    if (check.orderError)
        ShowMessage(32200);  // the records out of order are left out, the rest is stored
    std::vector<Row> accepted;
    for (std::size_t r : check.kept) {
        const DialogValues& record = table[r];
        const std::size_t slot = accepted.size();
        Row row = slot < unit.operation.rows.size() ? unit.operation.rows[slot] : Row{};
        row.TimeIndex = static_cast<std::int16_t>(slot);
        row.Hours = ScheduleCell(record, 0);
        row.AirFlow = static_cast<float>(FromDisplay(UsUnit::GasFlow, ScheduleCell(record, 1), us));
        row.O2MoleFn = ScheduleCell(record, 2);
        row.MetalDose = ScheduleCell(record, 3);
        row.MetalFlow = ScheduleCell(record, 4);
        accepted.push_back(row);
    }
    unit.operation.rows = std::move(accepted);
    return FlagTrue;
}

// The tabbed form: the bulk sheet (every stage's components, the packed stages'
// film, the tank's temperature on the first row), then a film sheet per packed
// stage; nothing is stored until every layer passes its fraction check.
int AeratedFilter::EditInitialGrids(BiofilmRecord& unit)
{
    if (!CountsFit(unit) || ModelCode(unit.Model) == 0)
        return 0;
    const bool asm1 = Asm1(unit.Model);
    const std::size_t bulk = static_cast<std::size_t>(BulkValues(unit.Model));
    const std::size_t layerValues = static_cast<std::size_t>(LayerValues(unit.Model));
    const DialogItems& all = Items(asm1 ? 2810 : 2801, 20);
    if (all.size() < bulk + 1 + layerValues)
        return 0;
    const int stages = BiofilmStageCount(BiofilmKind::Baf, unit);
    const int layers = unit.BiofilmLayers;
    const std::string title = "BAF Initial Conditions";
    const std::int16_t help = asm1 ? 2822 : 2821;

    DialogItems bulkItems(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(bulk + 1));
    DialogItem temperature = bulkItems.back();
    temperature.Prompt = UsUnits() ? "Temperature (°F)" : "Temperature (°C)";
    bulkItems.push_back(temperature);
    std::vector<std::string> bulkTitles;
    DialogTable bulkTable;
    for (int stage = 1; stage <= stages; ++stage) {
        const S& s = unit.stages.At(stage, StartSlot);
        bulkTitles.push_back("Stage " + std::to_string(stage));
        DialogValues row;
        for (std::size_t n = 1; n <= bulk; ++n)
            row.emplace_back(static_cast<double>(s.C(static_cast<int>(n))));
        row.emplace_back(Packed(unit, stage) ? DialogValue(static_cast<double>(s.Biofilm)) : DialogValue("None"));
        row.emplace_back(stage == 1
                             ? DialogValue(ToDisplay(UsUnit::Temperature, unit.BulkTemperature[StartSlot], UsUnits()))
                             : DialogValue(std::string()));
        bulkTable.push_back(std::move(row));
    }
    DialogItems filmItems(all.begin() + static_cast<std::ptrdiff_t>(bulk + 1),
                          all.begin() + static_cast<std::ptrdiff_t>(bulk + 1 + layerValues));
    DialogTable filmTable;
    for (int stage = unit.StagesBelow + 1; stage <= unit.StagesBelow + unit.PackedStages; ++stage)
        for (int layer = 1; layer <= layers; ++layer) {
            DialogValues row;
            for (std::size_t n = 1; n <= layerValues; ++n)
                row.emplace_back(static_cast<double>(unit.stages.At(stage, StartSlot).L(layer, static_cast<int>(n))));
            filmTable.push_back(std::move(row));
        }

    BiofilmInitialLayout layout;
    layout.caption = title;
    layout.help = help;
    layout.readOnly = ReadOnlyRun();
    layout.bulkItems = bulkItems;
    layout.bulkTitles = bulkTitles;
    layout.filmItems = filmItems;
    for (int stage = unit.StagesBelow + 1; stage <= unit.StagesBelow + unit.PackedStages; ++stage)
        layout.filmTabs.push_back("Biofilm: stage " + std::to_string(stage));
    layout.layers = layers;
    BiofilmInitialForm form;
    FillInitialForm(form, layout, bulkTable, filmTable);
    for (;;) {
        if (!ConfirmInitialForm(Services(), form))
            return 0;
        ReadInitialForm(form, layers, bulkTable, filmTable);
        bool passes = true;
        for (const DialogValues& row : filmTable) {
            std::vector<float> values;
            for (std::size_t n = 0; n < layerValues; ++n)
                values.push_back(Cell(row, n));
            passes = passes && FilmFractionsPass(asm1 ? 10 : 1, values);
        }
        if (passes)
            break;
        if (Services().errors == nullptr)
            return 0;
        Services().errors->ShowWarning("Biofilm Initial Conditions",
                                       std::string("Within the biofilm the sum of the biomass fractions\n") +
                                           (asm1 ? "must be equal to 1.0" : "must be less than or equal to 1.0"));
    }
    for (int stage = 1; stage <= stages; ++stage) {
        S& s = unit.stages.At(stage, StartSlot);
        const DialogValues& row = bulkTable[static_cast<std::size_t>(stage - 1)];
        for (std::size_t n = 1; n <= bulk; ++n)
            s.C(static_cast<int>(n)) = Cell(row, n - 1);
        if (Packed(unit, stage))
            s.Biofilm = Cell(row, bulk);
    }
    unit.BulkTemperature[StartSlot] =
        static_cast<float>(FromDisplay(UsUnit::Temperature, Cell(bulkTable[0], bulk + 1), UsUnits()));
    std::size_t r = 0;
    for (int stage = unit.StagesBelow + 1; stage <= unit.StagesBelow + unit.PackedStages; ++stage)
        for (int layer = 1; layer <= layers; ++layer, ++r)
            for (std::size_t n = 1; n <= layerValues; ++n)
                unit.stages.At(stage, StartSlot).L(layer, static_cast<int>(n)) = Cell(filmTable[r], n - 1);
    return FlagTrue;
}

}  // namespace velda::frontend
