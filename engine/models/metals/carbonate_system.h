#pragma once
// The carbonate system of a water: activity corrections by the extended Debye-Hueckel
// law on the ionic strength, the dissociation constants of carbonic acid and water,
// the charge balance solved for the hydrogen ion, and the species at a known hydrogen
// ion. PHCALC and CTCALC work in mmol/l for the phosphorus-removal tanks; SICALC1 in
// mol/l and equivalents per litre for the dosing step. All three share this one core.

namespace velda::engine {
namespace carbonate {

// The Debye-Hueckel pair of the 5 degC step nearest to T (the end entries beyond 0 and
// 100 degC, and for temperatures off the table's -2.5 to 102.5 degC).
struct DebyeHuckel {
  double A = 0.0, B = 0.0;
};
DebyeHuckel debye_huckel(double T);

// Activity coefficients and the concentration (conditional) constants of a water at
// T degC and ionic strength I mol/l: f1 of a singly, f2 of a doubly charged ion.
struct Constants {
  double f1 = 1.0, f2 = 1.0;
  double K1 = 0.0, K2 = 0.0, Kw = 0.0;  // already divided by the activity coefficients
};
Constants conditional_constants(double T, double I);

// The hydrogen-ion concentration (mol/l) that balances the charges of alkalinity A
// (eq/l) and total carbonate CT (mol/l), bracketed by bisection on a logarithmic scale
// between lo and 1 mol/l and finished by Newton's steps inside the bracket to the roundings
// of the root, so that it is a smooth function of A and CT; a root outside the range
// closes on the nearer bound.
double balancing_hydrogen(const Constants& k, double A, double CT, double lo = 1e-14);

// The species at hydrogen-ion concentration H (mol/l) and alkalinity A (eq/l), mol/l.
struct Species {
  double carbonicAcid = 0.0, hydroxide = 0.0, bicarbonate = 0.0, carbonate = 0.0;
  double total() const { return carbonate + bicarbonate + carbonicAcid; }
};
Species species_at(const Constants& k, double H, double A);

}  // namespace carbonate

// pH of a water at T degC with alkalinity Alk (mmol/l), total dissolved solids TDS
// (g/m3) and total carbonate CT (mmol/l).
void PHCALC(const double& T, const double& Alk, const double& TDS, const double& CT, double& pH);
// Total carbonate (mmol/l) of a water of pH pH; 0 when the pH is so low that the
// alkalinity leaves no carbonate.
void CTCALC(const double& T, const double& Alk, const double& TDS, double& CT, const double& pH);

// The dosing step's carbonate solver. A alkalinity in eq/l; species(2..5) receive carbonic
// acid, hydroxide, bicarbonate and carbonate (mol/l), species(1) is not touched; I ionic
// strength (mol/l); mode odd: solve the pH from A and CT (mol/l), even: the species and CT
// from the pH; alkCaCO3 the alkalinity as CaCO3 (mg/l).
void SICALC1(const double& T, const double& A, double* species, const double& I, int mode,
             double& CT, double& pH, double& alkCaCO3);

}  // namespace velda::engine
