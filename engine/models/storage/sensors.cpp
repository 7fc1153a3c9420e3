#include "models/storage/sensors.h"

#include <cmath>

#include "models/asm/slice_checks.h"

namespace velda::engine {
namespace {

constexpr int kSensorParameters = VELDA_SENSOR_PARAMETERS;
constexpr int kSensorOutputs = VELDA_SENSOR_OUTPUTS;

// Operation slots: the lag of the probes, the schedule of the delay, and the noise.
constexpr int kGain = 1, kTimeConstant = 2;
constexpr int kDeadTime = 1, kSamplingInterval = 2;
constexpr int kAbsMean = 3, kAbsStdDev = 4, kRelMean = 5, kRelStdDev = 6;

// A sample or release due within this time (h) after a stop is taken at that stop: call
// times that reach a sample time only to rounding would otherwise leave a segment of a
// few units in the last place, on which integrators make no progress. A dead time
// within it releases each sample at once.
constexpr double kDueWithin = 1e-6;

struct Sensor {
  CheckedSlice Y, X, P, O;
  ControlTarget target;
  Sensor(const ControlArrays& a, ProcessRecord pr) {
    const FlowsheetBlock& fb = a.fb;
    Y = CheckedSlice(a.states, fb.nStates, pr.state_start());
    X = CheckedSlice(fb.outputs, fb.nOutputs, pr.output_start());
    P = CheckedSlice(fb.parameters, fb.nParameters, pr.parameter_start());
    O = CheckedSlice(fb.operations, fb.nOperations, pr.operation_start());
    const double p[4] = {P(1), P(2), P(3), P(4)};
    target = target_from(p);
  }
  bool on() const { return target.kind != 0; }
  // v plus an absolute and a relative error, from two standard deviates.
  double noisy(double v, const double z[2]) const {
    return v + (O(kAbsMean) + O(kAbsStdDev) * z[0]) + (v * O(kRelMean) + v * O(kRelStdDev) * z[1]);
  }
};

// splitmix64: a small generator whose whole state is one word, so that every sensor of
// a run can keep its own.
uint64_t next_word(uint64_t& s) {
  uint64_t z = (s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Uniform on [0, 1) with single-precision resolution.
double uniform(uint64_t& s) { return static_cast<double>(next_word(s) >> 40) * 0x1p-24; }

void draw_pair(SensorNoiseRecord& n, uint32_t seed, int32_t unit) {
  n.deviates[0] = sensor_deviate(n, seed, unit);
  n.deviates[1] = sensor_deviate(n, seed, unit);
}

// The run's smallest step, as the start call will default it.
double smallest_step(const FlowsheetBlock& fb) {
  const double hmin = fb.realControl ? fb.realControl[VELDA_RC_MIN_STEP - 1] : 0.0;
  return hmin > 0.0 && std::isfinite(hmin) ? hmin : 1.0 / 3600000.0;
}

bool due(double at, double T) { return at <= T + kDueWithin; }

// The next time on the grid first + k Δ that is not yet due at T; Δ not positive: T.
double next_on_grid(double first, double step, double T) {
  if (!(step > 0.0) || !std::isfinite(step)) return T;
  double next = first + step;
  if (due(next, T)) {
    next = first + step * (std::floor((T + kDueWithin - first) / step) + 1.0);
    if (due(next, T)) next += step;
    // An interval lost in the rounding of T: the next stop samples again.
    if (due(next, T)) next = T + kDueWithin + step;
  }
  return next;
}

}  // namespace

double sensor_deviate(SensorNoiseRecord& n, uint32_t seed, int32_t unit) {
  if (!n.seeded) {
    n.state = (uint64_t{seed} << 32) ^ static_cast<uint32_t>(unit);
    next_word(n.state);  // one step away from seeds that differ in few bits
    n.seeded = true;
    n.hasSpare = false;
  }
  if (n.hasSpare) {
    n.hasSpare = false;
    return n.spare;
  }
  double u = 0.0, w = 0.0, r = 0.0;
  do {
    u = 2.0 * uniform(n.state) - 1.0;
    w = 2.0 * uniform(n.state) - 1.0;
    r = u * u + w * w;
  } while (r >= 1.0 || r == 0.0);
  const double fac = std::sqrt(-2.0 * std::log(r) / r);
  n.spare = u * fac;
  n.hasSpare = true;
  return w * fac;
}

void PROBE0(double t, const ControlArrays& a, ProcessRecord pr, double* dy) {
  const Sensor s(a, pr);
  CheckedSlice DY(dy, a.fb.nStates, pr.state_start());
  const double tau = s.O(kTimeConstant);
  if (!s.on() || !(tau > 0.0)) {
    DY.set(1, 0.0);
    return;
  }
  const double x = GETVALUE(t, s.target, a);
  DY.set(1, (s.O(kGain) * x - s.Y(1)) / tau);
}

void PROBE1S(const ControlArrays& a, ProcessRecord pr, const SensorNoiseRecord& n) {
  const Sensor s(a, pr);
  if (!s.on()) return;
  s.X.set(1, s.noisy(s.Y(1), n.deviates));
}

void probe_noise_event(const ControlArrays& a, ProcessRecord pr, SensorNoiseRecord& n,
                       uint32_t seed, int32_t unit) {
  const Sensor s(a, pr);
  if (!s.on()) return;
  draw_pair(n, seed, unit);
  PROBE1S(a, pr, n);
}

void DELAY(double T, const ControlArrays& a, ProcessRecord pr, SensorNoiseRecord& n, uint32_t seed,
           int32_t unit, double& tStop) {
  const Sensor s(a, pr);
  if (!s.on()) return;  // a switched-off delay changes nothing, not even its clock
  const CheckedSlice& X = s.X;
  const double D = s.O(kDeadTime);
  const double step = s.O(kSamplingInterval);
  const bool first = !n.delayStarted;

  // Release before sampling: a sample taken at this stop waits for a later one.
  if (!first && due(X(kDelayHeldTime) + D, T)) {
    X.set(kDelayReleasedTime, X(kDelayHeldTime));
    X.set(kDelayReleasedValue, X(kDelayHeldValue));
  }
  if (first || due(X(kDelayNextSample), T)) {
    const double v = GETVALUE(T, s.target, a);
    draw_pair(n, seed, unit);
    const double reading = s.noisy(v, n.deviates);
    X.set(kDelayRawSample, v);
    if (first || !(D > kDueWithin)) {
      X.set(kDelayReleasedTime, T);
      X.set(kDelayReleasedValue, reading);
    }
    X.set(kDelayHeldTime, T);
    X.set(kDelayHeldValue, reading);
    X.set(kDelayNextSample, next_on_grid(first ? T : X(kDelayNextSample), step, T));
    n.delayStarted = true;
  }

  // The next event: the next sample, or the release of the held one if sooner. Both lie
  // after T, so no segment of the driver is empty or runs backwards; one that falls just
  // short of the segment's end waits for that end, where it is due.
  double clock = X(kDelayNextSample);
  const bool pending = D > kDueWithin && X(kDelayHeldTime) > X(kDelayReleasedTime);
  if (pending && X(kDelayHeldTime) + D < clock) clock = X(kDelayHeldTime) + D;
  X.set(kDelayEventClock, clock);
  if (clock > T && clock < tStop - kDueWithin) tStop = clock;
}

bool sensor_fits(const FlowsheetBlock& fb, ProcessRecord pr, int model) {
  using namespace checks;
  const int operations = model == 1 ? 2 : VELDA_SENSOR_OPERATIONS;
  if (!parameters_fit(fb, pr, kSensorParameters) || !operations_fit(fb, pr, operations))
    return false;
  if (model != 4 && !states_fit(fb, pr, 1)) return false;
  if (model == 3 && !outputs_fit(fb, pr, 1)) return false;
  if (model == 4 && !outputs_fit(fb, pr, kSensorOutputs)) return false;
  const double* p = parameter_slice(fb, pr);
  const ControlTarget target = target_from(p);
  if (!measured_target_fits(fb, target)) return false;
  if (target.kind == 0) return true;
  const auto O = one_based(static_cast<const double*>(operation_slice(fb, pr)));
  for (int k = 1; k <= operations; ++k) {
    if (!std::isfinite(O(k))) return false;
  }
  // A sampling interval below the run's smallest step would only make segments that
  // no integrator can take.
  if (model == 4) return O(kDeadTime) >= 0.0 && O(kSamplingInterval) >= smallest_step(fb);
  return O(kTimeConstant) > 0.0;
}

}  // namespace velda::engine
