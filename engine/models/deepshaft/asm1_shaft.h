#pragma once
// The deep shaft on ASM1 (model code 2710): 13 components per stage (1 SI, 2 SS, 3 XI,
// 4 XS, 5 XBH, 6 XBA, 7 SO, 8 SNO, 9 SNH, 10 SND, 11 XND, 12 SPO4, 13 XII) and the 26
// ASM1 kinetic parameters from P1(19) on (iXB at P1(42)). Inlet 1 feed, inlet 2 recycle,
// outlet 1 effluent, outlet 2 wastage.

#include <vector>

#include "common/engine_arrays.h"
#include "models/deepshaft/shaft_frame.h"

namespace velda::engine::deepshaft {

inline constexpr int kAsm1ShaftComponents = 13;
inline constexpr int kAsm1ShaftParameters = 26;

// Hydraulics: the ring's transport with both inflows in ASM1 components, their organic
// nitrogen settled against what the outlets write of them (settle_feed); P1 the unit's
// parameters.
void HYDIA1DEEP(const ShaftStep& step, const double* Y, double* DY, const double* P1,
                double bodBiomass);
// Kinetics: the eight processes, the oxygen transfer and the gas march of every stage;
// writes KLAS, PRS, YG and the respiration rate of the outputs; returns the off-gas ratio.
double KINIA1DEEP(const ShaftStep& step, const double* Y, double* DY, const double* K);

// The derivative routine (S, R, P, O, Y, D, X, Bb) with the unit's velocity (m/s) and
// last airlift solution.
void DEEPSHAFT2(double* S, ProcessRecord PR, const double* P1, const double* operations,
                const double* Y, double* DY, double* X, double bodBiomass, double& velocity,
                std::vector<double>& memo);
// The output routine (t, S, R, P, O, Y, Bv, Bb).
void DEEPSHAFT2S(double t, double* S, ProcessRecord PR, const double* P1, const double* operations,
                 const double* Y, double bodVolatileSolids, double bodBiomass);

}  // namespace velda::engine::deepshaft
