#include "coupling/output_file_check.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <sys/stat.h>
#include <system_error>

namespace velda::frontend {

namespace {

namespace fs = std::filesystem;

bool Below(const fs::path& folder, const fs::path& path)
{
    auto f = folder.begin();
    auto p = path.begin();
    for (; f != folder.end(); ++f, ++p) {
        if (f->empty())
            continue;  // a trailing separator
        if (p == path.end() || *f != *p)
            return false;
    }
    return true;
}

bool EndsWith(const std::string& text, std::string_view end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The names the program and SQLite give their own files, whichever file they belong to.
bool OwnSuffix(const std::string& name)
{
    static const char* suffixes[] = {".part", ".lock", ".save", "-journal", "-wal", "-shm"};
    return std::any_of(std::begin(suffixes), std::end(suffixes), [&](const char* s) { return EndsWith(name, s); });
}

// "00102005.fl5": three hexadecimal digits of the works, two characters of the
// run, three hexadecimal digits of the unit or stream, and the file's kind.
bool ResultsFileForm(const std::string& name)
{
    const std::size_t dot = name.find('.');
    if (dot != 8 || dot + 1 >= name.size())
        return false;
    for (std::size_t i : {0, 1, 2, 5, 6, 7})
        if (!std::isxdigit(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// One file, whichever way it is named (".." and links resolved).
bool Same(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec))
        return fs::equivalent(a, b, ec) && !ec;
    const fs::path ca = fs::weakly_canonical(a, ec);
    if (ec)
        return false;
    const fs::path cb = fs::weakly_canonical(b, ec);
    return !ec && ca == cb;
}

fs::path Temporary(const fs::path& file)
{
    fs::path temporary = file;
    temporary += ".part";
    return temporary;
}

// What stands at the name itself (a link is not followed): empty when nothing does.
std::string KindProblem(const fs::path& file, const std::string& header, bool temporary)
{
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0)
        return {};
    const std::string what = temporary ? "its temporary name " + file.filename().string() + " " : std::string();
    if (S_ISLNK(st.st_mode))
        return what + "is a link: the output data file is written only as a file of its own.";
    if (S_ISDIR(st.st_mode))
        return temporary ? what + "names a folder." : "names a folder.";
    if (!S_ISREG(st.st_mode))
        return what + "is a special file (a FIFO, a device or a socket), not a regular file: it is not written.";
    if (!ReplaceableOutput(file, header))
        return temporary ? what + "is a file that this run did not write: it is not replaced."
                         : "is a file that this run did not write: it is not replaced. Name a new file, or "
                           "delete this one first.";
    return {};
}

}  // namespace

bool ReplaceableOutput(const fs::path& file, const std::string& header)
{
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0)
        return errno == ENOENT;
    if (!S_ISREG(st.st_mode) || st.st_nlink != 1 || header.empty())
        return false;
    std::ifstream in(file, std::ios::binary);
    std::string start(header.size(), '\0');
    return in.read(start.data(), static_cast<std::streamsize>(start.size())) && start == header;
}

std::string OutputFileProblem(const fs::path& file, const OutputFileRules& rules)
{
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    if (ec || absolute.filename().empty() || absolute.filename() == "." || absolute.filename() == "..")
        return "names a folder.";
    const fs::path folder = absolute.parent_path();
    if (!fs::is_directory(folder, ec))
        return "is in a folder that does not exist.";
    if (fs::is_directory(absolute, ec))
        return "names a folder.";
    const fs::path real = fs::canonical(folder, ec);
    if (ec)
        return "is in a folder that cannot be read.";
    const bool inside = std::any_of(rules.folders.begin(), rules.folders.end(), [&](const fs::path& allowed) {
        std::error_code e;
        const fs::path a = fs::canonical(allowed, e);
        return !e && Below(a, real);
    });
    if (!inside) {
        std::string where;
        for (const fs::path& allowed : rules.folders)
            where += (where.empty() ? "" : ", ") + allowed.string();
        return "is outside the folders an output data file may be written to (" + where +
               "): it is written only in the run's folder or a folder of the program's settings.";
    }
    for (const auto& [own, what] : rules.reserved) {
        if (Same(absolute, own))
            return "is " + what + ".";
        if (Same(Temporary(absolute), own))
            return "would be written under the name of " + what + " (" + own.filename().string() + ").";
    }
    const std::string name = absolute.filename().string();
    if (OwnSuffix(name) || ResultsFileForm(name))
        return "has the form of a name that the program gives its own files (results files, temporary files, "
               "locks, save markers, database journals): choose another name.";
    if (std::string problem = KindProblem(absolute, rules.ownHeader, false); !problem.empty())
        return problem;
    return KindProblem(Temporary(absolute), rules.ownHeader, true);
}

std::string HeaderCellProblem(const std::string& text)
{
    if (text.empty())
        return "is empty";
    for (unsigned char c : text)
        if (c <= ' ' || c == 0x7f || c == '\'' || c == '"')
            return "holds a blank, a quote or a control character";
    return {};
}

}  // namespace velda::frontend
