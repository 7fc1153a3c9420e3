#pragma once
// An intermittent-decant tank's slices, built by hand: a sloping-sided tank of NZ stages
// (the first NM mixed, the others in NV layers) with a timetable of equal cycles.

#include <cstdint>
#include <vector>

#include "models/idea/idea_geometry.h"

namespace idea_test {

using velda::engine::idea::VOLUME1;

struct IdeaUnit {
  int32_t code;
  int nComp, stride, nKin;
  int NZ, NM, NV;
  std::vector<double> P, U, Y, X;
  static constexpr double L = 40.0, W = 10.0, shape = 1.0, slope = 0.5, TWL = 4.0, BWL = 2.5,
                          SWL = 3.8;

  IdeaUnit(int32_t c, int nz, int nm, int nv) : code(c), NZ(nz), NM(nm), NV(nv) {
    const bool asm2 = c >= 2053 && c <= 2057;
    nComp = c == 2052 ? 13 : c == 2070 ? 14 : asm2 ? (c >= 2056 ? 17 : 22) : 11;
    nKin = c == 2052 ? 26 : c == 2070 ? 46 : c == 2057 ? 80 : asm2 ? 78 : 30;
    // ASM1's and ASM3's blocks carry six values after their components, before the eight
    // integrals.
    stride = nComp + (c == 2052 || c == 2070 ? 6 : 0) + 8;
    P.assign(22 + nKin + NZ, 0.0);
    P[0] = NZ, P[1] = NM, P[2] = NV, P[3] = NZ, P[4] = 0.0, P[5] = NV;
    P[6] = L, P[7] = W;
    P[8] = VOLUME1(L, W, shape, slope, TWL);
    P[9] = VOLUME1(L, W, shape, slope, BWL);
    P[10] = VOLUME1(L, W, shape, slope, SWL);
    P[11] = 5.0, P[12] = slope, P[13] = shape, P[14] = TWL, P[15] = BWL;
    const double settling[6] = {10.0, 6.0, 0.0004, 0.003, 0.002, 3000.0};
    for (int k = 0; k < 6; ++k) P[16 + k] = settling[k];
    for (int i = 0; i < NZ; ++i) P[22 + nKin + i] = 1.0 / NZ;
    U.assign(318 + 56 * NZ, 0.0);
    U[0] = 20.0, U[1] = -1.0, U[2] = 50.0, U[3] = 10.0, U[4] = 20.0, U[5] = 0.0;
    // Four 6 h cycles: 1 h and 2 h aerated fill, 3 h settle with the decant in its last
    // hour (weir travel 0.8 h), waste in the first half hour.
    U[6] = 4;
    for (int k = 1; k <= 4; ++k)
      set_entry(k, {1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1.0, 0.2, 0.0, 0.5, 0.2, 1);
    // Storm: fill 2 h, settle 1 h, decant tail 1.5 h with the decant over its last hour.
    set_storm({0.5, 2, 1, 0, 0, 1.5, 0, 0, 0, 0, 0, 0}, 1.0, 0.2, 0.0, 0.0, 0.2, 1);
    // Every fill phase: fixed KLa 4 in every stage.
    for (int f = 1; f <= 8; ++f) {
      for (int i = 0; i < NZ; ++i) {
        aeration(f, 0, i) = 1.0;
        aeration(f, 1, i) = 10.0;
        aeration(f, 5, i) = 4.0;
      }
    }
    Y.assign(2 + stride * blocks(), 0.0);
    Y[0] = VOLUME1(L, W, shape, slope, 3.0);
    Y[1] = 15.0;
    X.assign(8 + 3 * blocks(), 0.0);
  }
  int blocks() const { return NM + (NZ - NM) * NV; }
  int block(int stage, int layer) const {
    return stage <= NM ? stage : NM + (stage - NM - 1) * NV + layer;
  }
  double& y(int b, int c) { return Y[2 + stride * (b - 1) + c - 1]; }
  int entries() const { return static_cast<int>(U[6]); }
  // Value k (1 to 7: method, max, min, set point, off, gain, tau) of stage i (0-based).
  double& aeration(int f, int k, int i) {
    return U[25 + 18 * entries() + 7 * NZ * (f - 1) + NZ * k + i];
  }
  void set_cycle(int first, const std::vector<double>& d, double decant, double wait, double ws,
                 double we, double upflow, double growth) {
    for (int k = 0; k < 12; ++k) U[first - 1 + k] = d[k];
    U[first + 11] = decant, U[first + 12] = wait, U[first + 13] = ws, U[first + 14] = we;
    U[first + 15] = upflow, U[first + 16] = growth;
  }
  void set_entry(int k, const std::vector<double>& d, double decant, double wait, double ws,
                 double we, double upflow, double growth) {
    set_cycle(26 + 18 * (k - 1), d, decant, wait, ws, we, upflow, growth);
  }
  void set_storm(const std::vector<double>& d, double decant, double wait, double ws, double we,
                 double upflow, double growth) {
    set_cycle(8, d, decant, wait, ws, we, upflow, growth);
  }
  void set_all(const std::vector<double>& comps) {
    for (int b = 1; b <= blocks(); ++b) {
      for (size_t c = 0; c < comps.size(); ++c) y(b, static_cast<int>(c) + 1) = comps[c];
    }
  }
};

inline std::vector<double> asm1_kinetics() {
  return {0.25, 0.069, 0.032, 0.098, 0.026, 0.069, 0.002, 0.069, 0.0033, 0.069, 0.125, 0.11, 20.0,
          0.2,  0.5,   1.0,   0.4,   0.03,  0.11,  0.67,  0.24,  0.8,    0.4,   0.086, 0.06, 0.08};
}

inline std::vector<double> own_kinetics() {
  return {0.25,  0.07, 0.03, 0.1,  15,     20,  0.1,    1,   0.5,   10,
          0.66,  0.12, 0.5,  1.1,  0.0001, 0.5, 0.0001, 0.5, 0.005, 0.07,
          0.005, 0.07, 4e-6, 0.05, 0.07,   0.1, 0.1,    0.5, 0.36,  0.08};
}

inline std::vector<double> asm3_kinetics() {
  return {0.058925, 0.069315, 0.02465,  0.104982, 0.147314, 0.069315, 0.005893, 0.069315,
          0.002946, 0.069315, 0.005893, 0.069315, 0.002946, 0.069315, 0.003608, 0.109861,
          0.001318, 0.091629, 2,        0.2,      0.5,      0.01,     0.1,      1,
          0.5,      1,        0.5,      0.102062, 0.040547, 1,        0.63,     0.54,
          0.85,     0.8,      0.24,     0.6,      0.01,     0.03,     0.02,     0.04,
          0.07,     0.75,     0.75,     0.9,      0.2,      0.0};
}

// ASM2d parameters per hour at 15 degrees Celsius; the 78-value sets of the other ASM2
// kinetics leave out the nitrate switch of X_PAO (37) and its anoxic factor (56).
inline std::vector<double> asm2d_kinetics() {
  std::vector<double> K = {
      0.176776, 0.069314, 0.034105, 0.040047, 0.02465,  0.104982, 0.011785, 0.06934,  0.005892,
      0.06934,  0.003608, 0.109861, 0.005892, 0.069314, 0.005892, 0.069314, 0.102062, 0.040546,
      0.007216, -0.10986, 0.088388, 0.069314, 0.102062, 0.040546, 0.051031, 0.040546, 0.041666,
      0.0,      0.025,    0.0,      0.2,      0.2,      0.2,      0.5,      0.5,      0.5,
      0.5,      0.05,     0.05,     1.0,      4.0,      20.0,     4.0,      4.0,      0.01,
      0.2,      0.01,     0.01,     0.01,     0.34,     0.02,     0.01,     0.6,      0.1,
      0.8,      0.6,      0.63,     0.63,     0.24,     0.1,      0.1,      0.1,      0.0,
      0.2,      0.4,      0.07,     0.02,     0.01,     0.03,     0.02,     0.04,     0.0,
      0.01,     0.01,     0.01,     0.75,     0.75,     0.9,      3.45,     4.87};
  K[62] = 0.0;
  return K;
}
inline std::vector<double> asm2_kinetics_of(int32_t code) {
  std::vector<double> K = asm2d_kinetics();
  if (code == 2057) return K;
  K.erase(K.begin() + 55);
  K.erase(K.begin() + 36);
  return K;
}

}  // namespace idea_test
