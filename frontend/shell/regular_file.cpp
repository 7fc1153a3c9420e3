/*
 * Opens a path, examines the descriptor it got, and only then puts a buffer over it that the
 * istream reads through; a refusal sets failbit and leaves the reason in why_. ReadBoundedLine
 * works on any istream: it takes bytes straight from the stream's buffer and reports through its
 * result, the stream's state and tooLong.
 */
#include "shell/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velda::frontend {

RegularFileStream::RegularFileStream(const std::filesystem::path& file, std::string_view kind) : std::istream(nullptr)
{
    const std::string notKind = ", not " + std::string(kind) + ".";
    // Not blocking: a FIFO opens at once (and is then refused) instead of waiting for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why_ = errno == ENOENT || errno == ENOTDIR ? std::string("does not exist.")
                                                   : "cannot be opened: " + std::string(std::strerror(errno)) + ".";
        setstate(std::ios::failbit);
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        why_ = "cannot be opened: " + std::string(std::strerror(errno)) + ".";
    else if (S_ISDIR(st.st_mode))
        why_ = "is a folder" + notKind;
    else if (S_ISFIFO(st.st_mode))
        why_ = "is a FIFO (a named pipe)" + notKind;
    else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        why_ = "is a device" + notKind;
    else if (S_ISSOCK(st.st_mode))
        why_ = "is a socket" + notKind;
    else if (!S_ISREG(st.st_mode))
        why_ = "is no regular file" + notKind;
    else if (const int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        why_ = "cannot be opened: " + std::string(std::strerror(errno)) + ".";
    // An empty why_ is what marks success, so a new check has to fill it to refuse. Until the
    // filebuf takes over, fd must be closed by hand.
    if (!why_.empty()) {
        ::close(fd);
        setstate(std::ios::failbit);
        return;
    }
    size_ = static_cast<std::uintmax_t>(st.st_size);
    buffer_ = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fd, std::ios::in | std::ios::binary);
    rdbuf(buffer_.get());
    clear();
}

RegularFileStream::~RegularFileStream()
{
    // The istream base outlives the members, so it lets go of the buffer before that is destroyed.
    rdbuf(nullptr);
    buffer_.reset();  // closes the descriptor
}

bool ReadBoundedLine(std::istream& in, std::string& line, std::size_t limit, bool& tooLong)
{
    line.clear();
    tooLong = false;
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr || !in.good())
        return false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // A last line without "\n" still counts: "ab" at the end returns true with eofbit, and
            // the next call returns false.
            in.setstate(line.empty() ? (std::ios::eofbit | std::ios::failbit) : std::ios::eofbit);
            return !line.empty();
        }
        if (c == '\n')
            return true;
        // Tested before adding, so with limit 3 "abc\n" passes while "abcd" stops at d, leaving
        // "abc" in line.
        if (line.size() >= limit) {
            tooLong = true;
            in.setstate(std::ios::failbit);
            return false;
        }
        line.push_back(static_cast<char>(c));
    }
}

}  // namespace velda::frontend
