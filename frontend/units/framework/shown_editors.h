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

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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

// The slack a start state may lie beyond an editor's limit by: the integration's own error
// allowance at that limit (a tank's end volume a little over its size, where it spills).
using LimitSlack = std::function<double(double limit)>;

// Sets every value of the editor that lies beyond its item's limits by no more than the
// slack at its limit to that limit, and says each ("Storm tank initial data, row ' ', field
// 'Volume in tank (m³)' was 500.0566, over its limit 500 by less than the run's
// tolerance: taken as 500."); none where no value lies so. Values farther out stay as they
// are, for the unit's check to refuse.
std::vector<std::string> TakeAtLimits(ShownEditor& editor, const LimitSlack& slack);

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
    // From now on, an editor with a value just beyond its limits (TakeAtLimits) is answered
    // OK with the value at its limit, so that the unit stores it; the others are cancelled.
    void AmendAtLimits(LimitSlack slack) { slack_ = std::move(slack); }
    // What the amendments said since the last call.
    std::vector<std::string> TakeAmended() { return std::exchange(amended_, {}); }

private:
    ProgramState state_;
    Diagnostics diagnostics_;  // what the boxes said, which nobody reads
    std::unique_ptr<UserInterface> person_;
    bError errors_;
    std::vector<ShownEditor> shown_;
    LimitSlack slack_;
    std::vector<std::string> amended_;

    // OK (1) when the editor was amended, its values written back; Cancel (0) otherwise.
    std::int16_t Answer(ShownEditor editor, std::vector<DialogValues>& table);
};

}  // namespace velda::frontend
