// The door's new files: written whole, then put in place over their targets, and
// what a writer that ended before that leaves in the target's folder.

#include "shell/file_door.h"
#include "shell/file_door_detail.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velda::frontend {

using namespace door_detail;

namespace {

std::atomic<bool> unnamedNewFiles{true};

constexpr std::string_view TemporaryEnd = ".part";
constexpr std::size_t RandomLength = 6;
// What of the target's name a temporary name keeps: room is left for the rest of it.
constexpr std::size_t StemNameBytes = 200;
constexpr int Attempts = 100;

bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// This machine's name as a temporary name carries it: its first label, of letters, digits and '-'.
const std::string& HostLabel()
{
    static const std::string label = [] {
        std::array<char, 256> name{};
        std::string out;
        if (::gethostname(name.data(), name.size() - 1) == 0)
            for (const char* c = name.data(); *c != '\0' && *c != '.' && out.size() < 24; ++c)
                if (IsAsciiAlnum(*c) || *c == '-')
                    out.push_back(*c);
        return out.empty() ? std::string("host") : out;
    }();
    return label;
}

// "<name>.~<pid>@<host>~", which the random letters and ".part" follow: whose the file
// is, for a person who finds it; the lock, not the name, tells whether its writer lives.
std::string TemporaryStem(const std::filesystem::path& target)
{
    std::string name = target.filename().string();
    if (name.size() > StemNameBytes) {
        std::size_t cut = StemNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;  // never inside a character
        name.resize(cut);
    }
    return name + ".~" + std::to_string(::getpid()) + "@" + HostLabel() + "~";
}

std::string RandomLetters()
{
    static constexpr std::string_view letters = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    thread_local std::mt19937_64 draw{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
    std::string out(RandomLength, '0');
    for (char& c : out)
        c = letters[draw() % letters.size()];
    return out;
}

// Whether a file name is one that NewFile writes under: "<name>.~<pid>@<host>~<random>.part".
bool IsTemporaryName(std::string_view name)
{
    if (name.size() < TemporaryEnd.size() + RandomLength + 1 ||
        name.substr(name.size() - TemporaryEnd.size()) != TemporaryEnd)
        return false;
    name.remove_suffix(TemporaryEnd.size());
    const std::string_view random = name.substr(name.size() - RandomLength);
    if (!std::all_of(random.begin(), random.end(), IsAsciiAlnum))
        return false;
    name.remove_suffix(RandomLength);
    if (name.empty() || name.back() != '~')
        return false;
    name.remove_suffix(1);
    const std::size_t at = name.rfind('@');
    if (at == std::string_view::npos)
        return false;
    const std::string_view host = name.substr(at + 1);
    if (host.empty() || !std::all_of(host.begin(), host.end(), [](char c) { return IsAsciiAlnum(c) || c == '-'; }))
        return false;
    const std::size_t mark = name.rfind(".~", at);
    if (mark == std::string_view::npos || mark == 0 || mark + 2 >= at)
        return false;
    const std::string_view pid = name.substr(mark + 2, at - mark - 2);
    return std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Takes the lock a writer holds on its file until the file is put in place or
// removed; it goes with the writer however the writer ends. False when another
// holds it (EWOULDBLOCK), or the file system keeps no locks.
bool TakeWritersLock(int fd)
{
    int done = 0;
    do
        done = ::flock(fd, LOCK_EX | LOCK_NB);
    while (done != 0 && errno == EINTR);
    return done == 0;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the name still leads to the open file (nobody has removed it meanwhile).
bool StillNamed(int fd, const std::filesystem::path& name)
{
    struct stat opened {
    }, named{};
    return ::fstat(fd, &opened) == 0 && ::lstat(name.c_str(), &named) == 0 && SameFile(opened, named);
}

// The name through which an unnamed file is given a name.
std::string NameOfDescriptor(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Removes one such file when its writer has ended: a writer holds its lock from
// before its file has the name until the name is gone, so a free lock is a dead writer.
void RemoveIfAbandoned(const std::filesystem::path& file)
{
    struct stat named {};
    if (::lstat(file.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        return;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && SameFile(opened, named) && TakeWritersLock(fd) &&
        StillNamed(fd, file))
        ::unlink(file.c_str());
    ::close(fd);
}

// Each folder once a program: a folder that many files are written into is looked through once.
void ClearAbandonedNewFilesOnce(const std::filesystem::path& folder)
{
    static std::mutex guard;
    static std::set<std::string> cleared;
    std::error_code ec;
    std::filesystem::path key = std::filesystem::absolute(folder, ec);
    key = (ec ? folder : key).lexically_normal();
    {
        const std::lock_guard<std::mutex> hold(guard);
        if (!cleared.insert(key.string()).second)
            return;
    }
    ClearAbandonedNewFiles(folder);
}

}  // namespace

void MakeNewFilesUnnamed(bool unnamed) noexcept { unnamedNewFiles = unnamed; }

void ClearAbandonedNewFiles(const std::filesystem::path& folder)
{
    std::error_code ec;
    std::vector<std::filesystem::path> found;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (IsTemporaryName(it->path().filename().string()))
            found.push_back(it->path());
    for (const std::filesystem::path& file : found)
        RemoveIfAbandoned(file);
}

NewFile::NewFile(const std::filesystem::path& target, std::string_view kind) : target_(target), kind_(kind)
{
    const std::filesystem::path folder = FolderOf(target);
    ClearAbandonedNewFilesOnce(folder);
    if (unnamedNewFiles) {
        const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0 && ::access(NameOfDescriptor(fd).c_str(), F_OK) == 0) {
            unnamed_ = true;
            TakeWritersLock(fd);  // kept while it has a temporary name on its way to the target's
            Adopt(fd);
            return;
        }
        const int error = errno;
        if (fd >= 0)
            ::close(fd);  // no name could be given to it: made under one instead
        else if (error != EOPNOTSUPP && error != EISDIR && error != EINVAL) {
            Fail(MakeFailure(error, folder), error);
            return;
        }
    }
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        std::string pattern = (folder / (TemporaryStem(target) + "XXXXXX" + std::string(TemporaryEnd))).string();
        const int fd = ::mkostemps(pattern.data(), static_cast<int>(TemporaryEnd.size()), O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            Fail(MakeFailure(error, folder), error);
            return;
        }
        // Locked while it still has its name: a program clearing the folder may have
        // taken it between the two (it then removes it), and a new one is made.
        const bool locked = TakeWritersLock(fd);
        if ((locked || errno != EWOULDBLOCK) && StillNamed(fd, pattern)) {
            temporary_ = pattern;
            Adopt(fd);
            return;
        }
        ::close(fd);
    }
    Fail(MakeFailure(EEXIST, folder), EEXIST);
}

NewFile::~NewFile()
{
    if (!committed_)
        Discard();
}

void NewFile::SetMode(std::filesystem::perms mode) { mode_ = mode; }

void NewFile::Discard() noexcept
{
    Close();
    if (!temporary_.empty() && !committed_)
        ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool NewFile::TakeTargetName(int fd)
{
    auto failed = [this](int error) {
        Fail("cannot take its name: " + SystemText(error) + ".", error);
        return false;
    };
    if (unnamed_) {
        const std::string self = NameOfDescriptor(fd);
        // Where nothing stands at the target the whole file takes its name at once.
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            return failed(errno);
        // Else a temporary name of its own for as long as the rename takes, under the lock.
        for (int attempt = 0; attempt < Attempts && temporary_.empty(); ++attempt) {
            const std::filesystem::path name =
                FolderOf(target_) / (TemporaryStem(target_) + RandomLetters() + std::string(TemporaryEnd));
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
                temporary_ = name;
            else if (errno != EEXIST)
                return failed(errno);
        }
        if (temporary_.empty())
            return failed(EEXIST);
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        return failed(errno);
    return true;
}

bool NewFile::Commit()
{
    if (descriptor() < 0 || committed_)
        return false;
    mode_t mode = UsualMode();
    struct stat st {};
    if (mode_)
        mode = static_cast<mode_t>(*mode_);
    else if (::lstat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        mode = st.st_mode & 07777;  // a replacement keeps the mode of the file it replaces
    ::fchmod(descriptor(), mode);
    // A second descriptor keeps the file (and the writer's lock) while the first is
    // closed: a close tells of a write that failed late, before the file is put in place.
    const int kept = ::fcntl(descriptor(), F_DUPFD_CLOEXEC, 0);
    if (kept < 0) {
        Fail(MakeFailure(errno, FolderOf(target_)), errno);
        Discard();
        return false;
    }
    bool named = Close();
    if (named) {
        if (const std::string refused = OwnNameRefusal(target_, kind_); !refused.empty()) {
            Fail(refused + " It is left as it is.", 0);
            named = false;
        } else {
            named = TakeTargetName(kept);
        }
    }
    if (!named && !temporary_.empty())
        ::unlink(temporary_.c_str());  // while the lock is held: no other program's file
    ::close(kept);
    if (!named) {
        temporary_.clear();
        return false;
    }
    committed_ = true;
    temporary_.clear();
    return true;
}

bool WriteWholeFile(const std::filesystem::path& target, std::string_view kind, std::string_view text, std::string& why)
{
    NewFile out(target, kind);
    if (out.IsOpen())
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out.IsOpen() || !out.Commit()) {
        why = out.why();
        return false;
    }
    return true;
}

bool CopyRegularFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string_view kind,
                     std::string& why)
{
    const int in = OpenRegularForReading(from, kind, why);
    if (in < 0) {
        why = from.string() + " " + why;
        return false;
    }
    NewFile out(to, kind);
    std::array<char, 1 << 16> chunk{};
    while (out.IsOpen() && out.good()) {
        const ssize_t n = ::read(in, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = from.string() + " cannot be read: " + SystemText(errno) + ".";
            ::close(in);
            return false;
        }
        if (n == 0)
            break;
        out.write(chunk.data(), n);
    }
    ::close(in);
    if (!out.IsOpen() || !out.Commit()) {
        why = to.string() + " " + out.why();
        return false;
    }
    return true;
}

}  // namespace velda::frontend
