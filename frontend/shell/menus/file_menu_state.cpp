/*
 * Holds the visible and enabled flags of the File menu and its Database submenu, and the rules
 * that change them in groups. The constructor fills the flags from the command tables; later
 * changes go through the setters or the group rules, which then call notify so that a listener can
 * redraw. FileItemReason stands apart from that state: it works out from a set of facts why an
 * item is disabled, and its text can be stored with setReason.
 */
#include "shell/menus/file_menu_state.h"

#include "shell/menus/menu_tables.h"

namespace velda::frontend {

namespace {
constexpr int kCreationDisabled[] = {1, 3, 4, 6, 8, 10, 11, 13};
// Not the mirror of the list above: it also holds 2 and 9, so EnableCreation may switch on two
// items that DisableCreation leaves alone.
constexpr int kCreationEnabled[] = {1, 2, 3, 4, 6, 8, 9, 10, 11, 13};
}  // namespace

FileMenuState::FileMenuState()
{
    // Items are stored under their own 1-based index, leaving slot 0 unused. The index is not
    // checked here, so the tables must stay within 1 to 20 for the File menu and 1 to 4 for the
    // submenu.
    for (const MenuCommand& c : MainFileMenu())
        file_[static_cast<std::size_t>(c.index)] = {c.visible, c.enabled, c.separator()};
    for (const MenuCommand& c : DatabaseMenu())
        database_[static_cast<std::size_t>(c.index)] = {c.visible, c.enabled, false};
}

// An index out of range reads as disabled and, below, as hidden, rather than reaching outside the
// array.
bool FileMenuState::enabled(int index) const { return valid(index) && file_[static_cast<std::size_t>(index)].enabled; }
bool FileMenuState::visible(int index) const { return valid(index) && file_[static_cast<std::size_t>(index)].visible; }

bool FileMenuState::databaseEnabled(int index) const
{
    return index >= 1 && index <= 4 && database_[static_cast<std::size_t>(index)].enabled;
}

bool FileMenuState::databaseVisible(int index) const
{
    return index >= 1 && index <= 4 && database_[static_cast<std::size_t>(index)].visible;
}

void FileMenuState::setEnabled(int index, bool value)
{
    if (!valid(index))
        return;
    // The listener is called even when the value is the same as before; only an invalid index is
    // passed over without a call.
    file_[static_cast<std::size_t>(index)].enabled = value;
    notify();
}

void FileMenuState::setVisible(int index, bool value)
{
    if (!valid(index))
        return;
    file_[static_cast<std::size_t>(index)].visible = value;
    notify();
}

void FileMenuState::setDatabaseEnabled(int index, bool value)
{
    if (index < 1 || index > 4)
        return;
    database_[static_cast<std::size_t>(index)].enabled = value;
    notify();
}

void FileMenuState::DisableWithoutDatabase()
{
    for (int index = 1; index <= file_item::Count; ++index) {
        Item& item = file_[static_cast<std::size_t>(index)];
        // Hidden items are skipped with their enabled flag untouched, so one that is shown later
        // comes back with the flag it had.
        if (!item.visible || item.separator || index == file_item::PrinterSetup || index == file_item::Database ||
            index == file_item::Exit)
            continue;
        item.enabled = false;
    }
    database_[database_item::Compact].enabled = false;
    // Called once after the loop, so a listener sees the finished state and not each step.
    notify();
}

void FileMenuState::DisableCreation()
{
    for (int index : kCreationDisabled)
        file_[static_cast<std::size_t>(index)].enabled = false;
    notify();
}

void FileMenuState::EnableCreation()
{
    for (int index : kCreationEnabled)
        file_[static_cast<std::size_t>(index)].enabled = true;
    notify();
}

void FileMenuState::AfterDatabaseCommand(bool databaseReadOnly)
{
    // New works serves as the sign that the menu is still in its disabled state. If it is enabled
    // already, items 1 to 6 keep whatever flags other commands gave them and no listener is
    // called.
    if (databaseReadOnly || file_[file_item::NewWorks].enabled)
        return;
    for (int index = 1; index <= 6; ++index)
        file_[static_cast<std::size_t>(index)].enabled = true;
    notify();
}

void FileMenuState::notify()
{
    // Calling an empty std::function throws bad_function_call, so a menu state without a listener
    // needs this test.
    if (changed)
        changed();
}

const std::string& FileMenuState::reason(int index) const
{
    // The result is a reference, so an invalid index needs an empty string that outlives the call.
    static const std::string none;
    return valid(index) ? why_[static_cast<std::size_t>(index)] : none;
}

void FileMenuState::setReason(int index, std::string text)
{
    // Setting the same text again returns early, which spares the listener a call when reasons are
    // recomputed without a change.
    if (!valid(index) || why_[static_cast<std::size_t>(index)] == text)
        return;
    why_[static_cast<std::size_t>(index)] = std::move(text);
    notify();
}

// Tests run from the broadest obstacle to the narrowest, and the first that applies gives the
// text. With a read-only database and no saved runs, DeleteRun reports the read-only database,
// while OpenRun, which writes nothing, reports the missing runs.
std::string FileItemReason(int index, const FileMenuFacts& f)
{
    using namespace file_item;
    if (index == NewWorks || index == DeleteWorks) {
        if (!f.database)
            return "No works database is open: choose one (File, Database).";
        return f.readOnly ? "The works database may only be read: works can be neither created nor deleted in it."
                          : std::string();
    }
    const bool works = index == SaveWorks || index == SaveWorksAs || index == CloseWorks || index == Print;
    // A range test: it relies on the run items being numbered without other items between NewRun
    // and DeleteRun.
    const bool run = index >= NewRun && index <= DeleteRun;
    if (!works && !run)
        return {};
    if (!f.database)
        return "No works database is open: choose one (File, Database).";
    if (!f.worksOpen)
        return "No works is open: open a works or make a new one (File menu).";
    const bool writes = index == SaveWorks || index == SaveWorksAs || index == NewRun || index == SaveRun ||
                        index == SaveRunAs || index == DeleteRun;
    if (writes && f.readOnly)
        return "The works database may only be read.";
    // Opening and deleting depend on saved runs and not on an open one, so runOpen plays no part
    // for these two.
    if ((index == OpenRun || index == DeleteRun) && f.runCount <= 0)
        return "The works has no saved runs: start a new run (File menu).";
    if ((index == SaveRun || index == SaveRunAs || index == CloseRun) && !f.runOpen)
        return "No run is open: open a run or start a new one (File menu).";
    // Reached only with a run open, since the test above has already returned otherwise.
    if (index == SaveRunAs && f.runFinished)
        return "The run has finished: a finished run is kept under its own name.";
    return {};
}

}  // namespace velda::frontend
