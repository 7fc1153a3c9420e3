#include "flowsheet/eqn.h"

#include "flowsheet/loops.h"
#include "flowsheet/slices.h"
#include "flowsheet/user_model.h"
#include "common/unit_memory.h"
#include "models/hydraulic/balancing_tanks.h"
#include "models/hydraulic/pipelines.h"
#include "models/hydraulic/wet_wells.h"
#include "models/asm/asm_lanes.h"
#include "models/asm_variants/benchmark_tank.h"
#include "models/asm_variants/variant_lanes.h"
#include "models/asm_variants/benchmark_settler.h"
#include "models/settlers/generic_settler3.h"
#include "models/settlers/primary_tank3.h"
#include "models/settlers/settler_step.h"
#include "velda_user.h"

namespace velda::engine {
namespace {

// Copies of RealControl elements 7 to 9 that the rate routines receive by reference,
// taken afresh at every call.
struct EqnState {
  double bodVolatileSolids = 0.0;  // Bv
  double bodBiomass = 0.0;         // Bb
  double ambientTemperature = 0.0; // Ta
  UserModelBlocks user;
};
thread_local EqnState t_eqn;

void call_user_rates(double t, const FlowsheetBlock& fb, const double* y, double* dy,
                     ProcessRecord pr) {
  EqnState& s = t_eqn;
  s.user = user_model_blocks(fb, pr);
  UserModelStreams io = user_model_streams(fb, pr);
  auto& r = io.records;
  double time = t;
  USER(r[0], r[1], r[2], r[3], r[4], r[5], &s.user.modelCode, &s.user.nStages, &s.user.nRecycles,
       fb.parameters + (s.user.a1 - 1), fb.parameters + (s.user.a2 - 1),
       fb.parameters + (s.user.a4 - 1), fb.parameters + (s.user.a3 - 1),
       fb.operations + (s.user.b3 - 1), fb.operations + (s.user.b2 - 1),
       fb.operations + (s.user.b1 - 1),
       // the plug-in's entries take every argument by writable reference; it reads the states only
       const_cast<double*>(state_slice(y, pr)), state_slice(dy, pr), output_slice(fb, pr),
       &s.bodVolatileSolids, &s.bodBiomass, &time);
}

// The MLSS of the stage that a final settler controls, from the evaluation's states.
double settler_mlss(const FlowsheetBlock& fb, const double* y, ProcessRecord pr) {
  return guarded_upstream_mlss(fb, y, pr, t_eqn.bodVolatileSolids, t_eqn.bodBiomass);
}

// One unit's rate routine, selected by its model code. Each model family adds its own
// cases; a code without a case leaves the unit's derivatives at 0.
void dispatch_rates(double t, const FlowsheetBlock& fb, const double* y, double* dy,
                    ProcessRecord pr) {
  switch (pr.model_code()) {
  case kAmbientModel:
    break;
  case kUserModel:
    call_user_rates(t, fb, y, dy, pr);
    break;
  case 21:
  case 1101:
    BALANCE1(fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr), state_slice(dy, pr));
    break;
  case 22:
  case 1102:
    BALANCE2(fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr), state_slice(dy, pr));
    break;
  case 1103:
    BALANCE3(fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr), state_slice(dy, pr));
    break;
  case 1301:
    WETW1(fb.streams, pr, state_slice(y, pr), state_slice(dy, pr));
    break;
  case 1302:
    WETW2(fb.streams, pr, state_slice(y, pr), state_slice(dy, pr));
    break;
  case 1801:
    TDL3(pr, fb.streams, parameter_slice(fb, pr), state_slice(y, pr), state_slice(dy, pr));
    break;
  case 1802:
    TDL3A(pr, fb.streams, parameter_slice(fb, pr), state_slice(y, pr), state_slice(dy, pr));
    break;
  case 203:
    PSED3(fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr), state_slice(dy, pr));
    break;
  case 510:
    ASIAWQ1(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr), t_eqn.bodVolatileSolids, t_eqn.bodBiomass);
    break;
  case 511: {
    UnitMemoryRecord scratch;
    BASIAWQ1(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr), t_eqn.bodVolatileSolids, t_eqn.bodBiomass, &unit_memory(fb, pr, scratch).derivativeMLSS);
    break;
  }
  case 512: {
    UnitMemoryRecord scratch;
    ASIAWQ1A(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr), t_eqn.bodVolatileSolids, t_eqn.bodBiomass, &unit_memory(fb, pr, scratch).derivativeMLSS);
    break;
  }
  case 513: {
    UnitMemoryRecord scratch;
    ASIAWQ1B(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr), t_eqn.bodVolatileSolids, t_eqn.bodBiomass, &unit_memory(fb, pr, scratch).derivativeMLSS);
    break;
  }
  case 530:
    ASIAWQ3(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr), t_eqn.bodVolatileSolids, t_eqn.bodBiomass);
    break;
  case 711:
    SSEDG3(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr), state_slice(dy, pr), settler_mlss(fb, y, pr));
    break;
  case 712:
    BSSEDG(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr), state_slice(dy, pr), settler_mlss(fb, y, pr));
    break;
  default:
    break;
  }
}

} // namespace

void EQN(double t, const FlowsheetBlock& fb, const double* y, double* dy) {
  EqnState& s = t_eqn;
  const auto RC = fb.rc();
  s.bodVolatileSolids = RC(7);
  s.bodBiomass = RC(8);
  s.ambientTemperature = RC(9);

  for (int32_t i = 0; i < fb.nStates; ++i) dy[i] = 0.0;
  LOOPS(t, fb, y);
  for (int32_t k = 1; k <= fb.nProcesses; ++k) dispatch_rates(t, fb, y, dy, fb.process(k));
}

} // namespace velda::engine
