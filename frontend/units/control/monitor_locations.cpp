/*
 * Holds a copy of the monitors' names and files for editing, and passes each non-empty edit on to
 * the monitor module before the edited callback runs.
 */
#include "units/control/monitor_locations.h"

#include "units/control/stream_monitor.h"

#include <system_error>

namespace velda::frontend {

MeasuredFileState MeasuredFileStateOf(const std::string& file)
{
    if (file.empty())
        return MeasuredFileState::Empty;
    std::error_code error;
    // The error code keeps a failed file query from throwing; such a path, like a directory,
    // counts as missing.
    return std::filesystem::is_regular_file(file, error) ? MeasuredFileState::Exists : MeasuredFileState::Missing;
}

void MeasuredDataLocations::Refill() { rows_ = monitors_.MeasuredDataFiles(); }

void MeasuredDataLocations::Edit(int row, const std::string& text)
{
    if (row < 0 || row >= RowCount())
        return;
    rows_[static_cast<std::size_t>(row)].second = text;
    if (text.empty())
        return;
    monitors_.SetFileName(row + 1, text);
    if (edited)
        edited();
}

void MeasuredDataLocations::Browse(int row, const std::filesystem::path& chosen)
{
    if (chosen.empty())
        return;
    Edit(row, chosen.string());
}

}  // namespace velda::frontend
