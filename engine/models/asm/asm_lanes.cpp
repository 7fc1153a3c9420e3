#include "models/asm/asm_lanes.h"

#include <algorithm>

#include "models/asm/aeration_control.h"
#include "models/asm/asm1_kinetics.h"
#include "models/asm/asm3_kinetics.h"
#include "models/asm/lane_hydraulics.h"
#include "models/asm/lane_layout.h"
#include "models/asm/lane_steps.h"
#include "models/asm/wastage_control.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

// Stage i's component c in a lane state slice.
double stage_value(const OneBased<const double> Y, int stride, int64_t i, int c) {
  return Y(LaneLayout::component(stride, i, c));
}

namespace asm1 {
enum Component { S_I = 1, S_S, X_I, X_S, X_BH, X_BA, S_O, S_NO, S_NH, S_ND, X_ND, S_P, X_II };
constexpr int kOxygen = S_O, kNitrate = S_NO;
constexpr int kIXB = 24;  // nitrogen content of biomass among the kinetic parameters
constexpr int kIXP = 25;  // and of the inert particulates
}  // namespace asm1

namespace asm3 {
enum Component {
  S_O2 = 1,
  S_I,
  S_S,
  S_NH4,
  S_N2,
  S_NOX,
  S_ALK,
  X_I,
  X_S,
  X_H,
  X_STO,
  X_A,
  X_SS,
  S_P
};
constexpr int kOxygen = S_O2, kNitrate = S_NOX;
// Nitrogen contents and the solids of biomass among the kinetic parameters.
constexpr int kINSI = 37, kINSS = 38, kINXI = 39, kINXS = 40, kINBM = 41, kISSBM = 44;
}  // namespace asm3

double asm1_volatile_solids(const OneBased<const double> Y, int64_t i, double BVS, double BBM) {
  using namespace asm1;
  const auto v = [&](int c) { return stage_value(Y, kAsm1LaneStride, i, c); };
  return (v(X_I) + v(X_S)) / BVS + (v(X_BH) + v(X_BA)) / BBM;
}

}  // namespace

double asm1_stage_solids(const double* Yp, int32_t stage, double BVS, double BBM) {
  const auto Y = one_based(Yp);
  return asm1_volatile_solids(Y, stage, BVS, BBM) +
         stage_value(Y, kAsm1LaneStride, stage, asm1::X_II);
}

double asm3_stage_solids(const double* Yp, int32_t stage) {
  return stage_value(one_based(Yp), kAsm3LaneStride, stage, asm3::X_SS);
}

namespace {

void asm1_lane_rates(bool twoFeed, double t, const double* S, ProcessRecord PR, const double* P1p,
                     const double* P2, const double* Y, double* DY, double* X, double BVS,
                     double BBM) {
  const LaneLayout L = LaneLayout::of(P1p, true, twoFeed);
  const auto P1 = one_based(P1p);
  // A lane without a solids control stage has never measured its solids.
  const double measured = L.controlStage > 0 ? asm1_stage_solids(Y, L.controlStage, BVS, BBM) : 0.0;
  const double* kinetics = P1.at(L.kinetics);
  const double iXB = one_based(kinetics)(asm1::kIXB);
  if (twoFeed)
    IAHYD21(S, PR.inlet(1), PR.inlet(2), PR.inlet(3), PR.outlet(2), L.N, Y, DY, L.m, P1.at(L.FROM),
            P1.at(L.TO), one_based(P2).at(L.QR), L.V, P1.at(L.FV), P1.at(L.FF), P1.at(L.FF2),
            P1.at(L.FR), L.wasteMethod, L.wasteStage, BBM, iXB, kinetics);
  else
    IAHYD1(S, PR.inlet(1), PR.inlet(2), PR.outlet(2), L.N, Y, DY, L.m, P1.at(L.FROM), P1.at(L.TO),
           one_based(P2).at(L.QR), L.V, P1.at(L.FV), P1.at(L.FF), P1.at(L.FR), L.wasteMethod,
           L.wasteStage, BBM, iXB, kinetics);
  lane_aeration(t, L, P1p, P2, Y, DY, X, kAsm1LaneStride, asm1::kOxygen, asm1::kNitrate);
  IAWQ1(L.N, Y + 1, DY + 1, Y[0], X + L.N, X, L.saturation, kinetics, L.V, P1.at(L.FV),
        kAsm1LaneStride);
  lane_wastage_integral(L, P2, Y, DY, kAsm1LaneStride, measured);
}

}  // namespace

void ASIAWQ1(double t, const double* S, ProcessRecord PR, const double* P1p, const double* P2,
             const double* Y, double* DY, double* X, double BVS, double BBM) {
  asm1_lane_rates(false, t, S, PR, P1p, P2, Y, DY, X, BVS, BBM);
}

void ASIAWQ21(double t, const double* S, ProcessRecord PR, const double* P1p, const double* P2,
              const double* Y, double* DY, double* X, double BVS, double BBM) {
  asm1_lane_rates(true, t, S, PR, P1p, P2, Y, DY, X, BVS, BBM);
}

void ASIAWQ3(double t, const double* S, ProcessRecord PR, const double* P1p, const double* P2,
             const double* Y, double* DY, double* X, double, double BBM) {
  const LaneLayout L = LaneLayout::of(P1p, true);
  const auto P1 = one_based(P1p);
  const double measured = L.controlStage > 0 ? asm3_stage_solids(Y, L.controlStage) : 0.0;
  const double* kinetics = P1.at(L.kinetics);
  IAHYD3(S, PR.inlet(1), PR.inlet(2), PR.outlet(2), L.N, Y, DY, L.m, P1.at(L.FROM), P1.at(L.TO),
         one_based(P2).at(L.QR), L.V, P1.at(L.FV), P1.at(L.FF), P1.at(L.FR), L.wasteMethod,
         L.wasteStage, BBM, one_based(kinetics)(asm3::kISSBM), kinetics);
  lane_aeration(t, L, P1p, P2, Y, DY, X, kAsm3LaneStride, asm3::kOxygen, asm3::kNitrate);
  IAWQ3(L.N, Y + 1, DY + 1, Y[0], X + L.N, X, L.saturation, kinetics, L.V, P1.at(L.FV),
        kAsm3LaneStride);
  lane_wastage_integral(L, P2, Y, DY, kAsm3LaneStride, measured);
}

namespace {

void asm1_lane_outputs(bool twoFeed, double t, double* S, ProcessRecord PR, const double* P1p,
                       const double* P2, const double* Yp, double BVS, double BBM, bool lane) {
  using namespace asm1;
  const LaneLayout L = LaneLayout::of(P1p, lane, twoFeed);
  const double iXB = one_based(P1p)(L.kinetics + kIXB - 1);
  const double iXP = one_based(P1p)(L.kinetics + kIXP - 1);
  const auto Y = one_based(Yp);
  const double measured = L.wasteMethod > 0 ? asm1_stage_solids(Yp, L.controlStage, BVS, BBM) : 0.0;
  const LaneWaste waste =
      lane_waste(t, S, PR, L, P2, Yp, kAsm1LaneStride, measured, twoFeed ? 3 : 2);
  const double pH = lane_inlet_ph(S, PR, twoFeed ? 3 : 2);
  const auto fill_from = [&](int64_t i) {
    return [&, i](OneBased<double> out) {
      clear_lane_determinands(out.data());
      asm1_outflow(out.data(), Y.at(LaneLayout::component(kAsm1LaneStride, i, S_I)), BVS, BBM, iXB,
                   iXP);
      out(kPH) = pH;
    };
  };
  fill_outlet(S, PR.outlet(1), waste.outflow, Y(1), fill_from(L.N));
  if (waste.fromStage) fill_outlet(S, PR.outlet(2), waste.flow, Y(1), fill_from(L.wasteStage));
  else fill_diverted_waste(S, PR.outlet(2), waste);
}

}  // namespace

void ASIAWQ1S(double t, double* S, ProcessRecord PR, const double* P1p, const double* P2,
              const double* Yp, double BVS, double BBM, bool lane) {
  asm1_lane_outputs(false, t, S, PR, P1p, P2, Yp, BVS, BBM, lane);
}

void ASIAWQ21S(double t, double* S, ProcessRecord PR, const double* P1p, const double* P2,
               const double* Yp, double BVS, double BBM) {
  asm1_lane_outputs(true, t, S, PR, P1p, P2, Yp, BVS, BBM, true);
}

void ASIAWQ3S(double t, double* S, ProcessRecord PR, const double* P1p, const double* P2,
              const double* Yp, double BVS, double BBM, bool lane) {
  using namespace asm3;
  const LaneLayout L = LaneLayout::of(P1p, lane);
  const auto K = one_based(one_based(P1p).at(L.kinetics));
  const auto Y = one_based(Yp);
  const double measured = L.wasteMethod > 0 ? asm3_stage_solids(Yp, L.controlStage) : 0.0;
  const LaneWaste waste = lane_waste(t, S, PR, L, P2, Yp, kAsm3LaneStride, measured);
  const double pH = lane_inlet_ph(S, PR);
  const auto fill_from = [&](int64_t i) {
    return [&, i](OneBased<double> out) {
      // Its own determinands after the dissolved oxygen over 0 for the others there.
      clear_lane_determinands(out.data());
      asm3_outflow(out.data(), Y.at(LaneLayout::component(kAsm3LaneStride, i, 1)), K.data(), BVS,
                   BBM);
      out(kPH) = pH;
    };
  };
  fill_outlet(S, PR.outlet(1), waste.outflow, Y(1), fill_from(L.N));
  if (waste.fromStage) fill_outlet(S, PR.outlet(2), waste.flow, Y(1), fill_from(L.wasteStage));
  else fill_diverted_waste(S, PR.outlet(2), waste);
}

}  // namespace velda::engine
