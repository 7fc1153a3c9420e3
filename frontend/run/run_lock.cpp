#include "run/run_lock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace velda::frontend {

std::filesystem::path RunLock::LockFileOf(const std::filesystem::path& database)
{
    std::filesystem::path file = database;
    file += ".lock";
    return file;
}

bool RunLock::Acquire(const std::filesystem::path& database, WorksId works, RunId run, std::string& why)
{
    if (Holds(database, works, run))
        return true;
    // The run held so far stays held until the new one is: a refusal loses nothing.
    const std::filesystem::path file = LockFileOf(database);
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "the lock file " + file.string() + " cannot be opened: " + std::strerror(errno);
        return false;
    }
    // An open-file-description lock: it conflicts between descriptors of one
    // process too, and ends with the descriptor.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = (static_cast<off_t>(static_cast<std::uint16_t>(works)) << 16) | static_cast<std::uint16_t>(run);
    lock.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        const int error = errno;
        ::close(fd);
        why = error == EAGAIN || error == EACCES
                  ? "run " + std::to_string(run) + " of works " + std::to_string(works) +
                        " is being run by another program or session on this database"
                  : "the lock file " + file.string() + " cannot be locked: " + std::strerror(error);
        return false;
    }
    Release();
    fd_ = fd;
    works_ = works;
    run_ = run;
    database_ = database;
    return true;
}

void RunLock::Release() noexcept
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    works_ = 0;
    run_ = 0;
    database_.clear();
}

}  // namespace velda::frontend
