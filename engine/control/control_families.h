#pragma once
// The control routines of the model families, chosen by a unit's ModelCode: how many
// variable codes each serves (for the start checks) and the routines that turn a code
// and a stage into elements of the unit's slices.

#include <cstdint>

#include "control/control_access.h"

namespace velda::engine {

struct ControlFamily {
  // Measured codes 1..measured are served; kIgnoresCode: any code gives the same value.
  int32_t measured = 0;
  int32_t manipulated = 0;  // manipulated codes 1..manipulated; 0: nothing to set
  // The stage must lie in 1..P1(stageSlot) (a whole number); 0: the stage is not read.
  int32_t stageSlot = 0;
  // The stage must lie in 1..stages (a fixed count); 0: no fixed range.
  int32_t stages = 0;
  // The stage must lie in 1..stageCount(u), the stages the unit counts; nullptr: none.
  int32_t (*stageCount)(const UnitSlices& u) = nullptr;
  // The actuation routines take no stage: a manipulated target's stage is not checked.
  bool setIgnoresStage = false;
  // A family whose units the engine does not build yet: every target on it is refused
  // at the start call, measured or manipulated, rather than read as 0.
  bool notBuilt = false;
  // Checks of a target's code and stage beyond the ranges above, made after them: why
  // the target is refused (None: it fits). nullptr: the ranges and the stage rules alone.
  TargetRefusal (*refusal)(bool measured, int32_t code, int32_t stage,
                           const UnitSlices& u) = nullptr;
  double (*measure)(int32_t code, int32_t stage, const UnitSlices& u,
                    const ControlArrays& a) = nullptr;
  void (*set)(int32_t code, int32_t stage, const UnitSlices& u, double value) = nullptr;
  double (*get)(int32_t code, int32_t stage, const UnitSlices& u) = nullptr;
};
inline constexpr int32_t kIgnoresCode = -1;

// The family of a ModelCode, or nullptr when no control routine serves it.
const ControlFamily* control_family(int32_t modelCode);

// CSO and balancing tanks (21, 22, 1101-1103): a load set as a pump rate by the tank's
// own concentration.
double CONTBAL(int32_t code, const CheckedSlice& Y);
void SETBALANCE(int32_t code, const CheckedSlice& P2, double value, const CheckedSlice& Y);
double GETCONTROLBALANCE(int32_t code, const CheckedSlice& P2, const CheckedSlice& Y);

// PID controller units (1001-1004), which may be measured and manipulated by another
// controller: cascades.
double CONTPID(int32_t code, const CheckedSlice& Y, const CheckedSlice& X);
void SETPID(int32_t code, const CheckedSlice& P1, const CheckedSlice& P2, double value);
double GETCONTROLPID(int32_t code, const CheckedSlice& P1, const CheckedSlice& P2);

}  // namespace velda::engine
