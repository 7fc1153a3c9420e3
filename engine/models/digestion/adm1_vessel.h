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

// Flow of outlet 1 at time t; 0 when the outlet is cleared.
double withdrawal_flow(double t, OneBased<const double> operation, double V, double Q1);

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
// hydrogen: outlets 1 to 3 and outputs 1 and 4 to 10. Outputs 2 and 3 are the form's.
void vessel_outputs(double t, double* streams, ProcessRecord pr, const VesselSlices& u,
                    const Prepared& c, double SH, double dissolvedHydrogen, double* outputs);

}  // namespace velda::engine::adm1
