#pragma once
// The trickling filter on the ASM2 film (320), second generation. A stage block is 17 NL
// film values, the thickness (micrometres) and 17 bulk values (SO2, SF, SA, SNH4, SNO3,
// SPO4, SI, XI, XS, XH, XPAO, XPP, XPHA, XAUT, XTSS, XMeOH, XMeP). Parameters: 1 Area,
// 2 Depth, 3 stages, 4 layers, 5-84 the 80 kinetic values; operations as the ASM1 filters.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kAsm2FilterParameters = 84;
inline constexpr int kAsm2FilterBulk = 17;

constexpr int asm2_filter_block(int NL) { return 17 * NL + 1 + kAsm2FilterBulk; }

// The 22 ASM2d components (the bulk's 17 first) that the inlet record brings into stage 1,
// settled against what the outlet writes of them; P1 the filter's parameters.
void asm2_filter_settled_inlet(const double* inlet, const double* P1, double bodBiomass,
                               double* Cin);
void BFILIA2EG1(const double* S, ProcessRecord pr, const double* P1, const double* P2,
                const double* Y, double* DY, double bodVolatileSolids, double bodBiomass);
void BFILIA2S(double* S, ProcessRecord pr, const double* P1, const double* Y,
              double bodVolatileSolids, double bodBiomass);

}  // namespace velda::engine
