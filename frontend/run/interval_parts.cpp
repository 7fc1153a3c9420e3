// An interval cut at a results time inside it: the engine integrates it in parts, on
// the operation values and feeds packed for the whole interval.

#include "run/engine_passes.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace velda::frontend {

namespace {

// The feed kind whose two records the engine interpolates between a call's ends.
constexpr std::int32_t InterpolatedFeed = 1;

}  // namespace

MessageNumber DLL::CallEngineTo(double hours)
{
    detail_.clear();
    if (!BindEngine())
        return EngineLibraryNotLoaded;
    const double start = run_.ElapsedTime();
    const double end = IntervalEnd(start);
    const bool first = std::isnan(partEnd_);
    const double from = first ? start : partEnd_;
    if (!(hours > from && hours < end))
        return 0;  // no time inside what is left of the interval: nothing to integrate
    if (first) {
        intervalStart_.Take(*this);
        intervalFeeds_ = feeds_;
    }
    FeedsOfPart(start, end, from, hours);
    const MessageNumber status = CallK5404(from, hours);
    partEnd_ = hours;
    if (status != 0) {
        AbandonParts();
        intervalStart_.PutBack(*this);
        return status;
    }
    MarkIntervalDone();
    return UnpackEngineState();
}

void DLL::FeedsOfPart(double start, double end, double from, double to)
{
    feeds_ = intervalFeeds_;
    const std::size_t record = VELDA_STREAM_RECORD_LENGTH;
    // A record at a time of the interval, as the engine's interpolation over the interval
    // gives it; its own ends are the packed records themselves, bit for bit.
    const auto at = [&](const double* y, std::size_t i, double t) {
        if (t == start)
            return y[i];
        if (t == end)
            return y[record + i];
        return (y[record + i] - y[i]) * ((t - start) / (end - start)) + y[i];
    };
    for (std::int32_t k = 0; k < intervalFeeds_.feedCount; ++k) {
        const std::size_t fields = static_cast<std::size_t>(VELDA_FEED_RECORD_LENGTH) * static_cast<std::size_t>(k);
        if (fields + 2 >= intervalFeeds_.feedTable.size() || intervalFeeds_.feedTable[fields + 2] != InterpolatedFeed)
            continue;
        const std::int32_t first = intervalFeeds_.feedTable[fields + 1];
        if (first < 1 ||
            static_cast<std::size_t>(first) - 1 + VELDA_FEED_BLOCK_LENGTH > intervalFeeds_.influentData.size())
            continue;
        const double* y = intervalFeeds_.influentData.data() + (first - 1);
        double* part = feeds_.influentData.data() + (first - 1);
        for (std::size_t i = 0; i < record; ++i) {
            part[i] = at(y, i, from);
            part[record + i] = at(y, i, to);
        }
    }
}

MessageNumber DLL::DropUnfinishedInterval()
{
    if (std::isnan(partEnd_))
        return 0;
    AbandonParts();
    intervalStart_.PutBack(*this);
    return UnpackEngineState();
}

void DLL::AbandonParts()
{
    if (std::isnan(partEnd_))
        return;
    feeds_ = std::move(intervalFeeds_);
    partEnd_ = std::numeric_limits<double>::quiet_NaN();
}

}  // namespace velda::frontend
