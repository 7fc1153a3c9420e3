#include "models/idea/idea_settling.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include "common/smooth_switch.h"
#include "models/batch/sbr_settling.h"
#include "models/idea/idea_layout.h"

namespace velda::engine::idea {
namespace {

struct Member {
  int stride;
  std::initializer_list<int> carried;
  double (*solids)(OneBased<const double> c, double Bv, double Bb);
  // The surface layer limits the flux with its whole solids, the layers beneath with
  // their solids above the non-settleable floor.
  bool surfaceWhole = false;
};

double own_solids(OneBased<const double> c, double, double) { return c(10); }
double asm1_solids(OneBased<const double> c, double Bv, double Bb) {
  return (c(3) + c(4)) / Bv + (c(5) + c(6)) / Bb + c(13);
}
double asm3_solids(OneBased<const double> c, double, double) { return c(13); }
double asm2_solids(OneBased<const double> c, double, double) { return c(15); }

const Member kOwn{19, {6, 7, 8, 9, 10, 11}, own_solids};
// ASM1's and ASM3's blocks carry, after their components, what the feed's inerts bring
// beyond the model's contents and its organic phosphorus, whose particulate values settle
// with the solids (batch_carried.h).
constexpr Model kTankAsm1 = *model_of(2052), kTankAsm3 = *model_of(2070);
constexpr int kAsm1After = kTankAsm1.components, kAsm3After = kTankAsm3.components;
const Member kAsm1{
    kTankAsm1.stride,
    {3, 4, 5, 6, 11, 13, kAsm1After + batch_carried::kParticulates[0],
     kAsm1After + batch_carried::kParticulates[1], kAsm1After + batch_carried::kParticulates[2]},
    asm1_solids};
const Member kAsm3{
    kTankAsm3.stride,
    {8, 9, 10, 11, 12, 13, kAsm3After + batch_carried::kParticulates[0],
     kAsm3After + batch_carried::kParticulates[1], kAsm3After + batch_carried::kParticulates[2]},
    asm3_solids};
// Organic phosphorus (18) settles with the particulates; soluble organic nitrogen (19, 20)
// stays, as in the other batch tanks on these kinetics.
const Member kAsm2{30, {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22}, asm2_solids, true};
const Member kAsm2C{25, {8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, asm2_solids, true};

void settle(const Member& m, int N, double Vstage, double Ls, double W, double slope, double ends,
            double depth, const double* SPp, const double* Yp, double* DYp, double Xref, double Bv,
            double Bb, double Dtop, const signed char* decided = nullptr) {
  if (N < 1 || N > kMaxLayers) return;
  const int s = surface_layer(N, depth, Dtop);
  if (s >= N) return;  // dry, or only the bottom layer wet: nothing to pass on
  const auto SP = one_based(SPp);
  const double V0 = SP(1), Vmax = SP(2), b1 = SP(3), b2 = SP(4), hindered = SP(6);
  const double Xmin = SP(5) * Xref;
  const auto layer = [&](int j) {
    return OneBased<const double>(Yp + int64_t{m.stride} * (j - 1));
  };
  double xs[kMaxLayers + 2] = {}, vs[kMaxLayers + 2] = {}, vol[kMaxLayers + 2] = {},
                         area[kMaxLayers + 2] = {};
  for (int j = s; j <= N; ++j) {
    const double X = m.solids(layer(j), Bv, Bb);
    xs[j] = std::max(0.0, X - Xmin);
    vs[j] = settling_velocity(V0, Vmax, b1, b2, xs[j]);
    if (j == s && m.surfaceWhole) xs[j] = X;
    vol[j] = j == s ? Vstage - VOLUMEI(Ls, W, ends, slope, Dtop, s + 1, N)
                    : STAGEVOLUME(Ls, W, ends, slope, Dtop, j, N);
    area[j] = AREA(Ls, W, ends, slope, depth, Dtop, j, N);
  }
  for (int j = s; j < N; ++j) {
    // Each side's flux over its own layer's mean area.
    const double Q = boundary_velocity(hindered, vs[j] * area[j], xs[j], vs[j + 1] * area[j + 1],
                                       xs[j + 1], decided ? decided[j - 1] : -1);
    // A surface layer of one second of its settling flow or less keeps its solids, and
    // the layer beneath gains none of them; from two seconds on it passes them all.
    const double share = j == s ? thin_layer_share(vol[j], Q, 1.0) : 1.0;
    if (share == 0.0) continue;
    const auto above = layer(j);
    double* dAbove = DYp + int64_t{m.stride} * (j - 1) - 1;
    double* dBelow = DYp + int64_t{m.stride} * j - 1;
    for (int c : m.carried) {
      const double flux = share * Q * above(c);
      dAbove[c] -= flux / vol[j];
      dBelow[c] += flux / vol[j + 1];
    }
  }
}

const Member& member_of(int32_t modelCode) {
  switch (modelCode) {
  case 2051: return kOwn;
  case 2052: return kAsm1;
  case 2070: return kAsm3;
  case 2056:
  case 2057: return kAsm2C;
  default: return kAsm2;
  }
}

}  // namespace

void idea_settle_decided(int32_t modelCode, int N, double Vstage, double Lstage, double W,
                         double slope, double ends, double depth, const double* SP, const double* Y,
                         double* DY, double Xref, double Bv, double Bb, double Dtop,
                         const signed char* decided) {
  settle(member_of(modelCode), N, Vstage, Lstage, W, slope, ends, depth, SP, Y, DY, Xref, Bv, Bb,
         Dtop, decided);
}

double idea_hindered_switch(int32_t modelCode, int N, double Vstage, double Ls, double W,
                            double slope, double ends, double depth, const double* SPp,
                            const double* Y, double Xref, double Bv, double Bb, double Dtop,
                            signed char* decided, double* excessNow, const double* previous,
                            double since) {
  const Member& m = member_of(modelCode);
  const auto SP = one_based(SPp);
  const double hindered = SP(6), Xmin = SP(5) * Xref;
  const double near = 1e-9 * std::max(1.0, std::fabs(hindered)),
               aim = 1e-4 * std::max(1.0, std::fabs(hindered));
  const auto layer = [&](int j) { return OneBased<const double>(Y + int64_t{m.stride} * (j - 1)); };
  const auto excess = [&](int j) { return std::max(0.0, m.solids(layer(j), Bv, Bb) - Xmin); };
  for (int j = 1; j < N; ++j) decided[j - 1] = excess(j + 1) + near >= hindered ? 1 : 0;
  for (int j = 1; j < N; ++j) excessNow[j - 1] = excess(j + 1);
  if (N < 2 || N > kMaxLayers) return std::numeric_limits<double>::infinity();
  const int s = surface_layer(N, depth, Dtop);
  if (s >= N) return std::numeric_limits<double>::infinity();
  // The settling alone moves the layers' solids; how fast each lower layer nears the
  // threshold from its side, aimed past it by 1e-4 of it, as the sequencing tanks do.
  std::vector<double> D(static_cast<size_t>(m.stride) * N, 0.0);
  settle(m, N, Vstage, Ls, W, slope, ends, depth, SPp, Y, D.data(), Xref, Bv, Bb, Dtop, decided);
  double span = std::numeric_limits<double>::infinity();
  for (int j = s; j < N; ++j) {
    const double settling =
        m.solids(OneBased<const double>(D.data() + int64_t{m.stride} * j), Bv, Bb);
    span = std::min(span, hindered_crossing(decided[j - 1] != 0, excess(j + 1),
                                            previous ? previous[j - 1] : std::nan(""), since,
                                            settling, hindered, aim));
  }
  return span;
}

void IDEAIA1SETTLE(int N, double Vstage, double Lstage, double W, double slope, double ends,
                   double depth, const double* SP, const double* Y, double* DY, double Xref,
                   double BODOfVolatileSolids, double BODOfBiomass, double Dtop) {
  settle(kAsm1, N, Vstage, Lstage, W, slope, ends, depth, SP, Y, DY, Xref, BODOfVolatileSolids,
         BODOfBiomass, Dtop);
}
void IDEAIA3SETTLE(int N, double Vstage, double Lstage, double W, double slope, double ends,
                   double depth, const double* SP, const double* Y, double* DY, double Xref, double,
                   double, double Dtop) {
  settle(kAsm3, N, Vstage, Lstage, W, slope, ends, depth, SP, Y, DY, Xref, 0.0, 0.0, Dtop);
}
void IDEAIA2SETTLE(int N, double Vstage, double Lstage, double W, double slope, double ends,
                   double depth, const double* SP, const double* Y, double* DY, double Xref,
                   double Dtop) {
  settle(kAsm2, N, Vstage, Lstage, W, slope, ends, depth, SP, Y, DY, Xref, 0.0, 0.0, Dtop);
}
void IDEAIA2CSETTLE(int N, double Vstage, double Lstage, double W, double slope, double ends,
                    double depth, const double* SP, const double* Y, double* DY, double Xref,
                    double Dtop) {
  settle(kAsm2C, N, Vstage, Lstage, W, slope, ends, depth, SP, Y, DY, Xref, 0.0, 0.0, Dtop);
}
void IDEAZEM3SETTLE(int N, double Vstage, double Lstage, double W, double slope, double ends,
                    double depth, const double* SP, const double* Y, double* DY, double Xref,
                    double Dtop) {
  settle(kOwn, N, Vstage, Lstage, W, slope, ends, depth, SP, Y, DY, Xref, 0.0, 0.0, Dtop);
}

}  // namespace velda::engine::idea
