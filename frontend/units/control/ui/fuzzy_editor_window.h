#pragma once
// The window of the fuzzy-logic editor: tabs for the inputs, outputs and rules
// grids and the settings; the cells' lists, choices and steps are the model's.

#include "units/control/fuzzy_editor.h"

class QWidget;

namespace velda::frontend {

// Shows the editor modally over the parent; true after OK.
bool ShowFuzzyEditorWindow(FuzzyEditor& editor, QWidget* parent);

}  // namespace velda::frontend
