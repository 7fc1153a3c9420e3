#include "shell/profile_file.h"

#include "shell/file_door.h"

#include <sstream>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace velda::frontend {

namespace {

std::string_view Trim(std::string_view text)
{
    const char* blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z')
            x = static_cast<unsigned char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<unsigned char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

struct Lines {
    std::vector<std::string> lines;
    // The file's own line end, kept when it is written again: CR LF, LF, or a lone CR
    // (a file from an old Macintosh editor, whose lines are lines too).
    const char* eol = "\n";
};

// The whole file, split at CR LF, LF and lone CR alike. Only a regular file is opened: a
// FIFO would wait for a writer that never comes, a device would never end. A line
// longer than the readers' bound is no settings line: the file is not read (fault says why).
bool ReadLines(const std::filesystem::path& file, Lines& out, std::string* fault = nullptr)
{
    RegularFileStream in(file, "a settings file");
    if (!in.IsOpen()) {
        if (fault != nullptr)
            *fault = in.why().substr(0, in.why().size() - 1);
        return false;
    }
    std::string line;
    bool endSeen = false;
    for (char c; in.get(c);) {
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        const char* eol = "\n";
        if (c == '\r') {
            eol = in.peek() == '\n' ? (in.get(), "\r\n") : "\r";
        }
        if (!endSeen)
            out.eol = eol;
        endSeen = true;
        out.lines.push_back(std::move(line));
        line.clear();
    }
    if (!line.empty())
        out.lines.push_back(std::move(line));
    if (fault != nullptr && in.Overlong())
        *fault = "holds on its line " + std::to_string(in.OverlongLine()) + " more than the " + LineBoundText() +
                 " a line may hold";
    // A read that broke off part way has not seen every key.
    return !in.bad();
}

// The section name of a "[name]" line, or nothing for other lines.
bool SectionOf(std::string_view line, std::string_view& name)
{
    std::string_view t = Trim(line);
    if (t.size() < 2 || t.front() != '[')
        return false;
    std::size_t close = t.find(']');
    if (close == std::string_view::npos)
        return false;
    name = Trim(t.substr(1, close - 1));
    return true;
}

// The key and value of a "key=value" line; comments and other lines give false.
bool KeyOf(std::string_view line, std::string_view& key, std::string_view& value)
{
    std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';')
        return false;
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    return true;
}

std::size_t Utf8Boundary(std::string_view text, std::size_t length)
{
    if (length >= text.size())
        return text.size();
    // Step back over continuation bytes so that no character is cut in two.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return length;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

bool ProfileFile::HasSection(std::string_view section) const
{
    Lines file;
    if (!ReadLines(file_, file))
        return false;
    for (const auto& line : file.lines) {
        std::string_view name;
        if (SectionOf(line, name) && EqualNoCase(name, section))
            return true;
    }
    return false;
}

bool ProfileFile::Exists() const
{
    std::error_code ec;
    return std::filesystem::is_regular_file(file_, ec);
}

std::string ProfileFile::NotAFileReason() const
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(file_, ec);
    if (ec || !fs::exists(link))
        return {};
    const fs::file_status status = fs::status(file_, ec);
    if (!fs::exists(status)) {
        const fs::path target = fs::read_symlink(file_, ec);
        return "is a link to " + (ec ? std::string("a file") : target.string()) + ", which is not there";
    }
    switch (status.type()) {
    case fs::file_type::regular: break;
    case fs::file_type::directory: return "is a folder";
    case fs::file_type::fifo: return "is a FIFO";
    case fs::file_type::socket: return "is a socket";
    default: return "is a device or other special file";
    }
    Lines lines;
    if (std::string fault; !ReadLines(file_, lines, &fault))
        return fault.empty() ? "cannot be read" : fault;
    return {};
}

std::string ProfileFile::GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                   std::size_t bufferSize) const
{
    std::string_view result = defaultValue;
    Lines file;
    std::string found;
    if (ReadLines(file_, file)) {
        bool inSection = false;
        bool haveValue = false;
        for (const auto& line : file.lines) {
            std::string_view name;
            if (SectionOf(line, name)) {
                // Only the first section of the name counts.
                if (inSection)
                    break;
                inSection = EqualNoCase(name, section);
                continue;
            }
            std::string_view k, v;
            if (inSection && KeyOf(line, k, v) && EqualNoCase(k, key)) {
                // A value in matching quotes is given without them.
                if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                    v = v.substr(1, v.size() - 2);
                found = std::string(v);
                haveValue = true;
                break;
            }
        }
        if (haveValue)
            result = found;
    }
    if (bufferSize == 0)
        return {};
    return std::string(result.substr(0, Utf8Boundary(result, bufferSize - 1)));
}

int ProfileFile::KeyLine(std::string_view section, std::string_view key) const
{
    Lines file;
    if (!ReadLines(file_, file))
        return 0;
    bool inSection = false;
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
        std::string_view name;
        if (SectionOf(file.lines[i], name)) {
            if (inSection)
                break;
            inSection = EqualNoCase(name, section);
            continue;
        }
        std::string_view k, v;
        if (inSection && KeyOf(file.lines[i], k, v) && EqualNoCase(k, key))
            return static_cast<int>(i + 1);
    }
    return 0;
}

bool ProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) || Trim(key).empty() ||
        key.find('=') != std::string_view::npos || section.find(']') != std::string_view::npos)
        return false;

    // A settings file reached through a symbolic link is written where the link
    // points, so the link stays a link.
    std::error_code ec;
    std::filesystem::path target = file_;
    const bool exists = std::filesystem::exists(std::filesystem::status(file_, ec));
    if (exists) {
        target = std::filesystem::canonical(file_, ec);
        if (ec || !std::filesystem::is_regular_file(target, ec))
            return false;
    } else if (std::filesystem::is_symlink(std::filesystem::symlink_status(file_, ec))) {
        // A dangling link: the file is made where it points.
        target = std::filesystem::read_symlink(file_, ec);
        if (ec)
            return false;
        if (target.is_relative())
            target = file_.parent_path() / target;
    }

    Lines file;
    // A file that is there but cannot be read is never replaced: the keys it
    // holds would be lost.
    if (!ReadLines(target, file) && exists)
        return false;
    std::string keyLine = std::string(Trim(key)) + "=" + std::string(value);

    bool inSection = false;
    std::ptrdiff_t lastOfSection = -1;  // the last non-blank line of the matching section
    bool sectionFound = false;
    bool written = false;
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
        std::string_view name;
        if (SectionOf(file.lines[i], name)) {
            if (inSection)
                break;
            inSection = EqualNoCase(name, section);
            if (inSection) {
                sectionFound = true;
                lastOfSection = static_cast<std::ptrdiff_t>(i);
            }
            continue;
        }
        if (!inSection)
            continue;
        std::string_view k, v;
        if (KeyOf(file.lines[i], k, v) && EqualNoCase(k, key)) {
            // Keep the key as the file spells it.
            file.lines[i] = std::string(k) + "=" + std::string(value);
            written = true;
            break;
        }
        if (!Trim(file.lines[i]).empty())
            lastOfSection = static_cast<std::ptrdiff_t>(i);
    }
    if (!written) {
        if (sectionFound) {
            file.lines.insert(file.lines.begin() + lastOfSection + 1, keyLine);
        } else {
            if (!file.lines.empty() && !Trim(file.lines.back()).empty())
                file.lines.emplace_back();
            file.lines.push_back("[" + std::string(Trim(section)) + "]");
            file.lines.push_back(keyLine);
        }
    }

    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ec);
    // The replacement keeps the mode of the file it replaces.
    NewFile out(target, "a settings file");
    for (const auto& line : file.lines)
        out << line << file.eol;
    if (!out.IsOpen() || !out.Commit())
        return false;
    return true;
}

}  // namespace velda::frontend
