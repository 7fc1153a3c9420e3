// The chemical phosphorus-removal tank as declarations: its tables, fields,
// dialogs and the engine slices of its two models.

#include "units/chemicals/phosphorus_removal.h"

#include "units/framework/cost_routines.h"
#include "units/framework/schedule_in_force.h"
#include "units/framework/flow_element.h"
#include "works/unit_result_file.h"
#include "units/framework/common_dialogs.h"

#include <cfloat>

namespace velda::frontend {

namespace {

using R = PRemovalRecord;
using S = PRemovalState;
using C = PRemovalCalibration;
using Row = PRemovalRow;
namespace msg = premoval_message;

constexpr const char* ModelLabels[] = {"IAWQ #2", "Equilibrium"};

// Row 0 of the schedule, made when a unit has none, so that a value set by
// number always has a row to hold it.
Row& FirstRow(R& u)
{
    if (u.operation.rows.empty())
        u.operation.ResetTo(Row{});
    return u.operation.rows.front();
}

// A run whose tables held no row for the unit packs the reset row.
const Row& RowFor(const R& u, const EnginePass& pass)
{
    static const Row reset{};
    return InForce(u.operation, pass, reset);
}

ModelDeclaration<R, S> DeclareModel(std::int16_t m)
{
    ModelDeclaration<R, S> model;
    model.model = m;
    model.label = ModelLabels[m - 1];
    model.modelCode = PRemovalType + m;
    model.parameterSlots = 1;
    const int states = PRemovalStates(m);
    model.layerStates = Values(&S::Comp, 1, states);
    model.initialGrid = {PRemovalType, 20, 0};
    model.initialColumns.emplace_back(Values(&S::Comp, 1, 1).front(), UsUnit::Temperature);
    for (const auto& v : Values(&S::Comp, 2, states))
        model.initialColumns.emplace_back(v, UsUnit::None);
    model.resultsLine = model.initialColumns;
    for (std::int16_t i = 1; i <= states; ++i)
        model.resultsColumns.push_back({"", {PRemovalType, 20, i}});
    model.operation = {[](R& u, EnginePass& pass) { return PRemovalDosePacked(u, RowFor(u, pass)); },
                       [](R& u, EnginePass& pass) { return static_cast<double>(RowFor(u, pass).MetalFlow); }};
    if (m == 1) {
        for (std::size_t i = 0; i < 8; ++i)
            model.operation.push_back([i](R& u, EnginePass&) { return static_cast<double>(u.calib.Param[i]); });
    } else {
        model.operation.push_back([](R& u, EnginePass&) { return static_cast<double>(u.calib.Metal); });
    }
    return model;
}

void CopyCalibration(const R& from, R& to) { to.calib = from.calib; }

DialogEntry<R> Parameter(std::size_t i)
{
    return {[i](R& u, const DialogItems&) { return DialogValue(u.calib.Param[i]); },
            [i](R& u, const DialogValue& v, const DialogItems&) { u.calib.Param[i] = static_cast<float>(v.number()); }};
}

// A model-1 calibration value set by its sensitivity number; model 2 has none of them.
Field<R> Calibrated(std::size_t i)
{
    Field<R> field = Held<R>("Param" + std::to_string(i + 1), [i](R& u) -> float& { return u.calib.Param[i]; });
    field.set = [i](R& u, double value) {
        if (u.Model == 1)
            u.calib.Param[i] = static_cast<float>(value);
    };
    return std::move(field).TextParameter(static_cast<std::int16_t>(i + 3));
}

}  // namespace

double PRemovalDosePacked(const R& unit, const Row& row)
{
    for (const char* stopped : {"OFF", "FAULT", "STOPPED"})
        if (SameTextIgnoringCase(unit.PumpStatus, stopped))
            return 0.0;
    if (unit.DoseSetpoint > 0)
        return -static_cast<double>(unit.DoseSetpoint);
    return static_cast<double>(row.MetalDose);
}

std::string ChemicalPRemoval::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(PRemovalType, works, run, unit);
}

ChemicalPRemoval::ChemicalPRemoval(UnitServices services)
    : DeclaredUnitModule<PRemovalRecord, PRemovalState>(services, Declare(*this))
{
}

ChemicalPRemoval::~ChemicalPRemoval() = default;

UnitTables<PRemovalRecord> ChemicalPRemoval::Tables()
{
    using Cols = ColumnsOf<R>;
    using Op = ColumnsOf<Row>;
    using St = ColumnsOf<S>;
    using Cal = ColumnsOf<C>;
    UnitTables<R> tables;
    tables.moduleName = "ChemicalPRemoval";
    tables.typeCode = PRemovalType;
    tables.messages = ModuleMessages::Block(msg::ReadUnits, msg::Initialise, msg::WarmStartMissing, msg::NoStartRow);
    tables.master.name = "ChemRem";
    tables.master.columns = {Cols::Field("Name", &R::Name), Cols::Link("InletLinkID", premoval_link::Inlet),
                             Cols::Link("OutletLinkID", premoval_link::Outlet)};
    tables.master.afterRead = [](R& u, const RowReader&) { u.CalibrationDefault = FlagFalse; };
    std::vector<TableColumn<C>> calibration = Cal::Elements("Param", &C::Param, 1, 8);
    calibration.push_back(Cal::Field("Metal", &C::Metal));
    tables.runTables = {
        ScheduleTable<R>("ChemRemOperation", "ChemRemID", &R::operation,
                         {Op::Field("MetalDose", &Row::MetalDose), Op::Field("MetalFlow", &Row::MetalFlow)},
                         RunFamily::Operation, {}, PRemovalScheduleCapacity, true),
        SlotTable<R>("ChemRemInitial", "ChemRemID", &R::state, St::Elements("Comp", &S::Comp, 1, PRemovalStateValues)),
        UnitSetTable<R>("ChemRemCalibSwg", "ChemRemID", RunFamily::CalibSwg, &R::calib, &R::CalibrationDefault,
                        calibration),
    };
    tables.processReport = true;
    tables.processReportFamily = RunFamily::State;
    tables.warmStartTable = "ChemRemInitial";
    return tables;
}

ChemicalPRemoval::Declaration ChemicalPRemoval::Declare(ChemicalPRemoval& self)
{
    Declaration d;
    d.tables = Tables();
    d.unknownModel = msg::UnknownModel;
    d.maxLayers = 1;
    d.layer = [](R& u, int, int slot) -> S& { return u.state.at(static_cast<std::size_t>(slot)); };
    d.layers = [](const R&) { return 1; };
    d.inlets = {premoval_link::Inlet};
    d.outlets = {premoval_link::Outlet};
    d.descriptions = {{2300, 0}, {2300, 10}, {2300, 50}, {2300, 20}, {2302, 30}, {2301, 30}};
    d.newName = "Chemical phosphorus removal tank ";
    d.copyName = "Chemical phosphorus ";
    d.newTitle = "New Chemical phosphorus removal tank";
    d.notFoundName = "Chemical phosphorus removal tank not found";
    d.resultFileName = ResultFileName;
    d.copied = [](R& u) { u.LinkIDs.fill(NoLink); };

    // The dose has one sign wherever it is set: the dosing solution's metal
    // concentration, as the schedule holds it.
    Field<R> dose = Held<R>("MetalDose", [](R& u) -> float& { return FirstRow(u).MetalDose; });
    Field<R> flow = Held<R>("MetalFlow", [](R& u) -> float& { return FirstRow(u).MetalFlow; });
    d.fields = {
        Stored<R>("Model", &R::Model),
        Stored<R>("Stages", &R::Stages),
        Stored<R>("Volume", &R::Volume).Us(UsUnit::Volume).Parameter(1, "Volume").EngineSlot(1),
        Field<R>(dose).Parameter(2, "Metal dose").TextParameter(1),
        Field<R>(flow).Us(UsUnit::SmallFlow).Parameter(3, "Metal flow").TextParameter(2),
    };
    for (std::size_t i = 0; i < 8; ++i)
        d.fields.push_back(Calibrated(i));
    // The quantities by the numbers of the sensitivity list.
    d.outputs.push_back({1, {}, [](R& u, std::int16_t) { return ShortestText(FirstRow(u).MetalDose); }});
    d.outputs.push_back({2, {}, [&self](R& u, std::int16_t) {
                             return ShortestText(static_cast<float>(
                                 ToDisplayUnits(UsUnit::SmallFlow, FirstRow(u).MetalFlow, self.UsUnits())));
                         }});
    for (std::size_t i = 0; i < 8; ++i)
        d.outputs.push_back({static_cast<std::int16_t>(i + 3), {}, [i](R& u, std::int16_t) {
                                 return u.Model == 1 ? ShortestText(u.calib.Param[i]) : std::string();
                             }});
    for (std::int16_t m = 1; m <= 2; ++m)
        d.models.push_back(DeclareModel(m));

    // Dialogs.
    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit Chemical phosphorus removal tank", 2300, 0, 9, 2300);
    // A change of model changes the states: the run data return to the defaults.
    const DialogEntry<R> modelText{[](R& u, const DialogItems& items) {
                                       const std::string text = AllowableText(items, 2, u.Model);
                                       return DialogValue(!text.empty() ? text : std::string(ModelLabels[0]));
                                   },
                                   [&self](R& u, const DialogValue& v, const DialogItems& items) {
                                       const int p = PositionAmong(items, 2, v.text(), 2);
                                       if (p < 0 || p + 1 == u.Model)
                                           return;
                                       u.Model = static_cast<std::int16_t>(p + 1);
                                       self.Defaults(u);
                                   }};
    const std::function<bool()> usUnits = [&self] { return self.UsUnits(); };
    staticData.entries = {Entry<R>(&R::Name), modelText, Entry(d.fields[2], usUnits)};

    D kinetic(UnitRole::EditCalibSwg, "Sewage calibration data", 2301, 30, 9, 2330);
    for (std::size_t i = 0; i < 8; ++i)
        kinetic.entries.push_back(Parameter(i));
    D equilibrium(UnitRole::EditCalibSwg, "Sewage calibration data", 2302, 30, 9, 2330);
    equilibrium.entries = {
        {[](R& u, const DialogItems&) { return DialogValue(u.calib.Metal == 2 ? "Al (III)" : "Fe (III)"); },
         [](R& u, const DialogValue& v, const DialogItems&) {
             u.calib.Metal = v.text() == "Fe (III)" ? std::int16_t{1} : std::int16_t{2};
         }}};
    for (D* calibration : {&kinetic, &equilibrium}) {
        calibration->edits = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
        calibration->stored = [](R& u) { u.CalibrationDefault = FlagFalse; };
        calibration->afterwards = [&self](R& u) { self.PullFromMaster(u, CopyCalibration); };
    }
    d.editCalibSwg = [&self, kinetic, equilibrium](R& u) {
        if (u.Model != 1 && u.Model != 2)
            return 0;
        const D& dialog = u.Model == 1 ? kinetic : equilibrium;
        return self.RunDialog(dialog, u, dialog.title, false) == 1 ? FlagTrue : 0;
    };

    auto reporting = ReportingDialogOf<R>("Chemical phosphorus removal reporting", 2300);
    auto connections = ConnectionsDialogOf<R>(2300, 50, 9, 2350, R::Links);
    d.dialogs = {staticData, reporting, connections};

    // Rules of its own.
    d.setDefaults = [&self](R& u) { return self.Defaults(u); };
    d.proposed = [](R& u) {
        u.Model = 1;
        u.Volume = 0;
        u.Stages = 1;
    };
    d.beforeRegister = [&self](R& u) { self.PullFromMaster(u, CopyCalibration); };
    d.beforeSet = [](R& u) { u.CalibrationDefault = FlagFalse; };
    d.afterSetText = [&self](R& u) {
        u.CalibrationDefault = FlagFalse;
        self.PushToMaster(u, CopyCalibration);
    };
    d.setNamed = [](R& u, std::int16_t, std::string_view name, std::string& text, bool read) {
        return SetCoupling(u, name, text, read);
    };
    d.setNamedNames = d.givenNames = {"DOSE-SETPOINT", "PUMP-STATUS"};
    // The dosing pump's commands, and the states it reports, which handed back command it so.
    d.coupledInputs = {
        {{"PUMP-STATUS"}, false, 0, 0, "", {"START", "RUNNING", "STOP", "STOPPED", "AUTO", "RESET", "FAULT"}},
        {{"DOSE-SETPOINT"}, true, 0, FLT_MAX, "mg/l", {}}};
    d.checkConnections = [&self] { return self.Check(); };
    d.cost = [](const R& u, std::int16_t mode, float& cost) {
        const Row first = u.operation.rows.empty() ? Row{} : u.operation.rows.front();
        ChemicalPRemovalCost(mode, cost, u.Volume, first.MetalDose, first.MetalFlow);
    };
    d.editOperation = [&self](R& u) {
        ScheduleGrid<Row> grid;
        grid.capacity = PRemovalScheduleCapacity;
        grid.help = 2310;
        grid.values = {&Row::MetalDose, &Row::MetalFlow};
        grid.blanks = {0.0f, 0.0f};
        grid.us = {UsUnit::None, UsUnit::SmallFlow};
        grid.usUnits = self.UsUnits();
        grid.items = self.Items(2300, 10);
        return EditSchedule(u.operation, grid, self.Services(),
                            [&self](MessageNumber n) { return self.ShowMessage(n); });
    };
    d.editInitial = [&self](R& u) { return self.EditInitialGrid(u, "Initial data", 2320, {}, 0); };
    return d;
}

std::unique_ptr<ChemicalPRemoval> MakeChemicalPRemoval(UnitServices services)
{
    return std::make_unique<ChemicalPRemoval>(std::move(services));
}

}  // namespace velda::frontend
