// The corner in what a unit carries of its inerts' phosphorus, which the time loop ends an
// integration at: where the inlets bring less than the model's content, the inert COD
// leaving holds the content plus its share of the shortfall, and comes to hold none where
// the unit gathers inert COD faster than its inlets bring the content for it. The output
// pass leaves, for each such unit, the measure whose sign changes at that corner (the
// content on what leaves less the shortfall, per hour) and the band the time loop
// watches it by; a unit whose inlets bring the content or more is watched as well, for
// they may come to bring less within the integration. On a lane of a works, after an
// engine call, that measure is what its mixed liquor carries.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "basic_works.h"
#include "common/engine_arrays.h"
#include "common/evaluation_records.h"
#include "common/model_descriptor.h"
#include "driver/driver_state.h"
#include "driver/state_tolerances.h"
#include "flowsheet/carried_inerts.h"
#include "velda32v5.h"

namespace velda::engine {
namespace {

constexpr double kContent = 0.01;  // g P a g of the inert COD, as on IAWQ #2D

struct Case {
  const char* what;
  double inletInerts, inletP, outletInerts;
  double written;  // the outlet's phosphorus of its inert COD, g/m3
};

TEST(CarriedCorners, TheOutputPassLeavesTheCornerWhereTheInletsBringTooLittle) {
  const Case cases[] = {
      // 100 m3/h in and out. Brought at 0 a g, 50 g/m3 in, 80 out: 0.01 x 80 - 0.01 x 50 on
      // what leaves, 0.3 g/m3, 30 g/h above the corner.
      {"releasing inert COD fed none of the content", 50.0, 0.0, 80.0, 0.3},
      // 40 out of 50 in: the content would go below none, 10 g/h short; held at none.
      {"gathering inert COD fed none of the content", 50.0, 0.0, 40.0, 0.0},
      // Brought at 0.02 a g: 0.5 g/h beyond the content on 50 g/m3; 0.01 x 40 + 0.5.
      {"fed more than the content", 50.0, 1.0, 40.0, 0.9},
  };
  InertContents contents;
  contents.particulateP = {true, kContent};
  EvaluationRecords records;
  FlowsheetBlock fb;
  fb.records = &records;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<double, kStreamLength> in{}, out{};
    in[kFlow - 1] = out[kFlow - 1] = 100.0;
    in[VELDA_SR_PART_INERT_COD - 1] = c.inletInerts;
    in[VELDA_SR_XNDPO4 - 1] = c.inletP;
    out[VELDA_SR_PART_INERT_COD - 1] = c.outletInerts;
    const double* inRec[] = {in.data()};
    double* outRec[] = {out.data()};
    CarriedShares& shares = records.of(7).carried;
    carry_inerts(contents, inRec, 1, outRec, 1, false, shares);
    EXPECT_NEAR(out[VELDA_SR_XNDPO4 - 1], c.written, 1e-12);

    std::vector<StateBand> bands;
    carried_corners(fb, 7, bands);
    ASSERT_EQ(bands.size(), 1u);
    const StateBand& b = bands.front();
    EXPECT_TRUE(flows_only(b));
    ASSERT_NE(b.crossing, nullptr);
    double width = -1.0, near = -1.0;
    const double margin = b.crossing(fb, b.crossUnit, b.crossWhich, width, near);
    const double onWhatLeaves = kContent * 100.0 * c.outletInerts;
    EXPECT_NEAR(margin, onWhatLeaves + 100.0 * (c.inletP - kContent * c.inletInerts), 1e-9);
    // The rounding above the corner is far narrower than what counts as near it.
    EXPECT_GT(width, 0.0);
    EXPECT_LT(width, near);
    EXPECT_LT(near, 1e-2 * onWhatLeaves);
  }
}

TEST(CarriedCorners, AnEngineCallLeavesTheLanesCornerForTheTimeLoop) {
  // The basic works on IAWQ #2D, its influent's inert COD of 50 g/m3 bringing P at
  // `brought` a g (the lane's content 0.01): short of it or not, the lane's corner is
  // watched, and its measure is the P that the mixed liquor's inert COD carries, per hour.
  for (const double brought : {0.0, 0.02}) {
    SCOPED_TRACE(brought);
    basic_works::Options o;
    o.model = basic_works::Model::Asm2d;
    basic_works::Works w(o);
    std::array<double, 93> influent = basic_works::influent_record(o);
    influent[VELDA_SR_XNDPO4 - 1] = brought * influent[VELDA_SR_PART_INERT_COD - 1];
    w.set_influent(influent, influent);
    ASSERT_TRUE(w.run_to(w.ec.tStart + 1.0, 0.25));
    ASSERT_NE(current_run(), nullptr);
    FlowsheetBlock fb;
    fb.records = &current_run()->records;
    std::vector<StateBand> bands;
    carried_corners(fb, basic_works::kLane, bands);
    std::erase_if(bands, [](const StateBand& b) { return b.crossWhich != 1; });  // the P
    ASSERT_EQ(bands.size(), 1u);
    const StateBand& b = bands.front();
    double width = 0.0, near = 0.0;
    const double margin = b.crossing(fb, b.crossUnit, b.crossWhich, width, near);
    const double carried = w.stream(basic_works::kMixedLiquor, kFlow) *
                           w.stream(basic_works::kMixedLiquor, VELDA_SR_XNDPO4);
    ASSERT_GT(carried, 0.0);
    EXPECT_NEAR(margin, carried, 1e-6 * carried);
  }
}

// A block of the works' units and states on the process table `table` that holds
// `records`, no streams in it.
FlowsheetBlock lane_block(const basic_works::Works& w, std::vector<int32_t>& table,
                          EvaluationRecords& records) {
  FlowsheetBlock fb;
  fb.nProcesses = w.ec.nProcesses();
  fb.nStates = static_cast<int32_t>(w.ec.states.size());
  fb.processTable = table.data();
  fb.records = &records;
  return fb;
}

// The factors of the run's tolerances to which the time loop holds each state of the
// block under `bands` (1: the state's own).
std::vector<double> held_factors(const FlowsheetBlock& fb, const std::vector<StateBand>& bands,
                                 const std::vector<double>& states, double tol) {
  StateTolerances t;
  t.read(fb);
  t.hold_to_bands(bands, fb, states.data(), fb.nStates);
  const double* factors = t.factors(tol, tol);
  const auto n = static_cast<size_t>(fb.nStates);
  return factors ? std::vector<double>(factors, factors + n) : std::vector<double>(n, 1.0);
}

// The lane's carried corners once its output pass has carried its two inlets `in` to its
// outlet `out` and left its shares in the block's records.
std::vector<StateBand> lane_corners(const FlowsheetBlock& fb, EvaluationRecords& records,
                                    const double* const (&in)[2], double* out) {
  InertContents contents;
  contents.particulateP = {true, kContent};
  double* outRec[] = {out};
  carry_inerts(contents, in, 2, outRec, 1, false, records.of(basic_works::kLane).carried);
  std::vector<StateBand> bands;
  carried_corners(fb, basic_works::kLane, bands);
  return bands;
}

// A settler that sends back all but a share 1 - g of the sludge it takes in, its wastage
// off: what the lane adds of its own content (the content on the inert COD it releases, a
// small difference of the large fluxes it takes in and sends on) goes round the return
// and settles at that addition over 1 - g in what the mixed liquor carries, and so does
// every error in those fluxes. While the lane's outlets carry its phosphorus, the states
// of the lane and of the units feeding it are held finer by 1 - g beyond the amplification
// of ten that the run's own tolerances bear; a settler that sends back half, or a lane at
// its corner, where the mixed liquor's inert COD carries none, holds nothing.
TEST(CarriedCorners, AReturnThatBringsBackNearlyAllHoldsTheStatesFeedingTheLane) {
  basic_works::Options o;
  o.model = basic_works::Model::Asm2d;
  basic_works::Works w(o);
  // The lane fed straight from the influent, which no unit writes: the primary tank's
  // states feed it nothing; the settler, whose return it takes, does.
  std::vector<int32_t> table = w.ec.processes;
  table[kProcessFields * (basic_works::kLane - 1) + kInlet1 - 1] = basic_works::kInfluent;
  EvaluationRecords records;
  const FlowsheetBlock fb = lane_block(w, table, records);
  const auto n = static_cast<size_t>(fb.nStates);
  constexpr double kTol = 1e-6;
  // The factors with nothing held.
  const std::vector<double> base = held_factors(fb, {}, w.ec.states, kTol);

  const struct {
    const char* what;
    double returned;    // g, the share of what the lane's outlets carry that comes back
    double fed;         // the P the feed's inert COD brings beyond none, g/h
    double laneInerts;  // the mixed liquor's inert COD, g/m3
    double held;        // the factor of the lane's and the settler's states
  } cases[] = {
      {"half sent back", 0.5, 0.0, 230.0, 1.0},
      {"all but a hundredth", 0.99, 0.0, 230.0, 0.1},
      {"all but a thousandth", 0.999, 0.0, 230.0, 0.01},
      {"all but a millionth: no finer than a thousandth", 0.999999, 0.0, 230.0, 1e-3},
      // 990 g/h from the feed and 1,000 back of 2,000 carried: the lane adds 10 g/h, but
      // the return multiplies it by 2 alone.
      {"half sent back, the feed bringing nearly all the rest", 0.5, 990.0, 230.0, 1.0},
      {"the lane gathering inert COD, at its corner", 0.0, 0.0, 220.0, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // 100 m3/h of feed at 50 g/m3 of inert COD, 100 m3/h of return at 400, 200 m3/h out
    // at 230: the lane releases 1,000 g/h of inert COD, whose content, 10 g/h of P, and
    // what the feed brings settle at (10 + fed) / (1 - g) g/h in the mixed liquor, g of it
    // in the return.
    std::array<double, kStreamLength> feed{}, back{}, out{};
    feed[kFlow - 1] = back[kFlow - 1] = 100.0;
    out[kFlow - 1] = 200.0;
    feed[VELDA_SR_PART_INERT_COD - 1] = 50.0;
    back[VELDA_SR_PART_INERT_COD - 1] = 400.0;
    feed[VELDA_SR_XNDPO4 - 1] = c.fed / 100.0;
    back[VELDA_SR_XNDPO4 - 1] = c.returned * (10.0 + c.fed) / (1.0 - c.returned) / 100.0;
    out[VELDA_SR_PART_INERT_COD - 1] = c.laneInerts;
    const double* const inRec[] = {feed.data(), back.data()};
    const std::vector<double> factors =
        held_factors(fb, lane_corners(fb, records, inRec, out.data()), w.ec.states, kTol);
    for (size_t i = 0; i < n; ++i) {
      const bool fed = static_cast<int32_t>(i) + 1 >= w.laneStates;  // the lane and the settler
      const double expected = fed ? std::min(base[i], c.held) : base[i];
      EXPECT_NEAR(factors[i], expected, 1e-9 * expected) << "state " << i + 1;
    }
  }
}

// A feed that joins the way back to the lane (the influent mixed with what the settler
// wastes, in the primary tank before it): the lane's first inlet comes back from its
// outlets, but of what it brings, only what the feed did not bring comes back. The lane
// adds 10 g/h of P of its own; the return straight from the settler brings `returned` g/h
// and the first inlet the feed's `fed` plus `mixed` g/h that comes back with it.
TEST(CarriedCorners, WhatAFeedBringsOnTheWayBackIsNoReturn) {
  basic_works::Options o;
  o.model = basic_works::Model::Asm2d;
  basic_works::Works w(o);
  std::vector<int32_t> table = w.ec.processes;
  // The primary tank's second inlet takes what the settler wastes.
  table[kProcessFields * (basic_works::kPrimary - 1) + kInlet1] = basic_works::kWaste;
  std::vector<double> streams(kStreamLength * basic_works::kWaste, 0.0);
  double* influent = streams.data() + kStreamLength * (basic_works::kInfluent - 1);
  EvaluationRecords records;
  FlowsheetBlock fb = lane_block(w, table, records);
  fb.nStreams = basic_works::kWaste;
  fb.streams = streams.data();
  const auto n = static_cast<size_t>(fb.nStates);
  constexpr double kTol = 1e-6;
  const std::vector<double> base = held_factors(fb, {}, w.ec.states, kTol);

  const struct {
    const char* what;
    double fed, mixed, returned;  // g/h of P
    double held;                  // the factor of every state: each unit feeds the lane
  } cases[] = {
      // 10,000 g/h carried, 9,990 of it the feed's: nothing multiplies the lane's 10.
      {"the feed bringing nearly all the lane carries, nothing back", 9990.0, 0.0, 0.0, 1.0},
      // (10 + 990) / (1 - 0.99) carried, 99,000 back with the feed: ten times 1 - g.
      {"all but a hundredth back, mixed with the feed", 990.0, 99000.0, 0.0, 0.1},
      {"all but a hundredth back straight from the settler", 990.0, 0.0, 99000.0, 0.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // 100 m3/h at 50 g/m3 of inert COD through each inlet and the return at 400, 200 m3/h
    // out at 230: the lane releases 1,000 g/h of inert COD, 10 g/h of P at its content.
    std::array<double, kStreamLength> first{}, back{}, out{};
    first[kFlow - 1] = back[kFlow - 1] = influent[kFlow - 1] = 100.0;
    out[kFlow - 1] = 200.0;
    first[VELDA_SR_PART_INERT_COD - 1] = 50.0;
    back[VELDA_SR_PART_INERT_COD - 1] = 400.0;
    out[VELDA_SR_PART_INERT_COD - 1] = 230.0;
    first[VELDA_SR_XNDPO4 - 1] = (c.fed + c.mixed) / 100.0;
    back[VELDA_SR_XNDPO4 - 1] = c.returned / 100.0;
    influent[VELDA_SR_XNDPO4 - 1] = c.fed / 100.0;
    const double* const inRec[] = {first.data(), back.data()};
    const std::vector<double> factors =
        held_factors(fb, lane_corners(fb, records, inRec, out.data()), w.ec.states, kTol);
    for (size_t i = 0; i < n; ++i) {
      const double expected = std::min(base[i], c.held);
      EXPECT_NEAR(factors[i], expected, 1e-9 * expected) << "state " << i + 1;
    }
  }
}

// The carried corners (unit and element) that the time loop watched in the run's last
// integration.
std::vector<std::array<int32_t, 2>> watched_corners() {
  std::vector<std::array<int32_t, 2>> corners;
  if (const DriverState* run = current_run())
    for (const StateBand& b : run->bands)
      if (b.crossingHold) corners.push_back({b.crossUnit, b.crossWhich});
  return corners;
}

// What a lane's last evaluation left of its carried corners belongs to its run. Two works
// stepped in turn on one thread, each under its own key, their lanes at the same unit
// number: the lane on IAWQ #1 carries its inert COD's nitrogen alone, the one on IAWQ #2D
// its nitrogen and phosphorus, particulate and soluble. Each run watches its own lane's
// corners at every call, whatever the other's call before it left, and each gives bit
// for bit what it gives alone.
TEST(CarriedCorners, RunsSteppedInTurnOnOneThreadWatchOnlyTheirOwnCorners) {
  struct Run {
    basic_works::Model model;
    std::vector<std::array<int32_t, 2>> corners;
    int64_t key;
  };
  const int32_t lane = basic_works::kLane;
  const Run runs[] = {
      {basic_works::Model::Asm1, {{lane, 0}}, 31},
      {basic_works::Model::Asm2d, {{lane, 0}, {lane, 1}, {lane, 2}, {lane, 3}}, 32}};
  const auto works = [](basic_works::Model model) {
    basic_works::Options o;
    o.model = model;
    return basic_works::Works(o);
  };
  const auto step = [](basic_works::Works& w) { return w.run_to(w.ec.tStart + 0.25, 0.25); };
  constexpr int kCalls = 8;
  std::vector<basic_works::Works> alone, inTurn;
  for (const Run& r : runs) {
    alone.push_back(works(r.model));
    for (int k = 0; k < kCalls; ++k) ASSERT_TRUE(step(alone.back()));
  }
  for (const Run& r : runs) {
    SelectRun(&r.key);
    inTurn.push_back(works(r.model));
  }
  for (int k = 0; k < kCalls; ++k)
    for (size_t j = 0; j < std::size(runs); ++j) {
      SCOPED_TRACE(testing::Message() << "run " << j << ", call " << k);
      SelectRun(&runs[j].key);
      ASSERT_TRUE(step(inTurn[j]));
      EXPECT_EQ(watched_corners(), runs[j].corners);
    }
  for (size_t j = 0; j < std::size(runs); ++j) {
    EXPECT_EQ(inTurn[j].ec.states, alone[j].ec.states) << "run " << j;
    DropRun(&runs[j].key);
  }
  const int64_t none = 0;
  SelectRun(&none);
}

// A call that fails leaves the run as it found it, the lane's records of its corners too:
// the caller who hands the states of before it in again goes on as if it had not been
// made. The failed call is handed an influent whose inert COD is not a number, which the
// lane's output pass writes into what its outlets carry; read at the next call's start,
// that measure held nothing, where the return, bringing back all that the lane carries,
// holds the states feeding it at their finest. On four methods that go on from a failed
// call on this works bit for bit.
TEST(CarriedCorners, ACallMadeAgainAfterAFailedOneReadsTheCornersAsBeforeIt) {
  for (const int32_t method : {2, 6, 7, 17}) {
    SCOPED_TRACE(method);
    basic_works::Options o;
    o.model = basic_works::Model::Asm2d;
    std::array<double, 93> bad = basic_works::influent_record(o);
    bad[VELDA_SR_PART_INERT_COD - 1] = std::numeric_limits<double>::quiet_NaN();
    std::vector<std::vector<double>> states;
    for (const bool failing : {false, true}) {
      basic_works::Works w(o);
      w.ec.method() = method;
      ASSERT_TRUE(w.run_to(w.ec.tStart + 1.0, 0.25));
      if (failing) {
        const EngineCase before = w.ec;
        w.set_influent(bad, bad);
        EXPECT_FALSE(w.run_to(w.ec.tStart + 0.25, 0.25));
        w.ec = before;
      }
      ASSERT_TRUE(w.run_to(w.ec.tStart + 0.5, 0.25));
      states.push_back(w.ec.states);
    }
    EXPECT_TRUE(states[0] == states[1]);
  }
}

}  // namespace
}  // namespace velda::engine
