#include "run/sample_files.h"

#include "run/save_failure.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velda::frontend {

namespace {

namespace fs = std::filesystem;

fs::path TemporaryOf(const fs::path& file)
{
    fs::path temporary = file;
    temporary += ".part";
    return temporary;
}

// A new file at the temporary name: a regular file left there by a placement that
// was killed is made new; a link, a folder or anything else there is left alone.
int CreateTemporary(const fs::path& temporary)
{
    constexpr int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temporary.c_str(), flags, 0644);
    struct stat st {};
    if (fd < 0 && errno == EEXIST && ::lstat(temporary.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::unlink(temporary.c_str()) == 0)
        fd = ::open(temporary.c_str(), flags, 0644);
    return fd;
}

// Copies the source into the open file; the errno of the failed call, 0 when all was written.
int CopyInto(const fs::path& source, int fd, bool& unreadable)
{
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        unreadable = true;
        return errno;
    }
    char buffer[65536];
    int failure = 0;
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            unreadable = true;
            failure = errno;
            break;
        }
        if (got == 0)
            break;
        for (ssize_t done = 0; done < got && failure == 0;) {
            const ssize_t put = ::write(fd, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno != EINTR)
                failure = errno;
            else if (put > 0)
                done += put;
        }
        if (failure != 0)
            break;
    }
    ::close(in);
    // On the disk before it takes its name, so that the name never stands for less.
    if (failure == 0 && ::fsync(fd) != 0)
        failure = errno;
    return failure;
}

// The whole file takes its name unless a file has come to stand there meanwhile.
// False with errno set; EEXIST when the name is taken.
bool NameWithoutReplacing(const fs::path& temporary, const fs::path& file)
{
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without that rename: a hard link never replaces either.
    if (::link(temporary.c_str(), file.c_str()) != 0)
        return false;
    ::unlink(temporary.c_str());
    return true;
}

std::string SystemText(int error) { return error != 0 ? std::strerror(error) : std::string("no reason was given"); }

}  // namespace

std::vector<PackagedFile> PackagedSampleFiles(const fs::path& samples)
{
    std::vector<PackagedFile> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(samples)) {
        std::error_code ec;
        if (!entry.is_regular_file(ec))
            continue;
        const std::string name = entry.path().filename().string();
        files.push_back({entry.path(), name == "SAMPLE.MDB" ? std::string("sample.mdb") : name});
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return files;
}

std::string PlaceMissingFiles(const std::vector<PackagedFile>& files, const fs::path& folder,
                              const std::function<void(const std::string& name)>& placed)
{
    for (const PackagedFile& packaged : files) {
        const fs::path file = folder / packaged.name;
        struct stat st {};
        if (::lstat(file.c_str(), &st) == 0)
            continue;  // the user's now, whatever it holds
        const fs::path temporary = TemporaryOf(file);
        const int fd = CreateTemporary(temporary);
        if (fd < 0)
            return "the sample file " + packaged.name + " could not be written into the folder " + folder.string() +
                   ": its temporary name " + temporary.filename().string() + " cannot be made (" + SystemText(errno) +
                   ")";
        bool unreadable = false;
        int failure = CopyInto(packaged.source, fd, unreadable);
        if (::close(fd) != 0 && failure == 0)
            failure = errno;
        if (failure != 0) {
            // Why, while the cut file still shows it (its size at the limit, the disk full).
            const std::string cause = unreadable ? std::string() : FileWriteCause(temporary);
            std::error_code ec;
            fs::remove(temporary, ec);
            if (unreadable)
                return "the program's copy of the sample file " + packaged.source.string() + " cannot be read (" +
                       SystemText(failure) + ")";
            return "the sample file " + packaged.name + " could not be written into the folder " + folder.string() +
                   ": " + (cause.empty() ? SystemText(failure) : cause);
        }
        if (!NameWithoutReplacing(temporary, file)) {
            const int error = errno;
            std::error_code ec;
            fs::remove(temporary, ec);
            if (error == EEXIST)
                continue;  // put there meanwhile: that one stays
            return "the sample file " + packaged.name + " could not take its name in the folder " + folder.string() +
                   " (" + SystemText(error) + ")";
        }
        if (placed)
            placed(packaged.name);
    }
    return {};
}

}  // namespace velda::frontend
