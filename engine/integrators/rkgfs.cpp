#include "integrators/rkgfs.h"

#include "integrators/rkgstep.h"

namespace velda::engine {

void RKGFS(double& T, const double& TOUT, OdeSystem& sys, double* Y, int32_t& IFLAG,
           double& H, const double& HMAX, const RkgfsVectors& w) {
  H = HMAX;
  double TT = T;  // the running time of the step loop
  while (TT < TOUT) {
    const bool last = TT + H > TOUT;
    if (last) H = TOUT - TT;
    if (TT + H == TT) {  // a step this short would repeat for ever
      T = TT;
      IFLAG = 5;
      return;
    }
    RKGSTEP(TT, sys, Y, w.DY, w.WORK, H);
    TT = last ? TOUT : TT + H;
    sys.accepted(TT, Y);
  }
  T = TOUT;
  IFLAG = -2;
}

} // namespace velda::engine
