#include "calibration/sensitivity_study.h"

#include "calibration/study_messages.h"
#include "dialogs/dialog_dates.h"
#include "shell/file_door.h"
#include "units/framework/results_lines.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace velda::frontend::calibration {

namespace msg = study_message;

// Each value is counted from the start (start + k step in double precision), never summed
// step by step in single precision, whose roundings put ten steps of 0.1 above 1 and named
// a run 0.9000001. The stop is the last value when the span is a whole number of steps to
// a thousandth of a step, and then runs as entered. A step of 0 runs the start once.
std::vector<float> SeriesValues(float start, float stop, float step)
{
    if (step == 0 || !std::isfinite(step))
        return {start};
    constexpr double slack = 1e-3;  // of a step
    constexpr long long limit = 100000;
    const double steps = (static_cast<double>(stop) - start) / step;
    if (!(steps > -slack))
        return {};
    const long long last = std::min(limit, static_cast<long long>(std::floor(steps + slack)));
    const bool reachesStop = std::fabs(steps - static_cast<double>(last)) <= slack;
    std::vector<float> values;
    values.reserve(static_cast<std::size_t>(last) + 1);
    for (long long k = 0; k <= last; ++k)
        values.push_back(k == last && reachesStop
                             ? stop
                             : static_cast<float>(static_cast<double>(start) + static_cast<double>(k) * step));
    return values;
}

std::string SensitivityFileBase(const std::string& label)
{
    std::string base;
    for (char c : label) {
        if (c == '\\' || c == '/' || c == '>' || c == '<' || c == '*' || c == '?')
            continue;
        base += c == ':' ? '-' : c;
    }
    return base;
}

std::vector<SensitivitySelection> ChosenParameters(const SensitivitySelection& first,
                                                   const SensitivitySelection& second)
{
    std::vector<SensitivitySelection> chosen;
    for (const SensitivitySelection* p : {&first, &second})
        if (p->kind != kNoElement)
            chosen.push_back(*p);
    return chosen;
}

ChartSeries& SensitivityTable::Series(int s, const std::string& label)
{
    if (static_cast<int>(series.size()) < s)
        series.resize(static_cast<std::size_t>(s));
    ChartSeries& chart = series[static_cast<std::size_t>(s - 1)];
    if (!label.empty())
        chart.label = label;
    return chart;
}

void SensitivityTable::Tabulate(double y, int p, int c, const std::string& title, double hours)
{
    if (p < 1 || c < 1)
        return;
    if (static_cast<int>(titles_.size()) < c) {
        titles_.resize(static_cast<std::size_t>(c));
        statistics_.resize(static_cast<std::size_t>(c));
    }
    titles_[static_cast<std::size_t>(c - 1)] = title;
    if (Rows() < p) {
        hours_.resize(static_cast<std::size_t>(p), hours);
        values_.resize(static_cast<std::size_t>(p));
    }
    hours_[static_cast<std::size_t>(p - 1)] = hours;
    auto& row = values_[static_cast<std::size_t>(p - 1)];
    if (static_cast<int>(row.size()) < c)
        row.resize(static_cast<std::size_t>(c));
    row[static_cast<std::size_t>(c - 1)] = y;

    // Running statistics from the previous mean, extremes and deviation alone.
    ColumnStatistics& s = statistics_[static_cast<std::size_t>(c - 1)];
    const int n = ++s.count;
    if (n == 1) {
        s = {y, y, y, 0, true, 1};
        return;
    }
    const double m = s.mean, sd = s.deviationValid ? s.deviation : 0;
    s.minimum = std::min(s.minimum, y);
    s.maximum = std::max(s.maximum, y);
    const double squares = (n - 2) * sd * sd + (n - 1) * m * m;
    s.mean = ((n - 1) * m + y) / n;
    const double variance = (squares + y * y - n * s.mean * s.mean) / (n - 1);
    s.deviationValid = variance >= 0;
    s.deviation = s.deviationValid ? std::sqrt(variance) : 0;
}

void SensitivityTable::SetParameterValue(int p, double value)
{
    if (p < 1)
        return;
    if (static_cast<int>(parameters_.size()) < p)
        parameters_.resize(static_cast<std::size_t>(p));
    parameters_[static_cast<std::size_t>(p - 1)] = value;
}

std::optional<double> SensitivityTable::ParameterValue(int p) const
{
    return p >= 1 && p <= static_cast<int>(parameters_.size()) ? parameters_[static_cast<std::size_t>(p - 1)]
                                                               : std::nullopt;
}

std::optional<double> SensitivityTable::Value(int p, int c) const
{
    if (p < 1 || p > Rows())
        return std::nullopt;
    const auto& row = values_[static_cast<std::size_t>(p - 1)];
    return c >= 1 && c <= static_cast<int>(row.size()) ? row[static_cast<std::size_t>(c - 1)] : std::nullopt;
}

double SensitivityTable::Hours(int p) const
{
    return p >= 1 && p <= Rows() ? hours_[static_cast<std::size_t>(p - 1)] : 0.0;
}

std::string SensitivityTable::GridText(DateTimeSerial start, const std::string& dateFormat) const
{
    std::ostringstream out;
    out << "Date\tElapsed time";
    if (!parameterTitle.empty())
        out << '\t' << parameterTitle;
    for (const std::string& title : titles_)
        out << '\t' << title;
    out << "\r\n";
    for (int p = 1; p <= Rows(); ++p) {
        const double hours = hours_[static_cast<std::size_t>(p - 1)];
        const double minutes = std::floor(hours * 60);
        char elapsed[32];
        std::snprintf(elapsed, sizeof elapsed, "%.2f", hours);
        out << FormatDateSerial(start + minutes / 1440.0, dateFormat) << '\t' << elapsed;
        if (!parameterTitle.empty()) {
            out << '\t';
            if (const auto v = ParameterValue(p))
                out << SingleText(static_cast<float>(*v));
        }
        for (int c = 1; c <= static_cast<int>(titles_.size()); ++c) {
            out << '\t';
            if (const auto v = Value(p, c))
                out << DoubleText(*v);
        }
        out << "\r\n";
    }
    return out.str();
}

std::string SensitivityTable::ChartCsv() const
{
    std::string text = "Series,x,y\r\n";
    for (const ChartSeries& s : series) {
        std::string label = s.label;
        for (std::size_t at = label.find('"'); at != std::string::npos; at = label.find('"', at + 2))
            label.insert(at, 1, '"');
        for (const auto& [x, y] : s.points)
            text += '"' + label + "\"," + DoubleText(x) + "," + DoubleText(y) + "\r\n";
    }
    return text;
}

namespace {

std::string Footer(const SensitivitySelection& output, const std::vector<SensitivitySelection>& parameters)
{
    std::string text = output.label + "\r\n";
    if (parameters.size() == 1)
        return text + "varying P = " + parameters[0].label + ": " + parameters[0].parameterText;
    return text + "varying P1 = " + parameters[0].label + ": " + parameters[0].parameterText +
           "\r\n    and P2 = " + parameters[1].label + ": " + parameters[1].parameterText;
}

void Apply(const StudyDispatch& dispatch, const SensitivitySelection& p, float value)
{
    dispatch.SetValueFromText(p.kind, p.elementId, p.unitId, p.stage, p.number, p.typeCode, SingleText(value));
}

float Read(const StudyDispatch& dispatch, const SensitivitySelection& o)
{
    const std::int16_t second = o.kind == kStreamElement ? o.elementId : o.model;
    return dispatch.CurrentOutputValue(o.kind, second, o.unitId, o.stage, o.number, o.typeCode);
}

// The whole text under a temporary name, renamed into place: false (and the
// name as it was) when it could not be written.
bool WriteWhole(const std::filesystem::path& file, const std::string& text)
{
    std::string why;
    return WriteWholeFile(file, "a sensitivity results file", text, why);
}

constexpr MessageNumber DiskFullMessage = 57;  // "The disk is full."

}  // namespace

SensitivityResult RunSensitivityAnalysis(const SensitivityInput& input, const StudyDispatch& dispatch, StudyRun& run,
                                         StudyUi& ui)
{
    SensitivityResult result;
    if (input.parameters.empty() || input.parameters.size() > 2)
        return result;
    const RunId source = run.CurrentRunId();
    run.CloseRun(true);
    if (run.CurrentRunId() != 0)
        return result;  // the person kept the run open (Cancel on the save question)
    // However the study ends, the person's run is open again as it was saved, as
    // after a calibration or optimisation.
    struct Reopen {
        StudyRun& run;
        RunId source;
        bool done = false;
        void Now()
        {
            if (done)
                return;
            done = true;
            if (run.CurrentRunId() != 0)
                run.CloseRun(false);
            run.ReopenRun(source);
        }
        ~Reopen() { Now(); }
    } reopen{run, source};
    if (const MessageNumber check = run.CheckBeforeStudy(); check != 0) {
        if (check > 0)
            ui.Ask(check);
        return result;
    }
    result.started = true;
    run.SetRunMessagesEnabled(false);
    for (const SensitivitySelection& o : input.outputs) {
        SensitivityTable table;
        table.yTitle = o.label;
        table.footer = Footer(o, input.parameters);
        table.timeSeries = input.mode == DisplayMode::TimeSeries;
        if (!table.timeSeries)
            table.parameterTitle = input.parameters[0].label;
        result.tables.push_back(std::move(table));
    }
    for (std::size_t k = 0; k < result.tables.size(); ++k)
        input.tableChanged(k, result.tables[k]);

    const bool timeSeries = input.mode == DisplayMode::TimeSeries;
    const bool two = input.parameters.size() == 2;
    const SensitivitySelection& first = input.parameters[0];
    const std::vector<float> outer =
        two ? SeriesValues(input.parameters[1].start, input.parameters[1].stop, input.parameters[1].step)
            : std::vector<float>{0.0f};
    int r = 0, s = 0, p = 0;
    bool failed = false;
    for (float e : outer) {
        if (failed)
            break;
        ++s;
        if (two && !timeSeries) {
            p = 0;
            for (SensitivityTable& table : result.tables)
                table.Series(s, " P2 = " + SingleText(e));
        }
        for (float v : SeriesValues(first.start, first.stop, first.step)) {
            const RunId id = run.NextFreeRunId();
            ++r;
            const std::string values =
                two ? "P1 = " + SingleText(v) + " P2 = " + SingleText(e) : "P = " + SingleText(v);
            const std::string name = "Sens: " + values;
            if (!run.StartRepeatRun(source, id, name)) {
                ui.Ask(msg::RunCannotStart);
                failed = true;
                break;
            }
            run.SetRunMessagesEnabled(false);
            Apply(dispatch, first, v);
            if (two)
                Apply(dispatch, input.parameters[1], e);
            if (timeSeries) {
                p = 0;
                for (SensitivityTable& table : result.tables)
                    table.Series(r, values);
            }
            // A time series takes every results step as it is written, the run's start among
            // them, each at the hours of the values it holds: read after the interval, the
            // start's step would carry the first interval's end values and time.
            if (timeSeries)
                run.ObserveResultsSteps([&](double t) {
                    ++p;
                    for (std::size_t k = 0; k < input.outputs.size(); ++k) {
                        const float y = Read(dispatch, input.outputs[k]);
                        result.tables[k].Series(r, {}).points.emplace_back(t, y);
                        result.tables[k].Tabulate(y, p, r, name, t);
                        input.tableChanged(k, result.tables[k]);
                    }
                });
            bool stepped = false;
            while (!run.Finished()) {
                ui.ProcessEvents();
                if (!run.StepInterval())
                    break;  // run control has reported the failure
                stepped = true;
            }
            run.ObserveResultsSteps({});
            if (!timeSeries && stepped && run.Finished() && run.ResultsStepWritten()) {
                ++p;
                for (std::size_t k = 0; k < input.outputs.size(); ++k) {
                    const float y = Read(dispatch, input.outputs[k]);
                    result.tables[k].Series(two ? s : 1, {}).points.emplace_back(v, y);
                    // One row per run of the series, one column per value of the second parameter.
                    result.tables[k].Tabulate(y, p, s, two ? "P2 = " + SingleText(e) : "End of run",
                                              run.ElapsedHours());
                    result.tables[k].SetParameterValue(p, v);
                    input.tableChanged(k, result.tables[k]);
                }
            }
            run.SaveRun();
            run.CloseRun(false);
        }
    }
    result.runs = r;
    run.SetRunMessagesEnabled(true);
    input.tablesComplete(result.tables);
    const DateTimeSerial start = run.StartTime();
    reopen.Now();

    // The files first: a study whose files could not be written (a full disk) says so, not that it completed.
    for (std::size_t k = 0; k < input.outputs.size() && result.unwritten.empty(); ++k) {
        const std::string base = SensitivityFileBase(input.outputs[k].label);
        const std::filesystem::path text = input.userFolder / (base + ".txt");
        const std::filesystem::path csv = input.userFolder / (base + ".csv");
        const std::filesystem::path png = input.userFolder / (base + ".png");
        if (!WriteWhole(text, result.tables[k].GridText(start, input.dateFormat)))
            result.unwritten = text;
        else if (!WriteWhole(csv, result.tables[k].ChartCsv()))
            result.unwritten = csv;
        else if (!input.writeChartImage(result.tables[k], png))
            result.unwritten = png;
        else
            result.files.insert(result.files.end(), {text, csv, png});
    }
    if (!result.unwritten.empty())
        ui.Ask(DiskFullMessage, "The sensitivity study's file " + result.unwritten.string() +
                                    " could not be written: its results are in the graph windows only.");
    else
        ui.Ask(msg::SensitivityCompleted);
    return result;
}

}  // namespace velda::frontend::calibration
