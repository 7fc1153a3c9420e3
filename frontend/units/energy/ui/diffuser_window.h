#pragma once
// The window of the blower's diffuser form, frmFBDA: the blower efficiency, a
// grid of 32 diffuser rows of 13 columns, OK and Cancel.

#include "units/energy/blowers.h"

class QWidget;

namespace velda::frontend {

// Shows the form modally over the parent; its cells and cancelled flag are set
// from what the person did. True once shown.
bool ShowDiffuserWindow(DiffuserForm& form, QWidget* parent);

}  // namespace velda::frontend
