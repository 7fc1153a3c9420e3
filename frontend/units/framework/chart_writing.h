#pragma once
// BGRAPH: the writers with which every owner of a results window fills it:
// grid columns and headings, whole series and single points of the 2D chart,
// series labels and the footer, the 3D charts of a staged unit and their
// values. Arrays are 1-based as the owners hand them: element 0 is ignored.
// Results are 0 or a message number (32162 to 32165), never shown here.

#include "units/framework/results_document.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend::message_numbers {
inline constexpr std::int16_t GridNoMoreColumns = 32162;
inline constexpr std::int16_t GridNoMoreRows = 32163;
inline constexpr std::int16_t GraphLengthsDiffer = 32164;
inline constexpr std::int16_t GraphNoMorePoints = 32165;
inline constexpr std::int16_t ResultsReadError = 32316;
inline constexpr std::int16_t ResultsOpenError = 32317;
inline constexpr std::int16_t ReadPastEnd = 62;
inline constexpr std::int16_t TypeMismatch = 13;
}  // namespace velda::frontend::message_numbers

namespace velda::frontend::BGRAPH {

// One column: the heading in row 0, width 1000, value i formatted into row i.
std::int16_t WriteSingleColumn(ResultsGrid& grid, std::int16_t column, const std::vector<float>& values,
                               const std::string& heading, const std::string& format);
// The same for a column of day serials (the format is a date format) or of plain doubles.
std::int16_t WriteDoubleColumn(ResultsGrid& grid, std::int16_t column, const std::vector<double>& values,
                               const std::string& heading, const std::string& format, bool dates);

// The heading row of a results grid (date and elapsed-time columns first) or,
// with the statistics layout, of a statistics grid (names from column 1).
void WriteColumnHeadings(ResultsGrid& grid, const std::vector<std::string>& names, bool statistics, bool dateColumn,
                         bool elapsedColumn, const std::string& dateFormat);

// A whole series: 32164 when x and y differ in length (nothing changes);
// series none appends one; a number above the count appends one styled by
// the line flag; an existing series keeps its style.
std::int16_t SetSeries(Chart2D& chart, std::optional<double> series, const std::vector<float>& x,
                       const std::vector<float>& y, const std::string& label, bool line);
// One point; a series above the count is ignored (0). 32165 when the chart
// would hold more than its capacity (nothing changes).
std::int16_t SetPoint(Chart2D& chart, std::int32_t point, std::int16_t series, float x, float y);
// The series count becomes the count of names, each labelled and drawn as a line.
void SetSeriesLabels(Chart2D& chart, const std::vector<std::string>& names);
void SetFooter(Chart2D& chart, const std::string& text);

// One tab and one comparison chart per name (1-based arrays), each with its
// own axis titles; the window shows them and keeps the chart view. Called
// again, the window's comparison charts are made afresh.
void AddCompareTabs(ResultsDocument& window, const std::vector<std::string>& names,
                    const std::vector<std::string>& xTitles, const std::vector<std::string>& yTitles);
// The names under which the stream monitor's comparison calls the same two writers.
inline void SetComparisonTabs(ResultsDocument& window, const std::vector<std::string>& names,
                              const std::vector<std::string>& xTitles, const std::vector<std::string>& yTitles)
{
    AddCompareTabs(window, names, xTitles, yTitles);
}
void SetFooter(Chart2D& chart, const std::string& text);
inline void SetFootnote(Chart2D& chart, const std::string& text) { SetFooter(chart, text); }
// One series of points labelled with the name; the axes titled.
void InitCompareChart(Chart2D& chart, const std::string& name, const std::string& xTitle, const std::string& yTitle);

// One tab and one 3D chart per name (1-based), each with a row per stage.
void Add3DTabs(ResultsDocument& window, std::int16_t stages, const std::vector<std::string>& names);
void Init3DChart(Chart3D& chart, std::int16_t stages, const std::string& title);
// One value; a row above the chart's rows is ignored (0).
std::int16_t Set3DValue(Chart3D& chart, std::int32_t column, std::int16_t row, float unused, float value);

}  // namespace velda::frontend::BGRAPH
