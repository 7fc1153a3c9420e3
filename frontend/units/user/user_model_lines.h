#pragma once
// The line rules shared by the readers of the user-model catalogue and of the
// model definition files: comments, normalising, keyed values and numbers.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velda::frontend::user_model {

// A value of a catalogue or definition line that is not a number.
class UserModelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The line without the text from its first ";" on (a ";" inside quotes too).
std::string_view CutComment(std::string_view line);

// Blanks outside double quotes dropped, the rest outside quotes upper-cased;
// text inside quotes, and the quotes, kept as they stand.
std::string NormaliseLine(std::string_view line);

// The same with the case of the text outside quotes kept (a path on a
// case-sensitive file system).
std::string NormaliseKeepingCase(std::string_view line);

// The value after the first occurrence of the key outside quotes in a
// normalised line: a quoted value without its quotes, else the text up to the
// next comma (so that several keys on a line each get their own value);
// "0" when the key does not occur.
std::string KeyedValue(std::string_view normalised, std::string_view key);

// The keyed value of a path: found as KeyedValue finds it, but taken from
// the line with its case kept, since file names are case-sensitive here.
std::string PathValue(std::string_view line, std::string_view key);

// A single-precision value; nothing when the text is not a number.
std::optional<float> ParseReal(std::string_view text);
// A 16-bit integer, rounded half to even; nothing when the text is not a
// number or lies outside the 16-bit range.
std::optional<std::int16_t> ParseInteger(std::string_view text);

// The same, raising UserModelFileError that names the key and the line.
float RealOf(std::string_view normalised, std::string_view key);
std::int16_t IntegerOf(std::string_view normalised, std::string_view key);

std::string UpperCased(std::string_view text);

}  // namespace velda::frontend::user_model
