#pragma once
// What the layered final settlers share: N layers of equal volume, layer 1 at the top.
// Above the feed layer the water rises at the effluent flow, below it sinks at the
// underflow; the settling values leave each layer for the next at a rate set by a
// double-exponential velocity of the layer's solids and a flux limit, in proportion
// to their own concentration. The output side sets the return, waste and effluent
// flows and fills the effluent from layer 1 and both sludges from layer N.

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "common/engine_arrays.h"
#include "common/smooth_switch.h"

namespace velda::engine {

inline constexpr int kMaxLayers = 100;
inline constexpr int kMaxLayerValues = 66;

struct LayerScheme {
  int stride = 0;   // values per layer
  int solids = 0;   // the layer value of the settling law's solids
  int solids2 = 0;  // a second value added to it (0: none)
  int oxygen = 0;   // held where it stands below the feed layer (0: every value moves)
  std::array<bool, kMaxLayerValues + 1> settles{};  // by layer value, from 1
};

// The double-exponential velocity of solids X: v0 (e^-rh X - e^-rp X) within [0, vmax],
// an exponential of 20 or more counting as 0 and negative solids as none.
double double_exponential_velocity(double X, double v0, double rh, double rp, double vmax);
// The solids at which that law meets vmax, where the velocity has a corner: none, one or
// two of them (rising to vmax, then falling from it), into `at` in increasing order; how
// many. A law that never comes above vmax, or never above 0, has none.
int velocity_cap_corners(double v0, double rh, double rp, double vmax, double at[2]);

// Layer i's value c, i and c from 1.
inline const double& layer_value(const LayerScheme& s, const double* Y, int64_t i, int c) {
  return Y[int64_t{s.stride} * (i - 1) + c - 1];
}
inline double layer_solids(const LayerScheme& s, const double* Y, int64_t i) {
  return layer_value(s, Y, i, s.solids) + (s.solids2 ? layer_value(s, Y, i, s.solids2) : 0.0);
}

// Assigns the bulk-flow derivative of every layer value: feed (stride values, from 1)
// into layer F at Qin, Qe up above it, Qin - Qe down below it.
void layer_transport(const LayerScheme& s, int32_t N, int32_t F, double Qin, double Qe,
                     const double* feed, const double* Y, double* DY);

// Adds the settling flux between neighbouring layers (parameters P 1 area, 5 v0, 6 rh,
// 7 rp, 8 vmax, 10 the threshold solids of the flux limit, from 1).
void layer_settling(const LayerScheme& s, int32_t N, const double* P, const double* Y, double* DY);
// The same flux for a model whose settling law reads solids of its own making: the
// layers' solids given (N values, from layer 1) in place of the scheme's.
void layer_settling(const LayerScheme& s, int32_t N, const double* P, const double* solids,
                    const double* Y, double* DY);
// The same flux for layers of their own areas: the flux from layer i passes through
// areas[i - 1], its floor, and each layer's velocity is multiplied by factors[i - 1]
// after the limit vmax (N values each, from layer 1).
void layer_settling(const LayerScheme& s, int32_t N, const double* P, const double* solids,
                    const double* areas, const double* factors, const double* Y, double* DY);

// The settling rate, per unit of a layer's concentration, from a layer of solids X into
// the one below it (Xbelow): the layer's velocity v through the area A, and where the
// layer below holds the threshold solids Xt or more, the flux held to what that layer
// passes on, min(X v, Xbelow vBelow). The limit comes in over the thousandth of Xt below
// it (smooth_on): as a hard switch at Xt the rate jumped there by the difference of the
// two fluxes, and a layer that the limit itself held at Xt (an ASM2d settler's fifth
// layer, at Xt = 350 g/m3) flipped its neighbour's flux at every evaluation, which at
// tight tolerances no method passed. From Xt on it is the limit exactly, and more than
// a thousandth below it the free flux exactly: a settler fed near Xt (a lane held at an
// MLSS of Xt) keeps the state it had, where a hundredth moved it.
inline constexpr double kThresholdBand = 0.001;
inline double limited_settling_rate(double A, double X, double v, double Xbelow, double vBelow,
                                    double Xt) {
  const double free = A * v;
  // Solids below the smallest normal number count as none: no quotient that overflows.
  if (!(X > std::numeric_limits<double>::min())) return free;
  const double band = kThresholdBand * Xt;
  const double on = smooth_on(Xbelow, Xt - band, band);
  if (on == 0.0) return free;
  const double limited = A * std::min(X * v, Xbelow * vBelow) / X;
  return on == 1.0 ? limited : free + on * (limited - free);
}

// Multiplies the N layers' derivatives by factor.
void scale_layers(const LayerScheme& s, int32_t N, double factor, double* DY);

// Which controller steers a settler's waste pump.
enum class Wastage { Fixed, PI };

// The flows of a settler's outlets from the return setting U(1) and the wastage
// operations U(2) to U(5), capped at the feed: the return flow is at most the inflow,
// the waste flow at most what would leave as effluent, and a connected waste outlet
// is cleared before the wastage step so that no flow of an earlier pass stays on it.
// Under a method above 0 the controller sets the waste flow (integral I, gain and
// integral time KP and TI for the PI controller, cycle origin t0); the effluent takes
// what is left.
void settler_flows(double t, double* S, ProcessRecord PR, const double* U, int32_t method,
                   Wastage controller, double MLSS, double I, double KP, double TI, double t0);

// Fills outlet 1 from layer 1 and outlets 2 and 3 from layer N: an outlet numbered 0
// is skipped, one without flow cleared, the others given to fill(record, layer,
// effluent).
template <class Fill>
void fill_settler_outlets(double* S, ProcessRecord PR, const LayerScheme& s, int32_t N,
                          const double* Y, Fill fill);

void clear_record(double* record);

template <class Fill>
void fill_settler_outlets(double* S, ProcessRecord PR, const LayerScheme& s, int32_t N,
                          const double* Y, Fill fill) {
  const int32_t outlets[3] = {PR.outlet(1), PR.outlet(2), PR.outlet(3)};
  for (int k = 0; k < 3; ++k) {
    if (outlets[k] <= 0) continue;
    double* out = S + int64_t{kStreamLength} * (outlets[k] - 1);
    if (!(out[kFlow - 1] > 0.0)) {
      clear_record(out);
      continue;
    }
    const int64_t L = k == 0 ? 1 : N;
    fill(OneBased<double>(out), OneBased<const double>(Y + int64_t{s.stride} * (L - 1)), k == 0);
  }
}

}  // namespace velda::engine
