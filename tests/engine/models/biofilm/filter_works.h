#pragma once
// The film reactors' small works of the flowsheet tests: a trickling filter of the own
// kinetics or of ASM1 on a steady feed, its slices from the few values that the tests
// vary, and calls of growing length as a run's intervals would be.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine_fixture.h"

namespace filter_works {

constexpr int kSolBOD = 5, kSolInertCOD = 6, kPartBOD = 7, kVolS = 9, kNonVolS = 10, kNH3 = 11,
              kNO3 = 12, kSolOrgN = 13, kPartOrgN = 14, kPartInertCOD = 8, kPO4 = 15, kO2 = 16,
              kVAuto = 21, kNVAuto = 22, kVHet = 23, kNVHet = 24, kAlkalinity = 29;
constexpr int kMethod = 21;  // RADAU5: the film's diffusion is stiff
constexpr double kBodVS = 1.2, kBodBiomass = 1.42, kT = 12.0;

inline double saturation(double T) { return std::exp(1.0 / (0.004065 * T + 0.372017)); }

// The own kinetic set with growth and decay on or off.
inline std::vector<double> own_kinetics(bool growth) {
  std::vector<double> k = {0,     0,
                           0,     growth ? 0.25 : 0.0,
                           0.069, growth ? 0.03 : 0.0,
                           0.1,   20,
                           10,    0.2,
                           0.5,   1,
                           0,     0.6,
                           0.2,   0.5,
                           1,     0.5,
                           0.2,   0.5,
                           0.2,   growth ? 0.01 : 0.0,
                           0.05,  growth ? 0.005 : 0.0,
                           0.05,  growth ? 0.002 : 0.0,
                           0,     0,
                           1,     0.5,
                           0.5,   1,
                           0.08};
  return k;
}

struct Filter {
  int code = 302, stages = 1, layers = 5;
  bool growth = false;
  double kd1 = 0.0, kd2 = 0.0, kA = 0.0;
  double wetted = 104.0;
};

inline bool asm1(int code) { return code == 303 || code == 305 || code == 308; }

// The ASM1 kinetic set (per hour) with growth, decay and hydrolysis on or off.
inline std::vector<double> asm1_kinetics(bool on) {
  const double g = on ? 1.0 : 0.0;
  return {0.25 * g, 0.069,     0.03 * g, 0.1, 0.0125 * g, 0.1,   0.002 * g, 0.1, 0.003 * g,
          0.1,      0.125 * g, 0.1,      20,  0.2,        0.5,   0.4,       1,   0.03,
          0.1,      0.67,      0.24,     0.8, 0.4,        0.086, 0.06,      0.08};
}

// Parameter slice of the own-kinetics filters: 302 and 304 read their kinetics from
// position 5, the hydrolysis values being kinetic positions 1 to 3; 307 keeps the wetting
// schedule after them and its kinetics from position 10.
inline std::vector<double> filter_parameters(const Filter& f) {
  std::vector<double> p = {10.0, 2.0, double(f.stages), double(f.layers), 0.0, 180.0, 2.0};
  if (asm1(f.code)) {
    p.resize(4);
    if (f.code == 308) p.insert(p.end(), {2.0, 1.5});
    const std::vector<double> k = asm1_kinetics(f.growth);
    p.insert(p.end(), k.begin(), k.end());
    return p;
  }
  const std::vector<double> k = own_kinetics(f.growth);
  if (f.code == 307) {
    p.insert(p.end(), {2.0, 1.5});
    p.insert(p.end(), k.begin(), k.end());
  } else {
    p.insert(p.end(), k.begin() + 3, k.end());
  }
  return p;
}

inline std::vector<double> filter_operations(const Filter& f) {
  if (asm1(f.code))
    return {20000, 104, f.wetted, 0.05, 0.25, 1e-4, 3,   3.46e-6, 7.72e-6, 9.36e-6, 7.76e-6, 6.7e-6,
            5e-6,  0.8, 0.8,      0.8,  0.8,  0.8,  0.8, 1.0,     f.kd1,   f.kd2,   f.kA};
  return {20000,   104,    104, 0.05, 0.25, 1e-4, 3,   3.46e-6, 7.72e-6, 9.36e-6,
          7.76e-6, 6.7e-6, 0.8, 0.8,  0.8,  0.8,  0.8, 1.0,     f.kd1,   f.kd2};
}

// Film with biomass in every layer, 100 micrometres thick; dissolved values and bulk empty.
inline std::vector<double> filter_states(const Filter& f) {
  std::vector<double> y;
  if (asm1(f.code)) {
    for (int j = 0; j < f.stages; ++j) {
      for (int l = 0; l < f.layers; ++l)
        y.insert(y.end(), {0, 0, 0, 0, 0, 0, 0, 0.1, 0.01, 0.1, 0.05, 0.3, 0.1});
      y.push_back(100.0);
      y.insert(y.end(), 13, 0.0);
    }
    return y;
  }
  for (int j = 0; j < f.stages; ++j) {
    for (int l = 0; l < f.layers; ++l) y.insert(y.end(), {0, 0, 0, 0, 0, 0.05, 0.02, 0.4, 0.1});
    y.push_back(100.0);
    y.insert(y.end(), 12, 0.0);
  }
  return y;
}

struct FilterWorks {
  EngineCase w;
  std::vector<double> inlet = std::vector<double>(93, 0.0);

  explicit FilterWorks(const Filter& f) {
    w.add_streams(2);
    w.add_feed(1, 1, 10.0, 10.0);
    inlet[0] = 10.0, inlet[1] = kT, inlet[2] = 7.2;
    auto set = [&](int e, double v) { inlet[e - 1] = v; };
    set(kSolBOD, 100), set(kSolInertCOD, 30), set(kNH3, 20), set(kNO3, 5), set(kPO4, 6);
    set(kO2, saturation(kT)), set(kVAuto, 10), set(kNVAuto, 5), set(kVHet, 50), set(kNVHet, 20);
    set(kPartBOD, kBodBiomass * 85.0 + kBodVS * 30.0), set(kVolS, 85.0 + 30.0 + 40.0);
    set(kNonVolS, 25), set(kAlkalinity, 4);
    if (asm1(f.code)) {
      // ASM1 reads organic nitrogen and inert COD too; VolS as the outlet recombines it.
      set(kSolOrgN, 4), set(kPartOrgN, 12), set(kPartInertCOD, 40), set(kPartBOD, 150);
      set(VELDA_SR_XNDON, 0.06 * 40);  // the inerts' nitrogen, i_XP of their COD
      set(kVolS, (150.0 - kBodBiomass * 60.0 + 40.0) / kBodVS + 60.0);
    }
    for (int e = 0; e < 93; ++e) w.influent[e] = w.influent[93 + e] = inlet[e];
    w.add_unit(f.code, {1}, {2}, filter_parameters(f), filter_operations(f), filter_states(f), {});
    w.method() = kMethod;
    w.rc(1) = 1e-8;
    w.rc(2) = 1e-8;
    w.rc(4) = 1e-12;  // the film's diffusion is fast beside the flow
    w.rc(7) = kBodVS;
    w.rc(8) = kBodBiomass;
    w.rc(9) = 15.0;
  }
  // Calls of growing length, as a run's intervals would be, up to `hours`; the first
  // failure stays in the status word.
  void run(double hours, double from = 0.0) {
    double t = from, step = 0.01;
    w.status() = -1;
    while (t < from + hours) {
      w.tStart = t;
      w.tEnd = std::min(from + hours, t + step);
      w.call();
      if (std::abs(w.status()) != 2) return;
      t = w.tEnd;
      step = std::min(step * 4.0, 25.0);
    }
  }
};

}  // namespace filter_works
