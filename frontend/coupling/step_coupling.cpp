#include "coupling/step_coupling.h"

#include "coupling/coupling_text.h"
#include "run/run_checks.h"
#include "shell/message_catalogue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace velda::frontend {

namespace {

// A double as the shortest text that reads back as the same number.
std::string NumberText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The whole text as a number; false when it is none.
bool ReadNumber(const std::string& text, double& value)
{
    std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos)
        return false;
    std::size_t end = text.find_last_not_of(' ') + 1;
    if (text[begin] == '+')
        ++begin;
    const auto result = std::from_chars(text.data() + begin, text.data() + end, value);
    return result.ec == std::errc{} && result.ptr == text.data() + end && std::isfinite(value);
}

ValueKind KindOf(const ExchangeRecord& record) { return record.IsStream ? ValueKind::Stream : ValueKind::Unit; }

}  // namespace

double ReadExchangeNumber(const std::string& text)
{
    double value = 0;
    return ReadNumber(text, value) ? value : MissingValue;
}

std::string ExchangeName(const std::string& name) { return name.rfind("@@", 0) == 0 ? name.substr(2) : name; }

StepCoupling::StepCoupling(CoupledRunHost& host) : host_(host) {}

StepCoupling::~StepCoupling() { DropDefinition(); }

StepOutcome StepCoupling::Fail(int status, const std::string& message)
{
    host_.Log(message);
    return StepOutcome{status, message};
}

StepOutcome StepCoupling::RefuseWhileRunOpen()
{
    if (!runOpen_)
        return {};
    return Fail(StepRunIsOpen, "Run " + std::to_string(host_.Run().ID) +
                                   " is open: close it first (with -100 to drop its steps, with any other code to "
                                   "save them). The works database, the works and the run stay as they were.");
}

StepOutcome StepCoupling::SetDatabase(const std::filesystem::path& database)
{
    if (StepOutcome open = RefuseWhileRunOpen(); !open)
        return open;
    DropDefinition();
    databaseOpen_ = worksOpen_ = runOpen_ = false;
    if (const std::string why = WhyNoFileAt(database, "database"); !why.empty())
        return Fail(StepNoDatabase, "The works database " + database.string() + " " + why);
    std::string why;
    if (!host_.OpenDatabase(database, why))
        return Fail(StepNoDatabase, "The works database " + database.string() + " could not be opened: " + why);
    databaseOpen_ = true;
    return {};
}

StepOutcome StepCoupling::SetWorks(WorksId works)
{
    if (StepOutcome open = RefuseWhileRunOpen(); !open)
        return open;
    DropDefinition();
    worksOpen_ = runOpen_ = false;
    if (!databaseOpen_)
        return Fail(StepNoDatabase, "No works database is open.");
    std::string why;
    if (!host_.WorksExists(works))
        return Fail(StepNoWorks, "There is no works " + std::to_string(works) + " in the database.");
    if (!host_.OpenWorks(works, why))
        return Fail(StepNoWorks, "The works " + std::to_string(works) + " could not be opened: " + why);
    worksOpen_ = true;
    return {};
}

StepOutcome StepCoupling::SetRun(RunId run)
{
    if (StepOutcome open = RefuseWhileRunOpen(); !open)
        return open;
    DropDefinition();
    elapsed_ = 0;
    carry_ = 0;
    if (!worksOpen_)
        return Fail(StepNoWorks, "No works is open.");
    const CoupledRunHost::RunRowState row = host_.RunRow(run);
    if (row == CoupledRunHost::RunRowState::Missing)
        return Fail(StepNoRun, "There is no run " + std::to_string(run) + " in the works.");
    runWasFinished_ = row == CoupledRunHost::RunRowState::Finished;
    // Said now, not after the steps at close: a finished run's steps could never be kept.
    if (runWasFinished_ && !noSave_)
        return Fail(StepRunIsOver, "Run " + std::to_string(run) +
                                       " is finished: a finished run is read-only, so steps of it could not be "
                                       "saved. Step an unfinished run, make a new run from this one in the program "
                                       "(a repeat or a warm start), or switch saving off first (no save) to step it "
                                       "again from its start.");
    std::string why;
    if (!host_.OpenRunFromStart(run, why))
        return Fail(StepNoRun, "Run " + std::to_string(run) + " could not be opened: " + why);
    // A run of no length is refused as it stands, never run forward and saved with its end moved.
    if (const std::string finding = RunLengthFinding(host_.Run()); !finding.empty()) {
        host_.CloseRun();
        return Fail(StepNoRun, finding + " Nothing was run or saved.");
    }
    runOpen_ = true;
    gridHours_ = host_.Run().InputTimestep;
    return {};
}

StepOutcome StepCoupling::Ready()
{
    if (!runOpen_)
        return Fail(StepNoRun, "No run is open.");
    return {};
}

StepOutcome StepCoupling::Resolve(std::vector<ExchangeRecord>& records, bool inputs)
{
    const RqmNamedValues& values = host_.Values();
    std::string missing;
    for (ExchangeRecord& record : records) {
        const std::string name = ExchangeName(record.Name);
        record.Position = 0;
        std::string problem;
        // A stage is the one the item names: one the unit or stream does not have is refused with
        // its range, never taken as another.
        const int found = inputs ? (record.IsStream ? values.StreamPosition(name) : values.ProcessPosition(name)) : 0;
        if (const std::string why =
                found != 0 ? values.StageRefusal(KindOf(record), found, record.Stage, record.Parameter, true)
                           : std::string();
            !why.empty()) {
            problem = "Problem with " + record.Name + " " + record.Parameter + ": " + why;
        } else if (inputs) {
            // A value handed in goes where the caller says: to a stream's input or to a unit.
            // A value the unit or stream would not take, or would take and not act on, reaches
            // nothing: refused, with what it would take.
            int position = record.IsStream ? values.StreamPosition(name) : values.ProcessPosition(name);
            std::string why = position != 0
                                  ? values.Refusal(KindOf(record), position, record.Stage, record.Parameter, true)
                                  : std::string();
            if (!why.empty())
                position = 0;
            record.Position = static_cast<std::int16_t>(position);
            if (position == 0)
                problem = "Problem with " + record.Name + " " + record.Parameter + (why.empty() ? "" : ": " + why);
        } else {
            record.IsStream = false;
            if (const int stream = values.StreamPosition(name); stream != 0) {
                record.Position = static_cast<std::int16_t>(stream);
                record.IsStream = true;
            } else {
                record.Position = static_cast<std::int16_t>(values.ProcessPosition(name));
            }
            // An output the unit or stream does not give would read as the missing value at every step.
            std::string why = record.Position != 0 ? values.StageRefusal(KindOf(record), record.Position, record.Stage,
                                                                         record.Parameter, false)
                                                   : std::string();
            if (why.empty() && record.Position != 0)
                why = values.Refusal(KindOf(record), record.Position, record.Stage, record.Parameter, false);
            if (record.Position == 0)
                problem = "Could not find " + record.Name + ", " + record.Parameter + " in stream or process data.";
            else if (!why.empty())
                problem = "Cannot read " + record.Name + ", " + record.Parameter + ": " + why + ".";
            if (!why.empty())
                record.Position = 0;
        }
        if (!problem.empty())
            missing += (missing.empty() ? "" : "\n") + problem;
    }
    if (!missing.empty())
        return Fail(StepNameNotFound, missing);
    return {};
}

StepOutcome StepCoupling::SetInputs(std::vector<ExchangeRecord> inputs)
{
    if (StepOutcome ready = Ready(); !ready)
        return ready;
    // A refused list changes nothing: the items set before stay, and act, as they were.
    StepOutcome outcome = Resolve(inputs, true);
    if (outcome) {
        inputs_ = std::move(inputs);
        lastHanded_.clear();
    }
    return outcome;
}

StepOutcome StepCoupling::SetOutputs(std::vector<ExchangeRecord> outputs)
{
    if (StepOutcome ready = Ready(); !ready)
        return ready;
    StepOutcome outcome = Resolve(outputs, false);
    if (outcome)
        outputs_ = std::move(outputs);
    return outcome;
}

StepOutcome StepCoupling::GetInitialValues(std::vector<std::string>& inputs, std::vector<std::string>& outputs)
{
    inputs.clear();
    outputs.clear();
    if (StepOutcome ready = Ready(); !ready)
        return ready;
    // Before the first step the outputs are the run's start as its 0 h row holds it, not
    // what the units and streams stored: the start is evaluated once for them.
    const CurrentRun& run = host_.Run();
    if (run.IntervalsDone == 0 && !run.StartEvaluated)
        if (const MessageNumber status = host_.EvaluateInitialState(); status != 0)
            return Fail(status, "The initial state could not be evaluated: " + host_.StatusText(status));
    const RqmNamedValues& values = host_.Values();
    for (const ExchangeRecord& record : inputs_) {
        std::string text;
        if (record.Position != 0)
            values.SetControlValue(text, KindOf(record), record.Position, record.Parameter, 1.0f, record.Stage, true);
        else
            text = "-999";
        inputs.push_back(text);
    }
    for (const ExchangeRecord& record : outputs_) {
        std::int16_t stage = record.Stage;
        outputs.push_back(record.Position != 0
                              ? values.GetControlValue(KindOf(record), record.Position, stage, record.Parameter)
                              : std::string("-999"));
    }
    return {};
}

bool StepCoupling::RunOver()
{
    if (!runOpen_)
        return false;
    return host_.Run().IsFinished() || elapsed_ >= host_.Run().EndHours - EndSlackHours;
}

StepOutcome StepCoupling::StepHours(double asked, double& hours)
{
    hours = 0;
    if (!(asked > 0) || !std::isfinite(asked))
        return Fail(StepBadValue, "The step must be a positive number of hours.");
    if (asked < MinInputTimestep)
        return Fail(StepBadValue, "A step of " + NumberText(asked) +
                                      " h is shorter than the smallest step the engine takes, one millisecond (" +
                                      NumberText(MinInputTimestep) + " h): the run is where it was.");
    if (RunOver())
        return Fail(StepRunIsOver, "The run has reached its end, " + NumberText(host_.Run().EndHours) +
                                       " h after its start: no step is left. Close the run (saving it, or with "
                                       "-100 without).");
    // The last step ends at the run's end, never past it: the run keeps its end time. A step
    // that ends within the clock's slack of it is whole (its end is the run's).
    const double left = host_.Run().EndHours - elapsed_;
    hours = asked < left + EndSlackHours ? asked : left;
    return {};
}

StepCoupling::TimeReached StepCoupling::StepEnd(double asked, double hours) const
{
    const double runEnd = host_.Run().EndHours;
    if (hours < asked)
        return {runEnd, 0};
    // The time reached is the sum of the steps asked for, compensated: what each addition
    // rounds away is carried on to the next, so that 13,440 steps of 0.05 h reach 672 h
    // exactly and never the sum of 13,440 roundings (671.99999999994 h).
    const double sum = elapsed_ + asked;
    const double part = sum - elapsed_;
    const double lost = (elapsed_ - (sum - part)) + (asked - part);
    const double carry = carry_ + lost;
    const double end = sum + carry;
    // A step that ends at the run's end, where that is a point of the grid, moved onto it from
    // the client's rounded sum ends on the grid: its interval is the grid's (0.25 h, not the
    // 0.24999999 h asked), as a step moved onto any other point of the grid is.
    if (std::fabs(end - runEnd) <= EndSlackHours)
        return {runEnd, 0,
                end != runEnd && gridHours_ > 0 &&
                    std::fabs(runEnd - std::nearbyint(runEnd / gridHours_) * gridHours_) < MinInputTimestep};
    // A step that ends within the engine's smallest step of a point of the grid ends on it:
    // what is left between them is no interval the engine could run, so the next step would
    // cross that point (a results time) uncut and stamp its row off it.
    if (gridHours_ > 0) {
        const double point = std::nearbyint(end / gridHours_) * gridHours_;
        if (point > elapsed_ && point <= runEnd && std::fabs(end - point) < MinInputTimestep)
            return {point, 0, true};
    }
    return {end, carry - (end - sum)};
}

StepOutcome StepCoupling::RunSpan(double asked, double hours, int& intervalsRun)
{
    intervalsRun = 0;
    const TimeReached reached = StepEnd(asked, hours);
    const double end = reached.hours;
    do {
        // The next point of the grid at least the engine's smallest step ahead, or the step's
        // end where that comes first or the point would leave less than that smallest step.
        double next = end;
        if (gridHours_ > 0) {
            const double point = std::ceil((elapsed_ + MinInputTimestep) / gridHours_) * gridHours_;
            if (point < end - MinInputTimestep)
                next = point;
        }
        std::string why;
        // A whole step is an interval of the length asked (the input step a save keeps);
        // a piece of one is its difference of times.
        const double length =
            next == end && intervalsRun == 0 && hours == asked && !reached.onGrid ? asked : next - elapsed_;
        // An interval cut to the run's end is no step of the run: the step in force before it
        // stays the run's, for its record and for every run made from it.
        const double stepInForce = host_.Run().InputTimestep;
        const bool cutToEnd = next == end && hours < asked;
        if (!host_.RunInterval(length, next, why)) {
            std::string message = "The interval could not be run: " + why;
            if (next != end || intervalsRun > 0)
                message = "The interval from " + NumberText(elapsed_) + " h to " + NumberText(next) +
                          " h could not be run: " + why +
                          (intervalsRun == 0 ? ""
                                             : " The step stopped there: the run stands at " + NumberText(elapsed_) +
                                                   " h, the intervals before it run with the values handed in.");
            // A step that fails part-way ends on a point of the grid, an exact time.
            if (intervalsRun > 0)
                carry_ = 0;
            return StepOutcome{StepRunFailed, message};
        }
        ++intervalsRun;
        if (cutToEnd)
            host_.Run().ChangeStep(stepInForce);
        // The grid's points are exact, not sums of the pieces that reached them.
        elapsed_ = next;
    } while (elapsed_ < end);
    carry_ = reached.carry;
    return {};
}

StepOutcome StepCoupling::Step(double dtHours, const std::vector<std::string>& inputs,
                               std::vector<std::string>& outputs)
{
    outputs.clear();
    if (StepOutcome ready = Ready(); !ready)
        return ready;
    if (inputs.size() != inputs_.size())
        return Fail(StepCountMismatch, std::to_string(inputs.size()) + " input values were given for " +
                                           std::to_string(inputs_.size()) + " inputs.");
    double hours = 0;
    if (StepOutcome step = StepHours(dtHours, hours); !step)
        return step;
    // Every value is checked before any is set, so that a bad one changes nothing.
    const RqmNamedValues& values = host_.Values();
    // A value is checked by what its unit or stream takes under its name (a number in its
    // range, or a word such as a pump's status), never read as a number first.
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (SameTextNoCase(inputs[i], "IGNORE"))
            continue;
        const ExchangeRecord& record = inputs_[i];
        const std::string input = "Input " + std::to_string(i + 1) + " (" + record.Name + ", " + record.Parameter + ")";
        if (record.Position == 0)
            continue;
        if (const std::string why =
                values.ValueRefusal(KindOf(record), record.Position, record.Stage, record.Parameter, inputs[i]);
            !why.empty())
            return Fail(StepBadValue, input + " cannot be taken: " + why + ". Nothing was set or run.");
    }
    // A step whose interval fails leaves the run as it was before it, the units' values
    // that it handed in included: what each unit held is read first, to be put back.
    // A unit's value that the step changes changes the works between intervals: the
    // integration starts afresh from there rather than go on with what it learnt of the
    // works before (a KLa switched back on after a quarter hour off, say).
    std::vector<std::pair<const ExchangeRecord*, std::string>> held;
    bool changed = false;
    // What the unit holds under the input's name: as its setter reads it back, or where its
    // setter has no read form, as the unit gives it under that name; "" where it does neither.
    const auto holds = [&values](const ExchangeRecord& record) {
        std::string text;
        values.SetControlValue(text, KindOf(record), record.Position, record.Parameter, 1.0f, record.Stage, true);
        if (text.empty() &&
            values.Refusal(KindOf(record), record.Position, record.Stage, record.Parameter, false).empty()) {
            std::int16_t stage = record.Stage;
            text = values.GetControlValue(KindOf(record), record.Position, stage, record.Parameter);
        }
        return text;
    };
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const ExchangeRecord& record = inputs_[i];
        if (record.Position == 0 || SameTextNoCase(inputs[i], "IGNORE"))
            continue;
        const std::string was = record.IsStream ? std::string() : holds(record);
        std::string text = inputs[i];
        values.SetControlValue(text, KindOf(record), record.Position, record.Parameter, 1.0f, record.Stage, false);
        if (record.IsStream)
            continue;
        const std::string now = holds(record);
        // A value that the unit cannot read back changed when it is not what the last
        // step handed in.
        const std::string& last = i < lastHanded_.size() ? lastHanded_[i] : std::string();
        changed = changed || ((was.empty() ? last != inputs[i] : now != was) &&
                              values.ChangesTheWorks(KindOf(record), record.Position, record.Stage, record.Parameter));
        if (!was.empty())
            held.emplace_back(&record, was);
    }
    if (changed)
        host_.SetWorksChanged(true);
    int intervalsRun = 0;
    const StepOutcome span = RunSpan(dtHours, hours, intervalsRun);
    if (!span && intervalsRun == 0) {
        for (auto& [record, was] : held)
            values.SetControlValue(was, KindOf(*record), record->Position, record->Parameter, 1.0f, record->Stage,
                                   false);
        // The run is as it was before the step: no change of its works is pending.
        if (changed)
            host_.SetWorksChanged(false);
        return Fail(StepRunFailed,
                    span.message + (held.empty() ? "" : " The values it handed to the units are back as they were."));
    }
    // Intervals run with the values handed in keep them, also when a later one of the step failed.
    lastHanded_.resize(inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (!SameTextNoCase(inputs[i], "IGNORE"))
            lastHanded_[i] = inputs[i];
    if (!span)
        return Fail(span.status, span.message);
    for (const ExchangeRecord& record : outputs_) {
        std::int16_t stage = record.Stage;
        outputs.push_back(record.Position != 0
                              ? values.GetControlValue(KindOf(record), record.Position, stage, record.Parameter)
                              : std::string("-999"));
    }
    return {};
}

StepOutcome StepCoupling::TextStep(double dtHours, const std::vector<std::string>& inputs,
                                   std::vector<std::string>& outputs)
{
    return Step(dtHours, inputs, outputs);
}

StepOutcome StepCoupling::NumberStep(double dtHours, const std::vector<double>& inputs, std::vector<double>& outputs)
{
    outputs.clear();
    std::vector<std::string> texts;
    texts.reserve(inputs.size());
    for (double value : inputs) {
        if (!std::isfinite(value))
            return Fail(StepBadValue, "An input value is no finite number.");
        // The missing value, which a read gives where there is none, leaves the input as it is,
        // as "IGNORE" does in the text form.
        texts.push_back(value == MissingValue ? std::string("IGNORE") : NumberText(value));
    }
    std::vector<std::string> read;
    StepOutcome outcome = Step(dtHours, texts, read);
    if (!outcome)
        return outcome;
    for (const std::string& text : read)
        outputs.push_back(ReadExchangeNumber(text));
    return outcome;
}

StepOutcome StepCoupling::CloseRun(int rc)
{
    if (StepOutcome ready = Ready(); !ready)
        return ready;
    if (rc != -100 && !noSave_) {
        // A finished run is replaced only by a start that says so; stepping it again does not.
        if (runWasFinished_)
            return Fail(StepRunFailed, "Run " + std::to_string(host_.Run().ID) +
                                           " was finished before it was stepped again: it is not saved over. Close "
                                           "it with -100, or step an unfinished run to keep the steps.");
        std::string why;
        if (!host_.SaveRun(why))
            return Fail(StepRunFailed, "The run could not be saved: " + why);
    }
    DropDefinition();
    host_.CloseRun();
    runOpen_ = false;
    elapsed_ = 0;
    carry_ = 0;
    return {};
}

}  // namespace velda::frontend
