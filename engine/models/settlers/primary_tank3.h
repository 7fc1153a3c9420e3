#pragma once
// Primary sedimentation tank, model 3 (model code 203): a cascade of N equal,
// completely mixed stages through which the overflow passes, carrying the 44 standard
// determinands and the temperature. The settleable part of every particulate
// determinand is removed in each stage at a rate set by the stage's settleable solids;
// the removed matter leaves in the sludge with the share of the feed withdrawn as sludge.
//
// Inlet 1 the feed, outlet 1 the overflow, outlet 2 the sludge.
// Parameters: 1 N, 2 area, 3 volume, 4 settling coefficient (m/h at 1 kg/m3), 5 its
// exponent, 6 scouring share, 7 settleable share of PartBOD and PartInertCOD, 8 of
// VolS and the volatile particulate fractions, 9 of NonVolS, 10 of the particulate
// nitrogen and phosphorus, 11 sludge specific gravity. Operation 1: dry-solids fraction
// of the sludge. States: N stages of 73 values (44 determinands, a particulate one
// holding its settleable part; 45 to 72 the non-settleable parts of the 28 particulate
// determinands in ascending order; 73 temperature).

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kPrimaryStageStates = VELDA_PRIMARY3_STAGE_VALUES;
inline constexpr int kPrimaryParameters = VELDA_PRIMARY3_PARAMETERS;
// The primary tank with metals (code 205): stages of 113 values, the 72 of model 3, then
// Ind1 .. Ind20 (settleable part of a particulate one, in the volatile solids' share)
// at 72 + n, their non-settleable parts at 92 + n, the temperature at 113. Of each
// group of three industrial elements the first is dissolved and the others particulate.
inline constexpr int kMetalPrimaryStageStates = 113;

// Derivatives of all N x 73 states; the stages see the overflow flow of outlet 1.
void PSED3(const double* S, ProcessRecord PR, const double* P, const double* Y, double* DY);
// Model 6 (code 206): PSED3 with phosphate precipitation in every stage, the metal
// dose (operation 2) into stage 1 only; operations 3 to 10 the precipitation
// constants K1 to K8. The stages hold the precipitates in the tank's own measure (K5 g
// of hydroxide into K6 g of metal phosphate per g of phosphorus): the feed's are read
// into it, and PSED4S writes them back in the stream's.
void PSED4(const double* S, ProcessRecord PR, const double* P, const double* U, const double* Y,
           double* DY);
inline constexpr int kPrimary4Operations = 10;
// The sludge flow and both outlet records.
void PSED3S(double* S, ProcessRecord PR, const double* P, const double* U, const double* Y);
// Model 6's: PSED3S's, with the precipitates that the stages hold re-weighed into the
// stream's measure (a feed's share of the sludge keeps the feed's own).
void PSED4S(double* S, ProcessRecord PR, const double* P, const double* U, const double* Y);
// The tank with metals: PSED3's flow and settling over the 113 values (the sorption of
// the metals is the caller's), and the outlets with Ind1 .. Ind20.
void metal_primary_transport(const double* S, ProcessRecord PR, const double* P, const double* Y,
                             double* DY);
void MET_PSED3S(double* S, ProcessRecord PR, const double* P, const double* U, const double* Y);

}  // namespace velda::engine
