#pragma once
// Why a save could not be written, in words for the person who has to put it
// right: the disk full, a folder or file that cannot be written, a damaged
// database, or the database's own text when it is none of these.

#include <filesystem>
#include <string>

namespace velda::frontend {

// code is SQLite's extended result code of the failure (0 when SQLite gave
// none), systemError the errno of the system call behind it (0 when none),
// description the failure's own text, used when neither says more.
std::string DatabaseWriteCause(const std::filesystem::path& database, int code, int systemError,
                               const std::string& description);

// Why a write to the file failed, as far as its state tells afterwards: "it has reached the
// file-size limit of this process (ulimit -f: 8192 bytes)", "the disk that holds it is full",
// or "" when neither shows.
std::string FileWriteCause(const std::filesystem::path& file);

// What a save that failed before its commit leaves: every earlier save.
inline constexpr const char* NothingSavedText =
    "Nothing of this save was written: the works database and the runs saved in it, with their results files, "
    "are as they were.";

}  // namespace velda::frontend
