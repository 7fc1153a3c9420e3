// Through the engine call: lanes that waste nothing need no waste outlet, the
// benchmark settler decides its waste flow afresh in every pass, and what a lane
// remembers of its solids belongs to that lane in that run.

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "benchmark_plant.h"
#include "engine_fixture.h"

namespace {

constexpr int kStages = 2;

struct LaneCode {
  int32_t code;
  int stride;
  int outputsPerStage;
};
constexpr LaneCode kLanes[] = {
    {510, 14, 3}, {511, 14, 6}, {512, 16, 3}, {513, 17, 3}, {530, 15, 3}};

std::vector<double> kinetics(int32_t code) {
  const double d = 1.0 / 24.0;
  const std::vector<double> asm1 = {
      4.0 * d, 1,   0.5 * d, 1,   0.3 * d, 1, 0.05 * d, 1,    0.05 * d, 1,   3.0 * d, 1,    10.0,
      0.2,     0.5, 1.0,     0.4, 0.1,     1, 0.67,     0.24, 0.8,      0.8, 0.08,    0.06, 0.08};
  std::vector<double> variant = {0.25,  0.069,  0.032, 0.098, 0.026, 0.069, 0.002,
                                 0.069, 0.0033, 0.069, 0.125, 0.11,  20.0,  0.2,
                                 0.5,   1.0,    0.4,   0.03,  0.11};
  switch (code) {
  case 512:
    variant.insert(variant.end(), {0.67, 0.24, 0.8, 0.4, 0.086, 0.06, 0.08});
    return variant;
  case 513:
    variant.insert(variant.end(),
                   {0.05, 0.1, 0.5, 0.3, 0.67, 0.24, 0.8, 0.4, 0.3, 0.086, 0.06, 0.08});
    return variant;
  case 530: {
    std::vector<double> K;
    for (int k = 0; k < 9; ++k) K.insert(K.end(), {0.1, 1.0});
    K.insert(K.end(),
             {2,    0.2, 0.5,  0.01, 0.1,  1,    0.5,  1,    0.5,  0.1,  1.0,  1.0, 0.8, 0.7,
              0.85, 0.8, 0.24, 0.6,  0.01, 0.03, 0.02, 0.04, 0.07, 0.75, 0.75, 0.9, 0.2, 0.0});
    return K;
  }
  default: return asm1;
  }
}

// A lane of two stages of 500 m3 fed on stream `feed` (return sludge on stream 2),
// treated flow to `outflow`, waste to `waste` (0: none). Wastage controller: gain 1,
// integral time 1 h, set point 0, a run-time limit it never reaches.
void add_lane(EngineCase& ec, const LaneCode& lane, int method, int controlStage, int32_t feed,
              int32_t outflow, int32_t waste) {
  std::vector<double> P1 = {
      kStages, 1000.0, double(method), 2, double(controlStage), 0, 8.0, 0.5, 0.5, 1, 0, 1, 0, 1, 2};
  const auto K = kinetics(lane.code);
  P1.insert(P1.end(), K.begin(), K.end());
  std::vector<double> P2 = {1.0, 1.0, 0.0, 10.0, 1e9, 24.0};
  P2.insert(P2.end(), {1, 1, 2, 2, 0, 0, 20, 20});  // METH, K (KLa 2), TAU_I, KLAMAX
  P2.resize(6 + 8 * kStages, 0.0);
  std::vector<double> Y = {15.0};
  for (int i = 1; i <= kStages; ++i)
    for (int c = 1; c <= lane.stride; ++c) Y.push_back(c == lane.stride ? 0.0 : 30.0 + 10.0 * c);
  Y.push_back(0.0);  // the wastage integral
  ec.add_unit(lane.code, {feed, 2}, {outflow, waste}, P1, P2, Y,
              std::vector<double>(lane.outputsPerStage * kStages, 0.0));
}

EngineCase lane_works() {
  EngineCase ec;
  ec.add_streams(7);
  ec.integerControl[4] = 1;
  ec.rc(1) = 1e-5;
  ec.rc(2) = 1e-5;
  ec.rc(7) = 1.42;
  ec.rc(8) = 1.48;
  ec.tEnd = 2.0;
  return ec;
}

void feed_lane(EngineCase& ec, int32_t stream) {
  ec.add_feed(stream, 1, 400.0, 400.0);
  for (int r : {0, 93}) {
    double* rec = ec.influent.data() + ec.influent.size() - 186 + r;
    rec[4] = 100;  // SolBOD
    rec[5] = 30;
    rec[6] = 200;
    rec[7] = 50;
    rec[10] = 30;  // SolNH3
    rec[28] = 7;   // alkalinity
  }
}

bool success(int32_t status) { return status == 2 || status == -2; }

// The start check asks for the waste outlet only of a lane that wastes: without
// wastage a lane with no outlet 2 runs and carries its whole inflow out of outlet 1.
TEST(LaneWasteOutlet, DemandedOnlyUnderWastage) {
  for (const LaneCode& lane : kLanes) {
    SCOPED_TRACE(lane.code);
    for (const int method : {0, 1, 4}) {
      SCOPED_TRACE(method);
      EngineCase ec = lane_works();
      add_lane(ec, lane, method, 1, 1, 3, 0);
      feed_lane(ec, 1);
      const std::vector<double> before = ec.states;
      ec.call();
      if (method == 0) {
        ASSERT_TRUE(success(ec.status())) << ec.status();
        EXPECT_NEAR(ec.stream_value(3, 1), 400.0, 1e-9);
        for (double v : ec.states) EXPECT_TRUE(std::isfinite(v));
      } else {
        EXPECT_EQ(ec.status(), 3);
        EXPECT_EQ(ec.states, before);
      }
    }
  }
}

// A flow left on the benchmark settler's waste outlet (a stream table handed back
// from an earlier run) leaves no trace: the call of no length gives the outlets the
// settler's own flows, and they carry exactly the feed.
TEST(BenchmarkSettlerWasteOutlet, StaleFlowIsDecidedAfresh) {
  for (const int method : {0, 1, 4}) {
    SCOPED_TRACE(method);
    EngineCase ec;
    ec.add_streams(4);
    const std::vector<double> P = {1500.0,         6000.0,  4,          2,       474.0 / 24,
                                   0.000576,       0.00286, 250.0 / 24, 0.00228, 3000.0,
                                   double(method), 0.0,     0.0,        1.0,     1.0};
    const std::vector<double> U = {1.0, 20.0, 24.0, 24.0, 0.0, 0.0};
    std::vector<double> Y(25 * 4 + 1, 0.0);
    for (int i = 0; i < 4; ++i) {
      Y[25 * i + 5] = 1000.0 * (i + 1);
      Y[25 * i + 24] = 15.0;
    }
    Y.back() = 10.0;  // under method 4 the controller keeps the return on the waste line
    ec.add_unit(712, {1}, {2, 3, 4}, P, U, Y, {});
    ec.add_feed(1, 1, 1000.0, 1000.0);
    ec.streams[93 * 3] = 700.0;  // stream 4: a stale waste flow, above the return flow
    ec.tEnd = ec.tStart;
    ec.call();
    ASSERT_TRUE(success(ec.status())) << ec.status();
    const double effluent = ec.stream_value(2, 1), ret = ec.stream_value(3, 1),
                 waste = ec.stream_value(4, 1);
    EXPECT_NEAR(effluent + ret + waste, 1000.0, 1e-9);
    const double expectedWaste[] = {0.0, 20.0, 0.0, 0.0, 500.0};
    EXPECT_NEAR(waste, expectedWaste[method], 1e-9);
    EXPECT_GE(effluent, 0.0);
  }
}

// Two lanes of one code in one works, the first measuring its solids in stage 1, the
// second measuring none, under a method that integrates the controller's error but
// pumps nothing (set point 0): the second lane's error is its own remembered MLSS,
// 0 before any, so its integral stays 0, whatever the first lane measures, and in a
// later run of its own too.
TEST(LaneMemory, RememberedSolidsArePerUnitAndPerRun) {
  for (const LaneCode& lane : kLanes) {
    if (lane.code == 510 || lane.code == 530) continue;  // these lanes remember nothing
    SCOPED_TRACE(lane.code);
    EngineCase both = lane_works();
    add_lane(both, lane, 0, 1, 1, 3, 6);
    add_lane(both, lane, -1, 0, 4, 5, 7);
    feed_lane(both, 1);
    feed_lane(both, 4);
    both.call();
    EXPECT_TRUE(success(both.status())) << both.status();
    const int32_t secondIntegral = both.processes[11 + 8] + 1 + lane.stride * kStages;
    EXPECT_EQ(both.states[secondIntegral - 1], 0.0);

    EngineCase alone = lane_works();
    add_lane(alone, lane, -1, 0, 4, 5, 7);
    feed_lane(alone, 4);
    alone.call();
    EXPECT_TRUE(success(alone.status())) << alone.status();
    EXPECT_EQ(alone.states.back(), 0.0);
  }
}

// The same works run on two threads at once, and once more alone, give the same
// numbers: what the lanes remember belongs to each run.
TEST(LaneMemory, RunsOnTwoThreadsAtOnceAgreeWithARunAlone) {
  for (const LaneCode& lane : kLanes) {
    if (lane.code == 510 || lane.code == 530) continue;
    SCOPED_TRACE(lane.code);
    const auto works = [&lane] {
      EngineCase w = lane_works();
      add_lane(w, lane, 0, 1, 1, 3, 6);
      add_lane(w, lane, -1, 0, 4, 5, 7);
      feed_lane(w, 1);
      feed_lane(w, 4);
      return w;
    };
    EngineCase alone = works();
    alone.call();
    ASSERT_TRUE(success(alone.status()));
    EngineCase a = works(), b = works();
    std::thread ta([&a] { a.call(); });
    std::thread tb([&b] { b.call(); });
    ta.join();
    tb.join();
    EXPECT_EQ(a.states, alone.states);
    EXPECT_EQ(b.states, alone.states);
    EXPECT_EQ(a.streams, alone.streams);
  }
}

// A settler whose wastage measures a variant lane's stage must name one of its stages.
TEST(LaneMemory, SettlerMeasuresOnlyAStageOfTheLane) {
  for (const LaneCode& lane : kLanes) {
    SCOPED_TRACE(lane.code);
    for (const double stage : {2.0, 3.0}) {
      EngineCase ec = lane_works();
      add_lane(ec, lane, 0, 1, 1, 3, 0);
      feed_lane(ec, 1);
      const std::vector<double> P = {1500.0,   6000.0,  4,          2,       474.0 / 24,
                                     0.000576, 0.00286, 250.0 / 24, 0.00228, 3000.0,
                                     2.0,      1.0,     stage,      1.0,     1.0};
      ec.add_unit(712, {3}, {4, 2, 5}, P, {1.0, 20.0, 24.0, 24.0, 3000.0, 0.0},
                  std::vector<double>(25 * 4 + 1, 0.0), {});
      ec.call();
      if (stage <= kStages) EXPECT_TRUE(success(ec.status())) << ec.status();
      else EXPECT_EQ(ec.status(), 3);
    }
  }
}

// The benchmark plant wastes from its settler only; laid out with no waste outlet on
// its tank it runs as the plant with one, to the same numbers.
TEST(BenchmarkPlant, TankWithoutWasteOutletReachesTheSameSteadyState) {
  benchmark_plant::Plant with;
  benchmark_plant::Plant without(false);
  ASSERT_EQ(without.ec.processes[4], 0);
  ASSERT_TRUE(with.run_to(24.0 * 150, 24.0 * 10));
  ASSERT_TRUE(without.run_to(24.0 * 150, 24.0 * 10));
  EXPECT_EQ(without.ec.states, with.ec.states);
  for (int32_t s : {benchmark_plant::kEffluent, benchmark_plant::kWaste, benchmark_plant::kReturn})
    for (int e = 1; e <= 93; ++e)
      EXPECT_EQ(without.stream(s, e), with.stream(s, e)) << s << " " << e;
}

}  // namespace
