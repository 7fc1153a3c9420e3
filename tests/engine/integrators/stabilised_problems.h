#pragma once
// The plain problems the stabilised integrators' tests integrate: a function as an
// OdeSystem, a diffusion problem with a known solution, the logistic equation.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "integrators/ode_system.h"

namespace velda::engine::stabilised_test {

// dY/dt = f(t, Y) from a plain function, with a count of its evaluations.
template <class F>
class Plain final : public OdeSystem {
public:
  Plain(int32_t n, F f) : n_(n), f_(f) {}
  int32_t size() const override { return n_; }
  void derivatives(double t, const double* y, double* dy) override {
    ++evaluations;
    f_(t, y, dy);
  }
  int64_t evaluations = 0;

private:
  int32_t n_;
  F f_;
};
template <class F>
Plain<F> plain(int32_t n, F f) {
  return Plain<F>(n, f);
}

// u_t = u_xx on (0, 1) with u = 0 at both ends, on n interior points. From
// u_i = sin(pi x_i) the semi-discrete solution is exp(-lambda t) sin(pi x_i) with
// lambda = 4 / dx^2 sin^2(pi dx / 2); the spectral radius is close to 4 / dx^2.
struct Diffusion {
  int32_t n;
  double dx() const { return 1.0 / (n + 1); }
  double lambda() const {
    const double s = std::sin(std::numbers::pi * dx() / 2.0);
    return 4.0 / (dx() * dx()) * s * s;
  }
  std::vector<double> start() const {
    std::vector<double> y(n);
    for (int32_t i = 0; i < n; ++i) y[i] = std::sin(std::numbers::pi * (i + 1) * dx());
    return y;
  }
  auto rhs() const {
    const int32_t m = n;
    const double c = 1.0 / (dx() * dx());
    return [m, c](double, const double* y, double* dy) {
      for (int32_t i = 0; i < m; ++i) {
        const double left = i > 0 ? y[i - 1] : 0.0;
        const double right = i + 1 < m ? y[i + 1] : 0.0;
        dy[i] = c * (left - 2.0 * y[i] + right);
      }
    };
  }
  double error(const std::vector<double>& y, double t) const {
    double e = 0.0;
    const std::vector<double> y0 = start();
    for (int32_t i = 0; i < n; ++i)
      e = std::max(e, std::fabs(y[i] - std::exp(-lambda() * t) * y0[i]));
    return e;
  }
};

// The logistic equation y' = y (1 - y) from 1/2: y = 1 / (1 + exp(-t)).
inline const auto logistic = [](double, const double* y, double* dy) {
  dy[0] = y[0] * (1.0 - y[0]);
};
inline double logistic_exact(double t) { return 1.0 / (1.0 + std::exp(-t)); }

}  // namespace velda::engine::stabilised_test
