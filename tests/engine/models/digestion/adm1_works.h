#pragma once
// A digester on the benchmark's ADM1 parameters (per hour) and feed, for the tests of
// the three forms.

#include <cmath>
#include <vector>

#include "engine_fixture.h"

namespace adm1_works {

// The FNT coefficients that make a rate constant k (per day) at 35 °C.
inline void rate(std::vector<double>& P, int slot, double kPerDay) {
  const double b = kPerDay / 0.960314 / 24.0;
  P[slot - 1] = 0.75 * b, P[slot] = 0.15, P[slot + 1] = 0.14 * b, P[slot + 2] = 0.3;
}

inline std::vector<double> parameters(double vesselVolume = 3700.0) {
  std::vector<double> P(124, 0.0);
  P[0] = vesselVolume;
  const double block[] = {0.1,    0.2,         0.2,   0.2,    0.3,    0.0376 / 14.0, 0.06 / 14.0,
                          0.007,  0.02786,     0.03,  0.0313, 0.03,   0.022,         0.03,
                          0.0313, 0.03,        0.95,  0.0217, 0.19,   0.13,          0.27,
                          0.41,   0.08 / 14.0, 0.025, 0.0268, 0.0313, 0.0313,        0.1,
                          0.06,   0.23,        0.26,  0.05,   0.40,   0.024,         0.08,
                          0.06,   0.06,        0.04,  0.0156, 0.05,   0.06};
  for (int k = 0; k < 41; ++k) P[1 + k] = block[k];
  rate(P, 43, 0.5);
  rate(P, 47, 10.0);
  rate(P, 51, 10.0);
  rate(P, 55, 10.0);
  P[58] = 1e-4;
  rate(P, 60, 30.0);
  P[63] = 0.5, P[64] = 5.5, P[65] = 4.0;
  rate(P, 67, 50.0);
  P[70] = 0.3;
  rate(P, 72, 6.0);
  P[75] = 0.4, P[76] = 5e-6;
  rate(P, 78, 20.0);
  P[81] = 0.2, P[82] = 1e-5;
  rate(P, 84, 13.0);
  P[87] = 0.1, P[88] = 3.5e-6;
  rate(P, 90, 8.0);
  P[93] = 0.15, P[94] = 0.0018, P[95] = 7.0, P[96] = 6.0;
  rate(P, 98, 35.0);
  P[101] = 7e-6, P[102] = 6.0, P[103] = 5.0;
  const double theta = 0.069314718055995;
  for (int g = 0; g < 7; ++g) {
    P[104 + 2 * g] = 0.02 / 24.0 * std::exp(-15.0 * theta);
    P[105 + 2 * g] = theta;
  }
  for (int k = 119; k <= 124; ++k) P[k - 1] = 1e10 / 24.0;
  return P;
}

// An atmospheric pressure near the standard atmosphere (0.083145 x 273.15 / 22.414 bar).
inline const double kPatm = 273.15 * 0.083145 / 22.414;

inline std::vector<double> operations() {
  std::vector<double> U(34, 0.0);
  U[0] = 1e9;  // overflow volume
  U[2] = 1.0;  // continuous withdrawal
  U[7] = kPatm;
  U[8] = 200.0 / 24.0, U[9] = 1.0;
  U[10] = 5e4 / 24.0, U[11] = 1.0;
  U[12] = 2.0, U[13] = 300.0;
  U[14] = 1.0;  // temperature held
  return U;
}

// The benchmark's digester feed: 26 digestion components.
inline const std::vector<double> kFeed = {
    0.01, 0.001, 0.001, 0.001, 0.001, 0.001, 0.001, 1e-8, 1e-5, 0.04, 0.01, 0.02, 2.0,
    5.0,  20.0,  5.0,   0.0,   0.01,  0.01,  0.01,  0.01, 0.01, 0.01, 25.0, 0.04, 0.02};
inline const double kFeedFlow = 170.0 / 24.0;

// Near the benchmark's steady state.
inline std::vector<double> states() {
  const double block[] = {0.012,  0.0053, 0.099,  0.0116, 0.0132, 0.0158,  0.1976, 2.36e-7, 0.0551,
                          0.1527, 0.1302, 0.3287, 0.3087, 0.0279, 0.1026,  0.0295, 0.4202,  1.1792,
                          0.2430, 0.4319, 0.1373, 0.7606, 0.3170, 25.6174, 0.04,   0.0203,  0.0116,
                          0.0132, 0.0157, 0.1973, 0.1428, 0.0041, 1.02e-5, 1.6256, 0.0141,  0.0,
                          0.0,    0.0,    0.0,    0.0,    0.0};
  std::vector<double> y = {3400.0, 35.0};
  y.insert(y.end(), block, block + 41);
  return y;
}

// A works of one digester of form `code` fed on stream 1: outlets 2 (sludge) and 4 (gas).
inline EngineCase digester(int code) {
  EngineCase w;
  w.add_streams(4);
  w.add_feed(1, 1, kFeedFlow, kFeedFlow);
  for (int half : {0, 93}) {
    w.influent[half + 1] = 35.0;
    w.influent[half + 2] = 7.0;
    for (int j = 0; j < 26; ++j) w.influent[half + 67 + j] = kFeed[j];
  }
  const int outputs = code == 851 ? 10 : code == 852 ? 16 : 17;
  w.add_unit(code, {1}, {2, 0, 4}, parameters(), operations(), states(),
             std::vector<double>(outputs, 0.0));
  w.default_order();
  w.method() = 9;
  w.rc(1) = 1e-10;
  w.rc(2) = 1e-12;
  w.rc(7) = 1.42;
  w.rc(8) = 1.42;
  return w;
}

}  // namespace adm1_works
