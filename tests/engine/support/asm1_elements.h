#pragma once
// COD (as electrons: oxygen counts -1 g COD per g, nitrate -4.57 and nitrogen gas -1.71 per
// g N, ammonia 0) and nitrogen of the ASM1 component set, for mass-balance checks. Both
// take the 13 values SI, SS, SO, SNO, SNH, SND, phosphate, XS, XND, XP, XBA, XBH and the
// non-volatile solids, every value in COD units (g/m3) but XND and the nitrogen forms.

#include <array>

namespace asm1_elements {

inline constexpr double kNitrateCOD = -4.57, kNitrogenGasCOD = -1.71;

inline double cod(const double* c) {
  return c[0] + c[1] - c[2] + kNitrateCOD * c[3] + c[7] + c[9] + c[10] + c[11];
}
inline double nitrogen(const double* c, double iXB, double iXP) {
  return c[3] + c[4] + c[5] + c[8] + iXB * (c[10] + c[11]) + iXP * c[9];
}
inline double phosphorus(const double* c) { return c[6]; }

}  // namespace asm1_elements
