#include "integrators/radau_error.h"

#include <algorithm>

#include "common/one_based.h"
#include "integrators/radau5_error.h"

namespace velda::engine {

void ESTRAV(int32_t NEQ, const double* FJAC, int32_t LDFJAC, int32_t MLFJAC, int32_t MUFJAC,
            const double* FMAS, int32_t LDFMAS, int32_t MLFMAS, int32_t MUFMAS, double HSTEP,
            const double* DD_, const RightHandSide& FCN, int32_t& NRHS, const double* Y0,
            const double* Y, int32_t LINCASE, double TSTART, int32_t NTRIV, int32_t MBLOCK,
            int32_t NREST, int32_t NSTAGE, const double* E1, int32_t LDITER, const double* ZZ,
            double* CONT, double* FF, const int32_t* IPE1, const int32_t* IPHES, const double* SCAL,
            double& ERRNRM, bool FIRSTSTEP, bool REJECTED, double SHIFTR, SparseNewton* E1S) {
  const OneBased<const double> DD(DD_);
  const int64_t n = NEQ;
  double* sum = FF + 2 * n;
  double* zero = FF + 3 * n;
  for (int64_t i = 0; i < n; ++i) {
    double s = 0.0;
    for (int32_t k = 1; k <= NSTAGE; ++k) s = DD(k) * ZZ[i + (k - 1) * n] + s;
    sum[i] = s;
  }
  std::fill(zero, zero + n, 0.0);
  ESTRAD(NEQ, FJAC, LDFJAC, MLFJAC, MUFJAC, FMAS, LDFMAS, MLFMAS, MUFMAS, HSTEP, 1.0, 0.0, 0.0, FCN,
         NRHS, Y0, Y, LINCASE, TSTART, NTRIV, MBLOCK, NREST, E1, LDITER, sum, zero, zero, CONT, FF,
         FF + n, IPE1, IPHES, SCAL, ERRNRM, FIRSTSTEP, REJECTED, SHIFTR, E1S);
}

}  // namespace velda::engine
