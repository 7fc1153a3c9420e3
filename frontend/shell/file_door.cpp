/*
 * Reads and writes files through raw descriptors, refuses folders, FIFOs, devices and sockets, and
 * words the reason to follow the file's name. Readers go through OpenForReading, which opens first
 * and then judges the descriptor; streams read on through BoundedFileBuffer, which throws at an
 * overlong line, and whole texts through ReadAtMost. Writers hand a descriptor to
 * OutputFileStream, which buffers the bytes and keeps its first failure for Close to report.
 * WriteOwnFile fills and closes a temporary file before it renames it onto the target.
 */
#include "shell/file_door.h"
#include "shell/file_door_detail.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velda::frontend {

using namespace door_detail;

namespace {

// Why an open failed, as the end of a sentence that names the file.
std::string OpenFailure(int error, std::string_view kind)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return "does not exist.";
    case ELOOP: return "is a link that leads round in a loop, not " + std::string(kind) + ".";
    case EMFILE:
    case ENFILE:
        return "cannot be opened: this program has as many files open as the system lets it (" + SystemText(error) +
               ").";
    default: return "cannot be opened: " + SystemText(error) + ".";
    }
}

NameKind KindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return NameKind::Regular;
    if (S_ISDIR(mode))
        return NameKind::Folder;
    if (S_ISLNK(mode))
        return NameKind::Link;
    if (S_ISFIFO(mode))
        return NameKind::Fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return NameKind::Device;
    if (S_ISSOCK(mode))
        return NameKind::Socket;
    return NameKind::Other;
}

std::string NotKind(NameKind kind, std::string_view wanted)
{
    return "is " + KindText(kind) + ", not " + std::string(wanted) + ".";
}

// Judges what an open descriptor is: "" for a regular file, else why it is refused.
std::string RefusalOfDescriptor(int fd, std::string_view kind, struct stat& st)
{
    // Asks the descriptor, not the name: the name could be handed to another file after the open,
    // the descriptor cannot. On a refusal fd stays open and the caller closes it.
    if (::fstat(fd, &st) != 0)
        return "cannot be opened: " + SystemText(errno) + ".";
    const NameKind what = KindOfMode(st.st_mode);
    return what == NameKind::Regular ? std::string() : NotKind(what, kind);
}

// write may take fewer bytes than asked, so the rest is offered again until none is left. On
// false, an unknown part of data may already be in the file.
bool WriteAll(int fd, const char* data, std::size_t size, int& error)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string WriteFailure(int error)
{
    if (error == EFBIG)
        return "cannot be written: it has reached the largest file size this program may write (" + SystemText(error) +
               ").";
    if (error == ENOSPC || error == EDQUOT)
        return "cannot be written: the disk that holds it is full (" + SystemText(error) + ").";
    return "cannot be written: " + SystemText(error) + ".";
}

}  // namespace

namespace door_detail {

std::string SystemText(int error) { return std::strerror(error); }

// Answers a descriptor the caller must close, with st filled from it, or -1 with the reason in
// why. Links are followed.
int OpenForReading(const std::filesystem::path& file, std::string_view kind, std::string& why, struct stat& st)
{
    // Without O_NONBLOCK the open of a FIFO nobody writes to would hang before its kind could be
    // judged; O_NOCTTY keeps a terminal from becoming the controlling one of this process.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Saved first, since the stat in KindThrough may overwrite errno.
        const int error = errno;
        // A socket cannot be opened at all (ENXIO): said as what it is, as a descriptor would show.
        const NameKind what = error == ENXIO || error == EOPNOTSUPP ? KindThrough(file) : NameKind::Regular;
        why = what != NameKind::Regular && what != NameKind::Missing ? NotKind(what, kind) : OpenFailure(error, kind);
        return -1;
    }
    why = RefusalOfDescriptor(fd, kind, st);
    if (why.empty()) {
        // Reads of the regular file from here on wait for the disk as reads should.
        if (const int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
            why = "cannot be opened: " + SystemText(errno) + ".";
    }
    if (!why.empty()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The mode a new file gets under the umask: with umask 022, 0666 becomes 0644. The mask is taken
// once, so a later change of it is not seen.
mode_t UsualMode()
{
    static const mode_t mask = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return static_cast<mode_t>(0666 & ~mask);
}

std::string MakeFailure(int error, const std::filesystem::path& folder)
{
    if (error == EMFILE || error == ENFILE)
        return "cannot be made: this program has as many files open as the system lets it (" + SystemText(error) + ").";
    if (error == ENOSPC || error == EDQUOT)
        return "cannot be made: the disk that holds it is full (" + SystemText(error) + ").";
    if (error == ENOENT)
        return "cannot be made: there is no folder " + folder.string() + ".";
    return "cannot be made in the folder " + folder.string() + ": " + SystemText(error) + ".";
}

std::filesystem::path FolderOf(const std::filesystem::path& file)
{
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace door_detail

std::string LineBoundText() { return "1 MiB"; }

// Judges the name itself: a link is answered as Link, whatever it leads to. error is written only
// when the look itself fails and is not cleared otherwise, so pass an empty one.
NameKind KindAtName(const std::filesystem::path& file, std::error_code* error)
{
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) {
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR)
            return NameKind::Missing;
        if (error != nullptr)
            *error = std::error_code(e, std::generic_category());
        return NameKind::Other;
    }
    return KindOfMode(st.st_mode);
}

// Like KindAtName, but follows links, so a link to a folder is a Folder and one that leads nowhere
// is Missing.
NameKind KindThrough(const std::filesystem::path& file, std::error_code* error)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR)
            return NameKind::Missing;
        if (error != nullptr)
            *error = std::error_code(e, std::generic_category());
        return e == ELOOP ? NameKind::Link : NameKind::Other;
    }
    return KindOfMode(st.st_mode);
}

std::string KindText(NameKind kind)
{
    switch (kind) {
    case NameKind::Missing: return "nothing";
    case NameKind::Regular: return "a regular file";
    case NameKind::Folder: return "a folder";
    case NameKind::Link: return "a symbolic link";
    case NameKind::Fifo: return "a FIFO (a named pipe)";
    case NameKind::Device: return "a device";
    case NameKind::Socket: return "a socket";
    case NameKind::Other: break;
    }
    return "no regular file";
}

// Empty when the name is free or holds a regular file, else a phrase ending in a full stop, which
// RenameOwnFile cuts off. A link is refused even when it leads to a regular file.
std::string OwnNameRefusal(const std::filesystem::path& file, std::string_view kind)
{
    std::error_code error;
    const NameKind what = KindAtName(file, &error);
    if (error)
        return "cannot be looked at: " + error.message() + ".";
    if (what == NameKind::Missing || what == NameKind::Regular)
        return {};
    return NotKind(what, kind);
}

// ---- reading ----

BoundedFileBuffer::~BoundedFileBuffer()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// Refills the buffer with one read and checks it against the line bound before the reader gets it.
// Bytes within the bound are still delivered; the failure follows at the next refill.
BoundedFileBuffer::int_type BoundedFileBuffer::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    // Thrown, the stream that reads turns bad: no reader takes the cut line for a line.
    if (pendingOverlong_) {
        overlong_ = true;
        throw std::ios_base::failure("a line is longer than " + LineBoundText());
    }
    ssize_t n = 0;
    do
        n = ::read(fd_, buffer_, sizeof buffer_);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        throw std::ios_base::failure("the file cannot be read: " + SystemText(errno));
    if (n == 0)
        return traits_type::eof();
    std::size_t delivered = static_cast<std::size_t>(n);
    // Counts bytes since the last line end, across refills. With a bound of 4, the text ab, LF,
    // cdefgh would be delivered up to f, 7 bytes, and g would set pendingOverlong_.
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        const char c = buffer_[i];
        // A CR also restarts the count, but only LF raises the line number, so CR LF counts as one
        // line; a line number of 0 means unknown and stays 0.
        if (c == '\n' || c == '\r') {
            sinceLineEnd_ = 0;
            if (c == '\n' && line_ != 0)
                ++line_;
        } else if (++sinceLineEnd_ > MaxLineBytes) {
            delivered = i;
            pendingOverlong_ = true;
            overlongLine_ = line_;
            break;
        }
    }
    offset_ += delivered;
    // The bound was reached exactly at the end of the previous refill, so there is nothing to
    // deliver first and the failure is due now.
    if (delivered == 0) {
        overlong_ = true;
        throw std::ios_base::failure("a line is longer than " + LineBoundText());
    }
    setg(buffer_, buffer_, buffer_ + delivered);
    return traits_type::to_int_type(*gptr());
}

BoundedFileBuffer::pos_type BoundedFileBuffer::seekoff(off_type off, std::ios_base::seekdir dir,
                                                       std::ios_base::openmode which)
{
    // offset_ stands at the end of the buffered bytes, so the unread ones are taken off: 100 with
    // 30 unread gives 70. Asking for the current place keeps the buffer.
    const auto here = static_cast<off_type>(offset_) - static_cast<off_type>(egptr() - gptr());
    if (dir == std::ios_base::cur && off == 0)
        return pos_type(here);
    if (dir == std::ios_base::cur)
        return seekpos(pos_type(here + off), which);
    if (dir == std::ios_base::beg)
        return seekpos(pos_type(off), which);
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    if (end < 0)
        return pos_type(off_type(-1));
    return seekpos(pos_type(static_cast<off_type>(end) + off), which);
}

BoundedFileBuffer::pos_type BoundedFileBuffer::seekpos(pos_type pos, std::ios_base::openmode)
{
    const auto to = static_cast<off_type>(pos);
    if (to < 0 || ::lseek(fd_, static_cast<off_t>(to), SEEK_SET) < 0)
        return pos_type(off_type(-1));
    setg(buffer_, buffer_, buffer_);
    offset_ = static_cast<std::uint64_t>(to);
    sinceLineEnd_ = 0;
    // Only the start of the file has a known line number; elsewhere 0 makes OverlongLineText say
    // "a line" without a number.
    line_ = to == 0 ? 1 : 0;
    pendingOverlong_ = overlong_ = false;
    overlongLine_ = 0;
    return pos;
}

// On failure the stream stays without a buffer and failed, with the reason in why_. On success the
// buffer owns the descriptor, and clear lifts the bad state of a stream without buffer.
RegularFileStream::RegularFileStream(const std::filesystem::path& file, std::string_view kind) : std::istream(nullptr)
{
    struct stat st {};
    const int fd = OpenForReading(file, kind, why_, st);
    if (fd < 0) {
        setstate(std::ios::failbit);
        return;
    }
    size_ = static_cast<std::uintmax_t>(st.st_size);
    buffer_ = std::make_unique<BoundedFileBuffer>(fd);
    rdbuf(buffer_.get());
    clear();
}

RegularFileStream::~RegularFileStream()
{
    // The stream base outlives the members, so it lets go of the buffer before that is freed.
    rdbuf(nullptr);
    buffer_.reset();  // closes the descriptor
}

std::string OverlongLineText(const std::istream& in)
{
    const auto* buffer = dynamic_cast<const BoundedFileBuffer*>(in.rdbuf());
    if (buffer == nullptr || !buffer->Overlong())
        return {};
    const std::string line =
        buffer->OverlongLine() != 0 ? "line " + std::to_string(buffer->OverlongLine()) : std::string("a line");
    return line + " is longer than the " + LineBoundText() + " a line may hold";
}

// Answers the line without its LF; a CR before it is kept. A last line without LF still gives
// true, and the next call then finds the stream at its end and gives false.
bool ReadBoundedLine(std::istream& in, std::string& line, std::size_t limit, bool& tooLong)
{
    line.clear();
    tooLong = false;
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr || !in.good())
        return false;
    // Reading the buffer directly bypasses the stream's own handling of exceptions, so the failure
    // underflow throws is caught here and turned into badbit.
    try {
        for (;;) {
            const int c = buffer->sbumpc();
            if (c == std::char_traits<char>::eof()) {
                in.setstate(line.empty() ? (std::ios::eofbit | std::ios::failbit) : std::ios::eofbit);
                return !line.empty();
            }
            if (c == '\n')
                return true;
            // Checked after the LF test, so a line of exactly limit bytes passes; the byte that
            // exceeds it is already consumed.
            if (line.size() >= limit) {
                tooLong = true;
                in.setstate(std::ios::failbit);
                return false;
            }
            line.push_back(static_cast<char>(c));
        }
    } catch (const std::ios_base::failure&) {
        const auto* bounded = dynamic_cast<const BoundedFileBuffer*>(buffer);
        tooLong = bounded != nullptr && bounded->Overlong();
        in.setstate(std::ios::badbit);
        return false;
    }
}

namespace {

// Reads from fd until its end or until text holds most bytes, whichever comes first; false
// (why said) on a read error. Both readers below bound what they take by it.
bool ReadAtMost(int fd, std::size_t most, std::string& text, std::string& why)
{
    std::array<char, 1 << 16> chunk{};
    while (text.size() < most) {
        const std::size_t want = std::min(chunk.size(), most - text.size());
        const ssize_t n = ::read(fd, chunk.data(), want);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = "cannot be read: " + SystemText(errno) + ".";
            return false;
        }
        if (n == 0)
            break;
        text.append(chunk.data(), static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadFileHead(const std::filesystem::path& file, std::string_view kind, std::size_t count,
                                        std::string& why)
{
    struct stat st {};
    const int fd = OpenForReading(file, kind, why, st);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    const bool read = ReadAtMost(fd, count, text, why);
    ::close(fd);
    return read ? std::optional<std::string>(std::move(text)) : std::nullopt;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string_view kind, std::uintmax_t limit,
                                         std::string& why)
{
    struct stat st {};
    const int fd = OpenForReading(file, kind, why, st);
    if (fd < 0)
        return std::nullopt;
    const std::string tooLong =
        "is longer than the " + std::to_string(limit) + " bytes that " + std::string(kind) + " may hold.";
    // Spares the reading of a file already too long. st_size alone is not enough: the file can
    // grow, and some regular files, as under /proc, report 0.
    if (static_cast<std::uintmax_t>(st.st_size) > limit) {
        ::close(fd);
        why = tooLong;
        return std::nullopt;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    // One byte past the bound tells a file that grew while it was read from one that fits.
    const std::size_t most = limit >= std::numeric_limits<std::size_t>::max() ? std::numeric_limits<std::size_t>::max()
                                                                              : static_cast<std::size_t>(limit) + 1;
    // With a limit of 10 at most 11 bytes are read; an eleventh proves the file too long.
    const bool read = ReadAtMost(fd, most, text, why);
    ::close(fd);
    if (!read)
        return std::nullopt;
    if (text.size() > limit) {
        why = tooLong;
        return std::nullopt;
    }
    return text;
}

// ---- writing ----

// The buffer of a file being written: holds what is written until it is written
// out, at a flush, when full, or (held) only when its owner writes it out.
class OutputFileStream::Buffer : public std::streambuf {
public:
    explicit Buffer(int fd) : fd_(fd), data_(1 << 16) { setp(data_.data(), data_.data() + data_.size()); }
    // Writes out what is held and empties the buffer. After one failure it refuses for good, since
    // part of the block may be in the file and writing it again would double that part.
    bool Drain()
    {
        if (error_ != 0)
            return false;
        const std::size_t held = static_cast<std::size_t>(pptr() - pbase());
        if (held > 0 && !WriteAll(fd_, pbase(), held, error_))
            return false;
        setp(data_.data(), data_.data() + data_.size());
        return true;
    }
    int error() const noexcept { return error_; }
    // Makes a flush succeed without writing; a full buffer is still written out through overflow.
    void Hold() noexcept { held_ = true; }
    // After Close, bytes written late meet fd -1 and fail, instead of reaching a descriptor number
    // that may by then serve another file.
    void Detach() noexcept { fd_ = -1; }

protected:
    int_type overflow(int_type c) override
    {
        if (!Drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return held_ || Drain() ? 0 : -1; }

private:
    int fd_;
    std::vector<char> data_;
    int error_ = 0;
    bool held_ = false;
};

OutputFileStream::OutputFileStream() : std::ostream(nullptr) { setstate(std::ios::badbit); }

OutputFileStream::~OutputFileStream()
{
    rdbuf(nullptr);
    // What is still held is written, but a failure here reaches nobody; an owner who needs to know
    // calls Close first.
    if (fd_ >= 0) {
        if (buffer_)
            buffer_->Drain();
        ::close(fd_);
    }
}

void OutputFileStream::Adopt(int fd)
{
    fd_ = fd;
    buffer_ = std::make_unique<Buffer>(fd);
    rdbuf(buffer_.get());
    clear();
}

// Keeps the first reason and its error, so a failing close does not hide the write that failed
// before it.
void OutputFileStream::Fail(std::string why, int error)
{
    if (why_.empty()) {
        why_ = std::move(why);
        error_ = error;
    }
    setstate(std::ios::badbit);
}

void OutputFileStream::HoldFlushes() noexcept
{
    if (buffer_)
        buffer_->Hold();
}

bool OutputFileStream::WriteOut()
{
    if (fd_ < 0)
        return false;
    if (!buffer_->Drain())
        Fail(WriteFailure(buffer_->error()), buffer_->error());
    return good();
}

// Closes even after a failed write, so the descriptor is not leaked, and answers false if any
// failure was recorded since the file was opened. A second call closes nothing and repeats the
// answer.
bool OutputFileStream::Close()
{
    if (fd_ < 0)
        return good() && why_.empty();
    WriteOut();
    // The buffer stays (a stream without one reads as failed), but writes nothing more.
    buffer_->Detach();
    // close can be the first to report a write error, on network file systems for one, so its
    // answer counts.
    if (::close(fd_) != 0)
        Fail(WriteFailure(errno), errno);
    fd_ = -1;
    if (!why_.empty())
        setstate(std::ios::badbit);
    return why_.empty();
}

bool OutputFileStream::SyncToDisk()
{
    // The buffer goes out first, since fsync reaches only what the system already holds.
    if (!WriteOut())
        return false;
    if (::fsync(fd_) != 0)
        Fail(WriteFailure(errno), errno);
    return good() && why_.empty();
}

OwnNewFile::OwnNewFile(const std::filesystem::path& file, std::string_view kind)
    : OwnNewFile(file, kind, [](const std::filesystem::path&) { return true; })
{
}

OwnNewFile::OwnNewFile(const std::filesystem::path& file, std::string_view kind,
                       const std::function<bool(const std::filesystem::path&)>& replaceable)
{
    // O_EXCL makes the file or fails, so nothing that already stands at the name, a link included,
    // is opened or written through.
    constexpr int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(file.c_str(), flags, 0666);
    // A regular file of that name is a leftover of the program's own: never written into, replaced.
    const bool regular = fd < 0 && errno == EEXIST && KindAtName(file) == NameKind::Regular;
    // Removed and made anew, not truncated, so another hard link to the old file keeps its
    // content. O_EXCL holds for the second open too.
    if (regular && replaceable(file) && ::unlink(file.c_str()) == 0)
        fd = ::open(file.c_str(), flags, 0666);
    if (fd < 0) {
        const int error = errno;
        std::string refused = error == EEXIST ? OwnNameRefusal(file, kind) : std::string();
        if (refused.empty() && regular)
            refused = "is a file the program did not write, not " + std::string(kind) + ": it is left as it is.";
        Fail(!refused.empty() ? refused : MakeFailure(error, FolderOf(file)), error);
        return;
    }
    Adopt(fd);
}

// Fills temporary, closes it, then renames it onto target, so a failure before the rename leaves
// target as it was. On false, why holds the reason and error, if given, the cause.
bool WriteOwnFile(const std::filesystem::path& target, const std::filesystem::path& temporary, std::string_view kind,
                  std::string_view text, std::string& why, int* error)
{
    int failed = 0;
    const auto fail = [&](std::string reason, int cause) {
        why = std::move(reason);
        if (error != nullptr)
            *error = cause;
        return false;
    };
    {
        OwnNewFile out(temporary, kind);
        if (out.IsOpen())
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out.IsOpen() || !out.Close()) {
            failed = out.error();
            if (out.IsOpen() || KindAtName(temporary) == NameKind::Regular)
                ::unlink(temporary.c_str());
            return fail("cannot be written: " + temporary.filename().string() + " " + out.why(), failed);
        }
    }
    // The name is the program's own: whatever else stands there is replaced, never written through.
    if (KindAtName(target) == NameKind::Folder) {
        ::unlink(temporary.c_str());
        return fail(NotKind(NameKind::Folder, kind), EISDIR);
    }
    // Both paths must lie on one file system, for rename cannot cross to another. Whoever opens
    // target meets either the old text or the new, not a half-written one.
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        failed = errno;
        ::unlink(temporary.c_str());
        return fail("cannot take its name: " + SystemText(failed) + ".", failed);
    }
    if (error != nullptr)
        *error = 0;
    return true;
}

// Adds to the end of a file, made if missing; O_NOFOLLOW refuses a link. With O_NONBLOCK a FIFO
// without a reader fails with ENXIO instead of hanging, and one with a reader is refused by the
// descriptor check.
AppendFile::AppendFile(const std::filesystem::path& file, std::string_view kind)
{
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        std::string refused = error == ELOOP || error == ENXIO ? OwnNameRefusal(file, kind) : std::string();
        Fail(!refused.empty() ? refused : MakeFailure(error, FolderOf(file)), error);
        return;
    }
    struct stat st {};
    if (std::string refused = RefusalOfDescriptor(fd, kind, st); !refused.empty()) {
        ::close(fd);
        Fail(std::move(refused), 0);
        return;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    Adopt(fd);
}

// Opens a file to read and write in place, made if missing and not emptied if present; the caller
// closes the descriptor. A refusal by kind after the open leaves error at 0, so test for -1.
int OpenOwnFileForUpdate(const std::filesystem::path& file, std::string_view kind, std::string& why, int& error)
{
    error = 0;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno;
        const std::string refused =
            error == ELOOP || error == EISDIR || error == ENXIO ? OwnNameRefusal(file, kind) : std::string();
        why = !refused.empty() ? refused : MakeFailure(error, FolderOf(file));
        return -1;
    }
    struct stat st {};
    why = RefusalOfDescriptor(fd, kind, st);
    if (!why.empty()) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

int OpenRegularForReading(const std::filesystem::path& file, std::string_view kind, std::string& why)
{
    struct stat st {};
    return OpenForReading(file, kind, why, st);
}

// ---- renaming and removing ----

void SyncPathToDisk(const std::filesystem::path& path, bool folder) noexcept
{
    // For a folder, fsync makes the names in it last, as after a rename. A failure is not
    // reported.
    const int fd = ::open(path.c_str(), folder ? (O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                               : (O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && (folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)))
        ::fsync(fd);
    ::close(fd);
}

// Renames only if file does not exist; the system tests and renames in one step, so another
// process cannot slip in between. A taken name gives EEXIST in error, and temporary stays.
bool TakeNameWithoutReplacing(const std::filesystem::path& temporary, const std::filesystem::path& file, int& error)
{
    error = 0;
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) {
        error = errno;
        return false;
    }
    // A file system without that rename: a hard link never replaces either.
    if (::link(temporary.c_str(), file.c_str()) != 0) {
        error = errno;
        return false;
    }
    ::unlink(temporary.c_str());
    return true;
}

// from must be a regular file, and to either free or a regular file, which the rename replaces.
// Here why names the files itself and ends without a full stop.
bool RenameOwnFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string_view kind,
                   std::string& why)
{
    std::error_code error;
    if (const NameKind what = KindAtName(from, &error); what != NameKind::Regular) {
        why = from.string() + (what == NameKind::Missing ? std::string(" is not there")
                                                         : " is " + KindText(what) + ", not " + std::string(kind));
        return false;
    }
    if (const std::string refused = OwnNameRefusal(to, kind); !refused.empty()) {
        why = to.string() + " " + refused.substr(0, refused.size() - 1) + ": " + from.filename().string() +
              " keeps its name";
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        why = from.filename().string() + " could not take the name " + to.string() + ": " + SystemText(errno);
        return false;
    }
    return true;
}

// A name that is already free counts as removed, also when it vanishes between the look and the
// unlink.
bool RemoveOwnFile(const std::filesystem::path& file, std::string_view kind, std::string& why)
{
    std::error_code error;
    const NameKind what = KindAtName(file, &error);
    if (what == NameKind::Missing)
        return true;
    if (what != NameKind::Regular) {
        why = error ? "cannot be looked at: " + error.message() + "." : NotKind(what, kind) + " It is left as it is.";
        return false;
    }
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
        why = "cannot be removed: " + SystemText(errno) + ".";
        return false;
    }
    return true;
}

// Building the texts may throw; that is answered as false, so noexcept holds. The reason is
// dropped.
bool RemoveOwnFile(const std::filesystem::path& file) noexcept
{
    try {
        std::string why;
        return RemoveOwnFile(file, "a file of the program's own", why);
    } catch (...) {
        return false;
    }
}

}  // namespace velda::frontend
