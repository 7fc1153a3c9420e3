// AerationModule's results window and start-state grid.

#include "units/activated_sludge/aeration_detail.h"
#include "units/activated_sludge/aeration_views.h"

namespace velda::frontend {

// Builds the results view of an activated-sludge unit and runs the editor for its start state.
// Both paths look the unit up by id, let its model number and the module's kind choose the
// columns, and return 0 when the unit or a layout for its model is absent. ShowResults only reads
// the unit and hands the finished view to a service. EditInitial copies the StartSlot values into
// a table, loops over the grid until the entries pass its checks, and only then writes them back,
// so every early return leaves the unit as it was.
template <class Record>
void AerationModule<Record>::ResultsColumnsOf(std::int16_t model, std::vector<std::string>& titles,
                                              std::vector<std::string>& formats)
{
    aeration_views::ResultsColumns columns = aeration_views::ColumnsOf(
        kind_, model, this->UsUnits(), [this](std::int16_t owner, std::int16_t number, int count) {
            std::vector<std::string> prompts;
            const DialogItems& items = this->Items(owner, number);
            // A component without a description is headed as its state column is named.
            for (int k = 0; k < count; ++k)
                prompts.push_back(static_cast<std::size_t>(k) < items.size() &&
                                          !items[static_cast<std::size_t>(k)].Prompt.empty()
                                      ? items[static_cast<std::size_t>(k)].Prompt
                                      : "Comp" + std::to_string(k + 1));
            return prompts;
        });
    titles = std::move(columns.titles);
    formats = std::move(columns.formats);
}

template <class Record>
MessageNumber AerationModule<Record>::ShowResults(UnitId id)
{
    const Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return 0;
    aeration_views::ResultsColumns columns;
    ResultsColumnsOf(unit->Model, columns.titles, columns.formats);
    // No titles means that ColumnsOf knows no results layout for this model.
    if (columns.titles.empty())
        return 0;
    const ProgramState* state = this->Services().state;
    UnitResultsView view;
    // The two-feed and pure-oxygen tanks are shown as tanks; their files carry their own codes.
    view.typeCode = kind_.twoFeed || kind_.pureOxygen ? 500 : kind_.typeCode;
    view.unitName = unit->Name;
    view.file =
        this->Services().resultsFilePath(ResultFileName(state != nullptr ? state->currentWorksId : WorksId{0},
                                                        state != nullptr ? state->currentRunId : RunId{0}, unit->ID));
    view.stages = unit->NumberOfStages;
    view.columnNames = columns.titles;
    view.formats = columns.formats;
    return this->Services().showResults(view);
}

template <class Record>
int AerationModule<Record>::EditInitial(UnitId id)
{
    using namespace aeration_views;
    Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return 0;
    const std::optional<InitialGrid> grid = InitialGridOf(kind_, unit->Model);
    if (!grid)
        return 0;
    const std::int16_t m = unit->Model;
    DialogItems items = this->Items(grid->owner, 20);
    // The temperature takes one column after the components: model 3 has 11 + 1 = 12, model 23 has
    // 17 + 1 = 18.
    const std::size_t columns =
        grid->own ? 12 : static_cast<std::size_t>(grid->components) + (grid->temperature ? 1 : 0);
    // Must come before the resize, which cuts item 23 off. Models 23 and 24 borrow a longer
    // description, so their 18th column, the temperature, would otherwise carry the heading of a
    // component.
    if (grid->replaceItem18 && items.size() >= 23)
        items[17] = items[22];
    if (items.size() < columns)
        return 0;
    items.resize(columns);
    if (grid->own) {
        // Items 10 and 11 head XBOD and XPO4, the last two of the own values. Disabled columns are
        // still read below and stored with the rest.
        items[10].ItemEnabled = kind_.ditch ? m == 2 : (m == 2 || m == 7);
        items[11].ItemEnabled = kind_.ditch ? m == 5 : (m == 5 || m == 8);
    }
    const bool us = this->UsUnits();
    const Conversions convert(us);
    // A stored count of 0 still gives one row; the upper bound limits the stages asked of
    // StageState.
    const int stages = std::clamp<int>(unit->NumberOfStages, 1, MaxAerationStages);
    // The order here is the column order of the grid, for filling and storing alike. The solids
    // check relies on it too: MLSS is column 6 and the four biomass values are columns 7 to 10.
    auto ownValues = [](auto& b) {
        return std::array<float*, 12>{&b.BOD,  &b.NH3,  &b.NO3,  &b.PO4,  &b.O2,   &b.MLSS,
                                      &b.XVIA, &b.XNVA, &b.XVIH, &b.XNVH, &b.XBOD, &b.XPO4};
    };
    std::vector<std::string> titles;
    DialogTable table;
    for (int s = 1; s <= stages; ++s) {
        titles.push_back("Stage" + std::to_string(s));
        auto& b = unit->StageState.At(s, StartSlot);
        DialogValues row;
        if (grid->own)
            for (float* v : ownValues(b))
                row.emplace_back(static_cast<double>(*v));
        else
            for (int c = 0; c < grid->components && static_cast<std::size_t>(c) < b.Comp.size(); ++c)
                row.emplace_back(static_cast<double>(b.Comp[static_cast<std::size_t>(c)]));
        // The unit has one start temperature, so each stage's row repeats it.
        if (grid->temperature)
            row.emplace_back(static_cast<double>(convert.CelsiusToFahrenheit(unit->Temperature[StartSlot])));
        table.push_back(std::move(row));
    }
    const MessageNumber checkMessage = kind_.solidsAboveMLSS;
    std::vector<std::vector<float>> numbers;
    // The table lives outside the loop, so a grid reopened after the solids message still holds
    // what was entered.
    for (;;) {
        if (this->Services().showGrid("Initial data", items, titles, table, grid->help, this->ReadOnlyRun()) != 1)
            return 0;
        // A cell that is empty or not a number is refused as a whole: nothing changes.
        numbers.clear();
        for (const DialogValues& row : table) {
            std::vector<float> values;
            for (std::size_t c = 0; c < columns; ++c) {
                const std::optional<float> v = c < row.size() ? CellNumber(row[c]) : std::nullopt;
                // Only row 1 of the temperature column is read.
                if (!v && !(grid->temperature && c + 1 == columns && !numbers.empty()))
                    return 0;
                // The 0 put in for an unreadable temperature in a later row is never stored, as
                // only the first row's is used.
                values.push_back(v.value_or(0.0f));
            }
            numbers.push_back(std::move(values));
        }
        // The store loop indexes one row per stage, so the count must match exactly.
        if (numbers.size() != static_cast<std::size_t>(stages))
            return 0;
        bool covered = true;
        if (grid->solidsColumn > 0)
            for (const std::vector<float>& row : numbers) {
                // Column numbers count from 1, hence the - 1. With MLSS 3000 and biomass 1200 +
                // 300 + 1400 + 200 = 3100 the row fails; a sum equal to the solids passes.
                const std::size_t b = static_cast<std::size_t>(grid->firstBiomass - 1);
                const double biomass = static_cast<double>(row[b]) + row[b + 1] + row[b + 2] + row[b + 3];
                if (biomass > row[static_cast<std::size_t>(grid->solidsColumn - 1)]) {
                    covered = false;
                    break;
                }
            }
        if (covered)
            break;
        // Ok goes back to the grid; any other answer drops the edit.
        if (this->ShowMessage(checkMessage) != answer::Ok)
            return 0;
    }
    // All rows have passed by now, so the stages are never left partly updated by a refused entry.
    for (int s = 1; s <= stages; ++s) {
        auto& b = unit->StageState.At(s, StartSlot);
        const std::vector<float>& row = numbers[static_cast<std::size_t>(s - 1)];
        if (grid->own) {
            const auto fields = ownValues(b);
            for (std::size_t c = 0; c < fields.size(); ++c)
                *fields[c] = row[c];
        } else {
            for (int c = 0; c < grid->components && static_cast<std::size_t>(c) < b.Comp.size(); ++c)
                b.Comp[static_cast<std::size_t>(c)] = row[static_cast<std::size_t>(c)];
        }
    }
    if (grid->temperature)
        unit->Temperature[StartSlot] = convert.FahrenheitToCelsius(numbers.front()[columns - 1]);
    return FlagTrue;
}

// Each role file instantiates the members it defines for the four records.
template class AerationModule<ACTSLDGERecord>;
// The member definitions are in this source file, so a further record type needs its own line here
// to link.
template class AerationModule<ACTSLDGE2Record>;
template class AerationModule<OXIDITCHRecord>;
template class AerationModule<VITOXRecord>;

}  // namespace velda::frontend
