#pragma once
// The state of a DVODE or VODPK integration copied out of its memory and back, so that
// an integration can be set aside for another one and resumed where it stood: the
// package's shared values in their fixed order (the real values, then the step last
// used; the integers, then the statistics; for VODPK its Krylov values after them).
// A job of 2 restores; any other value saves. Restoring into a memory leaves its
// scratch (what belongs to the system it was set up for) as it is: restore into the
// memory of an integration of the same system, with its RWORK and IWORK as they were.

#include <cstdint>

#include "integrators/dvode.h"

namespace velda::engine {

inline constexpr int kDvodeSavedReals = 49, kDvodeSavedIntegers = 41;
inline constexpr int kVodpkSavedReals = 52, kVodpkSavedIntegers = 52;

void DVSRCO(double* RSAV, int32_t* ISAV, int32_t job, DvodeMemory& m);
void VKSRC(double* RSAV, int32_t* ISAV, int32_t job, DvodeMemory& m);

}  // namespace velda::engine
