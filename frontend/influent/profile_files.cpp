/*
 * Writes, reads, validates and finds influent profile files. Writing checks all records before it
 * opens anything, then puts formatted lines into a new file that takes the target's name on
 * commit. Reading and validating share one loop over ProfileReader; the first keeps the records,
 * the second only the verdict and the kind. The search functions, one for plain names and one for
 * wildcards, go through the same folders in the same order and answer an empty path when nothing
 * fits.
 */
#include "influent/profile_files.h"

#include "influent/profile_format.h"
#include "shell/file_door.h"
#include "shell/user_interface.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <locale>
#include <vector>

namespace velda::frontend {

namespace {
constexpr const char* ProfileKind = "an influent profile";
}  // namespace
namespace {

constexpr MessageNumber ValidationFailed = 32277;
constexpr MessageNumber ReadFailed = 32278;
constexpr MessageNumber WriteFailed = 32279;

// Used for file extensions. The unsigned char parameter matters, since tolower is undefined for
// negative char values.
std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return s;
}

std::string TimeText(double hours)
{
    // Two decimals, so 1.5 gives "1.50". snprintf cuts a text too long for the buffer rather than
    // writing past it.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", hours);
    // A locale with a decimal comma still shows a point.
    for (char* p = buffer; *p != '\0'; ++p)
        if (*p == ',')
            *p = '.';
    return buffer;
}

void Status(const InfluentPorts& ports, const std::string& text)
{
    if (ports.ui != nullptr)
        ports.ui->setStatusText(text);
}

// The file in the folder whose name equals the wanted one, the extension
// compared without regard to case.
std::filesystem::path FindInFolder(const std::filesystem::path& folder, const std::filesystem::path& file)
{
    // The overloads taking an error code do not throw, so a folder that is missing or cannot be
    // read counts as one without a match.
    std::error_code ec;
    const std::filesystem::path exact = folder.empty() ? file : folder / file;
    // The exact name is tried first, so it wins over a file that differs only in the case of its
    // extension.
    if (std::filesystem::is_regular_file(exact, ec))
        return exact;
    const std::string stem = file.stem().string();
    const std::string extension = Lower(file.extension().string());
    if (extension.empty())
        return {};
    const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
    for (std::filesystem::directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path candidate = it->path().filename();
        // The stem must agree in case, the extension need not: "Plant.inf" finds "Plant.INF" but
        // not "plant.inf".
        if (candidate.stem().string() == stem && Lower(candidate.extension().string()) == extension &&
            it->is_regular_file(ec))
            return folder.empty() ? candidate : it->path();
    }
    return {};
}

// Reads the whole file through the reader; the message names the file and line.
bool ReadAll(std::istream& in, const std::filesystem::path& fileName, std::int16_t units,
             std::vector<InfluentRecord>* records, const InfluentPorts& ports, const std::string& statusPrefix,
             std::string& error)
{
    // Reading stops at the first error. Records before it have already been appended, so after
    // false the list may be partly filled and the caller must go by the result.
    ProfileReader reader(in, units, fileName.string());
    InfluentRecord record = BlankRecord(units);
    while (true) {
        // Each step starts from a blank record of the kind, so no value carries over from the
        // record before.
        InfluentRecord next = BlankRecord(units);
        const ProfileReader::Outcome outcome = reader.Next(next);
        if (outcome == ProfileReader::Outcome::End)
            return true;
        if (outcome == ProfileReader::Outcome::Error) {
            error = reader.error();
            return false;
        }
        record = next;
        Status(ports, statusPrefix + TimeText(record.Time) + " hours");
        if (records != nullptr)
            records->push_back(record);
    }
}

}  // namespace

bool WriteInfluentProfile(const InfluentPorts& ports, std::filesystem::path& fileName,
                          const std::vector<InfluentRecord>& records, std::int16_t units)
{
    // The caller's name is changed in place, so it learns the name really used, also when the
    // writing fails.
    fileName = ProfileFileNameFor(fileName, units);
    // Every return below goes through this, so the status text and the progress bar are reset on
    // failure as well as on success.
    auto finish = [&](bool ok) {
        Status(ports, "Ready");
        if (ports.ui != nullptr)
            ports.ui->setProgress(0);
        return ok;
    };
    // What is written must read back: times that rise, values that are finite singles.
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::string problem;
        // Times must rise strictly: 1.0 followed by 1.0 is refused. The first record has no
        // predecessor and needs only a finite time.
        if (!std::isfinite(records[i].Time) || (i > 0 && !(records[i].Time > records[i - 1].Time)))
            problem = "its time is not after the previous record's";
        InfluentRecord copy = records[i];
        for (ProfileColumn c : ProfileColumns(units))
            if (problem.empty() && !std::isfinite(*ProfileSlot(copy, c)))
                problem = "a value is not a finite number";
        if (!problem.empty()) {
            // Records are counted from 1 for the user, so index 2 is reported as record 3.
            ports.showMessage(WriteFailed, fileName.string() + ": record " + std::to_string(i + 1) +
                                               " cannot be written, " + problem + "; the file is left as it was");
            return finish(false);
        }
    }
    // Written under a fresh name beside it and renamed at the end, so a failure leaves the file as it was.
    NewFile out(fileName, ProfileKind);
    if (!out.IsOpen()) {
        ports.showMessage(WriteFailed, fileName.string() + ": the file " + out.why());
        return finish(false);
    }
    out.imbue(std::locale::classic());
    // Only some kinds carry their code as a first line; validation and ProfileKindOfFile look at
    // that line to learn the kind.
    if (KindInfo(units).headerLine)
        out << std::to_string(units) << "\r\n";
    const std::size_t count = records.size();
    for (std::size_t i = 0; i < count && out; ++i) {
        // The percentage counts the record about to be written: of 3 records they give 33, 67 and
        // 100. An empty list never enters the loop, so there is no division by zero.
        const int percent = static_cast<int>(std::nearbyint(static_cast<double>(i + 1) / count * 100.0));
        Status(ports, "Writing influent profile : " + std::to_string(percent) + "% complete");
        if (ports.ui != nullptr)
            ports.ui->setProgress(percent);
        out << FormatProfileLine(records[i], units) << "\r\n";
    }
    // The stream is tested before Commit is called, so after a failed write the shortened file
    // does not replace the old one.
    if (!out || !out.Commit()) {
        ports.showMessage(WriteFailed, fileName.string() + ": the profile could not be written completely" +
                                           (out.why().empty() ? std::string() : ": it " + out.why()));
        return finish(false);
    }
    return finish(true);
}

bool ReadInfluentProfile(const InfluentPorts& ports, const std::filesystem::path& fileName,
                         std::vector<InfluentRecord>& records, std::int16_t units)
{
    // Cleared before the file is opened, so a file that cannot be opened leaves an empty list and
    // not the caller's old records.
    records.clear();
    RegularFileStream in(fileName, ProfileKind);
    if (!in.IsOpen()) {
        ports.showMessage(ReadFailed, fileName.string() + ": the file " + in.why());
        Status(ports, "Ready");
        return false;
    }
    std::string error;
    const bool ok = ReadAll(in, fileName, units, &records, ports, "Reading influent profile : ", error);
    if (!ok)
        ports.showMessage(ReadFailed, error);
    Status(ports, "Ready");
    return ok;
}

// On entry units is the kind to assume when the file declares none; it takes the declared kind
// only if the whole file passes. With units 0 and a file declaring 3, the file is read as 3, and
// units becomes 3 on success but stays 0 on failure.
bool ValidateInfluentProfile(const InfluentPorts& ports, const std::filesystem::path& fileName, std::int16_t& units)
{
    RegularFileStream in(fileName, ProfileKind);
    if (!in.IsOpen()) {
        ports.showMessage(ValidationFailed, fileName.string() + ": the file " + in.why());
        return false;
    }
    std::string first;
    std::getline(in, first);
    std::int16_t kind = units;
    if (std::optional<std::int16_t> declared = DeclaredKind(first))
        kind = *declared;
    // Reading the first line of an empty file sets the fail state, in which seekg does nothing, so
    // the state is cleared first. The rewind lets the reader see the file from its first line.
    in.clear();
    in.seekg(0);
    std::string error;
    const bool ok = ReadAll(in, fileName, kind, nullptr, ports, "Validating influent profile : ", error);
    if (!ok)
        ports.showMessage(ValidationFailed, error);
    else
        units = kind;
    Status(ports, "Ready");
    return ok;
}

// The answer 0 also covers a file that cannot be opened or declares no kind, and no message is
// shown.
std::int16_t ProfileKindOfFile(const std::filesystem::path& fileName)
{
    RegularFileStream in(fileName, ProfileKind);
    if (!in.IsOpen())
        return 0;
    std::string first;
    std::getline(in, first);
    return DeclaredKind(first).value_or(std::int16_t{0});
}

std::filesystem::path LocateProfileFile(const std::filesystem::path& name, const std::filesystem::path& userFolder)
{
    // A name ending in a separator has a folder but no file name, so there is nothing to look for.
    if (name.empty() || name.filename().empty())
        return {};
    // A relative name is the works database's first (the user folder is its folder), so that
    // a start from any current folder reads the works' own profile.
    if (name.is_relative() && !userFolder.empty()) {
        // For "data/a.inf" the order is data/a.inf under the user folder, a.inf in the user
        // folder, data/a.inf from the current folder, then a.inf in the current folder. The first
        // hit ends the search.
        if (std::filesystem::path found = FindInFolder(userFolder / name.parent_path(), name.filename());
            !found.empty())
            return found;
        if (std::filesystem::path found = FindInFolder(userFolder, name.filename()); !found.empty())
            return found;
    }
    if (std::filesystem::path found = FindInFolder(name.parent_path(), name.filename()); !found.empty())
        return found;
    if (std::filesystem::path found = FindInFolder({}, name.filename()); !found.empty())
        return found;
    // This step serves absolute names, whose file may now lie in the user folder. A relative name
    // has already been looked for there.
    if (!userFolder.empty())
        return FindInFolder(userFolder, name.filename());
    return {};
}

namespace {
// "*" and "?" over a whole text, by backtracking to the last star.
bool WildcardMatch(const std::string& pattern, const std::string& text)
{
    // star is the place of the last "*" and resume the place in the text where the part after it
    // is being tried. For "a*b" on "aXbb", the star first takes nothing, then "X", then "Xb", and
    // the last "b" completes the match. Going back to an earlier star is not needed, as the last
    // one can take up any further text.
    std::size_t p = 0, t = 0, star = std::string::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (star != std::string::npos) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    // Stars left over at the end match an empty rest, so "a*" fits "a"; any other leftover
    // character means no match.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// The name against the pattern: the part before the last "." as it stands, the
// extension without regard to case.
bool NameMatches(const std::string& pattern, const std::string& name)
{
    // Both are split at their last dot: "*.inf" against "run.1.INF" compares "*" with "run.1" and
    // "inf" with "inf". A pattern without a dot is matched against the whole name, case included,
    // and a name without a dot never fits a pattern that has one.
    const std::size_t pd = pattern.rfind('.'), nd = name.rfind('.');
    if (pd == std::string::npos)
        return WildcardMatch(pattern, name);
    // A pattern like "*" before ".inf" may also swallow dots of the name's stem.
    const std::string pStem = pattern.substr(0, pd), pExt = Lower(pattern.substr(pd + 1));
    if (nd == std::string::npos)
        return false;
    return WildcardMatch(pStem, name.substr(0, nd)) && WildcardMatch(pExt, Lower(name.substr(nd + 1)));
}

std::filesystem::path FirstMatchInFolder(const std::filesystem::path& folder, const std::string& pattern)
{
    std::error_code ec;
    // An empty folder means the current one. The results then are bare file names, without a
    // leading "./".
    const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
    std::vector<std::filesystem::path> found;
    for (std::filesystem::directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec))
        if (NameMatches(pattern, it->path().filename().string()) && it->is_regular_file(ec))
            found.push_back(folder.empty() ? it->path().filename() : it->path());
    // The first by name, so that the answer does not follow the directory's order.
    return found.empty() ? std::filesystem::path() : *std::min_element(found.begin(), found.end());
}
}  // namespace

bool HasWildcards(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

std::filesystem::path LocateProfileFiles(const std::filesystem::path& pattern, const std::filesystem::path& userFolder)
{
    // A name without wildcards takes the plain search, which also tolerates another case in the
    // extension.
    if (!HasWildcards(pattern.filename().string()))
        return LocateProfileFile(pattern, userFolder);
    if (HasWildcards(pattern.parent_path().string()))
        return {};  // wildcards name files, not folders
    const std::string name = pattern.filename().string();
    if (pattern.is_relative() && !userFolder.empty()) {
        if (std::filesystem::path found = FirstMatchInFolder(userFolder / pattern.parent_path(), name); !found.empty())
            return found;
        if (std::filesystem::path found = FirstMatchInFolder(userFolder, name); !found.empty())
            return found;
    }
    if (std::filesystem::path found = FirstMatchInFolder(pattern.parent_path(), name); !found.empty())
        return found;
    if (std::filesystem::path found = FirstMatchInFolder({}, name); !found.empty())
        return found;
    // As in LocateProfileFile, this last step helps only absolute patterns, since relative ones
    // have tried the user folder above.
    if (!userFolder.empty())
        return FirstMatchInFolder(userFolder, name);
    return {};
}

std::string ProfileFileFilter(std::int16_t units)
{
    // Descriptions as the dialog shows them; each pattern in both cases, since
    // the file system tells them apart.
    struct Entry {
        const char* description;
        const char* extension;
    };
    static const Entry Inf{"Influent profiles (*.inf)", "inf"}, Bod{"BOD profiles (*.BOD)", "BOD"},
        Cod{"COD profiles (*.COD)", "COD"}, CodShort{"COD (*.COD)", "COD"}, Aox{"AOX (*.AOX)", "AOX"},
        AoxLong{"AOX profiles (*.AOX)", "AOX"}, Ind{"Industrial (*.IND)", "IND"},
        IndLong{"Industrial profiles (*.IND)", "IND"}, Food{"Food (*.food)", "food"}, Rai{"Rainfall (*.RAI)", "RAI"},
        Adm{"ADM profiles (*.ADM)", "ADM"}, Gas{"GAS profiles (*.GAS)", "GAS"},
        FoodLong{"FOOD profiles (*.FOOD)", "FOOD"};
    std::vector<Entry> entries;
    // The kind's own entry comes first in each list, ahead of the other kinds offered with it. An
    // unknown code gives an empty filter, without even the entry for all files.
    switch (units) {
    case 0: entries = {Inf, Bod, Cod, Aox, Ind, Food, Rai}; break;
    case 1: entries = {Bod, Inf, Cod, Aox, Ind, Food, Rai}; break;
    case 2: entries = {Cod, Inf, Bod, Aox, Ind, Food, Rai}; break;
    case 3: entries = {Rai, Inf, Bod, Cod, Aox, Ind}; break;
    case 10: entries = {AoxLong, Inf, Bod, CodShort, Food, Rai}; break;
    case 20: entries = {IndLong, Aox, Inf, Bod, CodShort, Food, Rai}; break;
    case 30: entries = {Adm}; break;
    case 40: entries = {Gas}; break;
    case 50: entries = {FoodLong}; break;
    default: return {};
    }
    std::string filter;
    for (const Entry& e : entries) {
        const std::string lower = Lower(e.extension);
        std::string upper = lower;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
        // Each entry adds a description and its patterns, separated by bars. Kind 30 gives "ADM
        // profiles (*.ADM)|*.adm *.ADM|All Files (*.*)|*". As both cases are derived here, the
        // case in which the table holds an extension makes no difference.
        filter += std::string(e.description) + "|*." + lower + " *." + upper + "|";
    }
    return filter + "All Files (*.*)|*";
}

}  // namespace velda::frontend
