#pragma once
// The integration methods, one row each in one table: the work layout of the method,
// the memory its integrator keeps in the run, what a start puts in place, the call of
// one segment and how its outcome becomes the status word, what follows an event that
// changed the works, and what a segment with nothing to integrate reports. The driver
// reads the table and knows no method by its number. Each family of methods keeps its
// rows in a file of its own (driver/method_rows.h names them); methods.cpp gathers them.

#include <cstdint>
#include <string>

#include "driver/driver_state.h"
#include "driver/time_loop.h"
#include "driver/work_layout.h"

namespace velda::engine {

// What a row's routines work with in one call.
struct MethodCall {
  DriverState& run;
  EngineCall& call;
};

// The status a segment with nothing to integrate reports at a start call (1 or -1):
// the start's own sign, or -2 whatever the sign.
enum class SkipStatus { kKeepSign, kMinusTwo };

struct MethodDescriptor {
  int32_t code;
  const char* name;
  void (*layout)(WorkLayoutBuilder& b, int64_t n, int64_t m, int64_t s);
  // The rest is null for a method that has a layout but no integrator yet.
  // A fresh memory for a run (null: the integrator keeps nothing between calls).
  std::unique_ptr<MethodMemory> (*memory)();
  // After the start call's derivative evaluation, and after every restart: puts the
  // start into the method's own work vectors and memory (null: nothing to do).
  void (*prepare)(double T, MethodCall& c);
  // One segment from T to tStop (tStop > T), T advanced in place; the integrator's own
  // result code, which `outcome` turns into the status word.
  int32_t (*segment)(double& T, double tStop, MethodCall& c);
  int32_t (*outcome)(int32_t result, const DriverState& run);
  // After an event pass that changed the states, parameters, operations or outputs.
  void (*restart)(double T, MethodCall& c);
  SkipStatus skip;
  // The first step is the whole call rather than the driver's estimate.
  bool firstStepIsInterval;
};

// The row of a method value from 0 to 35, null for any other.
const MethodDescriptor* find_method(int32_t code);

// Four stiff methods that a message may point a user to ("9, 13, 21 or 33"), the method
// `code` left out: advice to take the method that just failed would send the user round
// in a circle.
std::string other_stiff_methods(int32_t code);

// A segment that its method's own limit for one call ended before the call's work budget
// was spent says so: which method, the limit ("18000 evaluations"), where it stopped,
// and what may serve.
void report_own_limit(int32_t code, const char* method, const char* limit, double from,
                      double reached, double to);

// A segment or call that ends in failure for a reason the driver finds itself (a state or
// a result that is not a number) says so, naming the run's method: what stopped it, where,
// and where to look.
void report_state_not_a_number(const DriverState& run, double T);
void report_results_not_numbers(const DriverState& run, double T, double from, double to);

// Whether an integrator is built for the method; a method in 0 to 35 without one is
// answered like a method that names none.
bool integrator_available(int32_t code);

// At a start call, after the derivative evaluation: the run's memory for its method and
// the start put in place.
void start_method(double T, EngineCall& call, DriverState& run);

// From T to tStop (tStop > T); T advanced in place, the status word set.
void integrate_segment(double& T, double tStop, EngineCall& call, DriverState& run);

// After an event pass that changed the works: the method's restart rule.
void restart_after_event(double T, EngineCall& call, DriverState& run);

// A segment with nothing to integrate. A start status (1 or -1) becomes the success
// the method reports for its sign, so a run never restarts itself on the next call.
void skip_segment(EngineCall& call, DriverState& run);

}  // namespace velda::engine
