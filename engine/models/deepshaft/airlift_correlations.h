#pragma once
// Properties and correlations of the airlift shaft: water viscosity and density as the
// shaft's hydrodynamics were fitted with, oxygen and nitrogen solubility, bubble size and
// rise velocity, gas hold-up in both legs, static and frictional pressure gradients with
// the bubble-induced turbulence, the friction factor, the liquid-film coefficient, the
// interfacial area and the compression power. SI units; temperatures in degrees Celsius
// unless named kelvin. Pure functions: nothing is kept between calls.
//
// Each returns what the routine of the same name computes, with its inputs in the same
// order after the result.

namespace velda::engine::deepshaft {

// The swarm factor (1 - e)^1.39 (1 + 2.55 e^3) of a bubble swarm at hold-up e.
double swarm_factor(double e);

double VISCOSITY(double T);  // Pa s; about 0.001003 at 20 degrees
double DENSITY(double T);    // kg/m3
// Solubility of oxygen and of nitrogen, mol/m3 per Pa of partial pressure.
double HENRY(double T);
double HENRYN(double T);
// Solubility of air for the flotation units (a straight line in T).
double HENRY1(double T);

// Bubble diameter at depth z from D0 at the reference pressure P0; 0 when either
// pressure is not positive.
double BUBSIZE(double D0, double Ptop, double z, double g, double rho, double P0);
// Superficial velocity of a gas of nitrogen flow G (mol/s) and O2:N2 ratio Y.
double GASVEL(double G, double Y, double R, double TK, double P, double A);
// Riser hold-up at superficial gas and liquid velocities UG, UL.
double GASVOIDR(double UG, double UL);
double DELPG(double rho, double g, double e);
double DELPF(double mu, double rho, double DR, double DD, double g, double UL, double UG, double e,
             double k, double UB, bool riser);
double TURBINTR(double UL, double UG, double UB, double e, double D, double g);
double TURBINTD(double e, double UB);
double REYNOLD(double U, double rho, double D, double mu);
// Friction factor (explicit form, coefficient 0.0626); 0 when Re is not positive.
double FF(double relativeRoughness, double Re);
double BUBVEL(double mu, double T, double z, double d, double Ptop, double g, double rho);
double MTC(double UB, double DL, double d, double e);
double SPECAREA(double e, double d);
// Downcomer hold-up by Newton's method from e0. At most 100 steps in all; a first step
// that turns negative restarts from a hundredth of the iterate, at most 20 times, and the
// restarts count towards the 100.
double GASVOIDD(double UL, double UG, double UB, double e0);
double POWER(double gamma, double n, double R, double TK, double P2, double P1);

}  // namespace velda::engine::deepshaft
