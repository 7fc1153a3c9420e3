#pragma once
// Oxygenation units: 3051 sets the outlet oxygen from the steady balance of a mixed tank
// aerated towards saturation; 3052 is that tank with its temperature and 44 standard
// determinands as states. Operation slice: 1 volume V, 2 transfer coefficient Kt (1/h),
// 3 gas pressure factor, 4 oxygen content factor of the gas.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kOxygenationOperations = 4;
inline constexpr int kOxygenationStates = 45;  // temperature, then stream elements 4 to 47

void OXYGEN1S(double* S, ProcessRecord pr, const double* OP);
void OXYGEN2(const double* S, ProcessRecord pr, const double* OP, const double* y, double* dY);
void OXYGEN2S(double* S, ProcessRecord pr, const double* y);

// The saturation that the gas can hold the water at: OP(4) OP(3) Cs(T).
double effective_saturation(const double* OP, double T);

}  // namespace velda::engine
