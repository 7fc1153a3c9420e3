#include "file_copy.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace velda::dbcopy {
namespace {

constexpr std::int32_t kFileNotFound = 53;
constexpr std::int32_t kFileAccess = 54;
constexpr std::int32_t kDiskFull = 57;

std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool NameContains(const fs::path& file, const std::string& upperPart)
{
    return Upper(file.filename().string()).find(upperPart) != std::string::npos;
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
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw CopyFailure{kFileNotFound, "Cannot read " + file.string()};
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad())
        throw CopyFailure{kFileAccess, "Cannot read " + file.string()};
    return s.str();
}

// Written beside the target and renamed over it, so that a failure leaves no half file.
void WriteAll(const fs::path& file, const std::string& content)
{
    fs::path partial = file;
    partial += ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out)
            throw CopyFailure{kFileAccess, "Cannot write " + file.string()};
        out << content;
        out.close();
        if (!out) {
            std::error_code ec;
            fs::remove(partial, ec);
            throw CopyFailure{kDiskFull, "Cannot write " + file.string()};
        }
    }
    std::error_code ec;
    fs::rename(partial, file, ec);
    if (ec) {
        fs::remove(partial, ec);
        throw CopyFailure{kFileAccess, "Cannot write " + file.string()};
    }
}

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

bool IsOldFormatLine(const std::string& line) { return std::count(line.begin(), line.end(), ',') <= 25; }

std::string UpgradeLine(const std::string& line)
{
    const std::size_t third = ThirdCommaPosition(line);
    if (third == std::string::npos)
        return line;
    std::string out = line.substr(0, third + 1) + "7" + line.substr(third);
    for (int k = 0; k < 21; ++k)
        out += ",0";
    return out;
}

bool CopyWithUpgrade(const fs::path& source, const fs::path& target)
{
    const std::string content = ReadAll(source);
    if (content.empty()) {
        WriteAll(target, content);
        return false;
    }
    const std::size_t firstEnd = content.find('\n');
    std::string first = content.substr(0, firstEnd);
    if (!first.empty() && first.back() == '\r')
        first.pop_back();
    if (!IsOldFormatLine(first)) {
        WriteAll(target, content);
        return true;
    }
    std::string out;
    std::size_t start = 0;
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
    WriteAll(target, out);
    return true;
}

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
        if (Upper(file.extension().string()) != ".INF")
            continue;
        if (CopyWithUpgrade(file, targetFolder / file.filename()))
            ui.filesCopied(counter++);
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
        // The database files, their lock files and SQLite's journals beside them.
        if (NameContains(file, ".MDB") || NameContains(file, ".LDB"))
            continue;
        const fs::path target = targetFolder / file.filename();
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
                          std::int32_t newId, CopyUserInterface& ui)
{
    const std::string oldPrefix = ResultFilePrefix(oldId);
    const std::string newPrefix = ResultFilePrefix(newId);
    int counter = 1;
    for (const fs::path& file : FilesOf(sourceFolder)) {
        const std::string name = file.filename().string();
        if (name.size() < 3 || Upper(name.substr(0, 3)) != oldPrefix)
            continue;
        const fs::path target = targetFolder / (newPrefix + name.substr(3));
        if (SameFolder(target, file))
            continue;
        if (NameContains(file, ".FLW")) {
            if (!CopyWithUpgrade(file, target))
                continue;
        } else {
            WriteAll(target, ReadAll(file));
        }
        ui.filesCopied(counter++);
    }
}

}  // namespace velda::dbcopy
