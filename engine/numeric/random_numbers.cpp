#include "numeric/random_numbers.h"

#include <chrono>
#include <cmath>
#include <random>

namespace velda::engine {
namespace {

struct RandomNumberState {
  bool firstCall = true;  // RAN1 has not been seeded yet
  std::mt19937 generator;
  int spareFlag = 0;  // 1 when GASDEV holds the second deviate of a pair
  double spare = 0.0;
};

thread_local RandomNumberState state;

void seedFromClock() {
  // Two clocks, so that runs started within one tick of the wall clock still differ.
  const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
  const auto fine = std::chrono::steady_clock::now().time_since_epoch().count();
  std::seed_seq seq{static_cast<std::uint32_t>(wall), static_cast<std::uint32_t>(wall >> 32),
                    static_cast<std::uint32_t>(fine), static_cast<std::uint32_t>(fine >> 32)};
  state.generator.seed(seq);
}

}  // namespace

double RAN1() {
  if (state.firstCall) {
    seedFromClock();
    state.firstCall = false;
  }
  // The top 24 bits make a float in [0, 1) exactly; callers rely on never seeing 1.
  const float value = static_cast<float>(state.generator() >> 8) * 0x1p-24f;
  return static_cast<double>(value);
}

double GASDEV() {
  if (state.spareFlag != 0) {
    state.spareFlag = 0;
    return state.spare;
  }
  double u = 0.0;
  double w = 0.0;
  double r = 0.0;
  do {
    u = 2.0 * RAN1() - 1.0;
    w = 2.0 * RAN1() - 1.0;
    r = u * u + w * w;
  } while (r >= 1.0 || r == 0.0);
  const double fac = std::sqrt(-2.0 * std::log(r) / r);
  state.spare = u * fac;
  state.spareFlag = 1;
  return w * fac;
}

double NORMAL(const double& mean, const double& sd) {
  const double deviate = GASDEV();
  return mean + sd * deviate;
}

double LOGNORMAL(const double& mean, const double& sd) {
  double x = NORMAL(mean, sd);
  if (x > 30.0) x = 30.0;
  if (x < -30.0) x = -30.0;
  return std::exp(x);
}

void ReseedRandomNumbers(std::uint32_t seed) {
  state.generator.seed(seed);
  state.firstCall = false;
  state.spareFlag = 0;
  state.spare = 0.0;
}

}  // namespace velda::engine
