#pragma once
// One engine call's derivative evaluations of a works, as a method makes them: its streams
// and outputs, which each evaluation leaves for the next, and the call's pass-on plan,
// made as a call makes it, so that a test can evaluate the works at states of its own
// choosing, in any order, and compare what each evaluation gives bit for bit.

#include <cstdint>
#include <cstring>
#include <vector>

#include "common/engine_arrays.h"
#include "engine_fixture.h"
#include "flowsheet/eqn.h"
#include "flowsheet/pass_on_plan.h"

struct EvaluationCall {
  EngineCase& ec;
  std::vector<double> streams, outputs, previous;
  velda::engine::FlowsheetBlock fb;
  velda::engine::PassOnPlan plan;

  explicit EvaluationCall(EngineCase& w) : ec(w), streams(w.streams), outputs(w.outputs) {
    previous.assign(streams.size() / 93, 0.0);
    fb.nProcesses = ec.nProcesses();
    fb.nStreams = static_cast<int32_t>(streams.size() / 93);
    fb.nFeeds = static_cast<int32_t>(ec.feeds.size() / 3);
    fb.nStates = static_cast<int32_t>(ec.states.size());
    fb.nOutputs = static_cast<int32_t>(outputs.size());
    fb.nParameters = static_cast<int32_t>(ec.parameters.size());
    fb.nOperations = static_cast<int32_t>(ec.operations.size());
    fb.nInfluentData = static_cast<int32_t>(ec.influent.size());
    fb.calculationOrder = ec.order.data();
    fb.processTable = ec.processes.data();
    fb.feedTable = ec.feeds.data();
    fb.influentData = ec.influent.data();
    fb.parameters = ec.parameters.data();
    fb.operations = ec.operations.data();
    fb.streams = streams.data();
    fb.outputs = outputs.data();
    fb.integerControl = ec.integerControl;
    fb.realControl = ec.realControl.data();
    fb.previousFlows = previous.data();
    fb.callStart = ec.tStart;
    fb.callEnd = ec.tStart + 1.0;
    velda::engine::make_pass_on_plan(fb, plan);
    fb.passOnPlan = &plan;
  }
  // One derivative evaluation at states y, halfway through the call: the output pass,
  // then the rates.
  std::vector<double> evaluate(const std::vector<double>& y) {
    std::vector<double> dy(y.size(), 0.0);
    velda::engine::EQN(ec.tStart + 0.5, fb, y.data(), dy.data());
    return dy;
  }
};

inline bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}
