// A continuing call keeps what it found of the run, and a call that fails puts it back:
// a failed call is no part of the run, so that the caller can make it again (with a
// shorter step, say) from where the run stood.

#include <algorithm>
#include <cstring>
#include <exception>

#include "driver/driver_state.h"

namespace velda::engine {

namespace {

// Values into an array of the same length in place, so that what points into it (the
// integrators' views of their work arrays) points at the values put back.
template <class T>
void put_back(const std::vector<T>& from, std::vector<T>& to) {
  if (from.size() == to.size()) std::copy(from.begin(), from.end(), to.begin());
  else to = from;
}

}  // namespace

void RunCheckpoint::save(const DriverState& run) {
  realWork = run.realWork;
  integerWork = run.integerWork;
  std::memcpy(controls, run.controls, sizeof controls);
  maxStep = run.maxStep;
  unitMemory = run.unitMemory;
  records = run.records;
  electricity = run.electricity;
  memoryHeld = false;
  if (run.memory) {
    // The copy of the last call is reused: its arrays keep their room from call to call.
    // A memory that holds what cannot be copied (sparse factors) is not kept.
    try {
      memoryHeld = memory ? memory->take(*run.memory) : false;
      if (!memoryHeld) {
        memory = run.memory->copy();
        memoryHeld = memory != nullptr;
      }
    } catch (const std::exception&) {
      memory.reset();
      memoryHeld = false;
    }
  }
  restartPending = run.restartPending;
  segment = run.segment;
  landOnStops = run.landOnStops;
}

void RunCheckpoint::restore(DriverState& run) const {
  put_back(realWork, run.realWork);
  put_back(integerWork, run.integerWork);
  std::memcpy(run.controls, controls, sizeof controls);
  run.maxStep = maxStep;
  run.unitMemory = unitMemory;
  run.records = records;
  run.electricity = electricity;
  run.segment = segment;
  run.landOnStops = landOnStops;
  run.restartPending = restartPending;
  // An integrator whose memory could not be kept starts afresh from the states it is
  // given next: what it learnt in the failed call is not carried on.
  bool taken = false;
  try {
    taken = run.memory && memoryHeld && memory && run.memory->take(*memory);
  } catch (const std::exception&) {
    taken = false;
  }
  if (run.memory && !taken) run.restartPending = true;
}

bool CallMadeAgain::matches(double t0, const double* given, int32_t n) const {
  if (!held || !(to > from) || t0 != from || !given || n < 0 ||
      states.size() != static_cast<size_t>(n))
    return false;
  return n == 0 || std::memcmp(states.data(), given, sizeof(double) * static_cast<size_t>(n)) == 0;
}

}  // namespace velda::engine
