#include "common/settled_pools.h"

#include <algorithm>
#include <cmath>

#include "common/evaluation_records.h"

namespace velda::engine {
namespace {

// The share of the larger of a pool and what settles on it within which the pool counts
// as emptied, for the time loop that ends an integration at the corner: a step that
// starts so near it passes over no more of the corner than its error test sees, and the
// time loop spends no cuts on bringing it nearer. A biomass share counts as at its corner
// within the same share of the larger of what the biomass asks and what the pool holds.
constexpr double kPoolNear = 1e-3;

thread_local SettledPools* currentPools = nullptr;

// A corner the unit did not note at its last evaluation stays clear.
template <int Most>
double noted_margin(const NotedCorners<Most>& c, int32_t which, double& width, double& near) {
  width = near = 0.0;
  if (which < 0 || which >= c.count) return 1.0;
  width = c.width[which];
  near = c.near[which];
  return c.margin[which];
}

double pool_margin(const FlowsheetBlock& fb, int32_t unit, int32_t which, double& width,
                   double& near) {
  return noted_margin(last_record(fb, unit).pools.pools, which, width, near);
}

double share_margin(const FlowsheetBlock& fb, int32_t unit, int32_t which, double& width,
                    double& near) {
  return noted_margin(last_record(fb, unit).pools.shares, which, width, near);
}

// Notes a corner whose measure is `margin`, rounded above 0 over `band`, for an inlet of
// `flow`; `scale` the size of what the measure differences.
template <int Most>
void note(NotedCorners<Most>& c, double flow, double margin, double band, double scale) {
  if (c.count >= Most) return;
  const double q = flow > 0.0 ? flow : 0.0;
  const int k = c.count++;
  c.margin[k] = q * margin;
  c.width[k] = q * band;
  c.near[k] = q * std::max(band, kPoolNear * scale);
}

}  // namespace

SettledPoolsScope::SettledPoolsScope(SettledPools& pools) : previous_(currentPools) {
  pools.pools.count = pools.shares.count = 0;
  currentPools = &pools;
}

SettledPoolsScope::~SettledPoolsScope() { currentPools = previous_; }

void note_settled_pool(double flow, double pool, double settled, double band) {
  if (currentPools)
    note(currentPools->pools, flow, pool + settled, band,
         std::max(std::fabs(pool), std::fabs(settled)));
}

void note_held_share(double flow, double named, double holds, double band) {
  if (!currentPools) return;
  // The share is whole up to `named` = `holds` - `band` and cut to what the pool holds from
  // `holds` + `band` on: the measure of that corner is 0 at the far edge and 2 `band` at
  // the near one. The share cut so comes to none where the pool does, with no rounding; a
  // biomass that asks nothing is whole whatever the pool holds, clear of that corner.
  const double held = std::max(holds, 0.0), scale = std::max(std::fabs(holds), std::fabs(named));
  note(currentPools->shares, flow, held + band - named, 2.0 * band, scale);
  note(currentPools->shares, flow, named > 0.0 ? holds : 1.0, 0.0, scale);
}

void settled_pool_corners(const FlowsheetBlock& fb, ProcessRecord pr,
                          std::vector<StateBand>& bands) {
  const int32_t unit = fb.unit_number(pr);
  for (int32_t k = 0; k < SettledPools::kMost; ++k)
    bands.push_back({.crossing = &pool_margin, .crossUnit = unit, .crossWhich = k});
  for (int32_t k = 0; k < SettledPools::kMostShares; ++k)
    bands.push_back({.crossing = &share_margin, .crossUnit = unit, .crossWhich = k});
}

}  // namespace velda::engine
