#pragma once
// The engine's table of physical and kinetic properties of the 20 industrial trace
// compounds that a stream can carry (industrial components 1 to 20: adsorbable organic
// halogens and chlorinated solvents).
//
// The table is filled in three layers: built-in defaults present from the start, a
// default diffusivity per compound computed once by AOX_INIT, and the run's own
// properties, which AOX_UPDATE copies over them at the start of every run of a works
// that uses the industrial compounds. It is never cleared: a property given in one
// run and omitted in the next keeps the earlier value. The table belongs to the
// calling thread, so runs on two threads never share it.

namespace velda::engine {

inline constexpr int kAoxCompounds = 20;

// One compound's row, fields in their stored order.
struct AoxCompound {
  double H = 0.0;    // Henry's constant
  double D = 0.0;    // diffusivity in water; computed defaults in m2/s, a run's value as given
  double KL = 0.0;   // working value: liquid-gas transfer coefficient of the stage last evaluated
  double Kow = 0.0;  // octanol-water coefficient
  double MW = 0.0;   // molecular weight
  double Vm = 0.0;   // molar volume, m3/kmol
  double Tb = 0.0;   // boiling point, °C; -273 or below means none is set
  double KI = 0.0;   // inhibition coefficient, mg/l
  double a = 0.0;    // reaction-rate coefficient a, /h-[mg/l]
  double b = 0.0;    // reaction-rate coefficient b, /h-[mg/l]^2
  double c = 0.0;    // reaction-rate coefficient c, /h-[mg/l]^3
};

// Computes the 15 °C diffusivity of every row with a positive molecular weight and
// molar volume, the first time it is called on this thread; later calls do nothing.
void AOX_INIT();

// Copies the run's properties of compounds 1 to 20 (each argument points at 20
// values, row k from element k) into the table where they pass their test: MW, Vm, H,
// D, Kow, KI when > 0, Tb when > -273, a, b, c when != 0 (a NaN passes only the last).
// Then every row whose diffusivity is not positive gets the 15 °C diffusivity from its
// molecular weight and molar volume when both are positive; a positive diffusivity is
// never recomputed.
void AOX_UPDATE(const double* MW, const double* Tb, const double* Vm, const double* H,
                const double* D, const double* Kow, const double* KI, const double* a,
                const double* b, const double* c);

// Row k of the table, k = 1 to 20; std::out_of_range otherwise.
const AoxCompound& aox_compound(int k);

// The kinetics' working transfer coefficient of compound k, k = 1 to 20.
void set_aox_transfer_coefficient(int k, double KL);

// For tests only: puts the table and the once-only flag of AOX_INIT back as they are
// before the first run, so that each test starts from the built-in defaults.
void reset_aox_properties_to_load_state_for_testing();

}  // namespace velda::engine
