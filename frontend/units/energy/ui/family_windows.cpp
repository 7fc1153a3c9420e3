// The energy family's form windows: the electricity-demand unit's power-user
// list, the blowers' diffuser rows and the surface aerators' rows.

#include "units/framework/form_windows.h"
#include "units/framework/ui/family_windows.h"
#include "units/energy/ui/aerator_window.h"
#include "units/energy/ui/diffuser_window.h"
#include "units/energy/ui/power_user_window.h"

namespace velda::frontend::family_energy {

void AttachWindows(const FamilyWindowSlots& slots)
{
    FormWindows& windows = slots.forms;
    QWidget* parent = slots.parent;
    windows.Attach<PowerUserForm>([parent](PowerUserForm& form) { return ShowPowerUserWindow(form, parent); });
    windows.Attach<DiffuserForm>([parent](DiffuserForm& form) { return ShowDiffuserWindow(form, parent); });
    windows.Attach<AeratorForm>([parent](AeratorForm& form) { return ShowAeratorWindow(form, parent); });
}

}  // namespace velda::frontend::family_energy
