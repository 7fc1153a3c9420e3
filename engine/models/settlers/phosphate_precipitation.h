#pragma once
// Chemical phosphate precipitation with a metal salt, in one completely mixed volume V
// through which the flow F passes. X holds 1 inorganic solids, 2 soluble phosphate,
// 3 metal hydroxide, 4 metal phosphate, 5 alkalinity, 6 temperature; DX their
// derivatives, to which the dose and the rates are added. A dose D above 0 is a load
// D C / V of hydroxide (C a concentration, here 0 in the callers that dose by flow);
// a negative D is a dose concentration -D in the flow F. The dose joins the hydroxide
// and the inorganic solids alike. K: 1 and 2 the precipitation rate and its temperature
// coefficient, 3 and 4 those of redissolution, 5 the hydroxide bound and 6 the metal
// phosphate formed per unit of phosphate precipitated (the solids gain K6 - K5), 7 and
// 8 the alkalinity of precipitation and of redissolution.

namespace velda::engine {

void ASM2PREM(double F, double C, double D, double V, const double* K, const double* X, double* DX);

}  // namespace velda::engine
