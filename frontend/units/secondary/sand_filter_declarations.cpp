// The sand filter as declarations: its fields, its dialogs, per model the
// engine slices, and its tables (the master table's columns are the declared
// fields'; the stage states one row per value, every model all 73 of every stage).

#include "units/secondary/sand_filter.h"

#include "units/framework/schedule_in_force.h"
#include "works/unit_result_file.h"
#include "units/framework/common_dialogs.h"

#include <cfloat>
#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace velda::frontend {

namespace {

using R = SANDRecord;
using S = SandStageState;
using Row = SandOperationRow;

// The models offered, in the order of the model item's allowable values. Model 4
// (no engine model answers it) is not offered; a stored unit of it fails the check.
struct ModelEntry {
    std::int16_t model;
    const char* label;
};
constexpr ModelEntry Models[] = {{1, "Simple"}, {2, "Fouling filter with backwash"}, {3, "Simple, metals"}};
constexpr int OperationSlots = 11;

const Row& InForce(const R& unit, const EnginePass& pass) { return frontend::InForce(unit.operation, pass); }

std::function<double(R&, EnginePass&)> RowValue(float Row::*member)
{
    return [member](R& u, EnginePass& pass) { return static_cast<double>(InForce(u, pass).*member); };
}

// The 11 operation slots: the model's values first, the rest 0.
std::vector<std::function<double(R&, EnginePass&)>> OperationOf(std::int16_t model)
{
    std::vector<std::function<double(R&, EnginePass&)>> slice;
    if (model == 2)
        for (float Row::*m :
             {&Row::Best, &Row::Worst, &Row::Foul, &Row::CycleTime, &Row::Flow, &Row::Time, &Row::Phase})
            slice.push_back(RowValue(m));
    else
        slice = {RowValue(&Row::Fraction), RowValue(&Row::TSS)};
    while (slice.size() < OperationSlots)
        slice.push_back([](R&, EnginePass&) { return 0.0; });
    return slice;
}

ModelDeclaration<R, S> DeclareModel(const ModelEntry& entry)
{
    ModelDeclaration<R, S> model;
    model.model = entry.model;
    model.label = entry.label;
    model.modelCode = 4300 + entry.model;
    model.parameterSlots = 3;
    if (entry.model == 2) {
        model.layerStates = Values(&S::Value, 1, SandDepositValues);
        // The results window names the deposits as the initial-data grid does.
        model.initialGrid = {4302, 20, 0};
        for (int j = 1; j <= SandDepositValues; ++j)
            model.resultsColumns.push_back({"", {4302, 20, static_cast<std::int16_t>(j)}});
    }
    model.operation = OperationOf(entry.model);
    return model;
}

int ListPosition(std::int16_t model)
{
    for (int i = 0; i < static_cast<int>(std::size(Models)); ++i)
        if (Models[i].model == model)
            return i + 1;
    return 0;
}

// Operation row 0's value, set as text by the sensitivity and calibration drivers (a live unit's only).
Field<R> FirstRowValue(std::string name, float Row::*member, std::int16_t number)
{
    Field<R> field;
    field.name = std::move(name);
    field.get = [member](const R& u) { return u.operation.rows.empty() ? 0.0 : double(u.operation.rows[0].*member); };
    field.set = [member](R& u, double value) {
        if (!u.IsDeleted() && !u.operation.rows.empty())
            u.operation.rows[0].*member = static_cast<float>(value);
    };
    field.textParameter = number;
    return field;
}

int StagesOf(const R& unit)
{
    return unit.Model == 2 ? 1 : std::clamp(static_cast<int>(unit.NumberOfStages), 1, R::MaxStages);
}

}  // namespace

UnitTables<SANDRecord> SAND::Tables()
{
    using Cols = ColumnsOf<R>;
    using Op = ColumnsOf<Row>;
    UnitTables<R> tables;
    tables.moduleName = "SAND";
    tables.typeCode = SandFilterType;
    tables.messages = ModuleMessages::Block(12660, 12653, 0, 12651);
    tables.master.name = "SANDTank";
    tables.master.columns = {
        Cols::Field("Name", &R::Name),
        Cols::Link("InletLinkID", sand_link::Inlet),
        Cols::Link("OutletLinkID", sand_link::Outlet),
        Cols::Link("SludgeLinkID", sand_link::Sludge),
        Cols::Link("BypassLinkID", sand_link::Bypass),
    };

    ValueRowsTable<R>::Access values;
    values.value = [](R& unit, int stage, int slot, int j) -> float* {
        if (j < 1 || j > 73)
            return nullptr;
        S& s = unit.stages.At(stage, slot);
        return j == 73 ? &s.Temperature : &s.Value[static_cast<std::size_t>(j - 1)];
    };
    values.valuesPerStage = [](const R&) { return 73; };
    values.stages = StagesOf;
    values.maxStages = R::MaxStages;
    values.numberColumn = "CompID";

    tables.runTables = {
        ScheduleTable<R>(
            "SANDTankOperation", "SANDTankID", &R::operation,
            {Op::Field("Flow", &Row::Flow), Op::Field("Fraction", &Row::Fraction), Op::Field("Time", &Row::Time),
             Op::Field("TSS", &Row::TSS), Op::Field("CycleTime", &Row::CycleTime), Op::Field("Best", &Row::Best),
             Op::Field("Foul", &Row::Foul), Op::Field("Worst", &Row::Worst), Op::Field("Phase", &Row::Phase)},
            RunFamily::Operation, {}, R::OperationRows),
        std::make_shared<ValueRowsTable<R>>("SANDTankInitial", "SANDTankID", values),
        std::make_shared<DeletedOnlyTable<R>>("SANDTankCalibSwg", "SANDTankID"),
        std::make_shared<DeletedOnlyTable<R>>("SANDTankCalibUnit", "SANDTankID"),
    };
    tables.processReport = true;
    tables.processReportFamily = RunFamily::State;
    tables.warmStartTable = "SANDTankInitial";
    return tables;
}

std::string SAND::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(SandFilterType, works, run, unit);
}

SAND::SAND(UnitServices services) : DeclaredUnitModule<SANDRecord, SandStageState>(services, Declare(*this)) {}

SAND::~SAND() = default;

SAND::Declaration SAND::Declare(SAND& self)
{
    Declaration d;
    d.tables = Tables();
    d.unknownModel = 32047;
    d.maxLayers = R::MaxStages;
    d.layer = [](R& u, int stage, int slot) -> S& { return u.stages.At(stage, slot); };
    d.layers = StagesOf;
    d.inlets = {sand_link::Inlet};
    d.outlets = {sand_link::Outlet, sand_link::Sludge, sand_link::Bypass};
    d.descriptions = {{SandFilterType, 0}, {SandFilterType, 10}, {4301, 10}, {SandFilterType, 50}, {4302, 20}};
    d.newName = "Sand filter ";
    d.copyName = "Sand filter ";
    d.newTitle = "New sand filter";
    d.notFoundName = "Sand filter not found";
    d.resultFileName = ResultFileName;

    d.fields = {
        Stored<R>("Model", &R::Model),
        Stored<R>("Volume", &R::Volume).Us(UsUnit::Volume).Parameter(1, "Volume").EngineSlot(3),
        Stored<R>("Area", &R::Area).Us(UsUnit::Area).Parameter(2, "Area").EngineSlot(2),
        Stored<R>("NumberOfStages", &R::NumberOfStages).EngineSlot(1),
        FirstRowValue("Fraction", &Row::Fraction, 1),
        FirstRowValue("TSS", &Row::TSS, 2),
    };
    // One output slot: the start of the backwash cycle, 0 at the start of every run.
    d.outputCount = [](const R&) { return 1; };
    d.outputStart = [](R&, EnginePass&, std::size_t) { return std::vector<double>{0.0}; };
    d.readOutputs = [](R& u, std::span<const double> outputs) {
        if (!outputs.empty())
            u.BackwashCycleStart = static_cast<float>(outputs[0]);
    };

    const std::function<bool()> usUnits = [&self] { return self.UsUnits(); };
    auto shown = [&d, usUnits](const char* name) { return Entry(FieldNamed(d.fields, name), usUnits); };
    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit sand filter", SandFilterType, 0, 9, 4300);
    staticData.adjust = [](DialogItems& items, R&) {
        if (items.size() >= 3)
            items[2].UpperLimit = R::MaxStages;
    };
    staticData.entries = {
        Entry<R>(&R::Name),
        {[](R& u, const DialogItems& items) { return DialogValue(AllowableText(items, 2, ListPosition(u.Model))); },
         [](R& u, const DialogValue& v, const DialogItems& items) {
             if (const int p = PositionAmong(items, 2, v.text(), static_cast<int>(std::size(Models))); p >= 0)
                 u.Model = Models[p].model;
         }},
        Entry<R>(&R::NumberOfStages),
        shown("Volume"),
        shown("Area"),
    };
    staticData.stored = [](R& u) {
        if (u.Model == 2)
            u.NumberOfStages = 1;
    };
    auto reporting = ReportingDialogOf<R>("Sand filter reporting", 30550);
    auto connections = ConnectionsDialogOf<R>(SandFilterType, 50, 9, 4350, R::Links);
    d.dialogs = {staticData, reporting, connections};

    for (const ModelEntry& entry : Models)
        d.models.push_back(DeclareModel(entry));

    d.setDefaults = [&self](R& u) { return self.Defaults(u); };
    d.proposed = [](R& u) {
        u.Model = 1;
        u.NumberOfStages = 1;
        u.Volume = 0;
        u.Area = 0;
    };
    d.checkConnections = [&self] { return self.Check(); };
    d.editOperation = [&self](R& u) { return self.EditOperationGrid(u); };
    d.editInitial = [&self](R& u) { return self.EditBedDeposits(u); };
    d.reportSections = [&self](R& u, std::int16_t code) { return self.Report(u, code); };
    d.setNamed = [&self](R& u, std::int16_t, std::string_view name, std::string& text, bool read) {
        return self.SetNamed(u, name, text, read);
    };
    // BACKWASH-PERIOD is the hours between backwashes, any other name their number a day: a
    // number above 0, which the cycle's time is, or divides a day.
    d.coupledInputs = {{{"BACKWASH-PERIOD"}, true, 0, FLT_MAX, "h", {}, true},
                       {{}, true, 0, FLT_MAX, "a day", {}, true}};
    d.givenNames = SandGivenNames();
    return d;
}

bool SAND::OffersOwn(UnitRole role) const
{
    // Named values have rules of their own; sand filters answer nothing by number.
    return role == UnitRole::GetNamedValue || DeclaredUnitModule<SANDRecord, SandStageState>::OffersOwn(role);
}

}  // namespace velda::frontend
