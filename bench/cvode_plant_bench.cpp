// The benchmark plant's 14 days of diurnal influent in hourly calls, side by side: the
// engine's multistep and implicit methods through the engine call, and SUNDIALS CVODE
// (BDF with its dense and with its GMRES linear solver) on the engine's own right-hand
// side at the same tolerances, stopping at every hour as the engine's methods do; then the
// stiff methods and CVODE GMRES again in quarter-hour calls, as the front end makes them
// (against a reference of its own: the influent is interpolated over each call).
// Per run: the time, the evaluations (the engine's: its Jacobians and sparse
// factorisations), and the largest relative deviation of the states
// from a tight CVODE run at the end (deviation, and the state it is in) and at the end of
// any day (daily deviation). One end state is one sample of the roundings, and it moves
// with changes that leave the method's accuracy as it was; so the engine's methods also
// report the deviation at every call's end (every output time) over three runs, one from
// the plant's start and two from it perturbed by a few parts in 10^9 (far below the
// tolerances, so the reference serves them all, but enough to move every rounding): its
// median (dev median), 95th percentile (dev p95) and largest (dev max) over all of them.
// These runs are outside the timing. With --timed-only the bench runs only the timed run of
// each benchmark and reports its counters, without the reference or the perturbed runs, so
// that the whole process's time is that of the method (for timing it from outside).

#include <benchmark/benchmark.h>

#include <cvode/cvode.h>
#include <nvector/nvector_serial.h>
#include <sundials/sundials_context.h>
#include <sunlinsol/sunlinsol_dense.h>
#include <sunlinsol/sunlinsol_spgmr.h>
#include <sunmatrix/sunmatrix_dense.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "benchmark_plant.h"
#include "common/engine_arrays.h"
#include "driver/driver_state.h"
#include "flowsheet/eqn.h"
#include "linalg/sparse_newton.h"
#include "velda32v5.h"

namespace {

using namespace benchmark_plant;
constexpr int kHours = 24 * 14;
bool timedOnly = false;

std::array<double, 93> diurnal(double t) {
  const double f = 1.0 + 0.3 * std::sin(2.0 * std::numbers::pi * (t - 9.0) / 24.0);
  auto r = influent_record(kInflow * f);
  for (int e = 4; e <= 93; ++e) r[e - 1] *= f;
  return r;
}

// The works as the engine hands it to its integrators in one hour.
struct Rhs {
  velda::engine::FlowsheetBlock fb;
  long evaluations = 0;
};

int rhs(sunrealtype t, N_Vector y, N_Vector dy, void* user) {
  auto* r = static_cast<Rhs*>(user);
  ++r->evaluations;
  velda::engine::EQN(t, r->fb, N_VGetArrayPointer(y), N_VGetArrayPointer(dy));
  return 0;
}

enum class Solver { kDense, kGmres };

struct Outcome {
  std::vector<double> states;
  std::vector<std::vector<double>> days;   // the states at the end of each day
  std::vector<std::vector<double>> calls;  // the states at the end of each call
  long evaluations = 0, steps = 0, jacobians = -1, factorisations = -1;
  bool ok = true;
};

// The plant's start states, each moved by a relative amount below `size` (a fixed sequence
// for each seed; seed 0 leaves them as they are).
void perturb(std::vector<double>& y, unsigned seed, double size) {
  if (seed == 0) return;
  uint64_t x = 0x9E3779B97F4A7C15ULL * seed;
  for (double& v : y) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    v *= 1.0 + size * (static_cast<double>(x >> 11) / 9007199254740992.0 * 2.0 - 1.0);
  }
}

// 14 days with CVODE. A start call of the engine of no length sets up the run (work
// areas, unit memory, compound properties) whose block the right-hand side then uses.
Outcome run_cvode(Solver solver, double rtol, double atol, int callsPerHour, unsigned seed = 0) {
  Outcome out;
  Plant w;
  w.ec.method() = 9;
  w.ec.tEnd = w.ec.tStart;
  w.set_influent(diurnal(0), diurnal(1));
  w.ec.call();
  velda::engine::DriverState* d = velda::engine::current_run();
  if (!d) {
    out.ok = false;
    return out;
  }
  EngineCase& e = w.ec;
  perturb(e.states, seed, 5e-9);
  const auto n = static_cast<sunindextype>(e.states.size());
  Rhs r;
  auto& fb = r.fb;
  fb.nProcesses = e.nProcesses();
  fb.nStreams = static_cast<int32_t>(e.streams.size() / 93);
  fb.nFeeds = static_cast<int32_t>(e.feeds.size() / 3);
  fb.nStates = static_cast<int32_t>(n);
  fb.nOutputs = static_cast<int32_t>(e.outputs.size());
  fb.nParameters = static_cast<int32_t>(e.parameters.size());
  fb.nOperations = static_cast<int32_t>(e.operations.size());
  fb.nInfluentData = static_cast<int32_t>(e.influent.size());
  fb.calculationOrder = e.order.data();
  fb.processTable = e.processes.data();
  fb.feedTable = e.feeds.data();
  fb.influentData = e.influent.data();
  fb.parameters = e.parameters.data();
  fb.operations = e.operations.data();
  fb.streams = e.streams.data();
  fb.outputs = e.outputs.data();
  fb.integerControl = e.integerControl;
  fb.realControl = e.realControl.data();
  fb.previousFlows = d->realWork.data() + (d->layout.previousFlows - 1);
  fb.memory = &d->unitMemory;
  fb.records = &d->records;

  SUNContext ctx = nullptr;
  SUNContext_Create(nullptr, &ctx);
  N_Vector y = N_VMake_Serial(n, e.states.data(), ctx);
  void* mem = CVodeCreate(CV_BDF, ctx);
  CVodeInit(mem, rhs, 0.0, y);
  CVodeSStolerances(mem, rtol, atol);
  CVodeSetUserData(mem, &r);
  CVodeSetMaxNumSteps(mem, 1000000);
  SUNMatrix A = nullptr;
  SUNLinearSolver LS = nullptr;
  if (solver == Solver::kDense) {
    A = SUNDenseMatrix(n, n, ctx);
    LS = SUNLinSol_Dense(y, A, ctx);
  } else {
    LS = SUNLinSol_SPGMR(y, SUN_PREC_NONE, 5, ctx);
  }
  CVodeSetLinearSolver(mem, LS, A);
  for (int k = 0; k < kHours * callsPerHour && out.ok; ++k) {
    const double t0 = double(k) / callsPerHour, t1 = double(k + 1) / callsPerHour;
    w.set_influent(diurnal(t0), diurnal(t1));
    fb.callStart = t0;
    fb.callEnd = t1;
    fb.influentData = e.influent.data();
    CVodeSetStopTime(mem, t1);
    double t = t0;
    if (CVode(mem, t1, y, &t, CV_NORMAL) < 0) out.ok = false;
    if ((k + 1) % (24 * callsPerHour) == 0) out.days.push_back(e.states);
    out.calls.push_back(e.states);
  }
  long nst = 0;
  CVodeGetNumSteps(mem, &nst);
  out.steps = nst;
  out.evaluations = r.evaluations;
  out.states = e.states;
  CVodeFree(&mem);
  SUNLinSolFree(LS);
  if (A) SUNMatDestroy(A);
  N_VDestroy(y);
  SUNContext_Free(&ctx);
  // Release the engine's run.
  e.status() = 0;
  e.call();
  return out;
}

Outcome run_engine(int32_t method, int callsPerHour, unsigned seed = 0) {
  Outcome out;
  const int64_t sparseBefore = velda::engine::SparseNewton::factorisations();
  Plant w;
  w.ec.method() = method;
  perturb(w.ec.states, seed, 5e-9);
  for (int k = 0; k < kHours * callsPerHour && out.ok; ++k) {
    const double t0 = double(k) / callsPerHour, t1 = double(k + 1) / callsPerHour;
    w.set_influent(diurnal(t0), diurnal(t1));
    w.ec.tEnd = t1;
    w.ec.call();
    if (w.ec.status() != -2 && w.ec.status() != 2) out.ok = false;
    if ((k + 1) % (24 * callsPerHour) == 0) out.days.push_back(w.ec.states);
    out.calls.push_back(w.ec.states);
  }
  out.steps = static_cast<long>(velda::engine::run_step_counts().accepted);
  out.jacobians = static_cast<long>(velda::engine::run_step_counts().jacobians);
  out.factorisations =
      static_cast<long>(velda::engine::SparseNewton::factorisations() - sparseBefore);
  out.states = w.ec.states;
  return out;
}

const Outcome& reference(int callsPerHour) {
  static std::map<int, Outcome> refs;
  auto it = refs.find(callsPerHour);
  if (it == refs.end())
    it = refs.emplace(callsPerHour, run_cvode(Solver::kDense, 1e-10, 1e-10, callsPerHour)).first;
  return it->second;
}

// The largest relative deviation of s from ref, and the state (1-based) it is in.
std::pair<double, int> deviation(const std::vector<double>& s, const std::vector<double>& ref) {
  double worst = 0.0;
  int at = 0;
  for (size_t i = 0; i < s.size() && i < ref.size(); ++i) {
    const double d = std::fabs(s[i] - ref[i]) / (std::fabs(ref[i]) + 1e-3);
    if (d > worst) {
      worst = d;
      at = static_cast<int>(i) + 1;
    }
  }
  return {worst, at};
}

// The deviation at every call's end of each run, pooled: its median, 95th percentile and
// largest (nearest-rank).
struct Spread {
  double median = 0.0, p95 = 0.0, max = 0.0;
};
Spread spread(const std::vector<const Outcome*>& runs, int callsPerHour) {
  const Outcome& ref = reference(callsPerHour);
  std::vector<double> d;
  for (const Outcome* o : runs) {
    for (size_t k = 0; k < o->calls.size() && k < ref.calls.size(); ++k)
      d.push_back(deviation(o->calls[k], ref.calls[k]).first);
  }
  if (d.empty()) return {};
  std::sort(d.begin(), d.end());
  const auto rank = [&](double q) {
    return d[std::min(d.size() - 1,
                      static_cast<size_t>(std::ceil(q * static_cast<double>(d.size()))) - 1)];
  };
  return {rank(0.5), rank(0.95), d.back()};
}

void report(benchmark::State& state, const Outcome& o, int callsPerHour) {
  if (o.evaluations > 0) state.counters["evaluations"] = static_cast<double>(o.evaluations);
  state.counters["steps"] = static_cast<double>(o.steps);
  if (o.jacobians >= 0) state.counters["jacobians"] = static_cast<double>(o.jacobians);
  if (o.factorisations >= 0) state.counters["sparse LU"] = static_cast<double>(o.factorisations);
  if (!o.ok) state.SetLabel("a call failed");
  if (timedOnly) return;
  const Outcome& ref = reference(callsPerHour);
  const auto [worst, at] = deviation(o.states, ref.states);
  state.counters["deviation"] = worst;
  state.counters["worst state"] = at;
  // One end state is one sample of the roundings: the largest deviation at the end of any
  // of the 14 days says more of a method's accuracy.
  double daily = 0.0;
  for (size_t d = 0; d < o.days.size() && d < ref.days.size(); ++d)
    daily = std::max(daily, deviation(o.days[d], ref.days[d]).first);
  state.counters["daily deviation"] = daily;
}

void cvode(benchmark::State& state, Solver s, int callsPerHour = 1) {
  Outcome o;
  for (auto _ : state) o = run_cvode(s, 1e-6, 1e-6, callsPerHour);
  report(state, o, callsPerHour);
  if (timedOnly) return;
  const Outcome a = run_cvode(s, 1e-6, 1e-6, callsPerHour, 1),
                b = run_cvode(s, 1e-6, 1e-6, callsPerHour, 2);
  const Spread d = spread({&o, &a, &b}, callsPerHour);
  state.counters["dev median"] = d.median;
  state.counters["dev p95"] = d.p95;
  state.counters["dev max"] = d.max;
}

void engine(benchmark::State& state, int32_t method, int callsPerHour = 1) {
  Outcome o;
  for (auto _ : state) o = run_engine(method, callsPerHour);
  report(state, o, callsPerHour);
  if (timedOnly) return;
  // The sampled deviation: this run and two perturbed ones, untimed.
  const Outcome a = run_engine(method, callsPerHour, 1), b = run_engine(method, callsPerHour, 2);
  const Spread s = spread({&o, &a, &b}, callsPerHour);
  state.counters["dev median"] = s.median;
  state.counters["dev p95"] = s.p95;
  state.counters["dev max"] = s.max;
  if (!a.ok || !b.ok) state.SetLabel("a perturbed run's call failed");
}

int register_all() {
  benchmark::RegisterBenchmark("cvode/BDF dense",
                               [](benchmark::State& s) { cvode(s, Solver::kDense); })
      ->Unit(benchmark::kSecond)
      ->Iterations(1);
  benchmark::RegisterBenchmark("cvode/BDF GMRES",
                               [](benchmark::State& s) { cvode(s, Solver::kGmres); })
      ->Unit(benchmark::kSecond)
      ->Iterations(1);
  struct M {
    int32_t code;
    const char* name;
  };
  static const M methods[] = {{9, "DVODE"},   {10, "DVODE banded"}, {11, "DVODE functional"},
                              {12, "VODPK"},  {13, "VODPK Krylov"}, {21, "RADAU5"},
                              {34, "DOPRI5"}, {18, "RKC1996"},      {22, "IRKC"},
                              {26, "ROWMAP"}, {28, "EPTRK"},        {8, "MEBDF"},
                              {30, "STINT"},  {31, "ZODE2"},        {20, "RADAU"},
                              {27, "SDIRK4"}, {32, "SODEX"},        {33, "SEULEX"}};
  for (const M& m : methods) {
    benchmark::RegisterBenchmark((std::string("engine/") + m.name).c_str(),
                                 [code = m.code](benchmark::State& s) { engine(s, code); })
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
  }
  // Quarter-hour calls: CVODE GMRES, every implicit and multistep method and the
  // stabilised ones that take the works' stiffness from their own estimates.
  benchmark::RegisterBenchmark("quarter-hour/cvode/BDF GMRES",
                               [](benchmark::State& s) { cvode(s, Solver::kGmres, 4); })
      ->Unit(benchmark::kSecond)
      ->Iterations(1);
  static const M stiff[] = {{9, "DVODE"},   {10, "DVODE banded"}, {11, "DVODE functional"},
                            {12, "VODPK"},  {13, "VODPK Krylov"}, {21, "RADAU5"},
                            {20, "RADAU"},  {27, "SDIRK4"},       {32, "SODEX"},
                            {33, "SEULEX"}, {8, "MEBDF"},         {30, "STINT"},
                            {31, "ZODE2"},  {22, "IRKC"},         {26, "ROWMAP"},
                            {28, "EPTRK"}};
  for (const M& m : stiff) {
    benchmark::RegisterBenchmark((std::string("quarter-hour/engine/") + m.name).c_str(),
                                 [code = m.code](benchmark::State& s) { engine(s, code, 4); })
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
  }
  return 0;
}
const int kRegistered = register_all();

}  // namespace

int main(int argc, char** argv) {
  // --timed-only is the bench's own; the rest go to the benchmark library.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--timed-only") timedOnly = true;
    else argv[kept++] = argv[i];
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
