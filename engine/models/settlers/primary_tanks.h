#pragma once
// Primary sedimentation tanks of models 1 and 2 (model codes 201 and 202): the cascade
// of N equal, completely mixed stages of model 3 (primary_tank3.h) on fewer values per
// stage. Inlet 1 the feed, outlet 1 the overflow, outlet 2 the sludge; parameters and
// operation 1 as model 3.
//
// 201, 12 values a stage: 1 SolBOD, 2 and 3 settleable and non-settleable PartBOD,
// 4 SolNH3, 5 SolNO3, 6 SolO2, 7 and 8 settleable and non-settleable NonVolS, 9 and 10
// the same of VolS, 11 SolPO4, 12 temperature.
// 202, 19 values a stage: 1 SolBOD, 2 SolInertCOD, 3/4 PartBOD, 5/6 PartInertCOD,
// 7 SolNH3, 8 SolNO3, 9 SolO2, 10/11 NonVolS, 12/13 VolS, 14 SolPO4, 15 VFA,
// 16/17 PartOrgN, 18 SolOrgN, 19 temperature (pairs settleable first).

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kPrimary1StageValues = VELDA_PRIMARY1_STAGE_VALUES;
inline constexpr int kPrimary2StageValues = VELDA_PRIMARY2_STAGE_VALUES;

void PSED1(const double* S, ProcessRecord PR, const double* P, const double* Y, double* DY);
void PSED1S(double* S, ProcessRecord PR, const double* P, const double* U, const double* Y);
void PSED2(const double* S, ProcessRecord PR, const double* P, const double* Y, double* DY);
void PSED2S(double* S, ProcessRecord PR, const double* P, const double* U, const double* Y);

}  // namespace velda::engine
