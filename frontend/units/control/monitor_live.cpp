// The stream monitor's live comparison during a run: the window opened when the
// live graph is chosen, the measured data read at the start of a run, a point
// of each chart at every sample, and the window forgotten when it closes.

#include "units/control/monitor_comparison.h"
#include "units/control/stream_monitor.h"

#include "shell/user_interface.h"

namespace velda::frontend {

void StreamMonitor::OpenComparisonWindow(StreamMonitorRecord& unit)
{
    live_.erase(unit.ID);
    MonitorComparison layout = LiveComparisonLayout(unit);
    if (layout.charts.empty() || !Services().liveComparison.Wired())
        return;
    const int position = Units().UnitIndex(unit.ID);
    layout.arrayPosition = position;
    std::shared_ptr<LiveComparison> window =
        Services().liveComparison(layout, [this, position, alive = std::weak_ptr<int>(alive_)] {
            if (alive.lock())
                DetachGraph(position);
        });
    if (window)
        live_[unit.ID] = LiveGraph{std::move(window), 1};
}

void StreamMonitor::DetachGraph(int position)
{
    const UnitId id = Units().UnitID(position);
    if (id >= 0)
        live_.erase(id);
}

void StreamMonitor::AddLivePoint(StreamMonitorRecord& unit)
{
    const auto graph = live_.find(unit.ID);
    const auto data = measured_.find(unit.ID);
    if (graph == live_.end() || data == measured_.end() || !data->second)
        return;
    // The k-th sample of a run is set against the k-th measured row, whatever its time.
    const std::vector<LivePoint> points = LivePoints(unit, *data->second, graph->second.row);
    for (const LivePoint& p : points)
        graph->second.window->AddPoint(p.chart, graph->second.row, p.measured, p.predicted);
    if (!points.empty())
        ++graph->second.row;
}

void StreamMonitor::ReadMeasured(StreamMonitorRecord& unit)
{
    MeasuredDataReading reading =
        unit.FileName != "Please enter a filename" ? ReadMeasuredDataFile(unit.FileName) : MeasuredDataReading{};
    // The run goes on without points when the file cannot be read; an unattended run asks nothing.
    if (Services().ui != nullptr && !Services().quiet()) {
        std::vector<std::string> texts = reading.notices;
        if (reading.failure)
            texts.push_back(*reading.failure);
        for (const std::string& text : texts) {
            MessageBoxRequest request;
            request.text = text;
            request.icon = box_style::Exclamation;
            Services().ui->messageBox(request);
        }
    }
    measured_[unit.ID] = std::make_shared<const MeasuredData>(reading.failure ? MeasuredData{} : reading.data);
}

void StreamMonitor::OpenChosenWindows()
{
    for (StreamMonitorRecord& u : Units()) {
        if (u.IsDeleted())
            continue;
        if (u.Display[0] != 0)
            OpenComparisonWindow(u);
        else
            live_.erase(u.ID);
    }
}

MessageNumber StreamMonitor::ReadInitialTables(WorksId works, RunId run)
{
    const MessageNumber result = DeclaredUnitModule<StreamMonitorRecord, MonitorLayer>::ReadInitialTables(works, run);
    OpenChosenWindows();
    return result;
}

MessageNumber StreamMonitor::ReadEndState(WorksId works, RunId run)
{
    const MessageNumber result = DeclaredUnitModule<StreamMonitorRecord, MonitorLayer>::ReadEndState(works, run);
    OpenChosenWindows();
    return result;
}

}  // namespace velda::frontend
