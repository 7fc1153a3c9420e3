#include "models/biofilm/asm1_film.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/one_based.h"
#include "common/smooth_switch.h"
#include "models/asm/switching.h"
#include "models/biofilm/film_solids.h"

namespace velda::engine {
namespace {

double clip(double x) { return x > 0.0 ? x : 0.0; }

constexpr int kProcesses = 8;
using Matrix = std::array<std::array<double, 12>, kProcesses>;  // process, component 1..12

Matrix stoichiometry(OneBased<const double> PK) {
  const double YH = PK(20), YA = PK(21), iXB = PK(24), iXP = PK(25), fP = PK(26);
  Matrix m{};
  auto set = [&](int j, int k, double v) { m[j - 1][k - 1] = v; };
  set(1, 2, -1.0 / YH), set(1, 3, -(1.0 - YH) / YH), set(1, 5, -iXB), set(1, 12, 1.0);
  set(2, 2, -1.0 / YH), set(2, 4, -(1.0 - YH) / (2.86 * YH)), set(2, 5, -iXB), set(2, 12, 1.0);
  set(3, 3, -(4.57 - YA) / YA), set(3, 4, 1.0 / YA), set(3, 5, -iXB - 1.0 / YA), set(3, 11, 1.0);
  for (int j : {4, 5}) {
    set(j, 8, 1.0 - fP), set(j, 9, iXB - fP * iXP), set(j, 10, fP), set(j, j == 4 ? 12 : 11, -1.0);
  }
  set(6, 5, 1.0), set(6, 6, -1.0);
  set(7, 2, 1.0), set(7, 8, -1.0);
  set(8, 6, 1.0), set(8, 9, -1.0);
  return m;
}

}  // namespace

double SOLIDSTOCOD(double value, int component, double R1, double R2) {
  switch (component) {
  case 8:
  case 10: return value * R1;
  case 11:
  case 12: return value * R2;
  case 9:
  case 13: return value;
  default: return 0.0;
  }
}

double CODTOSOLIDS(double value, int component, double R1, double R2) {
  switch (component) {
  case 8:
  case 10: return value / R1;
  case 11:
  case 12: return value / R2;
  case 9:
  case 13: return value;
  default: return 0.0;
  }
}

void attached_solids(const double* bulk, double UATT, double R1, double R2, double* attached) {
  // Shares of the solids that are there: a negative bulk value attaches nothing and does
  // not shrink the others' total, which would make the shares grow without bound.
  auto solids = [&](int k) { return std::max(0.0, CODTOSOLIDS(bulk[k - 1], k, R1, R2)); };
  double A = 0.0;
  for (int k = 8; k <= kAsm1FilmComponents; ++k)
    if (k != 9) A += solids(k);
  for (int k = 8; k <= kAsm1FilmComponents; ++k)
    attached[k - 8] = A > 0.0 ? UATT * solids(k) / A : 0.0;
}

namespace {

// The ASM1 constants at one temperature and the eight process rates of one layer.
struct Asm1Kinetics {
  double muH, muA, bH, bA, ka, kh, KX, KS, KOH, KNO, KOA, KNH, etag, etah;
  Matrix m;

  Asm1Kinetics(OneBased<const double> PK, double T) : m(stoichiometry(PK)) {
    auto rate = [&](int n) { return PK(n) * std::exp(PK(n + 1) * (T - 15.0)); };
    muH = rate(1), muA = rate(3), bH = rate(5), bA = rate(7), ka = rate(9), kh = rate(11);
    KX = rate(18);
    KS = PK(13), KOH = PK(14), KNO = PK(15), KOA = PK(16), KNH = PK(17);
    etag = PK(22), etah = PK(23);
  }

  // SS, SO, SNO, SNH, SND and the solids in COD units, each already clipped at 0.
  void layer(const double* c, double XS, double XND, double XBA, double XBH, double DENS, double R1,
             double R2, bool inCOD, Asm1FilmRates& r, int i) const {
    const double SS = c[0], SO = c[1], SNO = c[2], SNH = c[3], SND = c[4];
    const double fS = ON(SS, KS), fO = ON(SO, KOH), fOi = OFF(SO, KOH), fN = ON(SNO, KNO);
    const double fX = XBH > 0.0 ? ON(XS / XBH, KX) : 0.0;
    const double ammoniaUptake = uptake_share(SNH, KNH);
    double G[kProcesses];
    G[0] = muH * fS * fO * XBH * DENS;
    G[1] = muH * fS * fOi * fN * etag * XBH * DENS;
    G[2] = muA * ON(SNH, KNH) * ON(SO, KOA) * XBA * DENS;
    G[3] = bH * XBH * DENS;
    G[4] = bA * XBA * DENS;
    G[5] = ka * SND * XBH * DENS;
    G[6] = kh * fX * (etah * fOi * fN + fO) * XBH * DENS;
    // The organic nitrogen goes with the substrate it is held in (carried_rate): cut to
    // none where the substrate was not above 0, its rate jumped by its whole limit there.
    G[7] = carried_rate(G[6], XND, XS);
    auto& react = r.REACT[i];
    react.fill(0.0);
    for (int j = 0; j < kProcesses; ++j)
      for (int k = 0; k < 12; ++k) {
        if (m[j][k] == 0.0) continue;
        // Heterotrophs grow on without ammonia, as the published film benchmarks feed
        // none, but take up no more than is there: their uptake goes off as it runs out.
        const bool uptake = k == 4 && j < 2;
        react[k] += G[j] * m[j][k] * (uptake ? ammoniaUptake : 1.0);
      }
    r.MU[i] = 0.0;
    for (int k = 8; k <= 12; ++k) {
      if (!inCOD) react[k - 1] = CODTOSOLIDS(react[k - 1] / DENS, k, R1, R2);
      if (k != 9) r.MU[i] += react[k - 1];
    }
  }
};

}  // namespace

void IA1KIN(const double* PKv, const double* Y, double T, double R1, double R2, double DENS, int NC,
            int NL, Asm1FilmRates& r, bool inCOD) {
  const auto PK = one_based(PKv);
  const Asm1Kinetics kin(PK, T);
  for (int i = 0; i < NL; ++i) {
    const double* y = Y + i * NC;
    // Oxygen and nitrate run out in a layer (and an implicit step's trial values cross 0):
    // their switches go on over a tenth of their half-saturation constants, C1.
    const double c[5] = {clip(y[1]), smooth_positive(y[2], 0.1 * PK(14)),
                         smooth_positive(y[3], 0.1 * PK(15)), clip(y[4]), clip(y[5])};
    const double XS = clip(inCOD ? y[7] : y[7] * R1), XBA = clip(inCOD ? y[10] : y[10] * R2),
                 XBH = clip(inCOD ? y[11] : y[11] * R2);
    kin.layer(c, XS, clip(y[8]), XBA, XBH, DENS, R1, R2, inCOD, r, i);
  }
}

void IA1KINEG1(const double* PKv, const double* Y, double T, double R1, double R2, double DENS,
               int NC, int NL, Asm1FilmRates& r, bool bulkCall, const double* KLC, const double* D,
               double LF, double* B, double* CSTAR) {
  const Asm1Kinetics kin(one_based(PKv), T);
  for (int k = 0; k < kAsm1Solutes; ++k) {
    if (bulkCall) {
      B[k] = 0.0;
      continue;
    }
    CSTAR[k] = clip(Y[NC * NL + 1 + k]);
    double b = LF > 0.0 ? KLC[k] * (CSTAR[k] - Y[k]) / (2.0 * (D[k] / LF + KLC[k] / 3.0)) : 0.0;
    if (!(Y[k] >= 0.0)) b = 0.0;
    else if (b < 0.0) b = -std::min(std::abs(b), 1.5 * std::abs(Y[k]));
    else if (b > 0.0) b = std::min(b, 3.0 * Y[k]);
    B[k] = b;
  }
  for (int i = 0; i < NL; ++i) {
    const double* y = Y + i * NC;
    double c[5];
    if (bulkCall) {
      for (int k = 0; k < 5; ++k) c[k] = clip(y[k + 1]);
    } else {
      // Sampled at z = i / NL in single precision, as the second-generation films are.
      const double z = static_cast<float>(i + 1) / static_cast<float>(NL);
      for (int k = 0; k < 5; ++k) c[k] = clip(Y[k + 1] + (z * z - 1.0 / 3.0) * B[k + 1]);
    }
    kin.layer(c, SOLIDSTOCOD(clip(y[7]), 8, R1, R2), clip(y[8]),
              SOLIDSTOCOD(clip(y[10]), 11, R1, R2), SOLIDSTOCOD(clip(y[11]), 12, R1, R2), DENS, R1,
              R2, bulkCall, r, i);
  }
}

double asm1_surface_flux(int k, const double* Y, const double* B, const double* CSTAR,
                         const double* KLC, double uSurface) {
  const int j = k - 1;
  return (KLC[j] + uSurface) * (CSTAR[j] - clip(Y[j] + (2.0 / 3.0) * B[j]));
}

void IA1FILMEG1(const double* Y, double* DY, int NC, int NL, double LF, double DLF, double UDET,
                double UATT, const Asm1FilmRates& r, const FilmGrid& g, const double* KLC,
                double R1, double R2, const double* B, const double* CSTAR) {
  if (!(LF > 0.0)) return;
  std::array<double, kMaxFilmLayers> rate{};
  for (int k = 0; k < kAsm1Solutes; ++k) {
    for (int i = 0; i < NL; ++i) rate[i] = r.REACT[i][k];
    // The mean's reactions weigh the layers as the solids' do, and the surface flux
    // spreads over the film's depth as the liquid loses it over its own: what the film
    // holds, LF times the mean, changes by these two alone.
    DY[k] = g.mean(rate) - DLF * Y[k] / LF +
            asm1_surface_flux(k + 1, Y, B, CSTAR, KLC, g.U[NL - 1]) / LF;
  }
  for (int i = 0; i < NL; ++i)
    for (int k = kAsm1Solutes; k < NC; ++k) DY[i * NC + k] = r.REACT[i][k];
  double attached[kAsm1FilmComponents] = {};
  attached_solids(Y + NC * NL + 1, UATT, R1, R2, attached);
  transport_film_solids(Y, DY, NC, kAsm1Solutes + 1, NC, LF, DLF, UDET, attached, g);
}

void IA1FILM(const double* Y, double* DY, int NC, int NL, double LF, double DLF, double UDET,
             double UATT, const Asm1FilmRates& r, const FilmGrid& g, const double* KLC,
             const double* D, double R1, double R2) {
  if (!(LF > 0.0)) return;
  const double* bulk = Y + NC * NL + 1;
  const double* outer = Y + (NL - 1) * NC;
  for (int i = 0; i < NL; ++i)
    for (int k = 0; k < NC; ++k) DY[i * NC + k] = r.REACT[i][k];
  double J[kAsm1Solutes];
  for (int k = 0; k < kAsm1Solutes; ++k) J[k] = layer_surface_flux(KLC[k], bulk[k], outer[k]);
  transport_film_solutes(Y, DY, NC, kAsm1Solutes, LF, DLF, D, J, g);
  double attached[kAsm1FilmComponents] = {};
  attached_solids(bulk, UATT, R1, R2, attached);
  transport_film_solids(Y, DY, NC, kAsm1Solutes + 1, NC, LF, DLF, UDET, attached, g);
}

}  // namespace velda::engine
