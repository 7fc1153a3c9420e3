#pragma once
// One lane or ditch on the engine's own kinetics, called directly: streams 1 feed (1 and
// 2 the feeds of a lane with two feeds), the return sludge after them, 4 mixed liquor,
// 5 waste sludge; slices laid out by the lane's own layout for N stages and R recycles.

#include <cstdint>
#include <vector>

#include "common/engine_arrays.h"
#include "models/own_lanes/own_lanes.h"

namespace velda::engine::own_test {

enum Stream : int32_t { kFeed = 1, kSecond = 2, kMixedLiquor = 4, kWaste = 5 };

// The default kinetic parameters of the third generation.
inline constexpr double kThirdDefaults[30] = {
    0.3, 0.069, 0.015, 0.0729, 15, 20,    0.1, 1,    0.5,   10, 1.1,  0.05, 0.66, 1,      0.1,
    0,   0.1,   0,     0.005,  0,  0.005, 0,   4e-6, 0.125, 0,  0.03, 0.1,  0.5,  0.3663, 0};

struct Lane {
  int32_t code;
  OwnLaneKind kind;
  OwnLaneLayout L;
  std::vector<double> S = std::vector<double>(5 * kStreamLength, 0.0);
  std::vector<double> P1 = std::vector<double>(800, 0.0), P2 = std::vector<double>(400, 0.0);
  std::vector<double> Y, DY, X;
  int32_t fields[11] = {1, 2, 0, kMixedLiquor, kWaste, 0, 1, 1, 1, 1, 0};
  double T = 15.0, BODVS = 1.42, BODB = 1.0;

  Lane(int32_t modelCode, int N, int R = 0) : code(modelCode), kind(*own_lane_kind(modelCode)) {
    fields[10] = code;
    if (kind.twoFeed) fields[2] = 3;
    P1[0] = N;
    P1[kind.generation == 4 ? 5 : 7] = R;
    L = OwnLaneLayout::of(kind, P1.data());
    Y.assign(L.states, 0.0);
    DY.assign(L.states, 0.0);
    X.assign(3 * N, 0.0);
    if (kind.generation == 3)
      for (int k = 0; k < 30; ++k) P1[L.PAR - 1 + k] = kThirdDefaults[k];
  }
  int32_t ras() const { return kind.twoFeed ? 3 : 2; }
  double& s(int stream, int element) { return S[kStreamLength * (stream - 1) + element - 1]; }
  double& p1(int64_t k) { return P1[k - 1]; }
  double& p2(int64_t k) { return P2[k - 1]; }
  double& y(int i, int c) { return Y[L.value(i, c) - 1]; }
  double dy(int i, int c) const { return DY[L.value(i, c) - 1]; }
  double& fv(int i) { return p1(L.FV + i - 1); }
  double& ff(int i) { return p1(L.FF + i - 1); }
  double& ff2(int i) { return p1(L.FF2 + i - 1); }
  double& fr(int i) { return p1(L.FR + i - 1); }
  double& tank(int i) { return p1(L.TANK + i - 1); }
  double& from(int j) { return p1(L.FROM + j - 1); }
  double& to(int j) { return p1(L.TO + j - 1); }
  double& rflow(int j) { return p2(L.RFLOW + j - 1); }
  double& klamax(int i) { return p2((kind.generation == 3 ? L.block[2] : L.KLAMAX) + i - 1); }
  double& integral() { return Y[L.wastage_integral() - 1]; }
  double integral_rate() const { return DY[L.wastage_integral() - 1]; }

  void rates(double t = 0.0) {
    own_lane_rates(kind, t, S.data(), ProcessRecord(fields), P1.data(), P2.data(), Y.data(),
                   DY.data(), X.data(), T, BODVS, BODB);
  }
  void outlets(double t = 0.0) {
    own_lane_outlets(kind, t, S.data(), ProcessRecord(fields), P1.data(), P2.data(), Y.data(), T,
                     BODVS, BODB);
  }
};

}  // namespace velda::engine::own_test
