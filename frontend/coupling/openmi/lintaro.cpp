/*
 * Drives one run of a works database step by step for a client that exchanges values with it.
 * Initialize opens the database, the works and the run; the client then asks the item counts,
 * fetches items and alternates SetValues, PerformTimeStep and GetValues until Finish saves the run
 * or Dispose drops it. host_ holds the run and does the database work, parts_ reaches the units
 * and streams, and the fetched records in inputs_ and outputs_ link the client's quantity and
 * element names to them. Failures come back as a StepOutcome, and open_ and finished_ decide which
 * calls are accepted.
 */
#include "coupling/openmi/lintaro.h"

#include "coupling/coupling_text.h"
#include "run/run_checks.h"
#include "shell/message_catalogue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace velda::frontend::openmi {

namespace {

std::string NumberText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The first fetched record below the count with that quantity and element.
RecordData* Fetched(std::vector<RecordData>& records, std::int32_t count, const std::string& quantity,
                    const std::string& element)
{
    // A count of -1, not yet asked, gives no pass of the loop. Records still of kind Nothing are
    // places made by the count call whose item has not been fetched. The pointer returned points
    // into the vector and holds until that is assigned or cleared.
    for (std::int32_t i = 0; i < count && static_cast<std::size_t>(i) < records.size(); ++i) {
        RecordData& record = records[static_cast<std::size_t>(i)];
        if (record.iType != ValueKind::Nothing && SameTextNoCase(record.sLabel, element) &&
            SameTextNoCase(record.sParameter, quantity))
            return &record;
    }
    return nullptr;
}

}  // namespace

// Logs and returns the same message but changes no state of the component: a caller sets its own
// flags before it returns through here.
StepOutcome Lintaro::Fail(int status, const std::string& message)
{
    host_.Log(message);
    return StepOutcome{status, message};
}

// Tests open_ alone, so a finished run still passes, and its values and times can be read until
// Dispose or the next Initialize.
StepOutcome Lintaro::Ready()
{
    if (!open_)
        return Fail(StepNoRun, "No run is open: the component has not been initialised.");
    return {};
}

StepOutcome Lintaro::Initialize(const std::filesystem::path& database, WorksId works, RunId run, RunId baseRun,
                                std::int16_t startCondition, bool reuse, const std::string& runName)
{
    // A run stepped and not finished is the client's work: another initialisation would drop
    // it unsaved. It is finished (saved) or disposed of (dropped) first, as the client says.
    if (open_ && !finished_)
        return Fail(StepRunIsOpen,
                    "Run " + std::to_string(host_.Run().ID) + " is open (at " + NumberText(host_.Run().ElapsedTime()) +
                        " h) and not finished: finish it to save it, or dispose of the component to drop it, "
                        "before initialising another. The open run stays as it was.");
    // From here on a refusal leaves the component uninitialised, since open_ is set again at the
    // very end. Counts of -1 mean not yet asked, which 0 could not say, being a possible count.
    // constants_ is not reset: it holds for the next run too.
    open_ = false;
    finished_ = false;
    inputCount_ = outputCount_ = -1;
    inputTimeAsked_ = false;
    inputs_.clear();
    outputs_.clear();
    // Nothing is opened for an ID that names no works or run (IDs run from 1; -1 as the base
    // run is the run itself) or a start the component does not know.
    if (works < 1)
        return Fail(StepNoWorks, "There is no works " + std::to_string(works) + ": works IDs run from 1 to 32767.");
    if (run < 1)
        return Fail(StepNoRun, "There is no run " + std::to_string(run) +
                                   ": run IDs run from 1 to 32767. Nothing was opened or made.");
    if (baseRun < 1 && baseRun != -1)
        return Fail(StepNoRun, "There is no base run " + std::to_string(baseRun) +
                                   ": run IDs run from 1 to 32767, and -1 makes the run from itself. Nothing was "
                                   "opened or made.");
    if (startCondition < 0 || startCondition > 2)
        return Fail(StepBadValue, "The start condition " + std::to_string(startCondition) +
                                      " is none of 0 (the base run's start, its initial states), 1 (its end states, "
                                      "the operation schedules moved on by its length) and 2 (its end states, the "
                                      "schedules from their start).");
    std::error_code error;
    if (const std::string why = WhyNoFileAt(database, "database"); !why.empty())
        return Fail(StepNoDatabase, "The works database " + database.string() + " " + why);
    // The database in use is kept (its open run closed); another one takes its place.
    const bool same = !database_.empty() && std::filesystem::equivalent(database_, database, error);
    // equivalent compares the files, not the spelling of the paths, and gives false on an error;
    // the empty test covers a component that has opened nothing yet.
    if (same) {
        host_.CloseRun();
    } else {
        // The name is forgotten before the opening and noted after it, so a failed opening is not
        // taken for the database in use at the next call.
        database_.clear();
        std::string why;
        if (!host_.OpenDatabase(database, why))
            return Fail(StepNoDatabase, "The works database " + database.string() + " could not be opened: " + why);
        database_ = database;
    }
    if (!host_.WorksExists(works))
        return Fail(StepNoWorks, "There is no works " + std::to_string(works) + " in the database.");
    std::string why;
    if (!host_.OpenWorks(works, why))
        return Fail(StepNoWorks, "The works " + std::to_string(works) + " could not be opened: " + why);
    works_ = works;
    // A finished run is read-only: the run made here would be saved over it at the finish, its
    // end states and results replaced. Without reuse a finished ID gives way to the next free one.
    if ((reuse || baseRun == -1) && host_.RunRow(run) == CoupledRunHost::RunRowState::Finished)
        return Fail(StepRunIsOver,
                    "Run " + std::to_string(run) +
                        " is finished: a finished run is read-only, so a run made over it could not be saved. "
                        "Make the run under another ID (reuse 0 takes the next free one), with run " +
                        std::to_string(run) + " as its base run. Nothing was opened or made.");
    // A finished run 7 asked for with reuse false and base run 3 gets here; with reuse true or
    // base run -1 it was refused above.
    if (!parts_.createRun(run, baseRun, startCondition, reuse, runName, why))
        return Fail(StepNoRun, "The run " + std::to_string(run) + " could not be made: " + why);
    // The length is judged on the run just made, so a finding closes that run again before the
    // refusal.
    if (const std::string finding = RunLengthFinding(host_.Run()); !finding.empty()) {
        host_.CloseRun();
        return Fail(StepNoRun, finding + " Nothing was made or saved.");
    }
    host_.Run().ElapsedHours = 0;
    open_ = true;
    return {};
}

StepOutcome Lintaro::GetTimeHorizon(ITimeSpan& span)
{
    span = {};
    if (StepOutcome ready = Ready(); !ready)
        return ready;
    // The run keeps its times as day numbers; kJulianOffset shifts them to the count the client is
    // given, as in TimeAfter.
    span.Start = host_.Run().StartTime + kJulianOffset;
    span.Finish = host_.Run().EndTime + kJulianOffset;
    return {};
}

StepOutcome Lintaro::GetInputExchangeItemCount(std::int32_t& count)
{
    count = 0;
    if (StepOutcome ready = Ready(); !ready)
        return ready;
    const auto* processes = parts_.processes();
    // Counted once and kept: a second assign would wipe the records already fetched. Without a
    // process list the count stays -1, so the client gets 0 and a later call tries again.
    if (inputCount_ < 0 && processes != nullptr) {
        inputCount_ = InputItemCount(*processes);
        inputs_.assign(static_cast<std::size_t>(inputCount_), RecordData{});
    }
    count = inputCount_ < 0 ? 0 : inputCount_;
    return {};
}

StepOutcome Lintaro::GetOutputExchangeItemCount(std::int32_t& count)
{
    count = 0;
    if (StepOutcome ready = Ready(); !ready)
        return ready;
    const auto* processes = parts_.processes();
    const auto* streams = parts_.streams();
    if (outputCount_ < 0 && processes != nullptr && streams != nullptr) {
        outputCount_ = OutputItemCount(*processes, *streams);
        outputs_.assign(static_cast<std::size_t>(outputCount_), RecordData{});
    }
    count = outputCount_ < 0 ? 0 : outputCount_;
    return {};
}

StepOutcome Lintaro::GetInputExchangeItem(std::int32_t index, InputExchangeItem& item)
{
    item = {};
    if (StepOutcome ready = Ready(); !ready)
        return ready;
    const auto* processes = parts_.processes();
    RecordData record;
    const std::optional<ExchangeItem> built = processes ? InputItem(*processes, index, record) : std::nullopt;
    if (!built)
        return Fail(StepCountMismatch, "There is no input item " + std::to_string(index) + ".");
    // The client gets the item even when no count was asked; as the record is not kept then,
    // SetValues will not find it.
    item = *built;
    // Values are exchanged only for items fetched after the count was asked.
    if (index < inputCount_)
        inputs_[static_cast<std::size_t>(index)] = std::move(record);
    return {};
}

StepOutcome Lintaro::GetOutputExchangeItem(std::int32_t index, OutputExchangeItem& item)
{
    item = {};
    if (StepOutcome ready = Ready(); !ready)
        return ready;
    const auto* processes = parts_.processes();
    const auto* streams = parts_.streams();
    RecordData record;
    const std::optional<ExchangeItem> built =
        processes && streams ? OutputItem(*processes, *streams, index, record) : std::nullopt;
    if (!built)
        return Fail(StepCountMismatch, "There is no output item " + std::to_string(index) + ".");
    item = *built;
    if (index < outputCount_)
        outputs_[static_cast<std::size_t>(index)] = std::move(record);
    return {};
}

StepOutcome Lintaro::GetModelID(std::string& id)
{
    id.clear();
    if (StepOutcome ready = Ready(); !ready)
        return ready;
    // Blanks become underscores, so works 3 and run 12 give Works_3:_Run_12.
    id = "Works " + std::to_string(works_) + ": Run " + std::to_string(host_.Run().ID);
    for (char& c : id)
        if (c == ' ')
            c = '_';
    return {};
}

StepOutcome Lintaro::GetModelDescription(std::string& description)
{
    description.clear();
    if (StepOutcome ready = Ready(); !ready)
        return ready;
    description = host_.WorksName() + ": " + host_.Run().Name;
    return {};
}

StepOutcome Lintaro::PerformTimeStep()
{
    if (StepOutcome ready = Ready(); !ready)
        return ready;
    CurrentRun& run = host_.Run();
    // Asked before the end test, since a saved run may also have reached its end and needs the
    // other message.
    if (finished_)
        return Fail(StepRunIsOver, "The run has been finished and saved " + NumberText(run.ElapsedHours) +
                                       " h after its start: no step follows a finish. Dispose of the component, "
                                       "or initialise it again for another run.");
    // ElapsedHours may fall short of the end by rounding; within EndSlackHours of it the run
    // counts as over, so no sliver of a step is run.
    if (run.IsFinished() || run.ElapsedHours >= run.EndHours - EndSlackHours)
        return Fail(StepRunIsOver, "The run has reached its end, " + NumberText(run.EndHours) +
                                       " h after its start: no step is left. Finish the run to save it.");
    // The last interval ends at the run's end, never past it.
    const double hours = std::min(run.InputTimestep, run.EndHours - run.ElapsedHours);
    // With 10 h to run, 9.9 h done and a step of 0.25 h, hours is 0.1 and end is exactly 10, not
    // the sum of 9.9 and 0.1. A full step takes its end from the interval's number.
    const double end = hours < run.InputTimestep ? run.EndHours : run.HoursAtInterval(run.IntervalsDone + 1);
    std::string why;
    // Copied before RunInterval, because run refers to the live run, whose step may be a different
    // one afterwards.
    const double stepInForce = run.InputTimestep;
    if (!host_.RunInterval(hours, end, why))
        return Fail(StepRunFailed, "The interval could not be run: " + why);
    // The last interval cut to the run's end leaves the run its own step.
    if (hours < stepInForce)
        host_.Run().ChangeStep(stepInForce);
    return {};
}

StepOutcome Lintaro::SetValues(const std::string& quantity, const std::string& element, const IValueSet& values)
{
    if (StepOutcome ready = Ready(); !ready)
        return ready;
    RecordData* record = Fetched(inputs_, inputCount_, quantity, element);
    if (record == nullptr)
        return Fail(StepNameNotFound, "No input item " + quantity + " of " + element + " has been fetched.");
    if (values.Count() < 0)
        return Fail(StepBadValue, "No value was given for " + quantity + " of " + element + ".");
    // The missing value, which a read gives where there is none, leaves the input as it is.
    if (values.Values(0) == kMissingValue)
        return {};
    if (!std::isfinite(values.Values(0)))
        return Fail(StepBadValue, "The value given for " + quantity + " of " + element + ", " +
                                      NumberText(values.Values(0)) + ", is no finite number. Nothing was set.");
    // The value goes from the client's unit to SI, is checked there, and then goes from SI to the
    // unit it is set in: with a multiplier of 0.001 and no offset, 250 is checked as 0.25. The
    // limits are thus tested in SI whatever unit the client has.
    const double si = values.Values(0) * record->fSIMult + record->fSIOffset;
    if (const std::string why = InputValueRefusal(record->sParameter, si); !why.empty())
        return Fail(StepBadValue, record->sParameter + " of " + record->sLabel + " " + why + ". Nothing was set.");
    const double value = FromSI(record->sParameter, si);
    if (record->iType == ValueKind::Unit) {
        // Handed over before the value, so that constants_ is in force even when the client has
        // not called SetConstants.
        parts_.setFractions(constants_);
        if (const std::string why = parts_.setInfluentValue(record->iUnit, record->sParameter, value); !why.empty())
            return Fail(StepBadValue, record->sParameter + " of " + record->sLabel + " cannot be set to " +
                                          NumberText(values.Values(0)) + ": " + why + ". Nothing was set.");
        // A start evaluated before this value came in is no longer the run's start.
        if (host_.Run().IntervalsDone == 0)
            host_.Run().StartEvaluated = false;
    }
    record->fValue = NumberText(value);
    return {};
}

double Lintaro::ReadValue(RecordData& record)
{
    // Each test below that fails leaves the missing value standing: a unit or stream out of range,
    // deleted or not live, a quantity the unit does not have, or alkalinity that is not carried.
    double value = kMissingValue;
    if (record.iType == ValueKind::Stream) {
        const Flowstreams* streams = parts_.streams();
        if (streams != nullptr && record.iUnit >= 1 && record.iUnit <= streams->count()) {
            const Flowstream& stream = (*streams)[record.iUnit];
            const CurrentRun& run = host_.Run();
            const int set = run.ElapsedHours == 0 && !run.StartEvaluated ? InitialValues : CurrentValues;
            if (stream.Live() && !(IsAlkalinity(record.sParameter) && !parts_.streamCarriesAlkalinity(record.iUnit)))
                value = StreamQuantityValue(stream.Values[set], record.sParameter, constants_);
        }
    } else if (record.iType == ValueKind::Unit) {
        const auto* processes = parts_.processes();
        if (processes != nullptr && record.iUnit >= 1 && record.iUnit <= processes->count()) {
            // Three numbers name a unit here: iUnit is its place in the list, from 1,
            // process.index goes to unitValue and process.id to the alkalinity question. They must
            // not be swapped.
            const FlowsheetProcess& process = (*processes)[record.iUnit];
            const std::int16_t number =
                UnitOutputNumber(UnitFamily(process.typeCode, process.model), record.sParameter);
            if (!process.deleted && number != 0 &&
                !(IsAlkalinity(record.sParameter) && !parts_.unitCarriesAlkalinity(process.id)))
                value = parts_.unitValue(process.typeCode, process.model, process.index, record.iStage, number);
        }
    }
    // A missing value reaches the caller as the missing value, not as a converted number.
    const double si = ToSI(record.sParameter, value);
    record.fValue = NumberText(si);
    return si;
}

StepOutcome Lintaro::GetValues(const std::string& quantity, const std::string& element, IValueSet& values)
{
    values = IValueSet{};
    if (StepOutcome ready = Ready(); !ready)
        return ready;
    RecordData* record = Fetched(outputs_, outputCount_, quantity, element);
    if (record == nullptr)
        return Fail(StepNameNotFound, "No output item " + quantity + " of " + element + " has been fetched.");
    // Before the first step a value is the run's start as its 0 h row holds it, not what the
    // units and streams stored: the start is evaluated once, on the inputs set so far.
    const CurrentRun& run = host_.Run();
    // SetValues clears StartEvaluated when it sets a unit's input before the first step, so the
    // next read evaluates the start afresh.
    if (run.IntervalsDone == 0 && !run.StartEvaluated)
        if (const MessageNumber status = host_.EvaluateInitialState(); status != 0)
            return Fail(StepRunFailed, "The initial state could not be evaluated: " + host_.StatusText(status));
    values.SetValues(0, ReadValue(*record));
    return {};
}

// The day number is built from rounded seconds, so that small errors in the hours do not reach the
// client: 0.1 h added three times is 0.30000000000000004 h, which still gives 1080 s.
double Lintaro::TimeAfter(double hours)
{
    // Whole seconds, halves to the even second.
    const double seconds = std::nearbyint(hours * 3600);
    return host_.Run().StartTime + seconds / 86400 + kJulianOffset;
}

StepOutcome Lintaro::GetInputTime(double& time)
{
    time = 0;
    if (StepOutcome ready = Ready(); !ready)
        return ready;
    const CurrentRun& run = host_.Run();
    // The next interval ends at the run's end at the latest, as the step cuts it.
    time = inputTimeAsked_ ? TimeAfter(std::min(run.ElapsedHours + run.InputTimestep, run.EndHours)) : TimeAfter(0);
    // The first call after Initialize gives the start, later ones the end of the next interval:
    // with a step of 0.25 h, 0 h and then 0.25 h. The flag is set after the choice it governs.
    inputTimeAsked_ = true;
    return {};
}

StepOutcome Lintaro::GetCurrentTime(double& time)
{
    time = 0;
    if (StepOutcome ready = Ready(); !ready)
        return ready;
    time = TimeAfter(host_.Run().ElapsedHours);
    return {};
}

StepOutcome Lintaro::SetConstants(const FractionConstants& constants)
{
    // Ready is not asked: constants can be given before Initialize, and they last through Dispose.
    // The whole set is checked before it is taken, so a refusal keeps the earlier one.
    if (const std::string why = OpenMIFractionsRefusal(constants); !why.empty())
        return Fail(StepBadValue, "The constants cannot be taken: " + why + ". Nothing was changed.");
    constants_ = constants;
    parts_.setFractions(constants_);
    return {};
}

StepOutcome Lintaro::Finish()
{
    if (StepOutcome ready = Ready(); !ready)
        return ready;
    if (finished_)
        return Fail(StepRunIsOver, "The run has been finished and saved already.");
    // A run of no length would be saved as finished with no results: nothing to finish yet.
    if (host_.Run().IntervalsDone == 0)
        return Fail(StepNoRun, "No interval of the run has been run: there is nothing to finish, and nothing was "
                               "saved. Perform a time step first, or dispose of the component to drop the run.");
    std::string why;
    // The run need not have reached its end: one interval is enough. It is completed before it is
    // saved, and finished_ is set after both, so a failure in either leaves it unfinished and
    // Initialize still refuses to drop it.
    if (!parts_.completeRun(why))
        return Fail(StepRunFailed, "The run could not be completed: " + why);
    if (!host_.SaveRun(why))
        return Fail(StepRunFailed, "The run could not be saved: " + why);
    finished_ = true;
    return {};
}

StepOutcome Lintaro::Dispose()
{
    // Needs no open run and saves nothing, so an unfinished run is lost here. The run is closed
    // before the works it belongs to. database_ keeps its name, so Initialize with the same file
    // does not open it again.
    host_.CloseRun();
    parts_.closeWorks();
    open_ = false;
    finished_ = false;
    inputCount_ = outputCount_ = -1;
    inputs_.clear();
    outputs_.clear();
    return {};
}

}  // namespace velda::frontend::openmi
