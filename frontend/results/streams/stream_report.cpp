/*
 * Builds the content of a stream's report, its chart series, table columns and statistics rows,
 * from a results profile held in SI units, with one builder function each for liquid, rainfall and
 * gas streams. ReportSelectionOf lays a stream's report flags out as a list whose positions those
 * functions read back, so both sides must keep the same order. For each flag that is on, a
 * ReportBuilder reads, converts and formats one quantity, and take() hands over the finished
 * content. ApplyReportLimits then works on that content and thins the long chart series through
 * ReduceForDrawing, leaving the table cells whole.
 */
#include "results/streams/stream_report.h"

#include "shell/unit_conversions.h"

#include <cmath>

#include <algorithm>
#include <cctype>
#include <limits>

namespace velda::frontend {
namespace {

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string_view text)
{
    std::string s(text);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

// Positions count from 1, so position 1 reads names[0]. Zero, a negative position or one past the
// end gives the fallback text instead of reading outside the list: position 3 of a two-name list
// with "Total " gives "Total 3".
std::string StreamNameAt(const std::vector<std::string>& names, int i, const char* fallback)
{
    return i >= 1 && i <= static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i - 1)]
                                                         : fallback + std::to_string(i);
}

bool FlowLabelScaled(std::string_view scaleText) { return Lower(scaleText) != "x1"; }

// The text is lowercased first, so "X10" and "x10" both give 10. The factor multiplies the flow:
// "/1000" gives 0.001 and turns 2500 into 2.5.
double FlowScaleFactor(std::string_view scaleText)
{
    const std::string s = Lower(scaleText);
    if (s == "/1000")
        return 0.001;
    if (s == "/100")
        return 0.01;
    if (s == "/10")
        return 0.1;
    if (s == "x10")
        return 10;
    if (s == "x100")
        return 100;
    if (s == "x1000")
        return 1000;
    return 1;
}

namespace {

// How a quantity read from a results file (always SI) is shown: as it stands,
// as a flow of the stream's kind, or as a temperature.
enum class Shown { AsStored, Flow, Temperature };

// Collects the quantities of one window: for each its heading, the reader of
// its value at a point and of a statistics record, whether it is a
// concentration, and the formats of its column and statistics.
class ReportBuilder {
public:
    // The builder keeps references to the profile and to the status callback inside the options,
    // so both must outlive it. Statistics count as present when there are point totals; without
    // them the statistics rows stay empty, though the columns and series are still built.
    ReportBuilder(const std::vector<ProfileRecord>& profile, const ProfileStatistics& statistics,
                  const StreamReportOptions& options, int statisticsRows)
        : profile_(profile),
          haveStatistics_(!statistics.pointTotals.empty()),
          statisticsRows_(statisticsRows),
          usUnits_(options.usUnits),
          status_(options.status)
    {
        const bool usUnits = options.usUnits;
        for (const ProfileRecord& r : profile) {
            content_.hours.push_back(static_cast<float>(r.time));
            content_.hourCells.push_back(FormatNumber(static_cast<float>(r.time), "0.00"));
        }
        // The order of these labels must match the record numbers Mean to PeakLoad, because add()
        // writes record r into row r - 1.
        content_.statisticsLabels = {"Mean              ",
                                     "Minimum           ",
                                     "Maximum           ",
                                     "Standard deviation",
                                     usUnits ? "Total mass (lb) " : "Total mass (kg) ",
                                     usUnits ? "Peak load (lb/h)" : "Peak load (g/s) "};
        // With six rows this changes nothing; with seven it appends one empty label, so the labels
        // stay as long as the statistics column of each quantity.
        content_.statisticsLabels.resize(static_cast<std::size_t>(statisticsRows), "");
    }

    bool haveStatistics() const { return haveStatistics_; }

    // The stream kind whose flow unit a Shown::Flow quantity takes.
    void streamKind(std::int16_t kind) { kind_ = kind; }

    // The name is the quantity's in the status text while it is added. Values
    // and statistics arrive in SI units; with US units each is converted to the
    // unit its heading names (a temperature's spread by 9/5 only, masses in lb
    // and peak loads in lb/h).
    template <class Value, class Statistic>
    StreamReportQuantity& add(const std::string& heading, const std::string& name, Value value, Statistic statistic,
                              bool withLoads, const std::string& format, const std::string& statisticsFormat,
                              Shown shown = Shown::AsStored)
    {
        // The callback is optional, and calling an empty std::function would throw.
        if (status_)
            status_("Adding " + name + " data to report...");
        const Conversions convert(usUnits_);
        // Converts one value for display according to how the quantity is shown. For a flow the
        // stream kind picks the unit: depth for rainfall, mass for gas, volume for the rest. The
        // lambda does not test the unit system itself; that flag went into convert.
        const auto display = [&](float v) -> float {
            if (shown == Shown::Temperature)
                return convert.CelsiusToFahrenheit(v);
            if (shown != Shown::Flow)
                return v;
            if (kind_ == stream_kind::Rainfall)
                return convert.MillimetresToInches(v);
            if (kind_ == stream_kind::Gas)
                return convert.KilogramsToPounds(v);
            return convert.CubicMetresPerHourToMillionGallonsPerDay(v);
        };
        StreamReportQuantity q;
        q.heading = heading;
        q.seriesLabel = heading;
        for (std::size_t i = 0; i < profile_.size(); ++i) {
            const float v = display(value(i));
            q.series.push_back(v);
            q.cells.push_back(FormatNumber(v, format));
        }
        // Rows start as empty texts, so a row that is not filled below shows blank rather than
        // zero, and the column has its full length even without statistics.
        q.statistics.assign(static_cast<std::size_t>(statisticsRows_), "");
        if (haveStatistics_) {
            for (int r = Mean; r <= Maximum; ++r)
                q.statistics[static_cast<std::size_t>(r - 1)] = FormatNumber(display(statistic(r)), statisticsFormat);
            // A spread must not take the 32 degree offset of a temperature: a deviation of 5 °C is
            // 9 °F, while converting it as a temperature would give 41. A flow's deviation can go
            // through display(), since its units differ by a factor only.
            const float deviation = statistic(StandardDeviation);
            q.statistics[StandardDeviation - 1] =
                FormatNumber(!usUnits_                     ? deviation
                             : shown == Shown::Temperature ? TemperatureDeviationToFahrenheit(deviation)
                                                           : display(deviation),
                             statisticsFormat);
            // Mass and peak load have a meaning for concentrations only. Callers pass false for
            // flow, rainfall, temperature, pH and UCWI, whose rows 5 and 6 therefore stay empty.
            if (withLoads) {
                q.statistics[TotalMass - 1] = FormatNumber(convert.KilogramsToPounds2(statistic(TotalMass)), "0.000");
                q.statistics[PeakLoad - 1] =
                    FormatNumber(convert.GramsPerSecondToPoundsPerHour(statistic(PeakLoad)), "0.000");
            }
        }
        content_.quantities.push_back(std::move(q));
        // The reference points into the quantities vector, and the next add() may reallocate it.
        // Finish with it first, as the callers do by passing it straight to scaleFlow or
        // withoutFlowBlank.
        return content_.quantities.back();
    }

    // No water, no temperature: where the stream carries no flow its temperature
    // cell is empty and its chart leaves the point out (a 0 would read as 0 °C),
    // and a stream that never flows has no temperature statistics either.
    void withoutFlowBlank(StreamReportQuantity& q) const
    {
        // Stays false for an empty profile too, so the statistics are then cleared as for a stream
        // that never flowed.
        bool flowed = false;
        for (std::size_t i = 0; i < profile_.size() && i < q.cells.size(); ++i) {
            if (profile_[i].values.Flow > 0) {
                flowed = true;
                continue;
            }
            q.cells[i].clear();
            // A not-a-number value keeps the point's place, so the series still matches the hours
            // index by index. ReduceForDrawing allows for such values when it looks for extremes.
            q.series[i] = std::numeric_limits<double>::quiet_NaN();
        }
        if (!flowed)
            std::fill(q.statistics.begin(), q.statistics.end(), std::string());
    }

    // The flow's chart series is scaled, and its label says so unless unscaled.
    void scaleFlow(StreamReportQuantity& flow, const std::string& scaleText, const std::string& labelStart,
                   const std::string& unit)
    {
        // Only the chart series is scaled; the table cells and statistics were formatted earlier
        // and keep the unscaled flow. With "/1000" and m³/h, 2500 is drawn as 2.5 under the label
        // "Flow (/1000m³/h)", while its heading remains "Flow (m³/h)".
        const double factor = FlowScaleFactor(scaleText);
        for (double& y : flow.series)
            y *= factor;
        if (FlowLabelScaled(scaleText))
            flow.seriesLabel = labelStart + scaleText + unit + ")";
    }

    // Moves the content out, so it must be the last call on the builder.
    StreamReportContent take() { return std::move(content_); }

private:
    const std::vector<ProfileRecord>& profile_;
    bool haveStatistics_;
    int statisticsRows_;
    bool usUnits_;
    // Liquid unless streamKind() is called. That call has to come before the flow is added,
    // because add() converts at once using the kind set at that moment.
    std::int16_t kind_ = stream_kind::Liquid;
    const std::function<void(const std::string&)>& status_;
    StreamReportContent content_;
};

// Whether the flag at a 1-based position is set. Positions outside the list count as off, so a
// short selection just leaves out the later quantities.
bool On(const std::vector<std::int16_t>& selection, int position)
{
    return position >= 1 && position <= static_cast<int>(selection.size()) &&
           selection[static_cast<std::size_t>(position - 1)] != 0;
}

}  // namespace

StreamReportContent LiquidStreamReport(const std::vector<ProfileRecord>& profile, const ProfileStatistics& statistics,
                                       const std::vector<std::int16_t>& selection, const StreamReportNames& names,
                                       const StreamReportOptions& settings)
{
    ReportBuilder report(profile, statistics, settings, 6);
    const std::string& nf = settings.numberFormat;
    const bool haveStatistics = report.haveStatistics();
    auto on = [&](int position) { return On(selection, position); };
    const auto& vs = statistics.values;
    const auto& ts = statistics.totals;
    // Shortens the calls for quantities shown as stored and drops the returned reference, as these
    // need no further change. The concentration flag decides whether mass and peak load are filled
    // in.
    auto add = [&](const std::string& heading, const std::string& name, auto value, auto statistic, bool concentration,
                   const std::string& format, const std::string& statisticsFormat) {
        report.add(heading, name, value, statistic, concentration, format, statisticsFormat);
    };

    if (on(1)) {
        // A flow in MGD is a small number, 100 m³/h being about 0.634, so it gets three fixed
        // decimals in place of the chosen number format.
        const std::string flowFormat = settings.usUnits ? "0.000" : nf;
        const std::string unit = settings.usUnits ? "MGD" : "m³/h";
        StreamReportQuantity& flow = report.add(
            "Flow (" + unit + ")", "flow", [&](std::size_t i) { return profile[i].values.Flow; },
            [&](int r) { return vs[r].Flow; }, false, flowFormat, flowFormat, Shown::Flow);
        report.scaleFlow(flow, settings.scaleText, "Flow (", unit);
    }
    if (on(2))
        report.withoutFlowBlank(report.add(
            settings.usUnits ? "Temperature (°F)" : "Temperature (°C)", "temperature",
            [&](std::size_t i) { return profile[i].values.Temperature; }, [&](int r) { return vs[r].Temperature; },
            false, nf, nf, Shown::Temperature));
    if (on(3))
        add(
            "pH", "pH", [&](std::size_t i) { return profile[i].values.pH; }, [&](int r) { return vs[r].pH; }, false, nf,
            nf);
    for (int t = 1; t <= TotalsCount; ++t)
        if (on(3 + t))
            add(
                StreamNameAt(names.totals, t, "Total ") + " (mg/l)", StreamNameAt(names.totals, t, "Total "),
                [&](std::size_t i) {
                    // The point totals are read by profile index, so when present they must cover
                    // every record of the profile. Without them the total is worked out from the
                    // record's own values.
                    return haveStatistics ? statistics.pointTotals[i].Total[t] : StreamTotal(profile[i].values, t);
                },
                [&](int r) { return ts[r].Total[t]; }, true, nf, nf);
    for (int k = 1; k <= DeterminandCount; ++k)
        if (on(11 + k))
            add(
                StreamNameAt(names.determinands, k, "Determinand ") + " (mg/l)",
                StreamNameAt(names.determinands, k, "Determinand "),
                [&](std::size_t i) { return profile[i].values.Component[k]; },
                [&](int r) { return vs[r].Component[k]; }, true, nf, nf);
    // The first position after the components: 12 + 44 = 56. With compounds in use they take 56 to
    // 75 and the ADM values start at 76; otherwise the ADM values start at 56. The selection must
    // have been built with the same compoundsInUse setting, or the ADM flags are read 20 places
    // off.
    int next = 12 + DeterminandCount;
    if (settings.compoundsInUse) {
        for (int j = 1; j <= CompoundCount; ++j)
            if (on(next + j - 1))
                add(
                    StreamNameAt(names.compounds, j, "Compound ") + " (mg/l)",
                    StreamNameAt(names.compounds, j, "Compound "),
                    [&](std::size_t i) { return profile[i].values.Ind[j]; }, [&](int r) { return vs[r].Ind[j]; }, true,
                    nf, nf);
        next += CompoundCount;
    }
    for (int j = 1; j <= AdmCount; ++j)
        if (on(next + j - 1)) {
            // Values 10 and 11 are molar, in carbon and nitrogen; the others are given as COD.
            const char* unit = j == 10 ? " (mol C/l)" : j == 11 ? " (mol N/l)" : " (mg/l COD)";
            add(
                StreamNameAt(names.adm, j, "ADM ") + unit, StreamNameAt(names.adm, j, "ADM "),
                [&](std::size_t i) { return profile[i].values.ADM[j]; }, [&](int r) { return vs[r].ADM[j]; }, true, nf,
                nf);
        }
    return report.take();
}

// The rainfall itself is read from the Flow field. Unlike the liquid and gas reports, this one
// keeps the temperature of hours without flow, so dry hours still show one.
StreamReportContent RainfallStreamReport(const std::vector<ProfileRecord>& profile, const ProfileStatistics& statistics,
                                         const std::vector<std::int16_t>& selection,
                                         const StreamReportOptions& settings)
{
    ReportBuilder report(profile, statistics, settings, 6);
    report.streamKind(stream_kind::Rainfall);
    const std::string& nf = settings.numberFormat;
    const auto& vs = statistics.values;
    if (On(selection, 1)) {
        const std::string format = settings.usUnits ? "0.000" : nf;
        const std::string unit = settings.usUnits ? "in/h" : "mm/h";
        StreamReportQuantity& rainfall = report.add(
            "Rainfall (" + unit + ")", "rainfall", [&](std::size_t i) { return profile[i].values.Flow; },
            [&](int r) { return vs[r].Flow; }, false, format, format, Shown::Flow);
        report.scaleFlow(rainfall, settings.scaleText, "Rainfall (", unit);
    }
    if (On(selection, 2))
        report.add(
            settings.usUnits ? "Temperature (°F)" : "Temperature (°C)", "temperature",
            [&](std::size_t i) { return profile[i].values.Temperature; }, [&](int r) { return vs[r].Temperature; },
            false, nf, nf, Shown::Temperature);
    if (On(selection, 3))
        report.add(
            "pH", "pH", [&](std::size_t i) { return profile[i].values.pH; }, [&](int r) { return vs[r].pH; }, false, nf,
            nf);
    // UCWI, a dimensionless index, carries no load.
    if (On(selection, 4))
        report.add(
            "UCWI", "UCWI", [&](std::size_t i) { return profile[i].values.Component[1]; },
            [&](int r) { return vs[r].Component[1]; }, false, nf, nf);
    return report.take();
}

StreamReportContent GasStreamReport(const std::vector<ProfileRecord>& profile, const ProfileStatistics& statistics,
                                    const std::vector<std::int16_t>& selection,
                                    const std::vector<std::string>& gasValueNames, const StreamReportOptions& settings)
{
    // The gas window's statistics table has a seventh row, left empty.
    ReportBuilder report(profile, statistics, settings, 7);
    report.streamKind(stream_kind::Gas);
    const std::string& nf = settings.numberFormat;
    const auto& vs = statistics.values;
    if (On(selection, 1)) {
        const std::string unit = settings.usUnits ? "lb/h" : "kg/h";
        StreamReportQuantity& flow = report.add(
            "Flow (" + unit + ")", "flow", [&](std::size_t i) { return profile[i].values.Flow; },
            [&](int r) { return vs[r].Flow; }, false, nf, nf, Shown::Flow);
        report.scaleFlow(flow, settings.scaleText, "Flow (", unit);
    }
    if (On(selection, 2))
        report.withoutFlowBlank(report.add(
            settings.usUnits ? "Temperature (°F)" : "Temperature (°C)", "temperature",
            [&](std::size_t i) { return profile[i].values.Temperature; }, [&](int r) { return vs[r].Temperature; },
            false, nf, nf, Shown::Temperature));
    // Both the flag position and the name entry are m + 2: fraction 1 uses flag 3 and name 3,
    // fraction 8 uses flag 10 and name 10, while the value comes from Component[m].
    for (int m = 1; m <= 8; ++m)
        if (On(selection, 2 + m))
            report.add(
                StreamNameAt(gasValueNames, m + 2, "Mass fraction ") + " (kg/kg)",
                StreamNameAt(gasValueNames, m + 2, "Mass fraction "),
                [&](std::size_t i) { return profile[i].values.Component[m]; },
                [&](int r) { return vs[r].Component[m]; }, true, nf, nf);
    return report.take();
}

// The order of entries here is the contract with the three report functions, which know a quantity
// only by its position. A rainfall list has 4 entries, a gas list 10, and a liquid list 3 + 8 + 44
// + 26 = 81, or 101 with the 20 compounds before the ADM values. Adding or moving an entry means
// changing the matching report function too.
std::vector<std::int16_t> ReportSelectionOf(const StreamReportSettings& r, std::int16_t kind, bool compoundsInUse)
{
    if (kind == stream_kind::Rainfall)
        return {r.Flow, r.Temperature, r.pH, r.Component[1]};
    if (kind == stream_kind::Gas) {
        std::vector<std::int16_t> s{r.Flow, r.Temperature};
        for (int m = 1; m <= 8; ++m)
            s.push_back(r.Component[m]);
        return s;
    }
    std::vector<std::int16_t> s{r.Flow, r.Temperature, r.pH};
    for (int t = 1; t <= TotalsCount; ++t)
        s.push_back(r.Totals[t]);
    for (int k = 1; k <= DeterminandCount; ++k)
        s.push_back(r.Component[k]);
    if (compoundsInUse)
        for (int j = 1; j <= CompoundCount; ++j)
            s.push_back(r.Ind[j]);
    for (int j = 1; j <= AdmCount; ++j)
        s.push_back(r.ADM[j]);
    return s;
}

// Each series is paired with content.hours by index, so it must still be whole when it gets here.
// The shared hours are left alone because shorter series and the table use them; a reduced series
// gets its own seriesHours instead.
ReportLimits ApplyReportLimits(StreamReportContent& content)
{
    ReportLimits limits;
    for (StreamReportQuantity& q : content.quantities) {
        if (q.series.size() <= static_cast<std::size_t>(MaxDrawnPointsPerSeries))
            continue;
        // Separate vectors are needed because ReduceForDrawing clears its outputs before it reads
        // its inputs.
        std::vector<double> hours, values;
        ReduceForDrawing(content.hours, q.series, MaxDrawnPointsPerSeries, hours, values);
        q.series = std::move(values);
        q.seriesHours = std::move(hours);
        limits.chartReduced = true;
    }
    return limits;
}

void ReduceForDrawing(const std::vector<double>& hours, const std::vector<double>& values, std::size_t limit,
                      std::vector<double>& drawnHours, std::vector<double>& drawnValues)
{
    // Uses only the part both lists cover, so a surplus of hours or values is ignored.
    const std::size_t n = std::min(hours.size(), values.size());
    drawnHours.clear();
    drawnValues.clear();
    // A limit below 4 copies everything as well; a limit of 0 or 1 would otherwise give no
    // stretches and a division by zero below.
    if (n <= limit || limit < 4) {
        drawnHours.assign(hours.begin(), hours.begin() + static_cast<std::ptrdiff_t>(n));
        drawnValues.assign(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n));
        return;
    }
    const std::size_t stretches = limit / 2;
    for (std::size_t b = 0; b < stretches; ++b) {
        // Integer arithmetic spreads the remainder and leaves no gap or overlap: 11 points in 3
        // stretches give 0 to 3, 3 to 7 and 7 to 11, each end excluded.
        const std::size_t from = b * n / stretches, to = (b + 1) * n / stretches;
        if (from >= to)
            continue;
        // Comparisons with not-a-number are false, so a blank first point would stay picked
        // without the isnan tests below. If the whole stretch is blank, both indices end on its
        // last point and one blank is kept. Among equal values the earliest wins.
        std::size_t low = from, high = from;
        for (std::size_t i = from; i < to; ++i) {
            // A value that is not a number is never the lowest or the highest.
            if (values[i] < values[low] || std::isnan(values[low]))
                low = i;
            if (values[i] > values[high] || std::isnan(values[high]))
                high = i;
        }
        // The run's first and last hours are always drawn.
        std::size_t picked[4] = {low, high, b == 0 ? from : low, b + 1 == stretches ? to - 1 : high};
        // Sorting the indices restores time order and puts repeats side by side for the skip
        // below. In a first stretch of 3, 9, 1, 5 the picks are 2, 1, 0, 1, so points 0, 1 and 2
        // are drawn; a flat middle stretch gives one point. The forced first and last points can
        // bring the result to limit + 2 points.
        std::sort(std::begin(picked), std::end(picked));
        for (std::size_t k = 0; k < 4; ++k) {
            if (k > 0 && picked[k] == picked[k - 1])
                continue;
            drawnHours.push_back(hours[picked[k]]);
            drawnValues.push_back(values[picked[k]]);
        }
    }
}

}  // namespace velda::frontend
