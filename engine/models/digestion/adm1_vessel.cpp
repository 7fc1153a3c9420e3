#include "models/digestion/adm1_vessel.h"

#include <algorithm>
#include <cmath>

#include "models/digestion/gas_links.h"
#include "models/hydraulic/stream_records.h"
#include "models/sludge_energy/ambient_data.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine::adm1 {
namespace {

constexpr double kRhoC = 4200.0 * 1000.0;      // J/(m3 K)
constexpr double kLatentOfVapour = 2513000.0;  // J/kg

double* stream_or_null(double* streams, int32_t s) {
  return s > 0 ? streams + kStreamLength * (s - 1) : nullptr;
}

// The exchanger's coefficient at t, decaying from clean towards fouled since the last
// cleaning; the cleaning time moves on once the interval is exceeded.
double exchanger_coefficient(double t, OneBased<const double> operation, double& lastCleaning) {
  const double U = operation(31) +
                   (operation(19) - operation(31)) * std::exp(-operation(32) * (t - lastCleaning));
  if (t - lastCleaning > operation(33)) lastCleaning = t;
  return U;
}

void fill_sludge_outlet(double* out, double T, double pH, OneBased<const double> Y,
                        double dissolvedHydrogen) {
  out[1] = T;
  out[2] = pH;
  for (int j = 1; j <= kComponents; ++j) out[kFirstElement + j - 2] = Y(j + 2);
  out[kFirstElement + Sh2 - 2] = dissolvedHydrogen;
  out[9] = Y(38);
  out[14] = Y(39);
  out[45] = Y(40);
  out[46] = Y(41);
  out[43] = Y(42);
  out[44] = Y(43);
}

// What neither the digestion components nor the vessel's own states describe (the stored
// polyphosphate and carbon, the metal salts and their precipitate, nitrite, the
// phosphorus-accumulating and non-volatile biomass, glycogen, the dissolved solids and
// organic carbon, the industrial compounds) passes on with the sludge at the feed's
// concentration, as from every tank that holds its contents, so that none of it is lost.
void pass_undescribed(double* out, const double* in) {
  const auto to = one_based(out);
  const auto from = one_based(in);
  for (auto [first, last] : {std::pair{17, 20}, std::pair{22, 22}, std::pair{24, 28},
                             std::pair{30, 41}, std::pair{48, 67}})
    hydraulic::pass_on(to, from, first, last);
}

}  // namespace

double headspace_volume(const VesselSlices& u, double V) {
  const auto& op = u.operation;
  if (op(13) == 1.0) return u.parameters(1) - V;
  return std::max(op(14), op(14) + op(2) - V);
}

double withdrawal_flow(double t, OneBased<const double> op, double V, double Q1) {
  if (op(3) == 1.0) return Q1 > 0.0 ? Q1 : 0.0;
  double tau = t - op(7);
  if (tau < 0.0) return 0.0;
  tau = std::fmod(tau, op(6));
  double Q = (tau > op(5) || V < op(2)) ? 0.0 : op(4);
  if (V >= op(1) && Q < Q1) Q = Q1;
  return Q;
}

double temperature_rate(double t, OneBased<const double> op, const Prepared& c, const double* in1,
                        const double* in2, const double* out2, double V, double T) {
  if (op(15) == 1.0) return 0.0;
  double H = kRhoC * in1[0] * (in1[1] - T);
  if (in2) {
    if (op(20) == 1.0) H += kRhoC * in2[0] * (in2[1] - T);
    else if (op(17) == 1.0 && out2) H += kRhoC * in2[0] * (in2[1] - out2[1]);
  }
  if (c.Pgas != 0.0)
    H -= c.qgas * (c.p_h2o / c.Pgas) / molar_volume(c.TK - 273.15, c.Pgas) * kMolarMassH2O *
         kLatentOfVapour;
  const double air = AIRTEMP(t), ground = GROUNDTEMP(t);
  for (int m = 1; m <= 4; ++m) H += op(22 + m) * op(26 + m) * ((m <= 2 ? air : ground) - T);
  return H / (kRhoC * V);
}

void vessel_rates(double t, double* streams, ProcessRecord pr, const VesselSlices& u,
                  const Prepared& c, double* derivatives) {
  const double* in1 = stream_or_null(streams, pr.inlet(1));
  const double* out1 = stream_or_null(streams, pr.outlet(1));
  const double V = u.states(1), T = u.states(2);
  auto dY = one_based(derivatives);
  dY(1) = in1[0] - out1[0];
  dY(2) = temperature_rate(t, u.operation, c, in1, stream_or_null(streams, pr.inlet(2)),
                           stream_or_null(streams, pr.outlet(2)), V, T);
  // As every other component: the feed dilutes, the outflow takes nothing extra.
  dY(38) = in1[0] * (in1[9] - u.states(38)) / V;
}

void vessel_outputs(double t, double* streams, ProcessRecord pr, const VesselSlices& u,
                    const Prepared& c, double SH, double dissolvedHydrogen, double* outputs) {
  const auto& op = u.operation;
  auto out = one_based(outputs);
  const double V = u.states(1), T = u.states(2);
  double* in1 = stream_or_null(streams, pr.inlet(1));
  double* in2 = stream_or_null(streams, pr.inlet(2));
  double* out1 = stream_or_null(streams, pr.outlet(1));
  double* out2 = stream_or_null(streams, pr.outlet(2));
  double* out3 = stream_or_null(streams, pr.outlet(3));
  const double pH = -std::log10(SH);

  const double Q1 = withdrawal_flow(t, op, V, in1[0]);
  if (Q1 > 0.0) {
    out1[0] = Q1;
    fill_sludge_outlet(out1, T, pH, u.states, dissolvedHydrogen);
    pass_undescribed(out1, in1);
  } else {
    ZERO1(out1);
  }

  double lastCleaning = out(10);
  const double U = exchanger_coefficient(t, op, lastCleaning);
  out(10) = lastCleaning;

  if (out2) {
    if (op(20) == 1.0) {
      out2[0] = op(21);
      if (op(21) > 0.0) {
        fill_sludge_outlet(out2, T, pH, u.states, dissolvedHydrogen);
        pass_undescribed(out2, in1);
      }
    } else if (!in2 || !(in2[0] > 0.0)) {
      ZERO1(out2);
    } else {
      ZERO1(out2);
      out2[0] = in2[0];
      out2[2] = in2[2];
      out2[1] = T + (in2[1] - T) * std::exp(-U * op(18) * 3600.0 / (in2[0] * kRhoC));
    }
  }

  if (out3) write_digester_gas(out3, c.qgas, T, c.p_h2, c.p_ch4, c.p_co2, c.p_h2o);

  out(1) = SH;
  out(4) = c.p_h2;
  out(5) = c.p_ch4;
  out(6) = c.p_co2;
  out(7) = c.Pgas;
  out(8) = c.qgas * c.Pgas / op(8);
  out(9) = headspace_volume(u, V);
}

}  // namespace velda::engine::adm1
