#include "models/deepshaft/asm3_shaft.h"

#include <cstdint>
#include <utility>

#include "models/asm/asm3_kinetics.h"
#include "models/asm/lane_hydraulics.h"
#include "models/deepshaft/airlift_correlations.h"
#include "numeric/water_properties.h"

namespace velda::engine::deepshaft {
namespace {

constexpr int kISSBM = 44;  // suspended solids per COD of biomass among the kinetics
constexpr int kOxygen = 1, kAmmonia = 4, kDinitrogen = 5, kPhosphate = 14;

void fill_effluent(OneBased<double> out, OneBased<const double> y, const double* P1, double BVS,
                   double BBM) {
  asm3_outflow(out.data(), y.data(), P1 + kParameterLead, BVS, BBM);
}

}  // namespace

void HYDIA3DEEP(const ShaftStep& st, const double* Y, double* DY, const double* P1) {
  const double iSSBM = P1[kParameterLead + kISSBM - 1];
  double F1[kAsm3ShaftComponents], F2[kAsm3ShaftComponents];
  // ASM3 holds its organic nitrogen by the contents of its COD fractions and biomass: what
  // the feeds give beyond them goes to ammonia, what they hold beyond it comes from there,
  // and a feed's biomass is taken only as far as that can give it. The inerts' nitrogen
  // and the organic phosphorus, which ASM3 does not react, the outlets carry on as they
  // came, as the lanes' do.
  for (auto [record, F] : {std::pair{st.in1, F1}, std::pair{st.in2, F2}})
    settle_feed(
        record, asm3_carried_share(record, iSSBM),
        [&, record = record](double held, double* c) { asm3_inflow_at(record, iSSBM, held, c); },
        fill_effluent, P1, 1.0, 1.0, F, kAmmonia, kPhosphate,
        asm3_inert_contents(P1 + kParameterLead));
  transport_feeds(st, F1, F2, kAsm3ShaftComponents, Y, DY);
}

double KINIA3DEEP(const ShaftStep& st, const double* Yp, double* DYp, const double* K) {
  const ShaftLayout& L = st.L;
  const ShaftOutputs& o = st.o;
  stage_profiles(L, o);
  const double T = Yp[0];
  const double N2s = SATURATIONN2(T), E = ENHANCEMENTN2(T);
  GasMarch gas = step_gas(st, T);
  const Asm3Matrix S = asm3_stoichiometry(K);
  for (int i = 1; i <= L.N; ++i) {
    const int64_t J = 1 + int64_t{kAsm3ShaftComponents} * (i - 1);
    const auto C = one_based(Yp + J);
    const auto D = one_based(DYp + J);
    double rho[kAsm3Processes];
    asm3_rates(C.data(), T, K, rho);
    o.respiration(i) = add_stage_rates(S, rho, kAsm3Processes, kAsm3Components, kOxygen, D);
    if (i > L.ungassed()) {
      D(kOxygen) += gas.stage(i, C(kOxygen), stage_area(i, L, st.s.geometry));
      // Dinitrogen goes with any gas that flows; the gas itself is not changed by it.
      if (gas.inert_flow() > 0.0) D(kDinitrogen) += E * o.KLAS(i) * (N2s - C(kDinitrogen));
    }
  }
  return gas.off_gas();
}

void DEEPSHAFTIA3(double* S, ProcessRecord PR, const double* P1, const double* U, const double* Y,
                  double* DY, double* X, double& velocity, std::vector<double>& memo) {
  ShaftStep st;
  if (!begin_shaft_step(S, PR, P1, U, Y, DY, X, kAsm3ShaftComponents, velocity, memo, st)) return;
  const double* K = P1 + kParameterLead;
  HYDIA3DEEP(st, Y, DY, P1);
  KINIA3DEEP(st, Y, DY, K);
}

void DEEPSHAFTIA3S(double t, double* S, ProcessRecord PR, const double* P1, const double* U,
                   const double* Y, double bodVolatileSolids, double bodBiomass) {
  shaft_outlets(t, S, PR, P1, U, Y, kAsm3ShaftComponents, fill_effluent, bodVolatileSolids,
                bodBiomass);
}

}  // namespace velda::engine::deepshaft
