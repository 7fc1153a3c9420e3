#include "units/framework/declared_unit_module.h"
#include "units/framework/unit_declarations.h"

#include "shell/numeric.h"

#include "shell/unit_conversions.h"

#include <charconv>

namespace velda::frontend {

namespace {

// A value that a single holds exactly is shown as that single's shortest text.
double Shown(double value)
{
    const auto single = static_cast<float>(value);
    return static_cast<double>(single) == value ? SingleToDouble(single) : value;
}

}  // namespace

double ToDisplay(UsUnit unit, double si, bool usUnits) { return Shown(ToDisplayUnits(unit, si, usUnits)); }

double ToDisplayUnits(UsUnit unit, double si, bool usUnits)
{
    const Conversions c(usUnits);
    const auto v = static_cast<float>(si);
    switch (unit) {
    case UsUnit::None: return si;
    case UsUnit::Length: return c.MetresToFeet(v);
    case UsUnit::Area: return c.SqMetresToSqFeet(v);
    case UsUnit::Volume: return c.CubicMetresToGallons(v);
    case UsUnit::Flow: return c.CubicMetresPerHourToMillionGallonsPerDay(v);
    case UsUnit::Velocity: return c.MetresToFeet2(v);
    case UsUnit::Temperature: return c.CelsiusToFahrenheit(v);
    case UsUnit::Mass: return c.KilogramsToPounds(v);
    case UsUnit::GasFlow: return c.CubicMetresPerHourToCubicFeetPerSecond(v);
    case UsUnit::SmallFlow: return c.CubicMetresPerHourToGallonsPerDay(v);
    case UsUnit::Power: return c.KilowattsToHorsepower(v);
    case UsUnit::SmallLength: return c.MillimetresToInches(v);
    case UsUnit::Spacing: return c.MetresToInches(v);
    case UsUnit::PerLength: return c.PerMetreToPerFoot(v);
    case UsUnit::Density: return c.KgPerCubicMetreToPoundsPerCubicFoot(v);
    }
    return si;
}

double FromDisplay(UsUnit unit, double shown, bool usUnits)
{
    const Conversions c(usUnits);
    const auto v = static_cast<float>(shown);
    switch (unit) {
    case UsUnit::None: return shown;
    case UsUnit::Length: return c.FeetToMetres(v);
    case UsUnit::Area: return c.SqFeetToSqMetres(v);
    case UsUnit::Volume: return c.GallonsToCubicMetres(v);
    case UsUnit::Flow: return c.MillionGallonsPerDayToCubicMetresPerHour(v);
    case UsUnit::Velocity: return c.FeetToMetres2(v);
    case UsUnit::Temperature: return c.FahrenheitToCelsius(v);
    case UsUnit::Mass: return c.PoundsToKilograms(v);
    case UsUnit::GasFlow: return c.CubicFeetPerSecondToCubicMetresPerHour(v);
    case UsUnit::SmallFlow: return c.GallonsPerDayToCubicMetresPerHour(v);
    case UsUnit::Power: return c.HorsepowerToKilowatts(v);
    case UsUnit::SmallLength: return c.InchesToMillimetres(v);
    case UsUnit::Spacing: return c.InchesToMetres(v);
    case UsUnit::PerLength: return c.PerFootToPerMetre(v);
    case UsUnit::Density: return c.PoundsPerCubicFootToKgPerCubicMetre(v);
    }
    return shown;
}

namespace {
template <class T>
std::string Shortest(T value)
{
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}
}  // namespace

std::string ShortestText(float value) { return Shortest(value); }
std::string ShortestText(double value) { return Shortest(value); }

bool IsSizeOrFlow(UsUnit unit)
{
    switch (unit) {
    case UsUnit::Length:
    case UsUnit::Area:
    case UsUnit::Volume:
    case UsUnit::Flow:
    case UsUnit::Mass:
    case UsUnit::GasFlow:
    case UsUnit::SmallFlow:
    case UsUnit::Power:
    case UsUnit::SmallLength:
    case UsUnit::Spacing: return true;
    default: return false;
    }
}

std::string DisplayUnitWord(UsUnit unit, bool usUnits)
{
    switch (unit) {
    case UsUnit::None: return {};
    case UsUnit::Length: return usUnits ? "ft" : "m";
    case UsUnit::Area: return usUnits ? "ft²" : "m2";
    case UsUnit::Volume: return usUnits ? "US gal" : "m3";
    case UsUnit::Flow: return usUnits ? "MGD" : "m3/h";
    case UsUnit::Velocity: return usUnits ? "ft/h" : "m/h";
    case UsUnit::Temperature: return usUnits ? "°F" : "°C";
    case UsUnit::Mass: return usUnits ? "lb" : "kg";
    case UsUnit::GasFlow: return usUnits ? "ft³/s" : "m3/h";
    case UsUnit::SmallFlow: return usUnits ? "US gal/d" : "m3/h";
    case UsUnit::Power: return usUnits ? "hp" : "kW";
    case UsUnit::SmallLength: return usUnits ? "in" : "mm";
    case UsUnit::Spacing: return usUnits ? "in" : "m";
    case UsUnit::PerLength: return usUnits ? "1/ft" : "1/m";
    case UsUnit::Density: return usUnits ? "lb/ft³" : "kg/m3";
    }
    return {};
}

std::string DisplayQuantity(UsUnit unit, double si, bool usUnits)
{
    const std::string word = DisplayUnitWord(unit, usUnits);
    const std::string value = ShortestText(static_cast<float>(ToDisplayUnits(unit, si, usUnits)));
    return word.empty() ? value : value + " " + word;
}

float LeadingSingle(const std::string& text)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    if (begin != end && *begin == '+')
        ++begin;
    float value = 0;
    if (std::from_chars(begin, end, value).ec != std::errc())
        return 0;
    return value;
}

std::string AllowableText(const DialogItems& items, std::size_t item, int n)
{
    if (item < 1 || item > items.size() || n < 1 || n > items[item - 1].NumberOfAllowableValues)
        return {};
    return items[item - 1].AllowableValues[static_cast<std::size_t>(n)].text();
}

int PositionAmong(const DialogItems& items, std::size_t item, const std::string& text, int count)
{
    for (int n = 1; n <= count; ++n)
        if (!text.empty() && AllowableText(items, item, n) == text)
            return n - 1;
    return -1;
}

}  // namespace velda::frontend
