// The staged and the simple aeration controllers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "common/engine_arrays.h"
#include "common/model_descriptor.h"
#include "models/asm/aeration_control.h"

namespace velda::engine {
namespace {

// A unit of N stages with blocks of three values: dissolved oxygen, nitrate, integral.
struct Staged {
  explicit Staged(int n)
      : N(n),
        KLA(n, -7.0),
        KLAMAX(n, 10.0),
        KLAMIN(n, 0.5),
        KLA2(n, 6.0),
        KLA3(n, 3.0),
        SP1(n, 1.0),
        SP2(n, 2.0),
        SP3(n, 3.0),
        ON(n, 1.0),
        OFF(n, 2.0),
        K(n, 4.0),
        TAU(n, 0.5),
        TANK(n),
        METH(n, 1.0),
        Y(3 * n, 0.0),
        DY(3 * n, -9.0) {
    for (int i = 0; i < n; ++i) TANK[i] = i + 1;
  }
  double& DO(int stage) { return Y[3 * (stage - 1)]; }
  double& NO3(int stage) { return Y[3 * (stage - 1) + 1]; }
  double& I(int stage) { return Y[3 * (stage - 1) + 2]; }
  double dI(int stage) const { return DY[3 * (stage - 1) + 2]; }
  void run(double t = 0.0) {
    DOCONT(t, KLA.data(), KLAMAX.data(), KLAMIN.data(), KLA2.data(), KLA3.data(), SP1.data(),
           SP2.data(), SP3.data(), Y.data(), DY.data(), ON.data(), OFF.data(), K.data(), TAU.data(),
           TANK.data(), METH.data(), N, 3, 1, 2, 3);
  }
  int N;
  std::vector<double> KLA, KLAMAX, KLAMIN, KLA2, KLA3, SP1, SP2, SP3, ON, OFF, K, TAU, TANK, METH,
      Y, DY;
};

TEST(StagedAeration, OnOffKeepsItsValueInsideTheDeadBand) {
  const struct {
    double DO, before, after;
  } cases[] = {
      {0.5, 4.0, 10.0}, {1.5, 4.0, 4.0}, {2.5, 4.0, 0.5}, {2.0, 4.0, 4.0}, {1.0, 4.0, 4.0}};
  for (const auto& c : cases) {
    Staged u(1);
    u.METH[0] = 2;
    u.KLA[0] = c.before;
    u.DO(1) = c.DO;
    u.run();
    EXPECT_EQ(u.KLA[0], c.after) << c.DO;
    EXPECT_EQ(u.dI(1), 0.0);
  }
  // Method 5 switches on the nitrate in the same way.
  Staged u(1);
  u.METH[0] = 5;
  u.DO(1) = 0.0;
  u.NO3(1) = 2.5;
  u.run();
  EXPECT_EQ(u.KLA[0], 0.5);
}

TEST(StagedAeration, ProportionalAndThresholdMethods) {
  const struct {
    double method, DO, kla;
  } cases[] = {
      {1, 5.0, 4.0},    // fixed K, under KLAMAX
      {3, 0.5, 2.0},    // K (SP1 - DO)
      {3, 1.5, 0.5},    // a negative product is raised to KLAMIN
      {3, -5.0, 10.0},  // and a large one cut to KLAMAX
      {6, 1.0, 10.0},   // on a threshold: the band below it
      {6, 1.5, 6.0},   {6, 2.0, 6.0}, {6, 3.0, 3.0}, {6, 3.01, 0.5},
  };
  for (const auto& c : cases) {
    Staged u(1);
    u.METH[0] = c.method;
    u.DO(1) = c.DO;
    u.run();
    EXPECT_EQ(u.KLA[0], c.kla) << c.method << " " << c.DO;
    EXPECT_EQ(u.dI(1), 0.0);
  }
  Staged u(1);
  u.K[0] = 12.0;  // method 1 caps the fixed value at KLAMAX
  u.run();
  EXPECT_EQ(u.KLA[0], 10.0);
}

TEST(StagedAeration, ProportionalIntegralStopsWindingAtItsLimits) {
  const struct {
    double DO, I, kla, dI;
  } cases[] = {
      // Inside the limits the error is integrated.
      {0.75, 0.1, 4.0 * (0.2 + 0.25), 0.25},
      // Below the set point the output reaches KLAMAX at I = 0.5 (10 / 4 - 1) = 0.75, which
      // the integral passes at the error's rate; beyond it the integral's overshoot is taken
      // back over the tracking time of 0.05 h, and it rests at 0.75 + 1 * 0.05.
      {0.0, 0.75, 10.0, 1.0},
      {0.0, 0.76, 10.0, 1.0 - 0.01 / 0.05},
      {0.0, 0.8, 10.0, 0.0},
      // Above it the output reaches KLAMIN at I = 0.5 (0.5 / 4 + 2) = 1.0625.
      {3.0, 1.0625, 0.5, -2.0},
      {3.0, 1.0125, 0.5, -2.0 + 0.05 / 0.05},
      // Wound up past KLAMAX above the set point, where the output leaves it at
      // I = 0.5 (10 / 4 + 2) = 2.25: the integral unwinds at the tracking pace.
      {3.0, 5.0, 10.0, -2.0 - 2.75 / 0.05},
  };
  for (const auto& c : cases) {
    Staged u(1);
    u.METH[0] = 4;
    u.DO(1) = c.DO;
    u.I(1) = c.I;
    u.run();
    EXPECT_DOUBLE_EQ(u.KLA[0], c.kla) << c.DO << " " << c.I;
    EXPECT_NEAR(u.dI(1), c.dI, 1e-12) << c.DO << " " << c.I;
  }
  // Without an integral time the action is proportional and the integral holds.
  Staged u(1);
  u.METH[0] = 4;
  u.TAU[0] = 0.0;
  u.DO(1) = 0.75;
  u.I(1) = 3.0;
  u.run();
  EXPECT_DOUBLE_EQ(u.KLA[0], 1.0);
  EXPECT_EQ(u.dI(1), 0.0);
}

TEST(StagedAeration, TimedAerationIsOnForTheFirstHoursOfEachCycle) {
  const struct {
    double t;
    bool on;
  } cases[] = {{0.0, true}, {2.0, true}, {2.5, false}, {5.9, false},
               {6.0, true}, {8.0, true}, {8.1, false}};
  for (const auto& c : cases) {
    Staged u(1);
    u.METH[0] = 7;
    u.ON[0] = 2.0;
    u.OFF[0] = 6.0;
    u.run(c.t);
    EXPECT_EQ(u.KLA[0], c.on ? 10.0 : 0.5) << c.t;
  }
}

// Stage 3 follows stage 1's probe and takes its integral action from stage 1's integral,
// while integrating its own error; a stage of method 0 keeps its coefficient.
TEST(StagedAeration, ControlStagesAndUnknownMethods) {
  Staged u(3);
  u.METH = {2, 0, 2};
  u.TANK[2] = 1;
  u.DO(1) = 0.5;
  u.DO(3) = 5.0;
  u.run();
  EXPECT_EQ(u.KLA[0], 10.0);
  EXPECT_EQ(u.KLA[1], -7.0);
  EXPECT_EQ(u.dI(2), -9.0);
  EXPECT_EQ(u.KLA[2], 10.0);

  Staged v(3);
  v.METH = {4, 4, 4};
  v.TANK[2] = 1;
  v.DO(1) = 0.75;
  v.I(1) = 0.1;
  v.I(3) = 1.0;
  v.run();
  EXPECT_DOUBLE_EQ(v.KLA[2], v.KLA[0]);
  EXPECT_DOUBLE_EQ(v.dI(3), 0.25);
}

struct Simple {
  explicit Simple(int n)
      : N(n),
        Y(NC * n, 0.0),
        DY(NC * n, -9.0),
        X(n, 0.0),
        KLAMAX(n, 8.0),
        KLAMIN(n, 1.0),
        SP(n, 2.0),
        CNT(n) {
    for (int i = 0; i < n; ++i) CNT[i] = i + 1;
  }
  // Blocks of five values (the own-model lanes have 11 or 12): oxygen 4th, integral last.
  static constexpr int NC = 5;
  void run() {
    DOCONTROL(N, Y.data(), DY.data(), X.data(), KLAMAX.data(), KLAMIN.data(), SP.data(), CNT.data(),
              NC);
  }
  int N;
  std::vector<double> Y, DY, X, KLAMAX, KLAMIN, SP, CNT;
};

TEST(SimpleAeration, LawLimitsAndStagesWithoutControl) {
  const struct {
    double SP, kmax, kmin, DO, I, kla, dI;
  } cases[] = {
      {0.0, 8.0, 1.0, 5.0, 0.3, 8.0, 0.0},        // no set point: KLAMAX whatever the DO
      {2.0, 0.0, 1.0, 0.0, 0.3, 0.0, 0.0},        // no aeration
      {2.0, 8.0, 1.0, 1.0, 0.5, 1.3 * 2.0, 1.0},  // 1.3 (2 I + e)
      // Past KLAMAX with the error positive: the output reaches it at I = (8 / 1.3 - 2) / 2,
      // and the overshoot is taken back over a tenth of the integral time of 1 / 2.
      {2.0, 8.0, 1.0, 0.0, 5.0, 8.0, 2.0 - (5.0 - (8.0 / 1.3 - 2.0) / 2.0) / 0.05},
      // Past KLAMIN with it negative: the output reaches it at I = (1 / 1.3 + 2) / 2.
      {2.0, 8.0, 1.0, 4.0, 0.0, 1.0, -2.0 + ((1.0 / 1.3 + 2.0) / 2.0) / 0.05},
      {2.0, 4.0, 6.0, 2.0, 1.0, 4.0, 0.0},  // crossed limits: the upper one wins
  };
  for (const auto& c : cases) {
    Simple u(1);
    u.SP[0] = c.SP;
    u.KLAMAX[0] = c.kmax;
    u.KLAMIN[0] = c.kmin;
    u.Y[3] = c.DO;
    u.Y[Simple::NC - 1] = c.I;
    u.run();
    EXPECT_DOUBLE_EQ(u.X[0], c.kla) << c.SP << " " << c.DO;
    EXPECT_NEAR(u.DY[Simple::NC - 1], c.dI, 1e-12) << c.SP << " " << c.DO;
  }
}

// A stage of a completely mixed tank under a constant oxygen demand: the integral action
// brings its oxygen to the set point and holds it there.
TEST(SimpleAeration, HoldsTheSetPointOfAnAeratedTank) {
  Simple u(2);
  u.KLAMAX = {20.0, 20.0};
  u.KLAMIN = {0.0, 0.0};
  u.SP = {2.0, 2.5};
  u.CNT = {1.0, 1.0};  // both stages on stage 1's probe
  const double Cs = 9.0, uptake = 25.0, dt = 0.001;
  for (int step = 0; step < 20000; ++step) {
    u.run();
    for (int k = 0; k < 2; ++k) {
      double& DO = u.Y[Simple::NC * k + 3];
      DO += dt * (u.X[k] * (Cs - DO) - uptake);
      u.Y[Simple::NC * k + Simple::NC - 1] += dt * u.DY[Simple::NC * k + Simple::NC - 1];
    }
  }
  EXPECT_NEAR(u.Y[3], 2.0, 1e-6);
  // Stage 2 aims at its own set point on stage 1's oxygen, which sits below it: its
  // integral winds up until its aeration reaches the limit.
  EXPECT_DOUBLE_EQ(u.X[1], 20.0);
}

// Both oxygen controllers, with the integral that puts their unlimited output at u for the
// error e, and the integral's rate for an oxygen DO and an integral I.
struct Controller {
  const char* name;
  double lo, hi, setPoint, tracking;  // tracking: a tenth of the integral time
  std::function<double(double u, double e)> integralFor;
  std::function<double(double DO, double I)> rate;
};

std::vector<Controller> Controllers() {
  return {
      // Output K (I / TAU + e), K = 4, TAU = 0.5, range 0.5 .. 10.
      {"staged", 0.5, 10.0, 1.0, 0.05, [](double u, double e) { return 0.5 * (u / 4.0 - e); },
       [](double DO, double I) {
         Staged s(1);
         s.METH[0] = 4;
         s.DO(1) = DO;
         s.I(1) = I;
         s.run();
         return s.dI(1);
       }},
      // Output 1.3 (2 I + e), range 1 .. 8.
      {"simple", 1.0, 8.0, 2.0, 0.05, [](double u, double e) { return 0.5 * (u / 1.3 - e); },
       [](double DO, double I) {
         Simple s(1);
         s.Y[3] = DO;
         s.Y[Simple::NC - 1] = I;
         s.run();
         return s.DY[Simple::NC - 1];
       }},
  };
}

// The integral's rate as the states take the unlimited output across a limit with the
// error driving it on: the error itself up to the limit, then falling, with no step (a
// jump from the error to 0 at the limit is a surface no implicit corrector converges
// across), through 0 at a little past the limit and on below it.
TEST(AerationWindup, TheIntegralsRateIsContinuousAtEitherLimit) {
  for (const Controller& c : Controllers()) {
    const double span = c.hi - c.lo;
    // Below the set point towards the upper limit, above it towards the lower one.
    for (const double e : {0.25, -0.5}) {
      const double DO = c.setPoint - e, limit = e > 0.0 ? c.hi : c.lo, out = e > 0.0 ? 1.0 : -1.0;
      double last = std::numeric_limits<double>::quiet_NaN(), jump = 0.0;
      // From a tenth of the range inside the limit to a tenth beyond it.
      for (int k = -1000; k <= 1000; ++k) {
        const double u = limit + out * k * 1e-4 * span;
        const double r = c.rate(DO, c.integralFor(u, e));
        if (k <= 0) {
          EXPECT_DOUBLE_EQ(r, e) << c.name << ", output " << u;
        }
        if (!std::isnan(last)) jump = std::max(jump, std::fabs(r - last));
        last = r;
      }
      EXPECT_LT(jump, 0.05 * std::fabs(e)) << c.name << ", error " << e;
      // A tenth of the range beyond the limit the rate has turned against the error.
      EXPECT_LT(last * e, 0.0) << c.name << ", error " << e;
    }
  }
}

// An integral held at a limit by an error that does not go away settles within a few
// tracking times, exponentially, just past the integral that puts the output on the limit:
// from inside the limits, and wound up far beyond (as after a set point moved). An
// integral that stopped at the limit with a cut stayed wherever it was wound to; one whose
// rate faded out to none came to rest only algebraically, and a lane held at its limit
// never became steady.
TEST(AerationWindup, TheIntegralSettlesJustPastALimitWithinAFewTrackingTimes) {
  for (const Controller& c : Controllers()) {
    for (const double e : {0.25, -0.5}) {
      const double DO = c.setPoint - e, limit = e > 0.0 ? c.hi : c.lo, out = e > 0.0 ? 1.0 : -1.0;
      const double atLimit = c.integralFor(limit, e);
      const double range = std::fabs(c.integralFor(c.hi, e) - c.integralFor(c.lo, e));
      for (const double from : {atLimit - out * 0.2 * range, atLimit + out * range}) {
        double I = from;
        // To the limit at the error's rate, then 30 tracking times, in RK4 steps of a
        // hundredth of one.
        const double h = 0.01 * c.tracking;
        const double hours = std::max(0.0, (atLimit - from) / e) + 30.0 * c.tracking;
        for (double t = 0.0; t < hours; t += h) {
          const double k1 = c.rate(DO, I), k2 = c.rate(DO, I + 0.5 * h * k1),
                       k3 = c.rate(DO, I + 0.5 * h * k2), k4 = c.rate(DO, I + h * k3);
          I += h / 6.0 * (k1 + 2.0 * k2 + 2.0 * k3 + k4);
        }
        EXPECT_LT(std::fabs(c.rate(DO, I)), 1e-9) << c.name << ", error " << e << ", from " << from;
        // At rest a little past the limit: by the error over the tracking time.
        EXPECT_NEAR(I, atLimit + e * c.tracking, 1e-3 * range) << c.name << ", error " << e;
      }
    }
  }
}

// The timed law's switches (method 7: KLAMAX for the first ON hours of every cycle of OFF
// hours): the end of the on-time and the next cycle's start, the earliest over the timed
// stages; none for a stage on another method, or whose on-time is none or the whole cycle.
TEST(TimedAeration, TheNextSwitchIsTheOnTimesEndOrTheNextCyclesStart) {
  constexpr double kNone = std::numeric_limits<double>::infinity();
  struct Case {
    double T;
    std::vector<double> on, cycle, meth;
    double want;
  };
  const Case cases[] = {
      {0.0, {0.25}, {0.5}, {7}, 0.25},
      {0.1, {0.25}, {0.5}, {7}, 0.25},
      {0.25, {0.25}, {0.5}, {7}, 0.5},
      {0.3, {0.25}, {0.5}, {7}, 0.5},
      {0.5, {0.25}, {0.5}, {7}, 0.75},
      {10.6, {0.25}, {0.5}, {7}, 10.75},
      {0.1, {0.25}, {0.5}, {1}, kNone},
      {0.1, {0.0}, {0.5}, {7}, kNone},
      {0.1, {0.5}, {0.5}, {7}, kNone},
      {0.1, {0.25}, {0.0}, {7}, kNone},
      {0.3, {0.25, 0.1}, {0.5, 0.35}, {7, 7}, 0.35},
      {0.3, {0.25, 0.1}, {0.5, 0.35}, {1, 7}, 0.35},
  };
  for (const Case& c : cases) {
    const auto n = static_cast<int32_t>(c.meth.size());
    EXPECT_EQ(timed_aeration_switch(c.T, c.on.data(), c.cycle.data(), c.meth.data(), n), c.want)
        << "T " << c.T;
  }
}

// Every lane and ditch whose stages the staged controller aerates stops the time loop at
// its timed stages' switches: a lane of two stages, the second timed (on 0.25 h of every
// 0.5 h).
TEST(TimedAeration, EveryStagedLaneAndDitchStopsTheTimeLoopAtItsSwitches) {
  constexpr int32_t N = 2;
  std::vector<double> P1 = {N, 1000.0, 0, 0, 0, 0, 8.0, 0.5, 0.5, 1, 0, 1, 0, 1, 0, 1, 2};
  P1.resize(P1.size() + 100, 0.0);  // the two-feed split, the recycles and the kinetics
  std::vector<double> P2(6, 0.0);
  const std::vector<std::vector<double>> arrays = {{1, 7}, {0, 0},    {0, 0},   {3.5, 3.5},
                                                   {0, 0}, {0, 0.25}, {0, 0.5}, {0, 0}};
  for (const auto& a : arrays) P2.insert(P2.end(), a.begin(), a.end());
  P2.push_back(0.0);
  for (const int32_t code : {510, 511, 530,  4510, 520, 521, 522, 523, 524, 525,
                             526, 527, 4524, 610,  620, 621, 622, 623, 624, 630}) {
    std::vector<int32_t> table = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, code};
    FlowsheetBlock fb;
    fb.nProcesses = 1;
    fb.processTable = table.data();
    fb.parameters = P1.data();
    fb.nParameters = static_cast<int32_t>(P1.size());
    fb.operations = P2.data();
    fb.nOperations = static_cast<int32_t>(P2.size());
    const ModelDescriptor* d = model_descriptor(code);
    ASSERT_NE(d, nullptr) << code;
    ASSERT_NE(d->nextSwitch, nullptr) << code;
    EXPECT_EQ(d->nextSwitch(0.1, fb, nullptr, fb.process(1)), 0.25) << code;
    EXPECT_EQ(d->nextSwitch(0.25, fb, nullptr, fb.process(1)), 0.5) << code;
  }
}

}  // namespace
}  // namespace velda::engine
