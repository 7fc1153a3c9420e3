/*
 * Converts measured data between text and numbers at two levels of strictness. CalFileText and
 * ReadCalFileText form a round trip in which a single bad line rejects the whole text, while
 * DataFileNumbers picks what numbers it can from a loose line and never fails. Both readers split
 * with Fields, whose flag decides whether an empty field counts.
 */
#include "calibration/measured_data_files.h"

#include "dialogs/dialog_item.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <sstream>

namespace velda::frontend::calibration {

namespace {

// std::to_chars ignores the locale, so the decimal mark is never a comma that would split the
// field, and it writes the shortest text that reads back to the same float: 0.1f becomes "0.1".
std::string Text(float value)
{
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// With commasOnly, empty fields are kept, so "1,,3" gives three fields and "1,2," also gives
// three, the last one empty. Otherwise commas and blanks both separate and empty fields vanish, so
// "1,  2" gives two.
std::vector<std::string> Fields(std::string_view line, bool commasOnly)
{
    std::vector<std::string> fields;
    std::string field;
    bool any = false;
    for (char c : line) {
        const bool separator = c == ',' || (!commasOnly && (c == ' ' || c == '\t'));
        if (separator) {
            if (any || (commasOnly && c == ','))
                fields.push_back(field);
            field.clear();
            any = false;
        } else if (c != '\r' && c != '\n') {
            field += c;
            any = any || (c != ' ' && c != '\t');
        }
    }
    // The last field has no separator after it. With commasOnly it counts even when blank,
    // provided a comma came before it.
    if (any || (commasOnly && !fields.empty()))
        fields.push_back(field);
    return fields;
}

std::string Trimmed(const std::string& field)
{
    const std::size_t from = field.find_first_not_of(" \t");
    return from == std::string::npos ? std::string() : field.substr(from, field.find_last_not_of(" \t") - from + 1);
}

// Accepts a field only if the number fills it completely apart from outer blanks. "12x" stops
// early and fails, "1.5" fails for an integer, and 40000 fails for a 16-bit position as out of
// range. A blank field fails too, so a missing value is never read as 0.
template <class T>
bool Whole(const std::string& field, T& value)
{
    const std::size_t from = field.find_first_not_of(" \t");
    const std::size_t to = field.find_last_not_of(" \t");
    if (from == std::string::npos)
        return false;
    const char* begin = field.data() + from;
    const char* end = field.data() + to + 1;
    const auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() && stop == end;
}

}  // namespace

std::string CalFileText(const std::vector<CalRecord>& records)
{
    std::string text;
    for (const CalRecord& r : records)
        text += Text(r.time) + "," + Text(r.value) + "," + Text(r.weight) + "," + Text(r.lower) + "," + Text(r.upper) +
                "," + std::to_string(r.kind) + "," + std::to_string(r.name) + "," + std::to_string(r.stage) + "," +
                std::to_string(r.output) + "\r\n";
    return text;
}

std::optional<std::vector<CalRecord>> ReadCalFileText(std::string_view text, const std::string& fileName,
                                                      std::string* why)
{
    std::vector<CalRecord> records;
    // getline splits at LF only; the CR left at the end of each line is dropped by Fields and
    // counted as blank by the test below.
    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counted before blank lines are passed over, so the number in a message matches the
        // line's place in the file.
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        // Splitting at commas only keeps a missing value in its place as an empty field, which
        // Whole refuses, instead of letting later values shift to the left.
        const std::vector<std::string> f = Fields(line, true);
        CalRecord r;
        if (f.size() != 9 || !Whole(f[0], r.time) || !Whole(f[1], r.value) || !Whole(f[2], r.weight) ||
            !Whole(f[3], r.lower) || !Whole(f[4], r.upper) || !Whole(f[5], r.kind) || !Whole(f[6], r.name) ||
            !Whole(f[7], r.stage) || !Whole(f[8], r.output)) {
            // The rows after a damaged line are no less the file's: loading those before it
            // alone would show a part of the data as if it were all of it.
            if (why != nullptr)
                *why = fileName + ", line " + std::to_string(number) +
                       ": not a record of nine comma-separated values (time, value, weight, lower and upper "
                       "bound, then the positions of kind, name, stage and output); nothing was loaded.";
            return std::nullopt;
        }
        // "nan", "inf" and "-inf" read as numbers, but no time, measurement, weight or
        // bound is one: a fit to them gives a criterion that is no number.
        constexpr const char* kNames[] = {"time", "value", "weight", "lower bound", "upper bound"};
        const float numbers[] = {r.time, r.value, r.weight, r.lower, r.upper};
        for (std::size_t i = 0; i < std::size(numbers); ++i)
            if (!std::isfinite(numbers[i])) {
                if (why != nullptr)
                    *why = fileName + ", line " + std::to_string(number) + ": the " + kNames[i] + " \"" +
                           Trimmed(f[i]) + "\" is no finite number; nothing was loaded.";
                return std::nullopt;
            }
        records.push_back(r);
    }
    // Text without any records gives an empty list, which is a success and distinct from nullopt.
    return records;
}

std::array<double, 5> DataFileNumbers(std::string_view line)
{
    std::array<double, 5> numbers{};
    // Without a ";" find returns npos and substr keeps the whole line.
    const std::string_view kept = line.substr(0, line.find(';'));
    std::size_t k = 0;
    for (const std::string& field : Fields(kept, false)) {
        if (k == numbers.size())
            break;
        const double value = LeadingNumber(field);
        // A zero counts only if the field shows the digit: "0.0" is stored, while a word that
        // reads as 0 is skipped without using up a place, so the next number moves into it.
        if (value == 0 && field.find('0') == std::string::npos)
            continue;  // no number in this field
        numbers[k++] = value;
    }
    return numbers;
}

}  // namespace velda::frontend::calibration
