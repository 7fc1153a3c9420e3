#pragma once
// A small reader and writer of settings files in the profile format
// ("[section]" lines and "key=value" lines), with the semantics of the Windows
// profile functions: sections and keys are matched without regard to case, a
// missing file, section or key yields the default, a value is trimmed of blanks
// and of one pair of enclosing quotes and cut to the buffer, and a write creates
// the file, the section and the key as needed and leaves every other line alone.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace velda::frontend {

class ProfileFile {
public:
    explicit ProfileFile(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& path() const noexcept { return file_; }
    bool Exists() const;
    // Why the path is there but cannot be read as a settings file ("is a folder", "is a
    // FIFO", a link to nothing): a reader must not open it (a FIFO would wait for a writer,
    // a device never ends); empty when it is a readable regular file or not there at all.
    std::string NotAFileReason() const;
    // True when the file can be read and holds a "[section]" line of that name (any case).
    bool HasSection(std::string_view section) const;

    // At most bufferSize - 1 bytes of the value (never a broken UTF-8 character).
    std::string GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                          std::size_t bufferSize = 255) const;

    // The number (from 1) of the line that gives the key's value, as GetString finds it; 0
    // when the file, the section or the key is missing.
    int KeyLine(std::string_view section, std::string_view key) const;

    // Writes key=value into the section. The file is replaced in one step, so a
    // failure leaves it as it was. False when the file cannot be written or when
    // section, key or value hold a line break (which would corrupt the file).
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);

private:
    std::filesystem::path file_;
};

}  // namespace velda::frontend
