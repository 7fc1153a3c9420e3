/*
 * Finds zeros of a scalar function in two ways: a search that hands control back for each function
 * value, and a loop that calls the function itself. The first uses IFLAG as its place marker: a
 * start asks for f(C), then for f(B), and after that each value leads to a convergence test and,
 * if the search goes on, a new X. B and C carry the bracket between calls, so the caller must
 * leave them alone. ZERO works from locals and its arguments, apart from the saved searches.
 */
#include "numeric/root_finding.h"

#include <algorithm>
#include <cmath>

namespace velda::engine {

double MachineEpsilon() {
  double e = 0.5;
  while (1.0 + e > 1.0) e *= 0.5;
  // The loop stops at 2^-53, the first half whose sum with 1 rounds back to 1, so the answer is
  // twice that.
  return 2.0 * e;
}

namespace {

// What one search keeps between the calls of its reverse-communication loop.
struct RootSearch {
  double A = 0.0, FA = 0.0;   // previous iterate and its value
  double FB = 0.0, FC = 0.0;  // values at the ends B and C
  double FXMAX = 0.0;         // larger end magnitude at the start
  double RW = 0.0, AW = 0.0;  // tolerances in force
  double ACBS = 0.0;          // interval size at the last progress check
  int count = 0;              // function values supplied
  int steps = 0;              // steps since the last progress check
};

// One slot for each entry point: starting a second ROOT search on a thread before the first has
// ended overwrites it.
struct RootFindingState {
  RootSearch root;
  RootSearch root1;
};

thread_local RootFindingState state;

constexpr double kSmallestRelativeTolerance = 1.1102e-16;
constexpr int kMaxRootValues = 500;

double sign(double v) { return v >= 0.0 ? 1.0 : -1.0; }

void search(RootSearch& s, double& X, double FX, double& B, double& C, double RE, double AE,
            int32_t& IFLAG) {
  // The tolerances are read only at the start; changing RE or AE during a search has no effect.
  if (IFLAG >= 0) {
    s.RW = std::max(RE, kSmallestRelativeTolerance);
    s.AW = std::max(AE, 0.0);
    s.steps = 0;
    s.ACBS = std::fabs(B - C);
    s.A = C;
    X = C;
    IFLAG = -1;
    return;
  }
  if (IFLAG == -1) {
    s.FA = FX;
    X = B;
    IFLAG = -2;
    return;
  }
  if (IFLAG == -2) {
    s.FB = FX;
    s.FC = s.FA;
    s.count = 2;
    s.FXMAX = std::max(std::fabs(s.FB), std::fabs(s.FC));
  } else {
    // -3, or any other negative value: a continuation of the search in hand.
    s.FB = FX;
    if (s.FB == 0.0) {
      IFLAG = kRootExactZero;
      return;
    }
    ++s.count;
    // B now has the sign of the C end, so the previous iterate takes over as C to keep a sign
    // change enclosed.
    if (sign(s.FB) == sign(s.FC)) {
      C = s.A;
      s.FC = s.FA;
    }
  }

  if (std::fabs(s.FC) < std::fabs(s.FB)) {
    s.A = B;
    s.FA = s.FB;
    B = C;
    s.FB = s.FC;
    C = s.A;
    s.FC = s.FA;
  }
  const double CMB = 0.5 * (C - B);
  const double TOL = s.RW * std::fabs(B) + s.AW;
  if (std::fabs(CMB) <= TOL) {
    if (sign(s.FB) == sign(s.FC)) {
      IFLAG = kRootNoSignChange;
    } else if (std::fabs(s.FB) > s.FXMAX) {
      IFLAG = kRootPole;
    } else {
      IFLAG = kRootConverged;
    }
    return;
  }
  if (s.count >= kMaxRootValues) {
    IFLAG = kRootTooManyValues;
    return;
  }
  // The secant step is P / Q, with the sign moved into Q so that it can be judged before dividing.
  // With B = 1, C = A = 3, FB = -1 and FA = 3, P is 2 and Q is 4; 2 < CMB * Q = 4, so B moves to
  // 1.5. A step past the midpoint or away from C fails that test.
  double P = s.FB * (B - s.A);
  double Q = s.FA - s.FB;
  if (P < 0.0) {
    P = -P;
    Q = -Q;
  }
  s.A = B;
  s.FA = s.FB;

  ++s.steps;
  bool forcedBisection = false;
  if (s.steps >= 4) {
    // Too little progress over four steps: bisect until the interval shrinks.
    if (8.0 * std::fabs(CMB) >= s.ACBS) {
      B = 0.5 * (B + C);
      forcedBisection = true;
    } else {
      s.steps = 0;
      // From here on the stored size is a half width, not the full width set at the start: after
      // 0.1 is stored, the next check needs a half width below 0.0125.
      s.ACBS = std::fabs(CMB);
    }
  }
  if (!forcedBisection) {
    if (P <= std::fabs(Q) * TOL) {
      B = B + TOL * sign(CMB);
    } else if (P < CMB * Q) {
      B = B + P / Q;
    } else {
      B = 0.5 * (B + C);
    }
  }
  X = B;
  IFLAG = -3;
}

}  // namespace

void ROOT(double& X, const double& FX, double& B, double& C, const double& RE, const double& AE,
          int32_t& IFLAG) {
  search(state.root, X, FX, B, C, RE, AE, IFLAG);
}

void ROOT1(double& X, const double& FX, double& B, double& C, const double& RE, const double& AE,
           int32_t& IFLAG) {
  search(state.root1, X, FX, B, C, RE, AE, IFLAG);
}

double ZERO(double& A, double& B, const double& T, const ScalarFunction& F) {
  const double EPS = MachineEpsilon();
  auto f = [&F](double x) { return F(x); };

  double FA = f(A);
  double FB = f(B);
  long values = 2;
  double C = 0.0, FC = 0.0, D = 0.0, E = 0.0;
  bool newBracket = true;
  for (;;) {
    if (newBracket) {
      C = A;
      FC = FA;
      D = E = B - A;
    }
    if (std::fabs(FC) < std::fabs(FB)) {
      A = B;
      B = C;
      C = A;
      FA = FB;
      FB = FC;
      FC = FA;
    }
    const double TOL = 2.0 * EPS * std::fabs(B) + T;
    const double M = 0.5 * (C - B);
    if (std::fabs(M) <= TOL || FB == 0.0 || values >= kMaxFunctionValues) return B;

    if (std::fabs(E) < TOL || std::fabs(FA) <= std::fabs(FB)) {
      D = E = M;
    } else {
      double S = FB / FA;
      double P = 0.0, Q = 0.0;
      if (A == C) {
        P = 2.0 * M * S;
        Q = 1.0 - S;
      } else {
        Q = FA / FC;
        const double R = FB / FC;
        P = S * (2.0 * M * Q * (Q - R) - (B - A) * (R - 1.0));
        Q = (Q - 1.0) * (R - 1.0) * (S - 1.0);
      }
      if (P > 0.0) {
        Q = -Q;
      } else {
        P = -P;
      }
      S = E;
      E = D;
      // Interpolation is accepted only if it stays within about three quarters of the way to C and
      // is under half the step before last; otherwise the interval is bisected.
      if (2.0 * P < 3.0 * M * Q - std::fabs(TOL * Q) && P < std::fabs(0.5 * S * Q)) {
        D = P / Q;
      } else {
        D = E = M;
      }
    }
    A = B;
    FA = FB;
    if (std::fabs(D) > TOL) {
      B = B + D;
    } else {
      B = M > 0.0 ? B + TOL : B - TOL;
    }
    FB = f(B);
    ++values;
    // When B and C fall on the same side, the next pass restarts the bracket from A, the previous
    // B.
    newBracket = (FB > 0.0 && FC > 0.0) || (FB <= 0.0 && FC <= 0.0);
  }
}

}  // namespace velda::engine
