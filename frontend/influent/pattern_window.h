#pragma once
// What the pattern window and the "New profile" selection window do, without
// widgets: the grid's texts and the data-changed flag, Save, Save As, Close
// (also on Escape) and Reset; the list of stored patterns of the chosen type
// with the states of its buttons, and its Edit, Delete and Create data file
// commands. The windows in influent/ui only show these and pass clicks on.

#include "influent/pattern.h"
#include "influent/pattern_profile.h"
#include "influent/pattern_sets.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace velda::frontend {

// The services both windows share with the program.
struct PatternWindowPorts {
    InfluentPorts influent;  // messages (answers 6 Yes, 7 No), the person's dialogs, the database
    std::function<void(const std::string& heading, const std::string& text)> showWarning;
    PatternDisplay display;  // US units, COD words, component names
    PatternChecks checks;    // the run's BOD per VS (none without a run)
    // The Help button: the program's help at the topic (0: its contents); none when empty.
    std::int32_t helpTopic = 0;
    std::function<bool(std::int32_t)> showHelp;
};

class PatternEditing {
public:
    PatternEditing(PATTERN& pattern, std::int16_t units, std::int16_t inputKind, PatternWindowPorts ports);

    const PatternGridLayout& Layout() const noexcept { return layout_; }
    const std::vector<std::vector<std::string>>& Cells() const noexcept { return cells_; }
    // A change the person made in a value cell (row and column from 0).
    void SetCell(std::size_t row, std::size_t column, const std::string& text);
    bool Changed() const noexcept { return changed_; }

    std::string Caption() const;
    bool SaveEnabled() const { return pattern_.Current().ID >= 0; }

    // Reads the grid back (with its warning) and stores the pattern under its
    // ID; a store that fails keeps the edits and the flag.
    void Save();
    // Reads back and stores under a new ID and a name asked for; the flag stays
    // when nothing was stored.
    void SaveAs();
    // Reads back, asks 32274 about unsaved changes and on Yes saves as a new
    // pattern. True when the window may hide: not after Yes when nothing was
    // stored. Escape does the same.
    bool Close();
    // The values first shown, and the flag cleared.
    void Reset();
    // The Help button's help; false when the window offers none.
    bool HelpOffered() const { return static_cast<bool>(ports_.showHelp); }
    void Help() const
    {
        if (ports_.showHelp)
            ports_.showHelp(ports_.helpTopic);
    }

private:
    void ReadBack();

    PATTERN& pattern_;
    std::int16_t units_;
    std::int16_t inputKind_;
    PatternWindowPorts ports_;
    PatternGridLayout layout_;
    std::vector<std::vector<std::string>> cells_;
    bool changed_ = false;
};

// The selection window ("New profile").
class PatternSelection {
public:
    struct Entry {
        std::int16_t id = 0;  // 0 for "(default)"
        std::string name;
    };
    // What the selection calls out to.
    struct Actions {
        // Shows the pattern window modally until it hides.
        std::function<void(PatternEditing&)> showPatternWindow;
        ProfileTimeDialog timeDialog;
        double inputStep = 0;  // the run's; 0 without a run
        std::int32_t inputSteps = 0;
        // Makes the file the input's profile (and refreshes its menu).
        std::function<void(const std::filesystem::path&, std::int16_t units)> makeCurrentProfile;
        // Opens the input's profile in its grid editor.
        std::function<void()> editProfile;
    };

    PatternSelection(PATTERN& pattern, std::int16_t inputKind, std::int16_t units, PatternWindowPorts ports,
                     Actions actions);

    std::int16_t SelectedType() const noexcept { return type_; }
    // The kind of input and of profile the window makes a profile for.
    std::int16_t InputKind() const noexcept { return inputKind_; }
    std::int16_t Units() const noexcept { return units_; }
    const std::vector<Entry>& Entries() const noexcept { return entries_; }
    int Selected() const noexcept { return selected_; }

    void ChooseType(std::int16_t type);
    void Select(int entry);  // -1 selects nothing

    bool EditEnabled() const { return selected_ >= 0; }
    bool ProfileEnabled() const { return selected_ >= 0; }
    bool DeleteEnabled() const { return selected_ > 0; }
    // Create data file is the default button while an entry is selected, else Close.
    bool ProfileIsDefault() const { return selected_ >= 0; }

    void EditFormulae();
    // Asks first (naming the pattern; it leaves every works of the database);
    // No changes nothing.
    void DeleteFormulae();
    void CreateDataFile();

private:
    bool LoadSelected();

    PATTERN& pattern_;
    std::int16_t inputKind_;
    std::int16_t units_;
    PatternWindowPorts ports_;
    Actions actions_;
    std::int16_t type_ = 1;
    std::vector<Entry> entries_;
    int selected_ = -1;
};

}  // namespace velda::frontend
