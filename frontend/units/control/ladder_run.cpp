// The ladder-logic controller in a run: its place in the engine arrays, its
// inputs, output and eleven rungs at every interval, what comes back, its
// results file, its rung grid, its pre-run check and its named values.

#include "units/control/controller_connection.h"
#include "units/control/display_units.h"
#include "units/control/ladder.h"
#include "units/framework/results_line_writer.h"
#include "units/framework/unit_results_view.h"

#include "shell/error_messages.h"
#include "shell/program_state.h"
#include "units/framework/results_lines.h"

namespace velda::frontend {

namespace {

constexpr MessageNumber NotDefined = 10050;
constexpr MessageNumber DeletedTarget = 10053;
constexpr MessageNumber NotRegistered = 32081;
constexpr MessageNumber NoStream = 32082;
// The inputs as the message of a missing stream names them.
constexpr std::string_view LadderInputNames[] = {"input 1", "input 2", "input 3", "input 4", "input 5"};

bool IsTime(std::int16_t type) { return type == connection_kind::Time || type == connection_kind::ModTime; }

// Values of temperature inputs and outputs are absolute temperatures.
float Shown(const std::string& code, float si, bool us) { return ShownInCode(code, si, us); }
float Entered(const std::string& code, float shown, bool us) { return EnteredInCode(code, shown, us); }

}  // namespace

std::vector<LadderRung> AcceptLadderGrid(const std::vector<LadderGridRow>& grid,
                                         const std::array<std::int16_t, LadderInputs>& inTypes)
{
    // The key cell is the first that the grid lets a person fill.
    std::size_t key = 10;
    for (std::size_t i = 0; i < LadderInputs; ++i)
        if (inTypes[i] != 0) {
            key = 2 * i;
            break;
        }
    std::vector<LadderRung> rungs;
    for (const LadderGridRow& row : grid) {
        if (!row[key] || rungs.size() == LadderRungs)
            continue;
        LadderRung rung;
        for (std::size_t i = 0; i < LadderInputs; ++i) {
            rung.Greater[i] = row[2 * i].value_or(0.0f);
            rung.Lesser[i] = row[2 * i + 1].value_or(0.0f);
        }
        rung.Output = row[10].value_or(0.0f);
        rung.TimeIndex = static_cast<std::int16_t>(rungs.size());
        rungs.push_back(rung);
    }
    return rungs;
}

MessageNumber LADDER::ReadOperationTables(WorksId works, RunId run)
{
    const MessageNumber result = DeclaredUnitModule<LADDERRecord, LadderLayer>::ReadOperationTables(works, run);
    for (LADDERRecord& unit : Units())
        if (unit.rungs.rows.size() > LadderRungs)
            unit.rungs.rows.resize(LadderRungs);
    return result;
}

MessageNumber LADDER::Check() const
{
    for (const LADDERRecord& u : Units()) {
        if (u.IsDeleted())
            continue;
        for (std::size_t i = 0; i < LadderInputs; ++i)
            if ((u.InType[i] == connection_kind::Stream || u.InType[i] == connection_kind::Process) &&
                (u.InUnit[i] == 0 || u.InDet[i] == 0))
                return NotDefined;
        if (u.OutputType == 0 || u.OutputLoc == 0 || u.OutputDet == 0)
            return NotDefined;
    }
    return 0;
}

std::int32_t LADDER::ResolveTarget(const LADDERRecord& unit, std::int16_t type, std::int16_t location,
                                   EnginePass& pass) const
{
    if (type == connection_kind::None || IsTime(type))
        return 0;
    if (type == connection_kind::Stream) {
        MessageNumber status = 0;
        const std::int32_t stream = pass.streamOfLink ? pass.streamOfLink(location, status) : 0;
        if (status != 0 || stream <= 0)
            throw PackingFailure{NoStream};
        return stream;
    }
    const FlowsheetProcess* process = ProcessWithId(location);
    if (process == nullptr) {
        const std::string text = unit.Name + " is attempting to access a unit or stream that does not exist. " +
                                 " This means that that unit/stream has been deleted, and you need to correct the "
                                 "PLC settings";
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

MessageNumber LADDER::RegisterProcesses(EnginePass& pass)
{
    for (LADDERRecord& u : Units()) {
        if (u.IsDeleted())
            continue;
        if (u.Model != 1 && u.Model != 2)
            return Declared().unknownModel;
        const bool started = pass.intervalsDone > 0 || pass.elapsedHours > 0;
        const std::vector<double> outputs = {0.0, started ? u.NextSampleTime : 0.0, double(u.OutputInterval)};
        if (MessageNumber status = RegisterUnit(pass, u.ID, LadderType, {}, {}, 1050 + u.Model, {}, {}, outputs))
            return status;
    }
    return 0;
}

MessageNumber LADDER::PackOperation(EnginePass& pass)
{
    for (LADDERRecord& u : Units()) {
        if (u.IsDeleted())
            continue;
        std::vector<double> values;
        values.reserve(LadderOperationValues);
        try {
            pass.unitInHand = u.ID;
            for (std::size_t i = 0; i < LadderInputs; ++i) {
                const bool time = IsTime(u.InType[i]);
                pass.linkInHand = LadderInputNames[i];
                values.push_back(u.InType[i]);
                values.push_back(ResolveTarget(u, u.InType[i], u.InUnit[i], pass));
                values.push_back(time ? 0 : u.InStage[i]);
                values.push_back(time ? 0 : u.InDet[i]);
            }
            values.push_back(u.OutputType);
            pass.linkInHand = "output";
            values.push_back(ResolveTarget(u, u.OutputType, u.OutputLoc, pass));
            values.push_back(u.OutputStage);
            values.push_back(u.OutputDet);
        } catch (const PackingFailure& failure) {
            return failure.number;
        }
        // All eleven rungs, those not in use as zeros.
        for (std::size_t r = 0; r < LadderRungs; ++r) {
            const LadderRung rung = r < u.rungs.rows.size() ? u.rungs.rows[r] : LadderRung{};
            for (std::size_t i = 0; i < LadderInputs; ++i) {
                values.push_back(rung.Greater[i]);
                values.push_back(rung.Lesser[i]);
            }
            values.push_back(rung.Output);
        }
        PackUnitOperation(pass, values);
    }
    return 0;
}

MessageNumber LADDER::UnpackResults(EnginePass& pass)
{
    for (LADDERRecord& u : Units()) {
        if (u.IsDeleted())
            continue;
        const std::span<const double> x = pass.ResultsOf(u.ID, LadderType).outputs.Take(3);
        if (x.size() >= 2) {
            u.OutputValue = static_cast<float>(x[0]);
            u.NextSampleTime = x[1];
        }
    }
    return 0;
}

MessageNumber LADDER::WriteResultsLine(int)
{
    return WriteUnitFiles(
        Services(), Units(), [this](MessageNumber n) { ShowMessage(n); }, [](const LADDERRecord&) { return false; },
        [&](LADDERRecord& u, std::ostream& out) {
            ResultsLine line;
            line.Double(Services().elapsedHours()).Single(Shown(u.Output, u.OutputValue, UsUnits()));
            out << line.Text();
        });
}

MessageNumber LADDER::ShowResults(UnitId id)
{
    const LADDERRecord* unit = Units().Find(id);
    if (unit == nullptr)
        return 0;
    UnitResultsView view = UnitResultsViewOf(Services(), LadderType, unit->Name,
                                             [&](WorksId w, RunId r) { return ResultFileName(w, r, id); });
    view.noStageColumn = true;
    view.columnNames = {"Output"};
    view.formats = {"0.0"};
    return Services().showResults(view);
}

int LADDER::EditRungGrid(LADDERRecord& unit)
{
    DialogItems items = Items(1050, 10);
    if (items.size() < 11)
        return 0;
    items.resize(11);
    // The columns of an input not in use are locked.
    for (std::size_t i = 0; i < LadderInputs; ++i)
        if (unit.InType[i] == 0)
            items[2 * i].ItemEnabled = items[2 * i + 1].ItemEnabled = false;
    std::vector<std::string> titles;
    for (std::size_t r = 1; r <= LadderRungs; ++r)
        titles.push_back("Setting " + std::to_string(r));
    DialogTable table(LadderRungs, DialogValues(11));
    const bool us = UsUnits();
    for (std::size_t r = 0; r < unit.rungs.rows.size() && r < LadderRungs; ++r) {
        const LadderRung& rung = unit.rungs.rows[r];
        for (std::size_t i = 0; i < LadderInputs; ++i) {
            table[r][2 * i] = DialogValue(Shown(unit.Input[i], rung.Greater[i], us));
            table[r][2 * i + 1] = DialogValue(Shown(unit.Input[i], rung.Lesser[i], us));
        }
        table[r][10] = DialogValue(Shown(unit.Output, rung.Output, us));
    }
    if (Services().showGrid("Operation data", items, titles, table, 1060, ReadOnlyRun()) != 1)
        return 0;
    std::vector<LadderGridRow> grid;
    for (const DialogValues& row : table) {
        LadderGridRow cells;
        for (std::size_t c = 0; c < 11 && c < row.size(); ++c) {
            if (row[c].isEmpty() || row[c].text().empty())
                continue;
            const float shown = static_cast<float>(row[c].number());
            cells[c] = Entered(c == 10 ? unit.Output : unit.Input[c / 2], shown, us);
        }
        grid.push_back(cells);
    }
    unit.rungs.rows = AcceptLadderGrid(grid, unit.InType);
    return FlagTrue;
}

std::string LADDER::GetNamedValue(UnitId id, std::int16_t stage, std::string_view)
{
    const LADDERRecord* u = Units().Find(id);
    if (u == nullptr || stage < 1 || static_cast<std::size_t>(stage) > LadderRungs)
        return std::string(NotProvided);
    const std::size_t r = static_cast<std::size_t>(stage - 1);
    return ShortestText(r < u->rungs.rows.size() ? u->rungs.rows[r].Output : 0.0f);
}

void LADDER::SetNamedValue(UnitId id, std::int16_t stage, std::string_view, float, std::string& text, bool read)
{
    LADDERRecord* u = Units().Find(id);
    if (u == nullptr || stage < 1 || static_cast<std::size_t>(stage) > LadderRungs)
        return;
    const std::size_t r = static_cast<std::size_t>(stage - 1);
    if (read) {
        text = ShortestText(r < u->rungs.rows.size() ? u->rungs.rows[r].Output : 0.0f);
        return;
    }
    // A rung not yet in use is made, with the rungs before it, so that the value is kept.
    while (u->rungs.rows.size() <= r) {
        LadderRung rung;
        rung.TimeIndex = static_cast<std::int16_t>(u->rungs.rows.size());
        u->rungs.rows.push_back(rung);
    }
    u->rungs.rows[r].Output = LeadingSingle(text);
}

}  // namespace velda::frontend
