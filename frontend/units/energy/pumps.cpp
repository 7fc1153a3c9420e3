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
    s.runTables = {
        std::make_shared<IndexedPointsTable<R, PumpCurvePoint, PumpCurveCapacity>>(
            "PumpOperation", "ID", RunFamily::Operation,
            IndexedPointsTable<R, PumpCurvePoint, PumpCurveCapacity>::Access{
                [](R& u) -> std::array<PumpCurvePoint, PumpCurveCapacity>& { return u.CurvePoints; },
                [](R& u) -> std::int16_t& { return u.CurvePointCount; }},
            std::vector<TableColumn<PumpCurvePoint>>{ColumnsOf<PumpCurvePoint>::Field("Flow", &PumpCurvePoint::Flow),
                                                     ColumnsOf<PumpCurvePoint>::Field("Head", &PumpCurvePoint::Head),
                                                     ColumnsOf<PumpCurvePoint>::Field("Eff", &PumpCurvePoint::Eff)}),
        std::make_shared<IndexedPairTable<R>>("PumpInitial", "ID", "AvPower",
                                              [](R& u) -> std::array<float, 2>& { return u.AvPower; }),
        UnitSetTable<R>(
            "PumpCalibUnit", "ID", RunFamily::CalibUnit, &R::calibration, &R::CalibrationDefault,
            PumpCalibrationColumns(),
            std::function<void(R&, PumpCalibration&, const RowReader&)>([](R& u, PumpCalibration&, const RowReader&) {
                u.PipeDataDefault = FlagFalse;
                u.RheologyDefault = FlagFalse;
            }))};
    for (std::size_t i = 0; i < PumpOperations; ++i)
        s.operation.push_back([i](R& u, EnginePass&) {
            const std::vector<double> slice = PumpSlice(u);
            return i < slice.size() ? slice[i] : 0.0;
        });
    s.setDefaults = [self](R& u) {
        ResetPumpData(u);
        u.CalibrationDefault = FlagTrue;
        u.Report = self->ReportOption();
        return true;
    };
    s.beforeRegister = [self](R& u) { self->TakeMasterBlock(u); };
    s.editOperation = [self](R& u) { return self->EditCurve(u, "Pump curve data", Owner, 6210); };

    using D = DialogDeclaration<R>;
    using C = PumpCalibration;
    auto master = [self](R& u) -> R& { return self->CalibratedUnit(u); };
    D initial(UnitRole::EditInitial, "Pump average power use", Owner, 20, 10, 6220);
    initial.entries = {
        {[](R& u, const DialogItems&) { return DialogValue(u.AvPower[0]); },
         [](R& u, const DialogValue& v, const DialogItems&) { u.AvPower[0] = static_cast<float>(v.number()); }}};
    D rheology(UnitRole::EditCalibSwg, "Pump calibration data", Owner, 30, 10, 6230);
    rheology.entries = PumpRheologyEntries<R>();
    rheology.edits = master;
    rheology.stored = [](R& u) {
        u.RheologyDefault = FlagFalse;
        u.CalibrationDefault = FlagFalse;
    };
    rheology.afterwards = [self](R& u) { self->TakeMasterBlock(u); };
    D pipe(UnitRole::EditCalibUnit, "Pump calibration data", Owner, 40, 10, 6230);
    pipe.entries = {CalibrationEntry<R>(&C::MaxFlow),
                    CalibrationEntry<R>(&C::MaxHead),
                    CalibrationEntry<R>(&C::PipeDiameter),
                    CalibrationEntry<R>(&C::PipeLength),
                    CalibrationChoice<R>(&C::Material, 5, 6),
                    CalibrationEntry<R>(&C::Roughness),
                    CalibrationChoice<R>(&C::CalculationType, 7, 2),
                    CalibrationEntry<R>(&C::StaticHead),
                    CalibrationEntry<R>(&C::SimpleHeadLoss)};
    AddFittingEntries(pipe.entries);
    pipe.edits = master;
    pipe.stored = [](R& u) {
        u.PipeDataDefault = FlagFalse;
        u.CalibrationDefault = FlagFalse;
    };
    pipe.afterwards = [self](R& u) { self->TakeMasterBlock(u); };
    D reporting(UnitRole::EditReporting, "Pump reporting", dialog_owner::Reporting, 0, 10, 6200);
    reporting.entries = {
        {[](R& u, const DialogItems&) { return DialogValue(u.Report != 0 ? FlagTrue : FlagFalse); },
         [](R& u, const DialogValue& v, const DialogItems&) { u.Report = v.number() != 0 ? FlagTrue : FlagFalse; }}};
    s.dialogs = {initial, rheology, pipe, reporting};

    s.declare = [self](UnitDeclaration<R, NoLayer>& d) {
        d.fields = {Stored<R>("Stages", &R::Stages)};
        d.tables.processReport = true;
        d.tables.processReportFamily = RunFamily::State;
        d.tables.master.afterRead = [](R& u, const RowReader&) {
            u.PipeDataDefault = FlagFalse;
            u.RheologyDefault = FlagFalse;
        };
        d.resultFileName = [self](WorksId w, RunId r, UnitId u) { return self->ResultFileName(w, r, u); };
        d.layers = [](const R&) { return 1; };
        d.editInitial = [self](R& u) { return self->EditDeclared(UnitRole::EditInitial, u); };
        for (ModelDeclaration<R, NoLayer>& m : d.models) {
            m.label = "Simple";
            m.leadingStates = {[](R& u, int slot) -> float& { return u.AvPower[static_cast<std::size_t>(slot)]; }};
            for (std::size_t k = 0; k < PumpOutputs; ++k)
                m.outputs.push_back([](R&, EnginePass&, std::size_t) { return 0.0; });
        }
        d.outputCount = [](const R&) { return static_cast<int>(PumpOutputs); };
        d.readOutputs = [](R& u, std::span<const double> o) {
            for (std::size_t k = 0; k < PumpOutputs && k < o.size(); ++k)
                u.Results[k] = static_cast<float>(o[k]);
        };
    };
    return s;
}

}  // namespace

Pumps::Pumps(UnitServices services) : PumpModule<R>(std::move(services), PumpSpec(this)) {}

Pumps::~Pumps() = default;

std::unique_ptr<Pumps> MakePumps(UnitServices services) { return std::make_unique<Pumps>(std::move(services)); }

}  // namespace velda::frontend
