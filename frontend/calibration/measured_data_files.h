#pragma once
// The files of the measured-data dialog: calibration data files (".cal"),
// one row per line as nine comma-separated values (the five numbers, then the
// list positions of kind, name, stage and output), and plain data files whose
// lines give a row's first five numbers.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend::calibration {

struct CalRecord {
    float time = 0, value = 0, weight = 0, lower = 0, upper = 0;
    std::int16_t kind = 0, name = 0, stage = 0, output = 0;  // list positions from 0
    bool operator==(const CalRecord&) const = default;
};

// One line per record, ended by CR LF, numbers with a point.
std::string CalFileText(const std::vector<CalRecord>& records);
// The records of the file's text (blank lines are passed over); nothing when a
// line is not a record, with why naming the file and the line.
std::optional<std::vector<CalRecord>> ReadCalFileText(std::string_view text, const std::string& fileName,
                                                      std::string* why = nullptr);

// The first five numbers of a data-file line: text after the first ";" is
// dropped; fields are separated by commas or blanks; a field that reads 0
// without holding a digit 0 holds no number; missing numbers are 0.
std::array<double, 5> DataFileNumbers(std::string_view line);

}  // namespace velda::frontend::calibration
