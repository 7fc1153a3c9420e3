#pragma once
// DLL: the front end's side of the engine. Pass 1 (BuildEngineArrays)
// describes the works to the engine: the controls, the stream table, the
// ambient unit as process 1, every unit module's registration in the fixed
// module order, then the calculation order from the engine's Order. Every
// input time step, pass 2 (PackOperationData) packs the operation values in
// force, PackFeeds the influents, CallEngineInterval has K5404 integrate the
// interval and pass 3 (UnpackEngineState) gives the states and outputs back
// to the modules.
//
// One input time step of the run loop:
//   PackOperationData; the influents advance to the current time; PackFeeds;
//   CallEngineInterval; at a results time CopyBackStreams and the results lines.
// The first step of a run runs BuildEngineArrays before them. Every status is
// 0 or a MessageNumber; a nonzero one stops the step and the loop shows it
// with StatusDetail() as its last paragraph.

#include "influent/feed_bends.h"
#include "run/current_run.h"
#include "run/engine_library.h"
#include "run/stream_module.h"
#include "shell/message_catalogue.h"
#include "units/framework/engine_arrays.h"

#include <velda32v5.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velda::frontend {

class AmbientConditions;
class UnitModule;
class UnitModuleRegistry;
class UnitModule;

// Messages of the engine passes.
inline constexpr MessageNumber ProcessNotInLookup = 32081;  // DLL.FindEngineIndex
inline constexpr MessageNumber EngineUnknownReturn = 32083;
inline constexpr MessageNumber EngineNoProgress = 32084;
inline constexpr MessageNumber EngineToleranceTooTight = 32085;
inline constexpr MessageNumber EngineInsufficientMemory = 32086;
inline constexpr MessageNumber EngineUnknownIntegrator = 32087;
// The engine's input-error status (3) answers a refused setting or array as it answers
// work arrays it could not allocate; a refusal it names ("Refused: ...") is told as
// what it is, never as a want of memory.
inline constexpr MessageNumber EngineInputRefused = 32743;
inline constexpr MessageNumber EngineLibraryNotLoaded = 32301;
inline constexpr MessageNumber RebuildChangesArrays = 32302;
inline constexpr MessageNumber ProcessModelNotLocated = 32303;  // DLL.EngineIndexOfProcess
// A unit's unpack read past or short of its own slices; the detail names the unit.
inline constexpr MessageNumber UnpackOutsideSlice = 32307;

// The message of an engine call's outcome: 0 for success (status 2 or -2); what the
// engine said of the call tells an input it refused from storage it lacked.
MessageNumber EngineOutcomeMessage(std::int32_t method, std::int32_t status, std::string_view said = {});

// The catalogue kind of message 32084 whose headline names a stop's cause (a VELDA_STOP_
// value): "" for a cause the engine did not tell, whose message is the number's first.
std::string EngineStopKind(std::int32_t cause);

// The last paragraphs of an engine failure's message: for insufficient memory
// the size the integrator's work arrays would have taken, then what the
// engine's run said (its message records), each line ending CR LF.
std::string EngineFailureDetail(MessageNumber status, const std::string& engineMessages, double workAreaBytes);

// The feed arrays of one interval, as the influents pack them.
struct FeedArrays {
    std::int32_t feedCount = 0;
    std::vector<std::int32_t> feedTable;  // three integers per feed
    std::vector<double> influentData;
    // Where an interpolated feed's profile bends inside the interval (never handed to the engine).
    std::vector<FeedBend> bends;
};

// What the passes take from the rest of the front end.
struct EnginePassServices {
    // The industrial compounds' properties into RealControl (the 211 elements
    // from element 1): element 11 and, when it is 1, elements 12 to 211.
    std::function<void(std::span<double> realControl)> packCompoundControls;
    // The influents' feeds for the current interval: 0, or a status with the
    // line that says which input failed in detail.
    std::function<MessageNumber(FeedArrays& feeds, std::string& detail)> packFeeds;
    // The live flowsheet process of an ID: its unit ID (its Index) and process
    // type code; nothing when no live process has that ID.
    std::function<std::optional<std::pair<UnitId, ProcessTypeCode>>(std::int32_t processId)> flowsheetProcess;
    // The line of the start check for a unit port that has no link ("Unit 'PST
    // 1', outlet 'Sludge' has no stream."), empty when the checks find none: a
    // start call refused for an index out of range is that, not a want of memory.
    std::function<std::string()> unlinkedPort = [] { return std::string(); };
};

class DLL {
public:
    DLL(CurrentRun& run, EngineEntries& engine, UnitModuleRegistry& modules, AmbientConditions& ambient,
        FLOWSTRM& streams, EnginePassServices services);

    // Engine pass 1. At the start of a run (ElapsedHours 0) the arrays are made
    // afresh. A rebuild during a run (RebuildRequest set) keeps the controls and
    // the link map, packs the current states and stream values, and must give
    // every array the size it had: one that would change a size is refused with
    // RebuildChangesArrays and leaves the arrays as they were.
    MessageNumber BuildEngineArrays();
    // IntegerControl and RealControl from the run (the compound properties through the service).
    void PackControls();
    // Engine pass 2, with the rebuild that a parameter setter asks for.
    MessageNumber PackOperationData();
    MessageNumber PackFeeds();
    // K5404 over the input time step (after one release call at the start of
    // every run but the first since the program started, none after the run's
    // evaluated start), then pass 3.
    MessageNumber CallEngineInterval();
    // K5404 over the interval under way from where it stands (its start, or the results
    // time it was last integrated to) up to `hours`, short of its end, then pass 3. The
    // operation values and the feeds packed for the interval hold across: the feeds of
    // each part are the interval's own, taken at the part's ends, so the engine sees the
    // works go on unchanged and its integrators carry their history on. CallEngineInterval
    // then integrates the rest of the interval; a part that fails puts the arrays back to
    // the interval's start.
    MessageNumber CallEngineTo(double hours);
    // The times inside the interval under way where an interpolated feed's profile bends,
    // in order, each once: the interval is integrated in parts cut there, as at a results
    // time, each part handed the profile's own values at its two ends.
    std::vector<double> FeedBendTimes() const;
    // An interval left part-way (a results step inside it could not be written): its arrays
    // back as they stood at its start, and pass 3 on them, so that the run, which stands at
    // that start, is made again or ended from there; 0 when no interval was left so.
    MessageNumber DropUnfinishedInterval();
    // K5404 of zero length at the current time; no pass 3, the status word left as returned.
    MessageNumber CallEngineForCoupling();
    // The state the run starts from, as the units' own outputs give it: after pass 1,
    // the operation values and the feeds at the current time packed, K5404 of zero
    // length (its output pass only), the streams copied back and pass 3. The engine
    // arrays, the stream table and the controls are then put back as pass 1 left them,
    // so that the first interval integrates from exactly what it did without this.
    MessageNumber EvaluateStart();
    // Engine pass 3: every module unpacks its units from their own slices, as pass 1
    // recorded them; a unit that reads past or short of a slice stops the pass with
    // UnpackOutsideSlice and its name in the detail.
    MessageNumber UnpackEngineState();
    MessageNumber MarkIntervalDone();
    // The works changed since the last interval in a way no schedule says (a coupled
    // program handed in a unit's value): the next call has the integrators start afresh
    // from the states given. Cleared by every good interval.
    void SetWorksChanged(bool changed) noexcept { integerControl_[VELDA_IC_RESTART - 1] = changed ? 1 : 0; }
    void SetRebuildRequest(bool flag) noexcept { rebuildRequest_ = flag; }
    bool RebuildRequested() const noexcept { return rebuildRequest_; }
    MessageNumber CopyBackStreams();

    // The engine process of a unit under its registration type code: 0, or 32081 (process left as it was).
    MessageNumber FindEngineIndex(UnitId unit, ProcessTypeCode typeCode, std::int32_t& process) const;
    // The engine process of a flowsheet process: 0 and the number, or
    // ProcessModelNotLocated when no live process has the ID or the map has no
    // entry for it. Nothing is shown: the caller reports the status.
    MessageNumber EngineIndexOfProcess(std::int32_t processId, std::int32_t& process) const;
    // ParameterArray(base + offset) = value; false (nothing written) outside the array.
    bool StoreRealParameter(std::int32_t base, std::int32_t offset, double value);

    // The text that belongs to the last nonzero status: the library and the
    // loader's reason, or the array a rebuild would have resized.
    const std::string& StatusDetail() const noexcept { return detail_; }
    // The catalogue kind of the last status's message: the cause of a failed
    // integration (EngineStopKind), "" for any other status.
    std::string StatusKind() const { return EngineStopKind(stopCause_); }
    // The line that names the units of the engine's failed states, "" when none is known.
    // Only a stop at the smallest step, or one whose cause is not known, is told as an
    // error test failing: a budget spent or a fixed step beyond its stability failed none.
    std::string FailedUnitsLine(const std::vector<std::pair<std::int32_t, double>>& failed,
                                std::int32_t cause = VELDA_STOP_UNKNOWN) const;

    // The arrays as the engine sees them.
    EngineArrays& Arrays() noexcept { return arrays_; }
    const EngineArrays& Arrays() const noexcept { return arrays_; }
    StreamTable& Streams() noexcept { return streamTable_; }
    std::int32_t StreamCount() const noexcept { return streamCount_; }
    const std::vector<std::int32_t>& CalculationOrder() const noexcept { return calculationOrder_; }
    const FeedArrays& Feeds() const noexcept { return feeds_; }
    std::array<std::int32_t, VELDA_INTEGER_CONTROL_LENGTH>& IntegerControl() noexcept { return integerControl_; }
    std::array<double, VELDA_REAL_CONTROL_LENGTH>& RealControl() noexcept { return realControl_; }
    // The start and end times of the last engine call, and the time its integration reached.
    std::pair<double, double> LastCallTimes() const noexcept { return {callStart_, callEnd_}; }
    double LastCallReached() const noexcept { return reachedHours_; }

private:
    EnginePass MakePass(EngineArrays& arrays, int stateSet);
    MessageNumber RegisterAll(EnginePass& pass);
    // The status of a module's pass; a link with no stream puts its unit in the detail.
    MessageNumber NamingMissingStream(const UnitModule& module, const EnginePass& pass, MessageNumber status);
    MessageNumber PackAll(EnginePass& pass);
    // Pass 3: "Unit 'name' (module)" for the detail of a misread.
    std::string UnpackPlace(const UnitModule& module, std::int32_t unit) const;
    // Pass 3: UnpackOutsideSlice when a unit of the module in hand left part of a slice unread.
    MessageNumber CheckSlicesRead(const UnitModule& module, const EnginePass& pass);
    MessageNumber CallK5404(double start, double end);
    // The end of the interval under way, whose start is `start`.
    double IntervalEnd(double start) const;
    // The feeds of the part from `from` to `to` of the interval from `start` to `end`,
    // made from the interval's own (intervalFeeds_): each interpolated record at the
    // part's two ends, on the line through the interval's two records and its bends.
    void FeedsOfPart(double start, double end, double from, double to);
    // The interval's feeds and arrays back as they were before its first part.
    void AbandonParts();
    bool BindEngine();
    // The module of each row of EnginePassOrder() (null where the program has none),
    // found by name once for the registry's modules rather than at every interval.
    const std::vector<UnitModule*>& PassModules();

    CurrentRun& run_;
    EngineEntries& engine_;
    UnitModuleRegistry& modules_;
    AmbientConditions& ambient_;
    FLOWSTRM& streams_;
    EnginePassServices services_;

    EngineArrays arrays_;
    StreamTable streamTable_;
    std::int32_t streamCount_ = 0;
    std::vector<std::int32_t> calculationOrder_;
    std::vector<UnitModule*> passModules_;
    std::size_t passModulesFor_ = 0;  // the registry's Count() they were found for
    FeedArrays feeds_;
    std::array<std::int32_t, VELDA_INTEGER_CONTROL_LENGTH> integerControl_{};
    std::array<double, VELDA_REAL_CONTROL_LENGTH> realControl_{};
    // The sizes that pass 1 gave at the start of the run; a rebuild must keep them.
    struct Sizes {
        std::int32_t processes = 0, parameters = 0, states = 0, outputs = 0;
        bool operator==(const Sizes&) const = default;
    } sizes_;
    bool rebuildRequest_ = false;
    bool rebuilding_ = false;
    bool evaluating_ = false;
    bool startEvaluated_ = false;  // the last call was the evaluated start of the run
    double callStart_ = 0;
    double callEnd_ = 0;
    double stateHours_ = 0;  // the run time of the states in the arrays
    double reachedHours_ = 0;
    // What an interval's call may change, as it stood before the call.
    struct IntervalStart {
        std::vector<double> states, outputs, parameters, operation;
        StreamTable streams;
        std::array<std::int32_t, VELDA_INTEGER_CONTROL_LENGTH> integers{};
        std::array<double, VELDA_REAL_CONTROL_LENGTH> reals{};
        double callStart = 0, callEnd = 0, stateHours = 0;
        void Take(const DLL& dll);
        void PutBack(DLL& dll) const;
    } intervalStart_;
    // Where the interval under way was last integrated to, at a results time inside it
    // (NaN while it has not been cut), and its feeds as packed for the whole of it.
    double partEnd_ = std::numeric_limits<double>::quiet_NaN();
    FeedArrays intervalFeeds_;
    std::string detail_;
    std::int32_t stopCause_ = VELDA_STOP_UNKNOWN;
    // The link of the last look-up that found no stream in the pass being made.
    std::optional<LinkId> missingLink_;
};

}  // namespace velda::frontend
