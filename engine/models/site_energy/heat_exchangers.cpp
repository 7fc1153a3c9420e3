/*
 * Computes how two water streams exchange heat without mixing, either at steady state or through a
 * chain of stages that hold states. The steady routines copy the inlets to the outlets, then
 * search for the side 1 outlet temperature at which the heat given up equals the heat transferred;
 * side 2 follows from the heat balance. The staged model separates the derivatives from the
 * writing of the outlets. Both kinds use a coefficient that depends on the cleaning time in output
 * 1, which the cleaning event updates.
 */
#include "models/site_energy/heat_exchangers.h"

#include <algorithm>
#include <cmath>

#include "common/cleaning_clock.h"
#include "models/asm/slice_checks.h"
#include "models/hydraulic/stream_records.h"
#include "numeric/root_finding.h"

namespace velda::engine {
namespace {

using hydraulic::stream_record;

constexpr double kHeatCapacity = 4180.0;   // kJ/(m3 K)
constexpr double kCoefficientScale = 3.6;  // W to kJ/h
constexpr double kPassThrough = 0.1;       // K between the inlets
constexpr double kBracketMargin = 0.0001;  // K
constexpr double kRelativeTolerance = 0.001, kAbsoluteTolerance = 0.1;
constexpr int kBisectionLimit = 500;
// With the temperature in front, each side of a stage takes 45 values; the literal 45 in the stage
// offsets must change along with this count.
constexpr int kDeterminands = 44;

// The fouled coefficient at t (W/K per unit of the coefficient's scale) from the last
// cleaning that output 1 holds: a function of t alone, the cleanings being the clock's.
double fouled_coefficient(double t, double U, double Umin, double kFoul, double cycle,
                          double lastClean) {
  return fouled_value(t, U, Umin, kFoul, lastClean, cycle) * kCoefficientScale;
}

struct Inlets {
  double Q1, T1, Q2, T2;
};

// Copies both inlets to their outlets; true when there is an exchange to solve.
bool pass_through(double* S, ProcessRecord PR, Inlets& in) {
  const auto a = stream_record(static_cast<const double*>(S), PR.inlet(1));
  const auto b = stream_record(static_cast<const double*>(S), PR.inlet(2));
  hydraulic::copy_record(stream_record(S, PR.outlet(1)), a);
  hydraulic::copy_record(stream_record(S, PR.outlet(2)), b);
  in = {a(kFlow), a(kTemperature), b(kFlow), b(kTemperature)};
  // The flow test also protects the ratio Q1 / Q2 that the callers form. When this is false they
  // return at once, and the copied inlets stand as the result.
  return in.Q1 > 0.0 && in.Q2 > 0.0 && std::fabs(in.T1 - in.T2) > kPassThrough;
}

}  // namespace

// The index first points at the clean coefficient in the operation values, followed by its
// minimum, the fouling constant and the cleaning cycle: 2 fits the layout of the steady units, 4
// that of the staged ones.
void exchanger_cleaning_event(double T, const double* u, int first, double* o) {
  const auto U = one_based(u);
  o[0] = cleaning_after_stop(T, o[0], U(first + 3));
}

double exchanger_next_cleaning(double T, const double* u, int first, const double* o) {
  const auto U = one_based(u);
  if (U(first + 2) == 0.0 || U(first) == U(first + 1)) return kNoSwitch;  // never fouls
  return next_cleaning(T, o[0], U(first + 3));
}

// The logarithmic mean: 20 and 10 give 10 / ln 2, about 14.4. Equal differences would give 0 / 0
// and are returned as they are. Opposite signs have no real logarithm, so the mean of the
// magnitudes stands in and the search can still evaluate such a point. Two negative differences
// give a negative mean.
double mean_temperature_difference(double a, double b) {
  if (a == b) return a;
  if ((a >= 0.0) != (b >= 0.0)) return (std::fabs(a) + std::fabs(b)) * 0.5;
  return (a - b) / std::log(a / b);
}

// Bisection in which the caller evaluates the residual: it starts with IFLAG 1, puts the residual
// at the returned X into F and calls again while IFLAG is negative. X, B, C and s must be left
// alone between calls. IFLAG 1 also reports convergence and 0 an exact root, so calling again
// after a 1 would restart the search.
void ROOT2(double& X, double F, double& B, double& C, double RE, double AE, int32_t& IFLAG,
           Root2State& s) {
  if (IFLAG == 1) {
    X = B;
    IFLAG = -2;
    return;
  }
  if (F == 0.0) {
    IFLAG = 0;
    return;
  }
  if (IFLAG == -2) {
    s.fb = F;
    X = C;
    IFLAG = -3;
    return;
  }
  if (IFLAG == -3) {
    s.fc = F;
    X = (B + C) * 0.5;
    IFLAG = -4;
    return;
  }
  if (IFLAG == -4) {
    // Afterwards B is the end with the lower residual, so the sign of F alone tells which end X
    // replaces, whether the residual rises or falls with temperature.
    if (s.fc < s.fb) {
      std::swap(B, C);
      std::swap(s.fb, s.fc);
    }
    IFLAG = -5;
  }
  if (F > 0.0) C = X;
  else B = X;
  const double m = (B + C) * 0.5;
  // On convergence X stays the point last evaluated, not the new midpoint. Near 50 degrees the
  // tolerance is 0.001 * 50 + 0.1, about 0.15 K.
  if (RE * std::max(std::fabs(X), std::fabs(m)) + AE >= std::fabs(m - X)) IFLAG = 1;
  else X = m;
}

void HEATEX1S(double t, double* S, ProcessRecord PR, const double* u, const double* o) {
  const auto U = one_based(u);
  Inlets in{};
  if (!pass_through(S, PR, in)) return;
  const double UA = fouled_coefficient(t, U(2), U(3), U(4), U(5), o[0]) * U(1);
  const double R = in.Q1 / in.Q2;
  // Both sides have the same heat capacity per volume, so side 2 changes by R times the change of
  // side 1: with R = 0.5, cooling side 1 from 60 to 40 warms side 2 from 20 to 30.
  auto side2 = [&](double x) { return R * (in.T1 - x) + in.T2; };
  auto residual = [&](double x) {
    // Counter-current: each inlet faces the other side's outlet.
    const double D = mean_temperature_difference(in.T1 - side2(x), x - in.T2);
    return in.Q1 * (in.T1 - x) - UA * D / kHeatCapacity;
  };
  const double low = std::min(in.T1, in.T2), high = std::max(in.T1, in.T2);
  double B = low + kBracketMargin, C = high - kBracketMargin;
  // The side 1 outlet at which side 2 would leave at side 1's inlet temperature. With R = 2 and
  // inlets of 60 and 20 it is 40; below that side 2 would leave hotter than 60, so the bracket is
  // cut there.
  const double balanced = ((R - 1.0) * in.T1 + in.T2) / R;
  if (side2(B) > C) B = balanced + kBracketMargin;
  if (side2(C) < low) C = balanced - kBracketMargin;
  double X = 0.0, FX = 0.0, last = B;
  int32_t flag = 0;
  ROOT(X, FX, B, C, kRelativeTolerance, kAbsoluteTolerance, flag);
  while (flag < 0) {
    FX = residual(X);
    // Both outlets are written from the point last evaluated, so they satisfy the same heat
    // balance.
    last = X;
    ROOT(X, FX, B, C, kRelativeTolerance, kAbsoluteTolerance, flag);
  }
  stream_record(S, PR.outlet(1))(kTemperature) = last;
  stream_record(S, PR.outlet(2))(kTemperature) = side2(last);
}

void HEATEX2S(double t, double* S, ProcessRecord PR, const double* u, const double* o) {
  const auto U = one_based(u);
  Inlets in{};
  if (!pass_through(S, PR, in)) return;
  const double UA = fouled_coefficient(t, U(2), U(3), U(4), U(5), o[0]) * U(1);
  const double R = in.Q1 / in.Q2;
  auto side2 = [&](double x) { return R * (in.T1 - x) + in.T2; };
  auto residual = [&](double x) {
    // Co-current: the inlets face each other at one end and the outlets at the other.
    const double D = mean_temperature_difference(in.T1 - in.T2, x - side2(x));
    return in.Q1 * kHeatCapacity * (in.T1 - x) - UA * D;
  };
  double B = std::min(in.T1, in.T2) + kBracketMargin, C = std::max(in.T1, in.T2) - kBracketMargin;
  // The temperature at which both outlets would meet, 40 for equal flows at 60 and 20. With side 1
  // the hotter stream, an outlet below it would mean the temperatures had crossed, so B moves up
  // to just above it.
  const double Tm = (R * in.T1 + in.T2) / (R + 1.0);
  if (side2(B) >= B) B = std::min(in.T1, Tm + kBracketMargin);
  if (side2(C) >= C) C = std::min(in.T1, Tm - kBracketMargin);
  double X = 0.0, F = 0.0;
  int32_t flag = 1;
  Root2State state;
  ROOT2(X, F, B, C, kRelativeTolerance, kAbsoluteTolerance, flag, state);
  for (int k = 0; flag != 1 && flag != 0 && k < kBisectionLimit; ++k) {
    F = residual(X);
    ROOT2(X, F, B, C, kRelativeTolerance, kAbsoluteTolerance, flag, state);
  }
  stream_record(S, PR.outlet(1))(kTemperature) = X;
  stream_record(S, PR.outlet(2))(kTemperature) = side2(X);
}

void HEATEX_DYNAMIC(bool counterCurrent, double t, const double* S, ProcessRecord PR,
                    const double* p, const double* u, const double* y, double* d, const double* o) {
  const auto U = one_based(u);
  const int n = static_cast<int>(std::trunc(p[0]));
  const auto in1 = stream_record(S, PR.inlet(1));
  const auto in2 = stream_record(S, PR.inlet(2));
  // Each stage is a mixed volume holding an equal share of its side, and flow over volume is its
  // exchange rate per hour.
  const double V1 = U(2) / n, V2 = U(3) / n;
  const double F1 = in1(kFlow) / V1, F2 = in2(kFlow) / V2;
  const double K = fouled_coefficient(t, U(4), U(5), U(6), U(7), o[0]) * (U(1) / n) / kHeatCapacity;
  // Side values of stage j (1 to n): temperature first, then the 44 determinands.
  auto side = [&](int j, int s) { return y + kExchangerStageStates * (j - 1) + 45 * s; };
  for (int j = 1; j <= n; ++j) {
    const double* up1 = j == 1 ? nullptr : side(j - 1, 0);
    // Side 2 runs against the stage numbers when counter-current: of three stages, the third takes
    // the inlet and the first is fed by the second. A neighbour outside 1 to n means the inlet
    // feeds the stage.
    const int from2 = counterCurrent ? j + 1 : j - 1;
    const double* up2 = (from2 < 1 || from2 > n) ? nullptr : side(from2, 1);
    const double* s1 = side(j, 0);
    const double* s2 = side(j, 1);
    double* d1 = d + kExchangerStageStates * (j - 1);
    double* d2 = d1 + 45;
    const double Tup1 = up1 ? up1[0] : in1(kTemperature);
    const double Tup2 = up2 ? up2[0] : in2(kTemperature);
    for (int i = 1; i <= kDeterminands; ++i) {
      const double c1 = up1 ? up1[i] : in1(kFirstComponent + i - 1);
      const double c2 = up2 ? up2[i] : in2(kFirstComponent + i - 1);
      d1[i] = F1 * (c1 - s1[i]);
      d2[i] = F2 * (c2 - s2[i]);
    }
    // The exchange per stage is K (m3/h) times the difference; each side's share of it
    // is spread over that side's stage volume.
    const double exchange = K * (s2[0] - s1[0]);
    // The exchange enters the two sides with opposite signs, so weighted by the stage volumes it
    // cancels and no heat is created between them.
    d1[0] = F1 * (Tup1 - s1[0]) + exchange / V1;
    d2[0] = F2 * (Tup2 - s2[0]) - exchange / V2;
  }
}

void HEATEX_DYNAMIC_S(bool counterCurrent, double* S, ProcessRecord PR, const double* p,
                      const double* y) {
  const int n = static_cast<int>(std::trunc(p[0]));
  auto write = [&](int side, int inlet, int outlet, int stage) {
    const double* s = y + kExchangerStageStates * (stage - 1) + 45 * side;
    auto out = stream_record(S, outlet);
    const auto in = stream_record(static_cast<const double*>(S), inlet);
    out(kFlow) = in(kFlow);
    out(kTemperature) = s[0];
    for (int i = 1; i <= kDeterminands; ++i) out(kFirstComponent + i - 1) = s[i];
    // What the stages do not hold passes along its own side unchanged: the two streams
    // never mix.
    out(kPH) = in(kPH);
    for (int e = kFirstComponent + kDeterminands; e <= kStreamLength; ++e) out(e) = in(e);
  };
  write(0, PR.inlet(1), PR.outlet(1), n);
  // Side 2 leaves at the stage its flow reaches last, which has to match the feeding order in the
  // derivatives.
  write(1, PR.inlet(2), PR.outlet(2), counterCurrent ? 1 : n);
}

namespace {

bool four_links(const FlowsheetBlock& fb, ProcessRecord pr) {
  return checks::stream_present(fb, pr.inlet(1)) && checks::stream_present(fb, pr.inlet(2)) &&
         checks::stream_present(fb, pr.outlet(1)) && checks::stream_present(fb, pr.outlet(2));
}

}  // namespace

bool steady_exchanger_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return four_links(fb, pr) && checks::operations_fit(fb, pr, 5) && checks::outputs_fit(fb, pr, 1);
}

bool dynamic_exchanger_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!four_links(fb, pr) || !checks::parameters_fit(fb, pr, 1) ||
      !checks::operations_fit(fb, pr, 7) || !checks::outputs_fit(fb, pr, 1))
    return false;
  // The upper limit is divided by the states per stage, so that the total state count, not just
  // the stage count, stays within kCountLimit. A count below 1 is refused because areas and
  // volumes are divided by it.
  const int64_t n =
      checks::whole_count(parameter_slice(fb, pr)[0], checks::kCountLimit / kExchangerStageStates);
  if (n < 1 || !checks::states_fit(fb, pr, kExchangerStageStates * n)) return false;
  const auto U = one_based(static_cast<const double*>(operation_slice(fb, pr)));
  // The stage volumes divide the flows and the exchange.
  return std::isfinite(U(2)) && U(2) > 0.0 && std::isfinite(U(3)) && U(3) > 0.0;
}

}  // namespace velda::engine
