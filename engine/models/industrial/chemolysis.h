#pragma once
// Chemolysis reactor: steam heats a sludge flow and hydrochloric acid lowers its pH and
// alkalinity; heat and acid hydrolyse particulate organic matter into soluble matter, and
// the acid dissolves what they take of polyphosphate, metal hydroxide and metal phosphate.
// Inlet 1 to outlet 1, on the 64-determinand set (components 65 to 90 pass through).
//
// Model codes: 5001 (model 1, solids destroyed by a fixed efficiency), 5002 (model 2,
// closed-form hydrolysis over the residence time), 5003 (model 3, N mixed stages).
// Parameters, models 2 and 3: 1 NumberOfStages, 2 Volume, 3 a (order term of the
// decay, model 2), 4 b (exponent of the dose ratio), 5 k (rate constant), 6 E_R
// (activation temperature, K), 7 bio (biodegradable share of what is hydrolysed).
// Model 1: 1 eff, 2 unused, 3 fSI, 4 fXI, 5 fNc, 6 Ncontent (carried).
// Operations: 1 SteamFlow, 2 SteamPressure (carried), 3 HClFlow, 4 HClConc.
// States, model 3: 66 per stage: 1 temperature, 2 pH, 3 to 66 components 1 to 64.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kChemolysisParameters = 7;
inline constexpr int kChemolysisOperations = 4;
inline constexpr int kChemolysisStageStates = 66;

void CHEMOLYSIS_OUT_SS2(double* S, ProcessRecord PR, const double* P, const double* U);
void CHEMOLYSIS_OUT_SS(double* S, ProcessRecord PR, const double* P, const double* U);
void CHEMOLYSIS(const double* S, ProcessRecord PR, const double* P, const double* U,
                const double* Y, double* DY);
void CHEMOLYSIS_OUT(double* S, ProcessRecord PR, const double* P, const double* Y);

}  // namespace velda::engine
