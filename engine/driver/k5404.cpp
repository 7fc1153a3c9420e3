// The engine's entry for simulation. One call releases what the last run left
// allocated (status word 0), starts a run (1 or -1), or continues one (any other
// value); a starting or continuing call integrates from *tStart to *tEnd and returns
// states, streams, unit outputs and the status in place.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <new>
#include <utility>

#include <unistd.h>

#include "common/run_diagnostics.h"
#include "driver/driver_state.h"
#include "driver/failed_states.h"
#include "driver/flowsheet_system.h"
#include "driver/input_check.h"
#include "driver/methods.h"
#include "driver/site_services.h"
#include "driver/time_loop.h"
#include "driver/work_layout.h"
#include "flowsheet/eqn.h"
#include "flowsheet/jacobian_structure.h"
#include "flowsheet/loops.h"
#include "flowsheet/unit_couplings.h"
#include "integrators/tolerance_pair.h"
#include "linalg/sparse_newton.h"
#include "models/aox/aox_properties.h"
#include "models/sludge_energy/ambient_data.h"
#include "velda32v5.h"

namespace velda::engine {

namespace {

// The one place where the engine keeps anything between calls: the run of the calling
// thread. Each thread's runs are its own.
thread_local std::unique_ptr<DriverState> t_run;

// A caller that steps several runs on one thread in turn names each by a key of its
// own (SelectRun): the runs it is not stepping wait here, each as its last call left
// it, so that no run goes on with what another run's calls left in the work arrays or
// the units' memory. Key 0 is the run of callers that name none.
thread_local int64_t t_runKey = 0;
thread_local std::map<int64_t, std::unique_ptr<DriverState>> t_setAside;

}  // namespace

DriverState* current_run() { return t_run.get(); }

namespace {
thread_local double t_memoryLimit = 0.0;
}  // namespace

void limit_work_memory(double bytes) { t_memoryLimit = bytes > 0.0 ? bytes : 0.0; }

StepCounts run_step_counts() { return t_run ? t_run->counts : StepCounts{}; }

namespace {

constexpr int32_t kStatusRelease = 0;
constexpr int32_t kStatusInputError = 3;
constexpr int32_t kStatusNoProgress = 5;
constexpr int32_t kUnrecognisedMethod = -1;
constexpr double kDefaultRelativeTolerance = 0.001;
constexpr double kDefaultAbsoluteTolerance = 0.01;
constexpr double kDefaultMinStep = 1.0 / 3600000.0;  // one millisecond, in hours
constexpr double kDefaultMaxStep = 0.25;
constexpr double kIndustrialCompoundsOn = 1.0;

// The works' column groups, formed at the start call and again when a call comes with
// another process table (the stream numbers of the units are in it) or other parameters
// (the inner structure of a unit is read from them), or other operations where a unit
// names in them the units it reads. Values are compared bit for bit:
// a value that is not a number compares as changed, which only forms the groups again.
void refresh_column_groups(const FlowsheetBlock& fb, DriverState& d) {
  const size_t fields = static_cast<size_t>(kProcessFields) * static_cast<size_t>(fb.nProcesses);
  const size_t parameters = fb.parameters ? static_cast<size_t>(std::max(fb.nParameters, 0)) : 0;
  const bool sameTable =
      d.groupedProcessTable.size() == fields &&
      std::equal(d.groupedProcessTable.begin(), d.groupedProcessTable.end(), fb.processTable);
  const bool sameParameters =
      d.groupedParameters.size() == parameters &&
      (parameters == 0 ||
       std::memcmp(d.groupedParameters.data(), fb.parameters, parameters * sizeof(double)) == 0);
  // A unit that names the units it reads in its operations: they are compared too.
  bool readsOperations = false;
  for (int32_t k = 1; k <= fb.nProcesses && !readsOperations; ++k)
    readsOperations = couplings_read_operations(fb.process(k).model_code());
  const size_t operations =
      readsOperations && fb.operations ? static_cast<size_t>(std::max(fb.nOperations, 0)) : 0;
  const bool sameOperations =
      d.groupedOperations.size() == operations &&
      (operations == 0 ||
       std::memcmp(d.groupedOperations.data(), fb.operations, operations * sizeof(double)) == 0);
  if (sameTable && sameParameters && sameOperations) return;
  d.groupedProcessTable.assign(fb.processTable, fb.processTable + fields);
  d.groupedParameters.assign(fb.parameters, fb.parameters + parameters);
  d.groupedOperations.assign(fb.operations, fb.operations + operations);
  d.jacobianGroups = flowsheet_column_groups(fb);
  d.stateTolerances.read(fb);
  d.handedOperations.read_clocks(fb);
}

// A work array larger than this is refused outright: no machine would hold it.
constexpr int64_t kMaxWorkElements = int64_t{1} << 40;

// The bytes the last start call of this thread sized its run's work arrays at, whether
// it could allocate them or not.
thread_local double t_workBytes = 0.0;

// The machine's memory in bytes (0: not known). Work arrays larger than it are refused
// before anything is allocated: zeroing them would only push the process out of memory
// where the allocation itself does not fail.
double physical_memory_bytes() {
  const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
  const double machine =
      pages > 0 && size > 0 ? static_cast<double>(pages) * static_cast<double>(size) : 0.0;
  if (t_memoryLimit > 0.0 && (machine <= 0.0 || t_memoryLimit < machine)) return t_memoryLimit;
  return machine;
}

// Sizes and allocates the work arrays of the run's method, filled with zeros.
bool allocate(DriverState& d, int32_t method, int32_t n, int32_t m, int32_t s,
              const HalfBandwidths& band, const ColumnGroups& groups) {
  const int64_t reach = SparseNewton::reach_entries_served(groups);
  d.layout = work_layout(method, n, m, s, &band, reach);
  // A method that holds its matrices keeps their sparse factors too: the fill of the
  // structure's reach, estimated only for such a method (it orders the reach once).
  if (d.layout.heldEntries > 0) {
    d.layout =
        work_layout(method, n, m, s, &band, reach, SparseNewton::factor_entries_estimate(groups));
  }
  // Held matrices count with their values and row indices, and so do their factors.
  const auto entries = [](int64_t count, size_t value) {
    return static_cast<double>(std::max<int64_t>(count, 0)) *
           static_cast<double>(value + sizeof(int32_t));
  };
  t_workBytes = static_cast<double>(std::max<int64_t>(d.layout.realCount, 0)) * sizeof(double) +
                static_cast<double>(std::max<int64_t>(d.layout.integerCount, 0)) * sizeof(int32_t) +
                entries(d.layout.heldEntries, sizeof(double)) +
                entries(d.layout.realFactorEntries, sizeof(double)) +
                entries(d.layout.complexFactorEntries, 2 * sizeof(double));
  if (d.layout.realCount > kMaxWorkElements || d.layout.integerCount > kMaxWorkElements)
    return false;
  if (const double memory = physical_memory_bytes(); memory > 0.0 && t_workBytes > memory)
    return false;
  try {
    d.realWork.assign(static_cast<size_t>(std::max<int64_t>(d.layout.realCount, 0)), 0.0);
    d.integerWork.assign(static_cast<size_t>(std::max<int64_t>(d.layout.integerCount, 0)), 0);
    // At least one element, as every array the caller hands over has.
    d.startDerivatives.assign(static_cast<size_t>(std::max(n, 1)), 0.0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  d.nStates = n;
  d.nOutputs = m;
  d.nStreams = s;
  return true;
}

// The first step: the mean derivative against the relative tolerance, kept between the
// smallest and the largest step.
double initial_step(const double* dY, int32_t n, const double* RC, int32_t method, double tStart,
                    double tEnd) {
  // A method may start with the whole interval; a call of zero length has none to give.
  const MethodDescriptor* row = find_method(method);
  if (row && row->firstStepIsInterval && tEnd != tStart) return std::fabs(tEnd - tStart);
  const auto R = one_based(RC);
  const double rtol = R(VELDA_RC_RELTOL);
  const double hmin = R(VELDA_RC_MIN_STEP);
  const double hmax = R(VELDA_RC_MAX_STEP);
  double sum = 0.0;
  for (int32_t i = 0; i < n; ++i) sum += std::fabs(dY[i]);
  const double mean = sum / std::max(n, 1);
  double g = 1.0 / hmax;
  if (rtol == 0.0) {
    // Only an absolute tolerance: the formula's limit without its division by zero,
    // the smallest step when anything moves and the largest when nothing does.
    if (mean > 0.0) return hmin;
  } else {
    const double r = 10.0 * std::sqrt(mean / rtol);
    if (r > g) g = r;  // a value that is not a number leaves 1 / hmax
  }
  return std::max(hmin, 1.0 / g);
}

// The tolerances and step bounds that a start call would work with, after the defaults.
struct StepControls {
  double rtol, atol, hmin, hmax;
};

StepControls with_defaults(const double* RC) {
  const auto R = one_based(RC);
  StepControls c{R(VELDA_RC_RELTOL), R(VELDA_RC_ABSTOL), R(VELDA_RC_MIN_STEP),
                 R(VELDA_RC_MAX_STEP)};
  if (c.rtol <= 0.0 && c.atol <= 0.0) {
    c.rtol = kDefaultRelativeTolerance;
    c.atol = kDefaultAbsoluteTolerance;
  }
  if (c.hmin <= 0.0) c.hmin = kDefaultMinStep;
  if (c.hmax <= 0.0) c.hmax = kDefaultMaxStep;
  return c;
}

// A step that no longer changes the time at either end of the call would leave every
// integrator without progress: some would repeat it for ever.
bool moves(double t, double step) { return t + step != t; }

// Times of the call: both finite, and the largest step of the run moves each of them.
bool times_usable(double t0, double t1, double hmax) {
  return std::isfinite(t0) && std::isfinite(t1) && moves(t0, hmax) && moves(t1, hmax);
}

// The controls of a start call: every one finite, no tolerance below zero (a negative
// tolerance asks for an accuracy that no step can meet), a smallest step no larger than
// the largest, and a largest step that moves the call's times.
// Each refusal says which setting it refused in the run's messages.
bool start_controls_usable(const double* RC, double t0, double t1) {
  const auto R = one_based(RC);
  const auto refused = [](const std::string& why) {
    add_diagnostic("Refused: " + why);
    return false;
  };
  static constexpr const char* kNames[] = {"the relative tolerance", "the absolute tolerance",
                                           "the initial step",       "the minimum step",
                                           "the maximum step",       "the last step"};
  for (int k = VELDA_RC_RELTOL; k <= VELDA_RC_LAST_STEP; ++k) {
    if (!std::isfinite(R(k)))
      return refused(std::string(kNames[k - VELDA_RC_RELTOL]) + " (RealControl element " +
                     std::to_string(k) + ") is not a finite number");
  }
  if (R(VELDA_RC_RELTOL) < 0.0 || R(VELDA_RC_ABSTOL) < 0.0)
    return refused("a tolerance is below 0");
  // A pure absolute tolerance at rounding level: one rule for every method.
  if (R(VELDA_RC_RELTOL) == 0.0 && R(VELDA_RC_ABSTOL) > 0.0 &&
      !pure_absolute_usable(R(VELDA_RC_ABSTOL)))
    return refused("the relative tolerance is 0 and the absolute one too small to serve alone");
  const StepControls c = with_defaults(RC);
  if (!(c.hmin <= c.hmax)) return refused("the minimum step is above the maximum step");
  if (!times_usable(t0, t1, c.hmax))
    return refused("the call's times cannot be reached with the largest step allowed");
  return true;
}

void apply_defaults(double* RC) {
  // Neither tolerance given: both take their defaults, so that the integrators that need
  // a positive absolute tolerance accept the run as the others do.
  const StepControls c = with_defaults(RC);
  const auto R = one_based(RC);
  R(VELDA_RC_RELTOL) = c.rtol;
  R(VELDA_RC_ABSTOL) = c.atol;
  R(VELDA_RC_MIN_STEP) = c.hmin;
  R(VELDA_RC_MAX_STEP) = c.hmax;
}

void load_compound_properties(const double* RC) {
  AOX_INIT();
  const auto R = one_based(RC);
  if (R(VELDA_RC_INDUSTRIAL_SWITCH) == kIndustrialCompoundsOn) {
    AOX_UPDATE(R.at(VELDA_RC_MOLECULAR_WEIGHT), R.at(VELDA_RC_BOILING_POINT),
               R.at(VELDA_RC_MOLAR_VOLUME), R.at(VELDA_RC_HENRY_CONSTANT),
               R.at(VELDA_RC_DIFFUSIVITY), R.at(VELDA_RC_OCTANOL_WATER), R.at(VELDA_RC_INHIBITION),
               R.at(VELDA_RC_RATE_A), R.at(VELDA_RC_RATE_B), R.at(VELDA_RC_RATE_C));
  }
}

void call_engine(double* tStart, double* tEnd, int32_t* nProcesses, int32_t* nStreams,
                 int32_t* nFeeds, int32_t* nStates, int32_t* nOutputs, int32_t* nParameters,
                 int32_t* nOperations, int32_t* nInfluentData, int32_t* CalculationOrder,
                 int32_t* ProcessTable, int32_t* FeedTable, double* InfluentData,
                 double* ParameterArray, double* OperationArray, double* StreamTable,
                 double* StateVector, double* OutputArray, int32_t* IntegerControl,
                 double* RealControl) {
  int32_t& method = IntegerControl[VELDA_IC_METHOD - 1];
  int32_t& status = IntegerControl[VELDA_IC_STATUS - 1];

  if (status == kStatusRelease) {
    t_run.reset();
    clear_run_diagnostics();
    CLOSEAMBIENTDATA();
    return;
  }

  EngineCall call;
  FlowsheetBlock& fb = call.fb;
  fb.nProcesses = *nProcesses;
  fb.nStreams = *nStreams;
  fb.nFeeds = *nFeeds;
  fb.nStates = *nStates;
  fb.nOutputs = *nOutputs;
  fb.nParameters = *nParameters;
  fb.nOperations = *nOperations;
  fb.nInfluentData = *nInfluentData;
  fb.calculationOrder = CalculationOrder;
  fb.processTable = ProcessTable;
  fb.feedTable = FeedTable;
  fb.influentData = InfluentData;
  fb.parameters = ParameterArray;
  fb.operations = OperationArray;
  fb.streams = StreamTable;
  fb.outputs = OutputArray;
  fb.integerControl = IntegerControl;
  fb.realControl = RealControl;
  fb.callStart = *tStart;
  fb.callEnd = *tEnd;
  call.stateVector = StateVector;
  fb.callStates = StateVector;
  call.integerControl = IntegerControl;
  call.realControl = RealControl;

  const bool startCall = status == 1 || status == -1;
  failed_states().clear();
  note_stop_cause(VELDA_STOP_UNKNOWN);
  // A run's diagnostics begin with its start call, whose checks may already write some.
  if (startCall) clear_run_diagnostics();
  const int64_t fatalBefore = run_diagnostics().fatal;
  if (!StateVector || !arrays_consistent(fb, startCall)) {
    if (!StateVector) add_diagnostic("Refused: the StateVector is missing (a null pointer)");
    status = kStatusInputError;
    return;
  }
  // The engine integrates forward only: a call whose end is before its start has
  // nothing it could reach, and answering it with a success would hand back the start
  // states as if they were the end's. A call of zero length is an evaluation.
  if (fb.callEnd < fb.callStart) {
    status = kStatusInputError;
    return;
  }
  if (startCall) {
    if (!start_controls_usable(RealControl, fb.callStart, fb.callEnd)) {
      status = kStatusInputError;
      return;
    }
  } else {
    // A run continues only with the work arrays and sizes of its start call, and with
    // times that its largest step can move.
    const DriverState* d = t_run.get();
    if (!d || d->layout.method != method || d->nStates != fb.nStates ||
        d->nOutputs != fb.nOutputs || d->nStreams != fb.nStreams ||
        !times_usable(fb.callStart, fb.callEnd, d->maxStep)) {
      status = kStatusInputError;
      return;
    }
  }

  const double t0 = fb.callStart;
  const double t1 = fb.callEnd;

  if (startCall) {
    if (fb.nProcesses >= 1 && fb.process(1).model_code() == kAmbientModel) {
      INITIALISEAMBIENTDATA(ProcessTable, ParameterArray);
    }
    load_compound_properties(RealControl);
    // A new run: what the last one left is freed first, all but the site's electricity
    // tables, which only a release call frees (a start call after time 0 loads none).
    ElectricityDemand electricity = t_run ? std::move(t_run->electricity) : ElectricityDemand{};
    t_run.reset();
    auto run = std::make_unique<DriverState>();
    run->electricity = std::move(electricity);
    // A banded method's band holds every coupling of the works at its start; a later call
    // that rewires the works keeps the band its work area was laid out for.
    // A method that holds its matrices compressed lays out no whole matrix where the
    // works' structure serves the sparse factorisation. Both come from one reading of it.
    const ColumnGroups structure = flowsheet_column_structure(fb);
    if (!allocate(*run, method, fb.nStates, fb.nOutputs, fb.nStreams,
                  flowsheet_bandwidths(structure, fb.nStates), saving_column_groups(structure))) {
      status = kStatusInputError;
      return;
    }
    DriverState& d = *run;
    apply_defaults(RealControl);
    d.startSign = status < 0 ? -1 : 1;
    d.maxStep = RealControl[VELDA_RC_MAX_STEP - 1];
    fb.previousFlows = d.realWork.data() + (d.layout.previousFlows - 1);
    fb.memory = &d.unitMemory;
    fb.records = &d.records;
    fb.electricity = &d.electricity;
    fb.segment = &d.segment;
    set_up_site_demand(t0, fb, d.electricity);
    EQN(t0, fb, StateVector, d.startDerivatives.data());
    const double h =
        initial_step(d.startDerivatives.data(), fb.nStates, RealControl, method, t0, t1);
    // A given initial step is held to at least the smallest step, as the estimate is.
    double& initialStep = RealControl[VELDA_RC_INITIAL_STEP - 1];
    const double smallest = RealControl[VELDA_RC_MIN_STEP - 1];
    initialStep = initialStep > 0.0 ? std::min(std::max(initialStep, smallest), h) : h;
    for (int k = VELDA_RC_RELTOL; k <= VELDA_RC_LAST_STEP; ++k)
      d.controls[k - 1] = RealControl[k - 1];
    t_run = std::move(run);
  }
  DriverState& d = *t_run;
  // A call made again from the start of the last successful one (see CallMadeAgain).
  if (!startCall && d.lastSuccess.matches(t0, StateVector, fb.nStates))
    d.lastSuccess.run.restore(d);
  if (!startCall) d.callStartStates.assign(StateVector, StateVector + std::max(fb.nStates, 0));

  // The works as the integrators see it, with the previous-flow area of the method and
  // the run's memory of its units.
  fb.previousFlows = d.realWork.data() + (d.layout.previousFlows - 1);
  fb.memory = &d.unitMemory;
  fb.records = &d.records;
  fb.electricity = &d.electricity;
  fb.segment = &d.segment;
  if (!startCall) set_up_site_demand(t0, fb, d.electricity);
  make_pass_on_plan(fb, d.passOnPlan);
  fb.passOnPlan = &d.passOnPlan;
  refresh_column_groups(fb, d);
  d.handedOperations.take(fb);
  // A failed call leaves the run as it found it (see RunCheckpoint).
  if (!startCall) d.checkpoint.save(d);
  // A caller that changed the works between calls (a value handed in by a coupled
  // program) says so: the change is one as an event makes, and the integrators restart
  // from the states given rather than go on with steps, histories and iteration
  // matrices of the works before it. The engine compares no more than the operations
  // for the methods that carry a history from call to call (driver/handed_operations.h),
  // those that units name as their clocks apart: some values that units are given change
  // at every call without changing the works (a digester's hours since its cleaning).
  if (!startCall && IntegerControl[VELDA_IC_RESTART - 1] != 0) d.restartPending = true;
  ++d.calls;
  FlowsheetSystem works(fb, &d.counts, d.jacobianGroups.n > 0 ? &d.jacobianGroups : nullptr,
                        d.stateTolerances.nonnegative());
  call.system = &works;
  if (startCall) start_method(t0, call, d);

  // A run without an integrator integrates nothing: a continuing call of it is never a
  // success, whatever status word it comes with.
  if (!d.layout.known || !integrator_available(method)) {
    method = kUnrecognisedMethod;
    if (!startCall) status = kStatusInputError;
  }

  double T = t0;
  run_time_loop(T, t1, call, d);
  *tStart = T;
  // A state that its unit names as never below 0 is handed back, and its outlets made,
  // at 0 where the method leaves it a rounding below (as the methods that go on from
  // their last segment remember it: driver/segment_end.h).
  d.stateTolerances.lift_roundings(StateVector, fb.nStates, d.controls[VELDA_RC_RELTOL - 1],
                                   d.controls[VELDA_RC_ABSTOL - 1]);
  // Where a failed integration stopped, before the streams are made again from its states.
  if (status == VELDA_STATUS_TOLERANCE || status == kStatusNoProgress)
    failed_states() = weigh_failed_states(T, call, d.controls[VELDA_RC_RELTOL - 1],
                                          d.controls[VELDA_RC_ABSTOL - 1]);

  LOOPS(t1, fb, StateVector);
  write_unsatisfied_demand(fb, d.electricity);
  if ((status == 2 || status == -2) && !results_usable(call)) {
    status = kStatusNoProgress;
    note_stop_cause(VELDA_STOP_NOT_FINITE);
  }
  // A fatal message ends nothing, but the call that wrote it is not a success.
  if ((status == 2 || status == -2) && run_diagnostics().fatal > fatalBefore)
    status = kStatusInputError;
  if (!startCall && status != 2 && status != -2) d.checkpoint.restore(d);
  if (!startCall && (status == 2 || status == -2)) {
    // The buffers of the call before are reused by the next call's checkpoint.
    std::swap(d.lastSuccess.run, d.checkpoint);
    std::swap(d.lastSuccess.states, d.callStartStates);
    d.lastSuccess.from = t0;
    d.lastSuccess.to = t1;
    d.lastSuccess.held = true;
  }
}

}  // namespace
}  // namespace velda::engine

extern "C" VELDA_API void WorkAreaSize(double* bytes) {
  if (bytes) *bytes = velda::engine::t_workBytes;
}

extern "C" VELDA_API void SelectRun(const int64_t* key) {
  using namespace velda::engine;
  if (!key || *key == t_runKey) return;
  if (t_run) t_setAside[t_runKey] = std::move(t_run);
  t_runKey = *key;
  if (const auto kept = t_setAside.find(t_runKey); kept != t_setAside.end()) {
    t_run = std::move(kept->second);
    t_setAside.erase(kept);
  }
}

extern "C" VELDA_API void DropRun(const int64_t* key) {
  using namespace velda::engine;
  if (!key) return;
  if (*key == t_runKey) t_run.reset();
  else t_setAside.erase(*key);
}

extern "C" VELDA_API void K5404(double* tStart, double* tEnd, int32_t* nProcesses,
                                int32_t* nStreams, int32_t* nFeeds, int32_t* nStates,
                                int32_t* nOutputs, int32_t* nParameters, int32_t* nOperations,
                                int32_t* nInfluentData, int32_t* CalculationOrder,
                                int32_t* ProcessTable, int32_t* FeedTable, double* InfluentData,
                                double* ParameterArray, double* OperationArray, double* StreamTable,
                                double* StateVector, double* OutputArray, int32_t* IntegerControl,
                                double* RealControl) {
  if (!tStart || !tEnd || !nProcesses || !nStreams || !nFeeds || !nStates || !nOutputs ||
      !nParameters || !nOperations || !nInfluentData || !IntegerControl) {
    return;  // nowhere to report: the status word itself is missing
  }
  if (!RealControl) {
    IntegerControl[VELDA_IC_STATUS - 1] = velda::engine::kStatusInputError;
    return;
  }
  try {
    velda::engine::call_engine(
        tStart, tEnd, nProcesses, nStreams, nFeeds, nStates, nOutputs, nParameters, nOperations,
        nInfluentData, CalculationOrder, ProcessTable, FeedTable, InfluentData, ParameterArray,
        OperationArray, StreamTable, StateVector, OutputArray, IntegerControl, RealControl);
  } catch (...) {
    // Nothing may unwind into the caller; the run reports a storage or input error.
    IntegerControl[VELDA_IC_STATUS - 1] = velda::engine::kStatusInputError;
  }
}
