// Biofilm reactors through K5404: pass-through and conservation at steady state, the
// oxygenation tank, and the set-ups that a start call refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine_fixture.h"
#include "filter_works.h"

namespace {

using namespace filter_works;

// With growth, decay, hydrolysis and detachment off the filters only mix and exchange:
// at steady state every component they carry leaves as it came.
TEST(BiofilmFlowsheet, FiltersWithoutKineticsPassEverythingThrough) {
  for (int code : {302, 304, 307, 303, 305, 308}) {
    for (int stages : {1, 2}) {
      FilterWorks fw(Filter{.code = code, .stages = stages});
      fw.run(200.0);
      ASSERT_EQ(std::abs(fw.w.status()), 2) << code;
      for (int e = 1; e <= 93; ++e)
        EXPECT_NEAR(fw.w.stream_value(2, e), fw.inlet[e - 1],
                    1e-9 * std::abs(fw.inlet[e - 1]) + 1e-12)
            << "code " << code << " stages " << stages << " element " << e;
    }
  }
}

// With the kinetics on, what reacts nowhere keeps its load: phosphate, which diffuses
// through the film, the non-volatile solids and the soluble inert COD that passes.
TEST(BiofilmFlowsheet, FiltersWithKineticsConserveWhatReactsNowhere) {
  const double kSettle = 3000.0;
  for (int code : {302, 304, 303, 305}) {
    // Detachment keeps the film thin enough to grow in every layer: a film whose inner
    // layers decay gathers the non-volatile solids there for ever and never settles.
    const Filter f{.code = code,
                   .stages = 2,
                   .layers = 3,
                   .growth = true,
                   .kd1 = 0.0032,
                   .kd2 = 0.03,
                   .kA = asm1(code) ? 0.05 : 0.0};
    FilterWorks fw(f);
    fw.run(kSettle);
    ASSERT_EQ(std::abs(fw.w.status()), 2) << code;
    for (int e : {kPO4, kNonVolS, kSolInertCOD}) {
      EXPECT_NEAR(fw.w.stream_value(2, e), fw.inlet[e - 1], 1e-6 * fw.inlet[e - 1])
          << code << " " << e;
    }
    EXPECT_LT(fw.w.stream_value(2, kSolBOD), 0.99 * fw.inlet[kSolBOD - 1])
        << "the film removes BOD";
    // The thickness has settled where growth and detachment balance.
    const int nc = asm1(code) ? 13 : 9, block = asm1(code) ? 13 * f.layers + 14 : 9 * f.layers + 13;
    const double LF = fw.w.states[nc * f.layers];
    FilterWorks later(f);
    later.w.states = fw.w.states;
    later.run(100.0, kSettle);
    ASSERT_EQ(std::abs(later.w.status()), 2) << code;
    EXPECT_NEAR(later.w.states[nc * f.layers], LF, 1e-3 * LF) << code;
    EXPECT_GT(fw.w.states[block + nc * f.layers], 0.0);
  }
}

// The simple filter with no film biomass and no degradation of held-up solids passes
// every component on, those it does not model from the inlet.
TEST(BiofilmFlowsheet, SimpleFilterWithoutFilmPassesEverythingThrough) {
  EngineCase w;
  w.add_streams(2);
  w.add_feed(1, 1, 10.0, 10.0);
  const double Cs = 9.5;
  std::vector<double> inlet(93, 0.0);
  inlet[0] = 10.0, inlet[1] = kT, inlet[2] = 7.0;
  auto set = [&](int e, double v) { inlet[e - 1] = v; };
  set(kSolBOD, 80), set(kSolInertCOD, 30), set(kO2, Cs), set(kVolS, 60), set(kPartBOD, kBodVS * 60);
  set(kNonVolS, 20), set(kNH3, 25), set(kNO3, 2), set(kPO4, 5), set(kAlkalinity, 4);
  for (int e = 0; e < 93; ++e) w.influent[e] = w.influent[93 + e] = inlet[e];
  const std::vector<double> P1 = {2,    2,   10,   0.05, 104, 104,  Cs,  0.2, 0.07, 20,
                                  0.03, 0.1, 0,    10,   0.2, 1,    0.4, 1.0, 4.3,  4.57,
                                  0.6,  0.2, 1e-3, 0.8,  0.8, 1e-4, 1.0, 0.0, 1.0};
  w.add_unit(301, {1}, {2}, P1, {}, std::vector<double>(14, 0.0), std::vector<double>(4, 0.0));
  w.method() = kMethod;
  w.rc(1) = 1e-10, w.rc(2) = 1e-10, w.rc(4) = 1e-12, w.rc(7) = kBodVS, w.rc(8) = kBodBiomass;
  w.rc(9) = kT;
  w.tEnd = 100.0;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  for (int e = 1; e <= 93; ++e)
    EXPECT_NEAR(w.stream_value(2, e), inlet[e - 1], 1e-9 * std::abs(inlet[e - 1]) + 1e-12) << e;
}

// The simple filter reads its film's heterotrophs and autotrophs from its output slice:
// the methods whose trial evaluations write the outputs to a copy of their own (DVODE,
// VODPK, MEBDF, STINT, ZODE2) see them there as the accepted point left them, and take
// the filter from an empty liquid to the outlet that RADAU5 finds.
TEST(BiofilmFlowsheet, SimpleFilterReadsItsFilmContentsUnderEveryMethod) {
  auto outlet = [](int method, double tolerance) {
    EngineCase w;
    w.add_streams(2);
    w.add_feed(1, 1, 10.0, 10.0);
    std::vector<double> inlet(93, 0.0);
    inlet[0] = 40.0, inlet[1] = kT, inlet[2] = 7.0;
    auto set = [&](int e, double v) { inlet[e - 1] = v; };
    set(kSolBOD, 80), set(kVolS, 60), set(kPartBOD, kBodVS * 60), set(kNonVolS, 20), set(kNH3, 25);
    for (int e = 0; e < 93; ++e) w.influent[e] = w.influent[93 + e] = inlet[e];
    // Two stages of a new filter's calibration; 100 and 2 g/m3 of film biomass in each.
    const std::vector<double> P1 = {2,     2,      10,   0.05, 104, 104,  0, 0.3, 0.069, 15,
                                    0.015, 0.0729, 0,    20,   1,   0.5,  1, 1,   1,     4.57,
                                    0.8,   0.05,   1e-4, 0.5,  0.5, 1e-4, 2, 180, 3};
    w.add_unit(301, {1}, {2}, P1, {}, std::vector<double>(14, 0.0), {100, 2, 100, 2});
    w.method() = method;
    w.rc(1) = tolerance, w.rc(2) = tolerance, w.rc(4) = 1e-12, w.rc(5) = 0.25;
    w.rc(7) = kBodVS, w.rc(8) = kBodBiomass, w.rc(9) = kT;
    w.status() = -1;
    for (double t = 0.0; t < 6.0; t += 0.25) {
      w.tStart = t;
      w.tEnd = t + 0.25;
      w.call();
      if (std::abs(w.status()) != 2) break;
    }
    EXPECT_EQ(std::abs(w.status()), 2) << "method " << method;
    return std::vector<double>{w.stream_value(2, kSolBOD), w.stream_value(2, kNH3),
                               w.stream_value(2, kO2)};
  };
  const std::vector<double> reference = outlet(21, 1e-9);
  EXPECT_LT(reference[0], 80.0) << "the film takes up soluble BOD";
  EXPECT_LT(reference[1], 25.0) << "and ammonia";
  for (int method : {9, 12, 8, 30, 31}) {
    const std::vector<double> got = outlet(method, 1e-7);
    for (std::size_t k = 0; k < got.size(); ++k)
      EXPECT_NEAR(got[k], reference[k], 1e-4 * std::max(reference[k], 1.0))
          << "method " << method << " value " << k;
  }
}

// The simple filter on a settled sewage whose particulates are not all biodegradable and
// whose COD per volatile solid (1.48) is not the run's BOD of volatile solids (1.333), run
// to its steady state with a new filter's calibration. Whatever its film does, it makes no
// COD: the COD that leaves (soluble and particulate, biodegradable and inert) is at most
// what came in. Without film biomass the media only hold and degrade the feed's
// biodegradable solids to soluble BOD, and the COD leaves whole; with degradation off too,
// every particulate leaves as it came, the feed's organisms with them.
TEST(BiofilmFlowsheet, SimpleFilterMakesNoCodAndKeepsTheFeedsMeasure) {
  struct Case {
    const char* what;
    std::vector<double> film;
    double kDS;
  };
  const Case cases[] = {{"a new filter's film", {100, 2, 100, 2}, 180.0},
                        {"no film, held solids degrade", {0, 0, 0, 0}, 180.0},
                        {"no film, nothing degrades", {0, 0, 0, 0}, 0.0}};
  std::vector<double> inlet(93, 0.0);
  inlet[0] = 400.0, inlet[1] = 15.0, inlet[2] = 7.0;
  auto set = [&](int e, double v) { inlet[e - 1] = v; };
  set(kSolBOD, 69.5), set(kSolInertCOD, 30.0), set(kPartBOD, 230.5), set(kPartInertCOD, 51.2);
  set(kVolS, (230.5 + 51.2) / 1.48), set(kNonVolS, 40.0), set(kNH3, 31.6), set(kSolOrgN, 6.9);
  set(kPartOrgN, 10.6), set(kPO4, 5.0), set(kVHet, 25.0);
  auto cod = [](auto value) {
    return value(kSolBOD) + value(kSolInertCOD) + value(kPartBOD) + value(kPartInertCOD);
  };
  const double codIn = cod([&](int e) { return inlet[e - 1]; });
  for (const Case& c : cases) {
    EngineCase w;
    w.add_streams(2);
    w.add_feed(1, 1, 400.0, 400.0);
    for (int e = 0; e < 93; ++e) w.influent[e] = w.influent[93 + e] = inlet[e];
    // Two stages of 4 m over 400 m2.
    const std::vector<double> P1 = {2,     4,      400,  0.05, 104, 104,  0, 0.3,   0.069, 15,
                                    0.015, 0.0729, 0,    20,   1,   0.5,  1, 1,     1,     4.57,
                                    0.8,   0.05,   1e-4, 0.5,  0.5, 1e-4, 2, c.kDS, 1};
    w.add_unit(301, {1}, {2}, P1, {}, std::vector<double>(14, 0.0), c.film);
    w.method() = kMethod;
    w.rc(1) = 1e-9, w.rc(2) = 1e-9, w.rc(4) = 1e-12, w.rc(7) = 1.333, w.rc(8) = kBodBiomass;
    w.rc(9) = 15.0;
    w.tEnd = 48.0;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2) << c.what;
    const double codOut = cod([&](int e) { return w.stream_value(2, e); });
    EXPECT_LE(codOut, codIn * (1 + 1e-9)) << c.what;
    EXPECT_NEAR(w.stream_value(2, kPartInertCOD), 51.2, 1e-9) << c.what;
    if (c.film[0] > 0.0) {
      EXPECT_LT(w.stream_value(2, kSolBOD), 69.5) << "the film takes up soluble BOD";
      EXPECT_LT(codOut, codIn) << "and oxidises it";
    } else {
      EXPECT_NEAR(codOut, codIn, 1e-6 * codIn) << c.what;
      // The inert solids pass: what the media hold is at most the biodegradable share.
      EXPECT_GE(w.stream_value(2, kVolS), 51.2 / 1.48 * (1 - 1e-9)) << c.what;
    }
    if (c.kDS == 0.0) {
      // The feed's organisms among them.
      for (int e : {kSolBOD, kPartBOD, kVolS, kNonVolS, kVHet})
        EXPECT_NEAR(w.stream_value(2, e), inlet[e - 1], 1e-6 * inlet[e - 1]) << e;
    } else if (c.film[0] == 0.0) {
      EXPECT_GT(w.stream_value(2, kSolBOD), 69.5) << "held solids degrade to soluble BOD";
    }
  }
}

// The biomass the simple filter sheds grows only from the BOD its film takes beyond the
// oxygen that BOD uses: with 1 g of oxygen per g of BOD it sheds none; with 0.6 g the shed
// biomass carries at steady state 0.4 of the BOD taken up, however large its yield (0.8).
// A soluble feed and no degradation of held solids, so that the stage's BOD balance gives
// the uptake: the feed's BOD less the outlet's.
TEST(BiofilmFlowsheet, SimpleFilterShedsOnlyTheBodItsFilmDidNotOxidise) {
  for (const double oxygenPerBod : {1.0, 0.6}) {
    EngineCase w;
    w.add_streams(2);
    w.add_feed(1, 1, 10.0, 10.0);
    std::vector<double> inlet(93, 0.0);
    inlet[0] = 10.0, inlet[1] = 15.0, inlet[2] = 7.0;
    inlet[kSolBOD - 1] = 80.0, inlet[kO2 - 1] = 9.0;
    for (int e = 0; e < 93; ++e) w.influent[e] = w.influent[93 + e] = inlet[e];
    const std::vector<double> P1 = {
        1,   2, 10,           0.05, 104,  104, 0,    0.3,  0.069, 15,  0.015, 0.0729, 0,   20, 1,
        0.5, 1, oxygenPerBod, 1,    4.57, 0.8, 0.05, 1e-4, 0.5,   0.5, 1e-4,  2,      0.0, 3};
    w.add_unit(301, {1}, {2}, P1, {}, std::vector<double>(7, 0.0), {100, 2});
    w.method() = kMethod;
    w.rc(1) = 1e-10, w.rc(2) = 1e-10, w.rc(4) = 1e-12, w.rc(7) = kBodVS, w.rc(8) = kBodBiomass;
    w.rc(9) = 15.0;
    w.tEnd = 200.0;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2) << oxygenPerBod;
    const double taken = 80.0 - w.states[0], shed = kBodBiomass * w.states[3];
    ASSERT_GT(taken, 1.0) << "the film takes up BOD";
    EXPECT_NEAR(shed, (1.0 - oxygenPerBod) * taken, 1e-6 * taken) << oxygenPerBod;
  }
}

// A fluidised bed on the own kinetics with growth, decay, hydrolysis and detachment off.
struct BedWorks {
  EngineCase w;
  std::vector<double> inlet = std::vector<double>(93, 0.0);
  explicit BedWorks(int code, int stages = 1, int layers = 4, bool growth = false) {
    const Filter f{.code = 302, .stages = 1, .layers = layers};
    FilterWorks base(f);  // the same inlet as the filters
    inlet = base.inlet;
    w.add_streams(2);
    w.add_feed(1, 1, 10.0, 10.0);
    for (int e = 0; e < 93; ++e) w.influent[e] = w.influent[93 + e] = inlet[e];
    std::vector<double> p = {2.0, 1.5, 4.0, 1.0, double(stages), double(layers)};
    if (code == 3002) p.insert(p.end(), {2.0, 1.5});
    const std::vector<double> k = own_kinetics(growth);
    p.insert(p.end(), k.begin(), k.end());
    const double kd1 = growth ? 0.0032 : 0.0, kd2 = growth ? 0.03 : 0.0, ks = 0.0;
    const std::vector<double> op = {50000,   300,     300,     2.5e-4, 0.4,    0,   3,    3.46e-6,
                                    7.72e-6, 9.36e-6, 7.76e-6, 6.7e-6, 0.8,    0.8, 0.8,  0.8,
                                    0.8,     1,       kd1,     kd2,    8.3e-5, ks,  0.58, 1100};
    std::vector<double> y = {0.0};
    const std::vector<double> film = filter_states(f);
    y.insert(y.end(), film.begin(), film.end());
    w.add_unit(code, {1}, {2}, p, op, y, {0, 0, 0});
    w.method() = kMethod;
    w.rc(1) = 1e-10, w.rc(2) = 1e-10, w.rc(4) = 1e-12, w.rc(7) = kBodVS, w.rc(8) = kBodBiomass;
  }
};

TEST(BiofilmFlowsheet, BedsWithoutKineticsPassEverythingThrough) {
  for (int code : {3001, 3002, 3003}) {
    BedWorks b(code);
    // Calls of a run's intervals, so that each restarts at the schedule's switches.
    for (double t = 0.0; t < 200.0 && std::abs(b.w.status()) != 3; t += 0.5) {
      b.w.tStart = t, b.w.tEnd = t + 0.5;
      b.w.call();
      if (std::abs(b.w.status()) != 2) break;
    }
    ASSERT_EQ(std::abs(b.w.status()), 2) << code;
    EXPECT_NEAR(b.w.states[0], kT, 1e-9) << "the bed takes the inlet's temperature";
    for (int e = 1; e <= 93; ++e)
      EXPECT_NEAR(b.w.stream_value(2, e), b.inlet[e - 1], 1e-9 * std::abs(b.inlet[e - 1]) + 1e-12)
          << code << " " << e;
    EXPECT_GT(b.w.outputs[0], 0.0) << "head loss";
    EXPECT_GT(b.w.outputs[2], 0.4) << "an expanded bed";
  }
}

// An ASM1 bed: the ASM1 filter's inlet and film, the bed's column and carrier.
struct Asm1BedWorks {
  EngineCase w;
  std::vector<double> inlet;
  Asm1BedWorks(int code, bool growth, double katt, double kd2) {
    const Filter f{.code = 303, .stages = 1, .layers = 3};
    FilterWorks base(f);
    inlet = base.inlet;
    w.add_streams(2);
    w.add_feed(1, 1, 10.0, 10.0);
    for (int e = 0; e < 93; ++e) w.influent[e] = w.influent[93 + e] = inlet[e];
    std::vector<double> p = {2.0, 1.5, 4.0, 1.0, 1.0, 3.0};
    if (code == 3011) p.insert(p.end(), {2.0, 1.5});
    const std::vector<double> k = asm1_kinetics(growth);
    p.insert(p.end(), k.begin(), k.end());
    const std::vector<double> op = {
        50000, 300, 300, 2.5e-4, 0.4, 0,   3, 3.46e-6, 7.72e-6, 9.36e-6, 7.76e-6, 6.7e-6, 5e-6,
        0.8,   0.8, 0.8, 0.8,    0.8, 0.8, 1, 0.0032,  kd2,     katt,    0.0,     0.58,   1100};
    std::vector<double> y = {0.0};
    const std::vector<double> film = filter_states(f);
    y.insert(y.end(), film.begin(), film.end());
    w.add_unit(code, {1}, {2}, p, op, y, {0, 0, 0});
    w.method() = kMethod;
    w.rc(1) = 1e-10, w.rc(2) = 1e-10, w.rc(4) = 1e-12, w.rc(7) = kBodVS, w.rc(8) = kBodBiomass;
  }
  void run(double hours, double step) {
    for (double t = 0.0; t < hours; t += step) {
      w.tStart = t, w.tEnd = t + step;
      w.call();
      if (std::abs(w.status()) != 2) return;
    }
  }
};

TEST(BiofilmFlowsheet, Asm1BedsPassThroughAndConserveWithKinetics) {
  for (int code : {3010, 3011, 3012}) {
    Asm1BedWorks b(code, false, 0.0, 0.0);
    b.run(200.0, 0.5);
    ASSERT_EQ(std::abs(b.w.status()), 2) << code;
    for (int e = 1; e <= 93; ++e)
      EXPECT_NEAR(b.w.stream_value(2, e), b.inlet[e - 1], 1e-9 * std::abs(b.inlet[e - 1]) + 1e-12)
          << code << " " << e;
  }
  for (int code : {3010, 3012}) {
    Asm1BedWorks b(code, true, 0.05, 0.03);
    b.run(3000.0, 25.0);
    ASSERT_EQ(std::abs(b.w.status()), 2) << code;
    for (int e : {kPO4, kNonVolS, kSolInertCOD})
      EXPECT_NEAR(b.w.stream_value(2, e), b.inlet[e - 1], 1e-6 * b.inlet[e - 1])
          << code << " " << e;
  }
}

// With the kinetics and detachment on (no shear, which wears this film away), phosphate (which diffuses into the film) and
// the non-volatile solids keep their loads through the bed.
TEST(BiofilmFlowsheet, BedsWithKineticsConserveWhatReactsNowhere) {
  for (int code : {3001, 3003}) {
    BedWorks b(code, 1, 3, true);
    double t = 0.0;
    for (; t < 3000.0; t += 25.0) {
      b.w.tStart = t, b.w.tEnd = t + 25.0;
      b.w.call();
      if (std::abs(b.w.status()) != 2) break;
    }
    ASSERT_EQ(std::abs(b.w.status()), 2) << code << " at " << t << " LF " << b.w.states[1 + 27];
    for (int e : {kPO4, kNonVolS})
      EXPECT_NEAR(b.w.stream_value(2, e), b.inlet[e - 1], 1e-6 * b.inlet[e - 1])
          << code << " " << e;
    EXPECT_LT(b.w.stream_value(2, kSolBOD), b.inlet[kSolBOD - 1]) << code;
  }
}

TEST(BiofilmFlowsheet, StartCallRefusesABedOfTwoStagesOrOneLayer) {
  for (auto [stages, layers] : {std::pair{2, 4}, std::pair{1, 1}, std::pair{0, 4}}) {
    BedWorks b(3001, stages, std::max(2, layers));
    b.w.parameters[5] = layers;
    const std::vector<double> states = b.w.states, streams = b.w.streams;
    b.w.call();
    EXPECT_EQ(b.w.status(), 3) << stages << " " << layers;
    EXPECT_EQ(b.w.states, states);
    EXPECT_EQ(b.w.streams, streams);
  }
}

// The ASM2 filter without kinetics passes every component on; its biomass enters as COD
// by iTSS,BM and leaves multiplied by it again, so 90 g/m3 of heterotrophs leave as 90.
void asm2_filter_case(bool kinetics) {
  std::vector<double> k(80, 0.5);
  const double rates[15] = {0.25, 0.04, 0.04, 0.016, 0.008, 0.006, 0.008, 0.008,
                            0.12, 0.1,  0.12, 0.12,  0.06,  0.0,   0.0};
  for (int j = 1; j <= 30; j += 2) k[j - 1] = kinetics ? rates[j / 2] : 0.0;
  for (int j = 2; j <= 30; j += 2) k[j - 1] = 0.05;
  const double iNBM = 0.07, iPBM = 0.02, iNSI = 0.01, iNSF = 0.03, iNXI = 0.02, iNXS = 0.04;
  const double iPSI = 0.0, iPSF = 0.01, iPXI = 0.01, iPXS = 0.01, iXI = 0.75, iXS = 0.75, iBM = 0.9;
  const double contents[13] = {iNBM, iPBM, iNSI, iNSF, iNXI, iNXS, iPSI,
                               iPSF, iPXI, iPXS, iXI,  iXS,  iBM};
  for (int j = 0; j < 13; ++j) k[65 + j] = contents[j];
  k[49] = 0.34;                               // KMAX
  for (int j : {57, 58, 59}) k[j - 1] = 0.6;  // yields
  for (int stages : {1, 2}) {
    EngineCase w;
    w.add_streams(2);
    w.add_feed(1, 1, 10.0, 10.0);
    std::vector<double> in(93, 0.0);
    auto set = [&](int e, double v) { in[e - 1] = v; };
    in[0] = 10.0, in[1] = kT, in[2] = 7.1;
    set(kO2, saturation(kT)), set(kSolBOD, 100), set(4, 20), set(kNH3, 20), set(kNO3, 5);
    set(kPO4, 6), set(kSolInertCOD, 30), set(kPartInertCOD, 40), set(kVHet, 90), set(25, 9);
    set(kVAuto, 9), set(19, 3), set(17, 5), set(27, 2), set(28, 1);
    const double XS = 50.0, biomass = (90.0 + 9.0 + 9.0) / iBM;
    set(kPartBOD, XS + biomass + 5.0);
    const double VolS = 3.23 * 3 + 0.6 * 5 + biomass / kBodBiomass + iXS * XS + iXI * 40;
    set(kVolS, VolS), set(kNonVolS, 25);
    set(kSolOrgN, iNSF * 100), set(42, iNSI * 30), set(kPartOrgN, iNBM * biomass + iNXS * XS);
    set(43, iNXI * 40), set(44, iPBM * biomass + iPXS * XS), set(45, iPXI * 40),
        set(46, iPSF * 100);
    set(47, iPSI * 30), set(kAlkalinity, 4);
    for (int e = 0; e < 93; ++e) w.influent[e] = w.influent[93 + e] = in[e];
    std::vector<double> p = {10.0, 2.0, double(stages), 3.0};
    p.insert(p.end(), k.begin(), k.end());
    const std::vector<double> op = {20000,
                                    104,
                                    104,
                                    0.05,
                                    0.25,
                                    1e-4,
                                    3,
                                    3.46e-6,
                                    7.72e-6,
                                    9.36e-6,
                                    7.76e-6,
                                    6.7e-6,
                                    5e-6,
                                    0.8,
                                    0.8,
                                    0.8,
                                    0.8,
                                    0.8,
                                    0.8,
                                    1.0,
                                    kinetics ? 0.0032 : 0.0,
                                    kinetics ? 0.03 : 0.0,
                                    kinetics ? 0.05 : 0.0};
    std::vector<double> y;
    for (int j = 0; j < stages; ++j) {
      for (int l = 0; l < 3; ++l)
        y.insert(y.end(),
                 {0, 0, 0, 0, 0, 0, 0, 0.1, 0.1, 0.3, 0.1, 0.02, 0.02, 0.05, 1.0, 0.01, 0.01});
      y.push_back(100.0);
      y.insert(y.end(), 17, 0.0);
    }
    w.add_unit(320, {1}, {2}, p, op, y, {});
    w.method() = kMethod;
    w.rc(1) = 1e-10, w.rc(2) = 1e-10, w.rc(4) = 1e-12, w.rc(7) = kBodVS, w.rc(8) = kBodBiomass;
    w.tEnd = kinetics ? 500.0 : 100.0;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2) << stages;
    if (kinetics) {
      EXPECT_LT(w.stream_value(2, kSolBOD), 90.0) << "the film takes up substrate";
      for (double v : w.states) ASSERT_TRUE(std::isfinite(v));
      continue;
    }
    EXPECT_NEAR(w.stream_value(2, kVHet), 90.0, 1e-9 * 90.0);
    EXPECT_NEAR(w.states[17 * 3 + 1 + 9], 100.0, 1e-9 * 100.0) << "the bulk holds XH as COD";
    for (int e = 1; e <= 93; ++e)
      EXPECT_NEAR(w.stream_value(2, e), in[e - 1], 1e-9 * std::abs(in[e - 1]) + 1e-12)
          << stages << " " << e;
  }
}

TEST(BiofilmFlowsheet, Asm2FilterWithoutKineticsPassesEverythingThrough) {
  asm2_filter_case(false);
}
TEST(BiofilmFlowsheet, Asm2FilterWithKineticsRemovesSubstrate) { asm2_filter_case(true); }

TEST(BiofilmFlowsheet, OxygenationTankWithoutTransferHoldsTheInlet) {
  EngineCase w;
  w.add_streams(2);
  w.add_feed(1, 1, 5.0, 5.0);
  std::vector<double> inlet(93, 0.0);
  inlet[0] = 5.0, inlet[1] = 18.0, inlet[2] = 7.0;
  for (int e = 4; e <= 47; ++e) inlet[e - 1] = 0.5 * e;
  inlet[60] = 3.0;  // an element past the 44 standard ones comes from the inlet
  for (int e = 0; e < 93; ++e) w.influent[e] = w.influent[93 + e] = inlet[e];
  w.add_unit(3052, {1}, {2}, {}, {100.0, 0.0, 1.0, 1.0}, std::vector<double>(45, 0.0), {});
  w.method() = 9;
  w.rc(1) = 1e-10;
  w.rc(2) = 1e-10;
  w.tEnd = 500.0;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  EXPECT_NEAR(w.states[0], 18.0, 1e-9);
  for (int p = 2; p <= 45; ++p)
    EXPECT_NEAR(w.states[p - 1], inlet[p + 1], 1e-9 * inlet[p + 1]) << p;
  for (int e = 1; e <= 93; ++e)
    EXPECT_NEAR(w.stream_value(2, e), inlet[e - 1], 1e-9 * std::abs(inlet[e - 1]) + 1e-12) << e;
}

TEST(BiofilmFlowsheet, OxygenatorsRaiseTheOxygenTowardsSaturation) {
  // 3051 feeding 3052 in series; both aerate at Kt = 2/h in 50 m3 at 10 m3/h.
  EngineCase w;
  w.add_streams(3);
  w.add_feed(1, 1, 10.0, 10.0);
  for (int r : {0, 93}) w.influent[r + 1] = 20.0, w.influent[r + kO2 - 1] = 1.0;
  w.add_unit(3051, {1}, {2}, {}, {50.0, 2.0, 1.0, 1.0}, {}, {});
  std::vector<double> tank(45, 0.0);
  w.add_unit(3052, {2}, {3}, {}, {50.0, 2.0, 1.0, 1.0}, tank, {});
  w.method() = 9;
  w.rc(1) = 1e-10;
  w.rc(2) = 1e-10;
  w.tEnd = 300.0;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  const double Cs = saturation(20.0);
  EXPECT_NEAR(Cs, 9.08, 0.01);
  const double c1 = (100.0 * Cs + 10.0 * 1.0) / 110.0;
  EXPECT_NEAR(w.stream_value(2, kO2), c1, 1e-9);
  EXPECT_NEAR(w.stream_value(3, kO2), (100.0 * Cs + 10.0 * c1) / 110.0, 1e-6);
}

// A proportional controller sets an oxygenation unit's transfer coefficient from the
// feed flow: the oxygenator's control row now reaches a unit that runs.
TEST(BiofilmFlowsheet, ControllerSetsTheOxygenatorsTransfer) {
  EngineCase w;
  w.add_streams(2);
  w.add_feed(1, 1, 10.0, 10.0);
  for (int r : {0, 93}) w.influent[r + 1] = 20.0, w.influent[r + kO2 - 1] = 1.0;
  std::vector<double> p = {1, 1, 0, 1, 2, 2, 0, 1};  // measure stream 1's flow, set unit 2's Kt
  const std::vector<double> rest = {1, 1e6, 0.0, -1.0, 0, 0, -1e9, 1e9, 0, 0, 0};
  p.insert(p.end(), rest.begin(), rest.end());
  w.add_unit(1001, {}, {}, p, {0.2, 1.0, 0.0, 0.0, 0, 0, 0, 0}, {0.0}, {0, -1.0, 0, 0, 0, 0, 0, 0});
  w.add_unit(3051, {1}, {2}, {}, {50.0, 0.0, 1.0, 1.0}, {}, {});
  w.method() = kMethod;
  w.rc(1) = 1e-9, w.rc(2) = 1e-9;
  w.tEnd = 0.5;
  w.call();
  ASSERT_EQ(w.status(), -2);
  EXPECT_NEAR(w.operations[8 + 1], 2.0, 1e-9) << "Kt = 0.2 x the feed flow";
  const double Cs = saturation(20.0);
  EXPECT_NEAR(w.stream_value(2, kO2), (100.0 * Cs + 10.0) / 110.0, 1e-9);
}

// Set-ups that a start call refuses with status 3, leaving states and streams as they were.
TEST(BiofilmFlowsheet, StartCallRefusesBadSetUps) {
  struct Case {
    const char* what;
    int code;
    int stages, layers;
    bool shortSlice;
    double volume;
  };
  const Case cases[] = {
      {"one film layer", 302, 1, 1, false, 0},
      {"21 film layers", 302, 1, 21, false, 0},
      {"no stage", 304, 0, 5, false, 0},
      {"a short state slice", 307, 2, 5, true, 0},
      {"21 layers, second generation", 304, 1, 21, false, 0},
      {"an oxygenation tank of no volume", 3052, 0, 0, false, 0.0},
      {"an oxygenation tank of negative volume", 3052, 0, 0, false, -5.0},
  };
  for (const Case& c : cases) {
    EngineCase w;
    w.add_streams(2);
    w.add_feed(1, 1, 10.0, 10.0);
    if (c.code == 3052) {
      w.add_unit(3052, {1}, {2}, {}, {c.volume, 1.0, 1.0, 1.0}, std::vector<double>(45, 1.0), {});
    } else {
      Filter f{.code = c.code, .stages = c.stages, .layers = c.layers};
      std::vector<double> y = filter_states(
          Filter{.code = c.code, .stages = std::max(1, c.stages), .layers = std::max(2, c.layers)});
      if (c.shortSlice) y.pop_back();
      w.add_unit(c.code, {1}, {2}, filter_parameters(f), filter_operations(f), y, {});
    }
    w.streams[93 + 5] = 7.0;
    const std::vector<double> states = w.states, streams = w.streams;
    w.method() = 9;
    w.call();
    EXPECT_EQ(w.status(), 3) << c.what;
    EXPECT_EQ(w.states, states) << c.what;
    EXPECT_EQ(w.streams, streams) << c.what;
  }
}

TEST(BiofilmFlowsheet, StartCallRefusesASimpleFilterWithoutStagesOrFilmContents) {
  for (int refusal : {0, 1}) {
    EngineCase w;
    w.add_streams(2);
    w.add_feed(1, 1, 10.0, 10.0);
    std::vector<double> P1(29, 1.0);
    P1[0] = refusal == 0 ? 0.0 : 2.0;
    w.add_unit(301, {1}, {2}, P1, {}, std::vector<double>(14, 1.0), std::vector<double>(3, 0.0));
    const std::vector<double> states = w.states;
    w.method() = kMethod;
    w.call();
    EXPECT_EQ(w.status(), 3) << refusal;
    EXPECT_EQ(w.states, states);
  }
}

// A filter of 5 stages of 10 layers, more state values than a bound of 290 on the outlet
// routine would hold, delivers its last stage.
TEST(BiofilmFlowsheet, OutletReadsTheLastStageOfALargeFilter) {
  FilterWorks fw(Filter{.code = 302, .stages = 5, .layers = 10});
  fw.run(2.0);
  ASSERT_EQ(std::abs(fw.w.status()), 2);
  const int block = 9 * 10 + 13;
  const double* last = fw.w.states.data() + 4 * block + 9 * 10 + 1;
  EXPECT_NEAR(fw.w.stream_value(2, kSolBOD), last[0], 1e-12);
  EXPECT_NEAR(fw.w.stream_value(2, kSolBOD), 100.0, 1e-6);
  EXPECT_NEAR(fw.w.stream_value(2, kNonVolS), last[11], 1e-12);
}

}  // namespace
