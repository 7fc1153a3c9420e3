#include "units/framework/depth_layers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace velda::frontend {
namespace {

// A decimal m × 10^e with at most 9 significant digits (every single has such a form).
struct Decimal {
    std::int64_t mantissa = 0;
    int exponent = 0;
};

bool DecimalOf(float value, Decimal& d)
{
    if (!std::isfinite(value))
        return false;
    char text[48];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    if (error != std::errc())
        return false;
    const std::string s(text, end);
    const std::size_t e = s.find('e');
    std::int64_t mantissa = 0;
    int fraction = 0;
    bool point = false;
    for (std::size_t i = 0; i < e; ++i) {
        if (s[i] == '.')
            point = true;
        else if (s[i] >= '0' && s[i] <= '9') {
            mantissa = mantissa * 10 + (s[i] - '0');
            fraction += point ? 1 : 0;
        }
    }
    d.mantissa = s[0] == '-' ? -mantissa : mantissa;
    d.exponent = std::atoi(s.c_str() + e + 1) - fraction;
    return true;
}

}  // namespace

double DecimalValue(float value)
{
    char text[48];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error != std::errc())
        return static_cast<double>(value);
    double decimal = 0;
    std::from_chars(text, end, decimal);
    return decimal;
}

std::int32_t NearestLayerOfDepth(std::int32_t layers, float depth, float total)
{
    if (!(total > 0))
        return 0;
    Decimal a, b;
    // Exactly: Int(0.5 + n·a/b) = floor((2·n·a + b) / (2·b)) on the decimals brought to
    // one exponent. Decimals too far apart for that take the double form, which has no
    // rounding point near it then.
    if (DecimalOf(depth, a) && DecimalOf(total, b) && std::abs(a.exponent - b.exponent) <= 18) {
        __int128 x = a.mantissa, y = b.mantissa;
        for (int k = a.exponent; k > b.exponent; --k)
            x *= 10;
        for (int k = b.exponent; k > a.exponent; --k)
            y *= 10;
        const __int128 num = 2 * static_cast<__int128>(layers) * x + y, den = 2 * y;
        __int128 q = num / den;
        if (num % den != 0 && num < 0)
            --q;  // floor, not truncation
        const __int128 low = std::numeric_limits<std::int32_t>::min(), high = std::numeric_limits<std::int32_t>::max();
        return static_cast<std::int32_t>(q < low ? low : q > high ? high : q);
    }
    // A depth that is not a number gives no layer; one beyond every layer number, the nearest.
    const double layer = std::floor(0.5 + static_cast<double>(layers) * DecimalValue(depth) / DecimalValue(total));
    if (std::isnan(layer))
        return 0;
    return static_cast<std::int32_t>(std::clamp(layer, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                                static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

}  // namespace velda::frontend
