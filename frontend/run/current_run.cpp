#include "run/current_run.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace velda::frontend {

namespace {

// A date serial as whole seconds, so that differences are exact.
long long SecondsOf(DateTimeSerial serial) { return std::llround(serial * 86400.0); }

}  // namespace

std::int32_t NumberOfTimesteps(DateTimeSerial start, DateTimeSerial end, double inputTimestep)
{
    if (!(inputTimestep > 0))
        return 0;
    const double seconds = static_cast<double>(std::llabs(SecondsOf(end) - SecondsOf(start)));
    // nearbyint rounds in the default mode, to nearest with halves to even.
    const double intervals = std::nearbyint(seconds / (3600.0 * inputTimestep));
    // A step too small to count in 32 bits gives the largest count, never a wrapped one.
    return intervals < static_cast<double>(std::numeric_limits<std::int32_t>::max())
               ? static_cast<std::int32_t>(intervals)
               : std::numeric_limits<std::int32_t>::max();
}

double HoursBetween(DateTimeSerial start, DateTimeSerial end)
{
    return static_cast<double>(std::llabs(SecondsOf(end) - SecondsOf(start))) / 3600.0;
}

void CurrentRun::RecomputeTimesteps()
{
    NumberOfTimesteps = velda::frontend::NumberOfTimesteps(StartTime, EndTime, InputTimestep);
    EndHours = HoursBetween(StartTime, EndTime);
}

void CurrentRun::ResetCounters()
{
    IntervalsDone = 0;
    ResultsLinesWritten = 0;
    TimeSinceReport = 0;
    ElapsedHours = 0;
    StepBaseHours = 0;
    StepBaseIntervals = 0;
    StepChanged = false;
    StartEvaluated = false;
    FixedIntervalEnd = std::numeric_limits<double>::quiet_NaN();
    ResultsStopHours = std::numeric_limits<double>::quiet_NaN();
}

void CurrentRun::ChangeStep(double hours) noexcept
{
    if (hours == InputTimestep)
        return;
    StepBaseHours = ElapsedTime();
    StepBaseIntervals = IntervalsDone;
    StepChanged = true;
    InputTimestep = hours;
}

void CurrentRun::StepTo(double hours, double endHours) noexcept
{
    ChangeStep(hours);
    FixedIntervalEnd = endHours;
}

bool CurrentRun::ReachedEndHours() const noexcept { return ElapsedTime() >= EndHours - EndSlackHours; }

void CurrentRun::AdvanceInterval()
{
    ++IntervalsDone;
    if (!std::isnan(FixedIntervalEnd)) {
        // The clock counts on from the fixed end, the step kept.
        StepBaseHours = FixedIntervalEnd;
        StepBaseIntervals = IntervalsDone;
        StepChanged = true;
        FixedIntervalEnd = std::numeric_limits<double>::quiet_NaN();
    }
    ElapsedHours = ElapsedTime();
}

}  // namespace velda::frontend
