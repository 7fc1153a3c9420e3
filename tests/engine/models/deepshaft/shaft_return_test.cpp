// A deep shaft whose return sludge is the underflow of the humus tank on its effluent: a
// loop of the works. Every evaluation reads the returned sludge as the states it is
// given make it, whatever the run's recycle calculation and whatever was evaluated
// before, so that the derivatives are a function of the states alone (to the relative
// 1e-12 that the output pass settles a loop to).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/engine_arrays.h"
#include "flowsheet/eqn.h"
#include "shaft_works.h"

namespace shaft_works {
namespace {

using velda::engine::FlowsheetBlock;

// One derivative evaluation of the works at states y, on the streams and outputs that
// the evaluations before left (`streams`, `outputs`): the output pass, then the rates.
std::vector<double> evaluate(EngineCase& ec, std::vector<double>& streams,
                             std::vector<double>& outputs, const std::vector<double>& y) {
  std::vector<double> previous(streams.size() / 93, 0.0), dy(y.size(), 0.0);
  FlowsheetBlock fb;
  fb.nProcesses = ec.nProcesses();
  fb.nStreams = static_cast<int32_t>(streams.size() / 93);
  fb.nFeeds = static_cast<int32_t>(ec.feeds.size() / 3);
  fb.nStates = static_cast<int32_t>(y.size());
  fb.nOutputs = static_cast<int32_t>(outputs.size());
  fb.nParameters = static_cast<int32_t>(ec.parameters.size());
  fb.nOperations = static_cast<int32_t>(ec.operations.size());
  fb.nInfluentData = static_cast<int32_t>(ec.influent.size());
  fb.calculationOrder = ec.order.data();
  fb.processTable = ec.processes.data();
  fb.feedTable = ec.feeds.data();
  fb.influentData = ec.influent.data();
  fb.parameters = ec.parameters.data();
  fb.operations = ec.operations.data();
  fb.streams = streams.data();
  fb.outputs = outputs.data();
  fb.integerControl = ec.integerControl;
  fb.realControl = ec.realControl.data();
  fb.previousFlows = previous.data();
  fb.callStart = 0.0;
  fb.callEnd = 1.0;
  velda::engine::EQN(0.5, fb, y.data(), dy.data());
  return dy;
}

// Whether two sets of values agree to what the output pass settles a loop to (a relative
// 1e-12 of each value, of 0.001 at least): the same bits where the loop's values are its
// units' states alone.
bool same_values(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (!(std::fabs(a[k] - b[k]) <= 1e-11 * std::max({std::fabs(a[k]), std::fabs(b[k]), 1e-3})))
      return false;
  return true;
}

struct RecycleCase {
  const char* name;
  int32_t recycle, maxPasses;
  double tolerance;
};

TEST(ShaftReturn, DerivativesAreAFunctionOfTheStatesAloneWhateverCameBefore) {
  // The run's recycle calculation off (one pass, a new run's default), and on with a
  // loose flow test of its own.
  for (const RecycleCase& c :
       {RecycleCase{"recycle off", 0, 10, 0.0}, RecycleCase{"recycle on, loose", 1, 10, 1e-2}}) {
    SCOPED_TRACE(c.name);
    ShaftOptions o;
    o.model = 2703;
    o.nitratePathOff = false;
    ReturnWorks r = shaft_with_humus_return(o);
    EngineCase& ec = r.w.ec;
    ec.integerControl[VELDA_IC_RECYCLE - 1] = c.recycle;
    ec.integerControl[VELDA_IC_MAX_PASSES - 1] = c.maxPasses;
    ec.rc(VELDA_RC_CONVERGENCE_TOLERANCE) = c.tolerance;
    const std::vector<double> y0 = ec.states;
    // Other states: a shaft with twice the biomass and solids sends more sludge back.
    std::vector<double> y1 = y0;
    for (std::size_t k = 1; k < y1.size(); ++k) y1[k] *= 1.0 + 0.5 * double(k % 3);

    std::vector<double> streamsA = ec.streams, outputsA = ec.outputs;
    const std::vector<double> first = evaluate(ec, streamsA, outputsA, y0);
    const std::vector<double> again = evaluate(ec, streamsA, outputsA, y0);
    std::vector<double> streamsB = ec.streams, outputsB = ec.outputs;
    evaluate(ec, streamsB, outputsB, y1);
    const std::vector<double> after = evaluate(ec, streamsB, outputsB, y0);

    // The loop carries sludge: the return is no empty stream at these states.
    EXPECT_GT(streamsA[93 * (r.returned - 1)], 0.0);
    EXPECT_TRUE(same_values(first, again));
    EXPECT_TRUE(same_values(first, after));
    // And the streams each leaves are those of its states.
    EXPECT_TRUE(same_values(streamsA, streamsB));
  }
}

}  // namespace
}  // namespace shaft_works
