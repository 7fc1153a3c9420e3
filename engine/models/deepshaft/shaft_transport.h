#pragma once
// The transport of a deep shaft's hydraulics: a ring of N completely mixed stages through
// which the circulation QC passes; both inflows enter stage 1, the return flow QR goes
// from stage N back to stage 1, and what does not return leaves as effluent and wastage.
// The liquid temperature is one value for the shaft, driven by the inflows alone.

namespace velda::engine::deepshaft {

struct ShaftInflows {
  double Q1 = 0, Q2 = 0, T1 = 0, T2 = 0;
  const double* F1 = nullptr;  // C components of each inflow, as the model reads them
  const double* F2 = nullptr;
  const double* extra = nullptr;  // a further load of each component (g/h), or none
};

// Overwrites DY(1) and every stage entry of DY; Y, DY the unit's slices (Y(1) the
// temperature), FV the N stage volume fractions.
void shaft_transport(const ShaftInflows& in, double QR, double QC, int N, int C, const double* Y,
                     double* DY, double shaftVolume, const double* FV);

}  // namespace velda::engine::deepshaft
