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
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "basic_works.h"
#include "conservation.h"
#include "conservation_table.h"
#include "models/asm2/asm2_components.h"
#include "models/asm2/asm2_contents.h"
#include "tight_run_lines.h"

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

// What a lane's stage holds, as its outlets would write its components c (from 1, `K` the
// lane's kinetics) into a stream record.
using StageRecord = std::function<void(const double* K, const double* c, double* record)>;

// A lane of the basic works on model m alone, its stages starting with no inert COD (its
// component xi), fed `feed` for 24 h: its nitrogen and phosphorus accounts, what its stages
// hold weighed by `stage`; `lastInert` its last stage's inert COD at the end.
std::vector<conservation::Account> filling_lane(Model m, int xi, const std::array<double, 93>& feed,
                                                const StageRecord& stage, double& lastInert) {
  const basic_works::Works b(aerated(m));
  Slices lane = lane_of(b);
  const int stride = b.stride();
  for (int i = 1; i <= basic_works::kStages; ++i) lane.y[stride * (i - 1) + xi] = 0.0;
  // The kinetics, after the stage lists and the recirculation's.
  const std::vector<double> K(lane.p.begin() + 7 + 4 * basic_works::kStages + 2, lane.p.end());
  conservation_table::Works works;
  EngineCase& w = works.w;
  // Stream 4, the return that no unit writes, carries nothing.
  w.add_streams(4);
  const int32_t unit = w.add_unit(lane.code, {1, 4}, {2, 3}, lane.p, lane.u, lane.y, lane.o);
  works.cycles.collectorStart = conservation_table::add_outlet_collector(w, {2, 3});
  w.default_order();
  w.add_feed(1, 1, feed[0], feed[0]);
  std::copy(feed.begin(), feed.end(), w.influent.begin());
  std::copy(feed.begin(), feed.end(), w.influent.begin() + 93);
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
  const auto firstStage = [unit, stride](const EngineCase& c, int i) {
    return c.states.data() + (c.processes[11 * (unit - 1) + 8] - 1) + stride * (i - 1) + 1;
  };
  works.cycles.contents = [=](const EngineCase& c) {
    std::vector<conservation_table::Held> held;
    for (int i = 1; i <= basic_works::kStages; ++i) {
      conservation_table::Held h{basic_works::kLaneVolume * basic_works::kStageFractions[i - 1],
                                 std::vector<double>(93, 0.0)};
      stage(K.data(), firstStage(c, i), h.record.data());
      held.push_back(h);
    }
    return held;
  };
  works.checks = {{conservation::nitrogen()}, {conservation::phosphorus()}};
  std::string failure;
  const auto accounts = conservation_table::balance_over_cycles(works, failure);
  EXPECT_TRUE(failure.empty()) << failure;
  lastInert = failure.empty() ? firstStage(w, basic_works::kStages)[xi - 1] : 0.0;
  return accounts;
}

// A lane alone whose stages start with no inert COD, fed inerts that bring less nitrogen
// and phosphorus than the model's content of them (ASM1 gives them 0.06 g N a g, ASM2d
// 0.02 g N and 0.01 g P; the feed none): while it fills with them, the inert COD leaving
// is less than what comes in, so its outlets can carry none of the shortfall, and the
// lane's inlets settle the rest on the ammonia and the phosphate. Over the day in which it
// fills it makes neither: its outlets had written their inerts' share held at none, and
// the ASM1 lane made 1.3 % of the nitrogen it was fed, the ASM2d lane 0.5 % of the
// nitrogen and 1.2 % of the phosphorus.
TEST(LanesInSeries, ALaneFillingWithInertsPoorerThanItsContentMakesNoNitrogenOrPhosphorus) {
  const auto v = [](const double* c, int k) { return c[k - 1]; };
  const auto asm1 = [v](const double* K, const double* c, double* r) {
    const double iXB = K[24 - 1], iXP = K[25 - 1];
    // The nitrogen of every component in the ammonia's place; the phosphate ASM1 carries.
    r[VELDA_SR_SOL_NH3 - 1] =
        v(c, 8) + v(c, 9) + v(c, 10) + v(c, 11) + iXB * (v(c, 5) + v(c, 6)) + iXP * v(c, 3);
    r[VELDA_SR_SOL_PO4 - 1] = v(c, 12);
  };
  const auto asm2d = [v](const double* K, const double* c, double* r) {
    using namespace velda::engine::asm2;
    velda::engine::asm2_contents(velda::engine::Asm2Model::Asm2D, K).write(c, r);
    r[VELDA_SR_SOL_NH3 - 1] = v(c, S_NH4);
    r[VELDA_SR_SOL_NO3 - 1] = v(c, S_NO3);
    r[VELDA_SR_SOL_PO4 - 1] = v(c, S_PO4);
    r[VELDA_SR_POLYP_IN_VP_REM - 1] = v(c, X_PP);
  };
  struct Case {
    Model model;
    int xi;
    StageRecord stage;
  };
  for (const Case& k :
       {Case{Model::Asm1, 3, asm1}, Case{Model::Asm2d, velda::engine::asm2::X_I, asm2d}}) {
    SCOPED_TRACE(name_of(k.model));
    auto feed = basic_works::influent_record(aerated(k.model));
    feed[VELDA_SR_XNDON - 1] = feed[VELDA_SR_XNDPO4 - 1] = 0.0;
    double lastInert = 0.0;
    const auto accounts = filling_lane(k.model, k.xi, feed, k.stage, lastInert);
    ASSERT_EQ(accounts.size(), 2u);
    // The lane did fill with inert COD: its last stage holds most of the feed's.
    EXPECT_GT(lastInert, 0.5 * feed[VELDA_SR_PART_INERT_COD - 1]);
    for (const conservation::Account& a : accounts)
      EXPECT_LE(std::fabs(a.relative_imbalance()), 1e-6)
          << "in " << a.in << ", out " << a.out << ", held " << a.held;
  }
}

// The feed of a lane alone: its inert COD (which brings no phosphorus, and 1 g/m3 of
// nitrogen), or the element `element` of it, at `before` g/m3 until 1 h, going to `after`
// over the quarter-hour call from there and held; its phosphate `phosphate` g/m3; its
// stages start with `start` g/m3 of inert COD.
struct InertRamp {
  const char* what;
  double start, before, after;
  int element = VELDA_SR_PART_INERT_COD;
  double phosphate = 6.0;
};

// An aerated ASM2d lane alone (inlets the feed and a return that carries nothing), fed
// 400 m3/h by `ramp`. Run in quarter-hour calls to 2 h on the method and tolerances, each
// call's end saving the lane's states and what its mixed liquor carries of the inerts' P
// and of the phosphate.
bool ramped_inert_lane(const InertRamp& ramp, int method, double rtol, double atol,
                       std::vector<std::vector<double>>& lines) {
  using velda::engine::asm2::X_I;
  constexpr double kRampFrom = 1.0;
  const basic_works::Works b(aerated(Model::Asm2d));
  Slices lane = lane_of(b);
  const int stride = b.stride();
  for (int i = 1; i <= basic_works::kStages; ++i) lane.y[stride * (i - 1) + X_I] = ramp.start;
  auto feed = basic_works::influent_record(aerated(Model::Asm2d));
  feed[VELDA_SR_XNDPO4 - 1] = 0.0;
  feed[VELDA_SR_XNDON - 1] = 1.0;
  feed[VELDA_SR_SOL_PO4 - 1] = ramp.phosphate;
  EngineCase w;
  w.add_streams(4);
  w.add_unit(lane.code, {1, 4}, {2, 3}, lane.p, lane.u, lane.y, lane.o);
  w.default_order();
  w.add_feed(1, 1, feed[0], feed[0]);
  std::copy(std::begin(b.ec.integerControl), std::end(b.ec.integerControl), w.integerControl);
  w.realControl = b.ec.realControl;
  w.streams.assign(93 * 4, 0.0);
  conservation_table::accurate(w, rtol);
  w.method() = method;
  w.rc(1) = rtol;
  w.rc(2) = atol;
  w.status() = -1;
  const auto inertAt = [&](double t) {
    if (t <= kRampFrom) return ramp.before;
    return t >= kRampFrom + 0.25
               ? ramp.after
               : ramp.before + (ramp.after - ramp.before) * (t - kRampFrom) / 0.25;
  };
  for (int k = 0; k < 8; ++k) {
    w.tStart = 0.25 * k;
    w.tEnd = w.tStart + 0.25;
    for (int end = 0; end < 2; ++end) {
      double* record = w.influent.data() + 93 * end;
      std::copy(feed.begin(), feed.end(), record);
      record[ramp.element - 1] = inertAt(end ? w.tEnd : w.tStart);
    }
    w.call();
    if (w.status() != -2 && w.status() != 2) return false;
    std::vector<double> line(w.states.begin(), w.states.end());
    line.push_back(w.stream_value(2, VELDA_SR_XNDPO4));
    line.push_back(w.stream_value(2, VELDA_SR_SOL_PO4));
    lines.push_back(line);
  }
  return true;
}

// Each quarter-hour line of the ramped lane on SDIRK4, RADAU, RADAU5 and SODEX at 1e-6
// within 10 of the run's tolerances of the tight run `tight`.
void follows_tight_run(const InertRamp& ramp, const std::vector<std::vector<double>>& tight) {
  constexpr double kTol = 1e-6;
  for (const int method : {27, 20, 21, 32}) {
    SCOPED_TRACE(testing::Message() << "method " << method);
    std::vector<std::vector<double>> lines;
    ASSERT_TRUE(ramped_inert_lane(ramp, method, kTol, kTol, lines));
    ASSERT_EQ(lines.size(), tight.size());
    const tight_run::Off o = tight_run::off_tight(lines, tight, kTol);
    EXPECT_LE(o.worst, 10.0) << "column " << o.column << " at " << 0.25 * (o.line + 1)
                             << " h: " << lines[o.line][o.column] << " against "
                             << tight[o.line][o.column];
  }
}

// As the feed's inert COD rises past what the lane lets out, mid-call, the lane turns from
// releasing inert COD to gathering it: what its mixed liquor carries of the inerts' P and
// N comes to none there and is held, and the shortfall its inlets bring from then on
// settles on its phosphate and its ammonia. Each quarter-hour line of its states and of
// that P, on the methods at 1e-6, lies within 10 of the run's tolerances of a tight run,
// each scaled by the largest the tight run takes (|a - b| <= 10 (atol + rtol max |b|)).
// Steps over those corners had put the first stage's ammonia or phosphate at 1.25 h
// 18 tolerances off on SDIRK4, 62 on RADAU, 37 on RADAU5 and 17 on SODEX (the first
// ramp); cuts that each began again from the call's end ran out before they came near
// the corner and left SDIRK4 19 off (the second); and a feed whose inerts brought their
// nitrogen's content at the call's start, so that the time loop watched only the
// phosphorus, left RADAU5 and SODEX 26 and 28 off (the third). A steep ramp whose inerts
// then ask more phosphorus of the inlet than the feed's phosphate gives meets that pool's
// corner too in the same call: unwatched, its first stage's substrate was left 89
// tolerances off on SDIRK4 and 68 on SODEX; watched, with the cuts the time loop may take
// run out before it closed in on the third corner, 14 on RADAU (the fourth).
TEST(LanesInSeries, ALaneTurningToGatherInertsPoorerThanItsContentFollowsATightRun) {
  const InertRamp ramps[] = {
      {"releasing into a feed short of both contents", 200.0, 100.0, 300.0},
      {"a steeper ramp", 200.0, 100.0, 350.0},
      {"a feed rich in nitrogen at the start", 60.0, 20.0, 400.0},
      {"a steep ramp that empties the phosphate", 200.0, 100.0, 1000.0},
  };
  for (const InertRamp& ramp : ramps) {
    SCOPED_TRACE(ramp.what);
    std::vector<std::vector<double>> tight;
    ASSERT_TRUE(ramped_inert_lane(ramp, 21, 1e-10, 1e-10, tight));
    ASSERT_EQ(tight.size(), 8u);
    // Releasing at first (its mixed liquor carries P), gathering at the end (none).
    ASSERT_GT(tight[3][tight[3].size() - 2], 1e-3);
    ASSERT_LT(tight.back()[tight.back().size() - 2], 1e-6);
    follows_tight_run(ramp, tight);
  }
}

// A lane fed particulate BOD that brings less organic phosphorus than the model's content
// of it, and more of it mid-call, so that what its inlet settles on the phosphate comes to
// take the pool it is fed below none, which is held at none from there: each quarter-hour
// line on the methods at 1e-6 lies within 10 of the run's tolerances of a tight run.
// Steps over the corner where the pool empties had left the first stage's ammonia, or the
// substrate that its starved growth then left, 32 tolerances off on RADAU, 23 on RADAU5
// and 168 on SODEX (the first ramp), and 89 on SDIRK4 and 233 on SODEX (the second).
TEST(LanesInSeries, ALaneWhoseFeedEmptiesThePhosphateItIsFedFollowsATightRun) {
  using velda::engine::asm2::S_PO4;
  const InertRamp ramps[] = {
      {"the pool empties late in the call", 200.0, 200.0, 1000.0, VELDA_SR_PART_BOD},
      {"the pool empties early in the call", 200.0, 200.0, 1200.0, VELDA_SR_PART_BOD},
  };
  for (const InertRamp& ramp : ramps) {
    SCOPED_TRACE(ramp.what);
    std::vector<std::vector<double>> tight;
    ASSERT_TRUE(ramped_inert_lane(ramp, 21, 1e-10, 1e-10, tight));
    ASSERT_EQ(tight.size(), 8u);
    // The first stage has phosphate to spare until 1 h, and next to none at the end.
    ASSERT_GT(tight[3][S_PO4], 0.1);
    ASSERT_LT(tight.back()[S_PO4], 0.05);
    follows_tight_run(ramp, tight);
  }
}

}  // namespace
