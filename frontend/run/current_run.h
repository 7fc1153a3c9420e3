#pragma once
// The open run: one record for the whole front end, the columns of its Run row
// and the counters of the run loop, with the time bookkeeping that every part
// of run control shares. The clock counts whole intervals: a time stamp is the
// number of intervals done times the input step, in double precision, so that
// ten steps of 0.1 h stamp exactly 1 h and never a hair less. A caller that
// changes the step between intervals (a coupled program) changes it through
// ChangeStep, which keeps the hours reached so far: the clock then counts the
// intervals of the new step from there, and the time reached is the sum of the
// steps taken.

#include "units/framework/unit_ids.h"

#include <cstdint>
#include <limits>
#include <string>

namespace velda::frontend {

// Days since 30 December 1899, the time of day as the fraction (as the dialogs show dates).
using DateTimeSerial = double;

struct CurrentRun {
    RunId ID = 0;  // 0: no run is open
    std::string Name;
    DateTimeSerial StartTime = 0;
    double InputTimestep = 0;    // hours per engine call (one interval)
    double OutputTimestep = 0;   // hours between results steps
    double TimeSinceReport = 0;  // hours since the last results step
    std::int32_t NumberOfTimesteps = 0;
    DateTimeSerial EndTime = 0;
    std::int16_t IntegrationMethod = 0;
    float RelativeTolerance = 0;
    float AbsoluteTolerance = 0;
    float MaxStepLength = 0;  // hours
    float MinStepLength = 0;  // hours
    std::int16_t RecycleCalculation = 0;
    float ConvergenceTolerance = 0;
    std::int16_t NumberOfIterations = 0;
    float AmbientTemperature = 0;  // always °C
    float BODOfVolatileSolids = 0;
    float BODOfBiomass = 0;
    std::int32_t IntervalsDone = 0;
    std::int32_t ResultsLinesWritten = 0;
    std::int16_t Finished = FlagFalse;  // -1: complete, read-only
    double ElapsedHours = 0;            // 0 marks the start of a run
    double EndHours = 0;
    // Where the present input step took over: the hours reached and the
    // intervals done then (both 0 while the step has never changed).
    double StepBaseHours = 0;
    std::int32_t StepBaseIntervals = 0;
    bool StepChanged = false;
    // The end of the coming interval where its caller fixed it (a coupled step's end, a
    // point of its grid, the run's end), so that the clock reads that time after it and
    // not the sum of the step lengths, which are differences of doubles; NaN for none.
    double FixedIntervalEnd = std::numeric_limits<double>::quiet_NaN();
    // A results time inside the interval under way, where the time loop stands while that
    // time's row is written (NaN at every other moment): the units' clock reads it then.
    double ResultsStopHours = std::numeric_limits<double>::quiet_NaN();
    // The streams' current values hold the state the run starts from, as the engine
    // evaluated it at the set-up: until then (and at a new start) the start values
    // stored with the streams stand for the run's present ones at hour 0.
    bool StartEvaluated = false;

    bool IsOpen() const noexcept { return ID != 0; }
    bool IsFinished() const noexcept { return Finished != FlagFalse; }

    // Hours from the run's start to the start of the interval about to be
    // integrated: the start time of the engine call and the stamp of a results line.
    double ElapsedTime() const noexcept { return HoursAtInterval(IntervalsDone); }
    // The hours reached after the given number of intervals at the present step.
    double HoursAtInterval(std::int32_t intervals) const noexcept
    {
        return StepBaseHours + static_cast<double>(intervals - StepBaseIntervals) * InputTimestep;
    }
    // The run's length in hours: its intervals times the step, or once a caller
    // has changed the step (the intervals then no longer measure it), the hours
    // to its end time, which then decide when it is over.
    double LengthHours() const noexcept { return StepChanged ? EndHours : InputTimestep * NumberOfTimesteps; }
    // The input step of the intervals from now on, the hours reached kept.
    void ChangeStep(double hours) noexcept;
    // The coming interval: `hours` long, ending at `endHours` exactly.
    void StepTo(double hours, double endHours) noexcept;
    // The run has reached EndHours, the end of a run in the coupled start modes: its
    // time stands within EndSlackHours of it (no interval is that short).
    bool ReachedEndHours() const noexcept;

    // Recomputes NumberOfTimesteps and EndHours from the start, the end and the
    // input step; every writer of one of those three calls it.
    void RecomputeTimesteps();
    // Makes the run current from the start: the loop's counters and ElapsedHours
    // go to 0 (Finished is left to the caller: an open reads it from the row).
    void ResetCounters();
    // One interval integrated.
    void AdvanceInterval();
    // Empty, as after start-up and after the run is closed.
    void Clear() { *this = CurrentRun{}; }
};

// The number of intervals of a run: the absolute number of seconds between
// start and end over 3600 × the input step, rounded to the nearest whole number
// with halves to even; 0 when the step is not positive.
std::int32_t NumberOfTimesteps(DateTimeSerial start, DateTimeSerial end, double inputTimestep);
// The absolute number of hours between start and end, minutes and seconds included
// (02:45 is 2.75 h after 00:00), the dates counted to the whole second.
double HoursBetween(DateTimeSerial start, DateTimeSerial end);
// Half the engine's smallest interval (one millisecond): a time this close below a
// run's end has reached it.
inline constexpr double EndSlackHours = 0.5 / 3600000.0;

// The flags that the parts of run control share (true is set).
struct RunControlFlags {
    bool StopRequested = false;
    bool PauseRequested = false;
    bool RunChanged = false;
    bool ShowMessages = true;
    bool BatchAbort = false;
};

}  // namespace velda::frontend
