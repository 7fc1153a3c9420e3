// An interval cut at a results time inside it, or where a feed's profile bends inside it:
// the engine integrates it in parts, on the operation values and feeds packed for the
// whole interval, each part's feeds taken on the profile's own line at the part's ends.

#include "run/engine_passes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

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

std::vector<double> DLL::FeedBendTimes() const
{
    const FeedArrays& whole = std::isnan(partEnd_) ? feeds_ : intervalFeeds_;
    std::vector<double> times;
    for (const FeedBend& bend : whole.bends)
        times.push_back(bend.hours);
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

void DLL::FeedsOfPart(double start, double end, double from, double to)
{
    feeds_ = intervalFeeds_;
    const std::size_t record = VELDA_STREAM_RECORD_LENGTH;
    std::vector<std::pair<double, const double*>> line;
    for (std::int32_t k = 0; k < intervalFeeds_.feedCount; ++k) {
        const std::size_t fields = static_cast<std::size_t>(VELDA_FEED_RECORD_LENGTH) * static_cast<std::size_t>(k);
        if (fields + 2 >= intervalFeeds_.feedTable.size() || intervalFeeds_.feedTable[fields + 2] != InterpolatedFeed)
            continue;
        const std::int32_t first = intervalFeeds_.feedTable[fields + 1];
        if (first < 1 ||
            static_cast<std::size_t>(first) - 1 + VELDA_FEED_BLOCK_LENGTH > intervalFeeds_.influentData.size())
            continue;
        const double* y = intervalFeeds_.influentData.data() + (first - 1);
        // The feed's line over the interval: its two packed records, and between them the
        // records where its profile bends, in time order.
        line.assign(1, {start, y});
        for (const FeedBend& bend : intervalFeeds_.bends)
            if (bend.first == first && bend.hours > start && bend.hours < end && bend.record.size() >= record)
                line.emplace_back(bend.hours, bend.record.data());
        std::stable_sort(line.begin() + 1, line.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        line.emplace_back(end, y + record);
        // A record at a time of the interval on that line; at the time of one of its
        // records, that record itself, bit for bit.
        const auto at = [&](std::size_t i, double t) {
            std::size_t k = 1;
            while (k + 1 < line.size() && line[k].first <= t)
                ++k;
            const auto& [ta, a] = line[k - 1];
            const auto& [tb, b] = line[k];
            if (t == ta)
                return a[i];
            if (t == tb)
                return b[i];
            return (b[i] - a[i]) * ((t - ta) / (tb - ta)) + a[i];
        };
        double* part = feeds_.influentData.data() + (first - 1);
        for (std::size_t i = 0; i < record; ++i) {
            part[i] = at(i, from);
            part[record + i] = at(i, to);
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
