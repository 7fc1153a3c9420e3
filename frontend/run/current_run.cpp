#include "run/current_run.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace velda::frontend {

namespace {

// A date serial as whole seconds, so that differences are exact.
long long SecondsOf(DateTimeSerial serial) { return std::llround(serial * 86400.0); }

long long FloorDivide(long long value, long long divisor)
{
    long long quotient = value / divisor;
    if (value % divisor != 0 && (value < 0) != (divisor < 0))
        --quotient;
    return quotient;
}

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

double WholeHoursBetween(DateTimeSerial start, DateTimeSerial end)
{
    const long long hours = FloorDivide(SecondsOf(end), 3600) - FloorDivide(SecondsOf(start), 3600);
    return static_cast<double>(std::llabs(hours));
}

void CurrentRun::RecomputeTimesteps()
{
    NumberOfTimesteps = velda::frontend::NumberOfTimesteps(StartTime, EndTime, InputTimestep);
    EndHours = WholeHoursBetween(StartTime, EndTime);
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

void CurrentRun::AdvanceInterval()
{
    ++IntervalsDone;
    ElapsedHours = ElapsedTime();
}

}  // namespace velda::frontend
