#include "units/framework/run_lock.h"

#include "shell/file_door.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velda::frontend {

std::filesystem::path RunLock::LockFileOf(const std::filesystem::path& database)
{
    std::filesystem::path file = database;
    file += ".lock";
    return file;
}

namespace {

// The lock of one run: one byte of the lock file.
struct flock RunByte(WorksId works, RunId run)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = (static_cast<off_t>(static_cast<std::uint16_t>(works)) << 16) | static_cast<std::uint16_t>(run);
    lock.l_len = 1;
    return lock;
}

// True when the path still names the file the descriptor has open: a release may have
// removed it between the open and the lock.
bool NamesTheOpenFile(int fd, const std::filesystem::path& file)
{
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::stat(file.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

}  // namespace

bool RunLock::Acquire(const std::filesystem::path& database, WorksId works, RunId run, std::string& why)
{
    if (Holds(database, works, run))
        return true;
    // The run held so far stays held until the new one is: a refusal loses nothing.
    const std::filesystem::path file = LockFileOf(database);
    // A release that finds no other lock on the file removes it, holding the whole file
    // while it does (Release): a lock taken on a file so removed is taken again on the
    // new one, and a refusal by that whole-file lock is tried again, so that no two
    // holders of one run ever hold it on two files. The whole-file lock lasts an unlink.
    constexpr int kTries = 2000;
    for (int attempt = 1;; ++attempt) {
        std::string refused;
        int openError = 0;
        const int fd = OpenOwnFileForUpdate(file, "a lock file", refused, openError);
        if (fd < 0) {
            // A folder that cannot be written is said as such: the run's results and its save need it too.
            if (openError == EACCES || openError == EPERM || openError == EROFS)
                why = "the folder " + file.parent_path().string() + " of the works database cannot be written (" +
                      std::strerror(openError) + "): the run's lock file " + file.filename().string() +
                      ", its results files and its save all go there";
            else
                why = "the lock file " + file.string() + " " + refused.substr(0, refused.size() - 1);
            return false;
        }
        // An open-file-description lock: it conflicts between descriptors of one
        // process too, and ends with the descriptor.
        struct flock lock = RunByte(works, run);
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) {
            if (!NamesTheOpenFile(fd, file)) {
                ::close(fd);
                if (attempt < kTries)
                    continue;
                why = "the lock file " + file.string() + " cannot be locked: it is removed as often as it is made";
                return false;
            }
            Release();
            fd_ = fd;
            works_ = works;
            run_ = run;
            database_ = database;
            return true;
        }
        const int error = errno;
        if (error == EAGAIN || error == EACCES) {
            struct flock holder = RunByte(works, run);
            const bool removing = ::fcntl(fd, F_OFD_GETLK, &holder) == 0 &&
                                  (holder.l_type == F_UNLCK || (holder.l_start == 0 && holder.l_len == 0));
            ::close(fd);
            if (removing && attempt < kTries) {
                ::usleep(500);
                continue;
            }
            why = "run " + std::to_string(run) + " of works " + std::to_string(works) +
                  " is being run by another program or session on this database";
            return false;
        }
        ::close(fd);
        why = "the lock file " + file.string() + " cannot be locked: " + std::strerror(error);
        return false;
    }
}

void RunLock::Release() noexcept
{
    if (fd_ >= 0) {
        // The lock file goes with the last lock on it: the whole file is taken only when
        // no other run holds a byte of it, and it is removed while so held. A file that
        // cannot be removed (a read-only folder) stays, which is harmless.
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        whole.l_start = 0;
        whole.l_len = 0;
        try {
            const std::filesystem::path file = LockFileOf(database_);
            if (::fcntl(fd_, F_OFD_SETLK, &whole) == 0 && NamesTheOpenFile(fd_, file))
                ::unlink(file.c_str());
        } catch (...) {
            // The path could not be formed: the file stays.
        }
        ::close(fd_);
    }
    fd_ = -1;
    works_ = 0;
    run_ = 0;
    database_.clear();
}

}  // namespace velda::frontend
