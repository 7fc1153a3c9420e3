#pragma once
// A failure raised inside the front end and caught by a handler that shows it
// through the message catalogue. Its number is a catalogue MessageNumber or one
// of the platform error numbers below, which handlers pass on unchanged.

#include <stdexcept>
#include <string>

namespace velda::frontend {

namespace error_numbers {
constexpr int TypeMismatch = 13;
constexpr int BadFileNameOrNumber = 52;
constexpr int FileNotFound = 53;
constexpr int BadFileMode = 54;
constexpr int FileAlreadyOpen = 55;
constexpr int DiskFull = 57;
constexpr int InputPastEndOfFile = 62;
constexpr int BadFileName = 64;
constexpr int TooManyFiles = 67;
constexpr int DeviceUnavailable = 68;
constexpr int DiskNotReady = 71;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int CannotCreateObject = 429;  // the database software itself cannot be started
constexpr int DatabaseOpen = 3051;       // a database file that cannot be opened or is not a database
constexpr int DatabaseOperation = 3146;  // any other failure of a database statement
}  // namespace error_numbers

class VeldaError : public std::runtime_error {
public:
    VeldaError(int number, const std::string& description, std::string source = "velda", int line = 0)
        : std::runtime_error(description), number_(number), source_(std::move(source)), line_(line)
    {
    }

    int number() const noexcept { return number_; }
    std::string description() const { return what(); }
    const std::string& source() const noexcept { return source_; }
    int line() const noexcept { return line_; }

private:
    int number_;
    std::string source_;
    int line_;
};

// The platform file-error number for a failed open. A missing file is 53 when it
// was to be read; when it was to be written the missing part is its folder (76).
int FileErrorNumber(int errnoValue, bool forOutput);

}  // namespace velda::frontend
