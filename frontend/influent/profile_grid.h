#pragma once
// The profile grid, without widgets: the layout of each of the nine profile
// kinds (its columns, their headers and the record value behind each), the
// records shown as texts in display units and read back, the check of every
// cell and of the time column against the run's input step, and Save, Close
// (also on Escape) and Reset with the data-changed flag.

#include "influent/influent_ports.h"
#include "influent/influent_records.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend {

class Conversions;

inline constexpr std::size_t ProfileGridMaxRows = 1000000;

struct ProfileGridLayout {
    std::int16_t units = 0;
    std::vector<ProfileColumn> columns;  // grid columns 2 and up, after the time
    std::vector<std::string> headers;    // every grid column from 1, lines joined by "\n"
    int headerFactor = 4;                // the header row's height, in ordinary rows
    bool phLimits = false;               // column 4 takes -14 to 100
};

// The layout of a profile kind (a code of no kind has the INF layout).
ProfileGridLayout ProfileGridLayoutFor(std::int16_t units, std::int16_t inputKind, bool usUnits, bool codBasis,
                                       const std::array<std::string, 20>& componentNames);

class ProfileGridEditing {
public:
    static constexpr MessageNumber BadCell = 30001;
    static constexpr MessageNumber ChangedQuestion = 32274;
    static constexpr MessageNumber TimesTooClose = 32275;
    static constexpr MessageNumber TooLong = 32290;
    static constexpr MessageNumber TooLongForItsName = 32271;
    static constexpr MessageNumber RowsDropped = 32272;

    struct Settings {
        const Conversions* convert = nullptr;  // required
        double inputStep = 0;                  // the run's; 0 without a run (no spacing check)
        bool codBasis = false;
        std::array<std::string, 20> componentNames{};
        std::size_t maxRows = ProfileGridMaxRows;  // the records the grid holds at most
        // The Help button: the program's help at the topic (0: its contents); none when empty.
        std::int32_t helpTopic = 0;
        std::function<bool(std::int32_t)> showHelp;
    };

    // Reads the profile; nothing (the reader has said why) when it cannot.
    static std::optional<ProfileGridEditing> Open(const InfluentPorts& ports, const std::filesystem::path& fileName,
                                                  std::int16_t units, std::int16_t inputKind, Settings settings);

    const ProfileGridLayout& Layout() const noexcept { return layout_; }
    const std::vector<std::vector<std::string>>& Cells() const noexcept { return cells_; }
    std::string Caption() const { return "Influent profile [" + fileName_.string() + "]"; }
    const std::filesystem::path& FileName() const noexcept { return fileName_; }
    bool Changed() const noexcept { return changed_; }
    // The limits of a value column (1 is the time).
    std::pair<double, double> Limits(std::size_t column) const;

    // A change the person made (row from 0, grid column from 1).
    void SetCell(std::size_t row, std::size_t column, const std::string& text);
    // The down-arrow key on the last row: one empty row, the flag untouched;
    // 32290 and no row past the limit.
    void AddRow();

    // The first bad cell (row from 0, column from 1): empty, not a number or out of its limits.
    std::optional<std::pair<std::size_t, std::size_t>> FirstBadCell() const;
    // Checks, reads back and asks for a name to write under; true when written.
    bool Save();
    // True when the window may hide.
    bool Close();
    void Reset();
    // The Help button's help; false when the window offers none.
    bool HelpOffered() const { return static_cast<bool>(settings_.showHelp); }
    void Help() const
    {
        if (settings_.showHelp)
            settings_.showHelp(settings_.helpTopic);
    }

private:
    ProfileGridEditing(const InfluentPorts& ports, std::filesystem::path fileName, std::int16_t units,
                       std::int16_t inputKind, Settings settings);
    void Fill();
    // The records of the grid, rows whose time does not rise dropped; the index
    // of the first row dropped, if any. False when the times are too close.
    bool ReadGrid(std::vector<InfluentRecord>& records, std::optional<std::size_t>& firstDropped) const;
    // Validates, reads back and checks the times; the records to write, or nothing.
    std::optional<std::vector<InfluentRecord>> Checked();
    bool Write(const std::vector<InfluentRecord>& records);

    InfluentPorts ports_;
    std::filesystem::path fileName_;
    std::filesystem::path openedName_;
    std::int16_t units_;
    std::int16_t inputKind_;
    Settings settings_;
    ProfileGridLayout layout_;
    std::vector<InfluentRecord> loaded_;
    bool cutShort_ = false;  // the file holds more records than the grid
    std::vector<std::vector<std::string>> cells_;
    bool changed_ = false;
};

}  // namespace velda::frontend
