// The ASM1 variant lanes: transport of one completely mixed stage, and the outlet
// records that a lane on the same factors reads back.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/engine_arrays.h"
#include "models/asm_variants/variant_lanes.h"

namespace velda::engine {
namespace {

struct Streams {
  std::vector<double> S = std::vector<double>(4 * kStreamLength, 0.0);
  double& at(int s, int e) { return S[kStreamLength * (s - 1) + e - 1]; }
};

// The value of element e in a stream record of scale 1: its particulate BOD holds its
// biomass (1.48 g a g), as a record that names no more biomass than it carries.
double element_value(int e) { return e == 7 ? 507.0 : e + 100.0; }

// A stream record with every value the lanes read.
void fill_inlet(Streams& s, int stream, double Q, double scale) {
  s.at(stream, 1) = Q;
  s.at(stream, 2) = 12.0 * scale;
  const int elements[] = {5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 21, 23, 29, 42, 43};
  for (int e : elements) s.at(stream, e) = scale * element_value(e);
}

TEST(VariantLanes, OneStageIsACompletelyMixedTank) {
  for (const int stride : {kVariantALaneStride, kVariantBLaneStride}) {
    SCOPED_TRACE(stride);
    Streams s;
    fill_inlet(s, 1, 100.0, 1.0);
    fill_inlet(s, 2, 50.0, 2.0);
    const double FV = 1.0, FF = 1.0, FR = 1.0, BBM = 1.48, iXB = 0.086;
    std::vector<double> Y(stride + 2), DY(stride + 2, -9.0);
    for (int k = 0; k < stride + 2; ++k) Y[k] = 3.0 + k;
    const auto hyd = stride == kVariantALaneStride ? IAHYD1A : IAHYD1B;
    hyd(s.S.data(), 1, 2, 3, 1, Y.data(), DY.data(), 0, nullptr, nullptr, nullptr, 400.0, &FV, &FF,
        &FR, 0, 1, BBM, iXB);
    EXPECT_NEAR(DY[0], (100.0 * 12 + 50.0 * 24 - 150.0 * 3.0) / 400.0, 1e-12);
    // Inflow of each component from stream values by name, with biomass taken off X_S
    // and X_ND; variant B's alkalinity at position 14, phosphate and solids after it.
    const auto in = [&](double k, int j) {
      const double v = [&] {
        auto e = [&](int el) { return k * element_value(el); };
        switch (j) {
        case 1: return e(6);
        case 2: return e(5);
        case 3: return e(8);
        case 4: return std::max(0.0, e(7) - BBM * (e(23) + e(21)));
        case 5: return BBM * e(23);
        case 6: return BBM * e(21);
        case 7: return e(16);
        case 8: return e(12);
        case 9: return e(11);
        case 10: return e(13);
        case 11: return std::max(0.0, e(14) - iXB * (e(23) + e(21)) * BBM);
        case 12: return e(42);
        case 13: return e(43);
        default: break;
        }
        const int tail = j - (stride == kVariantALaneStride ? 13 : 14);
        if (stride == kVariantBLaneStride && j == 14) return e(29);
        return tail == 1 ? e(15) : e(10);
      }();
      return v;
    };
    for (int j = 1; j < stride; ++j) {
      const double expected = (100.0 * in(1.0, j) + 50.0 * in(2.0, j) - 150.0 * Y[j]) / 400.0;
      EXPECT_NEAR(DY[j], expected, 1e-9 * std::fabs(expected) + 1e-12) << j;
    }
    EXPECT_EQ(DY[stride], -9.0);      // the stage's aeration integral
    EXPECT_EQ(DY[stride + 1], -9.0);  // the wastage integral
  }
}

// A lane's outlet, fed to a lane on the same factors, gives back its stage.
TEST(VariantLanes, OutletRecordsReadBackAsTheStage) {
  for (const int stride : {kVariantALaneStride, kVariantBLaneStride}) {
    SCOPED_TRACE(stride);
    const int kinetics = stride == kVariantALaneStride ? 26 : 31;
    const int ixbAt = stride == kVariantALaneStride ? 24 : 29;
    std::vector<double> P1 = {1, 500.0, 0, 1, 0, 0, -1, 1, 1, 1, 1};
    P1.resize(P1.size() + kinetics, 0.0);
    P1[11 + ixbAt - 1] = 0.086;
    const std::vector<double> P2(6 + 8, 0.0);
    std::vector<double> Y(stride + 2, 0.0);
    Y[0] = 16.0;
    for (int j = 1; j < stride; ++j) Y[j] = 10.0 * j;
    Streams s;
    s.at(1, 1) = 80.0;
    s.at(2, 1) = 20.0;
    s.at(3, 29) = 77.0;  // alkalinity before the call
    const int32_t record[11] = {
        1, 2, 0, 3, 4, 0, 1, 1, 1, 1, stride == kVariantALaneStride ? 512 : 513};
    const auto out = stride == kVariantALaneStride ? ASIAWQ1AS : ASIAWQ1BS;
    out(0.0, s.S.data(), ProcessRecord(record), P1.data(), P2.data(), Y.data(), 1.42, 1.48, true);
    EXPECT_EQ(s.at(3, 1), 100.0);
    EXPECT_EQ(s.at(3, 2), 16.0);
    EXPECT_EQ(s.at(4, 1), 0.0);  // no wastage: cleared
    // Variant A carries no alkalinity: 0, not what the record held.
    EXPECT_EQ(s.at(3, 29), stride == kVariantALaneStride ? 0.0 : 140.0);
    // Read back through the hydraulics as the only inflow of an empty stage.
    Streams back;
    for (int e = 1; e <= kStreamLength; ++e) back.at(1, e) = s.at(3, e);
    std::vector<double> Z(stride + 2, 0.0), DZ(stride + 2, 0.0);
    const double FV = 1.0, FF = 1.0, FR = 0.0;
    const auto hyd = stride == kVariantALaneStride ? IAHYD1A : IAHYD1B;
    hyd(back.S.data(), 1, 2, 3, 1, Z.data(), DZ.data(), 0, nullptr, nullptr, nullptr, 100.0, &FV,
        &FF, &FR, 0, 1, 1.48, 0.086);
    for (int j = 1; j < stride; ++j) {
      if (j == 7) continue;
      EXPECT_NEAR(DZ[j], Y[j], 1e-9 * Y[j]) << j;  // flow / volume = 1
    }
  }
}

}  // namespace
}  // namespace velda::engine
