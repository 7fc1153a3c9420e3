#include "models/cass/cass_exchange.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/smooth_switch.h"
#include "models/batch/sbr_mixing.h"
#include "models/batch/sbr_outlets.h"
#include "models/cass/cass_layout.h"

namespace velda::engine {
namespace {

using cass::Kinetics;

struct Member {
  Kinetics kinetics;
  int C, stride;
};

constexpr Member kOwn3{Kinetics::Own3, 11, 12}, kAsm2{Kinetics::Asm2, 22, 23},
    kAsm2B{Kinetics::Asm2B, 22, 23}, kAsm2C{Kinetics::Asm2C, 17, 18};
// ASM1's and ASM3's cells carry, after their components, what the feed's inerts bring
// beyond the model's contents and its organic phosphorus (batch_carried.h), which their
// feed gives after them where the tank settles it against its outlets (FeedMap::carries):
// they move as the components do.
constexpr Member carrying(const cass::Model& m) {
  return {m.kinetics, cass::held_values(m), m.stride};
}
constexpr Member kAsm1 = carrying(*cass::model_of(2002)), kAsm3 = carrying(*cass::model_of(2020));

// The components entering the first cell.
struct Feed {
  double F[kFeedLength] = {};
};

Feed feed_from(Kinetics kinetics, const double* inlet, const FeedMap* map, double Bb, double n,
               double p, double f, metal_phosphate::Measure own) {
  Feed F;
  batch_feed(kinetics, inlet, Bb, n, p, f, F.F, own, map);
  return F;
}

Feed feed_of(const Member& m, const ZoneExchange& z, double Bb, double n, double p, double f,
             metal_phosphate::Measure own = metal_phosphate::kRecordMeasure) {
  return feed_from(m.kinetics, z.inlet, z.feedMap, Bb, n, p, f, own);
}

// The cells of one tank, 1-based by cell and component.
struct Cells {
  const double* Y;
  double* DY;
  int stride;
  double y(int64_t b, int c) const { return Y[(b - 1) * stride + c - 1]; }
  double& dy(int64_t b, int c) const { return DY[(b - 1) * stride + c - 1]; }
  // Cell b receives the rate a times (source - own) on every component.
  void inflow(int64_t b, int64_t src, double a, int C) const {
    for (int c = 1; c <= C; ++c) dy(b, c) += a * (y(src, c) - y(b, c));
  }
  // The dose at rate m: every component diluted, solids and metal entering at CMetal.
  void dose(int64_t b, double m, double CMetal, int C) const {
    if (m == 0.0) return;
    for (int c = 1; c <= C; ++c) dy(b, c) -= m * y(b, c);
    dy(b, 15) += m * CMetal;
    dy(b, 16) += m * CMetal;
  }
};

struct Flows {
  double Qin, Q1, Q2, Q3;
  explicit Flows(const ZoneExchange& z)
      : Qin(z.inlet[kFlow - 1]),
        Q1(z.decant[kFlow - 1]),
        Q2(z.waste[kFlow - 1]),
        Q3(z.bypass[kFlow - 1]) {}
  double volume_change() const { return Qin - Q1 - Q2 - Q3; }
};

void horizontal_exchange(const ZoneExchange& z, const Member& mem, const Feed& F,
                         const MetalDose& dose) {
  const Flows q(z);
  z.DVol = q.volume_change();
  if (!(z.Vol > 0.0)) return;
  double Qt = q.Qin - q.Q3;
  const int N = z.N, M = z.M, V = z.V, C = mem.C, w = z.wasteStage, g = dose.stage;
  const bool dosed = dose.Qm != 0.0 && g >= 1 && g <= N;
  const double Qm = dosed ? dose.Qm : 0.0;
  // The dose's water is part of the volume, as the feed's is.
  z.DVol += Qm;
  const double DV = z.DVol, Vol = z.Vol;
  z.DT = Qt * (z.inlet[kTemperature - 1] - z.T) / Vol;
  const Cells cells{z.Y, z.DY, mem.stride};
  const auto fv = [&](int k) { return z.FV[k - 1]; };
  const int64_t last = cass::cell_count(N, M, V);

  const double a1 = Qt / (fv(1) * Vol), r1 = z.R / (fv(1) * Vol);
  for (int c = 1; c <= C; ++c) {
    cells.dy(1, c) += a1 * (F.F[c] - cells.y(1, c)) + r1 * (cells.y(last, c) - cells.y(1, c));
  }
  if (w == 1) Qt -= q.Q2;
  if (g == 1) {
    Qt += Qm;
    cells.dose(1, Qm / (fv(1) * Vol), dose.CMetal, C);
  }
  for (int k = 2; k <= M; ++k) {
    Qt -= fv(k - 1) * DV;
    cells.inflow(k, k - 1, (Qt + z.R) / (fv(k) * Vol), C);
    if (k == w) Qt -= q.Q2;
    if (k == g) {
      Qt += Qm;
      cells.dose(k, Qm / (fv(k) * Vol), dose.CMetal, C);
    }
  }
  for (int k = M + 1; k <= N; ++k) {
    const int64_t t = cass::cell(M, V, k, 1);
    if (k >= 2) {
      Qt -= fv(k - 1) * DV;
      const int64_t p = k == M + 1 ? cass::cell(M, V, M) : cass::cell(M, V, k - 1, 1);
      cells.inflow(t, p, (Qt + z.R) / (fv(k) * Vol), C);
      if (k == g) {
        Qt += Qm;
        cells.dose(t, Qm / (fv(k) * Vol), dose.CMetal, C);
      }
    }
    for (int L = 2; L <= V; ++L) {
      for (int c = 1; c <= C; ++c) cells.dy(t + L - 1, c) = cells.dy(t, c);
    }
    if (k >= 2 && k == w) Qt -= q.Q2;
  }
}

void vertical_exchange(const ZoneExchange& z, const Member& mem, const Feed& F,
                       const MetalDose& dose) {
  const Flows q(z);
  const double base = q.volume_change();
  z.DVol = base;
  if (!(z.Vol > 0.0)) return;
  const double Qt0 = q.Qin - q.Q3;
  const int N = z.N, M = z.M, V = z.V, C = mem.C, w = z.wasteStage, g = dose.stage;
  const double Vol = z.Vol, ur = z.upflowRatio;
  const auto fv = [&](int k) { return z.FV[k - 1]; };
  const cass::Layers layers(V, Vol, z.maxVolume, z.surface);
  const int U = layers.U;
  const double Vl = layers.Vl, Vu = layers.Vu;

  // Whether the waste has left the through-flow before stage k, as the passes below take
  // it: after stage w from 1 on, and with no mixed stage also for w = 0, before stage 1.
  const auto wastedBefore = [&](int k) { return w >= (M == 0 ? 0 : 1) && w < k; };
  // The through-flow entering layered stage k >= 2 for the volume change DV: every
  // earlier stage has kept its share, and the waste has left after its stage.
  const auto through = [&](int k, double DV) {
    double Qt = Qt0;
    for (int j = 1; j < k; ++j) Qt -= fv(j) * DV;
    if (wastedBefore(k)) Qt -= q.Q2;
    return Qt;
  };
  // Whether the dose is applied: a mixed stage (or the feed cell) always takes it; a
  // layered stage only in its surface layer, while that layer is not the bottom one and
  // not too thin for its up-flow.
  bool dosed = dose.Qm != 0.0 && g >= 1 && g <= N;
  const bool layeredDose = dosed && g > M && !(g == 1 && M == 0);
  if (layeredDose) {
    const double DV = base + dose.Qm, Qt = through(g, DV);
    const double ex = ur * (z.R + Qt);
    const double Q2p = wastedBefore(N) ? 0.0 : q.Q2;
    const double up = g == N ? std::max(0.0, Qt - Q2p) + ex : std::max(0.0, fv(g) * DV) + ex;
    dosed =
        U < V && Vu > 0.0 && (z.thin ? z.thin[2 * (g - M - 1)] != 0 : up / (fv(g) * Vu) <= 3600.0);
  }
  const double Qm = dosed ? dose.Qm : 0.0;
  z.DVol += Qm;
  const double DV = z.DVol;
  z.DT = Qt0 * (z.inlet[kTemperature - 1] - z.T) / Vol;
  const Cells cells{z.Y, z.DY, mem.stride};
  const int64_t last = cass::cell_count(N, M, V);

  // Without mixed stages the feed enters stage 1's surface layer, or the full layer below
  // where the surface has just left a held layer.
  const bool emptied = !(Vu > 0.0) && U < V;
  const int64_t e = M >= 1 ? 1 : cass::cell(M, V, 1, emptied ? U + 1 : U);
  const double W = M >= 1 ? fv(1) * Vol : fv(1) * (emptied ? Vl : Vu);
  for (int c = 1; c <= C; ++c) {
    cells.dy(e, c) +=
        Qt0 / W * (F.F[c] - cells.y(e, c)) + z.R / W * (cells.y(last, c) - cells.y(e, c));
  }
  if (g == 1) cells.dose(e, Qm / W, dose.CMetal, C);

  double Qt = Qt0, Q2p = q.Q2;
  for (int k = 2; k <= M; ++k) {
    Qt -= fv(k - 1) * DV;
    if (k - 1 == w) Qt -= Q2p, Q2p = 0.0;
    cells.inflow(k, k - 1, (z.R + Qt) / (fv(k) * Vol), C);
    if (k == g) cells.dose(k, Qm / (fv(k) * Vol), dose.CMetal, C);
  }
  if (z.thinTops) std::fill(z.thinTops, z.thinTops + (N - M), std::nan(""));
  for (int k = M + 1; k <= N; ++k) {
    if (k - 1 == w) Qt -= Q2p, Q2p = 0.0;
    const auto layer = [&](int L) { return cass::cell(M, V, k, L); };
    if (k == 1) {
      // Stage 1 without mixed stages carries the feed and recycle down from the layer that
      // takes them. An emptied surface layer only trades its own volume change with the
      // full layer below, at its own composition, as a surface layer too thin for its
      // flows does.
      Qt -= fv(1) * DV;
      const double a = (z.R + Qt) / (fv(1) * Vl);
      if (emptied) cells.inflow(layer(U + 1), layer(U), -DV / Vl, C);
      for (int L = emptied ? U + 2 : U + 1; L <= V; ++L) cells.inflow(layer(L), layer(L - 1), a, C);
      continue;
    }
    if (!(k == 2 && M == 0)) Qt -= fv(k - 1) * DV;
    const double Wb = U == V ? fv(k) * Vu : fv(k) * Vl;
    const int64_t b = layer(V);
    const int64_t p = k == M + 1 ? cass::cell(M, V, M) : cass::cell(M, V, k - 1, V);
    cells.inflow(b, p, (z.R + Qt) / Wb, C);
    const double ex = ur * (z.R + Qt);
    double up, down;
    if (k == N) {
      up = std::max(0.0, Qt - Q2p) + ex;
      down = std::max(0.0, Q2p - Qt) + ex;
    } else {
      up = std::max(0.0, fv(k) * DV) + ex;
      down = std::max(0.0, -fv(k) * DV) + ex;
    }
    if (k == g) down += Qm;
    const double u = up / (fv(k) * Vl), d = down / (fv(k) * Vl);
    if (U >= V) continue;
    if (z.thinTops) z.thinTops[k - M - 1] = up / (3600.0 * fv(k));
    cells.inflow(b, layer(V - 1), d, C);
    for (int L = V - 1; L >= U + 1; --L) {
      cells.inflow(layer(L), layer(L - 1), d, C);
      cells.inflow(layer(L), layer(L + 1), u, C);
    }
    const double ut = u * Vl / Vu;
    if (Vu > 0.0 && (z.thin ? z.thin[2 * (k - M - 1)] != 0 : ut <= 3600.0)) {
      cells.inflow(layer(U), layer(U + 1), ut, C);
      // The dose enters the surface layer over that layer's own volume.
      if (k == g) cells.dose(layer(U), Qm / (fv(k) * Vu), dose.CMetal, C);
    } else {
      // A surface layer holding less than a second of its up-flow keeps its composition:
      // what rises into it takes that composition, so the layer below gives up matter at
      // the surface layer's concentrations, not its own. The water moves as before, and
      // every layer keeps the matter its flows carry.
      cells.inflow(layer(U + 1), layer(U), -u, C);
    }
  }
}

// The exchange of a tank in the share of the mixed law that its volume gives: none when
// it is empty, all of it once it holds 0.01 h of what flows through it, C1 in between
// (the shared mixing_share). A tank its decant draws to empty (a minimum volume of 0) and its feed
// fills again came to be mixed at once from one second of its through-flow, which took
// its cells' rates from 0 to thousands of times their difference from the feed within
// one evaluation; in this share the rate stays below 1.125 / 0.01 h. Its volume's rate
// is the flows' own whatever the share.
constexpr double kMixedAfterHours = 0.01;
constexpr double kStillMixedShare = 1e-9;  // of the maximum volume, with no through-flow

template <class Exchange>
void in_mixed_share(Exchange exchange, const ZoneExchange& z, const Member& mem, const Feed& F,
                    const MetalDose& dose) {
  const Flows q(z);
  const double through = std::max(0.0, q.Qin - q.Q3);
  const double mixed =
      mixing_share(through, z.Vol, kMixedAfterHours, kStillMixedShare * z.maxVolume);
  const int64_t n = cass::cell_count(z.N, z.M, z.V) * mem.stride;
  std::vector<double> before;
  if (mixed < 1.0) before.assign(z.DY, z.DY + n);
  const double DT0 = z.DT;
  exchange(z, mem, F, dose);
  if (mixed >= 1.0) return;
  for (int64_t k = 0; k < n; ++k) z.DY[k] = before[k] + mixed * (z.DY[k] - before[k]);
  z.DT = DT0 + mixed * (z.DT - DT0);
}

void horizontal(const ZoneExchange& z, const Member& mem, const Feed& F, const MetalDose& dose) {
  in_mixed_share(horizontal_exchange, z, mem, F, dose);
}
void vertical(const ZoneExchange& z, const Member& mem, const Feed& F, const MetalDose& dose) {
  in_mixed_share(vertical_exchange, z, mem, F, dose);
}

}  // namespace

void cass_feed(sbr::Kinetics kinetics, const double* inlet, const FeedMap* map, double Bb, double n,
               double p, double f, metal_phosphate::Measure own, double* F) {
  const auto feed = feed_from(kinetics, inlet, map, Bb, n, p, f, own);
  std::copy(feed.F, feed.F + kFeedLength, F);
}

void HMIX3(const ZoneExchange& z, double Bb) {
  horizontal(z, kOwn3, feed_of(kOwn3, z, Bb, 0.0, 0.0, 1.0), {});
}
void VMIX3(const ZoneExchange& z, double Bb) {
  vertical(z, kOwn3, feed_of(kOwn3, z, Bb, 0.0, 0.0, 1.0), {});
}
void HMIXIA1(const ZoneExchange& z, double Bb, double fN) {
  horizontal(z, kAsm1, feed_of(kAsm1, z, Bb, fN, 0.0, 1.0), {});
}
void VMIXIA1(const ZoneExchange& z, double Bb, double fN) {
  vertical(z, kAsm1, feed_of(kAsm1, z, Bb, fN, 0.0, 1.0), {});
}
void HMIXIA3(const ZoneExchange& z, double f) {
  horizontal(z, kAsm3, feed_of(kAsm3, z, 0.0, 0.0, 0.0, f), {});
}
void VMIXIA3(const ZoneExchange& z, double f) {
  vertical(z, kAsm3, feed_of(kAsm3, z, 0.0, 0.0, 0.0, f), {});
}
void HMIXIA2(const ZoneExchange& z, double f, double n, double p, const MetalDose& dose,
             metal_phosphate::Measure own) {
  horizontal(z, kAsm2, feed_of(kAsm2, z, 0.0, n, p, f, own), dose);
}
void HMIXIA2B(const ZoneExchange& z, double f, double n, double p, const MetalDose& dose,
              metal_phosphate::Measure own) {
  horizontal(z, kAsm2B, feed_of(kAsm2B, z, 0.0, n, p, f, own), dose);
}
void HMIXIA2C(const ZoneExchange& z, double f, double n, double p, const MetalDose& dose,
              metal_phosphate::Measure own) {
  horizontal(z, kAsm2C, feed_of(kAsm2C, z, 0.0, n, p, f, own), dose);
}
void VMIXIA2A(const ZoneExchange& z, double f, double n, double p, const MetalDose& dose,
              metal_phosphate::Measure own) {
  vertical(z, kAsm2, feed_of(kAsm2, z, 0.0, n, p, f, own), dose);
}
void VMIXIA2B(const ZoneExchange& z, double f, double n, double p, const MetalDose& dose,
              metal_phosphate::Measure own) {
  vertical(z, kAsm2B, feed_of(kAsm2B, z, 0.0, n, p, f, own), dose);
}
void VMIXIA2C(const ZoneExchange& z, double f, double n, double p, const MetalDose& dose,
              metal_phosphate::Measure own) {
  vertical(z, kAsm2C, feed_of(kAsm2C, z, 0.0, n, p, f, own), dose);
}

}  // namespace velda::engine
