#pragma once
// The step-wise coupling of an outside program: it names the works database,
// the works and the run, says which values it hands in and which it wants
// back, and then asks for one interval at a time. No call ever waits on a
// question: every call answers its own outcome (0, or a status number with
// its message), and every failure also goes to the log of the host.

#include "coupling/rqm_coupling.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace velda::frontend {

// One value exchanged by the step-wise caller.
struct ExchangeRecord {
    std::int16_t Stage = 1;
    bool IsStream = false;      // filled by the resolution
    std::int16_t Position = 0;  // in the process or the stream list, from 1; filled by the resolution
    std::string Name;           // of the unit or stream; a leading "@@" is ignored
    std::string Parameter;      // the named value
};

// Statuses of the step-wise calls besides the run's own message numbers.
enum StepStatus : int {
    StepOk = 0,
    StepNameNotFound = -1,   // some records name no unit or stream
    StepNoDatabase = -2,     // the file is no works database that exists
    StepNoWorks = -3,        // no such works, or none open
    StepNoRun = -4,          // no such run, or none open
    StepCountMismatch = -5,  // the values handed over do not match the records
    StepBadValue = -6,       // an input value is no number
    StepRunFailed = -7,      // the interval or the save failed
    StepRunIsOver = -8,      // the run has reached its end already
    StepNoDefinition = -11,  // no such definition file, or no such section in it
    StepRunIsOpen = -12,     // a run is open: it is closed first, saved or not
};

struct StepOutcome {
    int status = StepOk;
    std::string message;
    explicit operator bool() const noexcept { return status == StepOk; }
};

// The name as the caller wrote it, without a leading "@@".
std::string ExchangeName(const std::string& name);
// A value's text as a number; -999 when it is none.
double ReadExchangeNumber(const std::string& text);

class StepCoupling {
public:
    explicit StepCoupling(CoupledRunHost& host);
    ~StepCoupling();
    StepCoupling(const StepCoupling&) = delete;
    StepCoupling& operator=(const StepCoupling&) = delete;

    // The definition-file way. Reads the section (any case) of the definition
    // file, whose PFS project file names the works database, the works and the
    // run, prepares that run and answers the labels of its inputs and outputs;
    // the values then cross in the order of the labels.
    StepOutcome Initialize(const std::filesystem::path& definitionFile, const std::string& section,
                           std::vector<std::string>& inputLabels, std::vector<std::string>& outputLabels);
    // Before the first step: the run starts at the date given (a day serial; the
    // run keeps its length), takes the inputs and is evaluated at its start
    // without advancing time; the outputs come back (-999 where there is none).
    StepOutcome InitVal(DateTimeSerial start, const std::vector<double>& inputs, std::vector<double>& outputs);
    // One interval of dt hours with the inputs given, which hold until changed.
    StepOutcome TimeStep(double dtHours, const std::vector<double>& inputs, std::vector<double>& outputs);
    const std::vector<std::string>& InputLabels() const noexcept { return inputLabels_; }
    const std::vector<std::string>& OutputLabels() const noexcept { return outputLabels_; }

    // Switches that may be set at any time and hold for every later call: no
    // window, box or diagnostics line; closing never saves; the debug flag.
    void RunHidden(bool hidden);
    void NoSave(bool noSave) noexcept { noSave_ = noSave; }
    void EnableDebug(bool debug);
    bool Hidden() const noexcept { return hidden_; }
    bool SavesNothing() const noexcept { return noSave_; }
    bool Debug() const noexcept { return debug_; }

    // Only an existing works database is opened; the current folder stays. While a
    // run is open another database, works or run is refused: the open run is
    // neither dropped nor saved unasked.
    StepOutcome SetDatabase(const std::filesystem::path& database);
    StepOutcome SetWorks(WorksId works);
    // Opens the run from its start. A finished run is read-only: it is refused,
    // unless saving is off (NoSave), when it is stepped again from its start.
    StepOutcome SetRun(RunId run);
    // Inputs: a record marked as a stream is looked up among the streams, any
    // other among the units. Outputs: among the streams first, then the units.
    // Every record is resolved and checked (its stage, its name, for an input
    // whether its stage acts on it); those not found or refused stay at position
    // 0 and are named in the message, with why and what would be taken.
    StepOutcome SetInputs(std::vector<ExchangeRecord> inputs);
    StepOutcome SetOutputs(std::vector<ExchangeRecord> outputs);
    const std::vector<ExchangeRecord>& Inputs() const noexcept { return inputs_; }
    const std::vector<ExchangeRecord>& Outputs() const noexcept { return outputs_; }

    // The current value of every input and every output, as text.
    StepOutcome GetInitialValues(std::vector<std::string>& inputs, std::vector<std::string>& outputs);
    // One interval of dt hours. Inputs in the order of the records, each set at
    // its record's stage ("IGNORE" in any case leaves that input as it is);
    // outputs come back in theirs.
    StepOutcome TextStep(double dtHours, const std::vector<std::string>& inputs, std::vector<std::string>& outputs);
    StepOutcome NumberStep(double dtHours, const std::vector<double>& inputs, std::vector<double>& outputs);

    bool RunIsOpen() const noexcept { return runOpen_; }
    // The hours simulated: the sum of the steps taken.
    double ElapsedHours() const noexcept { return elapsed_; }
    // True once the steps have reached the hours between the run's start and end.
    bool RunOver();
    // rc -100 (or NoSave) closes the run without saving; any other saves it, then
    // closes it: the run as the steps left it, a unit setting that an input
    // changed included (see the C header).
    StepOutcome CloseRun(int rc);

private:
    StepOutcome Fail(int status, const std::string& message);
    StepOutcome Resolve(std::vector<ExchangeRecord>& records, bool inputs);
    StepOutcome Ready();
    // Refused while a run is open, with what the caller can do.
    StepOutcome RefuseWhileRunOpen();
    // The hours of the next interval: the step asked for, cut to the run's end; a
    // step that is no number, shorter than the engine's smallest step, or one
    // after the end is refused.
    StepOutcome StepHours(double asked, double& hours);
    // Runs the hours of one step from where the run stands: as one interval, or cut at
    // every point of the run's own interval grid that it crosses, so that a long step is
    // the run's own intervals and a short one never straddles a results time. A failed
    // interval ends the step there (the message says where the run stands); intervalsRun
    // counts those that were run before it. `asked` is the step asked for, `hours` that
    // step cut to the run's end.
    StepOutcome RunSpan(double asked, double hours, int& intervalsRun);
    // Where the step asked for ends (the run's end where it was cut to it), and what that
    // time rounds away of the sum of the steps.
    struct TimeReached {
        double hours = 0;
        double carry = 0;
        bool onGrid = false;  // moved onto a point of the grid it ended within rounding of
    };
    TimeReached StepEnd(double asked, double hours) const;
    // The inputs are set at each record's stage, whichever form they come in.
    StepOutcome Step(double dtHours, const std::vector<std::string>& inputs, std::vector<std::string>& outputs);
    // The definition file's own values.
    StepOutcome DefinitionReady(const std::vector<double>& inputs);
    void ApplyDefinitionInputs(const std::vector<double>& inputs);
    std::vector<double> DefinitionOutputs();
    // Leaves the definition-file way: its coupling no longer hooks the run.
    void DropDefinition();

    CoupledRunHost& host_;
    std::unique_ptr<RqmCoupling> definition_;  // set while the definition-file way is in use
    std::vector<std::string> inputLabels_;
    std::vector<std::string> outputLabels_;
    bool hidden_ = false;
    bool noSave_ = false;
    bool debug_ = false;
    bool databaseOpen_ = false;
    bool worksOpen_ = false;
    bool runOpen_ = false;
    // The run set was finished before these steps: closing never saves over it.
    bool runWasFinished_ = false;
    double elapsed_ = 0;
    // What elapsed_ rounds away of the sum of the steps that reached it.
    double carry_ = 0;
    // The run's own input step when it was opened: the grid its intervals keep to.
    double gridHours_ = 0;

    std::vector<ExchangeRecord> inputs_;
    std::vector<ExchangeRecord> outputs_;
    // The texts the last good step handed in, by input ("" for none yet).
    std::vector<std::string> lastHanded_;
};

}  // namespace velda::frontend
