#pragma once
// Settling velocities of single particles and of a floc blanket: the Stokes velocity,
// the Reynolds number, one step of the general drag law, the terminal velocity that
// iterates the drag law from the Stokes value, and the hindered velocity of a blanket.
// The fluidised beds expand by STOKES; the chemical-dosing clarifiers use the rest.
// Diameters in m, densities in kg/m3, viscosities in Pa s.

namespace velda::engine {

// m/s.
double STOKES(double d, double rhoParticle, double rhoWater, double mu);
double REYNOLDS(double d, double v, double rho, double mu);
// The drag-law velocity (m/s) at the Reynolds number of the estimate v.
double GENVEL(double d, double rhoParticle, double rhoWater, double mu, double v);
// Terminal velocity, m/h: at least one drag-law step, at most 50, until a step changes
// the velocity by 1e-8 m/s or less.
double TERMV(double d, double rhoParticle, double rhoWater, double mu);
// Hindered settling (in the units of vf) of a blanket at volume fraction phi, above the
// threshold phi0 slowed by (1 - k (phi - phi0))^n, never below 0.001 there; mu20 / mu
// corrects vf for the water's viscosity.
double SETVEL(double phi, double phi0, double k, double n, double vf, double mu, double mu20);

}  // namespace velda::engine
