#pragma once
// The bridge between a save's commit and its results files. A save commits its
// rows in one transaction and then gives the run's results files their names;
// a program killed between the two would leave rows and files of two runs. So
// inside its transaction the save writes a stamp of its own (random, in the
// run's row of the save stamps) and, before the commit, a marker beside the
// database ("<db>.save") with the run, the stamp and the renames still to do;
// after the renames it removes the marker. The next program that makes a run
// current on the database finishes an interrupted save: when the run's row
// holds the marker's stamp the commit happened and the renames are completed;
// else the save never committed and its temporary files are deleted. Whatever
// other programs commit in between, only that save's own row decides.

#include "units/framework/unit_ids.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace SQLite {
class Database;
}

namespace velda::frontend {

// The change counter in the header of an SQLite file (bytes 24 to 27), which
// every commit moves on; none when the file cannot be read.
std::optional<std::uint32_t> DatabaseChangeCounter(const std::filesystem::path& database);

// A stamp no other save writes: 32 hexadecimal digits.
std::string NewSaveStamp();
// Writes the stamp into the run's row of the save stamps (the table made when
// missing). Call inside the save's transaction: the row commits with the save.
void WriteSaveStamp(SQLite::Database& db, WorksId works, RunId run, const std::string& stamp);
// The stamp of the run's last committed save; empty when there is none.
std::string SavedStamp(SQLite::Database& db, WorksId works, RunId run);

std::filesystem::path SaveMarkerOf(const std::filesystem::path& database);
// What a marker is called where it is refused, and the most it may hold: a
// marker is read whole, so a larger file is refused before it is read.
inline constexpr const char* SaveMarkerKind = "a save marker";
inline constexpr std::size_t MaxSaveMarkerBytes = std::size_t{4} << 20;
// Writes the marker (a new file renamed into place). False with why (a sentence
// that names the marker) when it cannot be written.
bool WriteSaveMarker(const std::filesystem::path& database, WorksId works, RunId run, const std::string& stamp,
                     const std::map<std::filesystem::path, std::filesystem::path>& renames, std::string& why);
void RemoveSaveMarker(const std::filesystem::path& database) noexcept;

// By the run's lock (a lock this session holds counts as another's).
bool RunLockedElsewhere(const std::filesystem::path& database, WorksId works, RunId run);

// The works and run of the save a marker stands for; none when there is no
// marker, its first line cannot be read or it is refused.
struct MarkedSave {
    WorksId works = 0;
    RunId run = 0;
};
std::optional<MarkedSave> MarkedSaveOf(const std::filesystem::path& database);

class RunLock;
// Finishes or undoes the save a marker stands for; nothing when there is none,
// when the save is still under way (another program or session holds the
// run's lock), or when the database cannot be read (the marker then waits for
// the next program). The run's lock is held while the files are renamed or
// removed: the lock given, when it holds that run, else one taken for the
// time. Call with no save of the database under way in this session.
// Only the run's own files are touched: a marker that names any other (a file
// outside the database's folder, a file of the database itself, a results
// file of another run), that does not begin with a save's stamp, that is no
// regular file or that is larger than a marker may be is refused whole, left as it is with nothing renamed or
// removed. Answers why it was refused, or what of the save could not be put
// right; "" when all went well.
std::string RecoverInterruptedSave(const std::filesystem::path& database, const RunLock* held = nullptr);

// For the holder of the run's lock, just after it took it: a save that was cut
// short is finished or undone, and then the temporary results files of the run
// that no save will ever name ("<works><run>....part" in the results folder:
// what a run or a study killed before its save left) are deleted. While a
// marker of an interrupted save stays (its database could not be read),
// nothing is deleted.
void DropLeftoverResults(const std::filesystem::path& database, WorksId works, RunId run,
                         const std::filesystem::path& resultsFolder, const RunLock& held);

}  // namespace velda::frontend
