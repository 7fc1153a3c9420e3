#include "models/deepshaft/asm1_shaft.h"

#include <cstdint>
#include <utility>

#include "common/smooth_switch.h"
#include "models/asm/asm1_kinetics.h"
#include "models/asm/lane_hydraulics.h"
#include "models/deepshaft/airlift_correlations.h"
#include "numeric/water_properties.h"

namespace velda::engine::deepshaft {
namespace {

constexpr int kIXB = 24;  // nitrogen content of biomass among the kinetic parameters
constexpr int kIXP = 25;  // and of the inert particulates
constexpr int kOxygen = 7, kAmmonia = 9, kPhosphate = 12;

void fill_effluent(OneBased<double> out, OneBased<const double> y, const double* P1, double BVS,
                   double BBM) {
  asm1_outflow(out.data(), y.data(), BVS, BBM, one_based(P1)(kParameterLead + kIXB),
               one_based(P1)(kParameterLead + kIXP));
}

}  // namespace

void HYDIA1DEEP(const ShaftStep& st, const double* Y, double* DY, const double* P1,
                double bodBiomass) {
  const double iXB = one_based(P1)(kParameterLead + kIXB);
  double F1[kAsm1ShaftComponents], F2[kAsm1ShaftComponents];
  // ASM1 gives a feed's biomass the nitrogen of its cells (i_XB of its COD): what that
  // takes beyond the feed's particulate organic nitrogen comes from its ammonia, and the
  // biomass is taken only as far as both hold it (asm1_inflow takes that share itself, so
  // the whole of it is held here). The inerts' nitrogen, and the N and P that ASM1 has no
  // place for, the outlets carry on as they came.
  for (auto [record, F] : {std::pair{st.in1, F1}, std::pair{st.in2, F2}})
    settle_feed(
        record, 1.0,
        [&, record = record](double, double* c) { asm1_inflow(record, bodBiomass, iXB, c); },
        fill_effluent, P1, 1.0, bodBiomass, F, kAmmonia, kPhosphate,
        asm1_inert_contents(P1 + kParameterLead));
  transport_feeds(st, F1, F2, kAsm1ShaftComponents, Y, DY);
}

double KINIA1DEEP(const ShaftStep& st, const double* Yp, double* DYp, const double* K) {
  const ShaftLayout& L = st.L;
  const ShaftOutputs& o = st.o;
  stage_profiles(L, o);
  const double T = Yp[0];
  GasMarch gas = step_gas(st, T);
  const Asm1Matrix S = asm1_stoichiometry(K);
  for (int i = 1; i <= L.N; ++i) {
    const int64_t J = 1 + int64_t{kAsm1ShaftComponents} * (i - 1);
    const auto C = one_based(Yp + J);
    const auto D = one_based(DYp + J);
    double rho[kAsm1Processes];
    asm1_rates(C.data(), T, K, rho);
    // The heterotrophs grow only while their stage holds ammonia (asm1_rates).
    o.respiration(i) = add_stage_rates(S, rho, kAsm1Processes, 11, kOxygen, D);
    if (i > L.ungassed()) D(kOxygen) += gas.stage(i, C(kOxygen), stage_area(i, L, st.s.geometry));
  }
  return gas.off_gas();
}

void DEEPSHAFT2(double* S, ProcessRecord PR, const double* P1, const double* U, const double* Y,
                double* DY, double* X, double bodBiomass, double& velocity,
                std::vector<double>& memo) {
  ShaftStep st;
  if (!begin_shaft_step(S, PR, P1, U, Y, DY, X, kAsm1ShaftComponents, velocity, memo, st)) return;
  HYDIA1DEEP(st, Y, DY, P1, bodBiomass);
  KINIA1DEEP(st, Y, DY, P1 + kParameterLead);
}

void DEEPSHAFT2S(double t, double* S, ProcessRecord PR, const double* P1, const double* U,
                 const double* Y, double bodVolatileSolids, double bodBiomass) {
  shaft_outlets(t, S, PR, P1, U, Y, kAsm1ShaftComponents, fill_effluent, bodVolatileSolids,
                bodBiomass);
}

}  // namespace velda::engine::deepshaft
