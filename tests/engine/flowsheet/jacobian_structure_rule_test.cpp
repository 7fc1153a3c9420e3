// The structure of works holding rule-based control units and a fuzzy-logic
// controller: the units and streams they measure reach what they manipulate,
// the units they set are kept whole (what the controllers move at a stop cannot
// outdate an inner structure), a target that names nothing in the works leaves
// the Jacobian full, and a call whose targets changed has its groups formed
// afresh.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "benchmark_plant.h"
#include "driver/driver_state.h"
#include "engine_fixture.h"
#include "flowsheet/jacobian_structure.h"
#include "grouped_jacobian_check.h"
#include "linalg/column_groups.h"
#include "run_block.h"

namespace {

using velda::engine::ColumnGroups;
using namespace grouped_check;

constexpr int32_t kBalanceTank = 3, kRuleUnit = 4, kFuzzy = 5;
constexpr int32_t kHeldEffluent = 7;  // the balancing tank's outlet
constexpr double kWide = 1e9;

// What the rule unit manipulates: the upper limit of stage 3's KLa in the
// aeration tank (quantity 3; at 9 or 9.5 per hour it holds the stage's fixed 10
// below it), or the influent's flow.
enum class Manipulated { Kla, InfluentFlow };

// The rule unit's 145 operations: its one input the balancing tank's volume
// (unit 3, quantity 1), its output `target`; row 1 takes volumes up to
// `boundary` and gives `low`, row 2 every larger one and gives `high`.
std::vector<double> rule_operations(Manipulated m, double boundary) {
  std::vector<double> U(145, 0.0);
  const double input[4] = {2, kBalanceTank, 0, 1};
  const double kla[4] = {2, benchmark_plant::kTank, 3, 3},
               flow[4] = {1, benchmark_plant::kInfluent, 0, 1};
  for (int k = 0; k < 4; ++k) U[k] = input[k], U[20 + k] = m == Manipulated::Kla ? kla[k] : flow[k];
  const bool onKla = m == Manipulated::Kla;
  const double low = onKla ? 9.0 : benchmark_plant::kInflow,
               high = onKla ? 9.5 : benchmark_plant::kInflow + 1.0;
  const double rows[2][3] = {{-kWide, boundary, low}, {-kWide, kWide, high}};
  for (int r = 0; r < 2; ++r) {
    const int b = 24 + 11 * r;
    U[b] = rows[r][0], U[b + 1] = rows[r][1], U[b + 10] = rows[r][2];
  }
  return U;
}

// The fuzzy controller's operations: every 0.2 h its one rule (its input, stage
// 5's oxygen of the tank, inside its first set) moves the tank's nitrate
// recycle from stage 1 to stage 3 (the recycle's destination, a parameter of
// the tank, by 2 within 1 to 3).
std::vector<double> fuzzy_operations() {
  std::vector<double> U = {0.2, 1, 1, 1, 0, 0};
  const std::vector<double> input = {
      0, 0, benchmark_plant::kTank, 5, 5, 2, -kWide, kWide, 0, 0, 0, 0, 0, 0, 0, 0};
  const std::vector<double> output = {1, 3, benchmark_plant::kTank, 1, 10, 2, 2, 0, 0, 0, 0};
  U.insert(U.end(), input.begin(), input.end());
  U.insert(U.end(), output.begin(), output.end());
  U.insert(U.end(), {1, 1, 1});
  return U;
}

// The benchmark plant with its effluent held in a balancing tank pumped at a
// fixed rate (its volume rises), a rule unit of the given code and a fuzzy
// controller, computed ahead of the plant.
struct Works {
  benchmark_plant::Plant plant;
  EngineCase& e = plant.ec;
  int32_t volumeState = 0;  // 0-based

  Works(int32_t ruleCode, Manipulated m) {
    e.add_streams(1);
    std::vector<double> y(26, 0.0);
    y[0] = 600.0;
    e.add_unit(21, {benchmark_plant::kEffluent}, {kHeldEffluent}, {1.0, 1e6, 1.0}, {700.0}, y,
               {0.0});
    e.add_unit(ruleCode, {}, {}, {}, rule_operations(m, kWide), {}, {0.0, 0.0, 0.1});
    e.add_unit(6501, {}, {}, {}, fuzzy_operations(), {}, {0.0, 0.0});
    e.order = {kRuleUnit, kFuzzy, benchmark_plant::kTank, benchmark_plant::kSettler, kBalanceTank};
    volumeState = e.processes[11 * (kBalanceTank - 1) + 8] - 1;
  }
  double* operations(int32_t unit) {
    return e.operations.data() + e.processes[11 * (unit - 1) + 7] - 1;
  }
  double& recycle_destination() {
    return e.parameters[e.processes[6] - 1 + 28];  // TO of the tank's one recycle
  }
};

// The largest entry of the balancing tank's volume column outside its own rows.
double volume_reach(const JacobianPair& p, int32_t volumeState) {
  double most = 0.0;
  for (int32_t i = 0; i < volumeState; ++i)
    most = std::max(most, std::fabs(p.full[size_t(volumeState) * p.n + i]));
  return most;
}

// Half an hour of each works, the rule unit's boundary then put at the
// balancing tank's volume, so that a column moving the volume tips the unit
// from row 1 to row 2. The continuous unit (1052) then jumps what it
// manipulates in that column: the tank's rows, or through the influent every
// unit's, follow the balancing tank downstream of them. The sampled unit (1051)
// computes nothing in an evaluation: the column reaches no other unit. The
// fuzzy controller has moved the recycle at its stops: the structure formed
// before them (the tank whole, as a unit the controller sets) holds after them
// as well as the one of the moved recycle.
TEST(RuleUnitStructure, TheGroupedJacobianWithRuleUnitsAndAFuzzyControllerIsTheFullOne) {
  struct Case {
    int32_t code;
    Manipulated m;
  };
  for (const Case c : {Case{1052, Manipulated::Kla}, Case{1052, Manipulated::InfluentFlow},
                       Case{1051, Manipulated::Kla}, Case{1051, Manipulated::InfluentFlow}}) {
    SCOPED_TRACE(testing::Message()
                 << "code " << c.code << (c.m == Manipulated::Kla ? ", KLa" : ", flow"));
    Works w(c.code, c.m);
    EngineCase& e = w.e;
    ASSERT_EQ(w.recycle_destination(), 1.0);
    const std::vector<double> before = e.parameters;
    e.tEnd = e.tStart + 0.5;
    e.call();
    ASSERT_EQ(e.status(), -2);
    ASSERT_EQ(w.recycle_destination(), 3.0);  // the fuzzy controller has acted

    const double volume = e.states[w.volumeState];
    const std::vector<double> U = rule_operations(c.m, volume);
    std::copy(U.begin(), U.end(), w.operations(kRuleUnit));
    JacobianPair p(run_block(e), e.tStart, e.states);
    const ColumnGroups now = velda::engine::flowsheet_column_structure(p.fb);
    expect_structure_holds(p, now);
    EXPECT_TRUE(now.saves());
    velda::engine::FlowsheetBlock atStart = p.fb;
    atStart.parameters = const_cast<double*>(before.data());
    expect_structure_holds(p, velda::engine::flowsheet_column_structure(atStart));

    if (c.code == 1052) {
      EXPECT_GT(volume_reach(p, w.volumeState), 1.0);
    } else {
      EXPECT_EQ(volume_reach(p, w.volumeState), 0.0);
    }
  }
}

// A target the controllers' start checks refuse names nothing the structure can
// trust: the Jacobian is left full. A unit whose targets are all unused couples
// to nothing, and the tank it no longer sets has its stages as blocks again.
TEST(RuleUnitStructure, TargetsOutsideTheWorksOrOfNoUsableKindLeaveTheJacobianFull) {
  struct Case {
    std::string what;
    int32_t unit;
    std::vector<std::pair<int, double>> changes;  // (0-based operation of the unit, value)
  };
  const std::vector<Case> refused = {
      {"measured kind 5", kRuleUnit, {{0, 5}}},
      {"measured unit 0", kRuleUnit, {{1, 0}}},
      {"measured unit beyond the table", kRuleUnit, {{1, 6}}},
      {"measured stream beyond the table", kRuleUnit, {{4, 1}, {5, 8}}},
      {"manipulated time", kRuleUnit, {{20, 3}}},
      {"manipulated quantity the tank lacks", kRuleUnit, {{23, 99}}},
      {"manipulated stage beyond the tank's", kRuleUnit, {{22, 6}}},
      {"manipulated stream quantity other than flow or temperature", kRuleUnit, {{20, 1}, {23, 3}}},
      {"operations too short for the rows", kRuleUnit, {}},
      {"fuzzy input of kind 7", kFuzzy, {{6 + 5, 7}}},
      {"fuzzy input beyond the table", kFuzzy, {{6 + 2, 6}}},
      {"fuzzy output of kind 4", kFuzzy, {{22 + 5, 4}}},
      {"fuzzy output beyond the table", kFuzzy, {{22 + 2, 9}}},
      {"fuzzy inputs beyond their bound", kFuzzy, {{1, 21}}},
      {"fuzzy rules beyond its operations", kFuzzy, {{3, 2}}},
  };
  Works w(1052, Manipulated::Kla);
  EngineCase& e = w.e;
  e.tEnd = e.tStart + 0.1;
  e.call();
  ASSERT_EQ(e.status(), -2);
  ASSERT_GT(velda::engine::flowsheet_column_structure(run_block(e)).n, 0);
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    const std::vector<int32_t> table = e.processes;
    const std::vector<double> saved = e.operations;
    for (const auto& [at, value] : c.changes) w.operations(c.unit)[at] = value;
    // No changes: the rule unit's operations start where only 100 of its 145
    // are left.
    if (c.changes.empty())
      e.processes[11 * (c.unit - 1) + 7] = static_cast<int32_t>(e.operations.size()) - 99;
    EXPECT_EQ(velda::engine::flowsheet_column_structure(run_block(e)).n, 0);
    e.operations = saved;
    e.processes = table;
  }
  // Nothing named: the rule unit's and the fuzzy controller's targets all
  // unused.
  const size_t whole = velda::engine::flowsheet_column_structure(run_block(e)).blockStart.size();
  for (int k : {0, 20}) w.operations(kRuleUnit)[k] = 0;
  for (int k : {6 + 5, 22 + 5}) w.operations(kFuzzy)[k] = 0;
  const ColumnGroups unused = velda::engine::flowsheet_column_structure(run_block(e));
  EXPECT_EQ(unused.blockStart.size(), whole + benchmark_plant::kStages + 1);
}

// A later call whose rule unit no longer sets the tank has its groups formed
// afresh, though the process table and the parameters are the same: the targets
// lie in the operations.
TEST(RuleUnitStructure, ACallWithOtherTargetsHasItsGroupsFormedAfresh) {
  Works w(1052, Manipulated::Kla);
  EngineCase& e = w.e;
  w.operations(kFuzzy)[22 + 5] = 0;  // the fuzzy controller sets nothing
  e.tEnd = e.tStart + 0.1;
  e.call();
  ASSERT_EQ(e.status(), -2);
  const std::vector<double> parameters = e.parameters;
  const size_t whole = velda::engine::current_run()->jacobianGroups.blockStart.size();
  ASSERT_GT(whole, size_t{0});
  w.operations(kRuleUnit)[20] = 0;
  e.tStart = e.tEnd;
  e.tEnd = e.tStart + 0.1;
  e.call();
  ASSERT_EQ(e.status(), -2);
  ASSERT_EQ(e.parameters, parameters);
  const ColumnGroups& after = velda::engine::current_run()->jacobianGroups;
  EXPECT_EQ(after.blockStart.size(), whole + benchmark_plant::kStages + 1);
  EXPECT_EQ(after.rowBlocks, velda::engine::flowsheet_column_groups(run_block(e)).rowBlocks);
}

}  // namespace
