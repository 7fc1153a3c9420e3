// The PID controller as declarations: its tables, its dialogs and its models.

#include "shell/message_kinds.h"
#include "units/control/display_units.h"
#include "units/control/pid.h"

#include "works/unit_result_file.h"
#include "units/framework/common_dialogs.h"

namespace velda::frontend {

namespace {

using R = PIDRecord;
using C = ColumnsOf<PIDRecord>;

constexpr const char* ModelLabels[] = {"Continuous 1", "Continuous 2", "Sampled 1", "Sampled 2"};
constexpr int ModelCount = 4;

// A value of the record shown in a display code: the input's or the output's.
DialogEntry<R> InCode(float R::*member, bool output, bool difference, std::function<bool()> us)
{
    return {[=](R& u, const DialogItems&) {
                return DialogValue(ShownInCode(output ? u.Output : u.Input, u.*member, us(), difference));
            },
            [=](R& u, const DialogValue& v, const DialogItems&) {
                u.*member =
                    EnteredInCode(output ? u.Output : u.Input, static_cast<float>(v.number()), us(), difference);
            }};
}

void ReadCalibration(R& unit, R&, const RowReader& reader)
{
    // Rows stored before the display codes existed have no gain factor: SI as it stands.
    if (!reader.HasValue("GainFactor")) {
        unit.GainFactor = 1;
        unit.Input = display_code::Default;
        unit.Output = display_code::Default;
    }
}

}  // namespace

void PIDRecord::SetInput(const ConnectionPoint& p)
{
    InputType = p.type;
    InputLocation = p.location;
    InputStage = p.stage;
    InputDet = p.number;
}

void PIDRecord::SetOutput(const ConnectionPoint& p)
{
    OutputType = p.type;
    OutputLocation = p.location;
    OutputStage = p.stage;
    OutputDet = p.number;
}

std::string PID::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(PidType, works, run, unit);
}

UnitTables<PIDRecord> PID::Tables()
{
    using Op = ColumnsOf<PidOperationRow>;
    using St = ColumnsOf<PidState>;
    UnitTables<R> tables;
    tables.moduleName = "PID";
    tables.messageKind = std::string(unit_kind::PidController);
    tables.typeCode = PidType;
    tables.messages = ModuleMessages::Block(32560, 32553, 32552, 32551);
    tables.master.name = "PID";
    tables.master.columns = {C::Field("Name", &R::Name)};
    tables.runTables = {
        ScheduleTable<R>("PIDOperation", "PIDID", &R::operation, {Op::Field("Setpoint", &PidOperationRow::Setpoint)}),
        SlotTable<R>("PIDInitial", "PIDID", &R::states,
                     {St::Field("IntegralError", &PidState::IntegralError), St::Field("Output", &PidState::Output),
                      St::Field("OldError", &PidState::OldError), St::Field("OldTime", &PidState::OldTime),
                      St::Field("OldError2", &PidState::OldError2), St::Field("OldTime2", &PidState::OldTime2),
                      St::Field("OldOutput", &PidState::OldOutput), St::Field("LastTime", &PidState::LastTime)}),
        RecordSetTable<R>("PIDCalibUnit", "PIDID", RunFamily::CalibUnit, static_cast<std::int16_t R::*>(nullptr),
                          {C::Field("InputType", &R::InputType),
                           C::Field("InputLocation", &R::InputLocation),
                           C::Field("InputStage", &R::InputStage),
                           C::Field("InputDet", &R::InputDet),
                           C::Field("OutputType", &R::OutputType),
                           C::Field("OutputLocation", &R::OutputLocation),
                           C::Field("OutputStage", &R::OutputStage),
                           C::Field("OutputDet", &R::OutputDet),
                           C::Field("Action", &R::Action),
                           C::Field("Sign", &R::Sign),
                           C::Field("Time", &R::Time),
                           C::Field("Gain", &R::Gain),
                           C::Field("GainFactor", &R::GainFactor),
                           C::Field("IntegralTime", &R::IntegralTime),
                           C::Field("DerivativeTime", &R::DerivativeTime),
                           C::Field("MaximumOutput", &R::MaximumOutput),
                           C::Field("MinimumOutput", &R::MinimumOutput),
                           C::Field("InstPosHyst", &R::InstPosHyst),
                           C::Field("InstNegHyst", &R::InstNegHyst),
                           C::Field("ContPosHyst", &R::ContPosHyst),
                           C::Field("ContNegHyst", &R::ContNegHyst),
                           C::Field("Top", &R::Top),
                           C::Field("Zero", &R::Zero),
                           C::Field("Offset", &R::Offset),
                           C::Field("Input", &R::Input),
                           C::Field("Output", &R::Output)},
                          std::function<void(R&, R&, const RowReader&)>(ReadCalibration)),
    };
    tables.processReport = true;
    tables.processReportFamily = RunFamily::State;
    tables.warmStartTable = "PIDInitial";
    return tables;
}

PID::PID(UnitServices services) : DeclaredUnitModule<PIDRecord, PidLayer>(std::move(services), Declare(*this)) {}

PID::~PID() = default;

PID::Declaration PID::Declare(PID& self)
{
    Declaration d;
    d.tables = Tables();
    d.unknownModel = 32078;
    d.layer = [](R&, int, int) -> PidLayer& {
        static PidLayer none;
        return none;
    };
    d.layers = [](const R&) { return 1; };
    d.descriptions = {{1000, 0}, {1000, 10}, {1000, 20}, {1000, 40}};
    d.newName = "PID controller ";
    d.copyName = "PID ";
    d.newTitle = "New PID controller";
    d.notFoundName = "PID controller not found";
    d.resultFileName = ResultFileName;
    d.fields = {Stored<R>("Model", &R::Model)};
    for (int m = 1; m <= ModelCount; ++m) {
        ModelDeclaration<R, PidLayer> model;
        model.model = static_cast<std::int16_t>(m);
        model.label = ModelLabels[m - 1];
        model.modelCode = 1000 + m;
        model.parameterSlots = 19;
        d.models.push_back(std::move(model));
    }

    const std::function<bool()> us = [&self] { return self.Us(); };
    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit PID controller", 1000, 0, 9, 1000);
    staticData.entries = {
        Entry<R>(&R::Name),
        {[](R& u, const DialogItems& items) { return DialogValue(AllowableText(items, 2, u.Model)); },
         [](R& u, const DialogValue& v, const DialogItems& items) {
             if (const int p = PositionAmong(items, 2, v.text(), ModelCount); p >= 0)
                 u.Model = static_cast<std::int16_t>(p + 1);
         }},
    };
    D calibration(UnitRole::EditCalibUnit, "PID controller", 1000, 40, 9, 1000);
    calibration.entries = {
        Choice<R>(&R::Action, 1, 4),
        Choice<R>(&R::Sign, 2, 2),
        Entry<R>(&R::Time),
        {[](R& u, const DialogItems&) { return DialogValue(u.Gain * u.GainFactor); },
         [](R& u, const DialogValue& v, const DialogItems&) {
             if (u.GainFactor != 0)
                 u.Gain = static_cast<float>(v.number()) / u.GainFactor;
         }},
        Entry<R>(&R::IntegralTime),
        Entry<R>(&R::DerivativeTime),
        InCode(&R::MaximumOutput, true, false, us),
        InCode(&R::MinimumOutput, true, false, us),
        Entry<R>(&R::ContPosHyst),
        Entry<R>(&R::ContNegHyst),
        Entry<R>(&R::Zero),
        Entry<R>(&R::Top),
        Entry<R>(&R::InstPosHyst),
        Entry<R>(&R::InstNegHyst),
        InCode(&R::Offset, true, false, us),
    };
    calibration.entryCount = [](const R& u) -> std::size_t { return u.Model == 2 || u.Model == 4 ? 15 : 8; };
    D initial(UnitRole::EditInitial, "Initial data", 1000, 20, 9, 1020);
    initial.entries = {{[us](R& u, const DialogItems&) {
                            return DialogValue(ShownInCode(u.Input, u.states[StartSlot].IntegralError, us(), true));
                        },
                        [us](R& u, const DialogValue& v, const DialogItems&) {
                            u.states[StartSlot].IntegralError =
                                EnteredInCode(u.Input, static_cast<float>(v.number()), us(), true);
                        }}};
    auto reporting = ReportingDialogOf<R>("PID reporting", 30550);
    d.dialogs = {staticData, calibration, initial, reporting};

    d.setDefaults = [&self](R& u) { return self.Defaults(u); };
    d.proposed = [](R& u) { u.Model = 1; };
    d.checkConnections = [&self] { return self.Check(); };
    d.editOperation = [&self](R& u) { return self.EditOperationGrid(u); };
    d.editInitial = [&self](R& u) { return self.EditInitialState(u); };
    d.reportSections = [&self](R& u, std::int16_t code) { return self.Report(u, code); };
    return d;
}

}  // namespace velda::frontend
