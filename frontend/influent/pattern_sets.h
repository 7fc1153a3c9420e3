#pragma once
// The pattern grid of each determinand set (one per profile kind): which values
// of a pattern row its columns show, their headers and row labels, the table of
// values first shown (in display units), and the read-back of the grid's texts
// into the current pattern with the checks made on a diurnal pattern.

#include "influent/pattern.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend {

class Conversions;

struct PatternSet {
    std::int16_t units = 0;      // the InfluentFileType
    std::vector<int> positions;  // the pattern-row position of each value column, in order
    bool wideLabels = true;      // the sinusoidal row labels' form
    bool phRange = false;        // column 3 takes pH from -14 to 100
    enum class FirstColumn { ByInputKind, Rainfall, Flow } firstColumn = FirstColumn::ByInputKind;
    bool testPH = false;  // the diurnal check tests the pH factors too
    enum class Solids { None, PartBOD, PartBODAndInertCOD } solids = Solids::None;
};

// The set of a profile kind; a code of no kind has the INF set.
const PatternSet& PatternSetOf(std::int16_t units);

// Whether column 1 of the set holds a rainfall intensity for the input kind.
bool ShowsRainfall(const PatternSet& set, std::int16_t inputKind);

// What the display of a grid depends on besides the pattern.
struct PatternDisplay {
    const Conversions* convert = nullptr;  // required
    bool codModel = false;                 // the works' activated-sludge models are COD-based
    std::array<std::string, 20> componentNames{};
};

// The grid as laid out: value rows 1..R and columns 1..C stored from 0.
struct PatternGridLayout {
    int columns = 0;
    int rows = 0;
    std::vector<std::string> headers;                       // one per value column, lines joined by "\n"
    std::vector<std::string> rowLabels;                     // one per value row
    std::vector<std::vector<std::optional<float>>> values;  // [row][column], display units
    double phMinimum = 0;                                   // of column 3 where phRange holds
    bool phRangeAllRows = false;                            // diurnal: every row; otherwise the mean row only
};

PatternGridLayout LayOutPattern(const InfluentPatternRecord& pattern, std::int16_t units, std::int16_t inputKind,
                                const PatternDisplay& display);

// A number as the grid cell shows it: at most seven significant digits.
std::string PatternCellText(float value);

// What the checks compare against: the open run's BOD per volatile solids, or
// nothing while no run is open (the solids-ratio check is then left out).
struct PatternChecks {
    const Conversions* convert = nullptr;  // required
    std::optional<float> bodOfVolatileSolids;
};

// Copies the grid's texts ([row][column] from row 1, column 1) into the pattern
// and, for a diurnal pattern, checks it; answers the warning text, empty when
// the pattern passes.
std::string ReadBackPattern(InfluentPatternRecord& pattern, std::int16_t units, std::int16_t inputKind,
                            const std::vector<std::vector<std::string>>& cells, const PatternChecks& checks);

// The heading of the diurnal warning.
inline constexpr const char* DiurnalWarningHeading = "Warning - invalid diurnal data";

// Appends the solids-ratio sentence to the warning when the particulate value
// exceeds the run's BOD of the volatile solids.
void CheckSolidsRatio(std::string& warning, float particulate, float volatileSolids, float bodOfVolatileSolids,
                      const std::string& label);

}  // namespace velda::frontend
