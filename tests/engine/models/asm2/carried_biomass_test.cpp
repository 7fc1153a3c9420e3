// A feed richer in biomass than its organic nitrogen and phosphorus carry at a model's
// fixed contents (a humus tank's sludge: its organic N and P go with the whole particulate
// BOD, its biomass settles more than the rest of it), weighed at the inflow of a lane, a
// deep shaft, a batch tank (whose feed the cyclic and intermittent-decant tanks share) and a
// trickling filter on ASM3 and the ASM2 members that hold N or P by contents: the biomass is
// taken only as far as the feed's N and P hold it beside its ammonia and phosphate, the rest
// as substrate, so the settled inflow carries the nitrogen and phosphorus that came and no
// more.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "models/asm/given_organics.h"
#include "models/asm/lane_hydraulics.h"
#include "models/asm2/asm2_components.h"
#include "models/asm2/asm2_contents.h"
#include "models/asm2/asm2_hydraulics.h"
#include "models/asm2/asm2_lanes.h"
#include "models/batch/sbr_mixing.h"
#include "models/batch/sbr_outlets.h"
#include "models/biofilm/asm2_trickling_filter.h"
#include "models/deepshaft/asm2_shaft.h"
#include "models/deepshaft/asm3_shaft.h"
#include "models/deepshaft/shaft_frame.h"

namespace velda::engine {
namespace {

// The contents of both families: nitrogen and phosphorus per g COD of biomass and of the
// slowly biodegradable substrate; suspended solids per COD of biomass.
constexpr double nB = 0.07, nXS = 0.04, pB = 0.02, pXS = 0.01, kSolidsPerBiomass = 0.9;
// The sludge: 3,000 g/m3 of particulate BOD, 2,000 of it heterotrophs and 100 autotrophs
// (as suspended solids in the record), the rest substrate, and little ammonia and phosphate.
constexpr double kPartBod = 3000.0, kHeterotrophs = 2000.0, kAutotrophs = 100.0;
constexpr double kBiomass = kHeterotrophs + kAutotrophs;
constexpr double kAmmonia = 1.0, kPhosphate = 0.5;

std::vector<double> sludge(double organicN, double organicP) {
  std::vector<double> r(93, 0.0);
  const auto v = [&r](int e) -> double& { return r[e - 1]; };
  v(VELDA_SR_FLOW) = 10.0;
  v(VELDA_SR_TEMPERATURE) = 15.0;
  v(VELDA_SR_PART_BOD) = kPartBod;
  v(VELDA_SR_VOL_S) = 2500.0;
  v(VELDA_SR_NON_VOL_S) = 600.0;
  v(VELDA_SR_V_HET) = kSolidsPerBiomass * kHeterotrophs;
  v(VELDA_SR_V_AUTO) = kSolidsPerBiomass * kAutotrophs;
  v(VELDA_SR_SOL_NH3) = kAmmonia;
  v(VELDA_SR_SOL_PO4) = kPhosphate;
  v(VELDA_SR_PART_ORG_N) = organicN;
  v(VELDA_SR_XPO4) = organicP;
  return r;
}

// The share of the biomass that the sludge's nitrogen and phosphorus hold: the substrate
// takes nXS (pXS) of the COD the biomass leaves, the biomass nB (pB) of its own; what the
// organic N (P) and the ammonia (phosphate) give beyond the substrate's, over what the
// biomass takes beyond it, of either that the model holds by contents.
double share_held(double organicN, double organicP, bool nitrogenContents,
                  bool phosphorusContents) {
  const double byN = (organicN + kAmmonia - nXS * kPartBod) / ((nB - nXS) * kBiomass);
  const double byP = (organicP + kPhosphate - pXS * kPartBod) / ((pB - pXS) * kBiomass);
  return std::min({1.0, nitrogenContents ? byN : 1.0, phosphorusContents ? byP : 1.0});
}

struct Settled {
  std::vector<double> in;
  double heterotrophs = 0.0;                // g COD/m3 taken in
  double particulateCod = 0.0;              // the biomass, stored products and substrate
  double nitrogen = 0.0, phosphorus = 0.0;  // that the settled components carry
};

// ASM2 components weighed as an outlet writes them by the contents `contents`, over the
// record (a lane's over it cleared of what it keeps no component for, `uncarried`).
Settled asm2_weighed(const std::vector<double>& record, std::vector<double> in,
                     const Asm2Contents& contents, bool uncarried = false) {
  Settled s;
  s.in = std::move(in);
  s.in.resize(22, 0.0);
  double written[93];
  std::copy(record.begin(), record.end(), written);
  if (uncarried) asm2_clear_uncarried(written);
  written[VELDA_SR_SOL_NH3 - 1] = s.in[asm2::S_NH4 - 1];
  written[VELDA_SR_SOL_PO4 - 1] = s.in[asm2::S_PO4 - 1];
  contents.write(s.in.data(), written);
  s.heterotrophs = s.in[asm2::X_H - 1];
  for (int c : {asm2::X_S, asm2::X_H, asm2::X_PAO, asm2::X_PHA, asm2::X_AUT})
    s.particulateCod += s.in[c - 1];
  s.nitrogen = record_nitrogen(written);
  s.phosphorus = record_phosphorus(written);
  return s;
}

// A lane on an ASM2 member: one stage, empty, fed the sludge alone, so that the stage's
// derivative is the settled inflow.
Settled asm2_lane(const std::vector<double>& record, Asm2Contents::Form form, bool shortSet) {
  Asm2Contents contents;
  contents.form = form;
  contents.nB = nB, contents.pB = pB, contents.nXS = nXS, contents.pXS = pXS;
  std::vector<double> S(4 * 93, 0.0);
  std::copy(record.begin(), record.end(), S.begin());
  const int stride = shortSet ? 18 : 23;
  const std::vector<double> Y(stride + 2, 0.0);
  std::vector<double> DY(Y.size(), 0.0);
  const double V = 100.0, one = 1.0, none = 0.0;
  const double Q = record[VELDA_SR_FLOW - 1];
  if (shortSet)
    IAHYD2C(S.data(), 1, 2, 4, 1, Y.data(), DY.data(), 0, nullptr, nullptr, nullptr, V, &one, &one,
            &none, 2, 1, nB, pB, kSolidsPerBiomass, 0.0, 0.0, 0, 1.48, stride,
            metal_phosphate::kRecordMeasure, &contents);
  else
    IAHYD2A(S.data(), 1, 2, 4, 1, Y.data(), DY.data(), 0, nullptr, nullptr, nullptr, V, &one, &one,
            &none, 2, 1, nB, pB, kSolidsPerBiomass, 0.0, 0.0, 0, 1.48,
            metal_phosphate::kRecordMeasure, &contents);
  std::vector<double> in;
  for (int c = 1; c < stride; ++c) in.push_back(DY[c] * V / Q);
  return asm2_weighed(record, std::move(in), contents, true);
}

// ASM3's kinetic block with its contents.
std::vector<double> asm3_kinetics() {
  std::vector<double> K(46, 0.0);
  K[37 - 1] = 0.01, K[38 - 1] = 0.03, K[39 - 1] = 0.02, K[40 - 1] = nXS, K[41 - 1] = nB;
  K[44 - 1] = kSolidsPerBiomass;
  return K;
}

// ASM3 components written back as its outlets write them: a lane's over the record cleared
// of what it keeps no component for but the organic phosphorus, which it passes on as it
// came, a shaft's over the record, which passes that on.
Settled asm3_written(const std::vector<double>& record, std::vector<double> in, bool lane) {
  const std::vector<double> K = asm3_kinetics();
  Settled s;
  s.in = std::move(in);
  double written[93];
  std::copy(record.begin(), record.end(), written);
  if (lane) {
    clear_lane_determinands(written);
    pass_organic_phosphorus_by(record.data(), written);
  }
  asm3_outflow(written, s.in.data(), K.data(), 1.0, 1.0);
  s.heterotrophs = s.in[9];
  s.particulateCod = written[VELDA_SR_PART_BOD - 1];
  s.nitrogen = record_nitrogen(written);
  s.phosphorus = record_phosphorus(written);
  return s;
}

// A lane on ASM3: its settled inflow.
Settled asm3_lane(const std::vector<double>& record) {
  const std::vector<double> K = asm3_kinetics();
  std::vector<double> in(14, 0.0);
  asm3_settled_inflow(record.data(), kSolidsPerBiomass, K.data(), in.data());
  return asm3_written(record, in, true);
}

using ShaftHydraulics =
    std::function<void(const deepshaft::ShaftStep&, const double* Y, double* DY)>;

// A shaft of three empty stages fed the sludge alone at inlet 1: both inlets enter stage
// 1, so that its derivative times its volume is the settled inflow.
std::vector<double> shaft_inflow(const std::vector<double>& record, int C,
                                 const ShaftHydraulics& hydraulics) {
  using namespace deepshaft;
  ShaftStep st;
  st.L.M = 50;
  st.L.c = {.c1 = 0, .c2 = 1, .c3 = 1, .c4 = 1, .c5 = 0};
  st.L.N = 3;
  st.L.ND = 2;
  st.L.C = C;
  std::vector<double> X(st.L.output_count(), 0.0);
  st.o = ShaftOutputs::of(X.data(), st.L);
  for (int i = 1; i <= 3; ++i) st.o.FV(i) = 1.0 / 3.0;
  st.s.shaftVolume = 300.0;
  st.circulation = 100.0;
  const std::vector<double> none(93, 0.0);
  st.in1 = record.data();
  st.in2 = none.data();
  std::vector<double> Y(1 + 3 * C, 0.0), DY(Y.size(), 0.0);
  Y[0] = 15.0;
  hydraulics(st, Y.data(), DY.data());
  std::vector<double> in(C);
  for (int c = 0; c < C; ++c) in[c] = DY[1 + c] * 100.0 / record[VELDA_SR_FLOW - 1];
  return in;
}

Settled asm3_shaft(const std::vector<double>& record) {
  std::vector<double> P1(deepshaft::kParameterLead, 0.0);
  const std::vector<double> K = asm3_kinetics();
  P1.insert(P1.end(), K.begin(), K.end());
  return asm3_written(record,
                      shaft_inflow(record, deepshaft::kAsm3ShaftComponents,
                                   [&](const auto& st, const double* Y, double* DY) {
                                     deepshaft::HYDIA3DEEP(st, Y, DY, P1.data());
                                   }),
                      false);
}

// A shaft on an ASM2 member: its settled inflow, weighed by the member's contents.
Settled asm2_shaft(const std::vector<double>& record, deepshaft::Asm2Shaft m) {
  const bool d = m == deepshaft::Asm2Shaft::D;
  const int f = d ? 2 : 0;
  std::vector<double> K(d ? 80 : 78, 0.0);
  const auto k = [&K](int i) -> double& { return K[i - 1]; };
  k(64 + f) = nB, k(65 + f) = pB, k(69 + f) = nXS, k(73 + f) = pXS;
  k(76 + f) = kSolidsPerBiomass, k(77 + f) = 3.45, k(78 + f) = 4.87;
  const std::vector<double> operations(13, 0.0);
  std::vector<double> in =
      shaft_inflow(record, deepshaft::asm2_shaft_components(m),
                   [&](const auto& st, const double* Y, double* DY) {
                     deepshaft::asm2_shaft_hydraulics(m, st, Y, DY, K.data(), operations.data());
                   });
  const Asm2Model model = m == deepshaft::Asm2Shaft::A   ? Asm2Model::Asm2A
                          : m == deepshaft::Asm2Shaft::C ? Asm2Model::Asm2C
                                                         : Asm2Model::Asm2D;
  return asm2_weighed(record, std::move(in), asm2_contents(model, K.data()));
}

// A batch tank on kinetics k (SBR code `code`): its feed as it enters the liquid, settled
// against its outlets, and weighed as they write it. The parameters are numbered as the
// tank's, its kinetic block from the 13th; the solids of X_I and X_S 0.75 g a g of COD.
Settled batch_tank(const std::vector<double>& record, sbr::Kinetics k, int32_t code) {
  constexpr double Bv = 1.42, Bb = 1.48;
  std::vector<double> P1(100, 0.0);
  const auto P = [&P1](int i) -> double& { return P1[i - 1]; };
  const bool asm3 = k == sbr::Kinetics::Asm3;
  if (asm3) {
    P(52) = nXS, P(53) = nB, P(56) = kSolidsPerBiomass;
  } else {
    const int f = k == sbr::Kinetics::Asm2D ? 2 : 0;
    P(76 + f) = nB, P(77 + f) = pB, P(81 + f) = nXS, P(85 + f) = pXS;
    P(86 + f) = P(87 + f) = 0.75, P(88 + f) = kSolidsPerBiomass;
    P(89 + f) = 3.45, P(90 + f) = 4.87;
  }
  const FeedMap map{k, P1.data(), Bv, Bb};
  double F[kFeedLength] = {};
  batch_feed(k, record.data(), Bb, nB, pB, kSolidsPerBiomass, F, metal_phosphate::kRecordMeasure,
             &map);
  double written[93] = {};
  batch_outlet_values(code, F + 1, written, P1.data(), Bv, Bb);
  Settled s;
  s.in.assign(F + 1, F + kFeedLength);
  s.heterotrophs = F[asm3 ? 10 : asm2::X_H];
  s.particulateCod = written[VELDA_SR_PART_BOD - 1];
  s.nitrogen = record_nitrogen(written);
  s.phosphorus = record_phosphorus(written);
  return s;
}

// The ASM2 trickling filter: the bulk's settled inlet, at ASM2d's contents (kinetic value k
// at the 4 + k-th parameter).
Settled asm2_filter(const std::vector<double>& record) {
  std::vector<double> P1(kAsm2FilterParameters, 0.0);
  const auto K = [&P1](int i) -> double& { return P1[4 + i - 1]; };
  K(66) = nB, K(67) = pB, K(71) = nXS, K(75) = pXS;
  K(76) = K(77) = 0.75, K(78) = kSolidsPerBiomass, K(79) = 3.45, K(80) = 4.87;
  std::vector<double> in(22, 0.0);
  asm2_filter_settled_inlet(record.data(), P1.data(), 1.48, in.data());
  return asm2_weighed(record, std::move(in), asm2_contents(Asm2Model::Asm2D, P1.data() + 4));
}

struct Lane {
  const char* name;
  std::function<Settled(const std::vector<double>&)> settle;
  bool nitrogenContents, phosphorusContents;
};

struct Feed {
  const char* name;
  double organicN, organicP;
};

TEST(BiomassAtFixedContents, ALaneTakesTheBiomassOnlyAsFarAsTheFeedsNitrogenAndPhosphorusHoldIt) {
  const std::vector<Lane> lanes = {
      // ASM3 holds no phosphorus in its COD fractions.
      {"ASM3", asm3_lane, true, false},
      {"ASM2C", [](const auto& r) { return asm2_lane(r, Asm2Contents::Form::Short, true); }, true,
       true},
      // Variant A keeps the organic nitrogen beyond the biomass's in a component of its own.
      {"ASM2A", [](const auto& r) { return asm2_lane(r, Asm2Contents::Form::Asm2A, false); }, false,
       true},
      {"ASM3 shaft", asm3_shaft, true, false},
      {"ASM2A shaft", [](const auto& r) { return asm2_shaft(r, deepshaft::Asm2Shaft::A); }, false,
       true},
      {"ASM2C shaft", [](const auto& r) { return asm2_shaft(r, deepshaft::Asm2Shaft::C); }, true,
       true},
      {"ASM2D shaft", [](const auto& r) { return asm2_shaft(r, deepshaft::Asm2Shaft::D); }, true,
       true},
      {"ASM3 batch tank", [](const auto& r) { return batch_tank(r, sbr::Kinetics::Asm3, 1720); },
       true, false},
      {"ASM2A batch tank", [](const auto& r) { return batch_tank(r, sbr::Kinetics::Asm2A, 1704); },
       false, true},
      {"ASM2C batch tank", [](const auto& r) { return batch_tank(r, sbr::Kinetics::Asm2C, 1706); },
       true, true},
      {"ASM2D batch tank", [](const auto& r) { return batch_tank(r, sbr::Kinetics::Asm2D, 1707); },
       true, true},
      {"ASM2 trickling filter", asm2_filter, true, true},
  };
  // The sludge's organic N and P: the nitrogen short of the biomass's (0.05 g a g of COD,
  // between the substrate's 0.04 and the biomass's 0.07), the phosphorus short, both
  // enough.
  const std::vector<Feed> feeds = {{"nitrogen short", 150.0, 45.0},
                                   {"phosphorus short", 200.0, 35.0},
                                   {"both held", 250.0, 70.0}};
  for (const Lane& lane : lanes)
    for (const Feed& feed : feeds) {
      SCOPED_TRACE(std::string(lane.name) + ", " + feed.name);
      const std::vector<double> record = sludge(feed.organicN, feed.organicP);
      const Settled s = lane.settle(record);
      const double held =
          share_held(feed.organicN, feed.organicP, lane.nitrogenContents, lane.phosphorusContents);
      EXPECT_NEAR(s.heterotrophs, held * kHeterotrophs, 1e-6 * kHeterotrophs);
      // Nothing is made, and nothing is lost: what the settled components carry came in.
      EXPECT_NEAR(s.nitrogen, record_nitrogen(record.data()), 1e-6);
      EXPECT_NEAR(s.phosphorus, record_phosphorus(record.data()), 1e-6);
      // The COD stays: the biomass not taken is substrate.
      EXPECT_NEAR(s.particulateCod, kPartBod, 1e-9 * kPartBod);
    }
}

}  // namespace
}  // namespace velda::engine
