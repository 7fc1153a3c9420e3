#pragma once
// Conversions between the SI units in which every value is stored and the US
// units in which a person may choose to see and enter them. Each conversion
// returns its argument unchanged while US units are off, so callers convert
// unconditionally: to SI on the way in, to US on the way out. The arithmetic is
// done in double precision and rounded to single precision once.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velda::frontend {

// The program's own factors (not the exact definitions).
namespace us_factor {
constexpr double Gallon = 0.003785411;                 // m3
constexpr double CubicFoot = 0.028316846592;           // m3
constexpr double CubicFootPerSecond = 101.9406477312;  // m3/h, 3600 x CubicFoot
constexpr double Foot = 0.3048;                        // m
constexpr double Inch = 0.0254;                        // m
constexpr double SquareFoot = 0.09290304;              // m2
constexpr double Acre = 4046.856;                      // m2
constexpr double Pound = 0.4535923;                    // kg
constexpr double ShortTon = 0.90718;                   // t
constexpr double Horsepower = 0.746;                   // kW
constexpr double Psi = 6894.8;                         // Pa
constexpr double BtuPerPound = 2326.000683874043;      // J/kg
constexpr double PoundPerAcre = 1.120851100212115;     // kg/ha
constexpr double AcresPerHectare = 2.471054072593638;
constexpr double SpecificHeat = 0.23884582640373803;         // BTU/(lb degF) per kJ/(kg K)
constexpr double SpecificHeatJoules = 0.000238845826403738;  // BTU/(lb degF) per J/(kg K)
constexpr double HeatTransfer = 0.17611015908160327;         // BTU/(h ft2 degF) per W/(m2 K)
}  // namespace us_factor

// One pair of conversions: the SI-to-US formula and its inverse.
struct ConversionFormula {
    std::string_view siToUs;  // the name of the SI-to-US function
    std::string_view usToSi;
    double (*toUs)(double);
    double (*toSi)(double);
};

// Every pair, in the order of the quantities; numbered copies are not listed.
std::span<const ConversionFormula> ConversionFormulas();

class Conversions {
public:
    // Reads the program's US-units flag at every call.
    explicit Conversions(const bool& usUnits) : usUnits_(usUnits) {}

    bool UsUnits() const noexcept { return usUnits_; }

    // Volume
    float CubicMetresToGallons(float v) const;
    float GallonsToCubicMetres(float v) const;
    float CubicMetresToCubicFeet(float v) const;
    float CubicFeetToCubicMetres(float v) const;
    // Flow
    float CubicMetresPerHourToMillionGallonsPerDay(float v) const;
    float MillionGallonsPerDayToCubicMetresPerHour(float v) const;
    float CubicMetresPerHourToGallonsPerDay(float v) const;
    float GallonsPerDayToCubicMetresPerHour(float v) const;
    float CubicMetresPerHourToCubicFeetPerSecond(float v) const;
    float CubicFeetPerSecondToCubicMetresPerHour(float v) const;
    // Length
    float MetresToFeet(float v) const;
    float MetresToFeet2(float v) const { return MetresToFeet(v); }
    float MetresToFeet3(float v) const { return MetresToFeet(v); }
    float FeetToMetres(float v) const;
    float FeetToMetres2(float v) const { return FeetToMetres(v); }
    float FeetToMetres3(float v) const { return FeetToMetres(v); }
    float PerMetreToPerFoot(float v) const;
    float PerFootToPerMetre(float v) const;
    float MetresToInches(float v) const;
    float InchesToMetres(float v) const;
    float MillimetresToInches(float v) const;
    float MillimetresToInches2(float v) const { return MillimetresToInches(v); }
    float InchesToMillimetres(float v) const;
    float InchesToMillimetres2(float v) const { return InchesToMillimetres(v); }
    float CentimetresToInches(float v) const;
    float InchesToCentimetres(float v) const;
    // Area
    float SqMetresToSqFeet(float v) const;
    float SqMetresToSqFeet2(float v) const { return SqMetresToSqFeet(v); }
    float SqFeetToSqMetres(float v) const;
    float SqFeetToSqMetres2(float v) const { return SqFeetToSqMetres(v); }
    float HectaresToAcres(float v) const;
    float AcresToHectares(float v) const;
    // Mass and mass ratios
    float KilogramsToPounds(float v) const;
    float KilogramsToPounds2(float v) const { return KilogramsToPounds(v); }
    float PoundsToKilograms(float v) const;
    float PoundsToKilograms2(float v) const { return PoundsToKilograms(v); }
    float GramsPerSecondToPoundsPerHour(float v) const;
    float PoundsPerHourToGramsPerSecond(float v) const;
    float KgPerTonneToPoundsPerTon(float v) const;
    float PoundsPerTonToKgPerTonne(float v) const;
    float KgPerCubicMetreToPoundsPerCubicFoot(float v) const;
    float PoundsPerCubicFootToKgPerCubicMetre(float v) const;
    float KgPerHectareToPoundsPerAcre(float v) const;
    float PoundsPerAcreToKgPerHectare(float v) const;
    // Power and pressure
    float KilowattsToHorsepower(float v) const;
    float HorsepowerToKilowatts(float v) const;
    float KgPerKilowattToPoundsPerHorsepower(float v) const;
    float PoundsPerHorsepowerToKgPerKilowatt(float v) const;
    float BarToPsi(float v) const;
    float PsiToBar(float v) const;
    // Temperature and heat
    float CelsiusToFahrenheit(float v) const;
    float FahrenheitToCelsius(float v) const;
    float TemperatureDifferenceToUS(float v) const;
    float TemperatureDifferenceToSI(float v) const;
    float JoulesPerKgToBtuPerPound(float v) const;
    float BtuPerPoundToJoulesPerKg(float v) const;
    float KilojoulesPerKgToBtuPerPound(float v) const;
    float BtuPerPoundToKilojoulesPerKg(float v) const;
    float SpecificHeatToUS(float v) const;
    float SpecificHeatToSI(float v) const;
    float SpecificHeatJoulesToUS(float v) const;
    float SpecificHeatJoulesToSI(float v) const;
    float HeatTransferCoefficientToUS(float v) const;
    float HeatTransferCoefficientToSI(float v) const;

private:
    float Apply(double (*formula)(double), float v) const;
    const bool& usUnits_;
};

// Conversion by a numeric unit code, as dialogs and the calibration code use it.
namespace unit_code {
constexpr std::int16_t None = 0;
constexpr std::int16_t Volume = 10;
constexpr std::int16_t Flow = 20;
constexpr std::int16_t Mass = 30;
constexpr std::int16_t SmallLength = 40;  // mm
constexpr std::int16_t NoConversion50 = 50;
constexpr std::int16_t Temperature = 70;
constexpr std::int16_t NoConversion80 = 80;
constexpr std::int16_t FlowCubicFeetPerSecond = 90;
constexpr std::int16_t Pressure = 100;
constexpr std::int16_t Length = 110;  // m
constexpr std::int16_t NoConversion120 = 120;
}  // namespace unit_code

class Units {
public:
    explicit Units(const bool& usUnits) : conversions_(usUnits) {}

    // While US units are off both give the value back whatever the code; while
    // they are on, a code outside the table gives 0.
    float ToUS(std::int16_t code, float value) const;
    float ToSI(std::int16_t code, float value) const;

    const Conversions& conversions() const noexcept { return conversions_; }

private:
    Conversions conversions_;
};

// What a results column holds, as a unit key ("m3ph", "mmph", "kgph", "m3",
// "degc", "kw", "m3phc", "cm", "m", or "default").
enum class ResultOwnerKind { Stream = 1, Process = 2 };
// streamTypeOrProcessType: the StreamType of the stream's link for a stream,
// the ProcessTypeCode for a process.
std::string ResultUnitKey(ResultOwnerKind kind, int column, int streamTypeOrProcessType);

}  // namespace velda::frontend
