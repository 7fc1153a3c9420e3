#pragma once
// COD (as electrons: oxygen counts -1 g COD per g, nitrate -4.57 and nitrogen gas -1.71 per
// g N, ammonia 0), nitrogen and phosphorus of the ASM1 component set and of a stream
// record that carries it, for mass-balance checks.
//
// The component forms take the 13 values SI, SS, SO, SNO, SNH, SND, phosphate, XS, XND,
// XP, XBA, XBH and the non-volatile solids, every value in COD units (g/m3) but XND and
// the nitrogen forms. The stream forms read a 93-value record (1-based elements as the
// stream record numbers them): particulate organic nitrogen with the biomass nitrogen in
// it, the inert particulates' nitrogen (iXP of their COD) counted apart.

namespace asm1_elements {

inline constexpr double kNitrateCOD = -4.57, kNitrogenGasCOD = -1.71;

inline double cod(const double* c) {
  return c[0] + c[1] - c[2] + kNitrateCOD * c[3] + c[7] + c[9] + c[10] + c[11];
}
inline double nitrogen(const double* c, double iXB, double iXP) {
  return c[3] + c[4] + c[5] + c[8] + iXB * (c[10] + c[11]) + iXP * c[9];
}
inline double phosphorus(const double* c) { return c[6]; }

// Per m3 of a stream record r (r[0] the flow).
inline double stream_cod(const double* r) {
  return r[4] + r[5] + r[6] + r[7] - r[15] + kNitrateCOD * r[11];
}
inline double stream_nitrogen(const double* r, double iXP) {
  return r[10] + r[11] + r[12] + r[13] + iXP * r[7];
}
inline double stream_phosphorus(const double* r) { return r[14]; }
inline double stream_solids(const double* r) { return r[8] + r[9]; }

}  // namespace asm1_elements
