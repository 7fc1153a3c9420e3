#pragma once
// Reading a file that another program or a person names: only a regular file is
// read. What stands at the name is judged on the descriptor that was opened, not
// on the name beforehand, and the open itself never waits: a FIFO would block
// the open until something writes into it, a device such as a terminal or a
// stream of zeros may never end, and a folder reads as nothing. Such a name is
// refused at once, saying what it is.

#include <cstddef>
#include <cstdint>
#include <ext/stdio_filebuf.h>
#include <filesystem>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

namespace velda::frontend {

// A regular file open for reading from its start.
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
    // "is a device, not <kind>.", "is a socket, not <kind>." or "cannot be opened:
    // <reason>."; empty when it is open.
    const std::string& why() const noexcept { return why_; }
    // The file's size in bytes when it was opened.
    std::uintmax_t size() const noexcept { return size_; }

private:
    std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> buffer_;
    std::string why_;
    std::uintmax_t size_ = 0;
};

// Reads the next line (without its line end "\n") into `line`. False at the end
// of the file, and when the line is longer than `limit` bytes (`tooLong` then
// says so): a file of no line ends is never taken into memory whole.
bool ReadBoundedLine(std::istream& in, std::string& line, std::size_t limit, bool& tooLong);

}  // namespace velda::frontend
