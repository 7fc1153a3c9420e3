#pragma once
// The disinfection units without states: each passes its inflow on unchanged and
// reports in output 1 the kill that the contact time of its volume achieves.
//
// 1505 DISIN3S, first-order kill, and 1506 DISIN4S, the same with retardation: P(2)
// volume, P(3) k0 (per hour), P(4) activation temperature E (K), P(5) a, P(6) b,
// P(7) exponent n; O(1) disinfectant in contact C (mg/l); output 1 log10 of the
// percentage of coliforms surviving (6.0 without inflow).
// 4701 UVDISIN: P(1) irradiated volume; O(1) log10 A, O(2..4) exponents of solids,
// transmittance and dose, O(5) intensity, O(6..7) transmittance law; output 1 the
// surviving E. coli count (MPN per 100 ml).
// 4201 DISING: P(1) contact volume; O(1) chlorine dose, O(2) kill rate per dose and
// minute; output 1 the percentage removal of E. coli.

#include "common/engine_arrays.h"

namespace velda::engine {

// The reported value of a kill so complete that the surviving percentage is no
// longer a double: about log10 of 100 times the smallest positive double.
inline constexpr double kCompleteKill = -321.3;
// The ultraviolet unit's count where the correlation has no value.
inline constexpr double kNoUltravioletKill = 1.0e30;
// Models 5 and 6 without inflow.
inline constexpr double kNoContact = 6.0;

void DISIN3S(double* S, ProcessRecord PR, const double* P, const double* operations,
             double* outputs);
void DISIN4S(double* S, ProcessRecord PR, const double* P, const double* operations,
             double* outputs);
void UVDISIN(double* S, ProcessRecord PR, const double* P, const double* operations,
             double* outputs);
void DISING(double* S, ProcessRecord PR, const double* P, const double* operations,
            double* outputs);

}  // namespace velda::engine
