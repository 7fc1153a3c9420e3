#pragma once
// What each unit of a works passes on (PassOn) narrowed to the elements that its inlets
// can carry in this call, and whether the output pass must settle the values passed on
// around a recycle: both read once from the works' tables and the call's feeds, so that
// no evaluation walks elements that are 0 in every stream that reaches a unit, or looks
// for recycles again.

#include <cstdint>
#include <vector>

#include "common/engine_arrays.h"
#include "common/model_descriptor.h"

namespace velda::engine {

// A stream that a unit reads and that it or a unit after it in the order writes: a
// loop of the works (a return sludge, an internal recycle). The output pass of every
// evaluation repeats until it stops changing, so that every unit reads it as the states
// of that evaluation give it, not as an earlier one left it.
struct LoopStream {
  int32_t stream = 0;
};

// The loops of the works in `fb`, in stream order.
void find_loop_streams(const FlowsheetBlock& fb, std::vector<LoopStream>& loops);

struct PassOnPlan {
  struct Unit {
    const ModelDescriptor* descriptor = nullptr;  // null: the code has none
    // The descriptor's ranges, less the elements that no inlet of the unit can carry.
    std::vector<PassOn::Range> ranges;
  };
  std::vector<Unit> units;  // by unit number, from 1 at [0]
  // A unit that passes values on reads an inlet that it or a unit after it in the order
  // writes: the output pass settles what is passed on around that loop.
  bool backward = false;
  // Those units, by unit number in the order: where none of them, passing on again,
  // changes what it passed on in the last pass, no unit after them would either, and
  // the sweeps have nothing to settle.
  std::vector<int32_t> readers;
  // Every stream read before it is written; none in a works without loops, whose single
  // output pass then does nothing more.
  std::vector<LoopStream> loops;
  // Their records as the call found them (kStreamLength values each, in the order of
  // `loops`): every evaluation of the call starts its loops from these, so that what it
  // gives is a function of its states alone, bit for bit whatever was evaluated before.
  std::vector<double> loopStart;
  // The first output pass after the plan is made passes on every element of the
  // descriptors: an element that no inlet carries is 0 in every outlet from then on,
  // whatever the streams held before (a start value, an earlier call's feed).
  bool fresh = true;
};

// The plan of the works in `fb` for the feeds of its current call.
void make_pass_on_plan(const FlowsheetBlock& fb, PassOnPlan& plan);

}  // namespace velda::engine
