#include "models/pure_oxygen/pure_oxygen_kinetics.h"

#include <algorithm>

#include "models/asm/asm1_kinetics.h"
#include "models/asm2/asm2d_kinetics.h"
#include "models/settlers/own_kinetics.h"

namespace velda::engine {

void VITGROWTH1(const double* Y, double* DY, double* X, double T, int32_t rateClass, double CS,
                int32_t anoxicSwitch, double VOL, const double* VFN, int32_t N, const double* KLA2,
                double A, double B) {
  own_growth1(Y, DY, X, T, rateClass, CS, anoxicSwitch, VOL, VFN, N, kPureOxygenGrowth1Stride,
              SecondTransfer{KLA2, A, B});
}

void VITGROWTH2(const double* Y, double* DY, double* X, double BODVS, double T, int32_t rateClass,
                double CS, int32_t anoxicSwitch, double KH, double KX, double VOL,
                const double* VOL_FN, int32_t N, const double* KLA2, double A, double B) {
  own_growth2(Y, DY, X, BODVS, T, rateClass, CS, anoxicSwitch, KH, KX, VOL, VOL_FN, N,
              kPureOxygenGrowthStride, SecondTransfer{KLA2, A, B});
}

void VITGROWTH3(const double* Y, double* DY, double* X, double BODVS, double T, double CS,
                int32_t anoxicSwitch, double VOL, const double* VOL_FN, int32_t N,
                const double* PAR, int32_t stride, const double* KLA2, double A, double B) {
  // The switch only lets aerated stages grow on nitrate here: the sulphide of the
  // ordinary routine's mode 2 is no value of these stages. Viability follows each
  // stage's own substrate and ammonia.
  const int32_t anoxic = anoxicSwitch != 0 ? 1 : 0;
  own_growth3(Y, DY, X, BODVS, T, CS, anoxic, VOL, VOL_FN, N, PAR, stride, -1.0, -1.0,
              SecondTransfer{KLA2, A, B});
}

void VITGROWTH5(const double* Y, double* DY, double* X, double T, int32_t rateClass, double CS,
                int32_t anoxicSwitch, double VOL, const double* VFN, int32_t N, double PF,
                const double* KLA2, double A, double B) {
  own_growth5(Y, DY, X, T, rateClass, CS, anoxicSwitch, VOL, VFN, N, PF, kPureOxygenGrowthStride,
              SecondTransfer{KLA2, A, B});
}

void VITIAWQ1(int32_t N, const double* Y, double* DY, double T, double* X, const double* KLA,
              double CS, const double* PAR, double V, const double* FV, int32_t stride,
              const double* KLA2, double A, double B) {
  // The ordinary kinetics keep the ammonia half-saturation first.
  double K[kAsm1Parameters];
  std::copy(PAR, PAR + kAsm1Parameters, K);
  std::swap(K[15], K[16]);
  asm1_kinetics(N, Y, DY, T, X, KLA, CS, K, V, FV, stride, SecondTransfer{KLA2, A, B});
}

void VITIAWQ2(int32_t N, const double* Y, double* DY, double T, const double* KLA, double* X,
              double CS, const double* PAR, double V, const double* FV, int32_t stride,
              const double* KLA2, double A, double B) {
  asm2d_kinetics(N, Y, DY, T, KLA, X, CS, PAR, V, FV, stride, SecondTransfer{KLA2, A, B});
}

}  // namespace velda::engine
