// The output routine of the generic layered settler (710): the return and waste flows,
// the effluent as what is left, and the outlet records from the top and bottom layers
// with the non-settleable solids given back to the particulate determinands.

#include <gtest/gtest.h>

#include <vector>

#include "common/engine_arrays.h"
#include "models/settlers/generic_settler.h"

namespace velda::engine {
namespace {

constexpr int kL = kGenericLayerValues;
constexpr int kN = 3;

struct Streams {
  std::vector<double> S = std::vector<double>(4 * kStreamLength, 0.0);
  double& at(int s, int e) { return S[kStreamLength * (s - 1) + e - 1]; }
};

// Inlet 1; outlets 2 (effluent), 3 (return) and 4 (waste).
const int32_t kRecord[11] = {1, 0, 0, 2, 3, 4, 1, 1, 1, 0, 710};

std::vector<double> parameters(int method) {
  return {1500.0, 6000.0, kN, 2, 0, 0, 0, 0, 0, 0, double(method), 0.0, 0.0, 1.0, 1.0};
}

// Layer i: determinand c holds 100 i + c, the settleable solids VolS 300 i and
// NonVolS 100 i, non-settleable solids 40 i, temperature 10 + i.
std::vector<double> layers() {
  std::vector<double> Y(kL * kN + 1, 0.0);
  for (int i = 1; i <= kN; ++i) {
    double* y = Y.data() + kL * (i - 1);
    for (int c = 1; c <= 23; ++c) y[c - 1] = 100.0 * i + c;
    y[5] = 300.0 * i;
    y[6] = 100.0 * i;
    y[23] = 40.0 * i;
    y[24] = 10.0 + i;
  }
  return Y;
}

TEST(GenericSettlerOutputs, FlowSplit) {
  const struct {
    double feed, R, wasteFlow;
    int method;
    double returnFlow, effluent, waste;
  } cases[] = {
      {1000, 1.0, 0, 0, 500, 500, 0},       // ratio 1: the return equals the effluent
      {1000, 3.0, 0, 0, 750, 250, 0},       // ratio 3: three quarters return
      {1000, 0.0, 0, 0, 0, 1000, 0},        // no return: outlet 2 cleared
      {1000, -400, 0, 0, 400, 600, 0},      // a fixed return flow
      {300, -400, 0, 0, 300, 0, 0},         // a fixed return above the feed is cut to it
      {1000, 1.0, 20, 1, 500, 480, 20},     // fixed waste flow
      {1000, -990, 20, 1, 990, 0, 10},      // the waste limited to what the effluent leaves
      {1e-300, 1e-10, 0, 0, 0, 1e-300, 0},  // a return below the smallest normal is 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.R);
    Streams s;
    s.at(1, 1) = c.feed;
    s.at(4, 1) = 55.0;  // a waste flow of an earlier pass
    const std::vector<double> P = parameters(c.method);
    const std::vector<double> U = {c.R, c.wasteFlow, 24.0, 24.0, 0.0, 0.0};
    const std::vector<double> Y = layers();
    SSEDGS(0.0, s.S.data(), ProcessRecord(kRecord), P.data(), U.data(), Y.data(), 0.0);
    EXPECT_DOUBLE_EQ(s.at(3, 1), c.returnFlow);
    EXPECT_DOUBLE_EQ(s.at(2, 1), c.effluent);
    EXPECT_DOUBLE_EQ(s.at(4, 1), c.waste);
    if (c.returnFlow == 0.0) {
      EXPECT_EQ(s.at(3, 9), 0.0);  // cleared
    }
  }
}

TEST(GenericSettlerOutputs, RecordsFromTheTopAndBottomLayers) {
  Streams s;
  s.at(1, 1) = 1000.0;
  for (int o = 2; o <= 4; ++o) s.at(o, 30) = -7.0;  // beyond the 23 determinands: kept
  const std::vector<double> P = parameters(1);
  const std::vector<double> U = {1.0, 20.0, 24.0, 24.0, 0.0, 0.0};
  const std::vector<double> Y = layers();
  SSEDGS(0.0, s.S.data(), ProcessRecord(kRecord), P.data(), U.data(), Y.data(), 0.0);
  for (int o = 2; o <= 4; ++o) {
    SCOPED_TRACE(o);
    const int i = o == 2 ? 1 : kN;
    const double f = 1.0 + 40.0 * i / (400.0 * i);
    EXPECT_EQ(s.at(o, 2), 10.0 + i);                    // the layer's temperature
    EXPECT_EQ(s.at(o, 5), 100.0 * i + 2);               // SolBOD copied
    EXPECT_EQ(s.at(o, 16), 100.0 * i + 13);             // SolO2 copied, not cleared
    EXPECT_DOUBLE_EQ(s.at(o, 7), f * (100.0 * i + 4));  // PartBOD with the non-settleable share
    EXPECT_DOUBLE_EQ(s.at(o, 9), f * 300.0 * i);
    EXPECT_DOUBLE_EQ(s.at(o, 10), f * 100.0 * i);
    EXPECT_DOUBLE_EQ(s.at(o, 26), f * (100.0 * i + 23));  // NVPRem, the last one carried
    EXPECT_EQ(s.at(o, 30), -7.0);
  }
  // A bottom layer without settleable solids gives its determinands as they are: its
  // non-settleable solids take the feed's composition, and this feed carries no solids.
  std::vector<double> empty = layers();
  empty[kL * (kN - 1) + 5] = 0.0;
  empty[kL * (kN - 1) + 6] = 0.0;
  SSEDGS(0.0, s.S.data(), ProcessRecord(kRecord), P.data(), U.data(), empty.data(), 0.0);
  EXPECT_EQ(s.at(3, 7), 100.0 * kN + 4);    // PartBOD
  EXPECT_EQ(s.at(3, 14), 100.0 * kN + 11);  // PartOrgN
  EXPECT_EQ(s.at(3, 11), 100.0 * kN + 8);   // SolNH3
}

// Method 4 during the controlled run time switches the whole return flow to waste.
TEST(GenericSettlerOutputs, DiversionSwitchesTheReturnFlow) {
  Streams s;
  s.at(1, 1) = 1000.0;
  const std::vector<double> P = parameters(4);
  const std::vector<double> U = {1.0, 20.0, 24.0, 24.0, 0.0, 0.0};
  std::vector<double> Y = layers();
  Y.back() = 10.0;  // integral 10, gain 1, integral time 1: a run time of 10 h
  SSEDGS(2.0, s.S.data(), ProcessRecord(kRecord), P.data(), U.data(), Y.data(), 0.0);
  EXPECT_EQ(s.at(3, 1), 0.0);
  EXPECT_EQ(s.at(4, 1), 500.0);
  EXPECT_EQ(s.at(2, 1), 500.0);
  SSEDGS(12.0, s.S.data(), ProcessRecord(kRecord), P.data(), U.data(), Y.data(), 0.0);
  EXPECT_EQ(s.at(3, 1), 500.0);
  EXPECT_EQ(s.at(4, 1), 0.0);
}

}  // namespace
}  // namespace velda::engine
