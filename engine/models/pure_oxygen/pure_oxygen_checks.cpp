#include "models/pure_oxygen/pure_oxygen_checks.h"

#include "models/asm/slice_checks.h"
#include "models/own_lanes/own_lane_checks.h"
#include "models/pure_oxygen/pure_oxygen_asm_lanes.h"

namespace velda::engine {
namespace {

using namespace checks;

constexpr int64_t kIntMin = -2147483647 - 1;
constexpr int64_t kIntMax = 2147483647;

bool stages_in(const double* first, int64_t count, int64_t N) {
  for (int64_t k = 0; k < count; ++k) {
    if (!whole_in(first[k], 1, N)) return false;
  }
  return true;
}

bool asm_fits(const FlowsheetBlock& fb, ProcessRecord pr, bool asm2, bool ditch,
              bool twoFeed = false) {
  // A second feed may be unconnected; the return sludge comes in on inlet 3.
  const bool inlets = twoFeed ? (pr.inlet(2) == 0 || stream_present(fb, pr.inlet(2))) &&
                                    stream_present(fb, pr.inlet(3))
                              : stream_present(fb, pr.inlet(2));
  if (!stream_present(fb, pr.inlet(1)) || !inlets || !stream_present(fb, pr.outlet(1)))
    return false;
  constexpr int kLeading = 7;
  if (!parameters_fit(fb, pr, kLeading)) return false;
  const auto P1 = one_based(parameter_slice(fb, pr));
  if (!waste_outlet_fits(fb, pr, P1(3))) return false;
  const int64_t N = whole_count(P1(1), kCountLimit);
  const int64_t R = ditch ? 0 : whole_count(P1(6), kCountLimit);
  if (N < 1 || R < 0) return false;
  if (!whole_in(P1(3), kIntMin, kIntMax) || !whole_in(P1(4), kIntMin, kIntMax) ||
      !whole_in(P1(5), kIntMin, kIntMax))
    return false;
  const auto L = PureOxygenAsmLayout::of(P1.data(), asm2, ditch, twoFeed);
  if (!parameters_fit(fb, pr, L.parameters) || !operations_fit(fb, pr, L.operations) ||
      !states_fit(fb, pr, L.states) || !outputs_fit(fb, pr, L.outputs))
    return false;
  const auto P2 = one_based(operation_slice(fb, pr));
  if (!(L.V > 0.0)) return false;
  for (int64_t i = 1; i <= N; ++i) {
    if (!(P1(L.FV + i - 1) > 0.0)) return false;  // a stage volume to divide by
  }
  if (!stages_in(P1.at(L.TANK), N, N) || !stages_in(P2.at(L.TANK2), N, N) ||
      !stages_in(P1.at(L.FROM), 2 * R, N))
    return false;
  // Under wastage the withdrawal and MLSS stages are read; without it an MLSS stage
  // above 0 is still measured.
  if (L.wasteMethod > 0) {
    if (!whole_in(P1(4), 1, N) || !whole_in(P1(5), 1, N)) return false;
  } else if (!whole_in(P1(5), kIntMin, N)) {
    return false;
  }
  // A dosing stage of none (0) or past the last stage doses nothing.
  if (asm2 && !whole_in(P2(9), kIntMin, kIntMax)) return false;
  return true;
}

}  // namespace

bool pure_oxygen_asm1_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return asm_fits(fb, pr, false, false);
}
bool pure_oxygen_asm1_ditch_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return asm_fits(fb, pr, false, true);
}
bool pure_oxygen_asm1_two_feed_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return asm_fits(fb, pr, false, false, true);
}
bool pure_oxygen_asm2_two_feed_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return asm_fits(fb, pr, true, false, true);
}
bool pure_oxygen_asm2_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return asm_fits(fb, pr, true, false);
}
bool pure_oxygen_asm2_ditch_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return asm_fits(fb, pr, true, true);
}

bool pure_oxygen_own_fits(const PureOxygenOwnKind& k, const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!own_lane_fits(k.own, fb, pr)) return false;
  const auto P1 = one_based(parameter_slice(fb, pr));
  const auto L = PureOxygenOwnLayout::of(k, P1.data());
  const OwnLaneLayout& O = L.own;
  if (!operations_fit(fb, pr, O.operations) || !states_fit(fb, pr, O.states) ||
      !outputs_fit(fb, pr, O.outputs))
    return false;
  const auto P2 = one_based(operation_slice(fb, pr));
  const int64_t tanks = k.own.generation == 3 ? L.block2[11] : L.CNTTNK2;
  return stages_in(P2.at(tanks), O.N, O.N);
}

}  // namespace velda::engine
