#pragma once
// The state of one study of the principal-axis minimiser between the caller's calls:
// the work block, the main cycle's scalars and the line search's and quadratic step's
// intermediate values, so that a search interrupted by a request resumes where it
// stopped. The random steps draw from the study's own generator, seeded at its start,
// so the same study repeated asks for the same points whatever else draws numbers.

#include <cstdint>
#include <random>
#include <vector>

#include "common/one_based.h"
#include "linalg/column_major.h"

namespace velda::engine::optim {

struct PraxisConstants {
  double eps = 2.220446E-16;  // the decimal constant, not 2^-52
  double small = eps * eps;
  double vsmall = small * small;
  double large = 1.0 / small;
  double vlarge = 1.0 / vsmall;
  double m2 = 0.0;
  double m4 = 0.0;
  static constexpr int32_t kNoProgressLimit = 1;
  static constexpr double kStepLengthFactor = 0.01;
};

// One line search (along a direction, or along the quadratic curve for j = 0).
struct LineSearch {
  int32_t flag = 0;  // 0 idle or a new search; 100, 200, 300 waiting for a value
  // The search's arguments, kept while it waits.
  int32_t j = 0;
  int32_t nits = 0;
  double d2 = 0.0;
  double x1 = 0.0;
  double f1 = 0.0;
  bool fk = false;
  // Its intermediate values.
  double sf1 = 0.0, sx1 = 0.0, xm = 0.0, fm = 0.0, f0 = 0.0, x2 = 0.0, f2 = 0.0, t2 = 0.0;
  int32_t k = 0;
  bool z = false;
};

struct PraxisStudy {
  int32_t n = 0;
  std::vector<double> work;  // D, Y, Z, Q0, Q1 (n each), V (n x n by columns), E (n)
  PraxisConstants c;
  std::mt19937 random;

  double fx = 0.0, qf1 = 0.0;
  double h = 0.0, t = 0.0, t2 = 0.0;
  double dmin = 0.0, ldt = 0.0, sf = 0.0, df = 0.0, lds = 0.0, f1 = 0.0;
  double qd0 = 0.0, qd1 = 0.0, dn = 0.0;
  bool illc = false;
  int32_t kt = 0, nl = 0;
  int32_t k = 0, k2 = 0, kl = 0;
  double before = 0.0;  // value before the current search of the non-conjugate sweep

  LineSearch search;
  int32_t quadFlag = 0;  // 100 while the quadratic step waits for a value
  int32_t probe = 0;     // the check of a stop: the probe whose value is awaited

  OneBased<double> D() { return one_based(work.data()); }
  OneBased<double> Y() { return one_based(work.data() + n); }
  OneBased<double> Z() { return one_based(work.data() + 2 * n); }
  OneBased<double> Q0() { return one_based(work.data() + 3 * n); }
  OneBased<double> Q1() { return one_based(work.data() + 4 * n); }
  ColumnMajor<double> V() { return column_major(work.data() + 5 * n, n); }
  double* v() { return work.data() + 5 * n; }
  double* e() { return work.data() + 5 * n + static_cast<std::ptrdiff_t>(n) * n; }

  // Uniform on [0, 1), every value exactly a float.
  double ran() { return static_cast<double>(static_cast<float>(random() >> 8) * 0x1p-24f); }
};

// The caller's vectors and counters, as one call hands them over.
struct PraxisCall {
  double* x;
  double* t;
  int32_t* count;
  double value;
};

// Places the point at distance l along direction j (the curve for j <= 0) into t and
// counts the evaluation.
void FLIN(PraxisStudy& s, int32_t j, double l, PraxisCall& call);

// Begins a line search; BMIN then runs it.
void begin_search(PraxisStudy& s, int32_t j, int32_t nits, double d2, double x1, double f1,
                  bool fk);

// Runs the current line search on from where it stopped; true when it is complete
// (s.search.d2 and s.search.x1 hold its results, s.fx the value reached), false when
// it waits for the value at t.
bool BMIN(PraxisStudy& s, PraxisCall& call);

// The quadratic step along the curve through the last three base points; true when
// done, false when it waits for a value.
bool QUAD(PraxisStudy& s, PraxisCall& call);

}  // namespace velda::engine::optim
