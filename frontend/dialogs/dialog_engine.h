#pragma once
// DIALOG: the dialog engine that every unit module, the run, the influents,
// the streams and the reports call. It reads dialog descriptions from the
// dialog database and shows them as generated input dialogs through the user
// interface, and hands the edited values back.

#include "dialogs/dialog_choices.h"
#include "dialogs/dialog_item.h"
#include "dialogs/generated_dialog.h"

#include <cstdint>
#include <string>

namespace velda::frontend {

class ShellContext;

// The answers of the generated dialog and of the grid editor.
namespace dialog_result {
inline constexpr std::int16_t Cancelled = 0;  // Cancel, or OK in read-only mode with changes
inline constexpr std::int16_t Changed = 1;    // OK with changed data: the values hold it
inline constexpr std::int16_t Unchanged = 2;  // OK without changes: the values are as they were
}  // namespace dialog_result

class DIALOG {
public:
    explicit DIALOG(ShellContext& shell) : shell_(shell) {}
    DIALOG(const DIALOG&) = delete;
    DIALOG& operator=(const DIALOG&) = delete;

    // Reads the dialog (owner, dialog number) from the open dialog database;
    // false when there is none or the reading fails.
    bool ReadDialogItems(std::int16_t owner, std::int16_t dialogNumber, DialogItems& items);

    // Shows the items with the values (position 1 at index 0) and answers
    // 1, 2 or 0 (dialog_result). Only on 1 do the values hold what was edited.
    std::int16_t ShowGeneratedDialog(const std::string& title, const DialogItems& items, DialogValues& values,
                                     std::int16_t rowsPerColumn, std::int16_t columnsPerPage, std::int16_t helpContext,
                                     bool changed, bool readOnly);

    // The environment a dialog of this program gets: warnings, language, date
    // format, button captions and help.
    DialogEnvironment Environment() const;

    // The open works, as the flowsheet and the unit modules provide it.
    DialogSources sources;
    // The button captions as the language switching set them.
    ButtonCaptions buttonCaptions;

private:
    ShellContext& shell_;
};

}  // namespace velda::frontend
