#pragma once
// The window of the film modules' tabbed start-state form: a tab per sheet,
// each a table whose cells take numbers only; the sheets, the entries and the
// checks are the model's (units/biofilm/biofilm_initial_form.h).

#include "units/biofilm/biofilm_initial_form.h"

#include <functional>

class QWidget;

namespace velda::frontend {

// Shows the form modally over the parent with the selected tab in front; OK
// and Cancel close it and are kept in the form. Help shows the form's topic.
// True when the window was shown.
bool ShowBiofilmInitialWindow(BiofilmInitialForm& form, QWidget* parent, std::function<void(int topic)> help = {});

}  // namespace velda::frontend
