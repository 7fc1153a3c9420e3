#pragma once
// Kinetics of the engine's own activated-sludge models for n stages, adding each
// stage's reaction rates to its derivatives. The reactive settlers run them in every
// layer as an unaerated stage. Stage values (first, second and fifth models: 11, 12
// and 12 a stage; the third model every `stride` values): 1 soluble BOD, 2 ammonia,
// 3 nitrate, 4 oxygen, 5 phosphate, 6 and 7 viable and non-viable autotrophs, 8 and 9
// viable and non-viable heterotrophs, 10 solids; then the first model's non-settleable
// solids at 11, the second's and third's particulate BOD at 11 (non-settleable solids
// at 12), the fifth's stored polyphosphate at 11.
//
// The aeration array holds the stages' aeration coefficients at 1 to n; the routines
// write the oxygen transferred at n + 1 to 2n (and the third model the uptake at 2n + 1
// to 3n). Cs is the saturation oxygen when above 0, else that of the temperature. The
// switch lets aerated stages grow anoxically too (1 for the first and fifth models, any
// value but 0 for the second and third).

#include <cstdint>

#include "models/asm/second_transfer.h"

namespace velda::engine {

void GROWTH1(const double* Y, double* DY, double* aeration, double T, int32_t nitrificationClass,
             double Cs, int32_t anoxicSwitch, double V, const double* fractions, int32_t n);
void GROWTH2(const double* Y, double* DY, double* aeration, double BODOfVolatileSolids, double T,
             int32_t nitrificationClass, double Cs, int32_t anoxicSwitch, double kh1, double kh2,
             double V, const double* fractions, int32_t n);
// KP the kinetic block (30 values) of the unit; the switch kSulphideMode adds to the
// anoxic growth everywhere the oxidation and stripping of the sulphide held in value 5; SF and NF the feed's soluble BOD and
// ammonia, which set the share of growth that goes to non-viable biomass (SF below 0:
// each stage's own).
void GROWTH3(const double* Y, double* DY, double* aeration, double BODOfVolatileSolids, double T,
             double Cs, int32_t anoxicSwitch, double V, const double* fractions, int32_t n,
             const double* KP, int32_t stride, double SF, double NF);
// PU the phosphorus uptake, per cent of the heterotrophs' growth, while any stage is
// anaerobic (oxygen at most 0.1 and nitrate at most 1).
void GROWTH5(const double* Y, double* DY, double* aeration, double T, int32_t nitrificationClass,
             double Cs, int32_t anoxicSwitch, double V, const double* fractions, int32_t n,
             double PU);

// The same kinetics on stage blocks of `stride` values, with a second, pure-oxygen
// transfer into every stage (none: the routines above).
void own_growth1(const double* Y, double* DY, double* aeration, double T, int32_t cls, double Cs,
                 int32_t anoxicSwitch, double V, const double* fractions, int32_t n, int32_t stride,
                 const SecondTransfer& second);
void own_growth2(const double* Y, double* DY, double* aeration, double BV, double T, int32_t cls,
                 double Cs, int32_t anoxicSwitch, double kh1, double kh2, double V,
                 const double* fractions, int32_t n, int32_t stride, const SecondTransfer& second);
void own_growth3(const double* Y, double* DY, double* aeration, double BV, double T, double Cs,
                 int32_t anoxicSwitch, double V, const double* fractions, int32_t n,
                 const double* KP, int32_t stride, double SF, double NF,
                 const SecondTransfer& second);
void own_growth5(const double* Y, double* DY, double* aeration, double T, int32_t cls, double Cs,
                 int32_t anoxicSwitch, double V, const double* fractions, int32_t n, double PU,
                 int32_t stride, const SecondTransfer& second);

inline constexpr int kThirdModelKinetics = 30;
inline constexpr int32_t kSulphideMode = 2;

}  // namespace velda::engine
