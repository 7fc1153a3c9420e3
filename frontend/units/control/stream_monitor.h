#pragma once
// StreamMonitor: the stream monitors of the open works (process type 5600). A
// monitor sits in a stream between one inlet and one outlet link, passes the
// stream on unchanged and lags its flow, its 64 component values and their 64
// loads with the time constant AveragingTime, so that the simulated stream can
// be set against measurements taken at that point. It samples its lagged values
// every AveragingTime hours of run time and writes them to its results file.

#include "units/framework/declared_unit_module.h"
#include "units/framework/state_slots.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace velda::frontend {

inline constexpr ProcessTypeCode StreamMonitorType = 5600;
// The monitor's results file holds the flow in MGD while US units are on.
inline constexpr double MonitorCubicMetresPerHourPerMgd = 157.725458;

// The monitor's lagged values: the flow (m3/h), then the 64 component values of
// the stream record from its fourth value on (mg/l) and their 64 loads (g/h).
struct MonitorBlock {
    static constexpr int Count = 128;
    float Flow = 0;
    std::array<float, Count> Values{};
};

struct StreamMonitorRecord : UnitRecord<2> {
    static constexpr int DisplayFlags = 15;  // 0: the live graph; 1 to 14: the determinands compared
    std::string FileName = "Please enter a filename";
    double AveragingTime = 24;  // h
    std::int16_t Due = 0;       // -1 when a sample fell due at the last unpacking
    double NextSample = 0;      // run hours at which the next sample falls due
    bool Sampled = false;       // whether the run has taken its first sample
    std::array<std::int16_t, DisplayFlags> Display{};
    StateSlots<MonitorBlock> states{};
};

struct MonitorLayer {};
struct MeasuredData;
struct MonitorComparison;
class LiveComparison;

class StreamMonitor final : public DeclaredUnitModule<StreamMonitorRecord, MonitorLayer> {
public:
    explicit StreamMonitor(UnitServices services);
    ~StreamMonitor() override;

    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);

    // A run opened with the live graph chosen opens its window.
    MessageNumber ReadInitialTables(WorksId works, RunId run) override;
    MessageNumber ReadEndState(WorksId works, RunId run) override;
    MessageNumber RegisterProcesses(EnginePass& pass) override;
    MessageNumber PackOperation(EnginePass& pass) override;
    MessageNumber UnpackResults(EnginePass& pass) override;
    MessageNumber WriteResultsLine(int slot) override;
    // The determinands to compare are chosen in the dialog "Results"; then the
    // measured-data file and the run's results file are read and the
    // comparison charts shown. A file that cannot be read is named in a box.
    MessageNumber ShowResults(UnitId id) override;

    // The comparison of a monitor with measured data already read (the charts
    // of the determinands whose display flag is set).
    MonitorComparison Comparison(UnitId id, const MeasuredData& data, bool flowInMgd) const;
    // The measured data last read for a monitor; none before the first reading.
    const MeasuredData* Measured(UnitId id) const;

    // The live comparison window of a run, when at least one determinand is
    // chosen (display flags 1 to 14); the window forgets the monitor when closed.
    void OpenComparisonWindow(StreamMonitorRecord& unit);
    // At a sample: the next measured row against the lagged values.
    void AddLivePoint(StreamMonitorRecord& unit);
    // The monitor at an array position (from 1) forgets its live window.
    void DetachGraph(int position);
    bool HasLiveGraph(UnitId id) const { return live_.count(id) > 0; }

    // The live monitors in array order: name and measured-data file.
    std::vector<std::pair<std::string, std::string>> MeasuredDataFiles() const;
    // The file of the n-th live monitor (from 1); nothing when there are fewer.
    void SetFileName(int n, const std::string& path);

private:
    static Declaration Declare(StreamMonitor& self);
    bool Defaults(StreamMonitorRecord& unit) const;
    MessageNumber Check() const;
    std::filesystem::path ResultsFileOf(UnitId id) const;

    void ReadMeasured(StreamMonitorRecord& unit);
    void OpenChosenWindows();

    std::map<UnitId, std::shared_ptr<const MeasuredData>> measured_;
    struct LiveGraph {
        std::shared_ptr<LiveComparison> window;
        int row = 1;  // the next measured row to plot, from 1
    };
    std::map<UnitId, LiveGraph> live_;
    // A window may close after the module is gone (at the program's end): its
    // call back then finds the token expired and does nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace velda::frontend
