#include "models/hydraulic/wet_wells.h"

#include "common/smooth_switch.h"
#include "models/hydraulic/stream_records.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

using hydraulic::copy_record;
using hydraulic::stream_record;

// The well is mixed once it holds 0.01 h of its inflow (or a billionth of a cubic metre
// where nothing flows in); below that, in the share smooth_mixed_share gives, its contents
// follow the inflow's less and less, so the dilution rate stays bounded as it empties. A
// well that came to be mixed at once as it held a second of inflow took its rates from 0
// to 3,600 times the difference from the inflow's, a jump no integrator steps across.
constexpr double kMixedAfterHours = 0.01;
constexpr double kStillMixedVolume = 1e-9;

double mixed_share(double V, double Qin) {
  return V > 0.0 ? smooth_mixed_share(V, Qin, kMixedAfterHours, kStillMixedVolume) : 0.0;
}

template <int n>
void wet_well_rates(const double* S, ProcessRecord PR, const double* Yp, double* DYp) {
  const auto Y = one_based(Yp);
  const auto DY = one_based(DYp);
  const auto in = stream_record(S, PR.inlet(1));
  const double Qin = in(kFlow);
  const double Qout = stream_record(S, PR.outlet(1))(kFlow);
  const double V = Y(n + 1);
  DY(n + 1) = Qin - Qout;
  const double m = mixed_share(V, Qin);
  const double D = m > 0.0 ? m * Qin / V : 0.0;
  DY(n + 2) = D * (in(kTemperature)-Y(n + 2));
  for (int i = 1; i <= n; ++i) DY(i) = D * (in(component_element(i)) - Y(i));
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
    // A nearly empty well passes the blend of its own and the inflow's in its mixed share.
    const auto in = stream_record(static_cast<const double*>(S), PR.inlet(1));
    copy_record(out, in);
    hydraulic::pass_unheld(out, in, kFirstComponent);
    out(kFlow) = Q;
    const double m = mixed_share(V, in(kFlow));
    const auto blend = [m](double own, double inflow) { return m * own + (1.0 - m) * inflow; };
    out(kTemperature) = blend(Y(n + 2), in(kTemperature));
    for (int i = 1; i <= n; ++i) {
      const int e = component_element(i);
      out(e) = blend(Y(i), in(e));
    }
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
