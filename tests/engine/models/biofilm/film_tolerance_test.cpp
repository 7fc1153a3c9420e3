// A film's states are held finer than the run's tolerances: its solids are volume
// fractions of the film and its slowest organisms a small share of them, below a loose
// run's absolute tolerance (1e-2), so that the methods' error estimates would not see
// them drift. On the new run's tolerances (1e-3 relative, 1e-2 absolute) the matrix-free
// Krylov method (13), whose Newton corrections the film's drift escaped, follows a tight
// RADAU5 run over a day within a tenth of its tolerances, at every layer count.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "driver/driver_state.h"
#include "driver/state_tolerances.h"
#include "engine_fixture.h"
#include "film_reactor.h"

namespace {

using namespace film_reactor;

// The outlet's record after `hours` on `method` at the tolerances given.
std::vector<double> outlet_after(int code, int NL, int method, double rtol, double atol,
                                 double hours) {
  Reactor r(code, NL, 0.8);
  r.w.method() = method;
  r.w.rc(1) = rtol;
  r.w.rc(2) = atol;
  EXPECT_TRUE(r.run(hours)) << code << " NL " << NL << " on method " << method;
  return {r.w.streams.begin() + 93, r.w.streams.begin() + 2 * 93};
}

struct FilmCase {
  int code, NL;
};

TEST(FilmTolerances, TheKrylovMethodFollowsATightRunAtTheNewRunsTolerances) {
  // ASM1 films of the second generation, aerated filters up and down, a trickling filter
  // and a fluidised bed: before their states were held finer, method 13 ended the day
  // 0.14 % to 0.35 % off the tight run (nitrate, heterotrophs) and more on the bed, where
  // now every element is within 0.05 %.
  for (const FilmCase c :
       {FilmCase{2812, 3}, FilmCase{2912, 3}, FilmCase{305, 6}, FilmCase{3012, 3}}) {
    const std::vector<double> tight = outlet_after(c.code, c.NL, 21, 1e-9, 1e-9, 24.0);
    const std::vector<double> loose = outlet_after(c.code, c.NL, 13, 1e-3, 1e-2, 24.0);
    for (int e = 4; e <= 40; ++e) {
      const double a = tight[e - 1], b = loose[e - 1];
      EXPECT_NEAR(b, a, 1e-3 * std::max(std::fabs(a), std::fabs(b)) + 1e-3)
          << c.code << " NL " << c.NL << " element " << e;
    }
  }
}

TEST(FilmTolerances, EveryLayerCountRunsOnTheKrylovMethod) {
  // The fewest and the most layers the start check accepts.
  for (const FilmCase c : {FilmCase{2812, 2}, FilmCase{2812, 20}, FilmCase{305, 2},
                           FilmCase{305, 20}, FilmCase{304, 20}}) {
    Reactor r(c.code, c.NL, 0.8);
    r.w.method() = 13;
    r.w.rc(1) = 1e-3;
    r.w.rc(2) = 1e-2;
    EXPECT_TRUE(r.run(12.0)) << c.code << " NL " << c.NL;
  }
}

// The steps (accepted and thrown away) a run of `hours` in calls of a quarter hour takes on
// `method` at the new run's tolerances, and its outlet at the end.
struct Stepped {
  int64_t steps = 0;
  std::vector<double> outlet;
};
Stepped stepped(int code, int NL, int method, double rtol, double atol, double hours) {
  Reactor r(code, NL, 0.8);
  r.w.method() = method;
  r.w.rc(1) = rtol;
  r.w.rc(2) = atol;
  r.w.status() = -1;
  for (double t = 0.0; t < hours - 1e-9; t += 0.25) {
    r.w.tStart = t;
    r.w.tEnd = t + 0.25;
    r.w.call();
    EXPECT_EQ(std::abs(r.w.status()), 2) << code << " NL " << NL << " at " << t << " h";
    if (std::abs(r.w.status()) != 2) break;
  }
  const velda::engine::StepCounts counts = velda::engine::run_step_counts();
  return {counts.accepted + counts.rejected,
          {r.w.streams.begin() + 93, r.w.streams.begin() + 2 * 93}};
}

TEST(FilmTolerances, TheKrylovMethodStepsADeepFilmAsTheDirectSolvesDo) {
  // Twenty layers of an own-kinetics trickling filter and aerated filter: the film's
  // diffusion between thin layers is far faster than anything the run follows. Its plain
  // Krylov solves failed at every step beyond that rate, and 12 h took 74,000 steps and
  // 2.4 million evaluations on the trickling filter, where DVODE's direct solves take 305
  // steps; on the iteration matrix as its preconditioner it takes 213, and its outlet stays
  // on the tight run's.
  for (const int code : {302, 2901}) {
    const Stepped direct = stepped(code, 20, 9, 1e-3, 1e-2, 6.0);
    const Stepped krylov = stepped(code, 20, 13, 1e-3, 1e-2, 6.0);
    EXPECT_LT(krylov.steps, 3 * direct.steps)
        << code << ": " << krylov.steps << " against DVODE's " << direct.steps;
    const Stepped tight = stepped(code, 20, 21, 1e-8, 1e-8, 6.0);
    for (int e = 4; e <= 40; ++e) {
      const double a = tight.outlet[e - 1], b = krylov.outlet[e - 1];
      EXPECT_NEAR(b, a, 1e-3 * std::max(std::fabs(a), std::fabs(b)) + 1e-3)
          << code << " element " << e;
    }
  }
}

TEST(FilmTolerances, AFilmsFineStatesEndWhereTheNextUnitsBegin) {
  // A film unit, then a unit of a code that holds nothing finer: the film's states take
  // a tenth of the run's tolerances, the next unit's the run's own.
  Reactor r(2812, 3, 0.8);
  const int film = static_cast<int>(r.w.states.size());
  r.w.add_streams(1);
  r.w.add_unit(0, {2}, {3}, {}, {}, std::vector<double>(5, 1.0), {});
  velda::engine::FlowsheetBlock fb;
  fb.nProcesses = r.w.nProcesses();
  fb.nStates = static_cast<int32_t>(r.w.states.size());
  fb.processTable = r.w.processes.data();
  velda::engine::StateTolerances t;
  t.read(fb);
  ASSERT_TRUE(t.fill(1e-3, 1e-2));
  for (int i = 0; i < fb.nStates; ++i) {
    const bool fine = i < film;
    EXPECT_DOUBLE_EQ(t.rtol()[i], fine ? 1e-4 : 1e-3) << "state " << i + 1;
    EXPECT_DOUBLE_EQ(t.atol()[i], fine ? 1e-3 : 1e-2) << "state " << i + 1;
  }
}

}  // namespace
