// The fluidised bed's engine slices, results lines and view, and its start-state grid.

#include "units/biofilm/fluid_bed.h"

#include "shell/error_messages.h"
#include "shell/program_state.h"
#include "units/biofilm/biofilm_dialogs.h"
#include "units/biofilm/biofilm_initial_form.h"
#include "units/biofilm/contactor.h"
#include "units/framework/results_line_writer.h"

namespace velda::frontend {

namespace {

using R = BiofilmRecord;
using biofilm_dialogs::Asm1;

int LayerValues(std::int16_t model) { return Asm1(model) ? 13 : 9; }
int BulkValues(std::int16_t model) { return Asm1(model) ? 13 : 12; }
bool CountsFit(const R& u) { return u.BiofilmLayers >= 1 && u.BiofilmLayers <= BiofilmMaxLayers; }

float Cell(const DialogValues& row, std::size_t c)
{
    if (c >= row.size() || row[c].isEmpty() || (row[c].isText() && row[c].text().empty()))
        return 0;
    return static_cast<float>(row[c].number());
}

}  // namespace

std::int32_t FluidisedBed::ModelCode(std::int16_t model)
{
    switch (model) {
    case 1:
    case 3:
    case 10: return FluidBedType + model;
    case 11: return FluidBedType + 12;  // the second-generation routine reads the slice packed here
    default: return 0;
    }
}

std::vector<double> FluidisedBed::ParameterSlice(const BiofilmRecord& u)
{
    std::vector<double> p = {u.Area,     u.PackedDepth, u.DepthAbove,
                             u.Diameter, 1.0,           static_cast<double>(u.BiofilmLayers)};
    const int n = CalibSwgParamsOfModel(BiofilmKind::FluidBed, u.Model);
    for (int i = 1; i <= n; ++i)
        p.push_back(u.Swg(i));
    return p;
}

std::vector<float*> FluidisedBed::StateSlice(BiofilmRecord& u, int slot)
{
    std::vector<float*> values = {&u.BulkTemperature.at(static_cast<std::size_t>(slot))};
    BiofilmStageState& s = u.stages.At(1, slot);
    for (int layer = 1; layer <= u.BiofilmLayers; ++layer)
        for (int n = 1; n <= LayerValues(u.Model); ++n)
            values.push_back(&s.L(layer, n));
    values.push_back(&s.Biofilm);
    for (int n = 1; n <= BulkValues(u.Model); ++n)
        values.push_back(&s.C(n));
    return values;
}

std::vector<double> FluidisedBed::OperationSlice(const BiofilmRecord& u)
{
    std::vector<double> values;
    for (int n = 1; n <= 5; ++n)
        values.push_back(u.Unit(n));
    values.push_back(0);
    for (int n = 6; n <= 25; ++n)
        if (Asm1(u.Model) || (n != 12 && n != 18))
            values.push_back(u.Unit(n));
    return values;
}

MessageNumber FluidisedBed::RegisterProcesses(EnginePass& pass)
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
        const std::vector<double> outputs = {unit.PressureDrop, unit.BedDepth, unit.BedVoidage};
        const LinkId inlets[] = {unit.LinkIDs[biofilm_link::Inlet]};
        const LinkId outlets[] = {unit.LinkIDs[biofilm_link::Outlet]};
        if (MessageNumber status =
                RegisterUnit(pass, unit.ID, TypeCode(), inlets, outlets, code, ParameterSlice(unit), states, outputs))
            return status;
    }
    return 0;
}

MessageNumber FluidisedBed::PackOperation(EnginePass& pass)
{
    for (R& unit : Units())
        if (!unit.IsDeleted())
            PackUnitOperation(pass, OperationSlice(unit));
    return 0;
}

MessageNumber FluidisedBed::UnpackResults(EnginePass& pass)
{
    for (R& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        if (ModelCode(unit.Model) == 0 || !CountsFit(unit))
            return Declared().unknownModel;
        const std::span<const double> outputs = pass.ResultsOf(unit.ID, TypeCode()).outputs.Take(3);
        if (outputs.size() == 3) {
            unit.PressureDrop = static_cast<float>(outputs[0]);
            unit.BedDepth = static_cast<float>(outputs[1]);
            unit.BedVoidage = static_cast<float>(outputs[2]);
        }
        const std::vector<float*> targets = StateSlice(unit, EndSlot);
        const std::span<const double> states =
            pass.ResultsOf(unit.ID, TypeCode()).states.Take(static_cast<std::int32_t>(targets.size()));
        for (std::size_t i = 0; i < targets.size() && i < states.size(); ++i)
            *targets[i] = static_cast<float>(states[i]);
    }
    return 0;
}

std::string FluidisedBed::ResultsBlock(const BiofilmRecord& u, int slot, double elapsedHours, bool usUnits)
{
    if (!CountsFit(u))
        return {};
    const BiofilmStageState& s = u.stages.At(1, slot);
    // The head loss in centimetres (inches) of water, the expanded depth in metres (feet).
    const float drop = usUnits ? u.PressureDrop / 2.54f : u.PressureDrop;
    const float depth = static_cast<float>(ToDisplayUnits(UsUnit::Length, u.BedDepth, usUnits));
    auto outputs = [&](ResultsLine& line) { line.Single(s.Biofilm).Single(drop).Single(depth).Single(u.BedVoidage); };
    ResultsLine bulk;
    bulk.Double(elapsedHours).Integer(1).Integer(1);
    for (int n = 1; n <= BulkValues(u.Model); ++n)
        bulk.Single(s.C(n));
    outputs(bulk);
    std::string text = bulk.Text();
    for (int layer = 1; layer <= u.BiofilmLayers; ++layer) {
        ResultsLine line;
        line.Double(elapsedHours).Integer(1).Integer(layer + 1);
        for (int n = 1; n <= LayerValues(u.Model); ++n)
            line.Single(s.L(layer, n));
        if (LayerValues(u.Model) < BulkValues(u.Model))
            line.Item("0,0,0");
        outputs(line);
        text += line.Text();
    }
    return text;
}

MessageNumber FluidisedBed::WriteResultsLine(int slot)
{
    const int block = slot == StartSlot ? StartSlot : EndSlot;
    return WriteUnitFiles(
        Services(), Units(), [this](MessageNumber n) { ShowMessage(n); }, [](const R&) { return false; },
        [&](R& unit, std::ostream& out) { out << ResultsBlock(unit, block, Services().elapsedHours(), UsUnits()); });
}

MessageNumber FluidisedBed::ShowResults(UnitId id)
{
    R* unit = Units().Find(id);
    const auto* model = unit != nullptr ? ModelOf(unit->Model) : nullptr;
    if (model == nullptr)
        return 0;
    const ProgramState* state = Services().state;
    UnitResultsView view;
    view.typeCode = TypeCode();
    view.unitName = unit->Name;
    view.file = Services().resultsFilePath(
        Declared().resultFileName(state != nullptr ? state->currentWorksId : WorksId{0},
                                  state != nullptr ? state->currentRunId : RunId{0}, unit->ID));
    view.layout = UnitResultsView::Layout::Layer;
    view.stages = 1;
    view.layers = unit->BiofilmLayers + 1;
    for (const auto& [text, place] : model->resultsColumns) {
        const DialogItems& items = Items(place.owner, place.number);
        view.columnNames.push_back(place.item >= 1 && static_cast<std::size_t>(place.item) <= items.size()
                                       ? items[static_cast<std::size_t>(place.item - 1)].Prompt
                                       : text);
    }
    const bool us = UsUnits();
    view.columnNames.push_back(us ? "Pressure drop (in w.g)" : "Pressure drop (cm w.g.)");
    view.columnNames.push_back(us ? "Bed depth (ft)" : "Bed depth (m)");
    view.columnNames.push_back("Bed voidage");
    view.formats.assign(view.columnNames.size(), "0.00");
    return Services().showResults(view);
}

// The form's one sheet: the bulk row (components, film thickness, the bed
// temperature), then a row per film layer; stored only when every layer's
// fractions pass.
int FluidisedBed::EditInitialGrid(BiofilmRecord& unit)
{
    const bool asm1 = Asm1(unit.Model);
    const std::size_t bulk = static_cast<std::size_t>(BulkValues(unit.Model));
    const std::size_t layerValues = static_cast<std::size_t>(LayerValues(unit.Model));
    const DialogItems& all = Items(asm1 ? 3010 : 3001, 20);
    if (all.size() < bulk + 1 || !CountsFit(unit))
        return 0;
    DialogItems items(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(bulk + 1));
    DialogItem temperature = items.back();
    temperature.Prompt = UsUnits() ? "Temperature (°F)" : "Temperature (°C)";
    items.push_back(temperature);
    std::vector<std::string> titles = {"Bulk"};
    DialogTable table;
    BiofilmStageState& s = unit.stages.At(1, StartSlot);
    DialogValues bulkRow;
    for (std::size_t n = 1; n <= bulk; ++n)
        bulkRow.emplace_back(static_cast<double>(s.C(static_cast<int>(n))));
    bulkRow.emplace_back(static_cast<double>(s.Biofilm));
    bulkRow.emplace_back(ToDisplay(UsUnit::Temperature, unit.BulkTemperature[StartSlot], UsUnits()));
    table.push_back(bulkRow);
    for (int layer = 1; layer <= unit.BiofilmLayers; ++layer) {
        titles.push_back("Layer " + std::to_string(layer));
        DialogValues row;
        for (std::size_t n = 1; n <= layerValues; ++n)
            row.emplace_back(static_cast<double>(s.L(layer, static_cast<int>(n))));
        while (row.size() < items.size())
            row.emplace_back(std::string());
        table.push_back(std::move(row));
    }
    const std::string title = asm1 ? "FluidBed Initial Conditions" : "Fluidised bed Initial Conditions";
    BiofilmInitialLayout layout;
    layout.caption = title;
    layout.help = asm1 ? 3022 : 3021;
    layout.readOnly = ReadOnlyRun();
    layout.bulkTab = "Fluidised bed";
    layout.bulkItems = items;
    layout.bulkTitles = titles;
    BiofilmInitialForm form;
    FillInitialForm(form, layout, table, {});
    DialogTable none;
    for (;;) {
        if (!ConfirmInitialForm(Services(), form))
            return 0;
        ReadInitialForm(form, 0, table, none);
        bool passes = true;
        for (std::size_t r = 1; r < table.size(); ++r) {
            std::vector<float> values;
            for (std::size_t n = 0; n < layerValues; ++n)
                values.push_back(Cell(table[r], n));
            passes = passes && FilmFractionsPass(unit.Model, values);
        }
        if (passes)
            break;
        if (Services().errors == nullptr)
            return 0;
        Services().errors->ShowWarning("Biofilm Initial Conditions",
                                       std::string("Within the biofilm the sum of the biomass fractions\n") +
                                           (asm1 ? "must be equal to 1.0" : "must be less than or equal to 1.0"));
    }
    for (std::size_t n = 1; n <= bulk; ++n)
        s.C(static_cast<int>(n)) = Cell(table[0], n - 1);
    s.Biofilm = Cell(table[0], bulk);
    unit.BulkTemperature[StartSlot] =
        static_cast<float>(FromDisplay(UsUnit::Temperature, Cell(table[0], bulk + 1), UsUnits()));
    for (int layer = 1; layer <= unit.BiofilmLayers; ++layer)
        for (std::size_t n = 1; n <= layerValues; ++n)
            s.L(layer, static_cast<int>(n)) = Cell(table[static_cast<std::size_t>(layer)], n - 1);
    return FlagTrue;
}

}  // namespace velda::frontend
