#include "influent/profile_stepper.h"

namespace velda::frontend {
namespace {

// Every value of the records, interpolated: standard, industrial and digestion values alike.
InfluentRecord Between(const InfluentRecord& a, const InfluentRecord& b, double f)
{
    auto mix = [f](float x, float y) { return static_cast<float>(x + (static_cast<double>(y) - x) * f); };
    InfluentRecord r;
    r.Flow = mix(a.Flow, b.Flow);
    r.Temperature = mix(a.Temperature, b.Temperature);
    r.pH = mix(a.pH, b.pH);
    for (std::size_t i = 0; i < r.standard.size(); ++i)
        r.standard[i] = mix(a.standard[i], b.standard[i]);
    for (std::size_t i = 0; i < r.ind.size(); ++i)
        r.ind[i] = mix(a.ind[i], b.ind[i]);
    for (std::size_t i = 0; i < r.adm.size(); ++i)
        r.adm[i] = mix(a.adm[i], b.adm[i]);
    return r;
}

}  // namespace

ProfileStepper::ProfileStepper(std::unique_ptr<std::istream> in, std::int16_t units, StepModel model,
                               std::string fileName, double step)
    : in_(std::move(in)),
      units_(units),
      model_(model),
      step_(step),
      reader_(*in_, units, std::move(fileName)),
      blank_(BlankRecord(units))
{
}

void ProfileStepper::HoldFlow(float value)
{
    keepFlow_ = true;
    blank_.Flow = a_.Flow = b_.Flow = value;
}

void ProfileStepper::HoldTemperature(float value)
{
    keepTemperature_ = true;
    blank_.Temperature = a_.Temperature = b_.Temperature = value;
}

bool ProfileStepper::Read(InfluentRecord& record)
{
    // Each record starts from the kind's blank, so nothing of an earlier record
    // or run shows in the columns the kind does not carry.
    InfluentRecord read = blank_;
    switch (reader_.Next(read, keepFlow_, keepTemperature_)) {
    case ProfileReader::Outcome::Record: record = read; return true;
    case ProfileReader::Outcome::End: return false;
    case ProfileReader::Outcome::Error: failed_ = true; return false;
    }
    return false;
}

// Reads forward until b_ lies after t (or the file ends): a_ is then the record
// in force at t. False after a bad line.
bool ProfileStepper::MoveTo(double t, std::vector<InfluentRecord>* passed, double after)
{
    if (!started_) {
        started_ = true;
        hasA_ = Read(a_);
        if (failed_)
            return false;
        span_ = step_;
        hasB_ = hasA_ && Read(b_);
        if (failed_)
            return false;
    }
    while (hasB_ && b_.Time <= t + TimeTolerance(t)) {
        span_ = b_.Time - a_.Time;
        a_ = b_;
        if (passed != nullptr && a_.Time > after + TimeTolerance(after) && a_.Time < t - TimeTolerance(t))
            passed->push_back(a_);
        hasB_ = Read(b_);
        if (failed_)
            return false;
    }
    return true;
}

InfluentRecord ProfileStepper::ValueAt(double t) const
{
    if (model_ == StepModel::Block || !hasB_ || t <= a_.Time + TimeTolerance(t))
        return a_;
    // Times increase strictly (the reader refuses others), so the span is not zero.
    return Between(a_, b_, (t - a_.Time) / (b_.Time - a_.Time));
}

bool ProfileStepper::Covers(double t) const
{
    if (hasB_)
        return true;  // a record lies beyond t
    const double last = model_ == StepModel::Block ? a_.Time + span_ : a_.Time;
    return t <= last + TimeTolerance(t);
}

ProfileStepper::Outcome ProfileStepper::Interval(double start, double end, InfluentRecord& startValues,
                                                 InfluentRecord& endValues, std::vector<InfluentRecord>* inside)
{
    if (inside != nullptr)
        inside->clear();
    if (failed_ || !MoveTo(start))
        return Outcome::Error;
    if (!hasA_)
        return Outcome::Ended;
    InfluentRecord first = ValueAt(start);
    if (model_ == StepModel::Block) {
        // The block in force at the start is delivered throughout the interval;
        // it must reach the interval's end.
        if (!Covers(end))
            return Outcome::Ended;
        first.Time = start;
        startValues = first;
        endValues = first;
        endValues.Time = end;
        return Outcome::Delivered;
    }
    if (!MoveTo(end, inside, start))
        return Outcome::Error;
    if (!Covers(end)) {
        if (inside != nullptr)
            inside->clear();
        return Outcome::Ended;
    }
    first.Time = start;
    InfluentRecord last = ValueAt(end);
    last.Time = end;
    startValues = first;
    endValues = last;
    return Outcome::Delivered;
}

}  // namespace velda::frontend
