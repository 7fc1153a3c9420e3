/*
 * Builds one grid row per live process, lets the injected grid edit the table in place, then
 * compares each row with the process list. The list itself is not changed; the caller gets the
 * differences to apply.
 */
#include "flowsheet/process_names.h"

#include "dialogs/dialog_engine.h"

#include <algorithm>

namespace velda::frontend {

std::vector<ProcessRename> EditProcessNames(const PositionList<FlowsheetProcess>& processes,
                                            const ProcessNamesGrid& grid, bool readOnly)
{
    DialogItems items;
    DialogTable table;
    std::vector<int> positions;
    std::size_t longest = 0;
    for (int p = 1; p <= processes.count(); ++p) {
        const FlowsheetProcess& process = processes[p];
        // A deleted process takes part in nothing.
        if (process.deleted)
            continue;
        DialogItem item;
        item.Order = static_cast<std::int16_t>(items.size() + 1);
        item.Prompt = process.name;
        item.ControlType = "EDITBOX_STANDARD";
        item.ItemEnabled = true;
        items.push_back(item);
        table.push_back(DialogValues{DialogValue(process.name)});
        // Maps grid rows back to list positions: with process 2 of 3 deleted it holds 1 and 3, so
        // row index 1 means process 3.
        positions.push_back(p);
        longest = std::max(longest, process.name.size());
    }
    if (items.empty())
        return {};
    // Leaves room to type ten characters beyond the longest name, and at least 50: a longest name
    // of 45 gives 55, one of 30 gives 50.
    const auto chars = static_cast<std::int16_t>(std::max<std::size_t>(longest + 10, 50));
    for (DialogItem& item : items)
        item.Chars = chars;
    std::vector<std::string> columns{"Current name"};
    const std::int16_t answer = grid("Process names", items, columns, table, readOnly);
    if (answer == dialog_result::Cancelled || readOnly)
        return {};
    std::vector<ProcessRename> renamed;
    for (std::size_t i = 0; i < positions.size() && i < table.size(); ++i) {
        if (table[i].empty())
            continue;
        const std::string name = table[i][0].text();
        if (name != processes[positions[i]].name)
            renamed.push_back({positions[i], name});
    }
    return renamed;
}

}  // namespace velda::frontend
