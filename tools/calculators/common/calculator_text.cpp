#include "common/calculator_text.h"

#include "dialogs/dialog_item.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velda::calculators {

double BoxNumber(std::string_view text) { return frontend::LeadingNumber(text); }

bool FitsSingle(double value) { return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max(); }

float SingleNumber(std::string_view text)
{
    const double value = BoxNumber(text);
    if (std::isnan(value))
        return 0;
    constexpr double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -largest, largest));
}

std::string PlainText(double value) { return frontend::NumberText(value); }

double RoundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::floor(value * scale + 0.5) / scale;
}

double CutTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::floor(value * scale) / scale;
}

}  // namespace velda::calculators
