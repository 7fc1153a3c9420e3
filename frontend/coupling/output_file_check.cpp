/*
 * Decides whether an output data file may be written at a given name, and keeps the record by
 * which an earlier output is known again. OutputFileProblem tests the folder, the reserved files
 * and the name's form first, then looks at what stands at the name and at its temporary name. That
 * look ends in ReplaceableOutput, which wants both the header and a matching line of the record,
 * so a file has to go through RecordOutput before a later check lets it be replaced. Nothing is
 * kept in memory between calls: the record is read from disk wherever it is needed.
 */
#include "coupling/output_file_check.h"

#include "shell/file_door.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>
#include <sstream>
#include <vector>
#include <sys/stat.h>
#include <system_error>

namespace velda::frontend {

namespace {

namespace fs = std::filesystem;

// Goes component by component, since a text prefix would take /data/run2 for a folder below
// /data/run. The folder itself counts as below. Links and ".." are not resolved here, so both
// paths have to come in canonical form, as the caller gives them.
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
    // The size test comes first: without it the unsigned subtraction would wrap for a text shorter
    // than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The names the program and SQLite give their own files, whichever file they belong to.
bool OwnSuffix(const std::string& name)
{
    static const char* suffixes[] = {".part", ".lock", ".save", "-journal", "-wal", "-shm"};
    return std::any_of(std::begin(suffixes), std::end(suffixes), [&](const char* s) { return EndsWith(name, s); });
}

// "00102005.fl5": three hexadecimal digits of the works, two characters of the
// run (four hexadecimal digits from run 256: "0010100005.fl5"), three
// hexadecimal digits of the unit or stream, and the file's kind.
bool ResultsFileForm(const std::string& name)
{
    const std::size_t dot = name.find('.');
    if ((dot != 8 && dot != 10) || dot + 1 >= name.size())
        return false;
    // Characters 3 and 4 are free only in the short form: "001zz005.fl5" matches, while
    // "001zz00005.fl5" does not, as its run must be hexadecimal.
    for (std::size_t i = 0; i < dot; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i])) && (dot != 8 || (i != 3 && i != 4)))
            return false;
    return true;
}

// One file, whichever way it is named (".." and links resolved).
bool Same(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    // Files that both exist are compared by identity, which catches a second hard link too. When
    // one does not exist yet, only the resolved paths can be compared.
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

// One line of the record: "device inode size seconds nanoseconds path", the size -1 for a
// temporary file (its identity alone).
struct RecordLine {
    unsigned long long device = 0, inode = 0;
    long long size = -1, seconds = 0, nanoseconds = 0;
    std::string path;
    bool Holds(const struct stat& st) const
    {
        if (device != static_cast<unsigned long long>(st.st_dev) || inode != static_cast<unsigned long long>(st.st_ino))
            return false;
        // Size -1 accepts the file at whatever length and time it has reached. A line with size
        // 512 holds only while the file is 512 bytes long and both parts of its change time are
        // the same.
        return size < 0 || (size == static_cast<long long>(st.st_size) && seconds == st.st_mtim.tv_sec &&
                            nanoseconds == st.st_mtim.tv_nsec);
    }
};

std::vector<RecordLine> ReadRecord(const fs::path& record)
{
    std::vector<RecordLine> lines;
    // What is no regular file at the record's name holds no record (a FIFO is not waited on).
    RegularFileStream in(record, "a record of output data files");
    bool tooLong = false;
    for (std::string text; ReadBoundedLine(in, text, 1 << 16, tooLong);) {
        std::istringstream fields(text);
        RecordLine line;
        if (fields >> line.device >> line.inode >> line.size >> line.seconds >> line.nanoseconds) {
            // Takes just the one blank after the nanoseconds, so the rest of the line, blanks
            // included, is the path.
            fields.get();
            std::getline(fields, line.path);
            if (!line.path.empty())
                lines.push_back(line);
        }
    }
    return lines;
}

// The name a file is recorded under: its folder resolved, its own name as it stands.
std::string RecordName(const fs::path& file)
{
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    const fs::path folder = fs::weakly_canonical(absolute.parent_path(), ec);
    // The last component is never resolved, as a link there would otherwise be recorded as the
    // file it leads to. When the folder cannot be resolved, the absolute path serves as it is.
    return (ec ? absolute : folder / absolute.filename()).string();
}

// What stands at the name itself (a link is not followed): empty when nothing does.
std::string KindProblem(const fs::path& file, const std::string& header, const fs::path& record, bool temporary)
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
    if (!ReplaceableOutput(file, header, record))
        return temporary ? what + "is a file that this run did not write: it is not replaced."
                         : "is a file that this run did not write: it is not replaced. Name a new file, or "
                           "delete this one first.";
    return {};
}

}  // namespace

fs::path OutputRecordOf(const fs::path& database)
{
    fs::path record = database;
    record += ".outputs";
    return record;
}

// Rewrites the record as a whole: reads it, drops the lines that no longer hold, adds the file's
// line and writes the text back through "<record>.part". With an empty record path, or no regular
// file at the name, it returns false and leaves why and error untouched.
bool RecordOutput(const fs::path& record, const fs::path& file, bool temporary, std::string* why, int* error)
{
    struct stat st {};
    if (record.empty() || ::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const std::string name = RecordName(file);
    std::vector<RecordLine> lines = ReadRecord(record);
    // A file renamed away or deleted since no longer counts; nor does an earlier line of this name.
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [&](const RecordLine& line) {
                                   struct stat now {};
                                   return line.path == name || ::lstat(line.path.c_str(), &now) != 0 ||
                                          !line.Holds(now);
                               }),
                lines.end());
    RecordLine own;
    own.device = static_cast<unsigned long long>(st.st_dev);
    own.inode = static_cast<unsigned long long>(st.st_ino);
    if (!temporary) {
        own.size = static_cast<long long>(st.st_size);
        own.seconds = st.st_mtim.tv_sec;
        own.nanoseconds = st.st_mtim.tv_nsec;
    }
    own.path = name;
    lines.push_back(own);
    fs::path part = record;
    part += ".part";
    std::ostringstream text;
    for (const RecordLine& line : lines)
        text << line.device << ' ' << line.inode << ' ' << line.size << ' ' << line.seconds << ' ' << line.nanoseconds
             << ' ' << line.path << '\n';
    std::string failed;
    if (WriteOwnFile(record, part, "a record of output data files", text.str(), failed, error))
        return true;
    if (why != nullptr)
        *why = "the record of output data files " + record.string() + " " + failed;
    return false;
}

bool RecordedOutput(const fs::path& record, const fs::path& file)
{
    struct stat st {};
    if (record.empty() || ::lstat(file.c_str(), &st) != 0)
        return false;
    const std::string name = RecordName(file);
    const std::vector<RecordLine> lines = ReadRecord(record);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const RecordLine& line) { return line.path == name && line.Holds(st); });
}

bool ReplaceableOutput(const fs::path& file, const std::string& header, const fs::path& record)
{
    struct stat st {};
    // Only a name where nothing stands counts as free; another failure of lstat, such as a folder
    // that may not be searched, is a no.
    if (::lstat(file.c_str(), &st) != 0)
        return errno == ENOENT;
    // A second hard link would mean that the contents also belong to another name. An empty header
    // is refused because every file begins with it.
    if (!S_ISREG(st.st_mode) || st.st_nlink != 1 || header.empty())
        return false;
    std::string why;
    const std::optional<std::string> start = ReadFileHead(file, "an output data file", header.size(), why);
    // The header alone can be copied: the record tells this program's own file.
    return start && *start == header && RecordedOutput(record, file);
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
    // Follows links, so a link to a folder ends here; a link to anything else is met by
    // KindProblem, which does not follow it.
    if (fs::is_directory(absolute, ec))
        return "names a folder.";
    const fs::path real = fs::canonical(folder, ec);
    if (ec)
        return "is in a folder that cannot be read.";
    // An allowed folder that cannot be resolved admits nothing. Both sides are canonical, so a
    // link inside the run's folder that leads out of it does not pass.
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
        // With a reserved file "a.part", the name "a" is refused as well, because its temporary
        // name would be that file.
        if (Same(Temporary(absolute), own))
            return "would be written under the name of " + what + " (" + own.filename().string() + ").";
    }
    const std::string name = absolute.filename().string();
    if (OwnSuffix(name) || ResultsFileForm(name))
        return "has the form of a name that the program gives its own files (results files, temporary files, "
               "locks, save markers, database journals): choose another name.";
    if (std::string problem = KindProblem(absolute, rules.ownHeader, rules.record, false); !problem.empty())
        return problem;
    // A temporary file left by an earlier run passes only if it begins with the header and the
    // record has its identity.
    return KindProblem(Temporary(absolute), rules.ownHeader, rules.record, true);
}

std::string HeaderCellProblem(const std::string& text)
{
    if (text.empty())
        return "is empty";
    // Read as unsigned char, so the bytes of UTF-8 letters (0x80 and up) lie above the blank and
    // pass; as signed values they would be negative and refused.
    for (unsigned char c : text)
        if (c <= ' ' || c == 0x7f || c == '\'' || c == '"')
            return "holds a blank, a quote or a control character";
    return {};
}

}  // namespace velda::frontend
