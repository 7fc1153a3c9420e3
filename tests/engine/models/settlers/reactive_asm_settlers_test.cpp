// The reactive layered settlers on ASM1, ASM3, ASM2d and ASM2w (model codes 717 to 720)
// on states worked by hand: the bulk flow, settling flux, volume and wastage terms of
// three layers; a layer's anoxic growth on ASM1; the feed taken in and given back by the
// outlets (its pH passed on); the flows of the three outlets.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "models/settlers/reactive_asm_settlers.h"

namespace velda::engine {
namespace {

constexpr double kBODVS = 1.42, kBODBIO = 1.48;

// Streams 1 feed, 2 effluent, 3 return sludge, 4 waste sludge.
struct Streams {
  std::vector<double> S = std::vector<double>(4 * 93, 0.0);
  double& at(int s, int e) { return S[93 * (s - 1) + e - 1]; }
};

// Kinetic blocks whose rate constants are all 0 (nothing reacts), with the contents the
// outlets read.
std::vector<double> asm1_block(bool reacting) {
  std::vector<double> K = {0.25, 0.0,   0.032, 0.0,  0.026, 0.0,   0.002, 0.0, 0.0033,
                           0.0,  0.125, 0.0,   20.0, 0.2,   0.5,   1.0,   0.4, 0.03,
                           0.0,  0.67,  0.24,  0.8,  0.4,   0.086, 0.06,  0.08};
  if (!reacting)
    for (int k = 0; k < 12; k += 2) K[static_cast<size_t>(k)] = 0.0;
  return K;
}
std::vector<double> asm3_block() {
  std::vector<double> K(46, 0.0);
  const double rest[] = {2,    0.2,  0.5,  0.01, 0.1,  1,   0.5,  1,   0.5,  0.0,
                         0.0,  1,    0.63, 0.54, 0.85, 0.8, 0.24, 0.6, 0.01, 0.03,
                         0.02, 0.04, 0.07, 0.75, 0.75, 0.9, 0.2,  0.0};
  for (int k = 0; k < 28; ++k) K[static_cast<size_t>(18 + k)] = rest[k];
  return K;
}
std::vector<double> asm2d_block() {
  std::vector<double> K(80, 0.0);
  K[18] = 0.1;  // K_X
  const double rest[] = {0.2,  0.2,  0.2,  0.5,  0.5,  0.5,  0.5,  0.05, 0.05, 1.0,
                         4.0,  20.0, 4.0,  4.0,  0.01, 0.2,  0.01, 0.01, 0.01, 0.34,
                         0.02, 0.01, 0.6,  0.1,  0.8,  0.6,  0.63, 0.63, 0.24, 0.1,
                         0.1,  0.1,  0.0,  0.2,  0.4,  0.07, 0.02, 0.01, 0.03, 0.02,
                         0.04, 0.0,  0.01, 0.01, 0.01, 0.75, 0.75, 0.9,  3.45, 4.87};
  for (int k = 0; k < 50; ++k) K[static_cast<size_t>(30 + k)] = rest[k];
  return K;
}

using Rates = void (*)(const double*, ProcessRecord, const double*, const double*, const double*,
                       double*, double, const double*, double, double);
using Outputs = void (*)(double, double*, ProcessRecord, const double*, const double*,
                         const double*, double, const double*, double, double);

struct Model {
  const char* name;
  int32_t code;
  int stride;
  Rates rates;
  Outputs outputs;
  std::vector<double> K;
  int solids;    // the layer value that is (or, on ASM1, completes) the layer's solids
  int settling;  // a settling value and the feed element it comes from (times 1 - fns)
  int settlingElement;
  int soluble;  // a dissolved value and its feed element
  int solubleElement;
};

std::vector<Model> models() {
  return {{"ASM1", 717, 14, SEDIA1, IASED1S, asm1_block(false), 13, 11, 14, 9, 11},
          {"ASM3", 720, 15, SEDIA3, IASED3S, asm3_block(), 13, 8, 8, 4, 11},
          {"ASM2d", 718, 18, SEDIA2, IASED2S, asm2d_block(), 15, 17, 28, 4, 11},
          {"ASM2w", 719, 18, SEDIA2W, IASED2S, asm2d_block(), 15, 17, 28, 4, 11}};
}

// Three layers fed at layer 2, 10 m3 each, 10 m2: inflow 10, effluent 6, underflow 4.
// Each layer settles at vmax = 2 m/h (v0 so large that the clamp holds); with the flux
// limit on (threshold 0) the boundary below the thin layer 2 passes 10 m3/h, the other 20.
TEST(ReactiveAsmSettlers, LayerTermsOfThreeLayersWorkedByHand) {
  for (const Model& m : models()) {
    for (const double threshold : {1e9, 0.0}) {
      SCOPED_TRACE(std::string(m.name) + (threshold > 0 ? " unlimited" : " limited"));
      Streams s;
      s.at(1, 1) = 10.0;
      s.at(1, 2) = 20.0;
      s.at(1, m.settlingElement) = 50.0;
      s.at(1, m.solubleElement) = 30.0;
      s.at(2, 1) = 6.0;
      const int32_t record[11] = {1, 0, 0, 2, 3, 4, 1, 1, 1, 0, m.code};
      const double fns = 0.2;
      const double P[16] = {10,  30,        3, 2, 1e6, 1e-4,  1e-2, 2.0,
                            fns, threshold, 2, 0, 0,   0.001, 10,   0};
      const double U[6] = {1, 100, 24, 24, 3000, 0};
      const int n = m.stride;
      std::vector<double> Y(static_cast<size_t>(3 * n + 2), 0.0), DY(Y.size(), -1.0);
      Y[0] = 14.0;
      const double solids[3] = {1000, 500, 3000};
      auto y = [&](int L, int k) -> double& {
        return Y[static_cast<size_t>(1 + n * (L - 1) + k - 1)];
      };
      for (int L = 1; L <= 3; ++L) {
        y(L, m.solids) = solids[L - 1];
        y(L, m.settling) = 10.0 * L;
        y(L, m.soluble) = 5.0 * L;
        y(L, n) = 2.0 * L;  // the non-settling tracer
      }
      m.rates(s.S.data(), ProcessRecord(record), P, U, Y.data(), DY.data(), 3500.0, m.K.data(),
              kBODVS, kBODBIO);
      auto dy = [&](int L, int k) { return DY[static_cast<size_t>(1 + n * (L - 1) + k - 1)]; };

      const double F1 = threshold > 0 ? 20.0 : 10.0, F2 = 20.0, layer = 0.1;
      const auto settling = [&](int k, double feed) {
        return std::vector<double>{(6.0 * (y(2, k) - y(1, k)) - F1 * y(1, k)) * layer,
                                   (10.0 * (feed - y(2, k)) + F1 * y(1, k) - F2 * y(2, k)) * layer,
                                   (4.0 * (y(2, k) - y(3, k)) + F2 * y(2, k)) * layer};
      };
      const auto moving = [&](int k, double feed) {
        return std::vector<double>{6.0 * (y(2, k) - y(1, k)) * layer,
                                   10.0 * (feed - y(2, k)) * layer,
                                   4.0 * (y(2, k) - y(3, k)) * layer};
      };
      const auto a = settling(m.settling, (1 - fns) * 50.0);
      const auto b = moving(m.soluble, 30.0);
      // The tracer takes fns of a feed that has no biomass (ASM1) or no solids: nothing.
      const auto c = moving(n, 0.0);
      for (int L = 1; L <= 3; ++L) {
        EXPECT_NEAR(dy(L, m.settling), a[L - 1], 1e-12 * std::fabs(a[L - 1]) + 1e-12) << L;
        EXPECT_NEAR(dy(L, m.soluble), b[L - 1], 1e-12) << L;
        EXPECT_NEAR(dy(L, n), c[L - 1], 1e-12) << L;
      }
      EXPECT_DOUBLE_EQ(DY[0], 10.0 * (20.0 - 14.0) / 30.0);
      // Method 2, output 0.001 (0 / 10 + 500) below the flow limit: the error.
      EXPECT_DOUBLE_EQ(DY.back(), 500.0);
    }
  }
}

// On ASM1 the layer's solids are (X_I + X_S) / BODVS + X_NV + (X_B,H + X_B,A) / BODBIO:
// with those of the second layer at 1000 its settling speed is the clamp's, with none it
// sends nothing down.
TEST(ReactiveAsmSettlers, Asm1LayerSolidsSetTheSpeed) {
  for (const double biomass : {0.0, 1000.0 * kBODBIO}) {
    Streams s;
    const int32_t record[11] = {1, 0, 0, 2, 3, 4, 1, 1, 1, 0, 717};
    const double P[16] = {10, 20, 2, 1, 1e6, 1e-4, 1e-2, 2.0, 0, 1e9, 0, 0, 0, 0, 0, 0};
    const double U[6] = {};
    std::vector<double> Y(2 * 14 + 2, 0.0), DY(Y.size());
    Y[0] = 15.0;
    Y[1 + 4] = biomass;  // X_B,H of layer 1
    Y[1 + 10] = 50.0;    // X_ND, which settles and is no part of the solids
    const auto K = asm1_block(false);
    SEDIA1(s.S.data(), ProcessRecord(record), P, U, Y.data(), DY.data(), 0.0, K.data(), kBODVS,
           kBODBIO);
    // 10 m2 at 2 m/h over the 10 m3 layer, or nothing.
    const double rate = biomass > 0.0 ? 2.0 : 0.0;
    EXPECT_NEAR(DY[1 + 4], -rate * biomass, 1e-9);
    EXPECT_NEAR(DY[1 + 14 + 4], rate * biomass, 1e-9);
    EXPECT_NEAR(DY[1 + 10], -rate * 50.0, 1e-12);
    EXPECT_NEAR(DY[1 + 14 + 10], rate * 50.0, 1e-12);
  }
}

// A layer of substrate, heterotrophs and nitrate without oxygen grows anoxically:
// rho = muH SS/(KS + SS) KOH/(KOH + 0) SNO/(KNO + SNO) eta_g XBH
//     = 0.25 (40/60) (10/10.5) 0.8 2000 = 253.968...; no decay, no flow.
TEST(ReactiveAsmSettlers, Asm1LayerDenitrifiesByHand) {
  Streams s;
  const int32_t record[11] = {1, 0, 0, 2, 3, 4, 1, 1, 1, 0, 717};
  const double P[16] = {10, 100, 1, 1, 0, 0, 0, 0, 0, 1e9, 0, 0, 0, 0, 0, 0};
  const double U[6] = {};
  auto K = asm1_block(true);
  K[4] = K[6] = 0.0;  // no decay
  std::vector<double> Y(14 + 2, 0.0), DY(Y.size());
  Y[0] = 15.0;
  Y[1 + 1] = 40.0;    // S_S
  Y[1 + 4] = 2000.0;  // X_B,H
  Y[1 + 7] = 10.0;    // S_NO
  Y[1 + 8] = 5.0;     // S_NH, which the growing heterotrophs take their nitrogen from
  SEDIA1(s.S.data(), ProcessRecord(record), P, U, Y.data(), DY.data(), 0.0, K.data(), kBODVS,
         kBODBIO);
  const struct {
    int k;
    double expected;
  } rates[] = {{2, -379.0570954750059},
               {5, 253.96825396825395},
               {8, -43.73735717019298},
               {9, -21.84126984126984},
               {7, 0.0},
               {14, 0.0}};
  for (const auto& r : rates) EXPECT_NEAR(DY[static_cast<size_t>(r.k)], r.expected, 1e-9) << r.k;
}

// What a layer takes in from the feed the outlets give back: a feed layer filled with
// the feed's values (a layer of 30 m3 fed at 30 m3/h from nothing gains them in an
// hour) gives outlets with the feed's determinands, the share that does not settle
// (fns = 0.2) restored by the tracer. The ASM2d layers hold no alkalinity: the outlets
// carry the feed's.
TEST(ReactiveAsmSettlers, OutletsGiveBackWhatTheLayersTookIn) {
  for (const Model& m : models()) {
    SCOPED_TRACE(m.name);
    Streams s;
    auto in = [&](int e) -> double& { return s.at(1, e); };
    in(1) = 30.0;
    in(2) = 12.0;
    const bool asm1 = m.code == 717, asm3 = m.code == 720;
    const std::vector<double>& K = m.K;
    const auto k = [&](int j) { return K[static_cast<size_t>(j - 1)]; };
    // Soluble and particulate COD (fermentation products among it), biomass, nutrients,
    // a pH.
    in(3) = 7.4;
    in(4) = 8.0;
    in(5) = 60;
    in(6) = 30;
    in(8) = 50;
    in(11) = 25;
    in(12) = 4;
    in(15) = 6;
    in(16) = 0.5;
    in(21) = 40;
    in(23) = 900;
    in(29) = 7.5;
    in(9) = 1600;
    in(10) = 500;
    if (asm1) {
      in(7) = 400 + (in(21) + in(23)) * kBODBIO;
      in(13) = 2.0;
      in(14) = 12.0 + k(24) * (in(21) + in(23)) * kBODBIO;
    } else if (asm3) {
      in(17) = 30;
      in(7) = 400 + in(17) + (in(21) + in(23)) / k(44);
      in(13) = k(38) * (in(5) + in(4));  // the substrate's nitrogen, the products' with it
      in(14) = k(40) * 400 + k(41) * (in(21) + in(23)) / k(44);
      in(42) = k(37) * in(6);
      in(43) = k(39) * in(8);
    } else {
      in(17) = 30;
      in(19) = 20;
      in(25) = 150;
      in(27) = 5;
      in(28) = 3;
      const double XB = (in(21) + in(23) + in(25)) / k(78);
      in(7) = 400 + XB + in(17);
      in(13) = k(69) * in(5);
      in(42) = k(68) * in(6);
      in(14) = k(66) * XB + k(71) * 400;
      in(43) = k(70) * in(8);
      in(44) = k(67) * XB + k(75) * 400;
      in(46) = k(73) * in(5);
      in(47) = k(72) * in(6);
      in(45) = k(74) * in(8);
    }
    const int32_t record[11] = {1, 0, 0, 2, 3, 4, 1, 1, 1, 0, m.code};
    const double P[16] = {10, 30, 1, 1, 1, 0.01, 0.1, 1, 0.2, 1e9, 0, 0, 0, 0, 0, 0};
    const double U[6] = {1, 0, 0, 0, 0, 0};  // return half of the inflow
    std::vector<double> Y(static_cast<size_t>(m.stride + 2), 0.0), DY(Y.size());
    Y[0] = 12.0;
    m.rates(s.S.data(), ProcessRecord(record), P, U, Y.data(), DY.data(), 0.0, K.data(), kBODVS,
            kBODBIO);
    for (int j = 1; j <= m.stride; ++j) Y[static_cast<size_t>(j)] = DY[static_cast<size_t>(j)];
    s.at(4, 1) = 3.0;  // a waste flow of an earlier pass
    m.outputs(0.0, s.S.data(), ProcessRecord(record), P, U, Y.data(), 0.0, K.data(), kBODVS,
              kBODBIO);

    EXPECT_DOUBLE_EQ(s.at(2, 1), 15.0);
    EXPECT_DOUBLE_EQ(s.at(3, 1), 15.0);
    EXPECT_EQ(s.at(4, 1), 0.0);  // method 0 wastes nothing, whatever an earlier pass left
    std::vector<int> same = {3, 6, 7, 8, 11, 12, 15, 16, 21, 23, 13};
    if (!asm1 && !asm3) same.push_back(5);
    if (asm1) same.push_back(10);
    if (asm3) same.insert(same.end(), {17, 29, 42});
    if (!asm1 && !asm3)
      same.insert(same.end(), {4, 14, 17, 19, 25, 27, 28, 29, 42, 43, 44, 45, 46, 47});
    // The tracer restores the share that does not settle, F = 1/(1 - fns) = 1.25, to
    // every particulate value, the nitrogen that the contents give among them: on ASM1 the
    // biomass nitrogen of PartOrgN, on ASM3 the whole of PartOrgN and xndon (written
    // without it, they left a fifth of their nitrogen behind).
    if (asm1) same.push_back(14);
    if (asm3) same.insert(same.end(), {14, 43});
    for (int outlet = 2; outlet <= 3; ++outlet) {
      EXPECT_EQ(s.at(outlet, 2), 12.0);
      if (asm1 || asm3) {
        // ASM1 and ASM3 keep the fermentation products in their readily biodegradable
        // substrate: they leave in the soluble BOD, none apart from it.
        EXPECT_NEAR(s.at(outlet, 5), in(5) + in(4), 1e-12 * in(5)) << outlet;
        EXPECT_EQ(s.at(outlet, 4), 0.0) << outlet;
      }
      for (int e : same)
        EXPECT_NEAR(s.at(outlet, e), in(e), 1e-12 * std::fabs(in(e))) << outlet << " " << e;
      if (!asm1) {
        EXPECT_NEAR(s.at(outlet, 9) + s.at(outlet, 10), in(9) + in(10), 1e-9) << outlet;
      }
    }
  }
}

// A feed of another make-up (an influent, another family's lane): more organic nitrogen
// than the model's contents give its substrate and biomass, organic phosphorus that they
// do not give, nitrite, which no layer holds. The layers take it in as the lane of their
// model does: what their components do not carry settles on the ammonia and phosphate, so
// every outlet of a feed layer filled with it (as above) carries the feed's nitrogen and
// phosphorus, with the elements the settler passes on as they came. So too where nothing
// settles (fns = 1), the particulates passed on as they came. Written at the model's
// contents alone, the ASM2d settler lost 8.9 % of an influent's nitrogen.
TEST(ReactiveAsmSettlers, AFeedOfAnotherMakeUpKeepsItsNitrogenAndPhosphorus) {
  for (const Model& m : models()) {
    for (const double fns : {0.2, 1.0}) {
      SCOPED_TRACE(std::string(m.name) + " fns " + std::to_string(fns));
      Streams s;
      auto in = [&](int e) -> double& { return s.at(1, e); };
      const bool asm1 = m.code == 717, asm3 = m.code == 720;
      const auto k = [&](int j) { return m.K[static_cast<size_t>(j - 1)]; };
      in(1) = 30.0, in(2) = 12.0, in(3) = 7.4, in(5) = 60, in(6) = 30, in(7) = 600, in(8) = 50;
      in(9) = 1600, in(10) = 500, in(11) = 25, in(12) = 4, in(13) = 5, in(14) = 40, in(15) = 6;
      in(23) = 300, in(31) = 2, in(44) = 8, in(46) = 0.5;
      // The inerts at the model's contents: what they bring beyond it the output pass
      // carries on with them (flowsheet/carried_inerts.h).
      if (asm1) {
        in(43) = k(25) * in(8);
        in(42) = 1.5;
      } else if (asm3) {
        in(42) = k(37) * in(6);
        in(43) = k(39) * in(8);
      } else {
        in(42) = k(68) * in(6);
        in(43) = k(70) * in(8);
        in(45) = k(74) * in(8);
        in(47) = k(72) * in(6);
      }
      // What the settler passes on from its feed (the organic phosphorus on ASM1 and
      // ASM3, the soluble inerts' nitrogen on ASM1).
      std::vector<int> passed;
      if (asm1) passed.push_back(42);
      if (asm1 || asm3) passed.insert(passed.end(), {44, 45, 46, 47});
      const auto nitrogen = [](const double* r) {
        double n = 0;
        for (int e : {11, 12, 13, 14, 31, 42, 43}) n += r[e - 1];
        return n;
      };
      const auto phosphorus = [](const double* r) {
        double p = 0;
        for (int e : {15, 19, 20, 44, 45, 46, 47}) p += r[e - 1];
        return p;
      };
      const int32_t record[11] = {1, 0, 0, 2, 3, 4, 1, 1, 1, 0, m.code};
      const double P[16] = {10, 30, 1, 1, 1, 0.01, 0.1, 1, fns, 1e9, 0, 0, 0, 0, 0, 0};
      const double U[6] = {1, 0, 0, 0, 0, 0};
      std::vector<double> Y(static_cast<size_t>(m.stride + 2), 0.0), DY(Y.size());
      Y[0] = 12.0;
      m.rates(s.S.data(), ProcessRecord(record), P, U, Y.data(), DY.data(), 0.0, m.K.data(), kBODVS,
              kBODBIO);
      for (int j = 1; j <= m.stride; ++j) Y[static_cast<size_t>(j)] = DY[static_cast<size_t>(j)];
      m.outputs(0.0, s.S.data(), ProcessRecord(record), P, U, Y.data(), 0.0, m.K.data(), kBODVS,
                kBODBIO);
      for (int outlet = 2; outlet <= 3; ++outlet) {
        SCOPED_TRACE(outlet);
        for (int e : passed) s.at(outlet, e) = in(e);
        const double* out = &s.at(outlet, 1);
        // Within the ten-billionth of a g/m3 that the settlement leaves as rounding.
        EXPECT_NEAR(nitrogen(out), nitrogen(&in(1)), 1e-9);
        EXPECT_NEAR(phosphorus(out), phosphorus(&in(1)), 1e-9);
        // The nitrite and what the contents do not carry of the organic nitrogen are
        // ammonia now.
        EXPECT_GT(s.at(outlet, 11), in(11));
      }
    }
  }
}

// The ASM2d layers hold their precipitates by their own f_MeOH and f_MeP (here 2 g of
// hydroxide into 3 g of metal phosphate per g of P) and read the feed's, in the stream's
// measure (3.45 g into 4.87 g), into it: the 3 g fed hold 3/4.87 g of P, 1.848 g of the
// layers' metal phosphate, and give the 1.45 g of metal per g of P that the layers'
// measure does not bind to the hydroxide. Weighed in the layers' measure, the same
// precipitates are 0.42 g per g of P lighter (1 g beyond the hydroxide against the
// stream's 1.42), and the layers' solids with them: the 2100 g fed hold 2100 - 0.42 P3.
// The outlets write the precipitates and the solids back as they were fed.
TEST(ReactiveAsmSettlers, Asm2dLayersHoldThePrecipitatesByTheirOwnStoichiometry) {
  Streams s;
  auto in = [&](int e) -> double& { return s.at(1, e); };
  in(1) = 30.0, in(2) = 12.0, in(8) = 50.0, in(9) = 1600.0, in(10) = 500.0, in(15) = 6.0;
  in(27) = 5.0, in(28) = 3.0;
  std::vector<double> K = asm2d_block();
  K[78] = 2.0, K[79] = 3.0;
  const int32_t record[11] = {1, 0, 0, 2, 3, 4, 1, 1, 1, 0, 718};
  const double P[16] = {10, 30, 1, 1, 1, 0.01, 0.1, 1, 0.2, 1e9, 0, 0, 0, 0, 0, 0};
  const double U[6] = {1, 0, 0, 0, 0, 0};
  std::vector<double> Y(20, 0.0), DY(Y.size());
  Y[0] = 12.0;
  SEDIA2(s.S.data(), ProcessRecord(record), P, U, Y.data(), DY.data(), 0.0, K.data(), kBODVS,
         kBODBIO);
  for (int j = 1; j <= 18; ++j) Y[static_cast<size_t>(j)] = DY[static_cast<size_t>(j)];
  const double P3 = 3.0 / 4.87;
  // The particulates enter the feed layer alike: X_I beside the precipitates gives the scale.
  EXPECT_NEAR(Y[17] / Y[8], 3.0 * P3 / 50.0, 1e-12);
  EXPECT_NEAR(Y[16] / Y[8], (5.0 + 1.45 * P3) / 50.0, 1e-12);
  EXPECT_NEAR(Y[15] / Y[8], (2100.0 - 0.42 * P3) / 50.0, 1e-12);
  IASED2S(0.0, s.S.data(), ProcessRecord(record), P, U, Y.data(), 0.0, K.data(), kBODVS, kBODBIO);
  for (int outlet = 2; outlet <= 3; ++outlet) {
    for (int e : {15, 27, 28}) EXPECT_NEAR(s.at(outlet, e), in(e), 1e-12) << outlet << " " << e;
    EXPECT_NEAR(s.at(outlet, 9) + s.at(outlet, 10), 2100.0, 1e-9) << outlet;
  }
}

// The outlets' flows from the return setting and the wastage method.
TEST(ReactiveAsmSettlers, OutletFlows) {
  const struct {
    double R, Qin, method, wasteFlow, t;
    double effluent, returned, waste;
  } cases[] = {
      {0, 200, 0, 10, 0, 200, 0, 0},       // no return: everything over the top
      {1, 200, 0, 10, 0, 100, 100, 0},     // a ratio of 1: half
      {-50, 200, 0, 10, 0, 150, 50, 0},    // a fixed return flow
      {-250, 200, 0, 10, 0, 0, 200, 0},    // a fixed return above the feed is held to it
      {1, 200, 1, 10, 1.0, 90, 100, 10},   // timed wastage in its run time
      {1, 200, 1, 10, 3.0, 100, 100, 0},   // and after it
      {1, 200, 1, 500, 1.0, 0, 100, 100},  // a waste flow above the forward flow is cut to it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.R);
    Streams s;
    s.at(1, 1) = c.Qin;
    s.at(4, 1) = 7.0;
    const int32_t record[11] = {1, 0, 0, 2, 3, 4, 1, 1, 1, 0, 717};
    const double P[16] = {10, 30, 1, 1, 1, 0.01, 0.1, 1, 0, 1e9, c.method, 0, 0, 0, 0, 0};
    const double U[6] = {c.R, c.wasteFlow, 2, 24, 3000, 0};
    std::vector<double> Y(16, 0.0);
    Y[0] = 15;
    Y[1 + 4] = 1000;
    const auto K = asm1_block(false);
    IASED1S(c.t, s.S.data(), ProcessRecord(record), P, U, Y.data(), 0.0, K.data(), kBODVS, kBODBIO);
    EXPECT_DOUBLE_EQ(s.at(2, 1), c.effluent);
    EXPECT_DOUBLE_EQ(s.at(3, 1), c.returned);
    EXPECT_DOUBLE_EQ(s.at(4, 1), c.waste);
    // An outlet without flow carries nothing.
    for (int outlet = 2; outlet <= 4; ++outlet)
      if (s.at(outlet, 1) == 0.0) {
        EXPECT_EQ(s.at(outlet, 23), 0.0) << outlet;
      }
  }
}

}  // namespace
}  // namespace velda::engine
