// The IWA lanes with two feeds (4510 on ASM1, 4524 on ASM2d), called directly against
// their single-feed twins (510, 524): with no share of feed 2 in any stage, or no feed 2
// at all, the derivatives are the twin's but for the lane temperature, which takes feed
// 2's whole flow; feed 2 into the last stage adds its own term there and nowhere else;
// the mixed liquor carries both feeds and the return sludge less the waste.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/engine_arrays.h"
#include "models/asm/asm_lanes.h"
#include "models/asm/lane_hydraulics.h"
#include "models/asm2/asm2_contents.h"
#include "models/asm2/asm2_hydraulics.h"
#include "models/asm2/asm2_lanes.h"

namespace velda::engine {
namespace {

constexpr double kBvs = 1.42, kBbm = 1.48;
// The constructor writes its per-stage lists out by hand for two stages, so N cannot change
// without them.
constexpr int N = 2;

// One lane with its streams, parameters and states, set up by the constructor alike for a
// single-feed or a two-feed lane, so that a pair of them differs only in what feed 2 does. Tests
// change fields or shares first, then call rates(), which fills DY from the fixed states in Y, or
// outlets(), which writes the outlet streams into S. Nothing is integrated.
struct Iwa {
  bool asm2;
  bool twoFeed;
  int stride() const { return asm2 ? 18 : 14; }
  int leading() const { return asm2 ? 9 : 6; }
  std::vector<double> S = std::vector<double>(5 * kStreamLength, 0.0);
  std::vector<double> P1, P2, Y, DY, X = std::vector<double>(3 * N, 0.0);
  // Streams 1 feed, 2 return sludge, 3 mixed liquor, 4 waste, 5 feed 2.
  int32_t fields[11] = {1, 2, 0, 3, 4, 0, 1, 1, 1, 1, 0};

  Iwa(bool asm2_, bool twoFeed_, double ff2Stage2 = 0.0) : asm2(asm2_), twoFeed(twoFeed_) {
    fields[10] = asm2 ? (twoFeed ? 4524 : 524) : (twoFeed ? 4510 : 510);
    // Feed 2 takes the second place in the record, which moves the return sludge from there to the
    // third.
    if (twoFeed) fields[1] = 5, fields[2] = 2;
    P1 = {double(N), 1000.0, 1, 2, 2, 1, 8.0};
    P1.insert(P1.end(), {0.4, 0.6});                     // FV
    P1.insert(P1.end(), {1.0, 0.0});                     // FF
    // This list exists only in the two-feed layout and shifts everything after it by N places, so
    // the tests find the kinetics by counting back from the end of P1. Stage 1 never gets a share;
    // by default stage 2 gets none either.
    if (twoFeed) P1.insert(P1.end(), {0.0, ff2Stage2});  // FF2
    P1.insert(P1.end(), {1.0, 0.0});                     // FR
    P1.insert(P1.end(), {1.0, 2.0});                     // TANK
    P1.insert(P1.end(), {2.0, 1.0});                     // FROM, TO
    if (asm2) {
      std::vector<double> K(80, 0.5);
      // These 13 values replace places 65 to 77 of the 80; the rest stay 0.5.
      const double factors[13] = {0.07,  0.02,  0.01,  0.03, 0.02, 0.04, 0.005,
                                  0.011, 0.013, 0.017, 0.75, 0.8,  0.9};
      for (int j = 0; j < 13; ++j) K[65 + j] = factors[j];
      P1.insert(P1.end(), K.begin(), K.end());
    } else {
      const double kinetics[26] = {0.25,  0.07,  0.03, 0.098, 0.0125, 0.08,  0.002, 0.08, 0.0033,
                                   0.069, 0.125, 0.11, 20.0,  0.2,    0.5,   1.0,   0.4,  0.03,
                                   0.11,  0.67,  0.24, 0.8,   0.4,    0.086, 0.06,  0.08};
      P1.insert(P1.end(), kinetics, kinetics + 26);
    }
    P2 = {0.01, 24.0, 2500.0, 30.0, 24.0, 24.0};
    if (asm2) P2.insert(P2.end(), {0, 0, 0});
    P2.insert(P2.end(), {4, 4});        // METH: proportional-integral
    P2.insert(P2.end(), {3.0, 5.0});    // K
    P2.insert(P2.end(), {1.0, 1.0});    // TAU_I
    P2.insert(P2.end(), {10.0, 10.0});  // KLAMAX
    P2.insert(P2.end(), {0.0, 0.0});    // KLAMIN
    P2.insert(P2.end(), {2, 2, 2, 2, 2, 2});
    P2.insert(P2.end(), {120.0});  // QR
    // Y[0] is the lane temperature; value c of stage i, counted from 1, sits at stride (i - 1) +
    // c. The loop fills values 1 to stride - 1 and leaves each stage's last value and the vector's
    // last at 0. The stages differ: value 1 is 23 in stage 1 and 43 in stage 2.
    Y.assign(stride() * N + 2, 0.0);
    Y[0] = 14.0;
    for (int i = 1; i <= N; ++i)
      for (int c = 1; c < stride(); ++c) Y[stride() * (i - 1) + c] = 20.0 * i + 3.0 * c;
    DY.assign(Y.size(), 0.0);
    for (int k : {1, 2, 5}) {
      double* r = S.data() + kStreamLength * (k - 1);
      const double values[][2] = {{5, 40},  {6, 25},   {7, 60}, {8, 60}, {9, 40},
                                  {10, 30}, {11, 18},  {12, 1}, {13, 3}, {14, 4},
                                  {15, 5},  {16, 0.5}, {21, 3}, {23, 10}};
      // Feed 2 is twice as strong as the other two inflows, so mistaking one for the other would
      // show in the rates.
      for (const auto& v : values) r[static_cast<int>(v[0]) - 1] = v[1] * (k == 5 ? 2.0 : 1.0);
    }
    flow(1) = 100, flow(2) = 60, flow(5) = 30;
    S[kStreamLength * 0 + 1] = 12.0;
    S[kStreamLength * 1 + 1] = 12.0;
    S[kStreamLength * 4 + 1] = 20.0;
    // A starting value that outlets() has to overwrite with the pump flow of 30.
    flow(4) = 5.0;
  }
  double& flow(int stream) { return S[kStreamLength * (stream - 1)]; }
  double dy(int i, int c) const { return DY[stride() * (i - 1) + c]; }
  double y(int i, int c) const { return Y[stride() * (i - 1) + c]; }
  void rates() {
    // Built afresh at each call, so a test may change fields between calls.
    const ProcessRecord pr(fields);
    if (asm2) {
      if (twoFeed)
        ASIAWQ22(0.0, S.data(), pr, P1.data(), P2.data(), Y.data(), DY.data(), X.data(), kBbm);
      else ASIAWQ2D(0.0, S.data(), pr, P1.data(), P2.data(), Y.data(), DY.data(), X.data(), kBbm);
    } else {
      if (twoFeed)
        ASIAWQ21(0.0, S.data(), pr, P1.data(), P2.data(), Y.data(), DY.data(), X.data(), kBvs,
                 kBbm);
      else
        ASIAWQ1(0.0, S.data(), pr, P1.data(), P2.data(), Y.data(), DY.data(), X.data(), kBvs, kBbm);
    }
  }
  void outlets() {
    const ProcessRecord pr(fields);
    if (asm2) {
      if (twoFeed) ASIAWQ22S(0.0, S.data(), pr, P1.data(), P2.data(), Y.data(), kBbm);
      else ASIAWQ2DS(0.0, S.data(), pr, P1.data(), P2.data(), Y.data(), kBbm, true);
    } else {
      if (twoFeed) ASIAWQ21S(0.0, S.data(), pr, P1.data(), P2.data(), Y.data(), kBvs, kBbm);
      else ASIAWQ1S(0.0, S.data(), pr, P1.data(), P2.data(), Y.data(), kBvs, kBbm, true);
    }
  }
};

TEST(IwaTwoFeedLanes, WithoutFeedTwoTheyAreTheirTwins) {
  for (bool asm2 : {false, true}) {
    SCOPED_TRACE(asm2 ? "ASM2d" : "ASM1");
    Iwa single(asm2, false), pair(asm2, true), unconnected(asm2, true);
    // Stream 5 still holds its flow and temperature; only the record's 0 cuts it off.
    unconnected.fields[1] = 0;
    for (Iwa* L : {&single, &pair, &unconnected}) L->rates();
    // Exact equality: a feed 2 with no share must not change even the rounding. Place 0, the
    // temperature, is compared apart.
    for (std::size_t k = 1; k < single.DY.size(); ++k) {
      EXPECT_EQ(pair.DY[k], single.DY[k]) << k + 1;
      EXPECT_EQ(unconnected.DY[k], single.DY[k]) << k + 1;
    }
    // An unconnected feed 2 must not warm the lane either.
    EXPECT_EQ(unconnected.DY[0], single.DY[0]);
    // Feed 2 at 20 degrees warms the lane: (30 (20 - 14)) / 1000 more.
    EXPECT_NEAR(pair.DY[0] - single.DY[0], 30.0 * 6.0 / 1000.0, 1e-12);
  }
}

TEST(IwaTwoFeedLanes, FeedTwoEntersItsOwnStage) {
  for (bool asm2 : {false, true}) {
    SCOPED_TRACE(asm2 ? "ASM2d" : "ASM1");
    Iwa twin(asm2, true), fed(asm2, true, 1.0);
    twin.rates();
    fed.rates();
    // Feed 2 as the lane's states see it, in state order from place 0, hence in[c - 1] below. For
    // ASM2d the settle step works on what asm2_inflow has put there, so it comes second.
    double in[22] = {};
    const double* feed2 = fed.S.data() + 4 * kStreamLength;
    if (asm2) {
      asm2_inflow(feed2, 0.5, 0.5, 0.9, in);
      asm2_settle(feed2, asm2_contents(Asm2Model::Asm2D, fed.P1.data() + fed.P1.size() - 80), in);
    } else asm1_settled_inflow(feed2, kBbm, 0.086, fed.P1.data() + fed.P1.size() - 26, in);
    // The values the constructor filled, stride - 1 of them; each stage's last one is not
    // compared.
    const int fedStates = asm2 ? 17 : 13;
    for (int c = 1; c <= fedStates; ++c) {
      // Both lanes have the same states, so stage 1 sees the same liquor whatever enters stage 2,
      // and its rates must match exactly.
      EXPECT_EQ(fed.dy(1, c), twin.dy(1, c)) << c;
      // The last stage: feed 2's inflow and the same flow more leaving, over 600 m3.
      EXPECT_NEAR(fed.dy(2, c) - twin.dy(2, c), 30.0 * (in[c - 1] - fed.y(2, c)) / 600.0,
                  1e-9 * (1.0 + std::fabs(twin.dy(2, c))))
          << c;
    }
  }
}

TEST(IwaTwoFeedLanes, MixedLiquorCarriesBothFeedsAndTheReturnLessTheWaste) {
  for (bool asm2 : {false, true}) {
    SCOPED_TRACE(asm2 ? "ASM2d" : "ASM1");
    Iwa L(asm2, true, 1.0);
    L.outlets();
    EXPECT_EQ(L.flow(4), 30.0);  // the pump flow, all day
    // Comes to 160. The waste taken off must be the 30 just written: with the 5 the stream started
    // from it would be 185.
    EXPECT_EQ(L.flow(3), 100.0 + 30.0 + 60.0 - 30.0);
    L.fields[1] = 0;  // feed 2 not connected
    L.outlets();
    // Comes to 130, although stream 5 still holds a flow of 30: the record decides, not the
    // stream.
    EXPECT_EQ(L.flow(3), 100.0 + 60.0 - 30.0);
  }
}

}  // namespace
}  // namespace velda::engine
