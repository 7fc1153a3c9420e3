#pragma once
// What a study needs of the open run, of the engine's minimisers and of the
// person watching: three ports, so that the drivers run the same way against
// the program's run control, against a stand-in in the tests, and with or
// without a window.

#include "run/current_run.h"
#include "shell/message_catalogue.h"
#include "velda32v5.h"

#include <cstdint>
#include <functional>
#include <string>

namespace velda::frontend::calibration {

class StudyRun {
public:
    virtual ~StudyRun() = default;

    // The open run's ID; 0 when none is open.
    virtual RunId CurrentRunId() const = 0;
    virtual bool SaveRun() = 0;
    // The stored run made current again from its saved state (units' data included).
    virtual bool ReopenRun(RunId id) = 0;
    // Closes the open run; with ask a changed run is offered for saving first.
    virtual void CloseRun(bool ask) = 0;
    // The checks before a study: 0 passes, a message number to show, or -1 when
    // the person chose to stop (the overflows' spill warning).
    virtual MessageNumber CheckBeforeStudy() = 0;
    // One interval of the open run: false when the run failed and cannot go on.
    virtual bool StepInterval() = 0;
    virtual bool Finished() const = 0;
    virtual double ElapsedHours() const = 0;
    // The hours from the run's start to its end.
    virtual double LengthHours() const = 0;
    virtual double InputStep() const = 0;
    // Whether the interval just run ended with a results step.
    virtual bool ResultsStepWritten() const = 0;
    // Told of every results step the open run writes, the one of its start (0 h) among
    // them, with the hours of the values it holds, while those values are current; an
    // empty observer tells nobody.
    virtual void ObserveResultsSteps(std::function<void(double hours)> observer) = 0;
    virtual DateTimeSerial StartTime() const = 0;
    // Run control's end-of-run and influent messages.
    virtual void SetRunMessagesEnabled(bool enabled) = 0;
    // Sensitivity series: the next free run ID of the works and a repeat run
    // of the source under a new ID and name, left open and ready.
    virtual RunId NextFreeRunId() = 0;
    virtual bool StartRepeatRun(RunId source, RunId id, const std::string& name) = 0;
    // Optimisation and calibration: the open run, as it stands, saved under the
    // next free ID with the name given, and that copy left open; 0 when it could
    // not be saved. The study's trials run in it, never in the person's run.
    virtual RunId SaveRunCopy(const std::string& name) = 0;
    // The open run's name; empty when none is open.
    virtual std::string CurrentRunName() const = 0;
    // Whether a run of the works already has the name.
    virtual bool RunNameTaken(const std::string& name) const = 0;
};

// The engine's minimisers and criteria, by reverse communication.
struct OptimiserEntries {
    decltype(&::Simplex) simplex = nullptr;
    decltype(&::Praxis) praxis = nullptr;
    decltype(&::Criteria) criteria = nullptr;
    decltype(&::OptCriteria) optCriteria = nullptr;

    bool Complete() const noexcept
    {
        return simplex != nullptr && praxis != nullptr && criteria != nullptr && optCriteria != nullptr;
    }
};

// Answers of StudyUi::Ask, as message boxes give them.
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

class StudyUi {
public:
    virtual ~StudyUi() = default;
    // A message of the catalogue, "{n}" in its text replaced by the detail; the
    // answer (Yes, No or OK).
    virtual int Ask(MessageNumber number, const std::string& detail = {}) = 0;
    // A message that arises while the runs go on unattended: logged, never waited on.
    virtual void Note(MessageNumber number, const std::string& detail = {}) = 0;
    // The study's checks have passed and its trials begin: the progress shows from here.
    virtual void StudyBegins() {}
    virtual void ShowProgress(std::int32_t iterations, float current, float best) = 0;
    // Lets pending window events through (a Stop press among them).
    virtual void ProcessEvents() = 0;
    virtual bool StopRequested() const = 0;
};

}  // namespace velda::frontend::calibration
