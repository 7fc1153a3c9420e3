#include "flowsheet/loops.h"

#include <cmath>

#include "flowsheet/feeds.h"
#include "flowsheet/slices.h"
#include "flowsheet/user_model.h"
#include "common/unit_memory.h"
#include "models/hydraulic/balancing_tanks.h"
#include "models/hydraulic/flow_splitters.h"
#include "models/hydraulic/pipelines.h"
#include "models/hydraulic/stream_mixers.h"
#include "models/hydraulic/wet_wells.h"
#include "models/asm/asm_lanes.h"
#include "models/asm_variants/benchmark_tank.h"
#include "models/asm_variants/variant_lanes.h"
#include "models/asm_variants/benchmark_settler.h"
#include "models/settlers/generic_settler.h"
#include "models/settlers/generic_settler3.h"
#include "models/settlers/primary_tank3.h"
#include "models/settlers/settler_step.h"
#include "velda_user.h"

namespace velda::engine {
namespace {

constexpr int32_t kFeedInterpolated = 1;
constexpr int32_t kFeedHeld = 2;

// Values of the pass that the output routines receive by reference: copies of
// RealControl elements 7 to 10, never the caller's vector itself.
struct LoopsState {
  double bodVolatileSolids = 0.0;  // RC(7)
  double bodBiomass = 0.0;         // RC(8)
  double ambientTemperature = 0.0; // RC(9)
  double convergenceTolerance = 0.0;
  UserModelBlocks user;
};
thread_local LoopsState t_loops;

void set_feeds(double t, const FlowsheetBlock& fb) {
  const int32_t count = kStreamLength;
  for (int32_t i = 1; i <= fb.nFeeds; ++i) {
    const auto F = one_based(fb.feedTable + kFeedFields * (i - 1));
    const int32_t number = F(1);
    const bool industrial = number < 0;
    double* record = fb.stream(industrial ? -number : number);
    const double* data = fb.influentData + (F(2) - 1);
    switch (F(3)) {
    case kFeedInterpolated:
      if (industrial) AOX_INF6(record, data, t, count, fb.callStart, fb.callEnd);
      else INF6(record, data, t, count, fb.callStart, fb.callEnd);
      break;
    case kFeedHeld:
      if (industrial) AOX_INF7(record, data, count);
      else INF7(record, data, count);
      break;
    default:
      break;  // any other kind sets nothing
    }
  }
}

void call_user_output(double t, const FlowsheetBlock& fb, const double* y, ProcessRecord pr) {
  LoopsState& s = t_loops;
  s.user = user_model_blocks(fb, pr);
  UserModelStreams io = user_model_streams(fb, pr);
  auto& r = io.records;
  double time = t;
  USERS(r[0], r[1], r[2], r[3], r[4], r[5], &s.user.modelCode, &s.user.nStages, &s.user.nRecycles,
        fb.parameters + (s.user.a1 - 1), fb.parameters + (s.user.a2 - 1),
        fb.parameters + (s.user.a4 - 1), fb.parameters + (s.user.a3 - 1),
        fb.operations + (s.user.b3 - 1), fb.operations + (s.user.b2 - 1),
        fb.operations + (s.user.b1 - 1),
        // the plug-in's entries take every argument by writable reference; it reads the states only
        const_cast<double*>(state_slice(y, pr)), output_slice(fb, pr),
        &s.bodVolatileSolids, &s.bodBiomass, &time);
}

// The MLSS of the stage that a final settler controls, from the pass's state vector.
double settler_mlss(const FlowsheetBlock& fb, const double* y, ProcessRecord pr) {
  return guarded_upstream_mlss(fb, y, pr, t_loops.bodVolatileSolids, t_loops.bodBiomass);
}

// One unit's output routine, selected by its model code. Each model family adds its
// own cases; a code without a case leaves the unit's outlets as they were.
void dispatch_output(double t, const FlowsheetBlock& fb, const double* y, ProcessRecord pr) {
  switch (pr.model_code()) {
  case kAmbientModel:
  case 1051:  // rule-based control unit: served at the events of the time loop
  case 6501:  // fuzzy-logic controller: likewise
    break;
  case kUserModel:
    call_user_output(t, fb, y, pr);
    break;
  case 10001:
  case 10101:
    DIV1(fb.streams, pr, operation_slice(fb, pr));
    break;
  case 10201:
    DIV2(t, fb.streams, pr, operation_slice(fb, pr));
    break;
  case 10301:
    DIV3(fb.streams, pr, operation_slice(fb, pr));
    break;
  case 10401:
  case 10501:
    MIX1(fb.streams, pr);
    break;
  case 10402:
  case 10502:
    GMIX1(fb.streams, pr);
    break;
  case 10426:
    MIX2(fb.streams, pr);
    break;
  case 10427:
    MIX3(fb.streams, pr);
    break;
  case 10601:
    OVER1(fb.streams, pr, operation_slice(fb, pr));
    break;
  case 10701:
    SEP1(fb.streams, pr, parameter_slice(fb, pr));
    break;
  case 10801:
    DIV4(t, fb.streams, pr, operation_slice(fb, pr));
    break;
  case 10901:
    DIV5(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr));
    break;
  case 21:
  case 1101:
    BALANCE1S(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr),
               output_slice(fb, pr));
    break;
  case 22:
  case 1102:
    BALANCE2S(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr),
               output_slice(fb, pr));
    break;
  case 1103:
    BALANCE3S(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr),
               output_slice(fb, pr));
    break;
  case 1301:
    WETW1S(t, fb.streams, pr, operation_slice(fb, pr), state_slice(y, pr), output_slice(fb, pr));
    break;
  case 1302:
    WETW2S(t, fb.streams, pr, operation_slice(fb, pr), state_slice(y, pr), output_slice(fb, pr));
    break;
  case 1801:
    TDL3S(pr, fb.streams, parameter_slice(fb, pr), state_slice(y, pr));
    break;
  case 1802:
    TDL3AS(pr, fb.streams, parameter_slice(fb, pr), state_slice(y, pr));
    break;
  case 203:
    PSED3S(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr));
    break;
  case 510:
    ASIAWQ1S(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr), t_loops.bodVolatileSolids, t_loops.bodBiomass, true);
    break;
  case 511: {
    UnitMemoryRecord scratch;
    BASIAWQ1S(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr), t_loops.bodVolatileSolids, t_loops.bodBiomass, true, &unit_memory(fb, pr, scratch).outputMLSS);
    break;
  }
  case 512:
    ASIAWQ1AS(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr), t_loops.bodVolatileSolids, t_loops.bodBiomass, true);
    break;
  case 513:
    ASIAWQ1BS(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr), t_loops.bodVolatileSolids, t_loops.bodBiomass, true);
    break;
  case 530:
    ASIAWQ3S(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr), t_loops.bodVolatileSolids, t_loops.bodBiomass, true);
    break;
  case 710:
    SSEDGS(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr), settler_mlss(fb, y, pr));
    break;
  case 711:
    SSEDG3S(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr), settler_mlss(fb, y, pr));
    break;
  case 712:
    BSSEDGS(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr), settler_mlss(fb, y, pr));
    break;
  default:
    break;
  }
}

bool flows_converged(const FlowsheetBlock& fb, double tol) {
  for (int32_t j = 1; j <= fb.nStreams; ++j) {
    const double q = fb.stream(j)[kFlow - 1];
    const double change = std::fabs(q - fb.previousFlows[j - 1]);
    const double limit = q != 0.0 ? tol * std::fabs(q) : tol;
    if (!(change <= limit)) return false;
  }
  return true;
}

} // namespace

void LOOPS(double t, const FlowsheetBlock& fb, const double* y) {
  LoopsState& s = t_loops;
  const auto IC = fb.ic();
  const auto RC = fb.rc();
  const int32_t recycle = IC(5);
  const int32_t maxPasses = IC(6);
  s.bodVolatileSolids = RC(7);
  s.bodBiomass = RC(8);
  s.ambientTemperature = RC(9);
  s.convergenceTolerance = RC(10);

  for (int32_t j = 1; j <= fb.nStreams; ++j) fb.stream(j)[kPH - 1] = 7.0;
  set_feeds(t, fb);

  // The counter starts at 1 and is compared after it is raised, so at most
  // maxPasses - 1 passes run, and never fewer than one.
  int32_t pass = 1;
  for (;;) {
    if (recycle != 0) {
      for (int32_t j = 1; j <= fb.nStreams; ++j) fb.previousFlows[j - 1] = fb.stream(j)[kFlow - 1];
    }
    for (int32_t i = 1; i <= fb.nProcesses; ++i) {
      dispatch_output(t, fb, y, fb.process(fb.calculationOrder[i - 1]));
    }
    if (recycle == 0) break;
    if (flows_converged(fb, s.convergenceTolerance)) break;
    ++pass;
    if (pass >= maxPasses) break;
  }

  // Units may mark a pH as undefined with -14 or below; such streams leave with pH 7.
  for (int32_t j = 1; j <= fb.nStreams; ++j) {
    double& pH = fb.stream(j)[kPH - 1];
    if (pH <= -14.0) pH = 7.0;
  }
}

} // namespace velda::engine
