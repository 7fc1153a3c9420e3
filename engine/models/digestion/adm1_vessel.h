#pragma once
// The vessel that the three ADM1 digester forms share: its headspace, its scheduled
// withdrawal, its heat balance with the heating circuit and the exchanger's fouling,
// and the outlets it fills (digested sludge, heating circuit, biogas).

#include "common/engine_arrays.h"
#include "models/digestion/adm1_core.h"

namespace velda::engine::adm1 {

// The unit's slices, by the names of their arrays.
struct VesselSlices {
  OneBased<const double> parameters, operation, states;
};

double headspace_volume(const VesselSlices& u, double V);

// Flow of outlet 1 at time t; 0 when the outlet is cleared. Continuous withdrawal passes
// the feed Q1 on; a scheduled draw runs at its rate inside its windows, slowing to the feed
// as the volume comes to the working volume, and the feed overflows at the overflow volume
// (both over stated bands, so the flow is a function of V with a continuous slope). The
// windows' ends are stops of the time loop (vessel_next_switch): t is the clock's time.
double withdrawal_flow(double t, OneBased<const double> operation, double V, double Q1);

// The exchanger's last cleaning at t: `anchor` (a cleaning time, output 10) and every whole
// cleaning interval after it that t has passed. A function of t alone for a given anchor.
double last_cleaning(double t, OneBased<const double> operation, double anchor);

// The exchanger's coefficient at t, decaying from clean towards fouled since the last
// cleaning; always clean where no interval is set.
double exchanger_coefficient(double t, OneBased<const double> operation, double anchor);

// At a stop T of the time loop: output 10 becomes the cleaning in force after T.
void vessel_event(double T, OneBased<const double> operation, double* outputs);

// The vessel's next switch after T: the opening and close of a scheduled draw window, and
// the exchanger's next cleaning where its coefficient counts.
double vessel_next_switch(double T, OneBased<const double> operation, ProcessRecord pr,
                          const double* outputs);

// dT/dt of the heat balance (0 when the temperature is held). The sludge streams enter
// as Q1 (T1 - T), so that the change of volume carries no heat of its own.
double temperature_rate(double t, OneBased<const double> operation, const Prepared& c,
                        const double* inlet1, const double* inlet2, const double* outlet2, double V,
                        double T);

// Derivatives of the volume, the temperature and the non-volatile solids (states 1, 2
// and 38), given the prepared constants of this evaluation.
void vessel_rates(double t, double* streams, ProcessRecord pr, const VesselSlices& u,
                  const Prepared& c, double* derivatives);

// What the output routines of the three forms share, once they have their hydrogen
// ions, their pressures (in c) and the values that their outlets carry for dissolved
// hydrogen: outlets 1 to 3 and outputs 1 and 4 to 9. Outputs 2 and 3 are the form's; output
// 10, the last cleaning, is read here and moved on only by vessel_event.
void vessel_outputs(double t, double* streams, ProcessRecord pr, const VesselSlices& u,
                    const Prepared& c, double SH, double dissolvedHydrogen, double* outputs);

}  // namespace velda::engine::adm1
