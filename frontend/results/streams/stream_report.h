#pragma once
// What the report window of a liquid stream shows, built from a results
// profile and its statistics without a window: one chart series, one
// time-series column and one statistics column for every selected quantity,
// in the order of the selection positions.

#include "results/streams/stream_statistics.h"

#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

// The factor of a flow scale text ("/1000" ... "x1000", any case); 1 for any other text.
double FlowScaleFactor(std::string_view scaleText);

struct StreamReportOptions {
    bool usUnits = false;
    bool compoundsInUse = false;
    std::string numberFormat = "0.00";
    std::string scaleText = "x1";
};

// The names that head the quantities.
struct StreamReportNames {
    std::vector<std::string> determinands;  // 44
    std::vector<std::string> totals;        // 8
    std::vector<std::string> compounds;     // 20
    std::vector<std::string> adm;           // 26
};

struct StreamReportQuantity {
    std::string heading;                  // time-series and statistics column
    std::string seriesLabel;              // chart series
    std::vector<double> series;           // chart values (the flow scaled)
    std::vector<std::string> cells;       // time-series column, rows 1 to n
    std::vector<std::string> statistics;  // rows 1 to 6 of the statistics column
};

struct StreamReportContent {
    std::vector<double> hours;                  // X of every series, the elapsed hours
    std::vector<std::string> hourCells;         // "0.00"
    std::vector<std::string> statisticsLabels;  // rows 1 to 6
    std::vector<StreamReportQuantity> quantities;
};

// The liquid window's content. Selection positions: 1 flow, 2 temperature,
// 3 pH, 4 to 11 the totals, 12 to 55 the components, then the compounds (when
// in use) and the ADM values; flags beyond the list are ignored.
StreamReportContent LiquidStreamReport(const std::vector<ProfileRecord>& profile, const ProfileStatistics& statistics,
                                       const std::vector<std::int16_t>& selection, const StreamReportNames& names,
                                       const StreamReportOptions& settings);

}  // namespace velda::frontend
