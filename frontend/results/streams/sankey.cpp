/*
 * Turns each link's saved profile into one number, scales those numbers to line widths of at most
 * 25, and sends the widths and a matching key out through the ports. DrawSankey drives it:
 * SankeyWidths reads and totals the profiles and fills a SankeyScale, SankeyKeyOf turns that scale
 * back into readable values, and the lines are redrawn last. The key inverts the width formula, so
 * a change to the linear or logarithmic scaling in one must be matched in the other. Flows are
 * taken as m3/h, which makes flow times mg/l a load in g/h.
 */
#include "results/streams/sankey.h"

#include "results/streams/stream_summary.h"
#include "shell/unit_conversions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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
    // The codes step by ten, so BOD (10) takes index 0 and PO4 (70) index 6. A code between them,
    // such as 15, or one past them, such as Reset, is refused before it can index the array.
    if (code < sankey_item::BOD || code > sankey_item::PO4 || code % 10 != 0)
        return false;
    // BOD, COD, TSS, NH3, NO3, TN and PO4 are the stream summary's determinands.
    x = SummaryConcentrations(v)[static_cast<std::size_t>(code / 10 - 1)];
    return true;
}

}  // namespace

// Both results are plain sums, so V / F is the flow-weighted mean. Records of 10 and 30 m3/h at 5
// and 1 mg/l give F = 40 and V = 80, a mean of 2 mg/l. A code without a quantity leaves V at 0
// while F still adds up.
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

namespace {

const char* QuantityName(int code)
{
    switch (code) {
    case sankey_item::Flow: return "Flow";
    case sankey_item::BOD: return "BOD";
    case sankey_item::COD: return "COD";
    case sankey_item::TSS: return "TSS";
    case sankey_item::NH3: return "NH3";
    case sankey_item::NO3: return "NO3";
    case sankey_item::TN: return "TN";
    case sankey_item::PO4: return "PO4";
    case sankey_item::Temperature: return "Temperature";
    case sankey_item::PH: return "pH";
    default: return "";
    }
}

// A value as the key shows it: whole above 100, else three significant digits.
std::string KeyNumber(double value)
{
    char text[32];
    if (value >= 100)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

}  // namespace

SankeyKey SankeyKeyOf(const SankeyScale& scale)
{
    SankeyKey key;
    // The key goes back without rows, which the showKey port takes as the sign to remove it. The
    // negated test also turns away a NaN.
    if (scale.code == sankey_item::Reset || !(scale.greatest > 0))
        return key;
    const bool flow = scale.code == sankey_item::Flow;
    const bool byLoad = !flow && !scale.concentration;
    // Loads of temperature and pH are sums that only compare the links.
    const bool relative = byLoad && (scale.code == sankey_item::Temperature || scale.code == sankey_item::PH);
    const bool us = scale.usUnits;
    const Conversions convert(us);
    // Only a mean temperature is converted to Fahrenheit; a temperature load is shown as a
    // percentage of the greatest instead.
    const bool temperature = scale.code == sankey_item::Temperature && !byLoad;
    std::string unit;
    if (flow)
        unit = us ? " MGD" : " m\u00b3/h";
    else if (scale.code == sankey_item::Temperature)
        unit = byLoad ? "" : us ? " \u00b0F" : " \u00b0C";
    else if (scale.code != sankey_item::PH)
        unit = !byLoad ? " mg/l" : us ? " lb/h" : " g/h";
    // The value of a width in the units the key names; concentrations are mg/l in both.
    const auto shown = [&](double value) -> double {
        if (flow)
            return convert.CubicMetresPerHourToMillionGallonsPerDay(static_cast<float>(value));
        if (temperature)
            return convert.CelsiusToFahrenheit(static_cast<float>(value));
        // Loads are held in g/h and the conversion takes kilograms, hence the division by 1000
        // first.
        if (us && byLoad && !relative && scale.code != sankey_item::PH)
            return convert.KilogramsToPounds(static_cast<float>(value / 1000));
        return value;
    };
    key.title = std::string(QuantityName(scale.code)) +
                (flow     ? ""
                 : byLoad ? " load"
                          : " concentration") +
                ", " + (scale.linear ? "linear" : "logarithmic") + (relative ? " (relative sizes)" : "") +
                (flow     ? ", mean over the run"
                 : byLoad ? ", mean over the run"
                          : ", flow-weighted mean");
    // A width w of the drawing and the value it stands for.
    const double ratio = scale.least > 0 ? scale.greatest / scale.least : 1.0;
    // The least value is drawn 25 / logSpan wide, not 0. With least 10 and greatest 100 the ratio
    // is 10, logSpan is about 3.30 and the least link is about 7.6 wide.
    const double logSpan = std::log(ratio) + 1;
    // The inverse of the scaling in SankeyWidths: a width of 25 gives back the greatest value, and
    // on the logarithmic scale a width of 25 / logSpan gives back the least.
    const auto valueAt = [&](double w) {
        return scale.linear ? scale.greatest * w / 25 : scale.least * std::exp(w / 25 * logSpan - 1);
    };
    const auto row = [&](double w) {
        const double value = valueAt(w);
        key.rows.emplace_back(w, relative ? KeyNumber(value / scale.greatest * 100) + " % of the greatest"
                                          : KeyNumber(shown(value)) + unit);
    };
    row(25);
    if (scale.linear) {
        row(12.5);
        row(2.5);
    } else if (ratio > 1) {
        // Halfway between the widths of the greatest and the least lies their geometric mean:
        // about 31.6 for 10 and 100. When the two are equal these rows would repeat the first, so
        // they are left out.
        row((25 + 25 / logSpan) / 2);
        row(25 / logSpan);
    }
    return key;
}

// A link that is not live, cannot be read or has no positive total flow keeps width 0. The scale
// is filled with means per record, while the widths come from the sums.
std::vector<double> SankeyWidths(const Flowstreams& streams, int code, bool linear, bool concentration,
                                 const SankeyPorts& ports, SankeyScale* scale)
{
    const int count = streams.count();
    std::vector<double> widths(static_cast<std::size_t>(count) + 1, 0.0);
    double least = 1e38, greatest = 0;
    // The same two links' values as means over their records, for the key.
    double greatestMean = 0, leastMean = 0;
    int linksRead = 0;
    if (code == sankey_item::Reset) {
        // With the greatest set to 25, the final scaling 25 * w / greatest leaves these widths at
        // 1. Forcing linear keeps them out of the logarithm.
        std::fill(widths.begin() + 1, widths.end(), 1.0);
        least = 0;
        greatest = 25;
        linear = true;
    } else {
        for (int i = 1; i <= count; ++i) {
            // Reading takes the first half of the progress bar, up to 50; DrawSankey continues
            // from there to 100.
            if (ports.progress)
                ports.progress(static_cast<float>(i * 100.0 / (2.0 * count)));
            const Flowstream& stream = streams[i];
            std::vector<ProfileRecord> profile;
            if (!stream.Live() || !ports.readProfile || !ports.readProfile(stream.ID(), profile))
                continue;
            ++linksRead;
            // The run's records only, as a stream's statistics take them: the 0 h values
            // precede every interval. A file of nothing else keeps them.
            if (std::any_of(profile.begin(), profile.end(), [](const ProfileRecord& r) { return r.time > 0; }))
                profile.erase(std::remove_if(profile.begin(), profile.end(),
                                             [](const ProfileRecord& r) { return !(r.time > 0); }),
                              profile.end());
            double v = 0, f = 0;
            ProfileTotals(v, f, profile, code);
            // Guards the division by f below, and drops a link whose flows sum to nothing.
            if (!(f > 0))
                continue;
            const double w = code == sankey_item::Flow ? f : concentration ? v / f : v;
            widths[static_cast<std::size_t>(i)] = w;
            // A concentration is already a mean, so only flows and loads are divided by the number
            // of records left after the 0 h values are removed.
            const double mean =
                code != sankey_item::Flow && concentration ? w : w / static_cast<double>(profile.size());
            // The mean has to be noted before greatest moves up to w, or the comparison would
            // never hold. The same order matters for least below.
            if (w > greatest)
                greatestMean = mean;
            greatest = std::max(greatest, w);
            if (w > 0 && w < least)
                leastMean = mean;
            if (w > 0)
                least = std::min(least, w);
        }
    }
    // Filled before the logarithm is applied, so the key works from real values and not from
    // scaled ones. Unless a link had a positive value, both ends are 0.
    if (scale != nullptr)
        *scale = {
            code, linksRead, linear, concentration, greatest > 0 ? greatestMean : 0.0, greatest > 0 ? leastMean : 0.0};
    // Adding 1 keeps the least link visible, since its logarithm alone is 0. The greatest goes
    // through the same formula, so it still ends at 25.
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

// Each port may be unset and is tested before it is called.
void DrawSankey(const Flowstreams& streams, int code, bool linear, bool concentration, const SankeyPorts& ports,
                bool usUnits)
{
    if (ports.statusText)
        ports.statusText("Preparing Sankey diagram ...");
    if (ports.progress)
        ports.progress(0);
    SankeyScale scale;
    const std::vector<double> widths = SankeyWidths(streams, code, linear, concentration, ports, &scale);
    // Set only now because SankeyWidths assigns the whole scale, which would put the flag back to
    // its default.
    scale.usUnits = usUnits;
    const bool any = std::any_of(widths.begin(), widths.end(), [](double w) { return w > 0; });
    if (any && ports.showKey)
        ports.showKey(SankeyKeyOf(scale));
    // A drawing of nothing is said, not left as a flowsheet that did not change.
    if (!any && code != sankey_item::Reset && ports.nothingDrawn)
        ports.nothingDrawn(QuantityName(code), scale.linksRead);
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
