#include "models/settlers/viability.h"

#include <algorithm>
#include <cmath>

#include "common/slices.h"
#include "models/asm/whole_number.h"

namespace velda::engine {
namespace {

constexpr double kBlanketSolids = 1000.0;
// The engine's minimum step when the caller sets none: one millisecond, in hours.
constexpr double kDefaultMinimumStep = 1.0 / 3600000.0;
constexpr double kHeterotrophFloor = 0.95;
constexpr double kAutotrophFloor = 0.15;

struct Factors {
  double heterotrophs = 1.0, autotrophs = 1.0;
  bool any() const { return heterotrophs < 1.0 || autotrophs < 1.0; }
};

// x the mean soluble BOD, y the mean ammonia of the layers updated.
Factors factors(double x, double y) {
  Factors f;
  f.heterotrophs = std::min(1.0, 10.0 * x / (x + 20.0));
  f.autotrophs = std::min(1.0, 10.0 * y / (y + 0.5));
  if (!(f.heterotrophs >= 1.0)) f.heterotrophs = std::max(f.heterotrophs, kHeterotrophFloor);
  if (!(f.autotrophs >= 1.0)) f.autotrophs = std::max(f.autotrophs, kAutotrophFloor);
  return f;
}

// The transfer within one layer; the sums of viable and non-viable stay.
void transfer(double* layer, const Factors& f) {
  const auto y = one_based(layer);
  if (f.heterotrophs < 1.0) {
    y(9) += (1.0 - f.heterotrophs) * y(8);
    y(8) *= f.heterotrophs;
  }
  if (f.autotrophs < 1.0) {
    y(7) += (1.0 - f.autotrophs) * y(6);
    y(6) *= f.autotrophs;
  }
}

void blanket(int32_t N, double* Y, int stride) {
  const auto layer = [&](int32_t i) { return Y + int64_t{stride} * (i - 1); };
  int32_t b = N;
  while (b > 1 && layer(b - 1)[1] >= kBlanketSolids) --b;
  double x = 0.0, y = 0.0;
  for (int32_t i = b; i <= N; ++i) {
    x += layer(i)[0];
    y += layer(i)[2];
  }
  const double n = N - b + 1;
  const Factors f = factors(x / n, y / n);
  if (!f.any()) return;
  for (int32_t i = b; i <= N; ++i) transfer(layer(i), f);
}

}  // namespace

void VIAB0(double* Y) {
  double* bottom = Y + 30;
  const Factors f = factors(bottom[0], bottom[2]);
  if (f.any()) transfer(bottom, f);
}

void VIAB1(int32_t N, double* Y) { blanket(N, Y, 11); }
void VIAB2(int32_t N, double* Y) { blanket(N, Y, 12); }

double shortest_viability_interval(const FlowsheetBlock& fb) {
  const double hmin = fb.realControl[VELDA_RC_MIN_STEP - 1];
  return hmin > 0.0 && std::isfinite(hmin) ? hmin : kDefaultMinimumStep;
}

void settler_viability_event(double T, const FlowsheetBlock& fb, double* states, ProcessRecord pr,
                             double& tStop) {
  double* O = fb.outputs + (pr.output_start() - 1);
  double* Y = states + (pr.state_start() - 1);
  if (O[0] <= T) {
    const int32_t N = whole_number(parameter_slice(fb, pr)[2]);
    switch (pr.model_code()) {
    case 701: VIAB0(Y); break;
    case 702: VIAB1(N, Y); break;
    default: VIAB2(N, Y); break;
    }
    // The next update after T (the start check holds the interval above 0): a schedule
    // far behind the clock is caught up at once rather than by one pass per interval.
    const double behind = std::floor((T - O[0]) / O[1]) + 1.0;
    O[0] += std::max(behind, 1.0) * O[1];
    O[0] = std::max(O[0], T + shortest_viability_interval(fb));
  }
  tStop = std::min(tStop, O[0]);
}

}  // namespace velda::engine
