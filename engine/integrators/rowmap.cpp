/*
 * Advances the states from T to TEND with error-controlled steps, and also supplies the
 * coefficient set and an interpolation between two points. ROWMAP reads its settings, checks the
 * workspace and the set, and then loops over steps, each of which retries attempts until one is
 * accepted or the call ends. An attempt assembles four right-hand sides and passes them in order
 * to STAGE, which extends the single basis held in KrylovSpace, so the stages cannot be reordered.
 * Vectors lie in the caller's WORK and several serve two purposes within an attempt. T and U
 * change only on acceptance, so an early end leaves them at the last accepted step.
 */
#include "integrators/rowmap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/one_based.h"
#include "integrators/error_norms.h"
#include "integrators/state_floor.h"
#include "integrators/step_budget.h"

namespace velda::engine {
namespace {

double rms(int32_t n, const double* v) {
  double s = 0.0;
  for (int32_t i = 0; i < n; ++i) s += v[i] * v[i];
  return std::sqrt(s / n);
}

struct Settings {
  double fac1 = 0.25, fac2 = 2.0, safe = 0.8, uround = 1e-16, ktol = 0.1;
  int32_t nmax = 10000, set = 2, mx = 70;
};

// A setting outside its window takes its default.
Settings read_settings(const double* WORK, const int32_t* IWORK) {
  const auto W = one_based(WORK);
  const auto I = one_based(IWORK);
  Settings s;
  if (W(1) >= 0.01 && W(1) < 1.0) s.fac1 = W(1);
  if (W(2) > 1.0 && W(2) <= 100.0) s.fac2 = W(2);
  if (W(3) >= 0.1 && W(3) < 1.0) s.safe = W(3);
  if (W(4) > 1e-40 && W(4) < 1e-5) s.uround = W(4);
  if (W(5) > 0.0) s.ktol = W(5);
  if (I(1) > 1) s.nmax = I(1);
  if (I(2) >= 1 && I(2) <= 6) s.set = I(2);
  // The smallest dimension taken is 20, which leaves stage 1 a limit of 20 - 16 = 4 vectors, the
  // fewest at which STAGE lets it pass on its defect.
  if (I(3) > 19) s.mx = I(3);
  return s;
}

// The arithmetic of one attempt's basis of K vectors of n states beyond its products:
// each vector orthogonalised twice against those before it, and the four stages'
// projections on the basis and their solutions from it, in multiply-adds.
int64_t basis_work(int64_t K, int64_t n) { return (K * K * n + 8 * K * n) / kMultiplyAddsPerUnit; }

}  // namespace

bool ROWCOE(int32_t set, RowmapCoefficients& k) {
  if (set != 2) return false;
  k = RowmapCoefficients{};
  k.gamma = 0.231;
  k.a21 = 0.462;
  k.a31 = -0.08156681683272;
  k.a32 = 0.96177515016606;
  k.g21 = -0.27062966775244;
  k.g31 = 0.31125448329409;
  k.g32 = 0.00852445628482;
  k.g41 = 0.28281683204353;
  k.g42 = -0.45795948328073;
  k.g43 = -0.11120833333333;
  const double b[4] = {0.21748737165273, 0.48622903799012, 0.0, 0.29628359035715};
  const double bh[4] = {-0.71708850449933, 1.77617912176104, -0.05909061726171, 0.0};
  std::copy(b, b + 4, k.b);
  std::copy(bh, bh + 4, k.bh);
  // Dividing by gamma lets each stage solve for its increment plus a combination of the earlier
  // ones, so no right-hand side needs a product of J with an earlier increment.
  k.c21 = k.g21 / k.gamma;
  k.c31 = k.g31 / k.gamma;
  k.c32 = k.g32 / k.gamma;
  k.c41 = k.g41 / k.gamma;
  k.c42 = k.g42 / k.gamma;
  k.c43 = k.g43 / k.gamma;
  // Row sums: alpha places a stage's evaluation in time (alpha3 = 0.8802...), gamma1 to gamma4
  // weight the time derivative. They must follow any change of the raw values.
  k.alpha2 = k.a21;
  k.alpha3 = k.a31 + k.a32;
  k.gamma1 = k.gamma;
  k.gamma2 = k.gamma + k.g21;
  k.gamma3 = k.gamma + k.g31 + k.g32;
  k.gamma4 = k.gamma + k.g41 + k.g42 + k.g43;
  // Both b and bh sum to 1, so the differences sum to 0 and equal increments give no error
  // estimate.
  for (int i = 0; i < 4; ++i) k.e[i] = k.bh[i] - k.b[i];
  return true;
}

void ROWCON(int32_t N, double T, double TOLD, double TNEW, const double* YOLD, const double* YNEW,
            const double* F0, const double* F1, double* Y) {
  // TNEW must differ from TOLD. Halfway, s = 0.5 gives w = 0.5, so the result is the mean of the
  // two states plus h/8 times (F0 - F1).
  const double h = TNEW - TOLD;
  const double s = (T - TOLD) / h;
  const double w = s * s * (3.0 - 2.0 * s);
  for (int32_t i = 0; i < N; ++i) {
    Y[i] = (1.0 - w) * YOLD[i] + w * YNEW[i] + h * s * (s - 1.0) * (s - 1.0) * F0[i] +
           h * s * s * (s - 1.0) * F1[i];
  }
}

void ROWMAP(int32_t N, double& T, double* U, const double& TEND, double& HS, const double* RTOL,
            const double* ATOL, int32_t ITOL, double* WORK, int64_t LWORK, int32_t* IWORK,
            int64_t LIWORK, int32_t& IDID, OdeSystem& sys) {
  const Settings st = read_settings(WORK, IWORK);
  const int64_t n = N, mx = st.mx;
  const auto I = one_based(IWORK);
  const int64_t needWork = rowmap_work_length(n, mx), needIwork = rowmap_iwork_length(mx);
  // The needed lengths are written before the check, so a call refused for short work still
  // reports them: 100 equations with dimension 70 need 13290 and 90.
  if (LIWORK >= 10) {
    I(9) = static_cast<int32_t>(std::min<int64_t>(needWork, INT32_MAX));
    I(10) = static_cast<int32_t>(needIwork);
  }
  if (LWORK < needWork || LIWORK < needIwork) {
    IDID = kRowmapShortWork;
    return;
  }
  RowmapCoefficients k;
  if (!ROWCOE(st.set, k)) {
    IDID = kRowmapNoCoefficients;
    return;
  }
  // The layout of WORK.
  double* Q = WORK + 9;
  // The order and sizes must stay in step with rowmap_work_length: eight vectors from K1 to RHS,
  // two at FU and one at SCAL make its 11 n.
  double* H = Q + mx * n;
  double* K1 = H + mx * mx;
  double* K2 = K1 + n;
  double* K3 = K2 + n;
  double* K4 = K3 + n;
  double* FDT = K4 + n;
  double* UNEW = FDT + n;
  double* FU0 = UNEW + n;
  double* RHS = FU0 + n;
  double* L1 = RHS + n;
  double* L2 = L1 + mx;
  double* L3 = L2 + mx;
  double* L4 = L3 + mx;
  double* FU = L4 + mx;
  double* SCAL = FU + 2 * n;  // one vector reserved between them
  // K4 is free only until stage 3 puts its derivative there, so the later stages solve into xs
  // instead.
  double* X = K4;             // a stage's solution, before its increment is formed

  int64_t attempts = 0, rejections = 0, evaluations = 0;
  StepFloor floor;
  KrylovSpace ks;
  ks.n = N;
  ks.mx = st.mx;
  ks.Q = Q;
  ks.H = H;
  ks.owner = I.at(20);
  ks.UROUND = st.uround;
  ks.U = U;
  ks.FU = FU;
  ks.SCAL = SCAL;
  // Each Jacobian product overwrites UNEW, so a stage's argument must be evaluated before STAGE is
  // called.
  ks.scratch = UNEW;

  sys.derivatives(T, U, FU);
  ++evaluations;
  // Set ahead of the loop, so a call with TEND at or before T returns as reached without a step.
  IDID = kRowmapReached;
  StepBudget budget(TEND - T, N);
  int64_t evaluationsSpent = 0, productsSpent = 0, basisWork = 0;
  // Charges only the work done since the previous charge, so nothing is counted twice.
  const auto spend_since = [&] {
    const int64_t work = (evaluations - evaluationsSpent) * evaluation_work(n) +
                         (ks.products - productsSpent) * krylov_iteration_work(n) + basisWork;
    evaluationsSpent = evaluations;
    productsSpent = ks.products;
    basisWork = 0;
    return budget.spend_work(work);
  };
  // The loop sits in a lambda so that its returns still pass through the counters written at the
  // end.
  [&] {
    double& h = HS;
    bool last = false, first = true;
    int32_t krylovFailures = 0;
    std::vector<double> xs(n);

    while (TEND > T && !last) {
      ks.UNRM = rms(N, U);
      for (int64_t i = 0; i < n; ++i) {
        const int64_t j = ITOL == 0 ? 0 : i;
        SCAL[i] = 1.0 / floored_weight(RTOL[j] * std::fabs(U[i]) + ATOL[j]);
      }
      // With all weights at 1e-4 the estimate is 0.1 * (1e-4)^0.25 = 0.01. The negated test also
      // catches an h that is not a number.
      if (first && !(h > 0.0)) h = 0.1 * std::pow(1.0 / rms(N, SCAL), 0.25);
      first = false;
      // The last step may stretch by up to half a percent, which avoids a sliver of a step before
      // TEND: with 1 to go, h = 0.996 becomes 1.
      if (T + 1.005 * h >= TEND) {
        h = TEND - T;
        last = true;
      }
      // The floor of 1e-5 keeps the increment above zero at T = 0. FDT depends only on T and U, so
      // it is formed once and shared by the step's attempts.
      const double delt = std::sqrt(st.uround * std::max(std::fabs(T), 1e-5));
      sys.derivatives(T + delt, U, FDT);
      ++evaluations;
      for (int64_t i = 0; i < n; ++i) FDT[i] = (FDT[i] - FU[i]) / delt;
      ks.T = T;

      for (;;) {  // attempts of this step
        const double G1 = 1.0 / (k.gamma * h);
        ks.G1 = G1;
        ks.KTOLH = st.ktol / h;
        // G1 changes with h and every attempt builds its basis anew. The first chain is counted
        // here because STAGE counts only those started on a basis that is not empty.
        ks.K = 0;
        ks.chains = 1;
        ks.pending = 0;
        std::fill(ks.owner, ks.owner + mx, 0);
        if (attempts >= st.nmax) {
          IDID = kRowmapAttempts;
          return;
        }
        // What the attempts so far did, before the next: its limit of attempts allows
        // hundreds of products and a basis of up to 70 vectors each on a large works.
        if (!spend_since()) {
          IDID = kRowmapBudgetSpent;
          return;
        }
        ++attempts;
        int32_t ier = 0;
        // Stage 1.
        for (int64_t i = 0; i < n; ++i) RHS[i] = G1 * FU[i] + G1 * h * k.gamma1 * FDT[i];
        STAGE(ks, RHS, L1, 1, X, ier, sys);
        std::copy(X, X + n, K1);
        // Stage 2.
        if (ier == 0) {
          for (int64_t i = 0; i < n; ++i) UNEW[i] = U[i] + h * k.a21 * K1[i];
          sys.derivatives(T + k.alpha2 * h, UNEW, RHS);
          ++evaluations;
          for (int64_t i = 0; i < n; ++i) {
            RHS[i] = G1 * (RHS[i] + k.c21 * K1[i]) + G1 * h * k.gamma2 * FDT[i];
          }
          STAGE(ks, RHS, L2, 2, xs.data(), ier, sys);
          // The solve returned K2 + c21 K1, so the earlier increment is taken off again; stages 3
          // and 4 do likewise.
          for (int64_t i = 0; i < n; ++i) K2[i] = xs[i] - k.c21 * K1[i];
        }
        // Stage 3; its derivative serves stage 4 too.
        if (ier == 0) {
          for (int64_t i = 0; i < n; ++i) UNEW[i] = U[i] + h * (k.a31 * K1[i] + k.a32 * K2[i]);
          sys.derivatives(T + k.alpha3 * h, UNEW, K4);
          ++evaluations;
          for (int64_t i = 0; i < n; ++i) {
            RHS[i] = G1 * (K4[i] + k.c31 * K1[i] + k.c32 * K2[i]) + G1 * h * k.gamma3 * FDT[i];
          }
          STAGE(ks, RHS, L3, 3, xs.data(), ier, sys);
          for (int64_t i = 0; i < n; ++i) K3[i] = xs[i] - k.c31 * K1[i] - k.c32 * K2[i];
        }
        // Stage 4.
        if (ier == 0) {
          for (int64_t i = 0; i < n; ++i) {
            RHS[i] = G1 * (K4[i] + k.c41 * K1[i] + k.c42 * K2[i] + k.c43 * K3[i]) +
                     G1 * h * k.gamma4 * FDT[i];
          }
          STAGE(ks, RHS, L4, 4, xs.data(), ier, sys);
          for (int64_t i = 0; i < n; ++i) {
            // The stage 3 derivative in K4 may be overwritten only now that the right-hand side
            // using it has been solved.
            K4[i] = xs[i] - k.c41 * K1[i] - k.c42 * K2[i] - k.c43 * K3[i];
          }
        }
        basisWork += basis_work(ks.K, n);
        if (ier != 0) {
          // A singular projected matrix: halve the step, three in a row end the call.
          if (++krylovFailures >= 3) {
            IDID = kRowmapKrylovFailed;
            return;
          }
          ++rejections;
          sys.rejected();
          // A shortened step no longer reaches TEND; left set, the flag would make its acceptance
          // move T to TEND and end the loop.
          last = false;
          h = h / 2.0;
          continue;
        }
        krylovFailures = 0;
        double err = 0.0, largest = 0.0;
        for (int64_t i = 0; i < n; ++i) {
          UNEW[i] = U[i] + h * (k.b[0] * K1[i] + k.b[1] * K2[i] + k.b[2] * K3[i] + k.b[3] * K4[i]);
          FU0[i] = h * (k.e[0] * K1[i] + k.e[1] * K2[i] + k.e[2] * K3[i] + k.e[3] * K4[i]);
          err += (FU0[i] * SCAL[i]) * (FU0[i] * SCAL[i]);
          if (!(std::fabs(FU0[i] * SCAL[i]) <= largest)) largest = std::fabs(FU0[i] * SCAL[i]);
        }
        err = held_error(std::sqrt(err / static_cast<double>(n)), largest);
        // An error that is not a number takes the smallest factor.
        const double grow = std::pow(1.0 / err, 0.25) * st.safe;
        const double hnew =
            h * std::min(st.fac2, std::isnan(grow) ? st.fac1 : std::max(st.fac1, grow));
        // Tested before acceptance, so even a step that passed its error test is dropped here, and
        // HS keeps the length just tried.
        if (0.1 * hnew <= st.uround * std::fabs(T)) {
          IDID = kRowmapStepTooSmall;
          return;
        }
        // A step that overshoots a state below its floor is halved
        // (integrators/state_floor.h).
        const double tEnd = last ? TEND : T + h;
        if (err < 1.0 && floor.overshoots_to(&sys, static_cast<int32_t>(n), U, UNEW, SCAL, true,
                                             [&](const double* yEnd, double* fEnd) {
                                               sys.derivatives(tEnd, yEnd, fEnd);
                                               ++evaluations;
                                             })) {
          ++rejections;
          sys.rejected();
          last = false;
          // The error test passed, so hnew could be longer than h; halving ensures that the retry
          // is shorter.
          h = h / 2.0;
          continue;
        }
        if (err < 1.0) {
          floor.accepted();
          T = tEnd;  // the last step ends exactly at the stop
          std::copy(FU, FU + n, FU0);
          // This derivative at the new point serves the next step's stage 1, its time difference
          // and its Jacobian products.
          sys.derivatives(T, UNEW, FU);
          ++evaluations;
          std::copy(UNEW, UNEW + n, U);
          // After a step cut to TEND the proposal builds on the cut length, at most fac2 times it.
          h = hnew;
          sys.accepted(T, U);
          break;
        }
        ++rejections;
        sys.rejected();
        last = false;
        // Here err is at least 1 or not a number, so the factor is below 1 and the retry is
        // shorter.
        h = hnew;
      }
    }
  }();
  if (LIWORK >= 8) {
    I(5) = static_cast<int32_t>(std::min<int64_t>(attempts, INT32_MAX));
    I(6) = static_cast<int32_t>(std::min<int64_t>(rejections, INT32_MAX));
    // Products are added to the evaluations because each one calls the right-hand side once.
    I(7) = static_cast<int32_t>(std::min<int64_t>(evaluations + ks.products, INT32_MAX));
    I(8) = static_cast<int32_t>(std::min<int64_t>(ks.products, INT32_MAX));
  }
}

}  // namespace velda::engine
