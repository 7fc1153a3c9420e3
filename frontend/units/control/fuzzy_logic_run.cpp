// The fuzzy-logic controller in a run: its place in the engine arrays, its
// operation block at every interval with the engine indices of its targets,
// the output sets read back, its results file and its pre-run check.

#include "units/control/fuzzy_logic_unit.h"

#include "shell/error_messages.h"
#include "shell/program_state.h"
#include "units/framework/results_line_writer.h"
#include "units/framework/results_lines.h"
#include "units/framework/unit_results_view.h"
#include "works/flowsheet_lists.h"

namespace velda::frontend {

namespace {

constexpr MessageNumber IncompleteConnection = 12196;
constexpr MessageNumber StreamNotFound = 12201;

}  // namespace

// A target stored by ID is found again by its name, so a renamed or replaced
// stream or unit stops the run before the controller acts on the wrong one.
MessageNumber FuzzyLogic::Check() const
{
    const bool named = Services().flowsheet.Wired();
    for (const FuzzyLogicRecord& u : Units()) {
        if (u.IsDeleted())
            continue;
        if (!FuzzyConnectionsComplete(u))
            return IncompleteConnection;
        if (!named)
            continue;
        const Flowsheet& flowsheet = Services().flowsheet();
        for (const FuzzyInput& in : u.Inputs)
            if (in.Type > fuzzy_kind::None && FuzzyTargetId(flowsheet, in.Type, in.Name) == 0)
                return IncompleteConnection;
        for (const FuzzyOutput& out : u.Outputs)
            if (out.Type > fuzzy_kind::None && FuzzyTargetId(flowsheet, fuzzy_kind::Process, out.Name) == 0)
                return IncompleteConnection;
    }
    return 0;
}

MessageNumber FuzzyLogic::RegisterProcesses(EnginePass& pass)
{
    for (FuzzyLogicRecord& u : Units()) {
        if (u.IsDeleted())
            continue;
        // The engine keeps its sampling clock in the first output and the set
        // chosen for output j in output 1 + j.
        const std::vector<double> outputs(FuzzyEngineOutputs, 0.0);
        if (MessageNumber status = RegisterUnit(pass, u.ID, FuzzyLogicType, {}, {},
                                                static_cast<std::int16_t>(FuzzyLogicType + u.Model), {}, {}, outputs))
            return status;
    }
    return 0;
}

// A stream that cannot be found is told of through the catalogue (the log of
// an unattended run) and packed as 0, which the engine's start check refuses.
double FuzzyLogic::Locate(std::int16_t type, std::int16_t unitId, EnginePass& pass) const
{
    if (type == fuzzy_kind::Stream) {
        MessageNumber status = 0;
        const std::int32_t stream = pass.streamOfLink ? pass.streamOfLink(unitId, status) : 0;
        if (status != 0 || stream <= 0) {
            if (Services().errors != nullptr) {
                MessageContext context;
                const std::string place = MissingStreamPlace(UnitName(pass.unitInHand), "input", unitId);
                context.where = place;
                Services().errors->ShowErrorMessage(StreamNotFound, false, Services().quiet(), context);
            } else {
                ShowMessage(StreamNotFound);
            }
            return 0;
        }
        return stream;
    }
    if (Services().flowsheet.Wired())
        for (const FlowsheetProcess& p : Services().flowsheet().processes) {
            if (p.id != unitId || p.deleted)
                continue;
            for (const ProcessMapEntry& entry : pass.arrays.processMap)
                if (entry.unitId == p.index && entry.typeCode == p.typeCode)
                    return entry.process;
        }
    return 0;
}

MessageNumber FuzzyLogic::PackOperation(EnginePass& pass)
{
    for (FuzzyLogicRecord& u : Units()) {
        if (u.IsDeleted())
            continue;
        pass.unitInHand = u.ID;
        const std::vector<double> block = FuzzyOperationBlock(
            u, [this, &pass](std::int16_t type, std::int16_t unitId) { return Locate(type, unitId, pass); });
        PackUnitOperation(pass, block);
    }
    return 0;
}

MessageNumber FuzzyLogic::UnpackResults(EnginePass& pass)
{
    for (FuzzyLogicRecord& u : Units()) {
        if (u.IsDeleted())
            continue;
        TakeFuzzyResults(u, pass.ResultsOf(u.ID, FuzzyLogicType).outputs.Take(FuzzyEngineOutputs));
    }
    return 0;
}

MessageNumber FuzzyLogic::WriteResultsLine(int)
{
    return WriteUnitFiles(
        Services(), Units(), [this](MessageNumber n) { ShowMessage(n); }, [](const FuzzyLogicRecord&) { return false; },
        [&](FuzzyLogicRecord& u, std::ostream& out) {
            ResultsLine line;
            line.Double(Services().elapsedHours());
            if (FuzzyOutputsInUse(u) > 0)
                line.Item(FuzzyResultsLine(u));
            out << line.Text();
        });
}

MessageNumber FuzzyLogic::ShowResults(UnitId id)
{
    const FuzzyLogicRecord* unit = Units().Find(id);
    if (unit == nullptr)
        return 0;
    UnitResultsView view = UnitResultsViewOf(Services(), FuzzyLogicType, unit->Name,
                                             [&](WorksId w, RunId r) { return ResultFileName(w, r, id); });
    view.noStageColumn = true;
    // One column per label of the results line: the outputs in use.
    const int outputs = FuzzyOutputsInUse(*unit);
    for (int j = 1; j <= outputs; ++j) {
        view.columnNames.push_back("Output #" + std::to_string(j));
        view.formats.push_back("$");
    }
    return Services().showResults(view);
}

}  // namespace velda::frontend
