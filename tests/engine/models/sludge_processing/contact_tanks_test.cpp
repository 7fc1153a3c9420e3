// The disinfection contact tanks through K5404: the steady states of one and two
// stages against their closed forms, with and without disinfectant.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "processing_fixture.h"

namespace {

using processing_testing::steady_feed;

struct Model {
  int32_t code;
  int m;     // determinands per stage
  bool age;  // a hydraulic-age state
  int stride() const { return m + (age ? 4 : 3); }
};
constexpr Model kModels[] = {
    {1501, 23, false}, {1502, 23, true}, {1503, 44, false}, {1504, 44, true}};

struct Tank {
  EngineCase w;
  Model M;
  int N;
  // P: stages, volume, k1, E1, a, b, n, Stoic, k2, E2; O: Qd, Cd.
  Tank(Model model, double stages, std::vector<double> p, std::vector<double> u, double Q,
       double Tin, int nStates, double B0 = 100.0)
      : M(model), N(static_cast<int>(stages)) {
    w.add_streams(2);
    steady_feed(w, 1, Q, Tin, {{5, 8.0}, {6, 4.0}, {9, 30.0}, {20, 2.0}});
    p[0] = stages;
    std::vector<double> y(static_cast<size_t>(nStates), 0.0);
    for (int j = 0; j < nStates / M.stride(); ++j) {
      y[j * M.stride() + M.m + 1] = Tin;
      y[j * M.stride() + M.m + 2] = B0;
    }
    w.add_unit(M.code, {1}, {2}, p, u, y, {});
    w.default_order();
    w.method() = 34;
    w.rc(1) = 1e-11;
    w.rc(2) = 1e-11;
  }
  double state(int stage, int position) const {
    return w.states[(stage - 1) * M.stride() + position - 1];
  }
  double coliforms(int stage) const { return state(stage, M.m + 3); }
  double disinfectant(int stage) const { return state(stage, M.m + 1); }
  double temperature(int stage) const { return state(stage, M.m + 2); }
  void run(double t0, double hours) {
    w.tStart = t0;
    w.tEnd = t0 + hours;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2);
    w.status() = 2;
  }
};

std::vector<double> params(double V, double k1, double E1, double a, double b, double n,
                           double stoic, double k2, double E2) {
  return {1.0, V, k1, E1, a, b, n, stoic, k2, E2};
}

TEST(ContactTanks, WithoutDisinfectantColiformsTendToTheDilutedInflow) {
  const double Q = 90.0, Qd = 10.0;
  for (const Model& M : kModels) {
    // 2.9 stages act as 2 of half the volume each.
    Tank t(M, 2.9, params(20.0, 5e3, 1000.0, 0.5, 0.01, 1.0, 1.0, 100.0, 1000.0), {Qd, 0.0}, Q,
           16.0, 2 * M.stride(), 40.0);
    t.run(0.0, 20.0);  // 50 stage volumes
    for (int j = 1; j <= 2; ++j)
      EXPECT_NEAR(t.coliforms(j), 100.0 * Q / (Q + Qd), 1e-6) << M.code << " " << j;
    EXPECT_NEAR(t.w.stream_value(2, 1), Q + Qd, 1e-12) << M.code;
    // The outlet carries stage 2's determinands and temperature, diluted by the dose.
    EXPECT_NEAR(t.w.stream_value(2, 9), 30.0 * Q / (Q + Qd), 1e-6) << M.code;
    EXPECT_EQ(t.w.stream_value(2, 9), t.state(2, 6)) << M.code;
    EXPECT_EQ(t.w.stream_value(2, 2), t.temperature(2)) << M.code;
    // Mass balance: the dosed solution brings no heat; dilution form: it enters at Tin.
    EXPECT_NEAR(t.temperature(2), M.age ? 16.0 : 16.0 * Q / (Q + Qd), 1e-6) << M.code;
    if (M.age) {
      EXPECT_NEAR(t.state(2, M.m + 4), 2.0 * 10.0 / (Q + Qd), 1e-8) << M.code;
    }
  }
}

TEST(ContactTanks, OneStageKillsToItsClosedForm) {
  // No organic matter to consume the disinfectant: C = Qd Cd / Qt, and the coliforms
  // settle where inflow, washout and kill balance.
  const double Q = 80.0, Qd = 20.0, Cd = 10.0, V = 25.0, Tin = 15.0;
  const double k1 = 3e4, E1 = 2000.0, n = 1.3, a = 0.4, b = 0.02;
  const double Qt = Q + Qd, C = Qd * Cd / Qt;
  for (const Model& M : kModels) {
    Tank t(M, 1.0, params(V, k1, E1, a, b, n, 1.0, 50.0, 1000.0), {Qd, Cd}, Q, Tin, M.stride());
    // No organics in this feed.
    for (size_t i = 0; i < t.w.influent.size(); ++i)
      if (i % 93 == 4 || i % 93 == 5) t.w.influent[i] = 0.0;
    t.run(0.0, 10.0);
    const double T = M.age ? Tin : Q * Tin / Qt;
    const double kT = k1 * std::exp(-E1 / (T + 273.15)) * std::pow(C, n);
    double B;
    if (!M.age) {
      B = 100.0 * Q / (Qt + V * kT);
    } else {
      const double D = Qt / V, age = 1.0 / D;
      B = 100.0 * (Q / V) / (D + kT / (1.0 + age * std::pow(C, n) * (a + b * T)));
    }
    EXPECT_NEAR(t.disinfectant(1), C, 1e-7) << M.code;
    EXPECT_NEAR(t.temperature(1), T, 1e-7) << M.code;
    EXPECT_NEAR(t.coliforms(1), B, 1e-6 * B) << M.code;
  }
}

TEST(ContactTanks, DemandTakesOrganicsInProportionAndStopsWithoutColiforms) {
  const double Q = 80.0, Qd = 20.0, Cd = 10.0, V = 25.0;
  for (const Model& M : {kModels[0], kModels[3]}) {
    // Coliforms at 0 everywhere and in no inflow either: the kill and the demand stop.
    Tank off(M, 1.0, params(V, 3e4, 2000.0, 0.4, 0.02, 1.0, 2.0, 5e4, 1000.0), {Qd, Cd}, 0.0, 15.0,
             M.stride(), 0.0);
    off.w.states[M.m] = 7.0;  // residual disinfectant
    off.run(0.0, 0.5);
    // Only the dosed flow moves the disinfectant: C' = Qd (Cd - C) / V.
    EXPECT_NEAR(off.disinfectant(1), Cd + (7.0 - Cd) * std::exp(-Qd / V * 0.5), 1e-7) << M.code;
    Tank on(M, 1.0, params(V, 3e4, 2000.0, 0.4, 0.02, 1.0, 2.0, 5e4, 1000.0), {Qd, Cd}, Q, 15.0,
            M.stride());
    on.run(0.0, 10.0);
    EXPECT_LT(on.disinfectant(1), Qd * Cd / (Q + Qd)) << M.code;
    // Soluble BOD and inert COD are consumed in proportion: their ratio stays 8 : 4.
    EXPECT_NEAR(on.state(1, 2) / on.state(1, 3), 2.0, 1e-6) << M.code;
    EXPECT_LT(on.state(1, 2), 8.0 * Q / (Q + Qd)) << M.code;
  }
}

TEST(ContactTanks, RetardedKillDoesNotDependOnWhenTheRunBegan) {
  for (const Model& M : {kModels[1], kModels[3]}) {
    std::vector<double> first;
    for (double t0 : {0.0, 5000.0}) {
      Tank t(M, 3.0, params(30.0, 3e4, 2000.0, 0.4, 0.02, 1.0, 1.0, 10.0, 1000.0), {10.0, 5.0},
             90.0, 15.0, 3 * M.stride());
      t.run(t0, 3.0);
      if (first.empty()) first = t.w.states;
      else
        for (size_t i = 0; i < first.size(); ++i)
          EXPECT_NEAR(t.w.states[i], first[i], 1e-8) << M.code << " " << i;
    }
  }
}

}  // namespace
