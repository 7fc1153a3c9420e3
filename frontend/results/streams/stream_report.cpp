#include "results/streams/stream_report.h"

#include <algorithm>
#include <cctype>

namespace velda::frontend {
namespace {

std::string Lower(std::string_view text)
{
    std::string s(text);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string NameAt(const std::vector<std::string>& names, int i, const char* fallback)
{
    return i >= 1 && i <= static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i - 1)]
                                                         : fallback + std::to_string(i);
}

}  // namespace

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

StreamReportContent LiquidStreamReport(const std::vector<ProfileRecord>& profile, const ProfileStatistics& statistics,
                                       const std::vector<std::int16_t>& selection, const StreamReportNames& names,
                                       const StreamReportOptions& settings)
{
    StreamReportContent content;
    const std::string& nf = settings.numberFormat;
    for (const ProfileRecord& r : profile) {
        content.hours.push_back(static_cast<float>(r.time));
        content.hourCells.push_back(FormatNumber(static_cast<float>(r.time), "0.00"));
    }
    content.statisticsLabels = {"Mean              ",
                                "Minimum           ",
                                "Maximum           ",
                                "Standard deviation",
                                settings.usUnits ? "Total mass (lb) " : "Total mass (kg) ",
                                settings.usUnits ? "Peak load (lb/h)" : "Peak load (g/s) "};
    const bool haveStatistics = !statistics.pointTotals.empty();

    // One quantity: its heading, a reader of its value at a point and of a
    // statistics record, and whether it is a concentration.
    auto add = [&](std::string heading, auto value, auto statistic, bool concentration, const std::string& format,
                   const std::string& statisticsFormat) {
        StreamReportQuantity q;
        q.heading = heading;
        q.seriesLabel = heading;
        for (std::size_t i = 0; i < profile.size(); ++i) {
            const float v = value(i);
            q.series.push_back(v);
            q.cells.push_back(FormatNumber(v, format));
        }
        q.statistics.assign(6, "");
        if (haveStatistics) {
            for (int r = Mean; r <= StandardDeviation; ++r)
                q.statistics[r - 1] = FormatNumber(statistic(r), statisticsFormat);
            if (concentration) {
                q.statistics[TotalMass - 1] = FormatNumber(statistic(TotalMass), "0.000");
                q.statistics[PeakLoad - 1] = FormatNumber(statistic(PeakLoad), "0.000");
            }
        }
        content.quantities.push_back(std::move(q));
    };
    auto on = [&](int position) {
        return position >= 1 && position <= static_cast<int>(selection.size()) &&
               selection[static_cast<std::size_t>(position - 1)] != 0;
    };
    const auto& vs = statistics.values;
    const auto& ts = statistics.totals;

    if (on(1)) {
        const std::string flowFormat = settings.usUnits ? "0.000" : nf;
        const std::string unit = settings.usUnits ? "MGD" : "m³/h";
        add(
            "Flow (" + unit + ")", [&](std::size_t i) { return profile[i].values.Flow; },
            [&](int r) { return vs[r].Flow; }, false, flowFormat, flowFormat);
        // The chart plots the flow scaled, and says so in its label.
        StreamReportQuantity& flow = content.quantities.back();
        const double factor = FlowScaleFactor(settings.scaleText);
        for (double& y : flow.series)
            y *= factor;
        if (Lower(settings.scaleText) != "x1")
            flow.seriesLabel = "Flow (" + settings.scaleText + unit + ")";
    }
    if (on(2))
        add(
            settings.usUnits ? "Temperature (°F)" : "Temperature (°C)",
            [&](std::size_t i) { return profile[i].values.Temperature; }, [&](int r) { return vs[r].Temperature; },
            false, nf, nf);
    if (on(3))
        add(
            "pH", [&](std::size_t i) { return profile[i].values.pH; }, [&](int r) { return vs[r].pH; }, false, nf, nf);
    for (int t = 1; t <= TotalsCount; ++t)
        if (on(3 + t))
            add(
                NameAt(names.totals, t, "Total ") + " (mg/l)",
                [&](std::size_t i) {
                    return haveStatistics ? statistics.pointTotals[i].Total[t] : StreamTotal(profile[i].values, t);
                },
                [&](int r) { return ts[r].Total[t]; }, true, nf, nf);
    for (int k = 1; k <= DeterminandCount; ++k)
        if (on(11 + k))
            add(
                NameAt(names.determinands, k, "Determinand ") + " (mg/l)",
                [&](std::size_t i) { return profile[i].values.Component[k]; },
                [&](int r) { return vs[r].Component[k]; }, true, nf, nf);
    int next = 12 + DeterminandCount;
    if (settings.compoundsInUse) {
        for (int j = 1; j <= CompoundCount; ++j)
            if (on(next + j - 1))
                add(
                    NameAt(names.compounds, j, "Compound ") + " (mg/l)",
                    [&](std::size_t i) { return profile[i].values.Ind[j]; }, [&](int r) { return vs[r].Ind[j]; }, true,
                    nf, nf);
        next += CompoundCount;
    }
    for (int j = 1; j <= AdmCount; ++j)
        if (on(next + j - 1)) {
            const char* unit = j == 10 ? " (mol C/l)" : j == 11 ? " (mol N/l)" : " (mg/l COD)";
            add(
                NameAt(names.adm, j, "ADM ") + unit, [&](std::size_t i) { return profile[i].values.ADM[j]; },
                [&](int r) { return vs[r].ADM[j]; }, true, nf, nf);
        }
    return content;
}

}  // namespace velda::frontend
