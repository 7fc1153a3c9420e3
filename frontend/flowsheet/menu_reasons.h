#pragma once
// Why an entry of the flowsheet's object menus is disabled, in words the window
// shows as the entry's tip: what to do to have it, or why the unit has none.

#include "flowsheet/menu_state.h"

namespace velda::frontend {

// Fills the reasons of the entries that `s` leaves disabled.
void ExplainDisabled(ObjectMenuState& s, const MenuSelection& selection, FlowsheetViewMode view, bool finished,
                     const std::function<bool(UnitRole)>& answered);
void ExplainDisabled(StreamMenuState& s, FlowsheetViewMode view, bool finished);

}  // namespace velda::frontend
