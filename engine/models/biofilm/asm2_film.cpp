/*
 * Computes conversion rates and time derivatives for a layered biofilm with 17 components and 21
 * processes, among them hydrolysis, growth on oxygen or nitrate, storage, lysis and phosphate
 * precipitation. IA2KINEG multiplies process rates by a stoichiometric matrix, layer by layer, and
 * also fits the parabolic solute profile (B, CSTAR). IA2FILMEG1 then needs those results, and a
 * grid whose surface velocity is set, to form the film balance. Solids are held per unit of film
 * but react as COD, so the two conversion functions sit on either side of the rate laws.
 */
#include "models/biofilm/asm2_film.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/one_based.h"
#include "models/asm/switching.h"
#include "models/biofilm/film_solids.h"

namespace velda::engine {
namespace {

// A NaN fails the comparison and also becomes 0.
double clip(double x) { return x > 0.0 ? x : 0.0; }

constexpr int kProcesses = 21;
using Matrix = Stoichiometry<kAsm2FilmComponents, kProcesses>;

// Positions count from 1, so arrays are read at position - 1. The order matters: loops over solids
// run from XI to the last component.
enum Component {
  SO2 = 1,
  SF,
  SA,
  SNH4,
  SNO3,
  SPO4,
  SI,
  XI,
  XS,
  XH,
  XPAO,
  XPP,
  XPHA,
  XAUT,
  XTSS,
  XMeOH,
  XMeP
};

// Column p holds the change of each component per unit of process p. Entries not set here must be
// zero, as the rate sum skips zeros.
Matrix stoichiometry(OneBased<const double> P) {
  const double YH = P(57), YPAO = P(58), YA = P(59), fSI = P(63), YPHA = P(64), YPO4 = P(65);
  const double iNBM = P(66), iPBM = P(67), iNSI = P(68), iNSF = P(69), iNXI = P(70), iNXS = P(71);
  const double iPSI = P(72), iPSF = P(73), iPXI = P(74), iPXS = P(75);
  const double iTSSXI = P(76), iTSSXS = P(77), iTSSBM = P(78), MOH = P(79), MP = P(80);
  Matrix m;
  for (int p = 1; p <= 3; ++p) {  // hydrolysis, aerobic, anoxic and anaerobic alike
    m(SF, p) = 1.0 - fSI;
    // Nitrogen of XS not kept by SF and SI is released: iNXS 0.04, fSI 0.1, iNSI 0.01 and iNSF
    // 0.03 give 0.04 - 0.001 - 0.027 = 0.012.
    m(SNH4, p) = iNXS - fSI * iNSI - (1.0 - fSI) * iNSF;
    m(SPO4, p) = iPXS - (1.0 - fSI) * iPSF - fSI * iPSI;
    m(SI, p) = fSI;
    m(XS, p) = -1.0;
    m(XTSS, p) = -iTSSXS;
  }
  for (int p = 4; p <= 7; ++p) {  // growth of XH: 4, 5 aerobic, 6, 7 anoxic; 4, 6 on SF
    const bool onSF = p == 4 || p == 6, aerobic = p <= 5;
    // With YH 0.625 a unit of growth takes 1 / 0.625 - 1 = 0.6 of oxygen, or 0.6 / 2.86 = 0.21 of
    // nitrate nitrogen.
    if (aerobic) m(SO2, p) = 1.0 - 1.0 / YH;
    else m(SNO3, p) = -(1.0 - YH) / (2.86 * YH);
    m(onSF ? SF : SA, p) = -1.0 / YH;
    m(SNH4, p) = (onSF ? iNSF / YH : 0.0) - iNBM;
    m(SPO4, p) = (onSF ? iPSF / YH : 0.0) - iPBM;
    m(XH, p) = 1.0;
    m(XTSS, p) = iTSSBM;
  }
  // SF becomes SA one for one. SA carries no nitrogen or phosphorus in this matrix, so SF's
  // content is set free.
  m(SF, 8) = -1.0, m(SA, 8) = 1.0, m(SNH4, 8) = iNSF, m(SPO4, 8) = iPSF;
  // Lost biomass splits into a share f of XI and the rest XS; the nitrogen and phosphorus these
  // hold less of than the biomass go into solution.
  auto lysis = [&](int p, double f, int biomass) {
    m(SNH4, p) = iNBM - f * iNXI - (1.0 - f) * iNXS;
    m(SPO4, p) = iPBM - f * iPXI - (1.0 - f) * iPXS;
    m(XI, p) = f;
    m(XS, p) = 1.0 - f;
    m(biomass, p) = -1.0;
    m(XTSS, p) = iTSSXS * (1.0 - f) + f * iTSSXI - iTSSBM;
  };
  lysis(9, P(60), XH);
  m(SA, 10) = -1.0, m(SPO4, 10) = YPO4, m(XPP, 10) = -YPO4, m(XPHA, 10) = 1.0;
  // Stored XPHA weighs 0.6 and XPP 3.23 per unit, the factors of the solids conversions too: YPO4
  // 0.4 gives 0.6 - 1.292 = -0.692.
  m(XTSS, 10) = 0.6 - 3.23 * YPO4;
  for (int p : {11, 12}) {
    if (p == 11) m(SO2, p) = -YPHA;
    else m(SNO3, p) = -YPHA / 2.86;
    m(SPO4, p) = -1.0, m(XPP, p) = 1.0, m(XPHA, p) = -YPHA, m(XTSS, p) = 3.23 - 0.6 * YPHA;
  }
  for (int p : {13, 14}) {
    if (p == 13) m(SO2, p) = 1.0 - 1.0 / YPAO;
    else m(SNO3, p) = -(1.0 - YPAO) / (2.86 * YPAO);
    m(SNH4, p) = -iNBM, m(SPO4, p) = -iPBM, m(XPAO, p) = 1.0, m(XPHA, p) = -1.0 / YPAO;
    m(XTSS, p) = iTSSBM - 0.6 / YPAO;
  }
  lysis(15, P(61), XPAO);
  m(SPO4, 16) = 1.0, m(XPP, 16) = -1.0, m(XTSS, 16) = -3.23;
  m(SA, 17) = 1.0, m(XPHA, 17) = -1.0, m(XTSS, 17) = -0.6;
  m(SO2, 18) = -(4.57 - YA) / YA, m(SNH4, 18) = -iNBM - 1.0 / YA, m(SNO3, 18) = 1.0 / YA;
  m(SPO4, 18) = -iPBM, m(XAUT, 18) = 1.0, m(XTSS, 18) = iTSSBM;
  lysis(19, P(62), XAUT);
  m(SPO4, 20) = -1.0, m(XMeOH, 20) = -MOH, m(XMeP, 20) = MP, m(XTSS, 20) = MP - MOH;
  // The exact reverse of process 20, so equal rates of the two cancel in every component.
  m(SPO4, 21) = 1.0, m(XMeOH, 21) = MOH, m(XMeP, 21) = -MP, m(XTSS, 21) = MOH - MP;
  return m;
}

}  // namespace

// Inverse of CODTOSOLIDSASM2, so a change of factor belongs in both. Solutes, XTSS and the two
// metal solids pass unchanged.
double SOLIDSTOCODASM2(double X, int J, double FXS, double FBM, double FXI) {
  switch (J) {
  case XI: return X / FXI;
  case XS: return X / FXS;
  case XH:
  case XPAO:
  case XAUT: return X / FBM;
  case XPP: return X / 3.23;
  case XPHA: return X / 0.6;
  default: return X;
  }
}

double CODTOSOLIDSASM2(double X, int J, double FXS, double FBM, double FXI) {
  switch (J) {
  case XI: return X * FXI;
  case XS: return X * FXS;
  case XH:
  case XPAO:
  case XAUT: return X * FBM;
  case XPP: return X * 3.23;
  case XPHA: return X * 0.6;
  default: return X;
  }
}

// Fills r for NL layers. A bulk call reads solids as COD and solutes as they stand, sets B to 0
// and leaves CSTAR alone; a film call reads the solute means from layer 1 and the liquid from
// behind the thickness.
void IA2KINEG(const double* PKv, const double* Y, double T, double DENS, int NL, Asm2FilmRates& r,
              bool bulkCall, const double* KLC, const double* D, double LF, double* B,
              double* CSTAR) {
  const auto P = one_based(PKv);
  const int NC = kAsm2FilmComponents;
  // Pairs of value at 15 degrees and exponent: rate(3) reads P(5) and P(6), and 0.1 with 0.07 at
  // 20 degrees gives 0.1 exp(0.35) = 0.142.
  auto rate = [&](int k) { return P(2 * k - 1) * std::exp(P(2 * k) * (T - 15.0)); };
  const double muH = rate(1), muPAO = rate(2), muAUT = rate(3), bH = rate(4), bPAO = rate(5);
  const double bAUT = rate(6), bPP = rate(7), bPHA = rate(8), kh = rate(9), KX = rate(10);
  const double qfe = rate(11), qPHA = rate(12), qPP = rate(13), kPRE = rate(14), kRED = rate(15);
  const double FXS = P(77), FBM = P(78), FXI = P(76);
  const Matrix m = stoichiometry(P);
  for (int k = 0; k < kAsm2Solutes; ++k) {
    if (bulkCall) {
      B[k] = 0.0;
      continue;
    }
    CSTAR[k] = clip(Y[NC * NL + 1 + k]);
    // The profile is mean + (z^2 - 1/3) B, so the surface lies at mean + 2B/3 with slope 2B/LF.
    // Setting D 2B/LF equal to KLC (CSTAR - surface) and solving for B gives this line.
    double b = LF > 0.0 ? KLC[k] * (CSTAR[k] - Y[k]) / (2.0 * (D[k] / LF + KLC[k] / 3.0)) : 0.0;
    // The limits keep the profile from going negative: the surface needs B >= -1.5 mean, the base
    // B <= 3 mean, so a mean of 2 allows -3 to 6. A negative or NaN mean gets a flat profile.
    if (!(Y[k] >= 0.0)) b = 0.0;
    else if (b < 0.0) b = -std::min(std::abs(b), 1.5 * std::abs(Y[k]));
    else if (b > 0.0) b = std::min(b, 3.0 * Y[k]);
    B[k] = b;
  }
  for (int i = 0; i < NL; ++i) {
    const double* y = Y + i * NC;
    double c[7];
    if (bulkCall) {
      for (int k = 0; k < 6; ++k) c[k] = y[k];
    } else {
      // Relative height of the layer's outer edge, 1 at the film surface, where the factor on B is
      // 2/3.
      const double z = static_cast<float>(i + 1) / static_cast<float>(NL);
      for (int k = 0; k < 6; ++k) c[k] = clip(Y[k] + (z * z - 1.0 / 3.0) * B[k]);
    }
    const double So = c[0], Sf = c[1], Sa = c[2], Snh = c[3], Sno = c[4], Spo = c[5];
    auto solid = [&](int k) {
      return bulkCall ? y[k - 1] : SOLIDSTOCODASM2(y[k - 1], k, FXS, FBM, FXI);
    };
    const double Xs = solid(XS), Xh = solid(XH), Xpao = solid(XPAO), Xpp = solid(XPP);
    const double Xpha = solid(XPHA), Xaut = solid(XAUT), Xmeoh = y[XMeOH - 1], Xmep = y[XMeP - 1];
    // Used only where Xh > 0, so a ratio over zero biomass does not reach the rates.
    const double H = ON(Xs / Xh, KX);
    double G[kProcesses + 1] = {};
    if (Xh > 0.0) {
      G[1] = kh * ON(So, P(31)) * H * Xh;
      G[2] = P(53) * kh * OFF(So, P(31)) * ON(Sno, P(35)) * H * Xh;
      G[3] = P(54) * kh * OFF(So, P(31)) * OFF(Sno, P(35)) * H * Xh;
    }
    const double nutrientsH = ON(Snh, P(38)) * ON(Spo, P(45)) * Xh;
    const double onSF = SUBSTRATESWITCH(Sf, P(41), Sa, P(43)),
                 onSA = SUBSTRATESWITCH(Sa, P(43), Sf, P(41));
    G[4] = muH * ON(So, P(32)) * onSF * nutrientsH;
    G[5] = muH * ON(So, P(32)) * onSA * nutrientsH;
    G[6] = P(55) * muH * OFF(So, P(32)) * onSF * ON(Sno, P(36)) * nutrientsH;
    G[7] = P(55) * muH * OFF(So, P(32)) * onSA * ON(Sno, P(36)) * nutrientsH;
    G[8] = qfe * OFF(So, P(32)) * OFF(Sno, P(36)) * ON(Sf, P(42)) * Xh;
    G[9] = bH * Xh;
    // The storage ratios divide by Xpao, so without it processes 10 to 14 stay at zero.
    if (Xpao > 0.0) {
      G[10] = qPHA * ON(Sa, P(44)) * ON(Xpp / Xpao, P(49)) * Xpao;
      // The term with P(50) makes polyphosphate storage fade as Xpp / Xpao nears that limit.
      const double storage =
          qPP * ON(Spo, P(46)) * ON(Xpha / Xpao, P(52)) * ON(P(50) - Xpp / Xpao, P(51)) * Xpao;
      G[11] = storage * ON(So, P(33));
      G[12] = P(56) * storage * OFF(So, P(33)) * ON(Sno, P(37));
      const double growth = muPAO * ON(Snh, P(39)) * ON(Spo, P(47)) * ON(Xpha / Xpao, P(52)) * Xpao;
      G[13] = growth * ON(So, P(33));
      G[14] = P(56) * growth * OFF(So, P(33)) * ON(Sno, P(37));
    }
    G[15] = bPAO * Xpao;
    G[16] = bPP * Xpp;
    G[17] = bPHA * Xpha;
    G[18] = muAUT * ON(So, P(34)) * ON(Snh, P(40)) * ON(Spo, P(48)) * Xaut;
    G[19] = bAUT * Xaut;
    G[20] = kPRE * Spo * Xmeoh;
    G[21] = kRED * Xmep;
    auto& react = r.REACT[i];
    // The sum below adds to what is there, and r may still hold an earlier call's rates.
    react.fill(0.0);
    for (int p = 1; p <= kProcesses; ++p) {
      if (G[p] == 0.0) continue;
      for (int k = 1; k <= NC; ++k)
        if (m(k, p) != 0.0) react[k - 1] += m(k, p) * G[p] * DENS;
    }
    // Solids go back to film units without DENS, while solutes keep it and so are per volume of
    // film.
    if (!bulkCall)
      for (int k = XI; k <= NC; ++k)
        react[k - 1] = CODTOSOLIDSASM2(react[k - 1] / DENS, k, FXS, FBM, FXI);
    // The net rate of total solids is the growth that moves the film outwards.
    r.MU[i] = react[XTSS - 1];
  }
}

void attached_solids_asm2(const double* bulk, double UATT, double FXS, double FBM, double FXI,
                          double* attached) {
  const double tss = bulk[XTSS - 1];
  // Each solid attaches in its share of the bulk's XTSS: XS 40 with FXS 0.75, XTSS 100 and UATT
  // 0.0002 gives 30 * 0.0002 / 100 = 0.00006. Without solids nothing attaches.
  for (int k = XI; k <= kAsm2FilmComponents; ++k)
    attached[k - XI] =
        tss > 0.0 ? CODTOSOLIDSASM2(bulk[k - 1], k, FXS, FBM, FXI) * UATT / tss : 0.0;
}

double asm2_surface_flux(int k, const double* Y, const double* B, const double* CSTAR,
                         const double* KLC, double uSurface) {
  const int j = k - 1;
  // Positive into the film. CSTAR 8, mean 2 and B 3 put the surface at 4; KLC 0.05 with no surface
  // velocity then gives 0.2.
  return (KLC[j] + uSurface) * (CSTAR[j] - clip(Y[j] + (2.0 / 3.0) * B[j]));
}

void IA2FILMEG1(const double* Y, double* DY, int NL, double LF, double DLF, double UDET,
                double UATT, const Asm2FilmRates& r, const FilmGrid& g, const double* KLC,
                double FXS, double FBM, double FXI, const double* B, const double* CSTAR) {
  // Without a film there is no depth to divide by, and DY keeps what the caller put there.
  if (!(LF > 0.0)) return;
  const int NC = kAsm2FilmComponents;
  std::array<double, kMaxFilmLayers> rate{};
  for (int k = 0; k < kAsm2Solutes; ++k) {
    for (int i = 0; i < NL; ++i) rate[i] = r.REACT[i][k];
    // The mean's reactions weigh the layers as the solids' do, and the surface flux
    // spreads over the film's depth as the liquid loses it over its own.
    DY[k] = g.mean(rate) - DLF * Y[k] / LF +
            asm2_surface_flux(k + 1, Y, B, CSTAR, KLC, g.U[NL - 1]) / LF;
  }
  // Reaction is written first, and the transport of the solids is then applied to the same DY.
  for (int i = 0; i < NL; ++i)
    for (int k = kAsm2Solutes; k < NC; ++k) DY[i * NC + k] = r.REACT[i][k];
  double attached[NC] = {};
  attached_solids_asm2(Y + NC * NL + 1, UATT, FXS, FBM, FXI, attached);
  transport_film_solids(Y, DY, NC, kAsm2Solutes + 1, NC, LF, DLF, UDET, attached, g);
}

}  // namespace velda::engine
