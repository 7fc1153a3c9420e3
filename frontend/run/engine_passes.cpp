#include "run/engine_passes.h"

#include "run/ambient_conditions.h"
#include "run/engine_failure.h"
#include "run/engine_refusal.h"
#include "run/engine_pass_order.h"
#include "units/framework/state_slots.h"
#include "units/framework/unit_registry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <tuple>

namespace velda::frontend {

namespace {

constexpr std::int32_t StartOfRun = -1;
constexpr std::int32_t Continuing = -2;
constexpr std::int32_t Release = VELDA_STATUS_RELEASE;
// The engine always gets this bound of recycle passes, whatever the run stores.
constexpr std::int32_t RecyclePasses = 10;

template <class Function>
const Function& Needed(const Function& service, const char* name)
{
    if (!service)
        throw std::logic_error(std::string("engine pass service not wired: ") + name);
    return service;
}

std::vector<std::int32_t> FlatProcessTable(const EngineArrays& arrays)
{
    std::vector<std::int32_t> flat;
    flat.reserve(std::max<std::size_t>(arrays.processTable.size(), 1) * ProcessRecord::FieldCount);
    for (const ProcessRecord& record : arrays.processTable)
        flat.insert(flat.end(), record.fields.begin(), record.fields.end());
    if (flat.empty())
        flat.resize(ProcessRecord::FieldCount, 0);
    return flat;
}

// An array that the engine takes: at least one element, so that its first element exists.
template <class T>
T* AtLeastOne(std::vector<T>& values)
{
    if (values.empty())
        values.resize(1, T{});
    return values.data();
}

// A count of 0 goes to the engine as 1, with a one-element array.
std::int32_t AtLeastOneCount(EngineRealArray& array, std::int32_t count)
{
    if (count > 0)
        return count;
    if (array.values.empty())
        array.values.resize(1, 0.0);
    return 1;
}

}  // namespace

MessageNumber EngineOutcomeMessage(std::int32_t method, std::int32_t status, std::string_view said)
{
    if (method == -1)
        return EngineUnknownIntegrator;
    switch (status) {
    case VELDA_STATUS_SUCCESS:
    case -VELDA_STATUS_SUCCESS: return 0;
    case VELDA_STATUS_INPUT_ERROR:
        return said.rfind("Refused: ", 0) == 0 || said.find("\nRefused: ") != std::string_view::npos
                   ? EngineInputRefused
                   : EngineInsufficientMemory;
    case VELDA_STATUS_TOLERANCE: return EngineToleranceTooTight;
    case VELDA_STATUS_NO_PROGRESS: return EngineNoProgress;
    default: return EngineUnknownReturn;
    }
}

std::string EngineStopKind(std::int32_t cause)
{
    switch (cause) {
    case VELDA_STOP_WORK_BUDGET: return "work budget";
    case VELDA_STOP_NOT_FINITE: return "not finite";
    case VELDA_STOP_STABILITY: return "stability";
    case VELDA_STOP_SMALLEST_STEP: return "smallest step";
    default: return {};
    }
}

std::string EngineFailureDetail(MessageNumber status, const std::string& engineMessages, double workAreaBytes)
{
    std::string detail;
    if (status == EngineInsufficientMemory && workAreaBytes > 0) {
        const auto [scale, unit] = workAreaBytes >= 1e9   ? std::pair{1e9, " GB"}
                                   : workAreaBytes >= 1e6 ? std::pair{1e6, " MB"}
                                                          : std::pair{1e3, " kB"};
        char size[32];
        std::snprintf(size, sizeof size, "%.1f", workAreaBytes / scale);
        detail = "The integrator's work arrays for this works and method need " + std::string(size) + unit +
                 ". A method that keeps less (a banded or explicit one), or fewer stages or units, may fit.";
    }
    std::string said;
    for (std::size_t at = 0; at < engineMessages.size();) {
        std::size_t end = engineMessages.find('\n', at);
        if (end == std::string::npos)
            end = engineMessages.size();
        std::string line = engineMessages.substr(at, end - at);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty())
            said += line + "\r\n";
        at = end + 1;
    }
    if (!said.empty())
        detail += (detail.empty() ? "" : "\r\n\r\n") + std::string("The engine reported:\r\n") + said;
    return detail;
}

DLL::DLL(CurrentRun& run, EngineEntries& engine, UnitModuleRegistry& modules, AmbientConditions& ambient,
         FLOWSTRM& streams, EnginePassServices services)
    : run_(run),
      engine_(engine),
      modules_(modules),
      ambient_(ambient),
      streams_(streams),
      services_(std::move(services))
{
}

EnginePass DLL::MakePass(EngineArrays& arrays, int stateSet)
{
    EnginePass pass(arrays);
    pass.elapsedHours = run_.ElapsedHours;
    pass.intervalsDone = run_.IntervalsDone;
    pass.simulatedHours = run_.ElapsedTime();
    pass.stateSet = stateSet;
    missingLink_.reset();
    pass.streamOfLink = [this](LinkId link, MessageNumber& status) {
        std::int32_t stream = 0;
        status = streams_.FindStreamOfLink(link, stream);
        if (status != 0)
            missingLink_ = link;
        return status == 0 ? stream : 0;
    };
    return pass;
}

bool DLL::BindEngine()
{
    std::string failure;
    if (engine_.Bind(failure))
        return true;
    detail_ = failure;
    return false;
}

void DLL::PackControls()
{
    integerControl_[VELDA_IC_METHOD - 1] = run_.IntegrationMethod;
    integerControl_[VELDA_IC_STATUS - 1] = StartOfRun;
    startEvaluated_ = false;  // a run built anew was not evaluated yet
    integerControl_[2] = 0;
    integerControl_[VELDA_IC_RESTART - 1] = 0;
    integerControl_[VELDA_IC_RECYCLE - 1] = run_.RecycleCalculation;
    integerControl_[VELDA_IC_MAX_PASSES - 1] = RecyclePasses;

    auto R = [this](int element) -> double& { return realControl_[static_cast<std::size_t>(element - 1)]; };
    R(VELDA_RC_RELTOL) = run_.RelativeTolerance;
    R(VELDA_RC_ABSTOL) = run_.AbsoluteTolerance;
    R(VELDA_RC_INITIAL_STEP) = 0;
    R(VELDA_RC_MIN_STEP) = run_.MinStepLength;
    R(VELDA_RC_MAX_STEP) = run_.MaxStepLength;
    R(VELDA_RC_LAST_STEP) = 0;
    R(VELDA_RC_BOD_VOLATILE_SOLIDS) = run_.BODOfVolatileSolids;
    R(VELDA_RC_BOD_BIOMASS) = run_.BODOfBiomass;
    R(VELDA_RC_AMBIENT_TEMPERATURE) = run_.AmbientTemperature;
    R(VELDA_RC_CONVERGENCE_TOLERANCE) = run_.ConvergenceTolerance;
    Needed(services_.packCompoundControls, "packCompoundControls")(realControl_);
}

MessageNumber DLL::NamingMissingStream(const UnitModule& module, const EnginePass& pass, MessageNumber status)
{
    // The catalogue's text says only that some link has no stream: the unit in
    // hand when the look-up failed is the one whose reference to fix.
    if (status == StreamNotFound && missingLink_ && pass.unitInHand != 0)
        detail_ = MissingStreamPlace(module.UnitName(pass.unitInHand), pass.linkInHand, *missingLink_);
    return status;
}

const std::vector<UnitModule*>& DLL::PassModules()
{
    const std::span<const EnginePassRow> rows = EnginePassOrder();
    if (passModules_.size() != rows.size() || passModulesFor_ != modules_.Count()) {
        passModules_.clear();
        for (const EnginePassRow& row : rows)
            passModules_.push_back(modules_.Find(row.module));
        passModulesFor_ = modules_.Count();
    }
    return passModules_;
}

MessageNumber DLL::RegisterAll(EnginePass& pass)
{
    ambient_.RegisterProcesses(pass, run_.StartTime);
    const std::vector<UnitModule*>& modules = PassModules();
    for (std::size_t i = 0; i < modules.size(); ++i) {
        UnitModule* module = modules[i];
        if (module == nullptr || !module->Offers(UnitRole::RegisterProcesses))
            continue;
        pass.unitInHand = 0;
        pass.owner = static_cast<std::int32_t>(i + 1);
        if (MessageNumber status = module->RegisterProcesses(pass))
            return NamingMissingStream(*module, pass, status);
    }
    return 0;
}

MessageNumber DLL::BuildEngineArrays()
{
    detail_.clear();
    // A rebuild once the engine has integrated part of the run must keep every
    // size the engine's start call took; before that, the run is still being set up.
    const bool rebuild = rebuilding_;
    const bool fixedSizes = rebuild && (run_.IntervalsDone > 0 || run_.ElapsedHours > 0);

    if (!rebuild) {
        PackControls();
        stateHours_ = run_.ElapsedHours;
        // A run starts with no interval under way, whatever an earlier one left part-way.
        partEnd_ = std::numeric_limits<double>::quiet_NaN();
        intervalFeeds_ = {};
    }

    // The arrays are built aside, so that a refused rebuild leaves the engine's as they were.
    EngineArrays built;
    StreamTable table;
    if (fixedSizes) {
        built = arrays_;  // the values in place: a module may keep what the engine left there
        built.processCount = 0;
        built.parameters.count = 0;
        built.states.count = 0;
        built.outputs.count = 0;
    }
    built.processMap.clear();
    if (rebuild)
        table = streamTable_;  // the rebuild keeps the link map and the table's size

    streams_.PackValueSet = static_cast<std::int16_t>(fixedSizes ? CurrentValues : InitialValues);
    std::int32_t streams = 0;
    try {
        streams = streams_.PackStreams(table, rebuild);
    } catch (const std::out_of_range&) {
        // A stream added since the start has no record in the table the engine took.
        detail_ = "The rebuild would change the number of streams.";
        return RebuildChangesArrays;
    }

    EnginePass pass = MakePass(built, fixedSizes ? EndSlot : StartSlot);
    const MessageNumber status = RegisterAll(pass);

    const Sizes sizes{built.processCount, built.parameters.count, built.states.count, built.outputs.count};
    if (fixedSizes) {
        if (status != 0)
            return status;
        if (!(sizes == sizes_) || streams != streamCount_ ||
            built.parameters.values.size() != arrays_.parameters.values.size() ||
            built.states.values.size() != arrays_.states.values.size() ||
            built.outputs.values.size() != arrays_.outputs.values.size() ||
            built.processTable.size() != arrays_.processTable.size()) {
            auto change = [](const char* what, std::int32_t was, std::int32_t would) {
                return std::string(what) + " " + std::to_string(was) + " to " + std::to_string(would);
            };
            detail_ = "The rebuild would change";
            std::string sep = " ";
            if (sizes.processes != sizes_.processes)
                detail_ += sep + change("the processes from", sizes_.processes, sizes.processes), sep = ", ";
            if (sizes.parameters != sizes_.parameters)
                detail_ += sep + change("the parameters from", sizes_.parameters, sizes.parameters), sep = ", ";
            if (sizes.states != sizes_.states)
                detail_ += sep + change("the states from", sizes_.states, sizes.states), sep = ", ";
            if (sizes.outputs != sizes_.outputs)
                detail_ += sep + change("the outputs from", sizes_.outputs, sizes.outputs), sep = ", ";
            if (streams != streamCount_)
                detail_ += sep + change("the streams from", streamCount_, streams), sep = ", ";
            if (sep == " ")
                detail_ += " the size of an engine array";
            detail_ += ".";
            return RebuildChangesArrays;
        }
    }

    arrays_ = std::move(built);
    streamTable_ = std::move(table);
    streamCount_ = streams;
    if (!fixedSizes)
        sizes_ = sizes;

    calculationOrder_.assign(static_cast<std::size_t>(std::max(arrays_.processCount, 1)), 0);
    if (arrays_.processCount == 0) {
        arrays_.processTable.resize(std::max<std::size_t>(arrays_.processTable.size(), 1));
        for (EngineRealArray* array : {&arrays_.parameters, &arrays_.states, &arrays_.outputs, &arrays_.operation})
            if (array->values.empty())
                array->values.resize(1, 0.0);
    }
    if (status != 0)
        return status;
    if (!BindEngine())
        return EngineLibraryNotLoaded;

    std::vector<std::int32_t> processTable = FlatProcessTable(arrays_);
    std::int32_t processes = arrays_.processCount;
    std::int32_t streamCount = streamCount_;
    engine_.Order(&processes, &streamCount, calculationOrder_.data(), processTable.data());
    return 0;
}

MessageNumber DLL::PackAll(EnginePass& pass)
{
    ambient_.PackOperation(pass);
    const std::vector<UnitModule*>& modules = PassModules();
    for (UnitModule* module : modules) {
        if (module == nullptr || module->UnitCount() == 0 || !module->Offers(UnitRole::PackOperation))
            continue;
        pass.unitInHand = 0;
        if (MessageNumber status = module->PackOperation(pass))
            return NamingMissingStream(*module, pass, status);
    }
    return 0;
}

MessageNumber DLL::PackOperationData()
{
    detail_.clear();
    // An interval left part-way is made again from its start.
    if (const MessageNumber status = DropUnfinishedInterval(); status != 0)
        return status;
    rebuildRequest_ = false;
    arrays_.processCount = 0;
    arrays_.operation.count = 0;

    EnginePass pass = MakePass(arrays_, StartSlot);
    const MessageNumber status = PackAll(pass);
    if (pass.rebuildRequested)
        rebuildRequest_ = true;
    if (status != 0)
        return status;

    const UnitModule* setter = modules_.Find("ParamSetter");
    if (setter != nullptr && setter->UnitCount() > 0 && rebuildRequest_ && !rebuilding_) {
        // However the rebuild ends, a module's raised error included, the request
        // has been served and the next build is a run's own start again: every
        // run registers its units from their start states.
        struct Served {
            DLL& dll;
            ~Served()
            {
                dll.rebuilding_ = false;
                dll.rebuildRequest_ = false;
            }
        } served{*this};
        rebuilding_ = true;
        MessageNumber rebuilt = BuildEngineArrays();
        if (rebuilt == 0) {
            const std::string kept = detail_;
            rebuilt = PackOperationData();
            if (rebuilt == 0)
                detail_ = kept;
        }
        return rebuilt;
    }
    return 0;
}

MessageNumber DLL::PackFeeds()
{
    FeedArrays feeds;
    std::string detail;
    const MessageNumber status = Needed(services_.packFeeds, "packFeeds")(feeds, detail);
    if (status == 0)
        feeds_ = std::move(feeds);
    else
        detail_ = std::move(detail);
    return status;
}

MessageNumber DLL::CallK5404(double start, double end)
{
    callStart_ = start;
    callEnd_ = end;
    stateHours_ = end;
    std::int32_t states = AtLeastOneCount(arrays_.states, sizes_.states);
    std::int32_t outputs = AtLeastOneCount(arrays_.outputs, sizes_.outputs);
    std::int32_t parameters = AtLeastOneCount(arrays_.parameters, sizes_.parameters);
    std::int32_t operations = AtLeastOneCount(arrays_.operation, arrays_.operation.count);
    std::int32_t processes = sizes_.processes;
    std::int32_t streams = streamCount_;
    std::int32_t feedCount = feeds_.feedCount;
    std::int32_t influentCount = static_cast<std::int32_t>(feeds_.influentData.size());
    std::vector<std::int32_t> processTable = FlatProcessTable(arrays_);
    if (streamTable_.values().empty())
        streamTable_.Resize(1);
    std::int32_t* order = AtLeastOne(calculationOrder_);
    std::int32_t* feedTable = AtLeastOne(feeds_.feedTable);
    double* influentData = AtLeastOne(feeds_.influentData);

    // The engine gives back in the start time the time it reached.
    auto call = [&](double t0, double t1) {
        engine_.K5404(&t0, &t1, &processes, &streams, &feedCount, &states, &outputs, &parameters, &operations,
                      &influentCount, order, processTable.data(), feedTable, influentData,
                      arrays_.parameters.values.data(), arrays_.operation.values.data(), streamTable_.data(),
                      arrays_.states.values.data(), arrays_.outputs.values.data(), integerControl_.data(),
                      realControl_.data());
        return t0;
    };
    std::int32_t& mode = integerControl_[VELDA_IC_STATUS - 1];
    // Every run but the first since the program started releases what the run before it kept.
    // The evaluated start is the run's own: the first interval's start call follows it
    // directly, and the engine's start call frees what that evaluation allocated.
    if (mode == StartOfRun && engine_.Called() && !startEvaluated_) {
        mode = Release;
        call(start, end);
        mode = StartOfRun;
    }
    engine_.MarkCalled();
    const bool startCall = mode == StartOfRun;
    // What the engine says of this call follows what it said of the run's earlier ones.
    const std::size_t saidBefore = startCall ? 0 : engine_.Messages().size();
    reachedHours_ = call(start, end);
    startEvaluated_ = evaluating_ && startCall;
    // What the engine said is asked of it only when the call failed (on this, the run's, thread).
    const bool succeeded = mode == VELDA_STATUS_SUCCESS || mode == -VELDA_STATUS_SUCCESS;
    const std::string said = succeeded ? std::string() : engine_.Messages();
    const std::string saidNow = saidBefore < said.size() ? said.substr(saidBefore) : std::string();
    MessageNumber status = EngineOutcomeMessage(integerControl_[VELDA_IC_METHOD - 1], mode, saidNow);
    // A failed integration is headed by its cause; a stop other than at the smallest
    // step is no accuracy missed there, whatever the status the method gave.
    stopCause_ = VELDA_STOP_UNKNOWN;
    if (status == EngineToleranceTooTight || status == EngineNoProgress) {
        stopCause_ = engine_.StopCause();
        if (stopCause_ == VELDA_STOP_WORK_BUDGET || stopCause_ == VELDA_STOP_NOT_FINITE ||
            stopCause_ == VELDA_STOP_STABILITY)
            status = EngineNoProgress;
    }
    // A start call answers the same status for a stream number it will not
    // index as for work arrays it cannot allocate: a port left without a link
    // is the one the person can mend, so it is named first.
    if ((status == EngineInsufficientMemory || status == EngineInputRefused) && startCall && services_.unlinkedPort)
        if (std::string port = services_.unlinkedPort(); !port.empty()) {
            detail_ = std::move(port);
            if (const std::string reported = EngineFailureDetail(StreamNotFound, engine_.Messages(), 0);
                !reported.empty())
                detail_ += "\r\n\r\n" + reported;
            return StreamNotFound;
        }
    // What the engine knows of a failure goes with its message.
    if (status == 0)
        return 0;
    // A unit the engine refuses by its row of the process table is told by its name.
    const auto unitName = [this](std::int32_t typeCode, std::int32_t unitId) {
        const UnitModule* module = modules_.FindByTypeCode(static_cast<ProcessTypeCode>(typeCode));
        return module != nullptr ? module->UnitName(static_cast<UnitId>(unitId)) : std::string();
    };
    detail_ = EngineFailureDetail(
        status, status == EngineInputRefused ? TellRefusedUnits(saidNow, arrays_.processMap, unitName) : saidNow,
        engine_.WorkAreaBytes());
    if (status != EngineToleranceTooTight && status != EngineNoProgress)
        return status;
    const std::vector<std::pair<std::int32_t, double>> failed = engine_.FailedStates();
    if (const std::string where = FailedUnitsLine(failed, stopCause_); !where.empty())
        detail_ = where + (detail_.empty() ? "" : "\r\n\r\n") + detail_;
    EngineFailureFacts facts;
    facts.status = status;
    facts.method = integerControl_[VELDA_IC_METHOD - 1];
    // The controls as the engine worked with them: its defaults stand where the run gives none.
    facts.relativeTolerance = realControl_[VELDA_RC_RELTOL - 1];
    facts.absoluteTolerance = realControl_[VELDA_RC_ABSTOL - 1];
    facts.minStep = realControl_[VELDA_RC_MIN_STEP - 1];
    // A part of an interval cut inside it fails as the interval does: the run stays at the
    // interval's start, and the interval is what a shorter input step would shorten.
    const double intervalStart = run_.ElapsedTime(), intervalEnd = IntervalEnd(intervalStart);
    const bool part =
        end > start && start >= intervalStart && end <= intervalEnd && (start > intervalStart || end < intervalEnd);
    facts.start = part ? intervalStart : start;
    facts.end = part ? intervalEnd : end;
    facts.reached = std::isfinite(reachedHours_) ? reachedHours_ : start;
    for (const auto& [process, weight] : failed)
        facts.ratesNotNumbers = facts.ratesNotNumbers || !std::isfinite(weight);
    detail_ += (detail_.empty() ? "" : "\r\n\r\n") + EngineFailureTimeLine(facts);
    if (const std::string advice = EngineFailureAdvice(facts); !advice.empty())
        detail_ += "\r\n\r\n" + advice;
    return status;
}

std::string DLL::FailedUnitsLine(const std::vector<std::pair<std::int32_t, double>>& failed, std::int32_t cause) const
{
    const bool errorTest = cause == VELDA_STOP_UNKNOWN || cause == VELDA_STOP_SMALLEST_STEP;
    std::string line;
    for (const auto& [process, weight] : failed) {
        std::string name;
        for (const ProcessMapEntry& entry : arrays_.processMap)
            if (entry.process == process)
                if (const UnitModule* module = modules_.FindByTypeCode(static_cast<ProcessTypeCode>(entry.typeCode)))
                    if (module->HasUnit(entry.unitId))
                        name = module->UnitName(entry.unitId);
        if (name.empty())
            continue;
        if (line.empty()) {
            line = "The step failed at unit '" + name + "': its states " +
                   (errorTest ? "fail the error test most" : "move fastest against the tolerances");
            if (!std::isfinite(weight))
                line += " (a state or its rate is not a number)";
        } else {
            line += (line.find(", then") == std::string::npos ? ", then unit '" : ", unit '") + name + "'";
        }
    }
    return line.empty() ? line : line + ".";
}

MessageNumber DLL::CallEngineInterval()
{
    detail_.clear();
    if (!BindEngine())
        return EngineLibraryNotLoaded;
    const double start = run_.ElapsedTime();
    const double end = IntervalEnd(start);
    const bool cut = !std::isnan(partEnd_);
    // A failed interval is no part of the run: the arrays go back to what they held before
    // it, and the engine keeps its own run as it was, so that the interval made again
    // (with a shorter step, say) goes on from exactly where the run stood.
    if (!cut)
        intervalStart_.Take(*this);
    else
        FeedsOfPart(start, end, partEnd_, end);
    const MessageNumber status = CallK5404(cut ? partEnd_ : start, end);
    if (status != 0) {
        AbandonParts();
        intervalStart_.PutBack(*this);
        return status;
    }
    if (cut) {
        feeds_ = std::move(intervalFeeds_);
        partEnd_ = std::numeric_limits<double>::quiet_NaN();
    }
    MarkIntervalDone();
    return UnpackEngineState();
}

double DLL::IntervalEnd(double start) const
{
    // An interval whose end its caller fixed ends there exactly, the time the clock reads after it.
    return std::isnan(run_.FixedIntervalEnd) ? start + run_.InputTimestep : run_.FixedIntervalEnd;
}

void DLL::IntervalStart::Take(const DLL& dll)
{
    states = dll.arrays_.states.values;
    outputs = dll.arrays_.outputs.values;
    parameters = dll.arrays_.parameters.values;
    operation = dll.arrays_.operation.values;
    streams = dll.streamTable_;
    integers = dll.integerControl_;
    reals = dll.realControl_;
    callStart = dll.callStart_;
    callEnd = dll.callEnd_;
    stateHours = dll.stateHours_;
}

void DLL::IntervalStart::PutBack(DLL& dll) const
{
    dll.arrays_.states.values = states;
    dll.arrays_.outputs.values = outputs;
    dll.arrays_.parameters.values = parameters;
    dll.arrays_.operation.values = operation;
    dll.streamTable_ = streams;
    dll.integerControl_ = integers;
    dll.realControl_ = reals;
    dll.callStart_ = callStart;
    dll.callEnd_ = callEnd;
    dll.stateHours_ = stateHours;
}

MessageNumber DLL::CallEngineForCoupling()
{
    detail_.clear();
    if (!BindEngine())
        return EngineLibraryNotLoaded;
    const double start = run_.ElapsedTime();
    return CallK5404(start, start);
}

MessageNumber DLL::EvaluateStart()
{
    const EngineArrays arrays = arrays_;
    const StreamTable table = streamTable_;
    const std::int32_t streamCount = streamCount_;
    const std::vector<std::int32_t> order = calculationOrder_;
    const FeedArrays feeds = feeds_;
    const auto integers = integerControl_;
    const auto reals = realControl_;
    const Sizes sizes = sizes_;
    const double callStart = callStart_, callEnd = callEnd_, stateHours = stateHours_;
    const std::int16_t packValueSet = streams_.PackValueSet;

    MessageNumber status = PackOperationData();
    if (status == 0)
        status = PackFeeds();
    if (status == 0) {
        // A call of no length takes each feed's first block: it holds what the second
        // holds, the values the first interval starts from.
        for (std::int32_t k = 0; k < feeds_.feedCount; ++k) {
            const std::size_t first =
                static_cast<std::size_t>(feeds_.feedTable[static_cast<std::size_t>(VELDA_FEED_RECORD_LENGTH * k + 1)]);
            if (first < 1 || first - 1 + VELDA_FEED_BLOCK_LENGTH > feeds_.influentData.size())
                continue;
            double* block = feeds_.influentData.data() + (first - 1);
            std::copy(block + VELDA_STREAM_RECORD_LENGTH, block + VELDA_FEED_BLOCK_LENGTH, block);
        }
        evaluating_ = true;
        status = CallEngineForCoupling();
        evaluating_ = false;
    }
    if (status == 0) {
        CopyBackStreams();
        status = UnpackEngineState();
    }

    arrays_ = arrays;
    streamTable_ = table;
    streamCount_ = streamCount;
    calculationOrder_ = order;
    feeds_ = feeds;
    integerControl_ = integers;
    realControl_ = reals;
    sizes_ = sizes;
    callStart_ = callStart;
    callEnd_ = callEnd;
    stateHours_ = stateHours;
    streams_.PackValueSet = packValueSet;
    return status;
}

MessageNumber DLL::UnpackEngineState()
{
    EnginePass pass = MakePass(arrays_, EndSlot);
    pass.stateHours = stateHours_;
    const std::span<const EnginePassRow> rows = EnginePassOrder();
    const std::vector<UnitModule*>& modules = PassModules();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].unpacks)
            continue;
        UnitModule* module = modules[i];
        if (module == nullptr || module->UnitCount() == 0 || !module->Offers(UnitRole::UnpackResults))
            continue;
        pass.owner = static_cast<std::int32_t>(i + 1);
        try {
            if (MessageNumber status = module->UnpackResults(pass))
                return status;
        } catch (const SliceMisread& misread) {
            detail_ = UnpackPlace(*module, misread.unit) + " " + misread.what() + ".";
            return UnpackOutsideSlice;
        }
        if (MessageNumber status = CheckSlicesRead(*module, pass))
            return status;
    }
    return 0;
}

std::string DLL::UnpackPlace(const UnitModule& module, std::int32_t unit) const
{
    return "Unit '" + module.UnitName(static_cast<UnitId>(unit)) + "' (" + std::string(module.ModuleName()) + ")";
}

MessageNumber DLL::CheckSlicesRead(const UnitModule& module, const EnginePass& pass)
{
    const std::vector<UnitResults>& handed = pass.ResultsHandedOut();
    for (std::size_t e = 0; e < arrays_.processMap.size(); ++e) {
        const ProcessMapEntry& entry = arrays_.processMap[e];
        if (entry.owner != pass.owner)
            continue;
        // A unit whose module never asked for its slices has read none of them.
        const bool asked = e < handed.size() && handed[e].process != 0;
        const std::size_t states = asked ? handed[e].states.Taken() : 0;
        const std::size_t outputs = asked ? handed[e].outputs.Taken() : 0;
        for (const auto& [kind, read, length] :
             {std::tuple{"states", states, entry.states.length}, std::tuple{"outputs", outputs, entry.outputs.length}})
            if (read != static_cast<std::size_t>(length)) {
                detail_ = UnpackPlace(module, entry.unitId) + " read " + std::to_string(read) + " of the " +
                          std::to_string(length) + " " + kind + " its registration appended.";
                return UnpackOutsideSlice;
            }
    }
    return 0;
}

MessageNumber DLL::MarkIntervalDone()
{
    integerControl_[VELDA_IC_STATUS - 1] = Continuing;
    integerControl_[VELDA_IC_RESTART - 1] = 0;
    return 0;
}

MessageNumber DLL::CopyBackStreams()
{
    streams_.CopyStreamResults(streamTable_);
    return 0;
}

MessageNumber DLL::FindEngineIndex(UnitId unit, ProcessTypeCode typeCode, std::int32_t& process) const
{
    for (const ProcessMapEntry& entry : arrays_.processMap)
        if (entry.unitId == unit && entry.typeCode == typeCode) {
            process = entry.process;
            return 0;
        }
    return ProcessNotInLookup;
}

MessageNumber DLL::EngineIndexOfProcess(std::int32_t processId, std::int32_t& process) const
{
    const auto found = Needed(services_.flowsheetProcess, "flowsheetProcess")(processId);
    if (!found)
        return ProcessModelNotLocated;
    return FindEngineIndex(found->first, found->second, process) == 0 ? 0 : ProcessModelNotLocated;
}

bool DLL::StoreRealParameter(std::int32_t base, std::int32_t offset, double value)
{
    const std::int64_t element = static_cast<std::int64_t>(base) + offset;
    if (element < 1 || element > arrays_.parameters.count ||
        element > static_cast<std::int64_t>(arrays_.parameters.values.size()))
        return false;
    arrays_.parameters.values[static_cast<std::size_t>(element - 1)] = value;
    return true;
}

}  // namespace velda::frontend
