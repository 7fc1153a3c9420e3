#include "models/hydraulic/flow_splitters.h"

#include <algorithm>
#include <cmath>

#include "models/hydraulic/stream_records.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

using hydraulic::copy_record;
using hydraulic::stream_record;

constexpr int kOutlets = 3;
constexpr int kSeparatedComponents = 44;

// Temperature, pH and the 90 components of the inlet.
void copy_quality(OneBased<double> out, OneBased<double> in) {
  out(kTemperature) = in(kTemperature);
  out(kPH) = in(kPH);
  MULTIPLY1(out.at(kFirstComponent), in.at(kFirstComponent), 1.0);
}

// The pattern of the fraction splitters: each present outlet j gets the inlet's
// quality and fraction(j) of its flow.
template <class Fraction, class Cleared>
void split_by_fractions(double* S, ProcessRecord PR, Fraction fraction, Cleared cleared) {
  const auto in = stream_record(S, PR.inlet(1));
  for (int j = 1; j <= kOutlets; ++j) {
    const int32_t K = PR.outlet(j);
    if (K == 0) continue;
    auto out = stream_record(S, K);
    copy_quality(out, in);
    out(kFlow) = in(kFlow)*fraction(j);
    if (cleared(out(kFlow))) ZERO1(out.data());
  }
}

}  // namespace

void DIV1(double* S, ProcessRecord PR, const double* U) {
  const auto O = one_based(U);
  split_by_fractions(
      S, PR, [&](int j) { return O(j); }, [](double q) { return q == 0.0; });
}

void DIV2(double t, double* S, ProcessRecord PR, const double* U) {
  const auto O = one_based(U);
  const double origin = O(9);
  const double cycle = O(2);
  // A cycle time of 0 defines no position in a cycle: phase a holds throughout.
  bool phaseA = true;
  if (cycle != 0.0) {
    // The quotient is truncated toward zero, so before the origin tau is negative and
    // phase a applies.
    const double n = std::trunc((t - origin) / cycle);
    const double tau = (t - origin) - n * cycle;
    phaseA = tau < O(1);
  }
  const int b = phaseA ? 2 : 5;
  split_by_fractions(
      S, PR, [&](int j) { return O(b + j); }, [](double q) { return q <= 0.0; });
}

void DIV3(double* S, ProcessRecord PR, const double* U) {
  const auto O = one_based(U);
  const auto in = stream_record(S, PR.inlet(1));
  // Per cent dry solids to g/m3 (1 % is 10000), truncated to a whole number.
  const double L = std::trunc(O(1) * 0.01 * 1000000.0);
  const double X = in(VELDA_SR_VOL_S) + in(VELDA_SR_NON_VOL_S);
  auto out1 = stream_record(S, PR.outlet(1));
  auto out2 = stream_record(S, PR.outlet(2));
  if (L >= X) {
    ZERO1(out2.data());
    copy_record(out1, in);
  } else {
    ZERO1(out1.data());
    copy_record(out2, in);
  }
}

void DIV4(double t, double* S, ProcessRecord PR, const double* U) {
  const auto O = one_based(U);
  // U(1) counts the rows. Row 1 holds until t passes the start of row 2; at a row's
  // start time exactly the row before still applies; past the last start, the last row.
  const int32_t N = static_cast<int32_t>(std::trunc(O(1)));
  int32_t row = N;
  for (int32_t k = 2; k <= N; ++k) {
    if (O(4 * k - 2) >= t) {
      row = k - 1;
      break;
    }
  }
  split_by_fractions(
      S, PR, [&](int j) { return O(4 * row - 2 + j); }, [](double q) { return q <= 0.0; });
}

void DIV5(double* S, ProcessRecord PR, const double* P, const double* U) {
  const auto Pv = one_based(P);
  const auto O = one_based(U);
  const auto in = stream_record(S, PR.inlet(1));
  const int32_t R = static_cast<int32_t>(std::trunc(Pv(1)));
  const double QR = stream_record(S, R)(kFlow);
  const double QI = in(kFlow);
  double D = 0.0;
  if (O(1) > QR) {
    D = QI - QR;
    if (QI < QI - QR) D = QI;
  }
  const double flows[2] = {D, QI - D};
  for (int j = 1; j <= 2; ++j) {
    auto out = stream_record(S, PR.outlet(j));
    out(kFlow) = flows[j - 1];
    if (out(kFlow) > 0.0) {
      // The outlet keeps the pH it holds.
      out(kTemperature) = in(kTemperature);
      MULTIPLY1(out.at(kFirstComponent), in.at(kFirstComponent), 1.0);
    } else {
      ZERO1(out.data());
    }
  }
}

void OVER1(double* S, ProcessRecord PR, const double* U) {
  const double L = one_based(U)(1);
  const auto in = stream_record(S, PR.inlet(1));
  auto out1 = stream_record(S, PR.outlet(1));
  auto out2 = stream_record(S, PR.outlet(2));
  const double QI = in(kFlow);
  if (L >= QI) {
    ZERO1(out2.data());
    copy_record(out1, in);
  } else if (L > 0.0) {
    copy_quality(out1, in);
    copy_quality(out2, in);
    out1(kFlow) = L;
    out2(kFlow) = QI - L;
  } else {
    ZERO1(out1.data());
    copy_record(out2, in);
  }
}

// What the weir spills leaves 0 with a corner where its inflow comes to its limit: a step
// over it integrates whatever the spill fills below as if it began at one of the step's
// stages (an off-line tank fed by it filled from empty 15 of a run's tolerances off on
// M3RK at 1e-6, its solubles' mixing begun at a stage). The time loop ends an
// integration where the inflow crosses the limit.
void weir_bands(const double* U, ProcessRecord PR, std::vector<StateBand>& bands) {
  const double L = one_based(U)(1);
  if (!(L > 0.0) || !std::isfinite(L)) return;
  StateBand corner;
  corner.crossInflow = PR.inlet(1);
  corner.crossLevel = L;
  bands.push_back(corner);
}

void SEP1(double* S, ProcessRecord PR, const double* P) {
  const auto Pv = one_based(P);
  const auto in = stream_record(S, PR.inlet(1));
  const double f = Pv(1);
  const double QI = in(kFlow);
  // Components beyond the standard 44 have no fractions of their own: they leave both
  // outlets at the inlet's concentration, so that their loads divide with the flow.
  const auto unseparated = [&](OneBased<double> out) {
    for (int e = kFirstComponent + kSeparatedComponents; e <= kStreamLength; ++e) out(e) = in(e);
  };

  auto out1 = stream_record(S, PR.outlet(1));
  out1(kTemperature) = in(kTemperature);
  out1(kPH) = in(kPH);
  out1(kFlow) = QI * f;
  if (f > 0.0) {
    // The share of a component's load becomes a ratio of concentrations.
    for (int k = 1; k <= kSeparatedComponents; ++k)
      out1(component_element(k)) = (Pv(1 + k) / f) * in(component_element(k));
    unseparated(out1);
  }
  if (out1(kFlow) <= 0.0) ZERO1(out1.data());

  auto out2 = stream_record(S, PR.outlet(2));
  out2(kTemperature) = in(kTemperature);
  out2(kPH) = in(kPH);
  out2(kFlow) = QI * (1.0 - f);
  if (f < 1.0) {
    for (int k = 1; k <= kSeparatedComponents; ++k)
      out2(component_element(k)) = ((1.0 - Pv(1 + k)) / (1.0 - f)) * in(component_element(k));
    unseparated(out2);
  }
  if (out2(kFlow) <= 0.0) ZERO1(out2.data());
}

}  // namespace velda::engine
