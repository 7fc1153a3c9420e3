#pragma once
// A sensitivity study: the open run is run again for each value of one
// parameter (or each pair of values of two), each run saved as a run of its
// own named after its values, and chosen outputs are collected as time series
// (a point at every results step of every run) or as a phase plot (the value
// at the run's end against the parameter). Each output's table and chart are
// written to the user folder at the end: the table as tab-separated text, the
// chart's points as CSV, and its picture through the window layer. The run the
// study was started from is open again at its end, as it was saved.

#include "calibration/study_dispatch.h"
#include "calibration/study_ports.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend::calibration {

// One choice of the sensitivity dialog: a parameter (start, stop and step) or an output.
struct SensitivitySelection {
    float start = 0, stop = 0, step = 0;
    std::int16_t kind = kNoElement;
    ProcessTypeCode typeCode = 0;
    std::int16_t elementId = 0;  // the stream's ID or the process's ID on the flowsheet
    UnitId unitId = 0;           // the unit's ID within its module
    std::int16_t stage = 1;
    // A parameter: its calibration-list number, or 1 flow and 2 temperature of a
    // stream; an output: its unit output or determinand number.
    std::int16_t number = 0;
    std::int16_t model = 0;  // an output's unit model
    std::string label;       // "Unit" for a parameter, "Unit: Output (stage 2)" for an output
    std::string parameterText;
};

enum class DisplayMode { TimeSeries = 0, PhasePlot = 1 };

struct ChartSeries {
    std::string label;
    std::vector<std::pair<double, double>> points;
};

struct ColumnStatistics {
    double mean = 0, minimum = 0, maximum = 0, deviation = 0;
    bool deviationValid = true;
    int count = 0;
};

// One output's graph window: its chart and its results and statistics grids.
class SensitivityTable {
public:
    std::string yTitle;
    std::string footer;
    std::vector<ChartSeries> series;
    // Points against the elapsed hours of each run; else against the parameter (a phase plot).
    bool timeSeries = true;
    // A phase plot's rows are runs: its grid names the parameter value of each row in a
    // column of this title, after the elapsed time (empty: no such column).
    std::string parameterTitle;

    // Value y at row p (from 1) of column c (from 1), the column titled; the
    // row's time is the hours given. The column's statistics take y in.
    void Tabulate(double y, int p, int c, const std::string& title, double hours);
    // Series s (from 1) labelled, made when missing.
    ChartSeries& Series(int s, const std::string& label);
    // The parameter value of row p (from 1), which the row's run used.
    void SetParameterValue(int p, double value);
    std::optional<double> ParameterValue(int p) const;

    const std::vector<std::string>& Titles() const noexcept { return titles_; }
    const std::vector<ColumnStatistics>& Statistics() const noexcept { return statistics_; }
    std::optional<double> Value(int p, int c) const;
    int Rows() const noexcept { return static_cast<int>(hours_.size()); }
    // The elapsed hours of row p (from 1); 0 outside the grid.
    double Hours(int p) const;

    // The results grid as tab-separated text: "Date", "Elapsed time" and the column titles, then the rows.
    std::string GridText(DateTimeSerial start, const std::string& dateFormat) const;
    // The chart's points: a header line, then series label, x and y per point.
    std::string ChartCsv() const;

private:
    std::vector<std::string> titles_;
    std::vector<double> hours_;
    std::vector<std::vector<std::optional<double>>> values_;  // [row][column]
    std::vector<std::optional<double>> parameters_;           // [row]
    std::vector<ColumnStatistics> statistics_;
};

struct SensitivityInput {
    DisplayMode mode = DisplayMode::TimeSeries;
    std::vector<SensitivitySelection> parameters;  // one or two
    std::vector<SensitivitySelection> outputs;
    std::filesystem::path userFolder;
    std::string dateFormat = "dd/mm/yyyy hh:nn";
    // Draws a table's chart into a PNG file, false when it could not be written;
    // nothing (and true) without a window layer.
    std::function<bool(const SensitivityTable&, const std::filesystem::path&)> writeChartImage =
        [](const SensitivityTable&, const std::filesystem::path&) { return true; };
    // Told of each output's table (by its place in outputs) once when the study
    // lays it out and again after every point it takes: its graph window shows it.
    std::function<void(std::size_t output, const SensitivityTable& table)> tableChanged =
        [](std::size_t, const SensitivityTable&) {};
    // Told of every table once its last run has ended, before the files and the
    // completion message: the graph windows show all the series by then.
    std::function<void(const std::vector<SensitivityTable>& tables)> tablesComplete =
        [](const std::vector<SensitivityTable>&) {};
};

struct SensitivityResult {
    bool started = false;
    int runs = 0;
    std::vector<SensitivityTable> tables;
    std::vector<std::filesystem::path> files;
    // The file that could not be written (a full disk); the study then says so, not that it completed.
    std::filesystem::path unwritten;
};

// The values of a series in single precision, stepping from start while not
// past stop; a step of 0 gives the start value once.
std::vector<float> SeriesValues(float start, float stop, float step);
// A file base from an output's label: "\", "/", ">", "<", "*" and "?" dropped, ":" made "-".
std::string SensitivityFileBase(const std::string& label);

// The parameters a study runs with from the dialog's two slots: those that are
// chosen, in slot order (a second chosen alone runs as the only one).
std::vector<SensitivitySelection> ChosenParameters(const SensitivitySelection& first,
                                                   const SensitivitySelection& second);

SensitivityResult RunSensitivityAnalysis(const SensitivityInput& input, const StudyDispatch& dispatch, StudyRun& run,
                                         StudyUi& ui);

}  // namespace velda::frontend::calibration
