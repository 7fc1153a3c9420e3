#pragma once
// Path helpers of the utilities, and where the front end keeps its files on
// Linux: the settings file under the user's configuration folder, the user
// folder and works database under the user's data folder, and the program
// folder (dialog databases, template, help) beside the program.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velda::frontend {

namespace default_files {
constexpr std::string_view Settings = "velda.ini";
constexpr std::string_view UserDatabase = "velda.mdb";
constexpr std::string_view Template = "VELDA.MDB";
constexpr std::string_view DialogSI = "DIALOG.MDB";
constexpr std::string_view DialogUS = "DIALOGUS.MDB";
}  // namespace default_files

// The folder of a path (its parent); the current folder when the path has none.
std::filesystem::path FolderOfPath(const std::filesystem::path& path);
// The file name of a path; the whole text when it has no folder.
std::string FileNameOfPath(const std::filesystem::path& path);

// True when the path names a file or a folder.
bool FileExists(const std::filesystem::path& path);
// True when a search of the pattern's folder finds a file (wildcards * and ? in the last part).
bool FileMatchExists(const std::filesystem::path& pattern);
// The same, folders included.
bool PathMatchExists(const std::filesystem::path& pattern);
// Wildcard match of one file name, without regard to case (as extensions are matched).
bool WildcardMatch(std::string_view pattern, std::string_view name);

// The file of that name in the folder: the exact name when it exists, else the
// one entry whose name differs only in case. Nothing when there is neither.
std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& folder, std::string_view name);

using EnvironmentLookup = std::function<const char*(const char*)>;

// The desktop's calculator program: the first of the usual calculators found as an
// executable file in a folder of the search path (PATH, read through the lookup).
std::optional<std::filesystem::path> FindCalculatorProgram(const EnvironmentLookup& environment);

struct Locations {
    std::filesystem::path settingsFile;       // VELDA_INI, else $XDG_CONFIG_HOME/velda/velda.ini
    std::filesystem::path defaultUserFolder;  // $XDG_DATA_HOME/velda
    std::filesystem::path programFolder;      // VELDA_DATA_DIR, else <program>/../share/velda
};

// The locations for a program at the given path; the environment is read
// through the lookup (std::getenv when none is given).
Locations DefaultLocations(const std::filesystem::path& executable, const EnvironmentLookup& environment = {});

}  // namespace velda::frontend
