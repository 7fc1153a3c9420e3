#pragma once
// The run control's open run and stream records as the inputs see them.

#include "influent/influent_ports.h"
#include "run/current_run.h"
#include "run/stream_module.h"

namespace velda::frontend {

class CurrentRunClock : public InfluentRunClock {
public:
    explicit CurrentRunClock(const CurrentRun& run) : run_(run) {}
    double InputTimestep() const override { return run_.InputTimestep; }
    std::int32_t NumberOfTimesteps() const override { return run_.NumberOfTimesteps; }
    std::int32_t IntervalsDone() const override { return run_.IntervalsDone; }
    double HoursAtInterval(std::int32_t intervals) const override { return run_.HoursAtInterval(intervals); }
    double LengthHours() const override { return run_.LengthHours(); }
    double ElapsedHours() const override { return run_.ElapsedHours; }
    bool Finished() const override { return run_.IsFinished(); }

private:
    const CurrentRun& run_;
};

class FlowstreamLookup : public InfluentStreams {
public:
    explicit FlowstreamLookup(const FLOWSTRM& streams) : streams_(streams) {}
    // The link-to-stream map that the run's packing of the stream table builds.
    std::optional<std::int32_t> FindStreamOfLink(std::int16_t linkId) const override;
    std::optional<std::string> StreamNameOfLink(std::int16_t linkId) const override;
    std::optional<std::int16_t> StreamIdAt(std::int32_t position) const override;

private:
    const FLOWSTRM& streams_;
};

}  // namespace velda::frontend
