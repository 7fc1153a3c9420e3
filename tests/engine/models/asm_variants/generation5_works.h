#pragma once
// A three-stage generation-5 lane with anoxic growth in every stage (model code 508) in
// the engine's arrays, fed with settled sewage (stream 1) and a return sludge of fixed
// make-up (stream 2), giving mixed liquor (3) and waste sludge from its last stage (4).
// A recirculation takes 800 m3/h from stage 3 back to stage 1; every stage is under
// oxygen control at 2 g/m3, or the first has no aeration.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine_fixture.h"

namespace generation5_works {

enum Stream : int32_t { kFeed = 1, kReturn, kMixedLiquor, kWaste };
enum Value { BOD = 1, NH3, NO3, O2, PO4, XVIA, XNVA, XVIH, XNVH, MLSS, XPO4, DOError };
inline constexpr int kStages = 3;
inline constexpr double kSetPoint = 2.0;

struct Options {
  bool anoxicFirstStage = false;
  int wastageMethod = 1;  // 1: 10 m3/h all day
};

struct LaneWorks {
  EngineCase ec;
  int32_t par = 0, op = 0, st = 0, out = 0;

  explicit LaneWorks(const Options& o = {});

  // Integrates to tEnd in calls of a day; false if any call failed.
  bool run_to(double tEnd);
  double stream(int32_t s, int e) const { return ec.stream_value(s, e); }
  double lane(int i, int c) const { return ec.states[st - 1 + 12 * (i - 1) + c - 1]; }
  double kla(int i) const { return ec.outputs[out - 1 + i - 1]; }
  double oxygen(int i) const { return ec.outputs[out - 1 + kStages + i - 1]; }
  double& parameter(int k) { return ec.parameters[par - 1 + k - 1]; }
  double& operation(int k) { return ec.operations[op - 1 + k - 1]; }
};

}  // namespace generation5_works
