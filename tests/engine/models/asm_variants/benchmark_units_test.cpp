// The benchmark plant's tank and settler routines called directly on a small stream
// table: the settler's transport, settling and flow split, and the tank's outlets.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/engine_arrays.h"
#include "models/asm_variants/benchmark_settler.h"
#include "models/asm_variants/benchmark_tank.h"

namespace velda::engine {
namespace {

constexpr int kL = kBenchmarkLayerValues;

struct Streams {
  std::vector<double> S = std::vector<double>(4 * kStreamLength, 0.0);
  double& at(int s, int e) { return S[kStreamLength * (s - 1) + e - 1]; }
};

// Inlet 1, outlets 2, 3 and 4 (effluent, return, waste).
const int32_t kSettlerRecord[11] = {1, 0, 0, 2, 3, 4, 1, 1, 1, 0, 712};

std::vector<double> settler_parameters(int NL, int JF, double method = 0.0) {
  return {1500.0,  6000.0, double(NL), double(JF), 474.0 / 24, 0.000576, 0.00286, 250.0 / 24,
          0.00228, 3000.0, method,     0.0,        0.0,        0.0,      0.0};
}

TEST(BenchmarkSettler, OneLayerIsAMixedTankOfTheFeed) {
  Streams s;
  s.at(1, 1) = 100.0;
  s.at(1, 2) = 18.0;
  for (int e = 4; e <= 26; ++e) s.at(1, e) = e;  // VolS 9, NonVolS 10
  const auto P = settler_parameters(1, 1);
  const std::vector<double> P2(6, 0.0);
  std::vector<double> Y(kL + 1), DY(kL + 1, 7.0);
  for (int j = 1; j <= kL; ++j) Y[j - 1] = 0.5 * j;
  BSSEDG(s.S.data(), ProcessRecord(kSettlerRecord), P.data(), P2.data(), Y.data(), DY.data(), 0.0);
  const double Xmin = 0.00228 * (9 + 10);
  for (int j = 1; j <= kL; ++j) {
    const double cf = j <= 23 ? j + 3 : j == 24 ? Xmin : 18.0;
    EXPECT_NEAR(DY[j - 1], 100.0 * (cf - 0.5 * j) / 6000.0, 1e-12) << j;
  }
  EXPECT_EQ(DY[kL], 0.0);  // no wastage: no integral
}

// Settling alone (no flows) in four layers fed at layer 2, layer 3 without solids.
TEST(BenchmarkSettler, SettlingConservesSolidsAndAnEmptyLayerStaysFinite) {
  Streams s;
  const auto P = settler_parameters(4, 2);
  const std::vector<double> P2(6, 0.0);
  const double solids[4] = {800.0, 2000.0, 0.0, 5000.0};
  std::vector<double> Y(4 * kL + 1, 0.0), DY(4 * kL + 1, 0.0);
  for (int i = 1; i <= 4; ++i) {
    Y[kL * (i - 1) + 5] = solids[i - 1];        // VolS
    Y[kL * (i - 1) + 3] = 1.5 * solids[i - 1];  // PartBOD settles with it
    Y[kL * (i - 1) + 1] = 10.0;                 // SolBOD does not
  }
  BSSEDG(s.S.data(), ProcessRecord(kSettlerRecord), P.data(), P2.data(), Y.data(), DY.data(), 0.0);
  double total = 0.0;
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= kL; ++j)
      EXPECT_TRUE(std::isfinite(DY[kL * (i - 1) + j - 1])) << i << " " << j;
    EXPECT_EQ(DY[kL * (i - 1) + 1], 0.0) << i;
    EXPECT_DOUBLE_EQ(DY[kL * (i - 1) + 3], 1.5 * DY[kL * (i - 1) + 5]) << i;
    total += DY[kL * (i - 1) + 5];
  }
  EXPECT_NEAR(total, 0.0, 1e-9);
  // Nothing reaches the empty layer (the feed layer's flux is limited by its 0) and
  // nothing leaves it.
  EXPECT_EQ(DY[2 * kL + 5], 0.0);
  // Layer 1 lies above the feed below the threshold: its whole gravity flux goes down.
  const double v =
      std::min(250.0 / 24, 474.0 / 24 * (std::exp(-0.000576 * 800) - std::exp(-0.00286 * 800)));
  EXPECT_NEAR(DY[5], -800.0 * v * 1500.0 * 4 / 6000.0, 1e-9);
  EXPECT_NEAR(DY[kL + 5], -DY[5], 1e-9);
}

TEST(BenchmarkSettler, FlowSplitOfTheReturnAndWasteSettings) {
  const struct {
    double feed, R, waste;
    int method;
    double returnFlow, wasteFlow, effluent;
  } cases[] = {
      {1000, 1.0, 0, 0, 500, -1, 500},    // ratio 1: half the feed
      {1000, -500, 0, 0, 500, -1, 500},   // minus the return flow
      {300, -500, 0, 0, 300, -1, 0},      // a return above the feed is limited to it
      {1000, -500, 20, 1, 500, 20, 480},  // fixed waste flow, all the time
      {1000, -990, 20, 1, 990, 10, 0},    // waste cut to what the effluent leaves
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.R);
    Streams s;
    s.at(1, 1) = c.feed;
    s.at(4, 1) = -1.0;  // marks a waste flow this routine did not set
    const auto P = settler_parameters(3, 2, c.method);
    const std::vector<double> P2 = {c.R, c.waste, 24.0, 24.0, 0.0, 0.0};
    std::vector<double> Y(3 * kL + 1, 0.0);
    for (int i = 1; i <= 3; ++i) {
      Y[kL * (i - 1) + 5] = 1000.0 * i;  // VolS
      Y[kL * (i - 1) + 8] = 4.0 + i;     // SolNO3
      Y[kL * (i - 1) + 24] = 10.0 + i;   // temperature
    }
    BSSEDGS(0.0, s.S.data(), ProcessRecord(kSettlerRecord), P.data(), P2.data(), Y.data(), 0.0);
    EXPECT_NEAR(s.at(3, 1), c.returnFlow, 1e-9);
    EXPECT_NEAR(s.at(2, 1), c.effluent, 1e-9);
    if (c.method > 0) EXPECT_NEAR(s.at(4, 1), c.wasteFlow, 1e-9);
    else EXPECT_EQ(s.at(4, 1), 0.0);  // not set, and cleared for its flow not above 0
    if (c.effluent > 0) {
      EXPECT_EQ(s.at(2, 2), 11.0);    // the top layer's temperature
      EXPECT_EQ(s.at(2, 9), 1000.0);  // and solids
    } else {
      EXPECT_EQ(s.at(2, 9), 0.0);  // cleared
    }
    EXPECT_EQ(s.at(3, 2), 13.0);  // the bottom layer's
    EXPECT_EQ(s.at(3, 12), 7.0);
  }
}

// One-stage tank, inlet 1 and 2, outlets 3 and 4; stride 14.
TEST(BenchmarkTank, OutletsFromTheLastAndTheWastageStage) {
  const int32_t record[11] = {1, 2, 0, 3, 4, 0, 1, 1, 1, 1, 511};
  constexpr int N = 2;
  std::vector<double> P1 = {N, 2000.0, 0, 1, 0, 0, 8.0, 0.5, 0.5, 1, 0, 1, 0, 1, 2};
  P1.resize(P1.size() + 26, 0.0);
  std::vector<double> P2(6 + 8 * N, 0.0);
  std::vector<double> Y(14 * N + 2, 0.0);
  Y[0] = 17.0;
  for (int k = 1; k <= N; ++k)
    for (int j = 1; j <= 13; ++j) Y[14 * (k - 1) + j] = 10.0 * k + j;
  const double BV = 1.42, BB = 1.48;
  const struct {
    int method;
    double wasteFlow, effluent, waste;
  } cases[] = {{0, 0.0, 150.0, 0.0}, {1, 30.0, 120.0, 30.0}, {1, 400.0, 0.0, 150.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wasteFlow);
    Streams s;
    s.at(1, 1) = 100.0;
    s.at(2, 1) = 50.0;
    s.at(4, 5) = 99.0;  // stale values of the waste outlet
    P1[2] = c.method;
    P2[3] = c.wasteFlow;
    P2[4] = 24.0;
    P2[5] = 24.0;
    BASIAWQ1S(0.0, s.S.data(), ProcessRecord(record), P1.data(), P2.data(), Y.data(), BV, BB, true);
    EXPECT_NEAR(s.at(3, 1), c.effluent, 1e-12);
    EXPECT_NEAR(s.at(4, 1), c.waste, 1e-12);
    for (int o : {3, 4}) {
      if (!(s.at(o, 1) > 0.0)) {
        EXPECT_EQ(s.at(o, 5), 0.0) << "cleared";
        continue;
      }
      const int k = o == 3 ? N : 1;  // outlet 1 from the last stage, 2 from the wastage stage
      const auto c_ = [&](int j) { return 10.0 * k + j; };
      EXPECT_EQ(s.at(o, 2), 17.0);
      EXPECT_EQ(s.at(o, 7), c_(4) + c_(5) + c_(6));
      EXPECT_EQ(s.at(o, 14), c_(11));  // particulate organic nitrogen as carried
      const double mlss = c_(13) + (c_(5) + c_(6)) / BB + (c_(3) + c_(4)) / BV;
      EXPECT_NEAR(s.at(o, 9), mlss - c_(13), 1e-12);
      EXPECT_NEAR(s.at(o, 23), c_(5) / BB, 1e-12);
    }
  }
}

}  // namespace
}  // namespace velda::engine
