/*
 * Turns a measurement, a set point and an integral kept in the unit's own state into a controller
 * output. For the continuous units, derivative() supplies the error to integrate and moves the
 * history on, while output() works out the same terms from that history, limits the result and
 * writes it to the target. For the sampled units, sample() measures, steps the integral and leaves
 * its result in X(1), which PID3S writes out. X(7) differs between them: an earlier output in
 * PID2, the next sampling time in the sampled units.
 */
#include "control/pid_controllers.h"

#include <algorithm>
#include <cmath>

namespace velda::engine {
namespace {

// Parameter positions.
constexpr int kInputTarget = 1, kOutputTarget = 5, kAction = 9, kMaximumOutput = 10,
              kMinimumOutput = 11, kSign = 12, kInstPosHyst = 13, kInstNegHyst = 14, kZero = 15,
              kTop = 16, kOffset = 17, kContPosHyst = 18, kContNegHyst = 19;
// Operation positions.
constexpr int kGain = 1, kIntegralTime = 2, kDerivativeTime = 3, kSetpoint = 4;

struct Pid {
  CheckedSlice P, U, Y, X;
  ControlTarget in, out;
  int32_t action;
  Pid(const ControlArrays& a, ProcessRecord pr)
      : P(a.fb.parameters, a.fb.nParameters, pr.parameter_start()),
        U(a.fb.operations, a.fb.nOperations, pr.operation_start()),
        Y(a.states, a.fb.nStates, pr.state_start()),
        X(a.fb.outputs, a.fb.nOutputs, pr.output_start()) {
    in = target_of(kInputTarget);
    out = target_of(kOutputTarget);
    action = truncated_code(P(kAction));
  }
  ControlTarget target_of(int k) const {
    return {truncated_code(P(k)), truncated_code(P(k + 1)), truncated_code(P(k + 2)),
            truncated_code(P(k + 3))};
  }
  double sign() const { return truncated_code(P(kSign)); }
  // u from the gain, the times, the integral I, the error e and the measurement's slope s.
  double law(double e, double s, double I) const {
    // With K = 2, Ti = 4, I = 8 and e = 1, action 2 gives 2 * (8 / 4 + 1) = 6.
    const double K = U(kGain), Ti = U(kIntegralTime), Td = U(kDerivativeTime);
    if (action == 1) return K * e;
    if (action == 2) return K * (I / Ti + e);
    return K * (I / Ti + e + s * Td);
  }
  // Anti-windup: an output at a limit stops the integral growing further past it.
  void hold_at_limits(double& u, double& e) const {
    // An error of the other sign passes, so the integral can unwind. With a maximum of 10, u = 12
    // and e = 0.5 become 10 and 0, while u = 12 and e = -0.5 stay.
    if (u >= P(kMaximumOutput) && e > 0.0) {
      e = 0.0;
      u = P(kMaximumOutput);
    } else if (u <= P(kMinimumOutput) && e < 0.0) {
      e = 0.0;
      u = P(kMinimumOutput);
    }
  }
};

// The terms of a continuous controller at T from its slices; the routines differ only in
// what they store afterwards.
struct Terms {
  double y = 0.0, e = 0.0, u = 0.0;
};

Terms continuous_terms(double T, const Pid& c, const ControlArrays& a, bool hysteresis) {
  Terms r;
  double y = GETVALUE(T, c.in, a);
  const bool noHistory = c.X(2) == -1.0;
  // A point stored before T is the reference. On a repeat of the same time or a step back the
  // older point serves, because the newest belongs to this time or a later one.
  const bool forward = !noHistory && c.X(2) < T;
  double p = 0.0;
  if (hysteresis) {
    y = std::max(y, c.P(kZero));
    y = std::min(y, c.P(kTop));
    if (noHistory) {
      p = c.P(kOffset);
    } else {
      p = forward ? c.X(6) : c.X(7);
      const double ref = forward ? c.X(3) : c.X(5);
      // Inside the band the measurement counts as unchanged: with ref 2.0, 0.1 below and 0.2
      // above, 2.15 becomes 2.0 and 2.3 stays.
      if (ref - c.P(kInstNegHyst) <= y && y <= ref + c.P(kInstPosHyst)) y = ref;
    }
  }
  double s = 0.0;
  if (c.action == 3 && !noHistory) {
    if (forward) {
      s = (y - c.X(3)) / (T - c.X(2));
    } else if (c.X(4) != T) {
      s = (y - c.X(5)) / (T - c.X(4));
    }
  }
  r.y = y;
  r.e = c.sign() * (c.U(kSetpoint) - y);
  r.u = c.law(r.e, s, c.Y(1));
  if (hysteresis) {
    // The bias goes in before the output band is tested, because the earlier output p includes it
    // too.
    r.u += c.P(kOffset);
    if (p - c.P(kContNegHyst) <= r.u && r.u <= p + c.P(kContPosHyst)) r.u = p;
  }
  return r;
}

void derivative(double T, const ControlArrays& a, ProcessRecord pr, double* dy, bool hysteresis) {
  const Pid c(a, pr);
  CheckedSlice DY(dy, a.fb.nStates, pr.state_start());
  if (c.action == 0 || c.in.kind == 0) {
    c.X.set(1, -1.0);
    DY.set(1, 0.0);
    return;
  }
  Terms t = continuous_terms(T, c, a, hysteresis);
  if (c.action <= 1) {
    DY.set(1, 0.0);
  } else {
    // The error becomes the derivative of Y(1), so zeroing it at a limit freezes the integral.
    c.hold_at_limits(t.u, t.e);
    DY.set(1, t.e);
  }
  // A second evaluation at the same T replaces the newest point; shifting here would give both
  // points one time and lose the older reference.
  if (c.X(2) == T) {
    c.X.set(3, t.y);
    if (hysteresis) c.X.set(6, t.u);
  } else {
    c.X.set(5, c.X(3));
    c.X.set(4, c.X(2));
    c.X.set(3, t.y);
    c.X.set(2, T);
    if (hysteresis) {
      c.X.set(7, c.X(6));
      c.X.set(6, t.u);
    }
  }
}

// Stores only X(1), not the history, so an output pass does not disturb the points that the next
// derivative() call compares with.
void output(double T, const ControlArrays& a, ProcessRecord pr, bool hysteresis) {
  const Pid c(a, pr);
  if (c.action == 0 || c.in.kind == 0 || c.out.kind == 0) return;
  double u = continuous_terms(T, c, a, hysteresis).u;
  u = std::min(u, c.P(kMaximumOutput));
  u = std::max(u, c.P(kMinimumOutput));
  c.X.set(1, u);
  SETVALUE(c.out, a, u);
}

void sample(double T, const ControlArrays& a, ProcessRecord pr, bool hysteresis) {
  const Pid c(a, pr);
  if (c.action == 0 || c.in.kind == 0) {
    c.X.set(1, -1.0);
    return;
  }
  double y = GETVALUE(T, c.in, a);
  double p = 0.0;
  if (hysteresis) {
    y = std::max(y, c.P(kZero));
    y = std::min(y, c.P(kTop));
    if (c.X(2) == 0.0) {
      p = c.P(kOffset);
    } else {
      p = c.X(6);
      if (c.X(3) - c.P(kInstNegHyst) <= y && y <= c.X(3) + c.P(kInstPosHyst)) y = c.X(3);
    }
  }
  double e = c.sign() * (c.U(kSetpoint) - y);
  double s = 0.0;
  if (c.action == 3) {
    // The first sample has no earlier measurement to take a slope from, so s stays zero.
    if (c.X(2) == 0.0) {
      c.X.set(2, 1.0);
    } else {
      s = (y - c.X(3)) / c.X(8);
    }
  }
  double u = c.law(e, s, c.Y(1));
  if (hysteresis) {
    u += c.P(kOffset);
    if (p - c.P(kContNegHyst) <= u && u <= p + c.P(kContPosHyst)) u = p;
  }
  if (c.action > 1) {
    c.hold_at_limits(u, e);
    // With an interval of 0.25, an integral of 3 and e = 0.5 give 3.125. The step follows the law,
    // so this error enters the integral part from the next sample on.
    c.Y.set(1, c.Y(1) + e * c.X(8));
  }
  if (hysteresis) {
    c.X.set(3, y);
    c.X.set(6, u);
  }
  u = std::max(u, c.P(kMinimumOutput));
  u = std::min(u, c.P(kMaximumOutput));
  c.X.set(1, u);
  if (!hysteresis) c.X.set(3, y);
}

bool slice_fits(int32_t start, int32_t count, int32_t length) {
  // Positions count from 1, so start 5 and count 19 end at 23; 64 bits keep the sum from
  // overflowing.
  return start >= 1 && int64_t{start} + count - 1 <= length;
}

}  // namespace

void PID1(double T, const ControlArrays& a, ProcessRecord pr, double* dy) {
  derivative(T, a, pr, dy, false);
}
void PID2(double T, const ControlArrays& a, ProcessRecord pr, double* dy) {
  derivative(T, a, pr, dy, true);
}
void PID1S(double T, const ControlArrays& a, ProcessRecord pr) { output(T, a, pr, false); }
void PID2S(double T, const ControlArrays& a, ProcessRecord pr) { output(T, a, pr, true); }
void PID3(double T, const ControlArrays& a, ProcessRecord pr) { sample(T, a, pr, false); }
void PID4(double T, const ControlArrays& a, ProcessRecord pr) { sample(T, a, pr, true); }

void PID3S(const ControlArrays& a, ProcessRecord pr) {
  const Pid c(a, pr);
  if (c.action == 0 || c.out.kind == 0) return;
  SETVALUE(c.out, a, c.X(1));
}

void sampled_pid_event(double T, const ControlArrays& a, ProcessRecord pr, bool withHysteresis,
                       double& tStop) {
  const Pid c(a, pr);
  if (T >= c.X(7)) {
    sample(T, a, pr, withHysteresis);
    PID3S(a, pr);
    // Stepping from the due time and not from T stops a late call from shifting the grid: due at
    // 0.5 with interval 0.25, a call at 0.6 still gives 0.75.
    c.X.set(7, c.X(7) + c.X(8));
  } else {
    PID3S(a, pr);
  }
  if (c.X(7) < tStop) tStop = c.X(7);
}

bool pid_fits(const FlowsheetBlock& fb, ProcessRecord pr, bool sampled) {
  // These tests come first because building a Pid already reads its targets and action from the
  // parameters.
  if (!slice_fits(pr.parameter_start(), kPidParameters, fb.nParameters) ||
      !slice_fits(pr.operation_start(), kPidOperations, fb.nOperations) ||
      !slice_fits(pr.state_start(), 1, fb.nStates) ||
      !slice_fits(pr.output_start(), kPidOutputs, fb.nOutputs)) {
    return false;
  }
  double* noStates = nullptr;
  const ControlArrays a{fb, noStates};
  const Pid c(a, pr);
  if (!measured_target_fits(fb, c.in) || !manipulated_target_fits(fb, c.out)) return false;
  // A sampled controller that is on needs an interval that moves its samples on, or the
  // driver would sample for ever at one time.
  if (sampled && c.action != 0 && c.in.kind != 0 && !(c.X(8) > 0.0 && std::isfinite(c.X(8)))) {
    return false;
  }
  return true;
}

}  // namespace velda::engine
