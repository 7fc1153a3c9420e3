// The flotation tank as declarations: its tables, dialogs, parameters and the
// engine slices of its two models.

#include "units/sludge_treatment/flotation.h"

#include "units/sludge_treatment/drier_stages.h"
#include "units/framework/flow_element.h"

#include "units/framework/cost_routines.h"
#include "units/framework/schedule_in_force.h"
#include "works/unit_result_file.h"
#include "units/framework/common_dialogs.h"

#include <cfloat>
#include <algorithm>

namespace velda::frontend {

namespace {

using R = DAFRecord;
using S = DAFStage;
using P = DAFProcessCalibration;
using Row = DAFRow;
namespace msg = daf_message;

// Clamps the stored count to 1 to 10, so 0 counts as 1 stage and 14 as 10. The layer count and the
// static data dialog both rely on it to keep stage numbers within the stages the record holds.
int StagesOf(const R& u) { return std::clamp(static_cast<int>(u.NumberOfStages), 1, DAFMaxStages); }

// Indexed by model number less one. The static data dialog also matches its chosen text against
// these strings, so a changed label changes both what is shown and what is recognised.
constexpr const char* ModelLabels[] = {"Standard", "Industrial"};

// The engine's two flotation routines read their slices in orders of their own:
// the standard one takes the depth before the volume and the attachment
// efficiency before the floc size, the industrial one the other way round.
ModelDeclaration<R, S> DeclareModel(std::int16_t m, const std::function<void(DialogItems&)>& adjust)
{
    // The number must be 1 or 2: it also picks the label at m - 1 and gives the model code, 261 or
    // 262.
    const bool industrial = m == 2;
    ModelDeclaration<R, S> model;
    model.model = m;
    model.label = ModelLabels[m - 1];
    model.modelCode = 260 + m;
    // Slot 1 is the number of stages, bound by EngineSlot in the field list. Slots 2 and 3 come
    // from the overrides below, because their order depends on the model.
    model.parameterSlots = 3;
    const auto volume = [](R& u, EnginePass&) { return static_cast<double>(u.Volume); };
    const auto depth = [](R& u, EnginePass&) { return static_cast<double>(u.Depth); };
    model.slotOverrides = {{2, industrial ? std::function<double(R&, EnginePass&)>(volume) : depth},
                           {3, industrial ? std::function<double(R&, EnginePass&)>(depth) : volume}};
    // The temperature belongs to the tank, not to a stage, so it goes ahead of the stage
    // components and is read from the tank's own slots.
    model.leadingStates = {
        [](R& u, int slot) -> float& { return u.temperature[static_cast<std::size_t>(slot)].Temperature; }};
    // A Standard tank hands over 44 components a stage and leaves the last 20 elements of Comp out
    // of the slice; an Industrial one hands over all 64.
    model.layerStates = Values(&S::Comp, 1, DAFComponents(m));
    // The row is looked up for the pass being packed, so the desludge and recycle rates follow the
    // schedule through the run.
    auto row = [](R& u, EnginePass& pass) { return InForce(u.operation, pass, Row{}); };
    // Captures which member to read, not its value, so a calibration changed after this
    // declaration is built still reaches the engine.
    auto value = [](float P::*member) {
        return [member](R& u, EnginePass&) { return static_cast<double>(u.process.*member); };
    };
    const auto floc = [](R& u, EnginePass&) { return static_cast<double>(u.FlocSize); };
    // The engine reads these by position. Standard ends up with pressure, saturator efficiency,
    // bubble size, attachment efficiency, floc size, desludge rate and recycle rate; Industrial
    // swaps the fourth and fifth. A value inserted in the middle would shift all those after it.
    model.operation = {value(&P::Pressure), value(&P::SaturatorEff), value(&P::BubbleSize)};
    if (industrial)
        model.operation.insert(model.operation.end(), {floc, value(&P::AttachmentEff)});
    else
        model.operation.insert(model.operation.end(), {value(&P::AttachmentEff), floc});
    model.operation.push_back([row](R& u, EnginePass& pass) { return static_cast<double>(row(u, pass).DesludgeRate); });
    model.operation.push_back([row](R& u, EnginePass& pass) { return static_cast<double>(row(u, pass).RecycleRate); });

    model.initialGrid = {260, 20, 0};
    for (const auto& v : Values(&S::Comp, 1, DAFComponents(m)))
        model.initialColumns.emplace_back(v, UsUnit::None);
    // The temperature column follows the components, as column 45 for Standard and 65 for
    // Industrial. It shows the stage's copy, which has to be filled from the tank's temperature
    // before the grid or the results line is shown.
    model.initialColumns.emplace_back(Value(&S::Temperature), UsUnit::Temperature);
    // AdjustGrid cuts the dialog items to 45 or 65, the same number as the columns built here, so
    // the two must change together.
    model.adjustGrid = adjust;
    model.resultsLine = model.initialColumns;
    // One more than the components, for the temperature column at the end.
    for (int i = 1; i <= DAFComponents(m) + 1; ++i)
        model.resultsColumns.push_back({"", {260, 20, static_cast<std::int16_t>(i)}});
    return model;
}

}  // namespace

// Any number other than 2 counts as Standard, so an unset model gives 44.
int DAFComponents(std::int16_t model) { return model == 2 ? 64 : 44; }

std::string DAF::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(DAFType, works, run, unit);
}

// Declare runs before the base class is constructed. It may keep the reference to this object in
// callbacks for later, but must not call the module's own methods through it while building the
// declaration.
DAF::DAF(UnitServices services) : DeclaredUnitModule<DAFRecord, DAFStage>(services, Declare(*this)) {}

DAF::~DAF() = default;

UnitTables<DAFRecord> DAF::Tables()
{
    using Cols = ColumnsOf<R>;
    using Op = ColumnsOf<Row>;
    using St = ColumnsOf<S>;
    using T = ColumnsOf<DAFTemperature>;
    using Cal = ColumnsOf<P>;
    UnitTables<R> tables;
    tables.moduleName = "DAF";
    tables.typeCode = DAFType;
    tables.messages = ModuleMessages::Block(msg::ReadUnits, msg::Initialise, msg::WarmStartMissing, msg::NoStartRow);
    tables.master.name = "DAF";
    tables.master.columns = {Cols::Field("Name", &R::Name), Cols::Link("InletLinkID", daf_link::Inlet),
                             Cols::Link("OutletLinkID", daf_link::Outlet),
                             Cols::Link("SludgeLinkID", daf_link::Sludge)};
    // A new record starts with both flags at FlagTrue; they are lowered here as each tank is read
    // from the master table, and setDefaults raises them again.
    tables.master.afterRead = [](R& u, const RowReader&) {
        u.CalibSwgDefault = FlagFalse;
        u.CalibUnitDefault = FlagFalse;
    };
    // Operation rows are numbered from 0, so TimeIndex 0 to 10 is accepted and 11 makes the read
    // fail. The initial table lists all 64 components whatever the model, but not the stage's
    // temperature copy, since the tank's one temperature has its own table.
    tables.runTables = {
        ScheduleTable<R>("DAFOperation", "DAFID", &R::operation,
                         {Op::Field("DesludgeRate", &Row::DesludgeRate), Op::Field("RecycleRate", &Row::RecycleRate)},
                         RunFamily::Operation, drier::RefuseRowsBeyondRecord<R, Row>()),
        StagedSlotTable<R>("DAFInitial", "DAFID", &R::stages, &R::NumberOfStages,
                           St::Elements("Comp", &S::Comp, 1, 64)),
        SlotTable<R>("DAFTemperature", "DAFID", &R::temperature,
                     {T::Field("Temperature", &DAFTemperature::Temperature)}),
        RecordSetTable<R>("DAFCalibSwg", "DAFID", RunFamily::CalibSwg, &R::CalibSwgDefault,
                          {Cols::Field("FlocSize", &R::FlocSize)}),
        UnitSetTable<R>("DAFCalibUnit", "DAFID", RunFamily::CalibUnit, &R::process, &R::CalibUnitDefault,
                        {Cal::Field("Pressure", &P::Pressure), Cal::Field("SaturatorEff", &P::SaturatorEff),
                         Cal::Field("BubbleSize", &P::BubbleSize), Cal::Field("AttachmentEff", &P::AttachmentEff)}),
    };
    tables.processReport = true;
    tables.processReportFamily = RunFamily::State;
    // A warm start needs both the stages and the temperature reached; a tank
    // without either starts afresh, its schedule read before included.
    tables.warmStartTable = "DAFInitial";
    tables.warmStartAlso = {"DAFTemperature"};
    tables.warmStartResetsUnit = true;
    return tables;
}

// Gathers the tables, fields, models, dialogs and rules into one value for the base class.
// Callbacks that need the live module hold it by reference and ask it for units, services or
// display units when they run.
DAF::Declaration DAF::Declare(DAF& self)
{
    Declaration d;
    d.tables = Tables();
    d.unknownModel = msg::Initialise;
    d.maxLayers = DAFMaxStages;
    d.layer = [](R& u, int stage, int slot) -> S& { return u.stages.At(stage, slot); };
    d.layers = [](const R& u) { return StagesOf(u); };
    d.inlets = {daf_link::Inlet};
    d.outlets = {daf_link::Outlet, daf_link::Sludge};
    d.descriptions = {{260, 0}, {260, 10}, {260, 20}, {260, 30}, {260, 40}, {260, 50}};
    d.newName = "DAF tank ";
    d.copyName = "DAF ";
    d.newTitle = "New DAF Tank";
    d.notFoundName = "DAF tank not found";
    d.resultFileName = ResultFileName;
    // A copy starts without connections, so the check before a run reports it as unconnected until
    // all three links are made.
    d.copied = [](R& u) { u.LinkIDs.fill(NoLink); };
    d.namesCase = NameCase::Exact;
    d.emptyNamedValue = "0";

    // Asked at each use instead of read once, so a change of display units takes effect without
    // declaring the module again.
    const std::function<bool()> us = [&self] { return self.UsUnits(); };
    // Shared by the field set by number and the process dialog, so both convert to and from the
    // same stored value in bar.
    const std::function<float&(R&)> pressure = [](R& u) -> float& { return u.process.Pressure; };
    // Set by text: every number first makes both calibration blocks the unit's own.
    auto text = [](Field<R> field, std::int16_t number) { return std::move(field).TextParameter(number); };
    // Parameter and TextParameter are separate numberings: 1 is the volume in the first and the
    // floc size in the second. The list must be filled before the dialogs below, which look up
    // Volume and Depth in it by name.
    d.fields = {
        Stored<R>("Model", &R::Model),
        Stored<R>("Volume", &R::Volume).Us(UsUnit::Volume).Parameter(1, "Volume"),
        Stored<R>("Depth", &R::Depth).Us(UsUnit::Length).Parameter(2, "Depth"),
        Stored<R>("NumberOfStages", &R::NumberOfStages).EngineSlot(1),
        text(Held<R>("FlocSize", [](R& u) -> float& { return u.FlocSize; }), 1),
        text(drier::ConvertedField<R>("Pressure", pressure, &Conversions::PsiToBar, us), 2),
        text(Held<R>("SaturatorEff", [](R& u) -> float& { return u.process.SaturatorEff; }), 3),
        text(Held<R>("BubbleSize", [](R& u) -> float& { return u.process.BubbleSize; }), 4),
        text(Held<R>("AttachmentEff", [](R& u) -> float& { return u.process.AttachmentEff; }), 5),
    };
    // The flags have to be lowered before the value is shared: Share copies them to the master
    // along with the floc size and the process values.
    d.beforeSet = [](R& u) {
        u.CalibSwgDefault = FlagFalse;
        u.CalibUnitDefault = FlagFalse;
    };
    d.afterSetText = [&self](R& u) { self.Share(u); };
    d.outputs = Outputs();
    // The stage number is ignored, because a value set by name belongs to the whole tank.
    d.setNamed = [&self](R& u, std::int16_t, std::string_view name, std::string& value, bool read) {
        return self.SetNamed(u, name, value, read);
    };
    // The flows of the schedule row in force, set by name exactly as written.
    d.setNamedNames = {"DESLUDGE_FLOW", "RECYCLE_FLOW"};
    d.setNamesCase = NameCase::Exact;
    d.coupledInputs = {{{"DESLUDGE_FLOW", "RECYCLE_FLOW"}, true, 0, FLT_MAX, "m3/h", {}}};

    // The grid callback receives the dialog items alone, so each model's number is fixed here.
    const auto adjust1 = [&self](DialogItems& items) { self.AdjustGrid(items, 1); };
    const auto adjust2 = [&self](DialogItems& items) { self.AdjustGrid(items, 2); };
    d.models = {DeclareModel(1, adjust1), DeclareModel(2, adjust2)};
    // Spreads the tank's end temperature over all ten stages, unused ones included, because the
    // grid and the results line read it from the stage. An end temperature of 18.5 puts 18.5 in
    // every stage.
    d.afterUnpack = [](R& u) {
        for (int stage = 1; stage <= DAFMaxStages; ++stage)
            u.stages.At(stage, EndSlot).Temperature = u.temperature[EndSlot].Temperature;
    };

    // Dialogs.
    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit DAF tank", 260, 0, 10, 5700);
    // Any model other than 2 is shown as Standard. Text that matches neither label leaves the
    // model as it was.
    const DialogEntry<R> modelText{
        [](R& u, const DialogItems&) { return DialogValue(std::string(ModelLabels[u.Model == 2 ? 1 : 0])); },
        [](R& u, const DialogValue& v, const DialogItems&) {
            if (v.text() == ModelLabels[0])
                u.Model = 1;
            else if (v.text() == ModelLabels[1])
                u.Model = 2;
        }};
    // The order matters: the adjustment below reaches the number of stages as the third item.
    staticData.entries = {Entry<R>(&R::Name), modelText, Entry<R>(&R::NumberOfStages),
                          Entry<R>(FieldNamed(d.fields, "Volume"), us), Entry<R>(FieldNamed(d.fields, "Depth"), us)};
    staticData.adjust = [](DialogItems& items, R&) {
        if (items.size() >= 3)
            items[2].UpperLimit = DAFMaxStages;
    };
    // The count is clamped again after the dialog, so an entry of 0 is kept as 1 and the record
    // itself stays within 1 to 10.
    staticData.stored = [](R& u) { u.NumberOfStages = static_cast<std::int16_t>(StagesOf(u)); };
    D sewage(UnitRole::EditCalibSwg, "Sewage calibration data", 260, 30, 9, 5730);
    sewage.entries = {Entry<R>(&R::FlocSize)};
    // The edit goes to the record CalibratedUnit returns. Afterwards the floc size alone is taken
    // from the master, so this dialog does not disturb the process block.
    sewage.edits = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    sewage.stored = [](R& u) { u.CalibSwgDefault = FlagFalse; };
    sewage.afterwards = [&self](R& u) {
        self.PullFromMaster(u, [](const R& from, R& to) { to.FlocSize = from.FlocSize; });
    };
    D process(UnitRole::EditCalibUnit, "Process calibration data", 260, 40, 9, 5740);
    // Pressure is the one entry converted for display: with US units on, a stored 10 bar reads as
    // about 145 psi and is turned back into bar when entered. The other three are shown as stored.
    process.entries = {
        drier::ConvertedEntry<R>(pressure, &Conversions::BarToPsi, &Conversions::PsiToBar, us),
        {[](R& u, const DialogItems&) { return DialogValue(u.process.SaturatorEff); },
         [](R& u, const DialogValue& v, const DialogItems&) {
             u.process.SaturatorEff = static_cast<float>(v.number());
         }},
        {[](R& u, const DialogItems&) { return DialogValue(u.process.BubbleSize); },
         [](R& u, const DialogValue& v, const DialogItems&) { u.process.BubbleSize = static_cast<float>(v.number()); }},
        {[](R& u, const DialogItems&) { return DialogValue(u.process.AttachmentEff); },
         [](R& u, const DialogValue& v, const DialogItems&) {
             u.process.AttachmentEff = static_cast<float>(v.number());
         }}};
    process.edits = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    process.stored = [](R& u) { u.CalibUnitDefault = FlagFalse; };
    // Copies the process block as a whole, so a value added to it later is shared without a change
    // here.
    process.afterwards = [&self](R& u) {
        self.PullFromMaster(u, [](const R& from, R& to) { to.process = from.process; });
    };
    auto reporting = ReportingDialogOf<R>("DAF tank reporting", 30550);
    auto connections = ConnectionsDialogOf<R>(260, 50, 9, 5750, R::Links);
    d.dialogs = {staticData, sewage, process, reporting, connections};

    // Defaults is static and cannot reach the services, so the ambient temperature and the report
    // option are read here at the moment of the reset and passed in.
    d.setDefaults = [&self](R& u) {
        return Defaults(u, self.Services().ambientTemperature(), self.ProcessResultsOption());
    };
    // Volume and depth start at 0, which the check before a run reports, so a new tank cannot pass
    // it until both are entered.
    d.proposed = [](R& u) {
        u.Model = 1;
        u.NumberOfStages = 2;
        u.Volume = 0;
        u.Depth = 0;
    };
    // Takes the values but not the two flags, unlike Share, which copies the flags as well.
    d.beforeRegister = [&self](R& u) {
        self.PullFromMaster(u, [](const R& from, R& to) {
            to.FlocSize = from.FlocSize;
            to.process = from.process;
        });
    };
    d.checkConnections = [&self] { return Check(self.Units()); };
    d.checkPlace = [&self](MessageNumber n) { return CheckPlace(self.Units(), n, self.UsUnits()); };
    // The capacity matches the 11 rows the table read accepts; a larger grid would let in
    // schedules that fail on reading. The blanks follow the order of the values and repeat the row
    // defaults of 5 and 10.
    d.editOperation = [&self](R& u) {
        ScheduleGrid<Row> grid;
        grid.capacity = 11;
        grid.help = 5710;
        grid.values = {&Row::DesludgeRate, &Row::RecycleRate};
        grid.blanks = {5.0f, 10.0f};
        grid.items = self.Items(260, 10);
        return EditSchedule(u.operation, grid, self.Services(),
                            [&self](MessageNumber n) { return self.ShowMessage(n); });
    };
    d.editInitial = [&self](R& u) { return self.EditInitialState(u); };
    // The cost depends on volume, depth and saturator pressure; the number of stages and the other
    // calibration values do not enter it. The result comes back through the reference.
    d.cost = [](const R& u, std::int16_t mode, float& cost) {
        DAFCost(mode, cost, u.Volume, u.Depth, u.process.Pressure);
    };
    return d;
}

}  // namespace velda::frontend
