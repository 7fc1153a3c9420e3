#pragma once
// The window of the parameter setter's target form: ten rows of process,
// stage and parameter lists; the lists and choices are the model's. The
// window is the calibration parameter window's own instance, so it lives
// here; the setter (a unit module, below this layer) reaches it through the
// run services' slot that AttachSetterTargetWindow fills at start-up.

#include "units/control/setter_target_form.h"

class QWidget;

namespace velda::frontend {

struct RunServices;

// Shows the form modally over the parent; true after OK.
bool ShowSetterTargetWindow(SetterTargetForm& form, QWidget* parent);

// Makes the run services' setter target form open this window over the parent.
void AttachSetterTargetWindow(RunServices& run, QWidget* parent);

}  // namespace velda::frontend
