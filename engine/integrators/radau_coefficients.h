#pragma once
// The Radau IIA methods with 3, 5 and 7 stages (orders 5, 9 and 13) as the variable-order
// Radau integrator (method 20) uses them: the nodes C(0..s) with C(0) = 0 and C(s) = 1,
// the error weights DD(1..s) of the 5- and 7-stage estimates, the real eigenvalue U1 and
// the complex pairs ALPH(k) +- i BETA(k) of the inverse coefficient matrix, and the real
// eigenvector basis T with its inverse TI that decouple the stage equations into one real
// and (s - 1)/2 complex systems (TI A^-1 T block-diagonal: U1, then the 2 x 2 blocks
// (ALPH, -BETA; BETA, ALPH)). The last row of T is (T(s,1), 1, 0, 1, 0, ...). These exact
// numbers are part of the behaviour: another basis would change the norms that the
// Newton iteration measures.

#include <cstdint>

namespace velda::engine {

struct RadauStageSet {
  int32_t s = 0;
  double C[8] = {};   // C[0] = 0 .. C[s] = 1
  double DD[8] = {};  // DD[1..s]; unused (zero) for 3 stages, whose estimate has its own
  double U1 = 0.0;
  double ALPH[4] = {}, BETA[4] = {};  // [1..(s-1)/2]
  double T[7][7] = {};                // T[i][j], rows and columns from 0
  double TI[7][7] = {};
};

// The set of 3, 5 or 7 stages; any other count gives the 3-stage set.
const RadauStageSet& radau_stage_set(int32_t s);

}  // namespace velda::engine
