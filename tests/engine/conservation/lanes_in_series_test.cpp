// Two activated-sludge lanes of different models in series, one settler returning its
// sludge to the first: the first lane's mixed liquor feeds the second, whose mixed liquor
// the settler takes. Each model gives its inert COD a content of organic nitrogen and
// phosphorus of its own (ASM1 0.06 g N a g, ASM2d 0.02 g N and 0.01 g P, ASM3 0.02 g N),
// and the inert COD goes round both lanes by the return sludge many times over its sludge
// age. Every stage is aerated and no model denitrifies, so that the nitrogen and the
// phosphorus the feed brings leave in the streams: at the steady state the works' N and
// P out over in is 1 whatever pair of models it runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "basic_works.h"
#include "conservation.h"
#include "conservation_table.h"

namespace {

using basic_works::Model;

// One unit's slices of a works' arrays, as add_unit takes them.
struct Slices {
  int32_t code = 0;
  std::vector<double> p, u, y, o;
};

std::vector<double> slice_of(const EngineCase& w, const std::vector<double>& a, int field,
                             int32_t unit) {
  const int32_t start = w.processes[11 * (unit - 1) + field];
  if (start < 1) return {};
  int32_t end = static_cast<int32_t>(a.size()) + 1;
  for (int32_t v = 1; v <= w.nProcesses(); ++v) {
    const int32_t other = w.processes[11 * (v - 1) + field];
    if (other > start && other < end) end = other;
  }
  return {a.begin() + (start - 1), a.begin() + (end - 1)};
}

Slices slices_of(const EngineCase& w, int32_t unit) {
  return {w.processes[11 * (unit - 1) + 10], slice_of(w, w.parameters, 6, unit),
          slice_of(w, w.operations, 7, unit), slice_of(w, w.states, 8, unit),
          slice_of(w, w.outputs, 9, unit)};
}

// The basic works' lane: its kinetics after the stage lists (4 per stage) and its one
// recirculation's.
Slices lane_of(const basic_works::Works& b) {
  Slices lane = slices_of(b.ec, basic_works::kLane);
  if (b.options.model == Model::Asm3) {
    // ASM3 denitrifies in its storage, growth and respiration on nitrate whatever the
    // oxygen: no anoxic reduction factor and no anoxic respiration of X_H, X_STO, X_A.
    double* kinetics = lane.p.data() + 7 + 4 * basic_works::kStages + 2;
    for (int k : {9, 13, 17, 36}) kinetics[k - 1] = 0.0;
  }
  return lane;
}

basic_works::Options aerated(Model m) {
  basic_works::Options o;
  o.model = m;
  o.anoxicFirstStage = false;
  o.anoxicGrowth = 0.0;  // ASM1: no growth on nitrate
  o.anoxicHeterotrophs = 0.0;
  o.anoxicPao = 0.0;
  o.wastageFlow = 20.0;
  return o;
}

enum Stream : int32_t {
  kInfluent = 1,
  kSettled,
  kPrimarySludge,
  kFirstMixedLiquor,
  kFirstWaste,
  kSecondMixedLiquor,
  kSecondWaste,
  kEffluent,
  kReturn,
  kWaste,
  kFirstReturn,
  kSecondReturn
};

// The works of the first model's basic works with the second model's lane after its lane:
// influent -> primary -> lane 1 -> lane 2 -> settler, the settler's return sludge divided
// between both lanes.
EngineCase in_series(Model first, Model second) {
  const basic_works::Works a(aerated(first)), b(aerated(second));
  const Slices primary = slices_of(a.ec, basic_works::kPrimary), lane1 = lane_of(a),
               lane2 = lane_of(b), settler = slices_of(a.ec, basic_works::kSettler);
  EngineCase w;
  w.add_streams(12);
  w.add_unit(primary.code, {kInfluent}, {kSettled, kPrimarySludge}, primary.p, primary.u, primary.y,
             primary.o);
  w.add_unit(lane1.code, {kSettled, kFirstReturn}, {kFirstMixedLiquor, kFirstWaste}, lane1.p,
             lane1.u, lane1.y, lane1.o);
  w.add_unit(lane2.code, {kFirstMixedLiquor, kSecondReturn}, {kSecondMixedLiquor, kSecondWaste},
             lane2.p, lane2.u, lane2.y, lane2.o);
  w.add_unit(settler.code, {kSecondMixedLiquor}, {kEffluent, kReturn, kWaste}, settler.p, settler.u,
             settler.y, settler.o);
  w.add_unit(10001, {kReturn}, {kFirstReturn, kSecondReturn}, {}, {0.5, 0.5}, {}, {});
  // The influent as the first model reads it, with the phosphorus of ASM2d's contents.
  auto record = basic_works::influent_record(aerated(Model::Asm2d));
  record[VELDA_SR_XNDON - 1] = 1.0;
  w.add_feed(kInfluent, 1, record[0], record[0]);
  std::copy(record.begin(), record.end(), w.influent.begin());
  std::copy(record.begin(), record.end(), w.influent.begin() + 93);
  std::copy(std::begin(a.ec.integerControl), std::end(a.ec.integerControl), w.integerControl);
  w.realControl = a.ec.realControl;
  w.streams = a.ec.streams;
  w.streams.resize(93 * 12, 0.0);
  w.tStart = a.ec.tStart;
  conservation_table::accurate(w, 1e-10);
  w.status() = -1;
  return w;
}

std::string name_of(Model m) {
  switch (m) {
  case Model::Asm1: return "ASM1";
  case Model::Asm3: return "ASM3";
  case Model::Asm2d: return "ASM2d";
  case Model::Asm2dAlk: return "ASM2d with alkalinity";
  }
  return "?";
}

TEST(LanesInSeries, KeepTheNitrogenAndPhosphorusOfTheirFeedAtTheSteadyState) {
  constexpr double kTolerance = 1e-6;
  const std::pair<Model, Model> pairs[] = {
      {Model::Asm2d, Model::Asm1}, {Model::Asm1, Model::Asm3}, {Model::Asm3, Model::Asm2d}};
  const conservation::Boundary boundary{
      {kInfluent}, {kPrimarySludge, kFirstWaste, kSecondWaste, kEffluent, kWaste}};
  for (const auto& [first, second] : pairs) {
    SCOPED_TRACE(name_of(first) + " then " + name_of(second));
    EngineCase w = in_series(first, second);
    const auto s = conservation::run_to_steady_state(w, 240.0, 24.0 * 400, 1e-5);
    ASSERT_TRUE(s.ok) << "status " << w.status() << " at " << w.tStart;
    ASSERT_TRUE(s.steady) << "still changing by " << s.lastChange;
    for (const auto& q : {conservation::nitrogen(), conservation::phosphorus()}) {
      const auto a = conservation::account(w, boundary, q);
      EXPECT_LE(std::fabs(a.relative_imbalance()), kTolerance)
          << q.name << ": in " << a.in << ", out " << a.out;
    }
  }
}

// An ASM1 lane alone whose stages start with no inert COD, fed inerts that bring no
// nitrogen (the lane's content of them is 0.06 g N a g): while it fills with them, the
// inert COD leaving is less than what comes in, so its outlets can carry none of the
// shortfall, and the lane's inlets settle the rest on the ammonia. Over the day in which
// it fills it makes no nitrogen: its outlets had written their inerts' nitrogen held at
// none, and the lane made 1.3 % of the nitrogen it was fed.
TEST(LanesInSeries, ALaneFillingWithInertsPoorerThanItsContentMakesNoNitrogen) {
  const basic_works::Options o = aerated(Model::Asm1);
  const basic_works::Works b(o);
  Slices lane = lane_of(b);
  const int stride = b.stride();
  constexpr int kXI = 3;
  for (int i = 1; i <= basic_works::kStages; ++i) lane.y[stride * (i - 1) + kXI] = 0.0;
  // i_XB and i_XP of the kinetics, after the stage lists and the recirculation's.
  const double* K = lane.p.data() + 7 + 4 * basic_works::kStages + 2;
  const double iXB = K[24 - 1], iXP = K[25 - 1];
  conservation_table::Works works;
  EngineCase& w = works.w;
  // Stream 4, the return that no unit writes, carries nothing.
  w.add_streams(4);
  const int32_t unit = w.add_unit(lane.code, {1, 4}, {2, 3}, lane.p, lane.u, lane.y, lane.o);
  works.cycles.collectorStart = conservation_table::add_outlet_collector(w, {2, 3});
  w.default_order();
  const auto record = basic_works::influent_record(o);
  ASSERT_EQ(record[VELDA_SR_XNDON - 1], 0.0);
  w.add_feed(1, 1, record[0], record[0]);
  std::copy(record.begin(), record.end(), w.influent.begin());
  std::copy(record.begin(), record.end(), w.influent.begin() + 93);
  std::copy(std::begin(b.ec.integerControl), std::end(b.ec.integerControl), w.integerControl);
  w.realControl = b.ec.realControl;
  w.streams.assign(93 * 4, 0.0);
  w.tStart = b.ec.tStart;
  conservation_table::accurate(w, 1e-10);
  w.status() = -1;
  works.boundary = {{1}, {2, 3}};
  works.interval = 1.0;
  works.cycles.count = 1;
  works.cycles.hours = 24.0;
  // What each stage holds of nitrogen, as the lane's outlets write it of a stage.
  works.cycles.contents = [=](const EngineCase& c) {
    const double* y = c.states.data() + (c.processes[11 * (unit - 1) + 8] - 1);
    std::vector<conservation_table::Held> held;
    for (int i = 1; i <= basic_works::kStages; ++i) {
      const auto v = [&](int k) { return y[stride * (i - 1) + k]; };
      conservation_table::Held h{basic_works::kLaneVolume * basic_works::kStageFractions[i - 1],
                                 std::vector<double>(93, 0.0)};
      h.record[VELDA_SR_SOL_NH3 - 1] =
          v(8) + v(9) + v(10) + v(11) + iXB * (v(5) + v(6)) + iXP * v(kXI);
      held.push_back(h);
    }
    return held;
  };
  works.checks = {{conservation::nitrogen()}};
  std::string failure;
  const auto accounts = conservation_table::balance_over_cycles(works, failure);
  ASSERT_TRUE(failure.empty()) << failure;
  const conservation::Account& a = accounts.front();
  // The lane did fill with inert COD: its last stage holds most of the feed's.
  const double* y = w.states.data() + (w.processes[11 * (unit - 1) + 8] - 1);
  EXPECT_GT(y[stride * (basic_works::kStages - 1) + kXI],
            0.5 * record[VELDA_SR_PART_INERT_COD - 1]);
  EXPECT_LE(std::fabs(a.relative_imbalance()), 1e-6)
      << "in " << a.in << ", out " << a.out << ", held " << a.held;
}

}  // namespace
