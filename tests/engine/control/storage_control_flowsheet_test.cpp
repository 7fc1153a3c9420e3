// Controllers acting on storage, flow-handling and black-box units through K5404: the
// setting they write changes what the unit does, and targets the units do not serve are
// refused at the start call.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

// A continuous PID unit (1001) from its measured and manipulated targets, with the
// action, gain and set point; Sign -1, output limits 0 and 1e6.
int32_t add_pid(EngineCase& w, std::vector<double> in, std::vector<double> out, int action,
                double gain, double setpoint) {
  std::vector<double> p(19, 0.0);
  for (int k = 0; k < 4; ++k) {
    p[k] = in[k];
    p[4 + k] = out[k];
  }
  const double rest[11] = {double(action), 1e6, 0.0, -1.0, 0, 0, -1e9, 1e9, 0, 0, 0};
  for (int k = 0; k < 11; ++k) p[8 + k] = rest[k];
  return w.add_unit(1001, {}, {}, p, {gain, 1.0, 0.0, setpoint, 0, 0, 0, 0}, {0.0},
                    {0, -1.0, 0, 0, 0, 0, 0, 0});
}

// Storm-tank settings of the storage tests: control stream 1, volume 1000 m3.
const std::vector<double> kStormParameters = {1.0, 0.25, 0.6, 0.5, 0.4,    1.0,   2.0, 3.0, 0.5,
                                              0.5, 0.5,  0.2, 0.5, 1000.0, 200.0, 0.0, 0.0, 0.0};

void tight(EngineCase& w) {
  w.default_order();
  w.method() = 34;
  w.rc(1) = 1e-10;
  w.rc(2) = 1e-10;
}

// A storm tank without inflow whose return pump a proportional controller runs from its
// volume: Qr = K (V - SP), V' = -Qr, so V = SP + (V0 - SP) e^(-K t).
TEST(StorageControlFlowsheet, ControllerDrawsDownAStormTankByItsReturnRate) {
  const double K = 2.0, SP = 50.0, V0 = 100.0;
  for (double tEnd : {0.5, 1.0}) {
    EngineCase w;
    w.add_streams(3);
    w.add_feed(1, 1, 0.0, 0.0);
    std::vector<double> tank(17, 0.0);
    tank[11] = V0, tank[15] = 12.0;
    add_pid(w, {2, 2, 0, 1}, {2, 2, 0, 1}, 1, K, SP);  // unit 2's volume, unit 2's return rate
    w.add_unit(101, {1}, {2, 3}, kStormParameters, {300.0, 0.0}, tank, {});
    tight(w);
    w.tEnd = tEnd;
    w.call();
    ASSERT_EQ(w.status(), -2) << tEnd;
    const double V = SP + (V0 - SP) * std::exp(-K * tEnd);
    EXPECT_NEAR(w.states[1 + 11], V, 1e-6) << tEnd;
    EXPECT_NEAR(w.operations[8 + 1], K * (V - SP), 1e-5) << tEnd;  // the pump rate in force
    EXPECT_NEAR(w.stream_value(2, 1), K * (V - SP), 1e-5) << tEnd;
  }
}

// The split of a two-way divider set from the time: fraction 0.5 t, held at 1.
TEST(StorageControlFlowsheet, ControllerSetsTheSplitOfAFlowDivider) {
  struct Case {
    double tEnd, first;
  };
  for (const Case& c : {Case{0.4, 20.0}, Case{1.0, 50.0}, Case{3.0, 100.0}}) {
    EngineCase w;
    w.add_streams(3);
    w.add_feed(1, 1, 100.0, 100.0);
    add_pid(w, {3, 0, 0, 0}, {2, 2, 0, 1}, 1, 0.5, 0.0);
    w.add_unit(10001, {1}, {2, 3}, {}, {0.9, 0.1}, {}, {});
    tight(w);
    w.tEnd = c.tEnd;
    w.call();
    ASSERT_EQ(w.status(), -2) << c.tEnd;
    EXPECT_NEAR(w.stream_value(2, 1), c.first, 1e-9) << c.tEnd;
    EXPECT_NEAR(w.stream_value(3, 1), 100.0 - c.first, 1e-9) << c.tEnd;
  }
}

// Coefficient A of the black box's soluble BOD (determinand 2, form A + B v) set from the
// time: the effluent carries v + 0.5 t.
TEST(StorageControlFlowsheet, ControllerSetsABlackBoxCoefficient) {
  EngineCase w;
  w.add_streams(2);
  w.add_feed(1, 1, 100.0, 100.0);
  w.influent[4] = w.influent[93 + 4] = 30.0;  // soluble BOD
  add_pid(w, {3, 0, 0, 0}, {2, 2, 2, 1}, 1, 0.5, 0.0);
  std::vector<double> box(220, 0.0);
  box[5] = 1.0, box[7] = 1.0;  // determinand 2: form 1, B = 1
  w.add_unit(1201, {1}, {2}, box, {}, {}, {});
  tight(w);
  w.tEnd = 2.0;
  w.call();
  ASSERT_EQ(w.status(), -2);
  EXPECT_NEAR(w.stream_value(2, 5), 31.0, 1e-9);
  EXPECT_NEAR(w.parameters[19 + 6], 1.0, 1e-9);  // A of determinand 2 is P1(7)
}

// A start call of a works with a controller (unit 1) acting on a unit of the given code
// (unit 2) laid out as its own checks ask; the states are untouched when refused.
int32_t start_status(int32_t code, std::vector<double> in, std::vector<double> out) {
  EngineCase w;
  w.add_streams(3);
  w.add_feed(1, 1, 10.0, 10.0);
  add_pid(w, in, out, 1, 1.0, 0.0);
  switch (code) {
  case 101:
  case 103: {
    const int n = code == 101 ? 17 : 103;
    w.add_unit(code, {1}, {2, 3}, kStormParameters, {300.0, 0.0}, std::vector<double>(n, 1.0), {});
    break;
  }
  case 10001: w.add_unit(code, {1}, {2, 3}, {}, {0.5, 0.5}, {}, {}); break;
  case 10601: w.add_unit(code, {1}, {2, 3}, {}, {5.0}, {}, {}); break;
  case 1201: w.add_unit(code, {1}, {2}, std::vector<double>(220, 0.0), {}, {}, {}); break;
  case 1301:
    w.add_unit(code, {1}, {2}, {}, {1, 1, 0, 2, 1, 0}, std::vector<double>(25, 1.0),
               std::vector<double>(4, 0.0));
    break;
  case 51:
    w.add_unit(code, {1, 3}, {2}, {1, 0, 0}, {0.5, 2, 8, 0, 1, 0.8, 0.3, 0, 0, 0, 0, 0.5, 1, 100},
               std::vector<double>(28, 1.0), std::vector<double>(19, 0.0));
    break;
  }
  tight(w);
  w.tEnd = 0.1;
  const std::vector<double> states = w.states;
  w.call();
  if (w.status() == 3) {
    EXPECT_EQ(w.states, states);
  }
  return w.status();
}

TEST(StorageControlFlowsheet, TargetsTheUnitsDoNotServeAreRefused) {
  struct Case {
    std::string what;
    int32_t code;
    std::vector<double> in, out;
  };
  for (const Case& c : std::vector<Case>{
           {"soluble COD of a model-1 storm tank", 101, {2, 2, 0, 9}, {1, 1, 0, 1}},
           {"a third setting of a storm tank", 101, {3, 0, 0, 0}, {2, 2, 0, 3}},
           {"a model-3 storm tank", 103, {2, 2, 0, 1}, {1, 1, 0, 1}},
           {"the split of a divider measured", 10001, {2, 2, 0, 1}, {1, 1, 0, 1}},
           {"a second split of a two-way divider", 10001, {3, 0, 0, 0}, {2, 2, 0, 2}},
           {"a second setting of a weir", 10601, {3, 0, 0, 0}, {2, 2, 0, 2}},
           {"black-box determinand 45", 1201, {3, 0, 0, 0}, {2, 2, 45, 1}},
           {"black-box determinand 0", 1201, {3, 0, 0, 0}, {2, 2, 0, 1}},
           {"black-box coefficient 5", 1201, {3, 0, 0, 0}, {2, 2, 1, 5}},
           {"Kjeldahl nitrogen of a wet well", 1301, {2, 2, 0, 10}, {1, 1, 0, 1}},
           {"a fourth setting of a catchment", 51, {3, 0, 0, 0}, {2, 2, 0, 4}},
       }) {
    EXPECT_EQ(start_status(c.code, c.in, c.out), 3) << c.what;
  }
  // The same works with targets the units serve.
  struct Sound {
    int32_t code;
    std::vector<double> in, out;
  };
  for (const Sound& c : std::vector<Sound>{
           {101, {2, 2, 0, 8}, {2, 2, 0, 2}},
           {10001, {3, 0, 0, 0}, {2, 2, 0, 1}},
           {10601, {3, 0, 0, 0}, {2, 2, 0, 1}},
           {1201, {3, 0, 0, 0}, {2, 2, 44, 4}},
           {1301, {2, 2, 0, 7}, {2, 2, 0, 6}},
           {51, {2, 2, 0, 7}, {2, 2, 0, 3}},
       }) {
    EXPECT_EQ(start_status(c.code, c.in, c.out), -2) << c.code;
  }
}

}  // namespace
