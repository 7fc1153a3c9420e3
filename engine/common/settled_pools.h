#pragma once
// A unit's inlets settle on its ammonia and phosphate what a feed gives of its N and P
// beyond (or short of) what its model's contents hold (settle_given_organics in
// models/asm/given_organics.h), and a pool that a shortfall would take below 0 is held at
// 0 over a band far narrower than any step. What the unit takes in of that pool turns a
// corner there, at a time no schedule knows: a feed whose particulate BOD rises past what
// its organic phosphorus and its phosphate give the model's content for empties the
// phosphate a lane's first stage is fed mid-call. A step over that corner integrates the
// stages as if the pool had emptied at one of its stages, and an error test made of those
// stages does not see where: the stage's ammonia came out 168 of SODEX's tolerances off a
// tight run at 1e-6, and the substrate that its starved growth then left 89 of SDIRK4's.
// So each evaluation of a unit's rates notes, inlet by inlet, what each pool would hold
// before the clamp, and the time loop ends an integration where one of them crosses 0
// (StateBand::crossing), as it does at a unit's carried corners.

#include <cstdint>
#include <vector>

#include "common/model_descriptor.h"

namespace velda::engine {

// What the inlets' pools held before their clamp at the unit's last evaluation (its record
// of the run, common/evaluation_records.h), in the order they were settled (each inlet's
// ammonia, then its phosphate), each weighed by the inlet's flow; the rounding above 0 and
// how near 0 counts as at it, likewise.
struct SettledPools {
  static constexpr int kMost = 6;  // two pools on each of three inlets
  double margin[kMost] = {}, width[kMost] = {}, near[kMost] = {};
  int count = 0;
};

// While it lives, the pools settled are noted in `pools`, from the first.
class SettledPoolsScope {
public:
  explicit SettledPoolsScope(SettledPools& pools);
  ~SettledPoolsScope();
  SettledPoolsScope(const SettledPoolsScope&) = delete;
  SettledPoolsScope& operator=(const SettledPoolsScope&) = delete;

private:
  SettledPools* previous_;
};

// Notes a pool of an inlet of `flow` that holds `pool` before the settlement and is
// settled `settled`, rounded above 0 over `band`; nothing outside a scope.
void note_settled_pool(double flow, double pool, double settled, double band);

// The corners of the unit's inlets' pools, appended to `bands` (a BandRoutine).
void settled_pool_corners(const FlowsheetBlock& fb, ProcessRecord pr,
                          std::vector<StateBand>& bands);

// The bands of a unit's own switches (`Own`) and then its pools' corners: the routine of
// a unit that settles its feeds and has switches of its own besides.
template <BandRoutine Own>
void with_settled_pool_corners(const FlowsheetBlock& fb, ProcessRecord pr,
                               std::vector<StateBand>& bands) {
  Own(fb, pr, bands);
  settled_pool_corners(fb, pr, bands);
}

}  // namespace velda::engine
