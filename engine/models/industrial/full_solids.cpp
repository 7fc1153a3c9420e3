#include "models/industrial/full_solids.h"

#include <array>
#include <atomic>
#include <cmath>
#include <limits>

namespace velda::engine {
namespace {

// Atomic so that a run on another thread never reads a flag half-written.
std::array<std::atomic<int>, kIndustrialCompounds> g_compound_flags{};

int truncated(double v) {
  // A value beyond the range of an integer (or not a number) is no 1: dissolved.
  if (!std::isfinite(v) || std::fabs(v) >= static_cast<double>(std::numeric_limits<int>::max()))
    return 0;
  return static_cast<int>(std::trunc(v));
}

}  // namespace

int industrial_compound_flag(int i) {
  if (i < 1 || i > kIndustrialCompounds) return 0;
  return g_compound_flags[static_cast<std::size_t>(i - 1)].load(std::memory_order_relaxed);
}

void init_full_solids(const double v[kIndustrialCompounds]) {
  if (v == nullptr) return;
  for (int i = 0; i < kIndustrialCompounds; ++i)
    g_compound_flags[static_cast<std::size_t>(i)].store(truncated(v[i]), std::memory_order_relaxed);
}

}  // namespace velda::engine
