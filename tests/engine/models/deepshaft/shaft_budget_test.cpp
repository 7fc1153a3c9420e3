// The work budget prices an evaluation at what the works' own evaluation was counted to
// cost: a deep shaft whose airlift searches its velocity at every evaluation (its
// temperature moves with a warmer feed) costs some seventy times an evaluation of its
// state count, and a hostile call of a works that holds it ends on its budget after
// that many times fewer evaluations than the same call without it, both at the ceiling
// of work. Counts, not times: the call ends at the same evaluation on every machine.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "integrators/step_budget.h"
#include "shaft_works.h"
#include "test_user_models.h"
#include "velda32v5.h"

namespace shaft_works {
namespace {

using velda::engine::busiest_budget;
using velda::engine::kEvaluationOverhead;
using velda::engine::kMostWork;
using velda::engine::last_counted_evaluations;
using velda::engine::reset_busiest_budget;

constexpr int kChainStates = 40;
constexpr int32_t kRkf45 = 2;  // six evaluations an attempt, one budget unit

// The palette's shaft on the own BOD model with wide legs, its feed and return sludge
// warmer than it: its temperature, and with it the airlift's answer, changes at every
// evaluation, so that the airlift searches over the shaft's nodes at each.
Works warm_shaft() {
  Works w({wide_shaft(2703)});
  widen(w);
  return w;
}

// A chain of states decaying at 1e9 per hour beside the rest of the works: an hour of it
// on an explicit method creeps and ends on the call's budget.
void add_stiff_chain(EngineCase& ec) {
  ec.add_streams(1);
  const int32_t s = static_cast<int32_t>(ec.streams.size() / 93);
  ec.add_user_unit(12, kChainStates, {1e9}, {}, std::vector<double>(kChainStates, 1.0), {}, {s});
  ec.default_order();
}

struct Ending {
  int32_t status = 0;
  int64_t evaluations = 0;  // of the call, the chain's unit evaluated at every one
  int64_t price = 0;        // of one evaluation, as the budget counted it
  int64_t limit = 0, used = 0;
  int32_t states = 0;
};

Ending hostile_hour(EngineCase ec) {
  ec.method() = kRkf45;
  ec.rc(1) = 1e-6;
  ec.rc(2) = 1e-6;
  ec.rc(4) = 1e-12;  // no smallest step that the stiff chain's steps reach
  ec.rc(5) = 1.0;
  ec.tEnd = ec.tStart + 1.0;
  reset_busiest_budget();
  test_user_log()->derivativeTimes.clear();
  ec.call();
  Ending e;
  e.status = ec.status();
  e.evaluations = static_cast<int64_t>(test_user_log()->derivativeTimes.size());
  e.states = static_cast<int32_t>(ec.states.size());
  // The call's evaluations as the works counted them: the price is the overhead, the
  // states and the mean counted beyond them (integrators/step_budget.h).
  const auto& counted = last_counted_evaluations();
  e.price = kEvaluationOverhead + e.states + counted.work / counted.evaluations;
  e.limit = busiest_budget().limit;
  e.used = busiest_budget().used;
  return e;
}

TEST(ShaftBudget, AHostileCallEndsAtACountOfEvaluationsInProportionToTheirCountedCost) {
  EngineCase chain;
  add_stiff_chain(chain);
  const Ending cheap = hostile_hour(chain);

  Works shaft = warm_shaft();
  add_stiff_chain(shaft.ec);
  const Ending costly = hostile_hour(shaft.ec);

  for (const Ending& e : {cheap, costly}) {
    EXPECT_EQ(e.status, 5);
    EXPECT_EQ(e.limit, kMostWork);
    EXPECT_GT(e.used, e.limit);
  }
  // The chain alone costs its state count; the shaft's searches many times its own.
  EXPECT_EQ(cheap.price, kEvaluationOverhead + cheap.states);
  EXPECT_GT(costly.price, 20 * (kEvaluationOverhead + costly.states));
  // Both calls end at the ceiling of work: evaluations times their price, within the
  // last attempt's six evaluations and the output passes beside them.
  for (const Ending& e : {cheap, costly}) {
    const double work = static_cast<double>(e.evaluations) * static_cast<double>(e.price);
    EXPECT_NEAR(work / static_cast<double>(kMostWork), 1.0, 0.03)
        << e.evaluations << " evaluations at " << e.price;
  }
  // So the costly works ends after as many times fewer evaluations as it costs more.
  const double ratio =
      static_cast<double>(cheap.evaluations) / static_cast<double>(costly.evaluations);
  EXPECT_NEAR(ratio / (static_cast<double>(costly.price) / static_cast<double>(cheap.price)), 1.0,
              0.05);
}

}  // namespace
}  // namespace shaft_works
