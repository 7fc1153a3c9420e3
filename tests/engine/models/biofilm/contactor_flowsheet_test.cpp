// Biological contactors through K5404: pass-through at steady state, a stopped disc, the
// scheduled hold, the outlet, conservation with the kinetics on, and the set-ups that a
// start call refuses.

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
using filter_works::saturation;

constexpr int kSolBOD = 5, kSolInertCOD = 6, kPartBOD = 7, kPartInertCOD = 8, kVolS = 9,
              kNonVolS = 10, kNH3 = 11, kNO3 = 12, kSolOrgN = 13, kPartOrgN = 14, kPO4 = 15,
              kO2 = 16, kVAuto = 21, kNVAuto = 22, kVHet = 23, kNVHet = 24;
constexpr int kMethod = 21;  // RADAU5: the film's diffusion is stiff
constexpr double kBodVS = 1.2, kBodBiomass = 1.42, kT = 12.0;

bool asm1(int code) { return code % 100 >= 10; }
bool scheduled(int code) { return asm1(code) ? code % 10 == 1 : code % 10 == 2; }

struct Contactor {
  int code = 3101, stages = 1, sectors = 2, layers = 3;
  bool growth = false;
  double rpm = 2.0;
  double kd1 = 0.0, kd2 = 0.0, kAtt = 0.0, ks = 0.0, KLa = 0.0;
  double period = 4.0, onTime = 2.0;
  bool shortSchedule = false;  // a scheduled ASM1 unit packed with the first form's 35 values
};

std::vector<double> parameters(const Contactor& c) {
  std::vector<double> p = {double(c.stages), 2.0, 3.0, 40.0, 10.0, 8.0, 10.0, double(c.sectors),
                           double(c.layers)};
  if (scheduled(c.code) && !c.shortSchedule) p.insert(p.end(), {c.period, c.onTime});
  const std::vector<double> k = asm1(c.code) ? asm1_kinetics(c.growth) : own_kinetics(c.growth);
  p.insert(p.end(), k.begin(), k.end());
  return p;
}

std::vector<double> operations(const Contactor& c) {
  std::vector<double> u = {20000, c.rpm, 0, 0, 0, 0, 3.0};
  if (asm1(c.code)) {
    u.insert(u.end(), {3.46e-6, 7.72e-6, 9.36e-6, 7.76e-6, 6.7e-6, 7.72e-6});
    u.insert(u.end(), 6, 0.8);
    u.insert(u.end(), {1.0, c.kd1, c.kd2, c.kAtt, c.ks, 0.58, 4.78, 1.27, c.KLa});
  } else {
    u.insert(u.end(), {3.46e-6, 7.72e-6, 9.36e-6, 7.76e-6, 6.7e-6});
    u.insert(u.end(), 5, 0.8);
    u.insert(u.end(), {1.0, c.kd1, c.kd2, 0.0, c.ks, 0.58, 4.78, 1.27, c.KLa, 0, 0});
  }
  return u;
}

int film_values(const Contactor& c) { return (asm1(c.code) ? 13 : 9) * c.layers; }
int block(const Contactor& c) { return film_values(c) + 1 + (asm1(c.code) ? 13 : 12); }

// Every sector: a film with biomass in every layer, 100 micrometres thick, and an empty
// liquid; the stage temperatures those of the inlet.
std::vector<double> states(const Contactor& c) {
  std::vector<double> y(c.stages, kT);
  for (int s = 0; s < c.stages * c.sectors; ++s) {
    for (int l = 0; l < c.layers; ++l) {
      if (asm1(c.code)) y.insert(y.end(), {0, 0, 0, 0, 0, 0, 0, 0.1, 0.01, 0.1, 0.05, 0.3, 0.1});
      else y.insert(y.end(), {0, 0, 0, 0, 0, 0.05, 0.02, 0.4, 0.1});
    }
    y.push_back(100.0);
    y.insert(y.end(), asm1(c.code) ? 13 : 12, 0.0);
  }
  return y;
}

struct ContactorWorks {
  EngineCase w;
  std::vector<double> inlet = std::vector<double>(93, 0.0);

  explicit ContactorWorks(const Contactor& c, double flow = 10.0) {
    w.add_streams(2);
    w.add_feed(1, 1, flow, flow);
    inlet[0] = flow, inlet[1] = kT, inlet[2] = 7.5;
    auto set = [&](int e, double v) { inlet[e - 1] = v; };
    set(kSolBOD, 100), set(kNH3, 20), set(kNO3, 5), set(kPO4, 6), set(kO2, saturation(kT));
    set(kNonVolS, 25);
    set(50, 3.0), set(70, 4.0);  // an industrial compound and a digestion component
    if (asm1(c.code)) {
      set(kSolInertCOD, 30), set(kSolOrgN, 4), set(kPartOrgN, 12), set(kPartInertCOD, 40);
      set(VELDA_SR_XNDON, 0.06 * 40);  // the inerts' nitrogen, i_XP of their COD
      set(kVAuto, 10), set(kVHet, 50), set(kPartBOD, 150);
      set(kVolS, (150.0 - kBodBiomass * 60.0 + 40.0) / kBodVS + 60.0);
    } else {
      set(kVAuto, 10), set(kNVAuto, 5), set(kVHet, 50), set(kNVHet, 20);
      set(kPartBOD, kBodBiomass * 85.0 + kBodVS * 30.0), set(kVolS, 85.0 + 30.0 + 40.0);
    }
    for (int e = 0; e < 93; ++e) w.influent[e] = w.influent[93 + e] = inlet[e];
    w.add_unit(c.code, {1}, {2}, parameters(c), operations(c), states(c), {});
    w.method() = kMethod;
    w.rc(1) = 1e-8;
    w.rc(2) = 1e-8;
    w.rc(4) = 1e-12;
    w.rc(7) = kBodVS;
    w.rc(8) = kBodBiomass;
    w.rc(9) = 15.0;
  }
  // Calls of growing length up to `hours`; the first failure stays in the status word.
  void run(double hours, double from = 0.0) {
    double t = from, step = 0.01;
    w.status() = -1;
    while (t < from + hours) {
      w.tStart = t;
      w.tEnd = std::min(from + hours, t + step);
      w.call();
      if (std::abs(w.status()) != 2) return;
      t = w.tEnd;
      step = std::min(step * 4.0, 25.0);
    }
  }
};

// With growth, decay, hydrolysis, detachment and attachment off, three stages only mix
// and exchange: every component they carry leaves as it came, and what they do not
// carry (industrial and digestion components, the other forms of biomass) passes on
// from the inlet.
TEST(ContactorFlowsheet, WithoutKineticsEverythingCarriedPassesThrough) {
  for (int code : {3101, 3102, 3103, 3110, 3111, 3112, 3201, 3202, 3203, 3210, 3211, 3212}) {
    ContactorWorks cw(Contactor{.code = code, .stages = 3, .KLa = 2.0});
    cw.w.rc(1) = cw.w.rc(2) = 1e-10;  // the scheduled forms switch every two hours
    cw.run(200.0);
    ASSERT_EQ(std::abs(cw.w.status()), 2) << code;
    for (int e = 1; e <= 93; ++e) {
      const double expected = cw.inlet[e - 1];
      EXPECT_NEAR(cw.w.stream_value(2, e), expected, 1e-9 * std::abs(expected) + 1e-12)
          << "code " << code << " element " << e;
    }
  }
}

// A stopped disc (0 rpm, or a negative speed) lifts nothing and transfers nothing that
// turns: after a day nothing is undefined, the trough's oxygen follows the packed KLa
// alone, the outflow is the inflow, and the film thins by detachment alone,
// dL/dt = -kd2 L^2 / 2 (no growth, no shear), so L = L0 / (1 + kd2 L0 t / 2). Only the
// submerged contactor's trough is aerated: a rotating contactor's slice ends before the
// trough's KLa, and the value after it (the next unit's) aerates nothing.
TEST(ContactorFlowsheet, StoppedDiscTransfersNothingThatTurns) {
  struct Case {
    int code;
    double rpm, kd2, scale, KLa;
  };
  // The rotating contactor on the own kinetics takes its coefficients per million.
  const Case cases[] = {{3201, 0.0, 4e-4, 1e6, 4.0}, {3210, 0.0, 4e-4, 1e6, 4.0},
                        {3103, 0.0, 4e8, 1e-6, 4.0}, {3210, -3.0, 4e-4, 1e6, 4.0},
                        {3212, 0.0, 4e-4, 1e6, 4.0}, {3110, 0.0, 4e-4, 1e6, 4.0},
                        {3112, 0.0, 4e-4, 1e6, 4.0}, {3112, -3.0, 4e-4, 1e6, 4.0}};
  for (const Case& k : cases) {
    const Contactor c{
        .code = k.code, .sectors = 3, .rpm = k.rpm, .kd2 = k.kd2, .ks = 0.32, .KLa = k.KLa};
    ContactorWorks cw(c);
    const double Cin = 2.0, Cs = saturation(kT);
    for (int r : {0, 93}) cw.w.influent[r + kO2 - 1] = Cin;
    cw.run(24.0);
    ASSERT_EQ(std::abs(cw.w.status()), 2) << k.code;
    for (double y : cw.w.states) ASSERT_TRUE(std::isfinite(y)) << k.code;
    for (double s : cw.w.streams) ASSERT_TRUE(std::isfinite(s)) << k.code;
    EXPECT_NEAR(cw.w.stream_value(2, 1), 10.0, 1e-9) << k.code;
    const double q = 1.0;  // 10 m3/h through 10 m3
    const double KLa = k.code / 100 == 32 ? k.KLa : 0.0;
    EXPECT_NEAR(cw.w.stream_value(2, kO2), (q * Cin + KLa * Cs) / (q + KLa), 1e-6) << k.code;
    const double kd2 = k.kd2 * k.scale, L0 = 100e-6;
    const double L = L0 / (1.0 + 0.5 * kd2 * L0 * 24.0) * 1e6;
    for (int j = 0; j < c.sectors; ++j)
      EXPECT_NEAR(cw.w.states[1 + j * block(c) + film_values(c)], L, 1e-4 * L)
          << k.code << " " << j;
    EXPECT_LT(L, 70.0);  // the film has thinned well beyond the tolerance
  }
}

// Without inflow the film's solids and the liquids' hold one amount: what the film sheds
// and what attaches to it move between them per film area, into the trough over its
// volume and into a carried film over its thickness (the emerged films of a stopped disc
// shed into the trough). The own kinetics' film solids are its whole density (inert
// included); on ASM1 the non-volatile solids are counted, in the film's cells.
TEST(ContactorFlowsheet, FilmAndLiquidsExchangeOneAmountOfSolids) {
  struct Case {
    int code;
    double rpm, kd2, kAtt;
  };
  const Case cases[] = {{3101, 2.0, 2e9, 0.0},  {3103, 2.0, 2e9, 0.0},   {3201, 0.0, 2e-3, 0.0},
                        {3202, 2.0, 2e-3, 0.0}, {3110, 2.0, 2e-3, 0.05}, {3212, 0.0, 2e-3, 0.05},
                        {3211, 2.0, 2e-3, 0.05}};
  for (const Case& k : cases) {
    const Contactor c{
        .code = k.code, .sectors = 3, .rpm = k.rpm, .kd2 = k.kd2, .kAtt = k.kAtt, .ks = 0.32};
    ContactorWorks cw(c, 0.0);
    // Some solids in every liquid, for the attachment to take from.
    for (int j = 0; j < c.sectors; ++j)
      for (int i = film_values(c) + 1; i < block(c); ++i) cw.w.states[1 + j * block(c) + i] = 5.0;
    // Liquid volumes: the trough, and the carried films at 2 rpm (c = 0.2, R = 1 m).
    const double theta = 2.0 * std::acos(0.2), Atot = 60.0;
    const double Asub = Atot * (theta / 6.28318530716 - std::sin(theta / 2) * 0.2 / 6.28318530716);
    const double Awet = 0.96 * Atot, Asec = (Awet - Asub) / (c.sectors - 1);
    const double delta =
        k.rpm > 0.0 ? 0.00012 * std::sqrt(std::sin(theta / 2) * k.rpm / 60.0) : 0.0;
    auto total = [&](const std::vector<double>& y) {
      double sum = 0.0;
      for (int j = 0; j < c.sectors; ++j) {
        const double* b = y.data() + 1 + j * block(c);
        const double* C = b + film_values(c) + 1;
        const double volume = j == c.sectors - 1 ? 10.0 : delta * Asec;
        const double LF = b[film_values(c)] * 1e-6, area = j == c.sectors - 1 ? Asub : Asec;
        if (asm1(c.code)) {
          sum += volume * C[12];
          for (int l = 0; l < c.layers; ++l) {
            const double width = (l == 0 || l == c.layers - 1 ? 0.5 : 1.0) / (c.layers - 1);
            sum += area * 20000.0 * LF * width * b[l * 13 + 12];
          }
        } else {
          sum += volume * (C[5] + C[6] + C[7] + C[8] + C[10]);
          sum += area * 20000.0 * LF;
        }
      }
      return sum;
    };
    const double before = total(cw.w.states);
    const double thickness = cw.w.states[1 + film_values(c)];
    cw.run(2.0);
    ASSERT_EQ(std::abs(cw.w.status()), 2) << k.code;
    // The film sheds (and on ASM1 gathers more): much moves between film and liquids.
    EXPECT_GT(std::abs(cw.w.states[1 + film_values(c)] - thickness), 0.05 * thickness) << k.code;
    EXPECT_NEAR(total(cw.w.states), before, 1e-7 * before) << k.code;
  }
}

// With the kinetics on, what reacts nowhere keeps its load at steady state: phosphate,
// which diffuses through the films, the non-volatile solids (on ASM1 attached to and shed
// by the films) and the soluble inert COD.
TEST(ContactorFlowsheet, WithKineticsWhatReactsNowhereKeepsItsLoad) {
  for (int code : {3101, 3103, 3201, 3110, 3112, 3212}) {
    // The rotating contactor on the own kinetics takes its coefficients per million.
    const double scale = code < 3110 ? 1e12 : 1.0;
    const Contactor c{.code = code,
                      .stages = 2,
                      .growth = true,
                      .kd1 = 0.0032 * scale,
                      .kd2 = 0.03 * scale,
                      .kAtt = asm1(code) ? 0.05 : 0.0,
                      .ks = 0.32,
                      .KLa = 2.0};
    ContactorWorks cw(c);
    if (asm1(code)) {
      // Solutes in every film and liquid from the start: an empty carried film would sit
      // at the kinetics' switches at 0 while the film draws on it, in steps of seconds.
      for (int j = 0; j < c.stages * c.sectors; ++j) {
        double* b = cw.w.states.data() + c.stages + j * block(c);
        for (int l = 0; l <= c.layers; ++l)
          for (int k = 0; k < 7; ++k) b[l * 13 + k + (l == c.layers ? 1 : 0)] = 5.0;
      }
    }
    cw.run(3000.0);
    ASSERT_EQ(std::abs(cw.w.status()), 2) << code;
    std::vector<int> kept = {kPO4, kNonVolS};
    if (asm1(code)) kept.push_back(kSolInertCOD);
    for (int e : kept)
      EXPECT_NEAR(cw.w.stream_value(2, e), cw.inlet[e - 1], 1e-6 * cw.inlet[e - 1])
          << code << " " << e;
    EXPECT_LT(cw.w.stream_value(2, kSolBOD), cw.inlet[kSolBOD - 1] - 0.3)
        << "the film removes BOD: " << code;
    EXPECT_LT(cw.w.stream_value(2, kNH3), cw.inlet[kNH3 - 1]) << "and ammonia";
    EXPECT_GT(cw.w.states[2 + film_values(c)], 1.0) << code;
  }
}

// The scheduled forms hold the film's solutes beyond the on-time of each period: from
// 10.5 h (phase 2.5 of 4 h, beyond 2 h) the film's dissolved values stay while the
// liquid keeps changing; from 9.5 h (phase 1.5) they move.
TEST(ContactorFlowsheet, ScheduledFormsHoldTheFilmsSolutes) {
  for (int code : {3102, 3111, 3202, 3211}) {
    for (double from : {10.5, 9.5}) {
      const Contactor c{.code = code};
      ContactorWorks cw(c);
      const std::vector<double> y0 = cw.w.states;
      cw.run(0.4, from);
      ASSERT_EQ(std::abs(cw.w.status()), 2) << code;
      const int nc = asm1(code) ? 13 : 9, solutes = asm1(code) ? 7 : 5;
      double moved = 0.0;
      for (int j = 0; j < c.sectors; ++j)
        for (int l = 0; l < c.layers; ++l)
          for (int k = 0; k < solutes; ++k) {
            const int i = 1 + j * block(c) + l * nc + k;
            moved = std::max(moved, std::abs(cw.w.states[i] - y0[i]));
          }
      // Held: only the Newton iteration's rounding moves them.
      if (from == 10.5) EXPECT_LT(moved, 1e-15) << code;
      else EXPECT_GT(moved, 1.0) << code;
      EXPECT_GT(cw.w.stream_value(2, kPO4), 1.0) << "the liquid changes: " << code;
    }
  }
}

// The outlet of one stage: the temperature is Y(1) and the determinands those of the
// last 12 or 13 states (the trough), pH and what the contactor does not model pass on. The scheduled ASM1
// form reads the biomass nitrogen content two places later than the others.
TEST(ContactorFlowsheet, OutletOfOneStageReadsTheTrough) {
  for (int code : {3101, 3203, 3110, 3111, 3212}) {
    Contactor c{.code = code};
    ContactorWorks cw(c);
    for (int r : {0, 93}) cw.w.influent[r + 1] = 15.0;  // a warmer inlet
    cw.run(0.5);
    ASSERT_EQ(std::abs(cw.w.status()), 2) << code;
    const std::vector<double>& y = cw.w.states;
    const double* b = y.data() + y.size() - (asm1(code) ? 13 : 12);
    auto out = [&](int e) { return cw.w.stream_value(2, e); };
    EXPECT_EQ(out(2), y[0]) << code;
    EXPECT_GT(y[0], kT) << code;
    EXPECT_EQ(out(3), 7.5) << code;
    EXPECT_EQ(out(50), cw.inlet[49]) << code;
    EXPECT_EQ(out(70), cw.inlet[69]) << code;
    if (asm1(code)) {
      const double iXB = cw.w.parameters[scheduled(code) ? 34 : 32];
      EXPECT_NE(cw.w.parameters[32], cw.w.parameters[34]);
      EXPECT_EQ(out(kSolInertCOD), b[0]);
      EXPECT_EQ(out(kO2), b[2]);
      EXPECT_EQ(out(kNH3), b[4]);
      EXPECT_DOUBLE_EQ(out(kPartBOD), b[7] + b[10] + b[11]);
      EXPECT_DOUBLE_EQ(out(kPartOrgN), iXB * (b[10] + b[11]) + b[8]) << code;
      EXPECT_DOUBLE_EQ(out(kVHet), b[11] / kBodBiomass);
      EXPECT_DOUBLE_EQ(out(kVolS), (b[7] + b[9]) / kBodVS + (b[10] + b[11]) / kBodBiomass);
      EXPECT_EQ(out(kNVAuto), 0.0);
    } else {
      EXPECT_EQ(out(kSolBOD), b[0]);
      EXPECT_EQ(out(kO2), b[3]);
      EXPECT_EQ(out(kNVHet), b[8]);
      EXPECT_DOUBLE_EQ(out(kVolS), b[5] + b[6] + b[7] + b[8] + b[9] + b[10]);
      EXPECT_DOUBLE_EQ(out(kPartBOD),
                       kBodBiomass * (b[5] + b[6]) + kBodBiomass * (b[7] + b[8]) + kBodVS * b[9]);
      EXPECT_EQ(out(kSolInertCOD), 0.0);
    }
    EXPECT_EQ(out(kNonVolS), b[asm1(code) ? 12 : 11]);
  }
}

// Of several stages the outlet leaves at the last one's temperature: with a warmer inlet the
// first stage warms first, and the outlet is the coolest stage, the last.
TEST(ContactorFlowsheet, TheOutletLeavesAtTheLastStagesTemperature) {
  for (int code : {3101, 3110}) {
    ContactorWorks cw(Contactor{.code = code, .stages = 3});
    for (int r : {0, 93}) cw.w.influent[r + 1] = 15.0;
    cw.run(0.5);
    ASSERT_EQ(std::abs(cw.w.status()), 2) << code;
    const std::vector<double>& y = cw.w.states;
    EXPECT_GT(y[0], y[1]) << code;
    EXPECT_GT(y[1], y[2]) << code;
    EXPECT_EQ(cw.w.stream_value(2, 2), y[2]) << code;
  }
}

// With no inflow the outlet is cleared, temperature and pH included.
TEST(ContactorFlowsheet, NoInflowClearsTheOutlet) {
  ContactorWorks cw(Contactor{.code = 3210}, 0.0);
  cw.run(0.5);
  ASSERT_EQ(std::abs(cw.w.status()), 2);
  for (int e = 1; e <= 93; ++e) EXPECT_EQ(cw.w.stream_value(2, e), 0.0) << e;
}

// Set-ups that a start call refuses with status 3, leaving states and streams as they were.
TEST(ContactorFlowsheet, StartCallRefusesBadSetUps) {
  struct Case {
    const char* what;
    int code;
    int index;  // parameter (P1) position to change, 0 for none
    double value;
    bool shortStates = false, shortOperations = false, shortSchedule = false, noOutlet = false;
    double density = 20000;
  };
  const Case cases[] = {
      {"no stage", 3101, 1, 0.0},
      {"one sector", 3110, 8, 1.0},
      {"one film layer", 3201, 9, 1.0},
      {"21 film layers", 3212, 9, 21.0},
      {"no submergence", 3103, 4, 0.0},
      {"a full submergence", 3210, 4, 100.0},
      {"a submergence not a number", 3110, 4, std::nan("")},
      {"no trough volume", 3201, 5, 0.0},
      {"a negative trough volume", 3111, 5, -10.0},
      {"no disc area", 3102, 3, 0.0},
      {"no disc diameter", 3212, 2, 0.0},
      {"no disc", 3203, 7, 0.0},
      {"no film density", 3112, 0, 0.0, false, false, false, false, 0.0},
      {"a short state slice", 3211, 0, 0.0, true},
      {"a short operation slice", 3201, 0, 0.0, false, true},
      {"the scheduled form packed with 35 values", 3111, 0, 0.0, false, false, true},
      {"the submerged scheduled form packed with 35 values", 3211, 0, 0.0, false, false, true},
      {"no outlet stream", 3101, 0, 0.0, false, false, false, true},
  };
  // Each code's set-up as the builders give it runs: the refusals below are the changes'.
  for (int code : {3101, 3102, 3103, 3110, 3111, 3112, 3201, 3203, 3210, 3211, 3212}) {
    ContactorWorks cw(Contactor{.code = code});
    cw.w.tEnd = 0.01;
    cw.w.call();
    EXPECT_EQ(std::abs(cw.w.status()), 2) << code;
  }
  for (const Case& k : cases) {
    EngineCase w;
    w.add_streams(2);
    w.add_feed(1, 1, 10.0, 10.0);
    const Contactor c{.code = k.code, .shortSchedule = k.shortSchedule};
    std::vector<double> p = parameters(c), u = operations(c), y = states(c);
    if (k.index > 0) p[k.index - 1] = k.value;
    u[0] = k.density;
    if (k.shortStates) y.pop_back();
    if (k.shortOperations) u.resize(asm1(k.code) ? 27 : 25);
    w.add_unit(k.code, {1}, {k.noOutlet ? 3 : 2}, p, u, y, {});
    w.streams[93 + 5] = 7.0;
    const std::vector<double> before = w.states, streams = w.streams;
    w.method() = kMethod;
    w.call();
    EXPECT_EQ(w.status(), 3) << k.what;
    EXPECT_EQ(w.states, before) << k.what;
    EXPECT_EQ(w.streams, streams) << k.what;
  }
}

// A film nitrifies no faster than its own autotrophs can: per film area, the ammonia
// that the liquid loses is at most muA(T) / Y_A times the autotrophs per area,
// rho integral(XVA + PK31 XNVA) dz, by the kinetics' own rate (the set below takes up no
// ammonia for growth, PK33 = 0); the second generation nitrifies the autotrophs' growth
// without the yield division, so its bound is muA(T) times them. Three stages of 10 000 m2 of disc each on the own
// kinetics' default set, from a film of 50 micrometres at 10 % autotrophs, with the
// troughs full of the feed: an empty trough would take up the feed's ammonia as it fills,
// which the outlet alone cannot tell from nitrification.
TEST(ContactorFlowsheet, FilmNitrifiesNoFasterThanItsAutotrophs) {
  const std::vector<double> kinetics = {
      0.0001, 180,   2,   0.3,  0.069, 0.015, 0.0729, 15,  20,  0.1,    1,
      0.5,    10,    1.1, 0.05, 0.66,  1,     0.1,    0,   0.1, 0,      0.005,
      0,      0.005, 0,   4e-6, 0.125, 0,     0.03,   0.1, 0.5, 0.3663, 0};
  auto PK = [&](int n) { return kinetics[n - 1]; };  // the block is the kinetics' PK
  const int stages = 3, sectors = 3, layers = 5, nc = 9, blk = nc * layers + 1 + 12;
  const double rho = 20000.0, flow = 100.0, T = 15.0, area = 5000.0;
  for (int code : {3101, 3103}) {
    std::vector<double> p = {double(stages),  3.0,           area, 40.0, 25.0, 10.0, 1,
                             double(sectors), double(layers)};
    p.insert(p.end(), kinetics.begin(), kinetics.end());
    const std::vector<double> u = {rho,     1,       0,       0,       0,      0,      3,
                                   3.46e-6, 7.72e-6, 9.36e-6, 7.76e-6, 6.7e-6, 0.8,    0.8,
                                   0.8,     0.8,     0.8,     1,       0.0032, 0.0003, 8.3e-5,
                                   0.32,    0.58,    4.78,    1.27,    0,      0};
    std::vector<double> y(stages, T);
    const std::vector<double> feed = {20, 25, 0, 2, 5};  // BOD, ammonia, nitrate, oxygen, phosphate
    for (int s = 0; s < stages * sectors; ++s) {
      for (int l = 0; l < layers; ++l) y.insert(y.end(), {0, 0, 0, 0, 0, 0.1, 0, 0.9, 0});
      y.push_back(50.0);
      y.insert(y.end(), feed.begin(), feed.end());
      y.insert(y.end(), 7, 0.0);
    }
    EngineCase w;
    w.add_streams(2);
    w.add_feed(1, 1, flow, flow);
    std::vector<double> inlet(93, 0.0);
    inlet[0] = flow, inlet[1] = T, inlet[2] = 7.5;
    inlet[kSolBOD - 1] = feed[0], inlet[kNH3 - 1] = feed[1], inlet[kO2 - 1] = feed[3];
    inlet[kPO4 - 1] = feed[4];
    for (int e = 0; e < 93; ++e) w.influent[e] = w.influent[93 + e] = inlet[e];
    w.add_unit(code, {1}, {2}, p, u, y, {});
    w.method() = kMethod;
    w.rc(1) = w.rc(2) = 1e-6;
    w.rc(4) = 1e-12;
    w.rc(7) = kBodVS, w.rc(8) = kBodBiomass, w.rc(9) = T;
    double t = 0.0, step = 0.01;
    w.status() = -1;
    while (t < 48.0) {
      w.tStart = t;
      w.tEnd = std::min(48.0, t + step);
      w.call();
      ASSERT_EQ(std::abs(w.status()), 2) << code;
      t = w.tEnd;
      step = std::min(step * 2.0, 2.0);
    }
    // Autotrophs per area of every sector's film, weighed by the sector's share of the disc
    // (the film's cells: half cells at the disc and at the surface).
    const double theta = 2.0 * std::acos(0.2), Atot = 2.0 * area;
    const double Asub = Atot * (theta / 6.28318530716 - std::sin(theta / 2) * 0.2 / 6.28318530716);
    const double Asec = (0.96 * Atot - Asub) / (sectors - 1);
    double autotrophs = 0.0;  // g, over the three stages
    for (int s = 0; s < stages * sectors; ++s) {
      const double* b = w.states.data() + stages + s * blk;
      const double LF = b[nc * layers] * 1e-6;
      double mean = 0.0;
      for (int l = 0; l < layers; ++l)
        mean += (l == 0 || l == layers - 1 ? 0.5 : 1.0) / (layers - 1) *
                (b[l * nc + 5] + PK(31) * b[l * nc + 6]);
      autotrophs += (s % sectors == sectors - 1 ? Asub : Asec) * rho * LF * mean;
    }
    const double nitrified = flow * (feed[1] - w.stream_value(2, kNH3));  // g/h
    // at the reference temperature
    const double most = (code == 3101 ? PK(6) / PK(15) : PK(6)) * autotrophs;
    EXPECT_LE(nitrified, most) << code;
    // ... and it does nitrify, at a good part of what its autotrophs can: the nitrate made.
    EXPECT_GT(nitrified, 0.2 * most) << code;
    EXPECT_GT(w.stream_value(2, kNO3), 0.5 * nitrified / flow) << code;
    // About 1 g N per m2 and day at most: nowhere near 38.
    EXPECT_LT(nitrified * 24.0 / (stages * Atot), 1.5) << code;
  }
}

}  // namespace
