#pragma once
// A user-model library for the engine's tests. It answers the same two entries as the
// delivered plug-in and computes a few small models chosen by the model code, so that
// the tests drive the real engine call on a flowsheet whose solution is known:
//   1  dY_i/dt = -k Y_i for the unit's nStages states, k the first kinetic value
//   2  dY_i/dt = c, c the first operation value in force
//   3  dY_1/dt = flow of inlet 1; the output entry copies inlet 1 into outlet 1
//   4  the output entry raises the flow of outlet 1 by 1 at every call
//   9  nothing computed; the addresses of the blocks are recorded
//  10  Van der Pol: Y_1' = Y_2, Y_2' = ((1 - Y_1^2) Y_2 - Y_1) / eps, eps the first kinetic value
//  11  Robertson's reactions (three states; rate constants 0.04, 1e4, 3e7)
//  12  a chain: Y_1' = -k Y_1, Y_i' = k (Y_{i-1} - Y_i), k the first kinetic value
//  13  h = nStages/2 oscillators: Y_i' = Y_{i+h}, Y_{i+h}' = -k Y_i
//  14  Y_i' = k Y_i^2, which grows without bound in finite time
//  15  as model 1, and the unit's outputs O(i) := Y_i of the evaluation (O slice of nStages)
//  16  as model 1, but the first rate is not a number
//  17  as model 1, k = the first kinetic value up to the time given as the third, the
//      second after it
//  18  a collector of 93 states: Y_1' = the sum of its inlets' flows, Y_e' = the sum of
//      flow times value e (e 2 to 93)
//  19  as model 18, and its states 94 to nStages take the rates that the log's
//      collectorTerms gives at the evaluation's time (0 without one)
//  20  as model 1, but from the time given as the second kinetic value on, the first
//      rate is not a number (third kinetic value 0), +infinity (1) or -infinity (-1)
// Every derivative call records its time.

#include <cstdint>
#include <functional>
#include <vector>

struct TestUserLog {
  std::vector<double> derivativeTimes;  // t of every derivative call
  long outputCalls = 0;
  // Block addresses of the last call of model 9, in the order of the entry's arguments 10 to 16.
  const double* blocks[7] = {};
  int32_t modelCode = 0, nStages = 0, nRecycles = 0;
  const double* streams[6] = {};
  // Model 19's further rates: it hands the function the time and where its states 94
  // onward take their derivatives.
  std::function<void(double t, double* rates)> collectorTerms;
};

extern "C" TestUserLog* test_user_log();
