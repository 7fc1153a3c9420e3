#pragma once
// The components of the ASM2 family's stage blocks, in the engine's order. The
// 22-component set (lanes 520 to 522 and their ditches) uses all of them; the
// 17-component set (523 to 525) ends at X_MeP.

#include "velda32v5.h"

namespace velda::engine::asm2 {

enum Component {
  S_O2 = 1,
  S_F,
  S_A,
  S_NH4,
  S_NO3,
  S_PO4,
  S_I,
  X_I,
  X_S,
  X_H,
  X_PAO,
  X_PP,
  X_PHA,
  X_AUT,
  X_TSS,
  X_MeOH,
  X_MeP,
  X_Porg,
  S_Norg,
  S_Ninert,
  X_Norg,
  X_Ninert
};

inline constexpr int kFullComponents = 22;   // with the organic nitrogen and phosphorus
inline constexpr int kShortComponents = 17;  // without them
inline constexpr int kFullStride =
    VELDA_ASM2_LANE_STAGE_VALUES;  // components and the aeration integral
inline constexpr int kShortStride = VELDA_ASM2C_LANE_STAGE_VALUES;
static_assert(kFullStride == kFullComponents + 1 && kShortStride == kShortComponents + 1);

// Solids per unit of stored PHA (COD) and of stored poly-phosphate (P).
inline constexpr double kPhaSolids = 0.6;
inline constexpr double kPolyPSolids = 3.23;

}  // namespace velda::engine::asm2
