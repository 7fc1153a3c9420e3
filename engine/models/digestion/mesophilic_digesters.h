#pragma once
// The simpler digesters: the first-order mesophilic digester (801), the structured
// mesophilic digesters at 35 °C (802) and following the feed temperature (803), and the
// COD-loading digester (804).

#include "common/engine_arrays.h"

namespace velda::engine {

void MAD1(const double* streams, ProcessRecord pr, const double* parameters, const double* states,
          double* derivatives, double bodVolatileSolids);
void MAD1S(double* streams, ProcessRecord pr, const double* states);

// outputs: the unit's 12 output slots, read and written (the carbonate memory).
void MAD2(double t, double* streams, ProcessRecord pr, const double* parameters,
          const double* operation, const double* states, double* derivatives, double* outputs);
void MAD2B(double t, double* streams, ProcessRecord pr, const double* parameters,
           const double* operation, const double* states, double* derivatives, double* outputs);
void MAD2S(double* streams, ProcessRecord pr, const double* states, double bodVolatileSolids,
           double bodBiomass);
void MAD2BS(double* streams, ProcessRecord pr, const double* states, double bodVolatileSolids,
            double bodBiomass);

void CODLOADING(const double* streams, ProcessRecord pr, const double* parameters,
                const double* states, double* derivatives);
void CODLOADINGS(double* streams, ProcessRecord pr, const double* parameters, const double* states,
                 double bodVolatileSolids, double bodBiomass);

namespace MAD2_ {
// Growth factor and decay rate (per day) at a pH.
double growth_factor(double pH);
double decay_rate(double pH);
}  // namespace MAD2_

}  // namespace velda::engine
