// The converters between the activated-sludge and the digestion component sets, and
// the food-waste converter, through the engine call.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "conservation.h"
#include "engine_fixture.h"

namespace {

// Default contents of the converters (g N / g COD) and fractions.
const std::vector<double> kToAdm = {0.098, 0.0376, 0.08, 0.06, 0.0, 0.06, 0.7, 0.4, 0.68, 0.0};
const std::vector<double> kToAsm = {0.098, 0.0376, 0.08, 0.06, 0.0, 0.06, 0.79, 0.0};
constexpr double kBodBiomass = 1.42, kBodVolatileSolids = 1.48;

// An activated-sludge stream (g/m3) on stream 1, through 861 onto stream 2 and 871
// onto stream 3.
EngineCase series(std::vector<double> toAdm = kToAdm, std::vector<double> toAsm = kToAsm) {
  EngineCase w;
  w.add_streams(3);
  w.add_feed(1, 1, 20.0, 20.0);
  for (int half : {0, 93}) {
    double* S = &w.influent[half];
    S[1] = 20.0, S[2] = 7.2;
    S[4] = 60.0;     // SolBOD
    S[5] = 30.0;     // SolInertCOD
    S[6] = 9000.0;   // PartBOD (biomass included, as BOD)
    S[7] = 4000.0;   // PartInertCOD
    S[10] = 25.0;    // SolNH3
    S[11] = 3.0;     // SolNO3
    S[12] = 4.0;     // SolOrgN
    S[13] = 700.0;   // PartOrgN
    S[15] = 1.5;     // SolO2
    S[20] = 200.0;   // VAuto
    S[22] = 2500.0;  // VHet
    S[28] = 6.0;     // Alkalinity
    S[40] = 17.0;    // an element that no converter writes
    S[42] = 240.0;   // xndon: the inerts' nitrogen, 0.06 of their COD
  }
  w.add_unit(861, {1}, {2}, {}, toAdm, {}, {});
  w.add_unit(871, {2}, {3}, {}, toAsm, {}, {});
  w.default_order();
  w.method() = 34;
  w.rc(7) = kBodVolatileSolids;
  w.rc(8) = kBodBiomass;
  w.tEnd = 0.1;
  return w;
}

struct Totals {
  double cod, nitrogen;
};

Totals asm_side(const EngineCase& w, int s, const std::vector<double>& op) {
  auto e = [&](int k) { return w.stream_value(s, k); };
  // Biomass is carried as COD of volatile biomass; its nitrogen is inside PartOrgN.
  return {e(5) + e(6) + e(7) + e(8) - e(16) - 2.857142857142857 * e(12) + (kBodBiomass - 1.0) * 0.0,
          e(11) + e(12) + e(13) + e(14) + op[3] * e(8) + op[4] * e(6)};
}

Totals adm_side(const EngineCase& w, int s, const std::vector<double>& op) {
  auto c = [&](int j) { return w.stream_value(s, 67 + j); };
  double cod = 0.0;
  for (int j : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24})
    cod += c(j);
  double biomass = 0.0;
  for (int j = 17; j <= 23; ++j) biomass += c(j);
  const double N = 14000.0 * c(11) + 1000.0 * (op[0] * (c(2) + c(15)) + op[1] * c(13) +
                                               op[3] * c(24) + op[5] * c(12) + op[2] * biomass);
  return {1000.0 * cod, N};
}

TEST(ConvertersFlowsheet, SeriesConservesCodAndNitrogen) {
  EngineCase w = series();
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  // Into the digester side: the COD less the oxygen and nitrate's demand, all the nitrogen.
  const Totals in = asm_side(w, 1, kToAdm), adm = adm_side(w, 2, kToAdm);
  const double codIn = 60.0 + 30.0 + 9000.0 + 4000.0;
  EXPECT_NEAR(adm.cod, codIn - (1.5 + 2.857142857142857 * 3.0), 1e-9 * codIn);
  EXPECT_NEAR(adm.nitrogen, 25.0 + 3.0 + 4.0 + 700.0 + 0.06 * 4000.0 + 0.0 * 30.0 - 3.0,
              1e-9 * in.nitrogen)
      << "nitrate's nitrogen leaves with its demand";
  // Back: COD and nitrogen as the digester side carried them.
  auto e3 = [&](int k) { return w.stream_value(3, k); };
  EXPECT_NEAR(e3(5) + e3(6) + e3(7) + e3(8), adm.cod, 1e-9 * adm.cod);
  EXPECT_NEAR(e3(11) + e3(13) + e3(14) + kToAsm[3] * e3(8) + kToAsm[4] * e3(6), adm.nitrogen,
              1e-9 * adm.nitrogen);
  EXPECT_NEAR(e3(9), (e3(7) + e3(8)) / kBodVolatileSolids, 1e-9 * e3(9));
  EXPECT_EQ(e3(21), 0.0);
  EXPECT_EQ(e3(23), 0.0);
  // Every element that the converters do not write passes unchanged.
  for (int k : {1, 2, 3, 10, 15, 41, 47}) {
    EXPECT_EQ(w.stream_value(2, k), w.stream_value(1, k)) << k;
    EXPECT_EQ(w.stream_value(3, k), w.stream_value(1, k)) << k;
  }
  for (int k = 4; k <= 67; ++k) EXPECT_EQ(w.stream_value(2, k), w.stream_value(1, k)) << k;
  for (int k = 68; k <= 93; ++k) EXPECT_EQ(w.stream_value(3, k), w.stream_value(2, k)) << k;
}

// A feed that carries volatile acids: they arrive on the digester side as acetate, so the
// digestion components hold all the feed's COD less the demand of its oxygen and nitrate,
// and on the way back they are soluble BOD, counted once.
TEST(ConvertersFlowsheet, VolatileAcidsArriveAsAcetate) {
  for (double vfa : {200.0, 5000.0}) {
    EngineCase w = series();
    for (int half : {0, 93}) w.influent[half + 3] = vfa;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2);
    const Totals adm = adm_side(w, 2, kToAdm);
    const double codIn = vfa + 60.0 + 30.0 + 9000.0 + 4000.0;
    EXPECT_NEAR(adm.cod, codIn - (1.5 + 2.857142857142857 * 3.0), 1e-9 * codIn) << vfa;
    EXPECT_NEAR(w.stream_value(2, 67 + 7), vfa / 1000.0, 1e-12) << "S_ac";
    for (int j : {4, 5, 6}) EXPECT_EQ(w.stream_value(2, 67 + j), 0.0) << j;
    EXPECT_GE(w.stream_value(2, 67 + 10), 0.0) << "inorganic carbon";
    auto e3 = [&](int k) { return w.stream_value(3, k); };
    EXPECT_EQ(e3(4), 0.0);
    EXPECT_NEAR(e3(4) + e3(5) + e3(6) + e3(7) + e3(8), adm.cod, 1e-9 * adm.cod) << vfa;
  }
}

// The alkalinity the acids' anions carry is theirs: the converter back gives the feed's
// alkalinity again.
TEST(ConvertersFlowsheet, VolatileAcidsKeepTheAlkalinityThroughBothConverters) {
  EngineCase plain = series(), acid = series();
  for (int half : {0, 93}) acid.influent[half + 3] = 200.0;
  plain.call();
  acid.call();
  ASSERT_EQ(std::abs(acid.status()), 2);
  EXPECT_NEAR(acid.stream_value(3, 29), plain.stream_value(3, 29), 1e-9);
  EXPECT_LT(acid.stream_value(2, 67 + 10), plain.stream_value(2, 67 + 10));
}

TEST(ConvertersFlowsheet, DigestedSludgeKeepsItsCodAndNitrogen) {
  // Digested sludge with biomass straight into 871, under contents that send each path
  // of the conversion its way: biomass nitrogen to spare or short (with and without
  // ammonia to make up), soluble inerts richer or poorer on either side, degradable
  // inerts.
  struct Case {
    const char* what;
    std::vector<double> op;
    double ammonia;  // S_IN, kmol N/m3
  };
  auto with = [](std::initializer_list<std::pair<int, double>> changes) {
    std::vector<double> op = kToAsm;
    for (auto [slot, v] : changes) op[slot - 1] = v;
    return op;
  };
  for (const Case& c : std::vector<Case>{
           {"defaults", kToAsm, 0.1},
           {"nitrogen-rich biomass", with({{3, 0.12}}), 0.1},
           {"nitrogen-poor biomass, ammonia to spare", with({{3, 0.02}}), 0.1},
           {"nitrogen-poor biomass, no ammonia", with({{3, 0.02}}), 0.0},
           {"soluble inerts poorer on this side", with({{5, 0.02}}), 0.1},
           {"soluble inerts richer on this side, no ammonia", with({{5, 0.1}}), 0.0},
           {"degradable inerts", with({{8, 0.3}}), 0.1},
           {"degradable inerts richer than composites", with({{8, 0.3}, {4, 0.03}}), 0.0},
       }) {
    EngineCase w;
    w.add_streams(2);
    w.add_feed(1, 1, 20.0, 20.0);
    const std::vector<double> adm = {0.01, 0.005,     0.1,  0.01, 0.01, 0.02, 0.2,  0.0,  0.0,
                                     0.15, c.ammonia, 0.33, 0.3,  0.03, 0.1,  0.03, 0.42, 1.18,
                                     0.24, 0.43,      0.14, 0.76, 0.32, 25.6, 0.04, 0.02};
    for (int half : {0, 93}) {
      w.influent[half + 1] = 35.0, w.influent[half + 2] = 7.3;
      for (int j = 0; j < 26; ++j) w.influent[half + 67 + j] = adm[j];
    }
    w.add_unit(871, {1}, {2}, {}, c.op, {}, {});
    w.method() = 34;
    w.rc(7) = kBodVolatileSolids;
    w.rc(8) = kBodBiomass;
    w.tEnd = 0.1;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2) << c.what;
    const Totals in = adm_side(w, 1, c.op);
    auto e = [&](int k) { return w.stream_value(2, k); };
    EXPECT_NEAR(e(5) + e(6) + e(7) + e(8), in.cod, 1e-9 * in.cod) << c.what;
    EXPECT_NEAR(e(11) + e(13) + e(14) + c.op[3] * e(8) + c.op[4] * e(6), in.nitrogen,
                1e-9 * in.nitrogen)
        << c.what;
    EXPECT_GE(e(11), 0.0) << c.what;
  }
}

TEST(ConvertersFlowsheet, BiomassCodIsConservedForAnyBiomassFactor) {
  for (double b : {1.0, 1.42, 0.8}) {
    EngineCase w = series();
    w.rc(8) = b;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2);
    EXPECT_NEAR(adm_side(w, 2, kToAdm).cod, 13090.0 - (1.5 + 2.857142857142857 * 3.0), 1e-8) << b;
  }
}

// A sludge whose biomass, at 1.42 g COD per g, stands for more COD than its particulate
// BOD carries, and whose particulate organic nitrogen is short of f_N,bac (0.08) of that
// BOD: the biomass takes the whole particulate BOD (9000 g/m3) and no more, none of it is
// left as slowly degradable matter, and it holds all the organic nitrogen, so no ammonia
// appears. Its inert part (0.32 of it) keeps f_N,xI (0.06) of its COD; the rest of the
// nitrogen makes proteins at f_N,aa (0.098), and the COD beyond them goes 0.4 to lipids
// and 0.6 to carbohydrates (g/m3 below, the components in kg/m3).
TEST(ConvertersFlowsheet, BiomassTakesNoMoreThanTheParticulateBod) {
  struct Case {
    double heterotrophs, autotrophs, organicN;
    double proteins, lipids, carbohydrates;
  };
  for (const Case& c :
       {Case{8000.0, 1000.0, 500.0, 3338.77551020408, 1112.48979591837, 1668.73469387755},
        Case{6000.0, 1000.0, 400.0, 2318.36734693878, 1520.65306122449, 2280.97959183673}}) {
    SCOPED_TRACE(c.heterotrophs);
    EngineCase w = series();
    for (int half : {0, 93}) {
      std::fill(w.influent.begin() + half + 3, w.influent.begin() + half + 93, 0.0);
      double* S = &w.influent[half];
      S[6] = 9000.0;  // PartBOD
      S[13] = c.organicN;
      S[20] = c.autotrophs;
      S[22] = c.heterotrophs;
    }
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2);
    auto adm = [&](int j) { return 1000.0 * w.stream_value(2, 67 + j); };
    EXPECT_NEAR(adm(15), c.proteins, 1e-6);
    EXPECT_NEAR(adm(16), c.lipids, 1e-6);
    EXPECT_NEAR(adm(14), c.carbohydrates, 1e-6);
    EXPECT_NEAR(adm(24), 0.32 * 9000.0, 1e-6) << "the biomass's inert part";
    EXPECT_EQ(adm(11), 0.0) << "no inorganic nitrogen";
    EXPECT_EQ(adm(13), 0.0) << "no composites";
  }
}

// The benchmark's constant influent (g/m3; the biomass as volatile solids of 1.42 g COD
// per g, its nitrogen in PartOrgN) with 5 g/m3 of phosphate, 2 of particulate and 1 of
// soluble organic phosphorus, through the converter into the digestion components and
// back: what leaves carries the water's COD, nitrogen and phosphorus as it came, whatever
// nitrogen the feed's inerts bring and however the contents of the two sides differ.
TEST(ConvertersFlowsheet, RoundTripKeepsCodNitrogenAndPhosphorus) {
  struct Case {
    const char* what;
    double xndon, sndon;
    std::vector<double> toAdm;
  };
  auto with = [](std::initializer_list<std::pair<int, double>> changes) {
    std::vector<double> op = kToAdm;
    for (auto [slot, v] : changes) op[slot - 1] = v;
    return op;
  };
  for (const Case& c : std::vector<Case>{
           {"inerts at the digester's content", 0.06 * 51.2, 0.0, kToAdm},
           {"10 g/m3 of inert nitrogen", 10.0, 0.0, kToAdm},
           {"inerts without nitrogen", 0.0, 0.0, kToAdm},
           {"soluble inert nitrogen", 0.06 * 51.2, 2.5, kToAdm},
           {"soluble inert nitrogen short", 0.06 * 51.2, 0.5, kToAdm},
           {"degradable inerts", 10.0, 0.0, with({{10, 0.3}})},
           {"degradable inerts without nitrogen", 0.0, 0.0, with({{10, 0.3}})},
       }) {
    EngineCase w = series(c.toAdm);
    for (int half : {0, 93}) {
      double* S = &w.influent[half];
      std::fill(S + 3, S + 93, 0.0);
      S[0] = 18446.0, S[1] = 15.0, S[2] = 7.0;
      S[VELDA_SR_SOL_BOD - 1] = 69.5;
      S[VELDA_SR_SOL_INERT_COD - 1] = 30.0;
      S[VELDA_SR_PART_BOD - 1] = 202.32 + 28.17;
      S[VELDA_SR_PART_INERT_COD - 1] = 51.2;
      S[VELDA_SR_V_HET - 1] = 28.17 / kBodBiomass;
      S[VELDA_SR_SOL_NH3 - 1] = 31.56;
      S[VELDA_SR_SOL_ORG_N - 1] = 6.95;
      S[VELDA_SR_PART_ORG_N - 1] = 10.59 + 0.08 * 28.17;
      S[VELDA_SR_ALKALINITY - 1] = 7.0;
      S[VELDA_SR_SOL_PO4 - 1] = 5.0;
      S[VELDA_SR_XPO4 - 1] = 2.0;
      S[VELDA_SR_SORGPO4 - 1] = 1.0;
      S[VELDA_SR_SNDON - 1] = c.sndon;
      S[VELDA_SR_XNDON - 1] = c.xndon;
    }
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2) << c.what;
    for (const conservation::Quantity& q :
         {conservation::cod(), conservation::nitrogen(), conservation::phosphorus()}) {
      const double in = conservation::load(w, 1, q), out = conservation::load(w, 3, q);
      EXPECT_NEAR(out / in, 1.0, 1e-9) << c.what << ": " << q.name;
    }
    // On the digester side the same nitrogen, held by its own contents.
    EXPECT_NEAR(adm_side(w, 2, c.toAdm).nitrogen,
                conservation::nitrogen().perVolume(&w.influent[0]), 1e-9 * 60.0)
        << c.what;
    for (int j = 1; j <= 26; ++j) EXPECT_GE(w.stream_value(2, 67 + j), 0.0) << c.what << " " << j;
    // Back on the activated-sludge side the inerts carry their nitrogen.
    EXPECT_NEAR(w.stream_value(3, VELDA_SR_XNDON),
                kToAsm[3] * w.stream_value(3, VELDA_SR_PART_INERT_COD), 1e-12)
        << c.what;
  }
}

// The thickened waste sludge of a works (lane, settler returning its sludge, thickener)
// after 100 days, as its stream results wrote it, on a lane of each family: each writes
// its biomass as volatile solids by its own measure (the ASM2 family and ASM3 by their
// i_TSS and i_SS, the own models as all of their volatile solids) and its biomass nitrogen
// in the particulate organic nitrogen at its own content. BODOfBiomass was 1.48. Into the
// digestion components and back, each keeps its COD and nitrogen: the biomass holds what
// the particulate BOD and organic nitrogen carry for it, never more.
TEST(ConvertersFlowsheet, EveryLaneFamilysSludgeKeepsItsCodAndNitrogen) {
  struct Sludge {
    const char* lane;
    std::vector<std::pair<int, double>> record;  // element, value
  };
  const std::vector<Sludge> sludges = {
      {"IAWQ #1",
       {{1, 1.828523},
        {2, 15.04074},
        {3, 7.000308},
        {5, 5.828025},
        {6, 30.8289},
        {7, 77153.16},
        {8, 26446.84},
        {9, 70000.0},
        {11, 42.96959},
        {13, 1.411294},
        {14, 6587.434},
        {15, 7.999739},
        {23, 50716.07},
        {43, 1586.816}}},
      {"IAWQ #2",
       {{1, 2.223392},
        {2, 15.0484},
        {3, 7.000607},
        {4, 0.09383389},
        {5, 1.174942},
        {6, 30.7045},
        {7, 61887.78},
        {8, 21495.27},
        {9, 58454.78},
        {10, 11545.22},
        {11, 34.98961},
        {12, 3.684191e-09},
        {13, 9.636641},
        {14, 4197.115},
        {15, 7.288717},
        {21, 2.823828e-06},
        {23, 49435.43},
        {43, 1991.255},
        {44, 1123.889}}},
      {"IAWQ #2D",
       {{1, 2.137155},      {2, 15.04781},      {3, 7.001006},   {4, 0.09311212}, {5, 1.166917},
        {6, 30.84707},      {7, 61807.34},      {8, 21695.06},   {9, 58578.11},   {10, 11421.89},
        {11, 46.8556},      {12, 4.791092e-09}, {13, 0.0350075}, {14, 4106.493},  {15, 6.745114},
        {21, 3.622549e-06}, {23, 49025.97},     {42, 0.3084712}, {43, 650.8525},  {44, 1162.808},
        {45, 216.9508},     {46, 0.01166917}}},
      {"IAWQ #3",
       {{1, 2.036709},
        {2, 15.04755},
        {3, 7.000848},
        {5, 2.249495},
        {6, 31.17654},
        {7, 72554.09},
        {8, 20658.17},
        {9, 61363.05},
        {10, 8636.952},
        {11, 49.47865},
        {13, 0.06748485},
        {14, 2867.228},
        {15, 7.999833},
        {17, 21383.53},
        {23, 24612.14},
        {29, 7.56736},
        {42, 0.3117664},
        {43, 413.1635}}},
      {"ASAL1", {{1, 4.689646},    {2, 15.0},      {3, 7.0},       {5, 230.5783},  {6, 30.00331},
                 {7, 98620.75},    {8, 9335.608},  {9, 66635.64},  {10, 3364.358}, {11, 31.49008},
                 {12, 0.01722757}, {13, 6.950264}, {14, 1882.985}, {15, 5.77453},  {21, 14.86422},
                 {23, 66620.78},   {29, 6.963357}, {43, 560.1477}, {44, 293.5031}, {46, 1.767802}}},
      {"ASAL3",
       {{1, 4.691255},    {2, 15.10536},      {3, 7.0},       {5, 195.8999},  {6, 30.0077},
        {7, 90484.23},    {8, 8411.067},      {9, 61137.99},  {10, 8862.008}, {11, 31.52138},
        {12, 0.01561408}, {13, 6.950583},     {14, 1726.249}, {15, 5.701859}, {21, 13.62648},
        {23, 60958.38},   {24, 0.0001661244}, {29, 6.963863}, {43, 504.5116}, {44, 268.963},
        {46, 1.694539}}},
  };
  for (const Sludge& sludge : sludges) {
    EngineCase w = series();
    w.rc(7) = w.rc(8) = 1.48;
    for (int half : {0, 93}) {
      std::fill(w.influent.begin() + half, w.influent.begin() + half + 93, 0.0);
      for (auto [e, v] : sludge.record) w.influent[half + e - 1] = v;
    }
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2) << sludge.lane;
    auto e1 = [&](int k) { return w.stream_value(1, k); };
    auto e3 = [&](int k) { return w.stream_value(3, k); };
    // The nitrate's nitrogen leaves with the oxygen its demand stands for.
    const double cod = e1(4) + e1(5) + e1(6) + e1(7) + e1(8) - 2.857142857142857 * e1(12),
                 nitrogen = e1(11) + e1(13) + e1(14) + e1(42) + e1(43);
    const Totals adm = adm_side(w, 2, kToAdm);
    EXPECT_NEAR(adm.cod / cod, 1.0, 1e-6) << sludge.lane;
    EXPECT_NEAR(adm.nitrogen / nitrogen, 1.0, 1e-6) << sludge.lane;
    EXPECT_NEAR((e3(4) + e3(5) + e3(6) + e3(7) + e3(8)) / cod, 1.0, 1e-6) << sludge.lane;
    EXPECT_NEAR((e3(11) + e3(12) + e3(13) + e3(14) + e3(42) + e3(43)) / nitrogen, 1.0, 1e-6)
        << sludge.lane;
    for (int j = 1; j <= 26; ++j)
      EXPECT_GE(w.stream_value(2, 67 + j), 0.0) << sludge.lane << ", digestion component " << j;
    for (int k = 4; k <= 47; ++k) EXPECT_GE(e3(k), 0.0) << sludge.lane << ", element " << k;
  }
}

// The inerts' nitrogen on the way back is the content of the activated-sludge side.
TEST(ConvertersFlowsheet, InertsGoBackWithTheirNitrogen) {
  std::vector<double> toAsm = kToAsm;
  toAsm[4] = 0.02;  // soluble inerts poorer than on the digester side
  EngineCase w = series(kToAdm, toAsm);
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  auto e3 = [&](int k) { return w.stream_value(3, k); };
  EXPECT_NEAR(e3(VELDA_SR_SNDON), 0.02 * e3(VELDA_SR_SOL_INERT_COD), 1e-12);
  EXPECT_NEAR(e3(VELDA_SR_XNDON), 0.06 * e3(VELDA_SR_PART_INERT_COD), 1e-12);
  const double in = conservation::load(w, 1, conservation::nitrogen()),
               out = conservation::load(w, 3, conservation::nitrogen());
  // What enters less the nitrate's nitrogen, which leaves with the oxygen demand it meets.
  EXPECT_NEAR(out, in - 20.0 * 3.0, 1e-9 * in);
}

TEST(FoodConverterFlowsheet, NoFoodWasteGivesNoDigestionComponents) {
  EngineCase w;
  w.add_streams(2);
  w.add_feed(1, 1, 3.0, 3.0);
  for (int half : {0, 93})
    for (int k = 4; k <= 93; ++k) w.influent[half + k - 1] = k >= 68 && k <= 73 ? 0.0 : 0.5 * k;
  std::vector<double> A(144, 0.0);
  for (int k = 0; k < 144; ++k) A[k] = 0.01 * (k + 1);
  w.add_unit(5901, {1}, {2}, {}, A, {}, {});
  w.method() = 34;
  w.tEnd = 0.1;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  for (int k = 1; k <= 67; ++k) EXPECT_EQ(w.stream_value(2, k), w.stream_value(1, k)) << k;
  for (int k = 68; k <= 93; ++k) EXPECT_EQ(w.stream_value(2, k), 0.0) << k;

  // One 1 per row: each fraction lands whole in its digestion component.
  for (double& a : A) a = 0.0;
  for (int c = 1; c <= 6; ++c) A[9 * (c - 1) + c - 1] = 1.0;        // fraction c to base c
  for (int k = 1; k <= 6; ++k) A[54 + 10 * (k - 1) + k - 1] = 1.0;  // base k to output k
  EngineCase v = w;
  v.operations = A;
  for (int half : {0, 93})
    for (int c = 1; c <= 6; ++c) v.influent[half + 66 + c] = c;
  v.call();
  ASSERT_EQ(std::abs(v.status()), 2);
  const int element[6] = {68, 74, 91, 81, 82, 83};
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(v.stream_value(2, element[c - 1]), double(c)) << c;
}

}  // namespace
