// Sessions of the engine call that the fuzzer of K5404 found hanging, answering success
// where nothing reached the stop, or failing only after minutes, made into plain checks
// of the outcome: the status, the time handed back, and a bound on the work done
// (derivative evaluations counted by the test user models).

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>

#include "engine_fixture.h"
#include "test_user_models.h"

namespace {

std::size_t evaluations() { return test_user_log()->derivativeTimes.size(); }

// An interpolating call (a run opened with +1) may step past the stop, but what it
// hands back is the stop, even one that no step of the run can resolve.
TEST(K5404FuzzFindings, AnInterpolatingCallHandsBackTheStopItself) {
  EngineCase w;  // nothing at all: no units, no states, every control 0
  w.method() = 0;
  w.status() = 1;
  w.tEnd = 1.636058754834225e-311;
  w.call();
  EXPECT_EQ(w.status(), 2);
  EXPECT_EQ(w.tStart, w.tEnd);
}

} // namespace
