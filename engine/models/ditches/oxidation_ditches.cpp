#include "models/ditches/oxidation_ditches.h"

#include "models/asm/aeration_control.h"
#include "models/asm/asm1_kinetics.h"
#include "models/asm/asm3_kinetics.h"
#include "models/asm/asm_lanes.h"
#include "models/asm/lane_hydraulics.h"
#include "models/asm/lane_layout.h"
#include "models/asm/wastage_control.h"
#include "models/asm2/asm2_lanes.h"

namespace velda::engine {
namespace {

// Positions in the ASM1 and ASM3 stage blocks and kinetic blocks that the ditches read.
constexpr int kAsm1Oxygen = 7, kAsm1Nitrate = 8, kAsm1IXB = 24;
constexpr int kAsm3Oxygen = 1, kAsm3Nitrate = 6, kAsm3ISSBM = 44;

using Hydraulics = void (*)(const double*, int32_t, int32_t, int32_t, int32_t, const double*,
                            double*, int32_t, const double*, const double*, const double*, double,
                            const double*, const double*, const double*, int32_t, int32_t, double,
                            double, const double*);
using Kinetics = void (*)(int, const double*, double*, double, double*, const double*, double,
                          const double*, double, const double*, int);

// The ASM1 and ASM3 ditches: their operation slices hold the six wastage values ahead
// of the aeration arrays, as in the lanes on the same models.
void asm13_ditch(double t, const double* S, ProcessRecord PR, const double* P1p, const double* P2p,
                 const double* Yp, double* DYp, double* X, double BBM, int stride, int oxygen,
                 int nitrate, int conversion, double measured, Hydraulics hydraulics,
                 Kinetics kinetics) {
  const LaneLayout L = LaneLayout::of(P1p, false);
  const auto P1 = one_based(P1p);
  const auto P2 = one_based(P2p);
  const double* K = P1.at(L.kinetics);
  const double from = L.N, to = 1.0, flow = P1(6);
  hydraulics(S, PR.inlet(1), PR.inlet(2), PR.outlet(2), L.N, Yp, DYp, 1, &from, &to, &flow, L.V,
             P1.at(L.FV), P1.at(L.FF), P1.at(L.FR), L.wasteMethod, L.wasteStage, BBM,
             one_based(K)(conversion), K);
  DOCONT(t, X, P2.at(L.KLAMAX), P2.at(L.KLAMIN), P2.at(L.K), P2.at(L.TAU_I), P2.at(L.SP1),
         P2.at(L.SP2), P2.at(L.SP3), Yp + 1, DYp + 1, P2.at(L.SP1), P2.at(L.SP2), P2.at(L.K),
         P2.at(L.TAU_I), P1.at(L.TANK), P2.at(L.METH), L.N, stride, oxygen, nitrate, stride);
  kinetics(L.N, Yp + 1, DYp + 1, Yp[0], X + L.N, X, L.saturation, K, L.V, P1.at(L.FV), stride);
  const int64_t k = L.wastage_integral(stride);
  WASTE2(P2(3), L.wasteMethod, one_based(Yp)(k), one_based(DYp)(k), P2(5), P2(4), measured, P2(1),
         P2(2));
}

}  // namespace

void OXIAWQ1(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
             const double* Y, double* DY, double* X, double BVS, double BBM) {
  const LaneLayout L = LaneLayout::of(P1, false);
  const double measured = L.controlStage > 0 ? asm1_stage_solids(Y, L.controlStage, BVS, BBM) : 0.0;
  asm13_ditch(t, S, PR, P1, P2, Y, DY, X, BBM, kAsm1LaneStride, kAsm1Oxygen, kAsm1Nitrate, kAsm1IXB,
              measured, IAHYD1, IAWQ1);
}

void OXIAWQ3(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
             const double* Y, double* DY, double* X, double, double BBM) {
  const LaneLayout L = LaneLayout::of(P1, false);
  const double measured = L.controlStage > 0 ? asm3_stage_solids(Y, L.controlStage) : 0.0;
  asm13_ditch(t, S, PR, P1, P2, Y, DY, X, BBM, kAsm3LaneStride, kAsm3Oxygen, kAsm3Nitrate,
              kAsm3ISSBM, measured, IAHYD3, IAWQ3);
}

#define VELDA_ASM2_DITCH(name, model)                                                        \
  void name(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2, \
            const double* Y, double* DY, double* X, double bodBiomass) {                     \
    asm2_unit_rates(model, t, S, PR, P1, P2, Y, DY, X, bodBiomass, false);                   \
  }
VELDA_ASM2_DITCH(OXIAWQ2, Asm2Model::Asm2)
VELDA_ASM2_DITCH(OXIAWQ2A, Asm2Model::Asm2A)
VELDA_ASM2_DITCH(OXIAWQ2B, Asm2Model::Asm2B)
VELDA_ASM2_DITCH(OXIAWQ2C, Asm2Model::Asm2C)
VELDA_ASM2_DITCH(OXIAWQ2D, Asm2Model::Asm2D)
#undef VELDA_ASM2_DITCH

}  // namespace velda::engine
