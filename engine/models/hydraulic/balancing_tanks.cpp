#include "models/hydraulic/balancing_tanks.h"

#include <algorithm>
#include <cmath>

#include "models/hydraulic/stream_records.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

using hydraulic::copy_record;
using hydraulic::pass_unheld;
using hydraulic::stream_record;

constexpr double kMixingOnly = 0.0;
constexpr double kPumped = 1.0;
constexpr double kPumpedWithOverflow = 2.0;
// In mode 2 the pump stays off below this share of the lower volume.
constexpr double kRestartShare = 0.99;
// A tank that holds less than one second of its inflow is not treated as mixed.
constexpr double kSecondsPerHour = 3600.0;

struct TankSettings {
  double mode;
  double Vmax;
  double Vmin;
};

TankSettings settings(const double* P) {
  const auto Pv = one_based(P);
  return {std::trunc(Pv(1)), Pv(2), Pv(3)};
}

// The volume the tank works with: fixed in mode 0, the state otherwise.
double working_volume(const TankSettings& s, OneBased<const double> Y) {
  return s.mode == kMixingOnly ? s.Vmax : Y(1);
}

bool mixed(double V, double Qin) { return V > 0.0 && Qin <= kSecondsPerHour * V; }

template <int n>
void balance_rates(const double* S, ProcessRecord PR, const double* P, const double* Yp,
                   double* DYp) {
  const auto Y = one_based(Yp);
  const auto DY = one_based(DYp);
  const auto in = stream_record(S, PR.inlet(1));
  const TankSettings s = settings(P);
  const double V = working_volume(s, Y);
  const double Qin = in(kFlow);
  double Qout = stream_record(S, PR.outlet(1))(kFlow);
  if (s.mode == kPumpedWithOverflow) Qout += stream_record(S, PR.outlet(2))(kFlow);
  DY(1) = Qin - Qout;
  if (mixed(V, Qin)) {
    const double D = Qin / V;
    DY(2) = D * (in(kTemperature)-Y(2));
    DY(3) = 1.0 - D * Y(3);
    for (int i = 1; i <= n; ++i) DY(3 + i) = D * (in(component_element(i)) - Y(3 + i));
  } else {
    for (int i = 2; i <= kBalanceLeadingStates + n; ++i) DY(i) = 0.0;
  }
}

template <int n>
void balance_outputs(double* S, ProcessRecord PR, const double* P, const double* U,
                     const double* Yp, double* Op) {
  const auto Y = one_based(Yp);
  const auto O = one_based(Op);
  const auto in = stream_record(S, PR.inlet(1));
  const TankSettings s = settings(P);
  const double V = working_volume(s, Y);
  const double Qin = in(kFlow);
  const double Qp = one_based(U)(1);

  auto out1 = stream_record(S, PR.outlet(1));
  const bool overflow = s.mode == kPumpedWithOverflow;
  if (s.mode == kMixingOnly) {
    out1(kFlow) = Qin;
  } else if (s.mode == kPumped) {
    out1(kFlow) = V <= s.Vmin ? std::min(Qin, Qp) : Qp;
  } else if (overflow) {
    double Q1 = Qp;
    if (V <= s.Vmin) Q1 = V < kRestartShare * s.Vmin ? 0.0 : std::min(Qin, Qp);
    out1(kFlow) = Q1;
    stream_record(S, PR.outlet(2))(kFlow) = V >= s.Vmax ? std::max(0.0, Qin - Qp) : 0.0;
  }  // any other mode writes no flow

  O(1) = std::max(O(1), V);

  const int last = overflow ? 2 : 1;
  for (int j = 1; j <= last; ++j) {
    auto out = stream_record(S, PR.outlet(j));
    const double Q = out(kFlow);
    if (!(Q > 0.0)) {
      ZERO1(out.data());
      continue;
    }
    // A flowing outlet starts from the inflow's record: what the model keeps no state
    // for (the pH and the components beyond its n) passes straight through with the
    // water, so none of it is lost. An empty tank, or one that holds less than a second
    // of inflow, passes the inflow's quality on as it is.
    copy_record(out, in);
    pass_unheld(out, in, kFirstComponent);
    out(kFlow) = Q;
    if (mixed(V, Qin)) {
      out(kTemperature) = Y(2);
      for (int i = 1; i <= n; ++i) out(component_element(i)) = Y(3 + i);
    }
  }
}

}  // namespace

void BALANCE1(const double* S, ProcessRecord PR, const double* P, const double* Y, double* DY) {
  balance_rates<kBalanceComponents1>(S, PR, P, Y, DY);
}
void BALANCE2(const double* S, ProcessRecord PR, const double* P, const double* Y, double* DY) {
  balance_rates<kBalanceComponents2>(S, PR, P, Y, DY);
}
void BALANCE3(const double* S, ProcessRecord PR, const double* P, const double* Y, double* DY) {
  balance_rates<kBalanceComponents3>(S, PR, P, Y, DY);
}

void BALANCE1S(double* S, ProcessRecord PR, const double* P, const double* U, const double* Y,
               double* O) {
  balance_outputs<kBalanceComponents1>(S, PR, P, U, Y, O);
}
void BALANCE2S(double* S, ProcessRecord PR, const double* P, const double* U, const double* Y,
               double* O) {
  balance_outputs<kBalanceComponents2>(S, PR, P, U, Y, O);
}
void BALANCE3S(double* S, ProcessRecord PR, const double* P, const double* U, const double* Y,
               double* O) {
  balance_outputs<kBalanceComponents3>(S, PR, P, U, Y, O);
}

}  // namespace velda::engine
