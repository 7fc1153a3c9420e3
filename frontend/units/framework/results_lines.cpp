#include "units/framework/results_lines.h"

#include <charconv>
#include <system_error>

namespace velda::frontend {

namespace {

std::string GeneralText(double value, int digits)
{
    if (value == 0)
        return "0";
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    if (error != std::errc())
        return "0";
    std::string text(buffer, end);
    for (char& c : text)
        if (c == 'e')
            c = 'E';
    return text;
}

std::string InForm(std::string text, bool negative, NumberForm form)
{
    if (form == NumberForm::General)
        return text;
    if (text.rfind("0.", 0) == 0)
        text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0)
        text.erase(1, 1);
    return (negative ? "" : " ") + text + " ";
}

}  // namespace

std::string SingleText(float value, NumberForm form)
{
    return InForm(GeneralText(static_cast<double>(value), 7), value < 0, form);
}

std::string DoubleText(double value, NumberForm form)
{
    return InForm(GeneralText(value, 15), value < 0, form);
}

std::string IntegerText(std::int32_t value, NumberForm form)
{
    return InForm(std::to_string(value), value < 0, form);
}

ResultsLine& ResultsLine::Item(const std::string& text)
{
    if (!first_)
        items_ += ", ";
    items_ += text;
    first_ = false;
    return *this;
}

}  // namespace velda::frontend
