// The ASM1 and ASM3 lanes' outlets over the activated-sludge determinands after the
// dissolved oxygen (elements 17 to 47): each writes its own there and 0 for those its
// model does not carry, whatever the outlet's record held before the call. None models
// pH or keeps fermentation products (VFA) apart: the inlets' pH passes on, and the VFA
// they bring leaves in the soluble BOD.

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
// ASM3's nitrogen contents of S_I, X_I (kinetic parameters 37 and 39) and its solids per
// COD of biomass (44).
constexpr double kINSI = 0.01, kINXI = 0.02, kISSBM = 0.9;

using Outputs = void (*)(double, double*, ProcessRecord, const double*, const double*,
                         const double*, double, double, bool);

void benchmark_tank(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
                    const double* Y, double Bv, double Bb, bool lane) {
  BASIAWQ1S(t, S, pr, P1, P2, Y, Bv, Bb, lane);
}

struct Lane {
  int32_t code;
  Outputs outputs;
  int stride, kinetics, iXB;  // values per stage, kinetic parameters, iXB's position (0: none)
  // What the lane writes in elements 17 to 47 from a stage whose component j is 10 j.
  std::map<int, double> written;
  int substrate = 2;  // S_S among the stage's components
};

const Lane kLanes[] = {
    {510, ASIAWQ1S, 14, 26, 24, {{21, 60 / kBb}, {23, 50 / kBb}, {43, kIXP * 30}}},
    {511, benchmark_tank, 14, 26, 24, {{21, 60 / kBb}, {23, 50 / kBb}, {43, kIXP * 30}}},
    // Variants A and B carry the non-degradable organic nitrogen (components 12 and 13),
    // B its alkalinity (component 14).
    {512,
     ASIAWQ1AS,
     kVariantALaneStride,
     26,
     24,
     {{21, 60 / kBb}, {23, 50 / kBb}, {42, 120}, {43, 130}}},
    {513,
     ASIAWQ1BS,
     kVariantBLaneStride,
     31,
     29,
     {{21, 60 / kBb}, {23, 50 / kBb}, {29, 140}, {42, 120}, {43, 130}}},
    // ASM3: X_STO (11) as the PHB, the biomass as solids, its alkalinity (7) and the
    // nitrogen of its inerts by their contents; S_S is its third component.
    {530,
     ASIAWQ3S,
     15,
     46,
     0,
     {{17, 110},
      {21, 120 * kISSBM},
      {23, 100 * kISSBM},
      {29, 70},
      {42, kINSI * 20},
      {43, kINXI * 80}},
     3},
};

// The lane's outlets 3 (mixed liquor) and 4 (waste) from one stage of 500 m3 whose
// component j is 10 j, wasting 30 m3/h (method 1, stage 1, its solids measured there), fed
// 80 m3/h at pH 7 and 20 m3/h of return sludge at pH 8, each with fermentation products
// of 15 g COD/m3; both outlets hold an earlier call's values.
std::vector<double> lane_outlets(const Lane& lane) {
  std::vector<double> P1 = {1, 500.0, 1, 1, 1, 0, -1, 1, 1, 1, 1};
  std::vector<double> K(static_cast<std::size_t>(lane.kinetics), 0.0);
  if (lane.iXB > 0) K[lane.iXB - 1] = kIXB;
  if (lane.code <= 511) K[25 - 1] = kIXP;
  if (lane.code == 530) K[37 - 1] = kINSI, K[39 - 1] = kINXI, K[44 - 1] = kISSBM;
  P1.insert(P1.end(), K.begin(), K.end());
  std::vector<double> P2(6 + 8, 0.0);
  P2[3] = 30.0, P2[4] = P2[5] = 24.0;
  std::vector<double> Y(static_cast<std::size_t>(lane.stride + 2), 0.0);
  Y[0] = 16.0;
  for (int j = 1; j < lane.stride; ++j) Y[j] = 10.0 * j;
  std::vector<double> S(4 * kStreamLength, 0.0);
  S[0] = 80.0, S[kStreamLength] = 20.0;  // feed and return sludge
  S[kPH - 1] = 7.0, S[kStreamLength + kPH - 1] = 8.0;
  S[VELDA_SR_VFA - 1] = S[kStreamLength + VELDA_SR_VFA - 1] = 15.0;
  std::fill(S.begin() + 2 * kStreamLength, S.end(), kStale);
  const int32_t record[11] = {1, 2, 0, 3, 4, 0, 1, 1, 1, 1, lane.code};
  lane.outputs(0.0, S.data(), ProcessRecord(record), P1.data(), P2.data(), Y.data(), kBv, kBb,
               true);
  return S;
}

TEST(LaneOutlets, ElementsTheModelDoesNotCarryLeaveAsZeroNotAsTheyWere) {
  for (const Lane& lane : kLanes) {
    SCOPED_TRACE(lane.code);
    const std::vector<double> S = lane_outlets(lane);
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

// The pH of 80 m3/h at 7 and 20 m3/h at 8 is 7.2; the stage's S_S leaves as soluble BOD
// and no VFA beside it, so that the fermentation products that the inflow put into S_S
// are not counted twice.
TEST(LaneOutlets, PassOnTheInletsPhAndCarryNoVfaApartFromTheSubstrate) {
  for (const Lane& lane : kLanes) {
    SCOPED_TRACE(lane.code);
    const std::vector<double> S = lane_outlets(lane);
    for (int o : {3, 4}) {
      const double* r = S.data() + kStreamLength * (o - 1);
      EXPECT_NEAR(r[kPH - 1], 7.2, 1e-12) << "outlet " << o;
      EXPECT_EQ(r[VELDA_SR_VFA - 1], 0.0) << "outlet " << o;
      EXPECT_NEAR(r[VELDA_SR_SOL_BOD - 1], 10.0 * lane.substrate, 1e-12) << "outlet " << o;
    }
  }
}

}  // namespace
}  // namespace velda::engine
