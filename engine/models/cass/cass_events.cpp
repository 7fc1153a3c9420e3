/*
 * Decides from the time and the stored cycle start which of the two events is due, moves E on to
 * the next one, then rearranges the layered stages' contents in place. B moves only when a cycle
 * starts or on the first call with a phase. The volume itself is left alone unless an empty tank
 * is cleared.
 */
#include "models/cass/cass_events.h"

#include "models/cass/cass_layout.h"
#include "models/cass/cass_outlets.h"

namespace velda::engine {

void CASSTIME(double t, const double* P1p, const double* P2p, double* Yp, double& E, double& B,
              int32_t modelCode) {
  const cass::Model* m = cass::model_of(modelCode);
  if (!m) return;
  const auto P1 = one_based(P1p);
  const auto P2 = one_based(P2p);
  const auto Y = one_based(Yp);
  const cass::Shape sh(P1p);
  const int N = sh.N, M = sh.M, V = sh.V, C = cass::held_values(*m);
  const double L = P2(cass::kCycleTime), phase = P2(cass::kPhaseTime);
  double s = P2(cass::kSettleStart);
  if (P2(cass::kDecantStart) <= s) s = P2(cass::kDecantStart);

  bool cycleStart;
  if (E > 0.0 || phase <= 0.0) {
    if (t < B + s || t >= B + L) {
      cycleStart = true;
      E += s;
      B = t;
    } else {
      cycleStart = false;
      E += L - s;
    }
  } else {
    // The first call with a phase places the running cycle's start before time 0. With L = 6 and s
    // = 4, a phase of 3 gives B = -3 and E = 1, still before settling; a phase of 1 gives E = -1,
    // so settling has passed and E becomes 1, the cycle's end.
    B = phase - L;
    E = B + s;
    cycleStart = E > 0.0;
    if (!cycleStart) E = phase;
  }

  const double Vol = Y(1);
  // A tank its decant drew to empty starts the cycle empty, whichever side of 0 the
  // integration left its volume: the cells' contents and the controllers' integrals start
  // afresh from none, as cass_fill_empty then fills the cells with the feed's water.
  if (cycleStart && !(Vol > cass_volume_near(P1(cass::kMaxVolume)))) {
    // Returning here also keeps the averages below from dividing by a volume near 0.
    for (int64_t i = 1; i <= cass::state_length(*m, N, M, V); ++i) Y(i) = 0.0;
    return;
  }
  if (M >= N) return;
  const cass::Layers layers(V, Vol, P1(cass::kMaxVolume));
  const auto x = [&](int k, int Lr, int c) -> double& {
    return Y(2 + (cass::cell(M, V, k, Lr) - 1) * m->stride + c);
  };
  if (!cycleStart) {
    for (int k = M + 1; k <= N; ++k) {
      for (int Lr = 1; Lr < layers.U; ++Lr) {
        for (int c = 1; c <= C; ++c) x(k, Lr, c) = 0.0;
      }
    }
    return;
  }
  // The dry layers get the average too, so layer 1 can stand for its stage below.
  for (int k = M + 1; k <= N; ++k) {
    for (int c = 1; c <= C; ++c) {
      double sum = layers.Vu * x(k, layers.U, c);
      for (int Lr = layers.U + 1; Lr <= V; ++Lr) sum += layers.Vl * x(k, Lr, c);
      const double a = sum / Vol;
      for (int Lr = 1; Lr <= V; ++Lr) x(k, Lr, c) = a;
    }
  }
  if (N - M < 2) return;
  const double* fv = P1.at(cass::fraction_slot(*m));
  double F = 0.0;
  // The layered stages' fractions need not sum to 1: 0.3 at 10 and 0.2 at 20 give 7 / 0.5 = 14.
  for (int k = M + 1; k <= N; ++k) F += fv[k - 1];
  for (int c = 1; c <= C; ++c) {
    double a = 0.0;
    for (int k = M + 1; k <= N; ++k) a += fv[k - 1] * x(k, 1, c);
    a /= F;
    for (int k = M + 1; k <= N; ++k) {
      for (int Lr = 1; Lr <= V; ++Lr) x(k, Lr, c) = a;
    }
  }
}

}  // namespace velda::engine
