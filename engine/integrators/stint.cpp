#include "integrators/stint.h"

#include <algorithm>
#include <cmath>

#include "integrators/error_norms.h"
#include "linalg/column_groups.h"
#include "linalg/dense_lu.h"
#include "linalg/held_jacobian.h"

namespace velda::engine {
namespace {

// The formulae of one stage of an order: corrector coefficient, stage constant (the
// convergence bound and error-test factor, single precision), and the predictor of the
// scaled derivative: coefficients of the current scaled derivative, of DY(.,2), DY(.,3)
// and of the differences of orders 1 to K - 1 of the source point.
struct Stage {
  double C;
  float PC;
  double d, dy2, dy3;
  double nabla[6];
};

// Stages 1 to 4 of orders 1 to 7 (an order of cycle length 3 has no stage 4).
const Stage kStages[7][4] = {
    {{-1.0, 2.0f, 1, 0, 0, {}}, {-1.0, 2.0f, 1, 0, 0, {}}, {-1.0, 2.0f, 1, 0, 0, {}}, {}},
    {{-2.0 / 3, 4.5f, 3, 0, 0, {-2}},
     {-2.0 / 3, 4.5f, 3, 0, 0, {-2}},
     {-2.0 / 3, 4.5f, 3, 0, 0, {-2}},
     {}},
    {{-6.0 / 11, 7.3333f, 5.5, 0, 0, {-4.5, -1.25}},
     {-6.0 / 11, 7.3333f, 5.5, 0, 0, {-4.5, -1.25}},
     {-2.0 / 3, 6.0f, 6.5, 2, 0, {-7.5, -0.75}},
     {}},
    {{-12.0 / 25,
      10.4167f,
      8.333333333333334,
      0,
      0,
      {-7.333333333333333, -2.6666666666666665, -0.9444444444444444}},
     {-12.0 / 25,
      10.4167f,
      8.333333333333334,
      0,
      0,
      {-7.333333333333333, -2.6666666666666665, -0.9444444444444444}},
     {-16.0 / 31, 9.3f, 8.75, 1.25, 0, {-9, -2.25, -0.875}},
     {}},
    {{-60.0 / 137,
      13.7f,
      11.416666666666668,
      0,
      0,
      {-10.416666666666668, -4.208333333333333, -1.972222222222222, -0.7708333333333334}},
     {-60.0 / 137,
      13.7f,
      11.416666666666668,
      0,
      0,
      {-10.416666666666668, -4.208333333333333, -1.972222222222222, -0.7708333333333334}},
     {-600.0 / 1373,
      13.8687f,
      11.441666666666666,
      0.1,
      0,
      {-10.541666666666668, -4.170833333333333, -1.9638888888888888, -0.76875}},
     {-100.0 / 193, 9.6904f, 12.2, -0.05, 3.1, {-14.25, -3.125, -1.7, -0.7041666666666667}}},
    {{-20.0 / 49,
      17.15f,
      14.7,
      0,
      0,
      {-13.7, -5.85, -3.066666666666667, -1.5916666666666668, -0.6566666666666666}},
     {-120.0 / 293,
      16.9504f,
      14.7,
      0,
      0,
      {-13.7, -5.85, -3.066666666666667, -1.5916666666666668, -0.6566666666666666}},
     {-75.0 / 184,
      17.4349f,
      14.77,
      0.35,
      0,
      {-14.12, -5.71, -3.0316666666666667, -1.58, -0.6531666666666667}},
     {-1200.0 / 2299,
      9.472f,
      15.395,
      -0.15,
      3.4,
      {-17.645, -4.7225, -2.6816666666666666, -1.4695833333333332, -0.6206666666666667}}},
    {{-140.0 / 363,
      20.7429f,
      18.15,
      0,
      0,
      {-17.15, -7.575, -4.216666666666667, -2.4541666666666666, -1.3466666666666667, -0.575}},
     {-140.0 / 363,
      20.7429f,
      18.15,
      0,
      0,
      {-17.15, -7.575, -4.216666666666667, -2.4541666666666666, -1.3466666666666667, -0.575}},
     {-60.0 / 143,
      15.921f,
      18.233333333333334,
      0.5,
      0,
      {-17.733333333333334, -7.366666666666667, -4.161111111111111, -2.433333333333333,
       -1.3383333333333334, -0.5722222222222222}},
     {-1050.0 / 2437,
      14.7809f,
      18.246666666666666,
      -0.2,
      0.5,
      {-17.546666666666667, -7.673333333333333, -4.098888888888889, -2.42, -1.3343333333333334,
       -0.5711111111111111}}},
};
constexpr float PD[7] = {1.0f, 0.6667f, 0.6061f, 0.4981f, 0.4644f, 0.4368f, 0.412f};
constexpr float PERROR[9] = {1.0f,     1.0f,    1.92857f, 2.78161f, 3.56735f,
                             4.29497f, 4.9065f, 5.6066f,  1.0f};

enum class Outcome { kSuccess, kConvergence, kErrorTest };

// Twice the unit roundoff, and the floor of the resolution of times near 0.
constexpr double kMachEps2 = 4.44e-16, kMachTiny = 2.22e-37;

class Stint {
public:
  Stint(OdeSystem& f, StintMemory& m, int32_t n, double* DY, double* SAVE, double* YMAX, double* RW,
        double* RJ, int32_t* IP)
      : f_(f), m_(m), n_(n), DY_(DY), SAVE_(SAVE), YMAX_(YMAX), RW_(RW), RJ_(RJ), IP_(IP) {}

  double& Y(int32_t i, int32_t row, int32_t slot) {
    return m_.Y[(i - 1) + int64_t{n_} * ((row - 1) + 8 * int64_t{slot - 1})];
  }
  double& DY(int32_t i, int32_t slot) { return DY_[(i - 1) + int64_t{n_} * (slot - 1)]; }
  double& SAVE(int32_t row, int32_t i) { return SAVE_[(row - 1) + 9 * int64_t{i - 1}]; }
  double* vec(int32_t k) { return SAVE_ + int64_t{k} * n_; }  // SAVE(kN + 1 ..)

  void rhs(double t, const double* y, double* dy) {
    if (m_.outputScratch.empty()) {
      f_.derivatives(t, y, dy);
    } else {
      f_.derivatives(t, y, dy, m_.outputScratch.data());
    }
  }
  // Slot 1's values as a contiguous state, and back.
  void slot_values(int32_t slot, std::vector<double>& y) {
    y.resize(n_);
    for (int32_t i = 1; i <= n_; ++i) y[i - 1] = Y(i, 1, slot);
  }
  // Whether the cycle is at the smallest step, where its tests take the sum alone.
  void set_at_minimum(bool atMinimum) { atMinimum_ = atMinimum; }
  // A sum of squares of scaled values over the states, the measure of the corrector's
  // and of the error tests and of the order choice, held as error_norms.h holds a mean: no
  // state's square may be beyond kLargestStateWeights squared times its share of the sum. Over 273 states the sum alone could let one state carry 16
  // weights a step; the settler behind storm tanks and a lane ended 141 tolerances off a
  // tight run at 1e-7. At the smallest step the sum alone decides, as the method defines
  // its tests, so that a fast state after a jump does not stop the run there.
  struct Squares {
    double sum = 0.0, largest = 0.0;
    void add(double square) {
      sum += square;
      largest = std::fmax(largest, square);
    }
  };
  double held_sum(const Squares& q) const {
    if (atMinimum_) return q.sum;
    const double e = held_error(std::sqrt(q.sum / n_), std::sqrt(q.largest));
    return n_ * e * e;
  }

  bool set_up_order(double EPS, int32_t& START);
  bool error_constants(double EPS);
  Outcome cycle(double& T, double h, double EPS, double& D, double& tau, int32_t& failedStage);
  void jacobian(double t0, double h);
  void form_differences(int32_t K);

private:
  OdeSystem& f_;
  StintMemory& m_;
  int32_t n_;
  double* DY_;
  double* SAVE_;
  double* YMAX_;
  double* RW_;
  double* RJ_;
  int32_t* IP_;
  bool atMinimum_ = false;
  std::vector<double> y_, f_scratch_;
};

// The tolerance of the cycles of order K. Order 1 is held to kOrderOneShare of it: a
// backward Euler step's error, half its curvature times h squared, keeps one sign over the
// steps of a start, where a rate has just jumped, and the works restart the integration
// at every event, some of them every interval. Held to the whole tolerance, the order-1
// cycles of the starts drove the settler behind storm tanks and a lane, restarted every
// quarter hour, one to six tolerances further off a tight run each interval, and it ended
// 43 off at 1e-7.
constexpr double kOrderOneShare = 0.1;
double order_tolerance(double EPS, int32_t K) { return K == 1 ? kOrderOneShare * EPS : EPS; }

bool Stint::error_constants(double EPS) {
  const int32_t K = m_.K;
  m_.recordedSize = static_cast<float>(n_);
  const double n = m_.recordedSize;
  const auto sq = [](double x) { return x * x; };
  // Each at the tolerance of the order it judges: the one below, this one, the one above.
  m_.S0 = n * sq(order_tolerance(EPS, K - 1) * PERROR[K - 1]);
  m_.S2 = n * sq(order_tolerance(EPS, K + 1) * PERROR[K + 1]);
  m_.S1 = n * sq(order_tolerance(EPS, K) * PERROR[K]);
  return m_.S0 > 0.0;
}

bool Stint::set_up_order(double EPS, int32_t& START) {
  const int32_t K = m_.K;
  m_.L = K / 5 + 3;
  START = K;
  m_.coefOrder = K;
  m_.A1 = 0.5 / K;
  m_.A2 = 0.5 / (K + 1);
  m_.A3 = 0.5 / (K + 2);
  return error_constants(EPS);
}

void Stint::form_differences(int32_t K) {
  for (int32_t a = 1; a <= K - 1; ++a) {
    for (int32_t r = K; r >= a + 1; --r) {
      for (int32_t i = 1; i <= n_; ++i) Y(i, r, 1) = Y(i, r - 1, 1) - Y(i, r, 1);
    }
  }
}

void Stint::jacobian(double t0, double h) {
  double* F0 = vec(12);
  double* F1 = vec(11);
  slot_values(1, y_);
  rhs(t0, y_.data(), F0);
  double s = 0.0;
  for (int32_t i = 0; i < n_; ++i) s += F0[i] * F0[i];
  const double R0 = 1000.0 * 4e-16 * std::fabs(h) * std::sqrt(s);
  const auto increment = [&](int32_t j) {
    double r = 2e-8 * (m_.weightFactors ? YMAX_[j] / m_.weightFactors[j] : YMAX_[j]);
    if (R0 > r) r = R0;
    return r;
  };
  const ColumnGroups* groups = f_.column_groups();
  if (m_.holdMatrices) {
    // Held compressed: the quotients the loops below form, in the rows each column
    // reaches. A pattern that could not be taken leaves `sparse` inactive.
    const ColumnGroups& g = held_groups(groups, n_, m_.wholeGroups);
    f_.jacobians(1);
    if (!m_.sparse.prepare_held(&g, n_)) return;
    double* held = m_.sparse.held();
    m_.sparse.read_held(held);
    m_.groupScratch.resize(2 * static_cast<size_t>(n_));
    grouped_differences(
        g, y_.data(), F1, m_.groupScratch.data(), m_.groupScratch.data() + n_,
        [&](int32_t j, double) { return increment(j); },
        [&](const double* y, double* f) { rhs(t0, y, f); },
        [&](int32_t j, double r, const double* f) {
          int64_t k = m_.sparse.reach_start(j);
          for_reached_rows(g, j, 0, [&](int32_t i) { held[k++] = (f[i] - F0[i]) / r; });
        });
    return;
  }
  m_.jacobianGroups = groups && groups->n == n_ ? groups : nullptr;
  if (m_.jacobianGroups) {
    // Columns that reach disjoint rows are moved together, each by its own increment,
    // and each takes the quotients of the rows it reaches as the loop below would.
    m_.groupScratch.resize(2 * static_cast<size_t>(n_));
    grouped_differences(
        *groups, y_.data(), F1, m_.groupScratch.data(), m_.groupScratch.data() + n_,
        [&](int32_t j, double) { return increment(j); },
        [&](const double* y, double* f) { rhs(t0, y, f); },
        [&](int32_t j, double r, const double* f) {
          double* col = RJ_ + int64_t{j} * n_;
          std::fill(col, col + n_, 0.0);
          for_reached_rows(*groups, j, 0, [&](int32_t i) { col[i] = (f[i] - F0[i]) / r; });
        });
  } else {
    for (int32_t j = 0; j < n_; ++j) {
      const double r = increment(j);
      const double keep = y_[j];
      y_[j] = keep + r;
      rhs(t0, y_.data(), F1);
      double* col = RJ_ + int64_t{j} * n_;
      for (int32_t i = 0; i < n_; ++i) col[i] = (F1[i] - F0[i]) / r;
      y_[j] = keep;
    }
  }
  f_.jacobians(1);
}

Outcome Stint::cycle(double& T, double h, double tolerance, double& D, double& tau,
                     int32_t& failedStage) {
  const int32_t K = m_.K, L = m_.L;
  // At the smallest step the whole tolerance, as the method defines its tests: a start
  // at a smallest step the caller sets meets no more there.
  const double EPS = atMinimum_ ? tolerance : order_tolerance(tolerance, K);
  const double widened = EPS / order_tolerance(tolerance, K);
  const double early = m_.S1 * widened * widened;
  const double t0 = T;
  const double n = n_;
  for (int32_t m = 1; m <= L; ++m) {
    const int32_t q = (m % L) + 1;
    T = t0 + m * h;
    if (m_.stopSet && (T - m_.tStop) * h > 0.0) T = m_.tStop;
    const Stage& st = kStages[K - 1][m - 1];
    const double pc = st.PC;
    const double beta = n * (EPS * m_.A3 * pc) * (EPS * m_.A3 * pc);
    tau = m >= 3 ? n * (EPS * pc) * (EPS * pc) : early;
    // The predictor from the point of slot m.
    for (int32_t i = 1; i <= n_; ++i) {
      const double d = DY(i, m);
      double y = Y(i, 1, m) + K * d;
      double g = st.d * d;
      for (int32_t j = 2; j <= K; ++j) {
        y += (static_cast<double>(j - 1 - K) / (j - 1)) * Y(i, j, m);
        g += st.nabla[j - 2] * Y(i, j, m);
      }
      if (K >= 3 && m >= 3) g += st.dy2 * DY(i, 2);
      if (K >= 3 && m >= 4) g += st.dy3 * DY(i, 3);
      Y(i, 1, q) = y;
      DY(i, q) = g;
    }
    const double c = st.C;
    double* fv = vec(9);
    double* acc = vec(10);
    bool converged = false;
    for (;;) {  // the iteration, from the prediction
      for (int32_t i = 0; i < n_; ++i) acc[i] = 0.0;
      double Dprev = 0.0;
      int32_t M = 1;
      for (; M <= 3; ++M) {
        slot_values(q, y_);
        rhs(T, y_.data(), fv);
        if (m_.matrixState == 1 || m_.matrixState == 2) {
          // A held Jacobian serves again only on the pattern it was formed on.
          if (m_.matrixState == 1 ||
              (m_.holdMatrices &&
               !m_.sparse.holds(held_groups(f_.column_groups(), n_, m_.wholeGroups))))
            jacobian(t0, h);
          int32_t ier = 0;
          // From a Jacobian by the works' groups: factorised on their pattern.
          const ColumnGroups* groups = f_.column_groups();
          if (m_.holdMatrices) {
            // No whole matrix to fall back on: no pattern held counts as singular.
            ier = m_.sparse.active() ? m_.sparse.factor(nullptr, n_, h * c, 1.0) : 1;
          } else if (m_.sparse.prepare(m_.jacobianGroups == groups ? groups : nullptr, n_)) {
            ier = m_.sparse.factor(RJ_, n_, h * c, 1.0);
          } else {
            const int64_t nn = int64_t{n_} * n_;
            for (int64_t k = 0; k < nn; ++k) RW_[k] = h * c * RJ_[k];
            for (int32_t i = 0; i < n_; ++i) RW_[i + int64_t{i} * n_] += 1.0;
            DEC(n_, n_, RW_, IP_, ier);
          }
          m_.matrixState = -m;
          m_.ageRatio = 1.0;
          m_.lastPD = PD[K - 1];
          if (ier != 0) return Outcome::kConvergence;
        }
        for (int32_t i = 1; i <= n_; ++i) fv[i - 1] = DY(i, q) - h * fv[i - 1];
        if (m_.sparse.active()) m_.sparse.solve(fv);
        else SOL(n_, n_, RW_, fv, IP_);
        Squares changes;
        for (int32_t i = 1; i <= n_; ++i) {
          const double di = fv[i - 1];
          acc[i - 1] += di;
          Y(i, 1, q) += c * di;
          DY(i, q) -= di;
          changes.add((di / YMAX_[i - 1]) * (di / YMAX_[i - 1]));
        }
        const double delta = held_sum(changes);
        if (M > 1) {
          const double ratio = delta / Dprev;
          m_.rho = ratio > 0.9 * m_.rho ? ratio : 0.9 * m_.rho;
        }
        if (delta * std::min(1.0, 2.0 * m_.rho) <= beta) {
          converged = true;
          break;
        }
        Dprev = delta;
      }
      if (converged) break;
      m_.jacTime = t0;
      if (m_.matrixState != 0) return Outcome::kConvergence;
      // A matrix of an earlier cycle: undo the stage's corrections, then a new Jacobian.
      for (int32_t i = 1; i <= n_; ++i) {
        Y(i, 1, q) -= c * acc[i - 1];
        DY(i, q) += acc[i - 1];
      }
      m_.matrixState = 1;
    }
    // The differences of the new point and, from stage 2 on, its error estimate.
    double* e = vec(9);
    for (int32_t i = 1; i <= n_; ++i) {
      for (int32_t j = 1; j <= K; ++j) Y(i, j + 1, q) = Y(i, j, q) - Y(i, j, m);
      if (m >= 2) e[i - 1] = Y(i, K + 1, q) - Y(i, K + 1, m);
    }
    if (m >= 2) {
      Squares errors;
      for (int32_t i = 0; i < n_; ++i) errors.add((e[i] / YMAX_[i]) * (e[i] / YMAX_[i]));
      D = held_sum(errors);
      if (!(D <= tau)) {
        failedStage = m;
        return Outcome::kErrorTest;
      }
    }
  }
  return Outcome::kSuccess;
}

}  // namespace

void STINT(OdeSystem& F, int32_t N, double& T, double* DY, double* SAVE, double& H, double& HREQ,
           double EPS, double* YMAX, int32_t& KFLAG, int32_t& JSTART, int32_t& START,
           int32_t MAXORD, double* RW, double* RJ, int32_t* IP, double HMIN, double HMAX,
           StintMemory& m) {
  Stint s(F, m, N, DY, SAVE, YMAX, RW, RJ, IP);
  // The smallest step is at least the resolution of the time, at the stop as well as
  // here: a step the time cannot resolve (the caller's last cycle before a stop a few
  // units of the last place away, near t = 0 among the subnormal numbers) leaves the time
  // where it was, and its cycles, which succeed, would be repeated without end. Raised to
  // the floor, such a cycle lands on the stop, and failures there end the call at once.
  const double tres = std::max(std::fabs(T), m.stopSet ? std::fabs(m.tStop) : 0.0);
  const double floor = kMachEps2 * tres + kMachTiny;
  const double hmin = std::max(std::fabs(HMIN), floor), hmax = std::fabs(HMAX);
  const auto at_minimum = [&]() { return std::fabs(H) <= 1.00001 * hmin; };
  if (m.outputScratch.size() != static_cast<size_t>(std::max(F.output_count(), 0))) {
    m.outputScratch.assign(static_cast<size_t>(std::max(F.output_count(), 0)), 0.0);
  }
  KFLAG = 0;
  m.errorFailures = 0;

  enum class Go {
    kStartOrder1,
    kSave,
    kRenew,
    kCycle,
    kRestoreRescale,
    kDifferences,
    kRestartOrder1,
    kRestoreReturn
  };
  Go go;
  if (START == 0) {
    m.N = N;
    m.matrixState = 1;
    m.jacTime = T;
    double h = std::min(std::fabs(HREQ), hmax);
    if (!(h >= hmin)) h = hmin;
    H = std::copysign(h, HREQ == 0.0 ? 1.0 : HREQ);
    go = Go::kStartOrder1;
  } else {
    double hp = std::min(std::min(std::fabs(HREQ), hmax), std::fabs(m.nextStep));
    if (!(hp >= hmin)) hp = hmin;
    hp = std::copysign(hp, H);
    if (hp == H) {
      m.rowsToSave = m.lastOrder + 1;
      m.savedRows = m.lastOrder + 1;
      m.reduction = 0;
      go = Go::kSave;
    } else {
      // The history at the new spacing, interpolated from the points of the last cycle.
      const double r = hp / H;
      H = r * H;
      m.ageRatio = m.ageRatio * r * PD[m.K - 1] / m.lastPD;
      m.lastPD = PD[m.K - 1];
      const int32_t K = m.K, Kc = m.lastOrder, L = m.L;
      if (K >= 2) {
        int32_t p = L;
        for (int32_t J = 2; J <= K; ++J) {
          const double sJ = (J - 1) * r;
          if (p != 2 && sJ > Kc + 1 + L - p) p = 2;
          const double x = (L - p - 1) - sJ;
          for (int32_t i = 1; i <= N; ++i) {
            double c = 1.0, v = s.Y(i, 1, p);
            for (int32_t j = 2; j <= Kc + 1; ++j) {
              c = c * (j + x) / (j - 1);
              v += c * s.Y(i, j, p);
            }
            s.Y(i, J, 1) = v;
          }
        }
      }
      for (int32_t i = 1; i <= N; ++i) s.DY(i, 1) *= r;
      m.rowsToSave = K;
      m.savedRows = 0;
      m.restartKind = 3;
      go = Go::kDifferences;
    }
  }

  double D = 0.0, tau = 0.0;
  int32_t failedStage = 0;
  for (;;) {
    switch (go) {
    case Go::kStartOrder1: {
      m.coefOrder = 0;
      m.alternation = 0;
      m.reduction = 0;
      m.rho = 1.0;
      std::vector<double> y(N), f(N);
      for (int32_t i = 1; i <= N; ++i) y[i - 1] = s.Y(i, 1, 1);
      s.rhs(T, y.data(), f.data());
      for (int32_t i = 1; i <= N; ++i) s.DY(i, 1) = H * f[i - 1];
      m.K = 1;
      m.rowsToSave = 1;
      m.savedRows = 0;
      go = Go::kSave;
      break;
    }
    case Go::kSave: {
      for (int32_t i = 1; i <= N; ++i) {
        s.SAVE(9, i) = s.DY(i, 1);
        for (int32_t j = 1; j <= m.rowsToSave; ++j) s.SAVE(j, i) = s.Y(i, j, 1);
      }
      m.savedOrder = m.K;
      m.stepRatio = 1.0;
      m.savedTime = T;
      m.savedStep = H;
      if (m.K == m.coefOrder && static_cast<float>(N) == m.recordedSize) {
        go = Go::kRenew;
      } else if (m.K == m.coefOrder) {
        if (!s.error_constants(EPS)) {
          KFLAG = -5;
          go = Go::kRestoreReturn;
          break;
        }
        go = Go::kRenew;
      } else if (MAXORD >= 8) {
        KFLAG = -7;
        go = Go::kRestoreReturn;
      } else if (!s.set_up_order(EPS, START)) {
        KFLAG = -5;
        go = Go::kRestoreReturn;
      } else {
        go = Go::kRenew;
      }
      break;
    }
    case Go::kRenew:
      if (m.matrixState <= 0) {
        if (std::fabs(m.ageRatio - 1.0) >= 0.4) m.matrixState = 2;
        if (H * (m.jacTime - m.savedTime) <= 0.0 && std::fabs(m.ageRatio - 1.0) >= 0.8) {
          m.matrixState = 1;
        }
      }
      go = Go::kCycle;
      break;
    case Go::kCycle: {
      s.set_at_minimum(at_minimum());
      const Outcome o = s.cycle(T, H, EPS, D, tau, failedStage);
      if (o == Outcome::kSuccess) {
        m.matrixState = 0;
        KFLAG = m.L;
        m.nextStep = H;
        m.lastOrder = m.K;
        bool choose = m.reduction != 1;
        if (choose) {
          if (m.K > 3) m.alternation = 1 - m.alternation;
          if (m.alternation == 1) choose = false;
        }
        if (choose) {
          const int32_t K = m.K, L = m.L;
          const double* e = s.vec(9);
          double phiSame = 1.2 * std::pow(D / m.S1, m.A2);
          const double loSame = K == 1 ? 0.0001 : static_cast<double>(K - 1) / (K - 1 + L);
          if (phiSame < loSame) phiSame = loSame;
          double phiUp = 1e20, phiDown = 1e20;
          if (K < MAXORD) {
            Stint::Squares up;
            for (int32_t i = 1; i <= N; ++i) {
              const double v = (e[i - 1] - (s.Y(i, K + 1, L) - s.Y(i, K + 1, L - 1))) / YMAX[i - 1];
              up.add(v * v);
            }
            const double Du = s.held_sum(up);
            phiUp = 1.2 * std::pow(Du / m.S2, m.A3);
            const double lo = static_cast<double>(K) / (K - 1 + L);
            if (phiUp < lo) phiUp = lo;
          }
          if (K > 1) {
            Stint::Squares down;
            for (int32_t i = 1; i <= N; ++i) {
              const double v = s.Y(i, K + 1, 1) / YMAX[i - 1];
              down.add(v * v);
            }
            const double Dd = s.held_sum(down);
            phiDown = 1.2 * std::pow(Dd / m.S0, m.A1);
            const double lo = K == 2 ? 0.0001 : static_cast<double>(K - 2) / (K - 1 + L);
            if (phiDown < lo) phiDown = lo;
          }
          int32_t newK;
          double R;
          if (phiUp < phiSame) {
            if (phiDown <= phiUp) {
              newK = K - 1;
              R = 1.0 / phiDown;
            } else {
              newK = K + 1;
              R = 1.0 / phiUp;
            }
          } else if (phiDown < phiSame) {
            newK = K - 1;
            R = 1.0 / phiDown;
          } else {
            newK = K;
            R = 1.0 / phiSame;
          }
          if (R >= 1.1) {  // a ratio that is not a number changes nothing
            m.nextStep = R * H;
            m.K = newK;
          }
        }
        for (int32_t i = 1; i <= N; ++i) {
          for (int32_t p = 1; p <= m.L; ++p) {
            double a = std::fabs(s.Y(i, 1, p));
            if (m.weightFactors) a *= m.weightFactors[i - 1];
            if (a > YMAX[i - 1]) YMAX[i - 1] = a;
          }
        }
        HREQ = m.nextStep;
        JSTART = m.K / 5 + 3;
        F.accepted(T, &s.Y(1, 1, 1), m.L);
        return;
      }
      F.rejected(1);
      if (o == Outcome::kConvergence) {
        if (!at_minimum()) {
          m.stepRatio *= 0.3;
          m.restartKind = 1;
          m.alternation = 0;
          m.reduction = 1;
          m.matrixState = 2;
          go = Go::kRestoreRescale;
        } else if (m.K > 2) {
          m.K = 2;
          m.errorFailures = 0;
          m.restartKind = 2;
          m.matrixState = 2;
          go = Go::kRestoreRescale;
        } else if (m.K == 2) {
          go = Go::kRestartOrder1;
        } else {
          KFLAG = -6;
          go = Go::kRestoreReturn;
        }
        break;
      }
      // The error test failed at stage failedStage.
      m.errorFailures += 1;
      if (m.errorFailures > 2) {
        go = Go::kRestartOrder1;
      } else if (at_minimum()) {
        if (m.K >= 2) {
          m.K = m.K > 2 ? 2 : 1;
          m.errorFailures = 0;
          m.restartKind = 2;
          m.matrixState = 2;
          go = Go::kRestoreRescale;
        } else {
          // Reported with the history of the call's start, whose time it is.
          m.matrixState = 0;
          KFLAG = -failedStage;
          go = Go::kRestoreReturn;
        }
      } else {
        m.matrixState = 2;
        if (m.errorFailures == 1) {
          m.stepRatio = m.stepRatio / (1.2 * std::pow(D / tau, m.A2));
        } else {
          m.jacTime = T;
          m.stepRatio = 0.5 * m.stepRatio;
        }
        m.restartKind = 1;
        m.alternation = 0;
        m.reduction = 1;
        go = Go::kRestoreRescale;
      }
      break;
    }
    case Go::kRestoreRescale: {
      double ratio = m.stepRatio;
      if (std::isnan(ratio)) ratio = 0.5;  // an error sum that is not a number halves
      if (ratio > 1.0) ratio = 1.0;
      const double lo = hmin / std::fabs(m.savedStep);
      if (!(ratio >= lo)) ratio = lo;
      m.stepRatio = ratio;
      T = m.savedTime;
      const int32_t K = m.K;
      if (ratio == 1.0) {
        for (int32_t i = 1; i <= N; ++i) {
          s.DY(i, 1) = s.SAVE(9, i);
          for (int32_t j = 1; j <= K; ++j) s.Y(i, j, 1) = s.SAVE(j, i);
        }
        H = m.savedStep;
        if (m.restartKind == 1) {
          go = Go::kCycle;
        } else {
          if (!s.set_up_order(EPS, START)) {
            KFLAG = -5;
            go = Go::kRestoreReturn;
            break;
          }
          go = Go::kRenew;
        }
        break;
      }
      if (m.savedRows == 0) {
        m.savedRows = m.savedOrder + 1;
        if (m.savedOrder >= 2 && K >= 2) {
          for (int32_t i = 1; i <= N; ++i) {
            double v = s.SAVE(9, i);
            for (int32_t j = 2; j <= m.savedOrder; ++j) v -= s.SAVE(j, i) / (j - 1);
            s.SAVE(m.savedOrder + 1, i) = m.savedOrder * v;
          }
        }
      }
      for (int32_t i = 1; i <= N; ++i) s.DY(i, 1) = ratio * s.SAVE(9, i);
      if (K >= 2) {
        for (int32_t J = 2; J <= K; ++J) {
          const double sJ = (J - 1) * ratio;
          for (int32_t i = 1; i <= N; ++i) {
            double c = 1.0, v = s.SAVE(1, i);
            for (int32_t j = 2; j <= m.savedRows; ++j) {
              c = c * ((j - 2) - sJ) / (j - 1);
              v += c * s.SAVE(j, i);
            }
            s.Y(i, J, 1) = v;
          }
        }
      }
      for (int32_t i = 1; i <= N; ++i) s.Y(i, 1, 1) = s.SAVE(1, i);
      H = m.savedStep * ratio;
      go = Go::kDifferences;
      break;
    }
    case Go::kDifferences:
      s.form_differences(m.K);
      if (m.restartKind == 1) {
        go = Go::kCycle;
      } else if (m.restartKind == 2) {
        if (!s.set_up_order(EPS, START)) {
          KFLAG = -5;
          go = Go::kRestoreReturn;
          break;
        }
        go = Go::kRenew;
      } else {
        go = Go::kSave;
      }
      break;
    case Go::kRestartOrder1: {
      m.errorFailures = 0;
      for (int32_t i = 1; i <= N; ++i) s.Y(i, 1, 1) = s.SAVE(1, i);
      T = m.savedTime;
      double f = 0.1;
      if (hmin / std::fabs(H) > f) f = hmin / std::fabs(H);
      H = H * f;
      m.matrixState = 2;
      go = Go::kStartOrder1;
      break;
    }
    case Go::kRestoreReturn:
      for (int32_t i = 1; i <= N; ++i) {
        s.DY(i, 1) = s.SAVE(9, i);
        for (int32_t j = 1; j <= std::min(m.savedOrder + 1, 8); ++j) s.Y(i, j, 1) = s.SAVE(j, i);
      }
      H = m.savedStep;
      T = m.savedTime;
      START = m.savedOrder;
      return;
    }
  }
}

}  // namespace velda::engine
