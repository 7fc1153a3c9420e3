/*
 * Turns the lines of a coupling text file into checked values and raises CouplingFileError, with
 * file and line, at the first thing that does not fit. A caller opens a PfsLineReader, takes a
 * line with ReadDataLine, cuts out its value with KeyValue or SplitListValue and hands that to a
 * converter such as Unquote, WholeNumber or HashDate. The converters get the reader to fail
 * through it, so a value is converted before the next line is read, else the error names the wrong
 * line. The last functions write singles and deal with file names.
 */
#include "coupling/coupling_text.h"

#include "run/run_table.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace velda::frontend {

// The base class is built before the members, so the message is composed from file and problem
// while both are still whole; the moves come after.
CouplingFileError::CouplingFileError(std::filesystem::path file, int line, std::string problem)
    : std::runtime_error(CouplingErrorText(file, line, problem)),
      file_(std::move(file)),
      line_(line),
      problem_(std::move(problem))
{
}

std::string CouplingErrorText(const std::filesystem::path& file, int line, std::string_view problem)
{
    std::string text = file.string();
    if (line > 0)
        text += ", line " + std::to_string(line);
    text += ": ";
    text += problem;
    return text;
}

// in_ is opened from the member file_, not from the parameter, which has been moved from by then;
// this needs file_ declared before in_.
PfsLineReader::PfsLineReader(std::filesystem::path file, std::string_view kind)
    : file_(std::move(file)), in_(file_, kind)
{
    if (!in_.IsOpen())
        throw CouplingFileError(file_, 0, "The file " + in_.why());
}

bool PfsLineReader::AtEnd() { return in_.peek() == std::char_traits<char>::eof(); }

std::string PfsLineReader::ReadDataLine()
{
    if (AtEnd())
        Fail("The file ends where the layout asks for another line.");
    std::string raw;
    std::string prepared;
    bool tooLong = false;
    // Blank and comment lines are counted but passed over. A file of "A = 1" and one blank line
    // gives "A = 1", then, as AtEnd was still false, an empty text; a third call fails.
    while (ReadBoundedLine(in_, raw, MaxCouplingLine, tooLong)) {
        ++line_;
        prepared = PrepareDataLine(raw);
        if (!prepared.empty() || AtEnd())
            break;
    }
    if (tooLong)
        throw CouplingFileError(file_, line_ + 1,
                                "The line is longer than " + std::to_string(MaxCouplingLine) +
                                    " bytes: this is no coupling file of lines.");
    return prepared;
}

void PfsLineReader::Fail(std::string problem) const { throw CouplingFileError(file_, line_, std::move(problem)); }

std::string PrepareDataLine(std::string_view raw)
{
    std::string_view text = raw;
    if (std::size_t comment = text.find("//"); comment != std::string_view::npos)
        text = text.substr(0, comment);
    std::string line = Trim(text);
    bool inside = false;
    for (char& c : line) {
        // A doubled quote flips the flag twice and so leaves it as it was: in 'it''s' the s is
        // still inside and keeps its case.
        if (c == '\'')
            inside = !inside;
        else if (!inside && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return line;
}

std::string Trim(std::string_view text)
{
    const char* blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    std::size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

// Changes a to z alone and asks no locale; other bytes pass through and must match exactly in
// SameTextNoCase.
std::string UpperText(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

bool SameTextNoCase(std::string_view a, std::string_view b) { return UpperText(a) == UpperText(b); }

std::string KeyValue(const PfsLineReader& reader, std::string_view line)
{
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        reader.Fail("A key line (KEY = value) was expected, the line reads \"" + std::string(line) + "\".");
    // Later equals signs belong to the value: "K = a=b" gives "a=b", and "K =" gives an empty
    // text.
    return Trim(line.substr(equals + 1));
}

std::string Unquote(const PfsLineReader& reader, std::string_view text)
{
    std::string trimmed = Trim(text);
    if (trimmed.size() < 2 || trimmed.front() != '\'' || trimmed.back() != '\'')
        reader.Fail("A text in single quotes was expected, the line gives \"" + trimmed + "\".");
    std::string inner;
    for (std::size_t i = 1; i + 1 < trimmed.size(); ++i) {
        inner += trimmed[i];
        // The second quote of a pair is skipped: 'it''s' gives it's. The bound i + 2 keeps the
        // closing quote out of a pair.
        if (trimmed[i] == '\'' && i + 2 < trimmed.size() && trimmed[i + 1] == '\'')
            ++i;
    }
    return inner;
}

// A comma without a blank after it does not split: "1,5, 2" gives "1,5" and "2". An empty value
// gives one empty part, not none.
std::vector<std::string> SplitListValue(std::string_view value)
{
    std::vector<std::string> parts;
    bool inside = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\'')
            inside = !inside;
        else if (!inside && value[i] == ',' && i + 1 < value.size() && value[i + 1] == ' ') {
            parts.push_back(Trim(value.substr(start, i - start)));
            start = i + 2;
        }
    }
    parts.push_back(Trim(value.substr(start)));
    return parts;
}

namespace {

bool ReadDouble(std::string_view text, double& value)
{
    std::string trimmed = Trim(text);
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    // from_chars takes no leading plus sign, so it is stepped over here.
    if (begin != end && *begin == '+')
        ++begin;
    if (begin == end)
        return false;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // ptr must reach the end, which refuses "12 h"; isfinite refuses "inf" and "nan", which
    // from_chars reads as numbers.
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

}  // namespace

std::int16_t WholeNumber(const PfsLineReader& reader, std::string_view text)
{
    // Read as a double, so "3.0" and "1e2" pass as 3 and 100. The range is checked before the
    // cast, which is undefined for a value that does not fit.
    double value = 0;
    if (!ReadDouble(text, value) || value != std::nearbyint(value) ||
        value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        reader.Fail("A whole number from -32768 to 32767 was expected, the line gives \"" + Trim(text) + "\".");
    return static_cast<std::int16_t>(value);
}

double RealNumber(const PfsLineReader& reader, std::string_view text)
{
    double value = 0;
    if (!ReadDouble(text, value))
        reader.Fail("A number was expected, the line gives \"" + Trim(text) + "\".");
    return value;
}

bool BooleanValue(const PfsLineReader& reader, std::string_view text)
{
    const std::string word = UpperText(Trim(text));
    if (word == "TRUE")
        return true;
    if (word == "FALSE")
        return false;
    double value = 0;
    if (!ReadDouble(word, value))
        reader.Fail("-1 (yes) or 0 (no) was expected, the line gives \"" + Trim(text) + "\".");
    return value != 0;
}

DateTimeSerial HashDate(const PfsLineReader& reader, std::string_view text)
{
    std::string trimmed = Trim(text);
    if (trimmed.size() < 2 || trimmed.front() != '#' || trimmed.back() != '#')
        reader.Fail("A date between two # signs was expected, the line gives \"" + trimmed + "\".");
    std::string date = Trim(std::string_view(trimmed).substr(1, trimmed.size() - 2));
    // "yyyy-mm-dd hh:nn" is 16 characters long; with ":00" it has the 19 of the form below.
    if (date.size() == 16)
        date += ":00";
    // Digits where the form has them: a sign ("-1:00") is no hour to be dropped.
    const auto inForm = [](const std::string& d) {
        static constexpr std::string_view form = "dddd-dd-dd dd:dd:dd";
        if (d.size() != form.size())
            return false;
        for (std::size_t i = 0; i < form.size(); ++i)
            if (form[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(d[i])) : d[i] != form[i])
                return false;
        return true;
    };
    std::optional<DateTimeSerial> serial = inForm(date) ? RunDateFromText(date) : std::nullopt;
    if (!serial)
        reader.Fail("A date \"yyyy-mm-dd hh:nn\" was expected, the line gives \"" + trimmed + "\".");
    return *serial;
}

std::string SingleText(float value)
{
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, ec == std::errc() ? ptr : buffer);
    // signbit tells -0 from 0: 0.5 gives " 0.5", while -0.5 and -0 have their minus sign in that
    // place.
    if (!std::signbit(value))
        text.insert(text.begin(), ' ');
    return text;
}

std::string WhyNoFileAt(const std::filesystem::path& name, std::string_view kind)
{
    std::error_code error;
    // The error_code form does not throw, so a failed look-up comes back as a reason. Links are
    // followed.
    const std::filesystem::file_status status = std::filesystem::status(name, error);
    if (std::filesystem::is_regular_file(status))
        return {};
    // Say what stands at the name: a folder or a FIFO is not "missing".
    if (std::filesystem::is_directory(status))
        return "is a folder, not a " + std::string(kind) + " file.";
    if (std::filesystem::exists(status))
        return "is a special file (a FIFO, a device or a socket), not a " + std::string(kind) + " file.";
    if (error && error != std::errc::no_such_file_or_directory)
        return "cannot be reached: " + error.message() + ".";
    return "does not exist.";
}

std::filesystem::path ResolveNamedFile(const std::filesystem::path& namingFile, std::string_view name)
{
    std::filesystem::path path{std::string(name)};
    if (path.is_absolute())
        return path.lexically_normal();
    // lexically_normal works on the text alone, so the file need not exist: "../d/x.txt" named in
    // "a/b/c.txt" gives "a/d/x.txt".
    return (namingFile.parent_path() / path).lexically_normal();
}

}  // namespace velda::frontend
