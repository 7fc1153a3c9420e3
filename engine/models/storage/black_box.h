#pragma once
// The black box (model code 1201): an outlet computed determinand by determinand from
// the inlet through empirical correlations. P(5i-4) is the form of determinand i
// (1 to 24; any other passes it through), P(5i-3..5i) its coefficients A to D.

#include <cstdint>

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kBlackBoxDeterminands = 44;

void BLACK1(double* S, ProcessRecord PR, const double* P);
void CORREL(const int32_t& N, double* Y, const double* X, const double* P, const double& Q,
            const double& VSS, const double& TSS, const double& BOD, const double& PO4,
            const double& NH3, const double& TKN, const double& SON, const double& PON,
            const double& T);
bool black_box_fits(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
