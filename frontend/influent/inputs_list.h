#pragma once
// The inputs list (Edit, Influents) without its window: one row per live input
// with its name and its profile file, edits that go straight into the inputs,
// the colour of each file cell and the Open dialog of a file cell.

#include "influent/influent.h"

#include <string>
#include <vector>

namespace velda::frontend {

enum class FileCellColour { Empty, Found, Missing };  // yellow, green, red

class InputsList {
public:
    // The live inputs of the list as they are now; rows are matched to inputs by
    // ID, never by position, because deleted inputs are not shown.
    explicit InputsList(INFLUENT& inputs);

    std::size_t Rows() const noexcept { return ids_.size(); }
    std::string Name(std::size_t row) const;
    std::string File(std::size_t row) const;
    FileCellColour Colour(std::size_t row) const;

    void SetName(std::size_t row, const std::string& text);
    // A file typed in: the input's profile and the kind its first line declares
    // (0 when it cannot be opened). An emptied cell changes nothing.
    void SetFile(std::size_t row, const std::string& text);
    // The Open dialog for the row's file cell; true when a file was chosen.
    bool PickFile(std::size_t row);

    // The Open dialog's filter for the cell's text: its kind's files first.
    static std::string FilterFor(const std::string& cellText);

private:
    InfluentSource* Source(std::size_t row) const;

    INFLUENT& inputs_;
    std::vector<std::int16_t> ids_;
};

}  // namespace velda::frontend
