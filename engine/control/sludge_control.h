#pragma once
// Control routines of the sludge, dosing and heat units: disinfection tanks, chemical
// phosphorus removal and assisted sedimentation, oxygenators, sludge dryers and the
// incinerator, anaerobic and thermophilic aerobic digesters, heat exchangers and the
// dissolved-air flotation tank. Each turns a variable code into one element, or a fixed
// sum of elements, of the unit's slices.

#include <cstdint>

#include "control/control_families.h"

namespace velda::engine {

// The family of one of these codes, or nullptr when it has no control routine.
const ControlFamily* sludge_control_family(int32_t modelCode);

// Disinfection tanks 1501-1504 (by u.modelCode); also chemical phosphorus removal and
// the three-way divider share the actuation and read-back.
double CONTDIS(int32_t code, const UnitSlices& u, int32_t s);
void SETDIS(int32_t code, const CheckedSlice& P2, double value);
double GETCONTROLDIS(int32_t code, const CheckedSlice& P2);
void SETCHEMSED(int32_t code, const CheckedSlice& P2, double value);
double GETCONTROLCHEMSED(int32_t code, const CheckedSlice& P2);
void SETOXY(int32_t code, const CheckedSlice& P2, double value);
double GETCONTROLOXY(int32_t code, const CheckedSlice& P2);
// Both dryers measure alike; the direct dryer's pair also serves the incinerator.
double CONTDRYER(int32_t code, int32_t s, const CheckedSlice& Y);
void SETDIRECTDRYER(int32_t code, const CheckedSlice& P2, double value);
double GETCONTROLDIRECTDRYER(int32_t code, const CheckedSlice& P2);
void SETINDIRECTDRYER(int32_t code, const CheckedSlice& P2, double value);
double GETCONTROLINDIRECTDRYER(int32_t code, const CheckedSlice& P2);
// Anaerobic digesters 801 and 802 (by modelCode).
double CONTMAD(int32_t code, int32_t modelCode, const CheckedSlice& Y);
double CONTTAD(int32_t code, const CheckedSlice& Y);
void SETTAD(int32_t code, const CheckedSlice& P2, double value);
double GETCONTROLTAD(int32_t code, const CheckedSlice& P2);
double CONTHX(int32_t code, int32_t s, const CheckedSlice& Y);
double CONTDAF(int32_t code, int32_t s, const CheckedSlice& Y);
void SETDAF(int32_t code, const CheckedSlice& P2, double value);
double GETCONTROLDAF(int32_t code, const CheckedSlice& P2);

}  // namespace velda::engine
