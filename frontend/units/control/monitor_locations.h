#pragma once
// The list of the stream monitors' measured-data files: a row per live monitor
// with its name and its file, and whether that file exists, is missing or is
// not given. A model without widgets: its window shows the rows and passes
// edits and browsed files on; a change reaches the monitor at once.

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace velda::frontend {

class StreamMonitor;
class UnitModuleRegistry;

enum class MeasuredFileState { Exists, Missing, Empty };
MeasuredFileState MeasuredFileStateOf(const std::string& file);

class MeasuredDataLocations {
public:
    explicit MeasuredDataLocations(StreamMonitor& monitors) : monitors_(monitors) { Refill(); }

    // The rows afresh from the live monitors, in their order.
    void Refill();
    int RowCount() const noexcept { return static_cast<int>(rows_.size()); }
    const std::string& Name(int row) const { return rows_.at(static_cast<std::size_t>(row)).first; }
    const std::string& File(int row) const { return rows_.at(static_cast<std::size_t>(row)).second; }
    MeasuredFileState State(int row) const { return MeasuredFileStateOf(File(row)); }

    // A typed file name: the cell shows it, and a non-empty one becomes the
    // monitor's file; clearing the cell leaves the monitor's file as it was.
    void Edit(int row, const std::string& text);
    // A file chosen in the open dialog; none chosen changes nothing.
    void Browse(int row, const std::filesystem::path& chosen);

    // Called after a monitor's file changed (the run has changed then).
    std::function<void()> edited;

private:
    StreamMonitor& monitors_;
    std::vector<std::pair<std::string, std::string>> rows_;
};

// Edit / MVA files, as a form of the family windows: the family's window part
// shows the list of the registry's stream monitors in one modeless window kept
// for the session and refilled each time; false when there is no monitor
// module (or no window attached). `edited` is the window's from its first showing.
struct MeasuredDataLocationsRequest {
    UnitModuleRegistry& registry;
    std::function<void()> edited;
};

}  // namespace velda::frontend
