// The grouped difference Jacobian of works holding a lane or ditch on the engine's own
// kinetics: the small lane works' three-stage lane (oxygen control, a recycle) moved onto
// the benchmark plant's effluent, its return sludge the plant's waste sludge, or behind a
// partner settler on the effluent that feeds it its overflow and its sludge, which a
// diverting lane switches to its waste line (the settler reads that flow back). The
// grouped Jacobian is the full one to rounding, no entry of the full one lies outside the
// structure, and the lane's rows really follow the units upstream of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "benchmark_plant.h"
#include "engine_fixture.h"
#include "grouped_jacobian_check.h"
#include "own_lane_works.h"

namespace {

using namespace grouped_check;

struct OwnLaneCase {
  const char* name;
  int32_t code;
  int wastageMethod;
  bool secondFeed;  // two feeds: the second the plant's tank waste (no flow), else none
  bool behindSettler;
  int32_t method = 0;  // 0: the plant's
};

// A partner settler of three stages on the plant's effluent.
void add_partner_settler(EngineCase& e, int32_t overflow, int32_t sludge) {
  const std::vector<double> P = {3,    100.0, 300.0, 7.2, 1.3, 0.0, 0.6, 0.75, 0.75,
                                 0.75, 1.05,  0,     0,   0,   0,   0,   0,    0};
  std::vector<double> U(25, 0.0);
  U[0] = 5.0, U[1] = 3.0, U[2] = 500.0;
  e.add_unit(4101, {benchmark_plant::kEffluent}, {overflow, sludge}, P, U,
             std::vector<double>(3 * 76 + 1, 0.0), {});
}

// The lane's slices as the lane works hold them (its only unit), on the plant. Under
// diversion the MLSS set point is a third of the lane's solids, so that the controller's
// run time covers the half hour and the return sludge is switched to the waste line.
int32_t lane_on_the_plant(EngineCase& e, const OwnLaneCase& c) {
  own_lane_works::LaneWorks w(c.code, c.wastageMethod);
  const auto from = [](const std::vector<double>& v, int32_t start) {
    return start > 0 ? std::vector<double>(v.begin() + (start - 1), v.end())
                     : std::vector<double>{};
  };
  std::vector<double> U = from(w.ec.operations, w.op);
  if (c.wastageMethod == 4) U[0] = 1000.0;
  e.rc(9) = 15.0;  // the ambient temperature
  int32_t feed = benchmark_plant::kEffluent, returned = benchmark_plant::kWaste;
  if (c.behindSettler) {
    feed = static_cast<int32_t>(e.streams.size() / 93) + 1, returned = feed + 1;
    e.add_streams(2);
    add_partner_settler(e, feed, returned);
  }
  const int32_t mixedLiquor = static_cast<int32_t>(e.streams.size() / 93) + 1;
  e.add_streams(2);
  std::vector<int32_t> inlets = {feed, returned};
  if (w.twoFeed())
    inlets.insert(inlets.begin() + 1, c.secondFeed ? benchmark_plant::kTankWaste : 0);
  return e.add_unit(c.code, inlets, {mixedLiquor, mixedLiquor + 1}, from(w.ec.parameters, w.par), U,
                    from(w.ec.states, w.st), from(w.ec.outputs, w.out));
}

TEST(FlowsheetStructure, TheGroupedJacobianWithAnOwnModelLaneIsTheFullOne) {
  const OwnLaneCase cases[] = {
      {"generation 1 lane", 501, 1, false, false},
      // With the growth's anoxic switch the ditch stops on the plant's method within the
      // half hour (grouped or not); RADAU5 runs it.
      {"generation 1 ditch", 601, 1, false, false, 21},
      {"generation 2 lane", 502, 2, false, false},
      {"generation 3 lane", 503, 2, false, false},
      {"generation 3 lane with phosphate precipitation", 561, 1, false, false},
      {"generation 4 lane", 504, 2, false, false},
      {"generation 5 lane", 505, 1, false, false},
      {"generation 3 ditch", 603, 1, false, false},
      {"generation 4 ditch", 604, 1, false, false},
      {"generation 3 lane with two feeds", 4503, 2, true, false},
      {"generation 5 lane with one of two feeds", 4505, 1, false, false},
      {"generation 2 lane, diverting", 502, 4, false, true},
      {"generation 3 lane, diverting", 503, 4, false, true},
      {"generation 1 lane with two feeds, diverting", 4501, 4, true, true},
  };
  for (const OwnLaneCase& c : cases) {
    SCOPED_TRACE(c.name);
    benchmark_plant::Plant p;
    EngineCase& e = p.ec;
    const int32_t lane = lane_on_the_plant(e, c);
    if (c.method) e.method() = c.method;
    const int32_t first = e.processes[11 * (lane - 1) + 8] - 1;
    ColumnGroups g;
    std::optional<JacobianPair> J = checked_jacobians_after_half_an_hour(e, g);
    ASSERT_EQ(g.n, static_cast<int32_t>(e.states.size()));
    EXPECT_TRUE(g.saves());
    if (c.wastageMethod == 4) {
      // The case diverts: the return record the lane reads is the one it cleared.
      const int32_t returned =
          e.processes[11 * (lane - 1) + (c.code > 4500 ? 2 : 1)];  // its last inlet
      EXPECT_EQ(e.stream_value(returned, 1), 0.0);
    }
    ASSERT_TRUE(J);
    EXPECT_GT(downstream_follows_upstream(*J, first), 0.0);
  }
}

}  // namespace
