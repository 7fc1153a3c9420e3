#pragma once
// What an outlet writes as volatile and non-volatile solids of a stage that keeps its
// suspended solids whole (the ASM2 family's X_TSS, ASM3's X_SS, the own model's solids):
// as volatile what the stage's fractions stand for, as far as its solids hold them, and
// the rest as non-volatile. The solids written are the stage's own, never below 0.
//
// A stage's solids change by its model's own measures of solids per COD (i_TSS, i_SS),
// its volatile solids by the run's BOD of volatile solids and of biomass: where the two
// measures differ, a stage whose feed brought little inorganic solid can hydrolyse more
// of the solids that the first measure counts than the second gives back, and the
// difference would write the non-volatile solids below 0.

namespace velda::engine {

struct OutletSolids {
  double volatileSolids = 0.0, nonVolatile = 0.0;
};

inline OutletSolids outlet_solids(double volatileOfFractions, double stageSolids) {
  const double solids = stageSolids > 0.0 ? stageSolids : 0.0;
  const double volatileSolids = volatileOfFractions < solids ? volatileOfFractions : solids;
  return {volatileSolids, solids - volatileSolids};
}

}  // namespace velda::engine
