#pragma once
// The window of the surface aerator's form, frmSurfaceAerator: the
// correlation, a grid of 32 aerator rows (unit, stage, alpha factor), OK and Cancel.

#include "units/energy/surface_aerator.h"

class QWidget;

namespace velda::frontend {

// Shows the form modally over the parent; its choice, cells and cancelled flag
// are set from what the person did. True once shown.
bool ShowAeratorWindow(AeratorForm& form, QWidget* parent);

}  // namespace velda::frontend
