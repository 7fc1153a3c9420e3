#pragma once
// The window of the controllers' connection form: it shows the form's model
// and passes each click on to it; the lists and choices are the model's.

#include "units/control/controller_connection.h"

#include <functional>

class QWidget;

namespace velda::frontend {

// Shows the form modally over the parent; true after OK. Help opens the topic
// of the form's help context through `help` (none: the button is not shown).
bool ShowConnectionFormWindow(ControllerConnectionForm& form, QWidget* parent,
                              const std::function<void(int topic)>& help = {});

}  // namespace velda::frontend
