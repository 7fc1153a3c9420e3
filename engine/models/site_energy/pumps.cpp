/*
 * Turns a flow into a pipe headloss, a pump head read off the curve and a power, for a pump on a
 * link or inside a tank. PUMPS is the shared path: it copies the stream, takes the loss as given
 * or from friction_headloss, interpolates the curve and writes the outputs. PUMP2S first settles
 * the flow, if need be from another process's slices, then runs PUMPS on a local stream. Outputs
 * 2, 4 and 6 are maxima carried in the output array from call to call. The arithmetic relies on
 * pump_fits or in_tank_pump_fits having accepted the unit.
 */
#include "models/site_energy/pumps.h"

#include <algorithm>
#include <cmath>

#include "models/asm/slice_checks.h"
#include "numeric/water_properties.h"

namespace velda::engine {
namespace {

// One-based positions in the operation values. The order is the layout, so a name inserted here
// shifts those after it; the curve follows kB2 directly, at 17.
enum Operation {
  kCalculation = 1,
  kStaticHead,
  kFixedLoss,
  kLength,
  kDiameter,
  kRoughness,
  kFittings,
  kRheology,
  kSimpleFactor,
  kSludgeFactor,
  kA0,
  kB0,
  kA1,
  kB1,
  kA2,
  kB2
};
constexpr int kCurvePoints = 11;
// A quarter of 3.1415926535, so pipe areas differ from those of the full double pi by about 3
// parts in 1e11.
constexpr double kQuarterPi = 0.785398163375;
constexpr double kWaterLikeSolids = 0.004;  // mass fraction up to which sludge flows as water

// Point k takes three values in a row: point 1 lies at 17 to 19 and point 11 at 47 to 49.
double curve_flow(OneBased<const double> U, int k) { return U(14 + 3 * k); }
double curve_head(OneBased<const double> U, int k) { return U(15 + 3 * k); }
double curve_efficiency(OneBased<const double> U, int k) { return U(16 + 3 * k); }

// The points supplied: the run of ascending flows from point 1 (the points beyond hold
// zeros).
int supplied_points(OneBased<const double> U) {
  // Flows 0, 50, 100, 0 give m = 3. The result is at least 1, and pump_table_fits asks for 2
  // because interpolation needs a segment.
  int m = 1;
  while (m < kCurvePoints && curve_flow(U, m + 1) > curve_flow(U, m)) ++m;
  return m;
}

float single(double x) { return static_cast<float>(x); }

struct Rheology {
  double ty, K, n, multiplier;
};

// Here c is the solids fraction above kWaterLikeSolids. Model 4 has no yield stress; the default
// branch, reached by model 6, takes its coefficients from the operation values and applies no
// extra factor.
Rheology rheology(int model, double c, OneBased<const double> U) {
  switch (model) {
  case 3:
    return {1.392e7 * std::pow(c, 3.683), 1.958e5 * std::pow(c, 3.229),
            1.0 / (6.339 * std::pow(c, 0.5837) + 1.0), U(kSludgeFactor)};
  case 4:
    return {0.0, 104.8 * std::pow(c, 1.452), 1.0 / (2.032 * std::pow(c, 0.2254) + 1.0),
            U(kSludgeFactor)};
  case 5:
    return {16710.0 * std::pow(c, 2.049), 7454.0 * std::pow(c, 2.617),
            1.0 / (2.407 * std::pow(c, 0.308) + 1.0), U(kSludgeFactor)};
  default:
    return {U(kA0) * std::pow(c, U(kB0)), U(kA1) * std::pow(c, U(kB1)),
            1.0 / (U(kA2) * std::pow(c, U(kB2)) + 1.0), 1.0};
  }
}

double friction_headloss(const double* in, OneBased<const double> U, double Q) {
  const double D = U(kDiameter), L = U(kLength), eps = U(kRoughness) / 1000.0;
  const double v = Q / 3600.0 / (kQuarterPi * D * D);
  // Nothing flows: no friction.
  if (v == 0.0) return 0.0;
  const double mu = WATER::Viscosity(in[kTemperature - 1]);
  const double SS = in[8] + in[9];
  // Without solids the model becomes 0, so the factor of model 1 is not applied either.
  const int model = SS > 0.0 ? static_cast<int>(std::trunc(U(kRheology))) : 0;
  double f = 0.0;
  const double c = SS / 1e6;
  if (model <= 2 || c <= kWaterLikeSolids) {
    // Water, or sludge thin enough to flow as water of raised viscosity.
    const double viscosity = model <= 2 ? mu : (2.5 * c + 1.0) * mu;
    f = FRICTIONFACTOR(D, eps, 1000.0 * v * D / viscosity);
    if (model == 1) f *= U(kSimpleFactor);
  } else {
    // A solids sum of 20000 makes c 0.02, of which 0.016 enters the correlations.
    const Rheology r = rheology(model, c - kWaterLikeSolids, U);
    f = r.multiplier * BINGHAMFRICTIONFACTOR(L, r.ty, r.K, r.n, v, D, eps);
  }
  // Divides by 2g: fittings 5, L 100, f 0.02, D 0.2 and v 1 give 15 / 19.62 = 0.76 m.
  return (U(kFittings) + L * f / D) * v * v / 19.62;
}

}  // namespace

// In laminar flow the 8/Re term dominates and the result tends to 64/Re, so Re = 1000 gives 0.064.
// Re must be above 0, hence the early return in friction_headloss.
double FRICTIONFACTOR(double D, double eps, double Re) {
  const double A = std::pow(-2.457 * std::log(std::pow(7.0 / Re, 0.9) + eps / (3.7 * D)), 16.0);
  const double B = std::pow(37530.0 / Re, 16.0);
  return 8.0 * std::pow(std::pow(8.0 / Re, 12.0) + std::pow(A + B, -1.5), 1.0 / 12.0);
}

// Bisects for the pressure drop, which stands on both sides of the flow law, then converts it back
// to a Darcy factor so that the caller treats sludge and water alike.
double BINGHAMFRICTIONFACTOR(double L, double ty, double K, double n, double v, double D,
                             double eps) {
  const double S = 1000.0 * v * D * std::pow(8.0 * v / D, 1.0 - n);
  // The regime depends on v, D and n alone, so it is fixed before the search and the residual
  // keeps one form throughout.
  const bool turbulent = S > 2300.0;
  const double twoN1 = single(1.0 + 2.0 * n), n1 = single(n + 1.0);
  const double a1 = 1.0 / twoN1;
  const double a2 = single(2.0 * n) / (twoN1 * n1);
  const double a3 = single(2.0 * n * n) / (twoN1 * n1);
  const double Y = 4.0 * ty * L / D;
  const double W =
      4.0 * K / D * std::pow(single(1.0 + 3.0 * n) / single(4.0 * n), n) * std::pow(8.0 * v / D, n);
  auto residual = [&](double dp) {
    // The ratio of yield stress to wall stress. Below the drop Y it exceeds 1, the bases of the
    // powers turn negative and the residual is in general not a number, which sends the search
    // upwards to where the fluid moves.
    const double xi = Y / dp;
    const double Bx = 1.0 - a1 * xi - a2 * xi * xi - a3 * xi * xi * xi;
    if (!turbulent) return dp / L - W / ((1.0 - xi) * std::pow(Bx, n));
    const double tw = dp * D / (4.0 * L);
    const double ma = std::pow(tw, 1.0 - 1.0 / n) * std::pow(K / (1.0 - xi), 1.0 / n);
    const double Re1 = 4000.0 * n * D * v * Bx / ((3.0 * n + 1.0) * ma);
    const double Re2 = Re1 / (n * n * std::pow(1.0 - xi, 4.0));
    return dp - 500.0 * v * v * (L / D) * FRICTIONFACTOR(D, eps, Re2);
  };
  // The bracket ends at one metre of head per metre of pipe, so the headloss found stays below L.
  double lo = 0.0, hi = 1000.0 * 9.81 * L, mid = 0.0;
  do {
    mid = (lo + hi) / 2.0;
    if (residual(mid) > 0.0) hi = mid;  // a residual that is not a number is not positive
    else lo = mid;
  } while (!(std::fabs(hi - lo) <= 0.001 * (hi + lo)));
  const double hf = mid / 9810.0;
  return hf / ((L / D) * v * v / 19.62);
}

void PUMPS(const double* in, double* out, const double* u, double* o) {
  const auto U = one_based(u);
  auto O = one_based(o);
  std::copy(in, in + kStreamLength, out);
  const double Q = in[kFlow - 1], Hs = U(kStaticHead);
  double H = std::trunc(U(kCalculation)) == 1.0 ? U(kFixedLoss) : friction_headloss(in, U, Q);

  const int m = supplied_points(U);
  // The search stops at the last segment, so flows outside the table extend the nearest segment.
  // With points at 0, 50 and 100, Q = 70 lies 0.4 along the second, and heads 30 and 20 there give
  // 26.
  int i = 1;
  while (i < m - 1 && curve_flow(U, i + 1) < Q) ++i;
  const double span = curve_flow(U, i + 1) - curve_flow(U, i);
  const double e = curve_efficiency(U, i) + (curve_efficiency(U, i + 1) - curve_efficiency(U, i)) /
                                                span * (Q - curve_flow(U, i));
  const double Hp =
      curve_head(U, i) + (curve_head(U, i + 1) - curve_head(U, i)) / span * (Q - curve_flow(U, i));

  // Stored before H is replaced below, so output 1 stays the pipe's loss.
  O(1) = H;
  O(2) = std::max(O(2), H);
  O(5) = Hp;
  O(6) = std::max(O(6), Hp);
  // Output 7 flags a curve head that does not exceed the head needed. Power then uses the needed
  // head, otherwise the curve's: with Hs 10 and H 4, Hp 26 counts as 26 and Hp 12 as 14.
  if (Hp <= Hs + H) {
    O(7) = 1.0;
  } else {
    O(7) = 0.0;
    H = Hp - Hs;
  }
  // No flow draws no power: a curve whose efficiency is 0 at no flow would otherwise give
  // 0/0 between pumping runs and poison the power's running mean.
  const double P = Q > 0.0 ? Q * (Hs + H) * 9.81 / 3600.0 / e : 0.0;
  // In kW at 1000 kg/m3, with e as a fraction: 360 m3/h over 10 m at 0.7 gives 14.0.
  O(3) = P;
  O(4) = std::max(O(4), P);
}

namespace {

struct FlowTable {
  int countAt = 0, A = 0, B = 0, C = 0, D = 0;
};

// The values follow the member order countAt, A, B, C, D, so the code's pair is the second and
// fourth. A countAt of 0 marks a process without flow entries.
FlowTable flow_table(int32_t code) {
  switch (code) {
  case 501:
  case 502:
  case 506:
  case 507: return {8, 8, 4, 4, 3};
  case 503:
  case 509: return {8, 10, 4, 4, 7};
  case 510:
  case 530: return {6, 7, 4, 6, 9};
  case 520:
  case 521:
  case 522:
  case 523:
  case 525: return {6, 7, 4, 9, 9};
  default: return {};
  }
}

// Entry e of the tank's flow entries: its type code at parameter A + nC + e - 1 and its
// flow at operation B + nD + e - 1 of the tank's slices.
struct FlowEntries {
  int64_t count = 0, codeAt = 0, flowAt = 0;
};

// For code 501 with n = 3, the type codes start at parameter 8 + 3 * 4 = 20 and the flows at
// operation 4 + 3 * 3 = 13.
FlowEntries flow_entries(const FlowsheetBlock& fb, ProcessRecord tank) {
  const FlowTable t = flow_table(tank.model_code());
  if (t.countAt == 0) return {};
  const double* P = parameter_slice(fb, tank);
  const int64_t n = static_cast<int64_t>(std::trunc(P[0]));
  const int64_t count = static_cast<int64_t>(std::trunc(P[t.countAt - 1]));
  return {count, t.A + n * t.C, t.B + n * t.D};
}

// The first entry with the type code wins; no match, or no entries, gives a flow of 0.
double GETFLOW(int32_t p, int32_t code, const FlowsheetBlock& fb) {
  const ProcessRecord tank = fb.process(p);
  const FlowEntries e = flow_entries(fb, tank);
  const double* P = parameter_slice(fb, tank);
  const double* U = operation_slice(fb, tank);
  for (int64_t k = 0; k < e.count; ++k) {
    if (std::trunc(P[e.codeAt + k - 1]) == code) return U[e.flowAt + k - 1];
  }
  return 0.0;
}

}  // namespace

void PUMP2S(const double* u, double* o, const FlowsheetBlock& fb) {
  const auto U = one_based(u);
  const int32_t p = static_cast<int32_t>(std::trunc(U(1)));
  const double Q = U(kInTankPumpSource) == kFlowFromTank
                       ? GETFLOW(p, static_cast<int32_t>(std::trunc(U(2))), fb)
                       : U(2);
  // Only the first entry is set. The solids stay 0, so friction is that of water whatever rheology
  // is chosen.
  double streams[2 * kStreamLength] = {};
  streams[0] = Q;
  // Skipping the two leading values lines the rest up with the link pump's layout.
  PUMPS(streams, streams + kStreamLength, u + 2, o);
}

namespace {

// The pipe values are checked only for a calculated loss, as a fixed one never reads them. The
// negated comparisons also reject values that are not numbers.
bool pump_table_fits(OneBased<const double> U) {
  const double type = std::trunc(U(kCalculation));
  if (type != 1.0 && type != 2.0) return false;
  if (type == 2.0 &&
      (!checks::whole_in(U(kRheology), 1, 6) || !(U(kDiameter) > 0.0) || !(U(kLength) > 0.0)))
    return false;
  return supplied_points(U) >= 2;
}

}  // namespace

bool pump_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!checks::stream_present(fb, pr.inlet(1)) || !checks::stream_present(fb, pr.outlet(1)) ||
      !checks::operations_fit(fb, pr, kPumpOperations) ||
      !checks::outputs_fit(fb, pr, kPumpOutputs) || !checks::states_fit(fb, pr, 1))
    return false;
  return pump_table_fits(one_based(static_cast<const double*>(operation_slice(fb, pr))));
}

bool in_tank_pump_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!checks::operations_fit(fb, pr, kInTankPumpOperations) ||
      !checks::outputs_fit(fb, pr, kPumpOutputs) || !checks::states_fit(fb, pr, 1))
    return false;
  const double* u = operation_slice(fb, pr);
  const auto U = one_based(static_cast<const double*>(u));
  if (!pump_table_fits(one_based(static_cast<const double*>(u + 2)))) return false;
  if (U(kInTankPumpSource) != kFlowFromTank) return std::isfinite(U(2));
  if (!checks::whole_in(U(1), 1, fb.nProcesses)) return false;
  const ProcessRecord tank = fb.process(static_cast<int32_t>(std::trunc(U(1))));
  const FlowTable t = flow_table(tank.model_code());
  if (t.countAt == 0) return true;  // a tank without flow entries gives no flow
  // Each check covers what the next step reads: the count's position first, then the counts, then
  // the last entry of both runs.
  if (!checks::parameters_fit(fb, tank, t.countAt)) return false;
  const double* P = parameter_slice(fb, tank);
  if (checks::whole_count(P[0], checks::kCountLimit) < 0 ||
      checks::whole_count(P[t.countAt - 1], checks::kCountLimit) < 0)
    return false;
  const FlowEntries e = flow_entries(fb, tank);
  return e.count == 0 || (checks::parameters_fit(fb, tank, e.codeAt + e.count - 1) &&
                          checks::operations_fit(fb, tank, e.flowAt + e.count - 1));
}

}  // namespace velda::engine
