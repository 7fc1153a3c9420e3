// The column groups of the works' difference Jacobian: which units' states
// reach which units' derivatives through the streams, the greedy grouping, and
// the grouped Jacobian against the one formed column by column on the benchmark
// plant.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "basic_works.h"
#include "benchmark_plant.h"
#include "common/engine_arrays.h"
#include "driver/driver_state.h"
#include "flowsheet/eqn.h"
#include "flowsheet/jacobian_structure.h"
#include "generation5_works.h"
#include "grouped_jacobian_check.h"
#include "linalg/column_groups.h"
#include "run_block.h"
#include "velda32v5.h"

namespace {

using velda::engine::ColumnGroups;

using namespace grouped_check;

TEST(ColumnGroups, BlocksThatReachDisjointRowsShareEvaluations) {
  // Blocks of 3, 2, 1 and 2 columns: 0 reaches 1 (a chain), 2 and 3 reach only
  // themselves.
  const ColumnGroups g = velda::engine::group_columns({0, 3, 5, 6, 8}, {{1}, {}, {}, {}});
  EXPECT_EQ(g.n, 8);
  expect_disjoint_groups(g);
  // 0 takes the first colour with 2 and 3 beside it; 1 clashes with 0 on rows
  // of 1.
  EXPECT_EQ(g.group_count(), 3 + 2);
  EXPECT_TRUE(g.saves());
  // Every block reaching every other: one column per group.
  const ColumnGroups full = velda::engine::group_columns({0, 2, 5}, {{1}, {0}});
  EXPECT_EQ(full.group_count(), 5);
  EXPECT_FALSE(full.saves());
}

// A process table of units wired by streams, with the parameters they name others
// by, for the structure alone.
struct Table {
  std::vector<int32_t> records;
  std::vector<double> parameters;
  void unit(int32_t in, int32_t out, int32_t firstState, int32_t code = VELDA_MODEL_USER,
            const std::vector<double>& p = {}) {
    const int32_t first = static_cast<int32_t>(parameters.size()) + 1;
    parameters.insert(parameters.end(), p.begin(), p.end());
    records.insert(records.end(), {in, 0, 0, out, 0, 0, first, 1, firstState, 0, code});
  }
  velda::engine::FlowsheetBlock block(int32_t streams, int32_t states) const {
    velda::engine::FlowsheetBlock fb;
    fb.nProcesses = static_cast<int32_t>(records.size() / 11);
    fb.nStreams = streams;
    fb.nStates = states;
    fb.nParameters = static_cast<int32_t>(parameters.size());
    fb.processTable = records.data();
    fb.parameters = const_cast<double*>(parameters.data());
    return fb;
  }
};

TEST(FlowsheetStructure, AUnitReachesEveryUnitDownstreamOfItThroughTheStreams) {
  // 1 -> 2 through stream 1; 3 <-> 4 a recycle (streams 2 and 3) fed by 2
  // through a stateless unit 5 (stream 4 in, stream 2 out); unit 6 alone. Two
  // states each.
  Table t;
  t.unit(0, 1, 1);  // unit 1, block 0
  t.unit(1, 4, 3);  // unit 2, block 1
  t.unit(2, 3, 5);  // unit 3, block 2
  t.unit(3, 2, 7);  // unit 4, block 3
  t.unit(4, 2, 0);  // unit 5: no states
  t.unit(0, 0, 9);  // unit 6, block 4
  const ColumnGroups g = velda::engine::flowsheet_column_structure(t.block(4, 10));
  ASSERT_EQ(g.n, 10);
  const std::vector<std::vector<int32_t>> reach = {{0, 1, 2, 3}, {1, 2, 3}, {2, 3}, {2, 3}, {4}};
  EXPECT_EQ(g.rowBlocks, reach);
  expect_disjoint_groups(g);
  EXPECT_LT(g.group_count(), g.n);
  // A unit of a model not known to keep to its streams (a digester whose rates start
  // from what the evaluation before left in its outputs) leaves the Jacobian full.
  Table other = t;
  other.records[11 * 5 + 10] = 852;
  EXPECT_EQ(velda::engine::flowsheet_column_structure(other.block(4, 10)).n, 0);
}

// Units named by number couple as if they fed the unit that names them: a settler's
// unit whose MLSS it reads (P(12)), a splitter's reference stream (P(1) of 10901), a
// controller's measured unit or stream (P(1..4)) and what it sets (P(5..8)).
TEST(FlowsheetStructure, UnitsNamedByNumberReachAsTheirStreamsDo) {
  std::vector<double> settler(15, 0.0), pid(19, 0.0), splitter = {3.0};
  // 1 -> 2 (stream 1); a settler 3 on stream 2 to stream 5, naming unit 4 for its MLSS;
  // 4 alone (to stream 3); a ratio splitter 5 (no states) on stream 5 to 6, with stream 3
  // (4's outlet) its reference; 6 on stream 6; a PID 7 measuring unit 8 and setting
  // unit 9, both alone. Two states each.
  settler[11] = 4;
  pid[0] = 2, pid[1] = 8, pid[4] = 2, pid[5] = 9;
  Table t;
  t.unit(0, 1, 1);                   // unit 1, block 0
  t.unit(1, 2, 3);                   // unit 2, block 1
  t.unit(2, 5, 5, 712, settler);     // unit 3, block 2
  t.unit(0, 3, 7);                   // unit 4, block 3
  t.unit(5, 6, 0, 10901, splitter);  // unit 5: no states
  t.unit(6, 0, 9);                   // unit 6, block 4
  t.unit(0, 0, 11, 1001, pid);       // unit 7, block 5
  t.unit(0, 0, 13);                  // unit 8, block 6
  t.unit(0, 0, 15);                  // unit 9, block 7
  ColumnGroups g = velda::engine::flowsheet_column_structure(t.block(6, 16));
  ASSERT_EQ(g.n, 16);
  for (auto& r : g.rowBlocks) std::sort(r.begin(), r.end());
  const std::vector<std::vector<int32_t>> reach = {{0, 1, 2, 4}, {1, 2, 4}, {2, 4},    {2, 3, 4},
                                                   {4},          {5, 7},    {5, 6, 7}, {7}};
  EXPECT_EQ(g.rowBlocks, reach);
  expect_disjoint_groups(g);
  // A named unit or stream outside the tables, or a target of a kind the controllers do
  // not have, is no structure that can be trusted: full.
  for (auto [at, value] : {std::pair{11, 10.0}, {15, 7.0}, {17, 10.0}, {16, 5.0}}) {
    Table bad = t;
    bad.parameters[at] = value;
    EXPECT_EQ(velda::engine::flowsheet_column_structure(bad.block(6, 16)).n, 0) << at;
  }
}

// A works so large that the structure's block sets would take more than their budget
// is left full rather than allocated without bound; one below it has its structure.
TEST(FlowsheetStructure, AWorksBeyondTheStructuresBudgetIsLeftFull) {
  for (const auto& [units, known] : {std::pair{500, true}, {12000, false}}) {
    Table t;
    for (int32_t k = 1; k <= units; ++k) t.unit(k - 1, k, k);  // a chain, one state each
    const ColumnGroups g = velda::engine::flowsheet_column_structure(t.block(units, units));
    EXPECT_EQ(g.n, known ? units : 0) << units;
  }
}

// The half-bandwidths that hold every coupling: the farthest rows below and above each
// column that its unit reaches; the whole matrix where the structure is not known.
TEST(FlowsheetStructure, TheBandHoldsEveryCouplingOfTheWorks) {
  // The works above: unit 1 (states 0, 1) reaches down to state 7 (units 2 to 4), unit 4
  // (states 6, 7) up to state 4 (unit 3, its recycle partner).
  Table t;
  t.unit(0, 1, 1);
  t.unit(1, 4, 3);
  t.unit(2, 3, 5);
  t.unit(3, 2, 7);
  t.unit(4, 2, 0);
  t.unit(0, 0, 9);
  const velda::engine::HalfBandwidths band = velda::engine::flowsheet_bandwidths(t.block(4, 10));
  EXPECT_EQ(band.lower, 7);
  EXPECT_EQ(band.upper, 3);
  Table other = t;
  other.records[11 * 5 + 10] = 852;
  const velda::engine::HalfBandwidths full =
      velda::engine::flowsheet_bandwidths(other.block(4, 10));
  EXPECT_EQ(full.lower, 9);
  EXPECT_EQ(full.upper, 9);
  // Blocks that reach only themselves: the largest block less one.
  const velda::engine::HalfBandwidths own =
      velda::engine::column_bandwidths(velda::engine::group_columns({0, 3, 5, 6}, {{}, {}, {}}));
  EXPECT_EQ(own.lower, 2);
  EXPECT_EQ(own.upper, 2);
}

// The benchmark plant: the tank's stages and the settler's layers are blocks of their
// own, so that the grouped Jacobian needs a fraction of the evaluations, and it is the
// full one bit for bit. Every coupling the structure holds is real: with any one of them
// left out, the grouped Jacobian misses entries of the full one.
TEST(FlowsheetStructure, TheGroupedJacobianOfTheBenchmarkPlantIsTheFullOne) {
  benchmark_plant::Plant p;
  std::optional<JacobianPair> J = jacobians_after_half_an_hour(p.ec);
  ASSERT_TRUE(J);
  const ColumnGroups g = velda::engine::flowsheet_column_structure(J->fb);
  ASSERT_EQ(g.n, J->n);
  expect_disjoint_groups(g);
  // The lane temperature, five stages and the wastage integral; ten layers and theirs.
  EXPECT_EQ(g.blockStart.size(), size_t{1 + 7 + 11});
  // Three colours of layers (a layer reaches the layers beside it), the last stage (it
  // reaches the first stage and every layer through the feed's solids), the lane
  // temperature: 25 + 25 + 25 + 14 + 1 evaluations at most, of 323 columns.
  EXPECT_LE(g.group_count(), 90);
  EXPECT_EQ(J->first_difference(J->grouped(g), 0.0, 0.0), std::make_pair(-1, -1));

  // Dropping a coupling leaves the grouped Jacobian short of the full one, save for the
  // couplings this plant does not use: the lane temperature (its kinetics do not depend
  // on temperature, its saturation is fixed; only the feed layer takes the temperature
  // on), the return sludge into stages 2 to 5 (all of it enters stage 1), and the layers
  // 7 and 8 below the feed whose smaller flux towards the layer above is their own, and
  // the last stage into the lane temperature and stages 2 to 4 through what the settler
  // passes on from its feed to the return sludge (the particulate inert organic
  // nitrogen, which the tank writes and does not read).
  std::vector<std::pair<int32_t, int32_t>> unused, expectedUnused;
  for (int32_t b : {1, 2, 3, 4, 5, 7, 8, 9, 10, 12, 13, 14, 15, 16})
    expectedUnused.emplace_back(0, b);
  expectedUnused.insert(
      expectedUnused.end(),
      {{5, 0}, {5, 2}, {5, 3}, {5, 4}, {13, 12}, {14, 13}, {16, 2}, {16, 3}, {16, 4}, {16, 5}});
  int couplings = 0;
  for (int32_t c = 0; c < static_cast<int32_t>(g.rowBlocks.size()); ++c) {
    for (int32_t r : g.rowBlocks[c]) {
      if (r == c) continue;
      ++couplings;
      std::vector<std::vector<int32_t>> dropped = g.rowBlocks;
      std::erase(dropped[c], r);
      const ColumnGroups h = velda::engine::group_columns(g.blockStart, std::move(dropped));
      if (J->first_difference(J->grouped(h), 0.0, 0.0).first == -1) unused.emplace_back(c, r);
    }
  }
  std::sort(expectedUnused.begin(), expectedUnused.end());
  EXPECT_EQ(unused, expectedUnused);
  EXPECT_GE(couplings - static_cast<int>(unused.size()), 30);
}

// The benchmark plant under controlled wastage: the waste flows follow the wastage
// integrals and the measured solids (the tank's own stage 5; the settler's of the tank's
// stage 5, named by number), and with them the through-flow of the stages after the
// wastage stage and every layer's effluent flow. Under diversion the tank writes its return-sludge inlet's flow and is
// one block. The grouped Jacobian is the full one in each.
TEST(FlowsheetStructure, TheGroupedJacobianUnderControlledWastageIsTheFullOne) {
  struct Case {
    int tankMethod;
    int settlerMethod;
  };
  for (const Case c : {Case{2, 0}, Case{0, 2}, Case{2, 2}, Case{4, 2}}) {
    SCOPED_TRACE(testing::Message() << "tank " << c.tankMethod << ", settler " << c.settlerMethod);
    benchmark_plant::Plant p;
    EngineCase& e = p.ec;
    const int32_t tankP = e.processes[6], tankU = e.processes[7];
    const int32_t settlerP = e.processes[11 + 6], settlerU = e.processes[11 + 7];
    // Set points 100 below the stages' solids, gains that put the waste flows mid-range.
    constexpr double kSolids = (1500 + 100 + 2000 + 100) * 0.75, kIntegralTime = 10.0;
    e.parameters[tankP - 1 + 2] = c.tankMethod;
    e.parameters[tankP - 1 + 3] = 3;  // wastage stage: stages 4 and 5 get what it leaves
    e.parameters[tankP - 1 + 4] = 5;  // solids control stage
    const double tankOperations[6] = {20.0 / 200, kIntegralTime, kSolids - 100, 20.0, 24.0, 24.0};
    for (int k = 0; k < 6; ++k) e.operations[tankU - 1 + k] = tankOperations[k];
    e.parameters[settlerP - 1 + 10] = c.settlerMethod;
    e.parameters[settlerP - 1 + 11] = benchmark_plant::kTank;
    e.parameters[settlerP - 1 + 12] = 5;
    e.parameters[settlerP - 1 + 13] = benchmark_plant::kWasteFlow / 200;
    e.parameters[settlerP - 1 + 14] = kIntegralTime;
    e.operations[settlerU - 1 + 4] = kSolids - 100;
    const ColumnGroups g = expect_grouped_jacobian_is_the_full_one(e);
    ASSERT_EQ(g.n, static_cast<int32_t>(e.states.size()));
    EXPECT_TRUE(g.saves());
    EXPECT_EQ(g.blockStart.size(), size_t(1 + (c.tankMethod == 4 ? 1 : 7) + 11));
  }
}

// The benchmark plant with its effluent held in a pumped balancing tank whose volume a
// PI controller keeps by the pump rate, and its waste sludge in a second tank pumped at
// a fixed rate: the controller and its tank reach each other, the second tank only
// itself, so its columns share evaluations with theirs.
TEST(FlowsheetStructure, TheGroupedJacobianOfAWorksWithAControllerIsTheFullOne) {
  benchmark_plant::Plant p;
  EngineCase& e = p.ec;
  e.add_streams(2);  // 7: from the effluent tank, 8: from the sludge tank
  std::vector<double> y(26, 0.0);
  y[0] = 600.0;
  const int32_t effluentTank =
      e.add_unit(21, {benchmark_plant::kEffluent}, {7}, {1.0, 1e6, 1.0}, {700.0}, y, {0.0});
  std::vector<double> pid(19, 0.0);
  const double in[4] = {2, double(effluentTank), 0, 1}, out[4] = {2, double(effluentTank), 0, 1};
  for (int k = 0; k < 4; ++k) pid[k] = in[k], pid[4 + k] = out[k];
  const double rest[11] = {2, 1e6, 0.0, -1.0, 0, 0, -1e9, 1e9, 0, 0, 0};
  for (int k = 0; k < 11; ++k) pid[8 + k] = rest[k];
  const int32_t controller = e.add_unit(1001, {}, {}, pid, {2.0, 0.5, 0.0, 500.0, 0, 0, 0, 0},
                                        {0.0}, {0, -1.0, 0, 0, 0, 0, 0, 0});
  y[0] = 100.0;
  e.add_unit(21, {benchmark_plant::kWaste}, {8}, {1.0, 1e6, 1.0}, {benchmark_plant::kWasteFlow}, y,
             {0.0});
  // The controller sets the pump rate before the tank's outlet is formed.
  e.order = {controller, 1, 2, effluentTank, controller + 1};
  const ColumnGroups g = expect_grouped_jacobian_is_the_full_one(e);
  ASSERT_EQ(g.n, static_cast<int32_t>(e.states.size()));
  EXPECT_TRUE(g.saves());
  EXPECT_LT(g.group_count(), g.n - 26 + 1);  // the sludge tank's columns ride along
}

// The basic works (primary tank, an ASM1, ASM3 or ASM2d lane of three stages under oxygen
// control with a nitrate recycle, the generic layered settler): the lane's stages and the
// settler's layers are blocks of their own, no entry of the full Jacobian lies outside the structure and the grouped
// Jacobian is the full one, with the settler's wastage fixed or under control of the
// lane's last stage; the settler's layers are blocks too.
TEST(FlowsheetStructure, TheGroupedJacobianOfTheBasicWorksIsTheFullOne) {
  using basic_works::Model;
  for (const Model model : {Model::Asm1, Model::Asm3, Model::Asm2d, Model::Asm2dAlk}) {
    for (const int wastage : {1, 2}) {
      SCOPED_TRACE(testing::Message()
                   << "model " << static_cast<int>(model) << ", wastage " << wastage);
      basic_works::Options o;
      o.model = model;
      o.wastageMethod = wastage;
      basic_works::Works w(o);
      const ColumnGroups g = expect_grouped_jacobian_is_the_full_one(w.ec);
      ASSERT_EQ(g.n, static_cast<int32_t>(w.ec.states.size()));
      // The lane: its temperature, three stages, its wastage integral.
      const auto lane = std::find(g.blockStart.begin(), g.blockStart.end(), w.laneStates - 1);
      ASSERT_NE(lane, g.blockStart.end());
      const std::vector<int32_t> expected = {
          w.laneStates - 1, w.laneStates, w.laneStates + w.stride(), w.laneStates + 2 * w.stride(),
          w.laneStates + 3 * w.stride()};
      EXPECT_EQ(std::vector<int32_t>(lane, lane + 5), expected);
      // The primary tank (one block that reaches everything downstream of it, its outflow
      // as well), three colours of the settler's layers of 46 values, the lane's last stage
      // and its lone values; under controlled wastage every layer's flow follows the lane's
      // solids, so that its stages reach every layer. Every lane passes on the precipitates
      // and the dissolved metal, and the ASM1 lane the soluble non-degradable organic
      // nitrogen, which the layers hold: the return sludge's bottom layer reaches the feed
      // layer through them, a fourth colour.
      const int32_t primary = w.laneStates - 1, colours = 4;
      if (wastage == 1)
        EXPECT_LE(g.group_count(), primary + colours * 46 + w.stride() + 2) << "of " << g.n;
      else EXPECT_LE(g.group_count(), g.n * 2 / 3);
    }
  }
}

// Aeration equipment on the benchmark plant: a blower serving stages 3 and 5 of the tank and
// surface aerators serving stage 4, each named in the equipment's operations. Their power
// follows the stages' oxygen supply (the stages' oxygen and the transfer the tank writes
// among its outputs), and their one state its running mean: the stages reach the
// equipment, and nothing reaches the plant from it. The grouped Jacobian is the full one,
// and the equipment's columns share evaluations with the plant's.
TEST(FlowsheetStructure, TheGroupedJacobianWithAerationEquipmentIsTheFullOne) {
  benchmark_plant::Plant p;
  EngineCase& e = p.ec;
  const double tank = benchmark_plant::kTank;
  std::vector<double> blower(450, 0.0);
  blower[0] = 2, blower[1] = 70.0;  // two groups, 70 % efficiency
  for (int g = 0; g < 2; ++g) {
    // Unit, stage, correlation 2, depth 4 m, cover 10 %, spacing 1, alpha 0.8, a0..a4.
    const double group[14] = {
        tank, g == 0 ? 3.0 : 5.0, 2, 4.0, 10.0, 1.0, 0, 0, 0.8, 1.0, 0.5, 1.0, 1.0, 0.0};
    for (int k = 0; k < 14; ++k) blower[2 + 14 * g + k] = group[k];
  }
  e.add_unit(6301, {}, {}, {}, blower, {1.0}, std::vector<double>(6, 0.0));
  std::vector<double> aerators(102, 0.0);
  const double head[9] = {1, 1, 2.0, 1.0, 0.0, 80.0, tank, 4, 0.9};  // method 1, one stage
  for (int k = 0; k < 9; ++k) aerators[k] = head[k];
  const int32_t aerator =
      e.add_unit(6401, {}, {}, {}, aerators, {1.0}, std::vector<double>(3, 0.0));
  ColumnGroups g;
  std::optional<JacobianPair> J = checked_jacobians_after_half_an_hour(e, g);
  ASSERT_EQ(g.n, static_cast<int32_t>(e.states.size()));
  // The equipment reads all that the tank depends on (the transfer among its outputs may
  // follow whatever the tank reads), so fewer of the plant's columns share evaluations
  // than without it, but still well under half of them need one of their own.
  EXPECT_TRUE(g.saves());
  EXPECT_LT(g.group_count(), g.n / 2);
  // The aerators' power really follows the oxygen of the stage they serve (the blower's
  // follows the stages' fixed transfer here).
  ASSERT_TRUE(J);
  const int32_t n = J->n;
  double fromTank = 0.0;
  for (int32_t j = 0; j < n - 2; ++j)
    fromTank = std::max(fromTank, std::fabs(J->full[size_t(j) * n + n - 1]));
  EXPECT_GT(fromTank, 0.0);

  // A later call whose aerators serve no stage any more has its groups formed afresh,
  // though the process table and parameters are the same.
  const auto reaching_aerators = [](const ColumnGroups& h) {
    const int32_t last = static_cast<int32_t>(h.rowBlocks.size()) - 1;
    return std::count_if(h.rowBlocks.begin(), h.rowBlocks.end(),
                         [&](const std::vector<int32_t>& r) {
                           return std::find(r.begin(), r.end(), last) != r.end();
                         });
  };
  EXPECT_GT(reaching_aerators(velda::engine::current_run()->jacobianGroups), 5);
  e.operations[e.processes[11 * (aerator - 1) + 7] - 1 + 1] = 0.0;
  e.tStart = e.tEnd;
  e.tEnd = e.tStart + 0.1;
  e.call();
  ASSERT_EQ(e.status(), -2);
  const ColumnGroups& after = velda::engine::current_run()->jacobianGroups;
  ASSERT_EQ(after.n, n);
  EXPECT_EQ(reaching_aerators(after), 1);
  EXPECT_EQ(after.rowBlocks, velda::engine::flowsheet_column_groups(run_block(e)).rowBlocks);
}

// The effluent through a screen to a stream monitor: both keep to their streams (the
// monitor's states follow its inlet's flow and values), so the monitor's states are reached
// by every block the effluent depends on and reach nothing. Each of the monitor's states is
// a block that reads only itself and its inlet, so its 129 columns take one evaluation
// together; the grouped Jacobian is the full one.
TEST(FlowsheetStructure, TheGroupedJacobianWithAScreenAndAStreamMonitorIsTheFullOne) {
  benchmark_plant::Plant p;
  EngineCase& e = p.ec;
  e.add_streams(1);  // 7: from the screen
  e.add_unit(4901, {benchmark_plant::kEffluent}, {7}, {0.006, 0, 0, 0}, {}, {}, {0.0});
  e.add_unit(5601, {7}, {}, {24.0}, {}, std::vector<double>(VELDA_MONITOR_STATES, 0.0), {});
  ColumnGroups g;
  std::optional<JacobianPair> J = checked_jacobians_after_half_an_hour(e, g);
  ASSERT_EQ(g.n, static_cast<int32_t>(e.states.size()));
  EXPECT_LE(g.group_count(), 91);
  // The monitor's rows really follow the plant.
  ASSERT_TRUE(J);
  const int32_t n = J->n, first = n - VELDA_MONITOR_STATES;
  double fromPlant = 0.0;
  for (int32_t j = 0; j < first; ++j) {
    for (int32_t i = first; i < n; ++i)
      fromPlant = std::max(fromPlant, std::fabs(J->full[size_t(j) * n + i]));
  }
  EXPECT_GT(fromPlant, 0.0);
}

// Units that keep to their streams, on the benchmark plant's effluent: a partner settler
// (4101) whose overflow and sludge feed a variant lane (512, 513) as its feed and return
// sludge; an ASM1 ditch (610) on the effluent; and the generation-5 lane (508) whose mixed
// liquor feeds a partner settler. Each
// reads only its inlets and the outlets it sets, the lanes the run's ambient temperature
// too (no state); under diversion a lane sets its return inlet, the settler's sludge. The
// grouped Jacobian is the full one in each works, and the rows of the units downstream
// really follow the units upstream.
struct StreamsOnlyCase {
  const char* name;
  int32_t lane;
  int wastage;
};

// A variant lane of two stages of 1000 m3, fed at stage 1, waste drawn from stage 2.
void add_lane(EngineCase& e, const StreamsOnlyCase& c, int32_t feed, int32_t ret, int32_t mixed,
              int32_t waste) {
  const bool a = c.lane == 512;
  const int N = 2, stride = a ? 16 : 17;
  std::vector<double> P = {N, 2000.0, double(c.wastage), 2, 1, 0, 8.0, 0.5, 0.5, 1, 0, 1, 0, 1, 2};
  std::vector<double> K = {0.25,  0.069, 0.032, 0.098, 0.026, 0.069, 0.002, 0.069, 0.0033, 0.069,
                           0.125, 0.11,  20.0,  0.2,   0.5,   1.0,   0.4,   0.03,  0.11};
  if (a) K.insert(K.end(), {0.67, 0.24, 0.8, 0.4, 0.086, 0.06, 0.08});
  else K.insert(K.end(), {0.05, 0.1, 0.5, 0.3, 0.67, 0.24, 0.8, 0.4, 0.3, 0.086, 0.06, 0.08});
  P.insert(P.end(), K.begin(), K.end());
  std::vector<double> U = {1.0, 1.0, 0.0, 30.0, 24.0, 24.0, 1, 1};
  U.resize(6 + 8 * N, 0.0);
  std::vector<double> Y = {15.0};
  for (int i = 1; i <= N; ++i)
    for (int k = 1; k <= stride; ++k) Y.push_back(k == stride ? 0.0 : 20.0 * i + k);
  Y.push_back(10.0);
  e.add_unit(c.lane, {feed, ret}, {mixed, waste}, P, U, Y, std::vector<double>(3 * N, 0.0));
}

// A partner settler of three stages on stream `in`; returns the first of its states (0-based).
int32_t add_partner_settler(EngineCase& e, int32_t in, int32_t overflow, int32_t sludge) {
  const std::vector<double> P = {3,    100.0, 300.0, 7.2, 1.3, 0.0, 0.6, 0.75, 0.75,
                                 0.75, 1.05,  0,     0,   0,   0,   0,   0,    0};
  std::vector<double> U(25, 0.0);
  U[0] = 5.0, U[1] = 3.0, U[2] = 500.0;
  const int32_t unit =
      e.add_unit(4101, {in}, {overflow, sludge}, P, U, std::vector<double>(3 * 76 + 1, 0.0), {});
  return e.processes[11 * (unit - 1) + 8] - 1;
}

TEST(FlowsheetStructure, TheGroupedJacobianWithUnitsKeepingToTheirStreamsIsTheFullOne) {
  for (const StreamsOnlyCase c : {StreamsOnlyCase{"variant A lane", 512, 1},
                                  StreamsOnlyCase{"variant B lane, diverting", 513, 4}}) {
    SCOPED_TRACE(c.name);
    benchmark_plant::Plant p;
    EngineCase& e = p.ec;
    e.rc(9) = 15.0;    // the ambient temperature
    e.add_streams(4);  // 7 overflow, 8 sludge, 9 mixed liquor, 10 waste
    const int32_t first = add_partner_settler(e, benchmark_plant::kEffluent, 7, 8);
    add_lane(e, c, 7, 8, 9, 10);
    ColumnGroups g;
    std::optional<JacobianPair> J = checked_jacobians_after_half_an_hour(e, g);
    ASSERT_EQ(g.n, static_cast<int32_t>(e.states.size()));
    EXPECT_TRUE(g.saves());
    ASSERT_TRUE(J);
    EXPECT_GT(downstream_follows_upstream(*J, first), 0.0);
  }
  {
    // An ASM1 oxidation ditch (610) of three stages on the plant's effluent, its return
    // sludge the plant's waste sludge.
    SCOPED_TRACE("ASM1 ditch");
    benchmark_plant::Plant p;
    EngineCase& e = p.ec;
    e.add_streams(2);  // 7 outflow, 8 waste
    const int N = 3;
    std::vector<double> P1 = {double(N), 3000.0, 1.0, 3.0, 3.0, 800.0, -1.0, 0.3, 0.35, 0.35,
                              1,         0,      0,   1,   0,   0,     1,    2,   3};
    const double d = 1.0 / 24.0;
    const std::vector<double> K = {
        4.0 * d, 1,   0.5 * d, 1,   0.3 * d, 1, 0.05 * d, 1,    0.05 * d, 1,   3.0 * d, 1,    10.0,
        0.2,     0.5, 1.0,     0.4, 0.1,     1, 0.67,     0.24, 0.8,      0.8, 0.08,    0.06, 0.08};
    P1.insert(P1.end(), K.begin(), K.end());
    std::vector<double> P2 = {0,  0,  0,  5.0, 24.0, 24.0, 4, 4, 4, 5, 5, 5, 0.25, 0.25, 0.25,
                              30, 30, 30, 0,   0,    0,    2, 2, 2, 0, 0, 0, 0,    0,    0};
    const std::vector<double> stage = {30, 4, 1200, 60, 1600, 90, 2, 6, 2, 0.8, 4, 6, 350, 0};
    std::vector<double> Y = {15.0};
    for (int i = 0; i < N; ++i) Y.insert(Y.end(), stage.begin(), stage.end());
    Y.push_back(0.0);
    const int32_t ditch = e.add_unit(610, {benchmark_plant::kEffluent, benchmark_plant::kWaste},
                                     {7, 8}, P1, P2, Y, std::vector<double>(3 * N, 0.0));
    const int32_t first = e.processes[11 * (ditch - 1) + 8] - 1;
    ColumnGroups g;
    std::optional<JacobianPair> J = checked_jacobians_after_half_an_hour(e, g);
    ASSERT_EQ(g.n, static_cast<int32_t>(e.states.size()));
    EXPECT_TRUE(g.saves());
    ASSERT_TRUE(J);
    EXPECT_GT(downstream_follows_upstream(*J, first), 0.0);
  }
  SCOPED_TRACE("generation-5 lane");
  generation5_works::LaneWorks w;
  w.ec.add_streams(2);  // 5 overflow, 6 sludge
  const int32_t first = add_partner_settler(w.ec, generation5_works::kMixedLiquor, 5, 6);
  ColumnGroups g;
  std::optional<JacobianPair> J = checked_jacobians_after_half_an_hour(w.ec, g);
  ASSERT_EQ(g.n, static_cast<int32_t>(w.ec.states.size()));
  ASSERT_TRUE(J);
  EXPECT_GT(downstream_follows_upstream(*J, first), 0.0);
}

// A pump curve of three points (flow, head, efficiency) behind a fixed loss: the 51
// operations of a pump.
std::vector<double> pump_operations() {
  std::vector<double> U(51, 0.0);
  U[0] = 1.0, U[1] = 5.0, U[2] = 3.0;
  U[3] = 200.0, U[4] = 0.2, U[5] = 0.1, U[6] = 2.0, U[7] = 2.0, U[8] = 1.0, U[9] = 1.0;
  const double curve[] = {0.0, 12.0, 0.5, 1000.0, 10.0, 0.8, 2000.0, 6.0, 0.7};
  for (int k = 0; k < 9; ++k) U[16 + k] = curve[k];
  return U;
}

// The plant's effluent pumped (6201) to a heat demand (6101) and then through one side of a
// staged counter-current exchanger (2103) whose other side takes the waste sludge: all keep
// to their streams; a parameter setter (5401), whose values the front end applies between
// calls, computes nothing in the engine. The pump's power follows the effluent flow, the
// exchanger's stages the temperatures of both inlets.
TEST(FlowsheetStructure, TheGroupedJacobianWithPumpsAndHeatUnitsIsTheFullOne) {
  benchmark_plant::Plant p;
  EngineCase& e = p.ec;
  e.add_streams(4);  // 7 pumped, 8 after the demand, 9 and 10 from the exchanger
  const int32_t pump = e.add_unit(6201, {benchmark_plant::kEffluent}, {7}, {}, pump_operations(),
                                  {0.0}, std::vector<double>(7, 0.0));
  const int32_t first = e.processes[11 * (pump - 1) + 8] - 1;
  e.add_unit(6101, {7}, {8}, {}, {0.0, 1000.0, 10.0, 0.0, 0.0, 1000.0, 1000.0, 10.0, 0.0, 0.0}, {},
             {-1.0});
  const int n = 3;
  std::vector<double> y(90 * n, 0.0);
  for (int j = 0; j < n; ++j) y[90 * j] = 15.0, y[90 * j + 45] = 15.0;
  e.add_unit(2103, {8, benchmark_plant::kWaste}, {9, 10}, {double(n)},
             {100.0, 20.0, 5.0, 200.0, 200.0, 0.0, 86400.0}, y, {0.0});
  e.add_unit(5401, {}, {}, {}, std::vector<double>(150, 0.0), {}, std::vector<double>(3, 0.0));
  ColumnGroups g;
  std::optional<JacobianPair> J = checked_jacobians_after_half_an_hour(e, g);
  ASSERT_EQ(g.n, static_cast<int32_t>(e.states.size()));
  EXPECT_TRUE(g.saves());
  ASSERT_TRUE(J);
  EXPECT_GT(downstream_follows_upstream(*J, first), 0.0);
}

// An in-tank pump (6251) pumping one of the flows of the tank it names in its operations:
// it reads that tank (its flows are operations, but what sets them there reaches the
// pump), so the tank's columns reach the pump's row. The grouped Jacobian is the full one,
// and a later call whose pump names no tank has its groups formed afresh.
TEST(FlowsheetStructure, TheGroupedJacobianWithAnInTankPumpIsTheFullOne) {
  benchmark_plant::Plant p;
  EngineCase& e = p.ec;
  std::vector<double> U = {benchmark_plant::kTank, 2.0};
  const std::vector<double> table = pump_operations();
  U.insert(U.end(), table.begin(), table.end());
  U.push_back(1.0);  // the flow from the tank
  const int32_t pump = e.add_unit(6251, {}, {}, {}, U, {0.0}, std::vector<double>(7, 0.0));
  const ColumnGroups g = expect_grouped_jacobian_is_the_full_one(e);
  ASSERT_EQ(g.n, static_cast<int32_t>(e.states.size()));
  EXPECT_TRUE(g.saves());
  const auto reaching_pump = [](const ColumnGroups& h) {
    const int32_t last = static_cast<int32_t>(h.rowBlocks.size()) - 1;
    return std::count_if(h.rowBlocks.begin(), h.rowBlocks.end(),
                         [&](const std::vector<int32_t>& r) {
                           return std::find(r.begin(), r.end(), last) != r.end();
                         });
  };
  EXPECT_GT(reaching_pump(velda::engine::current_run()->jacobianGroups), 5);
  U[0] = 0.0, U[52] = 0.0;  // its own flow of 2 m3/h
  const int32_t at = e.processes[11 * (pump - 1) + 7] - 1;
  for (size_t k = 0; k < U.size(); ++k) e.operations[at + k] = U[k];
  e.tStart = e.tEnd;
  e.tEnd = e.tStart + 0.1;
  e.call();
  ASSERT_EQ(e.status(), -2);
  EXPECT_EQ(reaching_pump(velda::engine::current_run()->jacobianGroups), 1);
}

// The plant's effluent held in a storm tank (101) and a lag sensor (1901) reading the tank's
// last stage by unit number: the tank keeps to its streams, the sensor reads the unit it
// names. The grouped Jacobian is the full one; the storm tank's and the sensor's rows
// really follow the plant.
TEST(FlowsheetStructure, TheGroupedJacobianWithAStormTankAndASensorIsTheFullOne) {
  benchmark_plant::Plant p;
  EngineCase& e = p.ec;
  e.add_streams(2);  // 7 returned, 8 overflow
  const std::vector<double> storm = {1.0, 0.25, 0.6, 0.5, 0.4,    1.0,   2.0, 3.0, 0.5,
                                     0.5, 0.5,  0.2, 0.5, 1000.0, 200.0, 0.0, 0.0, 0.0};
  std::vector<double> tank(17, 0.0);
  tank[11] = 100.0, tank[15] = 12.0;
  const int32_t stormTank =
      e.add_unit(101, {benchmark_plant::kEffluent}, {7, 8}, storm, {300.0, 0.0}, tank, {});
  const int32_t first = e.processes[11 * (stormTank - 1) + 8] - 1;
  e.add_unit(1901, {}, {}, {2, benchmark_plant::kTank, 5, 1}, {2.0, 0.5}, {3.0}, {});
  ColumnGroups g;
  std::optional<JacobianPair> J = checked_jacobians_after_half_an_hour(e, g);
  ASSERT_EQ(g.n, static_cast<int32_t>(e.states.size()));
  EXPECT_TRUE(g.saves());
  ASSERT_TRUE(J);
  EXPECT_GT(downstream_follows_upstream(*J, first), 0.0);
  const int32_t n = J->n;
  double sensorFollows = 0.0;
  for (int32_t j = 0; j < first; ++j)
    sensorFollows = std::max(sensorFollows, std::fabs(J->full[size_t(j) * n + n - 1]));
  EXPECT_GT(sensorFollows, 0.0);
}

}  // namespace
