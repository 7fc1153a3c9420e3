#pragma once
// The window of the parameter setter's target form: ten rows of process,
// stage and parameter lists; the lists and choices are the model's.

#include "units/control/setter_target_form.h"

class QWidget;

namespace velda::frontend {

// Shows the form modally over the parent; true after OK. The window is the
// calibration parameter window's, so calibration/ui defines this.
bool ShowSetterTargetWindow(SetterTargetForm& form, QWidget* parent);

}  // namespace velda::frontend
