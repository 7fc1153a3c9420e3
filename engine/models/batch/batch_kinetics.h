#pragma once
// The IWA kinetics of the batch reactors' models on n cells, one dispatch for the
// sequencing, cyclic and intermittent-decant tanks: IAWQ1, IAWQ3 and IAWQ2 to IAWQ2D
// as their entries run them. KLATEMP holds the cells' KLa in 1..n and receives the oxygen
// transferred (kg/h) in n+1..2n and the uptake rates in 2n+1..3n; gas, where given, each
// cell's nitrogen gas (g N/m3 h). The own model (GROWTH3) is not among them.

#include "models/batch/sbr_layout.h"

namespace velda::engine {

void batch_iwa_kinetics(sbr::Kinetics k, int n, const double* Y, double* DY, double T,
                        double* KLATEMP, double DOSAT, const double* K, double V, const double* FV,
                        int stride, double* gas);

}  // namespace velda::engine
