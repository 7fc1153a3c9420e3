#pragma once
// The deep shafts on the ASM2 family: 2720 ASM2, 2721 and 2722 its variants A and B (22
// components per stage, 78 kinetic parameters), 2723 variant C (17 components, 78 parameters) and 2724
// ASM2d (17 components, 80 parameters). Stage components in the ASM2 family's order
// (1 SO2 .. 17 XMeP, then 18 XPorg, 19 SNorg, 20 SNinert, 21 XNorg, 22 XNinert). A metal
// dose (operations 12, g/m3, and 13, m3/h) enters stage 1 as solids and metal hydroxide
// and leaves with the effluent. Inlet 1 feed, inlet 2 recycle, outlet 1 effluent,
// outlet 2 wastage, both drawn from the last stage, from which the ring's outflow leaves.

#include <vector>

#include "common/engine_arrays.h"
#include "models/asm2/asm2_kinetics.h"
#include "models/deepshaft/shaft_frame.h"

namespace velda::engine::deepshaft {

enum class Asm2Shaft { Asm2, A, B, C, D };

int asm2_shaft_components(Asm2Shaft m);  // 22 or 17
// The organic N and P that a member writes on its inert COD at a fixed content, as the
// lanes of its model (Asm2Contents::inerts), K its kinetics from their first value.
InertContents asm2_shaft_inert_contents(Asm2Shaft m, const double* K);
// The process rates of one stage's components C at T, K the kinetics from their first value:
// the member's own, with the hydrolysis of X_P,org tied to that of X_S in all but C and D.
void asm2_shaft_process_rates(Asm2Shaft m, const double* C, double T, const double* K,
                              double rho[kAsm2Processes]);
int asm2_shaft_parameters(Asm2Shaft m);  // 78 or 80
// The slice entry (numbered in the whole parameter slice) of the solids per COD of
// biomass, which the inflow conversion divides by: P1(94), or P1(96) for ASM2d.
int asm2_shaft_biomass_solids(Asm2Shaft m);

// Hydraulics (HYDIA2DEEP, HYDIA2ADEEP, HYDIA2BDEEP, HYDIA2CDEEP): the ring's transport with both
// inflows in the model's components and the metal dose's load in stage 1. The inflows'
// given organic N and P are settled against what the outlets write of them (settle_feed):
// what the member's contents cannot hold goes to ammonia and phosphate. K the kinetics
// from their first value.
void asm2_shaft_hydraulics(Asm2Shaft m, const ShaftStep& step, const double* Y, double* DY,
                           const double* K, const double* operations);
// Kinetics (KINIA2DEEP, KINIA2ADEEP, KINIA2BDEEP, KINIA2CDEEP, KINIA2DDEEP): the processes, the
// oxygen transfer and the gas march of every stage; writes KLAS, PRS, YG and the
// respiration rate of the outputs; returns the off-gas ratio.
double asm2_shaft_kinetics(Asm2Shaft m, const ShaftStep& step, const double* Y, double* DY,
                           const double* K);

// The derivative routine (DEEPSHAFT3, DEEPSHAFTIA2A, DEEPSHAFTIA2B, DEEPSHAFTIA2C, DEEPSHAFTIA2D) with
// the unit's velocity (m/s) and last airlift solution.
void asm2_shaft_rates(Asm2Shaft m, double* S, ProcessRecord PR, const double* P1,
                      const double* operations, const double* Y, double* DY, double* X,
                      double& velocity, std::vector<double>& memo);
// The output routine (DEEPSHAFT3S, DEEPSHAFTIA2AS, DEEPSHAFTIA2BS, DEEPSHAFTIA2CS, DEEPSHAFTIA2DS).
void asm2_shaft_outputs(Asm2Shaft m, double t, double* S, ProcessRecord PR, const double* P1,
                        const double* operations, const double* Y, double bodBiomass);

}  // namespace velda::engine::deepshaft
