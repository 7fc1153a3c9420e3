// A deep shaft whose return sludge is the underflow of the humus tank on its effluent: a
// loop of the works. Every evaluation reads the returned sludge as the states it is
// given make it, whatever the run's recycle calculation and whatever was evaluated
// before in the same engine call, so that the derivatives are a function of the states
// alone, bit for bit.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/engine_arrays.h"
#include "driver/state_tolerances.h"
#include "evaluation_call.h"
#include "shaft_works.h"

namespace shaft_works {
namespace {

using velda::engine::FlowsheetBlock;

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

    // One call: the same states twice. Another: other states first, then the same.
    EvaluationCall A(ec), B(ec);
    const std::vector<double> first = A.evaluate(y0);
    const std::vector<double> again = A.evaluate(y0);
    B.evaluate(y1);
    const std::vector<double> after = B.evaluate(y0);

    // The loop carries sludge: the return is no empty stream at these states.
    EXPECT_GT(A.streams[93 * (r.returned - 1)], 0.0);
    EXPECT_TRUE(same_bits(first, again));
    EXPECT_TRUE(same_bits(first, after));
    // And the streams each leaves are those of its states.
    EXPECT_TRUE(same_bits(A.streams, B.streams));
  }
}

// Every shaft model names its stages' components as never below 0, and not the liquid
// temperature ahead of them: the stiff methods hold those states at their floor. On
// quarter-hour calls at 1e-4, DVODE took the own model's non-viable heterotrophs of the
// first stage to -0.023 g/m3 within a call as they rose from 0 in the first 0.05 h of a
// new run, and they came out of the call 4.6 % high.
TEST(ShaftFloor, EveryModelNamesItsStagesComponentsAndNotItsTemperature) {
  for (int model : {2703, 2710, 2720, 2721, 2722, 2723, 2724, 2730}) {
    SCOPED_TRACE(model);
    ShaftOptions o;
    o.model = model;
    const Works w({o});
    FlowsheetBlock fb;
    fb.nProcesses = w.ec.nProcesses();
    fb.nStates = static_cast<int32_t>(w.ec.states.size());
    fb.processTable = const_cast<int32_t*>(w.ec.processes.data());
    velda::engine::StateTolerances t;
    t.read(fb);
    const uint8_t* kept = t.nonnegative();
    ASSERT_NE(kept, nullptr);
    const Shaft& s = w.shafts[0];
    const size_t first = static_cast<size_t>(s.st);  // the first stage's first component, from 0
    const size_t end = first + static_cast<size_t>(s.N) * static_cast<size_t>(s.C);
    ASSERT_EQ(w.ec.states.size(), end);
    for (size_t k = 0; k < end; ++k) EXPECT_EQ(kept[k], k >= first ? 1 : 0) << "state " << k + 1;
  }
}

}  // namespace
}  // namespace shaft_works
