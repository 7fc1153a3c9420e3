#pragma once
// What a results window shows, held without a window: its two grids, its 2D
// chart, the 3D charts of a staged unit and its view. The owners write into it
// through the chart and grid writers (chart_writing.h); the window draws it.

#include "shell/utilities.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace velda::frontend {

// A grid of the results window: cells by row and column from 0 (row 0 the
// headings, column 0 the row labels), widths and heights in twips, frozen
// rows and columns. Written through UTILS::SetGridCell.
class ResultsGrid : public TableGrid {
public:
    std::int32_t rowCount() const override { return rows_; }
    std::int32_t columnCount() const override { return columns_; }
    void resize(std::int32_t rows, std::int32_t columns) override;
    void setCellText(std::int32_t row, std::int32_t column, const std::string& text) override;
    void setRepainting(bool) override {}

    // The text of a cell; empty outside the grid.
    std::string cell(std::int32_t row, std::int32_t column) const;

    std::map<std::int32_t, int> columnWidths;
    std::map<std::int32_t, int> rowHeights;
    int frozenRows = 0;
    int frozenColumns = 0;

private:
    std::int32_t rows_ = 0;
    std::int32_t columns_ = 0;
    std::vector<std::vector<std::string>> cells_;  // by row, each as long as written
};

namespace series_style {
constexpr int Line = 1;
constexpr int Points = 5;
}  // namespace series_style

// Chart group 1 of a 2D chart: one point count shared by every series, the X
// values of series 1 shared by all, a label list that grows by one per whole
// series written, and a style per series.
struct Chart2D {
    // Values one chart holds at most (series times points).
    static constexpr long Capacity = 6000;

    int seriesCount = 0;
    int pointCount = 0;
    std::vector<double> x;               // x[i - 1]: X of point i
    std::vector<std::vector<double>> y;  // y[s - 1][i - 1]
    std::vector<std::string> labels;
    std::vector<int> styles;  // per series
    std::string header;
    std::string footer;
    bool footerShown = false;
    std::string xTitle;
    std::string yTitle;
    bool batched = false;
    bool visible = false;

    double X(int point) const;
    double Y(int series, int point) const;
};

// One 3D chart of a staged unit: a value grid with a row per stage and a
// column per reported time.
struct Chart3D {
    std::string title;
    std::string xTitle = "Stage";
    std::string yTitle = "Elapsed time";
    int rows = 0;
    int columns = 1;
    std::vector<std::vector<double>> values;  // values[row - 1][column - 1]
    std::vector<std::string> stageLabels;     // "Stage 1", ...
    std::vector<double> times;                // the elapsed hours of each column, as reported
    bool batched = true;

    double value(int row, int column) const;
    // Where a column stands on the time axis: its elapsed hours, or its number
    // when its time was never given.
    double hours(int column) const;
};

struct ResultsDocument {
    std::string caption;
    ResultsGrid results;            // grdResults, the time series
    ResultsGrid stats;              // grdStats, the statistics
    Chart2D chart;                  // gphResults
    std::vector<std::string> tabs;  // one per 3D or comparison chart
    std::vector<Chart3D> charts3d;  // gph3dResults
    bool show3D = false;
    // Measured against predicted values, one chart per tab (gphCompare);
    // the 3D charts take precedence when both are set.
    std::vector<Chart2D> compareCharts;
    bool showCompare = false;
    // A comparison window keeps the chart view: its whole View menu is off.
    bool viewMenuDisabled = false;
    // The owner of the window: 5600 a stream monitor, 5800 a gas monitor, 0
    // any other; and the owning unit's place in its module.
    std::int32_t iProcess = 0;
    std::int32_t iArray = 0;
    std::int16_t view = 0;
    // View menu entries that this window does not offer.
    std::set<int> disabledViews;
    // What the grids or the chart could not take.
    long cellsLeftOut = 0;
    long pointsLeftOut = 0;

    // The status text that says what was left out; empty when nothing was.
    std::string LeftOutText() const;
};

}  // namespace velda::frontend
