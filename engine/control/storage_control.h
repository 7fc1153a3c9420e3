#pragma once
// The control routines of the storage, flow-handling and signal units that a controller
// may measure or manipulate: storm, blind, in-line and off-line tanks, catchments, wet
// wells, the overflow weir, the two- and three-way flow dividers and the black box. Each
// turns a variable code into one element, or a fixed sum of elements, of the unit's
// slices; a read-back gives the element that the actuation of the same code writes.

#include <cstdint>

#include "control/control_access.h"
#include "control/control_families.h"

namespace velda::engine {

// Storm and blind storm tanks, in-line and off-line storage. Variant A (31, 41, 101,
// 151) keeps the volume at Y(12), variant B (102, 152) at Y(19).
double PLCSTORM(int32_t code, const CheckedSlice& Y, bool variantB);
void SETSTORM(int32_t code, const CheckedSlice& P2, double value);
double GETCONTROLSTORM(int32_t code, const CheckedSlice& P2);

// Catchment runoff (51, 52): the store's quality; the attenuation and holdup settings.
double CONTSURF(int32_t code, const CheckedSlice& Y);
void SETSURFACE(int32_t code, const CheckedSlice& P2, double value);
double GETCONTROLSURFACE(int32_t code, const CheckedSlice& P2);

// Wet wells of N components (23 for 1301, 44 for 1302): the volume follows them.
double CONTWETW(int32_t code, const CheckedSlice& Y, int32_t N);
void SETWETWELL(int32_t code, const CheckedSlice& P2, double value);
double GETCONTROLWETWELL(int32_t code, const CheckedSlice& P2);

// The overflow weir's flow limit, kept while the weir is stopped (packed negative).
void SETOVERFLOW(const CheckedSlice& P2, double value);
double GETCONTROLOVERFLOW(const CheckedSlice& P2);

// Flow dividers: the fractions, held within 0..1; the last takes what is left.
void SETSPLIT2(int32_t code, const CheckedSlice& P2, double value);
double GETCONTROLSPLIT2(int32_t code, const CheckedSlice& P2);
void SETSPLIT3(int32_t code, const CheckedSlice& P2, double value);
double GETCONTROLSPLIT3(int32_t code, const CheckedSlice& P2);

// The black box's coefficients A to D (codes 1-4) of effluent determinand d (1-44), in
// its parameter slice.
void SETBLACKBOX(int32_t code, int32_t determinand, const CheckedSlice& P1, double value);
double GETCONTROLBLACKBOX(int32_t code, int32_t determinand, const CheckedSlice& P1);

// The family of one of these units' ModelCodes, or nullptr.
const ControlFamily* storage_control_family(int32_t modelCode);

}  // namespace velda::engine
