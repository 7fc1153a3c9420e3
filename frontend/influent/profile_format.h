#pragma once
// The text of a profile file: a line of one record, read and written the same
// way whatever the locale ("." decimal point, values separated by ", ", lines
// ended by CR LF), and a reader that takes a file forward record by record and
// refuses a bad line with the file's name and the line's number.

#include "influent/influent_records.h"

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace velda::frontend {

// The text of one record, without the line end.
std::string FormatProfileLine(const InfluentRecord& record, std::int16_t units);

// Reads the values of one line into the record: the time, then the kind's
// columns; a fixed flow or temperature is read and dropped. A negative flow or
// concentration is refused. On failure the reason, and the record is unchanged.
std::optional<std::string> ParseProfileLine(std::string_view line, std::int16_t units, InfluentRecord& record,
                                            bool keepFlow = false, bool keepTemperature = false);

// The record every read of a kind starts from: zero, and pH 7 for the kinds
// whose files carry no pH.
InfluentRecord BlankRecord(std::int16_t units);

// The name under which the writer stores a profile of the kind: unchanged when
// the name already ends with the kind's tag (any case) or the file's own name
// holds a full stop, else with the kind's extension appended.
std::filesystem::path ProfileFileNameFor(const std::filesystem::path& name, std::int16_t units);

// The kind that a first line declares: 0 for a line holding ", " (a kind-0 data
// line), the code at its start when it is a kind, else nothing.
std::optional<std::int16_t> DeclaredKind(std::string_view firstLine);

class ProfileReader {
public:
    enum class Outcome { Record, End, Error };

    // Reads the file of the kind; the header line of the kinds that have one is
    // skipped by the first Next. The name is the one that messages carry.
    ProfileReader(std::istream& in, std::int16_t units, std::string fileName);

    // The next record into the given record (fields that the kind does not carry
    // keep their values). Blank lines are passed over. An error names the file and
    // the line: a line with too few or too many values, a value that is not a
    // number, or a time not after the previous record's.
    Outcome Next(InfluentRecord& record, bool keepFlow = false, bool keepTemperature = false);

    const std::string& error() const noexcept { return error_; }
    long lineNumber() const noexcept { return line_; }
    long records() const noexcept { return records_; }

private:
    bool ReadLine(std::string& text);

    std::istream& in_;
    std::int16_t units_;
    std::string fileName_;
    std::string error_;
    long line_ = 0;
    long records_ = 0;
    bool headerPending_;
    std::optional<double> lastTime_;
};

}  // namespace velda::frontend
