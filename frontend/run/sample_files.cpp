#include "run/sample_files.h"

#include "run/save_failure.h"
#include "shell/file_door.h"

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

// Copies the source into the new file, on the disk before it takes its name, so that
// the name never stands for less. "" when all was written, else why (`unreadable`
// when it is the source that could not be read).
std::string CopyInto(const fs::path& source, OwnNewFile& out, bool& unreadable)
{
    std::string why;
    const int in = OpenRegularForReading(source, "a sample file", why);
    if (in < 0) {
        unreadable = true;
        return why.substr(0, why.size() - 1);
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            unreadable = true;
            why = std::strerror(errno);
            break;
        }
        if (got == 0 || !out.write(buffer, got))
            break;
    }
    ::close(in);
    if (why.empty() && !out.SyncToDisk())
        why = out.why();
    return why;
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
        // A regular file left there by a placement that was killed is made new; a link,
        // a folder or anything else there is left alone.
        OwnNewFile out(temporary, "a sample file");
        if (!out.IsOpen())
            return "the sample file " + packaged.name + " could not be written into the folder " + folder.string() +
                   ": its temporary name " + temporary.filename().string() + " " +
                   out.why().substr(0, out.why().size() - 1);
        bool unreadable = false;
        std::string failure = CopyInto(packaged.source, out, unreadable);
        if (!out.Close() && failure.empty())
            failure = out.why();
        if (!failure.empty()) {
            // Why, while the cut file still shows it (its size at the limit, the disk full).
            const std::string cause = unreadable ? std::string() : FileWriteCause(temporary);
            RemoveOwnFile(temporary);
            if (unreadable)
                return "the program's copy of the sample file " + packaged.source.string() + " cannot be read (" +
                       failure + ")";
            return "the sample file " + packaged.name + " could not be written into the folder " + folder.string() +
                   ": " + (cause.empty() ? failure : cause);
        }
        if (int error = 0; !TakeNameWithoutReplacing(temporary, file, error)) {
            RemoveOwnFile(temporary);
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
