#include "numeric/minimisation.h"

#include <algorithm>
#include <cmath>

#include "numeric/random_numbers.h"

namespace velda::engine {

double LOCALMIN(double& A, double& B, const double& EPS, const double& T, const ScalarFunction& F,
                double& X) {
  constexpr double CG = 0.381966;  // (3 - sqrt(5)) / 2, the golden section
  auto f = [&F](double x) { return F(x); };

  X = A + CG * (B - A);
  double V = X, W = X;
  double D = 0.0, E = 0.0;
  double FX = f(X);
  double FV = FX, FW = FX;
  long values = 1;

  double M = 0.5 * (A + B);
  double TOL = EPS * std::fabs(X) + T;
  double T2 = 2.0 * TOL;
  while (std::fabs(X - M) > T2 - 0.5 * (B - A) && values < kMaxFunctionValues) {
    double P = 0.0, Q = 0.0, R = 0.0;
    if (std::fabs(E) > TOL) {
      R = (X - W) * (FX - FV);
      Q = (X - V) * (FX - FW);
      P = (X - V) * Q - (X - W) * R;
      Q = 2.0 * (Q - R);
      if (Q > 0.0) {
        P = -P;
      } else {
        Q = -Q;
      }
      R = E;
      E = D;
    }
    if (std::fabs(P) < std::fabs(0.5 * Q * R) && P > Q * (A - X) && P < Q * (B - X)) {
      D = P / Q;
      const double U = X + D;
      if (U - A < T2 || B - U < T2) D = X < M ? TOL : -TOL;
    } else {
      E = X < M ? B - X : A - X;
      D = CG * E;
    }
    double U = 0.0;
    if (std::fabs(D) >= TOL) {
      U = X + D;
    } else {
      U = D > 0.0 ? X + TOL : X - TOL;
    }
    const double FU = f(U);
    ++values;
    if (FU <= FX) {
      if (U < X) {
        B = X;
      } else {
        A = X;
      }
      V = W;
      FV = FW;
      W = X;
      FW = FX;
      X = U;
      FX = FU;
    } else {
      if (U < X) {
        A = U;
      } else {
        B = U;
      }
      if (FU <= FW || W == X) {
        V = W;
        FV = FW;
        W = U;
        FW = FU;
      } else if (FU < FV || V == X || V == W) {
        V = U;
        FV = FU;
      }
    }
    M = 0.5 * (A + B);
    TOL = EPS * std::fabs(X) + T;
    T2 = 2.0 * TOL;
  }
  return FX;
}

double GLOBMIN(const double& A, const double& B, double& C, const double& M, const double& E,
               const double& T, const ScalarFunction& F, double& X) {
  // A random probe lands at A2 + R with R spread over this many interval widths; the
  // probe loop goes on while the probe falls short of B. Spread over one width only,
  // the probes of the first pass (where A2 = A) would all fall short and the loop
  // would never end; spread this wide, a probe ends it about nine times in ten.
  constexpr double kProbeSpread = 10.48576;
  const double MACHEP = MachineEpsilon();
  long values = 0;
  auto f = [&F, &values](double x) {
    ++values;
    return F(x);
  };

  double A0 = B;
  X = B;
  double A2 = A;
  double Y0 = f(B);
  const double YB = Y0;
  double Y2 = f(A);
  double Y = Y2;
  if (Y0 < Y) {
    Y = Y0;
  } else {
    X = A;
  }
  if (M <= 0.0 || A >= B) return Y;

  const double M2 = 0.5 * (1.0 + 16.0 * MACHEP) * M;
  if (C <= A || C >= B) C = 0.5 * (A + B);
  double Y1 = f(C);
  double D0 = A2 - C;
  double H = 0.8181818181818182;  // 9/11
  if (Y1 < Y) {
    X = C;
    Y = Y1;
  }

  for (;;) {
    const double D1 = A2 - A0;
    const double D2 = C - A0;
    const double Z2 = B - A2;
    const double Z0 = Y2 - Y1;
    const double Z1 = Y2 - Y0;
    double R = D1 * D1 * Z0 - D0 * D0 * Z1;
    double P = R;
    const double QS = 2.0 * (D0 * Z1 - D1 * Z0);
    double Q = QS;

    do {
      if (Q * (R * (YB - Y2) + Z2 * Q * ((Y2 - Y) + T)) < Z2 * M2 * R * (Z2 * Q - R)) {
        // The first probe of a pass is the vertex of the parabola through the last three
        // points, which may lie outside [A, B]; F is neither evaluated nor minimised there.
        const double A3 = A2 + R / Q;
        if (A3 >= A && A3 <= B) {
          const double Y3 = f(A3);
          if (Y3 < Y) {
            X = A3;
            Y = Y3;
          }
        }
      }
      R = kProbeSpread * RAN1() * (B - A);
      Q = 1.0;
    } while (R < Z2 && values < kMaxFunctionValues);

    R = M2 * D0 * D1 * D2;
    const double S = std::sqrt(((Y2 - Y) + T) / M2);
    H = 0.5 * (1.0 + H);
    P = H * (P + 2.0 * R * S);
    Q = R + 0.5 * QS;
    R = -0.5 * (D0 + (Z0 + 2.01 * E) / (D0 * M2));
    R = (R < S || D0 < 0.0) ? A2 + S : A2 + R;
    double A3 = P * Q > 0.0 ? A2 + P / Q : R;

    double Y3 = 0.0;
    for (;;) {
      A3 = std::max(A3, R);
      if (A3 >= B) {
        A3 = B;
        Y3 = YB;
      } else {
        Y3 = f(A3);
      }
      if (Y3 < Y) {
        X = A3;
        Y = Y3;
      }
      D0 = A3 - A2;
      if (A3 <= R || values >= kMaxFunctionValues) break;
      P = 2.0 * (Y2 - Y3) / (M * D0);
      if ((1.0 + 9.0 * MACHEP) * D0 <= std::fabs(P)) break;
      if (0.5 * M2 * (D0 * D0 + P * P) <= (Y2 - Y) + (Y3 - Y) + 2.0 * T) break;
      A3 = 0.5 * (A2 + A3);
      H = 0.9 * H;
    }

    if (A3 >= B || values >= kMaxFunctionValues) break;
    A0 = C;
    C = A2;
    A2 = A3;
    Y0 = Y1;
    Y1 = Y2;
    Y2 = Y3;
  }
  return Y;
}

}  // namespace velda::engine
