// The stream monitor's comparison with its measurements ("&Results..."), and
// its measured-data files as the locations window lists and changes them.

#include "units/control/monitor_comparison.h"
#include "units/control/stream_monitor.h"

#include "shell/program_state.h"
#include "shell/user_interface.h"

namespace velda::frontend {

namespace {

constexpr std::int16_t ResultsHelp = 5600;
constexpr std::size_t FirstDeterminandItem = 2;  // items 3 to 16 of dialog (5600, 10)

}  // namespace

std::filesystem::path StreamMonitor::ResultsFileOf(UnitId id) const
{
    const ProgramState* state = Services().state;
    return Services().resultsFilePath(ResultFileName(state != nullptr ? state->currentWorksId : WorksId{0},
                                                     state != nullptr ? state->currentRunId : RunId{0}, id));
}

const MeasuredData* StreamMonitor::Measured(UnitId id) const
{
    const auto found = measured_.find(id);
    return found == measured_.end() ? nullptr : found->second.get();
}

MonitorComparison StreamMonitor::Comparison(UnitId id, const MeasuredData& data, bool flowInMgd) const
{
    const StreamMonitorRecord* unit = Units().Find(id);
    if (unit == nullptr)
        return {};
    MonitorComparison comparison = CompareMonitor(*unit, data, ReadMonitorResults(ResultsFileOf(id), flowInMgd));
    comparison.arrayPosition = Units().UnitIndex(id);
    return comparison;
}

MessageNumber StreamMonitor::ShowResults(UnitId id)
{
    StreamMonitorRecord* unit = Units().Find(id);
    if (unit == nullptr)
        return 0;
    DialogItems all = Items(StreamMonitorType, 10);
    if (all.size() < FirstDeterminandItem + MonitorDeterminands)
        return 0;
    DialogItems items(all.begin() + FirstDeterminandItem, all.begin() + FirstDeterminandItem + MonitorDeterminands);
    DialogValues values(MonitorDeterminands);
    for (std::size_t n = 1; n <= MonitorDeterminands; ++n)
        values[n - 1] = DialogValue(unit->Display[n] != 0 ? 1.0 : 0.0);
    // Also open once the run has finished: only the choice of charts changes.
    if (Services().showDialog("Results", items, values, 9, 2, ResultsHelp, false) == 0)
        return 0;
    for (int n = 1; n <= MonitorDeterminands && static_cast<std::size_t>(n - 1) < values.size(); ++n)
        unit->Display[static_cast<std::size_t>(n)] =
            values[static_cast<std::size_t>(n - 1)].number() == 1 ? FlagTrue : FlagFalse;

    const bool named = unit->FileName != "Please enter a filename";
    MeasuredDataReading reading = named ? ReadMeasuredDataFile(unit->FileName) : MeasuredDataReading{};
    UserInterface* ui = Services().ui;
    auto box = [ui](const std::string& text) {
        if (ui == nullptr)
            return;
        MessageBoxRequest request;
        request.text = text;
        request.icon = box_style::Exclamation;
        ui->messageBox(request);
    };
    for (const std::string& notice : reading.notices)
        box(notice);
    measured_[id] = std::make_shared<const MeasuredData>(reading.data);
    if (reading.failure) {
        box(*reading.failure);
        return 0;
    }
    const MonitorComparison comparison = Comparison(id, reading.data, UsUnits());
    if (comparison.charts.empty())
        return 0;
    return Services().showComparison(comparison);
}

std::vector<std::pair<std::string, std::string>> StreamMonitor::MeasuredDataFiles() const
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const StreamMonitorRecord& u : Units())
        if (!u.IsDeleted())
            files.emplace_back(u.Name, u.FileName);
    return files;
}

void StreamMonitor::SetFileName(int n, const std::string& path)
{
    int live = 0;
    for (StreamMonitorRecord& u : Units()) {
        if (u.IsDeleted())
            continue;
        if (++live == n) {
            u.FileName = path;
            return;
        }
    }
}

}  // namespace velda::frontend
