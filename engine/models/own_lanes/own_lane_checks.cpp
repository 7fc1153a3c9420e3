#include "models/own_lanes/own_lane_checks.h"

#include <cmath>

#include "models/asm/slice_checks.h"
#include "models/own_lanes/growth4.h"

namespace velda::engine {
namespace {

using namespace checks;

constexpr int64_t kIntMin = -2147483647 - 1;
constexpr int64_t kIntMax = 2147483647;

// A stage number held as a real: a whole number from 1 to N.
bool whole_stage(double x, int64_t N) { return x == std::trunc(x) && whole_in(x, 1, N); }

}  // namespace

bool own_lane_fits(const OwnLaneKind& k, const FlowsheetBlock& fb, ProcessRecord pr) {
  // A lane with two feeds may have its second feed unconnected (0).
  const int inlets = k.twoFeed ? 3 : 2;
  for (int j = 1; j <= inlets; ++j)
    if (!stream_present(fb, pr.inlet(j)) && !(k.twoFeed && j == 2 && pr.inlet(j) == 0))
      return false;
  if (!stream_present(fb, pr.outlet(1))) return false;
  const int leading = k.generation == 4 ? 6 : k.generation == 3 ? 10 : 8;
  if (!parameters_fit(fb, pr, leading)) return false;
  const auto P1 = one_based(parameter_slice(fb, pr));
  if (!waste_outlet_fits(fb, pr, P1(3))) return false;
  const int recycleSlot = k.generation == 4 ? 6 : 8;
  const int64_t N = whole_count(P1(1), kCountLimit);
  const int64_t R = k.ditch ? 0 : whole_count(P1(recycleSlot), kCountLimit);
  if (N < 1 || R < 0) return false;
  // The wastage method and the stage numbers are whole numbers of the 32-bit range.
  for (int j : {3, 4, 5})
    if (!whole_in(P1(j), kIntMin, kIntMax)) return false;
  if (k.generation != 3 && k.generation != 4 && !whole_in(P1(6), kIntMin, kIntMax)) return false;
  const OwnLaneLayout L = OwnLaneLayout::of(k, P1.data());
  if (!parameters_fit(fb, pr, L.parameters) || !operations_fit(fb, pr, L.operations) ||
      !states_fit(fb, pr, L.states) || !outputs_fit(fb, pr, L.outputs))
    return false;
  if (!(L.V > 0.0)) return false;
  for (int64_t i = 0; i < N; ++i) {
    if (!(P1(L.FV + i) > 0.0)) return false;  // a stage volume to divide by
    if (k.generation != 4 && !whole_in(P1(L.TANK + i), 1, N)) return false;
  }
  // A recycle from or to no whole stage would take its flow out of the lane and return it
  // nowhere.
  for (int64_t j = 0; j < R; ++j)
    if (!whole_stage(P1(L.FROM + j), N) || !whole_stage(P1(L.TO + j), N)) return false;
  // Under wastage the wastage stage and the measured stage are read; generation 4
  // measures its solids always.
  if (L.wasteMethod > 0 && !whole_in(P1(4), 1, N)) return false;
  if ((L.wasteMethod > 0 || k.generation == 4) && !whole_in(P1(5), 1, N)) return false;
  // The generations that turn particulate BOD into volatile solids divide by its BOD.
  const double bodVolatileSolids = fb.rc()(7);
  if (k.generation >= 2 && k.generation <= 4 && bodVolatileSolids == 0.0) return false;
  if (k.generation == 4) {
    const auto PAR = one_based(P1.at(L.PAR));
    for (int p : kGrowth4Divisors)
      if (PAR(p) == 0.0) return false;
  }
  return true;
}

}  // namespace velda::engine
