#include "shell/numeric.h"

#include <charconv>
#include <cmath>

namespace velda::frontend {

float Interpolate(float a, float b, float fraction) { return a + (b - a) * fraction; }
float MaxSingle(float x, float y) { return x > y ? x : y; }
double MaxDouble(double x, double y) { return x > y ? x : y; }
float MinSingle(float x, float y) { return x < y ? x : y; }
double MinDouble(double x, double y) { return x < y ? x : y; }

double SingleToDouble(float value)
{
    if (!std::isfinite(value))
        return static_cast<double>(value);
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc())
        return static_cast<double>(value);
    double result = 0;
    std::from_chars(text, end, result);
    return result;
}

double RoundSignificant(double x, std::int16_t digits)
{
    if (!std::isfinite(x))
        return x;
    if (x == 0)
        return 0;
    // std::nearbyint rounds halves to even in the default rounding mode.
    const double upper = std::pow(10.0, digits);
    int n = 0;
    if (std::fabs(x) > upper) {
        while (std::fabs(x) > upper && n < 100) {
            x /= 10;
            ++n;
        }
        double whole = x > 16384 ? std::floor(x) : std::nearbyint(x);
        return whole * std::pow(10.0, n);
    }
    const double lower = std::pow(10.0, digits - 1);
    while (std::fabs(x) <= lower && n < 100) {
        x *= 10;
        ++n;
    }
    return std::nearbyint(x) / std::pow(10.0, n);
}

}  // namespace velda::frontend
