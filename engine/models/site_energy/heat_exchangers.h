#pragma once
// The heat exchangers between two liquid streams: side 1 from inlet 1 to outlet 1,
// side 2 from inlet 2 to outlet 2, both of volumetric heat capacity 4180 kJ/(m3 K), with
// a wall coefficient that fouls with time and is restored by periodic cleaning. Codes
// 2101 (steady, counter-current) and 2102 (steady, co-current) solve the exchange in
// the output pass; 2103 (counter-current) and 2104 (co-current) are n stages of 90
// states each (side 1's temperature and 44 determinands, then side 2's).

#include <cstdint>

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kExchangerStageStates = 90;

// The mean temperature difference of two end differences: logarithmic, their value
// when equal, and the mean of their sizes when they differ in sign.
double mean_temperature_difference(double a, double b);

// One step of a bisection in reverse communication: start with IFLAG 1; while it comes
// back below 0, set F = f(X) and call again; it ends with 1 (converged, X the last point
// evaluated) or 0 (f exactly 0 at X).
struct Root2State {
  double fb = 0.0, fc = 0.0;
};
void ROOT2(double& X, double F, double& B, double& C, double RE, double AE, int32_t& IFLAG,
           Root2State& s);

// The steady models at t: the coefficient at t, output 1 read (the clock moves it).
void HEATEX1S(double t, double* S, ProcessRecord PR, const double* U, const double* O);
void HEATEX2S(double t, double* S, ProcessRecord PR, const double* U, const double* O);
// counterCurrent: side 2 flows from stage n to stage 1.
void HEATEX_DYNAMIC(bool counterCurrent, double t, const double* S, ProcessRecord PR,
                    const double* P, const double* U, const double* Y, double* D, const double* O);
void HEATEX_DYNAMIC_S(bool counterCurrent, double* S, ProcessRecord PR, const double* P,
                      const double* Y);

// The exchangers' cleaning clock. Output 1 holds the last cleaning; the coefficient fouls
// from it as a function of the time alone, and output 1 moves on only at the time loop's
// stops, which the clock places at each cleaning where the coefficient fouls. `first` is
// the operating index of the clean coefficient (2 for the steady models, 4 for the dynamic
// ones), the fouled coefficient, the fouling rate and the cleaning interval following it.
void exchanger_cleaning_event(double T, const double* U, int first, double* O);
double exchanger_next_cleaning(double T, const double* U, int first, const double* O);

bool steady_exchanger_fits(const FlowsheetBlock& fb, ProcessRecord pr);
bool dynamic_exchanger_fits(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
