#pragma once
// The multistep package's message routine and its settings. A message becomes text
// records in the run's diagnostics (common/run_diagnostics.h), never output on a
// terminal or a file; a fatal one (level 2) ends nothing, the engine call reports an
// input error instead of success.
//
// XERRWV writes MSG(1..NMES) in records of a leading blank and at most 80 characters,
// then, for NI of 1 or 2, a record of the integers I1 (and I2), and for NR of 1 or 2 a
// record of the reals R1 (and R2) in exponent form with 13 digits. With the print flag
// at 0 nothing is written (a fatal message still counts). NERR is not acted on. XERRWD is the same routine.

#include <cstdint>
#include <string>

namespace velda::engine {

void XERRWV(const char* MSG, int32_t NMES, int32_t NERR, int32_t LEVEL, int32_t NI, int32_t I1,
            int32_t I2, int32_t NR, double R1, double R2);
inline void XERRWD(const char* MSG, int32_t NMES, int32_t NERR, int32_t LEVEL, int32_t NI,
                   int32_t I1, int32_t I2, int32_t NR, double R1, double R2) {
  XERRWV(MSG, NMES, NERR, LEVEL, NI, I1, I2, NR, R1, R2);
}

// The print flag becomes FLAG when it is 0 or 1; other values change nothing.
void XSETF(int32_t FLAG);
// The output unit becomes LUN when it is above 0; other values change nothing.
void XSETUN(int32_t LUN);
// The current print flag (output unit); when SET, VALUE is then stored as the new one.
int32_t MFLGSV(int32_t VALUE, bool SET);
int32_t LUNSAV(int32_t VALUE, bool SET);

// A real as the message records show it: 21 columns, a mantissa of 13 digits after
// the point and the exponent marked by D (0.1000000000000D+01 for 1).
std::string message_real(double v);

}  // namespace velda::engine
