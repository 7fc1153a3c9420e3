// The ASM1 lanes' outlets over the activated-sludge determinands after the dissolved
// oxygen (elements 17 to 47): each writes its own there and 0 for those its model does
// not carry, whatever the outlet's record held before the call.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "common/engine_arrays.h"
#include "models/asm/asm_lanes.h"
#include "models/asm_variants/benchmark_tank.h"
#include "models/asm_variants/variant_lanes.h"

namespace velda::engine {
namespace {

constexpr double kBv = 1.42, kBb = 1.48, kIXB = 0.086, kIXP = 0.06, kStale = 55.0;

using Outputs = void (*)(double, double*, ProcessRecord, const double*, const double*, const double*,
                         double, double, bool);

void benchmark_tank(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
                    const double* Y, double Bv, double Bb, bool lane) {
  BASIAWQ1S(t, S, pr, P1, P2, Y, Bv, Bb, lane);
}

struct Lane {
  int32_t code;
  Outputs outputs;
  int stride, kinetics, iXB;  // values per stage, kinetic parameters, iXB's position
  // What the lane writes in elements 17 to 47 from a stage whose component j is 10 j.
  std::map<int, double> written;
};

const Lane kLanes[] = {
    {510, ASIAWQ1S, 14, 26, 24, {{21, 60 / kBb}, {23, 50 / kBb}, {43, kIXP * 30}}},
    {511, benchmark_tank, 14, 26, 24, {{21, 60 / kBb}, {23, 50 / kBb}, {43, kIXP * 30}}},
    // Variants A and B carry the non-degradable organic nitrogen (components 12 and 13),
    // B its alkalinity (component 14).
    {512, ASIAWQ1AS, kVariantALaneStride, 26, 24, {{21, 60 / kBb}, {23, 50 / kBb}, {42, 120}, {43, 130}}},
    {513, ASIAWQ1BS, kVariantBLaneStride, 31, 29,
     {{21, 60 / kBb}, {23, 50 / kBb}, {29, 140}, {42, 120}, {43, 130}}},
};

TEST(LaneOutlets, ElementsTheModelDoesNotCarryLeaveAsZeroNotAsTheyWere) {
  for (const Lane& lane : kLanes) {
    SCOPED_TRACE(lane.code);
    // One stage of 500 m3, wasting 30 m3/h (method 1, stage 1, its solids measured there).
    std::vector<double> P1 = {1, 500.0, 1, 1, 1, 0, -1, 1, 1, 1, 1};
    std::vector<double> K(static_cast<std::size_t>(lane.kinetics), 0.0);
    K[lane.iXB - 1] = kIXB;
    if (lane.code <= 511) K[25 - 1] = kIXP;
    P1.insert(P1.end(), K.begin(), K.end());
    std::vector<double> P2(6 + 8, 0.0);
    P2[3] = 30.0, P2[4] = P2[5] = 24.0;
    std::vector<double> Y(static_cast<std::size_t>(lane.stride + 2), 0.0);
    Y[0] = 16.0;
    for (int j = 1; j < lane.stride; ++j) Y[j] = 10.0 * j;
    std::vector<double> S(4 * kStreamLength, 0.0);
    S[0] = 80.0, S[kStreamLength] = 20.0;  // feed and return sludge
    // Both outlets hold an earlier call's values.
    std::fill(S.begin() + 2 * kStreamLength, S.end(), kStale);
    const int32_t record[11] = {1, 2, 0, 3, 4, 0, 1, 1, 1, 1, lane.code};
    lane.outputs(0.0, S.data(), ProcessRecord(record), P1.data(), P2.data(), Y.data(), kBv, kBb, true);
    for (int o : {3, 4}) {
      const double* r = S.data() + kStreamLength * (o - 1);
      EXPECT_NEAR(r[0], o == 3 ? 70.0 : 30.0, 1e-12) << "outlet " << o;
      for (int e = 17; e <= 47; ++e) {
        const auto w = lane.written.find(e);
        const double expected = w == lane.written.end() ? 0.0 : w->second;
        EXPECT_NEAR(r[e - 1], expected, 1e-12) << "outlet " << o << ", element " << e;
      }
    }
  }
}

}  // namespace
}  // namespace velda::engine
