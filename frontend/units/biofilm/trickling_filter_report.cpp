// The trickling filter's part of the process report: its dimensions, sewage
// and process data, and the calibration values that differ from the model's
// defaults. Operation, staged data, tank contents and their progress print nothing.

#include "units/biofilm/trickling_filter.h"

#include "units/biofilm/biofilm_lifecycle.h"
#include "units/biofilm/biofilm_models.h"
#include "units/biofilm/biofilm_tables.h"

namespace velda::frontend {

namespace {

using R = TricklingFilterRecord;

std::int16_t SewageOwner(std::int16_t model)
{
    switch (model) {
    case 1: return 300;
    case 2:
    case 4: return 302;
    case 3:
    case 5: return 303;
    case 20: return 320;
    default: return 0;
    }
}

}  // namespace

DialogValues TricklingFilter::SewageValues(const TricklingFilterRecord& u)
{
    DialogValues values;
    if (u.Model == 1) {
        values.emplace_back(ToDisplay(UsUnit::Temperature, u.RefTemperature, UsUnits()));
        for (float v : {u.MaxSpHetGrowthRate, u.TempCoeffForHetGrowth, u.MaxSpAutoGrowthRate, u.TempCoeffForAutoGrowth,
                        u.DegradRateSolids, u.AdsorpCoeffK, u.AdsorpCoeffh, u.HalfRateHetBOD, u.HalfRateHetO2,
                        u.HalfRateAutoNH3, u.HalfRateAutoO2, u.ViabHets, u.ViabAuto, u.YieldHetsPerBOD,
                        u.YieldAutoPerNH3, u.O2PerBOD, u.O2PerNH3, u.NO3PerNH3})
            values.emplace_back(static_cast<double>(v));
        values.emplace_back(AllowableText(Items(300, 30), 20, u.CalculateEquilibriumDO != 0 ? 1 : 2));
        values.emplace_back(static_cast<double>(u.EquilibriumDO));
        return values;
    }
    const int count = CalibSwgParamsOfModel(BiofilmKind::TricklingFilter, u.Model);
    for (int n = 1; n <= count; ++n)
        values.emplace_back(static_cast<double>(u.Swg(n)));
    return values;
}

DialogValues TricklingFilter::ProcessValues(const TricklingFilterRecord& u)
{
    // In US units the medium in inches and per foot, depths in feet, diffusivities in square feet.
    const bool us = UsUnits();
    constexpr double Foot = 0.3048, Inch = 0.0254;
    DialogValues values = {
        DialogValue(us ? u.MediaDimension / Inch : static_cast<double>(u.MediaDimension)),
        DialogValue(us ? u.MediaSpecificSurfaceArea * Foot : static_cast<double>(u.MediaSpecificSurfaceArea)),
        DialogValue(us ? u.MediaEffectiveSurfaceArea * Foot : static_cast<double>(u.MediaEffectiveSurfaceArea)),
        DialogValue(us ? u.LiquidDepthInEachStage / Foot : static_cast<double>(u.LiquidDepthInEachStage)),
    };
    for (int n = 1; n <= 3; ++n)
        values.emplace_back(static_cast<double>(u.Unit(n)));
    if (u.Model == 1)
        return values;
    for (int n = 4; n <= 19; ++n) {
        double v = u.Unit(n);
        if (us && n <= 9)
            v /= Foot * Foot;
        else if (us && n == 19)
            v /= Foot;
        values.emplace_back(v);
    }
    return values;
}

std::vector<ReportSection> TricklingFilter::Report(TricklingFilterRecord& unit, std::int16_t code)
{
    const std::int16_t owner = SewageOwner(unit.Model);
    auto dimensions = [&] {
        ReportSection s;
        s.items = Items(300, 0);
        s.values = {DialogValue(unit.Name),
                    DialogValue(BiofilmModelName(BiofilmKind::TricklingFilter, unit.Model)),
                    DialogValue(unit.NumberOfStages),
                    DialogValue(unit.NumberOfLayers),
                    DialogValue(static_cast<double>(unit.Depth)),
                    DialogValue(static_cast<double>(unit.Area))};
        return s;
    };
    auto sewage = [&] {
        ReportSection s;
        s.items = Items(owner, 30);
        s.values = SewageValues(unit);
        return s;
    };
    auto process = [&] {
        ReportSection s;
        s.items = Items(300, 40);
        s.values = ProcessValues(unit);
        return s;
    };
    // The values used beside the defaults: sewage from a blank unit of the model,
    // process from a copy of the unit given its defaults.
    auto sewageCalibration = [&] {
        ReportSection s = sewage();
        s.kind = ReportSection::Kind::NonDefault;
        R blank;
        blank.Model = unit.Model;
        SetTricklingFilterDefaults(blank, ProcessResultsOption());
        s.defaults = SewageValues(blank);
        s.columnTitles = {"Value used", "Default"};
        return s;
    };
    auto processCalibration = [&] {
        ReportSection s = process();
        s.kind = ReportSection::Kind::NonDefault;
        R copy = unit;
        SetTricklingFilterDefaults(copy, ProcessResultsOption());
        s.defaults = ProcessValues(copy);
        s.columnTitles = {"Value used", "Default"};
        return s;
    };
    if (owner == 0)
        return code == 20 || code == 10 ? std::vector<ReportSection>{dimensions()} : std::vector<ReportSection>{};
    switch (code) {
    case 10: return {dimensions(), sewage(), process(), sewageCalibration(), processCalibration()};
    case 20: return {dimensions()};
    case 50: return {sewage()};
    case 60: return {process()};
    case 80: return {sewageCalibration(), processCalibration()};
    default: return {};  // operation, staged data, tank contents and their progress print nothing
    }
}

}  // namespace velda::frontend
