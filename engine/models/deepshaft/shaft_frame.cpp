#include "models/deepshaft/shaft_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "models/asm/given_organics.h"
#include "models/deepshaft/airlift_correlations.h"
#include "models/deepshaft/airlift_memo.h"
#include "models/deepshaft/shaft_transport.h"
#include "numeric/stream_arithmetic.h"
#include "numeric/water_properties.h"

namespace velda::engine::deepshaft {
namespace {

double* record_of(double* S, int32_t s) { return S + int64_t{kStreamLength} * (s - 1); }

}  // namespace

double wastage_flow(double t, double inflow, const double* Up) {
  const auto U = one_based(Up);
  double QW = std::min(inflow, U(9));
  const double interval = U(11);
  if (interval > 0.0) {
    const double phase = t - interval * std::trunc(t / interval);
    if (phase > U(10)) QW = 0.0;
  }
  return QW;
}

bool begin_shaft_step(double* S, ProcessRecord PR, const double* P1, const double* U,
                      const double* Yp, double* DYp, double* Xp, int C, double& VL,
                      std::vector<double>& memo, ShaftStep& st) {
  if (!(VL > 0.0)) VL = kAirliftStart;
  const auto Y = one_based(Yp);
  const auto DY = one_based(DYp);
  const auto X = one_based(Xp);
  st.L = ShaftLayout::of(P1, C);
  st.s = ShaftConditions::of(P1, U, Y(1), st.L.M);
  const ShaftLayout& L = st.L;
  const ShaftConditions& s = st.s;
  st.in1 = record_of(S, PR.inlet(1));
  st.in2 = record_of(S, PR.inlet(2));
  st.o = ShaftOutputs::of(Xp, L);
  const ShaftOutputs& o = st.o;

  if (X(1) == 0.0) {
    X(1) = 1.0;
    for (int64_t k = 2; k <= L.output_count(); ++k) X(k) = 0.0;
    const AirliftGeometry& g = s.geometry;
    DIVSTAGE(o.FV.data(), o.FL.data(), L.N, L.c, g.downcomerDepth, g.shaftDepth, L.h, s.Vdc, s.Vr,
             s.shaftVolume, s.Vd1, s.Vd2);
    MAPS(o.IMAP.data(), L.N, L.c, g.shaftDepth, g.downcomerDepth, L.h, L.M);
    for (int i = 1; i <= L.N; ++i) o.YG(i) = i <= L.ungassed() ? 0.0 : s.supply.gasO2Ratio;
  }
  for (int64_t k = 1; k <= L.state_count(); ++k) DY(k) = 0.0;

  double power = 0.0, perVolume = 0.0;
  const AirliftResult r = remembered_airlift(
      memo, VL, s.supply, s.geometry, {o.KLAR.data(), o.KLAD.data(), o.PR.data(), o.PD.data()},
      power, perVolume);
  st.airlift = r.outcome;
  const double inflow = st.in1[kFlow - 1] + st.in2[kFlow - 1];
  st.circulation = std::max(s.geometry.csaDowncomer * VL * 3600.0, inflow);
  X(2) = power;
  if (r.outcome == AirliftOutcome::kNotANumber) {
    // The run cannot go on from these profiles: the unit's results say so.
    X(2) = std::numeric_limits<double>::quiet_NaN();
    return false;
  }
  st.riserStage = 0;
  if (s.supply.riserInertGas > 0.0)
    MARK(st.riserStage, L.c, L.N, s.geometry.shaftDepth, s.geometry.riserDepth, L.h);
  return true;
}

double return_flow(const ShaftStep& st, double extraOutflow) {
  const double Q1 = st.in1[kFlow - 1], Q2 = st.in2[kFlow - 1];
  // The effluent and the wastage together carry the inflow (and any extra outflow) out
  // of the ring; the rest of the circulation returns. Counting the wastage once more
  // would lose its flow's load from every stage.
  return std::max(0.0, st.circulation - Q1 - Q2 - extraOutflow);
}

GasMarch step_gas(const ShaftStep& st, double T) {
  const AirliftSupply& a = st.s.supply;
  return GasMarch(st.L, st.o, a.downcomerInertGas, a.riserInertGas, a.gasO2Ratio, st.riserStage,
                  HENRY(T), WATER::VapourPressure(T));
}

void transport_feeds(const ShaftStep& st, const double* F1, const double* F2, int C,
                     const double* Y, double* DY, const double* extra, double extraOutflow) {
  const ShaftInflows in{st.in1[kFlow - 1],
                        st.in2[kFlow - 1],
                        st.in1[kTemperature - 1],
                        st.in2[kTemperature - 1],
                        F1,
                        F2,
                        extra};
  shaft_transport(in, return_flow(st, extraOutflow), st.circulation, st.L.N, C, Y, DY,
                  st.s.shaftVolume, st.o.FV.data());
}

void shaft_outlets(double t, double* S, ProcessRecord PR, const double* P1, const double* U,
                   const double* Yp, int C, ShaftFill fill, double bodVolatileSolids,
                   double bodBiomass, double extraInflow, int outletStage) {
  const auto in1 = one_based(static_cast<const double*>(record_of(S, PR.inlet(1))));
  const auto in2 = one_based(static_cast<const double*>(record_of(S, PR.inlet(2))));
  const double Q1 = in1(kFlow), Q2 = in2(kFlow), Q = Q1 + Q2;
  const double QW = PR.outlet(2) == 0 ? 0.0 : wastage_flow(t, Q, U);
  const ShaftLayout L = ShaftLayout::of(P1, C);

  const auto out = one_based(record_of(S, PR.outlet(1)));
  // What the model does not carry passes on as it came in, the pH with it.
  for (int e = kPH; e <= kStreamLength; ++e)
    out(e) = Q > 0.0 ? (Q1 * in1(e) + Q2 * in2(e)) / Q : in1(e);
  out(kFlow) = std::max(0.0, Q - QW + extraInflow);
  out(kTemperature) = Yp[0];
  const int from = outletStage > 0 ? outletStage : L.N;
  fill(out, one_based(Yp + 1 + int64_t{from - 1} * C), P1, bodVolatileSolids, bodBiomass);

  if (PR.outlet(2) == 0) return;
  const auto waste = one_based(record_of(S, PR.outlet(2)));
  if (!(QW > 0.0)) {
    ZERO1(waste.data());
    return;
  }
  waste(kFlow) = QW;
  for (int e = kPH; e <= kStreamLength; ++e) waste(e) = out(e);
  waste(kTemperature) = out(kTemperature);
}

}  // namespace velda::engine::deepshaft
