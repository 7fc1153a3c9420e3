#pragma once
// Numeric helpers of the utilities.

#include <cstdint>

namespace velda::frontend {

float Interpolate(float a, float b, float fraction);
float MaxSingle(float x, float y);
double MaxDouble(double x, double y);
float MinSingle(float x, float y);
double MinDouble(double x, double y);

// The double read back from the single's shortest decimal text, so that 0.1f
// becomes 0.1 and not 0.100000001490116.
double SingleToDouble(float value);

// x kept to d significant digits: 12345 with d = 2 gives 12000, 0.012345 gives
// 0.012. The last digit is rounded to nearest with halves to even.
double RoundSignificant(double x, std::int16_t digits);

}  // namespace velda::frontend
