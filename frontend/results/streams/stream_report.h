#pragma once
// What the report window of a stream shows, built from a results profile and
// its statistics without a window: one chart series, one time-series column
// and one statistics column for every selected quantity, in the order of the
// selection positions. Liquid, rainfall and gas streams each have their own
// quantities, headings and formats.

#include "results/streams/stream_statistics.h"
#include "run/flowstream.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

// The factor of a flow scale text ("/1000" ... "x1000", any case); 1 for any other text.
double FlowScaleFactor(std::string_view scaleText);

// Whether a flow scale text scales at all (anything but "x1", in any case): a
// scaled flow's chart label carries the text.
bool FlowLabelScaled(std::string_view scaleText);

// The name at a 1-based position of a list of names, or the fallback followed by
// the position where the list is short.
std::string StreamNameAt(const std::vector<std::string>& names, int i, const char* fallback);

struct StreamReportOptions {
    bool usUnits = false;
    bool compoundsInUse = false;
    std::string numberFormat = "0.00";
    std::string scaleText = "x1";
    // Told "Adding ... data to report..." as each quantity is added; none: nothing told.
    std::function<void(const std::string&)> status;
};

// The names that head the quantities.
struct StreamReportNames {
    std::vector<std::string> determinands;  // 44
    std::vector<std::string> totals;        // 8
    std::vector<std::string> compounds;     // 20
    std::vector<std::string> adm;           // 26
};

struct StreamReportQuantity {
    std::string heading;         // time-series and statistics column
    std::string seriesLabel;     // chart series
    std::vector<double> series;  // chart values (the flow scaled)
    // The hours of the chart values once the series has been reduced for
    // drawing; empty while it holds a value for every hour of the content.
    std::vector<double> seriesHours;
    std::vector<std::string> cells;       // time-series column, rows 1 to n
    std::vector<std::string> statistics;  // rows 1 to 6 (or 7) of the statistics column
};

struct StreamReportContent {
    std::vector<double> hours;                  // X of every series, the elapsed hours
    std::vector<std::string> hourCells;         // "0.00"
    std::vector<std::string> statisticsLabels;  // rows 1 to 6 (7 for a gas stream, the last empty)
    std::vector<StreamReportQuantity> quantities;
};

// The liquid window's content. Selection positions: 1 flow, 2 temperature,
// 3 pH, 4 to 11 the totals, 12 to 55 the components, then the compounds (when
// in use) and the ADM values; flags beyond the list are ignored.
StreamReportContent LiquidStreamReport(const std::vector<ProfileRecord>& profile, const ProfileStatistics& statistics,
                                       const std::vector<std::int16_t>& selection, const StreamReportNames& names,
                                       const StreamReportOptions& settings);

// The rainfall window: 1 rainfall, 2 temperature, 3 pH, 4 UCWI (Component 1);
// no loads.
StreamReportContent RainfallStreamReport(const std::vector<ProfileRecord>& profile, const ProfileStatistics& statistics,
                                         const std::vector<std::int16_t>& selection,
                                         const StreamReportOptions& settings);

// The gas window: 1 gas flow, 2 temperature, 3 to 10 the eight mass fractions
// (Component 1 to 8), headed by entries 3 to 10 of the gas value names and
// " (kg/kg)"; seven statistics rows.
StreamReportContent GasStreamReport(const std::vector<ProfileRecord>& profile, const ProfileStatistics& statistics,
                                    const std::vector<std::int16_t>& selection,
                                    const std::vector<std::string>& gasValueNames, const StreamReportOptions& settings);

// The selection positions of a stream of that kind from its report flags.
std::vector<std::int16_t> ReportSelectionOf(const StreamReportSettings& flags, std::int16_t kind, bool compoundsInUse);

// The points of one chart series beyond which it is reduced for drawing. A
// report shows the whole run: its table keeps every row, and a chart series
// longer than this keeps, for every stretch of hours, the lowest and the
// highest value in it, so the shape and every peak stay where they were.
inline constexpr int MaxDrawnPointsPerSeries = 4000;

struct ReportLimits {
    bool chartReduced = false;  // some series were reduced for drawing
};
// Reduces the content's chart series for drawing; the table and the X values stay whole.
ReportLimits ApplyReportLimits(StreamReportContent& content);
// The points of a series drawn: all of them when there are at most limit, else
// the lowest and highest of each of limit / 2 even stretches, in time order
// (the first and last points always among them).
void ReduceForDrawing(const std::vector<double>& hours, const std::vector<double>& values, std::size_t limit,
                      std::vector<double>& drawnHours, std::vector<double>& drawnValues);

}  // namespace velda::frontend
