#include "models/hydraulic/wet_wells.h"

#include "models/hydraulic/stream_records.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

using hydraulic::copy_record;
using hydraulic::stream_record;

// A well that holds less than one second of its inflow is not treated as mixed.
constexpr double kSecondsPerHour = 3600.0;

template <int n>
void wet_well_rates(const double* S, ProcessRecord PR, const double* Yp, double* DYp) {
  const auto Y = one_based(Yp);
  const auto DY = one_based(DYp);
  const auto in = stream_record(S, PR.inlet(1));
  const double Qin = in(kFlow);
  const double Qout = stream_record(S, PR.outlet(1))(kFlow);
  const double V = Y(n + 1);
  DY(n + 1) = Qin - Qout;
  if (V > 0.0 && Qin <= kSecondsPerHour * V) {
    const double D = Qin / V;
    DY(n + 2) = D * (in(kTemperature)-Y(n + 2));
    for (int i = 1; i <= n; ++i) DY(i) = D * (in(component_element(i)) - Y(i));
  } else {
    DY(n + 2) = 0.0;
    for (int i = 1; i <= n; ++i) DY(i) = 0.0;
  }
}

template <int n>
void wet_well_outputs(double t, double* S, ProcessRecord PR, const double* Up, const double* Yp,
                      double* Op) {
  const auto U = one_based(Up);
  const auto Y = one_based(Yp);
  const auto O = one_based(Op);
  const double V = Y(n + 1);
  double Q = 0.0;
  for (int p = 1; p <= kWetWellPumps; ++p) {
    const double start = U(3 * p - 2), rate = U(3 * p - 1), stop = U(3 * p);
    double& lastRunning = O(2 * p - 1);
    double& lastStopped = O(2 * p);
    // Between the two volumes a pump keeps its state. A running time later than t (the
    // integrator has gone back) does not count as running.
    const bool wasRunning = lastRunning <= t && lastStopped <= lastRunning;
    const bool runs = V > start || (V > stop && wasRunning);
    if (runs) {
      Q += rate;
      lastRunning = t;
    } else {
      lastStopped = t;
    }
  }
  auto out = stream_record(S, PR.outlet(1));
  if (V > 0.0 && Q > 0.0) {
    // The outlet starts from the inflow's record: what the model keeps no state for
    // (the pH and the components beyond its n) passes straight through with the water,
    // so none of it is lost.
    copy_record(out, stream_record(S, PR.inlet(1)));
    hydraulic::pass_unheld(out, stream_record(S, PR.inlet(1)), kFirstComponent);
    out(kFlow) = Q;
    out(kTemperature) = Y(n + 2);
    for (int i = 1; i <= n; ++i) out(component_element(i)) = Y(i);
  } else {
    ZERO1(out.data());
  }
}

}  // namespace

void WETW1(const double* S, ProcessRecord PR, const double* Y, double* DY) {
  wet_well_rates<kWetWellComponents1>(S, PR, Y, DY);
}
void WETW2(const double* S, ProcessRecord PR, const double* Y, double* DY) {
  wet_well_rates<kWetWellComponents2>(S, PR, Y, DY);
}

void WETW1S(double t, double* S, ProcessRecord PR, const double* U, const double* Y, double* O) {
  wet_well_outputs<kWetWellComponents1>(t, S, PR, U, Y, O);
}
void WETW2S(double t, double* S, ProcessRecord PR, const double* U, const double* Y, double* O) {
  wet_well_outputs<kWetWellComponents2>(t, S, PR, U, Y, O);
}

}  // namespace velda::engine
