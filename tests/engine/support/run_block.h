#pragma once
// The works' arrays of an engine case as the engine's run sees them, after a call has
// laid the run's areas out (its previous-flow area and the units' memory), for tests and
// benchmarks that evaluate the works' derivatives directly.

#include "common/engine_arrays.h"
#include "driver/driver_state.h"
#include "engine_fixture.h"

inline velda::engine::FlowsheetBlock run_block(EngineCase& e) {
  velda::engine::DriverState* d = velda::engine::current_run();
  velda::engine::FlowsheetBlock fb;
  fb.nProcesses = e.nProcesses();
  fb.nStreams = static_cast<int32_t>(e.streams.size() / 93);
  fb.nFeeds = static_cast<int32_t>(e.feeds.size() / 3);
  fb.nStates = static_cast<int32_t>(e.states.size());
  fb.nOutputs = static_cast<int32_t>(e.outputs.size());
  fb.nParameters = static_cast<int32_t>(e.parameters.size());
  fb.nOperations = static_cast<int32_t>(e.operations.size());
  fb.nInfluentData = static_cast<int32_t>(e.influent.size());
  fb.calculationOrder = e.order.data();
  fb.processTable = e.processes.data();
  fb.feedTable = e.feeds.data();
  fb.influentData = e.influent.data();
  fb.parameters = e.parameters.data();
  fb.operations = e.operations.data();
  fb.streams = e.streams.data();
  fb.outputs = e.outputs.data();
  fb.integerControl = e.integerControl;
  fb.realControl = e.realControl.data();
  fb.previousFlows = d->realWork.data() + (d->layout.previousFlows - 1);
  fb.memory = &d->unitMemory;
  fb.records = &d->records;
  fb.callStart = e.tStart - 0.5;
  fb.callEnd = e.tStart;
  return fb;
}
