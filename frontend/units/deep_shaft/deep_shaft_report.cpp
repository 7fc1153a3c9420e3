// The deep shaft's results window and its process-report sections: the static
// data, the operation grid, the kinetic blocks of its model, the process
// calibration, the initial data, what differs from the model's defaults and
// the results file as a time series.

#include "units/deep_shaft/deep_shaft.h"

#include "units/deep_shaft/held_schedules.h"

namespace velda::frontend {

// Turns a deep shaft's results and inputs into what the results window and the process report
// show. ResultsView joins the view's file and stages to the captions and formats built here; the
// window and the time series section both go through it, so they label the columns alike. Report
// maps a section code to the sections to build, each read from the unit at that moment. Items,
// values and defaults are matched by position, so whatever adds to one list must add to the others
// in the same order.
void DeepShaftResultsColumns(std::int16_t model, const DialogItems& initialItems, bool usUnits,
                             std::vector<std::string>& captions, std::vector<std::string>& formats)
{
    captions.clear();
    // Model 3 has its captions written out, twelve with KLa last. The other models take theirs
    // from the prompts of the initial data dialog, so caption i belongs to component i.
    if (model == 3) {
        captions = {"BOD (mg/l)",
                    "Particulate BOD (mg/l)",
                    "NH3 (mg/l)",
                    "NO3 (mg/l)",
                    "DO (mg/l)",
                    "PO4 (mg/l)",
                    "MLSS (mg/l)",
                    "Viable autotrophs (mg/l)",
                    "Non-viable autotrophs (mg/l)",
                    "Viable heterotrophs (mg/l)",
                    "Non-viable heterotrophs (mg/l)",
                    "KLa (/h)"};
    } else {
        const DeepShaftModel* m = FindDeepShaftModel(model);
        // An unknown model reports no components and keeps only KLa and the five common columns.
        const std::size_t reported = m != nullptr ? static_cast<std::size_t>(m->reported) : 0;
        // A missing prompt still gets an empty caption, because a skipped one would move every
        // later caption onto the wrong column.
        for (std::size_t i = 0; i < reported; ++i)
            captions.push_back(i < initialItems.size() ? initialItems[i].Prompt : std::string());
        captions.emplace_back("KLa (1/h)");
    }
    captions.emplace_back(usUnits ? "Oxygen dissolved (lb/h)" : "Oxygen dissolved (kg/h)");
    captions.emplace_back("Respiration rate (mg/l.h)");
    captions.emplace_back("F/M ratio");
    captions.emplace_back(usUnits ? "Temperature (°F)" : "Temperature (°C)");
    captions.emplace_back(usUnits ? "Gassed power (hp)" : "Gassed power (kW)");
    formats.assign(captions.size(), "0.0");
    // F/M is the third column from the end for every model: with model 3 there are 12 + 5 = 17
    // captions, so index 14 gets the extra decimals.
    formats[captions.size() - 3] = "0.000";
}

bool DEEPSHAFT::ResultsView(const DEEPSHAFTRecord& unit, UnitResultsView& view)
{
    if (!ResultsViewOf(unit, view))
        return false;
    // The same choice of item list as in EditInitialState, so the captions match the prompts of
    // the initial data.
    const std::int16_t owner = unit.Model == 3 ? 2703 : unit.Model == 10 ? 2710 : unit.Model == 30 ? 2730 : 2720;
    DeepShaftResultsColumns(unit.Model, Items(owner, 20), UsUnits(), view.columnNames, view.formats);
    return true;
}

MessageNumber DEEPSHAFT::ShowResults(UnitId id)
{
    const DEEPSHAFTRecord* unit = Units().Find(id);
    UnitResultsView view;
    // A unit that is not found, or one without a results view, gives 0 and opens no window.
    if (unit == nullptr || !ResultsView(*unit, view))
        return 0;
    return Services().showResults(view);
}

void DEEPSHAFT::KineticValues(const DEEPSHAFTRecord& unit, DialogItems& items, DialogValues& values)
{
    const bool us = UsUnits();
    // Models 3, 10 and 30 have everything in block 0. Models 20 to 23 add up to 30 + 21 + 27 = 78
    // values, model 24 to 30 + 22 + 28 = 80.
    for (int block = 0; block < 3; ++block) {
        const DeepShaftKineticPlace place = DeepShaftKinetics(unit.Model, block);
        DialogItems blockItems = Items(place.owner, place.number);
        // A block with too few items is left out whole, so that items and values keep the same
        // length.
        if (place.count == 0 || static_cast<int>(blockItems.size()) < place.count)
            continue;
        blockItems.resize(static_cast<std::size_t>(place.count));
        items.insert(items.end(), blockItems.begin(), blockItems.end());
        // Parameters are numbered from 1: the second block of model 24 starts at 31 and reads the
        // array places 30 to 51.
        for (int k = place.first; k < place.first + place.count; ++k) {
            // The own model's fifth parameter is a temperature.
            const UsUnit shown = unit.Model == 3 && k == 5 ? UsUnit::Temperature : UsUnit::None;
            values.emplace_back(ToDisplay(shown, unit.KineticParameters.at(static_cast<std::size_t>(k - 1)), us));
        }
    }
}

std::vector<ReportSection> DEEPSHAFT::Report(DEEPSHAFTRecord& unit, std::int16_t code)
{
    auto staticData = [&] { return DeclaredSection(UnitRole::EditStaticData, unit); };
    auto operation = [&] {
        DialogItems items = Items(2700, 10);
        // Eight items are the row's time and the seven values listed below, in the same order.
        if (items.size() > 8)
            items.resize(8);
        using Op = DeepShaftOperationRow;
        return ScheduleReportSection(items, unit.operation,
                                     {{&Op::WastageFlow, UsUnit::Flow},
                                      {&Op::WastagePumpsRunTime, UsUnit::None},
                                      {&Op::WastageInterval, UsUnit::None},
                                      {&Op::DowncomerAir, UsUnit::GasFlow},
                                      {&Op::RiserAir, UsUnit::GasFlow},
                                      {&Op::MetalDose, UsUnit::None},
                                      {&Op::MetalFlow, UsUnit::SmallFlow}},
                                     UsUnits());
    };
    auto kinetics = [&] {
        ReportSection s;
        KineticValues(unit, s.items, s.values);
        return s;
    };
    auto process = [&] { return DeclaredSection(UnitRole::EditCalibUnit, unit); };
    // The kinetic and process values against those of a new unit of the same model.
    auto nonDefault = [&] {
        DEEPSHAFTRecord defaults;
        // The model must be set before Defaults runs, as it selects the kinetic set and the stage
        // values.
        defaults.Model = unit.Model;
        Defaults(defaults);
        ReportSection s = kinetics();
        ReportSection standard;
        // Only the values of the standard section are used. The same model gives the same blocks,
        // so they line up with the items of the unit itself.
        KineticValues(defaults, standard.items, standard.values);
        s.defaults = standard.values;
        const ReportSection used = process();
        const ReportSection standardProcess = DeclaredSection(UnitRole::EditCalibUnit, defaults);
        // Process data follow the kinetics in all three lists.
        s.items.insert(s.items.end(), used.items.begin(), used.items.end());
        s.values.insert(s.values.end(), used.values.begin(), used.values.end());
        s.defaults.insert(s.defaults.end(), standardProcess.values.begin(), standardProcess.values.end());
        s.kind = ReportSection::Kind::NonDefault;
        s.columnTitles = {"Value used", "Default"};
        return s;
    };
    auto results = [&] {
        ReportSection s;
        s.kind = ReportSection::Kind::TimeSeries;
        UnitResultsView view;
        // Without results the section goes out as a time series with no file and no columns.
        if (!ResultsView(unit, view))
            return s;
        s.file = view.file;
        s.stages = view.stages;
        s.columnTitles = std::move(view.columnNames);
        s.formats = std::move(view.formats);
        return s;
    };
    switch (code) {
    // The full report leaves out the initial state and the time series, which come only under 70
    // and 90.
    case 10: return {staticData(), operation(), kinetics(), process(), nonDefault()};
    case 20: return {staticData()};
    case 30: return {operation()};
    case 50: return {kinetics()};
    case 60: return {process()};
    case 70: return {InitialStateSection(unit)};
    case 80: return {nonDefault()};
    case 90: return {results()};
    default: return {};  // 40 and any other code print nothing
    }
}

}  // namespace velda::frontend
