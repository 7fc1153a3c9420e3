#include "results/streams/sankey.h"

#include "results/streams/stream_summary.h"

#include <algorithm>
#include <cmath>

namespace velda::frontend {

namespace {

// The quantity of one record for a code of the menu; none for a code without one.
bool Quantity(const StreamValues& v, int code, double& x)
{
    if (code == sankey_item::Temperature) {
        x = v.Temperature;
        return true;
    }
    if (code == sankey_item::PH) {
        x = v.pH;
        return true;
    }
    if (code < sankey_item::BOD || code > sankey_item::PO4 || code % 10 != 0)
        return false;
    // BOD, COD, TSS, NH3, NO3, TN and PO4 are the stream summary's determinands.
    x = SummaryConcentrations(v)[static_cast<std::size_t>(code / 10 - 1)];
    return true;
}

}  // namespace

void ProfileTotals(double& valueSum, double& flowSum, const std::vector<ProfileRecord>& profile, int code)
{
    valueSum = 0;
    flowSum = 0;
    for (const ProfileRecord& record : profile) {
        const double q = record.values.Flow;
        flowSum += q;
        double x = 0;
        if (code == sankey_item::Flow)
            valueSum = flowSum;
        else if (Quantity(record.values, code, x))
            valueSum += q * x;
    }
}

std::vector<double> SankeyWidths(const Flowstreams& streams, int code, bool linear, bool concentration,
                                 const SankeyPorts& ports)
{
    const int count = streams.count();
    std::vector<double> widths(static_cast<std::size_t>(count) + 1, 0.0);
    double least = 1e38, greatest = 0;
    if (code == sankey_item::Reset) {
        std::fill(widths.begin() + 1, widths.end(), 1.0);
        least = 0;
        greatest = 25;
        linear = true;
    } else {
        for (int i = 1; i <= count; ++i) {
            if (ports.progress)
                ports.progress(static_cast<float>(i * 100.0 / (2.0 * count)));
            const Flowstream& stream = streams[i];
            std::vector<ProfileRecord> profile;
            if (!stream.Live() || !ports.readProfile || !ports.readProfile(stream.ID(), profile))
                continue;
            double v = 0, f = 0;
            ProfileTotals(v, f, profile, code);
            if (!(f > 0))
                continue;
            const double w = code == sankey_item::Flow ? f : concentration ? v / f : v;
            widths[static_cast<std::size_t>(i)] = w;
            greatest = std::max(greatest, w);
            if (w > 0)
                least = std::min(least, w);
        }
    }
    if (!linear && greatest > 0) {
        for (double& w : widths)
            if (w > 0)
                w = std::log(w / least) + 1;
        greatest = std::log(greatest / least) + 1;
    }
    if (greatest > 0)
        for (double& w : widths)
            w = 25 * w / greatest;
    else
        std::fill(widths.begin(), widths.end(), 0.0);
    return widths;
}

void DrawSankey(const Flowstreams& streams, int code, bool linear, bool concentration, const SankeyPorts& ports)
{
    if (ports.statusText)
        ports.statusText("Preparing Sankey diagram ...");
    if (ports.progress)
        ports.progress(0);
    const std::vector<double> widths = SankeyWidths(streams, code, linear, concentration, ports);
    const bool any = std::any_of(widths.begin(), widths.end(), [](double w) { return w > 0; });
    const int count = streams.count();
    if (any)
        for (int i = 1; i <= count; ++i) {
            if (ports.progress)
                ports.progress(static_cast<float>((i + count) * 100.0 / (2.0 * count)));
            // A deleted link is never redrawn.
            if (streams[i].Live() && ports.setLineThickness)
                ports.setLineThickness(widths[static_cast<std::size_t>(i)], streams[i].ID());
        }
    if (ports.statusText)
        ports.statusText("");
    if (ports.progress)
        ports.progress(0);
}

}  // namespace velda::frontend
