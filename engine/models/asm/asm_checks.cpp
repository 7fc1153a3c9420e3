#include "models/asm/asm_checks.h"

#include "models/asm/asm1_kinetics.h"
#include "models/asm/asm3_kinetics.h"
#include "models/asm/lane_hydraulics.h"
#include "models/asm/lane_layout.h"
#include "models/asm/slice_checks.h"

namespace velda::engine {
namespace {

using namespace checks;

constexpr int64_t kIntMin = -2147483647 - 1;
constexpr int64_t kIntMax = 2147483647;

// The four streams, the slices for N stages and m recirculations, a volume to divide
// by, and every stage number that the routines index: aeration control stages,
// recirculation ends, and under wastage the wastage and solids control stages.
bool lane_fits(const FlowsheetBlock& fb, ProcessRecord pr, int stride, int kineticParameters) {
  if (!stream_present(fb, pr.inlet(1)) || !stream_present(fb, pr.inlet(2)) ||
      !stream_present(fb, pr.outlet(1)))
    return false;
  constexpr int kLeading = 7;
  if (!parameters_fit(fb, pr, kLeading)) return false;
  const auto P1 = one_based(parameter_slice(fb, pr));
  if (!waste_outlet_fits(fb, pr, P1(3))) return false;
  const int64_t N = whole_count(P1(1), kCountLimit), m = whole_count(P1(6), kCountLimit);
  if (N < 1 || m < 0) return false;
  // The wastage method and stage numbers are whole numbers of the 32-bit range.
  if (!whole_in(P1(3), kIntMin, kIntMax) || !whole_in(P1(4), kIntMin, kIntMax) ||
      !whole_in(P1(5), kIntMin, kIntMax))
    return false;
  const LaneLayout L = LaneLayout::of(P1.data(), true);
  if (!parameters_fit(fb, pr, L.parameter_count(kineticParameters)) ||
      !operations_fit(fb, pr, L.operation_count()) || !states_fit(fb, pr, L.state_count(stride)) ||
      !outputs_fit(fb, pr, L.output_count()))
    return false;
  if (!(L.V > 0.0)) return false;
  for (int64_t i = 1; i <= N; ++i) {
    if (!(P1(L.FV + i - 1) > 0.0)) return false;  // a stage volume to divide by
    if (!whole_in(P1(L.TANK + i - 1), 1, N)) return false;
  }
  for (int64_t j = 1; j <= m; ++j) {
    if (!whole_in(P1(L.FROM + j - 1), 1, N) || !whole_in(P1(L.TO + j - 1), 1, N)) return false;
  }
  // Under wastage the wastage stage and the solids control stage are read; without it
  // a control stage above 0 is still measured by the derivative routine.
  if (L.wasteMethod > 0) {
    if (!whole_in(P1(4), 1, N) || !whole_in(P1(5), 1, N)) return false;
  } else if (!whole_in(P1(5), kIntMin, N)) {
    return false;
  }
  return true;
}

}  // namespace

bool staged_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr, int stride,
                      int kineticParameters) {
  return lane_fits(fb, pr, stride, kineticParameters);
}

bool asm1_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return lane_fits(fb, pr, kAsm1LaneStride, kAsm1Parameters);
}

bool asm3_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return lane_fits(fb, pr, kAsm3LaneStride, kAsm3Parameters);
}

}  // namespace velda::engine
