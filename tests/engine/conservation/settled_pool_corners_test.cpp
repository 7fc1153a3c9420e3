// A unit that maps its feed onto an ASM model's contents settles on its ammonia and its
// phosphate what the feed gives of its organic N and P beyond what those contents hold,
// and a pool that a shortfall would take below 0 is held at 0. A feed whose particulate
// BOD rises past what its organic phosphorus and its phosphate give the model's substrate
// empties the phosphate the unit is fed mid-call, at a time no schedule knows: a step over
// that corner integrates its stages as if the pool had emptied at one of them. Each unit
// of the table, in its small works of the conservation table, is fed such a ramp inside
// one quarter-hour call; each quarter-hour line of its states on SDIRK4 and SODEX at 1e-6
// lies within 10 of the run's tolerances of a tight run (RADAU5 at 1e-10), each column
// scaled by the largest the tight run takes in it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/evaluation_records.h"
#include "common/settled_pools.h"
#include "conservation_table.h"
#include "driver/driver_state.h"
#include "tight_run_lines.h"

namespace conservation_table {
namespace {

// A unit's feed (the first of its works) with its particulate BOD at `before` g/m3 until
// `from` h after the works' start, going to `after` over the quarter-hour call from there
// and held, its phosphate `phosphate` g/m3 and no particulate organic phosphorus beyond
// its biomass's. `corner` is the corner the ramp takes the unit across, by its place in
// the unit's notes (common/settled_pools.h): of its pools (the first inlet's ammonia, then
// its phosphate) or, with `share`, of its biomass shares (the first inlet's nitrogen
// starting to hold the biomass back, then holding none of it).
struct Ramp {
  int32_t code;
  std::vector<Row> (*rows)();
  double before, after, phosphate, from = 1.0;
  bool share = false;
  int corner = 1;
};

template <int Most>
double noted_measure(const velda::engine::NotedCorners<Most>& noted, int corner) {
  return noted.count > corner ? noted.margin[corner] : NAN;
}

Works works_of(const Ramp& r) {
  for (const Row& row : r.rows())
    if (row.code == r.code && row.build) return row.build();
  ADD_FAILURE() << "no works for code " << r.code;
  return {};
}

int32_t unit_of(const EngineCase& w, int32_t code) {
  for (int32_t k = 1; k <= w.nProcesses(); ++k)
    if (w.processes[11 * (k - 1) + 10] == code) return k;
  return 0;
}

// The ramped unit run in quarter-hour calls for 2 h on the method and tolerance: the
// states at each call's end, and the measure of the ramp's corner at the last evaluation
// of the call that ends at `from` and of the last call.
struct RampedRun {
  std::vector<std::vector<double>> lines;
  double cornerBefore = 0.0, cornerAtEnd = 0.0;
};

bool ramped_run(const Ramp& r, int method, double tol, RampedRun& run) {
  Works works = works_of(r);
  EngineCase& w = works.w;
  const int32_t unit = unit_of(w, r.code);
  if (unit == 0) return false;
  w.method() = method;
  w.rc(1) = w.rc(2) = tol;
  const std::vector<double> feed(w.influent.begin(), w.influent.begin() + 93);
  const double t0 = w.tStart;
  const auto bodAt = [&](double t) {
    const double s = std::clamp((t - t0 - r.from) / 0.25, 0.0, 1.0);
    return r.before + (r.after - r.before) * s;
  };
  for (int k = 0; k < 8; ++k) {
    w.tStart = t0 + 0.25 * k;
    w.tEnd = w.tStart + 0.25;
    for (int end = 0; end < 2; ++end) {
      double* record = w.influent.data() + 93 * end;
      std::copy(feed.begin(), feed.end(), record);
      record[VELDA_SR_PART_BOD - 1] = bodAt(end ? w.tEnd : w.tStart);
      record[VELDA_SR_SOL_PO4 - 1] = r.phosphate;
      record[VELDA_SR_XPO4 - 1] = record[VELDA_SR_XNDPO4 - 1] = 0.0;
    }
    w.call();
    if (w.status() != -2 && w.status() != 2) return false;
    run.lines.emplace_back(w.states.begin(), w.states.end());
    velda::engine::DriverState* current = velda::engine::current_run();
    if (!current) return false;
    const velda::engine::SettledPools& p = current->records.of(unit).pools;
    const double measure =
        r.share ? noted_measure(p.shares, r.corner) : noted_measure(p.pools, r.corner);
    if (w.tEnd <= t0 + r.from + 1e-9) run.cornerBefore = measure;
    run.cornerAtEnd = measure;
  }
  return true;
}

// The ramp's unit, on SDIRK4 and SODEX at 1e-6, lies within 10 of the run's tolerances
// of a tight run at every line, and the tight run is clear of the ramp's corner before it
// and past it after.
void follows_a_tight_run(const Ramp& r) {
  constexpr double kTol = 1e-6;
  SCOPED_TRACE(testing::Message() << "code " << r.code << ", ramp to " << r.after);
  RampedRun tight;
  ASSERT_TRUE(ramped_run(r, 21, 1e-10, tight));
  ASSERT_EQ(tight.lines.size(), 8u);
  EXPECT_GT(tight.cornerBefore, 0.0);
  EXPECT_LT(tight.cornerAtEnd, 0.0);
  for (const int method : {27, 32}) {
    SCOPED_TRACE(testing::Message() << "method " << method);
    RampedRun run;
    ASSERT_TRUE(ramped_run(r, method, kTol, run));
    ASSERT_EQ(run.lines.size(), tight.lines.size());
    const tight_run::Off o = tight_run::off_tight(run.lines, tight.lines, kTol);
    EXPECT_LE(o.worst, 10.0) << "column " << o.column << " at " << 0.25 * (o.line + 1)
                             << " h: " << run.lines[o.line][o.column] << " against "
                             << tight.lines[o.line][o.column];
  }
}

// The ASM2d sequencing tank filling, the ASM2d shaft, the ASM2 trickling filter and the
// halogen lane, each fed a ramp whose substrate comes to ask more phosphorus of its inlet
// than the feed's phosphate gives within the call from 1 h. Steps over the corner where the
// pool empties had left the tank 20 of SODEX's tolerances off the tight run and 5 of
// SDIRK4's, the shaft 72 of SODEX's, the filter 22 of SODEX's, and the halogen lane 121
// of SDIRK4's and 23 of SODEX's; located, none is more than 4 off.
TEST(SettledPoolCorners, AUnitWhoseFeedEmptiesThePhosphateItIsFedFollowsATightRun) {
  const Ramp ramps[] = {
      {1707, batch_rows, 200.0, 3000.0, 3.0},
      {2724, shaft_rows, 200.0, 1200.0, 4.0},
      {320, film_rows, 100.0, 1000.0, 3.0},
      {540, halogen_rows, 200.0, 1200.0, 4.0},
  };
  for (const Ramp& r : ramps) follows_a_tight_run(r);
}

// The industrial lane takes its feed's biomass only as far as the nitrogen its ammonia
// and the feed give beyond the model's contents hold it (its biomass holds more than the
// substrate in its place). Its feed's particulate BOD rising with no more organic
// nitrogen asks more of the ammonia for the substrate, until the inlet starts to hold the
// biomass back (BOD 269 g/m3) and then holds all of it back (278): the pool rests on its
// own corner between, and the inlet's heterotrophs turn two corners that the pool's does
// not mark. A ramp past the first within the call from 1 h had SODEX 22.9 of its
// tolerances off a tight run, one past both SDIRK4 14.7 and SODEX 62.0; located, none is
// a hundredth off.
TEST(SettledPoolCorners, ALaneThatHoldsBackItsFeedsBiomassFollowsATightRun) {
  const Ramp ramps[] = {
      {541, industrial_rows, 200.0, 272.0, 4.0, 1.0, true, 0},
      {541, industrial_rows, 200.0, 285.0, 4.0, 1.0, true, 1},
  };
  for (const Ramp& r : ramps) follows_a_tight_run(r);
}

}  // namespace
}  // namespace conservation_table
