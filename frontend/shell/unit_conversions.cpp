/*
 * Converts values through one table of formula pairs, from which the named conversions pick a
 * formula by position. Apply then runs that formula, or hands the value back untouched while the
 * US-units flag is off. Units sits on top and maps numeric codes to a few of these conversions,
 * while code that wants the whole list reads the same table through a span. The table and the Pair
 * enumeration must therefore keep the same order. ResultUnitKey stands apart: it picks a unit key
 * from fixed column and type numbers and reads no flag.
 */
#include "shell/unit_conversions.h"

#include <array>

namespace velda::frontend {

namespace {

using namespace us_factor;

// The position of a row is its identity, since Pair indexes into this array; a row added or moved
// here needs the same change there. Some rows spell a factor out instead of using the shared
// constant: 453.5923 is Pound in grams, and 2.326000683874043 is BtuPerPound per kilojoule. A
// change to either constant has to be carried into those literals, or related conversions drift
// apart.
constexpr std::array<ConversionFormula, 27> kFormulas{{
    {"CubicMetresToGallons", "GallonsToCubicMetres", [](double v) { return v / Gallon; },
     [](double v) { return v * Gallon; }},
    {"CubicMetresToCubicFeet", "CubicFeetToCubicMetres", [](double v) { return v / CubicFoot; },
     [](double v) { return v * CubicFoot; }},
    {"CubicMetresPerHourToMillionGallonsPerDay", "MillionGallonsPerDayToCubicMetresPerHour",
     [](double v) { return v / Gallon * 24 / 1000000; }, [](double v) { return v * Gallon / 24 * 1000000; }},
    {"CubicMetresPerHourToGallonsPerDay", "GallonsPerDayToCubicMetresPerHour", [](double v) { return 24 * v / Gallon; },
     [](double v) { return Gallon * v / 24; }},
    {"CubicMetresPerHourToCubicFeetPerSecond", "CubicFeetPerSecondToCubicMetresPerHour",
     [](double v) { return v / CubicFootPerSecond; }, [](double v) { return v * CubicFootPerSecond; }},
    {"MetresToFeet", "FeetToMetres", [](double v) { return v / Foot; }, [](double v) { return v * Foot; }},
    {"PerMetreToPerFoot", "PerFootToPerMetre", [](double v) { return v * Foot; }, [](double v) { return v / Foot; }},
    {"MetresToInches", "InchesToMetres", [](double v) { return v / Inch; }, [](double v) { return v * Inch; }},
    {"MillimetresToInches", "InchesToMillimetres", [](double v) { return v / 25.4; },
     [](double v) { return v * 25.4; }},
    {"CentimetresToInches", "InchesToCentimetres", [](double v) { return v / 2.54; },
     [](double v) { return v * 2.54; }},
    {"SqMetresToSqFeet", "SqFeetToSqMetres", [](double v) { return v / SquareFoot; },
     [](double v) { return v * SquareFoot; }},
    {"HectaresToAcres", "AcresToHectares", [](double v) { return v * 10000 / Acre; },
     [](double v) { return v * Acre / 10000; }},
    {"KilogramsToPounds", "PoundsToKilograms", [](double v) { return v / Pound; }, [](double v) { return v * Pound; }},
    {"GramsPerSecondToPoundsPerHour", "PoundsPerHourToGramsPerSecond", [](double v) { return v * 3600 / 453.5923; },
     [](double v) { return v * 453.5923 / 3600; }},
    {"KgPerTonneToPoundsPerTon", "PoundsPerTonToKgPerTonne", [](double v) { return v * ShortTon / Pound; },
     [](double v) { return v * Pound / ShortTon; }},
    {"KgPerCubicMetreToPoundsPerCubicFoot", "PoundsPerCubicFootToKgPerCubicMetre",
     [](double v) { return v * CubicFoot / Pound; }, [](double v) { return v * Pound / CubicFoot; }},
    {"KgPerHectareToPoundsPerAcre", "PoundsPerAcreToKgPerHectare", [](double v) { return v / PoundPerAcre; },
     [](double v) { return v * Pound * AcresPerHectare; }},
    {"KilowattsToHorsepower", "HorsepowerToKilowatts", [](double v) { return v / Horsepower; },
     [](double v) { return v * Horsepower; }},
    {"KgPerKilowattToPoundsPerHorsepower", "PoundsPerHorsepowerToKgPerKilowatt",
     [](double v) { return v / Pound * Horsepower; }, [](double v) { return v * Pound / Horsepower; }},
    {"BarToPsi", "PsiToBar", [](double v) { return v * 100000 / Psi; }, [](double v) { return v * Psi / 100000; }},
    // Below freezing too: a Fahrenheit value is never clamped to 0 degC.
    {"CelsiusToFahrenheit", "FahrenheitToCelsius", [](double v) { return v * 9 / 5 + 32; },
     [](double v) { return (v - 32) * 5 / 9; }},
    {"TemperatureDifferenceToUS", "TemperatureDifferenceToSI", [](double v) { return v * 9 / 5; },
     [](double v) { return v / 1.8; }},
    {"JoulesPerKgToBtuPerPound", "BtuPerPoundToJoulesPerKg", [](double v) { return v / BtuPerPound; },
     [](double v) { return v * BtuPerPound; }},
    {"KilojoulesPerKgToBtuPerPound", "BtuPerPoundToKilojoulesPerKg", [](double v) { return v / 2.326000683874043; },
     [](double v) { return v * 2.326000683874043; }},
    {"SpecificHeatToUS", "SpecificHeatToSI", [](double v) { return v * SpecificHeat; },
     [](double v) { return v / SpecificHeat; }},
    {"SpecificHeatJoulesToUS", "SpecificHeatJoulesToSI", [](double v) { return v * SpecificHeatJoules; },
     [](double v) { return v / SpecificHeatJoules; }},
    {"HeatTransferCoefficientToUS", "HeatTransferCoefficientToSI", [](double v) { return v * HeatTransfer; },
     [](double v) { return v / HeatTransfer; }},
}};

// Row numbers of kFormulas, counted from 0: FlowMgd is 2, Temperature is 20 and HeatTransferPair
// is 26, the last of the 27 rows. Unscoped, so that a value serves directly as an index. Some
// names also occur in unit_code with other numbers: Pressure is 19 here but 100 there, which is
// why the switches below qualify their codes.
enum Pair : std::size_t {
    VolumeGallons,
    VolumeCubicFeet,
    FlowMgd,
    FlowGpd,
    FlowCfs,
    LengthFeet,
    InverseLength,
    LengthInchesFromMetres,
    LengthInchesFromMillimetres,
    LengthInchesFromCentimetres,
    AreaSquareFeet,
    AreaAcres,
    MassPounds,
    MassFlow,
    MassRatio,
    Density,
    ArealLoad,
    Power,
    MassPerPower,
    Pressure,
    Temperature,
    TemperatureDifference,
    SpecificEnergyJoules,
    SpecificEnergyKilojoules,
    SpecificHeatKilojoules,
    SpecificHeatJoulesPair,
    HeatTransferPair,
};

// Both lookups index without a range check, so an enumerator added without its row would read past
// the table.
constexpr auto US(Pair p) { return kFormulas[p].toUs; }
constexpr auto SI(Pair p) { return kFormulas[p].toSi; }

}  // namespace

// The span points at a constant table with static storage, so it stays valid for the whole run and
// nothing is copied.
std::span<const ConversionFormula> ConversionFormulas() { return kFormulas; }

// The one place where the conversions test the flag. It governs both directions: with US units
// off, a call such as PsiToBar also returns its argument, so these methods cannot convert a value
// that is in US units regardless of the setting.
float Conversions::Apply(double (*formula)(double), float v) const
{
    // The flag is held by reference and read again here, so a switch of units takes effect at the
    // next call. The flag must outlive the object.
    if (!usUnits_)
        return v;
    // Widening a float to double is exact, so the formula's steps add no single-precision error
    // and the cast back is the only rounding to float. A value sent to US units and back can still
    // differ in its last digits, as it is rounded once each way.
    return static_cast<float>(formula(static_cast<double>(v)));
}

// From here on, the two methods of a pair must name the same row, one through US and the other
// through SI; mixing rows would compile and quietly give wrong numbers.
float Conversions::CubicMetresToGallons(float v) const { return Apply(US(VolumeGallons), v); }
float Conversions::GallonsToCubicMetres(float v) const { return Apply(SI(VolumeGallons), v); }
float Conversions::CubicMetresToCubicFeet(float v) const { return Apply(US(VolumeCubicFeet), v); }
float Conversions::CubicFeetToCubicMetres(float v) const { return Apply(SI(VolumeCubicFeet), v); }
// 1000 m3/h becomes about 6.34 million gallons per day: divided by Gallon, times 24 hours, divided
// by 1000000.
float Conversions::CubicMetresPerHourToMillionGallonsPerDay(float v) const { return Apply(US(FlowMgd), v); }
float Conversions::MillionGallonsPerDayToCubicMetresPerHour(float v) const { return Apply(SI(FlowMgd), v); }
// The same quantity without the million: 1 m3/h is about 6340 gallons per day.
float Conversions::CubicMetresPerHourToGallonsPerDay(float v) const { return Apply(US(FlowGpd), v); }
float Conversions::GallonsPerDayToCubicMetresPerHour(float v) const { return Apply(SI(FlowGpd), v); }
float Conversions::CubicMetresPerHourToCubicFeetPerSecond(float v) const { return Apply(US(FlowCfs), v); }
float Conversions::CubicFeetPerSecondToCubicMetresPerHour(float v) const { return Apply(SI(FlowCfs), v); }
float Conversions::MetresToFeet(float v) const { return Apply(US(LengthFeet), v); }
float Conversions::FeetToMetres(float v) const { return Apply(SI(LengthFeet), v); }
// A reciprocal length turns the factor round: 1 per metre is 0.3048 per foot, so the US formula
// multiplies by Foot where MetresToFeet divides.
float Conversions::PerMetreToPerFoot(float v) const { return Apply(US(InverseLength), v); }
float Conversions::PerFootToPerMetre(float v) const { return Apply(SI(InverseLength), v); }
// The three inch pairs differ only in the metric unit they expect: 0.0254 m, 25.4 mm and 2.54 cm
// all give 1 inch. Taking the metre pair for millimetres makes the result 1000 times too large.
float Conversions::MetresToInches(float v) const { return Apply(US(LengthInchesFromMetres), v); }
float Conversions::InchesToMetres(float v) const { return Apply(SI(LengthInchesFromMetres), v); }
float Conversions::MillimetresToInches(float v) const { return Apply(US(LengthInchesFromMillimetres), v); }
float Conversions::InchesToMillimetres(float v) const { return Apply(SI(LengthInchesFromMillimetres), v); }
float Conversions::CentimetresToInches(float v) const { return Apply(US(LengthInchesFromCentimetres), v); }
float Conversions::InchesToCentimetres(float v) const { return Apply(SI(LengthInchesFromCentimetres), v); }
float Conversions::SqMetresToSqFeet(float v) const { return Apply(US(AreaSquareFeet), v); }
float Conversions::SqFeetToSqMetres(float v) const { return Apply(SI(AreaSquareFeet), v); }
float Conversions::HectaresToAcres(float v) const { return Apply(US(AreaAcres), v); }
float Conversions::AcresToHectares(float v) const { return Apply(SI(AreaAcres), v); }
float Conversions::KilogramsToPounds(float v) const { return Apply(US(MassPounds), v); }
float Conversions::PoundsToKilograms(float v) const { return Apply(SI(MassPounds), v); }
// 1 g/s gives 3600 / 453.5923, about 7.94 lb/h.
float Conversions::GramsPerSecondToPoundsPerHour(float v) const { return Apply(US(MassFlow), v); }
float Conversions::PoundsPerHourToGramsPerSecond(float v) const { return Apply(SI(MassFlow), v); }
// Both the mass and the reference mass change unit, so the factor is ShortTon / Pound: 1 kg/t
// gives about 2 lb per ton.
float Conversions::KgPerTonneToPoundsPerTon(float v) const { return Apply(US(MassRatio), v); }
float Conversions::PoundsPerTonToKgPerTonne(float v) const { return Apply(SI(MassRatio), v); }
float Conversions::KgPerCubicMetreToPoundsPerCubicFoot(float v) const { return Apply(US(Density), v); }
float Conversions::PoundsPerCubicFootToKgPerCubicMetre(float v) const { return Apply(SI(Density), v); }
// The two directions use different constants: this one divides by PoundPerAcre, its inverse
// multiplies by Pound * AcresPerHectare. Both come to about 1.12085, and must be kept equal for a
// value to survive the round trip.
float Conversions::KgPerHectareToPoundsPerAcre(float v) const { return Apply(US(ArealLoad), v); }
float Conversions::PoundsPerAcreToKgPerHectare(float v) const { return Apply(SI(ArealLoad), v); }
float Conversions::KilowattsToHorsepower(float v) const { return Apply(US(Power), v); }
float Conversions::HorsepowerToKilowatts(float v) const { return Apply(SI(Power), v); }
float Conversions::KgPerKilowattToPoundsPerHorsepower(float v) const { return Apply(US(MassPerPower), v); }
float Conversions::PoundsPerHorsepowerToKgPerKilowatt(float v) const { return Apply(SI(MassPerPower), v); }
float Conversions::BarToPsi(float v) const { return Apply(US(Pressure), v); }
float Conversions::PsiToBar(float v) const { return Apply(SI(Pressure), v); }
// For temperatures as read, with the offset of 32: 20 degC gives 68 and -10 degC gives 14. Zero
// does not map to zero here, unlike in the purely proportional pairs.
float Conversions::CelsiusToFahrenheit(float v) const { return Apply(US(Temperature), v); }
float Conversions::FahrenheitToCelsius(float v) const { return Apply(SI(Temperature), v); }
// For differences between temperatures, scaled without the offset: a rise of 10 degrees becomes
// 18, where CelsiusToFahrenheit would give 50.
float Conversions::TemperatureDifferenceToUS(float v) const { return Apply(US(TemperatureDifference), v); }
float Conversions::TemperatureDifferenceToSI(float v) const { return Apply(SI(TemperatureDifference), v); }
float Conversions::JoulesPerKgToBtuPerPound(float v) const { return Apply(US(SpecificEnergyJoules), v); }
float Conversions::BtuPerPoundToJoulesPerKg(float v) const { return Apply(SI(SpecificEnergyJoules), v); }
float Conversions::KilojoulesPerKgToBtuPerPound(float v) const { return Apply(US(SpecificEnergyKilojoules), v); }
float Conversions::BtuPerPoundToKilojoulesPerKg(float v) const { return Apply(SI(SpecificEnergyKilojoules), v); }
// The specific heat and heat transfer constants are US units per SI unit, so here the US formula
// multiplies and the SI one divides, the reverse of constants such as Pound.
float Conversions::SpecificHeatToUS(float v) const { return Apply(US(SpecificHeatKilojoules), v); }
float Conversions::SpecificHeatToSI(float v) const { return Apply(SI(SpecificHeatKilojoules), v); }
float Conversions::SpecificHeatJoulesToUS(float v) const { return Apply(US(SpecificHeatJoulesPair), v); }
float Conversions::SpecificHeatJoulesToSI(float v) const { return Apply(SI(SpecificHeatJoulesPair), v); }
float Conversions::HeatTransferCoefficientToUS(float v) const { return Apply(US(HeatTransferPair), v); }
float Conversions::HeatTransferCoefficientToSI(float v) const { return Apply(SI(HeatTransferPair), v); }

// Each code has one fixed target unit: Flow gives million gallons per day, while
// FlowCubicFeetPerSecond starts from the same m3/h and gives cubic feet per second.
float Units::ToUS(std::int16_t code, float value) const
{
    const Conversions& c = conversions_;
    // Tested before the switch although each conversion tests it too: without this, an unlisted
    // code such as 60 would give 0 even with US units off.
    if (!c.UsUnits())
        return value;
    switch (code) {
    case unit_code::None:
    case unit_code::NoConversion50:
    case unit_code::NoConversion80:
    case unit_code::NoConversion120: return value;
    case unit_code::Volume: return c.CubicMetresToGallons(value);
    case unit_code::Flow: return c.CubicMetresPerHourToMillionGallonsPerDay(value);
    case unit_code::Mass: return c.KilogramsToPounds(value);
    case unit_code::SmallLength: return c.MillimetresToInches(value);
    case unit_code::Temperature: return c.CelsiusToFahrenheit(value);
    case unit_code::FlowCubicFeetPerSecond: return c.CubicMetresPerHourToCubicFeetPerSecond(value);
    case unit_code::Pressure: return c.BarToPsi(value);
    case unit_code::Length: return c.MetresToFeet(value);
    // A caller cannot tell this 0 from a converted value that happens to be 0.
    default: return 0;
    }
}

// Mirrors ToUS case by case. A code added to one must be added to the other with the inverse
// conversion, so that an entered value returns to what was shown: with code 40, 25.4 mm is shown
// as 1 inch and 1 inch is stored as 25.4.
float Units::ToSI(std::int16_t code, float value) const
{
    const Conversions& c = conversions_;
    if (!c.UsUnits())
        return value;
    switch (code) {
    case unit_code::None:
    case unit_code::NoConversion50:
    case unit_code::NoConversion80:
    case unit_code::NoConversion120: return value;
    case unit_code::Volume: return c.GallonsToCubicMetres(value);
    case unit_code::Flow: return c.MillionGallonsPerDayToCubicMetresPerHour(value);
    case unit_code::Mass: return c.PoundsToKilograms(value);
    case unit_code::SmallLength: return c.InchesToMillimetres(value);
    case unit_code::Temperature: return c.FahrenheitToCelsius(value);
    case unit_code::FlowCubicFeetPerSecond: return c.CubicFeetPerSecondToCubicMetresPerHour(value);
    case unit_code::Pressure: return c.PsiToBar(value);
    case unit_code::Length: return c.FeetToMetres(value);
    default: return 0;
    }
}

// The key depends only on the arguments, and combinations not listed fall back to "default", so a
// caller gets a non-empty key for any numbers.
std::string ResultUnitKey(ResultOwnerKind kind, int column, int type)
{
    if (kind == ResultOwnerKind::Stream) {
        // For a stream the type matters in column 1 alone: type 0 gives "m3ph", type 1 gives
        // "mmph", and another type falls through to "default".
        if (column == 1 && type == 0)
            return "m3ph";
        if (column == 1 && type == 1)
            return "mmph";
        if (column >= 7 && column <= 9)
            return "kgph";
        return "default";
    }
    // Reached for any kind other than Stream. The type numbers are now process codes, so a 20 here
    // has nothing to do with unit_code::Flow.
    switch (type) {
    case 20:
    case 30:
    case 40:
    case 50:
    case 100:
    case 150:
    case 1100:
    case 1300: return column == 1 ? "m3" : "default";
    // The chained conditionals are read left to right: for type 900, column 1 gives "m3", column 6
    // "degc" and the others "default".
    case 900: return column == 1 ? "m3" : column == 6 ? "degc" : "default";
    case 1700:
    case 2000:
    case 2050: return column == 1 ? "m3" : column == 2 ? "degc" : "default";
    case 2100:
    // No column test here: these two types give "degc" for every column.
    case 2200: return "degc";
    case 2700: return column == 8 ? "kw" : "default";
    case 2800:
    case 2900: return column == 8 ? "m3phc" : "default";
    // Neighbouring columns differ in scale: column 8 is in "cm", column 9 in "m".
    case 3000: return column == 8 ? "cm" : column == 9 ? "m" : "default";
    case 3300:
    case 3400: return column == 1 ? "degc" : "default";
    default: return "default";
    }
}

}  // namespace velda::frontend
