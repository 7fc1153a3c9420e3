// The pump on a link as a table of values on the common frame.

#include "units/energy/pumps.h"

#include "units/energy/energy_tables.h"

namespace velda::frontend {

namespace {

using R = PumpsRecord;
constexpr std::int16_t Owner = static_cast<std::int16_t>(PumpType);

FlowElementSpec<R> PumpSpec(Pumps* self)
{
    FlowElementSpec<R> s;
    s.module = "Pumps";
    s.typeCode = PumpType;
    s.messages = {pump_message::DefinitionsNotRead,
                  pump_message::RunDataNotRead,
                  pump_message::NotCreated,
                  pump_message::DefaultsFailed,
                  0,
                  0};
    s.masterTable = "Pump";
    s.linkColumns = {"InletLinkID", "OutletLinkID"};
    s.inlets = {0};
    s.outlets = {1};
    s.models = {{1, PumpModelCode}};
    s.unknownModel = pump_message::UnknownModel;
    s.missingLink = pump_message::LinkMissing;
    s.dialogOwner = Owner;
    s.descriptions = {{Owner, 0}, {Owner, 50}, {Owner, 40}, {Owner, 30}, {Owner, 20}, {Owner, 10}};
    s.newName = "Pump ";
    s.copyName = "Pump ";
    s.newTitle = "New pump";
    s.editTitle = "Edit pump";
    s.staticHelp = 6200;
    s.connectionsHelp = 6250;
    s.runTables = {PumpCurveTable<R>("PumpOperation"), MeanPowerTable<R>("PumpInitial"),
                   UnitSetTable<R>("PumpCalibUnit", "ID", RunFamily::CalibUnit, &R::calibration, &R::CalibrationDefault,
                                   PumpCalibrationColumns(),
                                   std::function<void(R&, PumpCalibration&, const RowReader&)>(
                                       [](R& u, PumpCalibration&, const RowReader&) {
                                           u.PipeDataDefault = FlagFalse;
                                           u.RheologyDefault = FlagFalse;
                                       }))};
    for (std::size_t i = 0; i < PumpOperations; ++i)
        s.operation.push_back([i](R& u, EnginePass&) {
            const std::vector<double> slice = PumpSlice(u);
            return i < slice.size() ? slice[i] : 0.0;
        });
    auto [initial, rheology, pipe, reporting] = DeclarePumpRoles<R>(s, self, "Pump", Owner, 6200);
    AddPipeEntries(pipe.entries, 5);
    s.dialogs = {initial, rheology, pipe, reporting};

    s.declare = [self](UnitDeclaration<R, NoLayer>& d) { DeclarePumpOutputs(d, self); };
    return s;
}

}  // namespace

Pumps::Pumps(UnitServices services) : PumpModule<R>(std::move(services), PumpSpec(this)) {}

Pumps::~Pumps() = default;

std::unique_ptr<Pumps> MakePumps(UnitServices services) { return std::make_unique<Pumps>(std::move(services)); }

}  // namespace velda::frontend
