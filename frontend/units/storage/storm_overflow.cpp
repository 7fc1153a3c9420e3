// What a storm tank says when its operation data never return what it holds:
// a pump rate of 0, or a control flow for returns of 0 (the pump runs only
// while the control stream's flow is below it), in every row. Such a tank fills
// once and then sends its whole inflow to its overflow, every unit below it
// sees no flow, and the run still ends well. Before Go a line of the
// diagnostics list names the tank and the value; at the run's end, from the
// volumes its inlet and overflow carried, the completion message names the
// share that overflowed and the operation data that sent it there.

#include "units/storage/storm.h"

#include "shell/program_state.h"
#include "shell/user_interface.h"
#include "units/framework/results_lines.h"

#include <algorithm>
#include <cmath>

namespace velda::frontend {

namespace {

using R = STORMRecord;

// Why the tank never returns anything, from its operation rows; empty when some
// row pumps back. The flows are named in the units the person sees.
std::string NeverReturns(const R& unit, bool us)
{
    const auto zeroInEveryRow = [&unit](float StormOperationRow::*value) {
        return std::all_of(unit.operation.rows.begin(), unit.operation.rows.end(),
                           [value](const StormOperationRow& row) { return !(row.*value > 0); });
    };
    if (unit.operation.rows.empty())
        return {};
    if (zeroInEveryRow(&StormOperationRow::PumpRate))
        return "its pump rate is " + DisplayQuantity(UsUnit::Flow, 0, us) +
               " in every row of its operation data, so it pumps nothing back";
    if (zeroInEveryRow(&StormOperationRow::ControlFlowForReturns))
        return "its control flow for returns is " + DisplayQuantity(UsUnit::Flow, 0, us) +
               " in every row of its operation data, so its pump never runs "
               "(it pumps back only while the control stream's flow is below that)";
    return {};
}

// The tank's name as its messages give it.
std::string Tank(const R& unit, bool blind)
{
    return (blind ? "Blind storm tank '" : "Storm tank '") + unit.Name + "'";
}

}  // namespace

std::vector<std::string> STORM::GoWarnings() const
{
    std::vector<std::string> lines;
    for (const R& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        if (const std::string why = NeverReturns(unit, UsUnits()); !why.empty())
            lines.push_back(Tank(unit, blind_) + " never returns what it holds: " + why +
                            "; once it is full its whole inflow goes to its overflow.");
    }
    return lines;
}

int STORM::AskAboutNoReturn()
{
    const UnitServices& services = Services();
    const ProgramState* state = services.state;
    UserInterface* ui = services.ui;
    if (state == nullptr || state->startMode != StartMode::Interactive || ui == nullptr || services.quiet())
        return 0;
    for (const R& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        const std::string why = NeverReturns(unit, UsUnits());
        if (why.empty())
            continue;
        MessageBoxRequest box;
        box.caption = "Validation warning";
        box.text = Tank(unit, blind_) + " never returns what it holds: " + why +
                   "; once it is full its whole inflow goes to its overflow, and the units after it get no flow."
                   "\n\nDo you wish to run it so?";
        box.icon = box_style::Question;
        box.buttons = box_style::YesNo;
        if (ui->messageBox(box) != answer::Yes)
            return 1;
    }
    return 0;
}

void STORM::TallyOverflow(double hours, std::int16_t run, const std::function<double(LinkId)>& flowOf)
{
    for (const R& unit : Units())
        if (!unit.IsDeleted())
            overflow_.Add(hours, run, unit.ID, flowOf(unit.LinkIDs[storm_link::Inlet]),
                          flowOf(unit.LinkIDs[storm_link::Overflow]));
}

std::vector<std::string> STORM::OverflowNotes() const
{
    std::vector<std::string> notes;
    for (const R& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        const double share = overflow_.Share(unit.ID);
        if (!(share > 0.5))
            continue;
        std::string note = Tank(unit, blind_) + " sent " + std::to_string(static_cast<int>(std::lround(100 * share))) +
                           " % of its inflow to its overflow";
        const bool us = UsUnits();
        if (const std::string why = NeverReturns(unit, us); !why.empty())
            note += ": " + why;
        else if (!unit.operation.rows.empty())
            note += " (pump rate " + DisplayQuantity(UsUnit::Flow, unit.operation.rows.front().PumpRate, us) +
                    ", control flow for returns " +
                    DisplayQuantity(UsUnit::Flow, unit.operation.rows.front().ControlFlowForReturns, us) +
                    " in the first row of its operation data)";
        notes.push_back(note + ".");
    }
    return notes;
}

}  // namespace velda::frontend
