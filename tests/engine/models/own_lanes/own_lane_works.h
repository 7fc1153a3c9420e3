#pragma once
// A three-stage lane on the engine's own kinetics in the engine's arrays: generation 3
// (503, 509, 560, 561; with two feeds 4503, 4509) or any other generation's code, fed
// with settled sewage (stream 1; with two feeds stream 1 into stage 1 and stream 5 into
// stage 2) and a return sludge of fixed make-up (stream 2), giving mixed liquor (3) and
// waste sludge from its last stage (4). A recycle takes 800 m3/h from stage 3 back to
// stage 1 (a ditch recirculates 800 m3/h the same way); every stage is aerated under
// oxygen control at 2 g/m3.

#include <cstdint>
#include <vector>

#include "engine_fixture.h"

namespace own_lane_works {

enum Stream : int32_t { kFeed = 1, kReturn, kMixedLiquor, kWaste, kSecondFeed };
inline constexpr int kStages = 3;

struct LaneWorks {
  EngineCase ec;
  int32_t code;
  int NS = 12, lead = 1;
  int32_t par = 0, op = 0, st = 0, out = 0;
  // Positions in the parameter slice.
  int FV = 0, TANK = 0, FROM = 0, PAR = 0;

  explicit LaneWorks(int32_t modelCode, int wastageMethod = 1);

  // Integrates to tEnd in calls of a day; false if any call failed.
  bool run_to(double tEnd);
  double stream(int32_t s, int e) const { return ec.stream_value(s, e); }
  double lane(int i, int c) const { return ec.states[st - 1 + lead + NS * (i - 1) + c - 1]; }
  double& parameter(int k) { return ec.parameters[par - 1 + k - 1]; }
  double& operation(int k) { return ec.operations[op - 1 + k - 1]; }
  bool twoFeed() const { return code > 4500; }
};

}  // namespace own_lane_works
