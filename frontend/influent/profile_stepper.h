#pragma once
// A profile read forward during a run: for each interval of the run it gives the
// values the input delivers at the interval's start and end.
//
// Linear model: the values at any time are interpolated, every value of the
// record, between the records on either side; before the first record the
// first record's values hold. Block model: each record holds from its own time
// until the next record's, and the last record for as long as the span before
// it (one input step when it is the only record); the engine uses the values
// at the interval's start throughout, so a record is delivered from the first
// interval that starts at or after its time. Either way the values are taken
// at the interval's times, so the profile never runs slow; on the linear model
// the records that fall strictly inside an interval are handed over too, so that
// the line the profile draws bends where they lie, however close together they are.
//
// The file is read one record at a time and never held whole; only the two
// records about the current time are kept.

#include "influent/profile_format.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace velda::frontend {

enum class StepModel : std::int32_t { Linear = 1, Block = 2 };

class ProfileStepper {
public:
    enum class Outcome { Delivered, Ended, Error };

    // Reads the profile of the kind from the stream; the name is the one that
    // messages carry, the step the run's input step in hours (above 0).
    ProfileStepper(std::unique_ptr<std::istream> in, std::int16_t units, StepModel model, std::string fileName,
                   double step);

    // Flow or temperature held at a value set from outside: the profile's column
    // is read and dropped.
    void HoldFlow(float value);
    void HoldTemperature(float value);

    // The values delivered over the interval [start, end] (times in hours from
    // the run's start, not decreasing from call to call). Ended when the profile
    // does not reach the interval's end; Error, with error(), for a bad line.
    // On the linear model `inside`, when given, gets the records that lie strictly
    // inside the interval (beyond the two ends' rounding), in time order; on the
    // block model it is left empty, the start's values holding throughout.
    Outcome Interval(double start, double end, InfluentRecord& startValues, InfluentRecord& endValues,
                     std::vector<InfluentRecord>* inside = nullptr);

    const std::string& error() const noexcept { return reader_.error(); }
    // The record at or before the last time asked for, and the one after it.
    const InfluentRecord& previous() const noexcept { return a_; }
    const InfluentRecord& next() const noexcept { return b_; }

private:
    bool Read(InfluentRecord& record);
    // Reads forward to t; the records passed over that lie strictly between `after`
    // and t go to `passed` when it is given.
    bool MoveTo(double t, std::vector<InfluentRecord>* passed = nullptr, double after = 0);
    InfluentRecord ValueAt(double t) const;
    bool Covers(double t) const;

    std::unique_ptr<std::istream> in_;
    std::int16_t units_;
    StepModel model_;
    double step_;
    ProfileReader reader_;
    InfluentRecord blank_;
    InfluentRecord a_, b_;
    bool started_ = false;
    bool hasA_ = false;
    bool hasB_ = false;
    bool failed_ = false;
    double span_ = 0;  // from the record before a_ to a_; the input step when a_ is the first
    bool keepFlow_ = false, keepTemperature_ = false;
};

// Times of one run that are to be taken as one: the clock's stamps and the
// file's times are decimals read into binary.
inline double TimeTolerance(double t) { return 1e-6 * (t < 0 ? (-t > 1 ? -t : 1) : (t > 1 ? t : 1)); }

}  // namespace velda::frontend
