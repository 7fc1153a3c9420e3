/*
 * Carries declared units through a simulation run: packs their parameters, states and operating
 * values into an EnginePass, reads the solved outputs and states back into the records, then
 * writes, lists and shows the results. What differs between unit kinds comes from declaration_ and
 * from the ModelDeclaration that ModelOf finds for unit.Model; the loops here are common to them
 * all. The three pass methods walk Units() in the same order and skip deleted units, so their data
 * lines up. OpenResultsFiles has to run before WriteResultsLine, since the two share
 * unit.ResultsFileNumber.
 */
#pragma once
// The run and results roles of DeclaredUnitModule: the three engine passes,
// the process report, the results files and lines, the results window and the
// initial-state grid. Included at the end of declared_unit_module.h.

#include "units/framework/declared_unit_module.h"

namespace velda::frontend {

// Builds one unit's arrays at a time and hands them to RegisterUnit. An unknown model, a
// PackingFailure or a nonzero status ends the walk at once, and units registered before that point
// stay in the pass.
template <class Record, class Layer>
MessageNumber DeclaredUnitModule<Record, Layer>::RegisterProcesses(EnginePass& pass)
{
    for (Record& unit : this->Units()) {
        if (unit.IsDeleted())
            continue;
        // Runs ahead of the model lookup and the packing, so both see whatever this hook changes
        // in the record.
        if (declaration_.beforeRegister)
            declaration_.beforeRegister(unit);
        const ModelDeclaration<Record, Layer>* model = ModelOf(unit.Model);
        if (model == nullptr)
            return declaration_.unknownModel;
        // The packing callbacks receive the pass, so it has to name the current unit; clearing the
        // link keeps the previous unit's link from carrying over.
        pass.unitInHand = unit.ID;
        pass.linkInHand = {};
        // Any state set other than EndSlot starts the pass from the initial states.
        const int slot = pass.stateSet == EndSlot ? EndSlot : StartSlot;
        std::vector<double> states;
        ForEachState(unit, *model, slot, [&states](float& value) { states.push_back(value); });
        std::vector<double> parameters(static_cast<std::size_t>(model->parameterSlots), 0.0);
        std::vector<double> outputs;
        try {
            // Parameter slots count from 1, so engineSlot 3 fills parameters[2]. A slot of 0 or
            // one past parameterSlots is skipped, and slots nobody fills stay 0.0.
            for (const Field<Record>& field : declaration_.fields)
                if (field.engineSlot >= 1 && field.engineSlot <= model->parameterSlots)
                    parameters[static_cast<std::size_t>(field.engineSlot - 1)] = field.get(unit);
            // Later sources win. If a field puts 2.5 in slot 3 and a computed slot gives 4.0 for
            // it, parameters[2] ends as 4.0, unless the model's slotOverrides replace it again.
            // Inside these loops, slot is the parameter slot and hides the state slot above.
            for (const auto& [slot, value] : declaration_.computedSlots)
                if (slot >= 1 && slot <= model->parameterSlots)
                    parameters[static_cast<std::size_t>(slot - 1)] = value(unit, pass);
            for (const auto& [slot, value] : model->slotOverrides)
                if (slot >= 1 && slot <= model->parameterSlots)
                    parameters[static_cast<std::size_t>(slot - 1)] = value(unit, pass);
            // Replaces the whole vector, including its length, so nothing packed by the three
            // loops above survives for such a model.
            if (model->parameterSlice)
                parameters = model->parameterSlice(unit, pass);
            // The third argument is the output's position in the pass-wide array: with 40 outputs
            // already there, a model with three gets 40, 41 and 42.
            for (std::size_t i = 0; i < model->outputs.size(); ++i)
                outputs.push_back(
                    model->outputs[i](unit, pass, static_cast<std::size_t>(pass.arrays.outputs.count) + i));
            // Discards the model's own starting outputs, although their callbacks have already run
            // by then.
            if (declaration_.outputStart)
                outputs = declaration_.outputStart(unit, pass, static_cast<std::size_t>(pass.arrays.outputs.count));
        } catch (const PackingFailure& failure) {
            return failure.number;
        }
        std::vector<LinkId> inlets;
        std::vector<LinkId> outlets;
        for (std::size_t point : declaration_.inlets)
            inlets.push_back(unit.LinkIDs[point]);
        for (std::size_t point : declaration_.outlets)
            outlets.push_back(unit.LinkIDs[point]);
        if (MessageNumber status = RegisterUnit(pass, unit.ID, this->TypeCode(), inlets, outlets, model->modelCode,
                                                parameters, states, outputs))
            return status;
    }
    return 0;
}

template <class Record, class Layer>
MessageNumber DeclaredUnitModule<Record, Layer>::PackOperation(EnginePass& pass)
{
    // PackUnitOperation is given no unit ID, so this walk must keep the order and the deleted-unit
    // test of RegisterProcesses.
    for (Record& unit : this->Units()) {
        if (unit.IsDeleted())
            continue;
        const ModelDeclaration<Record, Layer>* model = ModelOf(unit.Model);
        // The model's own list replaces the shared one, never adds to it. An unknown model falls
        // back to the shared list here instead of returning an error.
        const auto& slice = model != nullptr && !model->operation.empty() ? model->operation : declaration_.operation;
        std::vector<double> values;
        for (const auto& value : slice)
            values.push_back(value(unit, pass));
        PackUnitOperation(pass, values);
    }
    return 0;
}

// Copies solved values into the EndSlot states whichever slot the pass started from, leaving the
// initial states as they were.
template <class Record, class Layer>
MessageNumber DeclaredUnitModule<Record, Layer>::UnpackResults(EnginePass& pass)
{
    for (Record& unit : this->Units()) {
        if (unit.IsDeleted())
            continue;
        const ModelDeclaration<Record, Layer>* model = ModelOf(unit.Model);
        if (model == nullptr)
            return declaration_.unknownModel;
        // Without outputCount, the count is the model's outputs.size(), the same number
        // RegisterProcesses packs by default, and the values are not stored.
        if (declaration_.outputCount) {
            const std::span<const double> outputs =
                pass.ResultsOf(unit.ID, this->TypeCode()).outputs.Take(declaration_.outputCount(unit));
            if (declaration_.readOutputs)
                declaration_.readOutputs(unit, outputs);
        } else {
            pass.ResultsOf(unit.ID, this->TypeCode()).outputs.Take(static_cast<std::int32_t>(model->outputs.size()));
        }
        std::int32_t length = 0;
        // A first walk only counts the states, so that exactly that many are taken. The second
        // walk visits them in the same order, which ties states[next] to its field; registration
        // relies on that order too.
        ForEachState(unit, *model, EndSlot, [&length](float&) { ++length; });
        const std::span<const double> states = pass.ResultsOf(unit.ID, this->TypeCode()).states.Take(length);
        std::size_t next = 0;
        ForEachState(unit, *model, EndSlot,
                     [&states, &next](float& value) { value = static_cast<float>(states[next++]); });
        // Comes after the record's states are set and gets the engine's doubles, before their
        // narrowing to float.
        if (declaration_.readStates)
            declaration_.readStates(unit, states);
        if (declaration_.afterUnpack)
            declaration_.afterUnpack(unit);
    }
    return 0;
}

template <class Record, class Layer>
MessageNumber DeclaredUnitModule<Record, Layer>::CheckConnections()
{
    if (!declaration_.checkConnections)
        this->NotOffered(UnitRole::CheckConnections);
    return declaration_.checkConnections();
}

template <class Record, class Layer>
void DeclaredUnitModule<Record, Layer>::PrintReport(std::int16_t sectionCode)
{
    if (!declaration_.reportSections)
        this->NotOffered(UnitRole::PrintReport);
    for (Record& unit : this->Units()) {
        if (unit.IsDeleted())
            continue;
        // Only a unit's first section carries its name, and any title set by reportSections is
        // overwritten: three sections print with the name, blank and blank. A unit with no
        // sections prints nothing.
        bool titled = false;
        for (ReportSection& section : declaration_.reportSections(unit, sectionCode)) {
            section.title = titled ? std::string() : unit.Name;
            titled = true;
            this->Services().printSection(section);
        }
    }
}

template <class Record, class Layer>
ReportSection DeclaredUnitModule<Record, Layer>::DeclaredSection(UnitRole role, Record& unit)
{
    const DialogDeclaration<Record>* dialog = DialogFor(role);
    // The code below dereferences dialog, so it relies on NotOffered not returning.
    if (dialog == nullptr)
        this->NotOffered(role);
    ReportSection section;
    section.items = Items(dialog->owner, dialog->number);
    for (const DialogEntry<Record>& entry : dialog->entries)
        section.values.push_back(entry.show(unit, section.items));
    return section;
}

// Fills the table by column, table[c][layer - 1], whereas EditInitialGrid holds one row per layer.
// An unknown model gives an empty table section.
template <class Record, class Layer>
ReportSection DeclaredUnitModule<Record, Layer>::InitialStateSection(Record& unit)
{
    ReportSection section;
    section.kind = ReportSection::Kind::Table;
    const ModelDeclaration<Record, Layer>* model = ModelOf(unit.Model);
    if (model == nullptr)
        return section;
    section.items = Items(model->initialGrid.owner, model->initialGrid.number);
    section.table.assign(model->initialColumns.size(), DialogValues());
    for (int layer = 1; layer <= declaration_.layers(unit); ++layer) {
        section.columnTitles.push_back("Stage" + std::to_string(layer));
        for (std::size_t c = 0; c < model->initialColumns.size(); ++c) {
            const auto& [value, us] = model->initialColumns[c];
            section.table[c].emplace_back(ToDisplay(us, value(declaration_.layer(unit, layer, StartSlot)), UsUnits()));
        }
    }
    return section;
}

template <class Record, class Layer>
void DeclaredUnitModule<Record, Layer>::OpenResultsFiles()
{
    const ProgramState* state = this->Services().state;
    for (Record& unit : this->Units()) {
        // Reset for every unit, deleted ones included, so a number from an earlier run cannot make
        // WriteResultsLine write for a unit that has no file now.
        unit.ResultsFileNumber = 0;
        if (unit.IsDeleted() || unit.Report == 0 || state == nullptr)
            continue;
        if (declaration_.hasResults && !declaration_.hasResults(unit))
            continue;
        const std::string name = declaration_.resultFileName(state->currentWorksId, state->currentRunId, unit.ID);
        if (!name.empty())
            unit.ResultsFileNumber = this->Services().openResultsFile(name);
    }
}

template <class Record, class Layer>
MessageNumber DeclaredUnitModule<Record, Layer>::WriteResultsLine(int slot)
{
    const int block = slot == StartSlot ? StartSlot : EndSlot;
    bool hoursRead = false;
    double hours = 0;
    for (Record& unit : this->Units()) {
        if (unit.ResultsFileNumber <= 0)
            continue;
        // The clock is read once, at the first unit with a file, so all lines of one call bear the
        // same time and a run without results files never asks for it.
        if (!hoursRead) {
            hours = this->Services().elapsedHours();
            hoursRead = true;
        }
        std::ostream* out = this->Services().resultsFile(unit.ResultsFileNumber);
        if (out == nullptr) {
            this->ShowMessage(error_numbers::BadFileNameOrNumber);
            return error_numbers::BadFileNameOrNumber;
        }
        // With 12 layers and maxLayers 10, only layers 1 to 10 are written.
        for (int layer = 1; layer <= declaration_.layers(unit) && layer <= declaration_.maxLayers; ++layer)
            *out << ResultsLineText(unit, layer, block, hours);
        // Flushing first brings a failed buffered write to light in the stream test below, rather
        // than at some later step.
        out->flush();
        if (!*out)
            return error_numbers::DiskFull;  // the run names the file and why
    }
    return 0;
}

// Values are converted with the unit setting in force at the time of writing. An unknown model
// yields just the hours and the layer number.
template <class Record, class Layer>
std::string DeclaredUnitModule<Record, Layer>::ResultsLineText(const Record& unit, int layer, int slot,
                                                               double elapsedHours) const
{
    ResultsLine line;
    line.Double(elapsedHours).Integer(layer);
    if (const ModelDeclaration<Record, Layer>* model = ModelOf(unit.Model)) {
        // A copy, so reportedLayer's replacement never reaches the record.
        Layer l = declaration_.layer(const_cast<Record&>(unit), layer, slot);
        if (model->reportedLayer)
            l = model->reportedLayer(unit, l, [this](LinkId link) { return this->Services().linkValues(link); });
        for (const auto& [value, us] : model->resultsLine)
            line.Single(static_cast<float>(ToDisplay(us, value(l), UsUnits())));
    }
    return line.Text();
}

template <class Record, class Layer>
bool DeclaredUnitModule<Record, Layer>::ResultsViewOf(const Record& unit, UnitResultsView& view)
{
    const ModelDeclaration<Record, Layer>* model = ModelOf(unit.Model);
    if (model == nullptr || !declaration_.resultFileName)
        return false;
    const ProgramState* state = this->Services().state;
    view.typeCode = this->TypeCode();
    view.unitName = unit.Name;
    view.file = this->Services().resultsFilePath(
        declaration_.resultFileName(state != nullptr ? state->currentWorksId : WorksId{0},
                                    state != nullptr ? state->currentRunId : RunId{0}, unit.ID));
    view.stages = declaration_.layers(unit);
    // These headings are declared apart from the resultsLine values that fill the file, so a
    // change to one list has to be matched against the other.
    for (const auto& [text, place] : model->resultsColumns) {
        DialogItems items = Items(place.owner, place.number);
        // Headings borrowed from the initial grid get the same adjustment as in EditInitialGrid,
        // so both show the same prompts.
        if (model->adjustGrid && place.owner == model->initialGrid.owner && place.number == model->initialGrid.number)
            model->adjustGrid(items);
        // Explicit text wins; otherwise the item number counts from 1, so item 3 reads items[2]. A
        // number out of range gives a blank heading, which keeps the column count intact.
        view.columnNames.push_back(!text.empty() ? text
                                   : place.item >= 1 && static_cast<std::size_t>(place.item) <= items.size()
                                       ? items[static_cast<std::size_t>(place.item - 1)].Prompt
                                       : std::string());
    }
    view.formats.assign(view.columnNames.size(), "0.0");
    return true;
}

template <class Record, class Layer>
MessageNumber DeclaredUnitModule<Record, Layer>::ShowResults(UnitId id)
{
    Record* unit = this->Units().Find(id);
    UnitResultsView view;
    // An unknown ID, an unknown model or a declaration without resultFileName returns 0 with no
    // window opened.
    if (unit == nullptr || !ResultsViewOf(*unit, view))
        return 0;
    return this->Services().showResults(view);
}

// Passes on the file's path, not its data. If no view can be made, the section is still marked
// TimeSeries but stays empty.
template <class Record, class Layer>
ReportSection DeclaredUnitModule<Record, Layer>::ResultsSection(const Record& unit)
{
    ReportSection section;
    section.kind = ReportSection::Kind::TimeSeries;
    UnitResultsView view;
    if (!ResultsViewOf(unit, view))
        return section;
    section.file = view.file;
    section.stages = view.stages;
    section.columnTitles = std::move(view.columnNames);
    section.formats = std::move(view.formats);
    return section;
}

// Edits a separate table and touches the record only after the grid is accepted and every row
// passes, so cancelling leaves the initial states unchanged. Returns FlagTrue once stored,
// otherwise 0.
template <class Record, class Layer>
int DeclaredUnitModule<Record, Layer>::EditInitialGrid(Record& unit, const std::string& title, std::int16_t helpContext,
                                                       const std::function<bool(const DialogValues& row)>& check,
                                                       MessageNumber failed)
{
    const ModelDeclaration<Record, Layer>* model = ModelOf(unit.Model);
    if (model == nullptr)
        return 0;
    DialogItems items = Items(model->initialGrid.owner, model->initialGrid.number);
    if (items.size() < model->initialColumns.size())
        return 0;
    if (model->adjustGrid)
        model->adjustGrid(items);
    // Trimmed after adjustGrid, which therefore sees the full item list; the grid then has exactly
    // one item per initial column.
    items.resize(model->initialColumns.size());
    const int layers = declaration_.layers(unit);
    std::vector<std::string> titles;
    DialogTable table;
    for (int layer = 1; layer <= layers; ++layer) {
        titles.push_back("Stage" + std::to_string(layer));
        DialogValues row;
        for (const auto& [value, us] : model->initialColumns)
            row.emplace_back(ToDisplay(us, value(declaration_.layer(unit, layer, StartSlot)), UsUnits()));
        table.push_back(std::move(row));
    }
    // A failed check brings up the message, and Ok reopens the grid with the same table, so the
    // user's entries are kept for correction. Any other answer abandons the edit.
    for (;;) {
        if (this->Services().showGrid(title, items, titles, table, helpContext, ReadOnlyRun()) != 1)
            return 0;
        bool passes = true;
        for (const DialogValues& row : table)
            if (check && !check(row))
                passes = false;
        if (passes)
            break;
        if (this->ShowMessage(failed) != answer::Ok)
            return 0;
    }
    for (int layer = 1; layer <= layers; ++layer) {
        const DialogValues& row = table[static_cast<std::size_t>(layer - 1)];
        // A row shorter than the column list leaves the remaining values of that layer as they
        // were.
        for (std::size_t c = 0; c < model->initialColumns.size() && c < row.size(); ++c) {
            const auto& [value, us] = model->initialColumns[c];
            // Assigns through the accessor, so layer and value must both give references into the
            // record. UsUnits() has to match the setting used to fill the table, or the numbers
            // would be converted back wrongly.
            value(declaration_.layer(unit, layer, StartSlot)) =
                static_cast<float>(FromDisplay(us, row[c].number(), UsUnits()));
        }
    }
    return FlagTrue;
}
}  // namespace velda::frontend
