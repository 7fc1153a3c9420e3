#pragma once
// Kinetics of the fourth generation of the engine's own activated-sludge model for N
// stages of 22 values: heterotrophs, autotrophs and phosphorus removers, each viable and
// not (1 to 6), VFA, soluble and particulate BOD, ammonia, nitrate, phosphate, oxygen,
// soluble and particulate organic nitrogen, the removers' PHB and polyphosphate, viable
// and not (16 to 19), volatile solids of no biomass (20) and the suspended solids (21);
// value 22 is the caller's. Competing growth processes of a population share it by a
// squared weighting (each rate squared over the sum of its group's rates).
//
// PAR the 78 kinetic parameters; a rate at T is its value at the reference temperature
// PAR(7) times exp(-coefficient (T - PAR(7))). X(1..N) the stages' KLa; X(N+i) receives
// the oxygen transferred into stage i (kg/h). A group whose rates are all 0 and a ratio
// over no biomass count as 0; the particulate organic nitrogen is hydrolysed with the
// particulate BOD, its share of it coming down to none as the BOD runs out
// (carried_rate); the divisors among the parameters and BODVS must not be 0 (the start
// check refuses them).

#include <cstdint>

namespace velda::engine {

void GROWTH4(const double* PAR, const double* Y, double* DY, double* X, double T, double BODVS,
             double BODB, int32_t N, double VOL, const double* VOLFN);

// The nitrogen that the biomass of a record or a stage holds, from the populations'
// nitrogen contents PAR(55), PAR(58) and PAR(56): the stream record counts it in the
// particulate organic nitrogen, the states keep it in the biomass.
inline double fourth_biomass_nitrogen(const double* PAR, double heterotrophs, double autotrophs,
                                      double removers) {
  return PAR[55 - 1] * heterotrophs + PAR[58 - 1] * autotrophs + PAR[56 - 1] * removers;
}

// The parameters GROWTH4 divides by.
inline constexpr int kGrowth4Divisors[] = {53, 54, 57, 59, 64};

}  // namespace velda::engine
