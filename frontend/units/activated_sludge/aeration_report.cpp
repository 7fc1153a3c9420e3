// AerationModule's process report.

#include "units/activated_sludge/aeration_detail.h"
#include "units/activated_sludge/aeration_report.h"

namespace velda::frontend {

// Turns one unit record into the printable sections that a menu code asks for, and hands them to
// the print service unit by unit. A lambda per section pairs the items of a dialog description
// with the record's values by position, so the order of values in each lambda must follow the
// order of the items. The lambdas share the model number, the ditch flag and the unit conversion
// set up at the top, and the switch at the end picks which of them run. A model without a given
// section yields an empty vector, which adds nothing to the report.
template <class Record>
std::vector<ReportSection> AerationModule<Record>::ReportSections(Record& unit, std::int16_t code)
{
    using namespace aeration_report;
    std::vector<ReportSection> sections;
    if (kind_.twoFeed || kind_.pureOxygen)
        return sections;
    const bool ditch = kind_.ditch;
    // Owner number of the dialog descriptions: 500 for the tank, 600 for the ditch. Model families
    // add an offset to it, so 520 and 620 hold the same family for the two units.
    const std::int16_t base = ditch ? 600 : 500;
    const std::int16_t m = unit.Model;
    const bool us = this->UsUnits();
    const Conversions convert(us);
    const int stages = aeration_detail::StagesOf(unit);
    // Models whose sewage and stage data have their own short descriptions instead of numbered
    // kinetic parameters. ContentsRowsOf repeats this test, so a model added here must be added
    // there too.
    const bool own = ditch ? (m == 1 || m == 2 || m == 5) : ((m >= 1 && m <= 2) || (m >= 5 && m <= 8));
    // The reference temperature of the third generation's kinetic sets.
    const bool asal3 = ditch ? m == 3 : (m == 3 || m == 9 || m == 60 || m == 61);
    auto add = [&sections](std::vector<ReportSection> more) {
        for (ReportSection& s : more)
            sections.push_back(std::move(s));
    };
    auto items = [this](std::int16_t owner, std::int16_t number) { return this->Items(owner, number); };

    auto dimensions = [&](const std::string& title) {
        DialogItems list = items(base, 0);
        DialogValues v = {DialogValue(unit.Name), DialogValue(this->ModelName(m)),
                          Single(convert.CubicMetresToGallons(unit.Volume)), DialogValue(unit.NumberOfStages)};
        // The tank has one item more before the wastage method, the number of recycles, so that
        // method is item 5 for the ditch and item 6 for the tank. The choice passed to
        // AllowableText counts from 1 while WastageMethod is stored from 0, hence the + 1.
        if (ditch) {
            v.emplace_back(AllowableText(list, 5, unit.WastageMethod + 1));
            v.emplace_back(unit.WastageTank);
            v.emplace_back(unit.MLSSControlTank);
            v.push_back(Single(convert.CubicMetresPerHourToMillionGallonsPerDay(unit.RecirculationFlow)));
        } else {
            v.emplace_back(unit.NumberOfMLSSRecycles);
            v.emplace_back(AllowableText(list, 6, unit.WastageMethod + 1));
            v.emplace_back(unit.WastageTank);
            v.emplace_back(unit.MLSSControlTank);
        }
        return std::vector<ReportSection>{ValuesSection(std::move(list), std::move(v), title)};
    };

    auto operation = [&](const std::string& title) -> std::vector<ReportSection> {
        // Three layouts by model: five rows, eight with metal dosing, ten with typed doses. A
        // model in none of them has no operation section.
        const bool fiveOnly = ditch ? (m == 1 || m == 2 || m == 3 || m == 5 || m == 10 || m == 30)
                                    : ((m >= 1 && m <= 3) || (m >= 5 && m <= 13) || m == 30 || m == 40 || m == 60);
        const bool metal = ditch ? (m >= 20 && m <= 24) : ((m >= 20 && m <= 28) || m == 61);
        const bool doses = !ditch && m == 41;
        if (!fiveOnly && !metal && !doses)
            return {};
        DialogItems list = items(doses ? std::int16_t{541} : static_cast<std::int16_t>(base + (metal ? 20 : 0)), 10);
        // These counts must equal the number of values pushed into column below: 5 common ones,
        // plus stage, CMetal and QMetal makes 8, plus dose type and dose makes 10. The copy into
        // the table indexes column up to count without a check.
        const std::size_t count = doses ? 10 : metal ? 8 : 5;
        list.resize(std::min(list.size(), count));
        const std::int16_t w = unit.WastageMethod;
        if (fiveOnly) {
            if (list.size() >= 2)
                list[1].ItemEnabled = w != 1;
        } else {
            // Wastage method 0 disables items 2 to 5, method 1 disables just item 2, the MLSS set
            // point, and other values leave all four enabled.
            for (std::size_t c = 1; c <= 4 && c < list.size(); ++c)
                list[c].ItemEnabled = w != 0 && !(c == 1 && w == 1);
        }
        const std::size_t columns = std::min(unit.Operation.rows.size(), ditch ? std::size_t{11} : kind_.operationRows);
        DialogTable table(count);
        for (std::size_t k = 0; k < columns; ++k) {
            const AerationOperationRow& r = unit.Operation.rows[k];
            DialogValues column = {Single(r.Hours), Single(r.MLSSSetPoint),
                                   Single(convert.CubicMetresPerHourToMillionGallonsPerDay(r.WastageFlow)),
                                   Single(r.WastagePumpsRunTime), Single(r.WastageInterval)};
            if (doses) {
                column.emplace_back(AllowableText(list, 6, r.DoseType));
                column.emplace_back(r.Stage);
                column.push_back(Single(r.Dose));
            } else if (metal) {
                column.emplace_back(r.Stage);
            }
            if (metal || doses) {
                column.push_back(Single(r.CMetal));
                column.push_back(Single(convert.CubicMetresPerHourToGallonsPerDay(r.QMetal)));
            }
            // The schedule is stored row by row but printed with one column per schedule row, so
            // each value goes to the end of its item's table row.
            for (std::size_t c = 0; c < count; ++c)
                table[c].push_back(column[c]);
        }
        std::vector<std::string> titles = ScheduleRowTitles(std::max<std::size_t>(columns, 1));
        return {TableSection(std::move(list), std::move(titles), std::move(table), title)};
    };

    auto stagedData = [&](const std::string& title) {
        using S = StageData;
        std::vector<ReportSection> out;
        DialogItems list = items(static_cast<std::int16_t>(base + (own ? 0 : 3)), 60);
        // One member pointer per printed row, in item order. The control stage and the controller
        // are not read through it: their rows are caught by index in the loop, so controlRow and
        // lawRow must move with any change to this list.
        const std::vector<float S::*> reals = aeration_detail::StageGridReals(own);
        const std::size_t controlRow = own ? 6 : 18, lawRow = 3;
        DialogTable table(reals.size());
        for (int i = 0; i < stages; ++i) {
            const S& s = unit.Stages[static_cast<std::size_t>(i)];
            for (std::size_t r = 0; r < reals.size(); ++r) {
                if (r == controlRow)
                    table[r].emplace_back(s.DOControlStage);
                else if (!own && r == lawRow)
                    table[r].emplace_back(AllowableText(list, lawRow + 1, s.Controller));
                else
                    table[r].push_back(Single(s.*reals[r]));
            }
        }
        // The list is moved away here, so all AllowableText lookups on it have to come before this
        // call.
        out.push_back(TableSection(std::move(list), NumberedTitles("Stage ", stages), std::move(table), title));
        const int recycles = aeration_detail::RecyclesOf(kind_, unit);
        // The recycle table belongs to the tank alone and takes its items from owner 500 whatever
        // the model. Its empty title leaves the heading to the stage table before it.
        if (!ditch && recycles > 0) {
            DialogTable flows(3);
            for (int k = 0; k < recycles; ++k) {
                const MLSSRecycleData& r = unit.MLSSRecycles[static_cast<std::size_t>(k)];
                flows[0].emplace_back(r.FromStage);
                flows[1].emplace_back(r.ToStage);
                flows[2].push_back(Single(convert.CubicMetresPerHourToMillionGallonsPerDay(r.StageFlow)));
            }
            out.push_back(TableSection(items(500, 70), NumberedTitles("Recycle ", recycles), std::move(flows), {}));
        }
        return out;
    };

    // The sewage calibration of a record in its parts, each its items with one value per item.
    using Part = std::pair<DialogItems, DialogValues>;
    // The record is a parameter so that calibration can run this on the unit and on a default
    // record. The layout depends on the captured model, not on the record, so both runs give lists
    // of equal length and order.
    auto sewageList = [&](const Record& r, bool calibrationList) {
        std::vector<Part> parts;
        if (own) {
            DialogItems list = items(base, 30);
            list.resize(std::min<std::size_t>(list.size(), 4));
            const bool solids = ditch ? m == 2 : (m == 2 || m == 7);
            const bool phosphorus = ditch ? m == 5 : (m == 5 || m == 8);
            if (list.size() == 4) {
                list[1].ItemEnabled = list[2].ItemEnabled = solids;
                list[3].ItemEnabled = phosphorus;
            }
            DialogValues values = {DialogValue(AllowableText(list, 1, r.NitrificationRate)),
                                   Single(r.SolidsDegradationRate), Single(r.SolidsHalfRateConstant),
                                   Single(r.PercPInBiomass)};
            // Calibration joins the parts end to end, so a part must hold exactly one value per
            // item or all later values would slip against their prompts.
            values.resize(list.size());
            parts.emplace_back(std::move(list), std::move(values));
            return parts;
        }
        for (const KineticRun& run : SewageRuns(ditch, m, calibrationList)) {
            DialogItems part = items(run.owner, run.number);
            // A run includes both ends: 31 to 51 needs 51 - 31 + 1 = 21 items. If the description
            // is shorter, the loop below stops with it and the counts still agree.
            part.resize(std::min(part.size(), static_cast<std::size_t>(run.last - run.first + 1)));
            DialogValues v;
            for (int k = run.first; k < run.first + static_cast<int>(part.size()); ++k) {
                // Parameters are numbered from 1, so number k sits at index k - 1. An index past
                // the end throws instead of reading stray memory.
                const float p = r.KineticParameters.at(static_cast<std::size_t>(k - 1));
                // Parameter 5 is the reference temperature in these sets and the one value of a
                // run that needs a unit conversion.
                v.push_back(Single(asal3 && k == 5 ? convert.CelsiusToFahrenheit(p) : p));
            }
            parts.emplace_back(std::move(part), std::move(v));
        }
        return parts;
    };

    auto sewageData = [&](const std::string& title) {
        std::vector<ReportSection> out;
        for (Part& part : sewageList(unit, false))
            out.push_back(ValuesSection(std::move(part.first), std::move(part.second), title));
        return out;
    };

    // Fills the caller's list and returns the matching values, so the same code serves the process
    // data section and both sides of the calibration comparison.
    auto processList = [&](const Record& r, DialogItems& list) {
        list = items(base, 40);
        return DialogValues{DialogValue(AllowableText(list, 1, r.CalculateSaturationDO != FlagFalse ? 1 : 2)),
                            Single(r.SaturationDO), Single(r.Gain), Single(r.IntegralTime)};
    };

    auto processData = [&](const std::string& title) {
        DialogItems list;
        DialogValues v = processList(unit, list);
        return std::vector<ReportSection>{ValuesSection(std::move(list), std::move(v), title)};
    };

    auto tankContents = [&](const std::string& title) -> std::vector<ReportSection> {
        const std::optional<ContentsRows> rows = ContentsRowsOf(ditch, m);
        if (!rows)
            return {};
        DialogItems list = items(rows->owner, 20);
        // With 17 components the temperature is row 18, but its prompt is item 23 of the
        // description, where the 22-component layout has it (22 + 1). The copy must precede the
        // resize, which cuts item 23 off.
        if (rows->replaceItem18 && list.size() >= 23)
            list[17] = list[22];
        // Zero components means the twelve named values. Otherwise one row is added for the
        // temperature, so 13 components give 14 rows.
        const std::size_t count = rows->components == 0 ? 12 : static_cast<std::size_t>(rows->components) + 1;
        list.resize(std::min(list.size(), count));
        if (rows->components == 0 && list.size() == 12) {
            list[10].ItemEnabled = ditch ? m == 2 : (m == 2 || m == 7);
            list[11].ItemEnabled = ditch ? m == 5 : (m == 5 || m == 8);
        }
        DialogTable table(count);
        // The record holds one start temperature for the whole tank, so the same value is repeated
        // under each stage.
        const DialogValue temperature = Single(convert.CelsiusToFahrenheit(unit.Temperature[StartSlot]));
        for (int s = 1; s <= stages; ++s) {
            const State& b = unit.StageState.At(s, StartSlot);
            if (rows->components == 0) {
                const float named[12] = {b.BOD,  b.NH3,  b.NO3,  b.PO4,  b.O2,   b.MLSS,
                                         b.XVIA, b.XNVA, b.XVIH, b.XNVH, b.XBOD, b.XPO4};
                for (std::size_t r = 0; r < 12; ++r)
                    table[r].push_back(Single(named[r]));
            } else {
                // A component the state does not hold prints as an empty value, which keeps the
                // columns equally long and the temperature in the last row.
                for (std::size_t c = 0; c + 1 < count; ++c)
                    table[c].push_back(c < b.Comp.size() ? Single(b.Comp[c]) : DialogValue());
                table[count - 1].push_back(temperature);
            }
        }
        return {TableSection(std::move(list), NumberedTitles("Stage", stages), std::move(table), title)};
    };

    // A record of the unit's model (a ditch's with its stages too) after its defaults.
    auto defaultsRecord = [&] {
        Record standard;
        standard.Model = m;
        // The model and the ditch's stage count go in before Defaults runs, so that it can take
        // them into account.
        if (ditch)
            standard.NumberOfStages = unit.NumberOfStages;
        Defaults(standard, false);
        return standard;
    };

    auto calibration = [&](const std::string& title) {
        std::vector<ReportSection> out;
        const Record standard = defaultsRecord();
        DialogItems list, unused;
        DialogValues used, defaults;
        // The parts are flattened into one list so that the comparison prints as a single section.
        for (const Part& part : sewageList(unit, true)) {
            list.insert(list.end(), part.first.begin(), part.first.end());
            used.insert(used.end(), part.second.begin(), part.second.end());
        }
        for (const Part& part : sewageList(standard, true))
            defaults.insert(defaults.end(), part.second.begin(), part.second.end());
        // A disabled item is not part of the model's set.
        DialogItems shown;
        DialogValues shownUsed, shownDefaults;
        // The defaults need no bound of their own, because both sides come from sewageList with
        // the same model and the same flag. The enabled flags are taken from the unit's list.
        for (std::size_t i = 0; i < list.size() && i < used.size(); ++i)
            if (list[i].ItemEnabled) {
                shown.push_back(list[i]);
                shownUsed.push_back(used[i]);
                shownDefaults.push_back(defaults[i]);
            }
        // With no items left NonDefaultSection returns no section, so a model without sewage
        // calibration goes straight on to the process values.
        for (ReportSection& s : NonDefaultSection(shown, shownUsed, shownDefaults, title))
            out.push_back(std::move(s));
        DialogItems processItems;
        const DialogValues processUsed = processList(unit, processItems);
        const DialogValues processDefaults = processList(standard, unused);
        for (ReportSection& s : NonDefaultSection(processItems, processUsed, processDefaults, {}))
            out.push_back(std::move(s));
        return out;
    };

    // The unit's results file as a time series under the results window's columns.
    auto contentsProgress = [&](const std::string& title) -> std::vector<ReportSection> {
        ReportSection s;
        s.kind = ReportSection::Kind::TimeSeries;
        s.title = title;
        ResultsColumnsOf(m, s.columnTitles, s.formats);
        // A model without results columns has no time series to print.
        if (s.columnTitles.empty())
            return {};
        // Without a program state the file name is built from works 0 and run 0. The section
        // carries just the path and the column formats; the file is not read here.
        const ProgramState* state = this->Services().state;
        s.file = this->Services().resultsFilePath(ResultFileName(state != nullptr ? state->currentWorksId : WorksId{0},
                                                                 state != nullptr ? state->currentRunId : RunId{0},
                                                                 unit.ID));
        s.stages = unit.NumberOfStages;
        return {std::move(s)};
    };

    const std::string& name = unit.Name;
    switch (code) {
    case section::All:
        // The unit's name heads just the first section, as the others follow under it without a
        // title. Tank contents and contents progress are not part of the full report and print by
        // their own codes.
        add(dimensions(name));
        add(stagedData({}));
        add(operation({}));
        add(sewageData({}));
        add(processData({}));
        add(calibration({}));
        break;
    case section::Dimensions: add(dimensions(name)); break;
    case section::Operation: add(operation(name)); break;
    case section::StagedData: add(stagedData(name)); break;
    case section::SewageData: add(sewageData(name)); break;
    case section::ProcessData: add(processData(name)); break;
    case section::TankContents: add(tankContents(name)); break;
    case section::Calibration: add(calibration(name)); break;
    case section::ContentsProgress: add(contentsProgress(name)); break;
    default: break;
    }
    return sections;
}

template <class Record>
void AerationModule<Record>::PrintReport(std::int16_t sectionCode)
{
    // ReportSections returns nothing for these kinds, so no section is printed for them even if
    // this call returns.
    if (kind_.twoFeed || kind_.pureOxygen)
        this->NotOffered(UnitRole::PrintReport);
    for (Record& unit : this->Units()) {
        // Deleted records still stand in the unit list and have to be skipped here.
        if (unit.IsDeleted())
            continue;
        for (const ReportSection& s : ReportSections(unit, sectionCode))
            this->Services().printSection(s);
    }
}

// Each role file instantiates the members it defines for the four records.
template class AerationModule<ACTSLDGERecord>;
template class AerationModule<ACTSLDGE2Record>;
template class AerationModule<OXIDITCHRecord>;
template class AerationModule<VITOXRecord>;

}  // namespace velda::frontend
