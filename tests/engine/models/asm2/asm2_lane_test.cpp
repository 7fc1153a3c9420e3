// The ASM2-family lane hydraulics and output routines on hand-made slices, and the
// ditches' derivative routines against the lanes they are.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "models/asm2/asm2_components.h"
#include "models/asm2/asm2_hydraulics.h"
#include "models/asm2/asm2_lanes.h"
#include "models/ditches/oxidation_ditches.h"

namespace velda::engine {
namespace {

using namespace asm2;

constexpr double kBbm = 1.48;
constexpr double iNBM = 0.07, iPBM = 0.02, iTSSBM = 0.9;

// Four streams: 1 feed, 2 return sludge, 3 outflow, 4 waste.
struct Streams {
  std::vector<double> S = std::vector<double>(4 * 93, 0.0);
  double& at(int stream, int element) { return S[93 * (stream - 1) + element - 1]; }
  const double* record(int stream) const { return S.data() + 93 * (stream - 1); }
};

// A stream whose translation is known: biomass 100 X_H, 20 X_PAO, 10 X_AUT (times
// i_TSS,BM in the stream), 40 of X_S and 7 of PHA in PartBOD; 3 of X_P,org and 4 of
// X_N,org beyond the biomass's phosphorus and nitrogen.
void asm2_stream(Streams& s, int k, double Q, double T) {
  s.at(k, 1) = Q;
  s.at(k, 2) = T;
  s.at(k, 4) = 12;  // VFA
  s.at(k, 5) = 40;  // SolBOD
  s.at(k, 6) = 25;  // SolInertCOD
  s.at(k, 7) = 40 + 130 + 7;
  s.at(k, 8) = 60;   // PartInertCOD
  s.at(k, 9) = 150;  // VolS
  s.at(k, 10) = 30;  // NonVolS
  s.at(k, 11) = 18;  // SolNH3
  s.at(k, 12) = 1;   // SolNO3
  s.at(k, 13) = 3;   // SolOrgN
  s.at(k, 14) = 4 + iNBM * 130;
  s.at(k, 15) = 5;    // SolPO4
  s.at(k, 16) = 0.5;  // SolO2
  s.at(k, 17) = 7;    // PHBInVPRem
  s.at(k, 19) = 9;    // PolyPInVPRem
  s.at(k, 21) = 10 * iTSSBM;
  s.at(k, 23) = 100 * iTSSBM;
  s.at(k, 25) = 20 * iTSSBM;
  s.at(k, 27) = 6;    // MeOH
  s.at(k, 28) = 2;    // MeP
  s.at(k, 42) = 0.7;  // sndon
  s.at(k, 43) = 1.1;  // xndon
  s.at(k, 44) = 3 + iPBM * 130;
}

TEST(Asm2Hydraulics, InflowMappingTranslatesTheStreamAndClipsTheRemainders) {
  Streams s;
  asm2_stream(s, 1, 100.0, 12.0);
  double in[22];
  asm2_inflow(s.record(1), iNBM, iPBM, iTSSBM, in);
  const double expected[22] = {0.5, 40, 12, 18,  1, 5, 25, 60, 40,  100, 20,
                               9,   7,  10, 180, 6, 2, 3,  3,  0.7, 4,   1.1};
  for (int c = 0; c < 22; ++c) EXPECT_NEAR(in[c], expected[c], 1e-12) << c + 1;
  // Biomass that claims more than the stream's PartBOD, PartOrgN or xpo4 feeds none of
  // X_S, X_N,org or X_P,org.
  s.at(1, 7) = 100.0;
  s.at(1, 14) = 1.0;
  s.at(1, 44) = 0.5;
  asm2_inflow(s.record(1), iNBM, iPBM, iTSSBM, in);
  EXPECT_EQ(in[X_S - 1], 0.0);
  EXPECT_EQ(in[X_Norg - 1], 0.0);
  EXPECT_EQ(in[X_Porg - 1], 0.0);
}

std::vector<double> lane_states(int N, int stride, double temperature) {
  std::vector<double> Y(stride * N + 2, 0.0);
  Y[0] = temperature;
  for (int i = 1; i <= N; ++i)
    for (int c = 1; c < stride; ++c) Y[stride * (i - 1) + c] = 10.0 * c + i;
  return Y;
}

// One stage, no recirculation: completely mixed; the family members differ only in
// whether they feed X_P,org. Each feeds S_N,inert and X_N,inert, which it writes back.
TEST(Asm2Hydraulics, SingleStageIsCompletelyMixedAndTheMembersDifferInTheirFeeds) {
  Streams s;
  asm2_stream(s, 1, 100.0, 12.0);
  asm2_stream(s, 2, 50.0, 18.0);
  s.at(4, 1) = 30.0;
  const double V = 500.0, one = 1.0;
  double in1[22], in2[22];
  asm2_inflow(s.record(1), iNBM, iPBM, iTSSBM, in1);
  asm2_inflow(s.record(2), iNBM, iPBM, iTSSBM, in2);
  using Member =
      void (*)(const double*, int32_t, int32_t, int32_t, int32_t, const double*, double*, int32_t,
               const double*, const double*, const double*, double, const double*, const double*,
               const double*, int32_t, int32_t, double, double, double, double, double, int32_t,
               double, metal_phosphate::Measure, const Asm2Contents*);
  struct Case {
    Member member;
    bool porg, inert;
  };
  for (const Case& c :
       {Case{IAHYD2, false, true}, Case{IAHYD2A, false, true}, Case{IAHYD2B, true, true}}) {
    const auto Y = lane_states(1, 23, 15.0);
    std::vector<double> DY(Y.size(), -1.0);
    c.member(s.S.data(), 1, 2, 4, 1, Y.data(), DY.data(), 0, nullptr, nullptr, nullptr, V, &one,
             &one, &one, 2, 1, iNBM, iPBM, iTSSBM, 0.0, 0.0, 0, kBbm,
             metal_phosphate::kRecordMeasure, nullptr);
    EXPECT_NEAR(DY[0], (100 * 12 + 50 * 18 - 150 * 15.0) / V, 1e-12);
    for (int k = 1; k <= 22; ++k) {
      const bool fed = k == X_Porg ? c.porg : (k == S_Ninert || k == X_Ninert) ? c.inert : true;
      const double inflow = fed ? 100 * in1[k - 1] + 50 * in2[k - 1] : 0.0;
      // The waste draw and the outflow together remove the 150 m3/h that arrive.
      EXPECT_NEAR(DY[k], (inflow - 150 * Y[k]) / V, 1e-9) << k;
    }
    EXPECT_EQ(DY[23], -1.0);  // the aeration integral is not transported
    EXPECT_EQ(DY[24], -1.0);  // nor the wastage integral
  }
}

// Three stages of stride 18: a dose into stage 2, a recirculation from stage 3 to 1,
// waste from stage 3; worked out stage by stage.
TEST(Asm2Hydraulics, DoseRecirculationAndWasteOverThreeStages) {
  Streams s;
  asm2_stream(s, 1, 100.0, 12.0);
  asm2_stream(s, 2, 50.0, 18.0);
  s.at(4, 1) = 10.0;
  const int N = 3, st = 18;
  const auto Y = lane_states(N, st, 15.0);
  std::vector<double> DY(Y.size(), -1.0);
  const double V = 900.0, FV[3] = {0.2, 0.3, 0.5}, FF[3] = {0.5, 0.5, 0}, FR[3] = {1, 0, 0};
  const double FROM = 3, TO = 1, QR = 200;
  IAHYD2C(s.S.data(), 1, 2, 4, N, Y.data(), DY.data(), 1, &FROM, &TO, &QR, V, FV, FF, FR, 1, 3,
          iNBM, iPBM, iTSSBM, 1.0, 100.0, 2, kBbm, st);
  double in1[22], in2[22];
  asm2_inflow(s.record(1), iNBM, iPBM, iTSSBM, in1);
  asm2_inflow(s.record(2), iNBM, iPBM, iTSSBM, in2);
  const auto C = [&](int i, int k) { return Y[1 + st * (i - 1) + k - 1]; };
  for (int k = 1; k <= 17; ++k) {
    SCOPED_TRACE(k);
    // Stage 1: half the feed, all the return sludge and the recirculation; 450 leave.
    const double d1 = 50 * in1[k - 1] + 50 * in2[k - 1] + 200 * C(3, k) - 300 * C(1, k);
    EXPECT_NEAR(DY[1 + k - 1], d1 / (V * 0.2), 1e-9);
    // Stage 2: the other half of the feed and the dose of 1 m3/h at 100 g/m3 counted as
    // metal hydroxide and solids; 351 leave.
    const double dose = k == X_MeOH || k == X_TSS ? 100.0 : 0.0;
    const double d2 = 50 * in1[k - 1] + 300 * C(1, k) + dose - 351 * C(2, k);
    EXPECT_NEAR(DY[1 + st + k - 1], d2 / (V * 0.3), 1e-9);
    // Stage 3: the recirculation and the waste leave it, 141 go on.
    const double d3 = 351 * C(2, k) - 200 * C(3, k) - 10 * C(3, k) - 141 * C(3, k);
    EXPECT_NEAR(DY[1 + 2 * st + k - 1], d3 / (V * 0.5), 1e-9);
  }
  for (int i = 1; i <= N; ++i) EXPECT_EQ(DY[st * i], -1.0) << i;  // position 18 untouched
  EXPECT_EQ(DY[st * N + 1], -1.0);
}

// Withdrawals beyond the flow that reaches a stage: no outflow term, and nothing carried
// on (a negative flow would pull the next stage's liquor backwards); wastage method 0
// draws nothing whatever the waste outlet carries.
TEST(Asm2Hydraulics, ANegativeRunningFlowIsNotCarriedAndMethodZeroDrawsNothing) {
  Streams s;
  asm2_stream(s, 1, 100.0, 12.0);
  asm2_stream(s, 2, 0.0, 18.0);
  s.at(4, 1) = 150.0;
  const int N = 2, st = 18;
  const auto Y = lane_states(N, st, 15.0);
  const double V = 100.0, FV[2] = {0.5, 0.5}, FF[2] = {1, 0}, FR[2] = {1, 0};
  double in1[22];
  asm2_inflow(s.record(1), iNBM, iPBM, iTSSBM, in1);
  for (int method : {2, 0}) {
    std::vector<double> DY(Y.size(), -1.0);
    IAHYD2C(s.S.data(), 1, 2, 4, N, Y.data(), DY.data(), 0, nullptr, nullptr, nullptr, V, FV, FF,
            FR, method, 1, iNBM, iPBM, iTSSBM, 0.0, 0.0, 0, kBbm, st);
    for (int k = 1; k <= 17; ++k) {
      const double C1 = Y[k], C2 = Y[st + k];
      if (method == 2) {
        EXPECT_NEAR(DY[k], (100 * in1[k - 1] - 150 * C1) / 50.0, 1e-9) << k;
        EXPECT_NEAR(DY[st + k], 0.0, 1e-12) << k;
      } else {
        EXPECT_NEAR(DY[k], (100 * in1[k - 1] - 100 * C1) / 50.0, 1e-9) << k;
        EXPECT_NEAR(DY[st + k], (100 * C1 - 100 * C2) / 50.0, 1e-9) << k;
      }
    }
  }
}

// ---- output routines ----

// A lane of two stages (one recirculation) with the 78- or 80-value block holding
// distinct composition factors; the kinetic block's other values are not read.
struct LaneSlices {
  std::vector<double> P1, P2, Y;
  int stride;
  LaneSlices(int stride_, int parameters, int shift, bool lane, int method) : stride(stride_) {
    const int N = 2;
    P1 = {double(N), 1000.0, double(method), 1.0, 2.0, lane ? 1.0 : 500.0, -1.0};
    P1.insert(P1.end(), {0.5, 0.5, 1, 0, 1, 0, 1, 2});
    if (lane) P1.insert(P1.end(), {2, 1});
    std::vector<double> K(parameters, 0.0);
    const double factors[13] = {0.07,  0.02,  0.01,  0.03, 0.02, 0.04, 0.005,
                                0.011, 0.013, 0.017, 0.75, 0.8,  0.9};
    for (int j = 0; j < 13; ++j) K[63 + shift + j] = factors[j];
    K[54 + shift] = K[55 + shift] = 0.6;  // the yields the matrix divides by
    K[56 + shift] = 0.24;
    P1.insert(P1.end(), K.begin(), K.end());
    P2 = {0, 0, 0, 40.0, 24.0, 24.0, 0, 0, 0};
    P2.resize(9 + 8 * N + (lane ? 1 : 0), 0.0);
    Y = lane_states(N, stride, 16.0);
  }
};

TEST(Asm2LaneOutputs, EachFormWritesItsDeterminandsFromTheLastAndTheWastageStage) {
  struct Case {
    Asm2Model model;
    int stride, parameters, shift;
  };
  for (const Case& c : {Case{Asm2Model::Asm2, 23, 78, 0}, Case{Asm2Model::Asm2A, 23, 78, 0},
                        Case{Asm2Model::Asm2B, 23, 78, 0}, Case{Asm2Model::Asm2C, 18, 78, 0},
                        Case{Asm2Model::Asm2D, 18, 80, 2}, Case{Asm2Model::Asm2W, 18, 80, 2}}) {
    for (bool lane : {true, false}) {
      SCOPED_TRACE(static_cast<int>(c.model) * 10 + lane);
      LaneSlices L(c.stride, c.parameters, c.shift, lane, 1);
      Streams s;
      asm2_stream(s, 1, 100.0, 12.0);
      asm2_stream(s, 2, 50.0, 18.0);
      s.at(3, 3) = 7.2;   // the pH is kept (the lane passes its inlets' on)
      s.at(3, 30) = 9.0;  // an earlier value of what the model keeps no component for
      const int32_t pr[11] = {1, 2, 0, 3, 4, 0, 0, 0, 0, 0, 520};
      asm2_unit_outputs(c.model, 0.0, s.S.data(), ProcessRecord(pr), L.P1.data(), L.P2.data(),
                        L.Y.data(), kBbm, lane);
      EXPECT_DOUBLE_EQ(s.at(4, 1), 40.0);
      EXPECT_DOUBLE_EQ(s.at(3, 1), 110.0);
      for (int outlet : {3, 4}) {
        const int i = outlet == 3 ? 2 : 1;  // the last stage, the wastage stage
        const auto v = [&](int k) { return L.Y[1 + c.stride * (i - 1) + k - 1]; };
        const auto e = [&](int el) { return s.at(outlet, el); };
        const double XBM = v(X_H) + v(X_PAO) + v(X_AUT);
        const bool shortSet = c.stride == 18;
        EXPECT_EQ(e(2), 16.0);
        EXPECT_EQ(e(4), v(S_A));
        EXPECT_EQ(e(5), v(S_F));
        EXPECT_EQ(e(6), v(S_I));
        EXPECT_DOUBLE_EQ(e(7), v(X_S) + XBM + v(X_PHA));
        EXPECT_EQ(e(8), v(X_I));
        const double vs =
            0.75 * v(X_I) + 0.8 * v(X_S) + XBM / kBbm + 0.6 * v(X_PHA) + 3.23 * v(X_PP);
        // The solids written are the stage's X_TSS, volatile as far as it holds them: a
        // stage whose fractions stand for more keeps no non-volatile solids, never below 0.
        EXPECT_DOUBLE_EQ(e(9), std::min(vs, v(X_TSS)));
        EXPECT_DOUBLE_EQ(e(10), v(X_TSS) - std::min(vs, v(X_TSS)));
        EXPECT_GE(e(10), 0.0);
        EXPECT_EQ(e(11), v(S_NH4));
        EXPECT_EQ(e(12), v(S_NO3));
        EXPECT_DOUBLE_EQ(e(13), shortSet ? 0.03 * v(S_F) : v(S_Norg));
        EXPECT_DOUBLE_EQ(e(14), shortSet ? 0.04 * v(X_S) + 0.07 * XBM : 0.07 * XBM + v(X_Norg));
        EXPECT_EQ(e(15), v(S_PO4));
        EXPECT_EQ(e(16), v(S_O2));
        EXPECT_EQ(e(17), v(X_PHA));
        EXPECT_EQ(e(19), v(X_PP));
        EXPECT_DOUBLE_EQ(e(21), 0.9 * v(X_AUT));
        EXPECT_DOUBLE_EQ(e(23), 0.9 * v(X_H));
        EXPECT_DOUBLE_EQ(e(25), 0.9 * v(X_PAO));
        // Every form writes the metals, the inert nitrogen and the phosphorus fractions.
        EXPECT_EQ(e(27), v(X_MeOH));
        EXPECT_EQ(e(28), v(X_MeP));
        EXPECT_DOUBLE_EQ(e(42), shortSet ? 0.01 * v(S_I) : v(S_Ninert));
        EXPECT_DOUBLE_EQ(e(43), shortSet ? 0.02 * v(X_I) : v(X_Ninert));
        const double xpo4 = c.model == Asm2Model::Asm2A || shortSet ? 0.02 * XBM + 0.017 * v(X_S)
                                                                    : 0.02 * XBM + v(X_Porg);
        EXPECT_DOUBLE_EQ(e(44), xpo4);
        const bool carried = c.model != Asm2Model::Asm2;
        EXPECT_DOUBLE_EQ(e(45), carried ? 0.013 * v(X_I) : 0.0);
        EXPECT_DOUBLE_EQ(e(46), carried ? 0.011 * v(S_F) : 0.0);
        EXPECT_DOUBLE_EQ(e(47), carried ? 0.005 * v(S_I) : 0.0);
      }
      EXPECT_EQ(s.at(3, 3), 7.2);
      EXPECT_EQ(s.at(3, 30), 0.0);  // written as none, not left as it was
    }
  }
}

TEST(Asm2LaneOutputs, WasteFlowIsCutToTheInflowAndNoneFlowsWithoutWastage) {
  const int32_t pr[11] = {1, 2, 0, 3, 4, 0, 0, 0, 0, 0, 524};
  {
    LaneSlices L(18, 80, 2, true, 1);
    L.P2[3] = 500.0;  // above the 150 m3/h that arrive
    Streams s;
    asm2_stream(s, 1, 100.0, 12.0);
    asm2_stream(s, 2, 50.0, 18.0);
    s.at(3, 3) = 7.0;
    ASIAWQ2DS(0.0, s.S.data(), ProcessRecord(pr), L.P1.data(), L.P2.data(), L.Y.data(), kBbm, true);
    EXPECT_DOUBLE_EQ(s.at(4, 1), 150.0);
    for (int e = 1; e <= 93; ++e) EXPECT_EQ(s.at(3, e), 0.0) << e;  // cleared, pH included
  }
  // Method 0 reports no waste flow, whatever the waste line held: the hydraulics draw
  // none, so the treated outflow carries everything that arrives.
  for (Asm2Model m : {Asm2Model::Asm2, Asm2Model::Asm2C}) {
    LaneSlices L(m == Asm2Model::Asm2 ? 23 : 18, 78, 0, true, 0);
    Streams s;
    asm2_stream(s, 1, 100.0, 12.0);
    asm2_stream(s, 2, 50.0, 18.0);
    s.at(4, 1) = 25.0;
    asm2_unit_outputs(m, 0.0, s.S.data(), ProcessRecord(pr), L.P1.data(), L.P2.data(), L.Y.data(),
                      kBbm, true);
    EXPECT_EQ(s.at(4, 1), 0.0);
    EXPECT_DOUBLE_EQ(s.at(3, 1), 150.0);
  }
}

// A ditch is the lane on the same model with one recirculation from its last stage to
// its first at the circulation flow P1(6); with one stage that circulation cancels.
TEST(OxidationDitchRoutines, ADitchIsTheLaneWithItsCirculation) {
  Streams s;
  asm2_stream(s, 1, 100.0, 12.0);
  asm2_stream(s, 2, 50.0, 18.0);
  s.at(4, 1) = 20.0;
  const int32_t pr[11] = {1, 2, 0, 3, 4, 0, 0, 0, 0, 0, 624};
  for (int stride : {23, 18}) {
    const Asm2Model m = stride == 23 ? Asm2Model::Asm2B : Asm2Model::Asm2D;
    LaneSlices lane(stride, stride == 23 ? 78 : 80, stride == 23 ? 0 : 2, true, 1);
    LaneSlices ditch(stride, stride == 23 ? 78 : 80, stride == 23 ? 0 : 2, false, 1);
    lane.P2.back() = 500.0;  // the lane's recirculation from 2 to 1 at the ditch's flow
    std::vector<double> DYl(lane.Y.size(), 0.0), DYd(ditch.Y.size(), 0.0), Xl(6, 1.0), Xd(6, 1.0);
    asm2_unit_rates(m, 0.0, s.S.data(), ProcessRecord(pr), lane.P1.data(), lane.P2.data(),
                    lane.Y.data(), DYl.data(), Xl.data(), kBbm, true);
    if (stride == 23) {
      OXIAWQ2B(0.0, s.S.data(), ProcessRecord(pr), ditch.P1.data(), ditch.P2.data(), ditch.Y.data(),
               DYd.data(), Xd.data(), kBbm);
    } else {
      OXIAWQ2D(0.0, s.S.data(), ProcessRecord(pr), ditch.P1.data(), ditch.P2.data(), ditch.Y.data(),
               DYd.data(), Xd.data(), kBbm);
    }
    for (std::size_t k = 0; k < DYl.size(); ++k) EXPECT_DOUBLE_EQ(DYd[k], DYl[k]) << k;
    for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(Xd[k], Xl[k]) << k;
  }
}

}  // namespace
}  // namespace velda::engine
