#pragma once
// The all-ODE digester run from the published values in quarter-hour calls, and
// what its end says of the pH: for the tests of the methods on it.

#include <cmath>
#include <cstdint>
#include <vector>

#include "adm1_works.h"

namespace adm1_works {

struct Ending {
  int32_t status = 0;
  double reached = 0.0;
  std::vector<double> states;
  double SH = 0.0;
  double pH() const { return -std::log10(SH); }
};

// Quarter-hour calls over `hours` from 0, as a run's results steps, `after(w)` after
// each that succeeds; stops at the first call that fails. The status of the last call.
template <class After>
int32_t quarter_hours(EngineCase& w, double hours, After&& after) {
  const int calls = static_cast<int>(std::lround(4.0 * hours));
  int32_t status = 0;
  for (int call = 0; call < calls; ++call) {
    w.tStart = 0.25 * call;
    w.tEnd = w.tStart + 0.25;
    w.call();
    status = w.status();
    if (std::abs(status) != 2) break;
    w.status() = 2;
    after(w);
  }
  return status;
}

// Quarter-hour calls over `hours` from the published values; rtol = atol = tol,
// or the works' own (1e-10, 1e-12) for a tol of 0. Stops at the first call that
// fails.
inline Ending run(int32_t method, double tol, double hours) {
  EngineCase w = digester(851);
  w.method() = method;
  if (tol > 0.0) w.rc(1) = w.rc(2) = tol;
  Ending r;
  r.status = quarter_hours(w, hours, [](const EngineCase&) {});
  r.reached = w.tStart;
  r.states = w.states;
  r.SH = w.outputs[0];
  return r;
}

inline bool success(int32_t status) { return std::abs(status) == 2; }

// The acetate ion's share of the acetate at the S_H+ the charge balance gives,
// against its equilibrium Ka / (Ka + S_H+) (pKa 4.76): the fast acid-base rate
// holds it there within about 1e-7 whenever the pH that the outputs report is
// the states' own.
inline double acetate_imbalance(const Ending& r) {
  const double Ka = std::pow(10.0, -4.76);
  const double share = r.states[31] / r.states[8];
  return std::fabs(share / (Ka / (Ka + r.SH)) - 1.0);
}

}  // namespace adm1_works
