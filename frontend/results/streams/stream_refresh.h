#pragma once
// The stream windows that follow a run while it goes on. After every results
// step the run loop hands the run to StreamRunStatistics, which keeps the
// running statistics of every live stream from the run's first step and takes
// a copy of the current values and statistics of each followed stream; the
// window thread then turns each copy into one row of a window's tables and one
// point of each of its series (FormatStreamStep). The in-simulation graph of a
// stream is laid out from its report flags (InSimulationQuantities).

#include "results/streams/stream_report.h"
#include "results/streams/stream_statistics.h"
#include "run/current_run.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velda::frontend {

enum class StreamQuantityKind { Flow, Temperature, pH, Total, Component, Ind, ADM };

// One reported quantity of a stream: its kind and its number among its kind
// (total 1 to 8, component 1 to 44, compound 1 to 20, ADM value 1 to 26).
struct StreamQuantityRef {
    StreamQuantityKind kind = StreamQuantityKind::Flow;
    int index = 0;
    bool operator==(const StreamQuantityRef&) const = default;
};

struct StreamGraphQuantity {
    StreamQuantityRef ref;
    std::string gridLabel;   // time-series and statistics columns
    std::string chartLabel;  // the chart series; the flow's carries its scale
};

// The series of a stream's in-simulation graph, in order, from its report
// flags: flow, temperature, pH, the totals (not for gas), the components (for
// gas the eight mass fractions of flags 1 to 8; otherwise all but ammonia,
// nitrate and phosphate, which are shown as totals), the compounds when in use
// and the ADM values (not for gas). Empty: no window is opened.
std::vector<StreamGraphQuantity> InSimulationQuantities(const Flowstream& stream, const StreamReportNames& names,
                                                        const StreamReportOptions& options);

// The six row labels of a statistics table.
std::vector<std::string> StreamStatisticsLabels(bool usUnits);

// A stream's values and running statistics at one results step of a run.
struct StreamStepSnapshot {
    RunId run = 0;
    std::int16_t linkId = 0;
    std::int16_t kind = 0;
    int step = 0;      // the run's ResultsLinesWritten, counting this step
    double hours = 0;  // the elapsed hours of the values
    StreamValues values;
    StreamRunningStatistics statistics;
};

// The running statistics of every live stream of the run that goes on.
class StreamRunStatistics {
public:
    // Which links a window follows (asked from the run's thread); by default all.
    std::function<bool(std::int16_t linkId)> followed = [](std::int16_t) { return true; };

    // One results step: accumulates every quantity of every live stream (step 1
    // of a run starts them afresh; the initial values at 0 h are not counted) and
    // answers the copies of the followed ones.
    std::vector<StreamStepSnapshot> OnResultsStep(const CurrentRun& run, Flowstreams& streams, bool compoundsInUse);

    const StreamRunningStatistics* Of(std::int16_t linkId) const;

private:
    std::map<std::int16_t, StreamRunningStatistics> byLink_;
    double lastHours_ = 0;
    bool initialAtZero_ = false;
};

// The hours a run's first results step stands for: the spacing of its steps,
// the output step (or, without one, the input step).
double FirstStepHours(const CurrentRun& run);

// One cell of a followed window: the chart value (the flow scaled), the table
// text and the six statistics texts of the quantity.
struct StreamStepCell {
    double chartValue = 0;
    std::string text;
    std::array<std::string, StatisticsRecordCount> statistics;
};

struct StreamStepRow {
    int step = 0;
    double hours = 0;
    std::string hourCell;  // "0.00"
    std::vector<StreamStepCell> cells;
};

// The row of one step for the quantities of a window. Values and statistics
// are held in SI units; with US units the flow, temperature, loads and masses
// are converted for display (a temperature spread by 9/5 only), and "not
// valid" is judged on the stored standard deviation.
StreamStepRow FormatStreamStep(const StreamStepSnapshot& step, const std::vector<StreamQuantityRef>& quantities,
                               const StreamReportOptions& options);

}  // namespace velda::frontend
