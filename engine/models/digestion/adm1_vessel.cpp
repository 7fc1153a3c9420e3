#include "models/digestion/adm1_vessel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "common/cleaning_clock.h"
#include "common/segment_clock.h"
#include "common/smooth_switch.h"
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

// A draw that must not take the digester below its working volume slows to what comes in
// over the last 0.01 h of the draw above it, so the digester holds there passing its
// feed; the overflow at the overflow volume comes in over its last hundredth, and its
// positive part over a hundredth of the feed. A draw that stopped at once below the
// working volume, and an overflow that took the feed at once at the overflow volume,
// gave dV/dt a jump across a level that no implicit corrector solves across. The overflow's
// band is no narrower than 0.01 h of the feed, as the draw's last: an overflow volume of 0
// left its hundredth nothing, and the overflow came on with a step at V = 0, which the
// vessel, passing its feed on at whatever it holds, sat on.
constexpr double kLastDrawHours = 0.01;
constexpr double kDrawCapShare = 0.01;
constexpr double kOverflowShare = 0.01;

// Whether the exchanger's coefficient enters what the digester does: the hot-water circuit
// through the exchanger on outlet 2, with a coefficient that fouls.
bool fouling_counts(OneBased<const double> op, ProcessRecord pr) {
  return pr.outlet(2) > 0 && op(20) != 1.0 && op(32) != 0.0 && op(19) != op(31);
}

// Whether the scheduled draw is on at t: from the first draw on, for the draw's length in
// each period. With no period the draw stays on from the first draw.
bool in_draw(double t, OneBased<const double> op) {
  const double tau = t - op(7);
  if (tau < 0.0) return false;
  if (!(op(6) > 0.0)) return true;
  return !(std::fmod(tau, op(6)) > op(5));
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
  // Before the first draw nothing leaves, not even over the overflow volume.
  if (t - op(7) < 0.0) return 0.0;
  const double drawn = in_draw(t, op) ? smooth_draw(Q1, V - op(2), std::max(0.0, op(4)),
                                                    kLastDrawHours, kDrawCapShare)
                                      : 0.0;
  return drawn + smooth_spill(Q1, drawn, V, op(1), kOverflowShare, kLastDrawHours * std::fabs(Q1));
}

double last_cleaning(double t, OneBased<const double> op, double anchor) {
  return velda::engine::last_cleaning(t, anchor, op(33));
}

double exchanger_coefficient(double t, OneBased<const double> op, double anchor) {
  return fouled_value(t, op(19), op(31), op(32), anchor, op(33));
}

void vessel_event(double T, OneBased<const double> op, double* outputs) {
  auto out = one_based(outputs);
  // The cleaning in force just after T: one due at T (within its rounding) has happened.
  out(10) = cleaning_after_stop(T, out(10), op(33));
}

double vessel_next_switch(double T, OneBased<const double> op, ProcessRecord pr,
                          const double* outputs) {
  std::vector<double> at;
  if (op(3) != 1.0) {
    at.push_back(op(7));
    if (op(6) > 0.0) {
      const double k = std::max(0.0, std::floor((T - op(7)) / op(6)));
      for (double j : {k - 1.0, k, k + 1.0}) {
        if (j < 0.0) continue;
        const double start = op(7) + j * op(6);
        at.push_back(start);
        // A draw as long as its period never closes, one of negative length never opens.
        if (op(5) >= 0.0 && op(5) < op(6)) at.push_back(start + op(5));
      }
    }
  }
  const double next = first_after(T, at);
  if (!fouling_counts(op, pr)) return next;
  return std::min(next, next_cleaning(T, one_based(outputs)(10), op(33)));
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

  // The cleanings are the clock's: out(10) moves on only at the time loop's stops.
  const double U = exchanger_coefficient(t, op, out(10));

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
