#pragma once
// One case of the sweep of every built integrator over stiffness, tolerances and step
// limits: a small linear works whose exact solution is known (two states decaying at the
// stiffness, one at 0.5 per hour), run through the engine call for two calls of half an
// hour. For each case: how it ended, how far from the exact solution, the largest share
// of the step budget that one call used, and its wall time.

#include <cstdint>
#include <string>
#include <vector>

struct SweepMethod {
  int32_t code;
  std::string name;
  bool fixedStep;  // no error control: the step is the largest step given
  // Tolerances of the method's own that the run's do not reach (0: the run's).
  double ownRtol = 0.0, ownAtol = 0.0;
};

// Every method that has an integrator built, in code order.
std::vector<SweepMethod> built_methods();

struct SweepCase {
  double stiffness;  // per hour
  double rtol;
  double atol;
  bool stepLimits;        // a smallest and a largest step given, or the defaults
  double callSpan = 0.5;  // hours, of each call
  int calls = 2;
  // The step limits given with stepLimits.
  double minStep = 1e-6, maxStep = 0.05;
  // Each call's stop is its span before its start instead of after it.
  bool backwards = false;
  // The controls are ones the engine must refuse (3): any other outcome of the first
  // call is a false answer.
  bool refused = false;
  // From the time unusableFrom on, the first fast state's rate is one that no method can
  // use: not a number (unusableKind 0), +infinity (1) or -infinity (-1). The call that
  // meets it must end with a failure (4 or 5), every call before it with a success;
  // anything else is a false answer.
  bool unusableRate = false;
  double unusableKind = 0.0, unusableFrom = 0.0;
  // A works of realistic size: the fast states are a chain of this many states
  // at the stiffness, from (1, 0, ..., 0), beside the slow unit (0: the two
  // fast states).
  int32_t chainStates = 0;
};

// Controls the engine must refuse, each with its name: stops before starts, negative
// tolerances, controls that are not finite, a smallest step above the largest.
struct HostileControls {
  std::string name;
  SweepCase c;
};
std::vector<HostileControls> refused_controls(double callSpan);

// Rates that no method can use (not a number, +infinity, -infinity), each from the
// start of the run and from the middle of its second call, on the works at a modest
// stiffness with ordinary tolerances.
std::vector<HostileControls> unusable_rates(double callSpan);

struct SweepOutcome {
  int32_t status = 0;                  // of the last call made (a failed call ends the case)
  bool succeeded = false;              // every call
  double error = 0.0;                  // largest |y - exact| / y0 after the last successful call
  double allowed = 0.0;                // the error that still counts as a success near the solution
  int64_t largestCallAttempts = 0;     // accepted and rejected steps of one call
  int64_t largestCallEvaluations = 0;  // evaluations of the works in one call
  int64_t largestCallJacobians = 0;    // Jacobians formed in one call (the implicit methods)
  // The work that the busiest budget of the calls used, its limit, and the
  // largest single spend against it (integrators/step_budget.h): a call that
  // keeps to its budget ends at the first spend past the limit, so callWork -
  // lastSpend <= callBudget.
  int64_t callWork = 0, callBudget = 0, lastSpend = 0;
  double seconds = 0.0;         // wall time of the case
  double longestCall = 0.0;     // wall time of its longest call
  double longestCallCpu = 0.0;  // processor time of its longest call (this thread's)
  // The case answered something it may not: a success far from the exact solution
  // (for a method with error control), a success or a failure other than 3 for
  // controls that must be refused, or a status that is no outcome at all.
  bool falseAnswer = false;
  // The engine's messages of the run (EngineMessages) after its last call.
  std::string messages;
  // What ended the last call's integration (StopCause), a VELDA_STOP_ value.
  int32_t stopCause = 0;
};

SweepOutcome run_sweep_case(const SweepMethod& m, const SweepCase& c);

// A sound call of a small stiff works that must complete: Van der Pol's
// oscillator with eps = 1e-6 from (2, -0.66) to t = 2 in calls of `callSpan`
// hours at rtol = atol = 1e-7, against its reference values at t = 2.
// `evaluations` is the most that one call took.
SweepOutcome run_van_der_pol(const SweepMethod& m, double callSpan, int64_t* evaluations = nullptr);

// The case's name, for messages and benchmark labels.
std::string describe(const SweepMethod& m, const SweepCase& c);
