#pragma once
// The one door through which the program and its tools open, read, make, rename
// and remove every file: the files a person names, and the program's own beside
// a works database (its save marker, journal, lock, results files and their
// temporary names). A name is judged on what actually stands there, never on a
// look beforehand:
// - nothing is written through a link: a new file is made in its target's
//   folder without a name (or, where the file system cannot, exclusively by a
//   fresh name of its own) and renamed over the target when it is whole, so no
//   file that another name leads to is ever opened for writing, and a writer
//   killed on the way leaves nothing that the next one does not clear;
// - an open never waits: a FIFO would block until something writes into it;
// - only a regular file is taken: a FIFO, a device (a terminal, a stream of
//   zeros that never ends), a folder, a socket or a link loop is refused at
//   once, saying what it is;
// - what is read is bounded before it is read: a line (one bound for every
//   reader), a marker, a whole file, so that a file without line ends is never
//   taken into memory whole.
// scripts/check_file_door.py fails on a file opened anywhere else.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>

namespace velda::frontend {

// The longest line any reader of the program takes (bytes without the line end).
inline constexpr std::size_t MaxLineBytes = std::size_t{1} << 20;
// "1 MiB": the bound as a message gives it.
std::string LineBoundText();

// What stands at a name; a last link is not followed.
enum class NameKind { Missing, Regular, Folder, Link, Fifo, Device, Socket, Other };
NameKind KindAtName(const std::filesystem::path& file, std::error_code* error = nullptr);
// What stands at a name that links are followed to: a link to nothing reads as
// Missing, a link loop as Link (with ELOOP in `error`).
NameKind KindThrough(const std::filesystem::path& file, std::error_code* error = nullptr);
// "a folder", "a symbolic link", "a FIFO (a named pipe)", "a device", "a socket",
// "no regular file"; "nothing" for Missing and "a regular file" for Regular.
std::string KindText(NameKind kind);

// Why a name of the program's own (a file it makes, replaces and removes) cannot
// take one, as the end of a sentence that names it: "is a FIFO (a named pipe),
// not <kind>." or "is a symbolic link, not <kind>."; "" when nothing or a regular
// file stands there. A link is refused whatever it leads to.
std::string OwnNameRefusal(const std::filesystem::path& file, std::string_view kind);

// The buffer of a file open for reading, which refuses a line longer than
// MaxLineBytes: a read that would go past it fails (the stream reads as bad)
// instead of taking more into memory.
class BoundedFileBuffer : public std::streambuf {
public:
    explicit BoundedFileBuffer(int fd) noexcept : fd_(fd) {}
    ~BoundedFileBuffer() override;
    BoundedFileBuffer(const BoundedFileBuffer&) = delete;
    BoundedFileBuffer& operator=(const BoundedFileBuffer&) = delete;

    // The line (from 1) that was longer than the bound; 0 while none was met, or
    // when the reading began from a place sought in the file (its lines unknown).
    std::uint64_t OverlongLine() const noexcept { return overlongLine_; }
    bool Overlong() const noexcept { return overlong_; }

protected:
    int_type underflow() override;
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;

private:
    int fd_;
    char buffer_[8192];         // as much as a stream of the library holds: a reader follows a file that changes
    std::uint64_t offset_ = 0;  // the file offset at the end of the buffer
    std::uint64_t sinceLineEnd_ = 0;
    std::uint64_t line_ = 1;  // the line the buffer's end lies in; 0 when unknown
    bool pendingOverlong_ = false;
    bool overlong_ = false;
    std::uint64_t overlongLine_ = 0;
};

// A regular file open for reading from its start. Its lines are bounded by
// MaxLineBytes: a longer one makes the stream bad (Overlong then says so).
class RegularFileStream : public std::istream {
public:
    // `kind` names what the file should be ("a PFS project file"), for the reason it is refused.
    RegularFileStream(const std::filesystem::path& file, std::string_view kind);
    ~RegularFileStream() override;
    RegularFileStream(const RegularFileStream&) = delete;
    RegularFileStream& operator=(const RegularFileStream&) = delete;

    // Whether the file is open; else why() says why not.
    bool IsOpen() const noexcept { return buffer_ != nullptr; }
    // Why the name was not opened, as the end of a sentence that names it: "does not
    // exist.", "is a folder, not <kind>.", "is a FIFO (a named pipe), not <kind>.",
    // "is a device, not <kind>.", "is a socket, not <kind>.", "is a link that leads
    // round in a loop, not <kind>." or "cannot be opened: <reason>."; empty when it is open.
    const std::string& why() const noexcept { return why_; }
    // The file's size in bytes when it was opened.
    std::uintmax_t size() const noexcept { return size_; }
    // Whether reading stopped at a line longer than the bound, and that line's number.
    bool Overlong() const noexcept { return buffer_ != nullptr && buffer_->Overlong(); }
    std::uint64_t OverlongLine() const noexcept { return buffer_ != nullptr ? buffer_->OverlongLine() : 0; }

private:
    std::unique_ptr<BoundedFileBuffer> buffer_;
    std::string why_;
    std::uintmax_t size_ = 0;
};

// For a reader handed a plain stream: "line N is longer than the 1 MiB a line may
// hold" when the stream is a file of the door that stopped so; else "".
std::string OverlongLineText(const std::istream& in);

// Reads the next line (without its line end "\n") into `line`. False at the end
// of the file, and when the line is longer than `limit` bytes (`tooLong` then
// says so): a file of no line ends is never taken into memory whole.
bool ReadBoundedLine(std::istream& in, std::string& line, std::size_t limit, bool& tooLong);

// The whole of a regular file of at most `limit` bytes; none, with why (the end
// of a sentence that names the file), when it is no such file or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string_view kind, std::uintmax_t limit,
                                         std::string& why);
// The first `count` bytes of a regular file (fewer when it is shorter).
std::optional<std::string> ReadFileHead(const std::filesystem::path& file, std::string_view kind, std::size_t count,
                                        std::string& why);

// A file open for writing on a descriptor the door opened.
class OutputFileStream : public std::ostream {
public:
    OutputFileStream();
    ~OutputFileStream() override;
    OutputFileStream(const OutputFileStream&) = delete;
    OutputFileStream& operator=(const OutputFileStream&) = delete;

    bool IsOpen() const noexcept { return fd_ >= 0; }
    // Why the file was not opened or not written, as the end of a sentence that names it.
    const std::string& why() const noexcept { return why_; }
    // The errno of the failure that why() tells, 0 when none.
    int error() const noexcept { return error_; }
    // Writes out what is held; false (the stream failed, why() saying why) when that fails.
    bool WriteOut();
    // Writes out and closes; false when a write or the close failed.
    bool Close();
    // Writes out and waits until what was written is on the disk (fsync).
    bool SyncToDisk();
    // From now on a flush of the stream writes nothing out: what is written waits
    // for WriteOut (or a full buffer), so that many small flushes cost one write.
    void HoldFlushes() noexcept;

protected:
    void Adopt(int fd);
    void Fail(std::string why, int error);
    int descriptor() const noexcept { return fd_; }

private:
    class Buffer;
    std::unique_ptr<Buffer> buffer_;
    int fd_ = -1;
    std::string why_;
    int error_ = 0;
};

// A name of the program's own opened for writing from empty (a results file's
// temporary name): made exclusively, so that nothing another name leads to is
// written; a regular file that stands there (left by a program that ended
// unclean) is removed first, anything else refused (OwnNameRefusal).
class OwnNewFile : public OutputFileStream {
public:
    OwnNewFile(const std::filesystem::path& file, std::string_view kind);
    // Only a leftover that `replaceable` takes for the program's own is removed;
    // any other file there is left alone and the name refused.
    OwnNewFile(const std::filesystem::path& file, std::string_view kind,
               const std::function<bool(const std::filesystem::path&)>& replaceable);
};

// A file written whole and then put in place. Until Commit the target is as it
// was and nothing stands for it in its folder that a kill could leave behind: the
// file is made there without a name (where the file system can) and takes the
// target's name only when it is whole. Where the file system makes no unnamed
// file, it is made exclusively under a fresh name of its own
// ("<name>.~<pid>@<host>~<random>.part") and locked while it is written, so that
// a writer that ended unclean leaves a file the next writer in that folder knows
// and removes (ClearAbandonedNewFiles). Commit renames the file over the target,
// which must then be nothing or a regular file; a file not committed is removed.
class NewFile : public OutputFileStream {
public:
    NewFile(const std::filesystem::path& target, std::string_view kind);
    ~NewFile() override;
    // The name the file is written under until Commit; empty while it has none.
    const std::filesystem::path& temporary() const noexcept { return temporary_; }
    // The mode the file takes (else that of the file it replaces, or the usual one).
    void SetMode(std::filesystem::perms mode);
    // Writes out, closes and renames over the target; false with why() when it cannot.
    bool Commit();
    // Removes the temporary file; the target stays as it was.
    void Discard() noexcept;

private:
    bool TakeTargetName(int fd);

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::string kind_;
    std::optional<std::filesystem::perms> mode_;
    bool unnamed_ = false;
    bool committed_ = false;
};

// Removes from `folder` what a NewFile left under its temporary name when its
// writer ended before Commit (killed, or the machine stopped): only regular files
// of that name's pattern whose writer's lock is free. A file that a writer of
// this or another program is still writing is left alone, and so is anything
// that merely looks like one (a link, a folder, a file of another pattern).
// NewFile calls it for each folder it writes in, once a program.
void ClearAbandonedNewFiles(const std::filesystem::path& folder);

// For tests: whether NewFile makes its files unnamed where the file system can
// (the default), or always under a temporary name as where it cannot.
void MakeNewFilesUnnamed(bool unnamed) noexcept;

// Writes `text` as the whole of the file, through NewFile. False with why.
bool WriteWholeFile(const std::filesystem::path& target, std::string_view kind, std::string_view text,
                    std::string& why);

// Writes `text` as the whole of one of the program's own files: under its own
// temporary name (OwnNewFile, so that a leftover of a program that ended unclean
// is replaced, never written through), then renamed over the target, which is
// replaced whatever stands there (a link, a FIFO), never written through; only a
// folder is refused. False with why, the end of a sentence that names the target,
// and (when asked) the errno behind it, 0 when none.
bool WriteOwnFile(const std::filesystem::path& target, const std::filesystem::path& temporary, std::string_view kind,
                  std::string_view text, std::string& why, int* error = nullptr);

// A regular file opened for adding to its end (a log), made when missing; a
// link, FIFO or other special file is refused.
class AppendFile : public OutputFileStream {
public:
    AppendFile(const std::filesystem::path& file, std::string_view kind);
};

// A regular file opened for reading and writing without following a link and
// without waiting (a lock file); made when missing. -1 with why when refused.
int OpenOwnFileForUpdate(const std::filesystem::path& file, std::string_view kind, std::string& why, int& error);
// A regular file opened for reading (a descriptor that the caller closes); -1 with why.
int OpenRegularForReading(const std::filesystem::path& file, std::string_view kind, std::string& why);

// Waits until the file (a regular file, never waiting on anything else) or the
// folder is on the disk (fsync); nothing when it cannot be opened.
void SyncPathToDisk(const std::filesystem::path& path, bool folder) noexcept;

// Gives a file made under its own temporary name the name `file`, unless a file
// has come to stand there meanwhile (then false with EEXIST in error, the
// temporary file left for the caller). False with the errno in error otherwise.
bool TakeNameWithoutReplacing(const std::filesystem::path& temporary, const std::filesystem::path& file, int& error);

// Renames one of the program's own files: `from` must be a regular file, `to`
// nothing or a regular file (never a link, a folder, a FIFO). False with why (a
// sentence that names both), nothing renamed.
bool RenameOwnFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string_view kind,
                   std::string& why);
// Removes one of the program's own files: a regular file; nothing there is done
// already. Anything else stays as it is (false, with why: the end of a sentence
// that names the file, as every other why of the door but those said otherwise).
bool RemoveOwnFile(const std::filesystem::path& file, std::string_view kind, std::string& why);
bool RemoveOwnFile(const std::filesystem::path& file) noexcept;

// Copies a regular file into a new file at `to`, through NewFile. False with why,
// a sentence that names the file it is about.
bool CopyRegularFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string_view kind,
                     std::string& why);

}  // namespace velda::frontend
