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

// Corners of one kind that a unit's inlets noted at its last evaluation, `Most` at most,
// in the order they were noted: the measure whose sign changes at each, weighed by the
// inlet's flow, the rounding above 0 and how near 0 counts as at it.
template <int Most>
struct NotedCorners {
  static constexpr int kMost = Most;
  double margin[Most] = {}, width[Most] = {}, near[Most] = {};
  int count = 0;
};

// What a unit's evaluation noted of its inlets' settlement (its record of the run,
// common/evaluation_records.h), inlet by inlet: what its ammonia, then its phosphate, held
// before their clamp, and how far its nitrogen, then its phosphorus, hold the feed's
// biomass (settle_carried_biomass, models/asm/given_organics.h). Where the biomass asks
// more of them than they give, the inlet takes only the share of it that they hold, and
// none where they hold nothing: two corners of each, which the pools' corners miss, the
// pool resting on its own corner all the while the share is cut to what it gives.
struct SettledPools {
  static constexpr int kMost = 6;                // two pools on each of three inlets
  static constexpr int kMostShares = 2 * kMost;  // two corners of each pool's share
  NotedCorners<kMost> pools;
  NotedCorners<kMostShares> shares;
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

// Notes where an inlet of `flow` comes to hold back a share of its feed's biomass, and
// where it holds back all of it: the biomass asks `named` of an element beyond what the
// substrate in its place would, and the pool with what the feed gives beyond the model's
// contents holds `holds` of it; the share is cut over `band` either side of where the two
// meet, and is none where the pool holds none (carried_share). Nothing outside a scope.
void note_held_share(double flow, double named, double holds, double band);

// The corners of the unit's inlets' pools and of their biomass shares, appended to `bands`
// (a BandRoutine): every place a unit may note, whatever its inlets, so that a unit that
// settles its inlets in an order of its own, or settles one that is not connected, leaves
// none of them unwatched; a corner noted at no flow, or not noted, cuts nothing.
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
