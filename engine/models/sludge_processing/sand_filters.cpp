#include "models/sludge_processing/sand_filters.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "models/hydraulic/stream_records.h"
#include "models/settlers/particulate_flags.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

using hydraulic::stream_record;

enum Operation { kBest = 1, kWorst, kFoul, kCycleTime, kBackwashFlow, kBackwashTime, kPhase };
constexpr double kBackwashPH = 7.0;
constexpr int kLastStandard = 3 + kStandardDeterminands;  // element 47

// The elements beyond the standard determinands leave at the inlet's values.
void pass_rest(OneBased<double> out, OneBased<const double> in) {
  for (int e = kLastStandard + 1; e <= kStreamLength; ++e) out(e) = in(e);
}

bool backwashing(double t, OneBased<const double> O, double T0) {
  const double tc = t - O(kPhase) - T0;
  return tc > O(kCycleTime) - O(kBackwashTime);
}

// Moves T0 on by every whole cycle that has ended before t, so that a step longer than
// a cycle leaves the clock in the cycle that holds t.
double advance_cycle(double t, OneBased<const double> O, double T0) {
  const double T = O(kCycleTime);
  if (!(T > 0.0) || !(T + T0 + O(kPhase) < t)) return T0;
  const double passed = std::ceil((t - O(kPhase) - T0) / T) - 1.0;
  T0 += std::max(1.0, passed) * T;
  // Rounding may leave the clock a cycle short of the one that holds t.
  for (int k = 0; k < 2 && T + T0 + O(kPhase) < t; ++k) T0 += T;
  return T0;
}

}  // namespace

bool sand_backwashing_at(double t, const double* operations, double T0, double& cycleStart) {
  const auto O = one_based(operations);
  cycleStart = advance_cycle(t, O, T0);
  return backwashing(t, O, cycleStart);
}

double sand_next_switch(double T, const double* operations, double T0) {
  const auto O = one_based(operations);
  const double CT = O(kCycleTime);
  if (!(CT > 0.0)) return std::numeric_limits<double>::infinity();
  const double start = advance_cycle(T, O, T0) + O(kPhase);
  for (double next :
       {start + CT - O(kBackwashTime), start + CT, start + 2.0 * CT - O(kBackwashTime)})
    if (next > T) return next;
  return start + 2.0 * CT;
}

double GETSANDEFF(const double& t, const double* e, const double& T0) {
  const auto E = one_based(e);
  return std::max(E(1) * std::exp(-E(3) * (t - T0)), E(2));
}

void SAND1(double* S, ProcessRecord PR, const double* operations) {
  const auto O = one_based(operations);
  const auto in = stream_record(static_cast<const double*>(S), PR.inlet(1));
  auto F = stream_record(S, PR.outlet(1));
  auto B = stream_record(S, PR.outlet(2));
  const double Q = in(kFlow), f = O(1), R = O(2);
  F(kFlow) = Q * (1.0 - f);
  B(kFlow) = Q * f;
  for (auto out : {F, B}) {
    out(kTemperature) = in(kTemperature);
    out(kPH) = in(kPH);
  }
  // With all of the flow to the backwash, the backwash carries the whole load.
  double a = 1.0, b = 0.0;
  if (f >= 1.0) a = 0.0, b = 1.0;
  else if (f > 0.0) a = (1.0 - R) / (1.0 - f), b = R / f;
  for (int c = 1; c <= kStandardDeterminands; ++c) {
    const int e = 3 + c;
    F(e) = particulate(c) ? a * in(e) : in(e);
    B(e) = particulate(c) ? b * in(e) : in(e);
  }
}

void SAND2S(const double& t, double* S, ProcessRecord PR, const double* y, const double* operations,
            double* outputs, const double& ambientTemperature, const SandBackwash& wash) {
  const auto O = one_based(operations);
  const auto Y = one_based(y);
  double& T0 = one_based(outputs)(1);
  T0 = advance_cycle(t, O, T0);
  const auto in = stream_record(static_cast<const double*>(S), PR.inlet(1));
  auto F = stream_record(S, PR.outlet(1));
  auto B = stream_record(S, PR.outlet(2));
  auto bypass = stream_record(S, PR.outlet(3));
  if (!backwashing(t, O, T0)) {
    ZERO1(B.data());
    ZERO1(bypass.data());
    F(kFlow) = in(kFlow);
    F(kTemperature) = in(kTemperature);
    F(kPH) = in(kPH);
    const double e = GETSANDEFF(t, O.data(), T0);
    for (int c = 1; c <= kStandardDeterminands; ++c)
      F(3 + c) = particulate(c) ? (1.0 - e) * in(3 + c) : in(3 + c);
    pass_rest(F, in);
    return;
  }
  ZERO1(F.data());
  hydraulic::copy_record(bypass, in);
  const double Qb = O(kBackwashFlow), tb = O(kBackwashTime);
  if (Qb <= 0.0 || tb <= 0.0) {
    ZERO1(B.data());
    return;
  }
  B(kFlow) = Qb;
  B(kPH) = kBackwashPH;
  B(kTemperature) = ambientTemperature;
  // The concentration of the start of a backwash holds for the whole of it: as the
  // driver took it from the accepted bed at the backwash's first stop, or else as the
  // first pass of the backwash found it.
  const bool held = wash.concentrations && wash.cycle == T0;
  for (int c = 1; c <= kStandardDeterminands; ++c) {
    if (!particulate(c)) B(3 + c) = 0.0;
    else if (held) B(3 + c) = wash.concentrations[c - 1];
    else if (B(3 + c) <= 0.0) B(3 + c) = Y(c) / (tb * Qb);
  }
}

void SAND2(const double& t, const double* S, ProcessRecord PR, double* dy, const double* operations,
           const double* outputs) {
  const auto O = one_based(operations);
  auto DY = one_based(dy);
  const auto in = stream_record(S, PR.inlet(1));
  const auto F = stream_record(S, PR.outlet(1));
  const auto B = stream_record(S, PR.outlet(2));
  const bool washing = backwashing(t, O, one_based(outputs)(1));
  for (int c = 1; c <= kStandardDeterminands; ++c) {
    if (!particulate(c)) DY(c) = 0.0;
    else if (washing) DY(c) = -B(kFlow) * B(3 + c);
    else DY(c) = in(kFlow) * (in(3 + c) - F(3 + c));
  }
}

}  // namespace velda::engine
