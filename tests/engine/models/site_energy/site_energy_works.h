#pragma once
// Operation slices and stand-in sources for the tests of the energy units: an
// electricity unit's 140 values, a biogas feed and a hot-water feed.

#include <vector>

#include "engine_fixture.h"

namespace site_energy_works {

// An electricity unit's operation values with a flat base load, one tariff for every
// hour and season and no power users: a Monday, 3 June 2024.
inline std::vector<double> electricity(double load, double rate = 100.0) {
  std::vector<double> U(140, 0.0);
  U[0] = 0.0, U[1] = load, U[2] = 1000.0, U[3] = load;
  U[105] = 2024, U[106] = 6, U[107] = 3, U[108] = 1;
  U[109] = 4, U[110] = 10;                         // summer from April, winter from October
  U[111] = 7, U[112] = 8;                          // day start hours
  U[113] = 23, U[114] = 22;                        // night start hours
  U[115] = 1, U[116] = 1, U[117] = 1, U[118] = 1;  // peak months: January only
  U[119] = 8, U[120] = 8, U[121] = 12, U[122] = 12;
  U[124] = 1e6;                                 // contracted power
  for (int k = 132; k < 140; ++k) U[k] = rate;  // peak, night, other, weekend rates
  return U;
}

// A held feed on `stream` whose record is `record` (93 values) at both ends of the call.
inline void held_feed(EngineCase& w, int stream, const std::vector<double>& record) {
  w.add_feed(stream, 2, 0.0, 0.0);
  const size_t at = w.influent.size() - 186;
  for (size_t k = 0; k < 93; ++k) w.influent[at + k] = w.influent[at + 93 + k] = record[k];
}

// A biogas record: methane and carbon dioxide by mole, at T °C, with `available` kg of
// gas held upstream and no net inflow.
inline std::vector<double> biogas(double flow, double yCH4, double T, double available) {
  std::vector<double> g(93, 0.0);
  const double M = 16.0 * yCH4 + 44.0 * (1.0 - yCH4);
  g[0] = flow, g[1] = T, g[2] = 1.013;
  g[5] = (1.0 - yCH4) * 44.0 / M;  // CO2
  g[6] = yCH4 * 16.0 / M;          // CH4
  g[11] = available;
  return g;
}

inline std::vector<double> hot_water(double flow, double T) {
  std::vector<double> w(93, 0.0);
  w[0] = flow, w[1] = T, w[2] = 7.0;
  return w;
}

}  // namespace site_energy_works
