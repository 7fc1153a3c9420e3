#include "common/settled_pools.h"

#include <algorithm>
#include <cmath>

#include "common/evaluation_records.h"

namespace velda::engine {
namespace {

// The share of the larger of a pool and what settles on it within which the pool counts
// as emptied, for the time loop that ends an integration at the corner: a step that
// starts so near it passes over no more of the corner than its error test sees, and the
// time loop spends no cuts on bringing it nearer.
constexpr double kPoolNear = 1e-3;

thread_local SettledPools* currentPools = nullptr;

double pool_margin(const FlowsheetBlock& fb, int32_t unit, int32_t which, double& width,
                   double& near) {
  const SettledPools& p = last_record(fb, unit).pools;
  width = near = 0.0;
  // A pool the unit did not settle at its last evaluation stays clear of its corner.
  if (which < 0 || which >= p.count) return 1.0;
  width = p.width[which];
  near = p.near[which];
  return p.margin[which];
}

}  // namespace

SettledPoolsScope::SettledPoolsScope(SettledPools& pools) : previous_(currentPools) {
  pools.count = 0;
  currentPools = &pools;
}

SettledPoolsScope::~SettledPoolsScope() { currentPools = previous_; }

void note_settled_pool(double flow, double pool, double settled, double band) {
  SettledPools* p = currentPools;
  if (!p || p->count >= SettledPools::kMost) return;
  const double q = flow > 0.0 ? flow : 0.0;
  const int k = p->count++;
  p->margin[k] = q * (pool + settled);
  p->width[k] = q * band;
  p->near[k] = q * std::max(band, kPoolNear * std::max(std::fabs(pool), std::fabs(settled)));
}

void settled_pool_corners(const FlowsheetBlock& fb, ProcessRecord pr,
                          std::vector<StateBand>& bands) {
  constexpr int kPools = 2, kInlets = 3;
  const int32_t unit = fb.unit_number(pr);
  int inlets = 0;
  for (int j = 1; j <= kInlets; ++j)
    if (pr.inlet(j) != 0) ++inlets;
  for (int32_t k = 0; k < kPools * inlets; ++k)
    bands.push_back({.crossing = &pool_margin, .crossUnit = unit, .crossWhich = k});
}

}  // namespace velda::engine
