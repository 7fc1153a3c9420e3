#include "integrators/rkgfs.h"

#include "integrators/rkgstep.h"
#include "integrators/step_counts.h"

namespace velda::engine {
namespace {

struct RkgfsState {
  double TT = 0.0;  // the running time of the step loop
};
thread_local RkgfsState t_rkgfs;

} // namespace

void RKGFS(double& T, const double& TOUT, const FlowsheetBlock& fb, double* Y, int32_t& IFLAG,
           double& H, const double& HMAX, const RkgfsVectors& w) {
  RkgfsState& s = t_rkgfs;
  H = HMAX;
  s.TT = T;
  while (s.TT < TOUT) {
    const bool last = s.TT + H > TOUT;
    if (last) H = TOUT - s.TT;
    if (s.TT + H == s.TT) {  // a step this short would repeat for ever
      T = s.TT;
      IFLAG = 5;
      return;
    }
    RKGSTEP(s.TT, fb, Y, w.DY, w.WORK, H);
    ++step_counts().accepted;
    s.TT = last ? TOUT : s.TT + H;
  }
  T = TOUT;
  IFLAG = -2;
}

} // namespace velda::engine
