#pragma once
// Control routines of the fill-and-draw reactors: sequencing batch reactors (1701-1720),
// cyclic activated-sludge reactors (2001-2020) and intermittent-decant reactors
// (2051-2070). A measurement reads one layer of a sequencing batch reactor, or one stage
// of the others (a layered stage by its top layer), by the list of the unit's kinetic
// model; the actuation writes one operation setting, or for a KLa sets the law of the
// phase under oxygen control to a fixed KLa of the value (never below 0), and the
// read-back returns what the actuation of the same code and stage writes (for a KLa
// whose law is not fixed, the present KLa).

#include <cstdint>

#include "control/control_families.h"

namespace velda::engine {

// The family of a batch-reactor code, or nullptr when it has no control routine.
const ControlFamily* batch_control_family(int32_t modelCode);

// Where the measurement reads: the block of layer (sequencing batch) or stage L.
enum class BatchList { Own, Asm1, Asm2, Asm2Short, Asm3 };
struct BatchLayout {
  BatchList list;
  int width;      // values per block
  bool layered;   // stages of mixed blocks then layered stages (cyclic, intermittent-decant)
  int klaOffset;  // the KLa of stage L at X(L + klaOffset); -1: X(1) for the whole tank
};
// The layout of a batch-reactor code; width 0 for any other code.
BatchLayout batch_layout(int32_t modelCode);

// The measured value of code on stage (or layer) L.
double CONTBATCH(int32_t code, int32_t L, const UnitSlices& u, const ControlArrays& a);

void SETSBR(int32_t code, const CheckedSlice& P2, const CheckedSlice& X, double value);
double GETCONTROLSBR(int32_t code, const CheckedSlice& P2, const CheckedSlice& X);
void SETCASS(int32_t code, int32_t L, const CheckedSlice& X, const CheckedSlice& P1,
             const CheckedSlice& P2, double value);
double GETCONTROLCASS(int32_t code, int32_t L, const CheckedSlice& X, const CheckedSlice& P1,
                      const CheckedSlice& P2);
// Codes 7(h - 1) + j for aeration period h = 1..8: j = 1, 2, 4 the stage's first switching
// level of the period, j = 3, 5 its second, j = 6 the period's KLa, j = 7 ("Fill KLa") a
// place the operation slice does not hold; then 57 the wastage flow, 58 and 59 the metal
// dose's concentration and flow.
void SETIDEA(int32_t code, int32_t L, const CheckedSlice& X, const CheckedSlice& P1,
             const CheckedSlice& P2, double value);
double GETCONTROLIDEA(int32_t code, int32_t L, const CheckedSlice& X, const CheckedSlice& P1,
                      const CheckedSlice& P2);

}  // namespace velda::engine
