#pragma once
// Picking works and runs from a list: one to open, or several to delete.

#include "works/works_windows.h"

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <string>
#include <vector>

namespace velda::frontend {

class bError;

enum class PickMode : int {
    OpenWorks = 1,
    DeleteWorks = 2,
    OpenRun = 3,
    DeleteRun = 4,
    PreviousFinishedRun = 5,
    RepeatRun = 6,  // the run a repeat run copies: every run, as mode 3 lists them
};

// What the pick list answers. Modes 1, 3 and 5: the chosen ID and name, or 0 and
// the empty text. Modes 2 and 4: the number chosen in `id` and, in `text`, for
// each chosen entry in list order its ID with a leading blank, a tab, its name
// and a tab; 0 and the empty text when none.
struct PickResult {
    std::int16_t id = 0;
    std::string text;
};

// The caption of the list in the language setting.
std::string PickListCaption(PickMode mode, const std::string& language);

// Lists the works of the database (modes 1, 2) or the runs of the open works
// (modes 3-6; mode 5 only finished runs), rows with a Null name left out, lets
// the person choose and answers the choice. With nothing to list it shows the
// mode's information box instead. A database failure (SQLite::Exception)
// reaches the caller.
PickResult SelectWorksOrRun(SQLite::Database& db, WorksWindows& windows, bError& errors, PickMode mode,
                            std::int16_t openWorksId, const std::string& language);

struct PickedEntry {
    std::int16_t id = 0;
    std::string name;
};

// The entries of a multi-selection text: for each, the number before the first
// tab and the name up to the next tab (or the rest).
std::vector<PickedEntry> ParsePickedEntries(const std::string& text);

}  // namespace velda::frontend
