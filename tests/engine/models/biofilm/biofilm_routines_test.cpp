// The film core, the trickling-filter frame, the oxygenation units and the settling
// velocities on values worked by hand from their formulas.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "asm1_elements.h"
#include "film_contents.h"
#include "models/asm/switching.h"
#include "models/biofilm/asm1_film.h"
#include "models/biofilm/asm1_fluidised_beds.h"
#include "models/biofilm/asm1_trickling_filters.h"
#include "models/biofilm/asm2_film.h"
#include "models/biofilm/asm2_trickling_filter.h"
#include "models/biofilm/bed_hydraulics.h"
#include "models/biofilm/film_solids.h"
#include "models/biofilm/film_work.h"
#include "models/biofilm/own_film.h"
#include "models/biofilm/own_trickling_filters.h"
#include "models/biofilm/oxygenation.h"
#include "models/biofilm/settling_velocity.h"
#include "models/biofilm/simple_trickling_filter.h"
#include "models/biofilm/trickling_frame.h"
#include "numeric/water_properties.h"

namespace {

using namespace velda::engine;

// A kinetic vector with readable constants; Tref = T so no temperature correction.
std::vector<double> kinetics() {
  std::vector<double> k(33, 0.0);
  k[3] = 0.3, k[5] = 0.04, k[7] = 20.0;                 // muH, muA, Tref
  k[8] = 10.0, k[9] = 0.5, k[10] = 0.4, k[11] = 1.0;    // KS, KOH, KNO, KA
  k[13] = 0.6, k[14] = 0.2, k[15] = 0.5, k[16] = 1.0;   // yields, oxygen factor
  k[17] = 0.5, k[18] = 0.2, k[19] = 0.5, k[20] = 0.2;   // viability
  k[29] = 0.5, k[30] = 0.5, k[31] = 1.0, k[32] = 0.08;  // activities, nitrate, assimilation
  return k;
}

TEST(SettlingVelocity, StokesAndTerminalVelocityOfASmallFloc) {
  const double d = 50e-6, mu = 0.001;
  const double stokes = STOKES(d, 1031.0, 998.0, mu) * 3600.0;
  EXPECT_NEAR(stokes, 33.0 * 0.545 * 2.5e-9 / 1e-3 * 3600.0, 1e-12);
  EXPECT_NEAR(stokes, 0.162, 0.0005);
  EXPECT_NEAR(TERMV(d, 1031.0, 998.0, mu), 0.161, 0.0005);
  EXPECT_LT(TERMV(d, 1031.0, 998.0, mu), stokes);
  EXPECT_NEAR(REYNOLDS(d, stokes / 3600.0, 998.0, mu), 0.0022, 0.0002);
  EXPECT_EQ(STOKES(d, 998.0, 998.0, mu), 0.0);
}

TEST(SettlingVelocity, HinderedSettlingBranches) {
  const double vf = 2.0, mu = 1.2e-3, mu20 = 1.0e-3, a = mu20 / mu;
  EXPECT_DOUBLE_EQ(SETVEL(0.099, 0.1, 2.0, 3.0, vf, mu, mu20), vf * a);  // below the threshold
  EXPECT_DOUBLE_EQ(SETVEL(0.1, 0.1, 2.0, 3.0, vf, mu, mu20), vf * a);    // q = 1
  EXPECT_DOUBLE_EQ(SETVEL(0.3, 0.1, 2.0, 3.0, vf, mu, mu20), vf * a * std::pow(0.6, 3.0));
  EXPECT_DOUBLE_EQ(SETVEL(0.8, 0.1, 2.0, 3.0, vf, mu, mu20), 0.001);    // k (phi - phi0) > 1
  EXPECT_DOUBLE_EQ(SETVEL(0.59, 0.1, 2.0, 30.0, vf, mu, mu20), 0.001);  // floored
}

// One own-kinetics layer: the oxygen factor is the sum 2 fO / Y + fO fN / Yanoxic, the
// first generation divides nitrification by the autotroph yield and the second does not.
TEST(OwnFilm, LayerRatesOfBothGenerations) {
  const std::vector<double> PK = kinetics();
  const double DENS = 20000.0, S = 10.0, SNH = 1.0, SNO = 2.0, SO = 0.4;
  const double XVA = 0.05, XNVA = 0.02, XVH = 0.4, XNVH = 0.1;
  std::vector<double> y = {S, SNH, SNO, SO, 3.0, XVA, XNVA, XVH, XNVH};
  FilmRates r;
  ZEMKIN(PK.data(), y.data(), 20.0, 1.0, DENS, 9, 1, r);
  const double fO = SO / (0.5 + SO), fN = SNO / (0.4 + SNO) * 0.5 / (0.5 + SO), fS = 0.5;
  const double rH = 0.3 * (fO + fN) * fS, rA = 0.04 * (SO / 1.4) * 0.5;
  const double bod = 0.3 * DENS * (XVH + 0.5 * XNVH) * (fO / 0.6 + fN / 0.5) * fS;
  const double nit = rA * DENS * (XVA + 0.5 * XNVA) / 0.2;
  EXPECT_NEAR(r.BODCON[0], bod, 1e-9 * bod);
  const double h = bod * 1.0 * (2.0 * fO / 0.6 + fO * fN / 0.5);
  EXPECT_NEAR(r.OXCON[0], 4.57 * 0.8 * nit + h, 1e-9 * h);
  EXPECT_NEAR(r.AMMON[0], nit + 0.08 * DENS * (rH * XVH + rA * XVA), 1e-9 * nit);
  const double a = (fN / 0.5) / (fN / 0.5 + fO / 0.6);
  EXPECT_NEAR(r.NITCON[0], nit - bod * 1.0 * a, 1e-9 * bod);
  EXPECT_NEAR(r.MU[0], rH * XVH + rA * XVA, 1e-12);
  // Viability: fS / 0.5 = 1 stands at the top of the viable share, which is rounded
  // there over a hundredth and lies a quarter of that below 1: vH = 0.9975.
  EXPECT_NEAR(r.MUVIH[0], 0.9975 * rH * XVH, 1e-12);

  // The second generation on a flat profile (bulk = mean) sees the same layer values,
  // and nitrifies without dividing by the yield.
  std::vector<double> block(9 * 2 + 1 + 5, 0.0);
  for (int k = 0; k < 9; ++k) block[k] = block[9 + k] = y[k];
  for (int k = 0; k < 5; ++k) block[19 + k] = y[k];
  const double KLC[5] = {1, 1, 1, 1, 1}, D[5] = {1e-6, 1e-6, 1e-6, 1e-6, 1e-6};
  double B[5], CSTAR[5];
  FilmRates r2;
  ZEMKINEG(PK.data(), block.data(), 20.0, 1.0, DENS, 9, 2, r2, KLC, D, 1e-4, B, CSTAR);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(B[k], 0.0);
  EXPECT_NEAR(r2.BODCON[1], bod, 1e-9 * bod);
  EXPECT_NEAR(r2.AMMON[1], nit * 0.2 + 0.08 * DENS * (rH * XVH + rA * XVA), 1e-9 * nit);
  EXPECT_NEAR(r2.OXCON[1], 4.57 * 0.8 * nit * 0.2 + h, 1e-9 * h);
}

// The own film's growth takes up its ammonia through the shared uptake share: all of it
// from a hundredth of the ammonia's half-saturation constant (1 here) on, none at or
// below 0, where the uptake had switched off at once.
TEST(OwnFilm, GrowthsAmmoniaUptakeGoesOffOverItsBand) {
  const std::vector<double> PK = kinetics();
  const double DENS = 20000.0, SO = 0.4, XVA = 0.05, XNVA = 0.02, XVH = 0.4, XNVH = 0.1;
  const double fO = SO / (0.5 + SO), fN = 2.0 / 2.4 * 0.5 / (0.5 + SO);
  const double rH = 0.3 * (fO + fN) * 0.5;
  struct Case {
    double SNH, share;  // share: smooth_on over [0, 0.01]
  } cases[] = {{-0.01, 0.0}, {0.0, 0.0}, {0.0025, 0.15625}, {0.005, 0.5}, {0.01, 1.0}, {1.0, 1.0}};
  for (const Case& c : cases) {
    std::vector<double> y = {10.0, c.SNH, 2.0, SO, 3.0, XVA, XNVA, XVH, XNVH};
    FilmRates r;
    ZEMKIN(PK.data(), y.data(), 20.0, 1.0, DENS, 9, 1, r);
    const double rA = c.SNH > 0.0 ? 0.04 * (SO / 1.4) * c.SNH / (1.0 + c.SNH) : 0.0;
    const double nit = rA * DENS * (XVA + 0.5 * XNVA) / 0.2;
    const double expected = nit + c.share * 0.08 * DENS * (rH * XVH + rA * XVA);
    EXPECT_NEAR(r.AMMON[0], expected, 1e-9 * 0.08 * DENS * rH * XVH) << c.SNH;
  }
}

// A layer running out of oxygen with nitrate left uses less and less oxygen, down to
// none: no jump in the uptake at zero oxygen for the integrator to chatter on, while
// the anoxic BOD removal goes on.
TEST(OwnFilm, OxygenUptakeVanishesWithTheOxygen) {
  const std::vector<double> PK = kinetics();
  double previous = 0.0;
  for (double SO : {0.0, 1e-9, 1e-6, 1e-3, 0.1}) {
    SCOPED_TRACE(SO);
    std::vector<double> y = {10.0, 0.0, 2.0, SO, 3.0, 0.05, 0.02, 0.4, 0.1};
    FilmRates r;
    ZEMKIN(PK.data(), y.data(), 20.0, 1.0, 20000.0, 9, 1, r);
    EXPECT_GT(r.BODCON[0], 0.0) << "denitrification removes BOD without oxygen";
    EXPECT_LE(r.OXCON[0], 1e5 * SO) << "the uptake scales with the oxygen there";
    EXPECT_GE(r.OXCON[0], previous);
    previous = r.OXCON[0];
  }
}

// The first-generation film kinetics, own and IAWQ #1, switch the growth on oxygen and
// on nitrate on without a kink as either crosses 0 (where an implicit step's trial
// values go): the rates' slopes either side of 0 agree, so the Newton iterations see one
// law, and with none there the rates are those of none. With the kink, a layer just
// above 0 was consumed at the Monod law's full initial slope and one just below not at
// all, and the liquid went below 0 in the accepted steps.
TEST(FilmKinetics, OxygenAndNitrateSwitchOnSmoothlyThroughZero) {
  const std::vector<double> own = kinetics();
  const std::vector<double> asm1 = {0.25, 0.069, 0.03, 0.1, 0.0125, 0.1,   0.002, 0.1, 0.003,
                                    0.1,  0.125, 0.1,  20,  0.2,    0.5,   0.4,   1,   0.03,
                                    0.1,  0.67,  0.24, 0.8, 0.4,    0.086, 0.06,  0.08};
  struct Case {
    const char* what;
    bool own;
    int solute;  // its place in the layer's values; the other acceptor is none
  };
  for (const Case& c : {Case{"own, nitrate", true, 2}, Case{"own, oxygen", true, 3},
                        Case{"IAWQ #1, oxygen", false, 2}, Case{"IAWQ #1, nitrate", false, 3}}) {
    SCOPED_TRACE(c.what);
    // The nitrate the layer takes (own) or its heterotrophs' net growth (IAWQ #1).
    const auto rate = [&](double x) {
      if (c.own) {
        std::vector<double> y = {10.0, 1.0, 0.0, 0.0, 3.0, 0.05, 0.02, 0.4, 0.1};
        y[static_cast<size_t>(c.solute)] = x;
        FilmRates r;
        ZEMKIN(own.data(), y.data(), 20.0, 1.0, 20000.0, 9, 1, r);
        return c.solute == 2 ? r.NITCON[0] : r.OXCON[0];
      }
      std::vector<double> y = {30, 50, 0.0, 0.0, 3.0, 1.0, 6, 0.1, 0.01, 0.1, 0.05, 0.3, 0.1};
      y[static_cast<size_t>(c.solute)] = x;
      Asm1FilmRates r;
      IA1KIN(asm1.data(), y.data(), 15.0, 1.2, 1.42, 20000.0, 13, 1, r, false);
      return r.REACT[0][11];
    };
    const double h = 1e-6, r0 = rate(0.0), scale = std::abs(rate(1.0) - r0);
    ASSERT_GT(scale, 0.0) << "the acceptor drives the rate";
    EXPECT_EQ(rate(-0.01), r0) << "below 0 it is none";
    const double below = (r0 - rate(-h)) / h, above = (rate(h) - r0) / h;
    EXPECT_NEAR(above, below, 1e-3 * scale) << "one slope through 0";
  }
}

// With NL = 4 the profile is sampled at z^2 = 1/16, 1/4, 9/16 and 1: the BOD each layer
// sees comes back from its consumption rate.
TEST(OwnFilm, SecondGenerationSamplesTheProfileAtILayersOverNL) {
  std::vector<double> PK = kinetics();
  const double DENS = 1000.0, NL = 4;
  std::vector<double> block(9 * 4 + 1 + 5, 0.0);
  block[0] = 20.0;  // BOD mean
  block[3] = 2.0;   // oxygen mean, equal to the bulk: flat
  for (int l = 0; l < 4; ++l) block[9 * l + 7] = 0.5;
  block[37] = 40.0, block[40] = 2.0;
  const double KLC[5] = {0.5, 0.5, 0.5, 0.5, 0.5}, D[5] = {1e-5, 1e-5, 1e-5, 1e-5, 1e-5};
  const double LF = 2e-4;
  double B[5], CSTAR[5];
  FilmRates r;
  ZEMKINEG(PK.data(), block.data(), 20.0, 1.0, DENS, 9, 4, r, KLC, D, LF, B, CSTAR);
  const double b = 0.5 * (40.0 - 20.0) / (2.0 * (0.5 / 3.0 + 1e-5 / LF));
  EXPECT_NEAR(B[0], b, 1e-12);
  EXPECT_EQ(B[3], 0.0);
  const double fO = 2.0 / 2.5, c = 0.3 * DENS * 0.5 * (fO / 0.6);
  const double z2[4] = {1.0 / 16, 1.0 / 4, 9.0 / 16, 1.0};
  for (int l = 0; l < NL; ++l) {
    const double seen = 10.0 * r.BODCON[l] / (c - r.BODCON[l]);  // S from c S / (K + S)
    EXPECT_NEAR(seen, 20.0 + b * (z2[l] - 1.0 / 3.0), 1e-9) << l;
  }
  // The film-mean balance: surface flux in, the depth integral out.
  std::vector<double> dy(block.size(), 0.0);
  FilmGrid g(4);
  ZEMFILMEG(block.data(), dy.data(), 9, 4, LF, 0.0, 0.0, r, g, B, CSTAR, KLC);
  EXPECT_NEAR(BOUND(1, block.data(), B, CSTAR, KLC, 0.0), 0.5 * (40.0 - (20.0 + 2.0 / 3.0 * b)),
              1e-12);
}

// The second-generation film means of a rate over the film depth, at 4 and 5 layers:
// what a rate profile adds to a solute's mean derivative, whatever the surface terms.
// The means weigh each layer by the film cell it stands for (half cells at the support
// and the surface), the cells the solids are held in, so that what the reactions take
// from the solutes is what they give the solids at any number of layers.
TEST(SecondGenerationFilm, RateMeansOverFourAndFiveLayersWeighTheFilmCells) {
  const double profile[5] = {1.0, 2.0, 4.0, 8.0, 16.0};
  struct Case {
    int NL;
    double mean;
  };
  for (const Case c : {Case{4, (0.5 * 1.0 + 2.0 + 4.0 + 0.5 * 8.0) / 3.0},
                       Case{5, (0.5 * 1.0 + 2.0 + 4.0 + 8.0 + 0.5 * 16.0) / 4.0}}) {
    SCOPED_TRACE(c.NL);
    const double LF = 2e-4, KLC[7] = {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
    const double B[17] = {}, CSTAR[17] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    FilmGrid g(c.NL);
    // Own kinetics: BOD consumption enters the BOD mean with its sign turned.
    {
      std::vector<double> y(9 * c.NL + 1 + 5, 1.0), with(y.size()), without(y.size());
      FilmRates r, none;
      for (int i = 0; i < c.NL; ++i) r.BODCON[i] = profile[i];
      ZEMFILMEG(y.data(), with.data(), 9, c.NL, LF, 0.0, 0.0, r, g, B, CSTAR, KLC);
      ZEMFILMEG(y.data(), without.data(), 9, c.NL, LF, 0.0, 0.0, none, g, B, CSTAR, KLC);
      EXPECT_NEAR(without[0] - with[0], c.mean, 1e-12);
    }
    // ASM1 and ASM2 films: a solute's reaction rate enters its mean as it stands.
    {
      std::vector<double> y(13 * c.NL + 1 + 13, 1.0), with(y.size()), without(y.size());
      Asm1FilmRates r, none;
      for (int i = 0; i < c.NL; ++i) r.REACT[i][2] = profile[i];
      IA1FILMEG1(y.data(), with.data(), 13, c.NL, LF, 0.0, 0.0, 0.0, r, g, KLC, 1.2, 1.42, B,
                 CSTAR);
      IA1FILMEG1(y.data(), without.data(), 13, c.NL, LF, 0.0, 0.0, 0.0, none, g, KLC, 1.2, 1.42, B,
                 CSTAR);
      EXPECT_NEAR(with[2] - without[2], c.mean, 1e-12);
    }
    {
      std::vector<double> y(17 * c.NL + 1 + 17, 1.0), with(y.size()), without(y.size());
      Asm2FilmRates r, none;
      for (int i = 0; i < c.NL; ++i) r.REACT[i][1] = profile[i];
      IA2FILMEG1(y.data(), with.data(), c.NL, LF, 0.0, 0.0, 0.0, r, g, KLC, 0.75, 0.9, 0.8, B,
                 CSTAR);
      IA2FILMEG1(y.data(), without.data(), c.NL, LF, 0.0, 0.0, 0.0, none, g, KLC, 0.75, 0.9, 0.8, B,
                 CSTAR);
      EXPECT_NEAR(with[1] - without[1], c.mean, 1e-12);
    }
  }
}

// The support passes nothing: a film at one concentration with no reaction and a bulk
// at the same value keeps every derivative at 0; a step at the support layer only
// diffuses to its neighbour, across the face between the two cells.
TEST(OwnFilm, FirstGenerationSupportAndSurfaceBoundaries) {
  const int NL = 3, NC = 9;
  std::vector<double> y(NC * NL + 1 + 5, 0.0);
  for (int l = 0; l < NL; ++l) y[l * NC + 4] = 6.0;
  for (int k = 0; k < 5; ++k) y[NC * NL + 1 + k] = k == 4 ? 6.0 : 0.0;
  FilmRates r;
  FilmGrid g(NL);
  const double KLC[5] = {1, 1, 1, 1, 1}, D[5] = {1e-6, 1e-6, 1e-6, 1e-6, 1e-6};
  std::vector<double> dy(y.size(), 0.0);
  const double LF = 1e-4, DX = LF / 2;
  ZEMFILM(y.data(), dy.data(), NC, NL, LF, 0.0, 0.0, r, g, KLC, D);
  for (int i = 0; i < NC * NL; ++i) EXPECT_EQ(dy[i], 0.0) << i;
  y[4] = 8.0;  // phosphate at the support above its neighbour
  ZEMFILM(y.data(), dy.data(), NC, NL, LF, 0.0, 0.0, r, g, KLC, D);
  // Half cells at the support and the surface: the support's cell is half as wide.
  EXPECT_NEAR(dy[4], 2.0 * 1e-6 * (6.0 - 8.0) / (DX * DX), 1e-9);
  EXPECT_NEAR(dy[NC + 4], 1e-6 * (8.0 - 12.0 + 6.0) / (DX * DX), 1e-9);
  // No thickness: no derivatives.
  std::vector<double> none(y.size(), 5.0);
  ZEMFILM(y.data(), none.data(), NC, NL, 0.0, 0.0, 0.0, r, g, KLC, D);
  EXPECT_EQ(none[4], 5.0);
}

// The film's solids change only by what crosses its surface: with growth in some layers,
// shrinkage in others, a moving thickness, detachment and attachment, the film's content
// LF * sum(width Y) of a component that does not react changes by exactly the net flux.
TEST(FilmSolids, ContentChangesOnlyByTheSurfaceFlux) {
  for (int NL : {2, 3, 7}) {
    const int NC = 2;
    FilmGrid g(NL);
    FilmRates::Layers MU{};
    std::vector<double> y(NC * NL), dy(NC * NL, 0.0);
    for (int i = 0; i < NL; ++i) {
      MU[i] = 0.05 * std::sin(1.0 + i);  // grows and shrinks
      y[i * NC] = 0.3 + 0.1 * i, y[i * NC + 1] = 0.2 / (1 + i);
    }
    const double LF = 3e-4, UDET = 2e-6, DLF = -1e-6;
    g.integrate_growth(MU, LF);
    const double attached[2] = {4e-7, 1e-7};
    transport_film_solids(y.data(), dy.data(), NC, 1, 2, LF, DLF, UDET, attached, g);
    for (int k = 0; k < NC; ++k) {
      double change = 0.0;
      for (int i = 0; i < NL; ++i) {
        const double width = (i == 0 || i == NL - 1 ? 0.5 : 1.0) * g.DZ;
        change += width * (LF * dy[i * NC + k] + y[i * NC + k] * DLF);
      }
      const double net = attached[k] - UDET * y[(NL - 1) * NC + k];
      EXPECT_NEAR(change, net, 1e-15) << NL << " " << k;
    }
  }
}

// What a film takes up across its surface is what its contents gain: for both ASM1 film
// generations at 3, 6 and 12 layers, with growth, decay, hydrolysis, a moving thickness,
// detachment and attachment, the film's COD (oxygen and nitrate as electrons), nitrogen
// and phosphorus change by exactly the surface fluxes of its solutes and solids. Anoxic
// growth is off, so no nitrogen leaves as gas.
TEST(Asm1Film, ContentsChangeByExactlyWhatCrossesTheSurface) {
  std::vector<double> PK = {0.25, 0.069, 0.03, 0.1, 0.0125, 0.1,   0.002, 0.1, 0.003,
                            0.1,  0.125, 0.1,  20,  0.2,    0.5,   0.4,   1,   0.03,
                            0.1,  0.67,  0.24, 0.0, 0.4,    0.086, 0.06,  0.08};
  const double iXB = PK[23], iXP = PK[24], R1 = 1.2, R2 = 1.42, DENS = 20000.0, T = 12.0;
  const double KLC[7] = {0.1, 0.12, 0.2, 0.15, 0.18, 0.11, 0.13};
  const double D[7] = {3e-6, 3e-6, 7e-6, 6e-6, 7e-6, 4e-6, 5e-6};
  for (bool second : {false, true}) {
    for (int NL : {3, 6, 12}) {
      const int NC = kAsm1FilmComponents;
      std::vector<double> y(NC * NL + 14, 0.0), dy(y.size(), 0.0);
      for (int i = 0; i < NL; ++i) {
        const double z = double(i) / (NL - 1);
        const double solutes[7] = {20, 40 * (0.3 + z), 4 * z, 3 + z, 10 * (0.5 + z), 2, 5};
        for (int k = 0; k < 7; ++k) y[i * NC + k] = solutes[k];
        const double solids[6] = {0.1 + 0.05 * z,  0.01,          0.2 - 0.1 * z,
                                  0.05 + 0.02 * z, 0.3 + 0.1 * z, 0.1};
        for (int k = 0; k < 6; ++k) y[i * NC + 7 + k] = solids[k];
      }
      const double LF = 250e-6;
      y[NC * NL] = LF * 1e6;
      const double bulk[13] = {30, 60, 6, 4, 15, 3, 6, 40, 3, 20, 10, 50, 25};
      for (int k = 0; k < 13; ++k) y[NC * NL + 1 + k] = bulk[k];
      FilmGrid g(NL);
      Asm1FilmRates r;
      double B[7] = {}, CSTAR[7] = {};
      if (second)
        IA1KINEG1(PK.data(), y.data(), T, R1, R2, DENS, NC, NL, r, false, KLC, D, LF, B, CSTAR);
      else IA1KIN(PK.data(), y.data(), T, R1, R2, DENS, NC, NL, r, false);
      g.integrate_growth(r.MU, LF);
      const double UDET = 2e-6, UATT = 5e-7, DLF = UATT + g.U[NL - 1] - UDET;
      if (second)
        IA1FILMEG1(y.data(), dy.data(), NC, NL, LF, DLF, UDET, UATT, r, g, KLC, R1, R2, B, CSTAR);
      else IA1FILM(y.data(), dy.data(), NC, NL, LF, DLF, UDET, UATT, r, g, KLC, D, R1, R2);
      // The film's contents per area, each component in COD (or nitrogen) units, and their
      // rates of change.
      dy[NC * NL] = DLF * 1e6;
      const FilmContents f = asm1_film_contents(y.data(), dy.data(), NL, second, DENS, R1, R2);
      const double* held = f.held;
      const double* change = f.change;
      // What crosses the surface, per area, into the film.
      double in[13] = {};
      const double* outer = y.data() + (NL - 1) * NC;
      for (int k = 0; k < 7; ++k)
        in[k] = second ? asm1_surface_flux(k + 1, y.data(), B, CSTAR, KLC, g.U[NL - 1])
                       : KLC[k] * (bulk[k] - outer[k]);
      double attached[6] = {};
      attached_solids(bulk, UATT, R1, R2, attached);
      for (int k = 7; k < 13; ++k)
        in[k] = SOLIDSTOCOD(DENS * (attached[k - 7] - UDET * outer[k]), k + 1, R1, R2);
      using namespace asm1_elements;
      const double scale = cod(held) / LF * 1e-3;
      EXPECT_NEAR(cod(change), cod(in), 1e-9 * scale) << second << " " << NL;
      EXPECT_NEAR(nitrogen(change, iXB, iXP), nitrogen(in, iXB, iXP), 1e-9 * scale)
          << second << " " << NL;
      EXPECT_NEAR(phosphorus(change), phosphorus(in), 1e-9 * scale) << second << " " << NL;
      EXPECT_NEAR(change[12], in[12], 1e-9 * scale)
          << "non-volatile solids " << second << " " << NL;
      EXPECT_GT(std::abs(cod(in)), 1e3 * 1e-9 * scale) << "the film takes up COD";
    }
  }
}

// Trickling-frame with no flow: no transfer, no dilution.
TEST(TricklingFrame, ZeroFlowClearsEveryTransferTerm) {
  std::vector<double> inlet(93, 0.0);
  inlet[1] = 20.0;
  const std::vector<double> P1 = {10, 2, 1, 5};
  const std::vector<double> P2 = {20000,   104,     104,     0.05,    0.25,   1e-4,  3,
                                  3.46e-6, 7.72e-6, 9.36e-6, 7.76e-6, 6.7e-6, 0.8,   0.8,
                                  0.8,     0.8,     0.8,     1.0,     0.0032, 0.0003};
  const FrameLayout own{5, {8, 9, 10, 11, 12}, 5, 4, 18, 19};
  TricklingFrame f = trickling_frame(inlet.data(), one_based(P1.data()), one_based(P2.data()), own);
  EXPECT_EQ(f.KLO, 0.0);
  EXPECT_EQ(f.DIL, 0.0);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(f.KLC[k], 0.0);
  EXPECT_NEAR(f.D[3], (293.15 / 288.15) * 7.76e-6 * 0.8, 1e-18);
  EXPECT_NEAR(f.kd1, 3200.0, 1e-9);
  // With 10 m3/h on 10 m2, q = 1 m/h: the dilution of a stage's liquid film.
  inlet[0] = 10.0;
  f = trickling_frame(inlet.data(), one_based(P1.data()), one_based(P2.data()), own);
  EXPECT_NEAR(f.DIL, 1.0 / (104 * 2 * 1e-4), 1e-9);
  const double ScO2 = 1e-6 / (f.D[3] / 3600.0);
  EXPECT_NEAR(f.KLO,
              std::pow(0.05 * 104, 0.4) / std::sqrt(ScO2) * std::pow(1.0 / (104 * 0.0036), 0.66) *
                  0.02224594055797965 * 0.0051 * 3600,
              1e-12);
}

// What the film loses by detachment per wetted area, the stage's liquid (h_L deep on that
// area) gains: the detached solids are divided by the liquid-film thickness.
TEST(OwnTricklingFilter, DetachedFilmArrivesWholeInTheLiquid) {
  const int NL = 3, block = own_filter_block(NL);
  std::vector<double> S(93 * 2, 0.0);
  S[1] = 15.0;  // no flow: nothing but detachment moves solids
  std::vector<int32_t> rec = {1, 0, 0, 2, 0, 0, 1, 1, 1, 0, 302};
  std::vector<double> P1 = {10, 2, 1, NL, 0, 180, 2};
  std::vector<double> k = kinetics();
  k[3] = k[5] = 0.0;
  P1.insert(P1.end(), k.begin(), k.end());
  const double hL = 1e-4, DENS = 20000;
  const std::vector<double> P2 = {DENS,    104,     104,     0.05,    0.25,   hL,    3,
                                  3.46e-6, 7.72e-6, 9.36e-6, 7.76e-6, 6.7e-6, 0.8,   0.8,
                                  0.8,     0.8,     0.8,     1.0,     0.0,    0.0003};
  std::vector<double> y(block, 0.0);
  for (int l = 0; l < NL; ++l)
    y[l * 9 + 5] = 0.1, y[l * 9 + 6] = 0.05, y[l * 9 + 7] = 0.3, y[l * 9 + 8] = 0.1;
  y[9 * NL] = 200.0;
  std::vector<double> dy(block, 0.0);
  BFILZEM(S.data(), velda::engine::ProcessRecord(rec.data()), P1.data(), P2.data(), y.data(),
          dy.data(), 1.2, 1.42);
  const double filmLoss = -dy[9 * NL] * 1e-6 * DENS;  // g per m2 of wetted area per hour
  ASSERT_GT(filmLoss, 0.0);
  double liquidGain = 0.0;
  for (int k2 = 5; k2 <= 10; ++k2) liquidGain += dy[9 * NL + 1 + k2] * hL;
  EXPECT_NEAR(liquidGain, filmLoss, 1e-9 * filmLoss);
  EXPECT_NEAR(dy[9 * NL + 1 + 10] * hL, 0.45 * filmLoss, 1e-9 * filmLoss);  // the rest of 1
}

// 303's wetted area from the loading: MediaEffectiveSurfaceArea -2 on media of 104 m2/m3.
TEST(TricklingFrame, WettedAreaFollowsTheLoading) {
  const std::vector<double> P1 = {1, 2, 1, 3};
  const std::vector<double> P2 = {20000,   104,     -2,      0.05,   0.25,   1e-4,   3,   3.46e-6,
                                  7.72e-6, 9.36e-6, 7.76e-6, 6.7e-6, 5e-6,   0.8,    0.8, 0.8,
                                  0.8,     0.8,     0.8,     1.0,    0.0032, 0.0003, 0.01};
  const FrameLayout asm1{7, {8, 8, 11, 10, 9, 13, 12}, 6, 3, 20, 21, true};
  std::vector<double> inlet(93, 0.0);
  inlet[1] = 15.0;
  struct Case {
    double q, aw;
  } cases[] = {{10.0, 52.0}, {100.0, 104.0}, {40.0, 80.0}};
  for (const Case& c : cases) {
    inlet[0] = c.q;  // Area 1 m2: the flow is the loading
    const TricklingFrame f =
        trickling_frame(inlet.data(), one_based(P1.data()), one_based(P2.data()), asm1);
    EXPECT_DOUBLE_EQ(f.aw, c.aw) << c.q;
  }
  FrameLayout fixed = asm1;
  fixed.wettedFromLoading = false;  // 305 and 308 take the value as it stands
  EXPECT_EQ(trickling_frame(inlet.data(), one_based(P1.data()), one_based(P2.data()), fixed).aw,
            -2.0);
}

TEST(Asm1Film, ConversionsAndTheComponentsThatNeverReact) {
  EXPECT_EQ(SOLIDSTOCOD(2.0, 8, 1.2, 1.42), 2.4);
  EXPECT_EQ(SOLIDSTOCOD(2.0, 11, 1.2, 1.42), 2.84);
  EXPECT_EQ(SOLIDSTOCOD(2.0, 13, 1.2, 1.42), 2.0);
  EXPECT_EQ(SOLIDSTOCOD(2.0, 5, 1.2, 1.42), 0.0);
  EXPECT_DOUBLE_EQ(CODTOSOLIDS(SOLIDSTOCOD(3.0, 12, 1.2, 1.42), 12, 1.2, 1.42), 3.0);
  const std::vector<double> PK = {0.25, 0.069, 0.03, 0.1, 0.0125, 0.1,   0.002, 0.1, 0.003,
                                  0.1,  0.125, 0.1,  20,  0.2,    0.5,   0.4,   1,   0.03,
                                  0.1,  0.67,  0.24, 0.8, 0.4,    0.086, 0.06,  0.08};
  std::vector<double> y = {30, 50, 2, 3, 0.0, 1.0, 6, 0.1, 0.01, 0.1, 0.05, 0.3, 0.1};
  Asm1FilmRates r;
  IA1KIN(PK.data(), y.data(), 15.0, 1.2, 1.42, 20000.0, 13, 1, r, false);
  EXPECT_EQ(r.REACT[0][0], 0.0);
  EXPECT_EQ(r.REACT[0][6], 0.0);
  EXPECT_EQ(r.REACT[0][12], 0.0);
  // No ammonia: growth takes none, the autotrophs do not grow, ammonification still gives.
  const double ammonification = 0.003 * 1.0 * 0.3 * 1.42 * 20000.0;
  EXPECT_NEAR(r.REACT[0][4], ammonification, 1e-9 * ammonification);
  // The biomass nets come back in film units: growth minus decay, divided by DENS R2.
  const double XBH = 0.3 * 1.42, fS = 50.0 / 70.0, fO = 2.0 / 2.2;
  const double growth =
      0.25 * fS * fO * XBH * 20000 + 0.25 * fS * (0.2 / 2.2) * (3.0 / 3.5) * 0.8 * XBH * 20000;
  EXPECT_NEAR(r.REACT[0][11], (growth - 0.0125 * XBH * 20000) / (20000 * 1.42), 1e-12);
}

// The heterotrophs grow on where the ammonia has run out (the published film benchmarks
// feed none), but take up only what is there: their uptake goes off over a hundredth of
// the ammonia's half-saturation constant (1 here), not at once at 0, where a layer short
// of ammonia sat on the jump of its rate and no implicit step converged.
TEST(Asm1Film, GrowthsAmmoniaUptakeGoesOffOverItsBand) {
  const std::vector<double> PK = {0.25, 0.069, 0.03, 0.1, 0.0125, 0.1,   0.002, 0.1, 0.003,
                                  0.1,  0.125, 0.1,  20,  0.2,    0.5,   0.4,   1,   0.03,
                                  0.1,  0.67,  0.24, 0.8, 0.4,    0.086, 0.06,  0.08};
  const auto ammonia = [&](double SNH) {
    std::vector<double> y = {30, 50, 2, 3, SNH, 1.0, 6, 0.1, 0.01, 0.1, 0.05, 0.3, 0.1};
    Asm1FilmRates r;
    IA1KIN(PK.data(), y.data(), 15.0, 1.2, 1.42, 20000.0, 13, 1, r, false);
    return r.REACT[0][4];
  };
  const double DENS = 20000, XBH = 0.3 * 1.42, XBA = 0.05 * 1.42, iXB = 0.086;
  const double ammonification = 0.003 * 1.0 * XBH * DENS;
  const double growth =
      0.25 * (50.0 / 70.0) * XBH * DENS * (2.0 / 2.2 + 0.2 / 2.2 * 3.0 / 3.5 * 0.8);
  struct Case {
    double SNH, share;  // share: smooth_on over [0, 0.01]
  } cases[] = {{-0.01, 0.0}, {0.0, 0.0}, {0.0025, 0.15625}, {0.005, 0.5}, {0.01, 1.0}, {0.5, 1.0}};
  for (const Case& c : cases) {
    const double nh = std::max(c.SNH, 0.0);
    const double nitrifiers = 0.03 * nh / (1.0 + nh) * 2.0 / 2.4 * XBA * DENS;
    const double expected =
        ammonification - iXB * growth * c.share - (iXB + 1.0 / 0.24) * nitrifiers;
    EXPECT_NEAR(ammonia(c.SNH), expected, 1e-12 * growth) << c.SNH;
  }
  // No jump: a millionth of the band apart the rate moves by no more than its slope
  // allows, where the hard switch moved it by all of the uptake, iXB times the growth.
  const double step = 1e-8,
               slope = 1.5 / 0.01 * iXB * growth + (iXB + 1.0 / 0.24) * 0.03 * XBA * DENS;
  for (double x = -0.001; x < 0.011; x += 0.0005)
    EXPECT_LE(std::abs(ammonia(x + step) - ammonia(x)), 1.01 * slope * step) << x;
}

// The second-generation ASM1 film spreads its surface flux over its own thickness: the
// film gains per area exactly what the liquid above it loses.
TEST(Asm1Film, SecondGenerationSurfaceFluxOverTheFilmThickness) {
  const int NL = 3, NC = 13;
  std::vector<double> y(NC * NL + 1 + NC, 0.0);
  y[0] = 10.0;            // SI film mean
  y[NC * NL + 1] = 30.0;  // SI in the liquid
  y[NC * NL] = 200.0;
  const std::vector<double> PK(26, 0.1);
  double KLC[7], D[7], B[7], CSTAR[7];
  for (int k = 0; k < 7; ++k) KLC[k] = 0.2, D[k] = 1e-5;
  const double LF = 2e-4;
  Asm1FilmRates r;
  IA1KINEG1(PK.data(), y.data(), 15.0, 1.2, 1.42, 20000.0, NC, NL, r, false, KLC, D, LF, B, CSTAR);
  EXPECT_NEAR(B[0], 0.2 * 20.0 / (2.0 * (1e-5 / LF + 0.2 / 3.0)), 1e-12);
  FilmGrid g(NL);
  std::vector<double> dy(y.size(), 0.0);
  IA1FILMEG1(y.data(), dy.data(), NC, NL, LF, 0.0, 0.0, 0.0, r, g, KLC, 1.2, 1.42, B, CSTAR);
  const double flux = 0.2 * (30.0 - (10.0 + 2.0 / 3.0 * B[0]));
  EXPECT_NEAR(asm1_surface_flux(1, y.data(), B, CSTAR, KLC, 0.0), flux, 1e-12);
  EXPECT_NEAR(dy[0] * LF, flux, 1e-12);  // SI does not react: the flux alone
}

TEST(Asm2Film, SwitchesConversionsAndTheSurfaceFlux) {
  EXPECT_DOUBLE_EQ(SUBSTRATESWITCH(4.0, 4.0, 0.0, 4.0), 0.5);  // no acetate: Monod of SF
  EXPECT_DOUBLE_EQ(SUBSTRATESWITCH(4.0, 4.0, 4.0, 4.0), 1.0 / 3.0);
  EXPECT_EQ(SUBSTRATESWITCH(0.0, 4.0, 4.0, 4.0), 0.0);
  EXPECT_DOUBLE_EQ(CODTOSOLIDSASM2(SOLIDSTOCODASM2(2.0, 12, 0.75, 0.9, 0.8), 12, 0.75, 0.9, 0.8),
                   2.0);
  EXPECT_DOUBLE_EQ(CODTOSOLIDSASM2(10.0, 8, 0.75, 0.9, 0.8), 8.0);
  EXPECT_DOUBLE_EQ(SOLIDSTOCODASM2(9.0, 10, 0.75, 0.9, 0.8), 10.0);
  // Every solid comes back as the COD it went in as, the inert particulates too.
  for (int J = 8; J <= 17; ++J)
    EXPECT_DOUBLE_EQ(SOLIDSTOCODASM2(CODTOSOLIDSASM2(10.0, J, 0.75, 0.9, 0.8), J, 0.75, 0.9, 0.8),
                     10.0)
        << J;
  // A film without solids has no reactions; its SI mean takes the surface flux over LF.
  const int NL = 3, NC = 17;
  std::vector<double> y(NC * NL + 1 + NC, 0.0), PK(80, 0.5);
  y[6] = 5.0, y[NC * NL + 1 + 6] = 20.0, y[NC * NL] = 150.0;
  double KLC[7], D[7], B[7], CSTAR[7];
  for (int k = 0; k < 7; ++k) KLC[k] = 0.3, D[k] = 1e-5;
  const double LF = 1.5e-4;
  Asm2FilmRates r;
  IA2KINEG(PK.data(), y.data(), 15.0, 20000.0, NL, r, false, KLC, D, LF, B, CSTAR);
  for (int i = 0; i < NL; ++i) EXPECT_EQ(r.MU[i], 0.0);
  FilmGrid g(NL);
  std::vector<double> dy(y.size(), 0.0);
  IA2FILMEG1(y.data(), dy.data(), NL, LF, 0.0, 0.0, 0.0, r, g, KLC, 0.75, 0.9, 0.75, B, CSTAR);
  EXPECT_NEAR(dy[6] * LF, 0.3 * (20.0 - (5.0 + 2.0 / 3.0 * B[6])), 1e-12);
}

// 308 keeps its biomass nitrogen content after the wetting schedule: its outlet reads it
// there, not where 303 keeps it.
TEST(Asm1TricklingFilter, PeriodicOutletReadsItsOwnNitrogenContent) {
  const int NL = 2, block = asm1_filter_block(NL);
  std::vector<double> S(93 * 2, 0.0);
  S[0] = 10.0;
  std::vector<int32_t> rec = {1, 0, 0, 2, 0, 0, 1, 1, 1, 0, 308};
  std::vector<double> P1(32, 0.0);
  P1[2] = 1, P1[3] = NL;
  P1[27] = 0.8;   // kinetic parameter 22 of the 308 layout
  P1[29] = 0.07;  // its iXB
  std::vector<double> y(block, 0.0);
  y[13 * NL + 1 + 8] = 1.0;    // XND
  y[13 * NL + 1 + 10] = 10.0;  // XBA
  y[13 * NL + 1 + 11] = 30.0;  // XBH
  BFILIA1XS(S.data(), velda::engine::ProcessRecord(rec.data()), P1.data(), y.data(), 1.2, 1.42);
  EXPECT_NEAR(S[93 + 13], 0.07 * 40.0 + 1.0, 1e-12);
  BFILIA1S(S.data(), velda::engine::ProcessRecord(rec.data()), P1.data(), y.data(), 1.2, 1.42);
  EXPECT_NEAR(S[93 + 13], 0.8 * 40.0 + 1.0, 1e-12);  // 303's place
}

// The ASM2 filter's outlet carries its precipitates in the stream's measure (3.45 g of
// hydroxide into 4.87 g of metal phosphate per g of P) whatever its own f_MeOH and
// f_MeP: with the stream's own as they are; with 2 g into 3 g, the 13 g hold 13/3 g of
// P, which the stream carries in 4.87 g each, with 1.45 g more metal each taken from the
// hydroxide. With 1 g into 1.5 g and 1 g of hydroxide, the 13 g hold 26/3 g of P and
// 29/3 g of metal in all, too little for that P at 3.45 g each: the metal phosphate
// holds what the metal binds and the rest of its P leaves dissolved.
TEST(Asm2TricklingFilter, OutletWritesItsPrecipitatesInTheStreamsMeasure) {
  const int NL = 2;
  std::vector<double> S(93 * 2, 0.0);
  S[0] = 10.0;
  std::vector<int32_t> rec = {1, 0, 0, 2, 0, 0, 1, 1, 1, 0, 320};
  std::vector<double> P1(84, 0.0);
  P1[2] = 1, P1[3] = NL;
  P1[81] = 0.9;  // iTSS,BM
  std::vector<double> y(static_cast<std::size_t>(asm2_filter_block(NL)), 0.0);
  double* bulk = y.data() + 17 * NL + 1;
  bulk[5] = 4.0, bulk[16] = 13.0;  // S_PO4, X_MeP
  struct Case {
    double fMeOH, fMeP, XMeOH, hydroxide, metalPhosphate, phosphate;
  };
  for (const Case& c : {Case{3.45, 4.87, 12.0, 12.0, 13.0, 4.0},
                        Case{2.0, 3.0, 12.0, 12.0 - 1.45 * 13.0 / 3.0, 4.87 * 13.0 / 3.0, 4.0},
                        Case{1.0, 1.5, 1.0, 0.0, 4.87 * (29.0 / 3.0) / 3.45,
                             4.0 + 26.0 / 3.0 - (29.0 / 3.0) / 3.45}}) {
    P1[82] = c.fMeOH, P1[83] = c.fMeP;
    bulk[15] = c.XMeOH;
    BFILIA2S(S.data(), velda::engine::ProcessRecord(rec.data()), P1.data(), y.data(), 0.0, 1.42);
    EXPECT_NEAR(S[93 + 26], c.hydroxide, 1e-12) << c.fMeOH;
    EXPECT_NEAR(S[93 + 27], c.metalPhosphate, 1e-12) << c.fMeOH;
    EXPECT_NEAR(S[93 + 14], c.phosphate, 1e-12) << c.fMeOH;
  }
}

// The simple filter without flow takes up oxygen through still liquid only.
TEST(SimpleTricklingFilter, ZeroFlowTakesUpOxygenThroughStillLiquid) {
  std::vector<double> S(93 * 2, 0.0);
  S[1] = 15.0;
  std::vector<int32_t> rec = {1, 0, 0, 2, 0, 0, 1, 0, 1, 1, 301};
  const double dm = 0.05, hL = 1e-4, Cs = 10.0;
  std::vector<double> P1 = {2,    2,   10,   dm,  104, 104, Cs,  0.2,  0.07, 20,
                            0.03, 0.1, 0,    10,  0.2, 1,   0.4, 1.0,  4.3,  4.57,
                            0.6,  0.2, 1e-3, 0.8, 0.8, hL,  1.0, 0.01, 1.0};
  std::vector<double> y(14, 0.0), dy(14, 0.0), X(4, 0.0);  // no film biomass
  y[0] = 50.0, y[1] = 4.0, y[7] = 20.0, y[8] = 1.0;
  BFIL1(S.data(), velda::engine::ProcessRecord(rec.data()), P1.data(), y.data(), dy.data(),
        X.data(), 1.2, 15.0);
  EXPECT_NEAR(dy[1] * hL / (Cs - 4.0), 4e-9 * 3600.0 / dm, 1e-15);
  EXPECT_NEAR(dy[8] * hL / (Cs - 1.0), 4e-9 * 3600.0 / dm, 1e-15);
  EXPECT_EQ(dy[0], 0.0);  // no flow, no film, no feed solids held
  EXPECT_EQ(dy[7], 0.0);
  S[93 + 30] = 9.0;
  BFIL1S(S.data(), velda::engine::ProcessRecord(rec.data()), P1.data(), y.data(), 1.2, 1.42);
  for (int e = 0; e < 93; ++e) EXPECT_EQ(S[93 + e], 0.0) << e;  // a cleared outlet
}

// The feed's organisms leave the simple filter in the share of its held solids that the
// stage holds (2 g/m3 of them), and whole where the feed holds none: as the feed's
// particulate BOD runs out (a trillionth, then none) the share passes from the one to the
// other with the feed, not at once. Set to 1 where the feed held none, the heterotrophs
// that left came from 2 g/m3 over a trillionth's held solids (2e12 times the feed's) to
// the feed's own.
TEST(SimpleTricklingFilter, TheFeedsOrganismsLeaveWithoutAJumpAsItsHeldSolidsRunOut) {
  std::vector<int32_t> rec = {1, 0, 0, 2, 0, 0, 1, 0, 1, 1, 301};
  std::vector<double> P1 = {1,    2,   10,   0.05, 104, 104,  10,  0.2,  0.07, 20,
                            0.03, 0.1, 0,    10,   0.2, 1,    0.4, 1.0,  4.3,  4.57,
                            0.6,  0.2, 1e-3, 0.8,  0.8, 1e-4, 1.0, 0.01, 1.0};
  std::vector<double> y(7, 0.0);
  y[2] = 2.0;  // the held volatile solids of the stage
  const auto heterotrophs = [&](double partBOD) {
    std::vector<double> S(93 * 2, 0.0);
    S[0] = 10.0, S[1] = 15.0;
    S[VELDA_SR_VOL_S - 1] = 50.0, S[VELDA_SR_PART_INERT_COD - 1] = 40.0;
    S[VELDA_SR_PART_BOD - 1] = partBOD, S[VELDA_SR_V_HET - 1] = 3.0;
    BFIL1S(S.data(), velda::engine::ProcessRecord(rec.data()), P1.data(), y.data(), 1.2, 1.42);
    return S[93 + VELDA_SR_V_HET - 1];
  };
  EXPECT_NEAR(heterotrophs(1e-12), heterotrophs(0.0), 1e-4);
  EXPECT_EQ(heterotrophs(0.0), 3.0);  // none held: the feed's, whole
  // Where the feed holds solids the organisms leave in the stage's share of them.
  const double held = 50.0 * 60.0 / 100.0;
  EXPECT_NEAR(heterotrophs(60.0), 3.0 * 2.0 / held, 1e-12);
}

TEST(BedHydraulics, HeadLossAndExpansion) {
  EXPECT_EQ(head_loss_exponent(9.97), 1.0);
  EXPECT_NEAR(head_loss_exponent(9.98), 0.7 * std::log10(9.98) + 0.301, 1e-15);
  // Re = 2.5e-4 * v / 1e-6 = 2.5 at v = 0.01 m/s: CD = 160, n = 1.
  const double v = 0.01, dp = 2.5e-4, depth = 4.0, eps0 = 0.4, a = 300.0;
  const double clean = bed_head_loss(v, dp, depth, eps0, a, 0.0);
  EXPECT_NEAR(clean, (v * v / 19.62) * (depth / dp) * 160.0 * 0.36 / (0.49 * 0.064), 1e-9 * clean);
  // A film that fills the pores: large and finite, never a division by 0 or a negative loss.
  const double clogged = bed_head_loss(v, dp, depth, eps0, a, eps0 / a);
  EXPECT_TRUE(std::isfinite(clogged));
  EXPECT_GT(clogged, 1e6 * clean);
  EXPECT_EQ(bed_head_loss(v, dp, depth, eps0, a, eps0 / a * 3), clogged);
  // Expansion with vi = vt^(-dp/Diameter), as the beds have always computed it.
  const double rhoP = 1100.0, packed = 1.5, diameter = 1.0, T = 20.0;
  const double vt = STOKES(dp, rhoP, 1000.0, WATER::Viscosity(T));
  const double X = std::pow(v / std::pow(vt, -dp / diameter), 1.0 / 4.7);
  const double eps =
      eps0 + 0.6 * std::pow(X, 2.2 * 4.7 + 8 * dp / diameter) * std::exp(2.1 * 4.7 * (1 - X));
  const BedExpansion e = bed_expansion(v, dp, rhoP, eps0, packed, 100.0, diameter, T);
  EXPECT_NEAR(e.porosity, eps, 1e-12);
  EXPECT_NEAR(e.height, packed * 0.6 / (1 - eps), 1e-9);
  const BedExpansion light = bed_expansion(v, dp, 1000.0, eps0, packed, depth, diameter, T);
  EXPECT_EQ(light.height, depth);
  EXPECT_NEAR(light.porosity, depth * eps0 / packed, 1e-15);
}

// Without upflow an ASM1 bed's solutes still reach the carrier as to a sphere in still
// liquid: KLC = 2 f_K D / dp.
TEST(Asm1FluidisedBed, ZeroFlowKeepsTheStillLiquidTransfer) {
  const int NL = 2, NC = 13;
  std::vector<double> S(93 * 2, 0.0);
  S[1] = 15.0;
  std::vector<int32_t> rec = {1, 0, 0, 2, 0, 0, 1, 1, 1, 1, 3010};
  std::vector<double> P1(32, 0.0);
  P1[0] = 2, P1[1] = 1.5, P1[2] = 4, P1[3] = 1, P1[4] = 1, P1[5] = NL;
  for (int k : {13, 14, 15, 16, 17, 20, 21}) P1[5 + k] = 0.5;  // half-saturations and yields
  const double fK = 3.0, dp = 2.5e-4, a = 300.0, eps0 = 0.4;
  const std::vector<double> P2 = {50000,   300,     a,      dp,   eps0, 0,   fK,   3.46e-6, 7.72e-6,
                                  9.36e-6, 7.76e-6, 6.7e-6, 5e-6, 0.8,  0.8, 0.8,  0.8,     0.8,
                                  0.8,     1,       0,      0,    0,    0,   0.58, 1100};
  std::vector<double> y(1 + asm1_bed_block(NL), 0.0), dy(y.size(), 0.0), oa(3, 0.0);
  y[0] = 15.0;                // bed temperature: fT = 1
  y[1 + NC * NL] = 100.0;     // film thickness
  y[1 + NC * NL + 1] = 10.0;  // SI in the liquid, none in the film
  BFBIA1(S.data(), velda::engine::ProcessRecord(rec.data()), P1.data(), P2.data(), y.data(),
         dy.data(), oa.data(), 1.2, 1.42);
  const double KLC = -dy[1 + NC * NL + 1] / (10.0 * a / eps0);
  EXPECT_NEAR(KLC, 2.0 * fK * 3.46e-6 * 0.8 / dp, 1e-12);
  EXPECT_EQ(oa[0], 0.0);  // no flow, no head loss
  EXPECT_EQ(oa[1], 4.0);  // the settled bed fills the column
  // 3011 reads its biomass nitrogen content after the schedule.
  std::vector<double> P1x(34, 0.0);
  P1x[5] = NL, P1x[29] = 0.8, P1x[31] = 0.07;
  std::vector<double> yb(1 + asm1_bed_block(NL), 0.0);
  yb[1 + NC * NL + 1 + 8] = 1.0, yb[1 + NC * NL + 1 + 10] = 10.0, yb[1 + NC * NL + 1 + 11] = 30.0;
  S[0] = 10.0;
  BFBIA1XS(S.data(), velda::engine::ProcessRecord(rec.data()), P1x.data(), yb.data(), 1.2, 1.42);
  EXPECT_NEAR(S[93 + 13], 1.0 + 0.07 * 40.0, 1e-12);
}

TEST(Oxygenation, AlgebraicUnitCases) {
  std::vector<double> S(93 * 2, 0.0);
  std::vector<int32_t> rec = {1, 0, 0, 2, 0, 0, 0, 1, 0, 0, 3051};
  const velda::engine::ProcessRecord pr(rec.data());
  S[0] = 10.0, S[1] = 20.0, S[15] = 2.0, S[70] = 4.0;
  const double Cs = std::exp(1.0 / (0.004065 * 20 + 0.372017));
  struct Case {
    double V, Kt, Q, expected;
  } cases[] = {{50, 0, 10, 2.0},                        // no transfer
               {50, 2, 0, Cs},                          // no flow
               {50, 2, 10, (100 * Cs + 20.0) / 110.0},  // the steady balance
               {0, 0, 0, 2.0}};                         // neither: the inlet's
  for (const Case& c : cases) {
    S[0] = c.Q;
    const double OP[4] = {c.V, c.Kt, 1.0, 1.0};
    OXYGEN1S(S.data(), pr, OP);
    EXPECT_NEAR(S[93 + 15], c.expected, 1e-12) << c.V << " " << c.Kt << " " << c.Q;
    EXPECT_EQ(S[93 + 70], 4.0);
  }
  EXPECT_NEAR(Cs, 9.08, 0.005);
}

}  // namespace
