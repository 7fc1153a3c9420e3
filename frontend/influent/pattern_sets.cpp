/*
 * Maps the 93-value rows of a pattern to the grid in which it is edited, and back. Each units code
 * has a PatternSet whose position list says which row value a grid column shows; LayOutPattern and
 * ReadBackPattern both follow that list, so a column means the same value in both directions. Row
 * 0 of the grid holds the means, and the rows below hold the hourly factors or the sinusoidal
 * coefficients, depending on the pattern's type. Only the means in the first two columns are
 * converted between stored and displayed units. Reading back fills the record first and then
 * returns warnings, which do not undo the change.
 */
#include "influent/pattern_sets.h"

#include "dialogs/dialog_item.h"
#include "influent/digestion_columns.h"
#include "influent/influent_records.h"
#include "shell/unit_conversions.h"

#include <cstdio>
#include <numeric>

namespace velda::frontend {
namespace {

using FC = PatternSet::FirstColumn;
using SR = PatternSet::Solids;

// Both ends are included, so Range(3, 15) gives 13 positions.
std::vector<int> Range(int first, int last)
{
    std::vector<int> v(static_cast<std::size_t>(last - first + 1));
    std::iota(v.begin(), v.end(), first);
    return v;
}

// Keeps the parts in the order given and does not drop duplicates. That order becomes the order of
// the grid columns.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> v;
    for (const auto& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

// Built on first use and shared afterwards. Each position list must begin with 0 and 1, because
// ToDisplay and ToStored pick flow and temperature by grid column, not by row position. The entry
// for units 0 must stay first, as PatternSetOf falls back to it.
const std::vector<PatternSet>& Sets()
{
    static const std::vector<PatternSet> sets = {
        {0, Range(0, 46), true, true, FC::ByInputKind, true, SR::PartBODAndInertCOD},
        {1, {0, 1, 4, 6, 8, 9, 10, 11}, true, false, FC::ByInputKind, false, SR::PartBOD},
        {2, Join({{0, 1}, Range(3, 15), Range(41, 46)}), true, false, FC::ByInputKind, false, SR::PartBODAndInertCOD},
        {3, {0, 1, 3}, true, false, FC::Rainfall, false, SR::None},
        {10, Join({{0, 1}, Range(3, 15), Range(41, 59)}), true, false, FC::ByInputKind, false, SR::PartBODAndInertCOD},
        {20, Range(0, 66), true, true, FC::ByInputKind, false, SR::PartBODAndInertCOD},
        {30, Join({{0, 1, 2}, Range(67, 92)}), false, false, FC::Flow, false, SR::None},
        {40, Range(0, 10), false, false, FC::Flow, false, SR::None},
        {50, Join({{0, 1, 2}, Range(67, 72)}), false, false, FC::Flow, false, SR::None},
    };
    return sets;
}

// The headers of positions 2 to 46 for the INF set.
std::string StandardHeader(int position, bool codWords)
{
    // Entry 0 belongs to position 2, so position 8 reads entry 6, the volatile solids. The order
    // must match the pattern row, or headers would stand over the wrong values.
    static const std::array<const char*, 45> plain = {"pH",
                                                      "Volatile\nfatty acids\n(mg COD/l)",
                                                      "Soluble\nBOD\n(mg/l)",
                                                      "Soluble\ninert COD\n(mg/l)",
                                                      "Particulate\nBOD\n(mg/l)",
                                                      "Particulate\ninert COD\n(mg/l)",
                                                      "Volatile\nsolids\n(mg/l)",
                                                      "Non-volatile\nsolids\n(mg/l)",
                                                      "Ammonia\n(mg/l)",
                                                      "Nitrates\n(mg/l)",
                                                      "Soluble\norg. nitrogen\n(mg/l)",
                                                      "Particulate\norg. nitrogen\n(mg/l)",
                                                      "Soluble\nphosphate\n(mg/l)",
                                                      "Dissolved\noxygen\n(mg/l)",
                                                      "PHB in via.\nP-removers\n(mg/l)",
                                                      "PHB in non- via. P-removers\n(mg/l)",
                                                      "PolyP in via.\nP-removers\n(mg/l)",
                                                      "PolyP in non-via.\nP-removers\n(mg/l)",
                                                      "Viable\nautotrophs\n(mg/l)",
                                                      "Non-viable\nautotrophs\n(mg/l)",
                                                      "Viable\nheterotrophs\n(mg/l)",
                                                      "Non-viable\nheterotrophs\n(mg/l)",
                                                      "Viable\nP-removers\n(mg/l)",
                                                      "Non-viable\nP-removers\n(mg/l)",
                                                      "Metal hydroxide\n(mg/l)",
                                                      "Metal phosphate\n(mg/l)",
                                                      "Alkalinity\n(mmol/l)",
                                                      "Total dissolved\nsolids\n(mg/l)",
                                                      "Nitrite\n(mg/l)",
                                                      "Soluble\nmetal\n(mg/l)",
                                                      "Glycogen in\nviable PAOs\n(mg/l)",
                                                      "Glycogen in\nnonviable PAOs\n(mg/l)",
                                                      "Glycogen in\nviable G-bacteria\n(mg/l)",
                                                      "Glycogen in\nnonviable G-bacteria\n(mg/l)",
                                                      "Viable\nG-bacteria\n(mg/l)",
                                                      "Non-viable\nG-bacteria\n(mg/l)",
                                                      "PHA in via.\nG-bacteria\n(mg/l)",
                                                      "PHA in non-viable\nG-bacteria\n(mg/l)",
                                                      "Dissolved\norganic carbon\n(mg/l)",
                                                      "Sol. non-deg.\norg. N\n(mg/l)",
                                                      "Part. non-deg.\norg. N\n(mg/l)",
                                                      "Particulate\ndegradable org. P\n(mg/l)",
                                                      "Particulate\nnondegradable org. P\n(mg/l)",
                                                      "Soluble\ndegradable org. P\n(mg/l)",
                                                      "Soluble\nnondegradable org. P\n(mg/l)"};
    // Only the wording of these four headers changes; the values under them are the same row
    // positions either way.
    if (codWords) {
        switch (position) {
        case 4: return "Soluble\nbiodegradable COD\n(mg/l)";
        case 5: return "Soluble\nnondegradable COD\n(mg/l)";
        case 6: return "Particulate\nbiodegradable COD\n(mg/l)";
        case 7: return "Particulate\nnondegradable COD\n(mg/l)";
        default: break;
        }
    }
    return plain[static_cast<std::size_t>(position - 2)];
}

// The order of the tests matters. Gas and rainfall reuse standard positions for other quantities,
// so their headers must be chosen before StandardHeader is reached: position 3 is "N2 (mass fn)"
// for units 40, "UCWI" for rainfall and volatile fatty acids otherwise.
std::string Header(const PatternSet& set, int position, bool rainfall, const PatternDisplay& display)
{
    const bool us = display.convert->UsUnits();
    if (position == 0) {
        if (rainfall)
            return us ? "Rainfall(in/h)" : "Rainfall(mm/h)";
        return us ? "Flow\n(MGD)" : "Flow\n(m3/h)";
    }
    if (position == 1)
        return us ? "Temperature\n(deg. F)" : "Temperature\n(deg. C)";
    if (set.units == 40 && position <= 10) {
        static const std::array<const char*, 9> gas = {"Pressure (bar)", "N2 (mass fn)",  "O2 (mass fn)",
                                                       "CO2 (mass fn)",  "CH4 (mass fn)", "SO2 (mass fn)",
                                                       "H2O (mass fn)",  "Ash (mass fn)", "Hydrogen (mass fn)"};
        return gas[static_cast<std::size_t>(position - 2)];
    }
    if (position == 3 && rainfall)
        return "UCWI";
    if (position <= 46) {
        // Units 1 is fixed to the BOD wording and units 2 and 10 to the COD wording, whatever the
        // display's model; the other sets follow the model.
        bool codWords = display.codModel;
        if (set.units == 1)
            codWords = false;
        else if (set.units == 2 || set.units == 10)
            codWords = true;
        return StandardHeader(position, codWords);
    }
    if (position < PatternFirstDigestion) {
        // Units 10 shows positions 47 to 59, which match these 13 fixed names. Units 20 shows 47
        // to 66 and so reads the display's component names at 0 to 19.
        if (set.units == 10) {
            static const std::array<const char*, 13> aox = {
                "Degradable AOX (mg/l)",         "Inert AOX (mg/l)",           "Vinylchlorid (mg/l)",
                "Tetrachlormethan (mg/l)",       "Tetrachloethan (mg/l)",      "1,1,1,2-Tetrachlorethen (mg/l)",
                "Trichlorethan (mg/l)",          "1,1,1-Trichlorethen (mg/l)", "Monochlorbenzen (mg/l)",
                "Trichlormethan (mg/l)",         "Dichlormethan (mg/l)",       "1,2-Dichlorethan (mg/l)",
                "1,1,2,2-Tetrachlorethan (mg/l)"};
            return aox[static_cast<std::size_t>(position - PatternFirstIndustrial)];
        }
        return display.componentNames[static_cast<std::size_t>(position - PatternFirstIndustrial)];
    }
    const int n = position - PatternFirstDigestion;
    // Units 50 and 30 share the digestion positions from 67 on but title them differently. Units
    // 50 lists only 67 to 72, so n runs from 0 to 5 and meets the six names here.
    if (set.units == 50) {
        static const std::array<const char*, 6> food = {"Particulate COD\n(g COD/l)", "Soluble COD\n(g/l COD)",
                                                        "COD as VFA\n(m/l COD)",      "Ammonia\n(g/l N)",
                                                        "Inorganic carbon\n(mmol/l)", "Cations\n(mmol/l)"};
        return n < 6 ? food[static_cast<std::size_t>(n)] : "";
    }
    return DigestionColumnTitle(static_cast<std::size_t>(n));
}

// The column is the grid column. Columns from 2 on pass through unchanged, whatever row position
// they show.
float ToDisplay(const Conversions& c, int column, bool rainfall, float v)
{
    if (column == 0)
        return rainfall ? c.MillimetresToInches(v) : c.CubicMetresPerHourToMillionGallonsPerDay(v);
    if (column == 1)
        return c.CelsiusToFahrenheit(v);
    return v;
}

// The inverse of ToDisplay. The two must keep the same columns and the same rainfall choice, or a
// mean would change each time a pattern is laid out and read back.
float ToStored(const Conversions& c, int column, bool rainfall, float v)
{
    if (column == 0)
        return rainfall ? c.InchesToMillimetres(v) : c.MillionGallonsPerDayToCubicMetresPerHour(v);
    if (column == 1)
        return c.FahrenheitToCelsius(v);
    return v;
}

// The mean factor of a column, rounded to single precision, out of bounds and
// not exempt by a mean of exactly 1.
bool FactorsFail(const InfluentPatternRecord& p, int position)
{
    float sum = 0;
    for (const PatternRow& h : p.Hourly)
        sum += h[static_cast<std::size_t>(position)];
    // Factors that sum to 24.12 average 1.005 and pass; a sum of 24.48 averages 1.02 and fails.
    const float mean = sum / 24.0f;
    // With a mean of exactly 1 the factors are themselves the hourly values, so their average need
    // not be near 1.
    return (mean > 1.01f || mean < 0.99f) && p.Mean[static_cast<std::size_t>(position)] != 1.0f;
}

}  // namespace

// An unknown units code gets the set for units 0. The reference points into the static list and so
// stays valid after the call.
const PatternSet& PatternSetOf(std::int16_t units)
{
    for (const PatternSet& s : Sets())
        if (s.units == units)
            return s;
    return Sets().front();
}

// The set decides first; the input kind counts only for sets that leave the choice to it.
bool ShowsRainfall(const PatternSet& set, std::int16_t inputKind)
{
    switch (set.firstColumn) {
    case FC::Rainfall: return true;
    case FC::Flow: return false;
    case FC::ByInputKind: break;
    }
    return inputKind == 1;
}

std::string PatternCellText(float value)
{
    char buffer[32];
    // Seven significant digits hide the noise of single precision: 0.1f prints as 0.1, not
    // 0.1000000015. Trailing zeros are dropped, so 24 prints as 24.
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

// Builds headers, values and row labels together, so that entry c of the headers belongs to column
// c of each row.
PatternGridLayout LayOutPattern(const InfluentPatternRecord& pattern, std::int16_t units, std::int16_t inputKind,
                                const PatternDisplay& display)
{
    const PatternSet& set = PatternSetOf(units);
    const bool rainfall = ShowsRainfall(set, inputKind);
    PatternGridLayout g;
    g.columns = static_cast<int>(set.positions.size());
    const bool diurnal = pattern.Type == static_cast<std::int16_t>(PatternType::Diurnal);
    const bool sinusoidal = pattern.Type == static_cast<std::int16_t>(PatternType::Sinusoidal);
    // The mean row plus 24 hours, the mean row plus 3 coefficients, or the mean row alone.
    g.rows = diurnal ? 25 : sinusoidal ? 4 : 1;
    g.values.assign(static_cast<std::size_t>(g.rows), std::vector<std::optional<float>>(set.positions.size()));
    for (std::size_t c = 0; c < set.positions.size(); ++c) {
        const std::size_t p = static_cast<std::size_t>(set.positions[c]);
        // The column c selects the conversion and the position p selects the value. They differ in
        // sets with gaps: for units 1, column 3 shows position 6, the particulate BOD.
        g.values[0][c] = ToDisplay(*display.convert, static_cast<int>(c), rainfall, pattern.Mean[p]);
        // Hourly rows are shifted down by one because row 0 holds the mean. The factors are plain
        // multipliers and get no unit conversion.
        if (diurnal)
            for (int h = 0; h < PatternHours; ++h)
                g.values[static_cast<std::size_t>(h + 1)][c] = pattern.Hourly[static_cast<std::size_t>(h)][p];
        if (sinusoidal)
            for (int k = 0; k < 3; ++k)
                g.values[static_cast<std::size_t>(k + 1)][c] = pattern.Coefficient[static_cast<std::size_t>(k)][p];
        g.headers.push_back(Header(set, set.positions[c], rainfall, display));
    }
    g.phMinimum = set.phRange ? -14 : 0;
    g.phRangeAllRows = set.phRange && diurnal;
    // The number of labels must equal the row count set above: 4 here, otherwise 1, or 25 with the
    // hours.
    if (sinusoidal) {
        if (set.wideLabels)
            g.rowLabels = {"Mean:           ", "Phase (h):      ", "Amplitude (%):", "Frequency:     "};
        else
            g.rowLabels = {"Mean:         ", "Phase (h):    ", "Amplitude (%):", "Frequency:    "};
    } else {
        g.rowLabels.push_back("Mean:");
        if (diurnal)
            for (int h = 0; h < PatternHours; ++h) {
                char label[8];
                // Hour 0 becomes "00:00" and labels row 1; hour 23 becomes "23:00" and labels row
                // 24.
                std::snprintf(label, sizeof label, "%02d:00", h);
                g.rowLabels.push_back(label);
            }
    }
    return g;
}

void CheckSolidsRatio(std::string& warning, float particulate, float volatileSolids, float bodOfVolatileSolids,
                      const std::string& label)
{
    // With a ratio of 0.6 and 200 mg/l of volatile solids the limit is 120: a particulate value of
    // 150 adds the warning, while 120 itself passes.
    const float limit = bodOfVolatileSolids * volatileSolids;
    if (particulate > limit)
        warning += "\r\nThe ratio of COD or BOD to VS for " + label +
                   " contradicts the values specified when creating this run";
}

// The pattern's type must be set before the call, since it decides which rows are read. Only
// positions in the set are overwritten; the others keep their earlier values. An empty result
// means that no check objected.
std::string ReadBackPattern(InfluentPatternRecord& pattern, std::int16_t units, std::int16_t inputKind,
                            const std::vector<std::vector<std::string>>& cells, const PatternChecks& checks)
{
    const PatternSet& set = PatternSetOf(units);
    const bool rainfall = ShowsRainfall(set, inputKind);
    // A row or cell missing from the grid reads as 0 instead of running out of bounds, and that 0
    // is stored like an entered value.
    auto cell = [&](std::size_t row, std::size_t column) -> float {
        if (row >= cells.size() || column >= cells[row].size())
            return 0;
        return static_cast<float>(LeadingNumber(cells[row][column]));
    };
    // The means are stored before the type is looked at, as row 0 exists for all types. The checks
    // further down rely on these new means.
    for (std::size_t c = 0; c < set.positions.size(); ++c)
        pattern.Mean[static_cast<std::size_t>(set.positions[c])] =
            ToStored(*checks.convert, static_cast<int>(c), rainfall, cell(0, c));
    if (pattern.Type == static_cast<std::int16_t>(PatternType::Sinusoidal)) {
        for (std::size_t k = 0; k < 3; ++k)
            for (std::size_t c = 0; c < set.positions.size(); ++c)
                pattern.Coefficient[k][static_cast<std::size_t>(set.positions[c])] = cell(k + 1, c);
        // The factor and solids checks apply to diurnal patterns only, so the other types return
        // without a warning.
        return {};
    }
    if (pattern.Type != static_cast<std::int16_t>(PatternType::Diurnal))
        return {};
    // Must come before FactorsFail, which averages the factors held in the record, not the cells.
    for (std::size_t h = 0; h < PatternHours; ++h)
        for (std::size_t c = 0; c < set.positions.size(); ++c)
            pattern.Hourly[h][static_cast<std::size_t>(set.positions[c])] = cell(h + 1, c);
    // Each failed factor adds its name with a comma and a space: flow and temperature together
    // give "Flow, Temperature, ".
    std::string warning;
    if (FactorsFail(pattern, PatternFlow))
        warning += "Flow, ";
    if (set.testPH && FactorsFail(pattern, PatternPH))
        warning += "pH, ";
    if (FactorsFail(pattern, PatternTemperature))
        warning += "Temperature, ";
    // Skipped when the caller supplies no ratio for the run. Positions 6, 7 and 8 hold particulate
    // BOD, particulate inert COD and volatile solids; sets that test the BOD alone leave out
    // position 7.
    if (set.solids != SR::None && checks.bodOfVolatileSolids) {
        const PatternRow& m = pattern.Mean;
        float particulate = m[6];
        if (set.solids == SR::PartBODAndInertCOD)
            particulate += m[7];
        // Only the mean is tested against the run's ratio; the hourly values are not.
        CheckSolidsRatio(warning, particulate, m[8], *checks.bodOfVolatileSolids, "the mean");
    }
    return warning;
}

}  // namespace velda::frontend
