// Unit conversions: every pair against a value worked from its definition,
// both ways, with US units on and off; the unit-code conversions.

#include "shell/unit_conversions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velda::frontend {
namespace {

using Fn = float (Conversions::*)(float) const;

// One row drives two tests below, so a new pair of functions needs just a new row in the table.
// The US figure is a double so that the worked value is not rounded to single precision before a
// result is compared with it.
struct Pair {
    const char* name;
    Fn toUs;
    Fn toSi;
    float si;   // a value in SI units
    double us;  // the same value in US units, worked by hand from the factors
};

// 1 m3 = 264.172 US gal; 1 MGD = 157.725 m3/h; 1 ft3/s = 101.941 m3/h; 1 ha = 2.47105 acre;
// 1 kg/t = 2 lb/short ton; 1 BTU/lb = 2326 J/kg; 1 BTU/(lb degF) = 4.1868 kJ/(kg K).
const Pair kPairs[] = {
    {"gallons", &Conversions::CubicMetresToGallons, &Conversions::GallonsToCubicMetres, 1.0f, 264.1721071},
    {"cubic feet", &Conversions::CubicMetresToCubicFeet, &Conversions::CubicFeetToCubicMetres, 1.0f, 35.31466672},
    {"MGD", &Conversions::CubicMetresPerHourToMillionGallonsPerDay,
     &Conversions::MillionGallonsPerDayToCubicMetresPerHour, 157.7254583f, 1.0},
    {"gal/d", &Conversions::CubicMetresPerHourToGallonsPerDay, &Conversions::GallonsPerDayToCubicMetresPerHour, 1.0f,
     6340.130570},
    {"ft3/s", &Conversions::CubicMetresPerHourToCubicFeetPerSecond,
     &Conversions::CubicFeetPerSecondToCubicMetresPerHour, 101.9406477f, 1.0},
    {"feet", &Conversions::MetresToFeet, &Conversions::FeetToMetres, 0.3048f, 1.0},
    {"feet 2", &Conversions::MetresToFeet2, &Conversions::FeetToMetres2, 3.048f, 10.0},
    {"feet 3", &Conversions::MetresToFeet3, &Conversions::FeetToMetres3, 1.0f, 3.280839895},
    {"per foot", &Conversions::PerMetreToPerFoot, &Conversions::PerFootToPerMetre, 100.0f, 30.48},
    {"m to inches", &Conversions::MetresToInches, &Conversions::InchesToMetres, 1.0f, 39.37007874},
    {"mm to inches", &Conversions::MillimetresToInches, &Conversions::InchesToMillimetres, 25.4f, 1.0},
    {"mm to inches 2", &Conversions::MillimetresToInches2, &Conversions::InchesToMillimetres2, 254.0f, 10.0},
    {"cm to inches", &Conversions::CentimetresToInches, &Conversions::InchesToCentimetres, 2.54f, 1.0},
    {"square feet", &Conversions::SqMetresToSqFeet, &Conversions::SqFeetToSqMetres, 1.0f, 10.76391042},
    {"square feet 2", &Conversions::SqMetresToSqFeet2, &Conversions::SqFeetToSqMetres2, 0.09290304f, 1.0},
    {"acres", &Conversions::HectaresToAcres, &Conversions::AcresToHectares, 1.0f, 2.471054073},
    {"pounds", &Conversions::KilogramsToPounds, &Conversions::PoundsToKilograms, 1.0f, 2.204622962},
    {"pounds 2", &Conversions::KilogramsToPounds2, &Conversions::PoundsToKilograms2, 0.4535923f, 1.0},
    {"lb/h", &Conversions::GramsPerSecondToPoundsPerHour, &Conversions::PoundsPerHourToGramsPerSecond, 1.0f,
     7.936642663},
    {"lb/ton", &Conversions::KgPerTonneToPoundsPerTon, &Conversions::PoundsPerTonToKgPerTonne, 1.0f, 1.999989859},
    {"lb/ft3", &Conversions::KgPerCubicMetreToPoundsPerCubicFoot, &Conversions::PoundsPerCubicFootToKgPerCubicMetre,
     1000.0f, 62.42797021},
    {"lb/acre", &Conversions::KgPerHectareToPoundsPerAcre, &Conversions::PoundsPerAcreToKgPerHectare, 1.0f,
     0.8921791662},
    {"horsepower", &Conversions::KilowattsToHorsepower, &Conversions::HorsepowerToKilowatts, 0.746f, 1.0},
    {"lb/hp", &Conversions::KgPerKilowattToPoundsPerHorsepower, &Conversions::PoundsPerHorsepowerToKgPerKilowatt, 1.0f,
     1.644648730},
    {"psi", &Conversions::BarToPsi, &Conversions::PsiToBar, 1.0f, 14.50368394},
    {"fahrenheit", &Conversions::CelsiusToFahrenheit, &Conversions::FahrenheitToCelsius, 100.0f, 212.0},
    {"fahrenheit below freezing", &Conversions::CelsiusToFahrenheit, &Conversions::FahrenheitToCelsius, -40.0f, -40.0},
    {"temperature difference", &Conversions::TemperatureDifferenceToUS, &Conversions::TemperatureDifferenceToSI, 10.0f,
     18.0},
    {"BTU/lb", &Conversions::JoulesPerKgToBtuPerPound, &Conversions::BtuPerPoundToJoulesPerKg, 2326.000684f, 1.0},
    {"BTU/lb from kJ", &Conversions::KilojoulesPerKgToBtuPerPound, &Conversions::BtuPerPoundToKilojoulesPerKg, 1.0f,
     0.4299224875},
    {"specific heat", &Conversions::SpecificHeatToUS, &Conversions::SpecificHeatToSI, 4.186801231f, 1.0},
    {"specific heat in J", &Conversions::SpecificHeatJoulesToUS, &Conversions::SpecificHeatJoulesToSI, 4186.801231f,
     1.0},
    {"heat transfer", &Conversions::HeatTransferCoefficientToUS, &Conversions::HeatTransferCoefficientToSI,
     5.678264134f, 1.0},
};

TEST(Conversions, EveryPairGivesTheWorkedValueAndBackToSinglePrecision)
{
    // The flag is a named variable because the object built from it keeps following it rather than
    // a copy of its value. It must therefore live at least as long as the object.
    bool us = true;
    Conversions c(us);
    for (const Pair& p : kPairs) {
        SCOPED_TRACE(p.name);
        // The brackets around c.*p.toUs are needed: a call binds more tightly than the member
        // pointer operator, so without them the line would not compile.
        const float inUs = (c.*p.toUs)(p.si);
        // The tolerance is relative, two parts in a million: about 0.0005 for 264.172 gallons. The
        // absolute value matters for the -40 degree row, where the product would otherwise be a
        // negative tolerance that nothing can meet.
        EXPECT_NEAR(inUs, p.us, 2e-6 * std::fabs(p.us));
        // The way back starts from the computed single, not from the worked figure, so this checks
        // that the two functions undo each other to within a few of the last binary places.
        EXPECT_FLOAT_EQ((c.*p.toSi)(inUs), p.si);
        // The other way round, from the US value.
        const float inSi = (c.*p.toSi)(static_cast<float>(p.us));
        // Starting from the worked figure catches a wrong factor shared by both functions, which a
        // round trip alone would not show.
        EXPECT_NEAR(inSi, p.si, 2e-6 * std::fabs(p.si));
        EXPECT_FLOAT_EQ((c.*p.toUs)(inSi), static_cast<float>(p.us));
    }
}

TEST(Conversions, WithUsUnitsOffEveryFunctionGivesTheValueBack)
{
    bool us = false;
    Conversions c(us);
    for (const Pair& p : kPairs) {
        SCOPED_TRACE(p.name);
        // Exact equality is meant here: with the flag off the number must come back untouched, and
        // even a multiplication by a rounded 1 would be noticed.
        EXPECT_EQ((c.*p.toUs)(p.si), p.si);
        // -123.25 has an exact binary form, and its sign shows that negative input is passed
        // through too.
        EXPECT_EQ((c.*p.toSi)(-123.25f), -123.25f);
    }
    // The flag is read at every call.
    us = true;
    // The object was built while the flag was off and is not built again, so 212 can come out only
    // if the call looks at the present value of the flag.
    EXPECT_FLOAT_EQ(c.CelsiusToFahrenheit(100), 212);
}

// Below 32 degF the difference from 32 turns negative and must keep its sign: 14 - 32 = -18, and
// -18 / 1.8 = -10.
TEST(Conversions, FahrenheitToCelsiusHoldsBelowFreezing)
{
    bool us = true;
    Conversions c(us);
    EXPECT_FLOAT_EQ(c.FahrenheitToCelsius(32), 0);
    EXPECT_FLOAT_EQ(c.FahrenheitToCelsius(50), 10);
    EXPECT_FLOAT_EQ(c.FahrenheitToCelsius(14), -10);
    // (10 - 32) / 1.8 has no finite decimal or binary form, so this value is compared within a
    // tolerance.
    EXPECT_NEAR(c.FahrenheitToCelsius(10), -12.2222222, 1e-5);
    EXPECT_FLOAT_EQ(c.FahrenheitToCelsius(-40), -40);
    // The tolerance is absolute because the loss comes from the added 32, not from the size of the
    // Celsius value. 0.5 degC becomes 32.9 degF, where neighbouring singles lie about 3.8e-6
    // apart, or some 2.1e-6 degC; a relative limit of 2e-6 would allow just 1e-6.
    for (float celsius : {0.5f, 3.0f, 20.0f, 37.5f})
        EXPECT_NEAR(c.FahrenheitToCelsius(c.CelsiusToFahrenheit(celsius)), celsius, 4e-6);
}

TEST(Conversions, EveryFormulaUndoesItsPartner)
{
    // The formulas come from the list itself, so one added there is checked without a change here.
    // A tolerance of 1e-12 is far finer than single precision can hold, so both directions have to
    // work in doubles.
    for (const ConversionFormula& f : ConversionFormulas()) {
        SCOPED_TRACE(std::string(f.siToUs));
        for (double v : {-7.5, 1.0, 1234.5})
            EXPECT_NEAR(f.toSi(f.toUs(v)), v, 1e-12 * std::fabs(v));
    }
}

TEST(Units, ConvertByCodeWhileUsUnitsAreOn)
{
    bool us = true;
    Units units(us);
    struct Case {
        std::int16_t code;
        float si;
        double us;
    };
    // Codes 0, 50, 80 and 120 leave the number as it is. Code 70 has two rows because a
    // temperature has a factor and an offset: 0 to 32 fixes the offset, and 100 to 212 then fixes
    // the factor at 1.8.
    const Case cases[] = {
        {0, 5, 5},
        {50, 5, 5},
        {80, 5, 5},
        {120, 5, 5},
        {10, 1, 264.1721071},
        {20, 157.7254583f, 1},
        {30, 1, 2.204622962},
        {40, 25.4f, 1},
        {70, 100, 212},
        {70, 0, 32},
        {90, 101.9406477f, 1},
        {100, 1, 14.50368394},
        {110, 0.3048f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_NEAR(units.ToUS(c.code, c.si), c.us, 2e-6 * std::fabs(c.us));
        // The added 1e-6 is for the row whose SI value is 0: a purely relative tolerance would be
        // zero there and demand an exact result.
        EXPECT_NEAR(units.ToSI(c.code, static_cast<float>(c.us)), c.si, 2e-6 * std::fabs(c.si) + 1e-6);
    }
    // A code outside the table gives 0 while US units are on, the value while they are off.
    EXPECT_EQ(units.ToUS(60, 7), 0);
    EXPECT_EQ(units.ToSI(60, 7), 0);
    // The object sees this change as well, so an unknown code such as 60 now returns its input
    // instead of 0.
    us = false;
    EXPECT_EQ(units.ToUS(60, 7), 7);
    EXPECT_EQ(units.ToSI(70, 50), 50);
}

TEST(Units, ResultUnitKeys)
{
    struct Case {
        ResultOwnerKind kind;
        int column;
        int type;
        const char* key;
    };
    // The column alone does not settle the key. Column 8 of a process gives "kw" for type 2700 but
    // "m3phc" for type 2900, and column 1 of a stream changes from "m3ph" to "mmph" with the type.
    // Combinations without a unit of their own, such as stream column 2, give "default".
    const Case cases[] = {
        {ResultOwnerKind::Stream, 1, 0, "m3ph"},        {ResultOwnerKind::Stream, 1, 1, "mmph"},
        {ResultOwnerKind::Stream, 8, 0, "kgph"},        {ResultOwnerKind::Stream, 2, 0, "default"},
        {ResultOwnerKind::Process, 1, 150, "m3"},       {ResultOwnerKind::Process, 6, 900, "degc"},
        {ResultOwnerKind::Process, 2, 2050, "degc"},    {ResultOwnerKind::Process, 4, 2100, "degc"},
        {ResultOwnerKind::Process, 8, 2700, "kw"},      {ResultOwnerKind::Process, 8, 2900, "m3phc"},
        {ResultOwnerKind::Process, 9, 3000, "m"},       {ResultOwnerKind::Process, 1, 3400, "degc"},
        {ResultOwnerKind::Process, 1, 5000, "default"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResultUnitKey(c.kind, c.column, c.type), c.key) << c.type << " column " << c.column;
}

}  // namespace
}  // namespace velda::frontend
