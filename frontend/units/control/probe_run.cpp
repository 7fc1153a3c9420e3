// The instrument sensor in the engine arrays: registration (pass 1), the row in
// force and the target's engine index at every interval (pass 2), the reading
// read back (pass 3), its results file and its named values.

#include "units/control/display_units.h"
#include "units/control/probe.h"
#include "units/framework/results_line_writer.h"
#include "units/framework/unit_results_view.h"

#include "shell/error_messages.h"
#include "shell/program_state.h"
#include "units/framework/results_lines.h"
#include "units/framework/schedule_in_force.h"

#include <algorithm>
#include <cctype>

namespace velda::frontend {

namespace {

constexpr MessageNumber NotRegistered = 32081;
constexpr MessageNumber NoStream = 32082;
constexpr std::size_t Outputs = 7;
constexpr std::size_t Operations = 6;

// The second-order lag takes its gain, time constant and damping in its parameters,
// before the target: the target's four values start at the fourth parameter.
std::size_t TargetOffset(std::int16_t model) { return model == 2 ? 3 : 0; }

bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::vector<double> LagParameters(const ProbeOperationRow& row)
{
    return {double(row.Gain), double(row.TimeConstant), double(row.DampingFactor)};
}

}  // namespace

MessageNumber PROBE::ReadOperationTables(WorksId works, RunId run)
{
    const MessageNumber result = DeclaredUnitModule<PROBERecord, ProbeLayer>::ReadOperationTables(works, run);
    for (PROBERecord& unit : Units())
        if (unit.operation.rows.size() > PROBERecord::MaxOperationRows)
            unit.operation.rows.resize(PROBERecord::MaxOperationRows);
    return result;
}

std::int32_t PROBE::ResolveTarget(const PROBERecord& unit, EnginePass& pass) const
{
    if (unit.InputType == connection_kind::None)
        return 0;
    if (unit.InputType == connection_kind::Stream) {
        MessageNumber status = 0;
        const std::int32_t stream = pass.streamOfLink ? pass.streamOfLink(unit.InputLocation, status) : 0;
        if (status != 0 || stream <= 0)
            throw PackingFailure{NoStream};
        return stream;
    }
    const FlowsheetProcess* process = FlowsheetProcessWithId(unit.InputLocation);
    if (process == nullptr)
        throw PackingFailure{NotRegistered};
    for (const ProcessMapEntry& entry : pass.arrays.processMap)
        if (entry.unitId == process->index && entry.typeCode == process->typeCode)
            return entry.process;
    throw PackingFailure{NotRegistered};
}

MessageNumber PROBE::RegisterProcesses(EnginePass& pass)
{
    for (PROBERecord& u : Units()) {
        if (u.IsDeleted())
            continue;
        if (u.Model < 1 || u.Model > 4)
            return Declared().unknownModel;
        const ProbeState& s = u.states[pass.stateSet == EndSlot ? EndSlot : StartSlot];
        std::vector<double> parameters;
        if (u.Model == 2) {
            const ProbeOperationRow fallback;
            parameters = LagParameters(u.operation.rows.empty() ? fallback : u.operation.rows.front());
        }
        // The target's engine index is resolved at every packing: the units it names may
        // register after the sensor.
        for (const double v : {double(u.InputType), 0.0, double(u.InputStage), double(u.InputDet)})
            parameters.push_back(v);
        std::vector<double> states;
        if (u.Model == 2)
            states = {double(s.IntOutput), double(s.Output)};
        else if (u.Model != 4)
            states = {double(s.Output)};
        std::vector<double> outputs(Outputs, 0.0);
        outputs[0] = s.Output;
        if (u.Model == 4)
            outputs[4] = s.Output;
        if (MessageNumber status =
                RegisterUnit(pass, u.ID, ProbeType, {}, {}, 1900 + u.Model, parameters, states, outputs))
            return status;
    }
    return 0;
}

MessageNumber PROBE::PackOperation(EnginePass& pass)
{
    for (PROBERecord& u : Units()) {
        if (u.IsDeleted())
            continue;
        const ProbeOperationRow fallback;
        const ProbeOperationRow& row = u.operation.rows.empty() ? fallback : InForce(u.operation, pass, fallback);
        std::vector<double> values(Operations, 0.0);
        const auto columns = ProbeGridColumns(u.Model == 2 ? std::int16_t{1} : u.Model);
        for (std::size_t c = 0; c < columns.size() && c < Operations; ++c)
            values[c] = row.*columns[c];
        if (u.Model <= 2)
            values[2] = row.DampingFactor;
        PackUnitOperation(pass, values);
        const std::int32_t first =
            pass.arrays.processTable[static_cast<std::size_t>(pass.arrays.processCount - 1)].field(
                process_field::Parameters);
        try {
            pass.unitInHand = u.ID;
            pass.linkInHand = "input";
            const std::int32_t target = ResolveTarget(u, pass);
            std::vector<double>& p = pass.arrays.parameters.values;
            const std::size_t offset = TargetOffset(u.Model);
            if (first >= 1 && static_cast<std::size_t>(first) + offset + 1 <= p.size()) {
                const std::size_t base = static_cast<std::size_t>(first - 1);
                p[base + offset + 1] = target;
                if (u.Model == 2) {
                    const std::vector<double> lag = LagParameters(row);
                    std::copy(lag.begin(), lag.end(), p.begin() + static_cast<std::ptrdiff_t>(base));
                }
            }
        } catch (const PackingFailure& failure) {
            return failure.number;
        }
    }
    return 0;
}

MessageNumber PROBE::UnpackResults(EnginePass& pass)
{
    for (PROBERecord& u : Units()) {
        if (u.IsDeleted())
            continue;
        const std::span<const double> y = pass.ResultsOf(u.ID, ProbeType).states.Take(StatesOf(u.Model));
        const std::span<const double> x = pass.ResultsOf(u.ID, ProbeType).outputs.Take(Outputs);
        ProbeState& s = u.states[EndSlot];
        switch (u.Model) {
        case 1:
            if (!y.empty())
                s.Output = static_cast<float>(y[0]);
            break;
        case 2:
            if (y.size() >= 2) {
                s.IntOutput = static_cast<float>(y[0]);
                s.Output = static_cast<float>(y[1]);
            }
            break;
        case 3:
            if (!y.empty())
                s.IntOutput = static_cast<float>(y[0]);
            if (!x.empty())
                s.Output = static_cast<float>(x[0]);
            break;
        case 4:
            if (x.size() >= 5) {
                s.IntOutput = static_cast<float>(x[0]);
                s.Output = static_cast<float>(x[4]);
            }
            break;
        default: break;
        }
    }
    return 0;
}

MessageNumber PROBE::WriteResultsLine(int slot)
{
    const int block = slot == StartSlot ? StartSlot : EndSlot;
    return WriteUnitFiles(
        Services(), Units(), [this](MessageNumber n) { ShowMessage(n); }, [](const PROBERecord&) { return false; },
        [&](PROBERecord& u, std::ostream& out) {
            const ProbeState& s = u.states[static_cast<std::size_t>(block)];
            ResultsLine line;
            line.Double(Services().elapsedHours()).Single(ShownInCode(u.Units, s.Output, Us()));
            if (u.Model == 3 || u.Model == 4)
                line.Single(ShownInCode(u.Units, s.IntOutput, Us()));
            out << line.Text();
        });
}

MessageNumber PROBE::ShowResults(UnitId id)
{
    const PROBERecord* unit = Units().Find(id);
    if (unit == nullptr)
        return 0;
    UnitResultsView view = UnitResultsViewOf(Services(), ProbeType, unit->Name,
                                             [&](WorksId w, RunId r) { return ResultFileName(w, r, id); });
    view.stages = 1;
    view.noStageColumn = true;
    view.columnNames = {"Output"};
    view.formats = {"0.0"};
    if (unit->Model == 3 || unit->Model == 4) {
        view.columnNames.push_back("True value");
        view.formats.push_back("0.0");
    }
    return Services().showResults(view);
}

std::string PROBE::GetNamedValue(UnitId id, std::int16_t, std::string_view)
{
    const PROBERecord* unit = Units().Find(id);
    return unit == nullptr ? std::string("-999") : ShortestText(unit->states[EndSlot].Output);
}

void PROBE::SetNamedValue(UnitId, std::int16_t, std::string_view, float, std::string& text, bool read)
{
    if (text.empty() || read || !(Services().elapsedHours() > 0))
        return;
    // Cleaning or resetting one sensor puts every sensor back on its first row.
    if (SameText(text, "CLEAN") || SameText(text, "RESET"))
        for (PROBERecord& u : Units())
            if (u.operation.rows.size() > 1)
                u.operation.rows.resize(1);
}

}  // namespace velda::frontend
