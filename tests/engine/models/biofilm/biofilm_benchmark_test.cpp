// The IWA biofilm benchmark problem 1 (BM1) through the engine's layered ASM1 film, the
// film every ASM1 film reactor runs (trickling filters, beds, contactors, aerated
// filters): a heterotrophic film of fixed thickness and density on a flat support in a
// completely mixed reactor, growing on one substrate with oxygen, the bulk oxygen held.
// The film's kinetics (IA1KIN) and transport (IA1FILM) give the derivatives; the
// benchmark's reactor balance closes them, and its steady state is found by Newton's
// method on those derivatives. Against the benchmark's published one-dimensional results.
//
// The benchmark: E. Morgenroth, H.J. Eberl, M.C.M. van Loosdrecht, D.R. Noguera,
// G.E. Pizarro, C. Picioreanu, B.E. Rittmann, A.O. Schwarz and O. Wanner, "Comparing
// biofilm models for a single species biofilm system", Water Science and Technology
// 49(11-12) (2004) 145-154 (with the task group's report, "Mathematical Modeling of
// Biofilms", IWA Scientific and Technical Report 18, 2006): its definition, and the
// results of its one-dimensional numerical solution, two significant digits.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "models/biofilm/asm1_film.h"
#include "models/biofilm/film_work.h"

namespace velda::engine {
namespace {

// The benchmark's definition (per day there, per hour here).
constexpr double kFlow = 0.02 / 24;   // m3/h
constexpr double kVolume = 1.25e-3;   // m3
constexpr double kArea = 0.1;         // m2 of film
constexpr double kInfluent = 30;      // g COD/m3 of substrate
constexpr double kBulkOxygen = 10;    // g O2/m3, held
constexpr double kDensity = 1e4;      // g COD/m3 of film, all active heterotrophs
constexpr double kMuMax = 6.0 / 24;   // per hour
constexpr double kKS = 4, kKO = 0.2;  // g/m3
constexpr double kYield = 0.63;       // g COD/g COD
constexpr double kDs = 1e-4 / 24;     // m2/h, substrate (the same in film and water)
constexpr double kDo = 2e-4 / 24;     // m2/h, oxygen
// No liquid boundary layer: a transfer coefficient so large that the film's surface
// holds the bulk's concentration (the benchmark's flux leaves it 2e-5 g/m3 below).
constexpr double kTransfer = 1e4;  // m/h

struct Published {
  double thickness;  // m
  double bulk, base, oxygenBase, flux, oxygenFlux;
};
// The standard case (500 µm) and the biomass-limited one (20 µm): bulk substrate, the
// substrate and oxygen at the support (g/m3), the substrate and oxygen fluxes (g/(m2 d)).
constexpr Published kStandard{500e-6, 4.4, 0.008, 9.4, 5.1, 1.9};
constexpr Published kThin{20e-6, 22, 22, 10, 1.6, 0.6};

// ASM1 constants with only heterotroph growth on oxygen: no decay (the benchmark's lysis
// acts on its fixed biomass only), no hydrolysis, no nitrogen uptake.
std::array<double, kAsm1Kinetics> Kinetics() {
  std::array<double, kAsm1Kinetics> pk{};
  pk[0] = kMuMax;  // muH, its temperature coefficient 0
  pk[12] = kKS;
  pk[13] = kKO;
  pk[14] = 0.5;  // KNO, no nitrate anywhere
  pk[15] = 0.4;
  pk[16] = 1;
  pk[17] = 0.1;
  pk[19] = kYield;
  pk[20] = 0.24;
  return pk;
}

constexpr int kNC = kAsm1FilmComponents;

struct Film {
  int layers;
  double thickness;
  std::array<double, kAsm1Kinetics> pk = Kinetics();

  // The unknowns: substrate and oxygen in every layer, then the bulk substrate.
  int Size() const { return 2 * layers + 1; }

  // The engine's state block of the film at x: pure active heterotrophs (film
  // fraction 1, one g COD per g), the thickness, then the bulk.
  std::vector<double> Block(const std::vector<double>& x) const {
    std::vector<double> y(static_cast<std::size_t>(kNC * layers + 1 + kNC), 0.0);
    for (int i = 0; i < layers; ++i) {
      y[static_cast<std::size_t>(i * kNC + 1)] = x[static_cast<std::size_t>(2 * i)];
      y[static_cast<std::size_t>(i * kNC + 2)] = x[static_cast<std::size_t>(2 * i + 1)];
      y[static_cast<std::size_t>(i * kNC + 11)] = 1.0;
    }
    y[static_cast<std::size_t>(kNC * layers)] = thickness * 1e6;
    double* bulk = y.data() + kNC * layers + 1;
    bulk[1] = x.back();
    bulk[2] = kBulkOxygen;
    return y;
  }

  // The film's derivatives of substrate and oxygen by the engine's routines, the
  // biomass held as the benchmark holds it; then the reactor's substrate balance.
  std::vector<double> Residual(const std::vector<double>& x) const {
    const std::vector<double> y = Block(x);
    std::vector<double> dy(y.size(), 0.0);
    Asm1FilmRates rates;
    IA1KIN(pk.data(), y.data(), 15, 1, 1, kDensity, kNC, layers, rates, false);
    const FilmGrid grid(layers);
    double KLC[kAsm1Solutes], D[kAsm1Solutes];
    std::fill_n(KLC, kAsm1Solutes, kTransfer);
    std::fill_n(D, kAsm1Solutes, kDs);
    D[2] = kDo;
    IA1FILM(y.data(), dy.data(), kNC, layers, thickness, 0, 0, 0, rates, grid, KLC, D, 1, 1);
    std::vector<double> r(x.size());
    for (int i = 0; i < layers; ++i) {
      r[static_cast<std::size_t>(2 * i)] = dy[static_cast<std::size_t>(i * kNC + 1)];
      r[static_cast<std::size_t>(2 * i + 1)] = dy[static_cast<std::size_t>(i * kNC + 2)];
    }
    r.back() = kFlow / kVolume * (kInfluent - x.back()) - kArea / kVolume * Flux(x);
    return r;
  }
  // What enters the film across its surface, g/(m2 h): the engine's liquid-film transfer.
  double Flux(const std::vector<double>& x) const {
    return kTransfer * (x.back() - x[static_cast<std::size_t>(2 * (layers - 1))]);
  }
};

// Newton's method with a difference Jacobian and a step kept inside non-negative values.
bool Solve(const Film& film, std::vector<double>& x) {
  const int n = film.Size();
  for (int iteration = 0; iteration < 100; ++iteration) {
    const std::vector<double> r = film.Residual(x);
    double norm = 0;
    for (double v : r) norm = std::max(norm, std::fabs(v));
    if (norm == 0) return true;
    std::vector<std::vector<double>> J(static_cast<std::size_t>(n),
                                       std::vector<double>(static_cast<std::size_t>(n) + 1));
    for (int j = 0; j < n; ++j) {
      std::vector<double> xp = x, xm = x;
      const double h = 1e-7 * std::max(1e-3, std::fabs(x[static_cast<std::size_t>(j)]));
      xp[static_cast<std::size_t>(j)] += h;
      xm[static_cast<std::size_t>(j)] = std::max(0.0, xm[static_cast<std::size_t>(j)] - h);
      const double step = xp[static_cast<std::size_t>(j)] - xm[static_cast<std::size_t>(j)];
      const std::vector<double> rp = film.Residual(xp), rm = film.Residual(xm);
      for (int i = 0; i < n; ++i)
        J[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
            (rp[static_cast<std::size_t>(i)] - rm[static_cast<std::size_t>(i)]) / step;
    }
    for (int i = 0; i < n; ++i)
      J[static_cast<std::size_t>(i)][static_cast<std::size_t>(n)] = -r[static_cast<std::size_t>(i)];
    for (int c = 0; c < n; ++c) {  // elimination with partial pivoting
      int pivot = c;
      for (int i = c + 1; i < n; ++i)
        if (std::fabs(J[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)]) >
            std::fabs(J[static_cast<std::size_t>(pivot)][static_cast<std::size_t>(c)]))
          pivot = i;
      std::swap(J[static_cast<std::size_t>(c)], J[static_cast<std::size_t>(pivot)]);
      const double d = J[static_cast<std::size_t>(c)][static_cast<std::size_t>(c)];
      if (d == 0) return false;
      for (int i = c + 1; i < n; ++i) {
        const double f = J[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)] / d;
        for (int k = c; k <= n; ++k)
          J[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] -=
              f * J[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)];
      }
    }
    std::vector<double> dx(static_cast<std::size_t>(n));
    for (int i = n - 1; i >= 0; --i) {
      double s = J[static_cast<std::size_t>(i)][static_cast<std::size_t>(n)];
      for (int k = i + 1; k < n; ++k)
        s -= J[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] *
             dx[static_cast<std::size_t>(k)];
      dx[static_cast<std::size_t>(i)] =
          s / J[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)];
    }
    // No value below a tenth of itself in one step: the deep film's substrate is
    // orders of magnitude below the surface's.
    double change = 0;
    for (int i = 0; i < n; ++i)
      change = std::max(change, std::fabs(dx[static_cast<std::size_t>(i)]) /
                                    (std::fabs(x[static_cast<std::size_t>(i)]) + 1e-12));
    double lambda = 1;
    for (int i = 0; i < n; ++i)
      if (dx[static_cast<std::size_t>(i)] < 0)
        lambda = std::min(lambda,
                          0.9 * x[static_cast<std::size_t>(i)] / -dx[static_cast<std::size_t>(i)]);
    for (int i = 0; i < n; ++i)
      x[static_cast<std::size_t>(i)] += lambda * dx[static_cast<std::size_t>(i)];
    if (lambda == 1 && change < 1e-12) return true;
  }
  return false;
}

struct Outcome {
  double bulk, base, oxygenBase, flux, oxygenFlux;  // g/m3 and g/(m2 d)
};

Outcome SteadyState(int layers, double thickness) {
  const Film film{layers, thickness};
  std::vector<double> x(static_cast<std::size_t>(film.Size()));
  for (int i = 0; i < layers; ++i) {
    x[static_cast<std::size_t>(2 * i)] = 0.5 * kInfluent;
    x[static_cast<std::size_t>(2 * i + 1)] = kBulkOxygen;
  }
  x.back() = 0.5 * kInfluent;
  EXPECT_TRUE(Solve(film, x)) << layers << " layers, " << thickness * 1e6 << " µm";
  const double flux = film.Flux(x) * 24;
  return {x.back(), x[0], x[1], flux, flux * (1 - kYield)};
}

// Within half a unit of the published value's last printed digit, or `relative`.
void ExpectPublished(double value, double published, double lastDigit, double relative,
                     const char* what) {
  EXPECT_NEAR(value, published, std::max(0.5 * lastDigit, relative * published)) << what;
}

// In the benchmark's equations both solutes are taken in proportion to one growth rate,
// D_O O'' = (1 - Y) D_S S'', so that across a film with no flux at its support and no
// boundary layer the oxygen falls by (1 - Y) (D_S / D_O) of the substrate's fall.
double OxygenAtTheSupport(const Outcome& o) {
  return kBulkOxygen - (1 - kYield) * kDs / kDo * (o.bulk - o.base);
}

// The biomass-limited case: a 20 µm film that the substrate penetrates wholly, so that
// every figure is the published one to the digits printed.
TEST(BiofilmBenchmarkOne, TheThinFilmGivesThePublishedFigures) {
  const Outcome o = SteadyState(kMaxFilmLayers, kThin.thickness);
  std::printf(
      "BM1 biomass-limited (20 µm, %d layers): S %.4f, S at the support %.4f, O at the support "
      "%.4f, "
      "J_S %.4f, J_O %.4f\n",
      kMaxFilmLayers, o.bulk, o.base, o.oxygenBase, o.flux, o.oxygenFlux);
  ExpectPublished(o.bulk, kThin.bulk, 1, 0, "bulk substrate");
  ExpectPublished(o.base, kThin.base, 1, 0, "substrate at the support");
  ExpectPublished(o.oxygenBase, kThin.oxygenBase, 1, 0, "oxygen at the support");
  ExpectPublished(o.flux, kThin.flux, 0.1, 0, "substrate flux");
  ExpectPublished(o.oxygenFlux, kThin.oxygenFlux, 0.1, 0, "oxygen flux");
  // The reactor's balance: what the film takes is what the flow no longer carries.
  EXPECT_NEAR(o.flux * kArea, 0.02 * (kInfluent - o.bulk), 1e-9);
  EXPECT_NEAR(o.oxygenBase, OxygenAtTheSupport(o), 1e-3);
}

// The standard case: a 500 µm film the substrate penetrates only near its surface. The
// same equations solved on grids of 200 to 1600 cells (a finite-difference Newton
// solution, the reactor's balance closed by bisection) converge to a bulk of 4.3564 and
// a flux of 5.1287 g/(m2 d) (oxygen flux 1.8976, oxygen at the support 9.195). The
// engine's film has at most 20 layers (26 µm apart here), on which the substrate's
// profile in its active zone is coarse: the bulk comes out 0.58 % low and the flux
// 0.10 % high, less than on 10 layers; the rest of the gap to the published 4.4 and 5.1
// is theirs, printed to two digits. The published oxygen at the support, 9.4, is not
// what the benchmark's own equations give (9.195 at their exact bulk): the engine's film
// keeps to its equations.
TEST(BiofilmBenchmarkOne, TheStandardCaseGivesThePublishedFiguresOnTheEnginesFinestGrid) {
  const Outcome coarse = SteadyState(kMaxFilmLayers / 2, kStandard.thickness);
  const Outcome o = SteadyState(kMaxFilmLayers, kStandard.thickness);
  std::printf(
      "BM1 standard (500 µm, %d layers): S %.4f, S at the support %.5f, O at the support %.4f, "
      "J_S %.4f, J_O %.4f; %d layers: S %.4f, J_S %.4f\n",
      kMaxFilmLayers, o.bulk, o.base, o.oxygenBase, o.flux, o.oxygenFlux, kMaxFilmLayers / 2,
      coarse.bulk, coarse.flux);
  ExpectPublished(o.flux, kStandard.flux, 0.1, 0.01, "substrate flux");
  ExpectPublished(o.oxygenFlux, kStandard.oxygenFlux, 0.1, 0.01, "oxygen flux");
  ExpectPublished(o.bulk, kStandard.bulk, 0.1, 0.02, "bulk substrate");
  ExpectPublished(o.oxygenBase, kStandard.oxygenBase, 0.1, 0.025, "oxygen at the support");
  EXPECT_NEAR(o.oxygenBase, OxygenAtTheSupport(o), 1e-3);
  EXPECT_NEAR(o.bulk, 4.3564, 0.007 * 4.3564) << "the grid's error of the exact bulk";
  EXPECT_NEAR(o.flux, 5.1287, 0.0015 * 5.1287) << "the grid's error of the exact flux";
  EXPECT_LT(o.base, 0.01) << "the substrate is spent before the support (published 0.008)";
  // Closer layers move towards the published figures.
  EXPECT_LT(std::fabs(o.flux - kStandard.flux), std::fabs(coarse.flux - kStandard.flux));
  EXPECT_LT(std::fabs(o.bulk - kStandard.bulk), std::fabs(coarse.bulk - kStandard.bulk));
}

}  // namespace
}  // namespace velda::engine
