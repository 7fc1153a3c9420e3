// The in-tank pump as a table of values on the common frame: the pump's
// curve, pipe and rheology, and the tank it sits in.

#include "units/energy/in_tank_pump.h"

#include "units/energy/energy_tables.h"

namespace velda::frontend {

namespace {

using R = InTankPumpRecord;
constexpr std::int16_t Owner = static_cast<std::int16_t>(InTankPumpType);

FlowElementSpec<R> InTankPumpSpec(InTankPump* self)
{
    FlowElementSpec<R> s;
    s.module = "InTankPump";
    s.typeCode = InTankPumpType;
    s.messages = {in_tank_pump_message::DefinitionsNotRead,
                  in_tank_pump_message::RunDataNotRead,
                  in_tank_pump_message::NotCreated,
                  in_tank_pump_message::DefaultsFailed,
                  0,
                  0};
    s.masterTable = "InTankPump";
    s.models = {{1, InTankPumpModelCode}};
    s.unknownModel = in_tank_pump_message::UnknownModel;
    s.dialogOwner = Owner;
    s.descriptions = {{Owner, 0}, {Owner, 10}, {Owner, 40}, {Owner, 30}, {Owner, 20}};
    s.newName = "InTankPump ";
    s.copyName = "InTankPump ";
    s.newTitle = "New InTankPump";
    s.editTitle = "Edit InTankPump";
    s.staticHelp = 6250;

    // The calibration row holds the pump's block and the tank.
    std::vector<TableColumn<R>> calibration;
    for (const TableColumn<PumpCalibration>& column : PumpCalibrationColumns())
        calibration.push_back(
            {column.name, [read = column.read](R& u, const RowReader& reader) { read(u.calibration, reader); },
             [bind = column.bind](SQLite::Statement& st, int at, const R& u) { bind(st, at, u.calibration); }});
    using T = ColumnsOf<InTankPumpTank>;
    for (const TableColumn<InTankPumpTank>& column :
         {T::Field("UnitType", &InTankPumpTank::UnitType), T::Field("UnitID", &InTankPumpTank::UnitID),
          T::Field("Stage", &InTankPumpTank::Stage), T::Field("SpecifyPumpFlow", &InTankPumpTank::SpecifyPumpFlow),
          T::Field("PumpedFlow", &InTankPumpTank::PumpedFlow)})
        calibration.push_back(
            {column.name, [read = column.read](R& u, const RowReader& reader) { read(u.tank, reader); },
             [bind = column.bind](SQLite::Statement& st, int at, const R& u) { bind(st, at, u.tank); }});
    s.runTables = {PumpCurveTable<R>("InTankPumpOperation"), MeanPowerTable<R>("InTankPumpInitial"),
                   RecordSetTable<R>("InTankPumpCalibUnit", "ID", RunFamily::CalibUnit, &R::CalibrationDefault,
                                     calibration, [](R& u, R&, const RowReader&) {
                                         u.PipeDataDefault = FlagFalse;
                                         u.RheologyDefault = FlagFalse;
                                     })};
    using D = DialogDeclaration<R>;
    auto [initial, rheology, pipe, reporting] = DeclarePumpRoles<R>(s, self, "InTankPump", Owner, 6250);
    pipe.entries = {
        // The tank by the name of its flowsheet process; a name no live process has keeps the tank.
        {[self](R& u, const DialogItems&) {
             const std::optional<FlowsheetProcess> tank = self->TankProcess(u.tank);
             return DialogValue(tank ? tank->name : std::string());
         },
         [self](R& u, const DialogValue& v, const DialogItems&) {
             if (const std::optional<FlowsheetProcess> tank = self->ProcessNamed(v.text())) {
                 u.tank.UnitType = tank->typeCode;
                 u.tank.UnitID = tank->index;
             }
         }},
        {[](R& u, const DialogItems& items) { return DialogValue(AllowableText(items, 2, u.tank.SpecifyPumpFlow)); },
         [](R& u, const DialogValue& v, const DialogItems& items) {
             u.tank.SpecifyPumpFlow = static_cast<std::int16_t>(
                 v.text() == AllowableText(items, 2, 1) ? PumpedFrom::OwnFlow : PumpedFrom::TankStage);
         }},
        {[](R& u, const DialogItems&) { return DialogValue(u.tank.Stage); },
         [](R& u, const DialogValue& v, const DialogItems&) {
             u.tank.Stage = static_cast<std::int16_t>(std::lround(v.number()));
         }},
        {[](R& u, const DialogItems&) { return DialogValue(u.tank.PumpedFlow); },
         [](R& u, const DialogValue& v, const DialogItems&) { u.tank.PumpedFlow = static_cast<float>(v.number()); }},
    };
    AddPipeEntries(pipe.entries, 9);
    s.dialogs = {initial, rheology, pipe, reporting};

    s.declare = [self](UnitDeclaration<R, NoLayer>& d) {
        d.tables.master.columns = {ColumnsOf<R>::Field("Name", &R::Name), ColumnsOf<R>::Field("Model", &R::Model)};
        DeclarePumpOutputs(d, self);
        // A new pump names the first process of the works as its tank.
        d.proposed = [self](R& u) {
            if (const std::optional<FlowsheetProcess> first = self->FirstProcess()) {
                u.tank.UnitType = first->typeCode;
                u.tank.UnitID = first->index;
            }
        };
        d.dialogs.erase(std::remove_if(d.dialogs.begin(), d.dialogs.end(),
                                       [](const D& dialog) { return dialog.role == UnitRole::ShowConnections; }),
                        d.dialogs.end());
    };
    return s;
}

}  // namespace

std::array<double, 3> InTankPumpSource(const InTankPumpTank& tank, std::int32_t tankProcess)
{
    const bool fromStage = tank.SpecifyPumpFlow == static_cast<std::int16_t>(PumpedFrom::TankStage);
    return {double(tankProcess), fromStage ? double(tank.Stage) : double(tank.PumpedFlow), fromStage ? 1.0 : 0.0};
}

InTankPump::InTankPump(UnitServices services) : PumpModule<R>(std::move(services), InTankPumpSpec(this)) {}

InTankPump::~InTankPump() = default;

MessageNumber InTankPump::PackOperation(EnginePass& pass)
{
    for (R& u : Units()) {
        if (u.IsDeleted())
            continue;
        std::int32_t process = 0;
        for (const ProcessMapEntry& entry : pass.arrays.processMap)
            if (entry.unitId == u.tank.UnitID && entry.typeCode == u.tank.UnitType)
                process = entry.process;
        // A pump of its own flow needs no tank; one that takes a stage's flow does.
        if (process == 0 && u.tank.SpecifyPumpFlow == static_cast<std::int16_t>(PumpedFrom::TankStage))
            return in_tank_pump_message::TankMissing;
        const std::array<double, 3> source = InTankPumpSource(u.tank, process);
        std::vector<double> values(InTankPumpOperations, 0.0);
        values[0] = source[0];
        values[1] = source[1];
        const std::vector<double> slice = PumpSlice(u);
        std::copy(slice.begin(), slice.end(), values.begin() + 2);
        values[51] = source[2];
        PackUnitOperation(pass, values);
    }
    return 0;
}

std::optional<FlowsheetProcess> InTankPump::TankProcess(const InTankPumpTank& tank) const
{
    if (!Services().flowsheet.Wired())
        return std::nullopt;
    for (const FlowsheetProcess& p : Services().flowsheet().processes)
        if (!p.deleted && p.typeCode == tank.UnitType && p.index == tank.UnitID)
            return p;
    return std::nullopt;
}

std::optional<FlowsheetProcess> InTankPump::FirstProcess() const
{
    if (!Services().flowsheet.Wired())
        return std::nullopt;
    for (const FlowsheetProcess& p : Services().flowsheet().processes)
        if (!p.deleted)
            return p;
    return std::nullopt;
}

std::optional<FlowsheetProcess> InTankPump::ProcessNamed(const std::string& name) const
{
    if (!Services().flowsheet.Wired())
        return std::nullopt;
    for (const FlowsheetProcess& p : Services().flowsheet().processes)
        if (!p.deleted && p.name == name)
            return p;
    return std::nullopt;
}

MessageNumber InTankPump::CheckConnections()
{
    return CheckFindingPlace(in_tank_pump_message::TankMissing).empty() ? 0 : in_tank_pump_message::TankMissing;
}

std::string InTankPump::CheckFindingPlace(MessageNumber number) const
{
    if (number != in_tank_pump_message::TankMissing || !Services().flowsheet.Wired())
        return {};
    for (const R& u : Units())
        if (!u.IsDeleted() && u.tank.SpecifyPumpFlow == static_cast<std::int16_t>(PumpedFrom::TankStage) &&
            !TankProcess(u.tank))
            return "In-tank pump " + u.Name + ": the tank it takes its flow from is not a unit of the works.";
    return {};
}

std::unique_ptr<InTankPump> MakeInTankPump(UnitServices services)
{
    return std::make_unique<InTankPump>(std::move(services));
}

}  // namespace velda::frontend
