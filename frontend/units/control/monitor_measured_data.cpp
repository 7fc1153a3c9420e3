/*
 * Reads measured data from comma-separated text and supplies the values and statistics it is
 * compared by. The text has a fixed order: a date line, column names, units, tolerances, then one
 * row per time. Names and units become numeric codes, and the codes decide where each later field
 * is stored and how it is converted. The determinand numbers tie the column names, the display
 * names and the sums over a monitor's block together, so a change to one of them has to be made in
 * all three.
 */
#include "units/control/monitor_measured_data.h"

#include "shell/file_door.h"
#include "shell/text_fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace velda::frontend {

namespace {

// Trims the ends as well as changing the case, and gives an empty string for blank text, which
// callers use as their test for blank. The unsigned char parameter matters because std::toupper is
// undefined for negative values other than EOF.
std::string Upper(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    std::string t = first == std::string_view::npos ? std::string() : std::string(text.substr(first, last - first + 1));
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return t;
}

// Accepts a field only when the number fills it completely: " 12.5 " gives 12.5, while "12x" and a
// blank field give nothing. std::from_chars ignores the locale, so the decimal mark is a point.
std::optional<double> NumberOf(const std::string& field)
{
    const std::string t = Upper(field);
    if (t.empty())
        return std::nullopt;
    const char* begin = t.data();
    // std::from_chars does not accept a leading plus sign.
    if (*begin == '+')
        ++begin;
    double value = 0;
    const auto [end, error] = std::from_chars(begin, t.data() + t.size(), value);
    // std::from_chars also reads "inf" and "nan", which the last test turns away.
    if (error != std::errc() || end != t.data() + t.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    SplitQuotedFields(line, ',', fields);
    return fields;
}

// Block value of a component by its stream-record value (value n of the record is block value n - 3).
float Component(const MonitorBlock& b, int recordValue, bool load)
{
    // Indexes start at 0 here, so record value 4 is index 0 and its load is index 64; value 49 is
    // index 45, with its load at 109. An index outside the block counts as 0.
    const int k = recordValue - 4 + (load ? 64 : 0);
    return k >= 0 && k < MonitorBlock::Count ? b.Values[static_cast<std::size_t>(k)] : 0.0f;
}

// Positions in the stream record, in the numbering that Component expects. They are not indexes
// into the block.
constexpr int VFA = 4, SolBOD = 5, SolInertCOD = 6, PartBOD = 7, PartInertCOD = 8, VolS = 9, NonVolS = 10, SolNH3 = 11,
              SolNO3 = 12, SolOrgN = 13, PartOrgN = 14, SolPO4 = 15, NO2 = 31, sndon = 42, xndon = 43, xpo4 = 44,
              xndpo4 = 45, sorgpo4 = 46, sorgndpo4 = 47, Ind1 = 48, Ind2 = 49;

float Sum(const MonitorBlock& b, bool load, std::initializer_list<int> values)
{
    float total = 0;
    for (const int v : values)
        total += Component(b, v, load);
    return total;
}

// Entry n - 1 names determinand n, so the order must follow the numbers used in
// DeterminandOfColumn and DeterminandValue.
constexpr std::array<const char*, MonitorDeterminands> Names{"Flow",
                                                             "COD",
                                                             "Ammonia",
                                                             "NOx",
                                                             "Nitrate",
                                                             "Nitrite",
                                                             "Total nitrogen",
                                                             "Organic & oxidised nitrogen",
                                                             "Total phosphorus",
                                                             "ortho-Phosphate",
                                                             "Suspended solids",
                                                             "AOX",
                                                             "Estimate of effluent soluble COD",
                                                             "TOC versus COD"};

}  // namespace

// Gives the determinand's number from 1, or 0 for an unknown name. Case and outer blanks do not
// matter, but the rest must match an alias exactly: " nh4-n " gives 3.
std::int16_t DeterminandOfColumn(std::string_view name)
{
    struct Alias {
        const char* name;
        std::int16_t determinand;
    };
    static constexpr Alias Aliases[] = {{"FLOW", 1},
                                        {"TOTAL COD", 2},
                                        {"TCOD", 2},
                                        {"COD", 2},
                                        {"NH4-N", 3},
                                        {"AMMONIA", 3},
                                        {"NH3", 3},
                                        {"NH4", 3},
                                        {"NOX", 4},
                                        {"NOX-N", 4},
                                        {"NO3", 5},
                                        {"NO3-N", 5},
                                        {"NITRATE", 5},
                                        {"NO2", 6},
                                        {"NO2-N", 6},
                                        {"NITRITE", 6},
                                        {"N EXC. NH4-N", 8},
                                        {"TOTAL P", 9},
                                        {"TP", 9},
                                        {"PO4", 10},
                                        {"PO4-P", 10},
                                        {"TSS", 11},
                                        {"SUSPENDED SOLIDS", 11},
                                        {"AOX", 12},
                                        {"SI", 13},
                                        {"SOLUBLE NONDEGRADABLE COD", 13},
                                        {"TOC", 14}};
    const std::string upper = Upper(name);
    for (const Alias& a : Aliases)
        if (upper == a.name)
            return a.determinand;
    return 0;
}

// The code is the unit's place in the list counted from 1, so "m3/h" gives 5. InBaseUnits switches
// on these numbers; a unit inserted in the middle would shift the codes after it.
std::int16_t UnitCodeOf(std::string_view name)
{
    static constexpr const char* Units[] = {"H",   "M",   "S",   "M3",   "M3/H", "M3/D",  "M3/S",
                                            "L/S", "L/H", "L/D", "ML/D", "MG/L", "MU-G/L"};
    const std::string upper = Upper(name);
    for (std::size_t i = 0; i < std::size(Units); ++i)
        if (upper == Units[i])
            return static_cast<std::int16_t>(i + 1);
    return 0;
}

// Brings times to h, flows to m³/h and concentrations to mg/l. A flow of 2.4 ML/d (code 11)
// becomes 1000 * 2.4 / 24 = 100 m³/h. Values already in those units, and those with the unknown
// code 0, pass unchanged.
double InBaseUnits(std::int16_t unitCode, double value)
{
    switch (unitCode) {
    case 2: return value / 60;
    case 3: return value / 3600;
    case 6: return value / 24;
    case 7: return value * 3600;
    case 8: return value * 3.6;
    case 9: return value / 1000;
    case 10: return value / 24000;
    case 11: return 1000 * value / 24;
    case 13: return value / 1000;
    default: return value;
    }
}

// A text that ends early is no failure: the parts not reached keep their defaults. Unknown names
// and units only add notices. A bad number in a used column sets failure and stops, leaving in
// data what was read before it; StreamMonitor::ReadMeasured then stores empty data instead.
MeasuredDataReading ReadMeasuredDataText(std::string_view text, const std::string& fileName)
{
    MeasuredDataReading reading;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    // Every line is fetched through here so that number stays right for the message in refuse. The
    // carriage return of a Windows line end is removed, as getline strips only the newline.
    auto next = [&] {
        if (!std::getline(in, line))
            return false;
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    };
    auto refuse = [&](const std::string& field) {
        reading.failure = "The measured data file " + fileName + " holds '" + field + "' on line " +
                          std::to_string(number) + ", which is not a number.";
    };
    if (!next())
        return reading;  // the date line: the monitor does not use it
    MeasuredData& data = reading.data;
    if (next())
        for (const std::string& field : Fields(line)) {
            const std::int16_t n = DeterminandOfColumn(field);
            if (n == 0)
                reading.notices.push_back("Unrecognised component found: " + field);
            // An unknown column is stored as 0 and not left out, which keeps the later columns in
            // step with their fields.
            data.columnDeterminand.push_back(n);
        }
    if (next())
        for (const std::string& field : Fields(line)) {
            const std::int16_t code = UnitCodeOf(field);
            if (code == 0)
                reading.notices.push_back("Unrecognised unit found: " + field);
            data.columnUnit.push_back(code);
        }
    // Makes the unit list at least as long as the name list, so that columnUnit[i - 1] is in range
    // for every recognised column below. A column without a unit gets 0 and is not converted.
    data.columnUnit.resize(std::max(data.columnUnit.size(), data.columnDeterminand.size()), 0);
    if (next()) {
        const std::vector<std::string> fields = Fields(line);
        // The tolerance line has no time field, so field i belongs to column i, unlike in the data
        // rows.
        for (std::size_t i = 0; i < fields.size() && i < data.columnDeterminand.size(); ++i) {
            const std::int16_t n = data.columnDeterminand[i];
            if (n == 0)
                continue;
            const std::optional<double> t = NumberOf(fields[i]);
            if (!t) {
                refuse(fields[i]);
                return reading;
            }
            // The tolerance is used as a fraction of the measured value, so it has no unit to
            // convert; its sign is dropped.
            data.tolerance[static_cast<std::size_t>(n - 1)] = static_cast<float>(std::fabs(*t));
        }
    }
    while (next()) {
        if (Upper(line).empty())
            continue;  // a blank line (the end of the file) holds no row
        const std::vector<std::string> fields = Fields(line);
        MeasuredRow row;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // Field 0 is the time, so field i belongs to column i - 1. With the names "Flow,COD",
            // the row "0.5,120,300" gives 0.5 h, flow 120 and COD 300.
            const std::int16_t n = i == 0                                  ? 0
                                   : i - 1 < data.columnDeterminand.size() ? data.columnDeterminand[i - 1]
                                                                           : 0;
            // This test comes before the number is parsed, so text in an unrecognised column does
            // not make the file fail.
            if (i > 0 && n == 0)
                continue;  // an unrecognised or unnamed column is skipped
            const std::optional<double> v = NumberOf(fields[i]);
            // An empty field in a recognised column ends up here too: a gap is refused and not
            // read as 0.
            if (!v) {
                refuse(fields[i]);
                return reading;
            }
            if (i == 0)
                row.hours = *v;
            else
                row.values[static_cast<std::size_t>(n - 1)] =
                    static_cast<float>(InBaseUnits(data.columnUnit[i - 1], *v));
        }
        data.rows.push_back(row);
    }
    return reading;
}

MeasuredDataReading ReadMeasuredDataFile(const std::filesystem::path& file)
{
    // No file name gives an empty reading without a failure, so nothing is reported for a monitor
    // that has no file.
    if (file.empty())
        return {};
    RegularFileStream in(file, "a measured data file");
    if (!in.IsOpen()) {
        MeasuredDataReading reading;
        reading.failure = "The measured data file " + file.string() + " " + in.why();
        return reading;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ReadMeasuredDataText(text.str(), file.string());
}

// Flow has no load form and keeps its plain name. Determinand 14 needs its own wording, because
// its name has two parts and "load" belongs to both.
std::string DeterminandName(int n, bool load)
{
    if (n < 1 || n > MonitorDeterminands)
        return "Unrecognised component";
    if (!load || n == 1)
        return Names[static_cast<std::size_t>(n - 1)];
    if (n == 14)
        return "TOC load versus COD load";
    return std::string(Names[static_cast<std::size_t>(n - 1)]) + " load";
}

// A predicted load is summed from the loads stored in the block, not worked out as concentration
// times flow as the measured one is. Flow is the same for either setting of load.
float DeterminandValue(const MonitorBlock& b, int n, bool load)
{
    switch (n) {
    case 1: return b.Flow;
    case 2: return Sum(b, load, {VFA, SolBOD, SolInertCOD, PartBOD, PartInertCOD});
    case 3: return Sum(b, load, {SolNH3});
    case 4: return Sum(b, load, {SolNO3, NO2});
    case 5: return Sum(b, load, {SolNO3});
    case 6: return Sum(b, load, {NO2});
    case 7: return Sum(b, load, {SolNH3, SolNO3, NO2, SolOrgN, PartOrgN, sndon, xndon});
    case 8: return Sum(b, load, {SolNO3, NO2, SolOrgN, PartOrgN, sndon, xndon});
    case 9: return Sum(b, load, {SolPO4, sorgpo4, sorgndpo4, xpo4, xndpo4});
    case 10: return Sum(b, load, {SolPO4});
    case 11: return Sum(b, load, {VolS, NonVolS});
    case 12: return Sum(b, load, {Ind1, Ind2});
    case 13: return Sum(b, load, {SolInertCOD});
    default: return 0;
    }
}

// Computes 1 - residual / total, with total taken about the measured mean. For m = {10, 20, 30}
// and p = {12, 20, 28}, total is 200 and residual 8, giving 0.96. When adjusted with tolerance
// 0.1, the last difference of 2 lies within 0.1 * 30 and is dropped, while the first exceeds 0.1 *
// 10 and stays: 1 - 4 / 200 = 0.98.
double RSquared(std::span<const float> m, std::span<const float> p, float tolerance, bool adjusted)
{
    const std::size_t n = std::min(m.size(), p.size());
    if (n == 0)
        return 0;
    double mean = 0;
    for (std::size_t i = 0; i < n; ++i)
        mean += m[i];
    mean /= static_cast<double>(n);
    double total = 0, residual = 0;
    for (std::size_t i = 0; i < n; ++i) {
        total += (m[i] - mean) * (m[i] - mean);
        const double r = static_cast<double>(p[i]) - m[i];
        if (!(adjusted && std::fabs(r) <= tolerance * std::fabs(m[i])))
            residual += r * r;
    }
    // Measured values that are all equal have no spread to divide by, so the result is 1 for no
    // counted residual and 0 otherwise.
    if (total == 0)
        return residual == 0 ? 1 : 0;
    return 1 - residual / total;
}

// The adjusted form leaves out differences within the tolerance but still divides by all n pairs.
// The values from RSquared's example give sqrt(8 / 3), about 1.63, and adjusted sqrt(4 / 3), about
// 1.15.
double RmsError(std::span<const float> m, std::span<const float> p, float tolerance, bool adjusted)
{
    const std::size_t n = std::min(m.size(), p.size());
    if (n == 0)
        return 0;
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double r = static_cast<double>(m[i]) - p[i];
        if (!adjusted || std::fabs(r) > tolerance * std::fabs(m[i]))
            sum += r * r;
    }
    return std::sqrt(sum / static_cast<double>(n));
}

}  // namespace velda::frontend
