#include "driver/flowsheet_system.h"

#include "flowsheet/eqn.h"
#include "flowsheet/loops.h"

namespace velda::engine {

void FlowsheetSystem::derivatives(double t, const double* y, double* dy) { EQN(t, fb_, y, dy); }

void FlowsheetSystem::derivatives(double t, const double* y, double* dy, double* outputs) {
  trial_.outputs = outputs;
  EQN(t, trial_, y, dy);
}

void FlowsheetSystem::output_pass(double t, const double* y) { LOOPS(t, fb_, y); }

}  // namespace velda::engine
