#pragma once
// The captions of a new results window in the language of the settings:
// Swedish or Chinese menus by the caption table of the graph window; English
// leaves the window as it was designed.

#include <string>

namespace velda::frontend::ui {

class ResultsWindow;
struct ResultsMenuItems;

void ApplyResultsWindowCaptions(ResultsWindow& window, const std::string& language);
// The same for the menus of any results window (a stream's too).
void ApplyResultsWindowCaptions(const ResultsMenuItems& menus, const std::string& language);

}  // namespace velda::frontend::ui
