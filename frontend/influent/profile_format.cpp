/*
 * Turns one profile record into a line of text and back, driven by a table of kinds and a column
 * list for each kind. The formatter, the parser and the grid walk the same column list, and Slot
 * maps a column to its field in the record, so the order of the list is the order of the values in
 * a file. ProfileReader runs the parser over a stream; it adds the header line, the line numbers
 * and the rule that times must rise. Codes outside the table are handled as kind Inf throughout.
 */
#include "influent/profile_format.h"

#include "influent/digestion_columns.h"
#include "shell/file_door.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace velda::frontend {
namespace {

// Looked up by position: entry 0 titles Digestion column 1 and entry 25 column 26. Reordering the
// titles would put them over the wrong values, since the files carry the numbers without names.
const std::array<const char*, 26> kDigestionColumnTitles = {
    "Monosaccharides\n(g COD/l)",
    "Amino acids\n(g/l COD)",
    "Long-chain fatty acids\n(m/l COD)",
    "Total valerate\n(g/l COD)",
    "Total butyrate\n(g/l COD)",
    "Total propionate\n(g/l COD)",
    "Total acetate\n(g/l COD)",
    "Hydrogen\n(g/l COD)",
    "Methane\n(g/l COD)",
    "Inorganic carbon\n(mol/L C)",
    "Inorganic nitrogen\n(mol/L N)",
    "Soluble inerts\n(g/l COD)",
    "Composites\n(g/l COD)",
    "Carbohydrates\n(g/l COD)",
    "Proteins\n(g/l COD)",
    "Lipids\n(g/l COD)",
    "Sugar degraders\n(g/l COD)",
    "Amino acid degraders\n(g/l COD)",
    "LCFA degraders\n(g/l COD)",
    "Valerate & butyrate degraders\n(g/l COD)",
    "Propionate degraders\n(g/l COD)",
    "Acetate degraders\n(g/l COD)",
    "Hydrogen degraders\n(g/l COD)",
    "Particulate inerts\n(g/l COD)",
    "Cations\n(g/l COD)",
    "Anions\n(g/l COD)",
};

// The two flags are headerLine, for files whose first line is not data, and neutralDefaults, for
// the kinds without a pH column. Inf has to stay first, because ColumnsOf falls back to entry 0.
constexpr ProfileKindInfo Kinds[] = {
    {InfluentFileType::Inf, "INF", ".inf", false, false},   {InfluentFileType::Bod, "BOD", ".bod", true, true},
    {InfluentFileType::Cod, "COD", ".cod", true, true},     {InfluentFileType::Rai, "RAI", ".rai", true, true},
    {InfluentFileType::Aox, "AOX", ".AOX", true, true},     {InfluentFileType::Ind, "IND", ".ind", true, false},
    {InfluentFileType::Adm, "ADM", ".adm", true, false},    {InfluentFileType::Gas, "GAS", ".gas", true, false},
    {InfluentFileType::Food, "FOOD", ".food", true, false},
};
// A code outside the table: read and written as kind Inf, with no extension of its own.
constexpr ProfileKindInfo UnknownKind{InfluentFileType::Inf, "", "", false, false};

using Columns = std::vector<ProfileColumn>;

void AddStandard(Columns& c, int first, int last)
{
    for (int n = first; n <= last; ++n)
        c.push_back({ProfileField::Standard, static_cast<std::uint8_t>(n)});
}
void AddGroup(Columns& c, ProfileField field, int count)
{
    for (int n = 1; n <= count; ++n)
        c.push_back({field, static_cast<std::uint8_t>(n)});
}

// The list holds what follows the time on a line, in file order. Flow and temperature come first
// for all kinds, and pH, where carried, is third; the grid relies on these positions for its unit
// conversions and limits. Moving a column changes the file format as well as the grid.
Columns BuildColumns(InfluentFileType type)
{
    Columns c{{ProfileField::Flow}, {ProfileField::Temperature}};
    switch (type) {
    case InfluentFileType::Inf:
        c.push_back({ProfileField::pH});
        AddStandard(c, 1, 44);
        break;
    case InfluentFileType::Bod:
        // These numbers have gaps, so each goes in as a range of one. With the time, flow and
        // temperature a Bod line holds 1 + 2 + 6 = 9 values.
        for (int n : {2, 4, 6, 7, 8, 9})
            AddStandard(c, n, n);
        break;
    case InfluentFileType::Cod:
        AddStandard(c, 1, 13);
        AddStandard(c, 39, 44);
        break;
    case InfluentFileType::Rai: AddStandard(c, 1, 1); break;
    case InfluentFileType::Aox:
        AddStandard(c, 1, 13);
        AddStandard(c, 39, 44);
        AddGroup(c, ProfileField::Industrial, 13);
        break;
    case InfluentFileType::Ind:
        c.push_back({ProfileField::pH});
        AddStandard(c, 1, 44);
        AddGroup(c, ProfileField::Industrial, 20);
        break;
    case InfluentFileType::Adm:
        c.push_back({ProfileField::pH});
        AddGroup(c, ProfileField::Digestion, 26);
        break;
    case InfluentFileType::Gas:
        c.push_back({ProfileField::pH});
        AddStandard(c, 1, 8);
        break;
    case InfluentFileType::Food:
        c.push_back({ProfileField::pH});
        AddGroup(c, ProfileField::Digestion, 6);
        break;
    }
    return c;
}

const Columns& ColumnsOf(InfluentFileType type)
{
    // Built once at the first call and kept until the program ends, so the spans that
    // ProfileColumns hands out stay valid.
    static const std::array<Columns, std::size(Kinds)> all = [] {
        std::array<Columns, std::size(Kinds)> a;
        for (std::size_t i = 0; i < std::size(Kinds); ++i)
            a[i] = BuildColumns(Kinds[i].type);
        return a;
    }();
    for (std::size_t i = 0; i < std::size(Kinds); ++i)
        if (Kinds[i].type == type)
            return all[i];
    return all[0];
}

// Column numbers count from 1 and the arrays from 0, so Standard 1 is standard[0]. The pointer
// leads into the given record and is good only as long as that record lives.
float* Slot(InfluentRecord& r, ProfileColumn c)
{
    switch (c.field) {
    case ProfileField::Flow: return &r.Flow;
    case ProfileField::Temperature: return &r.Temperature;
    case ProfileField::pH: return &r.pH;
    case ProfileField::Standard: return &r.standard[c.number - 1u];
    case ProfileField::Industrial: return &r.ind[c.number - 1u];
    case ProfileField::Digestion: return &r.adm[c.number - 1u];
    }
    return nullptr;
}

// Carriage return counts as a blank, so the CR that getline leaves on a CR LF line does no harm to
// the last value or to the test for a blank line.
std::string_view Trim(std::string_view s)
{
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// A decimal number as the files hold them ("." point, optional sign and
// exponent, ".5" allowed), whatever the locale; nothing for anything else.
std::optional<double> ParseNumber(std::string_view text)
{
    text = Trim(text);
    // from_chars takes a leading minus but no leading plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    // Only digits, one point, signs and an exponent letter: no "inf", "nan" or hex.
    for (char ch : text)
        if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' || ch == '+' || ch == 'e' ||
              ch == 'E'))
            return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "1.2.3" stops at the second point and is refused, and
    // "1e999" is refused as out of range.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The callers ask for 9 or 15 significant digits, which fit the buffer with room to spare; the
// result of to_chars is used without a test, so a much larger count would need a larger buffer.
void AppendNumber(std::string& out, double value, int digits)
{
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, digits);
    out.append(buffer.data(), result.ptr);
}

std::string Upper(std::string_view s)
{
    std::string u(s);
    // toupper is undefined for negative values, hence the unsigned char for bytes above 127.
    std::transform(u.begin(), u.end(), u.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return u;
}

}  // namespace

const ProfileKindInfo& KindInfo(std::int16_t units)
{
    for (const ProfileKindInfo& k : Kinds)
        if (static_cast<std::int16_t>(k.type) == units)
            return k;
    return UnknownKind;
}

// Compares addresses, not types: UnknownKind carries the type Inf, so a comparison of types could
// not tell an unknown code from a real Inf.
bool IsKnownKind(std::int16_t units) { return &KindInfo(units) != &UnknownKind; }

float* ProfileSlot(InfluentRecord& record, ProfileColumn column) { return Slot(record, column); }

std::span<const ProfileColumn> ProfileColumns(std::int16_t units) { return ColumnsOf(KindInfo(units).type); }

// The extra one is the time, which leads each line but is not in the column list.
int ValuesPerLine(std::int16_t units) { return static_cast<int>(ProfileColumns(units).size()) + 1; }

std::string_view KindTag(std::int16_t units)
{
    const ProfileKindInfo& k = KindInfo(units);
    // An unknown kind has an empty tag, and messages then call it INF, the kind it is read as.
    return k.tag.empty() ? std::string_view("INF") : k.tag;
}

InfluentRecord BlankRecord(std::int16_t units)
{
    InfluentRecord r;
    if (KindInfo(units).neutralDefaults)
        r.pH = 7.0f;
    return r;
}

std::string FormatProfileLine(const InfluentRecord& record, std::int16_t units)
{
    std::string line;
    line.reserve(16 * static_cast<std::size_t>(ValuesPerLine(units)));
    // The time in the shortest text that reads back to the same double, so that
    // two times the reader told apart stay apart; 9 digits bring a single back unchanged.
    std::array<char, 64> buffer{};
    line.append(buffer.data(), std::to_chars(buffer.data(), buffer.data() + buffer.size(), record.Time).ptr);
    // Slot needs a record it may change, so the const record is copied once for the whole line.
    InfluentRecord copy = record;
    for (ProfileColumn c : ProfileColumns(units)) {
        line += ", ";
        AppendNumber(line, static_cast<double>(*Slot(copy, c)), 9);
    }
    return line;
}

// All values are parsed and checked before the first one is stored, which is how a refused line
// leaves the record as it was. Messages count values from 1 with the time as value 1, so column i
// is value i + 2.
std::optional<std::string> ParseProfileLine(std::string_view line, std::int16_t units, InfluentRecord& record,
                                            bool keepFlow, bool keepTemperature)
{
    const std::span<const ProfileColumn> columns = ProfileColumns(units);
    const std::size_t expected = columns.size() + 1;
    // The longest layout, Ind, needs 1 + 3 + 44 + 20 = 68 values, so 128 leaves room. A layout of
    // more than 128 values would need a larger array.
    std::array<double, 128> values{};
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        const std::string_view field =
            line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        // Fields past the array are counted but not parsed, so an overlong line still gets its
        // true count in the message.
        if (count < values.size()) {
            const std::optional<double> v = ParseNumber(field);
            if (!v) {
                const std::string_view shown = Trim(field);
                return "value " + std::to_string(count + 1) + " is not a number (\"" + std::string(shown) + "\")";
            }
            values[count] = *v;
        }
        ++count;
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    // Comes after the parsing, so a short line with a bad value is reported for the value and not
    // for the count.
    if (count != expected)
        return std::to_string(count) + " values where a " + std::string(KindTag(units)) + " profile line holds " +
               std::to_string(expected);
    // Starts at 1 because the time is stored as a double. The others become floats, and a value
    // such as 1e39 lies outside their range.
    for (std::size_t i = 1; i < count; ++i)
        if (std::abs(values[i]) > std::numeric_limits<float>::max())
            return "value " + std::to_string(i + 1) + " is too large";

    // A flow or a concentration below 0 is no state of water: fed on, it gives every stream
    // below the influent rows of nothing, and the run would be saved as if it were sound.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ProfileField field = columns[i].field;
        if (field == ProfileField::Temperature || field == ProfileField::pH || !(values[i + 1] < 0))
            continue;
        std::string shown;
        AppendNumber(shown, values[i + 1], 9);
        return "value " + std::to_string(i + 2) + " is negative (" + shown + "): a " +
               (field == ProfileField::Flow ? "flow" : "concentration") + " cannot be below 0";
    }

    record.Time = values[0];
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ProfileColumn c = columns[i];
        // A fixed flow or temperature has passed the same checks as the rest; it is just not
        // stored.
        if ((keepFlow && c.field == ProfileField::Flow) || (keepTemperature && c.field == ProfileField::Temperature))
            continue;
        *Slot(record, c) = static_cast<float>(values[i + 1]);
    }
    return std::nullopt;
}

std::filesystem::path ProfileFileNameFor(const std::filesystem::path& name, std::int16_t units)
{
    const ProfileKindInfo& kind = KindInfo(units);
    if (kind.extension.empty())
        return name;
    const std::string file = name.filename().string();
    const std::string upper = Upper(file);
    // The tag is compared without its full stop: for kind Bod, "plantBOD" stays as it is, while
    // "plant" becomes "plant.bod".
    if (upper.size() >= kind.tag.size() &&
        upper.compare(upper.size() - kind.tag.size(), kind.tag.size(), kind.tag) == 0)
        return name;
    // Only a full stop in the file's own name counts, never one in a folder's.
    if (file.find('.') != std::string::npos)
        return name;
    std::filesystem::path result = name;
    result += std::string(kind.extension);
    return result;
}

// The test for ", " comes first, as a data line also starts with a number and could pass for a
// code. Text after the code is ignored, so a line needs only to begin with it.
std::optional<std::int16_t> DeclaredKind(std::string_view firstLine)
{
    const std::string_view line = Trim(firstLine);
    if (line.find(", ") != std::string_view::npos)
        return std::int16_t{0};
    int code = 0;
    const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), code);
    if (ec != std::errc() || end == line.data())
        return std::nullopt;
    // Kinds without a header line are passed over, so a lone code of kind Inf declares nothing.
    for (const ProfileKindInfo& k : Kinds)
        if (k.headerLine && static_cast<int>(k.type) == code)
            return static_cast<std::int16_t>(code);
    return std::nullopt;
}

ProfileReader::ProfileReader(std::istream& in, std::int16_t units, std::string fileName)
    : in_(in), units_(units), fileName_(std::move(fileName)), headerPending_(KindInfo(units).headerLine)
{
}

// Counts the lines actually read, header and blank ones included, so that line_ matches what an
// editor shows.
bool ProfileReader::ReadLine(std::string& text)
{
    if (!std::getline(in_, text))
        return false;
    ++line_;
    return true;
}

ProfileReader::Outcome ProfileReader::Next(InfluentRecord& record, bool keepFlow, bool keepTemperature)
{
    // An error is final: later calls return it again and read nothing more from the stream.
    if (!error_.empty())
        return Outcome::Error;
    std::string text;
    // A header line that cannot be read is told as any other line would be.
    bool headerRead = true;
    if (headerPending_) {
        // The header is dropped whatever it says; checking the declared kind is not done here.
        headerPending_ = false;
        headerRead = ReadLine(text);
    }
    while (headerRead && ReadLine(text)) {
        if (Trim(text).empty())
            continue;
        // Parsing goes into a copy, so a line refused for its time also leaves the caller's record
        // untouched. The copy starts from that record, which lets kept and uncarried fields pass
        // from one record to the next.
        InfluentRecord read = record;
        if (std::optional<std::string> reason = ParseProfileLine(text, units_, read, keepFlow, keepTemperature)) {
            error_ = fileName_ + ", line " + std::to_string(line_) + ": " + *reason;
            return Outcome::Error;
        }
        // Equal times are refused too: 5 after 5 is an error, and so is 4 after 5.
        if (lastTime_ && !(read.Time > *lastTime_)) {
            std::string time;
            AppendNumber(time, read.Time, 15);
            error_ = fileName_ + ", line " + std::to_string(line_) + ": the time " + time +
                     " h is not after the previous record's";
            return Outcome::Error;
        }
        lastTime_ = read.Time;
        record = read;
        ++records_;
        return Outcome::Record;
    }
    // A plain end of file does not set bad(), so it ends as End, even for an empty file. The
    // failed line was not counted, hence line_ + 1.
    if (in_.bad()) {
        // A line past the readers' bound is never taken whole into memory.
        error_ =
            fileName_ + ", line " + std::to_string(line_ + 1) +
            (OverlongLineText(in_).empty() ? std::string(": the file could not be read")
                                           : ": the line is longer than the " + LineBoundText() + " a line may hold");
        return Outcome::Error;
    }
    return Outcome::End;
}

// The index counts from 0 and is not checked; it must be below 26.
const char* DigestionColumnTitle(std::size_t index) { return kDigestionColumnTitles[index]; }

}  // namespace velda::frontend
