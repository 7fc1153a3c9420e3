#pragma once
// The state of the main window's File menu and its Database submenu, and the
// rules that move it: a start without a works database, a database that may
// only be read (works and runs can then be neither created nor deleted), and
// the ending of every Database command. The window mirrors this state; the
// rules are tested without it.

#include <array>
#include <functional>
#include <string>

namespace velda::frontend {

class FileMenuState {
public:
    // Every item as the command tables start it.
    FileMenuState();

    bool enabled(int index) const;
    bool visible(int index) const;
    bool databaseEnabled(int index) const;
    bool databaseVisible(int index) const;

    // For the works and run commands that show, hide, enable and disable items.
    void setEnabled(int index, bool value);
    void setVisible(int index, bool value);
    void setDatabaseEnabled(int index, bool value);

    // A start without a works database: every visible item except separators,
    // Printer setup, Database and Exit is disabled, and so is Database / Compact.
    void DisableWithoutDatabase();
    // Works and runs may be neither created nor deleted.
    void DisableCreation();
    void EnableCreation();
    // After every Database command: a database is open now, so unless it may only
    // be read, items 1 to 6 are enabled again when New works is disabled.
    void AfterDatabaseCommand(bool databaseReadOnly);

    // What a disabled item's tips say (empty: nothing to say, or the item is enabled).
    const std::string& reason(int index) const;
    void setReason(int index, std::string text);

    // Called after every change, so that a window can show it.
    std::function<void()> changed;

private:
    struct Item {
        bool visible = true;
        bool enabled = true;
        bool separator = false;
    };
    void notify();
    static bool valid(int index) { return index >= 1 && index <= 20; }

    std::array<Item, 21> file_{};
    std::array<std::string, 21> why_{};
    std::array<Item, 5> database_{};
};

// What the works and the run are as the works and run items of the File menu follow them.
struct FileMenuFacts {
    bool database = false;  // a works database is open
    bool worksOpen = false;
    bool runOpen = false;
    bool runFinished = false;
    bool readOnly = false;  // the works database may only be read
    int runCount = 0;       // the open works' saved runs
};

// Why the works or run item `index` is disabled as the facts stand; empty when the
// rules of the menu enable it (or it is not a works or run item).
std::string FileItemReason(int index, const FileMenuFacts& facts);

}  // namespace velda::frontend
