/*
 * Builds a table of averages, minima and maxima, one column a stream, and formats its numbers.
 * BuildStreamSummary reads each reported stream's profile and passes a gas to GasColumn, a liquid
 * to AccumulateProfile, whose sums it then turns into cells. Rows are matched by position alone:
 * cells must follow the order of Labels and then GasLabels, empty spacer rows included. Profile
 * figures are handled as m3/h or kg/h, and US units are applied only as cells are written.
 */
#include "results/streams/stream_summary.h"

#include "results/streams/digestion_totals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velda::frontend {

namespace {

// m3/h to million US gallons per day; kg/h to pounds per day.
constexpr double MgdPerCubicMetrePerHour = 24.0 / 3785.411784;
constexpr double PoundsPerDayPerKgPerHour = 24.0 / 0.45359237;

const char* const kQuantities[] = {"BOD", "COD", "SS", "NH3", "NO3", "TN", "PO4"};

// Gives 49 rows: 3 flow, 3 temperature, 21 concentration, 1 empty and 21 load rows. GasColumn
// skips StreamSummaryRows cells to get past them, so that constant has to equal this count.
std::vector<std::string> Labels(bool us)
{
    const std::string flow = us ? "(MGD)" : "(m\u00b3/h)";
    const std::string load = us ? "(lb/d)" : "(kg/h)";
    std::vector<std::string> labels{"Av. flow " + flow,          "Min. flow " + flow,
                                    "Max. flow " + flow,         "Av. Temperature (deg. C)",
                                    "Min. Temperature (deg. C)", "Max. Temperature (deg. C)"};
    for (const char* q : kQuantities)
        for (const char* which : {"Av. ", "Min. ", "Max. "})
            labels.push_back(std::string(which) + q + " (mg/l)");
    labels.emplace_back();
    for (const char* q : kQuantities)
        for (const char* which : {"Av. ", "Min. ", "Max. "})
            labels.push_back(std::string(which) + q + " " + load);
    return labels;
}

// The gases of a gas link's components 1 to 8 (mass fractions), and the gas
// holder's two values on its outlet's components 9 and 10.
const char* const kGases[GasSummaryGases] = {"N2", "O2", "CO2", "CH4", "SO2", "H2O", "ash", "H2"};
constexpr int kHeldGas = 9;
constexpr int kHolderNetInflow = 10;
constexpr double PoundsPerKilogram = 1.0 / 0.45359237;

// Gives 62 rows for below those of Labels: an empty one, 3 flow, 3 temperature, 24 fraction,
// another empty one, 24 component flow and 6 holder rows.
std::vector<std::string> GasLabels(bool us)
{
    const std::string flow = us ? "(lb/h)" : "(kg/h)";
    std::vector<std::string> labels{""};
    for (const char* which : {"Av. ", "Min. ", "Max. "})
        labels.push_back(std::string(which) + "gas flow " + flow);
    for (const char* which : {"Av. ", "Min. ", "Max. "})
        labels.push_back(std::string(which) + "gas temperature (deg. C)");
    for (const char* g : kGases)
        for (const char* which : {"Av. ", "Min. ", "Max. "})
            labels.push_back(std::string(which) + g + " (kg/kg)");
    labels.emplace_back();
    for (const char* g : kGases)
        for (const char* which : {"Av. ", "Min. ", "Max. "})
            labels.push_back(std::string(which) + g + " " + flow);
    for (const char* which : {"Av. ", "Min. ", "Max. "})
        labels.push_back(std::string(which) + "gas held in the holder " + (us ? "(lb)" : "(kg)"));
    for (const char* which : {"Av. ", "Min. ", "Max. "})
        labels.push_back(std::string(which) + "holder inflow less flare " + flow);
    return labels;
}

// Mean, least and greatest of one quantity over a profile's records after the first.
struct Spread {
    double sum = 0;       // weighted by the flow
    double plainSum = 0;  // not weighted
    double least = 0;
    double greatest = 0;
    // The first call must pass first as true; otherwise the starting zeros take part, and flows of
    // 40 and 60 would show a least of 0.
    void take(double weight, double value, bool first)
    {
        sum += weight * value;
        plainSum += value;
        least = first ? value : std::min(least, value);
        greatest = first ? value : std::max(greatest, value);
    }
};

// A gas link's column in the gas rows: its fractions weighted by its mass flow
// (by time where it never flowed, so that an idle outlet's mean lies between its
// least and greatest), the holder's values by time.
std::vector<std::optional<double>> GasColumn(const std::vector<ProfileRecord>& profile, bool us)
{
    Spread flow, temperature, holderHeld, holderInflow;
    std::array<Spread, GasSummaryGases> fractions, flows;
    bool holder = false;
    int n = 0;
    for (std::size_t i = 1; i < profile.size(); ++i, ++n) {
        const bool first = i == 1;
        const StreamValues& v = profile[i].values;
        const double q = v.Flow;
        flow.take(1, q, first);
        temperature.take(q, v.Temperature, first);
        for (int g = 0; g < GasSummaryGases; ++g) {
            fractions[static_cast<std::size_t>(g)].take(q, v.Component[g + 1], first);
            flows[static_cast<std::size_t>(g)].take(1, q * v.Component[g + 1], first);
        }
        holderHeld.take(1, v.Component[kHeldGas], first);
        holderInflow.take(1, v.Component[kHolderNetInflow], first);
        // One non-zero holder value in any record taken is enough to show the holder rows; without
        // one they get empty cells instead of zeros.
        holder = holder || v.Component[kHeldGas] != 0 || v.Component[kHolderNetInflow] != 0;
    }
    const double count = std::max(n, 1);
    const bool flowed = flow.sum > 0;
    const double massFactor = us ? PoundsPerKilogram : 1.0;
    std::vector<std::optional<double>> column(StreamSummaryRows, std::nullopt);
    column.push_back(std::nullopt);
    // Appends mean, least and greatest in label order. The weight divides only a weighted sum, so
    // calls with weighted false pass 1 as a filler; the factor converts all three.
    const auto put = [&column, count](const Spread& s, double factor, bool weighted, double weight) {
        column.push_back((weighted ? s.sum / weight : s.plainSum / count) * factor);
        column.push_back(s.least * factor);
        column.push_back(s.greatest * factor);
    };
    put(flow, massFactor, false, 1);
    if (flowed)
        put(temperature, 1, true, flow.sum);
    else
        column.insert(column.end(), 3, std::nullopt);  // no gas, no temperature
    // With flows of 100 and 300 kg/h and fractions of 0.2 and 0.4, the weighted mean is (20 + 120)
    // / 400 = 0.35, where the plain mean is 0.3.
    for (const Spread& s : fractions)
        put(s, 1, flowed, flow.sum);
    column.push_back(std::nullopt);
    for (const Spread& s : flows)
        put(s, massFactor, false, 1);
    if (holder) {
        put(holderHeld, massFactor, false, 1);
        put(holderInflow, massFactor, false, 1);
    } else {
        column.insert(column.end(), 6, std::nullopt);
    }
    return column;
}

}  // namespace

// Element g belongs to entry g of kQuantities, so a change of order or number must be made in
// both, and in the loops that run to 7.
std::array<double, 7> SummaryConcentrations(const StreamValues& v)
{
    const auto c = [&v](int k) { return static_cast<double>(v.Component[k]); };
    std::array<double, 7> x = {
        c(2) + c(4), c(2) + c(3) + c(4) + c(5), c(6) + c(7), c(8), c(9), c(8) + c(9) + c(10) + c(11) + c(39) + c(40),
        c(12)};
    // A stream that only the digestion components describe has its COD and solids there.
    if (digestion_totals::DescribesAlone(v)) {
        x[1] = digestion_totals::Cod(v);
        x[2] = digestion_totals::Solids(v);
    }
    return x;
}

// Fills s in groups of sum, least and greatest: temperature at 1 to 3, the seven concentrations at
// 4 to 24 and their loads at 25 to 45. Temperature and concentration sums are weighted by flow, so
// a mean needs division by flowSum; load sums already contain the flow and are divided by records.
LinkProfileStatistics AccumulateProfile(const std::vector<ProfileRecord>& profile)
{
    LinkProfileStatistics out;
    // Least values start at the first record taken; greatest values at 0.
    const auto take = [](double& sum, double& least, double& greatest, double weighted, double value, bool first) {
        sum += weighted;
        least = first ? value : std::min(least, value);
        greatest = std::max(greatest, value);
    };
    // The first record is left out whatever its time, so a profile of one record or none returns
    // with records unchanged.
    for (std::size_t i = 1; i < profile.size(); ++i) {
        const bool first = i == 1;
        const StreamValues& v = profile[i].values;
        const double q = v.Flow;
        double unusedSum = 0;
        take(unusedSum, out.leastFlow, out.greatestFlow, q, q, first);
        out.flowSum += q;
        const double t = v.Temperature;
        take(out.s[1], out.s[2], out.s[3], q * t, t, first);
        const std::array<double, 7> c = SummaryConcentrations(v);
        for (int g = 0; g < 7; ++g) {
            const int at = 4 + 3 * g;
            take(out.s[at], out.s[at + 1], out.s[at + 2], q * c[g], c[g], first);
            // m3/h times mg/l is g/h, and the division makes it kg/h: 100 m3/h at 250 mg/l is 25
            // kg/h.
            const double load = q * c[g] / 1000.0;
            const int lat = 25 + 3 * g;
            take(out.s[lat], out.s[lat + 1], out.s[lat + 2], load, load, first);
        }
        ++out.records;
    }
    return out;
}

// Streams that are not live, have no profile or whose profile cannot be read are left out without
// a message, so a column's position is not the stream's number.
StreamSummary BuildStreamSummary(const Flowstreams& streams, const StreamSummaryInput& input)
{
    StreamSummary summary;
    summary.caption = "Stream summary for " + input.worksName + ", " + input.runName;
    summary.labels = Labels(input.usUnits);
    const double flowFactor = input.usUnits ? MgdPerCubicMetrePerHour : 1.0;
    const double loadFactor = input.usUnits ? PoundsPerDayPerKgPerHour : 1.0;
    const int count = streams.count();
    for (int i = 1; i <= count; ++i) {
        // Called before the checks that skip a stream, and runs only to 50: four streams give
        // 12.5, 25, 37.5 and 50.
        if (input.progress)
            input.progress(static_cast<float>(i * 100.0 / (2.0 * count)));
        const Flowstream& stream = streams[i];
        if (!stream.Live() || stream.Report.Profile == 0)
            continue;
        std::vector<ProfileRecord> profile;
        if (!input.readProfile || !input.readProfile(stream.ID(), profile))
            continue;
        const std::string heading =
            input.flowsheet != nullptr ? StreamChoiceText(*input.flowsheet, stream.link) : stream.link.name;
        // Added only once the profile has been read, because each path from here adds exactly one
        // column; this keeps headings and columns matched by index.
        summary.headings.push_back(heading.empty() ? std::string("(none)") : heading);
        if (stream.Kind() == stream_kind::Gas) {
            summary.columns.push_back(GasColumn(profile, input.usUnits));
            continue;
        }
        const LinkProfileStatistics s = AccumulateProfile(profile);
        // Each link's means are over its own records.
        const double n = std::max(s.records, 1);
        const double w = s.flowSum > 0 ? s.flowSum : 1.0;
        std::vector<std::optional<double>> column;
        column.push_back(s.flowSum / n * flowFactor);
        column.push_back(s.leastFlow * flowFactor);
        column.push_back(s.greatestFlow * flowFactor);
        for (int g = 0; g < 8; ++g) {
            const int at = 1 + 3 * g;
            // A link that never carried water has no temperature to show, not 0 degrees.
            if (g == 0 && !(s.flowSum > 0)) {
                // Three empty cells hold the place of the temperature rows, so that the
                // concentrations after them still meet their labels.
                column.insert(column.end(), 3, std::nullopt);
                continue;
            }
            column.push_back(s.s[static_cast<std::size_t>(at)] / w);
            column.push_back(s.s[static_cast<std::size_t>(at + 1)]);
            column.push_back(s.s[static_cast<std::size_t>(at + 2)]);
        }
        column.push_back(std::nullopt);
        for (int g = 0; g < 7; ++g) {
            const int at = 25 + 3 * g;
            column.push_back(s.s[static_cast<std::size_t>(at)] / n * loadFactor);
            column.push_back(s.s[static_cast<std::size_t>(at + 1)] * loadFactor);
            column.push_back(s.s[static_cast<std::size_t>(at + 2)] * loadFactor);
        }
        summary.columns.push_back(std::move(column));
    }
    // The gas rows, when a gas link is shown; the liquids' columns are empty there.
    const bool anyGas = std::any_of(summary.columns.begin(), summary.columns.end(),
                                    [](const auto& column) { return column.size() > StreamSummaryRows; });
    if (anyGas) {
        const std::vector<std::string> gas = GasLabels(input.usUnits);
        summary.labels.insert(summary.labels.end(), gas.begin(), gas.end());
        // Only liquid columns grow here; a gas column already has a cell for each label.
        for (auto& column : summary.columns)
            column.resize(summary.labels.size(), std::nullopt);
    }
    return summary;
}

std::string SummaryNumberText(double value)
{
    char text[48];
    const double size = std::fabs(value);
    // A value this small is what single-precision sums leave of nothing.
    if (value == 0 || size < 1e-10 || !std::isfinite(value)) {
        // A NaN or infinity is printed as such; any other value that gets here becomes a plain 0,
        // which also drops the sign of a tiny negative.
        std::snprintf(text, sizeof text, "%g", std::isfinite(value) ? 0.0 : value);
    } else if (size >= 1e7) {
        std::snprintf(text, sizeof text, "%.3e", value);
    } else {
        // Whole numbers keep all their digits; smaller ones are rounded to four figures
        // first, so that 9.99996 shows as 10.00, not 10.000, and a trace reads in plain
        // decimals beside its neighbours (0.00008142).
        const int magnitude = static_cast<int>(std::floor(std::log10(size)));
        double rounded = value;
        if (magnitude < 3) {
            // The step is one unit of the fourth figure: 12.3456 has magnitude 1 and a step of
            // 0.01, and becomes 12.35.
            const double step = std::pow(10.0, magnitude - 3);
            rounded = std::round(value / step) * step;
        }
        // The magnitude is taken again because rounding can carry into a new digit: 999.96 becomes
        // 1000, so 3 - 3 leaves no decimals. From 10000 up the difference is negative and is held
        // at 0.
        const int after = std::max(0, 3 - static_cast<int>(std::floor(std::log10(std::fabs(rounded)))));
        std::snprintf(text, sizeof text, "%.*f", after, rounded);
    }
    return text;
}

}  // namespace velda::frontend
