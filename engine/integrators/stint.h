#pragma once
// STINT: stiffly stable cyclic composite multistep formulae of orders 1 to 7. One call
// makes one cycle of L steps of one size h (L = 3 up to order 4, 4 above), each step
// with its own implicit formula solved by a Newton iteration on a finite-difference
// Jacobian, and chooses the step and order between cycles. Everything the integrator
// keeps between its calls lives in a StintMemory that belongs to the run, the history
// Y(N,8,4) included (its 32 N values are the integrator's own, not the caller's state).

#include <cstdint>
#include <optional>
#include <vector>

#include "integrators/ode_system.h"
#include "linalg/column_groups.h"
#include "linalg/sparse_newton.h"

namespace velda::engine {

struct StintMemory {
  int32_t N = 0;
  // Factors of the component scales (null: none), which the caller keeps for the call: a
  // component whose errors count more finely than the tolerance says has its scale YMAX
  // times its factor (its Jacobian increments stay those of its own size).
  const double* weightFactors = nullptr;
  std::vector<double> Y;  // N x 8 x 4 history: Y(i, row, slot)
  // The integrator state.
  int32_t K = 1, coefOrder = 0, L = 3, lastOrder = 1;
  float recordedSize = 0.0f;
  double A1 = 0, A2 = 0, A3 = 0, S0 = 0, S1 = 0, S2 = 0;
  int32_t matrixState = 1;
  double ageRatio = 1.0;
  float lastPD = 1.0f;
  double jacTime = 0.0, rho = 1.0;
  int32_t savedOrder = 1, savedRows = 0, rowsToSave = 1, restartKind = 1;
  double savedTime = 0.0, savedStep = 0.0, stepRatio = 1.0, nextStep = 0.0;
  int32_t errorFailures = 0, alternation = 0, reduction = 0;
  // The time no stage of a cycle may pass.
  double tStop = 0.0;
  bool stopSet = false;
  std::vector<double> outputScratch;
  // The saved values and increments of a Jacobian formed by column groups (2 N).
  std::vector<double> groupScratch;
  // The iteration matrix factorised sparse, while RJ was formed by these groups.
  const ColumnGroups* jacobianGroups = nullptr;
  SparseNewton sparse;
  // The caller gave RW and RJ no room (set before a run's first call): the Jacobian is
  // then held compressed in `sparse`, from cycle to cycle and call to call, and the
  // iteration matrix is factorised from it.
  bool holdMatrices = false;
  std::optional<ColumnGroups> wholeGroups;  // the works as one block, where none are given
};

// One cycle from T. START 0 begins a new integration at order 1 (Y(.,1,1) holds the
// state on entry; YMAX must be positive). KFLAG out: 3 or 4 a cycle of that many steps;
// -2 to -4 the error test failed at that stage at the minimum step and order 1; -5 a
// tolerance that is not positive; -6 the corrector failed at the minimum step and order
// 1; -7 an order limit of 8 or more. Every failure puts the history back to the start of
// the call. HREQ in: the largest step the caller allows; out: the recommended next step.
// HMIN is raised to the resolution of the time, here and at the stop when one is set.
void STINT(OdeSystem& F, int32_t N, double& T, double* DY, double* SAVE, double& H, double& HREQ,
           double EPS, double* YMAX, int32_t& KFLAG, int32_t& JSTART, int32_t& START,
           int32_t MAXORD, double* RW, double* RJ, int32_t* IP, double HMIN, double HMAX,
           StintMemory& m);

}  // namespace velda::engine
