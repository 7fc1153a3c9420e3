#include "run/run_wiring.h"

#include "influent/influent.h"
#include "run/engine_passes.h"
#include "run/stream_module.h"
#include "shell/velda_error.h"
#include "units/framework/run_services.h"
#include "units/framework/unit_registry.h"

#include <cmath>
#include <memory>
#include <utility>

namespace velda::frontend {

RunLoopServices RunLoopServicesOf(RunParts given)
{
    auto p = std::make_shared<RunParts>(std::move(given));
    const auto syncClock = [p] {
        p->clock.intervalsDone = p->run.IntervalsDone;
        p->clock.inputStep = p->run.InputTimestep;
        p->clock.stepBaseHours = p->run.StepBaseHours;
        p->clock.stepBaseIntervals = p->run.StepBaseIntervals;
        p->clock.finished = p->run.IsFinished();
        p->clock.stopHours = p->run.ResultsStopHours;
    };
    // What an influent's profile says of itself (its file, its influent, its line) is the
    // detail of the status it gives; other statuses carry the engine's.
    auto profileDetail = std::make_shared<InfluentOutcome>();
    RunLoopServices s;
    s.validateForGo = [p] { return ValidateForGo(p->run, p->modules, p->checks); };
    s.buildEngineArrays = [p, syncClock] {
        syncClock();
        MessageNumber r = p->dll.BuildEngineArrays();
        // A run that starts has its start state as its current state: the results
        // step at hour 0 reports it, not what an earlier run or a reset left there.
        if (r == 0 && p->run.ElapsedHours == 0 && p->run.IntervalsDone == 0)
            r = p->dll.UnpackEngineState();
        return r;
    };
    s.closeAllFiles = [p] {
        p->files.CloseAll();
        for (Flowstream& stream : p->streams.Streams())
            stream.Report.ResultsChannel = 0;
        if (p->influents != nullptr)
            p->influents->CloseProfiles();
    };
    s.openProfiles = [p, profileDetail] {
        if (p->influents == nullptr)
            return MessageNumber{0};
        const InfluentOutcome outcome = p->influents->OpenProfiles();
        *profileDetail = outcome;
        return outcome.number > 0 ? outcome.number : MessageNumber{0};
    };
    s.openResultsFiles = [p] {
        OpenStreamResultsFiles(p->streams.Streams(), p->files, p->works, p->run.ID);
        OpenUnitResultsFiles(p->modules, {});
        // A run that could not make one of its results files would end as if finished
        // with none of that file's lines: it does not start (the message names the file).
        return p->files.OpenFailure().empty() ? MessageNumber{0} : MessageNumber{error_numbers::DiskFull};
    };
    s.evaluateStart = [p, syncClock] {
        syncClock();
        // The set-up's step holds the state the run starts from: the streams and unit
        // outputs that the units give at that moment from their start states, the feeds
        // and the operation in force (a controller's output, what a settler passes on),
        // not the values stored with the streams nor what an earlier run left as current.
        for (Flowstream& stream : p->streams.Streams())
            stream.Values[CurrentValues] = stream.Values[InitialValues];
        MessageNumber r = 0;
        p->run.StartEvaluated = false;
        if (p->run.ElapsedHours == 0 && p->run.IntervalsDone == 0) {
            r = p->dll.EvaluateStart();
            p->run.StartEvaluated = r == 0;
        }
        // The start stands for no time: the run's mean flows begin with its first interval.
        for (Flowstream& stream : p->streams.Streams()) {
            stream.Values[CurrentValues].MeanFlow = 0;
            stream.Values[CurrentValues].MeanFlowCount = 0;
        }
        return r;
    };
    s.writeResultsLines = [p, syncClock](double hours) {
        syncClock();
        // Every step but the set-up's holds what the engine integrated to (the set-up's
        // evaluated start has copied its streams back itself).
        if (p->run.IntervalsDone > 0 || !std::isnan(p->run.ResultsStopHours))
            if (const MessageNumber r = p->dll.CopyBackStreams(); r > 0)
                return r;
        // Every file's lines of this step are written out together, after the last.
        MessageNumber r = WriteStreamResultsLines(p->streams.Streams(), p->files, hours, p->streamLines);
        if (r == 0)
            r = WriteUnitResultsLines(p->modules, CurrentValues);
        if (!p->files.WriteOut() && r == 0)
            r = error_numbers::DiskFull;
        return r;
    };
    s.packOperationData = [p, syncClock] {
        syncClock();
        return p->dll.PackOperationData();
    };
    s.advanceProfiles = [p, profileDetail](double) {
        if (p->influents == nullptr)
            return MessageNumber{0};
        const InfluentOutcome outcome = p->influents->AdvanceProfiles();
        *profileDetail = outcome;
        return outcome.number;
    };
    s.packFeeds = [p] { return p->dll.PackFeeds(); };
    // Pass 3 of every part of an interval reads the clock at the interval's start, as it
    // does without a results time inside it (a step written there set it to that time).
    s.callEngineInterval = [p, syncClock] {
        syncClock();
        return p->dll.CallEngineInterval();
    };
    s.callEngineTo = [p, syncClock](double hours) {
        syncClock();
        return p->dll.CallEngineTo(hours);
    };
    s.feedBends = [p] { return p->dll.FeedBendTimes(); };
    s.unpackEngineState = [p, syncClock] {
        syncClock();
        // Pass 3 ran with the last interval: the end states are in the units, unless the run
        // ends inside an interval it left part-way, whose start it stands at.
        return p->dll.DropUnfinishedInterval();
    };
    s.showStatus = [p, profileDetail](MessageNumber status) {
        const InfluentOutcome profile = std::exchange(*profileDetail, {});
        const bool fromProfile = profile.number == status && !profile.detail.empty();
        p->showStatus(status, fromProfile ? profile.detail : p->dll.StatusDetail());
    };
    return s;
}

}  // namespace velda::frontend
