#pragma once
// The activated-sludge lanes on ASM1 variant A (model code 512, stage blocks of 16) and
// variant B (513, blocks of 17). Inlet 1 feed, inlet 2 return sludge, outlet 1 the
// mixed liquor from the last stage, outlet 2 the waste sludge from the wastage stage.
// Slices as the plant's ASM1 lane (models/asm/lane_layout.h) with the variant's
// kinetic block (26 or 31 values) and stride; outputs 3N.

#include <cstdint>

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kVariantALaneStride = 16;
inline constexpr int kVariantBLaneStride = 17;
inline constexpr int kFormateLaneStride = 14;

// Transport of the lanes: the stage balance over the components 1 to 15 (A) or 1 to 16
// (B); derivatives assigned, the stage's last position (its aeration integral) untouched.
void IAHYD1A(const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N,
             const double* Y, double* DY, int32_t NR, const double* FROM, const double* TO,
             const double* QR, double V, const double* FV, const double* FF, const double* FR,
             int32_t wasteMethod, int32_t wasteStage, double bodBiomass, double iXB);
void IAHYD1B(const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N,
             const double* Y, double* DY, int32_t NR, const double* FROM, const double* TO,
             const double* QR, double V, const double* FV, const double* FF, const double* FR,
             int32_t wasteMethod, int32_t wasteStage, double bodBiomass, double iXB);

// rememberedMLSS: the lane's MLSS as the rate routine last measured it, which a lane
// without a measuring stage goes on with; without one (null) it starts from 0 and keeps
// nothing.
void ASIAWQ1A(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double bodVolatileSolids, double bodBiomass,
              double* rememberedMLSS = nullptr);
void ASIAWQ1B(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double bodVolatileSolids, double bodBiomass,
              double* rememberedMLSS = nullptr);

void ASIAWQ1AS(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
               const double* Y, double bodVolatileSolids, double bodBiomass, bool lane);
void ASIAWQ1BS(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
               const double* Y, double bodVolatileSolids, double bodBiomass, bool lane);

// The formate-carrying ASM1 lane (no model code selects it): the ASM1 lane's slices with
// stage blocks of 14 (models/asm_variants/formate_kinetics.h), formate travelling in the
// streams as nitrate, the activity as particulate organic nitrogen, and 4/11 of the
// formate counted in the soluble BOD (taken off on the way in, added on the way out).
// Outputs 3N: KLa, the stages' formate switches (kept from call to call), oxygen uptake.
void FORMATE_IAHYD1(const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N,
                    const double* Y, double* DY, int32_t NR, const double* FROM, const double* TO,
                    const double* QR, double V, const double* FV, const double* FF,
                    const double* FR, int32_t wasteMethod, int32_t wasteStage, double bodBiomass,
                    double iXB);
void FORMATE_ASIAWQ1(double t, const double* S, ProcessRecord PR, const double* P1,
                     const double* P2, const double* Y, double* DY, double* X,
                     double bodVolatileSolids, double bodBiomass, double* rememberedMLSS = nullptr);
void FORMATE_ASIAWQ1S(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
                      const double* Y, double bodVolatileSolids, double bodBiomass, bool lane);

// What the lanes index, checked at a start call.
bool variant_a_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr);  // 512
bool variant_b_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr);  // 513
bool formate_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
