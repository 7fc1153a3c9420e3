// The biofilm family's windows: the start states of a film's layers.

#include "units/biofilm/ui/biofilm_initial_window.h"
#include "units/framework/run_services.h"
#include "units/framework/ui/family_windows.h"

namespace velda::frontend::family_biofilm {

void AttachWindows(const FamilyWindowSlots& slots)
{
    if (slots.run == nullptr)
        return;
    slots.run->biofilmInitialForm = [parent = slots.parent, help = slots.help](BiofilmInitialForm& form) {
        return ShowBiofilmInitialWindow(form, parent, help);
    };
}

}  // namespace velda::frontend::family_biofilm
