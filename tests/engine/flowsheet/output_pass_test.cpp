// The output pass seen through the engine call: feeds, the pH rules and the
// recycle iteration. A call of zero length runs two passes at one time: the
// start call's derivative evaluation and the final pass.

#include <cmath>

#include <gtest/gtest.h>

#include "benchmark_plant.h"
#include "engine_fixture.h"
#include "evaluation_call.h"
#include "test_user_models.h"

namespace {

EngineCase zero_length(double t) {
  EngineCase w;
  w.tStart = t;
  w.tEnd = t;
  return w;
}

void set_feed_value(EngineCase& w, int feed, int record, int element, double value) {
  w.influent[186 * (feed - 1) + 93 * (record - 1) + element - 1] = value;
}

TEST(OutputPass, FeedKinds) {
  EngineCase w = zero_length(0.0);
  w.add_streams(5);
  for (int s = 1; s <= 5; ++s) w.streams[93 * (s - 1) + 0] = -1.0;  // marks "not written"
  w.add_feed(1, 1, 10.0,
             20.0);               // interpolated: the first record when start equals end
  w.add_feed(2, 2, 30.0, 40.0);   // held: the first record
  w.add_feed(3, 3, 50.0, 60.0);   // any other kind sets nothing
  w.add_feed(-4, 1, 70.0, 80.0);  // a negated number sets the same stream
  w.add_feed(5, 2, 1.0, 2.0);
  w.add_feed(5, 2, 3.0, 4.0);  // the later feed on a stream wins
  w.call();
  ASSERT_EQ(w.status(), -2);
  EXPECT_EQ(w.stream_value(1, 1), 10.0);
  EXPECT_EQ(w.stream_value(1, 2), 12.0);
  EXPECT_EQ(w.stream_value(2, 1), 30.0);
  EXPECT_EQ(w.stream_value(3, 1), -1.0);
  EXPECT_EQ(w.stream_value(3, 3), 7.0);  // its pH still set by the pass
  EXPECT_EQ(w.stream_value(4, 1), 70.0);
  EXPECT_EQ(w.stream_value(5, 1), 3.0);
}

TEST(OutputPass, InterpolatedFeedAtTheEndOfTheCallIsTheSecondRecord) {
  EngineCase w;
  w.tStart = 2.0;
  w.tEnd = 3.0;
  w.add_streams(1);
  w.add_feed(1, 1, 10.0, 20.0);
  w.add_feed(1, 2, 0.0, 0.0);
  w.feeds[5] = 1;  // the second feed on the stream, also interpolated, wins
  set_feed_value(w, 2, 1, 1, 100.0);
  set_feed_value(w, 2, 2, 1, 400.0);
  w.call();
  EXPECT_DOUBLE_EQ(w.stream_value(1, 1), 400.0);
  EXPECT_DOUBLE_EQ(w.stream_value(1, 2), 14.0);
}

TEST(OutputPass, UndefinedPHIsSetToSevenAfterThePass) {
  EngineCase w = zero_length(0.0);
  w.add_streams(3);
  w.add_feed(1, 2, 1.0, 1.0);
  w.add_feed(2, 2, 1.0, 1.0);
  set_feed_value(w, 1, 1, 3, -14.0);
  set_feed_value(w, 2, 1, 3, -13.9);
  w.streams[93 * 2 + 2] = 5.5;  // a stream nobody writes gets pH 7 from the pass
  w.call();
  EXPECT_EQ(w.stream_value(1, 3), 7.0);
  EXPECT_EQ(w.stream_value(2, 3), -13.9);
  EXPECT_EQ(w.stream_value(3, 3), 7.0);
}

struct RecycleCase {
  const char* name;
  int32_t userCode;
  int32_t recycle;
  int32_t maxPasses;
  long expectedOutputCalls;  // over the two passes of the call
};

TEST(OutputPass, RecyclePasses) {
  const RecycleCase cases[] = {
      {"off: one pass each", 4, 0, 10, 2},
      // never settles: at most maxPasses - 1 passes each
      {"never converges", 4, 1, 10, 18},
      {"bound of 1 still runs one pass", 4, 1, 1, 2},
      {"bound of 2", 4, 1, 2, 2},
      // the copy settles once its outlet holds the feed: two passes, then one
      {"converges", 3, 1, 10, 3},
  };
  for (const auto& c : cases) {
    EngineCase w = zero_length(1.0);
    w.add_streams(2);
    w.add_feed(1, 2, 100.0, 100.0);
    w.add_user_unit(c.userCode, 1, {}, {}, {0.0}, {1}, {2});
    w.integerControl[4] = c.recycle;
    w.integerControl[5] = c.maxPasses;
    w.rc(10) = 1e-6;
    test_user_log()->outputCalls = 0;
    w.call();
    ASSERT_EQ(w.status(), -2) << c.name;
    EXPECT_EQ(test_user_log()->outputCalls, c.expectedOutputCalls) << c.name;
  }
}

// Every loop of a works is settled within each evaluation from the states it is given,
// whatever the run's recycle setting and whatever was evaluated before: the benchmark
// plant's tank passes on with its water what it does not treat, its settler returns that
// in the return sludge. With the recycle passes off, at the end of a call after the feed
// has changed, the tank's outlet carries what its feed and its return bring as they stand,
// and a dissolved compound, which nothing holds, stands at the feed's value all round the
// loop (one pass would mix the new feed with the return of the call's start). And two
// evaluations at the same states give the same derivatives and streams, bit for bit, with
// other states evaluated between them or not, the passes off and on.
TEST(OutputPass, ALoopSettlesInEveryEvaluationFromItsStatesAlone) {
  using namespace benchmark_plant;
  constexpr int kCompound = 60, kDigestionSolid = 85;  // an industrial compound, an ADM solid
  Plant p;
  p.ec.integerControl[VELDA_IC_RECYCLE - 1] = 0;
  auto feed = influent_record();
  feed[kCompound - 1] = 3.0, feed[kDigestionSolid - 1] = 4.0;
  p.set_influent(feed, feed);
  ASSERT_TRUE(p.run_to(2.0, 1.0));
  feed[kCompound - 1] = 6.0, feed[kDigestionSolid - 1] = 1.0;
  p.set_influent(feed, feed);
  ASSERT_TRUE(p.run_to(2.25, 0.25));
  const auto load = [&](int32_t s, int e) { return p.stream(s, VELDA_SR_FLOW) * p.stream(s, e); };
  for (int e : {kCompound, kDigestionSolid}) {
    const double in = load(kInfluent, e) + load(kReturn, e);
    EXPECT_NEAR(load(kMixedLiquor, e) + load(kTankWaste, e), in, 1e-9 * in) << "element " << e;
  }
  for (int32_t s : {kMixedLiquor, kReturn, kEffluent, kWaste})
    EXPECT_NEAR(p.stream(s, kCompound), 6.0, 1e-9) << "stream " << s;

  EngineCase& ec = p.ec;
  const std::vector<double> y0 = ec.states;
  std::vector<double> y1 = y0;  // other states: more of everything in the settler's layers
  for (std::size_t k = static_cast<std::size_t>(p.settlerStates - 1); k < y1.size(); ++k)
    y1[k] *= 1.5;
  for (int32_t recycle : {0, 1}) {
    ec.integerControl[VELDA_IC_RECYCLE - 1] = recycle;
    EvaluationCall A(ec), B(ec);
    const std::vector<double> first = A.evaluate(y0), again = A.evaluate(y0);
    B.evaluate(y1);
    const std::vector<double> after = B.evaluate(y0);
    EXPECT_TRUE(same_bits(first, again)) << "recycle " << recycle;
    EXPECT_TRUE(same_bits(first, after)) << "recycle " << recycle;
    EXPECT_TRUE(same_bits(A.streams, B.streams)) << "recycle " << recycle;
  }
}

// What a separator passes on, by class, over the calls of a run: an element
// that no inlet carries is 0 in its outlets whatever they held before, and one
// that a later call's feed brings passes on from then; dissolved at the feed's
// concentration in both outlets, particulate in proportion to each outlet's
// solids.
TEST(OutputPass, PassedOnOverTheCallsOfARun) {
  constexpr int kCompound = 60,
                kDigestionSolid = 85;  // an industrial compound, ADM solid
  EngineCase w = zero_length(0.0);
  w.add_streams(3);  // feed, clarified, sludge
  w.add_feed(1, 2, 200.0, 200.0);
  for (int r = 1; r <= 2; ++r) {
    set_feed_value(w, 1, r, VELDA_SR_VOL_S, 150.0);
    set_feed_value(w, 1, r, VELDA_SR_NON_VOL_S, 50.0);
    set_feed_value(w, 1, r, VELDA_SR_V_HET, 100.0);
    set_feed_value(w, 1, r, kDigestionSolid, 4.0);
  }
  // An earlier run's values in the outlets.
  for (int s : {2, 3}) w.streams[93 * (s - 1) + kCompound - 1] = 99.0;
  w.add_unit(401, {1}, {2, 3}, {5.0, 100.0, 1.0}, {}, {}, {});
  w.call();
  ASSERT_EQ(w.status(), -2);
  const auto Q = [&](int s) { return w.stream_value(s, VELDA_SR_FLOW); };
  const auto solids = [&](int s) {
    return w.stream_value(s, VELDA_SR_VOL_S) + w.stream_value(s, VELDA_SR_NON_VOL_S);
  };
  ASSERT_GT(Q(2), 0.0);
  ASSERT_GT(Q(3), 0.0);
  const double solidsLoad = Q(2) * solids(2) + Q(3) * solids(3);
  for (int s : {2, 3}) {
    EXPECT_EQ(w.stream_value(s, kCompound), 0.0) << "stream " << s;
    EXPECT_NEAR(w.stream_value(s, kDigestionSolid), 200.0 * 4.0 * solids(s) / solidsLoad, 1e-9)
        << "stream " << s;
  }
  EXPECT_LT(w.stream_value(2, kDigestionSolid),
            0.5 * 4.0);  // the clear water takes little of it
  // A continuing call whose feed brings the compound.
  for (int r = 1; r <= 2; ++r) set_feed_value(w, 1, r, kCompound, 3.0);
  w.status() = 2;
  w.tEnd = 0.5;
  w.call();
  ASSERT_EQ(w.status(), 2);
  for (int s : {2, 3}) EXPECT_DOUBLE_EQ(w.stream_value(s, kCompound), 3.0) << "stream " << s;
  // And one whose feed no longer does.
  for (int r = 1; r <= 2; ++r) set_feed_value(w, 1, r, kCompound, 0.0);
  w.tStart = 0.5;
  w.tEnd = 1.0;
  w.call();
  ASSERT_EQ(w.status(), 2);
  for (int s : {2, 3}) EXPECT_EQ(w.stream_value(s, kCompound), 0.0) << "stream " << s;
}

// Where the inlet holds zeros in all of a range that a unit passes on, every
// outlet takes +0.0 there, whatever it held (a value, a negative zero); a
// negative zero in the inlet is no load either.
TEST(OutputPass, ARangeTheInletHoldsAtZeroLeavesPositiveZeros) {
  // The humus tank (401) passes on element 4 as a range of its own and splits 8 and 14
  // itself.
  constexpr int kDissolved = 4, kNegativeZero = 8, kParticulate = 14;
  EngineCase w = zero_length(0.0);
  w.add_streams(3);  // feed, clarified, sludge
  w.add_feed(1, 2, 200.0, 200.0);
  set_feed_value(w, 1, 1, VELDA_SR_VOL_S, 150.0);
  set_feed_value(w, 1, 1, VELDA_SR_NON_VOL_S, 50.0);
  set_feed_value(w, 1, 1, kNegativeZero, -0.0);
  for (int s : {2, 3}) {
    w.streams[93 * (s - 1) + kDissolved - 1] = 99.0;
    w.streams[93 * (s - 1) + kNegativeZero - 1] = -0.0;
    w.streams[93 * (s - 1) + kParticulate - 1] = s == 2 ? -0.0 : 99.0;
  }
  w.add_unit(401, {1}, {2, 3}, {5.0, 100.0, 1.0}, {}, {}, {});
  w.call();
  ASSERT_EQ(w.status(), -2);
  ASSERT_GT(w.stream_value(2, VELDA_SR_FLOW), 0.0);
  ASSERT_GT(w.stream_value(3, VELDA_SR_FLOW), 0.0);
  for (int s : {2, 3})
    for (int e : {kDissolved, kNegativeZero, kParticulate}) {
      EXPECT_EQ(w.stream_value(s, e), 0.0) << "stream " << s << " element " << e;
      EXPECT_FALSE(std::signbit(w.stream_value(s, e))) << "stream " << s << " element " << e;
    }
}

// A layered settler whose layers are still filling: what it passes on of a particulate
// element goes over from the water's split (no outlet carrying solids) to the solids'
// split (the return sludge the only one that does) as the bottom layer's solids come up
// from 0, continuously and at a bounded slope, and all of the load leaves at every step.
// Split at once by the solids, the return sludge took all of the load as its layer held a
// billionth of a g/m3: its concentration jumped from the feed's to twice it.
TEST(OutputPass, ASettlersPassedParticulatesComeToTheSolidsSplitAsItsLayersFill) {
  constexpr int kDigestionSolid = 85, kLayers = 6, kLayerValues = 25, kVolS = 6;
  constexpr double kFeed = 4.0;
  EngineCase w = zero_length(0.0);
  w.add_streams(3);  // feed, effluent, return sludge
  w.add_feed(1, 2, 200.0, 200.0);
  for (int r = 1; r <= 2; ++r) {
    set_feed_value(w, 1, r, VELDA_SR_VOL_S, 150.0);
    set_feed_value(w, 1, r, VELDA_SR_NON_VOL_S, 50.0);
    set_feed_value(w, 1, r, kDigestionSolid, kFeed);
  }
  // Six layers fed at the third, no wastage, half of the feed returned.
  const std::vector<double> P = {400.0, 1600.0, kLayers, 3, 10.0, 0.0004, 0.0025, 8.0,
                                 0.002, 1e9,    0,       0, 0,    0.01,   24};
  w.add_unit(710, {1}, {2, 3}, P, {1.0, 10.0, 24.0, 0.0, 3000.0, 0.0},
             std::vector<double>(kLayers * kLayerValues + 1, 0.0), {});
  w.default_order();
  EvaluationCall call(w);
  const auto value = [&](int s, int e) { return call.streams[93 * (s - 1) + e - 1]; };
  // The passed concentrations with the bottom layer holding `solids` g/m3.
  const auto split = [&](double solids) {
    std::vector<double> y(w.states.size(), 0.0);
    y[(kLayers - 1) * kLayerValues + kVolS - 1] = solids;
    call.evaluate(y);
    const double Qe = value(2, VELDA_SR_FLOW), Qr = value(3, VELDA_SR_FLOW);
    EXPECT_DOUBLE_EQ(Qe, 100.0);
    EXPECT_DOUBLE_EQ(Qr, 100.0);
    EXPECT_NEAR(Qe * value(2, kDigestionSolid) + Qr * value(3, kDigestionSolid), 200.0 * kFeed,
                1e-9)
        << "at " << solids << " g/m3";
    return value(3, kDigestionSolid);
  };
  EXPECT_DOUBLE_EQ(split(0.0), kFeed);
  EXPECT_NEAR(split(1e-9), kFeed, 1e-9);
  // The slope in the band stays within that of its smooth step, 1.5 a band (the band of
  // 1 g/m3 of the outflow's solids is 2 g/m3 of the return's here) of the step's height.
  double before = split(0.0);
  for (double s = 0.01; s <= 2.5; s += 0.01) {
    const double now = split(s);
    EXPECT_LE(std::fabs(now - before) / 0.01, 1.5 / 2.0 * kFeed + 1e-9) << "at " << s << " g/m3";
    before = now;
  }
  // Beyond it, exactly the solids' split: all of the load in the return sludge.
  EXPECT_DOUBLE_EQ(split(2.0), 2.0 * kFeed);
  EXPECT_DOUBLE_EQ(split(500.0), 2.0 * kFeed);
  EXPECT_DOUBLE_EQ(value(2, kDigestionSolid), 0.0);
}

}  // namespace
