#include "models/biofilm/own_film.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/one_based.h"
#include "common/smooth_switch.h"
#include "models/biofilm/film_solids.h"

namespace velda::engine {
namespace {

// A negative or undefined concentration counts as none.
double clip(double x) { return x > 0.0 ? x : 0.0; }

struct OwnRates {
  double muH, muA, bNH, bNA, kHY;
};

OwnRates temperature_rates(OneBased<const double> PK, double T) {
  auto at = [&](int n) { return PK(n) * std::exp(PK(n + 1) * (T - PK(8))); };
  return {at(4), at(6), at(22), at(24), at(27)};
}

// What a layer holds, as the kinetics reads it.
struct LayerValues {
  double S, SNH, SNO, SO, XVA, XNVA, XVH, XNVH, XVS;
};

// The two generations share every rate but two: the second lets a negative ammonia
// reach the autotrophs' switch and nitrifies without the yield division.
enum class Generation { First, Second };

void layer_rates(OneBased<const double> PK, const OwnRates& k, const LayerValues& v, double DENS,
                 int NC, double bodVolatileSolids, Generation gen, FilmRates& r, int i) {
  const double fO = v.SO > 0.0 ? v.SO / (PK(10) + v.SO) : 0.0;
  const double fN = v.SNO > 0.0 ? v.SNO / (PK(11) + v.SNO) * PK(10) / (PK(10) + v.SO) : 0.0;
  const double fS = v.S > 0.0 ? v.S / (PK(9) + v.S) : 0.0;
  const double rH = k.muH * (fO + fN) * fS;
  const double fNH = v.SNH / (PK(12) + v.SNH);
  const double rA = v.SO > 0.0 && v.SNH > 0.0 ? k.muA * v.SO / (PK(12) + v.SO) * fNH : 0.0;
  const double vH = viable_share(fS / PK(18), PK(19));
  // A negative ammonia (second generation, unclipped) gives the least viable fraction.
  const double vA = viable_share(fNH / PK(20), PK(21));
  const double dH = rH * (1.0 - vH), dA = rA * (1.0 - vA);
  double bodcon = k.muH * DENS * (v.XVH + PK(30) * v.XNVH) * (fO / PK(14) + fN / PK(16)) * fS;
  double ammon = rA * DENS * (v.XVA + PK(31) * v.XNVA);
  if (gen == Generation::First) ammon /= PK(15);
  double nitcon = ammon;
  if (fN > 0.0) {
    const double a = (fN / PK(16)) / (fN / PK(16) + fO / PK(14));
    nitcon = ammon - bodcon * PK(32) * a;
  }
  // The heterotrophs' oxygen factor is the sum 2 fO / Y + fN / Yanoxic, as the kinetic
  // sets were fitted with it, except that its anoxic part is weighted by the oxygen
  // switch too: taken as it stands, a layer whose oxygen falls towards nothing while
  // nitrate is there would still use oxygen at a finite rate, and at none once it is
  // gone. That jump in the rate made the integrators chatter at zero oxygen in steps
  // of microseconds. Where oxygen is plentiful fO is near 1 and fN small, so the
  // factor hardly moves there.
  double h = fO > 0.0 ? bodcon * PK(17) * (2.0 * fO / PK(14) + fO * fN / PK(16)) : 0.0;
  if (v.SO > 0.0) h += PK(26) * DENS * v.SO / (PK(10) + v.SO);
  r.OXCON[i] = 4.57 * (1.0 - PK(15)) * ammon + h;
  // Growth goes on where the ammonia has run out, taking up only what is there.
  ammon += uptake_share(v.SNH, PK(12)) * PK(33) * DENS * (rH * v.XVH + rA * v.XVA);
  r.MUVIH[i] = (rH - dH) * v.XVH;
  r.MUNVH[i] = dH * v.XVH - k.bNH * v.XNVH;
  r.MUVIA[i] = (rA - dA) * v.XVA;
  r.MUNVA[i] = dA * v.XVA - k.bNA * v.XNVA;
  r.MU[i] = rH * v.XVH + rA * v.XVA;
  if (NC > kOwnFilmComponents) {
    r.RXS[i] = 0.0;
    if (v.XVH > 0.0) {
      const double q = v.XVS * bodVolatileSolids / (v.XVA + v.XNVA + v.XVH + v.XNVH);
      r.RXS[i] = k.kHY * q / (PK(29) + q) * v.XVH;
      r.MU[i] -= r.RXS[i] * bodVolatileSolids;
      bodcon += r.RXS[i];
    }
  }
  r.BODCON[i] = bodcon;
  r.AMMON[i] = ammon;
  r.NITCON[i] = nitcon;
}

void biomass_of(const double* layer, LayerValues& v, int NC) {
  v.XVA = clip(layer[5]), v.XNVA = clip(layer[6]), v.XVH = clip(layer[7]), v.XNVH = clip(layer[8]);
  v.XVS = NC > kOwnFilmComponents ? layer[9] : 0.0;
}

// The net rates of the four biomass fractions; the growth's dilution of every fraction
// follows from the transport.
void biomass_derivatives(double* dy, const FilmRates& r, int i) {
  dy[5] = r.MUVIA[i];
  dy[6] = r.MUNVA[i];
  dy[7] = r.MUVIH[i];
  dy[8] = r.MUNVH[i];
}

}  // namespace

void ZEMKIN(const double* PK, const double* Y, double T, double bodVolatileSolids, double DENS,
            int NC, int NL, FilmRates& r) {
  const auto P = one_based(PK);
  const OwnRates k = temperature_rates(P, T);
  for (int i = 0; i < NL; ++i) {
    const double* layer = Y + i * NC;
    LayerValues v{};
    v.S = clip(layer[0]), v.SNH = clip(layer[1]);
    // Nitrate and oxygen run out in a layer (and an implicit step's trial values cross 0):
    // their switches go on over a tenth of their half-saturation constants, C1.
    v.SNO = smooth_positive(layer[2], 0.1 * P(11)), v.SO = smooth_positive(layer[3], 0.1 * P(10));
    biomass_of(layer, v, NC);
    layer_rates(P, k, v, DENS, NC, bodVolatileSolids, Generation::First, r, i);
  }
}

void ZEMFILM(const double* Y, double* DY, int NC, int NL, double LF, double DLF, double UDET,
             const FilmRates& r, const FilmGrid& g, const double* KLC, const double* D) {
  if (!(LF > 0.0)) return;
  const double* bulk = Y + NC * NL + 1;
  const double* outer = Y + (NL - 1) * NC;
  for (int i = 0; i < NL; ++i) {
    const int o = i * NC;
    DY[o + 0] = -r.BODCON[i];
    DY[o + 1] = -r.AMMON[i];
    DY[o + 2] = r.NITCON[i];
    DY[o + 3] = -r.OXCON[i];
    DY[o + 4] = 0.0;
    biomass_derivatives(DY + o, r, i);
  }
  double J[kOwnSolutes];
  for (int k = 0; k < kOwnSolutes; ++k) J[k] = layer_surface_flux(KLC[k], bulk[k], outer[k]);
  transport_film_solutes(Y, DY, NC, kOwnSolutes, LF, DLF, D, J, g);
  transport_film_solids(Y, DY, NC, 6, NC, LF, DLF, UDET, nullptr, g);
}

void ZEMKINEG(const double* PK, const double* Y, double T, double bodVolatileSolids, double DENS,
              int NC, int NL, FilmRates& r, const double* KLC, const double* D, double LF,
              double* B, double* CSTAR) {
  const auto P = one_based(PK);
  const double* bulk = Y + NC * NL + 1;
  for (int k = 0; k < kOwnSolutes; ++k) CSTAR[k] = clip(bulk[k]);
  const OwnRates rates = temperature_rates(P, T);
  if (NC <= kOwnFilmComponents) {
    for (int k = 0; k < kOwnSolutes; ++k) {
      double b = LF > 0.0 ? KLC[k] * (CSTAR[k] - Y[k]) / (2.0 * (KLC[k] / 3.0 + D[k] / LF)) : 0.0;
      // Keep the profile non-negative at the surface (b < 0) and at the support (b > 0).
      if (Y[k] < 0.0) b = 0.0;
      else if (b < 0.0) b = -std::min(std::abs(b), 1.5 * std::abs(Y[k]));
      else if (b > 0.0) b = std::min(b, 3.0 * Y[k]);
      B[k] = b;
    }
  }
  for (int i = 0; i < NL; ++i) {
    const double* layer = Y + i * NC;
    LayerValues v{};
    if (NC <= kOwnFilmComponents) {
      // The profile is sampled at z = i / NL in single precision: the outer layer at the
      // surface, the inner one a layer's depth above the support.
      const double z = static_cast<float>(i + 1) / static_cast<float>(NL);
      const double q = z * z - 0.3333333333333333;
      v.S = clip(Y[0] + B[0] * q);
      v.SNH = Y[1] + B[1] * q;
      v.SNO = clip(Y[2] + B[2] * q);
      v.SO = clip(Y[3] + B[3] * q);
    } else {
      v.S = clip(layer[0]), v.SNH = clip(layer[1]), v.SNO = clip(layer[2]), v.SO = clip(layer[3]);
    }
    biomass_of(layer, v, NC);
    layer_rates(P, rates, v, DENS, NC, bodVolatileSolids, Generation::Second, r, i);
  }
}

double BOUND(int k, const double* Y, const double* B, const double* CSTAR, const double* KLC,
             double uSurface) {
  const int j = k - 1;
  return (KLC[j] + uSurface) * (CSTAR[j] - std::max(0.0, Y[j] + (2.0 / 3.0) * B[j]));
}

void ZEMFILMEG(const double* Y, double* DY, int NC, int NL, double LF, double DLF, double UDET,
               const FilmRates& r, const FilmGrid& g, const double* B, const double* CSTAR,
               const double* KLC) {
  if (!(LF > 0.0)) return;
  // The layers weighed as the solids' cells are (film_work.h).
  auto I = [&](const FilmRates::Layers& x) { return g.mean(x); };
  auto flux = [&](int k) { return BOUND(k, Y, B, CSTAR, KLC, g.U[NL - 1]); };
  DY[0] = (-LF * I(r.BODCON) - Y[0] * DLF + flux(1)) / LF;
  DY[1] = (-LF * I(r.AMMON) - Y[1] * DLF + flux(2)) / LF;
  DY[2] = (LF * I(r.NITCON) - Y[2] * DLF + flux(3)) / LF;
  DY[3] = (-LF * I(r.OXCON) - Y[3] * DLF + flux(4)) / LF;
  DY[4] = (-Y[4] * DLF + flux(5)) / LF;
  for (int i = 0; i < NL; ++i) biomass_derivatives(DY + i * NC, r, i);
  transport_film_solids(Y, DY, NC, 6, NC, LF, DLF, UDET, nullptr, g);
}

}  // namespace velda::engine
