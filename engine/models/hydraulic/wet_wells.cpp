#include "models/hydraulic/wet_wells.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/smooth_switch.h"
#include "models/hydraulic/stream_records.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

using hydraulic::copy_record;
using hydraulic::stream_record;

// The well is mixed once it holds 0.01 h of its inflow (or a billionth of a cubic metre
// where nothing flows in); below that, in the share mixing_share gives, its contents
// follow the inflow's less and less, so the dilution rate stays bounded as it empties. A
// well that came to be mixed at once as it held a second of inflow took its rates from 0
// to 3,600 times the difference from the inflow's, a jump no integrator steps across.
constexpr double kMixedAfterHours = 0.01;
constexpr double kStillMixedVolume = 1e-9;

double mixed_share(double V, double Qin) {
  return V > 0.0 ? mixing_share(Qin, V, kMixedAfterHours, kStillMixedVolume) : 0.0;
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

// A pump's levels: it starts as the well rises past its start volume and, once running,
// runs until the well falls to its stop volume. Each comes on over a band of a hundredth
// of the gap between the two above its level (smooth_on), so the outflow never jumps
// inside an integrator's step; which of the two levels a pump answers to (its running or
// stopped state) changes only at the time loop's stops, located at the band's middle
// (wet_well_next_switch), and is held in its output slots between them. A pump that
// switched on its state inside the output pass switched at whichever trial state first
// crossed a level, so the rates depended on the history of the evaluations.
// A pump whose start volume is not above its stop volume is a plain level switch, on
// over a hundredth of its start volume above it; at a level of 0 that is no band at all,
// and such a pump, on from 0, stopped outright at a rounding below it as it drew the well
// dry: there it comes on over what it draws in 0.01 h, and the well settles inside that
// band passing its inflow.
constexpr double kPumpBandShare = 0.01;
constexpr double kLeastBandHours = 0.01;
constexpr double kLevelHuge = std::numeric_limits<double>::infinity();

struct Pump {
  double start, rate, stop, band;
  bool held;  // it keeps its state between the two volumes
};

Pump pump(OneBased<const double> U, int p) {
  const double start = U(3 * p - 2), rate = U(3 * p - 1), stop = U(3 * p);
  const bool held = start > stop;
  const double gap = held ? start - stop : std::max(std::fabs(start), std::fabs(stop));
  const double band = gap > 0.0 ? kPumpBandShare * gap : kLeastBandHours * std::fabs(rate);
  return {start, rate, stop, band, held};
}

// The state the last stop of the time loop left: running if it was last found running
// (O(2p - 1), the time) no earlier than stopped (O(2p)).
bool held_running(OneBased<const double> O, int p) { return O(2 * p) <= O(2 * p - 1); }

double pump_share(const Pump& q, double V, bool running) {
  if (!q.held) return smooth_on(V, q.start, q.band);
  return smooth_on(V, running ? q.stop : q.start, q.band);
}

double pumped(OneBased<const double> U, OneBased<const double> O, double V) {
  double Q = 0.0;
  for (int p = 1; p <= kWetWellPumps; ++p) {
    const Pump q = pump(U, p);
    Q += q.rate * pump_share(q, V, held_running(O, p));
  }
  return Q;
}

// At a stop of the time loop: a stopped pump whose well has risen to its start volume
// runs from here, a running one whose well has fallen into the band above its stop
// volume stops; the time of the change is written to its slot. A pump that keeps its
// state leaves its slots as they are, so a stop changes nothing the integrator must
// start again from.
void wet_well_event(double T, const double* Up, double V, double* Op) {
  const auto U = one_based(Up);
  auto O = one_based(Op);
  for (int p = 1; p <= kWetWellPumps; ++p) {
    const Pump q = pump(U, p);
    if (!q.held) continue;  // a plain level switch keeps no state
    const bool was = held_running(one_based(static_cast<const double*>(Op)), p);
    const bool running = was ? !(V <= q.stop + q.band) : V >= q.start;
    if (running == was) continue;
    double& lastRunning = O(2 * p - 1);
    double& lastStopped = O(2 * p);
    if (running) lastRunning = std::max(T, lastStopped);
    else lastStopped = std::max(T, std::nextafter(lastRunning, kLevelHuge));
  }
}

// An empty well holds nothing of its own: as it fills, all it holds is inflow, and so its
// contents are the inflow's from the first drop. Its mixed law, which it follows in its
// mixed share only, would instead bring concentrations of an empty well (the 0 it was
// given, or what it held before it ran dry) only gradually to the inflow's, holding less
// than it was fed: a well filled from empty at the benchmark's flow held 4e-5 too little
// of each component when its pump started, on every method. Taken at a stop, where V is
// 0, the change moves no matter (V C is 0 either way).
template <int n>
void empty_well_contents(const double* S, ProcessRecord PR, double* Yp) {
  auto Y = one_based(Yp);
  if (Y(n + 1) > 0.0) return;
  const auto in = stream_record(S, PR.inlet(1));
  for (int i = 1; i <= n; ++i) Y(i) = in(component_element(i));
  Y(n + 2) = in(kTemperature);
}

// The time from T at which the well, at its present inflow and outflow, comes to the
// middle of the band of the level its pumps' states answer to next: the stop that makes
// the event above find the new state. Infinity while no level lies ahead.
double wet_well_next_switch(double T, const double* S, ProcessRecord PR, const double* Up, double V,
                            const double* Op) {
  const auto U = one_based(Up);
  const auto O = one_based(Op);
  const double rise = stream_record(S, PR.inlet(1))(kFlow) - pumped(U, O, V);
  double next = kLevelHuge;
  for (int p = 1; p <= kWetWellPumps; ++p) {
    const Pump q = pump(U, p);
    if (!q.held) continue;
    if (held_running(O, p)) {
      const double level = q.stop + 0.5 * q.band;
      if (rise < 0.0 && V > level) next = std::min(next, (V - level) / -rise);
    } else {
      const double level = q.start + 0.5 * q.band;
      if (rise > 0.0 && V < level) next = std::min(next, (level - V) / rise);
    }
  }
  return T + next;
}

template <int n>
void wet_well_outputs(double* S, ProcessRecord PR, const double* Up, const double* Yp,
                      const double* Op) {
  const auto Y = one_based(Yp);
  const double V = Y(n + 1);
  const double Q = pumped(one_based(Up), one_based(Op), V);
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

void WETW1S(double* S, ProcessRecord PR, const double* U, const double* Y, const double* O) {
  wet_well_outputs<kWetWellComponents1>(S, PR, U, Y, O);
}
void WETW2S(double* S, ProcessRecord PR, const double* U, const double* Y, const double* O) {
  wet_well_outputs<kWetWellComponents2>(S, PR, U, Y, O);
}

void WETW1P(double T, const double* U, const double* Y, double* O) {
  wet_well_event(T, U, Y[kWetWellComponents1], O);
}
void WETW2P(double T, const double* U, const double* Y, double* O) {
  wet_well_event(T, U, Y[kWetWellComponents2], O);
}

void WETW1E(const double* S, ProcessRecord PR, double* Y) {
  empty_well_contents<kWetWellComponents1>(S, PR, Y);
}
void WETW2E(const double* S, ProcessRecord PR, double* Y) {
  empty_well_contents<kWetWellComponents2>(S, PR, Y);
}

double WETW1_NEXT(double T, const double* S, ProcessRecord PR, const double* U, const double* Y,
                  const double* O) {
  return wet_well_next_switch(T, S, PR, U, Y[kWetWellComponents1], O);
}
double WETW2_NEXT(double T, const double* S, ProcessRecord PR, const double* U, const double* Y,
                  const double* O) {
  return wet_well_next_switch(T, S, PR, U, Y[kWetWellComponents2], O);
}

}  // namespace velda::engine
