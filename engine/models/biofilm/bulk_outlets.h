#pragma once
// The outlet stream of a flow-through film reactor from the liquid of its outlet stage.
// With no positive inlet flow the outlet is cleared. Otherwise it carries the inlet's
// flow and pH, the reactor's water temperature T, the determinands of the liquid, and
// passes on from the inlet whatever the reactor does not model.

namespace velda::engine {

// C: the 12 own-kinetics liquid values (BOD, ammonia, nitrate, oxygen, phosphate, the
// four biomass fractions, organic and other volatile solids, non-volatile solids).
void own_bulk_outlet(const double* inlet, double* out, double T, const double* C,
                     double bodVolatileSolids, double bodBiomass);
// C: the 13 ASM1 liquid values, biomass as COD; iXB and iXP the nitrogen contents of the
// biomass and of the inert particulates (X_I with the decay products).
void asm1_bulk_outlet(const double* inlet, double* out, double T, const double* C, double iXB,
                      double iXP, double bodVolatileSolids, double bodBiomass);

// The determinands of the liquid alone, written over an outlet already set up.
void own_bulk_values(double* out, const double* C, double bodVolatileSolids, double bodBiomass);
void asm1_bulk_values(double* out, const double* C, double iXB, double iXP,
                      double bodVolatileSolids, double bodBiomass);

}  // namespace velda::engine
