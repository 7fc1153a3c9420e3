/*
 * Turns the oxygen transfer asked of the served stages into the power of surface aerators and into
 * the air flow and power of a blower. Both routines walk a list of served stages in the operation
 * slice, sum over it, and write the current value with its running maximum and smallest positive
 * value. Those extremes are built on the outputs already there, so the output slice has to survive
 * between calls. The matching fits function must have accepted the unit beforehand, as the
 * routines index and divide without tests.
 */
#include "models/site_energy/aeration_equipment.h"

#include <algorithm>
#include <cmath>

#include "models/asm/slice_checks.h"
#include "models/site_energy/activated_sludge_details.h"

namespace velda::engine {
namespace {

constexpr double kTransferScale = 0.002091132503185895;
constexpr double kPowerScale = 9810.0 * 0.02051400985625363;
constexpr int kNewtonLimit = 100;
constexpr int kFixedPointLimit = 200;

// The smallest positive value seen: replaced while not positive, then lowered by every
// positive value.
double smallest_positive(double kept, double value) {
  // Zero stands for no value yet, so idle periods do not count: from 0, the values 5, 0 and 3
  // leave 5, 5 and 3.
  if (kept <= 0.0) return value;
  return value > 0.0 ? std::min(kept, value) : kept;
}

int whole(double x) { return static_cast<int>(std::trunc(x)); }

// The transfer law of the aerator at the power variable u, and its derivative.
double transfer(double c1, double c2, double c3, double u) {
  return (c1 * u * std::exp(-c2 * u) + c3 * std::sqrt(u)) * 1e-5;
}
double transfer_slope(double c1, double c2, double c3, double u) {
  return (c1 * std::exp(-c2 * u) * (1.0 - c2 * u) + 0.5 * c3 / std::sqrt(u)) * 1e-5;
}

}  // namespace

// Solves transfer(u) = target for u and scales the result to power. For positive c2 the law's
// first term peaks at u = 1 / c2, so the law need not rise throughout, and the start can decide
// which root is found.
double EVALP(double c1, double c2, double c3, double K, double start) {
  const double target = K * kTransferScale / 3600.0;
  // Newton's steps on the law from a positive start, where its slope is defined, a
  // bounded number of them.
  double u = start > 0.0 && std::isfinite(start) ? start / kPowerScale : 1.0;
  for (int k = 0; k < kNewtonLimit; ++k) {
    const double F = target - transfer(c1, c2, c3, u);
    const double dF = -transfer_slope(c1, c2, c3, u);
    if (dF == 0.0 || !std::isfinite(dF)) break;
    double next = u - F / dF;
    // A step to 0 or below would take the root of a negative number or divide by zero in the
    // slope; halving keeps u positive. The negated test also catches NaN.
    if (!(next > 0.0)) next = u / 2.0;
    // Compares the step with the sum of both values, so it stops at about 0.2 % of u.
    const bool done = std::fabs(next - u) < 0.001 * (u + next);
    u = next;
    if (done) break;
  }
  return u * kPowerScale;
}

void SURFACEAERATORS(const FlowsheetBlock& fb, ProcessRecord PR, const double* y) {
  const auto U = one_based(static_cast<const double*>(operation_slice(fb, PR)));
  auto O = one_based(output_slice(fb, PR));
  const int method = whole(U(1)), n = whole(U(2));
  const double c1 = U(3), c2 = U(4), c3 = U(5), efficiency = U(6);
  double total = 0.0;
  for (int k = 1; k <= n; ++k) {
    // Each served stage takes three values, unit, stage and alpha: U(7) to U(9) for the first,
    // U(10) to U(12) for the second.
    const ProcessRecord R = fb.process(whole(U(7 + 3 * (k - 1))));
    const int s = whole(U(8 + 3 * (k - 1)));
    const double alpha = U(9 + 3 * (k - 1));
    const double V = GETVOLUME(R, s, fb.parameters, y);
    const double S = GETO2SUPPLY(R, s, fb.parameters, fb.outputs);
    // Inverts supply per volume = alpha * c1 * p^c2. With S = 200, V = 100, alpha = 0.5, c1 = 2
    // and c2 = 1, p is 2 and the stage adds 200.
    const double sized = std::pow(S / V / alpha / c1, 1.0 / c2);  // per unit volume
    // The second method starts its search from the first method's power.
    total += V * (method == 1 ? sized : EVALP(c1, c2, c3, GETKLA(R, s, fb.outputs) / alpha, sized));
  }
  // The efficiency is in percent: a total of 60 at 80 gives 75.
  O(1) = total * 100.0 / efficiency;
  O(2) = std::max(O(2), O(1));
  O(3) = smallest_positive(O(3), O(1));
}

namespace {

// A group's alpha factor; no correlation uses it.
double group_alpha(const FlowsheetBlock& fb, ProcessRecord R, int s, OneBased<const double> G,
                   const double* y) {
  double alpha = G(8 + 1);
  if (G(6 + 1) == 1.0) alpha = std::exp(-0.0771 * GETMLSS(R, s, y, fb.parameters));
  if (G(7 + 1) == 1.0 && GETVOLUMEBASE(R) != -1) {
    const double d1 = std::max(0.0, 2.0 * (0.9 - alpha));
    double d2 = std::max(0.1, 2.0 * alpha - 0.9);
    if (d2 > 1.0) d2 = alpha;
    const double* fractions = fb.parameters + GETVOLUMEBASE(R);
    double share = 0.0;
    for (int j = 1; j <= s; ++j) share += fractions[j - 1];
    alpha = d2 + share * d1;
  }
  return alpha;
}

// Finds the air flow by repeated substitution, since the bubble term d and w are formed from the
// flow. The powers of w cancel, as 0.4 * 0.67 = 0.268, so apart from rounding Q does not depend on
// Qg: the start value affects only the number of passes, and the second one confirms the first.
double correlation_one(double h, double A, double k, double cover, double previous) {
  const double kps = k / 3600.0;
  if (kps <= 0.0) return 0.0;
  double Qg = previous > 0.0 ? previous : 1.0;
  double Q = 0.0;
  for (int pass = 0; pass < kFixedPointLimit; ++pass) {
    const double w = std::log(h / 10.0 + 1.0) * (h / 10.0 + 1.0) * Qg * 101300.0;
    const double d =
        std::pow(3.9810717055349727 * h / (362345.2034226766 * std::pow(w, 0.4)), 0.67);
    Q = h * A * kps * 0.00010566874231793143 /
        (d * std::pow(w, 0.268) * std::pow(cover / 100.0, 0.18));
    // Leaves before a flow of 0 or below becomes Qg, because w is raised to fractional powers.
    if (Q <= 0.0 || std::fabs(Qg - Q) <= 0.001 * Q) break;
    Qg = Q;
  }
  return Q * 3600.0;
}

}  // namespace

void FBDAS(const FlowsheetBlock& fb, ProcessRecord PR, const double* y) {
  const auto U = one_based(static_cast<const double*>(operation_slice(fb, PR)));
  auto O = one_based(output_slice(fb, PR));
  const int n = whole(U(1));
  double Qt = 0.0, hmax = 0.0;
  for (int g = 1; g <= n; ++g) {
    const auto G = one_based(&U(3 + kBlowerGroupValues * (g - 1)));
    const ProcessRecord R = fb.process(whole(G(1)));
    const int s = whole(G(2)), correlation = whole(G(3));
    const double h = G(4), cover = G(5), spacing = G(6);
    const double a0 = G(10), a1 = G(11), a2 = G(12), a3 = G(13), a4 = G(14);
    (void)group_alpha(fb, R, s, G, y);
    const double k = GETKLA(R, s, fb.outputs);
    const double A = GETVOLUME(R, s, fb.parameters, y) / h;
    // One blower serves all groups, so the deepest one sets the pressure for the whole flow.
    hmax = std::max(hmax, h);
    double Q = 0.0;
    switch (correlation) {
    // O(1) still holds the total of the previous call here, as it is written only after the loop.
    case 1: Q = correlation_one(h, A, k, cover, O(1)); break;
    case 2:
    // Inverts k = (a2 + a0 * cover^a1) * q^a3 for the flow per unit area q, then multiplies by the
    // area.
    case 4: Q = std::pow(k / (a2 + a0 * std::pow(cover, a1)), 1.0 / a3) * A; break;
    case 3:
      Q = std::pow(
              k / a0 * std::pow(h / 0.001, -a2) * std::pow(cover, -a3) * std::pow(spacing, -a4),
              1.0 / a1) *
          A;
      break;
    default: break;  // refused by the start check
    }
    Qt += Q;
  }
  // With hmax = 5, Qt = 3600 and U(2) = 60 this gives 0.608 * 101.3 / 0.6, about 102.7. With no
  // groups hmax is 0, the logarithm vanishes and P is 0.
  const double P =
      std::log(hmax / 10.0 + 1.0) * (hmax / 10.0 + 1.0) * Qt * 101.3 / 3600.0 * 100.0 / U(2);
  O(1) = Qt;
  O(2) = std::max(O(2), Qt);
  O(3) = smallest_positive(O(3), Qt);
  O(4) = P;
  O(5) = std::max(O(5), P);
  O(6) = smallest_positive(O(6), P);
}

bool surface_aerator_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!checks::operations_fit(fb, pr, kAeratorOperations) ||
      !checks::outputs_fit(fb, pr, kAeratorOutputs) || !checks::states_fit(fb, pr, 1))
    return false;
  const auto U = one_based(static_cast<const double*>(operation_slice(fb, pr)));
  if (!checks::whole_in(U(1), 1, 2)) return false;
  const int64_t n = checks::whole_count(U(2), kMaxServedStages);
  // A list of no stages is accepted and gives a power of 0; the efficiency must be positive
  // because it divides the total.
  if (n < 0 || !(U(6) > 0.0)) return false;
  for (int64_t k = 1; k <= n; ++k) {
    const int base = static_cast<int>(7 + 3 * (k - 1));
    if (!served_stage_fits(fb, U(base), U(base + 1))) return false;
  }
  return true;
}

bool blower_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!checks::operations_fit(fb, pr, kBlowerOperations) ||
      !checks::outputs_fit(fb, pr, kBlowerOutputs) || !checks::states_fit(fb, pr, 1))
    return false;
  const auto U = one_based(static_cast<const double*>(operation_slice(fb, pr)));
  const int64_t n = checks::whole_count(U(1), kMaxServedStages);
  if (n < 0 || !(U(2) > 0.0)) return false;
  for (int64_t g = 1; g <= n; ++g) {
    const int base = static_cast<int>(3 + kBlowerGroupValues * (g - 1));
    if (!served_stage_fits(fb, U(base), U(base + 1)) || !checks::whole_in(U(base + 2), 1, 4) ||
        !(U(base + 3) > 0.0))
      return false;
    // The longitudinal alpha sums the served unit's stage fractions.
    const ProcessRecord R = fb.process(static_cast<int32_t>(std::trunc(U(base))));
    // The sum is the element, counted from 1, of the last fraction read, so it may equal
    // nParameters.
    if (U(base + 7) == 1.0 && GETVOLUMEBASE(R) != -1 &&
        GETVOLUMEBASE(R) + std::trunc(U(base + 1)) > fb.nParameters)
      return false;
  }
  return true;
}

}  // namespace velda::engine
