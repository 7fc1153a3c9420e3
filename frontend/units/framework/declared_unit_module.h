#pragma once
// The roles that every unit module shares, written once over the module's
// declarations (unit_declarations.h): new and copied units, the generated
// dialogs, parameters by number and named values, the three engine passes,
// the results files and the results window. The roles a module offers follow
// from what it declares: a role is offered when its declaration (or the rule
// that is the module's own) is there.

#include "shell/user_interface.h"
#include "shell/velda_error.h"
#include "units/framework/cost_role.h"
#include "units/framework/named_values.h"
#include "units/framework/results_lines.h"
#include "units/framework/table_unit_module.h"
#include "units/framework/unit_declarations.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <tuple>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace velda::frontend {

// The shortest decimal text of a single, and of a double, whatever the locale.
std::string ShortestText(float value);
std::string ShortestText(double value);
// The number at the start of a text, whatever the locale; 0 when it holds none.
float LeadingSingle(const std::string& text);

template <class Record, class Layer>
struct UnitDeclaration {
    UnitTables<Record> tables;  // the master's own columns (name, links) and the run tables
    std::vector<Field<Record>> fields;
    std::vector<Output<Record>> outputs;
    std::vector<NamedOutput<Record>> namedOutputs;
    std::vector<DialogDeclaration<Record>> dialogs;
    // The descriptions read when the works is read or a unit is made, in order;
    // the reading stops at the first that fails.
    std::vector<std::pair<std::int16_t, std::int16_t>> descriptions;
    std::vector<ModelDeclaration<Record, Layer>> models;
    MessageNumber unknownModel = 0;  // a model outside the list, from passes 1 and 3
    // How GetNamedValue compares names, and what it answers for a quantity that
    // the unit's model leaves empty.
    NameCase namesCase = NameCase::Ignored;
    std::string emptyNamedValue;

    // The layers (stages) of a unit: one of a slot, and how many the unit has.
    std::function<Layer&(Record&, int layer, int slot)> layer;
    std::function<int(const Record&)> layers;
    int maxLayers = 1;
    // Connection points (positions in LinkIDs) packed as inlets and as outlets.
    std::vector<std::size_t> inlets;
    std::vector<std::size_t> outlets;
    // Parameter slots that no field holds but the unit computes (a volume, a
    // look-up of another unit's engine process), by their place from 1.
    std::vector<std::pair<int, std::function<double(Record&, EnginePass&)>>> computedSlots;
    // The operation slice, from the row in force at the pass's simulated time.
    std::vector<std::function<double(Record&, EnginePass&)>> operation;
    // Outputs whose number follows the unit (its stages) rather than its model:
    // how many, their values at registration (first: the 0-based element of the
    // first), and what unpacking reads back of them. Empty: the model's outputs.
    std::function<int(const Record&)> outputCount;
    std::function<std::vector<double>(Record&, EnginePass&, std::size_t first)> outputStart;
    std::function<void(Record&, std::span<const double>)> readOutputs;

    // New units: the name of a new unit and of a copy (each followed by the ID),
    // the values the New dialog proposes, and its title (the static dialog's description).
    std::string newName;
    std::string copyName;
    std::string newTitle;
    std::function<void(Record&)> proposed;
    // The determinand basis of a unit's model: true COD-based, false BOD-based, none
    // when its model decides nothing. Empty: no unit of the module decides.
    std::function<std::optional<bool>(const Record&)> codBasis;
    // What a pasted copy does not take over from its source (its links, say); empty: it keeps everything.
    std::function<void(Record&)> copied;
    // The name of a unit that no unit has (for other modules' reports).
    std::string notFoundName;

    // Rules that are the module's own; each role is offered when its rule is declared.
    std::function<bool(Record&)> setDefaults;
    std::function<void(Record&)> beforeRegister;
    std::function<void(Record&)> afterUnpack;
    // After the unpack, the unit's state slice as the engine holds it, in double
    // precision: a value the unit saves as the difference of two such states (a sum since
    // the run's start) read from its float field alone loses what the float rounds off.
    std::function<void(Record&, std::span<const double> states)> readStates;
    std::function<void(Record&)> beforeSet;     // SetParameter and SetParameterText
    std::function<void(Record&)> afterSetText;  // SetParameterText, after any set
    // SetNamedValue: names the module answers itself; true when handled.
    std::function<bool(Record&, std::int16_t stage, std::string_view name, std::string& text, bool read)> setNamed;
    // The names setNamed answers; none listed: the module cannot tell, and takes any name.
    std::vector<std::string> setNamedNames;
    // How SetNamedValue compares the names it takes, setNamedNames and the fields' alike: a
    // name that its setter would pass over in another case is no name it takes.
    NameCase setNamesCase = NameCase::Ignored;
    // The names a GetNamedValue of the module's own gives, where it declares no outputs.
    std::vector<std::string> givenNames;
    // What the names of SetNamedValue take, where a field's own unit does not say it: the words of
    // a status or an action, a number's range. A field set from a number takes one of its unit,
    // not below 0 where its unit is a size or a flow.
    std::vector<CoupledInput> coupledInputs;
    // Why a named value would not be acted on at the stage (given a text, that value); "" when it would.
    std::function<std::string(Record&, std::int16_t stage, std::string_view name, const std::string* text)>
        namedRefusal;
    std::function<MessageNumber()> checkConnections;
    // The unit and field of checkConnections' finding, for its message ("" when it names no field).
    std::function<std::string(MessageNumber)> checkPlace;
    std::function<int(Record&)> editOperation;
    std::function<int(Record&)> editInitial;
    std::function<int(Record&)> editCalibSwg;
    // The sections of a unit's part of the process report for a section code.
    std::function<std::vector<ReportSection>(Record&, std::int16_t sectionCode)> reportSections;
    // The name of a unit's results file, empty when a number is too large for its field.
    std::function<std::string(WorksId, RunId, UnitId)> resultFileName;
    // Whether a unit that reports has lines to write (a model that reaches no state
    // has none); empty: every unit whose reporting flag is set.
    std::function<bool(const Record&)> hasResults;
    // The cost routine of the unit's kind and the sizes the unit gives it.
    CostRole<Record> cost;
};

// A module class declares its destructor and defines it beside its constructor: an
// implicit one is inline, and every file that creates or destroys the module (its
// family's registration, a test) would instantiate and compile this whole template
// again for the base's virtual table.
template <class Record, class Layer>
class DeclaredUnitModule : public TableUnitModule<Record> {
    using Base = TableUnitModule<Record>;

public:
    using Declaration = UnitDeclaration<Record, Layer>;

    DeclaredUnitModule(UnitServices services, Declaration declaration)
        : Base(std::move(services), WithFieldColumns(declaration)), declaration_(std::move(declaration))
    {
    }

    const Declaration& Declared() const noexcept { return declaration_; }

    std::string UnitName(UnitId id) const override
    {
        const Record* unit = this->Units().Find(id);
        return unit != nullptr ? unit->Name : declaration_.notFoundName;
    }

    std::optional<bool> CodBasis() const override
    {
        if (!declaration_.codBasis)
            return std::nullopt;
        std::optional<bool> basis;
        for (const Record& unit : this->Units()) {
            if (unit.IsDeleted())
                continue;
            if (const std::optional<bool> cod = declaration_.codBasis(unit)) {
                if (*cod)
                    return true;
                basis = false;
            }
        }
        return basis;
    }

    std::string ModelName(std::int16_t model) const override
    {
        const ModelDeclaration<Record, Layer>* m = ModelOf(model);
        return m != nullptr ? m->label : std::string();
    }
    const ModelDeclaration<Record, Layer>* ModelOf(std::int16_t model) const
    {
        for (const auto& m : declaration_.models)
            if (m.model == model)
                return &m;
        return nullptr;
    }

    // --- Works database and new units -------------------------------------------
    MessageNumber ReadUnits(WorksId works) override
    {
        const MessageNumber result = Base::ReadUnits(works);
        if (result == 0 && declaration_.layers && declaration_.maxLayers > 1)
            for (const Record& unit : this->Units()) {
                // A stage count outside the unit's layout would index past its stages in every role.
                const int layers = declaration_.layers(unit);
                if (layers >= 1 && layers <= declaration_.maxLayers)
                    continue;
                if (this->Services().errors != nullptr)
                    this->Services().errors->ShowWarning(
                        "Error reading works", this->Tables().master.name + ", unit " + std::to_string(unit.ID) +
                                                   ", field NumberOfStages: " + std::to_string(layers) +
                                                   " is outside 1 to " + std::to_string(declaration_.maxLayers) + ".");
                this->Units().Clear();
                return this->Tables().messages.readUnits;
            }
        if (result == 0 && this->UnitCount() > 0 && !dialogsLoaded_)
            dialogsLoaded_ = LoadDialogs();
        return result;
    }

    std::vector<std::pair<std::int16_t, std::int16_t>> DeclaredDialogs() const override
    {
        std::vector<std::pair<std::int16_t, std::int16_t>> all;
        auto add = [&all](std::int16_t owner, std::int16_t number) {
            if (owner != 0 && std::find(all.begin(), all.end(), std::pair{owner, number}) == all.end())
                all.emplace_back(owner, number);
        };
        for (const auto& [owner, number] : declaration_.descriptions)
            add(owner, number);
        for (const DialogDeclaration<Record>& dialog : declaration_.dialogs)
            add(dialog.owner, dialog.number);
        for (const Field<Record>& field : declaration_.fields)
            add(field.dialog.owner, field.dialog.number);
        for (const ModelDeclaration<Record, Layer>& model : declaration_.models) {
            add(model.initialGrid.owner, model.initialGrid.number);
            for (const auto& column : model.resultsColumns)
                add(column.second.owner, column.second.number);
        }
        return all;
    }

    // Reads the declared descriptions; true when all were read.
    bool LoadDialogs()
    {
        for (const auto& [owner, number] : declaration_.descriptions) {
            DialogItems items;
            if (!this->Services().readDialogItems(owner, number, items))
                return false;
            items_[{owner, number, UsUnits()}] = std::move(items);
        }
        return true;
    }

    // A description as read (empty when it was not); others are read on first use.
    // The SI and US descriptions differ, so each unit system keeps its own.
    const DialogItems& Items(std::int16_t owner, std::int16_t number)
    {
        const std::tuple<std::int16_t, std::int16_t, bool> key{owner, number, UsUnits()};
        auto found = items_.find(key);
        if (found == items_.end()) {
            DialogItems items;
            if (!this->Services().readDialogItems(owner, number, items))
                items.clear();
            found = items_.emplace(key, std::move(items)).first;
        }
        return found->second;
    }

    bool NewUnit(WorksId, UnitId& id, std::string& name, UnitId source) override
    {
        if (declaration_.newName.empty())
            this->NotOffered(UnitRole::NewUnit);
        if (!dialogsLoaded_)
            dialogsLoaded_ = LoadDialogs();
        const UnitId free = this->Units().FreeUnitID();
        Record unit;
        bool made = false;
        if (free != 0) {
            if (source >= 1) {
                if (const Record* copied = this->Units().Find(source)) {
                    unit = *copied;
                    unit.ID = free;
                    unit.Name = declaration_.copyName + std::to_string(free);
                    // A copy starts unconnected: its source's links stay its source's, and a
                    // unit on them would be packed as a second process on the same streams.
                    unit.LinkIDs.fill(NoLink);
                    if (declaration_.copied)
                        declaration_.copied(unit);
                    made = true;
                }
            } else {
                unit.ID = free;
                unit.Deleted = FlagFalse;
                unit.Name = declaration_.newName + std::to_string(free);
                if (declaration_.proposed)
                    declaration_.proposed(unit);
                const ProgramState* state = this->Services().state;
                if (source == 0 && state != nullptr && state->editNewProcess) {
                    if (const DialogDeclaration<Record>* dialog = DialogFor(UnitRole::EditStaticData))
                        if (!Items(dialog->owner, dialog->number).empty() &&
                            RunDialog(*dialog, unit, declaration_.newTitle, true) == 0)
                            return false;  // cancelled: no unit and no message
                }
                made = SetDefaults(unit);
            }
        }
        if (!made) {
            this->ShowMessage(this->Tables().messages.createUnit);
            return false;
        }
        this->Units().Append(unit);
        this->Services().setCurrentProcess(unit.Model, static_cast<std::int16_t>(declaration_.layers(unit)));
        id = unit.ID;
        name = unit.Name;
        return true;
    }

    // --- Generated dialogs ----------------------------------------------------------
    int EditStaticData(UnitId id, std::string& name) override
    {
        if (DialogFor(UnitRole::EditStaticData) == nullptr)
            this->NotOffered(UnitRole::EditStaticData);
        Record* unit = this->Units().Find(id);
        if (unit == nullptr)
            return 0;
        name = unit->Name;
        const int stored = EditDeclared(UnitRole::EditStaticData, *unit);
        if (stored != 0)
            this->Services().setCurrentProcess(unit->Model, static_cast<std::int16_t>(declaration_.layers(*unit)));
        name = unit->Name;
        return stored;
    }
    int EditCalibUnit(UnitId id) override { return EditById(UnitRole::EditCalibUnit, id); }
    int EditReporting(UnitId id) override { return EditById(UnitRole::EditReporting, id); }
    void ShowConnections(UnitId id) override { EditById(UnitRole::ShowConnections, id); }
    int EditOperation(UnitId id) override { return ByRule(UnitRole::EditOperation, declaration_.editOperation, id); }
    int EditInitial(UnitId id) override { return ByRule(UnitRole::EditInitial, declaration_.editInitial, id); }
    int EditCalibSwg(UnitId id) override
    {
        if (!declaration_.editCalibSwg && DialogFor(UnitRole::EditCalibSwg) != nullptr)
            return EditById(UnitRole::EditCalibSwg, id);
        return ByRule(UnitRole::EditCalibSwg, declaration_.editCalibSwg, id);
    }

    // Shows the declared dialog of a role for the unit; -1 when values were stored.
    int EditDeclared(UnitRole role, Record& unit)
    {
        const DialogDeclaration<Record>* dialog = DialogFor(role);
        if (dialog == nullptr)
            this->NotOffered(role);
        if (!dialogsLoaded_)
            dialogsLoaded_ = LoadDialogs();
        return RunDialog(*dialog, unit, dialog->title, false) == 1 ? FlagTrue : 0;
    }

    // --- Parameters and named values --------------------------------------------------
    ParameterValue GetParameter(UnitId id, std::int16_t stage, std::int16_t number) override
    {
        Record* unit = this->Units().Find(id);
        if (unit == nullptr)
            return std::string();
        for (const Output<Record>& output : declaration_.outputs)
            if (output.number == number)
                return output.text(*unit, stage);
        return std::string();
    }

    std::string GetNamedValue(UnitId id, std::int16_t stage, std::string_view name) override
    {
        const Record* unit = this->Units().Find(id);
        if (unit == nullptr)
            return std::string(NotProvided);
        std::optional<std::int16_t> number;
        bool named = false;
        for (const NamedOutput<Record>& entry : declaration_.namedOutputs)
            if (Lists(entry.names, name, declaration_.namesCase)) {
                number = entry.number(*unit);
                named = true;
                break;
            }
        if (!named)
            for (const Output<Record>& output : declaration_.outputs)
                if (Lists(output.names, name, declaration_.namesCase)) {
                    number = output.number;
                    break;
                }
        if (!number)
            return std::string(NotProvided);
        std::string value = std::get<std::string>(GetParameter(id, stage, *number));
        return value.empty() ? declaration_.emptyNamedValue : value;
    }

    void SetParameter(UnitId id, std::int16_t, std::int16_t number, float value) override
    {
        Record* unit = this->Units().Find(id);
        if (unit == nullptr)
            return;
        if (declaration_.beforeSet)
            declaration_.beforeSet(*unit);
        for (const Field<Record>& field : declaration_.fields)
            if (field.parameter == number && field.set)
                field.set(*unit, FromDisplay(field.us, value, UsUnits()));
    }

    void SetParameterText(UnitId id, std::int16_t, std::int16_t number, std::string& text, bool read) override
    {
        Record* unit = this->Units().Find(id);
        if (unit == nullptr)
            return;
        if (declaration_.beforeSet)
            declaration_.beforeSet(*unit);
        const Field<Record>* field = TextField(number);
        if (read) {
            // A quantity that is only set (an action) leaves the text as it was.
            if (field != nullptr && (field->readText || field->get))
                text = field->readText ? field->readText(*unit) : ShortestText(static_cast<float>(field->get(*unit)));
            return;
        }
        if (field != nullptr) {
            if (field->setText)
                field->setText(*unit, text);
            else if (field->set)
                field->set(*unit, FromDisplay(field->us, LeadingSingle(text), UsUnits()));
        }
        if (declaration_.afterSetText)
            declaration_.afterSetText(*unit);
    }

    bool TakesNamedValue(std::string_view name) const override
    {
        if (declaration_.setNamed && declaration_.setNamedNames.empty())
            return true;
        if (Lists(declaration_.setNamedNames, name, declaration_.setNamesCase))
            return true;
        for (const Field<Record>& field : declaration_.fields)
            if (field.textParameter != 0 && Lists(field.setNames, name, declaration_.setNamesCase))
                return true;
        return false;
    }

    NameCase NamedValueCase(bool input) const override
    {
        return input ? declaration_.setNamesCase : declaration_.namesCase;
    }

    std::string NamedValueRefusal(UnitId id, std::int16_t stage, std::string_view name,
                                  const std::string* text) override
    {
        Record* unit = this->Units().Find(id);
        if (unit == nullptr || !declaration_.namedRefusal)
            return {};
        return declaration_.namedRefusal(*unit, stage, name, text);
    }

    std::optional<CoupledInput> CoupledInputOf(UnitId, std::int16_t, std::string_view name) override
    {
        if (const CoupledInput* declared = CoupledInputNamed(declaration_.coupledInputs, name))
            return *declared;
        for (const Field<Record>& field : declaration_.fields)
            if (field.textParameter != 0 && Lists(field.setNames, name) && !field.setText) {
                CoupledInput input;
                input.unit = DisplayUnitWord(field.us, UsUnits());
                if (IsSizeOrFlow(field.us))
                    input.lowest = 0;
                return input;
            }
        return std::nullopt;
    }

    std::vector<std::string> NamedValueNames(UnitId id, std::int16_t stage, bool input) override
    {
        std::vector<std::string> names;
        if (input) {
            if (declaration_.setNamed && declaration_.setNamedNames.empty())
                return names;
            names = declaration_.setNamedNames;
            for (const Field<Record>& field : declaration_.fields)
                if (field.textParameter != 0)
                    for (const std::string& name : field.setNames)
                        if (!Lists(names, name, NameCase::Exact))
                            names.push_back(name);
            // A name the unit would not act on at the stage, as it is set up, is none it takes there.
            std::erase_if(
                names, [&](const std::string& name) { return !NamedValueRefusal(id, stage, name, nullptr).empty(); });
            return names;
        }
        if (!declaration_.givenNames.empty())
            return declaration_.givenNames;
        // What the unit's model gives at the stage.
        auto offer = [&](const std::vector<std::string>& listed) {
            for (const std::string& name : listed) {
                if (GetNamedValue(id, stage, name) != NotProvided)
                    names.push_back(name);
            }
        };
        for (const NamedOutput<Record>& entry : declaration_.namedOutputs)
            offer(entry.names);
        for (const Output<Record>& output : declaration_.outputs)
            offer(output.names);
        return names;
    }

    void SetNamedValue(UnitId id, std::int16_t stage, std::string_view name, float, std::string& text,
                       bool read) override
    {
        Record* unit = this->Units().Find(id);
        if (unit == nullptr)
            return;
        if (declaration_.setNamed && declaration_.setNamed(*unit, stage, name, text, read))
            return;
        std::int16_t number = 0;
        for (const Field<Record>& field : declaration_.fields)
            if (field.textParameter != 0 && Lists(field.setNames, name)) {
                number = field.textParameter;
                break;
            }
        SetParameterText(id, stage, number, text, read);
    }

    // --- The run ------------------------------------------------------------------
    MessageNumber RegisterProcesses(EnginePass& pass) override;

    MessageNumber PackOperation(EnginePass& pass) override;

    MessageNumber UnpackResults(EnginePass& pass) override;

    MessageNumber CheckConnections() override;
    std::string CheckFindingPlace(MessageNumber number) const override
    {
        return declaration_.checkPlace ? declaration_.checkPlace(number) : std::string();
    }

    // Every live unit's sections in array order; the first section of a unit is
    // titled with its name, the others go on without a title.
    void PrintReport(std::int16_t sectionCode) override;

    // The values a declared dialog shows for the unit, as its report section prints them.
    ReportSection DeclaredSection(UnitRole role, Record& unit);

    // The start states of the unit's layers as its initial-state grid shows them, one column per layer.
    ReportSection InitialStateSection(Record& unit);

    // --- Results files ---------------------------------------------------------------
    void OpenResultsFiles() override;

    MessageNumber WriteResultsLine(int slot) override;

    // The results line of one layer from a slot: elapsed hours, the layer, then the model's values.
    std::string ResultsLineText(const Record& unit, int layer, int slot, double elapsedHours) const;

    MessageNumber ShowResults(UnitId id) override;

    // The unit's results file as its results window shows it (file, stages,
    // column names, formats "0.0"); false for a unit of no known model or a
    // module without results files.
    bool ResultsViewOf(const Record& unit, UnitResultsView& view);

    // The unit's results file as a report's time series, columns as the results window's.
    ReportSection ResultsSection(const Record& unit);

    bool SetDefaults(Record& unit) override { return declaration_.setDefaults(unit); }

    // The cost of a unit of the open works by its declared routine.
    void CostParameters(UnitId id, std::int16_t mode, float& cost) override
    {
        if (!declaration_.cost)
            this->NotOffered(UnitRole::CostParameters);
        if (const Record* unit = this->Units().Find(id); unit != nullptr)
            declaration_.cost(*unit, mode, cost);
    }

    // The initial-state grid of the unit's model: one row per layer ("Stage" and
    // its number) of the start slot. A check that fails for a row shows its
    // message: OK shows the grid again as entered, Cancel stores nothing.
    // -1 when the rows were stored.
    int EditInitialGrid(Record& unit, const std::string& title, std::int16_t helpContext,
                        const std::function<bool(const DialogValues& row)>& check, MessageNumber failed);

protected:
    bool OffersOwn(UnitRole role) const override
    {
        const Declaration& d = declaration_;
        auto anyField = [&d](auto test) {
            for (const Field<Record>& field : d.fields)
                if (test(field))
                    return true;
            return false;
        };
        switch (role) {
        case UnitRole::MarkDeleted: return true;
        case UnitRole::NewUnit: return !d.newName.empty();
        case UnitRole::ModelName:
        case UnitRole::RegisterProcesses:
        case UnitRole::PackOperation:
        case UnitRole::UnpackResults: return !d.models.empty();
        case UnitRole::OpenResultsFiles:
        case UnitRole::WriteResultsLine:
        case UnitRole::ShowResults: return !d.models.empty() && static_cast<bool>(d.resultFileName);
        case UnitRole::EditStaticData:
        case UnitRole::EditCalibUnit:
        case UnitRole::EditReporting:
        case UnitRole::ShowConnections: return DialogFor(role) != nullptr;
        case UnitRole::EditOperation: return static_cast<bool>(d.editOperation);
        case UnitRole::EditInitial: return static_cast<bool>(d.editInitial);
        case UnitRole::EditCalibSwg: return static_cast<bool>(d.editCalibSwg) || DialogFor(role) != nullptr;
        case UnitRole::CheckConnections: return static_cast<bool>(d.checkConnections);
        case UnitRole::PrintReport: return static_cast<bool>(d.reportSections);
        case UnitRole::CostParameters: return static_cast<bool>(d.cost);
        case UnitRole::GetParameter: return !d.outputs.empty();
        case UnitRole::GetNamedValue: return !d.outputs.empty() || !d.namedOutputs.empty();
        case UnitRole::SetParameter: return anyField([](const Field<Record>& f) { return f.parameter != 0; });
        case UnitRole::SetParameterText: return anyField([](const Field<Record>& f) { return f.textParameter != 0; });
        case UnitRole::SetNamedValue:
            return static_cast<bool>(d.setNamed) ||
                   anyField([](const Field<Record>& f) { return !f.setNames.empty(); });
        default: return false;
        }
    }

    bool UsUnits() const noexcept { return this->Services().usUnits != nullptr && *this->Services().usUnits; }
    bool ReadOnlyRun() const { return this->Services().runFinished(); }

    // Shows a declared dialog with a title; on 1 (or any non-zero answer for the
    // New dialog) takes the values back. Answers the dialog's result.
    std::int16_t RunDialog(const DialogDeclaration<Record>& dialog, Record& unit, const std::string& title,
                           bool newUnit)
    {
        const std::int16_t result = RunDialogOn(dialog, dialog.edits ? dialog.edits(unit) : unit, title, newUnit);
        if (dialog.afterwards)
            dialog.afterwards(unit);
        return result;
    }

    std::string MissingDialogText(std::int16_t owner, std::int16_t number, std::size_t held, std::size_t needed) const
    {
        const std::string which = "dialog " + std::to_string(number) + " of owner " + std::to_string(owner);
        const std::string module(this->ModuleName());
        if (held == 0)
            return module + ": the dialog database holds no " + which + ".";
        return module + ": " + which + " in the dialog database holds " + std::to_string(held) + " items, " +
               std::to_string(needed) + " are needed.";
    }

    // The first entry of a unit's own data dialog, when it is prompted as a name.
    static bool IsNameEntry(const DialogDeclaration<Record>& dialog, const DialogValues& values,
                            const DialogItems& items)
    {
        if (dialog.role != UnitRole::EditStaticData || values.empty() || items.empty() || values[0].isNumber())
            return false;
        std::string lower = items[0].Prompt;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return lower.find("name") != std::string::npos;
    }

    // A unit's name entry (the item prompted as a name) may not be left empty.
    static std::string EntryProblem(const DialogDeclaration<Record>& dialog, const DialogValues& values,
                                    const DialogItems& items)
    {
        if (!IsNameEntry(dialog, values, items))
            return {};
        const std::string& prompt = items[0].Prompt;
        if (values[0].isText() && values[0].text().find_first_not_of(" \t") != std::string::npos)
            return {};
        return "'" + prompt + "' must not be empty: the unit keeps its name only when one is given.";
    }

    std::int16_t RunDialogOn(const DialogDeclaration<Record>& dialog, Record& unit, const std::string& title,
                             bool newUnit)
    {
        DialogItems items = Items(dialog.owner, dialog.number);
        if (items.size() < dialog.entries.size()) {
            // A description the dialog database lacks (or holds too short) is a
            // fault of the installation, never an empty window that says nothing.
            if (this->Services().errors != nullptr)
                this->Services().errors->ShowWarning(
                    "Dialog error",
                    MissingDialogText(dialog.owner, dialog.number, items.size(), dialog.entries.size()));
            return 0;
        }
        const std::size_t shown =
            dialog.entryCount ? std::min(dialog.entryCount(unit), dialog.entries.size()) : dialog.entries.size();
        if (shown == 0)
            return 0;
        if (dialog.adjust)
            dialog.adjust(items, unit);
        DialogValues values;
        for (std::size_t i = 0; i < shown; ++i)
            values.push_back(dialog.entries[i].show(unit, items));
        items.resize(values.size());
        // The dialog itself keeps a blank name from being taken, and stays open on it.
        if (IsNameEntry(dialog, values, items))
            items[0].NotEmpty = true;
        std::int16_t result = 0;
        for (;;) {
            result = this->Services().showDialog(title, items, values, dialog.rowsPerColumn, dialog.columnsPerPage,
                                                 dialog.helpContext, ReadOnlyRun());
            if (dialog.showOnly || (newUnit ? result == 0 : result != 1))
                return dialog.showOnly ? 0 : result;
            // What is entered is checked before anything is stored; a refusal names
            // the field and the dialog comes back with the entries as they were.
            if (dialog.refusal)
                if (const MessageNumber refused = dialog.refusal(unit, values); refused != 0) {
                    if (newUnit && dialog.refusalWarnsNewUnit)
                        this->ShowMessage(refused);
                    else if (this->ShowMessage(refused) == 1)
                        continue;
                    else
                        return 0;
                }
            std::string problem = EntryProblem(dialog, values, items);
            if (problem.empty() && dialog.check)
                problem = dialog.check(unit, values, items);
            if (problem.empty() && dialog.refused && dialog.refused(unit, values, items))
                continue;
            if (problem.empty() || this->Services().errors == nullptr) {
                for (std::size_t i = 0; i < shown; ++i)
                    if (dialog.entries[i].take)
                        dialog.entries[i].take(unit, values[i], items);
                break;
            }
            this->Services().errors->ShowWarning("INPUT ERROR", problem);
        }
        if (dialog.stored)
            dialog.stored(unit);
        return newUnit ? std::int16_t{1} : result;
    }

    const DialogDeclaration<Record>* DialogFor(UnitRole role) const
    {
        for (const DialogDeclaration<Record>& dialog : declaration_.dialogs)
            if (dialog.role == role)
                return &dialog;
        return nullptr;
    }

private:
    static UnitTables<Record> WithFieldColumns(const Declaration& declaration)
    {
        UnitTables<Record> tables = declaration.tables;
        for (const Field<Record>& field : declaration.fields)
            if (field.column)
                tables.master.columns.push_back(*field.column);
        return tables;
    }

    static bool Lists(const std::vector<std::string>& names, std::string_view name,
                      NameCase nameCase = NameCase::Ignored)
    {
        for (const std::string& listed : names)
            if (nameCase == NameCase::Exact ? listed == name : SameTextIgnoringCase(listed, name))
                return true;
        return false;
    }

    const Field<Record>* TextField(std::int16_t number) const
    {
        if (number == 0)
            return nullptr;
        for (const Field<Record>& field : declaration_.fields)
            if (field.textParameter == number)
                return &field;
        return nullptr;
    }

    int EditById(UnitRole role, UnitId id)
    {
        if (DialogFor(role) == nullptr)
            this->NotOffered(role);
        Record* unit = this->Units().Find(id);
        return unit != nullptr ? EditDeclared(role, *unit) : 0;
    }

    int ByRule(UnitRole role, const std::function<int(Record&)>& rule, UnitId id)
    {
        if (!rule)
            this->NotOffered(role);
        Record* unit = this->Units().Find(id);
        if (unit == nullptr)
            return 0;
        if (!dialogsLoaded_)
            dialogsLoaded_ = LoadDialogs();
        return rule(*unit);
    }

    // Every state value of the unit's slice for a slot, in engine order.
    template <class Visit>
    void ForEachState(Record& unit, const ModelDeclaration<Record, Layer>& model, int slot, Visit visit) const
    {
        for (const auto& value : model.leadingStates)
            visit(value(unit, slot));
        const int layers = declaration_.layers(unit);
        for (int layer = 1; layer <= layers; ++layer) {
            Layer& l = declaration_.layer(unit, layer, slot);
            for (const auto& value : model.layerStates)
                visit(value(l));
        }
        for (int layer = 1; layer <= layers && !model.afterLayers.empty(); ++layer) {
            Layer& l = declaration_.layer(unit, layer, slot);
            for (const auto& value : model.afterLayers)
                visit(value(l));
        }
        for (const auto& value : model.trailingStates)
            visit(value(unit, slot));
    }

    Declaration declaration_;
    bool dialogsLoaded_ = false;
    std::map<std::tuple<std::int16_t, std::int16_t, bool>, DialogItems> items_;
};

}  // namespace velda::frontend

// The run and results roles, defined out of the class.
#include "units/framework/declared_unit_module_run.h"
