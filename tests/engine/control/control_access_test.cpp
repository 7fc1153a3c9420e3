#include <gtest/gtest.h>

#include "common/model_descriptor.h"
#include "control/control_access.h"
#include "control/control_families.h"
#include "control_works.h"

namespace velda::engine::testing {
namespace {

// A PID unit's slices: 19 parameters, 8 operations, 1 state, 8 outputs.
std::vector<double> pid_parameters(ControlTarget in, ControlTarget out) {
  std::vector<double> p(19, 0.0);
  p[0] = in.kind, p[1] = in.object, p[2] = in.stage, p[3] = in.code;
  p[4] = out.kind, p[5] = out.object, p[6] = out.stage, p[7] = out.code;
  p[8] = 2, p[9] = 100, p[10] = 0, p[11] = 1;
  return p;
}

struct AccessTest : ::testing::Test {
  ControlWorks w;
  void SetUp() override {
    w.add_streams(2);
    w.stream(1, 1) = 100.0;
    w.stream(1, 11) = 20.0;
    w.stream(1, 13) = 2.0;
    w.stream(1, 14) = 3.0;
    w.stream(1, 42) = 0.5;
    w.stream(1, 43) = 0.5;
    w.stream(1, 2) = 12.0;
  }
};

TEST_F(AccessTest, StreamMeasurementsAndTime) {
  FlowsheetBlock fb = w.block();
  const ControlArrays a{fb, w.Y.data()};
  EXPECT_NEAR(GETVALUE(0.0, {1, 1, 0, 28}, a), 2.6, 1e-12);  // Kjeldahl load with S(42), S(43)
  EXPECT_DOUBLE_EQ(GETVALUE(0.0, {1, 1, 0, 13}, a), 25.0);   // concentration without them
  EXPECT_DOUBLE_EQ(GETVALUE(0.0, {1, 1, 0, 26}, a), 12.0);
  EXPECT_DOUBLE_EQ(GETVALUE(0.0, {1, 1, 0, 9}, a), 2.0);
  // Time and "Mod time" give the time whatever the other three values say.
  EXPECT_DOUBLE_EQ(GETVALUE(7.5, {3, 99, -4, 1234}, a), 7.5);
  EXPECT_DOUBLE_EQ(GETVALUE(7.5, {4, 0, 0, 0}, a), 7.5);
}

TEST_F(AccessTest, StreamActuationWritesFlowAndTemperatureOnly) {
  FlowsheetBlock fb = w.block();
  const ControlArrays a{fb, w.Y.data()};
  SETVALUE({1, 2, 0, 2}, a, 18.0);
  EXPECT_DOUBLE_EQ(w.stream(2, 2), 18.0);
  EXPECT_DOUBLE_EQ(GETCONTROLVALUE({1, 2, 0, 2}, a), 18.0);
  SETVALUE({1, 2, 0, 1}, a, 55.0);
  EXPECT_DOUBLE_EQ(w.stream(2, 1), 55.0);
  const std::vector<double> before = w.S;
  SETVALUE({1, 2, 0, 3}, a, 9.0);  // pH cannot be set
  EXPECT_EQ(w.S, before);
}

TEST_F(AccessTest, ControllerMeasuresAndSetsAnotherController) {
  const int32_t q =
      w.add_unit(1001, pid_parameters({1, 1, 0, 1}, {1, 2, 0, 1}), {2.0, 0.5, 0.1, 3.0, 0, 0, 0, 0},
                 {0.25}, {4.5, 1.0, 2.75, 0, 0, 0, 0, 0});
  FlowsheetBlock fb = w.block();
  const ControlArrays a{fb, w.Y.data()};
  EXPECT_DOUBLE_EQ(GETVALUE(0.0, {2, q, 0, 1}, a), 4.5);   // output
  EXPECT_DOUBLE_EQ(GETVALUE(0.0, {2, q, 0, 2}, a), 2.75);  // latest stored measurement
  EXPECT_DOUBLE_EQ(GETVALUE(0.0, {2, q, 0, 3}, a), 0.25);  // integral
  // Set point, gain, times in the operation slice; limits in the parameter slice.
  const struct {
    int code;
    double* where;
  } cases[] = {{1, &w.U[3]}, {2, &w.U[0]}, {3, &w.U[1]}, {4, &w.U[2]}, {5, &w.P[10]}, {6, &w.P[9]}};
  for (const auto& c : cases) {
    SETVALUE({2, q, 0, c.code}, a, 40.0 + c.code);
    EXPECT_DOUBLE_EQ(*c.where, 40.0 + c.code) << c.code;
    EXPECT_DOUBLE_EQ(GETCONTROLVALUE({2, q, 0, c.code}, a), 40.0 + c.code) << c.code;
  }
}

TEST_F(AccessTest, SignalUnitsIgnoreCodeAndStage) {
  const int32_t rule = w.add_unit(1051, {}, std::vector<double>(145, 0.0), {}, {3.0, 0, 0});
  const int32_t delay = w.add_unit(1904, {}, {}, {}, {1, 2, 3, 4, 5.5});
  const int32_t tf2 = w.add_unit(1902, {}, {}, {0.1, 0.9}, {});
  FlowsheetBlock fb = w.block();
  const ControlArrays a{fb, w.Y.data()};
  for (int code : {1, 7, 40}) {
    EXPECT_DOUBLE_EQ(GETVALUE(0.0, {2, rule, 3, code}, a), 3.0);
    EXPECT_DOUBLE_EQ(GETVALUE(0.0, {2, delay, 9, code}, a), 5.5);
    EXPECT_DOUBLE_EQ(GETVALUE(0.0, {2, tf2, 0, code}, a), 0.9);
  }
}

// A target that names a stream, unit or variable outside the works is refused by the
// start checks; should one reach the layer anyway it reads 0 and writes nothing.
TEST_F(AccessTest, TargetsOutsideTheWorksAreRefusedAndNeverReadOutOfRange) {
  const int32_t q = w.add_unit(1001, pid_parameters({1, 1, 0, 1}, {1, 2, 0, 1}),
                               std::vector<double>(8, 1.0), {0.5}, std::vector<double>(8, 2.0));
  // A unit whose record points past the ends of every array.
  w.processes.insert(w.processes.end(), {0, 0, 0, 0, 0, 0, 500, 500, 500, 500, 1001});
  const int32_t broken = q + 1;
  FlowsheetBlock fb = w.block();
  const ControlArrays a{fb, w.Y.data()};

  const struct {
    ControlTarget t;
    bool measured, manipulated;
  } cases[] = {
      {{0, 0, 0, 0}, true, true},
      {{1, 1, 0, 28}, true, false},
      {{1, 2, 0, 1}, true, true},
      {{1, 3, 0, 1}, false, false},  // no stream 3
      {{1, 0, 0, 1}, false, false},
      {{1, 1, 0, 29}, false, false},  // no stream code 29
      {{1, 1, 0, 3}, true, false},    // pH is measured, not set
      {{2, q, 0, 3}, true, true},
      {{2, q, 0, 4}, false, true},  // a controller has three measured codes, six set
      {{2, q, 0, 7}, false, false},
      {{2, q + 2, 0, 1}, false, false},  // no such unit
      {{2, -1, 0, 1}, false, false},
      {{3, 0, 0, 0}, true, false},
      {{5, 1, 0, 1}, false, false},  // no such kind
  };
  for (const auto& c : cases) {
    EXPECT_EQ(measured_target_fits(fb, c.t), c.measured)
        << c.t.kind << " " << c.t.object << " " << c.t.code;
    EXPECT_EQ(manipulated_target_fits(fb, c.t), c.manipulated)
        << c.t.kind << " " << c.t.object << " " << c.t.code;
  }

  const std::vector<double> P = w.P, U = w.U, S = w.S;
  EXPECT_EQ(GETVALUE(0.0, {2, 99, 0, 1}, a), 0.0);
  EXPECT_EQ(GETVALUE(0.0, {1, 99, 0, 1}, a), 0.0);
  EXPECT_EQ(GETVALUE(0.0, {2, broken, 0, 3}, a), 0.0);
  EXPECT_EQ(GETCONTROLVALUE({2, broken, 0, 1}, a), 0.0);
  SETVALUE({2, broken, 0, 1}, a, 9.0);
  SETVALUE({2, 99, 0, 1}, a, 9.0);
  SETVALUE({1, 99, 0, 1}, a, 9.0);
  EXPECT_EQ(w.P, P);
  EXPECT_EQ(w.U, U);
  EXPECT_EQ(w.S, S);
}

TEST(ControlTargets, StoredValuesAreTruncatedTowardZero) {
  const double stored[4] = {2.9, 5.7, -1.5, 3.2};
  const ControlTarget t = target_from(stored);
  EXPECT_EQ(t.kind, 2);
  EXPECT_EQ(t.object, 5);
  EXPECT_EQ(t.stage, -1);
  EXPECT_EQ(t.code, 3);
}

}  // namespace
}  // namespace velda::engine::testing
