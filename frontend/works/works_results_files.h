#pragma once
// The results files of one works, by their full names. A works' results files
// are named from its own identifiers: the works code, the code of one of its
// runs, the ID of one of its units or links, and the extension of the unit's
// kind. Deleting a works removes exactly the files so named, never a file that
// merely begins like them, so nothing else in the user folder can be lost.

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend {

// The works or unit code: the ID in upper-case hexadecimal padded with "0" to
// three digits; nothing when it needs more (above 4095, or negative).
std::optional<std::string> ThreeDigitCode(std::int16_t id);
// The run code: runs 0-255 in two upper-case hexadecimal digits, every later
// run in four ("0100" for run 256, "7FFF" for 32767); nothing for a negative ID.
std::optional<std::string> RunCode(std::int16_t runId);
// A link's stream results file of a run: "00A03102.fl5" for works 10, run 3,
// link 258; empty when a code does not fit (works or link above 4095 or
// negative, a negative run).
std::string StreamFileName(std::int16_t worksId, std::int16_t runId, std::int16_t linkId);
// The extension of a unit results file by process type code ("" for a type
// without one, so that the name ends with the dot).
std::string ResultFileCode(std::int16_t typeCode);

struct WorksUnit {
    std::int16_t typeCode = 0;
    std::int16_t unitId = 0;  // the process's Index
};

// Every file name that a results file of the works can have: per run, each
// unit's results file and recycle file, and each link's stream files; for a run
// above 255 also the units' files under the two-character code an earlier build
// gave it, where that code is the run's alone ("01F5=FFF.STM" for run 300).
std::vector<std::string> WorksResultsFileNames(std::int16_t worksId, const std::vector<std::int16_t>& runIds,
                                               const std::vector<WorksUnit>& units,
                                               const std::vector<std::int16_t>& linkIds);

// The same names, from the works' Run, Process and Link rows; read before the
// rows are deleted. A database failure (SQLite::Exception) reaches the caller.
std::vector<std::string> StoredWorksResultsFileNames(SQLite::Database& db, std::int16_t worksId);

// Deletes the files of those names in the folder; a missing file or a failure
// is ignored. Answers the number of files deleted.
int DeleteResultsFiles(const std::filesystem::path& folder, const std::vector<std::string>& names);

}  // namespace velda::frontend
