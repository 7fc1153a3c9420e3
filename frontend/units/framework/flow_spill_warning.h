#pragma once
// The question a flow element that can spill all its flow asks before an
// interactive run (the overflow, the degasser): for a live unit's schedule row
// whose setting is 0, whether to stop and change that setting.

#include "shell/program_state.h"
#include "shell/user_interface.h"
#include "units/framework/unit_services.h"

#include <string>

namespace velda::frontend {

// 1 when the person answers Yes to a row of the units whose `setting` is 0, else
// 0; nothing is asked outside an interactive start or while messages are quiet.
// The question names the unit's kind (capitalised) and the element the flow
// spills to; oncePerUnit asks at the first such row of a unit only.
template <class Units, class Row>
int AskAboutAllFlowSpilling(const UnitServices& services, Units& units, float Row::*setting, const std::string& kind,
                            const std::string& element, bool oncePerUnit)
{
    const ProgramState* state = services.state;
    UserInterface* ui = services.ui;
    if (state == nullptr || state->startMode != StartMode::Interactive || ui == nullptr || services.quiet())
        return 0;
    for (auto& unit : units) {
        if (unit.IsDeleted())
            continue;
        for (const Row& row : unit.operation.rows) {
            if (row.*setting != 0)
                continue;
            MessageBoxRequest box;
            box.caption = "Validation warning";
            box.text = kind + " '" + unit.Name + "' found with all flow spilling to " + element +
                       ". \n\nDo you wish to stop and change the " + element + " setting?";
            box.icon = box_style::Question;
            box.buttons = box_style::YesNo;
            if (ui->messageBox(box) == answer::Yes)
                return 1;
            if (oncePerUnit)
                break;
        }
    }
    return 0;
}

}  // namespace velda::frontend
