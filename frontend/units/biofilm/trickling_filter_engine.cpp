// The trickling filter's engine slices, results lines and view, its start-state
// grids and its calibration values by number.

#include "units/biofilm/trickling_filter.h"

#include "shell/error_messages.h"
#include "shell/program_state.h"
#include "units/biofilm/biofilm_dialogs.h"
#include "units/biofilm/biofilm_initial_form.h"
#include "units/biofilm/biofilm_lifecycle.h"
#include "units/biofilm/biofilm_tables.h"
#include "units/biofilm/contactor.h"
#include "units/framework/results_line_writer.h"

#include <cmath>

namespace velda::frontend {

namespace {

using R = TricklingFilterRecord;
using S = BiofilterStageState;

bool CountsFit(const R& u)
{
    return u.NumberOfStages >= 1 && u.NumberOfStages <= BiofilmMaxStages && u.NumberOfLayers >= 1 &&
           u.NumberOfLayers <= BiofilmMaxLayers;
}

float Cell(const DialogValues& row, std::size_t c)
{
    if (c >= row.size() || row[c].isEmpty() || (row[c].isText() && row[c].text().empty()))
        return 0;
    return static_cast<float>(row[c].number());
}

std::string StageTitle(int stage) { return "Stage " + std::to_string(stage); }

// The layer columns of a model's film grid: model 20 leaves out component 15, which is no engine state.
std::vector<int> FilmColumns(std::int16_t model)
{
    std::vector<int> columns;
    for (int n = 1; n <= FilterLayerValues(model); ++n)
        if (model != 20 || n != 15)
            columns.push_back(n);
    return columns;
}

// A layer's solid volume fractions: the own kinetics' 6 to 9 at most 1, ASM1's
// one rule of the film modules, ASM2's 8 to 14, 16 and 17 at most 1.
bool LayerPasses(std::int16_t model, const S& s, int layer)
{
    std::vector<float> values;
    for (int n = 1; n <= FilterLayerValues(model); ++n)
        values.push_back(s.L(layer, n));
    switch (model) {
    case 2:
    case 4: return FilmFractionsPass(1, values);
    case 3:
    case 5: return FilmFractionsPass(10, values);
    case 20: {
        float sum = 0;
        for (int n : {8, 9, 10, 11, 12, 13, 14, 16, 17})
            sum += s.L(layer, n);
        return sum <= 1.0f;
    }
    default: return true;
    }
}

}  // namespace

std::int32_t TricklingFilter::ModelCode(std::int16_t model)
{
    switch (model) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 20: return TricklingFilterType + model;
    default: return 0;
    }
}

std::vector<double> TricklingFilter::ParameterSlice(const TricklingFilterRecord& u)
{
    if (u.Model == 1)
        return {static_cast<double>(u.NumberOfStages),
                u.Depth,
                u.Area,
                u.MediaDimension,
                static_cast<double>(u.MediaSpecificSurfaceArea),
                static_cast<double>(u.MediaEffectiveSurfaceArea),
                u.EquilibriumDO,
                u.MaxSpHetGrowthRate,
                u.TempCoeffForHetGrowth,
                u.RefTemperature,
                u.MaxSpAutoGrowthRate,
                u.TempCoeffForAutoGrowth,
                0.0,
                u.HalfRateHetBOD,
                u.HalfRateHetO2,
                u.HalfRateAutoNH3,
                u.HalfRateAutoO2,
                u.O2PerBOD,
                u.NO3PerNH3,
                u.O2PerNH3,
                u.YieldHetsPerBOD,
                u.YieldAutoPerNH3,
                u.AdsorpCoeffK,
                u.ViabHets,
                u.ViabAuto,
                u.LiquidDepthInEachStage,
                u.AdsorpCoeffh,
                u.DegradRateSolids,
                u.Unit(3)};
    std::vector<double> p = {u.Area, u.Depth, static_cast<double>(u.NumberOfStages),
                             static_cast<double>(u.NumberOfLayers)};
    const int n = CalibSwgParamsOfModel(BiofilmKind::TricklingFilter, u.Model);
    for (int i = 1; i <= n; ++i)
        p.push_back(u.Swg(i));
    return p;
}

std::vector<float*> TricklingFilter::StateSlice(TricklingFilterRecord& u, int slot)
{
    std::vector<float*> values;
    if (!CountsFit(u))
        return values;
    for (int stage = 1; stage <= u.NumberOfStages; ++stage) {
        S& s = u.stages.At(stage, slot);
        if (u.Model == 1) {
            for (float* v : {&s.SolBOD, &s.O2, &s.FeedSolids, &s.BiomassSolids, &s.InertSolids, &s.NH3, &s.NO3})
                values.push_back(v);
            continue;
        }
        for (int layer = 1; layer <= u.NumberOfLayers; ++layer)
            for (int n = 1; n <= FilterLayerValues(u.Model); ++n)
                values.push_back(&s.L(layer, n));
        values.push_back(&s.Biofilm);
        for (int n = 1; n <= FilterBulkValues(u.Model); ++n)
            values.push_back(&s.C(n));
    }
    return values;
}

std::vector<double> TricklingFilter::OperationSlice(const TricklingFilterRecord& u)
{
    if (!FilterOnFilm(u.Model))
        return {};  // the simple filter reads no operation values
    std::vector<double> values = {u.Unit(1),
                                  static_cast<double>(u.MediaSpecificSurfaceArea),
                                  static_cast<double>(u.MediaEffectiveSurfaceArea),
                                  u.MediaDimension,
                                  u.Unit(2),
                                  u.LiquidDepthInEachStage};
    const bool own = u.Model == 2 || u.Model == 4;
    for (int n = 3; n <= 19; ++n)
        if (!own || (n != 9 && n != 15 && n != 19))
            values.push_back(u.Unit(n));
    return values;
}

MessageNumber TricklingFilter::RegisterProcesses(EnginePass& pass)
{
    for (R& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        Declared().beforeRegister(unit);
        const std::int32_t code = ModelCode(unit.Model);
        if (code == 0 || !CountsFit(unit))
            return Declared().unknownModel;
        const int slot = pass.stateSet == EndSlot ? EndSlot : StartSlot;
        std::vector<double> states, outputs;
        for (const float* value : StateSlice(unit, slot))
            states.push_back(*value);
        for (int stage = 1; stage <= unit.NumberOfStages; ++stage) {
            const S& s = unit.stages.At(stage, slot);
            outputs.push_back(s.Heterotrophs);
            outputs.push_back(s.Autotrophs);
        }
        const LinkId inlets[] = {unit.LinkIDs[biofilm_link::Inlet]};
        const LinkId outlets[] = {unit.LinkIDs[biofilm_link::Outlet]};
        if (MessageNumber status =
                RegisterUnit(pass, unit.ID, TypeCode(), inlets, outlets, code, ParameterSlice(unit), states, outputs))
            return status;
    }
    return 0;
}

MessageNumber TricklingFilter::PackOperation(EnginePass& pass)
{
    for (R& unit : Units())
        if (!unit.IsDeleted())
            PackUnitOperation(pass, OperationSlice(unit));
    return 0;
}

MessageNumber TricklingFilter::UnpackResults(EnginePass& pass)
{
    for (R& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        if (ModelCode(unit.Model) == 0 || !CountsFit(unit))
            return Declared().unknownModel;
        const std::span<const double> outputs =
            pass.ResultsOf(unit.ID, TypeCode()).outputs.Take(2 * unit.NumberOfStages);
        for (int stage = 1; stage <= unit.NumberOfStages; ++stage) {
            const std::size_t at = static_cast<std::size_t>(2 * (stage - 1));
            if (at + 1 < outputs.size()) {
                unit.stages.At(stage, EndSlot).Heterotrophs = static_cast<float>(outputs[at]);
                unit.stages.At(stage, EndSlot).Autotrophs = static_cast<float>(outputs[at + 1]);
            }
        }
        const std::vector<float*> targets = StateSlice(unit, EndSlot);
        const std::span<const double> states =
            pass.ResultsOf(unit.ID, TypeCode()).states.Take(static_cast<std::int32_t>(targets.size()));
        for (std::size_t i = 0; i < targets.size() && i < states.size(); ++i)
            *targets[i] = static_cast<float>(states[i]);
    }
    return 0;
}

std::string TricklingFilter::ResultsBlock(const TricklingFilterRecord& u, int slot, double elapsedHours)
{
    if (!CountsFit(u) || ModelCode(u.Model) == 0)
        return {};
    std::string text;
    for (int stage = 1; stage <= u.NumberOfStages; ++stage) {
        const S& s = u.stages.At(stage, slot);
        ResultsLine bulk;
        bulk.Double(elapsedHours).Integer(stage);
        if (u.Model == 1) {
            for (float v : {s.SolBOD, s.O2, s.FeedSolids, s.BiomassSolids, s.InertSolids, s.NH3, s.NO3, s.Heterotrophs,
                            s.Autotrophs})
                bulk.Single(v);
            text += bulk.Text();
            continue;
        }
        bulk.Integer(1);
        for (int n = 1; n <= FilterBulkValues(u.Model); ++n)
            bulk.Single(s.C(n));
        bulk.Single(s.Biofilm);
        text += bulk.Text();
        for (int layer = 1; layer <= u.NumberOfLayers; ++layer) {
            ResultsLine line;
            line.Double(elapsedHours).Integer(stage).Integer(layer + 1);
            for (int n = 1; n <= FilterLayerValues(u.Model); ++n)
                line.Single(s.L(layer, n));
            if (u.Model == 2 || u.Model == 4)  // the own kinetics' layers padded to the bulk line
                line.Item("0").Item("0").Item("0");
            line.Single(s.Biofilm);
            text += line.Text();
        }
    }
    return text;
}

MessageNumber TricklingFilter::WriteResultsLine(int slot)
{
    const int block = slot == StartSlot ? StartSlot : EndSlot;
    return WriteUnitFiles(
        Services(), Units(), [this](MessageNumber n) { ShowMessage(n); }, [](const R&) { return false; },
        [&](R& unit, std::ostream& out) { out << ResultsBlock(unit, block, Services().elapsedHours()); });
}

MessageNumber TricklingFilter::ShowResults(UnitId id)
{
    R* unit = Units().Find(id);
    if (unit == nullptr || ModelCode(unit->Model) == 0 || !CountsFit(*unit))
        return 0;
    const ProgramState* state = Services().state;
    UnitResultsView view;
    view.typeCode = TypeCode();
    view.unitName = unit->Name;
    view.file = Services().resultsFilePath(
        Declared().resultFileName(state != nullptr ? state->currentWorksId : WorksId{0},
                                  state != nullptr ? state->currentRunId : RunId{0}, unit->ID));
    view.stages = unit->NumberOfStages;
    if (unit->Model == 1) {
        view.layout = UnitResultsView::Layout::Staged;
        view.columnNames = {"Soluble BOD (mg/l)",    "DO (mg/l)",           "Feed solids (mg/l)",
                            "Biomass solids (mg/l)", "Inert solids (mg/l)", "Ammonia (mg/l)",
                            "Nitrate (mg/l)",        "Heterotrophs (mg/l)", "Autotrophs (mg/l)"};
        view.formats.assign(view.columnNames.size(), "0.0");
        return Services().showResults(view);
    }
    view.layout = UnitResultsView::Layout::StageLayer;
    view.layers = unit->NumberOfLayers + 1;
    const std::int16_t owner = unit->Model == 20 ? 320 : (unit->Model == 3 || unit->Model == 5) ? 303 : 302;
    const DialogItems& items = Items(owner, 20);
    const std::size_t count = static_cast<std::size_t>(FilterBulkValues(unit->Model) + 1);
    for (std::size_t i = 0; i < count; ++i)
        view.columnNames.push_back(i < items.size() ? items[i].Prompt : std::string());
    view.formats.assign(view.columnNames.size(), "0.00");
    return Services().showResults(view);
}

// Model 1: one grid of the stages' nine states. The film models: the tabbed
// form, the bulk sheet (components and film thickness of every stage), then a
// film sheet per stage; nothing is stored until every layer passes its check.
int TricklingFilter::EditInitialGrids(TricklingFilterRecord& unit)
{
    if (!CountsFit(unit) || ModelCode(unit.Model) == 0)
        return 0;
    const int stages = unit.NumberOfStages;
    if (unit.Model == 1) {
        DialogItems items = Items(TricklingFilterType, 20);
        if (items.size() < 9)
            return 0;
        items.resize(9);
        std::vector<std::string> titles;
        DialogTable table;
        for (int stage = 1; stage <= stages; ++stage) {
            const S& s = unit.stages.At(stage, StartSlot);
            titles.push_back("Stage" + std::to_string(stage));
            DialogValues row;
            for (float v : {s.SolBOD, s.O2, s.FeedSolids, s.BiomassSolids, s.InertSolids, s.NH3, s.NO3, s.Heterotrophs,
                            s.Autotrophs})
                row.emplace_back(static_cast<double>(v));
            table.push_back(std::move(row));
        }
        if (Services().showGrid("Initial data", items, titles, table, 320, ReadOnlyRun()) != 1)
            return 0;
        for (int stage = 1; stage <= stages; ++stage) {
            S& s = unit.stages.At(stage, StartSlot);
            const DialogValues& row = table[static_cast<std::size_t>(stage - 1)];
            float* fields[] = {&s.SolBOD, &s.O2,  &s.FeedSolids,   &s.BiomassSolids, &s.InertSolids,
                               &s.NH3,    &s.NO3, &s.Heterotrophs, &s.Autotrophs};
            for (std::size_t n = 0; n < std::size(fields); ++n)
                *fields[n] = Cell(row, n);
        }
        return FlagTrue;
    }

    const std::size_t bulk = static_cast<std::size_t>(FilterBulkValues(unit.Model));
    const std::vector<int> columns = FilmColumns(unit.Model);
    const std::int16_t owner = unit.Model == 20 ? 320 : (unit.Model == 3 || unit.Model == 5) ? 303 : 302;
    const DialogItems& all = Items(owner, 20);
    const std::size_t layerValues = static_cast<std::size_t>(FilterLayerValues(unit.Model));
    if (all.size() < bulk + 1 + layerValues)
        return 0;
    const std::string title = "Biofilter Initial Conditions";
    const std::int16_t help = unit.Model == 2 || unit.Model == 4 ? 321 : 322;
    const int layers = unit.NumberOfLayers;

    DialogItems bulkItems(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(bulk + 1));
    std::vector<std::string> bulkTitles;
    DialogTable bulkTable;
    for (int stage = 1; stage <= stages; ++stage) {
        const S& s = unit.stages.At(stage, StartSlot);
        bulkTitles.push_back(StageTitle(stage));
        DialogValues row;
        for (std::size_t n = 1; n <= bulk; ++n)
            row.emplace_back(static_cast<double>(s.C(static_cast<int>(n))));
        row.emplace_back(static_cast<double>(s.Biofilm));
        bulkTable.push_back(std::move(row));
    }
    DialogItems filmItems;
    for (int n : columns)
        filmItems.push_back(all[bulk + static_cast<std::size_t>(n)]);
    DialogTable filmTable;
    for (int stage = 1; stage <= stages; ++stage)
        for (int layer = 1; layer <= layers; ++layer) {
            DialogValues row;
            for (int n : columns)
                row.emplace_back(static_cast<double>(unit.stages.At(stage, StartSlot).L(layer, n)));
            filmTable.push_back(std::move(row));
        }

    BiofilmInitialLayout layout;
    layout.caption = title;
    layout.help = help;
    layout.readOnly = ReadOnlyRun();
    layout.bulkItems = bulkItems;
    layout.bulkTitles = bulkTitles;
    layout.filmItems = filmItems;
    for (int stage = 1; stage <= stages; ++stage)
        layout.filmTabs.push_back("Biofilm: stage " + std::to_string(stage));
    layout.layers = layers;
    BiofilmInitialForm form;
    FillInitialForm(form, layout, bulkTable, filmTable);
    for (;;) {
        if (!ConfirmInitialForm(Services(), form))
            return 0;
        ReadInitialForm(form, layers, bulkTable, filmTable);
        bool passes = true;
        for (int stage = 1; stage <= stages && passes; ++stage)
            for (int layer = 1; layer <= layers && passes; ++layer) {
                S probe = unit.stages.At(stage, StartSlot);
                const DialogValues& row = filmTable[static_cast<std::size_t>((stage - 1) * layers + layer - 1)];
                for (std::size_t c = 0; c < columns.size(); ++c)
                    probe.L(layer, columns[c]) = Cell(row, c);
                passes = LayerPasses(unit.Model, probe, layer);
            }
        if (passes)
            break;
        if (Services().errors == nullptr)
            return 0;
        Services().errors->ShowWarning(
            "Biofilm Initial Conditions",
            std::string("Within the biofilm the sum of the biomass fractions\n") +
                (unit.Model == 3 || unit.Model == 5 ? "must be equal to 1.0" : "must be less than or equal to 1.0"));
    }
    for (int stage = 1; stage <= stages; ++stage) {
        S& s = unit.stages.At(stage, StartSlot);
        const DialogValues& row = bulkTable[static_cast<std::size_t>(stage - 1)];
        for (std::size_t n = 1; n <= bulk; ++n)
            s.C(static_cast<int>(n)) = Cell(row, n - 1);
        s.Biofilm = Cell(row, bulk);
        for (int layer = 1; layer <= layers; ++layer) {
            const DialogValues& film = filmTable[static_cast<std::size_t>((stage - 1) * layers + layer - 1)];
            for (std::size_t c = 0; c < columns.size(); ++c)
                s.L(layer, columns[c]) = Cell(film, c);
        }
    }
    return FlagTrue;
}

// By number: the medium, the film's transfer, the filter's area; model 1's
// start populations and named constants, the film models' Param values. The
// calibration is then the unit's own, and a linked unit's master takes it.
void TricklingFilter::SetParameterText(UnitId id, std::int16_t stage, std::int16_t number, std::string& text, bool read)
{
    R* unit = Units().Find(id);
    if (unit == nullptr)
        return;
    float* target = nullptr;
    std::int16_t* whole = nullptr;
    std::vector<float*> everyStage;
    switch (number) {
    case 1: target = &unit->MediaDimension; break;
    case 2: whole = &unit->MediaSpecificSurfaceArea; break;
    case 3: whole = &unit->MediaEffectiveSurfaceArea; break;
    case 4: target = &unit->LiquidDepthInEachStage; break;
    case 5: target = &unit->Unit(3); break;
    case 6: target = &unit->Area; break;
    default: break;
    }
    if (target == nullptr && whole == nullptr && number >= 7) {
        if (unit->Model == 1) {
            const bool hets = number == 7 || number == 9;
            if (number == 7 || number == 8) {
                for (int k = 1; k <= BiofilmMaxStages; ++k)
                    everyStage.push_back(hets ? &unit->stages.At(k, StartSlot).Heterotrophs
                                              : &unit->stages.At(k, StartSlot).Autotrophs);
            } else if ((number == 9 || number == 10) && stage >= 1 && stage <= BiofilmMaxStages) {
                target = hets ? &unit->stages.At(stage, StartSlot).Heterotrophs
                              : &unit->stages.At(stage, StartSlot).Autotrophs;
            } else if (number >= 11 && number <= 23) {
                float* named[] = {&unit->MaxSpHetGrowthRate,
                                  &unit->MaxSpAutoGrowthRate,
                                  &unit->DegradRateSolids,
                                  &unit->AdsorpCoeffK,
                                  &unit->AdsorpCoeffh,
                                  &unit->HalfRateHetBOD,
                                  &unit->HalfRateHetO2,
                                  &unit->HalfRateAutoNH3,
                                  &unit->HalfRateAutoO2,
                                  &unit->YieldHetsPerBOD,
                                  &unit->YieldAutoPerNH3,
                                  &unit->ViabHets,
                                  &unit->ViabAuto};
                target = named[number - 11];
            }
        } else if (number >= 7 && number <= 9) {
            target = &unit->Unit(number + 10);
        } else if (number >= 10 && number - 9 <= static_cast<int>(unit->CalibSwgParam.size())) {
            target = &unit->Swg(number - 9);
        }
    }
    if (read) {
        if (target != nullptr)
            text = ShortestText(*target);
        else if (whole != nullptr)
            text = std::to_string(*whole);
        else if (!everyStage.empty())
            text = ShortestText(*everyStage.front());
        return;
    }
    unit->CalibSwgDefault = FlagFalse;
    unit->CalibUnitDefault = FlagFalse;
    const float value = LeadingSingle(text);
    if (target != nullptr)
        *target = value;
    if (whole != nullptr)
        *whole = static_cast<std::int16_t>(std::lround(value));
    for (float* v : everyStage)
        *v = value;
    PushToMaster(*unit, [](const R& from, R& m) { CopyCalibration(from, m); });
}

}  // namespace velda::frontend
