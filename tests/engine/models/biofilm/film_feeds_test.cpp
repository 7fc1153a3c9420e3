// Film reactors fed another unit's water through K5404: a primary tank's settled water
// from its first hour, whose biomass its particulate BOD and volatile solids cannot hold,
// passed on as it came by filters whose kinetics are off, and the own-kinetics filters
// with their films growing on the stiff methods.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine_fixture.h"
#include "filter_works.h"

namespace {

using namespace filter_works;

// A primary tank's settled water in its first half hour, filling from empty: its own
// states (the BOD and the volatile solids) still coming up at 0.25 h and 0.5 h, while what
// it passes at its settled split (the inert COD, the biomass, the organic nitrogen) comes
// near the feed's. At 0.25 h its heterotrophs alone (18.8 g/m3, 27 of BOD) are more than
// its volatile solids and its particulate BOD; by 0.5 h both have passed them.
std::vector<double> primary_water(double hours) {
  const bool first = hours < 0.4;
  std::vector<double> r(93, 0.0);
  auto set = [&](int e, double v) { r[e - 1] = v; };
  set(1, 10.0), set(2, 15.0), set(3, 7.0);
  set(kSolBOD, first ? 3.99 : 12.51), set(kSolInertCOD, 30.0), set(kPartBOD, first ? 13.21 : 41.25);
  set(kPartInertCOD, first ? 45.59 : 45.11), set(kVolS, first ? 12.11 : 37.76);
  set(kNH3, first ? 1.81 : 5.68), set(kSolOrgN, 6.95), set(kPartOrgN, first ? 11.44 : 11.32);
  set(kPO4, first ? 0.287 : 0.900), set(kVHet, first ? 18.81 : 18.61), set(kAlkalinity, 7.0);
  set(VELDA_SR_XNDON, 0.06 * r[kPartInertCOD - 1]), set(VELDA_SR_XPO4, first ? 1.781 : 1.762);
  set(VELDA_SR_SORGPO4, 1.0);
  return r;
}

// What the filters weigh of a record: its COD, nitrogen, phosphorus, BOD and solids.
double sum_of(const double* r, std::initializer_list<int> elements) {
  double s = 0.0;
  for (int e : elements) s += r[e - 1];
  return s;
}
double cod_of(const double* r) {
  return sum_of(r, {4, kSolBOD, kSolInertCOD, kPartBOD, kPartInertCOD});
}
double nitrogen_of(const double* r) {
  return sum_of(r, {kNH3, kNO3, kSolOrgN, kPartOrgN, 31, VELDA_SR_SNDON, VELDA_SR_XNDON});
}
double phosphorus_of(const double* r) {
  return sum_of(r, {kPO4, 19, 20, VELDA_SR_XPO4, VELDA_SR_XNDPO4, VELDA_SR_SORGPO4, 47});
}

// Without their kinetics the filters only mix and exchange: fed a primary tank's first
// water, whose biomass its particulate BOD and volatile solids cannot hold, they pass on its
// COD (the own kinetics: its BOD and volatile solids), nitrogen, phosphorus and non-volatile
// solids as they came, and write no value below 0. They took the biomass as the water named
// it, with no substrate beside it, and made COD, BOD and volatile solids.
TEST(BiofilmFlowsheet, FiltersPassAPrimaryTanksFirstWaterAsItCame) {
  const std::vector<double> in = primary_water(0.25);
  for (int code : {302, 304, 307, 303, 305, 308}) {
    FilterWorks fw(Filter{.code = code, .stages = 2});
    for (int e = 0; e < 93; ++e) fw.w.influent[e] = fw.w.influent[93 + e] = in[e];
    fw.run(200.0);
    ASSERT_EQ(std::abs(fw.w.status()), 2) << code;
    const double* out = fw.w.streams.data() + 93;
    const auto kept = [&](const char* what, double a, double b) {
      EXPECT_NEAR(a, b, 1e-8 * std::fabs(b) + 1e-10) << code << " " << what;
    };
    if (asm1(code)) kept("COD", cod_of(out), cod_of(in.data()));
    else kept("BOD", sum_of(out, {kSolBOD, kPartBOD}), sum_of(in.data(), {kSolBOD, kPartBOD}));
    if (!asm1(code)) kept("volatile solids", out[kVolS - 1], in[kVolS - 1]);
    kept("nitrogen", nitrogen_of(out), nitrogen_of(in.data()));
    kept("phosphorus", phosphorus_of(out), phosphorus_of(in.data()));
    kept("non-volatile solids", out[kNonVolS - 1], in[kNonVolS - 1]);
    for (int e = 1; e <= 93; ++e) EXPECT_GE(out[e - 1], -1e-12) << code << " element " << e;
  }
}

// The ASM2 filter of two stages of three layers with its kinetics, attachment and
// detachment off, its films empty: fed a primary tank's first water, it passes on its COD,
// nitrogen, phosphorus and non-volatile solids as they came, and writes as volatile solids
// what its fractions stand for (i_TSS of 0.75 for X_I and X_S, the biomass at the run's
// BOD of biomass): 0.75 x 45.59 of X_I and the 13.21 of particulate BOD, which is all
// biomass, over 1.42. It took the water's 20.9 of biomass whole, making COD, and wrote its
// non-volatile solids as the water's solids less those volatile ones: -36.8 g/m3.
TEST(BiofilmFlowsheet, Asm2FilterPassesAPrimaryTanksFirstWaterAsItCame) {
  const std::vector<double> in = primary_water(0.25);
  EngineCase w;
  w.add_streams(2);
  w.add_feed(1, 1, 10.0, 10.0);
  for (int e = 0; e < 93; ++e) w.influent[e] = w.influent[93 + e] = in[e];
  // Area 10 m2, depth 2 m, two stages of three layers; every rate 0, the yields 0.6, every
  // half-saturation 1; the contents of N and P from kinetic value 66, of solids from 76.
  std::vector<double> p = {10.0, 2.0, 2.0, 3.0};
  std::vector<double> k(80, 1.0);
  for (int j = 0; j < 30; ++j) k[j] = 0.0;
  for (int j : {57, 58, 59}) k[j - 1] = 0.6;
  const double contents[13] = {0.07, 0.02, 0.01, 0.03, 0.02, 0.04, 0.0,
                               0.01, 0.01, 0.01, 0.75, 0.75, 0.9};
  std::copy(std::begin(contents), std::end(contents), k.begin() + 65);
  p.insert(p.end(), k.begin(), k.end());
  const std::vector<double> op = {20000,   104,     104,     0.05,   0.25, 1e-4, 3,   3.46e-6,
                                  7.72e-6, 9.36e-6, 7.76e-6, 6.7e-6, 5e-6, 0.8,  0.8, 0.8,
                                  0.8,     0.8,     0.8,     1.0,    0.0,  0.0,  0.0};
  std::vector<double> y;
  for (int j = 0; j < 2; ++j) {
    y.insert(y.end(), 17 * 3, 0.0);
    y.push_back(100.0);
    y.insert(y.end(), 17, 0.0);
  }
  w.add_unit(320, {1}, {2}, p, op, y, {});
  w.method() = kMethod;
  w.rc(1) = w.rc(2) = 1e-9, w.rc(4) = 1e-12, w.rc(7) = kBodVS, w.rc(8) = kBodBiomass;
  w.rc(9) = 15.0;
  w.tEnd = 200.0;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  const double* out = w.streams.data() + 93;
  EXPECT_NEAR(cod_of(out), cod_of(in.data()), 1e-8 * cod_of(in.data()));
  EXPECT_NEAR(nitrogen_of(out), nitrogen_of(in.data()), 1e-8 * nitrogen_of(in.data()));
  EXPECT_NEAR(phosphorus_of(out), phosphorus_of(in.data()), 1e-8 * phosphorus_of(in.data()));
  EXPECT_NEAR(out[kNonVolS - 1], in[kNonVolS - 1], 1e-8);
  EXPECT_NEAR(out[kVolS - 1], 0.75 * 45.59 + 13.21 / kBodBiomass, 1e-8 * 50.0);
  EXPECT_NEAR(out[kPartBOD - 1], 13.21, 1e-8 * 13.21);
  for (int e = 1; e <= 93; ++e) EXPECT_GE(out[e - 1], -1e-12) << "element " << e;
}

// The own-kinetics filters with their film growing, fed a primary tank's water from its
// first quarter hour to its second, over which its volatile solids pass its biomass, on a
// run that counts 0.5 g of BOD to a g of volatile solids and of biomass: on the stiff
// methods at a new run's tolerances and at 1e-6 they run two hours and end within a few
// tolerances of a tight run. The water's particulate BOD beside its biomass then rides on
// volatile solids that come up from none, and its BOD per volatile solid went without
// bound there: VODPK and RADAU5 stopped.
TEST(BiofilmFlowsheet, OwnFiltersRunTheStiffMethodsOnAPrimaryTanksFillingWater) {
  const auto run = [](int code, int method, double rtol, double atol) {
    constexpr double KH1 = 1e-3;
    FilterWorks fw(Filter{.code = code, .stages = 2, .layers = 4, .growth = true});
    fw.w.parameters[4] = KH1;  // the liquid hydrolyses its degradable solids
    fw.w.method() = method;
    fw.w.rc(1) = rtol, fw.w.rc(2) = atol, fw.w.rc(4) = 2.8e-7, fw.w.rc(7) = fw.w.rc(8) = 0.5;
    const auto feed = [&](double from, double to) {
      const std::vector<double> a = primary_water(from), b = primary_water(to);
      std::copy(a.begin(), a.end(), fw.w.influent.begin());
      std::copy(b.begin(), b.end(), fw.w.influent.begin() + 93);
    };
    for (int k = 0; k < 8; ++k) {
      feed(k == 0 ? 0.25 : k == 1 ? 0.25 : 0.5, k == 0 ? 0.25 : 0.5);
      fw.w.tStart = 0.25 * k, fw.w.tEnd = 0.25 * (k + 1);
      fw.w.call();
      if (std::abs(fw.w.status()) != 2) break;
    }
    return fw.w;
  };
  for (int code : {302, 304}) {
    EngineCase tight = run(code, 21, 1e-10, 1e-10);
    ASSERT_EQ(std::abs(tight.status()), 2) << code;
    struct Case {
      int method;
      double rtol, atol;
    };
    for (const Case& c :
         {Case{13, 1e-3, 1e-2}, Case{21, 1e-3, 1e-2}, Case{13, 1e-6, 1e-6}, Case{21, 1e-6, 1e-6}}) {
      EngineCase w = run(code, c.method, c.rtol, c.atol);
      ASSERT_EQ(std::abs(w.status()), 2)
          << code << " on " << c.method << " at " << c.rtol << " stopped at " << w.tStart;
      for (int e = 1; e <= 47; ++e) {
        const double a = w.stream_value(2, e), b = tight.stream_value(2, e);
        EXPECT_LE(std::fabs(a - b), 5.0 * (c.atol + c.rtol * std::fabs(b)))
            << code << " on " << c.method << " at " << c.rtol << ", element " << e << ": " << a
            << " against " << b;
      }
    }
  }
}

}  // namespace
