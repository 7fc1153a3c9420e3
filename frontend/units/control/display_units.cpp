#include "units/control/display_units.h"

#include "shell/unit_conversions.h"
#include "units/control/controller_connection.h"

#include <algorithm>
#include <cctype>

namespace velda::frontend {

bool SameCode(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

namespace {
bool Among(std::int16_t code, std::initializer_list<std::int16_t> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}
}  // namespace

// The code of a measured quantity: by the kind of input, the item measured and the measurement.
std::string ControllerInputCode(std::int16_t type, const FlowstreamLink* link, const FlowsheetProcess* process,
                                std::int16_t n)
{
    if (type == connection_kind::Stream) {
        if (n == 1 && link != nullptr)
            return link->streamType == stream_kind::Liquid     ? "m3ph"
                   : link->streamType == stream_kind::Rainfall ? "mmph"
                                                               : display_code::Default;
        if (n >= 7 && n <= 9)
            return "kgph";
        return display_code::Default;
    }
    if (type != connection_kind::Process || process == nullptr)
        return display_code::Default;
    const std::int16_t t = process->typeCode;
    if (Among(t, {20, 30, 40, 50, 100, 150, 1100, 1300}) && n == 1)
        return "m3";
    if (t == 900)
        return n == 1 ? "m3" : n == 6 ? "degc" : display_code::Default;
    if (Among(t, {1700, 2000, 2050}))
        return n == 1 ? "m3" : n == 2 ? "degc" : display_code::Default;
    if (t == 2100 || t == 2200)
        return "degc";
    if (t == 2700 && n == 8)
        return "kw";
    if ((t == 2800 || t == 2900) && n == 8)
        return "m3phc";
    if (t == 3000)
        return n == 8 ? "cm" : n == 9 ? "m" : display_code::Default;
    if ((t == 3300 || t == 3400) && n == 1)
        return "degc";
    return display_code::Default;
}

float ShownInCode(std::string_view code, float si, bool usUnits, bool difference)
{
    const Conversions c(usUnits);
    if (SameCode(code, "m3ph"))
        return c.CubicMetresPerHourToMillionGallonsPerDay(si);
    if (SameCode(code, "m3phb"))
        return c.CubicMetresPerHourToGallonsPerDay(si);
    if (SameCode(code, "m3phc"))
        return c.CubicMetresPerHourToCubicFeetPerSecond(si);
    if (SameCode(code, "mmph"))
        return c.MillimetresToInches(si);
    if (SameCode(code, "m3"))
        return c.CubicMetresToGallons(si);
    if (SameCode(code, "kgph"))
        return c.KilogramsToPounds(si);
    if (SameCode(code, "kw"))
        return c.KilowattsToHorsepower(si);
    if (SameCode(code, "usi"))
        return c.HeatTransferCoefficientToUS(si);
    if (SameCode(code, "bar"))
        return c.BarToPsi(si);
    if (SameCode(code, "degc"))
        return difference ? c.TemperatureDifferenceToUS(si) : c.CelsiusToFahrenheit(si);
    if (SameCode(code, "cm"))
        return c.CentimetresToInches(si);
    if (SameCode(code, "m"))
        return c.MetresToFeet(si);
    return si;
}

float EnteredInCode(std::string_view code, float shown, bool usUnits, bool difference)
{
    const Conversions c(usUnits);
    if (SameCode(code, "m3ph"))
        return c.MillionGallonsPerDayToCubicMetresPerHour(shown);
    if (SameCode(code, "m3phb"))
        return c.GallonsPerDayToCubicMetresPerHour(shown);
    if (SameCode(code, "m3phc"))
        return c.CubicFeetPerSecondToCubicMetresPerHour(shown);
    if (SameCode(code, "mmph"))
        return c.InchesToMillimetres(shown);
    if (SameCode(code, "m3"))
        return c.GallonsToCubicMetres(shown);
    if (SameCode(code, "kgph"))
        return c.PoundsToKilograms(shown);
    if (SameCode(code, "kw"))
        return c.HorsepowerToKilowatts(shown);
    if (SameCode(code, "usi"))
        return c.HeatTransferCoefficientToSI(shown);
    if (SameCode(code, "bar"))
        return c.PsiToBar(shown);
    if (SameCode(code, "degc"))
        return difference ? c.TemperatureDifferenceToSI(shown) : c.FahrenheitToCelsius(shown);
    if (SameCode(code, "cm"))
        return c.InchesToCentimetres(shown);
    if (SameCode(code, "m"))
        return c.FeetToMetres(shown);
    return shown;
}

}  // namespace velda::frontend
