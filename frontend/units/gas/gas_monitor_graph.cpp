#include "units/gas/gas_monitor_graph.h"

#include <stdexcept>

namespace velda::frontend {

float GasMonitorValue(const GasMonitorState& s, int value)
{
    switch (value) {
    case 1: return s.GasFlow;
    case 2: return s.CH4;
    case 3: return s.CalorificValue;
    case 4: return s.PointGasFlow;
    case 5: return s.PointCH4;
    case 6: return s.PointCalorificValue;
    default: throw std::out_of_range("a gas monitor has values 1 to 6");
    }
}

std::string GasMonitorSeriesLabel(int value)
{
    switch (value) {
    case 1: return "Average Flow (kg/h)";
    case 2: return "Average CH4 (% v/v)";
    case 3: return "Average methane energy (kJ/h)";
    case 4: return "Flow (kg/h)";
    case 5: return "CH4 (mole fn)";
    // What the gas-link service answers: the methane's heat over the gas's volume per kg, times its flow.
    case 6: return "Calorific value x flow (kJ/m³ x kg/h)";
    default: throw std::out_of_range("a gas monitor has values 1 to 6");
    }
}

bool GasMonitorFlagged(const std::array<std::int16_t, GasMonitorRecord::Flags>& display, int value)
{
    return value >= 1 && value <= GasMonitorValues && display[static_cast<std::size_t>(value - 1)] != 0;
}

GasMonitorGraph::GasMonitorGraph(std::string caption, const std::array<std::int16_t, GasMonitorRecord::Flags>& display)
    : caption_(std::move(caption))
{
    for (int value = 1; value <= GasMonitorValues; ++value)
        if (GasMonitorFlagged(display, value))
            series_.push_back({value, GasMonitorSeriesLabel(value), {}});
}

bool GasMonitorGraph::AddPoints(double hours, const GasMonitorState& state)
{
    for (GasMonitorSeries& s : series_)
        s.points.emplace_back(hours, static_cast<double>(GasMonitorValue(state, s.value)));
    return !series_.empty();
}

ResultsDocument GasMonitorGraph::Document(std::int32_t arrayPosition) const
{
    ResultsDocument document;
    document.caption = caption_;
    document.iProcess = GasMonitorType;
    document.iArray = arrayPosition;
    Chart2D& chart = document.chart;
    chart.seriesCount = static_cast<int>(series_.size());
    chart.pointCount = series_.empty() ? 0 : static_cast<int>(series_.front().points.size());
    for (const GasMonitorSeries& s : series_) {
        chart.labels.push_back(s.label);
        chart.styles.push_back(series_style::Line);
        std::vector<double> y;
        for (const auto& [x, value] : s.points)
            y.push_back(value);
        chart.y.push_back(std::move(y));
    }
    if (!series_.empty())
        for (const auto& [x, value] : series_.front().points)
            chart.x.push_back(x);
    chart.visible = true;
    return document;
}

}  // namespace velda::frontend
