#include "method_sweep.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include <time.h>

#include "driver/driver_state.h"
#include "driver/methods.h"
#include "engine_fixture.h"
#include "integrators/step_budget.h"
#include "test_user_models.h"

namespace {

constexpr double kSlowRate = 0.5;  // per hour
const double kStart[3] = {1.0, 2.0, 3.0};

// The exact solution of the works at t.
double exact(int i, double stiffness, double t) {
  const double rate = i < 2 ? stiffness : kSlowRate;
  return kStart[i] * std::exp(-rate * t);
}

// The exact solution of state i (from 0) of a chain at rate k from (1, 0, ...,
// 0): exp(-k t) (k t)^i / i!.
double exact_chain(int i, double k, double t) {
  const double kt = k * t;
  if (kt <= 0.0) return i == 0 ? 1.0 : 0.0;
  return std::exp(-kt + i * std::log(kt) - std::lgamma(i + 1.0));
}

// This thread's processor time in seconds: what a call costs whatever else the machine
// runs at the same time.
double thread_cpu_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

std::string engine_messages() {
  int32_t length = 0;
  EngineMessages(nullptr, &length);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  length = static_cast<int32_t>(text.size());
  EngineMessages(text.data(), &length);
  text.resize(std::strlen(text.c_str()));
  return text;
}

int64_t attempts() {
  const velda::engine::StepCounts c = velda::engine::run_step_counts();
  return c.accepted + c.rejected;
}

}  // namespace

std::vector<SweepMethod> built_methods() {
  std::vector<SweepMethod> out;
  for (int32_t code = 0; code <= 35; ++code) {
    if (!velda::engine::integrator_available(code)) continue;
    const velda::engine::MethodDescriptor* d = velda::engine::find_method(code);
    out.push_back(SweepMethod{code, d->name, code == 5});
  }
  return out;
}

std::vector<HostileControls> refused_controls(double callSpan) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  SweepCase base{5.0, 1e-4, 1e-9, false, callSpan, 1};
  base.refused = true;
  std::vector<HostileControls> out;
  const auto add = [&](const char* name, auto change) {
    SweepCase c = base;
    change(c);
    out.push_back({name, c});
  };
  add("stop before start", [](SweepCase& c) { c.backwards = true; });
  add("stop before start at 1e12", [](SweepCase& c) {
    c.backwards = true;
    c.stiffness = 1e12;
  });
  add("negative rtol", [](SweepCase& c) { c.rtol = -1e-3; });
  add("negative atol", [](SweepCase& c) { c.atol = -1e-6; });
  add("both negative", [](SweepCase& c) {
    c.rtol = -1e-3;
    c.atol = -1e-6;
  });
  add("rtol NaN", [nan](SweepCase& c) { c.rtol = nan; });
  add("atol infinite", [inf](SweepCase& c) { c.atol = inf; });
  add("smallest step NaN", [nan](SweepCase& c) {
    c.stepLimits = true;
    c.minStep = nan;
  });
  add("largest step infinite", [inf](SweepCase& c) {
    c.stepLimits = true;
    c.maxStep = inf;
  });
  add("smallest above largest", [](SweepCase& c) {
    c.stepLimits = true;
    c.minStep = 0.1;
    c.maxStep = 0.01;
  });
  return out;
}

std::vector<HostileControls> unusable_rates(double callSpan) {
  std::vector<HostileControls> out;
  for (const auto& [kind, what] :
       {std::pair{0.0, "rate NaN"}, std::pair{1.0, "rate +inf"}, std::pair{-1.0, "rate -inf"}}) {
    for (bool midRun : {false, true}) {
      SweepCase c{5.0, 1e-4, 1e-9, false, callSpan, 2};
      c.unusableRate = true;
      c.unusableKind = kind;
      // From before the start, or from the middle of the second call.
      c.unusableFrom = midRun ? 1.5 * callSpan : -1.0;
      out.push_back({std::string(what) + (midRun ? " mid-run" : " at the start"), c});
    }
  }
  return out;
}

std::string describe(const SweepMethod& m, const SweepCase& c) {
  char text[160];
  std::snprintf(text, sizeof text, "%s k=%g rtol=%g atol=%g %s", m.name.c_str(), c.stiffness,
                c.rtol, c.atol, c.stepLimits ? "limits" : "defaults");
  return text;
}

SweepOutcome run_sweep_case(const SweepMethod& m, const SweepCase& c) {
  const auto began = std::chrono::steady_clock::now();
  EngineCase w;
  w.method() = m.code;
  const int32_t chain = c.chainStates;
  if (chain > 0) {
    std::vector<double> y0(static_cast<size_t>(chain), 0.0);
    y0[0] = 1.0;
    w.add_user_unit(12, chain, {c.stiffness}, {}, y0);
  } else if (c.unusableRate) {
    w.add_user_unit(20, 2, {c.stiffness, c.unusableFrom, c.unusableKind}, {},
                    {kStart[0], kStart[1]});
  } else {
    w.add_user_unit(1, 2, {c.stiffness}, {}, {kStart[0], kStart[1]});
  }
  w.add_user_unit(1, 1, {kSlowRate}, {}, {kStart[2]});
  w.rc(1) = c.rtol;
  w.rc(2) = c.atol;
  if (c.stepLimits) {
    w.rc(4) = c.minStep;  // smallest step
    w.rc(5) = c.maxStep;  // largest step
  }
  // A fixed-step method steps at the largest step: one that is stable at the stiffness.
  if (m.fixedStep) w.rc(5) = std::min(c.stepLimits ? c.maxStep : 0.01, 1.0 / c.stiffness);
  // Controls to be refused reach the engine as they are.
  if (c.refused && c.stepLimits) w.rc(5) = c.maxStep;

  SweepOutcome out;
  bool unusableMet = false;
  velda::engine::reset_busiest_budget();
  out.allowed = 0.0;
  out.succeeded = true;
  const std::vector<double> start = w.states;
  for (int call = 1; call <= c.calls; ++call) {
    w.tEnd = c.backwards ? w.tStart - c.callSpan : w.tStart + c.callSpan;
    const int64_t before = call == 1 ? 0 : attempts();
    const int64_t jacobiansBefore = call == 1 ? 0 : velda::engine::run_step_counts().jacobians;
    test_user_log()->derivativeTimes.clear();  // every evaluation is logged
    const auto callBegan = std::chrono::steady_clock::now();
    const double cpuBegan = thread_cpu_seconds();
    w.call();
    out.longestCallCpu = std::max(out.longestCallCpu, thread_cpu_seconds() - cpuBegan);
    out.longestCall = std::max(
        out.longestCall,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - callBegan).count());
    // Each evaluation of the works evaluates both its units.
    out.largestCallEvaluations =
        std::max(out.largestCallEvaluations,
                 static_cast<int64_t>(test_user_log()->derivativeTimes.size() / 2));
    test_user_log()->derivativeTimes.clear();
    out.status = w.status();
    // A refused call took no step: what the last run counted is not its own.
    if (!c.refused && out.status != 3)
      out.largestCallAttempts = std::max(out.largestCallAttempts, attempts() - before);
    if (!c.refused && out.status != 3) {
      out.largestCallJacobians = std::max(
          out.largestCallJacobians, velda::engine::run_step_counts().jacobians - jacobiansBefore);
    }
    if (!c.refused && out.status != 3) {
      const velda::engine::BudgetUse& b = velda::engine::busiest_budget();
      if (b.used >= out.callWork) {
        out.callWork = b.used;
        out.callBudget = b.limit;
        out.lastSpend = b.largestSpend;
      }
    }
    if (out.status != 2 && out.status != -2) {
      out.succeeded = false;
      // A call that meets a rate no method can use fails; one before it has no reason to.
      if (c.unusableRate) unusableMet = w.tEnd > c.unusableFrom;
      break;
    }
  }
  out.messages = engine_messages();
  StopCause(&out.stopCause);
  if (c.refused) {
    // Refused at once: status 3, the time and the states as they were given.
    out.falseAnswer = out.status != 3 || w.tStart != 0.0 || w.states != start;
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return out;
  }
  if (c.unusableRate) {
    // Only a failure (4 or 5) of the call that met the rate is a true answer.
    out.falseAnswer = !unusableMet || (out.status != 4 && out.status != 5);
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return out;
  }
  if (out.succeeded && chain > 0) {
    // The chain's states against a start of 1, the slow unit's against its own.
    for (int i = 0; i < chain; ++i) {
      const double e = std::fabs(w.states[i] - exact_chain(i, c.stiffness, w.tStart));
      out.error = std::isnan(e) ? e : std::max(out.error, e);
    }
    const double e = std::fabs(w.states[chain] - exact(2, c.stiffness, w.tStart)) / kStart[2];
    out.error = std::isnan(e) ? e : std::max(out.error, e);
  } else if (out.succeeded) {
    for (int i = 0; i < 3; ++i) {
      const double e = std::fabs(w.states[i] - exact(i, c.stiffness, w.tStart)) / kStart[i];
      out.error = std::isnan(e) ? e : std::max(out.error, e);
    }
  }
  // Near the solution: within a generous multiple of the tolerances (a global error
  // gathers the local ones of many steps), and never a relative miss of 1 % or more
  // where the tolerance asked for less.
  const double rtol = m.ownRtol > 0.0 ? m.ownRtol : c.rtol;
  const double atol = m.ownRtol > 0.0 ? m.ownAtol : c.atol;
  out.allowed = std::min(1000.0 * rtol + 1000.0 * atol + 1e-9, 0.01 + 10.0 * rtol);
  const bool outcome = out.succeeded || out.status == 3 || out.status == 4 || out.status == 5;
  out.falseAnswer = !outcome || (out.succeeded && !m.fixedStep && !(out.error <= out.allowed));
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return out;
}

SweepOutcome run_van_der_pol(const SweepMethod& m, double callSpan, int64_t* evaluations) {
  // y(2), on which two independent integrations agree to 1e-12.
  const double ref[2] = {1.706167437542, -0.892810016552};
  constexpr double kTol = 1e-7, kEnd = 2.0;
  EngineCase w;
  w.method() = m.code;
  w.add_user_unit(10, 2, {1e-6}, {}, {2.0, -0.66});
  w.rc(1) = kTol;
  w.rc(2) = kTol;
  // The jumps of the oscillator take steps far below the run's default smallest
  // step of a millisecond.
  w.rc(4) = 1e-12;
  SweepOutcome out;
  out.succeeded = true;
  // A global error of some times the tolerance: the local errors of a million
  // steps and the oscillator's fast jumps, which magnify a small shift in time.
  out.allowed = 100.0 * kTol;
  const auto calls = static_cast<int>(std::lround(kEnd / callSpan));
  for (int call = 1; call <= calls; ++call) {
    w.tEnd = kEnd * call / calls;
    test_user_log()->derivativeTimes.clear();
    const double cpuBegan = thread_cpu_seconds();
    w.call();
    out.longestCallCpu = std::max(out.longestCallCpu, thread_cpu_seconds() - cpuBegan);
    if (evaluations) {
      *evaluations = std::max<int64_t>(
          *evaluations, static_cast<int64_t>(test_user_log()->derivativeTimes.size()));
    }
    test_user_log()->derivativeTimes.clear();
    out.status = w.status();
    if (out.status != 2 && out.status != -2) {
      out.succeeded = false;
      break;
    }
  }
  out.messages = engine_messages();
  if (out.succeeded) {
    for (int i = 0; i < 2; ++i)
      out.error = std::max(out.error, std::fabs(w.states[i] - ref[i]) / std::fabs(ref[i]));
  }
  out.falseAnswer = !(out.succeeded && out.error <= out.allowed);
  return out;
}
