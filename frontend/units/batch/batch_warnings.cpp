// The warnings a batch reactor gives before Go when its set-up cannot do what
// the tank is for: a tank that never decants fills up and then sends its whole
// inflow to the bypass (or holds it), and a tank that never wastes sludge
// keeps every gram it grows. They stop nothing: each is one line of the
// diagnostics list, naming the tank and the value.

#include "units/batch/batch.h"

#include "shell/program_state.h"
#include "shell/user_interface.h"
#include "units/framework/results_lines.h"

#include <algorithm>

namespace velda::frontend {

namespace {

template <class Row, class Value>
bool ZeroInEveryRow(const OperationSchedule<Row>& schedule, Value value)
{
    return std::all_of(schedule.rows.begin(), schedule.rows.end(), [&](const Row& row) { return !(value(row) > 0); });
}

std::string Hours(float h) { return SingleText(h); }

// What each batch tank says of operation data that never decants or never wastes.
constexpr const char* kNoDecantFlow = "never decants: its decant flow is 0 in every row of its operation data, so "
                                      "once it is full its whole inflow goes to the bypass.";
constexpr const char* kNoWasteFlow =
    "does not appear to have any wastage flow: its waste flow is 0 in every row of its operation data.";

}  // namespace

int AskAboutNoDecant(const UnitServices& services, const std::vector<std::string>& goWarnings)
{
    const ProgramState* state = services.state;
    UserInterface* ui = services.ui;
    if (state == nullptr || state->startMode != StartMode::Interactive || ui == nullptr || services.quiet())
        return 0;
    for (const std::string& line : goWarnings) {
        if (line.find(" never decants: ") == std::string::npos)
            continue;
        MessageBoxRequest box;
        box.caption = "Validation warning";
        box.text = line + "\n\nDo you wish to run it so?";
        box.icon = box_style::Question;
        box.buttons = box_style::YesNo;
        if (ui->messageBox(box) != answer::Yes)
            return 1;
    }
    return 0;
}

std::vector<std::string> SBR::GoWarnings() const
{
    std::vector<std::string> lines;
    for (const SBRRecord& unit : Units()) {
        if (unit.IsDeleted() || unit.operation.rows.empty())
            continue;
        const std::string tank = "SBR tank '" + unit.Name + "' ";
        const bool noDecantFlow = ZeroInEveryRow(
            unit.operation, [](const SbrOperationRow& r) { return std::max(r.DecantFlow1, r.DecantFlow2); });
        if (noDecantFlow)
            lines.push_back(tank + kNoDecantFlow);
        else if (!(unit.process.Decant > 0) &&
                 ZeroInEveryRow(unit.operation, [](const SbrOperationRow& r) { return r.DecantFlow2; }))
            lines.push_back(tank + "never decants: its decant phase lasts " + Hours(unit.process.Decant) +
                            " h and its decant flow in the waste phase is 0.");
        if (ZeroInEveryRow(unit.operation,
                           [](const SbrOperationRow& r) { return std::max(r.WasteFlow1, r.WasteFlow2); }))
            lines.push_back(tank + kNoWasteFlow);
    }
    return lines;
}

std::vector<std::string> CASS::GoWarnings() const
{
    std::vector<std::string> lines;
    for (const CASSRecord& unit : Units()) {
        if (unit.IsDeleted() || unit.operation.rows.empty())
            continue;
        const std::string tank = "CASS tank '" + unit.Name + "' ";
        if (ZeroInEveryRow(unit.operation, [](const CassOperationRow& r) { return r.DecantFlow; }))
            lines.push_back(tank + kNoDecantFlow);
        else if (!(unit.process.DecantStop > unit.process.DecantStart))
            lines.push_back(tank + "never decants: its decant phase starts at " + Hours(unit.process.DecantStart) +
                            " h and stops at " + Hours(unit.process.DecantStop) + " h of the cycle.");
        if (ZeroInEveryRow(unit.operation, [](const CassOperationRow& r) { return r.WasteFlow; }))
            lines.push_back(tank + kNoWasteFlow);
    }
    return lines;
}

std::vector<std::string> IDEA::GoWarnings() const
{
    std::vector<std::string> lines;
    for (const IDEARecord& unit : Units()) {
        if (unit.IsDeleted() || unit.operation.rows.empty())
            continue;
        const std::string tank = "IDEA tank '" + unit.Name + "' ";
        if (std::none_of(unit.cycles.begin(), unit.cycles.end(), [](const IdeaCycleRow& c) { return c.Decant > 0; }))
            lines.push_back(tank + "never decants: the decant phase lasts 0 h in every one of its cycles.");
        if (ZeroInEveryRow(unit.operation, [](const IdeaOperationRow& r) { return r.WasteFlow; }))
            lines.push_back(tank + kNoWasteFlow);
    }
    return lines;
}

}  // namespace velda::frontend
