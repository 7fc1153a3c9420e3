#include "results/streams/stream_statistics.h"

#include "results/streams/digestion_totals.h"

#include "shell/unit_conversions.h"

#include <cmath>
#include <charconv>
#include <initializer_list>

namespace velda::frontend {
namespace {

// The determinands that make up each total, in the order TotalSS ... TotalN.
// Nitrite is in no total.
const std::initializer_list<int> kTotalParts[TotalsCount] = {
    {6, 7},                  // TotalSS: VolS + NonVolS
    {1, 2, 4},               // TotalBOD: VFA + SolBOD + PartBOD
    {1, 2, 3, 4, 5},         // TotalCOD
    {8},                     // TotalAmmonia
    {9},                     // TotalNitrate
    {12},                    // TotalPhosphate
    {12, 41, 42, 43, 44},    // TotalP
    {8, 9, 10, 11, 39, 40},  // TotalN
};

// Every value of a profile point in one flat row: flow, temperature, pH, the
// components, compounds, ADM values and the eight totals.
constexpr int kFlow = 0;
constexpr int kTemperature = 1;
constexpr int kPh = 2;
constexpr int kFirstComponent = 3;
constexpr int kFirstInd = kFirstComponent + DeterminandCount;
constexpr int kFirstAdm = kFirstInd + CompoundCount;
constexpr int kFirstTotal = kFirstAdm + AdmCount;
constexpr int kSlots = kFirstTotal + TotalsCount;
using Row = std::array<double, kSlots>;

Row Flatten(const StreamValues& v, const TotalsValues& totals)
{
    Row row{};
    row[kFlow] = v.Flow;
    row[kTemperature] = v.Temperature;
    row[kPh] = v.pH;
    for (int k = 1; k <= DeterminandCount; ++k)
        row[kFirstComponent + k - 1] = v.Component[k];
    for (int j = 1; j <= CompoundCount; ++j)
        row[kFirstInd + j - 1] = v.Ind[j];
    for (int j = 1; j <= AdmCount; ++j)
        row[kFirstAdm + j - 1] = v.ADM[j];
    for (int t = 1; t <= TotalsCount; ++t)
        row[kFirstTotal + t - 1] = totals.Total[t];
    return row;
}

// Stores a flat row back; with concentrationsOnly the flow, temperature and pH stay 0.
void Store(const Row& row, bool concentrationsOnly, StreamValues& v, TotalsValues& totals)
{
    if (!concentrationsOnly) {
        v.Flow = static_cast<float>(row[kFlow]);
        v.Temperature = static_cast<float>(row[kTemperature]);
        v.pH = static_cast<float>(row[kPh]);
        totals.Flow = v.Flow;
    }
    for (int k = 1; k <= DeterminandCount; ++k)
        v.Component[k] = static_cast<float>(row[kFirstComponent + k - 1]);
    for (int j = 1; j <= CompoundCount; ++j)
        v.Ind[j] = static_cast<float>(row[kFirstInd + j - 1]);
    for (int j = 1; j <= AdmCount; ++j)
        v.ADM[j] = static_cast<float>(row[kFirstAdm + j - 1]);
    for (int t = 1; t <= TotalsCount; ++t)
        totals.Total[t] = static_cast<float>(row[kFirstTotal + t - 1]);
}

bool Treated(int slot, bool compoundsInUse) { return compoundsInUse || slot < kFirstInd || slot >= kFirstAdm; }

// One step of a running statistic: positiveOnly for flow, temperature and pH,
// whose zero variance is not valid; flow is the stream's current flow when the
// value is a concentration, else negative.
void Accumulate(RunningStatistic& s, double v, ReportingStep step, bool positiveOnly, double flow,
                std::int16_t kind = stream_kind::Liquid)
{
    const double c = step.number;
    if (step.number <= 1) {
        s.Sum = v;
        s.SumOfSquares = v * v;
        s.Mean = s.Maximum = s.Minimum = static_cast<float>(v);
        s.StandardDeviation = 0;
    } else {
        s.Sum += v;
        s.SumOfSquares += v * v;
        s.Mean = static_cast<float>(s.Sum / c);
        if (v > s.Maximum)
            s.Maximum = static_cast<float>(v);
        if (v < s.Minimum)
            s.Minimum = static_cast<float>(v);
        const double variance = (s.SumOfSquares - s.Sum * s.Sum / c) / (c - 1);
        const bool valid = positiveOnly ? variance > 0 : variance >= 0;
        s.StandardDeviation = valid ? static_cast<float>(std::sqrt(variance)) : -1.0f;
    }
    if (flow < 0)
        return;
    const double load = LoadInGramsPerSecond(v, flow, kind);
    const double mass = load * step.hours * 3.6;  // kg
    if (step.number <= 1) {
        s.PeakLoad = static_cast<float>(load);
        s.TotalMass = static_cast<float>(mass);
    } else {
        if (load > s.PeakLoad)
            s.PeakLoad = static_cast<float>(load);
        s.TotalMass = static_cast<float>(s.TotalMass + mass);
    }
}

}  // namespace

double LoadInGramsPerSecond(double value, double flow, std::int16_t kind)
{
    // mg/l x m3/h is g/h; kg/kg x kg/h is kg/h.
    return kind == stream_kind::Gas ? value * flow / 3.6 : value * flow / 3600.0;
}

float StreamTotal(const StreamValues& values, int t)
{
    // A stream that only the digestion components describe has its COD and solids there.
    constexpr int kTotalSS = 1, kTotalCOD = 3;
    if ((t == kTotalSS || t == kTotalCOD) && digestion_totals::DescribesAlone(values))
        return static_cast<float>(t == kTotalSS ? digestion_totals::Solids(values) : digestion_totals::Cod(values));
    double sum = 0;
    for (int k : kTotalParts[t - 1])
        sum += values.Component[k];
    return static_cast<float>(sum);
}

bool ComputeProfileStatistics(const std::vector<ProfileRecord>& profile, const ProfileStatisticsSettings& settings,
                              ProfileStatistics& statistics)
{
    statistics = ProfileStatistics{};
    const std::size_t n = profile.size();
    if (n < 2)
        return false;
    const bool unitsOn = settings.usUnits;
    const bool gas = settings.kind == stream_kind::Gas;
    const Conversions convert(unitsOn);

    statistics.pointTotals.resize(n);
    std::vector<Row> rows(n);
    for (std::size_t i = 0; i < n; ++i) {
        for (int t = 1; t <= TotalsCount; ++t)
            statistics.pointTotals[i].Total[t] = StreamTotal(profile[i].values, t);
        rows[i] = Flatten(profile[i].values, statistics.pointTotals[i]);
    }

    // A run's file begins with its initial values at 0 h, which precede any interval: they
    // stand for no time, so they count in no statistic (as in the works' mass balance).
    const std::size_t from = profile[0].time == 0 ? 1 : 0;
    const std::size_t counted = n - from;
    Row sum{}, minimum{}, maximum{}, peak{}, mass{}, squares{};
    for (std::size_t i = from; i < n; ++i) {
        const Row& row = rows[i];
        // The time this point stands for: since the point before, or the first spacing.
        const double dt = i == 0 ? profile[1].time - profile[0].time : profile[i].time - profile[i - 1].time;
        const double flow = unitsOn && !gas
                                ? convert.MillionGallonsPerDayToCubicMetresPerHour(static_cast<float>(row[kFlow]))
                                : row[kFlow];
        for (int slot = 0; slot < kSlots; ++slot) {
            if (!Treated(slot, settings.compoundsInUse))
                continue;
            const double v = row[slot];
            if (i == from) {
                sum[slot] = minimum[slot] = maximum[slot] = v;
            } else {
                sum[slot] += v;
                if (v > maximum[slot])
                    maximum[slot] = v;
                if (v < minimum[slot])
                    minimum[slot] = v;
            }
            if (slot < kFirstComponent)
                continue;
            // Loads in g/s and masses in kg, or in lb/h and lb with US units; a gas's
            // fractions are of its mass flow, in lb/h as it stands with US units.
            const double load = !unitsOn ? LoadInGramsPerSecond(v, flow, settings.kind)
                                : gas    ? v * row[kFlow]
                                         : v * flow * 0.002205;
            const double m = unitsOn ? load * dt : load * dt * 3.6;
            if (i == from) {
                peak[slot] = load;
                mass[slot] = m;
            } else {
                if (load > peak[slot])
                    peak[slot] = load;
                mass[slot] += m;
            }
        }
    }
    Row mean{};
    for (int slot = 0; slot < kSlots; ++slot)
        mean[slot] = sum[slot] / static_cast<double>(counted);
    for (std::size_t i = from; i < n; ++i)
        for (int slot = 0; slot < kSlots; ++slot)
            if (Treated(slot, settings.compoundsInUse))
                squares[slot] += (rows[i][slot] - mean[slot]) * (rows[i][slot] - mean[slot]);
    Row deviation{};
    for (int slot = 0; slot < kSlots; ++slot)
        deviation[slot] = counted > 1 ? std::sqrt(squares[slot] / static_cast<double>(counted - 1)) : 0.0;

    Store(mean, false, statistics.values[Mean], statistics.totals[Mean]);
    Store(minimum, false, statistics.values[Minimum], statistics.totals[Minimum]);
    Store(maximum, false, statistics.values[Maximum], statistics.totals[Maximum]);
    Store(deviation, false, statistics.values[StandardDeviation], statistics.totals[StandardDeviation]);
    Store(mass, true, statistics.values[TotalMass], statistics.totals[TotalMass]);
    Store(peak, true, statistics.values[PeakLoad], statistics.totals[PeakLoad]);
    return true;
}

void AccumulateFlowStatistics(StreamRunningStatistics& statistics, const Flowstream& stream, ReportingStep step)
{
    Accumulate(statistics.Flow, stream.Values[CurrentValues].Flow, step, true, -1);
    statistics.TotalsStandardDeviationFlow = statistics.Flow.StandardDeviation;
}

void AccumulateTemperatureStatistics(StreamRunningStatistics& statistics, const Flowstream& stream, ReportingStep step)
{
    Accumulate(statistics.Temperature, stream.Values[CurrentValues].Temperature, step, true, -1);
}

void AccumulatePhStatistics(StreamRunningStatistics& statistics, Flowstream& stream, ReportingStep step)
{
    float& pH = stream.Values[CurrentValues].pH;
    if (step.number <= 1 && !std::isfinite(pH))
        pH = 7;
    Accumulate(statistics.pH, pH, step, true, -1);
}

void AccumulateTotalStatistics(StreamRunningStatistics& statistics, const Flowstream& stream, int t, float value,
                               ReportingStep step)
{
    Accumulate(statistics.Totals[t], value, step, false, stream.Values[CurrentValues].Flow, stream.Kind());
}

void AccumulateComponentStatistics(StreamRunningStatistics& statistics, const Flowstream& stream, int k, float value,
                                   ReportingStep step)
{
    Accumulate(statistics.Component[k], value, step, false, stream.Values[CurrentValues].Flow, stream.Kind());
}

void AccumulateIndStatistics(StreamRunningStatistics& statistics, const Flowstream& stream, int j, float value,
                             ReportingStep step)
{
    Accumulate(statistics.Ind[j], value, step, false, stream.Values[CurrentValues].Flow, stream.Kind());
}

void AccumulateADMStatistics(StreamRunningStatistics& statistics, const Flowstream& stream, int j, float value,
                             ReportingStep step)
{
    Accumulate(statistics.ADM[j], value, step, false, stream.Values[CurrentValues].Flow, stream.Kind());
}

float TemperatureDeviationToFahrenheit(float deviationCelsius)
{
    return static_cast<float>(deviationCelsius * 9.0 / 5.0);
}

std::string StandardDeviationText(float deviation, std::string_view format)
{
    return deviation < 0 ? std::string("not valid") : FormatNumber(deviation, format);
}

}  // namespace velda::frontend
