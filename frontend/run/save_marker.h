#pragma once
// The bridge between a save's commit and its results files. A save commits its
// rows in one transaction and then gives the run's results files their names;
// a program killed between the two would leave rows and files of two runs. So
// before the commit the save writes a marker beside the database ("<db>.save")
// with the database's change counter and the renames still to do; after the
// renames it removes it. The next program that makes a run current on the
// database finishes an interrupted save: the counter moved on, so the commit
// happened and the renames are completed; else the save never committed and
// its temporary files are deleted.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

namespace velda::frontend {

// The change counter in the header of an SQLite file (bytes 24 to 27), which
// every commit moves on; none when the file cannot be read.
std::optional<std::uint32_t> DatabaseChangeCounter(const std::filesystem::path& database);

std::filesystem::path SaveMarkerOf(const std::filesystem::path& database);
// Writes the marker (to a temporary file renamed into place). False when it cannot be written.
bool WriteSaveMarker(const std::filesystem::path& database, std::uint32_t counterBeforeSave,
                     const std::map<std::filesystem::path, std::filesystem::path>& renames);
void RemoveSaveMarker(const std::filesystem::path& database) noexcept;
// Finishes or undoes the save a marker stands for; nothing when there is none.
// Call with no save of the database under way, its journal rolled back (the database opened).
void RecoverInterruptedSave(const std::filesystem::path& database);

}  // namespace velda::frontend
