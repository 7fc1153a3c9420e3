#include "models/idea/idea_exchange.h"

#include <algorithm>

#include "common/engine_arrays.h"
#include "common/smooth_switch.h"

namespace velda::engine::idea {

double CASSUP(double A, double B, int K, int I) { return K < I ? A : A + B; }
double CASSDOWN(double A, double B, int K, int I) { return I < K ? A : A + B; }

namespace {

struct Blocks {
  const Transport& x;
  int S, C;
  double y(int b, int c) const { return x.Y[int64_t{S} * (b - 1) + c - 1]; }
  double& dy(int b, int c) const { return x.DY[int64_t{S} * (b - 1) + c - 1]; }
  // Block b gains rate (from - b) for every component.
  void take(int b, int from, double rate) const {
    if (rate == 0.0 || b == from) return;
    for (int c = 1; c <= C; ++c) dy(b, c) += rate * (y(from, c) - y(b, c));
  }
};

double flow_of(const double* record) { return record[0]; }

double volume_change(const Transport& x) {
  double dV = flow_of(x.feed) - flow_of(x.decant) - flow_of(x.waste);
  if (x.mlssStage > 0) dV -= flow_of(x.mlss);
  return dV + dose_flow(x);
}

// The dose into block b of volume Vb, when stage i is the dosed one.
void dose(const Transport& x, const Blocks& b, int i, int block, double Vb) {
  const double Q = dose_flow(x);
  if (i != x.doseStage || !(Q > 0.0)) return;
  const double r = Q / Vb;
  for (int c = 1; c <= b.C; ++c) b.dy(block, c) -= r * b.y(block, c);
  b.dy(block, 16) += r * x.doseConcentration;
  b.dy(block, 15) += r * x.doseConcentration;
}

}  // namespace

double dose_flow(const Transport& x) {
  const bool inTank = x.doseStage >= 1 && x.doseStage <= x.z.NZ;
  return inTank && x.model->components >= 16 ? x.doseFlow : 0.0;
}

double rise_share(double L, double W, double slope, double shape, double H, int i, int NZ,
                  double F) {
  const double width = W + 2.0 * slope * H;
  const double total = (L + shape * slope * H) * width;
  const double own = (F * L + STAGESIDES(shape, i, NZ) * slope * H) * width;
  return total > 0.0 ? own / total : F;
}

void horizontal_exchange(const Transport& x, const Feed& f, const double* FV, const double* rise,
                         double R) {
  const Blocks b{x, x.model->stride, held_values(*x.model)};
  const Sizes& z = x.z;
  const double Qin = flow_of(x.feed), Q2 = flow_of(x.waste), Q3 = flow_of(x.mlss);
  const double dV = volume_change(x);
  *x.dV = dV;
  if (!(x.V > 0.0)) return;
  *x.dT = Qin * (x.feed[1] - x.T) / x.V;
  const auto top = [&](int i) { return z.block(i, 1); };
  const int last = z.blocks();
  double F = Qin;
  for (int i = 1; i <= z.NZ; ++i) {
    const int bi = top(i);
    if (i == 1) {
      const double d1 = Qin / (x.V * FV[0]);
      for (int c = 1; c <= b.C; ++c) b.dy(bi, c) = d1 * (f(c) - b.y(bi, c));
      b.take(bi, last, R / (x.V * FV[0]));
    } else {
      // The stage before keeps the part of the flow that raises its own level.
      F -= dV * rise[i - 2];
      b.take(bi, top(i - 1), (F + R) / (x.V * FV[i - 1]));
    }
    if (i == x.doseStage) {
      dose(x, b, i, bi, x.V * FV[i - 1]);
      F += dose_flow(x);
    }
    if (i > z.NM) {
      for (int l = 2; l <= z.NV; ++l) {
        for (int c = 1; c <= b.C; ++c) b.dy(z.block(i, l), c) = b.dy(bi, c);
      }
    }
    if (i == x.wasteStage) F -= Q2;
    if (x.mlssStage > 0 && i == x.mlssStage) F -= Q3;
  }
}

void vertical_exchange(const Transport& x, const Feed& f, double Qw, double L, double W,
                       double slope, double shape, double H, const double* fractions,
                       double upflowRatio, double D) {
  const Blocks b{x, x.model->stride, held_values(*x.model)};
  const Sizes& z = x.z;
  const double Qin = flow_of(x.feed), Q2 = flow_of(x.waste);
  const double Q3 = x.mlssStage > 0 ? flow_of(x.mlss) : 0.0;
  const double dV = volume_change(x);
  *x.dV = dV;
  if (!(x.V > 0.0)) return;
  *x.dT = Qin * (x.feed[1] - x.T) / x.V;
  const int NV = z.NV;
  const int Ls = surface_layer(NV, H, D);
  // A surface layer that its upflow would cross in a second (a tenth of one on the ASM2
  // family) or less takes no exchange, one it would cross in twice that takes all of it.
  const double least = asm2_family(x.model->kinetics) ? 0.1 : 1.0;
  const auto stageVolume = [&](int i) {
    return VOLUME2(L, W, shape, slope, H, i, z.NZ, fractions[i - 1]);
  };
  const auto length = [&](int i) { return L * fractions[i - 1]; };
  // A stage's share of the level change is its share of the plan area.
  const auto rise = [&](int i) {
    return rise_share(L, W, slope, shape, H, i, z.NZ, fractions[i - 1]);
  };
  const auto ends = [&](int i) { return STAGESIDES(shape, i, z.NZ); };
  const auto layerVolume = [&](int i, int k) {
    return STAGEVOLUME(length(i), W, ends(i), slope, D, k, NV);
  };

  // Feed and recycle.
  int feedBlock = 1;
  double Vf = stageVolume(1);
  if (z.NM == 0) {
    feedBlock = z.block(1, NV);
    if (Ls != NV) Vf = layerVolume(1, NV);
  }
  for (int c = 1; c <= b.C; ++c) b.dy(feedBlock, c) += Qin / Vf * (f(c) - b.y(feedBlock, c));
  b.take(feedBlock, z.blocks(), Qw / Vf);
  dose(x, b, 1, feedBlock, Vf);

  double Qp = Qin, Rw = Q2, Rm = Q3;
  for (int i = 1; i <= z.NZ; ++i) {
    const bool layered = i > z.NM;
    if (i > 1 || layered) {
      if (i == x.wasteStage + 1) Qp -= Rw, Rw = 0.0;
      if (x.mlssStage > 0 && i == x.mlssStage + 1) Qp -= Rm, Rm = 0.0;
      if (i > 1) Qp -= dV * rise(i - 1);
    }
    const double Vi = stageVolume(i);
    if (!layered) {
      if (i > 1) {
        b.take(i, i - 1, (Qp + Qw) / Vi);
        dose(x, b, i, i, Vi);
      }
      if (i == x.doseStage) Qp += dose_flow(x);
      continue;
    }
    const auto layer = [&](int k) { return z.block(i, k); };
    if (i > 1) {
      const double Vb = Ls == NV ? Vi : layerVolume(i, NV);
      const int src = i - 1 > z.NM ? z.block(i - 1, NV) : z.NM;
      b.take(layer(NV), src, (Qp + Qw) / Vb);
      dose(x, b, i, layer(NV), Vb);
    }
    if (i == x.doseStage) Qp += dose_flow(x);
    const double Qm = std::max(0.0, Qp + Qw) * upflowRatio;
    double Mu = 0.0, Md = 0.0;
    if (i == x.mlssStage) {
      Mu = std::min(Qp, Q3);
      Md = Q3 - Mu;
    }
    double Up, Down;
    if (i == z.NZ) {
      Up = std::max(0.0, Qp - Mu - Rw) + Qm;
      Down = std::max(0.0, Rw - Qp) + Qm;
    } else {
      const double share = dV * rise(i);
      Up = std::max(0.0, share - Mu) + Qm;
      Down = std::max(0.0, -share - Md) + Qm;
    }
    if (Ls >= NV) continue;
    const int l = x.mlssLayer;
    b.take(layer(NV), layer(NV - 1), CASSDOWN(Down, Md, NV, l) / layerVolume(i, NV));
    for (int k = NV - 1; k >= Ls; --k) {
      const double Qu = CASSUP(Up, Mu, k, l), Qd = CASSDOWN(Down, Md, k, l);
      if (k == Ls) {
        const double Vs = Vi - VOLUMEI(length(i), W, ends(i), slope, D, Ls + 1, NV);
        if (Vs > 0.0) b.take(layer(k), layer(k + 1), thin_layer_share(Vs, Qu, least) * Qu / Vs);
      } else {
        const double Vk = layerVolume(i, k);
        b.take(layer(k), layer(k + 1), Qu / Vk);
        b.take(layer(k), layer(k - 1), Qd / Vk);
      }
    }
  }
}

}  // namespace velda::engine::idea
