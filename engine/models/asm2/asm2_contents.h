#pragma once
// The organic nitrogen and phosphorus that an ASM2-family block of components carries, as
// the family's outlets write them into a stream record: by the fixed contents of the COD
// fractions and biomass (ASM2c, ASM2d and their kin), or from components of their own
// (ASM2 and its variants A and B, which keep the organic nitrogen apart). The lanes read a
// feed's given organic N and P against the same form (models/asm/given_organics.h), so
// what their outlets write back is what came in.

#include "common/engine_arrays.h"
#include "common/model_descriptor.h"
#include "models/asm2/asm2_lanes.h"

namespace velda::engine {

struct Asm2Contents {
  // ASM2: no phosphorus in the COD fractions, that of lysed biomass in X_P,org. Variant A:
  // X_S's by its content. Variant B: X_P,org as fed. Short: every content fixed.
  enum class Form { Asm2, Asm2A, Asm2B, Short };
  Form form = Form::Short;
  // Nitrogen and phosphorus per COD of biomass, S_I, S_F, X_I and X_S.
  double nB = 0.0, pB = 0.0, nSI = 0.0, nSF = 0.0, nXI = 0.0, nXS = 0.0, pSI = 0.0, pSF = 0.0,
         pXI = 0.0, pXS = 0.0;

  // Writes the organic N and P elements (14, 15, 42 to 47) of `record` from the components
  // c (component k at c[k - 1]; the short form reads none past X_MeP).
  void write(const double* c, double* record) const;
  // What `write` gives the inert COD of the organic N and P at a fixed content (the short
  // form's both, the variants' phosphorus): the outlets carry a feed's on from the inlets
  // (flowsheet/carried_inerts.h). ASM2 gives its inerts no phosphorus: a feed's settles on
  // the phosphate.
  InertContents inerts() const;
};

// Sets to 0 the activated-sludge elements of a record (17 to 47) that no member of the
// family keeps: the non-viable organisms and their stores (18, 20, 22, 24, 26), the
// alkalinity (29, which the members that keep it write after), the dissolved solids,
// nitrite and the dissolved metal (30 to 32, the metal passed on after), the glycogen
// organisms' fractions and the dissolved organic carbon (33 to 41). The family's outlets
// write them so rather than leave what the record held before, and its lanes settle the
// nitrogen and phosphorus that a feed brings in them (nitrite, the non-viable organisms'
// polyphosphate) on ammonia and phosphate, as every other lane does.
void asm2_clear_uncarried(double* record);

// The form and contents of a member of the family; `kinetics` its kinetic block from its
// first value.
Asm2Contents asm2_contents(Asm2Model m, const double* kinetics);

// The inerts' contents of a member (Asm2Contents::inerts) by its kinetic block.
template <Asm2Model M>
InertContents asm2_inert_contents(const double* kinetics) {
  return asm2_contents(M, kinetics).inerts();
}

}  // namespace velda::engine
