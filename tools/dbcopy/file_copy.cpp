/*
 * Moves works files between folders as whole strings in memory, rewriting old-layout lines on the
 * way. The folder-wide copies give each file its final name at once through WriteAll. The copy of
 * a single works goes through StagedFiles instead: Stage writes under a stamped temporary name,
 * Commit renames, and Drop removes whatever was not renamed. SettleLeftovers later finishes or
 * deletes what an interrupted copy left behind, so it depends on the exact name format that
 * StagingName produces. Reading, writing, listing and renaming problems surface as CopyFailure.
 */
#include "file_copy.h"

#include "shell/file_door.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace velda::dbcopy {
namespace {

constexpr std::int32_t kFileNotFound = 53;
constexpr std::int32_t kFileAccess = 54;
constexpr std::int32_t kDiskFull = 57;
// A profile or results file is text of some megabytes: one far larger is no file of a works.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 30;

std::string Upper(std::string s)
{
    // The cast matters: toupper is undefined for negative values, which bytes above 127 give where
    // char is signed.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The part must already be in upper case, as only the file name is converted. It may stand
// anywhere in the name, so "a.inf.bak" counts as containing ".INF".
bool NameContains(const fs::path& file, const std::string& upperPart)
{
    return Upper(file.filename().string()).find(upperPart) != std::string::npos;
}

// A file that a program keeps for itself beside its databases and results, never a result:
// the temporary name of a save, a study or a copy that has not committed, a run lock,
// a save marker, the record of output files and SQLite's journals.
bool ProgramsOwnFile(const fs::path& file)
{
    const std::string name = Upper(file.filename().string());
    static const char* const suffixes[] = {".PART",    ".COPYING", ".LOCK", ".SAVE",
                                           ".OUTPUTS", "-JOURNAL", "-WAL",  "-SHM"};
    return std::any_of(std::begin(suffixes), std::end(suffixes), [&](const char* suffix) {
        const std::size_t n = std::char_traits<char>::length(suffix);
        // The name must be longer than the suffix, which also keeps the subtraction from wrapping
        // around: "001.flw.part" matches, a bare ".part" does not.
        return name.size() > n && name.compare(name.size() - n, n, suffix) == 0;
    });
}

// The ordinary, not hidden files of a folder, in name order.
std::vector<fs::path> FilesOf(const fs::path& folder)
{
    std::error_code ec;
    std::vector<fs::path> files;
    fs::directory_iterator it(folder, ec);
    if (ec)
        throw CopyFailure{76, "Cannot list the folder " + folder.string() + ": " + ec.message()};
    for (const fs::directory_entry& e : it) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file(ec) && !name.empty() && name.front() != '.')
            files.push_back(e.path());
    }
    // Directory iteration has no defined order; sorting makes the progress counts and the point of
    // a failure repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadAll(const fs::path& file)
{
    std::string why;
    // The reason text also selects the error number: exactly "does not exist." gives 53, and any
    // other reason gives 54. A change of wording in the reader would change the number reported
    // here.
    std::optional<std::string> content = frontend::ReadWholeFile(file, "a file of the works", kMaxFileBytes, why);
    if (!content)
        throw CopyFailure{why == "does not exist." ? kFileNotFound : kFileAccess,
                          "Cannot read " + file.string() + ": it " + why};
    return std::move(*content);
}

// Written beside the target and renamed over it, so that a failure leaves no half file.
void WriteAll(const fs::path& file, const std::string& content)
{
    frontend::NewFile out(file, "a file of the works");
    out << content;
    // A full disk and an exhausted quota both become 57; other failures to open, write or rename
    // become 54.
    if (!out.IsOpen() || !out.Commit())
        throw CopyFailure{out.error() == ENOSPC || out.error() == EDQUOT ? kDiskFull : kFileAccess,
                          "Cannot write " + file.string() + ": it " + out.why()};
}

// The upgraded content of a file: every line in the current layout when the first is in the old one.
std::string UpgradedContent(const std::string& content)
{
    // Without a line break firstEnd is npos, and substr then takes the whole content as the first
    // line.
    const std::size_t firstEnd = content.find('\n');
    std::string first = content.substr(0, firstEnd);
    if (!first.empty() && first.back() == '\r')
        first.pop_back();
    // The first line decides for the whole file; later lines are not tested one by one. Content in
    // the current layout is returned byte for byte, line endings included.
    if (content.empty() || !IsOldFormatLine(first))
        return content;
    std::string out;
    std::size_t start = 0;
    // Each line is rebuilt with "\r\n", even a last line that had no line break. A final line
    // break adds no extra blank line, because start then equals the size and the loop ends. Blank
    // lines within the file stay blank, since UpgradeLine leaves lines with fewer than three
    // commas alone.
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out += UpgradeLine(line) + "\r\n";
        start = end + 1;
    }
    return out;
}

// Each search starts just after the comma found before: "a,b,c,d" gives 1, 3, then 5. With fewer
// than three commas the result is npos.
std::size_t ThirdCommaPosition(const std::string& line)
{
    std::size_t pos = std::string::npos;
    for (int k = 0; k < 3; ++k) {
        pos = line.find(',', pos == std::string::npos ? 0 : pos + 1);
        if (pos == std::string::npos)
            return std::string::npos;
    }
    return pos;
}

}  // namespace

// Upgrading adds 22 commas, so a line with 4 to 25 of them ends up with 26 to 47 and is no longer
// taken for an old one.
bool IsOldFormatLine(const std::string& line) { return std::count(line.begin(), line.end(), ',') <= 25; }

std::string UpgradeLine(const std::string& line)
{
    const std::size_t third = ThirdCommaPosition(line);
    if (third == std::string::npos)
        return line;
    // The third comma is used twice, before and after the new field: "a,b,c,d" has it at 5, giving
    // "a,b,c," + "7" + ",d", which is "a,b,c,7,d" before the zeros are added.
    std::string out = line.substr(0, third + 1) + "7" + line.substr(third);
    for (int k = 0; k < 21; ++k)
        out += ",0";
    return out;
}

// An empty source still produces an empty target; the false result just tells the callers not to
// count it as copied.
bool CopyWithUpgrade(const fs::path& source, const fs::path& target)
{
    const std::string content = ReadAll(source);
    WriteAll(target, UpgradedContent(content));
    return !content.empty();
}

// Four random 32-bit words give eight digits each, lowest four bits first, so 0x1234ABCD becomes
// "dcba4321". The total of 32 lower-case digits must agree with stampDigits in SettleLeftovers, or
// committed files would no longer be recognised.
StagedFiles::StagedFiles()
{
    std::random_device device;
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < 4; ++i) {
        std::uint32_t word = device();
        for (int d = 0; d < 8; ++d, word >>= 4)
            stamp_ += digits[word & 0xF];
    }
}

fs::path StagedFiles::StagingName(const fs::path& file) const
{
    fs::path staging = file;
    // Appending with += adds no separator, so the staging file lies in the same folder as its
    // final name and the later rename stays within that folder.
    staging += "." + stamp_ + ".copying";
    return staging;
}

void StagedFiles::Stage(const fs::path& file, const std::string& content)
{
    const fs::path staging = StagingName(file);
    // Recorded before the file is opened, so that Drop also removes a file that was only partly
    // written. A file staged twice is listed twice; Commit accepts the second entry because the
    // staging name is gone and the final one exists.
    finals_.push_back(file);
    frontend::OwnNewFile out(staging, "a file of the works");
    if (!out.IsOpen())
        throw CopyFailure{kFileAccess, "Cannot write " + staging.string() + ": it " + out.why()};
    out << content;
    if (!out.Close())
        throw CopyFailure{kDiskFull, "Cannot write " + file.string() + ": it " + out.why()};
}

void StagedFiles::Commit()
{
    for (std::size_t i = 0; i < finals_.size(); ++i) {
        std::string why;
        bool named = frontend::RenameOwnFile(StagingName(finals_[i]), finals_[i], "a file of the works", why);
        // Another copy that settled this one's leftovers may have given it its name already.
        if (!named && frontend::KindAtName(StagingName(finals_[i])) == frontend::NameKind::Missing &&
            frontend::KindAtName(finals_[i]) == frontend::NameKind::Regular)
            named = true;
        if (!named) {
            // Entries already renamed are taken off the list, while the failed one and those after
            // it stay. If the third of five fails, i is 2 and three remain, so another Commit
            // resumes at the failed file and Drop leaves the two finished files alone.
            finals_.erase(finals_.begin(), finals_.begin() + static_cast<std::ptrdiff_t>(i));
            throw CopyFailure{kFileAccess, "Cannot give a file its name: " + why};
        }
    }
    finals_.clear();
}

// Touches staging names, not final ones. The destructor calls it as well, which does nothing after
// a complete Commit because the list is then empty.
void StagedFiles::Drop() noexcept
{
    for (const fs::path& file : finals_)
        frontend::RemoveOwnFile(StagingName(file));
    finals_.clear();
}

void StagedFiles::DropLeftovers(const fs::path& folder, const std::string& prefix) noexcept
{
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        // The prefix must be passed in upper case, while ".copying" (8 characters) is matched
        // exactly as StagingName writes it.
        if (name.size() > prefix.size() + 8 && Upper(name.substr(0, prefix.size())) == prefix &&
            name.compare(name.size() - 8, 8, ".copying") == 0 && e.is_regular_file(ec))
            frontend::RemoveOwnFile(e.path());
    }
}

void StagedFiles::SettleLeftovers(
    const fs::path& folder,
    const std::function<bool(const std::string& prefix, const std::string& stamp)>& committed) noexcept
{
    constexpr std::size_t suffix = 8;  // ".copying"
    constexpr std::size_t stampDigits = 32;
    const auto hex = [](const std::string& text) {
        return std::all_of(text.begin(), text.end(),
                           [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    };
    std::error_code ec;
    // Names are collected before anything is renamed or deleted, because changing a folder during
    // its iteration leaves it unspecified which entries are still seen.
    std::vector<fs::path> leftovers;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        std::error_code kind;
        if (name.size() > 3 + suffix && name.compare(name.size() - suffix, suffix, ".copying") == 0 &&
            hex(name.substr(0, 3)) && e.is_regular_file(kind))
            leftovers.push_back(e.path());
    }
    for (const fs::path& staging : leftovers) {
        const std::string name = staging.filename().string();
        // "<final>.<stamp>.copying"; a name without a stamp is no committed copy's.
        const std::size_t end = name.size() - suffix;
        // For "00A1.flw", a dot, 32 digits and ".copying" the size is 49 and end is 41: the dot is
        // at 8, the stamp fills 9 to 40, and the final name is the first 8 characters.
        const bool stamped = end > 3 + 1 + stampDigits && name[end - stampDigits - 1] == '.' &&
                             hex(name.substr(end - stampDigits, stampDigits));
        bool done = false;
        // A file without a well-formed stamp is deleted without asking the callback. Otherwise the
        // callback gets the prefix in upper case and the stamp as written; if it throws, the file
        // is kept, since deleting it could lose results of a committed copy.
        if (stamped) {
            try {
                done = committed(Upper(name.substr(0, 3)), name.substr(end - stampDigits, stampDigits));
            } catch (...) {
                continue;  // not known: left for a later copy
            }
        }
        std::string why;
        if (done)
            frontend::RenameOwnFile(staging, folder / name.substr(0, end - stampDigits - 1), "a file of the works",
                                    why);
        else
            frontend::RemoveOwnFile(staging);
    }
}

// weakly_canonical follows links and accepts a path whose end does not exist yet. If either path
// cannot be resolved, the comparison falls back to the text of both, which does not see through
// links.
bool SameFolder(const fs::path& a, const fs::path& b)
{
    std::error_code ea;
    std::error_code eb;
    const fs::path ra = fs::weakly_canonical(a, ea);
    const fs::path rb = fs::weakly_canonical(b, eb);
    if (ea || eb)
        return a.lexically_normal() == b.lexically_normal();
    return ra == rb;
}

std::string ResultFilePrefix(std::int32_t worksId)
{
    char buffer[16];
    // The mask keeps the low 12 bits, so there are exactly three digits: 10 gives "00A" and 4095
    // gives "FFF". They are upper case because CopyWorksResultFiles compares them with an
    // upper-cased name.
    std::snprintf(buffer, sizeof buffer, "%03X", static_cast<unsigned>(worksId) & 0xFFFu);
    return buffer;
}

void CopyInfluentFiles(const fs::path& sourceFolder, const fs::path& targetFolder, CopyUserInterface& ui)
{
    if (SameFolder(sourceFolder, targetFolder)) {
        ui.note("Influents are not being copied because the source and destination directories are the same",
                "Copying Result Files");
        return;
    }
    int counter = 1;
    for (const fs::path& file : FilesOf(sourceFolder)) {
        // The extension itself must be .inf in any case, unlike the looser match anywhere in the
        // name that CopyResultFiles uses.
        if (Upper(file.extension().string()) != ".INF")
            continue;
        if (CopyWithUpgrade(file, targetFolder / file.filename()))
            ui.influentsCopied(counter++);
    }
}

void CopyResultFiles(const fs::path& sourceFolder, const fs::path& targetFolder, CopyUserInterface& ui)
{
    if (SameFolder(sourceFolder, targetFolder)) {
        ui.note("Result files are not updated because the source and destination directories are the same",
                "Copying Result Files");
        return;
    }
    int counter = 1;
    for (const fs::path& file : FilesOf(sourceFolder)) {
        // The database files, their lock files and SQLite's journals beside them, and what a
        // save or a study left under a temporary name.
        if (NameContains(file, ".MDB") || NameContains(file, ".LDB") || ProgramsOwnFile(file))
            continue;
        const fs::path target = targetFolder / file.filename();
        // Profile and stream files go through the upgrade, and an empty one is written but not
        // counted. Other files are copied byte for byte and counted even when empty. Nothing is
        // staged here, so files copied before a failure stay in the target.
        if (NameContains(file, ".INF") || NameContains(file, ".FLW")) {
            if (!CopyWithUpgrade(file, target))
                continue;
        } else {
            WriteAll(target, ReadAll(file));
        }
        ui.filesCopied(counter++);
    }
}

void CopyWorksResultFiles(const fs::path& sourceFolder, const fs::path& targetFolder, std::int32_t oldId,
                          std::int32_t newId, CopyUserInterface& ui, StagedFiles& staged)
{
    const std::string oldPrefix = ResultFilePrefix(oldId);
    const std::string newPrefix = ResultFilePrefix(newId);
    int counter = 1;
    for (const fs::path& file : FilesOf(sourceFolder)) {
        const std::string name = file.filename().string();
        if (name.size() < 3 || Upper(name.substr(0, 3)) != oldPrefix || ProgramsOwnFile(file))
            continue;
        // Just the prefix changes: from works 10 to works 27, "00Ab.flw" becomes "01Bb.flw". That
        // is why source and target may be the same folder here.
        const fs::path target = targetFolder / (newPrefix + name.substr(3));
        // Compares full file paths, not folders: with the same folder and equal prefixes a file
        // would otherwise be copied onto itself.
        if (SameFolder(target, file))
            continue;
        const std::string content = ReadAll(file);
        // Only .FLW files are upgraded in this copy; an empty one is still staged but left out of
        // the count.
        const bool upgrade = NameContains(file, ".FLW");
        staged.Stage(target, upgrade ? UpgradedContent(content) : content);
        if (upgrade && content.empty())
            continue;
        ui.filesCopied(counter++);
    }
}

}  // namespace velda::dbcopy
