#include "models/deepshaft/own_shaft.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/smooth_switch.h"
#include "models/deepshaft/airlift_correlations.h"
#include "numeric/water_properties.h"

namespace velda::engine::deepshaft {
namespace {

enum Component { SBOD = 1, NH3, NO3, DO, PO4, VA, NVA, VH, NVH, MLSS, PBOD };

// The heterotrophs grow on nitrate where its switch is at least oxygen's, at the anoxic
// yield, using nitrate and no oxygen; on oxygen elsewhere. Chosen outright, the yield and
// both uptakes jump where the oxygen crosses KOH fNO / (1 - fNO), and no corrector has a
// solution there: the growth moves from the one path to the other over this band of the
// switches' difference fNO - fO, centred on the tie (a twentieth either side), each
// path's terms weighted by its share. Outside the band each path holds alone.
constexpr double kAcceptorBand = 0.1;

// The model's elements of outlet 1 from the last stage. Its volatile solids are its
// biomass and its particulate BOD over the BOD of the volatile solids, as far as the
// stage's solids hold them; the rest of its solids are non-volatile. A stage fed on a
// record whose particulate BOD stands for more solids than the record holds (a profile
// of another measure) keeps its solids and its BOD, and writes them with no
// non-volatile solids rather than with negative ones.
void fill_effluent(OneBased<double> out, OneBased<const double> y, const double*, double BVS,
                   double BBM) {
  const double B = y(VA) + y(NVA) + y(VH) + y(NVH);
  const double solids = std::max(0.0, y(MLSS));
  out(VELDA_SR_SOL_BOD) = y(SBOD);
  out(VELDA_SR_VOL_S) = std::min(B + y(PBOD) / BVS, solids);
  out(VELDA_SR_PART_BOD) = y(PBOD) + BBM * B;
  out(VELDA_SR_NON_VOL_S) = solids - out(VELDA_SR_VOL_S);
  out(VELDA_SR_SOL_NH3) = y(NH3);
  out(VELDA_SR_SOL_NO3) = y(NO3);
  out(VELDA_SR_SOL_O2) = y(DO);
  out(VELDA_SR_SOL_PO4) = y(PO4);
  out(VELDA_SR_V_AUTO) = y(VA);
  out(VELDA_SR_NV_AUTO) = y(NVA);
  out(VELDA_SR_V_HET) = y(VH);
  out(VELDA_SR_NV_HET) = y(NVH);
}

// An inlet's record in the model's components: its MLSS is the record's solids, volatile
// and non-volatile, whatever share of them its particulate BOD stands for at the run's
// measure. Raising the MLSS to what the particulate BOD stands for made solids the feed
// never carried (twice the feed's on a COD-based profile at 0.5 g BOD per g); the outlet
// splits the solids by the run's measure as far as they hold it (`fill_effluent`).
void inflow(const double* record, double BBM, double F[kOwnShaftComponents]) {
  const auto r = one_based(record);
  const double B =
      r(VELDA_SR_V_AUTO) + r(VELDA_SR_NV_AUTO) + r(VELDA_SR_V_HET) + r(VELDA_SR_NV_HET);
  const double Bi = BBM * B;
  F[SBOD - 1] = r(VELDA_SR_SOL_BOD);
  F[NH3 - 1] = r(VELDA_SR_SOL_NH3);
  F[NO3 - 1] = r(VELDA_SR_SOL_NO3);
  F[DO - 1] = r(VELDA_SR_SOL_O2);
  F[PO4 - 1] = r(VELDA_SR_SOL_PO4);
  F[VA - 1] = r(VELDA_SR_V_AUTO);
  F[NVA - 1] = r(VELDA_SR_NV_AUTO);
  F[VH - 1] = r(VELDA_SR_V_HET);
  F[NVH - 1] = r(VELDA_SR_NV_HET);
  F[PBOD - 1] = std::max(0.0, r(VELDA_SR_PART_BOD) - Bi);
  F[MLSS - 1] = r(VELDA_SR_VOL_S) + r(VELDA_SR_NON_VOL_S);
}

double at_temperature(double k, double theta, double T, double Tref) {
  return k * std::exp(theta * (T - Tref));
}

}  // namespace

void HYDZEMDEEP(ShaftStep& st, double* S, ProcessRecord PR, const double* Y, double* DY,
                double bodVolatileSolids, double bodBiomass) {
  // A feed without biomass is seeded, in its own record, so that growth can start.
  const auto in1 = one_based(S + int64_t{kStreamLength} * (PR.inlet(1) - 1));
  if (in1(VELDA_SR_V_AUTO) <= 0.0) in1(VELDA_SR_V_AUTO) = std::min(in1(VELDA_SR_VOL_S), 0.1);
  if (in1(VELDA_SR_V_HET) <= 0.0) in1(VELDA_SR_V_HET) = std::min(in1(VELDA_SR_VOL_S), 1.0);
  double F1[kOwnShaftComponents], F2[kOwnShaftComponents];
  inflow(st.in1, bodBiomass, F1);
  inflow(st.in2, bodBiomass, F2);
  transport_feeds(st, F1, F2, kOwnShaftComponents, Y, DY);
}

double KINZEMDEEP(const ShaftStep& st, const double* Yp, double* DYp, const double* Kp, double BVS,
                  double outletBOD, double outletNH3) {
  const ShaftLayout& L = st.L;
  const ShaftOutputs& o = st.o;
  stage_profiles(L, o);
  const double T = Yp[0];
  GasMarch gas = step_gas(st, T);
  const auto K = one_based(Kp);
  const double Tref = K(5);
  const double muH = at_temperature(K(1), K(2), T, Tref), muA = at_temperature(K(3), K(4), T, Tref);
  const double bNH = at_temperature(K(19), K(20), T, Tref);
  const double bNA = at_temperature(K(21), K(22), T, Tref);
  const double kh = at_temperature(K(24), K(25), T, Tref);
  const double KS = K(6), KOH = K(7), KNO = K(8), KNH = K(9), KOA = K(10);
  const double YH = K(11), YA = K(12), fOB = K(13), YHD = K(14);
  const double cH = K(15), vHmin = K(16), cA = K(17), vAmin = K(18), kE = K(23), KX = K(26);
  const double etaH = K(27), etaA = K(28), fNB = K(29), iN = K(30);
  for (int i = 1; i <= L.N; ++i) {
    const int64_t J = 1 + int64_t{kOwnShaftComponents} * (i - 1);
    const auto y = one_based(Yp + J);
    const auto d = one_based(DYp + J);
    const double fO = y(DO) > 0.0 ? y(DO) / (KOH + y(DO)) : 0.0;
    const double fNO = y(NO3) > 0.0 ? y(NO3) / (KNO + y(NO3)) : 0.0;
    // With no nitrate factor the nitrate path is off: growth runs on the oxygen switch.
    // Growth on nitrate's switch that took oxygen (the aerobic yield and uptake, no
    // nitrate used) drove the oxygen below 0 wherever nitrate's switch was the higher.
    const double w = fNB > 0.0 ? smooth_on(fNO - fO, -0.5 * kAcceptorBand, kAcceptorBand) : 0.0;
    const double food = muH * y(SBOD) / (KS + y(SBOD));
    const double rHN = w * fNO * food, rHO = (1.0 - w) * fO * food;  // growth on each path
    const double rH = rHN + rHO;
    const double rA =
        y(DO) > 0.0 && y(NH3) > 0.0 ? muA * y(DO) / (KOA + y(DO)) * y(NH3) / (KNH + y(NH3)) : 0.0;
    // The outlet's food and ammonia as they are, through 0: read from the stage's own
    // where the outlet held none, the share that stays viable jumped from all of the growth
    // to its least as the outlet's first BOD came in, and each method's steps across that
    // start gave the returned sludge non-viable heterotrophs of their own (DVODE at the new
    // run's tolerances sixteen times a tight run's at 0.25 h, 45 tolerances off at 48 h).
    const double Sref = std::max(outletBOD, 0.0);
    const double Nref = std::max(outletNH3, 0.0);
    const double vH = viable_share((Sref / (KS + Sref)) / cH, vHmin);
    const double vA = viable_share((Nref / (KNH + Nref)) / cA, vAmin);
    const double dH = (1.0 - vH) * rH, dA = (1.0 - vA) * rA;
    const double active = y(VH) + etaH * y(NVH);
    const double rSN = active * rHN / YHD, rSO = active * rHO / YH;  // BOD removed on each
    const double rS = rSN + rSO;
    const double rN = (y(VA) + etaA * y(NVA)) * rA / YA;
    const double q = y(MLSS) > 0.0 ? y(PBOD) / y(MLSS) : 0.0;
    const double rP = y(VH) * kh * q / (KX + q);
    // The solids a g of particulate BOD takes with it as it hydrolyses: 1 / BVS, or where
    // the stage's solids beside its biomass hold less, their share, so that hydrolysis
    // never takes more solids than the stage holds.
    const double B = y(VA) + y(NVA) + y(VH) + y(NVH);
    const double solidsPerBOD =
        y(PBOD) > 0.0 ? std::clamp((y(MLSS) - B) / y(PBOD), 0.0, 1.0 / BVS) : 1.0 / BVS;

    d(SBOD) += -rS + rP;
    d(NH3) -= rN;
    // The nitrogen that growth takes up comes from ammonia while there is any.
    d(NH3) -= uptake_share(y(NH3), KNH) * iN * (y(VA) * rA + y(VH) * rH);
    d(NO3) += rN;
    d(NO3) -= fNB * rSN;
    d(VA) += y(VA) * rA - y(VA) * dA;
    d(NVA) += y(VA) * dA - y(NVA) * bNA;
    d(VH) += y(VH) * rH - y(VH) * dH;
    d(NVH) += y(VH) * dH - y(NVH) * bNH;
    d(MLSS) += y(VH) * rH + y(VA) * rA - rP * solidsPerBOD;
    d(PBOD) -= rP;
    const double our = fOB * rSO + (y(DO) > 0.0 ? kE * y(MLSS) * y(DO) / (y(DO) + KOH) : 0.0) +
                       4.57 * (1.0 - YA) * rN;
    d(DO) -= our;
    if (i > L.ungassed()) d(DO) += gas.stage(i, y(DO), stage_area(i, L, st.s.geometry));
    o.respiration(i) = our;
  }
  return gas.off_gas();
}

void DEEPSHAFT1(double* S, ProcessRecord PR, const double* P1, const double* U, const double* Y,
                double* DY, double* X, double bodVolatileSolids, double bodBiomass,
                double& velocity, std::vector<double>& memo) {
  ShaftStep st;
  if (!begin_shaft_step(S, PR, P1, U, Y, DY, X, kOwnShaftComponents, velocity, memo, st)) return;
  HYDZEMDEEP(st, S, PR, Y, DY, bodVolatileSolids, bodBiomass);
  const int64_t last = 1 + int64_t{kOwnShaftComponents} * (st.L.N - 1);
  const double outletBOD = Y[last + SBOD - 1], outletNH3 = Y[last + NH3 - 1];
  KINZEMDEEP(st, Y, DY, P1 + kParameterLead, bodVolatileSolids, outletBOD, outletNH3);
}

void DEEPSHAFT1S(double t, double* S, ProcessRecord PR, const double* P1, const double* U,
                 const double* Y, double bodVolatileSolids, double bodBiomass) {
  shaft_outlets(t, S, PR, P1, U, Y, kOwnShaftComponents, fill_effluent, bodVolatileSolids,
                bodBiomass);
}

}  // namespace velda::engine::deepshaft
