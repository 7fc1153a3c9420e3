#pragma once
// The "Initial data" grid of the batch reactors: a column per layer (SBR) or
// per mixed stage and per layer of a layered stage (CASS, IDEA), rows the
// model's components, then the start temperature and volume of the tank.
// On the own model a column whose solids fractions exceed its MLSS shows the
// module's message and the grid again. Included at the end of batch.h.

#include "units/batch/batch.h"

#include <algorithm>
#include <string>
#include <vector>

namespace velda::frontend {

// The components the grid shows of a model, in grid order, each its stored
// component (from 1): the own model's in the order of its results, the IWA
// models' in stored order; empty for a model without a grid.
std::vector<int> BatchInitialComponents(std::int16_t model);
// The description (owner, dialog 20) and help topic of a module's grid on a model.
std::int16_t BatchInitialOwner(ProcessTypeCode type, std::int16_t model);
std::int16_t BatchInitialHelp(ProcessTypeCode type, std::int16_t model);
MessageNumber BatchInitialSolidsMessage(ProcessTypeCode type);

template <class Record>
int BatchModule<Record>::EditInitialState(Record& unit)
{
    const std::vector<int> components = BatchInitialComponents(unit.Model);
    if (components.empty())
        return 0;
    const std::size_t k = components.size();
    DialogItems items = this->Items(BatchInitialOwner(this->TypeCode(), unit.Model), 20);
    // Models 6 and 7 show the first 17 items of the ASM2 list, then its
    // temperature and volume (items 23 and 24).
    if (unit.Model == 6 || unit.Model == 7) {
        if (items.size() < 24)
            return 0;
        items[17] = items[22];
        items[18] = items[23];
    }
    if (items.size() < k + 2)
        return 0;
    items.resize(k + 2);

    // The cells in column order with their titles.
    std::vector<int> cells;
    std::vector<std::string> titles;
    if constexpr (requires { unit.NumberOfMStages; }) {
        for (int stage = 1; stage <= unit.NumberOfStages; ++stage) {
            const bool mixed = stage <= unit.NumberOfMStages;
            for (int layer = 1; layer <= (mixed ? 1 : unit.NumberOfVStages); ++layer) {
                cells.push_back(BatchZoneOf(stage, layer, unit.NumberOfMStages, unit.NumberOfVStages));
                titles.push_back("Stage " + std::to_string(stage) +
                                 (mixed ? std::string() : " Layer " + std::to_string(layer)));
            }
        }
    } else {
        for (int layer = 1; layer <= Cells(unit); ++layer) {
            cells.push_back(layer);
            titles.push_back("Stage" + std::to_string(layer));
        }
    }
    const bool us = this->UsUnits();
    const BatchVolume& start = unit.volume[StartSlot];
    DialogTable table;
    for (const int cell : cells) {
        const BatchLayer& layer = Cell(unit, cell, StartSlot);
        DialogValues column;
        for (const int c : components)
            column.emplace_back(static_cast<double>(layer.Comp[static_cast<std::size_t>(c - 1)]));
        column.emplace_back(ToDisplay(UsUnit::Temperature, start.Temperature, us));
        column.emplace_back(ToDisplay(UsUnit::Volume, start.Volume, us));
        table.push_back(std::move(column));
    }
    // Own model: the four biomass fractions (items 8 to 11) may not exceed the MLSS (item 7).
    auto solidsFit = [&](const DialogValues& column) {
        if (unit.Model != 1 || column.size() < 11)
            return true;
        float biomass = 0;
        for (std::size_t i = 7; i <= 10; ++i)
            biomass += static_cast<float>(column[i].number());
        return biomass <= static_cast<float>(column[6].number());
    };
    const std::int16_t help = BatchInitialHelp(this->TypeCode(), unit.Model);
    for (;;) {
        if (this->Services().showGrid("Initial data", items, titles, table, help, this->ReadOnlyRun()) != 1)
            return 0;
        if (std::all_of(table.begin(), table.end(), solidsFit))
            break;
        this->ShowMessage(BatchInitialSolidsMessage(this->TypeCode()));
    }
    for (std::size_t r = 0; r < cells.size() && r < table.size(); ++r) {
        BatchLayer& layer = Cell(unit, cells[r], StartSlot);
        for (std::size_t i = 0; i < k && i < table[r].size(); ++i)
            layer.Comp[static_cast<std::size_t>(components[i] - 1)] = static_cast<float>(table[r][i].number());
    }
    // The tank's temperature and volume are taken from the first column only.
    if (!table.empty() && table[0].size() >= k + 2) {
        const double temperature = table[0][k].number();
        BatchVolume& volume = unit.volume[StartSlot];
        volume.Temperature =
            us && temperature <= 32 ? 0.0f : static_cast<float>(FromDisplay(UsUnit::Temperature, temperature, us));
        volume.Volume = static_cast<float>(FromDisplay(UsUnit::Volume, table[0][k + 1].number(), us));
    }
    return FlagTrue;
}

}  // namespace velda::frontend
