// libFuzzer target of the engine call K5404. Each input is decoded into a session (see
// k5404_call.h): a start call, up to three continuing calls with edits of the arrays
// between them, and the release call. The arrays always have the sizes declared to the
// engine, so a fault found lies in the engine, never in the harness.
//
// Besides crashes, hangs (libFuzzer's -timeout) and sanitizer reports, the harness
// checks what every call must answer, and aborts when it does not:
//   - the status word is one of 2, -2, 3, 4, 5 (or the method came back as -1);
//   - a success on an interval of positive length hands back the stop time itself;
//   - the time handed back is a number whenever the times given were;
//   - a success from arrays and controls that were all numbers leaves no state, output
//     or stream that is not a number.
//
// Intervals are bounded so that an honest run takes milliseconds: no more than
// kStepBudget minimum (or maximum) steps per call, and never more than kMaxSpan hours.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "fuzz_user_models.h"
#include "k5404_call.h"
#include "velda32v5.h"

namespace {

using namespace k5404_fuzz;

constexpr double kMaxSpan = 4.0;                     // hours per call
constexpr double kStepBudget = 20000.0;              // steps per call
constexpr double kDefaultMinStep = 1.0 / 3600000.0;  // the engine's default, in hours

[[noreturn]] void fail(const char* what, const Session& s, int call, int32_t status, double t) {
  std::fprintf(stderr, "K5404 fuzz: %s (method %d, call %d, status %d, time %.17g)\n", what,
               static_cast<int>(s.method()), call, static_cast<int>(status), t);
  std::abort();
}

// VELDA_FUZZ_TRACE set: every call's interval and answer on stderr.
bool trace() {
  static const bool on = std::getenv("VELDA_FUZZ_TRACE") != nullptr;
  return on;
}

bool finite_all(const std::vector<double>& v) {
  for (double x : v) {
    if (!std::isfinite(x)) return false;
  }
  return true;
}

bool any_nan(const std::vector<double>& v) {
  for (double x : v) {
    if (std::isnan(x)) return true;
  }
  return false;
}

// A step that changes the time at both ends of the interval.
bool moves_time(double h, double t0, double t1) { return t0 + h != t0 && t1 + h != t1; }

// The interval of a call, bounded so that an honest run is short: the minimum step is
// raised to the budget's share of the interval, and the interval shortened so that
// neither the default minimum step nor the maximum step needs more than the budget.
// A continuing call integrates with the steps of its run's start call (`start`, the
// controls as the start call left them), whatever RealControl holds by then.
double bounded_span(double t0, double span, std::vector<double>& rc,
                    const double* start = nullptr) {
  if (!std::isfinite(t0) || !std::isfinite(span)) return span;
  span = std::max(-kMaxSpan, std::min(kMaxSpan, span));
  const double length = std::fabs(span);
  double hmin = start ? start[3] : rc[3];
  const double hmax = start ? start[4] : rc[4];
  if (!start && std::isfinite(hmin) && hmin > 0.0 && hmin * kStepBudget < length) {
    hmin = length / kStepBudget;
    rc[3] = hmin;
  }
  double limit = length;
  if (std::isfinite(hmin) && hmin > 0.0) limit = std::min(limit, hmin * kStepBudget);
  if (!(hmin > 0.0)) limit = std::min(limit, kDefaultMinStep * kStepBudget);
  if (std::isfinite(hmax) && hmax > 0.0 && moves_time(hmax, t0, t0 + span))
    limit = std::min(limit, hmax * kStepBudget);
  return span < 0.0 ? -limit : limit;
}

struct Engine {
  Session& s;
  int32_t size[kSizes];
  int32_t ic[VELDA_INTEGER_CONTROL_LENGTH] = {};
  double startControls[6] = {};  // RealControl(1..6) as the run's start call left them

  explicit Engine(Session& session) : s(session) {
    for (int k = 0; k < kSizes; ++k) size[k] = s.size[k];
    ic[0] = s.method();
    ic[2] = s.ic3;
    ic[3] = s.ic4;
    ic[4] = s.recycle;
    ic[5] = s.passes;
  }

  // The room of the user units' state slices, for the fuzzer's user models.
  void set_user_model_room() {
    UserModelRoom& room = user_model_room();
    room.parameters = s.parameters.data();
    room.parametersEnd = s.parameters.data() + s.parameters.size();
    room.operations = s.operations.data();
    room.operationsEnd = s.operations.data() + s.operations.size();
    int32_t states = s.count(kStates);
    for (int32_t k = 0; k < s.count(kProcesses); ++k) {
      const int32_t* record = s.processTable.data() + 11 * k;
      if (record[10] != VELDA_MODEL_USER) continue;
      const int64_t start = std::max<int32_t>(record[8], 1);
      states = static_cast<int32_t>(
          std::min<int64_t>(states, std::max<int64_t>(0, s.count(kStates) - start + 1)));
    }
    room.states = states;
  }

  void call(double& t0, double& t1) {
    set_user_model_room();
    K5404(&t0, &t1, &size[kProcesses], &size[kStreams], &size[kFeeds], &size[kStates],
          &size[kOutputs], &size[kParameters], &size[kOperations], &size[kInfluent],
          s.calculationOrder.data(), s.processTable.data(), s.feedTable.data(), s.influent.data(),
          s.parameters.data(), s.operations.data(), s.streams.data(), s.states.data(),
          s.outputs.data(), ic, s.realControl.data());
  }

  void release() {
    ic[1] = VELDA_STATUS_RELEASE;
    double t0 = 0.0, t1 = 0.0;
    call(t0, t1);
  }

  bool inputs_finite() const {
    return finite_all(s.realControl) && finite_all(s.parameters) && finite_all(s.operations) &&
           finite_all(s.states) && finite_all(s.outputs) && finite_all(s.streams) &&
           finite_all(s.influent);
  }

  // One call from t to t + span with the status word as it stands; the checks of every answer.
  void integrate(double& t, double span, int callNumber) {
    const bool startCall = ic[1] == 1 || ic[1] == -1;
    double t0 = t;
    double t1 = t0 + bounded_span(t0, span, s.realControl, startCall ? nullptr : startControls);
    const double given0 = t0, given1 = t1;
    const bool finiteInputs = inputs_finite();
    call(t0, t1);
    const int32_t status = ic[1];
    if (startCall) {
      for (int i = 0; i < 6; ++i) startControls[i] = s.realControl[i];
    }
    if (trace()) {
      std::fprintf(stderr, "call %d method %d: %.17g to %.17g -> status %d at %.17g\n", callNumber,
                   static_cast<int>(s.method()), given0, given1, static_cast<int>(status), t0);
    }
    const bool success = status == 2 || status == -2;
    if (ic[0] != -1 && !success && status != 3 && status != 4 && status != 5)
      fail("status word outside 2, -2, 3, 4, 5", s, callNumber, status, t0);
    if (success && given1 > given0 && t0 != given1)
      fail("success at a time other than the stop", s, callNumber, status, t0);
    const bool checkTime = std::isfinite(given0) && std::isfinite(given1);
    if (checkTime && !std::isfinite(t0))
      fail("time handed back is not a number", s, callNumber, status, t0);
    if (success && finiteInputs && (any_nan(s.states) || any_nan(s.outputs) || any_nan(s.streams)))
      fail("success with values that are not numbers", s, callNumber, status, t0);
    t = t0;
  }

  void apply(const Edit& e) {
    std::vector<double>* arrays[] = {&s.realControl, &s.parameters, &s.operations,
                                     &s.states,      &s.influent,   &s.streams};
    std::vector<double>& a = *arrays[e.array % 6];
    if (!a.empty()) a[e.element % a.size()] = e.value;
  }
};

void print_session(const Session& s) {
  std::fprintf(stderr, "method %d, start status %d, IC(3..6) %d %d %d %d, sizes",
               static_cast<int>(s.method()), s.startNegative() ? -1 : 1, static_cast<int>(s.ic3),
               static_cast<int>(s.ic4), static_cast<int>(s.recycle), static_cast<int>(s.passes));
  for (int k = 0; k < kSizes; ++k) std::fprintf(stderr, " %d", static_cast<int>(s.size[k]));
  std::fprintf(stderr, "\nRC(1..6)");
  for (int i = 0; i < 6; ++i) std::fprintf(stderr, " %.17g", s.realControl[i]);
  std::fprintf(stderr, "\nunits:");
  for (int32_t k = 0; k < s.count(kProcesses); ++k) {
    std::fprintf(stderr, " [");
    for (int f = 0; f < 11; ++f)
      std::fprintf(stderr, f ? " %d" : "%d", static_cast<int>(s.processTable[11 * k + f]));
    std::fprintf(stderr, "]");
  }
  std::fprintf(stderr, "\nfeeds:");
  for (int32_t k = 0; k < 3 * s.count(kFeeds); ++k)
    std::fprintf(stderr, " %d", static_cast<int>(s.feedTable[k]));
  const auto head = [](const char* name, const std::vector<double>& v) {
    std::fprintf(stderr, "\n%s:", name);
    for (size_t i = 0; i < v.size() && i < 12; ++i) std::fprintf(stderr, " %.17g", v[i]);
    if (v.size() > 12) std::fprintf(stderr, " ...");
  };
  head("influent", s.influent);
  head("parameters", s.parameters);
  head("operations", s.operations);
  head("states", s.states);
  std::fprintf(stderr, "\nnext calls:");
  for (const NextCall& n : s.next)
    std::fprintf(stderr, " (mode %d span %.17g, %zu edits)", n.mode, n.span, n.edits.size());
  std::fprintf(stderr, "\n");
}

void run(Session& s) {
  if (trace()) print_session(s);
  Engine e(s);
  const int32_t startStatus = s.startNegative() ? -1 : 1;
  double t = s.tStart;
  e.ic[1] = startStatus;
  e.integrate(t, s.span, 0);
  int callNumber = 1;
  for (const NextCall& n : s.next) {
    for (const Edit& ed : n.edits) e.apply(ed);
    switch (n.mode) {
    case 1: e.ic[1] = 2; break;
    case 2: e.ic[1] = -2; break;
    case 3: e.ic[1] = startStatus; break;
    case 4:
      e.release();
      e.ic[0] = s.method();
      e.ic[1] = startStatus;
      break;
    default: break;  // the status word as the last call left it
    }
    if (e.ic[1] == VELDA_STATUS_RELEASE) break;
    e.integrate(t, n.span, callNumber++);
  }
  e.release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Session s = decode(data, size);
  run(s);
  return 0;
}
