// The parameter setter in a run: its place among the engine's processes, the
// row in force handed to its targets with a rebuild of the arrays, its
// warnings before a run, its schedule grid and its named values.

#include "units/control/param_setter.h"

#include "shell/error_messages.h"
#include "units/control/command_list.h"
#include "units/framework/named_values.h"

#include <algorithm>

namespace velda::frontend {

namespace {

constexpr MessageNumber InvalidSequence = 32200;
constexpr MessageNumber SetterFinding = 10050;

// The row in force at a time: the last whose hours are not above it (as singles); row 0 when none is.
std::size_t RowAt(const OperationSchedule<SetterRow>& schedule, double hours)
{
    const float t = static_cast<float>(hours);
    std::size_t row = 0;
    for (std::size_t i = 0; i < schedule.rows.size(); ++i)
        if (!(schedule.rows[i].Hours > t))
            row = i;
    return row;
}

}  // namespace

MessageNumber ParamSetter::ReadOperationTables(WorksId works, RunId run)
{
    const MessageNumber result = DeclaredUnitModule<ParamSetterRecord, SetterLayer>::ReadOperationTables(works, run);
    for (ParamSetterRecord& unit : Units())
        if (unit.operation.rows.size() > SetterRows)
            unit.operation.rows.resize(SetterRows);
    return result;
}

std::vector<std::string> ParamSetter::CheckFindings() const
{
    std::vector<std::string> findings;
    for (const ParamSetterRecord& u : Units()) {
        if (u.IsDeleted())
            continue;
        const std::string head =
            "Parameter setter '" + u.Name + "' does not appear to have been associated with a valid ";
        for (int k = 1; k <= SetterTargetCount; ++k) {
            const SetterTarget& t = u.targets.slot[static_cast<std::size_t>(k - 1)];
            if (t.InType <= 0)
                continue;
            if (t.InUnit == 0)
                findings.push_back(head + "unit for output " + std::to_string(k));
            if (t.InDet == 0)
                findings.push_back(head + "parameter for output " + std::to_string(k));
        }
        if (u.operation.rows.empty())
            findings.push_back("Parameter setter '" + u.Name + "' does not appear to have any control actions");
    }
    return findings;
}

MessageNumber ParamSetter::CheckConnections()
{
    for (const std::string& finding : CheckFindings()) {
        if (Services().errors == nullptr)
            continue;
        MessageContext context;
        context.kind = MessageKind();
        context.where = finding;
        Services().errors->ShowErrorMessage(SetterFinding, false, true, context);
    }
    return 0;
}

MessageNumber ParamSetter::RegisterProcesses(EnginePass& pass)
{
    const std::vector<double> reserved(SetterReservedOutputs, 0.0);
    for (ParamSetterRecord& u : Units()) {
        if (u.IsDeleted())
            continue;
        if (MessageNumber status = RegisterUnit(pass, u.ID, ParamSetterType, {}, {},
                                                ParamSetterType + std::max<std::int16_t>(u.Model, 1), {}, {}, reserved))
            return status;
    }
    return 0;
}

MessageNumber ParamSetter::UnpackResults(EnginePass& pass)
{
    for (ParamSetterRecord& u : Units())
        if (!u.IsDeleted())
            pass.ResultsOf(u.ID, ParamSetterType).outputs.Take(SetterReservedOutputs);
    return 0;
}

MessageNumber ParamSetter::PackOperation(EnginePass& pass)
{
    for (ParamSetterRecord& u : Units()) {
        if (u.IsDeleted())
            continue;
        const std::size_t first = static_cast<std::size_t>(pass.arrays.operation.count);
        std::vector<double> slots(SetterOperationSlots, 0.0);
        const std::vector<double>& kept = pass.arrays.operation.values;
        // The slots stay from interval to interval: slot 1 is what the setter has applied.
        if (pass.intervalsDone > 0 && kept.size() >= first + SetterOperationSlots)
            std::copy_n(kept.begin() + static_cast<std::ptrdiff_t>(first), SetterOperationSlots, slots.begin());
        else
            slots[0] = -1;
        const std::size_t row = RowAt(u.operation, pass.simulatedHours);
        const auto changed = std::find(reapply_.begin(), reapply_.end(), u.ID);
        const bool reapply = changed != reapply_.end();
        if (reapply)
            reapply_.erase(changed);
        if (reapply || slots[0] != static_cast<double>(row)) {
            slots[0] = static_cast<double>(row);
            for (std::size_t k = 0; k < SetterTargetCount; ++k) {
                const float value = u.operation.rows.empty() ? 0.0f : u.operation.rows[row].Value[k];
                slots[k + 1] = value;
                const SetterTarget& t = u.targets.slot[k];
                if (t.Input == " ")
                    continue;
                std::string text = ShortestText(value);
                Services().setUnitValueText(t.InType, t.InUnit, t.InStage, t.InDet, text);
            }
            pass.rebuildRequested = true;
        }
        PackUnitOperation(pass, slots);
    }
    return 0;
}

int ParamSetter::EditScheduleGrid(ParamSetterRecord& unit)
{
    DialogItems items = Items(5400, 10);
    if (items.size() < SetterTargetCount + 1)
        return 0;
    items.resize(SetterTargetCount + 1);
    std::vector<std::string> titles = ScheduleRowTitles(SetterRows);
    DialogTable table(SetterRows, DialogValues(SetterTargetCount + 1));
    for (std::size_t r = 0; r < unit.operation.rows.size() && r < SetterRows; ++r) {
        table[r][0] = DialogValue(unit.operation.rows[r].Hours);
        for (std::size_t k = 0; k < SetterTargetCount; ++k)
            table[r][k + 1] = DialogValue(unit.operation.rows[r].Value[k]);
    }
    if (Services().showGrid("Operation data", items, titles, table, 5410, ReadOnlyRun()) != 1)
        return 0;
    std::vector<SetterRow> rows;
    bool invalid = false;
    for (std::size_t r = 0; r < table.size(); ++r) {
        const DialogValues& cells = table[r];
        const bool empty = cells.empty() || cells[0].isEmpty() || cells[0].text().empty();
        SetterRow row;
        if (r == 0) {
            row.Hours = 0;
        } else {
            if (empty || !(cells[0].number() > 0))
                continue;
            row.Hours = static_cast<float>(cells[0].number());
            if (!(row.Hours > rows.back().Hours)) {
                invalid = true;
                continue;
            }
        }
        for (std::size_t k = 0; k < SetterTargetCount && k + 1 < cells.size(); ++k)
            row.Value[k] = cells[k + 1].isEmpty() ? 0.0f : static_cast<float>(cells[k + 1].number());
        row.TimeIndex = static_cast<std::int16_t>(rows.size());
        rows.push_back(row);
    }
    if (invalid)
        ShowMessage(InvalidSequence);
    unit.operation.rows = std::move(rows);
    return FlagTrue;
}

std::string ParamSetter::GetNamedValue(UnitId, std::int16_t, std::string_view) { return "waiting"; }

void ParamSetter::MarkForReapply(UnitId id)
{
    if (std::find(reapply_.begin(), reapply_.end(), id) == reapply_.end())
        reapply_.push_back(id);
}

void ParamSetter::RunCommandList(ParamSetterRecord& unit, std::int16_t target, const std::string& text)
{
    auto& rows = unit.operation.rows;
    const bool valueTarget = target >= 1 && target <= SetterTargetCount && !rows.empty();
    float* value = nullptr;
    if (valueTarget)
        value = &rows[RowAt(unit.operation, Services().elapsedHours())].Value[static_cast<std::size_t>(target - 1)];
    const float before = value != nullptr ? *value : 0.0f;
    const std::vector<PassedValue> passed = WalkCommandList(
        text, "value",
        [value](float v) {
            if (value != nullptr)
                *value += v;
        },
        [value](float v) {
            if (value != nullptr)
                *value = std::max(*value, v);
        });
    if (value != nullptr && *value != before)
        MarkForReapply(unit.ID);
    for (const PassedValue& p : passed)
        Services().passNamedValue(p.process, p.parameter, p.value);
}

void ParamSetter::CleanWeeds(ParamSetterRecord& unit, std::int16_t target)
{
    auto& rows = unit.operation.rows;
    if (rows.empty() || target < 1 || target > SetterTargetCount)
        return;
    // The row in force moves to the next interval and carries the target's
    // first value; the setter hands it on again then, though its index is the
    // one already applied.
    const double now = Services().elapsedHours();
    SetterRow& row = rows[RowAt(unit.operation, now)];
    row.Hours = static_cast<float>(now + Services().inputStep());
    row.Value[static_cast<std::size_t>(target - 1)] = rows[0].Value[static_cast<std::size_t>(target - 1)];
    MarkForReapply(unit.ID);
}

void ParamSetter::SetNamedValue(UnitId id, std::int16_t stage, std::string_view name, float, std::string& text,
                                bool read)
{
    ParamSetterRecord* u = Units().Find(id);
    if (u == nullptr)
        return;
    if (read) {
        text = "waiting";
        return;
    }
    if (IsCommandList(text)) {
        RunCommandList(*u, stage, text);
        return;
    }
    auto& rows = u->operation.rows;
    if (SameTextIgnoringCase(name, "reset")) {
        if (rows.size() > 1)
            rows.resize(1);
    } else if (SameTextIgnoringCase(name, "reset-2")) {
        if (rows.size() > 1 && Services().elapsedHours() > rows[1].Hours)
            rows.resize(1);
    } else if (SameTextIgnoringCase(name, "clean-weeds")) {
        CleanWeeds(*u, stage);
    }
}

}  // namespace velda::frontend
