#pragma once
// The benchmark plant's aeration tank (model code 511): a lane of N completely mixed
// stages with feed (inlet 1) and return sludge (inlet 2) split over the stages,
// internal flows between any two stages, per-stage aeration control and wastage
// (outlet 2) from one stage, on the benchmark's ASM1 kinetics. Outlet 1 carries the
// lane's outflow from the last stage.
//
// Slices as the plant's ASM1 lane (models/asm/lane_layout.h) except the outputs, 6N:
// 1..N KLa, then the five per-stage rates of BIAWQ1. The outlets are the plant lane's:
// the stream's particulate organic nitrogen holds the biomass nitrogen (iXB of the
// biomass, taken out into X_ND on the way in and put back on the way out), the inert
// particulates with the decay products carry iXP of their COD as the particulate inert
// organic nitrogen, and what else of elements 17 to 47 the model does not carry leaves
// as 0.

#include "common/engine_arrays.h"

namespace velda::engine {

// rememberedMLSS: the unit's MLSS as the routine last measured it, which a tank without
// a measuring stage goes on with; the rate and the output routine each keep their own.
// Without one (null) the routine starts from 0 and keeps nothing.
void BASIAWQ1(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double bodVolatileSolids, double bodBiomass,
              double* rememberedMLSS = nullptr);

void BASIAWQ1S(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
               const double* Y, double bodVolatileSolids, double bodBiomass, bool lane,
               double* rememberedMLSS = nullptr);

// Transport of the tank: the plant lane's transport, the inflow's biomass nitrogen (iXB of
// its COD) taken out of its particulate organic nitrogen into X_ND; given its kinetic
// parameters, what the components do not carry of the inflow's organic N and P settled on
// ammonia and phosphate as in the plant lane.
void BIAHYD1(const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N,
             const double* Y, double* DY, int32_t NF, const double* FROM, const double* TO,
             const double* QR, double V, const double* FV, const double* FF, const double* FR,
             int32_t wasteMethod, int32_t wasteStage, double bodBiomass, double iXB,
             const double* kinetics = nullptr);

// What the tank indexes, checked at a start call.
bool benchmark_tank_fits(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
