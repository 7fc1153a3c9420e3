#pragma once
// The engine passes, the pre-run check and the results lines that the three
// batch reactors share, written once over the slices each module builds. Every
// unit's state slice is its volume and temperature, then per layer or zone the
// model's components, what the model carries beside them (CarriedValues) and the
// values the module adds after them (the oxygen controller's integrals). Included
// at the end of batch.h.

#include "units/batch/batch.h"
#include "units/framework/results_lines.h"
#include "units/framework/schedule_in_force.h"

#include <cmath>
#include <limits>
#include <optional>

namespace velda::frontend {

// The components of a layer of a model (0 for an unknown model).
int BatchComponentCount(std::int16_t model);
// The number a module answers for a unit whose model is none of its list.
MessageNumber BatchUnknownModel(ProcessTypeCode type);
// The solids component (from 1) that locates the sludge blanket.
int BatchSolidsComponent(std::int16_t model);
// The components of a results line in their order: model 1 puts the BODs,
// ammonia, nitrate, phosphate, oxygen and MLSS before the biomass fractions.
std::vector<int> BatchResultsComponents(std::int16_t model);
// Headings of the own model's components in that order.
const std::vector<std::string>& BatchOwnModelHeadings();
// The initial-conditions dialog whose prompts head a model's components in
// the results window: its owner (type + 2, + 3 or + 20) and its number.
std::int16_t BatchComponentOwner(ProcessTypeCode type, std::int16_t model);
std::int16_t BatchComponentDialogNumber();
// The headings after temperature and volume that SBR and CASS share.
std::vector<std::string> BatchCommonHeadings(bool us);
// The name of a unit's results file, empty when a number does not fit it.
std::string BatchResultFileName(ProcessTypeCode type, WorksId works, RunId run, UnitId unit);

template <class Record>
MessageNumber BatchModule<Record>::RegisterProcesses(EnginePass& pass)
{
    for (Record& unit : this->Units()) {
        if (unit.IsDeleted())
            continue;
        if (BatchComponentCount(unit.Model) == 0)
            return BatchUnknownModel(this->TypeCode());
        const int components = BatchComponentCount(unit.Model) + CarriedValues(unit.Model);
        const int slot = pass.stateSet == EndSlot ? EndSlot : StartSlot;
        const bool rebuild = pass.stateSet == EndSlot;
        // A value the module does not write keeps what the engine left at its
        // place on a rebuild, and is 0 on a first build.
        auto existing = [](const EngineRealArray& array, std::size_t offset) {
            const std::size_t at = static_cast<std::size_t>(array.count) + offset;
            return at < array.values.size() ? array.values[at] : 0.0;
        };
        std::vector<double> states = {unit.volume[static_cast<std::size_t>(slot)].Volume,
                                      unit.volume[static_cast<std::size_t>(slot)].Temperature};
        for (int cell = 1; cell <= Cells(unit); ++cell) {
            const BatchLayer& layer = Cell(unit, cell, slot);
            for (int c = 0; c < components; ++c)
                states.push_back(layer.Comp[static_cast<std::size_t>(c)]);
            for (int k = 1; k <= CellExtras(); ++k) {
                const float* extra = CellExtra(unit, cell, slot, k);
                states.push_back(extra != nullptr ? static_cast<double>(*extra)
                                 : rebuild        ? existing(pass.arrays.states, states.size())
                                                  : 0.0);
            }
        }
        std::vector<double> outputs(static_cast<std::size_t>(OutputLength(unit)), 0.0);
        if (rebuild)
            for (std::size_t i = 0; i < outputs.size(); ++i)
                outputs[i] = existing(pass.arrays.outputs, i);
        // A follower runs on its master's settling and kinetic values.
        TakeMasterSewage(unit);
        const std::vector<double> parameters = Parameters(unit);
        const LinkId inlets[] = {unit.LinkIDs[batch_link::Inlet]};
        const LinkId outlets[] = {unit.LinkIDs[batch_link::Outlet], unit.LinkIDs[batch_link::Waste],
                                  unit.LinkIDs[batch_link::Fourth]};
        if (MessageNumber status = RegisterUnit(pass, unit.ID, this->TypeCode(), inlets, outlets,
                                                this->TypeCode() + unit.Model, parameters, states, outputs))
            return status;
    }
    return 0;
}

template <class Record>
MessageNumber BatchModule<Record>::PackOperation(EnginePass& pass)
{
    for (Record& unit : this->Units())
        if (!unit.IsDeleted())
            PackUnitOperation(pass, Operation(unit, pass));
    return 0;
}

template <class Record>
MessageNumber BatchModule<Record>::UnpackResults(EnginePass& pass)
{
    for (Record& unit : this->Units()) {
        if (unit.IsDeleted())
            continue;
        if (BatchComponentCount(unit.Model) == 0)
            return BatchUnknownModel(this->TypeCode());
        const int components = BatchComponentCount(unit.Model) + CarriedValues(unit.Model);
        const int cells = Cells(unit);
        const std::span<const double> states =
            pass.ResultsOf(unit.ID, this->TypeCode()).states.Take(2 + cells * (components + CellExtras()));
        const std::span<const double> outputs =
            pass.ResultsOf(unit.ID, this->TypeCode()).outputs.Take(OutputLength(unit));
        std::size_t next = 0;
        BatchVolume& volume = unit.volume[EndSlot];
        volume.Volume = static_cast<float>(states[next++]);
        volume.Temperature = static_cast<float>(states[next++]);
        for (int cell = 1; cell <= cells; ++cell) {
            BatchLayer& layer = Cell(unit, cell, EndSlot);
            for (int c = 0; c < components; ++c)
                layer.Comp[static_cast<std::size_t>(c)] = static_cast<float>(states[next++]);
            for (int k = 1; k <= CellExtras(); ++k) {
                float* extra = CellExtra(unit, cell, EndSlot, k);
                if (extra != nullptr)
                    *extra = static_cast<float>(states[next]);
                ++next;
            }
        }
        if (MessageNumber status = AfterUnpack(unit, outputs)) {
            this->ShowMessage(status);
            return status;
        }
    }
    return 0;
}

template <class Record>
MessageNumber BatchModule<Record>::CheckConnections()
{
    // Every live unit is checked; the number answered is the last failing unit's.
    MessageNumber result = 0;
    for (const Record& unit : this->Units())
        if (!unit.IsDeleted())
            if (MessageNumber problem = UnitProblem(unit))
                result = problem;
    return result;
}

template <class Record>
std::string BatchModule<Record>::BatchResultsLine(const Record& unit, int cell, int slot, double hours) const
{
    const bool us = this->UsUnits();
    ResultsLine line;
    line.Double(hours).Integer(cell);
    const BatchLayer& layer = Cell(const_cast<Record&>(unit), cell, slot);
    for (int c : BatchResultsComponents(unit.Model))
        line.Single(layer.Comp[static_cast<std::size_t>(c - 1)]);
    if (ModelTwoMlss() && unit.Model == 2) {
        const auto [bodVs, bodBiomass] = this->Services().solidsRatios();
        auto comp = [&layer](int n) { return layer.Comp[static_cast<std::size_t>(n - 1)]; };
        const float mlss = (bodVs != 0 ? (comp(3) + comp(4)) / bodVs : 0.0f) +
                           (bodBiomass != 0 ? (comp(5) + comp(6)) / bodBiomass : 0.0f) + comp(13);
        line.Single(mlss);
    }
    const BatchVolume& volume = unit.volume[static_cast<std::size_t>(slot)];
    line.Single(static_cast<float>(ToDisplayUnits(UsUnit::Temperature, volume.Temperature, us)));
    line.Single(static_cast<float>(ToDisplayUnits(UsUnit::Volume, volume.Volume, us)));
    for (const auto& [value, quantity] : CellResults(unit, cell))
        line.Single(static_cast<float>(ToDisplayUnits(quantity, value, us)));
    return line.Text();
}

template <class Record>
MessageNumber BatchModule<Record>::WriteResultsLine(int slot)
{
    const int set = slot == StartSlot ? StartSlot : EndSlot;
    std::optional<double> hours;
    for (Record& unit : this->Units()) {
        if (unit.ResultsFileNumber <= 0)
            continue;
        if (!hours)
            hours = this->Services().elapsedHours();
        std::ostream* out = this->Services().resultsFile(unit.ResultsFileNumber);
        if (out == nullptr) {
            this->ShowMessage(error_numbers::BadFileNameOrNumber);
            return error_numbers::BadFileNameOrNumber;
        }
        if (BatchComponentCount(unit.Model) == 0)
            continue;
        for (int cell = 1; cell <= Cells(unit); ++cell)
            *out << BatchResultsLine(unit, cell, set, *hours);
        out->flush();
        if (!*out)
            return error_numbers::DiskFull;  // the run names the file and why
    }
    return 0;
}

template <class Record>
std::vector<std::string> BatchModule<Record>::ResultsHeadings(const Record& unit) const
{
    const bool us = this->UsUnits();
    std::vector<std::string> headings;
    const int components = BatchComponentCount(unit.Model);
    if (unit.Model == 1) {
        headings = BatchOwnModelHeadings();
    } else if (components > 0) {
        const DialogItems items = const_cast<BatchModule&>(*this).Items(
            BatchComponentOwner(this->TypeCode(), unit.Model), BatchComponentDialogNumber());
        for (int c = 0; c < components; ++c)
            headings.push_back(static_cast<std::size_t>(c) < items.size() ? items[static_cast<std::size_t>(c)].Prompt
                                                                          : std::string());
        if (ModelTwoMlss() && unit.Model == 2)
            headings.emplace_back("MLSS (mg/l)");
    }
    headings.emplace_back(us ? "Temperature (°F)" : "Temperature (°C)");
    headings.emplace_back(us ? "Volume (gal)" : "Volume (m³)");
    for (std::string& heading : ExtraHeadings(us))
        headings.push_back(std::move(heading));
    return headings;
}

template <class Record>
MessageNumber BatchModule<Record>::ShowResults(UnitId id)
{
    Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return 0;
    const ProgramState* state = this->Services().state;
    UnitResultsView view;
    view.typeCode = this->TypeCode();
    view.unitName = unit->Name;
    const std::string name =
        BatchResultFileName(this->TypeCode(), state != nullptr ? state->currentWorksId : WorksId{0},
                            state != nullptr ? state->currentRunId : RunId{0}, unit->ID);
    view.file = this->Services().resultsFilePath(name);
    view.stages = Cells(*unit);
    view.columnNames = ResultsHeadings(*unit);
    view.formats.assign(view.columnNames.size(), "0.0");
    if (this->TypeCode() == IdeaType && view.formats.size() >= 2) {
        view.formats[view.formats.size() - 1] = "0.000";
        view.formats[view.formats.size() - 2] = "0.000";
    }
    return this->Services().showResults(view);
}

}  // namespace velda::frontend
