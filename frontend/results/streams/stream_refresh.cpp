#include "results/streams/stream_refresh.h"

#include "shell/unit_conversions.h"

#include <cmath>
#include <limits>

namespace velda::frontend {
namespace {

using Kind = StreamQuantityKind;

// The mass fractions of a gas stream, the captions of its advanced selection.
const char* const kGasMassFractions[8] = {"Nitrogen mass fn", "Oxygen mass fn",          "Carbon dioxide mass fn",
                                          "Methane mass fn",  "Sulphur dioxide mass fn", "Water mass fn",
                                          "Ash mass fn",      "Hydrogen mass fn"};

// Ammonia, nitrate and phosphate are shown in the graph only as totals 4, 5 and 6.
bool ShownAsTotal(int k) { return k == 8 || k == 9 || k == determinand::SolPO4; }

float ValueOf(const StreamValues& v, StreamQuantityRef q)
{
    switch (q.kind) {
    case Kind::Flow: return v.Flow;
    case Kind::Temperature: return v.Temperature;
    case Kind::pH: return v.pH;
    case Kind::Total: return StreamTotal(v, q.index);
    case Kind::Component: return v.Component[q.index];
    case Kind::Ind: return v.Ind[q.index];
    case Kind::ADM: return v.ADM[q.index];
    }
    return 0;
}

const RunningStatistic& StatisticOf(const StreamRunningStatistics& s, StreamQuantityRef q)
{
    switch (q.kind) {
    case Kind::Flow: return s.Flow;
    case Kind::Temperature: return s.Temperature;
    case Kind::pH: return s.pH;
    case Kind::Total: return s.Totals[q.index];
    case Kind::Component: return s.Component[q.index];
    case Kind::Ind: return s.Ind[q.index];
    case Kind::ADM: return s.ADM[q.index];
    }
    return s.Flow;
}

bool Concentration(Kind kind) { return kind != Kind::Flow && kind != Kind::Temperature && kind != Kind::pH; }

}  // namespace

std::vector<StreamGraphQuantity> InSimulationQuantities(const Flowstream& stream, const StreamReportNames& names,
                                                        const StreamReportOptions& options)
{
    std::vector<StreamGraphQuantity> series;
    const StreamReportSettings& r = stream.Report;
    const bool us = options.usUnits;
    const bool gas = stream.Kind() == stream_kind::Gas;
    const bool rainfall = stream.Kind() == stream_kind::Rainfall;
    const auto add = [&series](StreamQuantityRef ref, std::string label) { series.push_back({ref, label, label}); };
    if (r.Flow != 0) {
        const std::string unit = rainfall ? (us ? "in/h" : "mm/h")
                                 : gas    ? (us ? "lb/h" : "kg/h")
                                          : (us ? "MGD" : "m³/h");
        const std::string word = rainfall ? "Rainfall (" : "Flow (";
        add({Kind::Flow, 0}, word + unit + ")");
        const std::string scale = options.scaleText.empty() ? "x1" : options.scaleText;
        if (FlowLabelScaled(scale))
            series.back().chartLabel = word + scale + unit + ")";
    }
    if (r.Temperature != 0)
        add({Kind::Temperature, 0}, us ? "Sewage temperature (°F)" : "Sewage temperature (°C)");
    if (r.pH != 0)
        add({Kind::pH, 0}, "Sewage pH");
    if (gas) {
        for (int m = 1; m <= 8; ++m)
            if (r.Component[m] != 0)
                add({Kind::Component, m}, kGasMassFractions[m - 1]);
        return series;
    }
    for (int t = 1; t <= TotalsCount; ++t)
        if (r.Totals[t] != 0)
            add({Kind::Total, t}, StreamNameAt(names.totals, t, "Total ") + " (mg/l)");
    for (int k = 1; k <= DeterminandCount; ++k)
        if (r.Component[k] != 0 && !ShownAsTotal(k))
            add({Kind::Component, k}, StreamNameAt(names.determinands, k, "Determinand ") + " (mg/l)");
    if (options.compoundsInUse)
        for (int j = 1; j <= CompoundCount; ++j)
            if (r.Ind[j] != 0)
                add({Kind::Ind, j}, StreamNameAt(names.compounds, j, "Compound ") + " (mg/l)");
    for (int j = 1; j <= AdmCount; ++j)
        if (r.ADM[j] != 0)
            add({Kind::ADM, j}, StreamNameAt(names.adm, j, "ADM ") + " (mg/l)");
    return series;
}

std::vector<std::string> StreamStatisticsLabels(bool usUnits)
{
    return {"Mean              ",
            "Minimum           ",
            "Maximum           ",
            "Standard deviation",
            usUnits ? "Total mass (lb) " : "Total mass (kg) ",
            usUnits ? "Peak load (lb/h)" : "Peak load (g/s) "};
}

double FirstStepHours(const CurrentRun& run)
{
    // Every results time has its step, inside an interval or at its end; without an
    // output step every interval reports.
    if (run.OutputTimestep > 0)
        return run.OutputTimestep;
    return run.InputTimestep > 0 ? run.InputTimestep : 0;
}

std::vector<StreamStepSnapshot> StreamRunStatistics::OnResultsStep(const CurrentRun& run, Flowstreams& streams,
                                                                   bool compoundsInUse)
{
    const int line = run.ResultsLinesWritten;
    if (line <= 1) {
        byLink_.clear();
        initialAtZero_ = run.ElapsedHours == 0;
    }
    // The initial values at 0 h precede any interval and count in no statistic, as in the
    // statistics of the results file after the run.
    const int number = initialAtZero_ ? line - 1 : line;
    const ReportingStep step{number, number <= 1 ? FirstStepHours(run) : run.ElapsedHours - lastHours_};
    lastHours_ = run.ElapsedHours;
    std::vector<StreamStepSnapshot> copies;
    for (int i = 1; i <= streams.count(); ++i) {
        Flowstream& stream = streams[i];
        if (!stream.Live())
            continue;
        StreamRunningStatistics& s = byLink_[stream.ID()];
        const StreamValues& v = stream.Values[CurrentValues];
        if (number < 1) {
            if (followed(stream.ID())) {
                StreamStepSnapshot copy;
                copy.run = run.ID;
                copy.linkId = stream.ID();
                copy.kind = stream.Kind();
                copy.step = line;
                copy.hours = run.ElapsedHours;
                copy.values = v;
                copy.statistics = s;
                copies.push_back(copy);
            }
            continue;
        }
        AccumulateFlowStatistics(s, stream, step);
        AccumulateTemperatureStatistics(s, stream, step);
        AccumulatePhStatistics(s, stream, step);
        for (int t = 1; t <= TotalsCount; ++t)
            AccumulateTotalStatistics(s, stream, t, StreamTotal(v, t), step);
        for (int k = 1; k <= DeterminandCount; ++k)
            AccumulateComponentStatistics(s, stream, k, v.Component[k], step);
        if (compoundsInUse)
            for (int j = 1; j <= CompoundCount; ++j)
                AccumulateIndStatistics(s, stream, j, v.Ind[j], step);
        for (int j = 1; j <= AdmCount; ++j)
            AccumulateADMStatistics(s, stream, j, v.ADM[j], step);
        if (!followed(stream.ID()))
            continue;
        StreamStepSnapshot copy;
        copy.run = run.ID;
        copy.linkId = stream.ID();
        copy.kind = stream.Kind();
        copy.step = line;
        copy.hours = run.ElapsedHours;
        copy.values = v;
        copy.statistics = s;
        copies.push_back(copy);
    }
    return copies;
}

const StreamRunningStatistics* StreamRunStatistics::Of(std::int16_t linkId) const
{
    const auto it = byLink_.find(linkId);
    return it == byLink_.end() ? nullptr : &it->second;
}

StreamStepRow FormatStreamStep(const StreamStepSnapshot& step, const std::vector<StreamQuantityRef>& quantities,
                               const StreamReportOptions& options)
{
    const bool us = options.usUnits;
    const Conversions convert(us);
    const std::string& nf = options.numberFormat;
    const double scale = FlowScaleFactor(options.scaleText);
    StreamStepRow row;
    row.step = step.step;
    row.hours = step.hours;
    row.hourCell = FormatNumber(step.hours, "0.00");
    for (const StreamQuantityRef& q : quantities) {
        const RunningStatistic& s = StatisticOf(step.statistics, q);
        // The display conversion of the value and of its spread.
        auto shown = [&](float v) -> float {
            if (!us)
                return v;
            if (q.kind == Kind::Flow) {
                if (step.kind == stream_kind::Rainfall)
                    return convert.MillimetresToInches(v);
                if (step.kind == stream_kind::Gas)
                    return convert.KilogramsToPounds(v);
                return convert.CubicMetresPerHourToMillionGallonsPerDay(v);
            }
            if (q.kind == Kind::Temperature)
                return convert.CelsiusToFahrenheit(v);
            return v;
        };
        auto spread = [&](float v) -> float {
            if (us && q.kind == Kind::Temperature)
                return TemperatureDeviationToFahrenheit(v);
            return shown(v);
        };
        const std::string format = us && q.kind == Kind::Flow ? "0.000" : nf;
        StreamStepCell cell;
        const float value = shown(ValueOf(step.values, q));
        cell.chartValue = q.kind == Kind::Flow ? value * scale : value;
        cell.text = FormatNumber(value, format);
        // No water, no temperature: an empty cell and no point, rather than 0 degrees.
        if (q.kind == Kind::Temperature && !(step.values.Flow > 0)) {
            cell.chartValue = std::numeric_limits<double>::quiet_NaN();
            cell.text.clear();
        }
        cell.statistics[Mean - 1] = FormatNumber(shown(s.Mean), format);
        cell.statistics[Minimum - 1] = FormatNumber(shown(s.Minimum), format);
        cell.statistics[Maximum - 1] = FormatNumber(shown(s.Maximum), format);
        cell.statistics[StandardDeviation - 1] =
            s.StandardDeviation < 0 ? std::string("not valid") : FormatNumber(spread(s.StandardDeviation), format);
        if (Concentration(q.kind)) {
            const float mass = us ? convert.KilogramsToPounds2(s.TotalMass) : s.TotalMass;
            const float peak = us ? convert.GramsPerSecondToPoundsPerHour(s.PeakLoad) : s.PeakLoad;
            cell.statistics[TotalMass - 1] = FormatNumber(mass, "0.000");
            cell.statistics[PeakLoad - 1] = FormatNumber(peak, "0.000");
        }
        row.cells.push_back(std::move(cell));
    }
    return row;
}

}  // namespace velda::frontend
