#pragma once
// Control routines of the deep shafts (2703 own model, 2710 ASM1, 2720 ASM2): a stage's
// quantities measured, and the downcomer and riser air flows set and read back. Stage k
// of a shaft with W values per stage is read from state position W (k - 1) + 2 on; the
// stage must lie within the stages the shaft counts (degasser stages only with a
// degasser depth). The other deep-shaft codes have no control routine: a target on them
// is refused at the start call.

#include <cstdint>

#include "control/control_families.h"

namespace velda::engine {

// The family of a deep-shaft code, or nullptr when it has none.
const ControlFamily* deepshaft_control_family(int32_t modelCode);

// Code `code` of stage `stage`; W is 11 (2703), 13 (2710) or 22 (2720); fv and fb the
// volatile-solids and biomass factors (2710). Code 10 is the compressor power, X(2).
// A code the variant does not serve gives 0 (the start call refuses such targets).
double CONTDEEP(int32_t code, int32_t W, const CheckedSlice& Y, const CheckedSlice& X,
                int32_t stage, double fv = 0.0, double fb = 0.0);
// Code 1 the downcomer air (operation 4), code 2 the riser air (operation 5).
void SETDEEPSHAFT(int32_t code, const CheckedSlice& P2, double value);
double GETCONTROLDEEPSHAFT(int32_t code, const CheckedSlice& P2);

}  // namespace velda::engine
