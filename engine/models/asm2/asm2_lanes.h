#pragma once
// The ASM2-family activated-sludge lanes (model codes 520 to 525) and their output
// routines, which also serve the oxidation ditches on the same kinetics (620 to 624,
// lane false: no recirculation lists). Inlet 1 feed, inlet 2 return sludge, outlet 1
// the treated flow from the last stage, outlet 2 the waste sludge from the wastage
// stage. Slices as in asm2_layout.h.

#include "common/engine_arrays.h"

namespace velda::engine {

// The members of the family: kinetics, hydraulics and output form.
// Asm2DAlk and Asm2WAlk (526, 527) carry alkalinity as an 18th component; Metals (528)
// the ASM2d kinetics W with the metal fate, Ind1 to Ind20 as components 18 to 37.
enum class Asm2Model { Asm2, Asm2A, Asm2B, Asm2C, Asm2D, Asm2W, Asm2DAlk, Asm2WAlk, Metals };

int asm2_stride(Asm2Model m);              // 23, 18, 19 or 38
int asm2_kinetic_parameters(Asm2Model m);  // 78, 80 or 84

// Derivative routine of a lane or (lane false) a ditch, whose one recirculation runs
// from its last stage back to its first at the flow P1(6): hydraulics, aeration control,
// kinetics, wastage integral, in that order. The waste flow is the one the output
// routine left in outlet 2.
// twoFeed: a lane with two feeds (ASM2d only): feed 2 on inlet 2 (0 when not connected),
// the return sludge on inlet 3, the second feed's split after the first's in P1.
void asm2_unit_rates(Asm2Model m, double t, const double* S, ProcessRecord PR, const double* P1,
                     const double* P2, const double* Y, double* DY, double* X, double bodBiomass,
                     bool lane, bool twoFeed = false);

// Output routine: the waste flow (under wastage methods above 0; method 4 may also set
// the flow of inlet 2) and the two outlet records. The activated-sludge elements that the
// family keeps no component for are written 0 (asm2_clear_uncarried), the elements beyond
// them left to what the unit passes on; an outlet without flow is cleared.
void asm2_unit_outputs(Asm2Model m, double t, double* S, ProcessRecord PR, const double* P1,
                       const double* P2, const double* Y, double bodBiomass, bool lane,
                       bool twoFeed = false);

// The derivative routines of the lanes.
void ASIAWQ2(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
             const double* Y, double* DY, double* X, double bodBiomass);
void ASIAWQ2A(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double bodBiomass);
void ASIAWQ2B(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double bodBiomass);
void ASIAWQ2C(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double bodBiomass);
void ASIAWQ2D(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double bodBiomass);
void ASIAWQ2W(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double bodBiomass);
void ASIAWQ2D_ALK(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
                  const double* Y, double* DY, double* X, double bodBiomass);
void ASIAWQ2W_ALK(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
                  const double* Y, double* DY, double* X, double bodBiomass);

// The ASM2d lane with two feeds (4524), on the stage blocks of 18 of lane 524.
void ASIAWQ22(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double bodBiomass);
void ASIAWQ22S(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
               const double* Y, double bodBiomass);

// The output routines (ASIAWQ2DS serves both 524 and 525).
void ASIAWQ2S(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double bodBiomass, bool lane);
void ASIAWQ2AS(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
               const double* Y, double bodBiomass, bool lane);
void ASIAWQ2BS(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
               const double* Y, double bodBiomass, bool lane);
void ASIAWQ2CS(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
               const double* Y, double bodBiomass, bool lane);
void ASIAWQ2DS(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
               const double* Y, double bodBiomass, bool lane);
// Serves both 526 and 527.
void ASIAWQ2DS_ALK(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
                   const double* Y, double bodBiomass, bool lane);

}  // namespace velda::engine
