#include "models/asm_variants/air_flow.h"

#include <cmath>

namespace velda::engine {

double KLA(double Q, double V, double A) {
  const double ug = std::fabs(Q / 3600.0 / A);  // superficial gas velocity, m/s
  // Without air the hold-up and the bubble size formula are 0/0; no air transfers nothing.
  if (ug == 0.0) return 0.0;
  const double eps = ug / (0.3 + ug + ug);                           // gas hold-up
  const double P = ug * A * 101300.0 * std::log(1.0 + 0.1 * V / A);  // expansion power, W
  // Bubble diameter (m): 4.15 * 0.073^0.6 and 1000^0.2 folded into the constants.
  const double db =
      0.8630616371786624 * std::sqrt(eps) / (std::pow(P / V, 0.4) * 3.9810717055349727) + 0.0009;
  // Liquid-film coefficient (m/h) by penetration, 2e-9 / pi the diffusivity over pi.
  const double kL = 7200.0 * std::sqrt(6.366197723857773e-10 * std::sqrt(ug * 9.81 / 0.001));
  return kL * 6.0 * eps / db;
}

double QGAS(double KT, double V, double A) {
  // No comparison with a wanted coefficient that is not a number ever settles the
  // bracket: the bisection would narrow towards 0 for ever.
  if (std::isnan(KT)) return KT;
  double QL = 0.0, KL = 0.0;
  double QH = std::fabs(V / 60.0);
  double KH = KLA(QH, V, A);
  while (std::fabs(QL - QH) > 0.01 * (QL + QH)) {
    if (KL >= KT) {
      QH = QL;
      KH = KL;
      QL = 0.5 * QL;
      KL = KLA(QL, V, A);
    } else if (KH < KT) {
      // Strictly below: an upper end whose coefficient is exactly the wanted one already
      // brackets it (KL < KT <= KH), and moving up from it would move down again for ever.
      QL = QH;
      KL = KH;
      QH = QH + QH;
      KH = KLA(QH, V, A);
    } else {
      const double QM = 0.5 * (QL + QH);
      const double KM = KLA(QM, V, A);
      if (KM < KT) {
        QL = QM;
        KL = KM;
      } else {
        QH = QM;
        KH = KM;
      }
    }
  }
  return 0.5 * (QL + QH);
}

}  // namespace velda::engine
