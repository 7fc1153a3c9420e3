// The chemolysis unit as declarations: its tables, dialogs and the engine slices
// of its three models.

#include "units/sludge_treatment/chemolysis.h"

#include "units/sludge_treatment/drier_stages.h"
#include "units/framework/flow_element.h"

#include "units/framework/schedule_in_force.h"
#include "works/unit_result_file.h"
#include "units/framework/common_dialogs.h"

#include <algorithm>

namespace velda::frontend {

namespace {

using R = ChemolysisRecord;
using S = ChemolysisStage;
using C = ChemolysisCalibration;
using Row = ChemolysisRow;
namespace msg = chemolysis_message;

// The model texts, as the name dialog offers them: only these three models exist.
constexpr const char* ModelLabels[] = {"Simple", "Steady-state hydrolysis", "Staged hydrolysis"};

int StagesOf(const R& u) { return std::clamp(static_cast<int>(u.NumberOfStages), 1, ChemolysisMaxStages); }

std::function<double(R&, EnginePass&)> Calibrated(float C::*member)
{
    return [member](R& u, EnginePass&) { return static_cast<double>(u.calib.*member); };
}

// Model 1 takes its efficiency and split fractions; models 2 and 3 the stages,
// the volume and the hydrolysis calibration. The slice has eleven slots either way.
ModelDeclaration<R, S> DeclareModel(std::int16_t m, const std::function<void(DialogItems&)>& adjust)
{
    ModelDeclaration<R, S> model;
    model.model = m;
    model.label = ModelLabels[m - 1];
    model.modelCode = 5000 + m;
    model.parameterSlots = ChemolysisParameterSlots;
    if (m == 1) {
        model.slotOverrides = {{1, Calibrated(&C::eff)},
                               {3, Calibrated(&C::fSI)},
                               {4, Calibrated(&C::fXI)},
                               {5, Calibrated(&C::fNc)},
                               {6, Calibrated(&C::NContent)}};
    } else {
        model.slotOverrides = {{1, [](R& u, EnginePass&) { return static_cast<double>(StagesOf(u)); }},
                               {2, [](R& u, EnginePass&) { return static_cast<double>(u.Volume); }},
                               {3, Calibrated(&C::a)},
                               {4, Calibrated(&C::b)},
                               {5, Calibrated(&C::k)},
                               {6, Calibrated(&C::E_R)},
                               {7, Calibrated(&C::bio)}};
    }
    model.initialGrid = {5002, 20, 0};
    model.initialColumns.emplace_back(Value(&S::Temperature), UsUnit::Temperature);
    model.initialColumns.emplace_back(Value(&S::pH), UsUnit::None);
    for (const auto& v : Values(&S::Comp, 1, 64))
        model.initialColumns.emplace_back(v, UsUnit::None);
    model.adjustGrid = adjust;
    if (ChemolysisHasStates(m)) {
        for (const auto& [value, us] : model.initialColumns)
            model.layerStates.push_back(value);
        model.resultsLine = model.initialColumns;
        for (std::int16_t i = 1; i <= ChemolysisStageStates; ++i)
            model.resultsColumns.push_back({"", {5002, 20, i}});
    }
    return model;
}

void CopyCalibration(const R& from, R& to) { to.calib = from.calib; }

DialogEntry<R> Plain(float C::*member)
{
    return {
        [member](R& u, const DialogItems&) { return DialogValue(u.calib.*member); },
        [member](R& u, const DialogValue& v, const DialogItems&) { u.calib.*member = static_cast<float>(v.number()); }};
}

}  // namespace

std::string CHEMOLYSIS::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(ChemolysisType, works, run, unit);
}

CHEMOLYSIS::CHEMOLYSIS(UnitServices services)
    : DeclaredUnitModule<ChemolysisRecord, ChemolysisStage>(services, Declare(*this))
{
}

CHEMOLYSIS::~CHEMOLYSIS() = default;

UnitTables<ChemolysisRecord> CHEMOLYSIS::Tables()
{
    using Cols = ColumnsOf<R>;
    using Op = ColumnsOf<Row>;
    using St = ColumnsOf<S>;
    using Cal = ColumnsOf<C>;
    UnitTables<R> tables;
    tables.moduleName = "CHEMOLYSIS";
    tables.typeCode = ChemolysisType;
    tables.messages = ModuleMessages::Block(msg::ReadUnits, msg::Initialise, msg::WarmStartMissing, msg::NoStartRow);
    tables.master.name = "Chemolysis";
    tables.master.columns = {Cols::Field("Name", &R::Name), Cols::Link("InletLinkID", chemolysis_link::Inlet),
                             Cols::Link("OutletLinkID", chemolysis_link::Outlet)};
    // Works saved before chemolysis units existed have no table: they hold none.
    tables.master.missingTableReadsEmpty = true;
    tables.master.afterRead = [](R& u, const RowReader&) { u.CalibSwgDefault = FlagFalse; };
    std::vector<TableColumn<S>> stage = {St::Field("Temperature", &S::Temperature), St::Field("pH", &S::pH)};
    for (TableColumn<S>& column : St::Elements("Comp", &S::Comp, 1, 64))
        stage.push_back(std::move(column));
    // Models 1 and 2 reach no state, so they keep only their start rows: an end
    // state the engine never refreshed would be stored (and warm-started from) as if reached.
    auto initial = StagedSlotTable<R>("ChemolysisInitial", "PipeLineID", &R::stages, &R::NumberOfStages, stage);
    tables.runTables = {
        ScheduleTable<R>("ChemolysisOperation", "ChemolysisD", &R::operation,
                         {Op::Field("SteamFlow", &Row::SteamFlow), Op::Field("SteamPressure", &Row::SteamPressure),
                          Op::Field("HClFlow", &Row::HClFlow), Op::Field("HClConc", &Row::HClConc)},
                         RunFamily::Operation, drier::RefuseRowsBeyondRecord<R, Row>()),
        UnitSetTable<R>("ChemolysisCalibSwg", "ChemolysisID", RunFamily::CalibSwg, &R::calib, &R::CalibSwgDefault,
                        {Cal::Field("a", &C::a), Cal::Field("b", &C::b), Cal::Field("k", &C::k),
                         Cal::Field("E_R", &C::E_R), Cal::Field("eff", &C::eff), Cal::Field("bio", &C::bio),
                         Cal::Field("fSI", &C::fSI), Cal::Field("fXI", &C::fXI), Cal::Field("fNc", &C::fNc),
                         Cal::Field("NContent", &C::NContent)}),
        EndStateOnlyFor<R>(initial, [](const R& u) { return ChemolysisHasStates(u.Model); }),
    };
    tables.processReport = true;
    tables.processReportFamily = RunFamily::State;
    tables.warmStartTable = "ChemolysisInitial";
    return tables;
}

CHEMOLYSIS::Declaration CHEMOLYSIS::Declare(CHEMOLYSIS& self)
{
    Declaration d;
    d.tables = Tables();
    d.unknownModel = msg::UnknownModel;
    d.maxLayers = ChemolysisMaxStages;
    d.layer = [](R& u, int stage, int slot) -> S& { return u.stages.At(stage, slot); };
    d.layers = [](const R& u) { return StagesOf(u); };
    d.inlets = {chemolysis_link::Inlet};
    d.outlets = {chemolysis_link::Outlet};
    d.descriptions = {{5000, 0}, {5000, 10}, {5002, 20}, {5000, 30}, {5001, 30}, {5000, 50}};
    d.newName = "Chemolysis ";
    d.copyName = "Chemolysis ";
    d.newTitle = "New chemolysis unit";
    d.notFoundName = "Chemolysis unit not found";
    d.resultFileName = ResultFileName;
    d.hasResults = [](const R& u) { return ChemolysisHasStates(u.Model); };
    d.copied = [](R& u) { u.LinkIDs.fill(NoLink); };

    d.fields = {Stored<R>("Model", &R::Model), Stored<R>("Volume", &R::Volume),
                Stored<R>("NumberOfStages", &R::NumberOfStages)};
    const auto adjust = [&self](DialogItems& items) { self.AdjustGrid(items); };
    for (std::int16_t m = 1; m <= ChemolysisModels; ++m)
        d.models.push_back(DeclareModel(m, adjust));
    auto row = [](R& u, EnginePass& pass) { return InForce(u.operation, pass, Row{}); };
    for (float Row::*value : {&Row::SteamFlow, &Row::SteamPressure, &Row::HClFlow, &Row::HClConc})
        d.operation.push_back(
            [row, value](R& u, EnginePass& pass) { return static_cast<double>(row(u, pass).*value); });

    // Dialogs.
    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit chemolysis unit", 5000, 0, 9, 5000);
    // A text that is not among the three models keeps the model the unit had (1 for a new one).
    const DialogEntry<R> modelText{[](R& u, const DialogItems& items) {
                                       const std::string text = AllowableText(items, 2, u.Model);
                                       return DialogValue(!text.empty() ? text : std::string(ModelLabels[0]));
                                   },
                                   [](R& u, const DialogValue& v, const DialogItems& items) {
                                       if (const int p = PositionAmong(items, 2, v.text(), ChemolysisModels); p >= 0)
                                           u.Model = static_cast<std::int16_t>(p + 1);
                                   }};
    staticData.entries = {Entry<R>(&R::Name), modelText, Entry<R>(&R::Volume), Entry<R>(&R::NumberOfStages)};
    staticData.adjust = [](DialogItems& items, R&) {
        if (items.size() >= 4)
            items[3].UpperLimit = ChemolysisMaxStages;
    };
    staticData.stored = [](R& u) { u.NumberOfStages = static_cast<std::int16_t>(StagesOf(u)); };

    // The sewage calibration shows the five values of the unit's model.
    D efficiency(UnitRole::EditCalibSwg, "Process calibration data", 5000, 30, 9, 5040);
    efficiency.entries = {Plain(&C::eff), Plain(&C::fSI), Plain(&C::fXI), Plain(&C::fNc), Plain(&C::NContent)};
    D hydrolysis(UnitRole::EditCalibSwg, "Process calibration data", 5001, 30, 9, 5040);
    hydrolysis.entries = {Plain(&C::a), Plain(&C::b), Plain(&C::k), Plain(&C::E_R), Plain(&C::bio)};
    for (D* calibration : {&efficiency, &hydrolysis}) {
        calibration->edits = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
        calibration->stored = [](R& u) { u.CalibSwgDefault = FlagFalse; };
        calibration->afterwards = [&self](R& u) { self.PullFromMaster(u, CopyCalibration); };
    }
    d.editCalibSwg = [&self, efficiency, hydrolysis](R& u) {
        if (u.Model < 1 || u.Model > ChemolysisModels)
            return 0;
        const D& dialog = u.Model == 1 ? efficiency : hydrolysis;
        return self.RunDialog(dialog, u, dialog.title, false) == 1 ? FlagTrue : 0;
    };

    auto reporting = ReportingDialogOf<R>("Chemolysis reporting", 30550);
    auto connections = ConnectionsDialogOf<R>(5000, 50, 9, 5050, R::Links);
    d.dialogs = {staticData, reporting, connections};

    d.setDefaults = [&self](R& u) {
        return Defaults(u, self.Services().ambientTemperature(), self.ProcessResultsOption());
    };
    d.proposed = [](R& u) {
        u.Model = 1;
        u.Volume = 0;
        u.NumberOfStages = 1;
    };
    d.beforeRegister = [&self](R& u) { self.PullFromMaster(u, CopyCalibration); };
    d.checkConnections = [&self] { return Check(self.Units()); };
    d.editOperation = [&self](R& u) {
        ScheduleGrid<Row> grid;
        grid.capacity = 11;
        grid.help = 5010;
        grid.values = {&Row::SteamFlow, &Row::SteamPressure, &Row::HClFlow, &Row::HClConc};
        grid.blanks = {0.0f, 0.0f, 0.0f, 0.0f};
        grid.items = self.Items(5000, 10);
        return EditSchedule(u.operation, grid, self.Services(),
                            [&self](MessageNumber n) { return self.ShowMessage(n); });
    };
    d.editInitial = [&self](R& u) { return self.EditInitialGrid(u, "Chemolysis initial data", 5020, {}, 0); };
    return d;
}

}  // namespace velda::frontend
