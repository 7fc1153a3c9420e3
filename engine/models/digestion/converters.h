#pragma once
// Units without states that rewrite one component set of a stream from the other:
// activated-sludge determinands into the 26 digestion components (861), back (871),
// and a food-waste description into digestion components (5901). Each copies its inlet
// record whole to its outlet first.

#include "common/engine_arrays.h"

namespace velda::engine {

// bodBiomass: BOD per unit of biomass.
void ASM1_TO_ADM1(const double* inlet, double* outlet, const double* operation, double bodBiomass);
void ADM1_TO_ASM1(const double* inlet, double* outlet, const double* operation,
                  double bodVolatileSolids, double bodBiomass);
void FOODCONVERTER(ProcessRecord pr, double* streams, const double* operation);

namespace ASM1_TO_ADM1_ {
// The 13 activated-sludge inputs, in g/m3 (alkalinity mol/m3).
struct AsmVector {
  double SI = 0, SS = 0, XI = 0, XS = 0, XBH = 0, XBA = 0, SO = 0, SNO = 0, SNH = 0, SND = 0,
         XND = 0, SALK = 0;
  double VFA = 0;  // volatile fatty acids, g COD/m3: they become acetate
  // The biomass's nitrogen (g N/m3), apart from X_ND: what the stream's particulate organic
  // nitrogen holds for it, which need not be f_N,bac of its COD.
  double XNB = 0;
  // The nitrogen of the inerts as the stream carries it (g N/m3): particulate (with X_I)
  // and soluble (with S_I).
  double XNI = 0, SNI = 0;
};
void CONVERT_ASM1_TO_ADM1(const AsmVector& in, double* adm, const double* operation, double T,
                          double pH);
}  // namespace ASM1_TO_ADM1_

}  // namespace velda::engine
