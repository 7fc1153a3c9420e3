#include "units/framework/results_lines.h"

#include <charconv>
#include <system_error>

namespace velda::frontend {

namespace {

// Appends the number in the general form: written straight into the line, which
// grows once a step rather than by a string per number.
void AppendGeneral(std::string& out, double value, int digits)
{
    if (value == 0) {
        out += '0';
        return;
    }
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    if (error != std::errc()) {
        out += '0';
        return;
    }
    for (char* c = buffer; c != end; ++c)
        if (*c == 'e')
            *c = 'E';
    out.append(buffer, end);
}

void AppendInForm(std::string& out, double value, int digits, bool negative, NumberForm form)
{
    if (form == NumberForm::General) {
        AppendGeneral(out, value, digits);
        return;
    }
    if (!negative)
        out += ' ';
    const std::size_t text = out.size();
    AppendGeneral(out, value, digits);
    if (out.compare(text, 2, "0.") == 0)
        out.erase(text, 1);
    else if (out.compare(text, 3, "-0.") == 0)
        out.erase(text + 1, 1);
    out += ' ';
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

void AppendSingleText(std::string& out, float value, NumberForm form)
{
    AppendInForm(out, static_cast<double>(value), 7, value < 0, form);
}

void AppendDoubleText(std::string& out, double value, NumberForm form)
{
    AppendInForm(out, value, 15, value < 0, form);
}

std::string SingleText(float value, NumberForm form)
{
    std::string text;
    AppendSingleText(text, value, form);
    return text;
}

std::string DoubleText(double value, NumberForm form)
{
    std::string text;
    AppendDoubleText(text, value, form);
    return text;
}

std::string IntegerText(std::int32_t value, NumberForm form) { return InForm(std::to_string(value), value < 0, form); }

ResultsLine& ResultsLine::Item(const std::string& text)
{
    NextItem();
    items_ += text;
    return *this;
}

ResultsLine& ResultsLine::Double(double value)
{
    NextItem();
    AppendDoubleText(items_, value, form_);
    return *this;
}

ResultsLine& ResultsLine::Single(float value)
{
    NextItem();
    AppendSingleText(items_, value, form_);
    return *this;
}

void ResultsLine::NextItem()
{
    if (!first_)
        items_ += ", ";
    first_ = false;
}

}  // namespace velda::frontend
