#pragma once
// The window of the electricity-demand unit's power-user form: a check list of
// the works' power users, OK and Cancel.

#include "units/energy/power_user_form.h"

class QWidget;

namespace velda::frontend {

// Shows the form modally over the parent; the items' checks and the cancelled
// flag are set from what the person did. True once shown.
bool ShowPowerUserWindow(PowerUserForm& form, QWidget* parent);

}  // namespace velda::frontend
