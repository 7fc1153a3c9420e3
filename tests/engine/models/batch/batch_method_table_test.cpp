// Every integration method on the batch tanks' and the cycling sand filter's sample works
// in calls of a quarter hour: every call ends with success, the water balances, and the
// volumes and the collected loads at every call end agree between the methods within the
// tolerance. Built twice: the whole table (labelled long) and a small, fast subset.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "batch_works.h"
#include "engine/support/method_sweep.h"

namespace {

using namespace batch_works;

struct TableCase {
  Works works;
  double tolerance;
  std::vector<int32_t> methods;  // empty: every built method
};

void PrintTo(const TableCase& c, std::ostream* os) {
  *os << name_of(c.works) << " at " << c.tolerance;
}

// How far a method's results may lie from the median of all methods: what a tolerance of
// the run comes to over a whole run, with a floor for what rounding alone moves. A method
// without error control (the fixed-step Gill method takes the largest step given) is held
// to ending its calls, not to an accuracy.
double allowed(const SweepMethod& m, double tolerance) {
  const double own = std::max(m.ownRtol, tolerance);
  return std::max(300.0 * own, 1e-9);
}

// Known shortfalls that are not a crossing of a phase end: each stays in the table, and
// the test reports it, so that a mended method shows at once. tolerance 0: at every one.
enum class Shortfall { kFails, kDiffers };
struct Known {
  Works works;
  double tolerance;
  std::vector<int32_t> methods;
  Shortfall what;
  const char* why;
};
const Known kKnown[] = {
    // RKC and M3RK measure their errors over all states at once (their own norms): a small
    // state's error may be many times the tolerance while the norm passes.
    {Works::kIdeaAsm1,
     1e-8,
     {7},
     Shortfall::kDiffers,
     "RKC measures its error as the root mean square over all states, so one state's may be "
     "many times the tolerance: its loads lie 2e-5 from the others' at 1e-8"},
    {Works::kSbrAsm1,
     1e-8,
     {25},
     Shortfall::kDiffers,
     "M3RK holds its error's root mean square over all states to the tolerance times 1 + the "
     "states' root mean square: 8e-6 from the others at 1e-8"},
    {Works::kSbrAsm2,
     1e-8,
     {25},
     Shortfall::kDiffers,
     "M3RK holds its error's root mean square over all states to the tolerance times 1 + the "
     "states' root mean square: 1.2e-5 from the others at 1e-8"},
    {Works::kCassAsm2,
     1e-8,
     {25},
     Shortfall::kDiffers,
     "M3RK holds its error's root mean square over all states to the tolerance times 1 + the "
     "states' root mean square: 5e-6 from the others at 1e-8"},
    {Works::kIdeaAsm1,
     1e-6,
     {25},
     Shortfall::kDiffers,
     "M3RK holds its error's root mean square over all states to the tolerance times 1 + the "
     "states' root mean square (600 here): 3.3e-4 from the others at 1e-6"},
    {Works::kIdeaAsm1,
     1e-8,
     {25},
     Shortfall::kDiffers,
     "M3RK holds its error's root mean square over all states to the tolerance times 1 + the "
     "states' root mean square (600 here): 3.3e-6 from the others at 1e-8"},
    {Works::kIdeaAsm2,
     1e-8,
     {25},
     Shortfall::kDiffers,
     "M3RK holds its error's root mean square over all states to the tolerance times 1 + the "
     "states' root mean square (600 here): 4.3e-6 from the others at 1e-8"},
    {Works::kSandFilter,
     1e-8,
     {25},
     Shortfall::kDiffers,
     "M3RK holds its error's root mean square over all states to the tolerance times 1 + the "
     "states' root mean square: 6e-6 from the others at 1e-8"},
    // SODEX accepts the react phase's first step, 0.125 h over the aeration's switch-on at
    // 2.56 h, on an error estimate of 0.53 from rows of its tableau that are far from
    // converged: oxygen 2.9 g/m3 at its end where it is 0.36, and the nitrate 0.43 low.
    // IRKC integrates at the run's tolerance (it ran at its own 0.01 before): at 1e-8 its
    // second-order steps on the aerated reactor's fast oxygen take more evaluations than
    // one call's budget holds, and the call ends with 5.
    {Works::kIdeaAsm1,
     1e-8,
     {22},
     Shortfall::kFails,
     "IRKC at 1e-8 spends the call's step budget in its first quarter of an hour"},
    {Works::kSbrAsm2,
     1e-4,
     {32},
     Shortfall::kDiffers,
     "SODEX's estimate accepts a step over the aeration's switch-on: 4e-2 from the others in "
     "the collected nitrate at 1e-4 (from a run at 1e-10: 3e-4 at 1e-5, 1e-5 at 1e-6)"},
};

const Known* known(Works w, double tolerance, int32_t method, Shortfall what) {
  for (const Known& k : kKnown) {
    if (k.works == w && k.what == what && (k.tolerance == 0.0 || k.tolerance == tolerance) &&
        std::find(k.methods.begin(), k.methods.end(), method) != k.methods.end())
      return &k;
  }
  return nullptr;
}

class BatchMethodTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(BatchMethodTable, EveryCallEndsAndTheMethodsAgree) {
  const TableCase& c = GetParam();
  std::vector<SweepMethod> methods;
  for (const SweepMethod& m : built_methods()) {
    if (c.methods.empty() ||
        std::find(c.methods.begin(), c.methods.end(), m.code) != c.methods.end())
      methods.push_back(m);
  }
  std::vector<CycleRun> runs;
  for (const SweepMethod& m : methods) {
    runs.push_back(run_cycle(c.works, m.code, c.tolerance));
    const CycleRun& r = runs.back();
    if (const Known* k = known(c.works, c.tolerance, m.code, Shortfall::kFails);
        k && !r.succeeded) {
      std::printf("known: %d %s: status %d in the call to %g h: %s\n", m.code, m.name.c_str(),
                  r.status, r.failedAt, k->why);
    } else {
      EXPECT_TRUE(r.succeeded) << m.code << " " << m.name << ": status " << r.status
                               << " in the call to " << r.failedAt << " h";
    }
    if (r.succeeded) {
      EXPECT_LT(r.waterImbalance, m.fixedStep ? 1e-6 : allowed(m, c.tolerance))
          << m.code << " " << m.name;
    }
    if (std::getenv("VELDA_TABLE_TIMES"))
      std::printf("%s %g %2d %-18s %s %7.3f s\n", name_of(c.works).c_str(), c.tolerance, m.code,
                  m.name.c_str(), r.succeeded ? "ok  " : "FAIL", r.seconds);
  }
  // The median of the methods that ran through, value by value, is what each is held to.
  const CycleRun* shape = nullptr;
  for (const CycleRun& r : runs) {
    if (r.succeeded) shape = &r;
  }
  ASSERT_NE(shape, nullptr);
  const size_t rows = shape->rows.size(), cols = shape->rows[0].size();
  std::vector<double> median(rows * cols), scale(cols, 0.0);
  for (size_t i = 0; i < rows; ++i) {
    for (size_t j = 0; j < cols; ++j) {
      std::vector<double> v;
      for (const CycleRun& r : runs) {
        if (r.succeeded) v.push_back(r.rows[i][j]);
      }
      std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
      median[i * cols + j] = v[v.size() / 2];
      scale[j] = std::max(scale[j], std::fabs(v[v.size() / 2]));
    }
  }
  for (size_t k = 0; k < runs.size(); ++k) {
    if (!runs[k].succeeded || methods[k].fixedStep) continue;
    double worst = 0.0;
    size_t at = 0;
    for (size_t i = 0; i < rows; ++i) {
      for (size_t j = 0; j < cols; ++j) {
        const double d =
            std::fabs(runs[k].rows[i][j] - median[i * cols + j]) / std::max(scale[j], 1e-12);
        if (d > worst) worst = d, at = i * cols + j;
      }
    }
    if (const Known* kn = known(c.works, c.tolerance, methods[k].code, Shortfall::kDiffers)) {
      if (worst > allowed(methods[k], c.tolerance))
        std::printf("known: %d %s lies %g from the median: %s\n", methods[k].code,
                    methods[k].name.c_str(), worst, kn->why);
      continue;
    }
    EXPECT_LE(worst, allowed(methods[k], c.tolerance))
        << methods[k].code << " " << methods[k].name << ": value " << at % cols << " at "
        << 0.25 * static_cast<double>(at / cols + 1) << " h";
  }
}

std::vector<TableCase> table() {
  std::vector<TableCase> out;
#ifdef VELDA_WHOLE_TABLE
  for (Works w : kEveryWorks) {
    for (double tol : {1e-4, 1e-6, 1e-8}) out.push_back({w, tol, {}});
  }
#else
  // The methods that stepped across the phase ends, on a sequencing tank and the filter.
  out.push_back({Works::kSbrAsm1, 1e-6, {0, 1, 4, 9, 10, 13, 21, 34}});
  out.push_back({Works::kSandFilter, 1e-8, {0, 9, 13, 30, 34}});
  // The methods that drew the decant from an emptied layer where the surface passes a
  // layer boundary.
  out.push_back({Works::kSbrLayered, 1e-5, {0, 1, 4, 9, 10, 13}});
  // The cyclic tank whose fill reaches the top water level and whose decant waits for the
  // decant line: the methods that stepped across those volume switches.
  out.push_back({Works::kCassFilling, 1e-6, {0, 1, 4, 9, 10, 13, 21, 34}});
  // The cyclic tank whose decant brings the surface through a layer boundary.
  out.push_back({Works::kCassLayered, 1e-6, {0, 9, 13, 21, 30}});
  // The explicit methods that stepped across the hindered threshold of the settling, and
  // SEULEX, whose extrapolated steps spanned the settling velocity's cap in the top layer.
  out.push_back({Works::kSbrAsm2, 1e-8, {0, 3, 4, 17, 33, 34}});
#endif
  return out;
}

std::string case_name(const ::testing::TestParamInfo<TableCase>& i) {
  std::string tol = std::to_string(static_cast<int>(std::lround(-std::log10(i.param.tolerance))));
  return name_of(i.param.works) + "_1e" + tol;
}

INSTANTIATE_TEST_SUITE_P(Methods, BatchMethodTable, ::testing::ValuesIn(table()), case_name);

}  // namespace
