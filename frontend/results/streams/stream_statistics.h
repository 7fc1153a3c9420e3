#pragma once
// Statistics of a stream's reported quantities: mean, minimum, maximum and
// sample standard deviation of every value, and for concentrations the peak
// load and the total mass that passed along the link. The profile statistics
// are computed from a whole results profile after a run; the running
// statistics are kept one reporting step at a time during it. Both weigh each
// value's mass by the time it stands for, so that the two agree.

#include "run/flowstream.h"
#include "run/stream_results.h"
#include "shell/number_text.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

// The eight totals of a stream (TotalSS ... TotalN) and a flow beside them.
struct TotalsValues {
    float Flow = 0;
    Numbered<float, TotalsCount> Total;
};

// Total t (1 to 8) of a value set, from its standard determinands.
float StreamTotal(const StreamValues& values, int t);

// The records of value and totals statistics, numbered from 1.
enum StatisticsRecord { Mean = 1, Minimum, Maximum, StandardDeviation, TotalMass, PeakLoad };
inline constexpr int StatisticsRecordCount = 6;

struct ProfileStatistics {
    std::vector<TotalsValues> pointTotals;  // one per profile record, same order
    Numbered<StreamValues, StatisticsRecordCount> values;
    Numbered<TotalsValues, StatisticsRecordCount> totals;
};

struct ProfileStatisticsSettings {
    bool compoundsInUse = false;  // Ind values are left out (their statistics stay 0) when not
    bool usUnits = false;         // the profile is in US units: flow in MGD (gas lb/h), loads in lb/h, masses in lb
    // A gas stream's values are mass fractions of its kg/h (lb/h), a liquid's mg/l of its m3/h.
    std::int16_t kind = stream_kind::Liquid;
};

// The load of a value on a stream of the given flow, in g/s: mg/l of m3/h on a
// liquid, a mass fraction of kg/h on a gas.
double LoadInGramsPerSecond(double value, double flow, std::int16_t kind);

// Computes the statistics of a profile. False, with the statistics left empty,
// for a profile of fewer than two records. Point i's mass is its load over the
// time since point i - 1 (the first point over the first spacing); sums are
// kept in double precision. A first point at 0 h (a run's initial values, which
// precede any interval) counts in no statistic.
bool ComputeProfileStatistics(const std::vector<ProfileRecord>& profile, const ProfileStatisticsSettings& settings,
                              ProfileStatistics& statistics);

// The running statistics of one quantity, in internal SI units. A standard
// deviation of -1 means "not valid".
struct RunningStatistic {
    double Sum = 0;
    double SumOfSquares = 0;
    float Mean = 0;
    float Maximum = 0;
    float Minimum = 0;
    float StandardDeviation = 0;
    float PeakLoad = 0;   // g/s, concentrations only
    float TotalMass = 0;  // kg, concentrations only
};

// The running statistics of one stream.
struct StreamRunningStatistics {
    RunningStatistic Flow;
    RunningStatistic Temperature;
    RunningStatistic pH;
    Numbered<RunningStatistic, DeterminandCount> Component;
    Numbered<RunningStatistic, CompoundCount> Ind;
    Numbered<RunningStatistic, AdmCount> ADM;
    Numbered<RunningStatistic, TotalsCount> Totals;
    float TotalsStandardDeviationFlow = 0;  // the flow's standard deviation beside the totals
};

// The reporting step in force: its number in the run (1 at the first step,
// which restarts the statistics) and the hours since the step before.
struct ReportingStep {
    int number = 1;
    double hours = 0;
};

// One step of the running statistics for the quantities of value set 1 of a
// stream. A zero variance is "not valid" for flow, temperature and pH, valid
// for concentrations; a negative one is never valid.
void AccumulateFlowStatistics(StreamRunningStatistics& statistics, const Flowstream& stream, ReportingStep step);
void AccumulateTemperatureStatistics(StreamRunningStatistics& statistics, const Flowstream& stream, ReportingStep step);
// A first pH that is not a number is taken as 7, and stored so in the stream.
void AccumulatePhStatistics(StreamRunningStatistics& statistics, Flowstream& stream, ReportingStep step);
void AccumulateTotalStatistics(StreamRunningStatistics& statistics, const Flowstream& stream, int t, float value,
                               ReportingStep step);
void AccumulateComponentStatistics(StreamRunningStatistics& statistics, const Flowstream& stream, int k, float value,
                                   ReportingStep step);
void AccumulateIndStatistics(StreamRunningStatistics& statistics, const Flowstream& stream, int j, float value,
                             ReportingStep step);
void AccumulateADMStatistics(StreamRunningStatistics& statistics, const Flowstream& stream, int j, float value,
                             ReportingStep step);

// A spread of temperatures in °F: 9/5 of the spread in °C, without the offset.
float TemperatureDeviationToFahrenheit(float deviationCelsius);

// A stored standard deviation for display: "not valid" when it is negative.
std::string StandardDeviationText(float deviation, std::string_view format);

}  // namespace velda::frontend
