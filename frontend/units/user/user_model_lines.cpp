/*
 * Supplies the text rules on which the user-model readers rest. A raw line is cut at its comment
 * and normalised, then KeyedValue finds a key and returns its value as text, and RealOf or
 * IntegerOf turns that text into a number or raises UserModelFileError. Keys are compared exactly,
 * so they must be given in capitals and without blanks, as normalising leaves them. Paths take
 * their own way through PathValue, which starts from the line before normalising.
 */
#include "units/user/user_model_lines.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace velda::frontend::user_model {

// A line without ";" comes back whole, because substr accepts npos as its length. The result is a
// view into the caller's text and must not outlive it.
std::string_view CutComment(std::string_view line) { return line.substr(0, line.find(';')); }

namespace {

// For example, Name = "Flow rate", min = 0 becomes NAME="Flow rate",MIN=0 when upper is set. A
// quote that is never closed keeps the rest of the line as it stands.
std::string Normalised(std::string_view line, bool upper)
{
    std::string out;
    out.reserve(line.size());
    bool inside = false;
    for (char c : line) {
        if (c == '"') {
            inside = !inside;
            out += c;
        } else if (inside) {
            out += c;
        } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        }
    }
    return out;
}

// Where the value of the key begins in a normalised line, npos when the key is absent.
std::size_t ValueStart(std::string_view normalised, std::string_view key)
{
    // An empty key would match at the first character, so it counts as absent. Other keys match as
    // plain substrings, even at the end of a longer word: "DEFAULT=" is found within
    // "STAGEDEFAULT=".
    if (key.empty())
        return std::string_view::npos;
    bool inside = false;
    for (std::size_t i = 0; i < normalised.size(); ++i) {
        if (normalised[i] == '"') {
            inside = !inside;
            continue;
        }
        if (!inside && normalised.compare(i, key.size(), key) == 0)
            return i + key.size();
    }
    return std::string_view::npos;
}

// A key with nothing behind it gives an empty text, unlike an absent key, for which the callers
// answer "0". A quoted value may contain commas, and without its closing quote it runs to the end
// of the line.
std::string ValueAt(std::string_view normalised, std::size_t start)
{
    std::string_view rest = normalised.substr(start);
    if (!rest.empty() && rest.front() == '"') {
        rest.remove_prefix(1);
        return std::string(rest.substr(0, rest.find('"')));
    }
    return std::string(rest.substr(0, rest.find(',')));
}

}  // namespace

std::string NormaliseLine(std::string_view line) { return Normalised(line, true); }

std::string NormaliseKeepingCase(std::string_view line) { return Normalised(line, false); }

std::string PathValue(std::string_view line, std::string_view key)
{
    // both forms drop the same characters, so a position in one is the same in the other
    const std::size_t start = ValueStart(NormaliseLine(line), key);
    if (start == std::string_view::npos)
        return "0";
    return ValueAt(NormaliseKeepingCase(line), start);
}

std::string KeyedValue(std::string_view normalised, std::string_view key)
{
    const std::size_t start = ValueStart(normalised, key);
    return start == std::string_view::npos ? std::string("0") : ValueAt(normalised, start);
}

namespace {

std::optional<double> ParseDouble(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // std::from_chars takes neither leading blanks nor a plus sign, so both are removed first. It
    // ignores the locale: the decimal sign is the point.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "3.5x" is refused rather than read as 3.5. from_chars
    // also accepts "inf" and "nan", which the last test turns away.
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<float> ParseReal(std::string_view text)
{
    const auto value = ParseDouble(text);
    // The range is tested before the cast, since converting a double beyond the float range is
    // undefined.
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<std::int16_t> ParseInteger(std::string_view text)
{
    const auto value = ParseDouble(text);
    if (!value)
        return std::nullopt;
    const double rounded = std::nearbyint(*value);  // the default rounding is half to even
    // The limits apply to the rounded value: 32767.4 becomes 32767 and is accepted, 32767.5
    // becomes 32768 and is refused. Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives
    // 4.
    if (rounded < std::numeric_limits<std::int16_t>::min() || rounded > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

// An absent key yields 0 without an error, because KeyedValue answers "0" for it. The error is
// raised for a key that is present with an empty or unreadable value.
float RealOf(std::string_view normalised, std::string_view key)
{
    const std::string text = KeyedValue(normalised, key);
    if (const auto value = ParseReal(text))
        return *value;
    throw UserModelFileError("The value of " + std::string(key) + " is not a number: " + std::string(normalised));
}

std::int16_t IntegerOf(std::string_view normalised, std::string_view key)
{
    const std::string text = KeyedValue(normalised, key);
    if (const auto value = ParseInteger(text))
        return *value;
    throw UserModelFileError("The value of " + std::string(key) + " is not a whole number: " + std::string(normalised));
}

// Unlike NormaliseLine it keeps the blanks and also changes text inside quotes, which suits the
// search for section headers that contain spaces.
std::string UpperCased(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace velda::frontend::user_model
