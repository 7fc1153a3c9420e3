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

// How far a method's own error control lets its results lie from the others': what a
// tolerance of the run means for a whole run, beside a floor for the values that the
// run's rounding alone moves.
double allowed(const SweepMethod& m, double tolerance) {
  if (m.fixedStep) return 1e-2;
  const double own = std::max(m.ownRtol, tolerance);
  return std::max(100.0 * own, 1e-9);
}

class BatchMethodTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(BatchMethodTable, EveryCallEndsAndTheMethodsAgree) {
  const TableCase& c = GetParam();
  std::vector<SweepMethod> methods;
  for (const SweepMethod& m : built_methods()) {
    if (c.methods.empty() || std::find(c.methods.begin(), c.methods.end(), m.code) != c.methods.end())
      methods.push_back(m);
  }
  std::vector<CycleRun> runs;
  for (const SweepMethod& m : methods) {
    runs.push_back(run_cycle(c.works, m.code, c.tolerance));
    const CycleRun& r = runs.back();
    EXPECT_TRUE(r.succeeded) << m.code << " " << m.name << ": status " << r.status << " in the call to "
                             << r.failedAt << " h";
    if (r.succeeded) {
      EXPECT_LT(r.waterImbalance, allowed(m, c.tolerance)) << m.code << " " << m.name;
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
    if (!runs[k].succeeded) continue;
    double worst = 0.0;
    size_t at = 0;
    for (size_t i = 0; i < rows; ++i) {
      for (size_t j = 0; j < cols; ++j) {
        const double d = std::fabs(runs[k].rows[i][j] - median[i * cols + j]) / std::max(scale[j], 1e-12);
        if (d > worst) worst = d, at = i * cols + j;
      }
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
#endif
  return out;
}

std::string case_name(const ::testing::TestParamInfo<TableCase>& i) {
  std::string tol = std::to_string(static_cast<int>(std::lround(-std::log10(i.param.tolerance))));
  return name_of(i.param.works) + "_1e" + tol;
}

INSTANTIATE_TEST_SUITE_P(Methods, BatchMethodTable, ::testing::ValuesIn(table()), case_name);

}  // namespace

// Development probe: VELDA_PROBE="works method tolerance".
TEST(BatchProbe, DISABLED_One) {
  const char* p = std::getenv("VELDA_PROBE");
  if (!p) GTEST_SKIP();
  int w = 0, m = 0;
  double tol = 0;
  std::sscanf(p, "%d %d %lf", &w, &m, &tol);
  const CycleRun r = run_cycle(kEveryWorks[w], m, tol);
  std::printf("ok %d status %d at %g, %zu rows, %.3f s\n", r.succeeded, r.status, r.failedAt, r.rows.size(), r.seconds);
  for (size_t i = 0; i < r.rows.size(); ++i) {
    std::printf("%5.2f", 0.25 * (i + 1));
    for (double v : r.rows[i]) std::printf(" %14.8g", v);
    std::printf("\n");
  }
}
