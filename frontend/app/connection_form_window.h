#pragma once
// The window of the controllers' connection form: it shows the form's model
// and passes each click on to it; the lists and choices are the model's.

#include "units/control/controller_connection.h"

class QWidget;

namespace velda::frontend {

// Shows the form modally over the parent; true after OK.
bool ShowConnectionFormWindow(ControllerConnectionForm& form, QWidget* parent);

}  // namespace velda::frontend
