#include "models/deepshaft/asm2_shaft.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "common/smooth_switch.h"
#include "models/asm/outlet_solids.h"
#include "models/asm2/asm2_components.h"
#include "models/asm2/asm2_contents.h"
#include "models/asm2/asm2_hydraulics.h"
#include "models/asm2/asm2_kinetics.h"
#include "models/asm2/asm2d_kinetics.h"
#include "models/deepshaft/airlift_correlations.h"
#include "models/metals/metal_phosphate.h"
#include "numeric/water_properties.h"

namespace velda::engine::deepshaft {
namespace {

using namespace asm2;

constexpr int kMetalDose = 12, kMetalFlow = 13;  // operations: g/m3, m3/h

// The composition factors, kinetic entries 64 to 76 (two further on in ASM2d).
int shift(Asm2Shaft m) { return m == Asm2Shaft::D ? 2 : 0; }

// The rates the members take from the family's: ASM2's for all three full members (the
// shafts refer the ammonification of S_N,org to X_S in each), variant C's for 2723.
Asm2Variant variant(Asm2Shaft m) { return m == Asm2Shaft::C ? Asm2Variant::C : Asm2Variant::Plain; }

// The form in which a member writes its organic nitrogen and phosphorus, the lanes' of the
// same model: ASM2 and its variants A and B from components of their own, C and D by the
// contents of their COD fractions and biomass.
Asm2Contents shaft_contents(Asm2Shaft m, const double* K) {
  const Asm2Model model = m == Asm2Shaft::Asm2 ? Asm2Model::Asm2
                          : m == Asm2Shaft::A  ? Asm2Model::Asm2A
                          : m == Asm2Shaft::B  ? Asm2Model::Asm2B
                          : m == Asm2Shaft::C  ? Asm2Model::Asm2C
                                               : Asm2Model::Asm2D;
  return asm2_contents(model, K);
}

// Outlet 1 from the last stage: the effluent elements of each member.
template <Asm2Shaft m>
void fill_effluent(OneBased<double> out, OneBased<const double> y, const double* P1, double,
                   double BBM) {
  const auto K = one_based(P1 + kParameterLead);
  const int f = shift(m);
  const double vXI = K(74 + f), vXS = K(75 + f), cB = K(76 + f);
  const double B = y(X_H) + y(X_PAO) + y(X_AUT);  // all biomass, as COD
  const double VS =
      kPolyPSolids * y(X_PP) + kPhaSolids * y(X_PHA) + B / BBM + vXS * y(X_S) + vXI * y(X_I);
  out(VELDA_SR_VFA) = y(S_A);
  out(VELDA_SR_SOL_BOD) = y(S_F);
  out(VELDA_SR_SOL_INERT_COD) = y(S_I);
  out(VELDA_SR_PART_BOD) = y(X_S) + B + y(X_PHA);
  out(VELDA_SR_PART_INERT_COD) = y(X_I);
  // The stage's solids are its suspended solids state (outlet_solids).
  const OutletSolids solids = outlet_solids(VS, y(X_TSS));
  out(VELDA_SR_VOL_S) = solids.volatileSolids;
  out(VELDA_SR_NON_VOL_S) = solids.nonVolatile;
  out(VELDA_SR_SOL_NH3) = y(S_NH4);
  out(VELDA_SR_SOL_NO3) = y(S_NO3);
  out(VELDA_SR_SOL_PO4) = y(S_PO4);
  out(VELDA_SR_SOL_O2) = y(S_O2);
  out(VELDA_SR_PHB_IN_VP_REM) = y(X_PHA);
  out(VELDA_SR_POLYP_IN_VP_REM) = y(X_PP);
  out(VELDA_SR_V_AUTO) = cB * y(X_AUT);
  out(VELDA_SR_V_HET) = cB * y(X_H);
  out(VELDA_SR_VP_REM) = cB * y(X_PAO);
  // The shaft's precipitates in the stream's measure, whatever its f_MeOH and f_MeP.
  out(VELDA_SR_MEOH) = y(X_MeOH);
  out(VELDA_SR_MEP) = y(X_MeP);
  metal_phosphate::reweigh(out(VELDA_SR_MEOH), out(VELDA_SR_MEP), out(VELDA_SR_SOL_PO4),
                           out(VELDA_SR_NON_VOL_S), {K(77 + f), K(78 + f)},
                           metal_phosphate::kRecordMeasure);
  // Organic nitrogen and phosphorus as the shaft's inlets read them.
  double c[kFullComponents] = {};
  for (int k = 1; k <= asm2_shaft_components(m); ++k) c[k - 1] = y(k);
  shaft_contents(m, P1 + kParameterLead).write(c, out.data());
  // Variant A's lanes keep no X_P,org; its shaft's hydrolyse what a stage holds (its feeds
  // bring none), which leaves beside that of X_S.
  if constexpr (m == Asm2Shaft::A) out(VELDA_SR_XPO4) += y(X_Porg);
}

ShaftFill fill_of(Asm2Shaft m) {
  return m == Asm2Shaft::Asm2 ? fill_effluent<Asm2Shaft::Asm2>
         : m == Asm2Shaft::A  ? fill_effluent<Asm2Shaft::A>
         : m == Asm2Shaft::B  ? fill_effluent<Asm2Shaft::B>
         : m == Asm2Shaft::C  ? fill_effluent<Asm2Shaft::C>
                              : fill_effluent<Asm2Shaft::D>;
}

// The shafts' 22-component matrices: the family's own, with the hydrolysis of X_P,org
// (process 21) in every member. ASM2 sends the phosphorus of decay to X_P,org and gives
// its fractions none; A balances phosphorus through the contents of S_F, S_I, X_S and
// X_I, so decay's biomass phosphorus goes to phosphate less what the X_I and X_S formed
// hold, and none of it to X_P,org as well; B keeps the phosphorus of X_S in X_P,org,
// which hydrolysis releases through process 21 alone, while S_F and S_I take theirs from
// phosphate. The 17-component ones are the lanes' own.
Asm2Matrix shaft_matrix(Asm2Shaft m, const double* Kp) {
  const Asm2Variant v = m == Asm2Shaft::A   ? Asm2Variant::A
                        : m == Asm2Shaft::B ? Asm2Variant::B
                        : m == Asm2Shaft::C ? Asm2Variant::C
                                            : Asm2Variant::Plain;
  Asm2Matrix S = asm2_stoichiometry(v, Kp);
  if (m == Asm2Shaft::C) return S;
  S(S_PO4, 21) = 1.0;
  S(X_Porg, 21) = -1.0;
  return S;
}

// Rates 1 to 22 of a 22-component stage: ASM2's, with the hydrolysis of X_P,org tied to
// that of X_S in every member.
void shaft_rates(Asm2Shaft m, const double* Cp, double T, const double* K,
                 double rho[kAsm2Processes]) {
  if (m == Asm2Shaft::D) {
    asm2d_rates(Cp, T, K, false, rho);
    return;
  }
  asm2_rates(variant(m), Cp, T, K, rho);
  if (m == Asm2Shaft::C) return;
  // The organic phosphorus goes with the substrate it is held in (carried_rate): cut to none
  // where the substrate was not above 0, its rate jumped by its whole limit there.
  const auto C = one_based(Cp);
  rho[20] = carried_rate(rho[0] + rho[1] + rho[2], C(X_Porg), C(X_S));
}

}  // namespace

void asm2_shaft_process_rates(Asm2Shaft m, const double* C, double T, const double* K,
                              double rho[kAsm2Processes]) {
  shaft_rates(m, C, T, K, rho);
}

InertContents asm2_shaft_inert_contents(Asm2Shaft m, const double* K) {
  return shaft_contents(m, K).inerts();
}

int asm2_shaft_components(Asm2Shaft m) {
  return m == Asm2Shaft::C || m == Asm2Shaft::D ? kShortComponents : kFullComponents;
}
int asm2_shaft_parameters(Asm2Shaft m) {
  return m == Asm2Shaft::D ? kAsm2dParameters : kAsm2Parameters;
}
int asm2_shaft_biomass_solids(Asm2Shaft m) { return kParameterLead + 76 + shift(m); }

void asm2_shaft_hydraulics(Asm2Shaft m, const ShaftStep& st, const double* Y, double* DY,
                           const double* Kp, const double* Up) {
  const auto K = one_based(Kp);
  const auto U = one_based(Up);
  const int f = shift(m), C = asm2_shaft_components(m);
  double F1[kFullComponents], F2[kFullComponents], dose[kFullComponents] = {};
  // The inlets' precipitates read into the shaft's own f_MeOH and f_MeP.
  const metal_phosphate::Measure own{K(77 + f), K(78 + f)};
  for (auto [record, F] : {std::pair{st.in1, F1}, std::pair{st.in2, F2}}) {
    const auto map = [&, record = record](double held, double* c) {
      asm2_inflow_at(record, K(64 + f), K(65 + f), K(76 + f), held, c, own);
      // The variant-A shaft feeds no X_P,org: its organic phosphorus comes from decay only.
      if (m == Asm2Shaft::A) c[X_Porg - 1] = 0.0;
    };
    settle_feed(record, asm2_carried_share(record, K(76 + f)), map, fill_of(m), Kp - kParameterLead,
                0.0, 1.0, F, S_NH4, S_PO4, asm2_shaft_inert_contents(m, Kp));
  }
  // The dose comes in as metal hydroxide, which is suspended solids.
  dose[X_TSS - 1] = dose[X_MeOH - 1] = U(kMetalDose) * U(kMetalFlow);
  transport_feeds(st, F1, F2, C, Y, DY, dose, U(kMetalFlow));
}

double asm2_shaft_kinetics(Asm2Shaft m, const ShaftStep& st, const double* Yp, double* DYp,
                           const double* K) {
  const ShaftLayout& L = st.L;
  const ShaftOutputs& o = st.o;
  stage_profiles(L, o);
  const double T = Yp[0];
  GasMarch gas = step_gas(st, T);
  const int C = asm2_shaft_components(m);
  const bool d = m == Asm2Shaft::D;
  Asm2Matrix S2{};
  Asm2dMatrix Sd{};
  if (d) Sd = asm2d_stoichiometry(K);
  else S2 = shaft_matrix(m, K);
  const int processes = d ? kAsm2dProcesses : asm2_processes(variant(m));
  for (int i = 1; i <= L.N; ++i) {
    const int64_t J = 1 + int64_t{C} * (i - 1);
    const auto Cs = one_based(Yp + J);
    const auto D = one_based(DYp + J);
    double rho[kAsm2Processes] = {};
    shaft_rates(m, Cs.data(), T, K, rho);
    const auto s = [&](int c, int p) { return d ? Sd(c, p) : S2(c, p); };
    o.respiration(i) = add_stage_rates(s, rho, processes, C, S_O2, D);
    if (i > L.ungassed()) D(S_O2) += gas.stage(i, Cs(S_O2), stage_area(i, L, st.s.geometry));
  }
  return gas.off_gas();
}

void asm2_shaft_rates(Asm2Shaft m, double* S, ProcessRecord PR, const double* P1, const double* U,
                      const double* Y, double* DY, double* X, double& velocity,
                      std::vector<double>& memo) {
  ShaftStep st;
  if (!begin_shaft_step(S, PR, P1, U, Y, DY, X, asm2_shaft_components(m), velocity, memo, st))
    return;
  const double* K = P1 + kParameterLead;
  asm2_shaft_hydraulics(m, st, Y, DY, K, U);
  asm2_shaft_kinetics(m, st, Y, DY, K);
}

void asm2_shaft_outputs(Asm2Shaft m, double t, double* S, ProcessRecord PR, const double* P1,
                        const double* U, const double* Y, double bodBiomass) {
  // Every member's outlets leave from the last stage, where the ring's outflow leaves it.
  shaft_outlets(t, S, PR, P1, U, Y, asm2_shaft_components(m), fill_of(m), 0.0, bodBiomass,
                one_based(U)(kMetalFlow));
}

}  // namespace velda::engine::deepshaft
