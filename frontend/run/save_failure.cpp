/*
 * Turns a failed write into a sentence for the user, from the error codes when there are some and
 * from the state of the file system when there are not. DatabaseWriteCause takes SQLite's code and
 * the errno, fills in a missing errno through InferredWriteError and then tests the causes in a
 * fixed order, where the first match answers. FileWriteCause has no codes to go by and looks only
 * at the file's size and the room on its disk. Both look after the failure, so the answer
 * describes the state at the time of the call.
 */
#include "run/save_failure.h"

#include "shell/works_database.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace velda::frontend {

namespace {

// The file-size limit of this process in bytes; 0 when there is none.
std::uintmax_t FileSizeLimit()
{
    // A failed query counts as no limit, so callers need to test only for 0. The soft limit
    // (rlim_cur) is read because it is the one the system enforces on a write.
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 0;
    return static_cast<std::uintmax_t>(limit.rlim_cur);
}

std::string LimitText(std::uintmax_t limit)
{
    return "the file-size limit of this process (ulimit -f: " + std::to_string(limit) + " bytes)";
}

// access() asks with the process's real user and group, and it also answers false when the path
// does not exist.
bool Writable(const std::filesystem::path& path) { return ::access(path.c_str(), W_OK) == 0; }

std::string SystemText(int systemError)
{
    return systemError != 0 ? std::string(" (") + std::strerror(systemError) + ")" : std::string();
}

// The errno of a failed write when SQLite kept none: the file at the size
// limit of this process (what EFBIG means), or a disk with no room left.
int InferredWriteError(const std::filesystem::path& database)
{
    // The 65536 bytes are a margin: the write that failed did not enlarge the file, so its size is
    // still below the limit. With a limit of 1048576 bytes, a database of 983040 bytes or more
    // counts as at the limit; with a limit of 65536 or less, any size does.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(database, ec);
    if (const std::uintmax_t limit = FileSizeLimit(); !ec && limit > 0 && size + 65536 >= limit)
        return EFBIG;
    // The call clears ec when it succeeds, so a size that could not be read above does not spoil
    // this test. A bare file name has no parent path, hence ".".
    const std::filesystem::space_info space =
        std::filesystem::space(database.has_parent_path() ? database.parent_path() : ".", ec);
    if (!ec && space.available < 65536)
        return ENOSPC;
    // 0 keeps the errno unknown, and the caller goes on with SQLite's code alone.
    return 0;
}

}  // namespace

// The limit is tested before the disk, with the same margin of 65536 bytes as InferredWriteError.
// The text has no subject of its own ("it has reached ..."), so the caller puts the file's name in
// front.
std::string FileWriteCause(const std::filesystem::path& file)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (const std::uintmax_t limit = FileSizeLimit(); !ec && limit > 0 && size + 65536 >= limit)
        return "it has reached " + LimitText(limit);
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const std::filesystem::space_info space = std::filesystem::space(folder, ec);
    if (!ec && space.available < 65536)
        return "the disk that holds it is full";
    return {};
}

// The order of the tests matters, because several can hold for one failure: the causes that name
// something definite come first, and the plain "a write failed" comes after them. The check of the
// database's side files comes before any code is looked at, and only a finding that starts with
// "its " is used, since it continues the sentence about the database.
std::string DatabaseWriteCause(const std::filesystem::path& database, int code, int systemError,
                               const std::string& description)
{
    const std::filesystem::path folder = database.has_parent_path() ? database.parent_path() : ".";
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff is 10, SQLITE_IOERR.
    const int primary = code & 0xff;
    // A journal that became a folder or a FIFO after the open fails as "disk I/O error".
    if (const std::string side = WorksDatabaseFilesProblem(database); side.rfind("its ", 0) == 0)
        return "the works database " + database.string() + " cannot be written: " + side;
    // SQLite could not open its journal for want of a descriptor: no disk is full.
    if (systemError == EMFILE || systemError == ENFILE)
        return "the works database " + database.string() +
               " could not open its journal: this program has as many files open as the system lets it" +
               SystemText(systemError);
    // Only these two codes speak of a write that went wrong, so only they justify a guess from the
    // file's state. An errno that was passed in is kept as it is.
    if (systemError == 0 && (primary == SQLITE_IOERR || primary == SQLITE_FULL))
        systemError = InferredWriteError(database);
    if (primary == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT)
        return "the disk that holds the works database " + database.string() +
               " is full (or the database has reached the largest size it may have)";
    // With a limit in force the text gives its bytes; with none, the size was refused for another
    // reason and the system's own words stand in.
    if (systemError == EFBIG) {
        const std::uintmax_t limit = FileSizeLimit();
        return "the works database " + database.string() + " has reached the largest file size this program may write" +
               (limit > 0 ? ", " + LimitText(limit) : SystemText(systemError));
    }
    if (systemError == EROFS)
        return "the folder " + folder.string() + " of the works database is on a read-only file system";
    // These codes do not tell whether the folder or the file refused, so both are probed. The
    // folder comes first because a writable database still cannot be changed where its journal
    // cannot be made.
    if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || systemError == EACCES ||
        systemError == EPERM) {
        if (!Writable(folder))
            return "the folder " + folder.string() +
                   " of the works database cannot be written (the database needs to make its journal there)" +
                   SystemText(systemError);
        if (!Writable(database))
            return "the works database " + database.string() + " cannot be written (it is read-only)";
        // Both probes passed, yet the write was refused; without an errno the text falls back on
        // that of EACCES.
        return "the works database " + database.string() + " or its folder cannot be written" +
               SystemText(systemError != 0 ? systemError : EACCES);
    }
    // An errno that is still 0 here means the inference found nothing either, so SQLite's
    // description is the best detail left.
    if (primary == SQLITE_IOERR)
        return "a write to the works database " + database.string() + " failed" +
               (systemError != 0 ? SystemText(systemError) : " (" + description + ")");
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
        return "the works database " + database.string() + " is damaged (" + description + ")";
    return description;
}

}  // namespace velda::frontend
