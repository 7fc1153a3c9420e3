// Instrument sensors through K5404: the probes' lag and noise, the sampled delay's
// schedule and dead time, noise that depends on the run's seed but not on the method,
// and the start checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

// Output slots of the delay (1-based within its slice).
constexpr int kRaw = 1, kClock = 2, kNext = 3, kReleasedTime = 4, kReading = 5, kHeldTime = 6,
              kHeldValue = 7;

constexpr double kFeedFlow = 10.0;

// Stream 1 fed at a constant 10 m3/h: the measured quantity of most cases.
void add_feed(EngineCase& w) {
  w.add_streams(1);
  w.add_feed(1, 1, kFeedFlow, kFeedFlow);
}

// A probe (1901 or 1903) on the flow of stream 1; the noise settings follow the lag.
int32_t add_probe(EngineCase& w, int32_t code, double gain, double tau,
                  std::vector<double> noise = {}, double y0 = 0.0) {
  std::vector<double> u = {gain, tau};
  if (code == 1903) {
    noise.resize(4, 0.0);
    u.insert(u.end(), noise.begin(), noise.end());
  }
  return w.add_unit(code, {}, {}, {1, 1, 0, 1}, u, {y0},
                    code == 1903 ? std::vector<double>(7, 0.0) : std::vector<double>{});
}

// A delay on the target `target` (kind, number, stage, code).
int32_t add_delay(EngineCase& w, std::vector<double> target, double dead, double interval,
                  std::vector<double> noise = {}) {
  noise.resize(4, 0.0);
  std::vector<double> u = {dead, interval};
  u.insert(u.end(), noise.begin(), noise.end());
  return w.add_unit(1904, {}, {}, target, u, {}, std::vector<double>(7, 0.0));
}

void prepare(EngineCase& w, int32_t method = 34) {
  w.default_order();
  w.method() = method;
  w.rc(1) = 1e-10;
  w.rc(2) = 1e-10;
}

// Calls of `step` hours from the current start to `until`, continuing the run.
void run_to(EngineCase& w, double until, double step) {
  while (w.tStart < until - 1e-12) {
    w.tEnd = std::min(until, w.tStart + step);
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2)
        << std::setprecision(17) << w.tStart << " " << w.tEnd << " " << until;
    w.status() = 2;
    w.tStart = w.tEnd;
  }
}

// Gain 2 and time constant 0.5 h on a constant 10: the reading approaches 20 as
// 20 (1 - e^(-2t)).
TEST(SensorFlowsheet, ProbeLagsTheMeasuredValue) {
  for (const int32_t code : {1901, 1903}) {
    for (double tEnd : {0.5, 2.0}) {
      EngineCase w;
      add_feed(w);
      add_probe(w, code, 2.0, 0.5);
      prepare(w);
      w.tEnd = tEnd;
      w.call();
      ASSERT_EQ(w.status(), -2);
      const double y = 20.0 * (1.0 - std::exp(-2.0 * tEnd));
      EXPECT_NEAR(w.states[0], y, 1e-7) << code << " " << tEnd;
      // Without noise the noisy probe's reading is its state.
      if (code == 1903) {
        EXPECT_DOUBLE_EQ(w.outputs[0], w.states[0]);
      }
    }
  }
}

// Switched off (kind 0): the probes hold their readings and the delay touches nothing.
TEST(SensorFlowsheet, SwitchedOffSensorsHoldEverything) {
  EngineCase w;
  add_feed(w);
  w.add_unit(1901, {}, {}, {0, 1, 0, 1}, {2.0, 0.5}, {3.0}, {});
  w.add_unit(1903, {}, {}, {0, 1, 0, 1}, {2.0, 0.0, 1, 1, 1, 1}, {4.0}, {-1.0});
  const std::vector<double> slots = {5, 6, 7, 8, 9, 10, 11};
  w.add_unit(1904, {}, {}, {0, 1, 0, 1}, {0.25, 1, 0, 0, 0, 0}, {}, slots);
  prepare(w);
  w.tEnd = 3.0;
  w.call();
  ASSERT_EQ(w.status(), -2);
  EXPECT_EQ(w.states[0], 3.0);
  EXPECT_EQ(w.states[1], 4.0);
  EXPECT_EQ(w.outputs[0], -1.0);
  EXPECT_EQ(std::vector<double>(w.outputs.begin() + 1, w.outputs.end()), slots);
}

// Noise with no spread adds its means: AbsMean 1 and RelMean 0.1 give 1 + 1.1 Y.
TEST(SensorFlowsheet, NoisyProbeAddsTheMeansOfItsNoise) {
  EngineCase w;
  add_feed(w);
  add_probe(w, 1903, 1.0, 0.5, {1.0, 0.0, 0.1, 0.0});
  prepare(w);
  w.call();
  ASSERT_EQ(w.status(), -2);
  EXPECT_NEAR(w.outputs[0], 1.0 + 1.1 * w.states[0], 1e-12);
}

// Delay 0.25 h, a sample every hour, measuring the time itself: the sample of t = 1 is
// held until 1.25; the reading until then is the sample of t = 0, released at once.
TEST(SensorFlowsheet, DelayReleasesEachSampleAfterItsDeadTime) {
  struct Expect {
    double tEnd, reading, releasedTime, heldTime, next, clock;
  };
  for (const Expect& e :
       {Expect{0.5, 0.0, 0.0, 0.0, 1.0, 1.0}, Expect{1.2, 0.0, 0.0, 1.0, 2.0, 1.25},
        Expect{1.3, 1.0, 1.0, 1.0, 2.0, 2.0}, Expect{2.5, 2.0, 2.0, 2.0, 3.0, 3.0}}) {
    EngineCase w;
    add_feed(w);
    add_delay(w, {3, 0, 0, 0}, 0.25, 1.0);
    prepare(w);
    w.tEnd = e.tEnd;
    w.call();
    ASSERT_EQ(w.status(), -2) << e.tEnd;
    const auto X = [&](int k) { return w.outputs[k - 1]; };
    EXPECT_EQ(X(kReading), e.reading) << e.tEnd;
    EXPECT_EQ(X(kReleasedTime), e.releasedTime) << e.tEnd;
    EXPECT_EQ(X(kHeldTime), e.heldTime) << e.tEnd;
    EXPECT_EQ(X(kHeldValue), e.heldTime) << e.tEnd;
    EXPECT_EQ(X(kRaw), e.heldTime) << e.tEnd;
    EXPECT_EQ(X(kNext), e.next) << e.tEnd;
    EXPECT_EQ(X(kClock), e.clock) << e.tEnd;
  }
}

// The same schedule over calls of 0.1 h: a sample or release due at a call's end is
// taken at the start of the next call, from the same time.
TEST(SensorFlowsheet, DelayKeepsItsScheduleAcrossCalls) {
  EngineCase w;
  add_feed(w);
  add_delay(w, {3, 0, 0, 0}, 0.25, 1.0);
  prepare(w);
  w.status() = -1;
  w.tEnd = 0.1;
  w.call();
  ASSERT_EQ(w.status(), -2);
  w.status() = 2;
  w.tStart = 0.1;
  std::vector<double> readings;
  for (int k = 2; k <= 30; ++k) {
    run_to(w, 0.1 * k, 0.1);
    readings.push_back(w.outputs[kReading - 1]);
  }
  // After the call ending at 1.3 (index 11), the sample of 1 h is out; after 2.3, that of 2 h.
  for (size_t i = 0; i < readings.size(); ++i) {
    const double t = 0.1 * static_cast<double>(i + 2);
    const double expected = t > 2.25 + 1e-9 ? 2.0 : t > 1.25 + 1e-9 ? 1.0 : 0.0;
    EXPECT_NEAR(readings[i], expected, 1e-9) << t;
  }
}

// A dead time of 0 passes every sample through at once and sets no stop but the
// samples; a dead time longer than the interval lets each sample replace the held one
// before it is out, so the reading keeps the first sample.
TEST(SensorFlowsheet, DelayOfZeroAndDelayLongerThanTheInterval) {
  EngineCase w;
  add_feed(w);
  add_delay(w, {3, 0, 0, 0}, 0.0, 0.5);
  add_delay(w, {3, 0, 0, 0}, 1.5, 1.0);
  prepare(w);
  w.tEnd = 3.2;
  w.call();
  ASSERT_EQ(w.status(), -2);
  EXPECT_EQ(w.outputs[kReading - 1], 3.0);
  EXPECT_EQ(w.outputs[kReleasedTime - 1], 3.0);
  EXPECT_EQ(w.outputs[kClock - 1], 3.5);
  EXPECT_EQ(w.outputs[7 + kReading - 1], 0.0);
  EXPECT_EQ(w.outputs[7 + kHeldTime - 1], 3.0);
  EXPECT_EQ(w.outputs[7 + kClock - 1], 4.0);
}

// A run that starts at 5 h with every slot 0: the first sample is taken and released at
// once, and the next is due one interval later, never at a time already past.
TEST(SensorFlowsheet, DelayStartsItsGridAtTheRunsFirstSample) {
  EngineCase w;
  add_feed(w);
  add_delay(w, {3, 0, 0, 0}, 0.25, 1.0);
  prepare(w);
  w.tStart = 5.0;
  w.tEnd = 5.5;
  w.call();
  ASSERT_EQ(w.status(), -2);
  EXPECT_EQ(w.outputs[kReading - 1], 5.0);
  EXPECT_EQ(w.outputs[kReleasedTime - 1], 5.0);
  EXPECT_EQ(w.outputs[kNext - 1], 6.0);
  EXPECT_EQ(w.outputs[kClock - 1], 6.0);
}

// A delay sampling a probe's lagged reading, without noise: the closed form at each sample.
TEST(SensorFlowsheet, DelaySamplesAnotherSensor) {
  EngineCase w;
  add_feed(w);
  add_probe(w, 1901, 2.0, 0.5);
  add_delay(w, {2, 1, 0, 1}, 0.25, 1.0);
  prepare(w);
  w.tEnd = 2.5;
  w.call();
  ASSERT_EQ(w.status(), -2);
  EXPECT_NEAR(w.outputs[kReading - 1], 20.0 * (1.0 - std::exp(-4.0)), 1e-7);
}

// A proportional controller running a storm tank's return pump from the tank's volume
// as a delay reports it, sampled every 0.25 h: Qr = 2 (reading - 50), V' = -Qr. Without
// dead time the volume halves its distance to 50 at each sample (100, 75, 62.5, 56.25,
// 53.125); with a dead time of one interval the controller acts on the sample before
// (100, 75, 50, 37.5, 37.5).
TEST(SensorFlowsheet, ControllerActsOnTheDelayedReading) {
  const std::vector<double> storm = {1.0, 0.25, 0.6, 0.5, 0.4,    1.0,   2.0, 3.0, 0.5,
                                     0.5, 0.5,  0.2, 0.5, 1000.0, 200.0, 0.0, 0.0, 0.0};
  struct Case {
    double dead;
    std::vector<double> volumes;
  };
  for (const Case& c :
       {Case{0.0, {100, 75, 62.5, 56.25, 53.125}}, Case{0.25, {100, 75, 50, 37.5, 37.5}}}) {
    EngineCase w;
    w.add_streams(3);
    w.add_feed(1, 1, 0.0, 0.0);
    std::vector<double> pid(19, 0.0);
    const double targets[8] = {2, 2, 0, 1,
                               2, 3, 0, 1};  // the delay's reading; the tank's return rate
    const double rest[11] = {1, 1e6, 0.0, -1.0, 0, 0, -1e9, 1e9, 0, 0, 0};
    std::copy(targets, targets + 8, pid.begin());
    std::copy(rest, rest + 11, pid.begin() + 8);
    w.add_unit(1001, {}, {}, pid, {2.0, 1.0, 0.0, 50.0, 0, 0, 0, 0}, {0.0},
               {0, -1.0, 0, 0, 0, 0, 0, 0});
    add_delay(w, {2, 3, 0, 1}, c.dead, 0.25);
    std::vector<double> tank(17, 0.0);
    tank[11] = 100.0, tank[15] = 12.0;
    w.add_unit(101, {1}, {2, 3}, storm, {300.0, 0.0}, tank, {});
    prepare(w);
    for (size_t k = 1; k < c.volumes.size(); ++k) {
      w.tStart = 0.25 * static_cast<double>(k - 1);
      w.tEnd = 0.25 * static_cast<double>(k);
      w.call();
      ASSERT_EQ(std::abs(w.status()), 2);
      w.status() = 2;
      EXPECT_NEAR(w.states[1 + 11], c.volumes[k], 1e-7) << c.dead << " " << w.tEnd;
    }
  }
}

// The works of the noise cases: a noisy probe and a delay sampling it, both with
// absolute and relative noise.
EngineCase noisy_works(int32_t method, int32_t seed) {
  EngineCase w;
  add_feed(w);
  add_probe(w, 1903, 2.0, 0.5, {0.5, 1.0, 0.0, 0.05});
  add_delay(w, {2, 1, 0, 1}, 0.25, 0.5, {0.0, 2.0, 0.01, 0.02});
  prepare(w, method);
  w.integerControl[VELDA_IC_NOISE_SEED - 1] = seed;
  return w;
}

// Readings at the end of each of eight calls of 0.5 h: the probe's (slot 1) and the
// delay's (slot 7 + 5).
std::vector<double> noisy_readings(int32_t method, int32_t seed) {
  EngineCase w = noisy_works(method, seed);
  w.tEnd = 0.5;
  w.call();
  EXPECT_EQ(w.status(), -2);
  std::vector<double> r = {w.outputs[0], w.outputs[7 + kReading - 1]};
  w.status() = 2;
  w.tStart = 0.5;
  for (int k = 2; k <= 8; ++k) {
    run_to(w, 0.5 * k, 0.5);
    r.push_back(w.outputs[0]);
    r.push_back(w.outputs[7 + kReading - 1]);
  }
  return r;
}

// Noise is drawn once per sample, from the run's seed: two runs with one seed agree
// exactly, another seed gives other readings, and a method that evaluates the works
// far more or less often gives the same readings to the accuracy of the integration.
TEST(SensorFlowsheet, NoiseDependsOnTheSeedNotOnTheMethod) {
  const std::vector<double> a = noisy_readings(34, 7);
  EXPECT_EQ(noisy_readings(34, 7), a);
  const std::vector<double> b = noisy_readings(34, 8);
  int differing = 0;
  for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i] ? 1 : 0;
  EXPECT_GT(differing, static_cast<int>(a.size()) / 2);
  for (const int32_t method : {2, 9}) {
    const std::vector<double> c = noisy_readings(method, 7);
    ASSERT_EQ(c.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(c[i], a[i], 1e-5) << method << " " << i;
  }
}

// Over many samples the delay's noise has the mean and spread it was given.
TEST(SensorFlowsheet, DelayNoiseHasItsMeanAndSpread) {
  EngineCase w;
  add_feed(w);
  add_delay(w, {1, 1, 0, 1}, 0.0, 0.01, {1.5, 2.0, 0.0, 0.0});
  prepare(w);
  w.integerControl[VELDA_IC_NOISE_SEED - 1] = 11;
  w.status() = -1;
  double sum = 0.0, sum2 = 0.0;
  int n = 0;
  for (int k = 0; k < 4000; ++k) {
    w.tStart = 0.01 * k;
    w.tEnd = 0.01 * (k + 1);
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2) << k;
    w.status() = 2;
    const double e = w.outputs[kReading - 1] - kFeedFlow;
    sum += e;
    sum2 += e * e;
    ++n;
  }
  const double mean = sum / n;
  const double sd = std::sqrt((sum2 - n * mean * mean) / (n - 1));
  EXPECT_NEAR(mean, 1.5, 0.1);  // 3 standard errors of 2 / sqrt(4000)
  EXPECT_NEAR(sd, 2.0, 0.1);
}

// A start call of a works with a screen (unit 1, which has no control routine) and the
// given sensor as unit 2.
int32_t start_status(int32_t code, std::vector<double> p, std::vector<double> u,
                     std::vector<double> y, std::vector<double> o) {
  EngineCase w;
  add_feed(w);
  w.add_streams(1);
  w.add_unit(4901, {1}, {2}, {0.006, 0, 0, 0}, {}, {}, {0.0});
  w.add_unit(code, {}, {}, p, u, y, o);
  prepare(w);
  w.call();
  return w.status();
}

TEST(SensorStartChecks, BadSetUpsAreRefused) {
  struct Case {
    std::string what;
    int32_t code;
    std::vector<double> p, u, y, o;
  };
  const std::vector<double> on = {1, 1, 0, 1}, o7(7, 0.0);
  const std::vector<double> u6 = {0.25, 1.0, 0, 0, 0, 0};
  const double nan = std::nan("");
  for (const Case& c : std::vector<Case>{
           {"probe: time constant 0", 1901, on, {1, 0}, {0}, {}},
           {"probe: time constant not a number", 1901, on, {1, nan}, {0}, {}},
           {"probe: no state", 1901, on, {1, 1}, {}, {}},
           {"probe: three parameters", 1901, {1, 1, 0}, {1, 1}, {0}, {}},
           {"probe: one operation value", 1901, on, {1}, {0}, {}},
           {"probe: stream beyond the table", 1901, {1, 3, 0, 1}, {1, 1}, {0}, {}},
           {"probe: stream code beyond the table", 1901, {1, 1, 0, 29}, {1, 1}, {0}, {}},
           {"probe: unit beyond the table", 1901, {2, 3, 0, 1}, {1, 1}, {0}, {}},
           {"probe: unknown kind", 1901, {5, 1, 0, 1}, {1, 1}, {0}, {}},
           {"noisy probe: no output slot", 1903, on, {1, 1, 0, 0, 0, 0}, {0}, {}},
           {"noisy probe: four operation values", 1903, on, {1, 1, 0, 0}, {0}, o7},
           {"noisy probe: spread not a number", 1903, on, {1, 1, 0, nan, 0, 0}, {0}, o7},
           {"delay: interval 0", 1904, on, {0.25, 0, 0, 0, 0, 0}, {}, o7},
           {"delay: negative interval", 1904, on, {0.25, -1, 0, 0, 0, 0}, {}, o7},
           {"delay: interval below the smallest step", 1904, on, {0.25, 1e-7, 0, 0, 0, 0}, {}, o7},
           {"delay: negative dead time", 1904, on, {-0.25, 1, 0, 0, 0, 0}, {}, o7},
           {"delay: infinite dead time", 1904, on, {INFINITY, 1, 0, 0, 0, 0}, {}, o7},
           {"delay: six output slots", 1904, on, u6, {}, std::vector<double>(6, 0.0)},
           {"delay: measures a unit code it does not serve", 1904, {2, 1, 0, 1}, u6, {}, o7},
       }) {
    EXPECT_EQ(start_status(c.code, c.p, c.u, c.y, c.o), 3) << c.what;
  }
  // The same works with sound sensors run; switched off, the lag and schedule are not read.
  EXPECT_EQ(start_status(1901, on, {1, 1}, {0}, {}), -2);
  EXPECT_EQ(start_status(1903, on, {1, 1, 0, 0, 0, 0}, {0}, o7), -2);
  EXPECT_EQ(start_status(1904, on, u6, {}, o7), -2);
  EXPECT_EQ(start_status(1904, {2, 2, 0, 1}, u6, {}, o7), -2);  // the sensor itself
  EXPECT_EQ(start_status(1901, {0, 0, 0, 0}, {0, 0}, {0}, {}), -2);
  EXPECT_EQ(start_status(1904, {0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {}, o7), -2);
}

}  // namespace
