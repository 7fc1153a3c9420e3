// The pipeline as declarations: its fields, tables, dialogs, stage slices,
// results lines and initial-state grid, and the rules that are its own.

#include "units/routing/pipeline.h"
#include "units/framework/field_findings.h"

#include "shell/message_kinds.h"
#include "works/unit_result_file.h"
#include "units/framework/common_dialogs.h"

#include <algorithm>

namespace velda::frontend {

namespace {

using R = PIPELINERecord;
using S = PipelineStage;

std::function<float&(S&)> Component(int n)
{
    return [n](S& s) -> float& { return s.Comp[static_cast<std::size_t>(n - 1)]; };
}
std::function<float&(S&)> Temperature()
{
    return [](S& s) -> float& { return s.Temperature; };
}

// The engine's pipelines: 1801 (23 components a stage) and 1802 (44).
ModelDeclaration<R, S> PipeModel(std::int16_t model)
{
    ModelDeclaration<R, S> m;
    m.model = model;
    m.label = model == 1 ? "Version 2" : "Version 3";
    m.modelCode = 1800 + model;
    m.parameterSlots = 2;
    const int n = PipelineComponents(model);
    m.layerStates.push_back(Temperature());
    for (int c = 1; c <= n; ++c)
        m.layerStates.push_back(Component(c));
    m.initialGrid = {PipelineType, 20, 0};
    m.initialColumns.push_back({Temperature(), UsUnit::Temperature});
    for (int c = 1; c <= n; ++c) {
        m.initialColumns.push_back({Component(c), UsUnit::None});
        m.resultsLine.push_back({Component(c), UsUnit::None});
        m.resultsColumns.push_back({"", {PipelineType, 20, static_cast<std::int16_t>(c + 1)}});
    }
    m.resultsLine.push_back({Temperature(), UsUnit::Temperature});
    m.resultsColumns.push_back({"", {PipelineType, 20, 1}});  // the temperature in the units shown
    return m;
}

}  // namespace

std::string PIPELINE::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(PipelineType, works, run, unit);
}

PIPELINE::PIPELINE(UnitServices services) : DeclaredUnitModule<R, S>(std::move(services), Declare(*this)) {}

PIPELINE::~PIPELINE() = default;

bool PIPELINE::BalanceHolds(const DialogValues& row)
{
    // Columns 19 to 24 are the biomass components 18 to 23; column 7 the volatile solids.
    if (row.size() < 24)
        return true;
    double biomass = 0;
    for (std::size_t c = 18; c < 24; ++c)
        biomass += row[c].number();
    return biomass <= row[6].number();
}

MessageNumber PIPELINE::Check() const
{
    MessageNumber result = 0;
    for (const R& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        if (ModelOf(unit.Model) == nullptr)
            result = 10065;
        else if (unit.NumberOfStages < 1 || unit.NumberOfStages > R::MaxStages)
            result = 10066;
        else if (unit.Volume <= 0)
            result = 10068;
        else if (unit.LinkIDs[0] == 0 || unit.LinkIDs[1] == 0)
            result = 10069;
    }
    return result;
}

PIPELINE::Declaration PIPELINE::Declare(PIPELINE& self)
{
    Declaration d;
    using C = ColumnsOf<R>;
    d.tables.moduleName = "PIPELINE";
    d.tables.typeCode = PipelineType;
    d.tables.messages = {10080, 10077, 10074, 10072, 10071, 0, 10070};
    d.tables.messageKind = std::string(unit_kind::Pipeline);
    d.tables.master.name = "PipeLine";
    d.tables.master.columns = {C::Field("Name", &R::Name), C::Field("Model", &R::Model), C::Link("InletLinkID", 0),
                               C::Link("OutletLinkID", 1)};
    d.tables.processReport = true;
    std::vector<TableColumn<S>> stageColumns = ColumnsOf<S>::Elements("Comp", &S::Comp, 1, 44);
    stageColumns.push_back(ColumnsOf<S>::Field("Temperature", &S::Temperature));
    d.tables.runTables = {
        StagedSlotTable<R>("PipeLineInitial", "PipeLineID", &R::stages, &R::NumberOfStages, stageColumns)};
    d.fields = {std::move(Stored<R>("Volume", &R::Volume)).Us(UsUnit::Volume).Parameter(1, "Volume"),
                Stored<R>("NumberOfStages", &R::NumberOfStages), Stored<R>("DeltaTime", &R::DeltaTime)};
    d.computedSlots = {{1, Slot<R>(&R::NumberOfStages)}, {2, Slot<R>(&R::Volume)}};
    d.inlets = {0};
    d.outlets = {1};
    d.maxLayers = R::MaxStages;
    d.layer = [](R& u, int stage, int slot) -> S& { return u.stages.At(stage, slot); };
    // A stored count outside the slots is refused by the pre-run check, not by reading the works.
    d.layers = [](const R& u) { return std::clamp(static_cast<int>(u.NumberOfStages), 1, R::MaxStages); };
    // The engine has two pipelines; other stored models are refused before a run.
    d.models = {PipeModel(1), PipeModel(2)};
    d.unknownModel = 10065;
    d.descriptions = {{PipelineType, 0}, {PipelineType, 20}, {PipelineType, 50}};
    d.newName = "Pipe line ";
    d.copyName = "Pipeline ";
    d.newTitle = "New Pipe line";
    d.resultFileName = ResultFileName;
    d.proposed = [](R& u) {
        u.Model = 1;
        u.NumberOfStages = 8;
        u.Volume = 0;
    };
    d.setDefaults = [&self](R& u) {
        for (int stage = 1; stage <= R::MaxStages; ++stage)
            for (int slot = StartSlot; slot <= EndSlot; ++slot) {
                S& s = u.stages.At(stage, slot);
                std::fill(s.Comp.begin(), s.Comp.begin() + 23, 0.0f);
                s.Temperature = 15;
            }
        u.Report = self.ReportOption();
        return true;
    };
    d.checkConnections = [&self] { return self.Check(); };
    d.checkPlace = [&self](MessageNumber n) {
        const FieldRules<R> rules{
            "Pipeline",
            [](const R& u) { return !u.IsDeleted(); },
            {{10068, "Volume", [](const R& u) { return !(u.Volume > 0); }, {&R::Volume, UsUnit::Volume, "m3"}}}};
        return rules.PlaceOf(self.Units(), n, self.UsUnits());
    };
    d.editInitial = [&self](R& u) { return self.EditInitialGrid(u, "Initial data", 1820, BalanceHolds, 10064); };

    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit Pipe line", PipelineType, 0, 7, 1800);
    auto us = [&self] { return self.UsUnitsOn(); };
    staticData.entries = {Entry<R>(&R::Name),
                          // The model by its text, among the engine's two.
                          {[](R& u, const DialogItems& items) { return DialogValue(AllowableText(items, 2, u.Model)); },
                           [](R& u, const DialogValue& v, const DialogItems& items) {
                               if (const int p = PositionAmong(items, 2, v.text(), 2); p >= 0)
                                   u.Model = static_cast<std::int16_t>(p + 1);
                           }},
                          Entry<R>(&R::NumberOfStages),
                          Entry<R>(d.fields[0], us)};
    staticData.adjust = [](DialogItems& items, R&) {
        if (items.size() >= 3)
            items[2].UpperLimit = R::MaxStages;
    };
    auto reporting = ReportingDialogOf<R>("Pipe line reporting", 30550);
    auto connections = ConnectionsDialogOf<R>(PipelineType, 50, 9, 1850, R::Links);
    d.dialogs = {staticData, reporting, connections};
    return d;
}

}  // namespace velda::frontend
