#include "common/model_descriptor.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "common/smooth_switch.h"

namespace velda::engine {

void ModelRegistry::add(const ModelDescriptor& d) {
  if (d.code < 0) throw std::logic_error("a model code below 0 cannot be registered");
  const auto at = static_cast<size_t>(d.code);
  if (at >= byCode_.size()) byCode_.resize(at + 1, -1);
  if (byCode_[at] >= 0)
    throw std::logic_error("model code registered twice: " + std::to_string(d.code));
  byCode_[at] = static_cast<int32_t>(entries_.size());
  entries_.push_back(d);
}

// A step from above the corner to the far edge of the last draw, its stages all at the
// rate, took the tank down at the rate's pace (SEULEX and ROCK2 had a balancing tank at its
// lower volume 0.015 h early, its pumped flow 20 of its tolerances off). Its gain is the last
// draw's, whose band holds the volume, so it is not steep itself.
void add_draw_corner(std::vector<StateBand>& bands, int32_t state, double floor, double inflow,
                     double rate, double hours, double share) {
  const DrawCorner c = smooth_draw_corner(std::max(0.0, inflow), rate, hours, share);
  if (c.high > 0.0)
    bands.push_back(
        {.state = state, .low = floor + c.low, .high = floor + c.high, .fromAboveOnly = true});
}

namespace {
// The shares of the unit whose rates run (CarriedSharesScope); none outside its rates.
thread_local const CarriedShares* currentShares = nullptr;
}  // namespace

CarriedSharesScope::CarriedSharesScope(const CarriedShares& shares) : previous_(currentShares) {
  currentShares = &shares;
}

CarriedSharesScope::~CarriedSharesScope() { currentShares = previous_; }

double carried_share(std::size_t k) {
  return currentShares && k < std::size(currentShares->of) ? currentShares->of[k] : 1.0;
}

}  // namespace velda::engine
