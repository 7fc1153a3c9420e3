// The benchmark plant through the engine call: from a crude start to a steady state,
// where the plant's COD and nitrogen balances close.

#include <gtest/gtest.h>

#include <cmath>

#include "benchmark_plant.h"

namespace benchmark_plant {
namespace {

// Reaction terms over the tank (g/h): COD leaves as the oxygen the heterotrophs use
// aerobically and as the nitrate equivalent of anoxic growth, and enters as new
// autotrophic biomass; nitrogen leaves as the nitrate that anoxic growth turns into
// nitrogen gas.
struct TankReactions {
  double cod = 0, nitrogen = 0;
};

TankReactions tank_reactions(const Plant& p) {
  TankReactions r;
  for (int k = 1; k <= kStages; ++k) {
    const double V = kStageVolumes[k - 1];
    const double autotrophGrowth = p.output(5, k) * 4.57 * kYA / (4.57 - kYA);
    r.cod += V * (p.output(4, k) + 2.86 * p.output(3, k) - autotrophGrowth);
    r.nitrogen += V * p.output(3, k);
  }
  return r;
}

TEST(BenchmarkPlant, ReachesASteadyStateWhoseBalancesClose) {
  Plant p;
  ASSERT_TRUE(p.run_to(24.0 * 150, 24.0 * 10));

  // The flows of the benchmark: return equal to the influent, 16.04 wasted.
  EXPECT_NEAR(p.stream(kMixedLiquor, 1), 2 * kInflow, 1e-9);
  EXPECT_NEAR(p.stream(kReturn, 1), kInflow, 1e-9);
  EXPECT_NEAR(p.stream(kWaste, 1), kWasteFlow, 1e-9);
  EXPECT_NEAR(p.stream(kEffluent, 1), kInflow - kWasteFlow, 1e-9);
  EXPECT_EQ(p.stream(kTankWaste, 1), 0.0);

  // Steady: one more day changes the state by no more than a part in a million (or
  // a millionth of a g/m3, for the oxygen of the anoxic stages).
  const std::vector<double> before = p.ec.states;
  ASSERT_TRUE(p.run_to(24.0 * 151, 24.0));
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_NEAR(p.ec.states[i], before[i], 1e-6 * std::fabs(before[i]) + 1e-6) << i + 1;

  const TankReactions r = tank_reactions(p);
  const double codIn = cod_flow(p, kInfluent), nIn = nitrogen_flow(p, kInfluent);
  EXPECT_NEAR(codIn - cod_flow(p, kEffluent) - cod_flow(p, kWaste) - r.cod, 0.0, 1e-6 * codIn);
  EXPECT_NEAR(nIn - nitrogen_flow(p, kEffluent) - nitrogen_flow(p, kWaste) - r.nitrogen, 0.0,
              1e-6 * nIn);

  // The benchmark's published steady state (open loop, constant influent).
  const struct {
    double value, expected;
    const char* what;
  } published[] = {
      {p.stream(kEffluent, 5), 0.889, "effluent readily biodegradable substrate"},
      {p.stream(kEffluent, 11), 1.733, "effluent ammonia"},
      {p.stream(kEffluent, 12), 10.415, "effluent nitrate"},
      {p.stream(kEffluent, 9) + p.stream(kEffluent, 10), 12.50, "effluent suspended solids"},
      {p.stream(kWaste, 9) + p.stream(kWaste, 10), 6394, "underflow suspended solids"},
      {p.stage(5, 5), 2559, "heterotrophs of stage 5"},
      {p.stage(5, 6), 149.8, "autotrophs of stage 5"},
      {p.stage(5, 7), 0.491, "oxygen of stage 5"},
  };
  for (const auto& c : published) EXPECT_NEAR(c.value, c.expected, 2e-3 * c.expected) << c.what;
  EXPECT_EQ(p.output(0, 3), 10.0);
  EXPECT_EQ(p.output(0, 5), 3.5);
}

// What the tank and the settler index is checked at the start call: status 3, and
// nothing is integrated.
TEST(BenchmarkPlant, StartCallRefusesWhatTheUnitsCannotIndex) {
  const struct {
    int unit, element;
    double value;
  } cases[] = {
      {kSettler, 4, 11.0},            // feed layer below the bottom
      {kSettler, 3, 101.0},           // more layers than the settler holds
      {kSettler, 1, 0.0},             // no area to divide by
      {kTank, 8 + 3 * kStages, 6.0},  // an aeration control stage beyond the tank
      {kTank, 8 + 4 * kStages, 0.0},  // a recycle from no stage
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element);
    Plant p;
    const int32_t start = p.ec.processes[11 * (c.unit - 1) + 6];
    p.ec.parameters[start + c.element - 2] = c.value;
    const std::vector<double> before = p.ec.states;
    p.ec.tEnd = 1.0;
    p.ec.call();
    EXPECT_EQ(p.ec.status(), 3);
    EXPECT_EQ(p.ec.states, before);
  }
}

// Stage 5 on the timed aeration law: KLa 3.5 per hour for the first quarter of every half
// hour, 0 for the rest (METH 7, ON 0.25 h, cycle 0.5 h), or on a fixed KLa that the
// caller switches between its calls of a quarter hour, as a coupled program would.
void aerate_stage5(Plant& p, bool timed, double kla) {
  const auto P2 = [&](int element) -> double& {
    return p.ec.operations[static_cast<size_t>(p.ec.processes[7] - 1 + element - 1)];
  };
  constexpr int kMeth = 7 + 4, kK = 12 + 4, kMax = 22 + 4, kMin = 27 + 4, kOn = 32 + 4,
                kCycle = 37 + 4;
  P2(kMeth) = timed ? 7 : 1;
  P2(kK) = kla;
  P2(kMax) = timed ? 3.5 : 20.0;
  P2(kMin) = 0.0;
  P2(kOn) = timed ? 0.25 : 0.0;
  P2(kCycle) = timed ? 0.5 : 0.0;
}

// The timed law switches at 0.25, 0.5, 0.75 h ...: every switch is a stop of the time
// loop, and each segment between two holds one KLa to both its ends. The run is then the
// same as the one whose caller switches a fixed KLa at its calls' ends: stage 5's oxygen
// agrees at every call's end. The stiff methods once failed on the timed law ("HMIN too
// small") at 0.75 h (DVODE) and 1.25 h (VODPK Krylov), and at looser tolerances ended
// 56 % and 12 % away, the switch being taken at a call's first evaluation on the
// cycle's other side.
TEST(BenchmarkPlant, TheTimedAerationLawSwitchesAtStopsOfTheTimeLoop) {
  for (const int32_t method : {9, 13}) {
    Plant timed, coupled;
    for (Plant* p : {&timed, &coupled}) {
      p->ec.method() = method;
      p->ec.rc(1) = p->ec.rc(2) = 1e-7;
    }
    aerate_stage5(timed, true, 0.0);
    for (int k = 0; k < 8; ++k) {
      const double kla = k % 2 == 0 ? 3.5 : 0.0;
      aerate_stage5(coupled, false, kla);
      for (Plant* p : {&timed, &coupled}) {
        p->ec.tEnd = p->ec.tStart + 0.25;
        p->ec.call();
        ASSERT_TRUE(p->ec.status() == 2 || p->ec.status() == -2)
            << "method " << method << (p == &timed ? " timed" : " coupled") << ", call " << k + 1
            << ": status " << p->ec.status();
      }
      EXPECT_NEAR(timed.stage(5, 7), coupled.stage(5, 7), 1e-4 * coupled.stage(5, 7) + 1e-6)
          << "method " << method << " at " << timed.ec.tStart << " h";
    }
  }
}

}  // namespace
}  // namespace benchmark_plant
