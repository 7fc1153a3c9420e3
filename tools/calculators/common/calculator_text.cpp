#include "common/calculator_text.h"

#include "dialogs/dialog_item.h"

#include <cmath>

namespace velda::calculators {

double BoxNumber(std::string_view text) { return frontend::LeadingNumber(text); }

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
