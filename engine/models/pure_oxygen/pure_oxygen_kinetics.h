#pragma once
// The growth kinetics of stages aerated by an ordinary and a pure-oxygen system at
// once: the own models of generations 1, 2, 3 and 5, ASM1 and the ASM2d-type set. Each
// is its ordinary routine (settlers/own_kinetics.h, asm/asm1_kinetics.h,
// asm2/asm2d_kinetics.h) with a second transfer KLA2(i) (Cs A B - O) beside the
// ordinary KLa (Cs - O) of every stage; the oxygen reported as transferred is the sum of
// both. A saturation not above 0 asks for the value at the call's temperature; each
// routine takes it by value, so the caller's parameter is never overwritten and a
// computed saturation follows the temperature.
//
// Stage blocks: generations 1 (12 values), 2 and 5 (13 values) with the two controller
// integrals last; generation 3, ASM1 and ASM2d on the caller's stride. Values past a
// model's own set are never touched.

#include <cstdint>

namespace velda::engine {

inline constexpr int32_t kPureOxygenGrowth1Stride = 12;
inline constexpr int32_t kPureOxygenGrowthStride = 13;

// X(1..N) the ordinary KLa of each stage; X(N+i) receives the oxygen transferred (kg/h).
void VITGROWTH1(const double* Y, double* DY, double* X, double T, int32_t rateClass, double CS,
                int32_t anoxicSwitch, double VOL, const double* VFN, int32_t N, const double* KLA2,
                double A, double B);
void VITGROWTH2(const double* Y, double* DY, double* X, double BODVS, double T, int32_t rateClass,
                double CS, int32_t anoxicSwitch, double KH, double KX, double VOL,
                const double* VOL_FN, int32_t N, const double* KLA2, double A, double B);
// PAR the 30 kinetic parameters; X(2N+i) receives the stage's oxygen uptake rate.
void VITGROWTH3(const double* Y, double* DY, double* X, double BODVS, double T, double CS,
                int32_t anoxicSwitch, double VOL, const double* VOL_FN, int32_t N,
                const double* PAR, int32_t stride, const double* KLA2, double A, double B);
void VITGROWTH5(const double* Y, double* DY, double* X, double T, int32_t rateClass, double CS,
                int32_t anoxicSwitch, double VOL, const double* VFN, int32_t N, double PF,
                const double* KLA2, double A, double B);

// ASM1 on 26 kinetic parameters in which the oxygen half-saturation of the autotrophs
// comes before their ammonia half-saturation (16 K_OA, 17 K_NH). X(i) receives the
// oxygen transferred (kg/h), X(N+i) the uptake rate.
void VITIAWQ1(int32_t N, const double* Y, double* DY, double T, double* X, const double* KLA,
              double CS, const double* PAR, double V, const double* FV, int32_t stride,
              const double* KLA2, double A, double B);
// The ASM2d-type set on 80 kinetic parameters; the coefficients come before the outputs.
void VITIAWQ2(int32_t N, const double* Y, double* DY, double T, const double* KLA, double* X,
              double CS, const double* PAR, double V, const double* FV, int32_t stride,
              const double* KLA2, double A, double B);

}  // namespace velda::engine
