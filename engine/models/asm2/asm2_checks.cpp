/*
 * Decides whether a staged unit's numbers can be used as indexes and divisors, returning false at
 * the first failure. The order matters: each read relies on an earlier test that its slice lies
 * inside the array, and the layout is built only once the counts are known to be usable.
 */
#include "models/asm2/asm2_checks.h"

#include <cmath>

#include "models/asm/lane_layout.h"
#include "models/asm/slice_checks.h"

namespace velda::engine {

using namespace checks;

namespace {
constexpr int64_t kIntMin = -2147483647 - 1;
constexpr int64_t kIntMax = 2147483647;
}  // namespace

bool staged_unit_fits(const FlowsheetBlock& fb, ProcessRecord pr, const StagedUnitShape& shape) {
  if (!stream_present(fb, pr.inlet(1)) || !stream_present(fb, pr.outlet(1))) return false;
  if (shape.twoFeed) {
    if (!stream_present(fb, pr.inlet(3))) return false;
    if (pr.inlet(2) != 0 && !stream_present(fb, pr.inlet(2))) return false;
  } else if (!stream_present(fb, pr.inlet(2))) {
    return false;
  }
  // N, m and the wastage settings sit in the first seven values, so these must be inside the array
  // before the full length can be worked out.
  constexpr int kLeading = 7;
  if (!parameters_fit(fb, pr, kLeading)) return false;
  const auto P1 = one_based(parameter_slice(fb, pr));
  if (!waste_outlet_fits(fb, pr, P1(3))) return false;
  // The limit of 2^30 keeps products such as 8 * N well within 64 bits.
  const int64_t N = whole_count(P1(1), kCountLimit);
  const int64_t m = shape.lane ? whole_count(P1(6), kCountLimit) : 0;
  if (N < 1 || m < 0) return false;
  // A ditch's circulation flow runs from its last stage to its first.
  if (!shape.lane && !(P1(6) >= 0.0 && std::isfinite(P1(6)))) return false;
  // whole_number reads a value beyond 32 bits as 0, so without this test a huge wastage method
  // would pass for no wastage.
  if (!whole_in(P1(3), kIntMin, kIntMax) || !whole_in(P1(4), kIntMin, kIntMax) ||
      !whole_in(P1(5), kIntMin, kIntMax))
    return false;
  const LaneLayout L = LaneLayout::of(P1.data(), shape.lane, shape.twoFeed);
  // A one-feed lane with N = 3 and m = 2 has FROM at 20, TO at 22 and kinetics at 24, hence 23
  // values plus the kinetic ones.
  if (!parameters_fit(fb, pr, L.parameter_count(shape.kineticParameters)) ||
      !operations_fit(fb, pr, shape.leadingOperations + 8 * N + m) ||
      !states_fit(fb, pr, L.state_count(shape.stride)) || !outputs_fit(fb, pr, L.output_count()))
    return false;
  if (!(L.V > 0.0) || !std::isfinite(L.V)) return false;
  for (int64_t i = 1; i <= N; ++i) {
    if (!(P1(L.FV + i - 1) > 0.0)) return false;  // a stage volume to divide by
    if (!(P1(L.FF + i - 1) >= 0.0) || !(P1(L.FR + i - 1) >= 0.0)) return false;
    if (shape.twoFeed && !(P1(L.FF2 + i - 1) >= 0.0)) return false;
    // The test truncates first, so 2.7 counts as stage 2.
    if (!whole_in(P1(L.TANK + i - 1), 1, N)) return false;
  }
  for (int64_t j = 1; j <= m; ++j) {
    if (!whole_in(P1(L.FROM + j - 1), 1, N) || !whole_in(P1(L.TO + j - 1), 1, N)) return false;
    // Here a recycle end of 2.5 is refused, though the range test above lets it through.
    if (shape.twoFeed && (P1(L.FROM + j - 1) != std::trunc(P1(L.FROM + j - 1)) ||
                          P1(L.TO + j - 1) != std::trunc(P1(L.TO + j - 1))))
      return false;
  }
  if (shape.twoFeed) {
    // The aeration methods lead the operations' stage arrays.
    const auto P2 = one_based(operation_slice(fb, pr));
    for (int64_t i = 1; i <= N; ++i)
      if (std::trunc(P2(shape.leadingOperations + i)) == 6.0) return false;
  }
  if (L.wasteMethod > 0) {
    // Under wastage both stages must exist; otherwise the control stage may be 0 or negative but
    // not above N.
    if (!whole_in(P1(4), 1, N) || !whole_in(P1(5), 1, N)) return false;
  } else if (!whole_in(P1(5), kIntMin, N)) {
    return false;
  }
  return true;
}

}  // namespace velda::engine
