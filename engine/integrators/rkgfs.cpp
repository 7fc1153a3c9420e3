#include "integrators/rkgfs.h"

#include "integrators/rkgstep.h"
#include "integrators/step_budget.h"
#include "integrators/usable_states.h"

namespace velda::engine {

void RKGFS(double& T, const double& TOUT, OdeSystem& sys, double* Y, int32_t& IFLAG, double& H,
           const double& HMAX, const RkgfsVectors& w) {
  H = HMAX;
  double TT = T;                                                // the running time of the step loop
  StepBudget budget(TOUT - T, sys.size(), kStiffnessBound, 4);  // four stages a step
  while (TT < TOUT) {
    if (!budget.spend()) {  // a step so short that the call would creep: no progress
      T = TT;
      IFLAG = 5;
      return;
    }
    const bool last = TT + H > TOUT;
    if (last) H = TOUT - TT;
    if (TT + H == TT) {  // a step this short would repeat for ever
      T = TT;
      IFLAG = 5;
      return;
    }
    RKGSTEP(TT, sys, Y, w.DY, w.WORK, H);
    TT = last ? TOUT : TT + H;
    if (!states_usable(Y, sys.size())) {
      // A step beyond the method's stability: the call ends at it, with the states that
      // step left, as a step at the smallest length that misses the accuracy does.
      sys.rejected();
      T = TT;
      IFLAG = 4;
      return;
    }
    sys.accepted(TT, Y);
  }
  T = TOUT;
  IFLAG = -2;
}

}  // namespace velda::engine
