#include "models/deepshaft/shaft_transport.h"

#include <cstdint>

#include "common/one_based.h"

namespace velda::engine::deepshaft {

void shaft_transport(const ShaftInflows& in, double QR, double QC, int N, int C, const double* Yp,
                     double* DYp, double V, const double* FVp) {
  const auto Y = one_based(Yp);
  const auto DY = one_based(DYp);
  const auto FV = one_based(FVp);
  const auto at = [C](int k, int j) { return 1 + int64_t{k - 1} * C + j; };
  DY(1) = (in.Q1 * in.T1 + in.Q2 * in.T2 - (in.Q1 + in.Q2) * Y(1)) / V;
  for (int j = 1; j <= C; ++j) {
    double load = in.Q1 * in.F1[j - 1] + in.Q2 * in.F2[j - 1];
    if (in.extra) load += in.extra[j - 1];
    DY(at(1, j)) = load + QR * Y(at(N, j)) - QC * Y(at(1, j));
  }
  for (int k = 2; k <= N; ++k) {
    for (int j = 1; j <= C; ++j) DY(at(k, j)) = QC * (Y(at(k - 1, j)) - Y(at(k, j)));
  }
  for (int k = 1; k <= N; ++k) {
    const double Vk = V * FV(k);
    for (int j = 1; j <= C; ++j) DY(at(k, j)) /= Vk;
  }
}

}  // namespace velda::engine::deepshaft
