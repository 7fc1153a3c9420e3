// The intermittent-decant tanks on the ASM2 family, routine by routine on slices worked
// by hand: where the dose and aeration blocks and the conversion factors sit, the outlet
// maps of every code, the exchanges with a metal dose, and the settled set.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "idea_unit.h"
#include "models/idea/idea_exchange.h"
#include "models/idea/idea_layout.h"
#include "models/idea/idea_outlets.h"
#include "models/idea/idea_settling.h"

namespace {

using namespace velda::engine::idea;
using idea_test::IdeaUnit;
using velda::engine::Feed;

constexpr int kRecord = 93;
enum : int {
  kPartBOD = 7,
  kPartInertCOD,
  kVolS,
  kNonVolS,
  kSolOrgN = 13,
  kPartOrgN,
  kSolPO4,
  kVAuto = 21,
  kVHet = 23,
  kVPRem = 25,
  kMeOH = 27,
  kMeP,
  kSndon = 42,
  kXndon,
  kXpo4,
  kXndpo4,
  kSorgpo4,
  kSorgndpo4
};

TEST(IdeaAsm2Layout, BlocksAndFactorsOfEachCode) {
  struct Case {
    int32_t code;
    int components, stride, fractions, fb, fn, fp;
  };
  for (const Case& c : {Case{2053, 22, 30, 101, 98, 86, 87},
                        {2054, 22, 30, 101, 98, 86, 87},
                        {2055, 22, 30, 101, 98, 86, 87},
                        {2056, 17, 25, 101, 98, 86, 87},
                        {2057, 17, 25, 103, 100, 88, 89}}) {
    SCOPED_TRACE(c.code);
    const Model& m = *model_of(c.code);
    EXPECT_EQ(m.components, c.components);
    EXPECT_EQ(m.stride, c.stride);
    EXPECT_EQ(fractions_slot(m), c.fractions);
    std::vector<double> P(120, 0.0);
    P[c.fb - 1] = 0.9, P[c.fn - 1] = 0.07, P[c.fp - 1] = 0.02;
    const Asm2Factors f = asm2_factors(m, P.data());
    EXPECT_EQ(f.FB, 0.9);
    EXPECT_EQ(f.FN, 0.07);
    EXPECT_EQ(f.FP, 0.02);
  }
  // With NP normal rows the aeration block starts at 26 + 18 NP, the dose after 56 NZ.
  for (int NP : {0, 1, 16}) {
    for (int NZ : {1, 3, 10}) {
      EXPECT_EQ(AerationSlots(NP, NZ, 1).method, 26 + 18 * NP);
      EXPECT_EQ(AerationSlots(NP, NZ, 8).tau + NZ, 26 + 18 * NP + 56 * NZ);
      EXPECT_EQ(dose_slot(NP, NZ), 26 + 18 * NP + 56 * NZ);
      EXPECT_LE(dose_slot(NP, NZ) + 4, operation_length(NZ));
    }
  }
}

// The waste of a one-stage tank, drawn within its window, from a block of the given values.
std::vector<double> waste_of(int32_t code, const std::vector<double>& block,
                             const std::vector<std::pair<int, double>>& parameters) {
  IdeaUnit u(code, 1, 1, 1);
  for (auto [k, v] : parameters) u.P[k - 1] = v;
  for (size_t c = 0; c < block.size(); ++c) u.y(1, static_cast<int>(c) + 1) = block[c];
  std::vector<double> S(kRecord * 4, -5.0);
  S[0] = 100.0;
  const int32_t rec[11] = {1, 0, 0, 2, 3, 4, 1, 1, 1, 1, code};
  CycleMemory c;
  const velda::engine::ProcessRecord pr(rec);
  switch (code) {
  case 2053:
    IDEAIA2S(0.25, S.data(), pr, u.P.data(), u.U.data(), u.Y.data(), u.X.data(), 1.48, &c);
    break;
  case 2054:
    IDEAIA2AS(0.25, S.data(), pr, u.P.data(), u.U.data(), u.Y.data(), u.X.data(), 1.48, &c);
    break;
  case 2055:
    IDEAIA2BS(0.25, S.data(), pr, u.P.data(), u.U.data(), u.Y.data(), u.X.data(), 1.48, &c);
    break;
  case 2056:
    IDEAIA2CS(0.25, S.data(), pr, u.P.data(), u.U.data(), u.Y.data(), u.X.data(), 1.48, &c);
    break;
  default:
    IDEAIA2DS(0.25, S.data(), pr, u.P.data(), u.U.data(), u.Y.data(), u.X.data(), 1.48, &c);
    break;
  }
  EXPECT_EQ(S[kRecord * 2], 20.0);  // the waste flows in its window
  return {S.begin() + kRecord * 2, S.begin() + kRecord * 3};
}

TEST(IdeaAsm2Outlets, CompositionMapsOfEveryCode) {
  for (int32_t code = 2053; code <= 2057; ++code) {
    SCOPED_TRACE(code);
    const int C = code >= 2056 ? 17 : 22;
    // Solids alone: all of them non-volatile.
    std::vector<double> solids(C, 0.0);
    solids[14] = 2000.0;
    const std::vector<double> o = waste_of(code, solids, {{96, 0.75}, {97, 0.75}, {98, 0.9}});
    EXPECT_EQ(o[kNonVolS - 1], 2000.0);
    EXPECT_EQ(o[kVolS - 1], 0.0);
    EXPECT_EQ(o[2], 7.0);            // pH
    EXPECT_EQ(o[kRecord - 1], 0.0);  // what the model does not carry
    // No biomass: the particulate BOD is substrate and storage, no viable biomass.
    std::vector<double> b(C, 0.0);
    b[8] = 50.0, b[12] = 20.0;
    const std::vector<double> nb = waste_of(code, b, {{98, 0.9}, {100, 0.9}});
    EXPECT_EQ(nb[kPartBOD - 1], 70.0);
    EXPECT_EQ(nb[kVAuto - 1], 0.0);
    EXPECT_EQ(nb[kVHet - 1], 0.0);
    EXPECT_EQ(nb[kVPRem - 1], 0.0);
    // Viable biomass: the viable fraction, two places later for ASM2D.
    std::vector<double> v(C, 0.0);
    v[9] = 100.0, v[10] = 50.0, v[13] = 10.0;
    const std::vector<double> vb =
        waste_of(code, v, {{98, 0.8}, {100, 0.9}, {86, 0.07}, {87, 0.02}});
    const double fb = code == 2057 ? 0.9 : 0.8;
    EXPECT_DOUBLE_EQ(vb[kVHet - 1], fb * 100.0);
    EXPECT_DOUBLE_EQ(vb[kVPRem - 1], fb * 50.0);
    EXPECT_DOUBLE_EQ(vb[kVAuto - 1], fb * 10.0);
    // The biomass is biodegradable COD, its phosphorus particulate organic.
    EXPECT_DOUBLE_EQ(vb[kPartBOD - 1], 160.0);
    EXPECT_DOUBLE_EQ(vb[kPartInertCOD - 1], 0.0);
    EXPECT_DOUBLE_EQ(vb[kSolPO4 - 1], 0.0);
    if (code <= 2055) {
      EXPECT_DOUBLE_EQ(vb[kPartOrgN - 1], 0.07 * 160.0);
      EXPECT_DOUBLE_EQ(vb[kXpo4 - 1], 0.02 * 160.0);
    }
  }
  // Metal and organic nitrogen leave every code on the 22-component kinetics.
  std::vector<double> m(22, 0.0);
  m[15] = 5.0, m[16] = 3.0, m[18] = 1.5, m[19] = 2.0, m[20] = 6.0, m[21] = 4.0;
  m[1] = 10.0, m[6] = 20.0, m[7] = 30.0, m[8] = 40.0, m[17] = 0.7;
  const std::vector<std::pair<int, double>> f = {{92, 0.01}, {93, 0.02}, {94, 0.03}, {95, 0.04}};
  for (int32_t code : {2053, 2054, 2055}) {
    SCOPED_TRACE(code);
    const std::vector<double> o = waste_of(code, m, f);
    EXPECT_EQ(o[kMeOH - 1], 5.0);
    EXPECT_EQ(o[kMeP - 1], 3.0);
    EXPECT_EQ(o[kSolOrgN - 1], 1.5);
    EXPECT_EQ(o[kPartOrgN - 1], 6.0);
    EXPECT_EQ(o[kSndon - 1], 2.0);
    EXPECT_EQ(o[kXndon - 1], 4.0);
    // ASM2 carries no phosphorus in its COD fractions: the particulate organic
    // phosphorus of lysed biomass alone; the variants the fractions' contents, the
    // soluble substrate's soluble and X_S's particulate (variant B: in X_P,org).
    const bool asm2 = code == 2053;
    EXPECT_DOUBLE_EQ(o[kXpo4 - 1], code == 2054 ? 0.04 * 40.0 : 0.7);
    EXPECT_DOUBLE_EQ(o[kXndpo4 - 1], asm2 ? 0.0 : 0.03 * 30.0);
    EXPECT_DOUBLE_EQ(o[kSorgpo4 - 1], asm2 ? 0.0 : 0.02 * 10.0);
    EXPECT_DOUBLE_EQ(o[kSorgndpo4 - 1], asm2 ? 0.0 : 0.01 * 20.0);
  }
}

// A fill-phase exchange of a two-stage tank: stage 1 mixed, stage 2 in two layers.
struct Exchange {
  const Model* model;
  Sizes z{2, 1, 2};
  std::vector<double> feed = std::vector<double>(93, 0.0), decant = feed, waste = feed, mlss = feed,
                      Y, DY;
  double dV = -1.0, dT = -1.0;
  explicit Exchange(int32_t code) : model(model_of(code)) {
    Y.assign(model->stride * z.blocks(), 0.0);
    for (int b = 0; b < z.blocks(); ++b) {
      for (int c = 0; c < model->components; ++c) Y[model->stride * b + c] = 10.0 + c + 5.0 * b;
    }
    DY.assign(Y.size(), -7.0);  // what no exchange should touch keeps this
    feed[0] = 50.0, feed[1] = 15.0, feed[4] = 100.0, feed[5] = 20.0, feed[22] = 45.0;
    decant[0] = 30.0, waste[0] = 5.0;
  }
  Transport transport(double V, double QD, double CD, int ZD) {
    Transport x{model, z, feed.data(), decant.data(), waste.data(), mlss.data(), 2,  0,
                1,     V, 14.0,        Y.data(),      DY.data(),    &dV,         &dT};
    x.doseFlow = QD, x.doseConcentration = CD, x.doseStage = ZD;
    return x;
  }
  double y(int b, int c) const { return Y[model->stride * (b - 1) + c - 1]; }
  double dy(int b, int c) const { return DY[model->stride * (b - 1) + c - 1]; }
  void horizontal(double V, double QD, double CD, int ZD, double R = 25.0) {
    Feed f;
    const auto k = model->kinetics == Kinetics::Asm2C ? velda::engine::sbr::Kinetics::Asm2C
                                                      : velda::engine::sbr::Kinetics::Asm2A;
    velda::engine::batch_feed(k, feed.data(), 1.48, 0.07, 0.02, 0.9, f.F);
    const double two[2] = {0.4, 0.6}, one[1] = {1.0};
    const double* FV = z.NZ == 1 ? one : two;
    horizontal_exchange(transport(V, QD, CD, ZD), f, FV, FV, R);
  }
};

TEST(IdeaAsm2Exchange, DoseBringsWaterAndMetalIntoItsStageOnly) {
  const double V = 1000.0, QD = 2.0, CD = 5000.0;
  Exchange none(2054), dosed(2054), outside(2054);
  none.horizontal(V, 0.0, CD, 2);
  dosed.horizontal(V, QD, CD, 2);
  outside.horizontal(V, QD, CD, 3);  // no stage 3: neither water nor metal
  EXPECT_DOUBLE_EQ(none.dV, 50.0 - 30.0 - 5.0);
  EXPECT_DOUBLE_EQ(dosed.dV, none.dV + QD);
  EXPECT_EQ(outside.dV, none.dV);
  EXPECT_EQ(outside.DY, none.DY);
  // The dosed stage (its top layer, over the whole stage) is diluted and gains the metal
  // in components 15 and 16; its second layer follows the top one. Stage 1 keeps its
  // share (0.4) of the dose's rise, which the flow it passes on lacks; its own derivatives
  // are untouched.
  const double Vz = 0.6 * V;
  for (int c = 1; c <= 22; ++c) {
    double expected =
        none.dy(2, c) - dosed.y(2, c) * QD / Vz - 0.4 * QD / Vz * (dosed.y(1, c) - dosed.y(2, c));
    if (c == 15 || c == 16) expected += CD * QD / Vz;
    EXPECT_NEAR(dosed.dy(2, c), expected, 1e-12 * (1.0 + std::fabs(expected))) << c;
    EXPECT_EQ(dosed.dy(3, c), dosed.dy(2, c));
    EXPECT_EQ(dosed.dy(1, c), none.dy(1, c));
  }
  for (int c = 23; c <= 30; ++c) EXPECT_EQ(dosed.dy(2, c), -7.0);  // the controller integrals
}

TEST(IdeaAsm2Exchange, GuardsAndTheSeventeenComponentVariant) {
  // An empty tank: only the volume derivative.
  Exchange empty(2054);
  empty.horizontal(0.0, 2.0, 100.0, 1);
  EXPECT_DOUBLE_EQ(empty.dV, 50.0 - 35.0 + 2.0);
  EXPECT_EQ(empty.dT, -1.0);
  for (double d : empty.DY) ASSERT_EQ(d, -7.0);
  // Any tank that holds water is computed, however little of its feed it holds: the
  // tank's rates take the exchange in the share of the mixed law its volume gives.
  Exchange edge(2054), over(2054);
  edge.horizontal(50.0 / 3600.0, 0.0, 0.0, 0);
  over.horizontal(std::nextafter(50.0 / 3600.0, 0.0), 0.0, 0.0, 0);
  EXPECT_NE(edge.dT, -1.0);
  EXPECT_NE(over.dT, -1.0);
  // One mixed stage: the recycle from the last block to the first is nothing.
  Exchange one(2054), noRecycle(2054);
  one.z = noRecycle.z = Sizes{1, 1, 0};
  one.horizontal(1000.0, 0.0, 0.0, 0);
  noRecycle.horizontal(1000.0, 0.0, 0.0, 0, 0.0);
  for (int c = 1; c <= 22; ++c) EXPECT_EQ(one.dy(1, c), noRecycle.dy(1, c));
  // Variant C on variant A's inputs: the same first 17 components, nothing beyond.
  Exchange a(2054), c(2056);
  for (int b = 1; b <= 3; ++b) {
    for (int k = 1; k <= 17; ++k) c.Y[25 * (b - 1) + k - 1] = a.y(b, k);
  }
  a.horizontal(1000.0, 2.0, 5000.0, 1);
  c.horizontal(1000.0, 2.0, 5000.0, 1);
  for (int b = 1; b <= 3; ++b) {
    for (int k = 1; k <= 17; ++k) EXPECT_DOUBLE_EQ(c.dy(b, k), a.dy(b, k)) << b << " " << k;
    for (int k = 18; k <= 25; ++k) EXPECT_EQ(c.dy(b, k), -7.0);
  }
}

TEST(IdeaAsm2Exchange, SettlingDoseEntersTheFloorOfItsLayeredStage) {
  // Settle phase, the tank at 3 m of a 4 m grid: both layers of stage 2 wet.
  const double L = 40.0, W = 10.0, slope = 0.5, shape = 1.0, TWL = 4.0, H = 3.0;
  const double fractions[2] = {0.4, 0.6};
  const double QD = 2.0, CD = 5000.0;
  Exchange none(2055), dosed(2055);
  const double V = VOLUME1(L, W, shape, slope, H);
  for (Exchange* e : {&none, &dosed}) {
    std::fill(e->DY.begin(), e->DY.end(), 0.0);
    Feed f;
    velda::engine::batch_feed(velda::engine::sbr::Kinetics::Asm2B, e->feed.data(), 1.48, 0.07, 0.02,
                              0.9, f.F);
    vertical_exchange(e->transport(V, e == &dosed ? QD : 0.0, CD, 2), f, 10.0, L, W, slope, shape,
                      H, fractions, 0.0, TWL);
  }
  EXPECT_DOUBLE_EQ(dosed.dV, none.dV + QD);
  // The floor layer (block 3) takes the dose. Stage 1 keeps its share of the dose's rise,
  // which the flow it passes on lacks; no layer exchange without an upflow ratio.
  const double Vb = STAGEVOLUME(0.6 * L, W, STAGESIDES(shape, 2, 2), slope, TWL, 2, 2);
  const double kept = QD * rise_share(L, W, slope, shape, H, 1, 2, 0.4);
  for (int c = 1; c <= 22; ++c) {
    double expected = -kept / Vb * (dosed.y(1, c) - dosed.y(3, c)) - dosed.y(3, c) * QD / Vb;
    if (c == 15 || c == 16) expected += CD * QD / Vb;
    EXPECT_NEAR(dosed.dy(3, c) - none.dy(3, c), expected, 1e-9 * (1.0 + std::fabs(expected))) << c;
  }
  for (int c = 1; c <= 22; ++c) EXPECT_EQ(dosed.dy(1, c), none.dy(1, c)) << c;
}

TEST(IdeaAsm2Settling, ThePhosphorusSetSettlesAndMassHolds) {
  const double Ls = 20.0, W = 10.0, slope = 0.5, ends = 1.0, D = 4.0;
  const double SP[6] = {10.0, 6.0, 0.0004, 0.003, 0.0, 1e9};
  // A depth just above 3 leaves the surface layer a slice too thin for its settling flow:
  // it keeps its solids, and the layer beneath gains none of them.
  for (double depth : {3.5, 3.0 + 1e-7})
    for (int32_t code : {2053, 2056}) {
      SCOPED_TRACE(code);
      SCOPED_TRACE(depth);
      const double Vstage = VOLUME1(Ls, W, ends, slope, depth);
      const int S = code == 2053 ? 30 : 25, C = code == 2053 ? 22 : 17;
      std::vector<double> Y(4 * S, 0.0), DY(4 * S, 0.0);
      for (int l = 0; l < 4; ++l) {
        for (int c = 0; c < S; ++c) Y[S * l + c] = 10.0 + l;
        Y[S * l + 14] = 1000.0 + 500.0 * l;  // the solids
      }
      if (code == 2053) {
        IDEAIA2SETTLE(4, Vstage, Ls, W, slope, ends, depth, SP, Y.data(), DY.data(), 0.0, D);
      } else {
        IDEAIA2CSETTLE(4, Vstage, Ls, W, slope, ends, depth, SP, Y.data(), DY.data(), 0.0, D);
      }
      const int s = surface_layer(4, depth, D);
      for (int c = 1; c <= S; ++c) {
        const bool settles =
            (c >= 8 && c <= (code == 2053 ? 18 : 17)) || (code == 2053 && (c == 21 || c == 22));
        double mass = 0.0, moved = 0.0;
        for (int l = s; l <= 4; ++l) {
          const double v = l == s ? Vstage - VOLUMEI(Ls, W, ends, slope, D, s + 1, 4)
                                  : STAGEVOLUME(Ls, W, ends, slope, D, l, 4);
          mass += v * DY[S * (l - 1) + c - 1];
          moved += std::fabs(v * DY[S * (l - 1) + c - 1]);
        }
        if (settles && c <= C) {
          EXPECT_GT(moved, 0.0) << c;
          EXPECT_NEAR(mass, 0.0, 1e-9 * moved) << c;
        } else {
          EXPECT_EQ(moved, 0.0) << c;
        }
      }
      if (depth < 3.001) {
        ASSERT_EQ(s, 1);
        for (int c = 1; c <= S; ++c) EXPECT_EQ(DY[c - 1], 0.0) << c;
      }
    }
}

}  // namespace

namespace {

using namespace velda::engine::idea;

// The layered settling of the ASM2 tanks at the cases their rules name. Solids are
// component 15; the velocity is V0 (e^(-b1 XS) - e^(-b2 XS)) held to [0, Vmax] with XS
// the solids above NonSett Xref; a boundary whose lower layer holds at least Hindered
// (above the floor) moves the smaller of the two layers' fluxes, divided by the upper
// layer's solids. The surface layer takes part with its whole solids.
struct Asm2Stage {
  static constexpr double Ls = 20.0, W = 10.0, slope = 0.5, ends = 1.0, TWL = 4.0;
  static constexpr int S = 30;
  int N;
  std::vector<double> Y, DY;
  explicit Asm2Stage(int layers, std::vector<double> solids)
      : N(layers), Y(N * S, 0.0), DY(N * S, 0.0) {
    for (int l = 0; l < N; ++l) {
      for (int c = 0; c < S; ++c) Y[S * l + c] = 1.0 + c + 0.5 * l;
      Y[S * l + 14] = solids[l];
    }
  }
  void settle(double depth, const double* SP, double Xref) {
    IDEAIA2SETTLE(N, VOLUME1(Ls, W, ends, slope, depth), Ls, W, slope, ends, depth, SP, Y.data(),
                  DY.data(), Xref, TWL);
  }
  double y(int l, int c) const { return Y[S * (l - 1) + c - 1]; }
  double dy(int l, int c) const { return DY[S * (l - 1) + c - 1]; }
};

// An exponential term whose exponent reaches 20 counts as 0.
double velocity(const double* SP, double XS) {
  const auto term = [](double a) { return a < 20.0 ? std::exp(-a) : 0.0; };
  return std::max(0.0, std::min(SP[0] * (term(SP[2] * XS) - term(SP[3] * XS)), SP[1]));
}

TEST(IdeaAsm2Settling, SurfaceLayerOfTheRulesCases) {
  EXPECT_EQ(surface_layer(10, 4.0, 4.0), 1);  // D = TWL
  EXPECT_EQ(surface_layer(10, 2.0, 4.0), 6);  // half: layer 6 exactly full
  EXPECT_EQ(surface_layer(10, 2.2, 4.0), 5);  // 0.55 TWL
  // NL = 1, and a stage whose every layer is at or below the floor: nothing is written.
  const double SP[6] = {10.0, 6.0, 0.0004, 0.003, 0.5, 2000.0};
  for (const auto& [layers, solids] : {std::pair{1, std::vector<double>{3000.0}},
                                       std::pair{3, std::vector<double>{400.0, 500.0, 200.0}}}) {
    Asm2Stage z(layers, solids);
    z.settle(4.0, SP, 1000.0);
    for (double d : z.DY) EXPECT_EQ(d, 0.0);
  }
  // At 0.55 TWL on ten layers the layers above 5 are dry and untouched; layer 5 holds the
  // liquid above the full layers 6 to 10 and loses what layer 6 gains.
  Asm2Stage z(10, std::vector<double>(10, 1500.0));
  z.settle(2.2, SP, 0.0);
  for (int l = 1; l <= 4; ++l)
    for (int c = 1; c <= 30; ++c) EXPECT_EQ(z.dy(l, c), 0.0) << l << " " << c;
  const double V5 =
      VOLUME1(Asm2Stage::Ls, Asm2Stage::W, Asm2Stage::ends, Asm2Stage::slope, 2.2) -
      VOLUMEI(Asm2Stage::Ls, Asm2Stage::W, Asm2Stage::ends, Asm2Stage::slope, 4.0, 6, 10);
  const double V6 =
      STAGEVOLUME(Asm2Stage::Ls, Asm2Stage::W, Asm2Stage::ends, Asm2Stage::slope, 4.0, 6, 10);
  const double A5 =
      AREA(Asm2Stage::Ls, Asm2Stage::W, Asm2Stage::ends, Asm2Stage::slope, 2.2, 4.0, 5, 10);
  const double FO = A5 * velocity(SP, 1500.0);  // no layer reaches Hindered
  EXPECT_NEAR(z.dy(5, 8), -z.y(5, 8) * FO / V5, 1e-12);
  // Layer 6 gains layer 5's loss and loses its own to layer 7 at the same flow.
  const double A6 =
      AREA(Asm2Stage::Ls, Asm2Stage::W, Asm2Stage::ends, Asm2Stage::slope, 2.2, 4.0, 6, 10);
  EXPECT_NEAR(z.dy(6, 8), (z.y(5, 8) * FO - z.y(6, 8) * A6 * velocity(SP, 1500.0)) / V6, 1e-12);
}

TEST(IdeaAsm2Settling, AHinderedLowerLayerCutsTheFluxWithTheSurfaceSolidsWhole) {
  // Floor 100 (NonSett 0.1 of 1000); the layer below the surface holds 2900 above it.
  const double SP[6] = {10.0, 6.0, 0.0004, 0.003, 0.1, 2000.0};
  Asm2Stage z(3, {1500.0, 3000.0, 8000.0});
  z.settle(4.0, SP, 1000.0);
  auto area = [](int l) {
    return AREA(Asm2Stage::Ls, Asm2Stage::W, Asm2Stage::ends, Asm2Stage::slope, 4.0, 4.0, l, 3);
  };
  auto volume = [](int l) {
    return STAGEVOLUME(Asm2Stage::Ls, Asm2Stage::W, Asm2Stage::ends, Asm2Stage::slope, 4.0, l, 3);
  };
  const double v1 = velocity(SP, 1400.0), v2 = velocity(SP, 2900.0), v3 = velocity(SP, 7900.0);
  // Boundary 1-2: the surface takes part with its whole 1500, the layer below with 2900.
  const double F12 = std::min(area(1) * 1500.0 * v1, area(2) * 2900.0 * v2) / 1500.0;
  // Boundary 2-3: both reduced by the floor.
  const double F23 = std::min(area(2) * 2900.0 * v2, area(3) * 7900.0 * v3) / 2900.0;
  ASSERT_LT(F12, area(1) * v1) << "the lower layer's flux limits this boundary";
  for (int c : {8, 12, 15, 17, 18, 21, 22}) {
    SCOPED_TRACE(c);
    EXPECT_NEAR(z.dy(1, c), -z.y(1, c) * F12 / volume(1), 1e-12);
    EXPECT_NEAR(z.dy(2, c), (z.y(1, c) * F12 - z.y(2, c) * F23) / volume(2), 1e-12);
    EXPECT_NEAR(z.dy(3, c), z.y(2, c) * F23 / volume(3), 1e-12);
    double mass = 0.0;
    for (int l = 1; l <= 3; ++l) mass += volume(l) * z.dy(l, c);
    EXPECT_NEAR(mass, 0.0, 1e-9 * std::fabs(volume(1) * z.dy(1, c)));
  }
  // Solubles, soluble organic and inert nitrogen stay, and so do the values after the
  // components.
  for (int c : {1, 2, 3, 4, 5, 6, 7, 19, 20, 23, 24, 30})
    for (int l = 1; l <= 3; ++l) EXPECT_EQ(z.dy(l, c), 0.0) << c << " " << l;
}

}  // namespace

namespace {

using namespace velda::engine::idea;
using idea_test::IdeaUnit;

// The draw of a two-stage ASM2 tank (stage 1 mixed, stage 2 in ten layers) at time t
// and depth h: the three outlet records after one output pass, inflow 100 m3/h.
struct Asm2Draw {
  IdeaUnit u{2053, 2, 1, 10};
  double slope = IdeaUnit::slope;
  std::vector<double> S = std::vector<double>(kRecord * 4, -5.0);
  Asm2Draw() {
    for (int b = 1; b <= u.blocks(); ++b) u.y(b, 16) = b;  // each block's metal names it
    u.U[5] = 7.0;                                          // the mixed-liquor draw
  }
  void at(double t, double h) {
    u.Y[0] = VOLUME1(IdeaUnit::L, IdeaUnit::W, IdeaUnit::shape, slope, h);
    S.assign(kRecord * 4, -5.0);
    S[0] = 100.0;
    const int32_t rec[11] = {1, 0, 0, 2, 3, 4, 1, 1, 1, 1, 2053};
    CycleMemory c;
    IDEAIA2S(t, S.data(), velda::engine::ProcessRecord(rec), u.P.data(), u.U.data(), u.Y.data(),
             u.X.data(), 1.48, &c);
  }
  double outlet(int k, int element) const { return S[kRecord * k + element - 1]; }
};

TEST(IdeaAsm2Draw, PhasesDecantAndMixedLiquorDrawAtTheRulesCases) {
  Asm2Draw d;
  // The end of FillPhase1 (1 h) is still phase 1; just after it, phase 2.
  d.at(1.0, 3.0);
  EXPECT_EQ(d.u.X[3], 1.0);
  d.at(1.0 + 1e-9, 3.0);
  EXPECT_EQ(d.u.X[3], 2.0);

  // Before the decant window opens (5 h into each 6 h row) of a run that has seen no
  // storm, a tank at or above its top water level passes its inflow straight through,
  // drawn from the top layer of the last stage; the overflow comes in over the last
  // hundredth of that volume below it, so a tank 0.1 m below its top water level passes
  // nothing.
  d.at(0.25, IdeaUnit::TWL + 0.01);
  EXPECT_EQ(d.outlet(1, 1), 100.0);
  EXPECT_EQ(d.outlet(1, 27), d.u.block(2, 1));
  d.at(0.25, IdeaUnit::TWL - 0.1);
  EXPECT_EQ(d.outlet(1, 1), 0.0);
  EXPECT_EQ(d.outlet(1, 27), 0.0) << "an outlet without flow is cleared";

  // The draw takes layer 3's height in stage 1, a mixed stage: at 3.5 m the surface is in
  // layer 2 and the draw runs; at 2.2 m (surface in layer 5) it is above the liquid.
  d.u.P[4] = 1.0, d.u.P[5] = 3.0;
  d.at(0.25, 3.5);
  EXPECT_EQ(d.outlet(3, 1), 7.0);
  EXPECT_EQ(d.outlet(3, 27), 1.0);
  d.at(0.25, 2.2);
  EXPECT_EQ(d.outlet(3, 1), 0.0);
  // The same in the layered stage, at its own layer.
  d.u.P[4] = 2.0;
  d.at(0.25, 3.5);
  EXPECT_EQ(d.outlet(3, 27), d.u.block(2, 3));
  d.at(0.25, 2.2);
  EXPECT_EQ(d.outlet(3, 1), 0.0);

  // Settling with the weir fully lowered to a bottom level of 1 m (5.9 h: 0.9 h into the
  // decant hour, 0.8 h of travel): a surface exactly on the boundary of layers 5 and 6
  // (2 m of 4 in ten layers) decants from layer 6, the full layer beneath it. Upright
  // walls make the depth of a volume exact.
  d.u.P[12] = 0.0;
  d.slope = 0.0;
  d.u.P[15] = 1.0;
  d.u.P[9] = VOLUME1(IdeaUnit::L, IdeaUnit::W, IdeaUnit::shape, 0.0, 1.0);
  d.at(5.9, 2.0);
  EXPECT_EQ(d.u.X[3], 9.0);
  ASSERT_GT(d.outlet(1, 1), 0.0);
  EXPECT_EQ(d.outlet(1, 27), d.u.block(2, 6));
  d.at(5.9, 2.0 + 1e-6);
  EXPECT_EQ(d.outlet(1, 27), d.u.block(2, 5));
}

}  // namespace
