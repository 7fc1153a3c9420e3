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
#include <string>

namespace velda::frontend {

inline constexpr ProcessTypeCode StreamMonitorType = 5600;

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

class StreamMonitor final : public DeclaredUnitModule<StreamMonitorRecord, MonitorLayer> {
public:
    explicit StreamMonitor(UnitServices services);

    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);

    MessageNumber RegisterProcesses(EnginePass& pass) override;
    MessageNumber PackOperation(EnginePass& pass) override;
    MessageNumber UnpackResults(EnginePass& pass) override;
    MessageNumber WriteResultsLine(int slot) override;

private:
    static Declaration Declare(StreamMonitor& self);
    bool Defaults(StreamMonitorRecord& unit) const;
    MessageNumber Check() const;
};

}  // namespace velda::frontend
