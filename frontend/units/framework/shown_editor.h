#pragma once
// One dialog (a row of values) or grid (a row per entry) as a unit's editor showed
// it: what the check of a unit's values weighs (shown_editors.h).

#include "dialogs/dialog_item.h"

#include <string>
#include <vector>

namespace velda::frontend {

struct ShownEditor {
    std::string title;
    DialogItems items;
    std::vector<std::string> rowTitles;  // empty for a dialog
    std::vector<DialogValues> table;     // table[row][item]
};

}  // namespace velda::frontend
