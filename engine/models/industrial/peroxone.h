#pragma once
// Ozone and hydrogen-peroxide oxidation unit (model code 5501): lowers the COD of a
// stream to a target, first from the volatile fatty acids and then in proportion from
// the other organic components; oxidises organic nitrogen and nitrite to nitrate and
// organic phosphorus to phosphate, and strips part of the ammonia. Algebraic: inlet 1
// to outlet 1.
// Parameters: 1 Model (1: target a + b Q + c G + d Z; 2: simple times the COD; 3: the
// COD less theory G Z / Q), 2 the model's coefficient (a, simple or theory), 3 b,
// 4 c, 5 d, 6 NH3Rem (share of the ammonia removed). Operations: 1 GasFlow G, 2 O3_Conc
// Z, 3 O3_Eff (carried).

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kPeroxoneParameters = 6;
inline constexpr int kPeroxoneOperations = 3;

void PEROXONE1(ProcessRecord PR, double* S, const double* P, const double* U);

}  // namespace velda::engine
