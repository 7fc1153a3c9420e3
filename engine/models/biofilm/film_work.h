#pragma once
// The shared core of the layered biofilm: the per-layer rate arrays that a kinetic
// routine fills and a film routine reads, and the grid of one film stack. Every
// biofilm reactor (trickling filters, fluidised beds, contactors, aerated filters)
// holds one FilmRates per call on its own stack, used for the NL layers that its start
// check has bounded by kMaxFilmLayers, and reuses it for every stage.

#include <array>

namespace velda::engine {

inline constexpr int kMaxFilmLayers = 20;
inline constexpr int kMinFilmLayers = 2;  // the grid spacing is 1 / (NL - 1)

// The transfer coefficients of a film that exchanges nothing with its liquid.
inline constexpr std::array<double, 9> kNoTransfer{};

// The ten per-layer arrays of the own kinetics (index 0 is layer 1, on the support).
struct FilmRates {
  using Layers = std::array<double, kMaxFilmLayers>;
  Layers MU{};     // specific expansion rate, 1/h
  Layers MUVIH{};  // net rates of viable and non-viable heterotrophs
  Layers MUNVH{};
  Layers MUVIA{};  // net rates of viable and non-viable autotrophs
  Layers MUNVA{};
  Layers BODCON{};  // BOD consumption
  Layers AMMON{};   // ammonia consumption
  Layers NITCON{};  // nitrate production
  Layers OXCON{};   // oxygen consumption
  Layers RXS{};     // hydrolysis of the organic volatile solids (bulk call only)
};

// The relative positions of the layers and the advective velocity of the film solids.
struct FilmGrid {
  int NL = 0;
  double DZ = 0.0;
  std::array<double, kMaxFilmLayers> Z{};  // 0 at the support, 1 at the surface
  std::array<double, kMaxFilmLayers> U{};  // m/h, U(1) = 0

  explicit FilmGrid(int layers) : NL(layers), DZ(1.0 / (layers - 1)) {
    for (int l = 1; l < NL; ++l) Z[l] = Z[l - 1] + DZ;
  }
  // The relative depth of layer i's cell: half cells at the support and at the surface,
  // so that the cells tile the film. Every film routine weighs its layers by these, the
  // solutes' reactions as the solids', so that what a layer's reactions take from one
  // component they give, in the same amount, to another.
  double width(int i) const { return (i == 0 || i == NL - 1 ? 0.5 : 1.0) * DZ; }
  // The mean of a per-layer rate over the film's depth, weighed by the cells.
  template <class Values>
  double mean(const Values& v) const {
    double sum = 0.0;
    for (int i = 0; i < NL; ++i) sum += width(i) * v[i];
    return sum;
  }
  // U from the expansion rates by the trapezoid rule across the depth of a film LF (m)
  // thick; returns the integral of MU over the relative depth.
  double integrate_growth(const FilmRates::Layers& MU, double LF) {
    double sum = 0.0;
    U[0] = 0.0;
    for (int l = 1; l < NL; ++l) {
      sum += (MU[l - 1] + MU[l]) * DZ * 0.5;
      U[l] = sum * LF;
    }
    return sum;
  }
};

}  // namespace velda::engine
