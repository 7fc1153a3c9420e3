// Arrays that do not fit their sizes are refused with status 3 before anything is
// read through them, and the caller's arrays come back as they went in.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "engine_fixture.h"

namespace {

// Ambient unit, a feed into a user unit on stream 1 that writes stream 2.
EngineCase small_works() {
  EngineCase w;
  std::vector<double> ambient = {1.0, 45000.25, 44927.0, 0.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0};
  w.add_unit(VELDA_MODEL_AMBIENT, {}, {}, ambient, {}, {}, {});
  w.add_streams(2);
  w.add_feed(1, 1, 100.0, 200.0);
  w.add_user_unit(3, 1, {}, {}, {0.0}, {1}, {2});
  w.outputs = {1.0, 2.0};
  return w;
}

struct Corruption {
  const char* name;
  std::function<void(EngineCase&)> apply;
};

TEST(K5404Input, CorruptArraysAnswerThreeAndChangeNothing) {
  const Corruption cases[] = {
      {"inlet beyond the streams", [](EngineCase& w) { w.processes[11 + 0] = 3; }},
      {"negative outlet", [](EngineCase& w) { w.processes[11 + 3] = -1; }},
      {"state slice beyond the states", [](EngineCase& w) { w.processes[11 + 8] = 2; }},
      {"output slice beyond the outputs", [](EngineCase& w) { w.processes[11 + 9] = 3; }},
      {"calculation order names no unit",
       [](EngineCase& w) {
         w.default_order();
         w.order[1] = 3;
       }},
      {"calculation order of zero",
       [](EngineCase& w) {
         w.default_order();
         w.order[0] = 0;
       }},
      {"feed on a stream that does not exist", [](EngineCase& w) { w.feeds[0] = -3; }},
      {"feed data beyond the influent data", [](EngineCase& w) { w.feeds[1] = 2; }},
      {"held feed data beyond the influent data",
       [](EngineCase& w) {
         w.feeds[2] = 2;
         w.feeds[1] = 95;
       }},
      {"ambient rows beyond the parameters", [](EngineCase& w) { w.parameters[0] = 2.0; }},
      {"ambient without rows", [](EngineCase& w) { w.parameters[0] = 0.0; }},
      {"user-model groups beyond the parameters",
       [](EngineCase& w) { w.parameters[10 + 2] = 50.0; }},
      {"user-model operation counts beyond the operations",
       [](EngineCase& w) { w.operations[0] = 9.0; }},
      {"user-model recycles beyond the operations",
       [](EngineCase& w) { w.parameters[10 + 5] = 2.0; }},
  };
  for (const auto& c : cases) {
    EngineCase w = small_works();
    c.apply(w);
    const EngineCase before = w;
    w.call();
    EXPECT_EQ(w.status(), 3) << c.name;
    EXPECT_EQ(w.states, before.states) << c.name;
    EXPECT_EQ(w.streams, before.streams) << c.name;
    EXPECT_EQ(w.outputs, before.outputs) << c.name;
    EXPECT_EQ(w.realControl, before.realControl) << c.name;
    EXPECT_EQ(w.tStart, before.tStart) << c.name;
  }
}

// The run's messages as EngineMessages gives them.
std::string engine_messages() {
  int32_t length = 0;
  EngineMessages(nullptr, &length);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  int32_t size = length + 1;
  EngineMessages(text.data(), &size);
  text.resize(static_cast<size_t>(length));
  return text;
}

// Status 3 says only that something was refused; the messages say what and why.
TEST(K5404Input, ARefusedStartCallSaysWhatItRefusedAndWhyInTheRunsMessages) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::pair<Corruption, const char*> cases[] = {
      {{"a model code the engine has no model for",
        [](EngineCase& w) { w.processes[11 + VELDA_PR_MODEL_CODE - 1] = 77777; }},
       "Refused: unit 2 of the ProcessTable has the model code 77777, which is no model of the "
       "engine"},
      {{"relative tolerance not a number", [nan](EngineCase& w) { w.rc(VELDA_RC_RELTOL) = nan; }},
       "Refused: the relative tolerance (RealControl element 1) is not a finite number"},
      {{"inlet beyond the streams", [](EngineCase& w) { w.processes[11 + 0] = 3; }},
       "Refused: unit 2 of the ProcessTable names a stream outside 0 to 2"},
      {{"feed data beyond the influent data", [](EngineCase& w) { w.feeds[1] = 2; }},
       "Refused: feed 1 reads past the InfluentData array"},
  };
  for (const auto& [c, said] : cases) {
    // A run that went well first: its messages are not the refused call's.
    EngineCase good = small_works();
    good.call();
    ASSERT_EQ(good.status(), -2);
    EngineCase w = small_works();
    c.apply(w);
    w.call();
    EXPECT_EQ(w.status(), 3) << c.name;
    EXPECT_EQ(engine_messages(), std::string(said) + "\n") << c.name;
  }
}

TEST(K5404Input, TheSmallWorksItselfRuns) {
  EngineCase w = small_works();
  w.call();
  EXPECT_EQ(w.status(), -2);
  // dY/dt = inlet flow rising from 100 to 200 over the hour: Y = 150 exactly.
  EXPECT_NEAR(w.states[0], 150.0, 1e-9);
  EXPECT_EQ(w.stream_value(2, 1), 200.0);  // the final output pass at the end time
}

// A feed of a kind that is not read may hold any numbers: the extreme stream and data
// numbers form no address (under the sanitizers a negated INT_MIN would abort) and the
// works runs as it does without that feed.
TEST(K5404Input, FeedOfAnUnusedKindIsNeverAddressed) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  const int32_t unusedKinds[] = {0, 3, -1, kMin, kMax};
  for (int32_t kind : unusedKinds) {
    for (int32_t number : {kMin, kMax}) {
      EngineCase w = small_works();
      w.feeds.insert(w.feeds.end(), {number, number, kind});
      w.call();
      EXPECT_EQ(w.status(), -2) << kind << " " << number;
      EXPECT_NEAR(w.states[0], 150.0, 1e-9) << kind << " " << number;
      EXPECT_EQ(w.stream_value(1, 1), 200.0) << kind << " " << number;
    }
  }
}

TEST(K5404Input, ContinuingCallWithOtherSizesIsRefused) {
  EngineCase w = small_works();
  w.call();
  ASSERT_EQ(w.status(), -2);
  w.states.push_back(0.0);
  w.tEnd = 2.0;
  const auto states = w.states;
  w.call();
  EXPECT_EQ(w.status(), 3);
  EXPECT_EQ(w.states, states);
}

TEST(K5404Input, NegativeSizeIsRefused) {
  EngineCase w = small_works();
  int32_t np = 2, ns = 2, nf = -1, ny = 1, no = 2, npar = 17, nop = 2, ninf = 186;
  w.default_order();
  K5404(&w.tStart, &w.tEnd, &np, &ns, &nf, &ny, &no, &npar, &nop, &ninf, w.order.data(),
        w.processes.data(), w.feeds.data(), w.influent.data(), w.parameters.data(),
        w.operations.data(), w.streams.data(), w.states.data(), w.outputs.data(), w.integerControl,
        w.realControl.data());
  EXPECT_EQ(w.status(), 3);
}

TEST(K5404Input, StartAndEndMayBeOneVariable) {
  EngineCase w = small_works();
  w.default_order();
  double t = 0.5;
  int32_t np = 2, ns = 2, nf = 1, ny = 1, no = 2, npar = static_cast<int32_t>(w.parameters.size()),
          nop = static_cast<int32_t>(w.operations.size()), ninf = 186;
  K5404(&t, &t, &np, &ns, &nf, &ny, &no, &npar, &nop, &ninf, w.order.data(), w.processes.data(),
        w.feeds.data(), w.influent.data(), w.parameters.data(), w.operations.data(),
        w.streams.data(), w.states.data(), w.outputs.data(), w.integerControl,
        w.realControl.data());
  EXPECT_EQ(w.status(), -2);
  EXPECT_EQ(t, 0.5);
  EXPECT_EQ(w.states[0], 0.0);
  EXPECT_EQ(w.stream_value(1, 1), 100.0);  // a call of zero length takes the first record
}

}  // namespace

// A works too large for its method's work arrays (larger than the machine's memory) is
// refused at the start call with status 3 before anything is allocated, and the engine
// tells the size it would have needed; a method whose arrays grow with the states alone
// runs the same works, and the size it reports is that of its layout.
TEST(K5404Input, AWorksTooLargeForItsMethodIsRefusedWithTheSizeItNeeds) {
  const int32_t n = 100000;  // RADAU5's 4 n^2 doubles: 320 GB
  const auto works = [&](int32_t method) {
    EngineCase w;
    w.add_user_unit(1, n, {1.0}, {}, std::vector<double>(n, 1.0));
    w.method() = method;
    w.tEnd = 0.01;
    return w;
  };
  // The full matrices of each method (RADAU5 4 n^2 + 12 n + 20 reals and 3 n + 20
  // integers, DVODE n (2n + 9) + 22 with its integer part of n + 30 among the reals, RADAU 22 n^2 + 24 n + 20 and 5 n + 20),
  // and the few elements of the previous-flow area beside them.
  const double N = n;
  const struct {
    int32_t method;
    double reals, integers;
  } cases[] = {{21, 4 * N * N + 12 * N + 20, 3 * N + 20},
               {9, N * (2 * N + 9) + 22 + N + 30, 1},
               {20, 22 * N * N + 24 * N + 20, 5 * N + 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    EngineCase w = works(c.method);
    const auto states = w.states;
    w.call();
    EXPECT_EQ(w.status(), 3);
    EXPECT_EQ(w.states, states);
    double needed = 0.0;
    WorkAreaSize(&needed);
    const double least = 8.0 * c.reals + 4.0 * c.integers;
    EXPECT_GE(needed, least);
    EXPECT_LE(needed, least + 1000.0);
  }
  EngineCase w = works(34);  // DOPRI5: a few vectors of n
  w.call();
  EXPECT_EQ(w.status(), -2);
  double needed = 0.0;
  WorkAreaSize(&needed);
  EXPECT_GT(needed, 8.0 * N);
  EXPECT_LT(needed, 8.0 * 40 * N);
}
