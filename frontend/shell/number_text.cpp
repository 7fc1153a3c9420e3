#include "shell/number_text.h"

#include <charconv>
#include <cmath>

namespace velda::frontend {

std::string FormatNumber(double value, std::string_view format)
{
    const auto point = format.find('.');
    const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(format.size() - point - 1);
    if (!std::isfinite(value))
        return value != value ? "NaN" : (value > 0 ? "Inf" : "-Inf");
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    std::string s(text, end);
    if (s.find_first_not_of("-0.") == std::string::npos && s.front() == '-')
        s.erase(0, 1);  // no "-0.00"
    return s;
}

}  // namespace velda::frontend
