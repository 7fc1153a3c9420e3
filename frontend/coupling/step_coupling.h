#pragma once
// The step-wise coupling of an outside program: it names the works database,
// the works and the run, says which values it hands in and which it wants
// back, and then asks for one interval at a time. No call ever waits on a
// question: every call answers its own outcome (0, or a status number with
// its message), and every failure also goes to the log of the host.

#include "coupling/rqm_coupling.h"

#include <cstdint>
#include <filesystem>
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
    explicit StepCoupling(CoupledRunHost& host) : host_(host) {}

    // Only an existing works database is opened; the current folder stays.
    StepOutcome SetDatabase(const std::filesystem::path& database);
    StepOutcome SetWorks(WorksId works);
    StepOutcome SetRun(RunId run);
    // Inputs: a record marked as a stream is looked up among the streams, any
    // other among the units. Outputs: among the streams first, then the units.
    // Every record is resolved; those not found stay at position 0 and are named
    // in the message.
    StepOutcome SetInputs(std::vector<ExchangeRecord> inputs);
    StepOutcome SetOutputs(std::vector<ExchangeRecord> outputs);
    const std::vector<ExchangeRecord>& Inputs() const noexcept { return inputs_; }
    const std::vector<ExchangeRecord>& Outputs() const noexcept { return outputs_; }

    // The current value of every input and every output, as text.
    StepOutcome GetInitialValues(std::vector<std::string>& inputs, std::vector<std::string>& outputs);
    // One interval of dt hours. Inputs in the order of the records ("IGNORE" in
    // any case leaves that input as it is); outputs come back in theirs.
    StepOutcome TextStep(double dtHours, const std::vector<std::string>& inputs, std::vector<std::string>& outputs);
    StepOutcome NumberStep(double dtHours, const std::vector<double>& inputs, std::vector<double>& outputs);

    // The hours simulated: the sum of the steps taken.
    double ElapsedHours() const noexcept { return elapsed_; }
    // True once the steps have reached the hours between the run's start and end.
    bool RunOver();
    // rc -100 closes the run without saving; any other saves it, then closes it.
    StepOutcome CloseRun(int rc);

private:
    StepOutcome Fail(int status, const std::string& message);
    StepOutcome Resolve(std::vector<ExchangeRecord>& records, bool inputs);
    StepOutcome Ready();
    StepOutcome Step(double dtHours, const std::vector<std::string>& inputs, std::vector<std::string>& outputs);

    CoupledRunHost& host_;
    bool databaseOpen_ = false;
    bool worksOpen_ = false;
    bool runOpen_ = false;
    double elapsed_ = 0;
    std::vector<ExchangeRecord> inputs_;
    std::vector<ExchangeRecord> outputs_;
};

}  // namespace velda::frontend
