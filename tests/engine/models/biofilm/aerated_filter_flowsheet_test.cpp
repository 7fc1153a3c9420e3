// Biological aerated filters through K5404: pass-through at steady state, zero inflow,
// an air-flow controller, and the set-ups that a start call refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine_fixture.h"
#include "filter_works.h"

namespace {

// The film reactors share the filters' kinetic sets.
using filter_works::asm1_kinetics;
using filter_works::own_kinetics;

constexpr int kSolBOD = 5, kSolInertCOD = 6, kPartBOD = 7, kPartInertCOD = 8, kVolS = 9,
              kNonVolS = 10, kNH3 = 11, kNO3 = 12, kSolOrgN = 13, kPartOrgN = 14, kPO4 = 15,
              kO2 = 16, kVAuto = 21, kNVAuto = 22, kVHet = 23, kNVHet = 24, kAlkalinity = 29;
constexpr int kMethod = 21;  // RADAU5: the film's diffusion is stiff
constexpr double kBodVS = 1.2, kBodBiomass = 1.42, kT = 12.0;

bool asm1(int code) { return code % 100 >= 10; }
bool periodic(int code) { return code == 2802 || code == 2902 || code == 2911; }

struct Filter {
  int code = 2810;
  int nb = 1, np = 2, na = 1, layers = 3;
  bool growth = false;
  double kI = 0.0, kL = 0.0, katt = 0.0, ks = 0.0;
  double air = 0.0, yin = 0.21;
  double flow = 10.0;
};

std::vector<double> parameters(const Filter& f) {
  std::vector<double> p = {10.0,         2.0,          0.5,          0.5,
                           double(f.nb), double(f.np), double(f.na), double(f.layers)};
  if (periodic(f.code)) p.insert(p.end(), {2.0, 1.5});
  const std::vector<double> k = asm1(f.code) ? asm1_kinetics(f.growth) : own_kinetics(f.growth);
  p.insert(p.end(), k.begin(), k.end());
  return p;
}

std::vector<double> operations(const Filter& f) {
  if (asm1(f.code))
    return {20000,   0,      300,     0.004, 0.4,  0,     1,     3.46e-6, 7.72e-6, 9.36e-6,
            7.76e-6, 6.7e-6, 7.72e-6, 0.8,   0.8,  0.8,   0.8,   0.8,     0.8,     1.0,
            f.kI,    f.kL,   f.katt,  f.ks,  0.58, f.air, f.yin, 0};
  return {20000,   0,      300,  0.004, 0.4,   0,   1,   3.46e-6, 7.72e-6, 9.36e-6,
          7.76e-6, 6.7e-6, 0.8,  0.8,   0.8,   0.8, 0.8, 1.0,     f.kI,    f.kL,
          0,       f.ks,   0.58, f.air, f.yin, 0,   0,   0};
}

// Film with biomass in every layer, 100 micrometres thick; dissolved values and bulk empty.
std::vector<double> states(const Filter& f) {
  const int B = asm1(f.code) ? 13 : 12;
  std::vector<double> y = {kT};
  y.insert(y.end(), B * f.nb, 0.0);
  for (int k = 0; k < f.np; ++k) {
    for (int l = 0; l < f.layers; ++l) {
      if (asm1(f.code)) y.insert(y.end(), {0, 0, 0, 0, 0, 0, 0, 0.1, 0.01, 0.1, 0.05, 0.3, 0.1});
      else y.insert(y.end(), {0, 0, 0, 0, 0, 0.05, 0.02, 0.4, 0.1});
    }
    y.push_back(100.0);
    y.insert(y.end(), B, 0.0);
  }
  y.insert(y.end(), B * f.na, 0.0);
  return y;
}

struct FilterWorks {
  EngineCase w;
  std::vector<double> inlet = std::vector<double>(93, 0.0);

  explicit FilterWorks(const Filter& f) {
    w.add_streams(2);
    w.add_feed(1, 1, f.flow, f.flow);
    inlet[0] = f.flow, inlet[1] = kT, inlet[2] = 7.2;
    auto set = [&](int e, double v) { inlet[e - 1] = v; };
    set(kSolBOD, 100), set(kSolInertCOD, 30), set(kNH3, 20), set(kNO3, 5), set(kPO4, 6);
    set(kO2, 2.0), set(kVAuto, 10), set(kNVAuto, 5), set(kVHet, 50), set(kNVHet, 20);
    set(kPartBOD, kBodBiomass * 85.0 + kBodVS * 30.0), set(kVolS, 85.0 + 30.0 + 40.0);
    set(kNonVolS, 25), set(kAlkalinity, 4);
    if (asm1(f.code)) {
      // ASM1 reads organic nitrogen and inert COD too, and carries no non-viable biomass.
      set(kNVAuto, 0), set(kNVHet, 0);
      set(kSolOrgN, 4), set(kPartOrgN, 12), set(kPartInertCOD, 40), set(kPartBOD, 150);
      set(VELDA_SR_XNDON, 0.06 * 40);  // the inerts' nitrogen, i_XP of their COD
      set(kVolS, (150.0 - kBodBiomass * 60.0 + 40.0) / kBodVS + 60.0);
    }
    for (int e = 0; e < 93; ++e) w.influent[e] = w.influent[93 + e] = inlet[e];
    w.add_unit(f.code, {1}, {2}, parameters(f), operations(f), states(f), {0.0});
    w.method() = kMethod;
    w.rc(1) = 1e-8;
    w.rc(2) = 1e-8;
    w.rc(4) = 1e-12;
    w.rc(7) = kBodVS;
    w.rc(8) = kBodBiomass;
    w.rc(9) = 15.0;
  }
  // Calls of a run's intervals up to `hours`; the first failure stays in the status word.
  void run(double hours, double interval = 0.5) {
    w.status() = -1;
    for (double t = 0.0; t < hours - 1e-9; t += interval) {
      w.tStart = t;
      w.tEnd = t + interval;
      w.call();
      if (std::abs(w.status()) != 2) return;
    }
  }
};

constexpr int kAllCodes[] = {2801, 2802, 2803, 2810, 2811, 2812,
                             2901, 2902, 2903, 2910, 2911, 2912};

// With growth and decay off and no process air the filters only mix and exchange: at
// steady state every component they carry leaves as it came, biomass included, and
// the rest passes from the inlet.
TEST(AeratedFilterFlowsheet, FiltersWithoutKineticsPassEverythingThrough) {
  for (int code : kAllCodes) {
    for (int nb : {0, 2}) {
      FilterWorks fw(Filter{.code = code, .nb = nb, .na = 2 - nb});
      fw.run(100.0, 5.0);
      ASSERT_EQ(std::abs(fw.w.status()), 2) << code;
      for (int e = 1; e <= 93; ++e)
        EXPECT_NEAR(fw.w.stream_value(2, e), fw.inlet[e - 1],
                    1e-9 * std::abs(fw.inlet[e - 1]) + 1e-12)
            << "code " << code << " below " << nb << " element " << e;
      EXPECT_GT(fw.w.outputs[0], 0.0) << code << ": the water's head loss";
    }
  }
}

// The ASM1 filters exchange solids with the film by attachment and detachment: at
// steady state, with the film's thickness settled where they balance, the liquid has
// lost to the film exactly what the film gives back.
TEST(AeratedFilterFlowsheet, Asm1FiltersPassThroughWhileTheFilmExchangesSolids) {
  for (int code : {2810, 2812, 2910, 2912}) {
    FilterWorks fw(Filter{.code = code, .kL = 0.03, .katt = 0.05});
    fw.run(2000.0, 25.0);
    ASSERT_EQ(std::abs(fw.w.status()), 2) << code;
    for (int e = 1; e <= 93; ++e)
      EXPECT_NEAR(fw.w.stream_value(2, e), fw.inlet[e - 1],
                  1e-7 * std::abs(fw.inlet[e - 1]) + 1e-10)
          << "code " << code << " element " << e;
  }
}

// Without inflow every form integrates: no liquid-film transfer, no shear, a head loss
// of 0, and the gas still aerates the standing water; nothing becomes not a number.
TEST(AeratedFilterFlowsheet, EveryFormIntegratesWithoutInflow) {
  for (int code : kAllCodes) {
    FilterWorks fw(Filter{.code = code,
                          .growth = true,
                          .kI = 0.0032,
                          .kL = 0.03,
                          .katt = 0.05,
                          .ks = 0.01,
                          .air = 50.0,
                          .flow = 0.0});
    fw.run(10.0, 1.0);
    ASSERT_EQ(std::abs(fw.w.status()), 2) << code;
    for (double y : fw.w.states) ASSERT_TRUE(std::isfinite(y)) << code;
    EXPECT_EQ(fw.w.outputs[0], 0.0) << code;
    EXPECT_EQ(fw.w.stream_value(2, 1), 0.0) << code << ": no inflow, a cleared outlet";
    // The standing water of the stage below the media takes up oxygen from the air.
    EXPECT_GT(fw.w.states[1 + (asm1(code) ? 2 : 3)], 1.0) << code;
  }
}

// A PI controller measures the dissolved oxygen of an ASM1 filter's packed stage and
// sets its process air: the filter runs on the controller's air at every interval, and
// as its film grows and takes up more oxygen the controller holds the set point.
TEST(AeratedFilterFlowsheet, ControllerHoldsTheFiltersOxygenByItsAirFlow) {
  const double setPoint = 4.0;
  const Filter f{.code = 2810,
                 .nb = 1,
                 .np = 1,
                 .na = 1,
                 .layers = 2,
                 .growth = true,
                 .air = 10.0,
                 .flow = 500.0};
  FilterWorks fw(f);
  fw.w.method() = 9;
  fw.w.rc(1) = fw.w.rc(2) = 1e-6;
  // Unit 2: measure unit 1's stage 2 (the packed stage), code 7; set unit 1's code 1,
  // proportional-integral, the air between 1 and 5000 m3/h.
  std::vector<double> p = {2, 1, 2, 7, 2, 1, 0, 1, 2, 5000.0, 1.0, 1};
  p.resize(19, 0.0);
  fw.w.add_unit(1001, {}, {}, p, {1000.0, 0.1, 0.0, setPoint, 0, 0, 0, 0}, {0.0},
                {0, -1.0, 0, 0, 0, 0, 0, 0});
  constexpr int air = 26;                          // the filter's operation element of AirFlow
  constexpr int bulkO2 = 1 + 13 + 13 * 2 + 1 + 3;  // the packed stage's liquid oxygen
  fw.w.status() = -1;
  double first = 0.0;
  for (int i = 0; i < 48; ++i) {
    fw.w.tStart = 0.5 * i, fw.w.tEnd = 0.5 * (i + 1);
    fw.w.call();
    ASSERT_EQ(std::abs(fw.w.status()), 2) << "interval " << i;
    const double output = fw.w.outputs[1];  // the controller's X(1)
    EXPECT_EQ(fw.w.operations[air - 1], output) << "interval " << i;
    EXPECT_GT(output, 1.0) << "interval " << i;
    EXPECT_LT(output, 5000.0) << "interval " << i;
    if (i == 0) first = output;
  }
  EXPECT_NEAR(fw.w.states[bulkO2 - 1], setPoint, 0.05 * setPoint);
  EXPECT_GT(fw.w.operations[air - 1], 1.2 * first) << "the growing film asks for more air";
}

// Set-ups that a start call refuses with status 3, leaving states and streams as they were.
TEST(AeratedFilterFlowsheet, StartCallRefusesBadSetUps) {
  struct Case {
    const char* what;
    int code;
    int parameter, operation;  // 1-based element to spoil (0: none)
    double value;
    bool shortStates = false;
  };
  const Case cases[] = {
      {"one film layer", 2801, 8, 0, 1.0},
      {"21 film layers", 2910, 8, 0, 21.0},
      {"no packed stage", 2812, 6, 0, 0.0},
      {"stages below not a number", 2903, 5, 0, std::nan("")},
      {"negative stages above", 2811, 7, 0, -1.0},
      {"no plan area", 2803, 1, 0, 0.0},
      {"no packed depth", 2901, 2, 0, 0.0},
      {"a negative depth below", 2902, 4, 0, -0.5},
      {"no film density", 2810, 0, 1, 0.0},
      {"no specific surface", 2911, 0, 3, 0.0},
      {"no grain diameter", 2802, 0, 4, -0.004},
      {"no porosity", 2912, 0, 5, 0.0},
      {"a short state slice", 2910, 0, 0, 0.0, true},
  };
  for (const Case& c : cases) {
    FilterWorks fw(Filter{.code = c.code});
    if (c.parameter) fw.w.parameters[c.parameter - 1] = c.value;
    if (c.operation) fw.w.operations[c.operation - 1] = c.value;
    if (c.shortStates) fw.w.states.pop_back();
    fw.w.streams[93 + 5] = 7.0;
    const std::vector<double> st = fw.w.states, streams = fw.w.streams;
    fw.w.call();
    EXPECT_EQ(fw.w.status(), 3) << c.what;
    EXPECT_EQ(fw.w.states, st) << c.what;
    EXPECT_EQ(fw.w.streams, streams) << c.what;
  }
}

}  // namespace
