// The partner-model settling tank as declarations: its fields, the values it
// answers by name, its dialogs, the engine slices of its one model and its
// tables (the master table's columns are the declared fields').

#include "units/secondary/vesksed.h"

#include "units/framework/schedule_in_force.h"
#include "works/unit_result_file.h"
#include "units/framework/common_dialogs.h"

#include <algorithm>
#include <stdexcept>

namespace velda::frontend {

namespace {

using R = VESKSEDRecord;
using S = VeskStageState;
using Row = VeskOperationRow;
using C = VeskSewageCalibration;
using P = VeskProcessCalibration;

// The coefficients' columns in the order the record (and the engine) holds them.
constexpr int CoefficientColumns[16] = {13, 1, 2, 14, 15, 16, 3, 4, 6, 5, 10, 9, 7, 8, 12, 11};

const Row& InForce(const R& unit, const EnginePass& pass)
{
    static const Row reset{};
    return frontend::InForce(unit.operation, pass, reset);
}

std::function<double(R&, EnginePass&)> RowValue(float Row::*member)
{
    return [member](R& u, EnginePass& pass) { return static_cast<double>(InForce(u, pass).*member); };
}

ModelDeclaration<R, S> DeclareModel()
{
    ModelDeclaration<R, S> model;
    model.model = 1;
    model.label = "Partner settling tank";
    model.modelCode = 4101;
    model.parameterSlots = 18;
    model.layerStates = Values(&S::Values, 1, PartnerStageValues);
    model.layerStates.push_back(Value(&S::Temperature));
    model.trailingStates = {[](R& u, int slot) -> float& { return u.ExtraState[static_cast<std::size_t>(slot)]; }};
    model.operation = {RowValue(&Row::SludgePercTs),
                       RowValue(&Row::Turbidity),
                       RowValue(&Row::Conductivity),
                       Slot<R>([](R& u) { return u.process.Type; }),
                       Slot<R>([](R& u) { return u.process.Control; }),
                       Slot<R>([](R& u) { return u.process.AE; }),
                       Slot<R>([](R& u) { return u.process.BAS; })};
    for (std::size_t i = 0; i < 16; ++i)
        model.operation.push_back(Slot<R>([i](R& u) { return u.sewage.Coefficients[i]; }));
    model.operation.push_back([](R& u, EnginePass& pass) {
        const Row& row = InForce(u, pass);
        return static_cast<double>(u.process.Control == 1 ? row.Dose : row.DoseRate);
    });
    model.operation.push_back(RowValue(&Row::Setpoint));

    model.initialGrid = {PartnerSettlerType, 20, 0};
    for (int j = 1; j <= PartnerStageValues; ++j)
        model.initialColumns.emplace_back([j](S& s) -> float& { return s.Values[static_cast<std::size_t>(j - 1)]; },
                                          UsUnit::None);
    model.initialColumns.emplace_back(Value(&S::Temperature), UsUnit::Temperature);
    model.resultsLine = model.initialColumns;
    for (int j = 1; j <= PartnerStageValues; ++j)
        model.resultsColumns.push_back({"", {PartnerSettlerType, 20, static_cast<std::int16_t>(j)}});
    return model;
}

template <class T>
Field<R> Sewage(std::string name, T C::*member)
{
    return HeldIn<R>(std::move(name), &R::sewage, member);
}
template <class T>
Field<R> Process(std::string name, T P::*member)
{
    return HeldIn<R>(std::move(name), &R::process, member);
}

int StagesOf(const R& unit) { return static_cast<int>(unit.NumberOfStages); }

// A choice item: allowable value (stored + offset) shown, its position (from 1) less the offset taken back.
DialogEntry<R> ChoiceOf(std::int16_t P::*member, std::size_t item, int offset)
{
    return {[member, item, offset](R& u, const DialogItems& items) {
                return DialogValue(AllowableText(items, item, u.process.*member + offset));
            },
            [member, item, offset](R& u, const DialogValue& v, const DialogItems& items) {
                const int count = item <= items.size() ? items[item - 1].NumberOfAllowableValues : 0;
                if (const int p = PositionAmong(items, item, v.text(), count); p >= 0)
                    u.process.*member = static_cast<std::int16_t>(p + 1 - offset);
            }};
}

}  // namespace

int VeskCoefficientColumn(int i) { return i >= 1 && i <= 16 ? CoefficientColumns[i - 1] : 0; }

UnitTables<VESKSEDRecord> VESKSED::Tables()
{
    using Cols = ColumnsOf<R>;
    using Op = ColumnsOf<Row>;
    using Swg = ColumnsOf<C>;
    using Unit = ColumnsOf<P>;
    UnitTables<R> tables;
    tables.moduleName = "VESKSED";
    tables.typeCode = PartnerSettlerType;
    tables.messages = ModuleMessages::Block(12550, 12543, 12542, 12541);
    tables.master.name = "VESKSEDTank";
    // A works database made before the partner tank has no table: the works has none.
    tables.master.missingTableReadsEmpty = true;
    tables.master.columns = {
        Cols::Field("Name", &R::Name),
        Cols::Link("InletLinkID", vesk_link::Inlet),
        Cols::Link("OutletLinkID", vesk_link::Outlet),
        Cols::Link("SludgeLinkID", vesk_link::Sludge),
    };

    ValueRowsTable<R>::Access values;
    values.value = [](R& unit, int stage, int slot, int j) -> float* {
        if (j == PartnerStageValues + 2)
            return stage == 1 ? &unit.ExtraState[static_cast<std::size_t>(slot)] : nullptr;
        if (j < 1 || j > PartnerStageValues + 1)
            return nullptr;
        S& s = unit.stages.At(stage, slot);
        return j == PartnerStageValues + 1 ? &s.Temperature : &s.Values[static_cast<std::size_t>(j - 1)];
    };
    values.valuesPerStage = [](const R&) { return PartnerStageValues + 2; };
    values.stages = StagesOf;
    values.maxStages = R::MaxStages;

    std::vector<TableColumn<C>> sewage = {Swg::Field("SettlFractParticBOD", &C::SettlFractParticBOD),
                                          Swg::Field("SettlFractVS", &C::SettlFractVS),
                                          Swg::Field("SettlFractNVS", &C::SettlFractNVS),
                                          Swg::Field("SettlFractXON", &C::SettlFractXON),
                                          Swg::Field("SettlingK", &C::SettlingK),
                                          Swg::Field("Settlingh", &C::Settlingh)};
    for (std::size_t i = 0; i < 16; ++i)
        sewage.push_back(Swg::Element("VESK" + std::to_string(CoefficientColumns[i]), &C::Coefficients, i));

    tables.runTables = {
        ScheduleTable<R>("VESKSEDTankOperation", "VESKSEDTankID", &R::operation,
                         {Op::Field("SludgePercTS", &Row::SludgePercTs), Op::Field("Conductivity", &Row::Conductivity),
                          Op::Field("Turbidity", &Row::Turbidity), Op::Field("Dose", &Row::Dose),
                          Op::Field("DoseRate", &Row::DoseRate), Op::Field("Setpoint", &Row::Setpoint)},
                         RunFamily::Operation, {}, R::OperationRows),
        OnlyFor<R>(std::make_shared<ValueRowsTable<R>>("VESKSEDTankInitial", "VESKSEDTankID", values),
                   [](const R& unit) { return unit.Model == 1; }),
        UnitSetTable<R>("VESKSEDTankCalibSwg", "VESKSEDTankID", RunFamily::CalibSwg, &R::sewage, &R::CalibSwgDefault,
                        sewage),
        UnitSetTable<R>(
            "VESKSEDTankCalibUnit", "VESKSEDTankID", RunFamily::CalibUnit, &R::process, &R::CalibUnitDefault,
            {Unit::Field("ScouringParameter", &P::ScouringParameter),
             Unit::Field("SludgeSpGravity", &P::SludgeSpGravity), Unit::Field("AE", &P::AE),
             Unit::Field("BAS", &P::BAS), Unit::Field("Type", &P::Type), Unit::Field("Control", &P::Control),
             Unit::Field("Ideal", &P::Ideal), Unit::Field("bias", &P::bias), Unit::Field("gain", &P::gain),
             Unit::Field("tau", &P::tau), Unit::Field("min_out", &P::min_out), Unit::Field("max_out", &P::max_out),
             Unit::Field("tol", &P::tol)}),
    };
    tables.processReport = true;
    tables.processReportFamily = RunFamily::State;
    tables.warmStartTable = "VESKSEDTankInitial";
    return tables;
}

std::string VESKSED::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(PartnerSettlerType, works, run, unit);
}

VESKSED::VESKSED(UnitServices services, std::shared_ptr<PartnerPlugin> plugin)
    : DeclaredUnitModule<VESKSEDRecord, VeskStageState>(services, Declare(*this)), plugin_(std::move(plugin))
{
}

VESKSED::~VESKSED() = default;

VESKSED::Declaration VESKSED::Declare(VESKSED& self)
{
    Declaration d;
    d.tables = Tables();
    d.unknownModel = 32101;
    d.maxLayers = R::MaxStages;
    d.layer = [](R& u, int stage, int slot) -> S& { return u.stages.At(stage, slot); };
    d.layers = StagesOf;
    d.inlets = {vesk_link::Inlet};
    d.outlets = {vesk_link::Outlet, vesk_link::Sludge};
    d.descriptions = {{PartnerSettlerType, 0},  {PartnerSettlerType, 10}, {PartnerSettlerType, 20},
                      {PartnerSettlerType, 30}, {PartnerSettlerType, 40}, {PartnerSettlerType, 50}};
    d.newName = "VESKSED tank ";
    d.copyName = "VESKSED ";
    d.newTitle = "New VESKSED Tank";
    d.notFoundName = "VESKSED tank not found";
    d.resultFileName = ResultFileName;

    d.fields = {
        Stored<R>("Model", &R::Model),
        Stored<R>("Volume", &R::Volume).Us(UsUnit::Volume).Parameter(1, "Volume").EngineSlot(3),
        Stored<R>("Area", &R::Area).Us(UsUnit::Area).Parameter(2, "Area").EngineSlot(2),
        Stored<R>("NumberOfStages", &R::NumberOfStages).EngineSlot(1),
        Sewage("SettlFractParticBOD", &C::SettlFractParticBOD).TextParameter(1).EngineSlot(7),
        Sewage("SettlFractVS", &C::SettlFractVS).TextParameter(2).EngineSlot(8),
        Sewage("SettlFractNVS", &C::SettlFractNVS).TextParameter(3).EngineSlot(9),
        Sewage("SettlFractXON", &C::SettlFractXON).TextParameter(4).EngineSlot(10),
        Sewage("SettlingK", &C::SettlingK).TextParameter(5).EngineSlot(4),
        Sewage("Settlingh", &C::Settlingh).TextParameter(6).EngineSlot(5),
        Process("ScouringParameter", &P::ScouringParameter).TextParameter(7).EngineSlot(6),
        Process("SludgeSpGravity", &P::SludgeSpGravity).EngineSlot(11),
        Process("Ideal", &P::Ideal).EngineSlot(12),
        Process("bias", &P::bias).EngineSlot(13),
        Process("gain", &P::gain).EngineSlot(14),
        Process("tau", &P::tau).EngineSlot(15),
        Process("min_out", &P::min_out).EngineSlot(16),
        Process("max_out", &P::max_out).EngineSlot(17),
        Process("tol", &P::tol).EngineSlot(18),
        Process("AE", &P::AE),
        Process("BAS", &P::BAS),
    };
    for (std::size_t i = 0; i < 16; ++i)
        d.fields.push_back(Held<R>("VESK" + std::to_string(CoefficientColumns[i]),
                                   [i](R& u) -> double& { return u.sewage.Coefficients[i]; }));

    // By code and by name, compared exactly; code 9 has no name.
    const char* const names[] = {"DISSOLVED_BOD", "BOD",           "SS", "AMMONIA", "NITRATE",
                                 "SOLUBLE_P",     "DISSOLVED_COD", "COD"};
    for (int code = 1; code <= 9; ++code)
        d.outputs.push_back({static_cast<std::int16_t>(code),
                             code <= 8 ? std::vector<std::string>{names[code - 1]} : std::vector<std::string>{},
                             [code](R& u, std::int16_t stage) {
                                 return ShortestText(static_cast<float>(PartnerStageValue(u, stage, code)));
                             }});
    d.namesCase = NameCase::Exact;

    // Dialogs.
    const std::function<bool()> usUnits = [&self] { return self.UsUnits(); };
    auto shown = [&d, usUnits](const std::string& name) { return Entry(FieldNamed(d.fields, name), usUnits); };
    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit VESKSED tank", PartnerSettlerType, 0, 9, 4100);
    staticData.adjust = [](DialogItems& items, R&) {
        if (items.size() >= 2)
            items[1].UpperLimit = R::MaxStages;
    };
    staticData.entries = {Entry<R>(&R::Name), Entry<R>(&R::NumberOfStages), shown("Volume"), shown("Area")};
    staticData.stored = [](R& u) {
        u.NumberOfStages = static_cast<std::int16_t>(std::clamp<int>(u.NumberOfStages, 1, R::MaxStages));
    };

    // The calibration dialogs edit a linked unit's master; the unit then takes the master's block.
    auto master = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    D sewageDialog(UnitRole::EditCalibSwg, "Sewage calibration data", PartnerSettlerType, 30, 9, 4130);
    for (const char* name :
         {"SettlFractParticBOD", "SettlFractVS", "SettlFractNVS", "SettlFractXON", "SettlingK", "Settlingh"})
        sewageDialog.entries.push_back(shown(name));
    for (int column : CoefficientColumns)
        sewageDialog.entries.push_back(shown("VESK" + std::to_string(column)));
    sewageDialog.edits = master;
    sewageDialog.stored = [](R& u) {
        // Taken as singles, as the dialog holds them.
        for (double& c : u.sewage.Coefficients)
            c = static_cast<double>(static_cast<float>(c));
        u.CalibSwgDefault = FlagFalse;
    };
    sewageDialog.afterwards = [&self](R& u) {
        self.PullFromMaster(u, [](const R& m, R& to) { to.sewage = m.sewage; });
    };
    D processDialog(UnitRole::EditCalibUnit, "Process calibration data", PartnerSettlerType, 40, 9, 4140);
    processDialog.entries = {shown("ScouringParameter"),
                             shown("SludgeSpGravity"),
                             ChoiceOf(&P::Type, 3, 0),
                             ChoiceOf(&P::Control, 4, 1),
                             shown("AE"),
                             shown("BAS"),
                             ChoiceOf(&P::Ideal, 7, 0),
                             shown("bias"),
                             shown("gain"),
                             shown("tau"),
                             shown("min_out"),
                             shown("max_out"),
                             shown("tol")};
    processDialog.edits = master;
    processDialog.stored = [](R& u) {
        if (u.process.Control <= 1)
            u.process.Ideal = 0;
        u.CalibUnitDefault = FlagFalse;
    };
    processDialog.afterwards = [&self](R& u) {
        self.PullFromMaster(u, [](const R& m, R& to) { to.process = m.process; });
    };
    D reporting(UnitRole::EditReporting, "VESKSED tank reporting", dialog_owner::Reporting, 0, 10, 30550);
    reporting.entries = {
        {[](R& u, const DialogItems&) { return DialogValue(u.Report); },
         [](R& u, const DialogValue& v, const DialogItems&) { u.Report = static_cast<std::int16_t>(v.number()); }}};
    auto connections = ConnectionsDialogOf<R>(PartnerSettlerType, 50, 9, 4150, R::Links);
    d.dialogs = {staticData, sewageDialog, processDialog, reporting, connections};

    d.models.push_back(DeclareModel());

    // Rules of its own.
    d.setDefaults = [&self](R& u) { return self.Defaults(u); };
    d.proposed = [](R& u) {
        u.Model = 1;
        u.NumberOfStages = 2;
        u.Volume = 0;
        u.Area = 0;
    };
    d.beforeRegister = [&self](R& u) { self.PullMasterCalibration(u); };
    // A value set as text, whatever its number, makes both calibration sets the unit's own.
    d.afterSetText = [&self](R& u) {
        u.CalibSwgDefault = FlagFalse;
        u.CalibUnitDefault = FlagFalse;
        self.PushMasterCalibration(u);
    };
    d.checkConnections = [&self] { return self.Check(); };
    d.cost = [](const R& u, std::int16_t mode, float& cost) { PrimaryTankCost(mode, cost, u.Volume, u.Area); };
    d.editOperation = [&self](R& u) { return self.EditOperationGrid(u); };
    d.editInitial = [&self](R& u) {
        return u.Model == 1 ? self.EditInitialGrid(u, "Edit VESKSED tank initial data", 4120, {}, 0) : 0;
    };
    return d;
}

}  // namespace velda::frontend
