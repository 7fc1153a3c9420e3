#include "units/control/display_units.h"

#include "shell/menus/conversions.h"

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
