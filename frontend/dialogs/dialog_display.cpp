/*
 * Turns values into the text shown in boxes and cells. Numbers are rounded to the wanted places
 * and then go through NumberText or snprintf, with a fallback wherever rounding would make a
 * nonzero value look like zero. Dates pass through the serial functions, so typed dates come out
 * in one uniform format.
 */
#include "dialogs/dialog_display.h"

#include "dialogs/dialog_dates.h"
#include "shell/numeric.h"

#include <cmath>
#include <cstdio>

namespace velda::frontend {

std::string RealDisplayText(const DialogValue& value, int decimalPlaces)
{
    const double x = value.isNumber() ? value.number() : LeadingNumber(value.text());
    if (decimalPlaces < 0)
        return NumberText(x);
    double shown = 0;
    if (x >= 0.001 && x <= 100000000.0) {
        const double scale = std::pow(10.0, decimalPlaces);
        shown = std::nearbyint(x * scale) / scale;
    } else {
        shown = RoundSignificant(x, static_cast<std::int16_t>(decimalPlaces));
    }
    // 0.001 at 2 places rounds to 0 and is therefore shown as "0.001".
    if (shown == 0 && x != 0)
        return value.text();
    return NumberText(shown);
}

std::string FormatDateValue(const DialogValue& value, std::string_view format)
{
    if (value.isNumber())
        return FormatDateSerial(value.number(), format);
    const std::string text = value.text();
    if (const auto serial = ParseDateText(text, format))
        return FormatDateSerial(*serial, format);
    return text;
}

std::string FixedDecimalsText(double value, int decimalPlaces)
{
    if (decimalPlaces < 0)
        return NumberText(value);  // shown as stored
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimalPlaces, value);
    std::string out(text);
    if (value != 0 && std::strtod(out.c_str(), nullptr) == 0)
        return NumberText(value);
    // Nonzero values that print as zero have returned above, so only negative zero gets here with
    // a sign; "-0.00" becomes "0.00".
    if (out == "-0" || (out.rfind("-0.", 0) == 0 && std::strtod(out.c_str(), nullptr) == 0))
        out.erase(0, 1);
    return out;
}

}  // namespace velda::frontend
