// The PID controller in the engine arrays: registration (pass 1), the values
// of every interval with the engine indices of its connections (pass 2), the
// states read back (pass 3), and its results file.

#include "units/control/display_units.h"
#include "units/control/pid.h"
#include "units/framework/results_line_writer.h"
#include "units/framework/unit_results_view.h"

#include "shell/error_messages.h"
#include "shell/program_state.h"
#include "units/framework/results_lines.h"
#include "units/framework/schedule_in_force.h"

namespace velda::frontend {

namespace {

constexpr MessageNumber DeletedTarget = 32553;
constexpr MessageNumber NotRegistered = 32081;
constexpr MessageNumber NoStream = 32082;
constexpr int InputSlot = 2;   // parameter holding the input's engine index
constexpr int OutputSlot = 6;  // and the output's

// An output value as shown: a stream temperature ("degC" on the output) has no conversion.
float OutputShown(const PIDRecord& unit, float si, bool us)
{
    return SameCode(unit.Output, "degc") ? si : ShownInCode(unit.Output, si, us);
}

}  // namespace

MessageNumber PID::ReadOperationTables(WorksId works, RunId run)
{
    const MessageNumber result = DeclaredUnitModule<PIDRecord, PidLayer>::ReadOperationTables(works, run);
    // The grid holds eleven rows: a longer stored schedule reads as its first eleven.
    for (PIDRecord& unit : Units())
        if (unit.operation.rows.size() > PIDRecord::MaxOperationRows)
            unit.operation.rows.resize(PIDRecord::MaxOperationRows);
    return result;
}

MessageNumber PID::RegisterProcesses(EnginePass& pass)
{
    for (PIDRecord& u : Units()) {
        if (u.IsDeleted())
            continue;
        if (u.Model < 1 || u.Model > 4)
            return Declared().unknownModel;
        const PidState& s = u.states[pass.stateSet == EndSlot ? EndSlot : StartSlot];
        const double sign = u.Sign == 0 ? 1.0 : u.Sign == 1 ? -1.0 : 0.0;
        const std::vector<double> parameters = {
            double(u.InputType),   double(u.InputLocation),  double(u.InputStage),    double(u.InputDet),
            double(u.OutputType),  double(u.OutputLocation), double(u.OutputStage),   double(u.OutputDet),
            double(u.Action),      double(u.MaximumOutput),  double(u.MinimumOutput), sign,
            double(u.InstPosHyst), double(u.InstNegHyst),    double(u.Zero),          double(u.Top),
            double(u.Offset),      double(u.ContPosHyst),    double(u.ContNegHyst)};
        const std::vector<double> states = {double(s.IntegralError)};
        const std::vector<double> outputs = {double(s.Output),    double(s.OldError), double(s.OldTime),
                                             double(s.OldError2), double(s.OldTime2), double(s.OldOutput),
                                             double(s.LastTime),  double(u.Time)};
        if (MessageNumber status =
                RegisterUnit(pass, u.ID, PidType, {}, {}, 1000 + u.Model, parameters, states, outputs))
            return status;
        u.FirstParameter = pass.arrays.processTable[static_cast<std::size_t>(pass.arrays.processCount - 1)].field(
            process_field::Parameters);
    }
    return 0;
}

std::int32_t PID::ResolveTarget(const PIDRecord& unit, const ConnectionPoint& point, EnginePass& pass) const
{
    if (point.type == connection_kind::None)
        return 0;
    if (point.type == connection_kind::Stream) {
        MessageNumber status = 0;
        const std::int32_t stream = pass.streamOfLink ? pass.streamOfLink(point.location, status) : 0;
        if (status != 0 || stream <= 0)
            throw PackingFailure{NoStream};
        return stream;
    }
    const FlowsheetProcess* process = FlowsheetProcessWithId(point.location);
    if (process == nullptr) {
        const std::string text = unit.Name + " is attempting to access a unit or stream that does not exist. " +
                                 " This means that that unit/stream has been deleted, and you need to correct the "
                                 "PID settings";
        // A batch or a study runs on without a box to answer: the finding goes to the log.
        if (Services().errors != nullptr) {
            if (Services().quiet()) {
                MessageContext context;
                context.where = text;
                Services().errors->ShowErrorMessage(DeletedTarget, false, true, context);
            } else {
                Services().errors->ShowInformation(text);
            }
        }
        throw PackingFailure{DeletedTarget};
    }
    for (const ProcessMapEntry& entry : pass.arrays.processMap)
        if (entry.unitId == process->index && entry.typeCode == process->typeCode)
            return entry.process;
    throw PackingFailure{NotRegistered};
}

MessageNumber PID::PackOperation(EnginePass& pass)
{
    for (PIDRecord& u : Units()) {
        if (u.IsDeleted())
            continue;
        const PidOperationRow fallback;
        const PidOperationRow& row = InForce(u.operation, pass, fallback);
        const std::vector<double> values = {
            double(u.Gain), double(u.IntegralTime), double(u.DerivativeTime), double(row.Setpoint), 0, 0, 0, 0};
        PackUnitOperation(pass, values);
        const std::int32_t first =
            pass.arrays.processTable[static_cast<std::size_t>(pass.arrays.processCount - 1)].field(
                process_field::Parameters);
        try {
            pass.unitInHand = u.ID;
            pass.linkInHand = "input";
            const std::int32_t in = ResolveTarget(u, u.InputPoint(), pass);
            pass.linkInHand = "output";
            const std::int32_t out = ResolveTarget(u, u.OutputPoint(), pass);
            std::vector<double>& p = pass.arrays.parameters.values;
            if (first >= 1 && static_cast<std::size_t>(first + OutputSlot - 1) <= p.size()) {
                p[static_cast<std::size_t>(first + InputSlot - 2)] = in;
                p[static_cast<std::size_t>(first + OutputSlot - 2)] = out;
            }
        } catch (const PackingFailure& failure) {
            return failure.number;
        }
    }
    return 0;
}

MessageNumber PID::UnpackResults(EnginePass& pass)
{
    for (PIDRecord& u : Units()) {
        if (u.IsDeleted())
            continue;
        const std::span<const double> x = pass.ResultsOf(u.ID, PidType).outputs.Take(8);
        const std::span<const double> y = pass.ResultsOf(u.ID, PidType).states.Take(1);
        PidState& s = u.states[EndSlot];
        if (x.size() >= 7) {
            s.Output = static_cast<float>(x[0]);
            s.OldError = static_cast<float>(x[1]);
            s.OldTime = static_cast<float>(x[2]);
            s.OldError2 = static_cast<float>(x[3]);
            s.OldTime2 = static_cast<float>(x[4]);
            s.OldOutput = static_cast<float>(x[5]);
            s.LastTime = static_cast<float>(x[6]);
        }
        if (!y.empty())
            s.IntegralError = static_cast<float>(y[0]);
    }
    return 0;
}

MessageNumber PID::WriteResultsLine(int slot)
{
    const int block = slot == StartSlot ? StartSlot : EndSlot;
    return WriteUnitFiles(
        Services(), Units(), [this](MessageNumber n) { ShowMessage(n); }, [](const PIDRecord&) { return false; },
        [&](PIDRecord& u, std::ostream& out) {
            ResultsLine line;
            line.Double(Services().elapsedHours())
                .Single(OutputShown(u, u.states[static_cast<std::size_t>(block)].Output, Us()));
            out << line.Text();
        });
}

MessageNumber PID::ShowResults(UnitId id)
{
    const PIDRecord* unit = Units().Find(id);
    if (unit == nullptr)
        return 0;
    UnitResultsView view = UnitResultsViewOf(Services(), PidType, unit->Name,
                                             [&](WorksId w, RunId r) { return ResultFileName(w, r, id); });
    view.stages = 1;
    view.noStageColumn = true;
    view.columnNames = {"Output"};
    view.formats = {"0.0"};
    return Services().showResults(view);
}

}  // namespace velda::frontend
