#pragma once
// The grid editor for the names of all processes of the flowsheet at once:
// one row per live process, in list order, headed by its current name.

#include "dialogs/dialog_item.h"
#include "dialogs/grid_editor.h"
#include "works/flowsheet_lists.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velda::frontend {

// The grid editor: items as rows, one value column; answers as the dialog engine
// (1 OK with changes, 2 OK without, 0 Cancel or read-only).
using ProcessNamesGrid =
    std::function<std::int16_t(const std::string& title, const DialogItems& items,
                               std::vector<std::string>& columnTitles, DialogTable& table, bool readOnly)>;

// A process whose name the person changed: its position in the process list and the new name.
struct ProcessRename {
    int position = 0;
    std::string name;
};

// Shows the grid ("Process names", the column "Current name"), read-only when
// the run is finished, and answers the rows whose text differs from the
// process's name; nothing after Cancel or in a finished run.
std::vector<ProcessRename> EditProcessNames(const PositionList<FlowsheetProcess>& processes,
                                            const ProcessNamesGrid& grid, bool readOnly);

}  // namespace velda::frontend
