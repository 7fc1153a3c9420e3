#pragma once
// The user-model entries of the fuzzer: a few small models chosen by the model code, as
// the engine tests' user models compute them, but reading and writing only where the
// fuzzed arrays have room, so that every fault reported lies in the engine.
//   1  dY_i/dt = -k Y_i        2  dY_i/dt = c (first operation value)
//   3  dY_1/dt = flow of inlet 1; the output entry copies inlet 1 into outlet 1
//   4  the output entry raises the flow of outlet 1 by 1 at every call
//  10  Van der Pol (eps = k)  11  Robertson's reactions  12  a chain of decays
//  13  oscillators             14  dY/dt = k Y^2          16  as 1, the first rate not a number
// k is the first kinetic value (1 when the block is empty).

#include <cstdint>

namespace k5404_fuzz {

struct UserModelRoom {
  const double* parameters = nullptr;  // the caller's ParameterArray and its end
  const double* parametersEnd = nullptr;
  const double* operations = nullptr;  // the caller's OperationArray and its end
  const double* operationsEnd = nullptr;
  int32_t states = 0;  // states every user unit's slice has room for
};

// Set by the harness before every engine call.
UserModelRoom& user_model_room();

}  // namespace k5404_fuzz
