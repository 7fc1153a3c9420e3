#pragma once
// What a unit's editors would show the person, and what of it their dialogs and
// grids would refuse. The works database is written by more than the window (a
// copy, a script, another program), so a unit may hold a value its dialog would
// never take: a return sludge flow of infinity, a negative KLa, a stage volume
// fraction of 1.5. The check asks every editor the module offers (its definition,
// calibration, operation, initial-state and stage grids) for what it shows, with
// a viewer in place of the person that answers Cancel to everything, and weighs
// each value by the rules its own dialog or grid would apply to it as typed: the
// item's range where it validates one, and a number at all, where it is a number
// the engine would take. The rule is the dialogs' own, once for every module and
// every editor, stored definitions and run data alike.

#include "dialogs/dialog_item.h"
#include "shell/diagnostics.h"
#include "shell/error_messages.h"
#include "shell/program_state.h"
#include "shell/user_interface.h"
#include "units/framework/shown_editor.h"
#include "units/framework/unit_services.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend {

// The first value of the editor that its dialog or grid would refuse, as a finding
// after the unit's name ("Operation data, row 'Initial', field 'Return sludge flow
// (m³/h)' is inf, not a number the grid takes."); none when every value stands. A
// numeric item that validates refuses a value outside its limits, an integer item's
// limits held to 16 bits as its box holds them; any numeric item refuses a value that
// is not finite. An item that is not enabled holds what its editor does not take from
// the person: only its finiteness counts.
std::optional<std::string> RefusedValue(const ShownEditor& editor);

// The person, as the check stands in for them: every dialog and grid is recorded and
// cancelled, every form cancelled, every box answered as nobody answers it (the
// silent interface of a batch run), nothing shown.
class EditorViewer {
public:
    EditorViewer();
    ~EditorViewer();
    EditorViewer(const EditorViewer&) = delete;
    EditorViewer& operator=(const EditorViewer&) = delete;

    // The module's services with every way to the person through this viewer.
    UnitServices ServicesFor(const UnitServices& real);

    // What was shown since the last call, and none from then on.
    std::vector<ShownEditor> TakeShown();

private:
    ProgramState state_;
    Diagnostics diagnostics_;  // what the boxes said, which nobody reads
    std::unique_ptr<UserInterface> person_;
    bError errors_;
    std::vector<ShownEditor> shown_;
};

}  // namespace velda::frontend
