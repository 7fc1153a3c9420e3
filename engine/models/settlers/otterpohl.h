#pragma once
// Primary clarifiers after Otterpohl's removal correlation (model codes 210 and 211):
// one completely mixed volume in which 64 determinands mix; the output routine splits
// the particulate matter between effluent and sludge by a COD removal efficiency of
// the inlet's particulate COD share and the retention time. Model 1 takes the
// retention time from a lagged daily inflow, model 2 from the age of the water.
// Inlet 1 the feed, outlet 1 the effluent, outlet 2 the sludge. Parameter 1 the volume;
// operations 1 the efficiency's multiplier, 2 the share of the inflow drawn as sludge
// (model 1). States: 1 to 64 the stream values 4 to 67, 65 the lagged daily inflow
// (model 1) or the water's age in hours (model 2), 66 the temperature.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kOtterpohlStates = VELDA_OTTERPOHL_STATES;
inline constexpr int kOtterpohlDeterminands = 64;

void OTTERPOHLPC1(ProcessRecord PR, const double* S, const double* P, const double* Y, double* DY);
void OTTERPOHLPC2(ProcessRecord PR, const double* S, const double* P, const double* Y, double* DY);
void OTTERPOHLPC1S(ProcessRecord PR, double* S, const double* P, const double* U, const double* Y);
void OTTERPOHLPC2S(ProcessRecord PR, double* S, const double* P, const double* U, const double* Y);

// The removal efficiency on particulate COD, in [0, 1], of an inlet record and a
// retention time in minutes.
double otterpohl_efficiency(const double* inlet, double minutes, double multiplier);

}  // namespace velda::engine
