// The FST tank's initial-state grid and its settling calibration, whose
// settling curves are the final settling tank's: the velocities and exponents
// are taken as entered or derived from the SSVI by the chosen curve.

#include "units/plate_settlers/fst.h"

#include "units/secondary/settling_curves.h"

namespace velda::frontend {

namespace {
constexpr MessageNumber SolidsBelowBiomass = 32624;
// Grid columns (from 1): the volatile solids and the biomass and inert particulates that are part of them.
constexpr std::size_t VolatileSolidsColumn = 7;
constexpr std::size_t FirstBiomassColumn = 19;
constexpr std::size_t LastBiomassColumn = 24;
// The item of the first compound whose prompt is the works' name of an industrial compound.
constexpr std::size_t FirstIndustrialItem = 46;
constexpr int IndustrialCompounds = 20;
}  // namespace

void FST::CompoundPrompts(DialogItems& items) const
{
    if (!Services().componentName.Wired())
        return;
    for (int n = 1; n <= IndustrialCompounds; ++n) {
        const std::size_t item = FirstIndustrialItem + static_cast<std::size_t>(n - 1);
        if (item <= items.size())
            items[item - 1].Prompt = Services().componentName(n);
    }
}

int FST::EditInitialState(FSTRecord& unit)
{
    const auto check = [](const DialogValues& row) {
        double biomass = 0;
        for (std::size_t c = FirstBiomassColumn; c <= LastBiomassColumn; ++c)
            biomass += row[c - 1].number();
        return biomass <= row[VolatileSolidsColumn - 1].number();
    };
    return EditInitialGrid(unit, "Initial data", 720, check, SolidsBelowBiomass);
}

// The calibration of the master when the unit is linked; the unit takes the
// master's set afterwards, stored or not.
int FST::EditSettling(FSTRecord& unit)
{
    DialogItems items = Items(FSTTankType, 30);
    if (items.size() < 11)
        return 0;
    FSTRecord* master = MasterOf(unit);
    FSTRecord& edited = master != nullptr ? *master : unit;
    FSTCalibration& c = edited.calibration;
    const bool us = UsUnits();
    DialogValues values = {DialogValue(AllowableText(items, 1, SettlingCurvePosition(c.SSVIChoice, us))),
                           DialogValue(c.SSVI),
                           DialogValue(ToDisplay(UsUnit::Velocity, c.VesilindVelocity, us)),
                           DialogValue(ToDisplay(UsUnit::Velocity, c.MaximumVelocity, us)),
                           DialogValue(c.HinderedParam),
                           DialogValue(c.DiscreteParam),
                           DialogValue(c.FlocOnset),
                           DialogValue(c.NSettlFraction),
                           DialogValue(c.Coag1),
                           DialogValue(c.Coag2),
                           DialogValue(c.Coag3)};
    items.resize(values.size());

    bool stored = false;
    if (Services().showDialog("Sewage calibration data", items, values, 10, 1, 730, ReadOnlyRun()) == 1) {
        if (const int curve = PositionAmong(items, 1, values[0].text(), SettlingCurveCount(us)); curve >= 0)
            c.SSVIChoice = SettlingCurveAt(curve + 1, us);
        c.SSVI = static_cast<float>(values[1].number());
        const SettlingParameters entered{static_cast<float>(values[2].number()), static_cast<float>(values[3].number()),
                                         static_cast<float>(values[4].number()),
                                         static_cast<float>(values[5].number())};
        SettlingParameters settling{c.VesilindVelocity, c.MaximumVelocity, c.HinderedParam, c.DiscreteParam};
        SettlingFromSVI(c.SSVIChoice, c.SSVI, settling, entered, us);
        c.VesilindVelocity = settling.velocity;
        c.MaximumVelocity = settling.maximumVelocity;
        c.HinderedParam = settling.hindered;
        c.DiscreteParam = settling.discrete;
        c.FlocOnset = static_cast<float>(values[6].number());
        c.NSettlFraction = static_cast<float>(values[7].number());
        c.Coag1 = static_cast<float>(values[8].number());
        c.Coag2 = static_cast<float>(values[9].number());
        c.Coag3 = static_cast<float>(values[10].number());
        edited.CalibSwgDefault = FlagFalse;
        stored = true;
    }
    if (master != nullptr) {
        unit.calibration = master->calibration;
        if (stored)
            unit.CalibSwgDefault = FlagFalse;
    }
    return stored ? FlagTrue : 0;
}

}  // namespace velda::frontend
