/*
 * Makes dialog items in memory, so that an engine test needs no dialog database, and joins a
 * shell, its engines and a scripted user interface in one object. MakeLimited and MakeList build
 * on MakeItem; Numbered then gives the finished list its one-based Order values, which the other
 * three leave alone.
 */
#pragma once
// Dialog items built in code, and a shell with a scripted user interface for
// the dialog engine.

#include "dialogs/dialog_engine.h"
#include "dialogs/dialog_engines.h"
#include "dialogs/grid_engine.h"
#include "dialogs/scripted_user_interface.h"
#include "shell/shell_context.h"
#include "frontend/shell/temp_folder.h"

#include <string>

namespace velda::frontend::testing {

inline DialogItem MakeItem(std::string_view type, const std::string& prompt, int chars = 8)
{
    DialogItem item;
    item.ControlType = std::string(type);
    item.Prompt = prompt;
    item.Chars = static_cast<std::int16_t>(chars);
    item.DecimalPlaces = -1;
    return item;
}

inline DialogItem MakeLimited(std::string_view type, const std::string& prompt, double lower, double upper,
                              int decimals = 2)
{
    DialogItem item = MakeItem(type, prompt);
    item.Validate = -1;
    item.LowerLimit = lower;
    item.UpperLimit = upper;
    item.DecimalPlaces = static_cast<std::int16_t>(decimals);
    return item;
}

inline DialogItem MakeList(std::string_view type, const std::string& prompt, std::vector<std::string> values)
{
    DialogItem item = MakeItem(type, prompt, 12);
    item.NumberOfAllowableValues = static_cast<std::int16_t>(values.size());
    for (std::size_t k = 0; k < values.size(); ++k) {
        // Allowable values are counted from 1; slot 0 stays empty.
        item.AllowableValues[k + 1] = DialogValue(values[k]);
        item.ValueEnabled[k + 1] = true;
    }
    return item;
}

inline void Numbered(DialogItems& items)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].Order = static_cast<std::int16_t>(i + 1);
}

// A shell whose person is a script.
struct DialogHarness {
    // Members are built in this order and destroyed in reverse: the shell takes the folder, ui and
    // windows declared above it, and the engines take the shell, so moving one breaks the set-up.
    TempFolder folder;
    ScriptedUserInterface ui;
    RecordingShellWindows windows;
    ShellContext shell{ui, windows, Locations{folder / "velda.ini", folder.path(), folder.path()}};
    DialogEngines engines{shell};
    DIALOG& dialog = engines.dialogs;
    BGRID& grid = engines.grids;
};

}  // namespace velda::frontend::testing
