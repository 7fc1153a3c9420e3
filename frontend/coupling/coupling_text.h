#pragma once
// The text files of the co-simulation coupling: the line reader they share
// (comments cut at "//", blank lines skipped, every character outside single
// quotes upper-cased), the pieces of a key line (its value after "=", quoted
// texts, numbers, dates) and the error that names the file and the line at
// which a file could not be read.

#include "run/current_run.h"
#include "shell/file_door.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

// A coupling file that cannot be read as its layout says. Line 0 names no line
// (the file could not be opened, or the fault is not in one line).
class CouplingFileError : public std::runtime_error {
public:
    CouplingFileError(std::filesystem::path file, int line, std::string problem);
    const std::filesystem::path& file() const noexcept { return file_; }
    int line() const noexcept { return line_; }
    const std::string& problem() const noexcept { return problem_; }

private:
    std::filesystem::path file_;
    int line_;
    std::string problem_;
};

// "<file>, line <n>: <problem>", or "<file>: <problem>" without a line.
std::string CouplingErrorText(const std::filesystem::path& file, int line, std::string_view problem);

class PfsLineReader {
public:
    // Raises CouplingFileError when the file cannot be opened, or is no regular file
    // (a FIFO, a device, a folder), saying that it is no file of the kind named.
    explicit PfsLineReader(std::filesystem::path file, std::string_view kind = "a coupling file");

    // The next line that holds more than a comment, cut at "//", trimmed and
    // upper-cased outside single quotes; empty only when the file ends after
    // blank lines. Raises CouplingFileError when the file has already ended:
    // the layout asked for a line the file does not have.
    std::string ReadDataLine();
    // No line left to read.
    bool AtEnd();
    // The number of the line last read (from 1).
    int LineNumber() const noexcept { return line_; }
    const std::filesystem::path& File() const noexcept { return file_; }
    [[noreturn]] void Fail(std::string problem) const;

private:
    std::filesystem::path file_;
    RegularFileStream in_;
    int line_ = 0;
};

// The longest line a coupling file may hold: a file without line ends is refused there,
// never taken into memory whole.
inline constexpr std::size_t MaxCouplingLine = 1 << 20;

// The line as the reader prepares it (for one raw line).
std::string PrepareDataLine(std::string_view raw);

std::string Trim(std::string_view text);
std::string UpperText(std::string_view text);
bool SameTextNoCase(std::string_view a, std::string_view b);

// The value of a key line: the text after its first "=", trimmed. A line
// without "=" is a fault of the file.
std::string KeyValue(const PfsLineReader& reader, std::string_view line);
// A text enclosed in single quotes, without them (a doubled quote inside
// stands for one). Anything else is a fault of the file.
std::string Unquote(const PfsLineReader& reader, std::string_view text);
// Splits at ", " outside single quotes, each part trimmed.
std::vector<std::string> SplitListValue(std::string_view value);

std::int16_t WholeNumber(const PfsLineReader& reader, std::string_view text);
// A number kept as written (a time or a step: 0.1 h stays 0.1, not the single nearest it).
double RealNumber(const PfsLineReader& reader, std::string_view text);
bool BooleanValue(const PfsLineReader& reader, std::string_view text);
// "# yyyy-mm-dd hh:nn #" (seconds optional).
DateTimeSerial HashDate(const PfsLineReader& reader, std::string_view text);

// A single as the output data files write it: the shortest text that reads
// back to the same single, with a leading blank when it is not negative.
std::string SingleText(float value);

// Why no file of that kind ("database") stands at the name, as the end of a sentence that
// names it: "does not exist.", "is a folder, not a database file.", "is a special file (a
// FIFO, a device or a socket), not a database file." or "cannot be reached: <why>.";
// nothing when a regular file is there.
std::string WhyNoFileAt(const std::filesystem::path& name, std::string_view kind);

// A file named in a coupling file: relative names are taken from the folder of
// the file that names them.
std::filesystem::path ResolveNamedFile(const std::filesystem::path& namingFile, std::string_view name);

}  // namespace velda::frontend
