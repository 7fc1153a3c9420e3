#include "shell/paths.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>
#include <unistd.h>

namespace velda::frontend {

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool MatchFrom(std::string_view p, std::string_view n)
{
    // Iterative wildcard match with backtracking to the last '*'.
    std::size_t pi = 0, ni = 0, star = std::string_view::npos, mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || Upper(p[pi]) == Upper(n[ni]))) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ni;
        } else if (star != std::string_view::npos) {
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

bool MatchExists(const std::filesystem::path& pattern, bool foldersToo)
{
    std::error_code ec;
    std::string name = pattern.filename().string();
    if (name.empty())
        return false;
    if (name.find_first_of("*?") == std::string::npos) {
        auto status = std::filesystem::status(pattern, ec);
        if (ec || !std::filesystem::exists(status))
            return false;
        return foldersToo || !std::filesystem::is_directory(status);
    }
    std::filesystem::path folder = pattern.has_parent_path() ? pattern.parent_path() : std::filesystem::path(".");
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!WildcardMatch(name, it->path().filename().string()))
            continue;
        std::error_code statusError;
        if (foldersToo || !it->is_directory(statusError))
            return true;
    }
    return false;
}

std::filesystem::path HomeFolder(const EnvironmentLookup& env)
{
    if (const char* home = env("HOME"); home != nullptr && *home != '\0')
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return std::filesystem::path(".");
}

std::filesystem::path XdgFolder(const EnvironmentLookup& env, const char* variable, const char* fallback)
{
    // The base-directory rules: an unset, empty or relative value is ignored.
    if (const char* value = env(variable); value != nullptr && *value == '/')
        return value;
    return HomeFolder(env) / fallback;
}

}  // namespace

std::filesystem::path FolderOfPath(const std::filesystem::path& path)
{
    if (path.has_parent_path())
        return path.parent_path();
    std::error_code ec;
    std::filesystem::path current = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path(".") : current;
}

std::string FileNameOfPath(const std::filesystem::path& path)
{
    if (!path.has_parent_path())
        return path.string();
    return path.filename().string();
}

bool FileExists(const std::filesystem::path& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

bool FileMatchExists(const std::filesystem::path& pattern) { return MatchExists(pattern, false); }

bool PathMatchExists(const std::filesystem::path& pattern) { return MatchExists(pattern, true); }

bool WildcardMatch(std::string_view pattern, std::string_view name) { return MatchFrom(pattern, name); }

std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& folder, std::string_view name)
{
    if (name.empty() || name.find('/') != std::string_view::npos)
        return std::nullopt;
    std::error_code ec;
    std::filesystem::path exact = folder / std::string(name);
    if (std::filesystem::exists(exact, ec))
        return exact;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        bool same = entry.size() == name.size();
        for (std::size_t i = 0; same && i < entry.size(); ++i)
            same = Upper(entry[i]) == Upper(name[i]);
        if (same)
            return it->path();
    }
    return std::nullopt;
}

Locations DefaultLocations(const std::filesystem::path& executable, const EnvironmentLookup& environment)
{
    EnvironmentLookup env =
        environment ? environment
                    : EnvironmentLookup([](const char* name) { return static_cast<const char*>(std::getenv(name)); });
    Locations locations;
    if (const char* ini = env("VELDA_INI"); ini != nullptr && *ini != '\0')
        locations.settingsFile = ini;
    else
        locations.settingsFile =
            XdgFolder(env, "XDG_CONFIG_HOME", ".config") / "velda" / std::string(default_files::Settings);
    locations.defaultUserFolder = XdgFolder(env, "XDG_DATA_HOME", ".local/share") / "velda";
    if (const char* data = env("VELDA_DATA_DIR"); data != nullptr && *data != '\0') {
        locations.programFolder = data;
    } else {
        std::error_code ec;
        std::filesystem::path program = std::filesystem::weakly_canonical(executable, ec);
        if (ec)
            program = executable;
        locations.programFolder = (program.parent_path() / ".." / "share" / "velda").lexically_normal();
    }
    return locations;
}

std::optional<std::filesystem::path> FindCalculatorProgram(const EnvironmentLookup& environment)
{
    static constexpr const char* kCalculators[] = {"gnome-calculator", "kcalc",     "qalculate-qt", "qalculate-gtk",
                                                   "galculator",       "mate-calc", "xcalc"};
    const char* path = environment ? environment("PATH") : std::getenv("PATH");
    if (path == nullptr)
        return std::nullopt;
    std::vector<std::filesystem::path> folders;
    for (std::string_view rest = path; !rest.empty();) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        if (!folder.empty())
            folders.emplace_back(std::string(folder));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    for (const char* name : kCalculators)
        for (const std::filesystem::path& folder : folders) {
            const std::filesystem::path candidate = folder / name;
            std::error_code ec;
            const auto status = std::filesystem::status(candidate, ec);
            if (!ec && std::filesystem::is_regular_file(status) &&
                (status.permissions() & (std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec |
                                         std::filesystem::perms::others_exec)) != std::filesystem::perms::none)
                return candidate;
        }
    return std::nullopt;
}

}  // namespace velda::frontend
