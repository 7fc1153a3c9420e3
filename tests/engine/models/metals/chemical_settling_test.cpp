// The chemically assisted settlers (2401, 2402) through K5404: the solids balance at
// steady state with the sludge drawn by the clarifier's own rule, the alkalinity of a
// settler that doses nothing, the desludging windows in the outlet flow, the pH
// controller's error kept by each unit and sampled at the calls, and the set-ups the
// start check refuses.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "models/metals/chemical_dosing.h"

namespace {

using namespace velda::engine;

constexpr int kPartBOD = 7, kVolS = 9, kNonVolS = 10, kSolPO4 = 15, kAlk = 29, kTds = 30, kDOC = 41,
              kInd1 = 48, kAdm1 = 68;

// Iron 15 mg/l, 1 mg/l of polyelectrolyte, no pH adjuster; 4 m deep, 100 m2, the take-off
// 0.9 m up (layer 1 of 4); 10 % of the feed solids do not settle; 5 % of the feed drawn
// continuously.
std::vector<double> parameters() { return {9.0, 1.0, 0.0, 0.0, 1.0, 4.0, 100.0, 0.9}; }
std::vector<double> operations() {
  std::vector<double> o(34, 0.0);
  o[1] = 15.0, o[2] = 1.0, o[5] = 0.1, o[6] = 1.0;
  o[11] = 0.02;  // B1 of the DOC sorption
  o[17] = 0.1, o[18] = 1.0, o[19] = 1.0, o[20] = 0.5, o[22] = 5.0, o[23] = 2.0, o[24] = 4.0;
  o[26] = 1.5, o[27] = 10.0, o[28] = 20.0, o[29] = 5e4, o[30] = 1.0, o[31] = 4.65;
  o[32] = 1050.0, o[33] = 20.0;
  return o;
}

constexpr int determinands(int32_t code) { return code == 2401 ? 44 : 64; }
constexpr size_t states_of(int32_t code, int N) { return size_t(determinands(code) + 5 + 2 * N); }

// The feed (100 m3/h at 18 degC) on both records of stream `stream`'s feed.
void set_feed(EngineCase& w, size_t feed) {
  for (size_t base : {186 * feed, 186 * feed + 93}) {
    double* in = w.influent.data() + base;
    in[1] = 18.0, in[2] = 7.3;
    in[kPartBOD - 1] = 40.0, in[kVolS - 1] = 60.0, in[kNonVolS - 1] = 30.0;
    in[kSolPO4 - 1] = 6.0, in[kAlk - 1] = 4.0, in[kTds - 1] = 450.0, in[kDOC - 1] = 9.0;
    in[kInd1 - 1] = 3.0, in[kAdm1 - 1] = 7.0;
  }
}

// A settler on stream 1, its outlet stream 2 and its sludge stream 3.
EngineCase settler(int32_t code, std::vector<double> p, std::vector<double> o) {
  EngineCase w;
  w.add_streams(3);
  w.add_feed(1, 1, 100.0, 100.0);
  set_feed(w, 0);
  const int N = static_cast<int>(o[24]);
  std::vector<double> y(states_of(code, N), 0.0);
  y[1] = 18.0, y[2] = 7.3;
  w.add_unit(code, {1}, {2, 3}, p, o, y, {0.0, 0.0, 0.0});
  w.default_order();
  w.method() = 34;
  w.rc(1) = 1e-12, w.rc(2) = 1e-12;
  return w;
}

void run(EngineCase& w, double from, double to) {
  w.tStart = from, w.tEnd = to;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  w.status() = 2;
}

double flux(const EngineCase& w, int stream, int element) {
  return w.stream_value(stream, 1) * w.stream_value(stream, element);
}

TEST(ChemicalSettler, ConservesItsSolidsAtSteadyState) {
  struct Case {
    int32_t code;
    double method, threshold, sludge;
  };
  // On blanket level the sludge is drawn while the blanket, by the clarifier's own
  // threshold, reaches the take-off: at 0.001 % it does, at 10 % no layer is blanket.
  for (const Case& c : {Case{2401, 1.0, 10.0, 5.0}, Case{2402, 1.0, 10.0, 5.0},
                        Case{2401, 2.0, 0.001, 5.0}, Case{2402, 2.0, 10.0, 0.0}}) {
    const int32_t code = c.code;
    std::vector<double> o = operations();
    o[18] = c.method, o[27] = c.threshold;
    EngineCase w = settler(code, parameters(), o);
    w.status() = -1;
    run(w, 0.0, 400.0);
    const int d = determinands(code);
    // The dosed stream, as the dosing step makes it of this feed.
    std::vector<double> D(93, 0.0);
    CoagulationSettings s;
    s.coagulant = 9, s.polySwitch = 1, s.polyDose = 1.0, s.coagulantDose = 15.0;
    s.sorption.B1 = 0.02;
    double Y1[1] = {0.0}, DY1[1] = {0.0}, e = 0.0;
    const CoagulationResult r = COAG(w.streams.data(), D.data(), Y1, DY1, s, e);
    const double Q = 100.0, Qs = c.sludge;
    ASSERT_NEAR(w.stream_value(3, 1), Qs, 1e-12) << code;
    ASSERT_NEAR(w.stream_value(2, 1), Q - Qs, 1e-12) << code;
    const double in = Q * (D[kVolS - 1] + D[kNonVolS - 1]);
    ASSERT_GT(D[kNonVolS - 1], 30.0) << code << ": the precipitate adds solids";
    const double out =
        flux(w, 2, kVolS) + flux(w, 2, kNonVolS) + flux(w, 3, kVolS) + flux(w, 3, kNonVolS);
    EXPECT_NEAR(out, in, 1e-9 * in) << code;
    // Every particulate leaves as the solids do, the non-settleable part included.
    const double bod = Q * D[kPartBOD - 1];
    EXPECT_NEAR(flux(w, 2, kPartBOD) + flux(w, 3, kPartBOD), bod, 1e-9 * bod) << code;
    // The sludge carries the take-off layer's solids and the non-settleable solids.
    const double* Y = w.states.data();
    const double ns = Y[d + 3] + Y[d + 4], layer1 = Y[d + 5] + Y[d + 6];
    if (Qs > 0.0) {
      EXPECT_NEAR(w.stream_value(3, kVolS) + w.stream_value(3, kNonVolS), layer1 + ns,
                  1e-9 * (layer1 + ns));
      EXPECT_EQ(w.stream_value(3, kAdm1), 7.0) << code;
    } else {
      EXPECT_EQ(w.stream_value(3, kVolS), 0.0) << code << ": no draw, an empty stream";
    }
    // Dissolved: the compounds the unit carries leave with the water; what it does not
    // carry passes on from the feed.
    EXPECT_NEAR(flux(w, 2, kInd1) + flux(w, 3, kInd1), Q * 3.0, 1e-9 * Q * 3.0) << code;
    EXPECT_EQ(w.stream_value(2, kAdm1), 7.0) << code;
    if (code == 2402) {
      EXPECT_NEAR(w.stream_value(2, kInd1), Y[kInd1 - 1], 1e-15);
    }
    // The dose rates.
    const double* rates = w.outputs.data();
    EXPECT_DOUBLE_EQ(rates[0], 1.5) << code;
    EXPECT_EQ(rates[1], 0.0) << code;
    EXPECT_DOUBLE_EQ(rates[2], 0.1) << code;
    EXPECT_NEAR(w.stream_value(2, kAlk), D[kAlk - 1], 1e-12) << code;
    EXPECT_LT(D[kAlk - 1], 4.0) << code;
    EXPECT_NEAR(w.stream_value(2, 3), D[2], 1e-9) << code;
    (void)r;
  }
}

TEST(ChemicalSettler, NothingDosedLeavesTheFeedAlkalinity) {
  std::vector<double> p = parameters(), o = operations();
  p[1] = 0.0;  // polyelectrolyte off
  o[1] = 0.0;  // no coagulant
  EngineCase w = settler(2401, p, o);
  w.status() = -1;
  run(w, 0.0, 150.0);
  EXPECT_NEAR(w.stream_value(2, kAlk), 4.0, 1e-9);
  EXPECT_NEAR(w.stream_value(3, kAlk), 4.0, 1e-9);
  EXPECT_NEAR(w.stream_value(2, kTds), 450.0, 1e-9);
  EXPECT_NEAR(w.stream_value(2, 3), 7.3, 1e-4 * 7.3);
}

TEST(ChemicalSettler, TimedDesludgingDrawsInItsWindowsOnly) {
  // Four times a day for half an hour: 0 to 0.5 h, 6 to 6.5 h, ...
  std::vector<double> o = operations();
  o[18] = 3.0, o[19] = 4.0, o[20] = 0.5;
  EngineCase w = settler(2401, parameters(), o);
  w.status() = -1;
  double t = 0.0;
  for (const auto& [to, draws] : std::vector<std::pair<double, bool>>{
           {0.25, true}, {1.0, false}, {5.9, false}, {6.2, true}, {6.7, false}, {12.4, true}}) {
    run(w, t, to);
    t = to;
    EXPECT_EQ(w.stream_value(3, 1), draws ? 5.0 : 0.0) << to;
    EXPECT_EQ(w.stream_value(2, 1), draws ? 95.0 : 100.0) << to;
    if (!draws) {
      EXPECT_EQ(w.stream_value(3, kVolS), 0.0) << to << ": no draw, an empty stream";
    }
  }
}

TEST(ChemicalSettler, EachPhControlledUnitKeepsItsOwnControlError) {
  // Unit A doses lime on a PI controller to pH 7.8; unit B doses acid toward a set point it
  // can never reach (its maximum dose is 0), so its error never vanishes. A's controller
  // brings A to its set point whether or not B runs beside it.
  std::vector<double> pA = parameters(), oA = operations();
  pA[2] = 1.0, pA[3] = 1.0, pA[4] = 1.0;
  oA[3] = 7.8, oA[4] = 200.0, oA[5] = 0.02, oA[6] = 0.5, oA[7] = 1.0;
  std::vector<double> pB = pA, oB = oA;
  pB[2] = 7.0;
  oB[3] = 5.0, oB[4] = 0.0;

  // The controller samples its error at each call, here every half hour.
  // The carbonate solver closes the pH to 1e-4, so the run asks no more of the integrator.
  const auto run_in_steps = [](EngineCase& w, double hours) {
    w.rc(1) = 1e-6, w.rc(2) = 1e-6;
    w.status() = -1;
    for (int k = 0; k < int(hours * 2.0); ++k) run(w, 0.5 * k, 0.5 * (k + 1));
  };
  EngineCase alone = settler(2401, pA, oA);
  run_in_steps(alone, 30.0);
  EngineCase pair = settler(2401, pB, oB);
  pair.add_streams(3);
  pair.add_feed(4, 1, 100.0, 100.0);
  set_feed(pair, 1);
  std::vector<double> yA(states_of(2401, 4), 0.0);
  yA[1] = 18.0, yA[2] = 7.3;
  pair.add_unit(2401, {4}, {5, 6}, pA, oA, yA, {0.0, 0.0, 0.0});
  pair.default_order();
  run_in_steps(pair, 30.0);

  EXPECT_NEAR(alone.stream_value(2, 3), 7.8, 0.02 + 1e-6);
  EXPECT_NEAR(pair.stream_value(5, 3), alone.stream_value(2, 3), 1e-4);
  EXPECT_GT(alone.outputs[1], 0.0) << "lime is dosed";
  EXPECT_NEAR(pair.outputs[4], alone.outputs[1], 1e-4 * alone.outputs[1]);
  // B's integral keeps its own error, 12.5 % for each pH unit above its set point, at
  // least since its pH settled.
  EXPECT_EQ(pair.outputs[1], 0.0);
  const double errorB = 12.5 * (pair.stream_value(2, 3) - 5.0);
  EXPECT_GT(errorB, 20.0);
  EXPECT_GT(pair.states[0], 25.0 * errorB);
  EXPECT_LT(pair.states[0], 30.0 * 12.5 * (7.3 - 5.0));
}

// A continuous PID unit (1001) acting on unit 2's manipulated variable `code` from the
// time: its output is gain × t (Sign -1, limits 0 and 1e6).
void add_time_controller(EngineCase& w, int code, double gain) {
  std::vector<double> p(19, 0.0);
  p[0] = 3.0;
  p[4] = 2.0, p[5] = 2.0, p[7] = double(code);
  const double rest[11] = {1.0, 1e6, 0.0, -1.0, 0, 0, -1e9, 1e9, 0, 0, 0};
  for (int k = 0; k < 11; ++k) p[size_t(8 + k)] = rest[k];
  w.add_unit(1001, {}, {}, p, {gain, 1.0, 0.0, 0.0, 0, 0, 0, 0}, {0.0},
             {0, -1.0, 0, 0, 0, 0, 0, 0});
}

TEST(ChemicalUnitsUnderControl, TheDoseAControllerSetsIsTheDoseApplied) {
  // The coagulant dose (variable 1) and the polyelectrolyte dose (variable 2) of a chemical
  // settler, and the metal dose (1) and metal flow (2) of both phosphorus-removal tanks,
  // set to 10 t: at t = 2 h the settler reports 20 mg/l × 100 m3/h as its dose rate.
  struct Case {
    int32_t code;
    int variable;
    int element;  // the operation value the controller writes, counted from 1
  };
  for (const Case& c : {Case{2401, 1, 2}, Case{2401, 2, 3}, Case{2301, 1, 1}, Case{2302, 2, 2}}) {
    EngineCase w;
    w.add_streams(3);
    w.add_feed(1, 1, 100.0, 100.0);
    set_feed(w, 0);
    add_time_controller(w, c.variable, 10.0);
    if (c.code == 2401) {
      std::vector<double> y(states_of(2401, 4), 0.0);
      y[1] = 18.0, y[2] = 7.3;
      w.add_unit(2401, {1}, {2, 3}, parameters(), operations(), y, {0.0, 0.0, 0.0});
    } else {
      std::vector<double> op(c.code == 2301 ? 10 : 3, 0.0);
      std::vector<double> y(c.code == 2301 ? 45 : 46, 0.0);
      y[0] = 18.0;
      w.add_unit(c.code, {1}, {2}, {100.0}, op, y, {});
    }
    w.default_order();
    w.method() = 34;
    w.rc(1) = 1e-8, w.rc(2) = 1e-8;
    w.tEnd = 2.0;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2) << c.code;
    EXPECT_NEAR(w.operations[size_t(8 + c.element - 1)], 20.0, 1e-6) << c.code << " " << c.variable;
    if (c.code == 2401) {
      EXPECT_NEAR(w.outputs[c.variable == 1 ? 8 : 10], 2.0, 1e-6) << c.variable;
    } else if (c.code == 2302) {
      EXPECT_NEAR(w.stream_value(2, 1), 120.0, 1e-6) << "the metal flow joins the outlet";
    }
  }
}

TEST(ChemicalSettlerStartChecks, BadSetUpsAreRefusedAndChangeNothing) {
  struct Case {
    std::string what;
    int32_t code;
    std::vector<int32_t> outlets;
    std::vector<double> p, o;
    int states;
  };
  const auto p_with = [](int k, double v) {
    auto p = parameters();
    p[size_t(k - 1)] = v;
    return p;
  };
  const auto o_with = [](int k, double v) {
    auto o = operations();
    o[size_t(k - 1)] = v;
    return o;
  };
  const std::vector<double> p = parameters(), o = operations();
  const int n2401 = int(states_of(2401, 4)), n2402 = int(states_of(2402, 4));
  for (const Case& c : std::vector<Case>{
           {"no sludge outlet", 2401, {2}, p, o, n2401},
           {"outlet beyond the table", 2402, {2, 9}, p, o, n2402},
           {"seven parameters", 2401, {2, 3}, {9.0, 1.0, 0.0, 0.0, 1.0, 4.0, 25.0}, o, n2401},
           {"33 operation values",
            2401,
            {2, 3},
            p,
            std::vector<double>(o.begin(), o.end() - 1),
            n2401},
           {"states short of the layers", 2401, {2, 3}, p, o, n2401 - 1},
           {"2402 on the 2401 layout", 2402, {2, 3}, p, o, n2401},
           {"no layers", 2401, {2, 3}, p, o_with(25, 0.0), int(states_of(2401, 0))},
           {"21 layers", 2401, {2, 3}, p, o_with(25, 21.0), int(states_of(2401, 21))},
           {"coagulant code 7", 2401, {2, 3}, p_with(1, 7.0), o, n2401},
           {"coagulant code 13", 2401, {2, 3}, p_with(1, 13.0), o, n2401},
           {"pH adjuster code 8", 2401, {2, 3}, p_with(3, 8.0), o, n2401},
           {"depth 0", 2401, {2, 3}, p_with(6, 0.0), o, n2401},
           {"negative area", 2402, {2, 3}, p_with(7, -25.0), o, n2402},
           {"take-off above the tank", 2401, {2, 3}, p_with(8, 4.6), o, n2401},
           {"negative take-off", 2401, {2, 3}, p_with(8, -0.1), o, n2401},
           {"take-off not a number", 2401, {2, 3}, p_with(8, std::nan("")), o, n2401},
           {"floc density 0", 2401, {2, 3}, p, o_with(33, 0.0), n2401},
           {"timed desludging less than once a day",
            2401,
            {2, 3},
            p,
            [&] {
              auto x = o_with(19, 3.0);
              x[19] = 0.5;
              return x;
            }(),
            n2401},
       }) {
    EngineCase w;
    w.add_streams(3);
    w.add_feed(1, 1, 100.0, 100.0);
    for (size_t i = 0; i < w.streams.size(); ++i) w.streams[i] = 0.5 + double(i % 7);
    std::vector<double> y(size_t(c.states), 1.0);
    w.add_unit(c.code, {1}, c.outlets, c.p, c.o, y, {0.0, 0.0, 0.0});
    w.default_order();
    const std::vector<double> streams = w.streams, states = w.states;
    w.call();
    EXPECT_EQ(w.status(), 3) << c.what;
    EXPECT_EQ(w.streams, streams) << c.what;
    EXPECT_EQ(w.states, states) << c.what;
  }
  // The same set-up with its take-off at the top layer runs.
  EngineCase ok = settler(2401, p_with(8, 4.0), o);
  ok.status() = -1;
  run(ok, 0.0, 0.1);
}

}  // namespace
