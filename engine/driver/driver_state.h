#pragma once
// A run: what the driver keeps from call to call between a start call and the next
// start or release call. The work arrays with the layout of the run's method, the step
// controls that the integrators work on, the scratch of the start call's derivative
// evaluation, the integrator's own memory and the time loop's. A start call makes a new
// run and a release call frees it, so nothing of one run reaches another.

#include <cstdint>
#include <memory>
#include <vector>

#include "common/evaluation_records.h"
#include "common/model_descriptor.h"
#include "common/segment_clock.h"
#include "common/unit_memory.h"
#include "driver/handed_operations.h"
#include "driver/state_tolerances.h"
#include "driver/work_layout.h"
#include "flowsheet/pass_on_plan.h"
#include "integrators/step_counts.h"
#include "linalg/column_groups.h"
#include "models/site_energy/electricity_demand.h"

namespace velda::engine {

struct MethodDescriptor;

// What a method's integrator keeps from call to call of a run, beside its work arrays.
struct MethodMemory {
  virtual ~MethodMemory() = default;
  // A copy of this memory; null where the integrator's memory cannot be copied.
  virtual std::unique_ptr<MethodMemory> copy() const { return nullptr; }
  // Takes the values of `other`, a copy of this same memory, in place (so that whatever
  // points into the run's work arrays points there still); false where it cannot.
  virtual bool take(const MethodMemory&) { return false; }
};

struct DriverState;

// What a continuing call found of the run, so that a call that fails leaves the run as
// it was before it: the work arrays, the integrator's and the units' memory and records,
// the step controls and the time loop's flags. A caller that hands the states of before the
// failed call in again continues the same integration, as if that call had not been
// made; one that hands in other states gets a restart from them, as ever.
struct RunCheckpoint {
  std::vector<double> realWork;
  std::vector<int32_t> integerWork;
  double controls[6] = {};
  double maxStep = 0.0;
  UnitMemory unitMemory;
  EvaluationRecords records;
  ElectricityDemand electricity;
  std::unique_ptr<MethodMemory> memory;
  bool memoryHeld = false;
  bool restartPending = false;
  SegmentWindow segment;
  bool landOnStops = false;

  void save(const DriverState& run);
  void restore(DriverState& run) const;
};

// The run as the last successful call found it, with the time and the states that call was
// handed. A caller that makes that call again, from its start and on its states, gets the
// run as it was then: the interval it cut in two at a results time, whose second part
// failed, is made again from the interval's start, and the units' memory (a controller's
// integral, a clock) and the integrator's must be those of the start, not of the cut.
struct CallMadeAgain {
  RunCheckpoint run;
  std::vector<double> states;
  double from = 0.0, to = 0.0;
  bool held = false;

  // Whether a call from `t0` on `given` makes the last successful call again: a call that
  // goes back to where that one started (no call of zero length), on the very same states.
  bool matches(double t0, const double* given, int32_t n) const;
};

// The run as an integration of the time loop found it, put back where the integration
// crossed a unit's band whole (driver/located_switches.h): what an evaluation writes (the
// states, outputs and streams, and the parameters and operations a controller may set),
// the status word and the last step reported, and the run's own memory. And the states
// where such an integration ended, which bound the next cut from above.
struct PieceStart {
  std::vector<double> states, outputs, streams, parameters, operations;
  int32_t status = 0;
  double lastStep = 0.0;
  int64_t derivativeCall = -1;
  RunCheckpoint run;
  std::vector<double> crossedStates;
  double crossedAt = 0.0;
  // The rates at the start, and the outputs of the evaluation that gave them.
  std::vector<double> rates, trialOutputs;
  // For each band that watches two flows crossing (StateBand::crossInflow), in the order
  // of the bands: the inflow less the outflow and its level at the start, and the width of
  // the rounding above their crossing (StateBand::crossShare of the inflow); for one that
  // watches a corner in what a unit carries (StateBand::crossing), its measure and width.
  std::vector<double> crossings;
};

struct DriverState {
  std::vector<double> realWork;
  std::vector<int32_t> integerWork;
  WorkLayout layout;
  // The run's row of the method table; null for a method value that names none.
  const MethodDescriptor* method = nullptr;
  // The sizes of the start call; a continuing call must come with the same.
  int32_t nStates = 0;
  int32_t nOutputs = 0;
  int32_t nStreams = 0;
  // RealControl elements 1 to 6 as the start call left them. The integrators work on
  // this copy, so the caller's tolerances and step limits are never rewritten by them.
  double controls[6] = {};
  // The derivatives of the start call's evaluation; they start the integrators whose
  // first work vector holds the derivative at the start of the run.
  std::vector<double> startDerivatives;
  // The sign of the start call's status word: the success that methods which report it
  // with the run's sign give in every later call.
  int32_t startSign = -1;
  // The largest step of the start call, as the continuing calls' times are checked
  // against it (some integrators replace their copy above by a length of their own).
  double maxStep = 0.0;
  // What the model routines remember of each unit; fresh at every start call.
  UnitMemory unitMemory;
  // What each unit's last evaluation left for the time loop to read; fresh at every start
  // call, and kept and put back with the units' memory (RunCheckpoint).
  EvaluationRecords records;
  // What each unit passes on, made afresh for the feeds of every call.
  PassOnPlan passOnPlan;
  // The site electricity balance: its power-user list, calendar and tariffs are loaded
  // by calls that start at time 0 or earlier, its base-load line at every call.
  ElectricityDemand electricity;
  // The integrator's memory, made by the method's row at the start call.
  std::unique_ptr<MethodMemory> memory;
  StepCounts counts;
  // The column groups of the works' difference Jacobian, from the process and stream
  // tables of the start call, and the process table and parameters they came from: a
  // later call with another table (units rewired) or other parameters (a unit's inner
  // structure is read from its stage counts and stage numbers) has them formed afresh.
  ColumnGroups jacobianGroups;
  std::vector<int32_t> groupedProcessTable;
  std::vector<double> groupedParameters;
  // The operations too, where a unit names the units it reads in them (else empty).
  std::vector<double> groupedOperations;
  // The tolerances of the states that units hold finer than the run's, read with the
  // column groups.
  StateTolerances stateTolerances;
  // The operations this call was handed, and the slots among them that units name as
  // their clocks, read with the column groups.
  HandedOperations handedOperations;

  // The time loop's copies of RealControl elements 7 and 8, refreshed at the top of
  // every segment, and what the event pass may change that an integrator's carried
  // derivative depends on, before and after the pass: the states, parameters,
  // operations and outputs.
  double bodVolatileSolids = 0.0;
  double bodBiomass = 0.0;
  std::vector<double> beforeEvents;
  std::vector<double> afterEvents;
  // The same as the last segment integrated left them, against which the parameters and
  // operations the next event pass sets are weighed.
  std::vector<double> integrated;
  // Events changed the states after the last segment the integrator took (a call that
  // ended on a skipped segment): the next segment, in this call or a later one, starts
  // afresh from them.
  bool restartPending = false;
  // The segment the integrator is on, which the units with a clock read (fb.segment).
  SegmentWindow segment;
  // A unit's switch lies ahead of the segment: every method lands on its stop.
  bool landOnStops = false;
  // The integration under way starts where the time loop ended the one before it, with a
  // state come to a band's edge (driver/located_switches.h): the law the states follow
  // changes there, and the methods that carry a history of their steps from one
  // integration to the next (DRIVER's MEBDF, DVODE, VODPK, STINT) start afresh from it.
  bool onBandEdge = false;
  // The works' bands in force and the run as the integration under way found it
  // (driver/located_switches.h).
  std::vector<StateBand> bands;
  PieceStart pieceStart;
  // The engine calls of the run so far, and the call in which the method last made
  // afresh a derivative it carries from step to step (method_rows::first_of_call): the
  // inputs a caller hands in (an influent's next record, an operation's next row) may
  // change between two calls without its saying so, and a derivative of the last call
  // is then the rate of inputs no longer in force.
  int64_t calls = 0;
  int64_t derivativeCall = -1;

  // The run as the current continuing call found it, and as the last successful one did.
  RunCheckpoint checkpoint;
  CallMadeAgain lastSuccess;
  std::vector<double> callStartStates;
};

// The run of the calling thread, or null when it has none (before its first start call,
// after a release call or a start call whose allocation failed).
DriverState* current_run();

// The memory the calling thread's work arrays may take at most, in bytes: that of the
// machine where `bytes` is 0 or less (as before any call), else the smaller of the two.
// Lets a test show what a start call refuses without a works the size of the machine.
void limit_work_memory(double bytes);

// The step counts of the calling thread's run (zero when it has none).
StepCounts run_step_counts();

}  // namespace velda::engine
