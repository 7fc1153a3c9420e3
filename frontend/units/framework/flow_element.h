#pragma once
// The frame of the flow elements: the storage, sewer and flow-routing modules,
// and the single-stream units of other families (dosing, disinfection, pumps,
// heat and power users, sludge treatment) that need no layers: units with
// a name, a model and links, a definitions table of those, optional run tables
// (an operation schedule, a calibration set), a name dialog and a connections
// dialog, a connection check over the required links, registration with one
// ModelCode per model and packing of the operation row in force. A module of
// these kinds is one FlowElementSpec, a table of its values, plus the rules
// that are its own.

#include "units/framework/declared_unit_module.h"
#include "units/framework/schedule_in_force.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace velda::frontend {

// Units of these kinds have no layers.
struct NoLayer {};

// The operation grid of a schedule as the frame checks it: entry 1 at 0
// hours; an entry without a time, or (after the first) with a time not above
// 0, is passed over; blank values of the others take their defaults; a time
// not after the last accepted one is set to 0 (so the entry is dropped) and
// noted, and so is what the module's own fix notes. A noted entry shows 32200;
// an entry that fails the module's check shows its message (OK shows the grid
// again, Cancel keeps the schedule).
template <class Row>
struct ScheduleGrid {
    std::string title = "Operation data";
    DialogItems items;
    std::size_t capacity = 1;
    std::int16_t help = 0;
    std::vector<float Row::*> values;  // after Hours, in grid order
    std::vector<float> blanks;         // the value of a blank cell, per value
    std::vector<UsUnit> us;            // per value; empty: none converted
    bool usUnits = false;
    std::function<bool(DialogValues& entry)> fixChange;  // entries after the first; true: noted
    std::function<bool(const DialogValues& entry)> passes;
    MessageNumber failed = 0;
};

template <class Row, class Services, class Message>
int EditSchedule(OperationSchedule<Row>& schedule, const ScheduleGrid<Row>& grid, const Services& services,
                 Message showMessage)
{
    auto blank = [](const DialogValue& v) { return v.isEmpty() || v.text().empty(); };
    auto unit = [&grid](std::size_t k) { return k < grid.us.size() ? grid.us[k] : UsUnit::None; };
    std::vector<std::string> titles = ScheduleRowTitles(grid.capacity);
    const std::size_t width = grid.values.size() + 1;
    DialogTable table(grid.capacity, DialogValues(width, DialogValue(std::string())));
    for (std::size_t r = 0; r < schedule.rows.size() && r < grid.capacity; ++r) {
        table[r][0] = DialogValue(schedule.rows[r].Hours);
        for (std::size_t k = 0; k < grid.values.size(); ++k)
            table[r][k + 1] = DialogValue(ToDisplay(unit(k), schedule.rows[r].*grid.values[k], grid.usUnits));
    }
    auto takes = [&blank](const DialogValues& entry, std::size_t e) {
        return !blank(entry[0]) && (e == 0 || entry[0].number() > 0);
    };
    for (;;) {
        if (services.showGrid(grid.title, grid.items, titles, table, grid.help, services.runFinished()) != 1)
            return 0;
        for (DialogValues& entry : table)
            entry.resize(width);
        table[0][0] = DialogValue(0.0);
        bool noted = false;
        bool passed = true;
        float last = 0;
        for (std::size_t e = 0; e < table.size() && passed; ++e) {
            DialogValues& entry = table[e];
            if (!takes(entry, e))
                continue;
            for (std::size_t k = 0; k < grid.values.size(); ++k)
                if (blank(entry[k + 1]))
                    entry[k + 1] = DialogValue(k < grid.blanks.size() ? grid.blanks[k] : 0.0f);
            if (e > 0) {
                const float hours = static_cast<float>(entry[0].number());
                if (hours <= last) {
                    entry[0] = DialogValue(0.0);
                    noted = true;
                } else {
                    last = hours;
                }
                if (grid.fixChange && grid.fixChange(entry))
                    noted = true;
            }
            if (grid.passes && !grid.passes(entry))
                passed = false;
        }
        int answer = 1;
        if (!passed)
            answer = showMessage(grid.failed);
        if (noted)
            showMessage(MessageNumber{32200});
        if (!passed) {
            if (answer == 1)
                continue;
            return 0;
        }
        std::vector<Row> rows;
        for (std::size_t e = 0; e < table.size(); ++e) {
            if (!takes(table[e], e))
                continue;
            Row row{};
            row.TimeIndex = static_cast<std::int16_t>(rows.size());
            row.Hours = static_cast<float>(table[e][0].number());
            for (std::size_t k = 0; k < grid.values.size(); ++k)
                row.*grid.values[k] = static_cast<float>(FromDisplay(unit(k), table[e][k + 1].number(), grid.usUnits));
            rows.push_back(row);
        }
        schedule.rows = std::move(rows);
        return FlagTrue;
    }
}

template <class Record>
struct FlowElementSpec {
    std::string module;
    ProcessTypeCode typeCode = 0;
    std::vector<ProcessTypeCode> alsoAnswers;  // the further palette entries served by the module
    ModuleMessages messages;
    std::string messageKind;  // see UnitTables::messageKind
    std::string masterTable;
    bool missingTableReadsEmpty = false;
    // Link columns of the definitions table, in the order of SetLinks.
    std::vector<std::string> linkColumns;
    std::vector<std::size_t> inlets;
    std::vector<std::size_t> outlets;
    // Model number to ModelCode.
    std::vector<std::pair<std::int16_t, std::int32_t>> models;
    int parameterSlots = 0;
    MessageNumber unknownModel = 0;
    MessageNumber missingLink = 0;
    // The name dialog and the connections dialog; a module that shows another
    // module's connections items names that owner (0: its own).
    std::int16_t dialogOwner = 0;
    std::int16_t connectionsOwner = 0;
    std::vector<std::pair<std::int16_t, std::int16_t>> descriptions;
    std::string newName, copyName, newTitle, editTitle;
    std::int16_t staticHelp = 0;
    std::int16_t connectionsHelp = 0;
    std::vector<RunTablePtr<Record>> runTables;
    std::vector<std::function<double(Record&, EnginePass&)>> operation;
    std::vector<std::pair<int, std::function<double(Record&, EnginePass&)>>> parameters;
    std::function<bool(Record&)> setDefaults = [](Record&) { return true; };
    std::function<int(Record&)> editOperation;           // the operation grid, where the module has one
    std::function<void(Record&)> beforeRegister;         // a linked unit takes its master's data
    std::vector<DialogDeclaration<Record>> dialogs;      // beyond the name and connections dialogs
    std::vector<DialogEntry<Record>> nameDialogEntries;  // items after the name (a model, say)
    CostRole<Record> cost;  // the kind's cost routine and the unit's sizes, where it has one
    // The module's further declarations (fields, states, outputs, results), made
    // after the frame's: a storage module with states declares them here.
    std::function<void(UnitDeclaration<Record, NoLayer>&)> declare;
};

template <class Record>
UnitDeclaration<Record, NoLayer> DeclareFlowElement(const FlowElementSpec<Record>& s)
{
    using C = ColumnsOf<Record>;
    UnitDeclaration<Record, NoLayer> d;
    d.tables.moduleName = s.module;
    d.tables.typeCode = s.typeCode;
    d.tables.messages = s.messages;
    d.tables.messageKind = s.messageKind;
    d.tables.master.name = s.masterTable;
    d.tables.master.missingTableReadsEmpty = s.missingTableReadsEmpty;
    d.tables.master.columns = {C::Field("Name", &Record::Name), C::Field("Model", &Record::Model)};
    for (std::size_t i = 0; i < s.linkColumns.size(); ++i)
        d.tables.master.columns.push_back(C::Link(s.linkColumns[i], i));
    d.tables.runTables = s.runTables;
    d.inlets = s.inlets;
    d.outlets = s.outlets;
    d.layers = [](const Record&) { return 0; };
    d.layer = [](Record&, int, int) -> NoLayer& {
        static thread_local NoLayer none;
        return none;
    };
    for (const auto& [model, code] : s.models) {
        ModelDeclaration<Record, NoLayer> m;
        m.model = model;
        m.modelCode = code;
        m.parameterSlots = s.parameterSlots;
        d.models.push_back(std::move(m));
    }
    d.unknownModel = s.unknownModel;
    d.operation = s.operation;
    d.computedSlots = s.parameters;
    d.descriptions = s.descriptions;
    d.newName = s.newName;
    d.copyName = s.copyName;
    d.newTitle = s.newTitle;
    d.setDefaults = s.setDefaults;
    d.editOperation = s.editOperation;
    d.cost = s.cost;

    using D = DialogDeclaration<Record>;
    D name(UnitRole::EditStaticData, s.editTitle, s.dialogOwner, 0, 10, s.staticHelp);
    name.entries = {Entry<Record>(&Record::Name)};
    name.entries.insert(name.entries.end(), s.nameDialogEntries.begin(), s.nameDialogEntries.end());
    D connections(UnitRole::ShowConnections, "Connections",
                  s.connectionsOwner != 0 ? s.connectionsOwner : s.dialogOwner, 50, 10, s.connectionsHelp);
    connections.showOnly = true;
    connections.adjust = [](DialogItems& items, Record&) {
        for (DialogItem& item : items)
            item.ItemEnabled = false;
    };
    for (std::size_t i = 0; i < s.linkColumns.size(); ++i)
        connections.entries.push_back({[i](Record& u, const DialogItems&) { return DialogValue(u.LinkIDs[i]); }, {}});
    // A unit without links (an electricity demand) has no connections to show.
    d.dialogs = {name};
    if (!s.linkColumns.empty())
        d.dialogs.push_back(connections);
    d.dialogs.insert(d.dialogs.end(), s.dialogs.begin(), s.dialogs.end());
    d.beforeRegister = s.beforeRegister;
    if (s.declare)
        s.declare(d);
    return d;
}

template <class Record>
class FlowElementModule : public DeclaredUnitModule<Record, NoLayer> {
    using Base = DeclaredUnitModule<Record, NoLayer>;

public:
    FlowElementModule(UnitServices services, FlowElementSpec<Record> spec)
        : Base(std::move(services), WithModelOfEntry(DeclareFlowElement(spec), &nextModel_)), spec_(std::move(spec))
    {
    }

    // The five-argument form of NewUnit: the palette entry used gives the model
    // (1 for the first entry, 2 for the second); a pasted unit is a new one.
    bool NewUnitOfModel(WorksId works, UnitId& id, std::string& name, std::int16_t model, UnitId source)
    {
        nextModel_ = model;
        const bool made = this->NewUnit(works, id, name, source);
        nextModel_ = 1;
        return made;
    }
    // The flowsheet reaches the five-argument form through the palette entry's variant,
    // which is the model the entry makes.
    bool NewUnitOfVariant(WorksId works, UnitId& id, std::string& name, std::int16_t variant, UnitId source) override
    {
        return NewUnitOfModel(works, id, name, variant, source);
    }

    bool AnswersTypeCode(ProcessTypeCode code) const override
    {
        if (code == spec_.typeCode)
            return true;
        for (ProcessTypeCode also : spec_.alsoAnswers)
            if (also == code)
                return true;
        return false;
    }

    // A live unit lacking any of its links fails; every unit is looked at.
    MessageNumber CheckConnections() override
    {
        MessageNumber result = 0;
        for (const Record& unit : this->Units()) {
            if (unit.IsDeleted())
                continue;
            for (std::size_t i = 0; i < spec_.linkColumns.size(); ++i)
                if (unit.LinkIDs[i] == 0)
                    result = spec_.missingLink;
        }
        return result;
    }

    // A warm start that cannot shift every unit shifts none: the schedules stay
    // as they were, so that a refused start can be tried again.
    MessageNumber ShiftOperationData(float hours) override
    {
        std::vector<Record> before = this->Units().records();
        const MessageNumber result = Base::ShiftOperationData(hours);
        if (result != 0)
            this->Units().Replace(std::move(before));
        return result;
    }

    const FlowElementSpec<Record>& Spec() const noexcept { return spec_; }

    // The operation grid of a unit's schedule, checked by the frame's rules.
    template <class Row>
    int EditScheduleGrid(OperationSchedule<Row>& schedule, ScheduleGrid<Row> grid, std::int16_t owner)
    {
        grid.items = this->Items(owner, 10);
        grid.usUnits = this->UsUnits();
        return EditSchedule(schedule, grid, this->Services(), [this](MessageNumber n) { return this->ShowMessage(n); });
    }

protected:
    bool OffersOwn(UnitRole role) const override
    {
        if (role == UnitRole::CheckConnections)
            return true;
        return Base::OffersOwn(role);
    }

private:
    static UnitDeclaration<Record, NoLayer> WithModelOfEntry(UnitDeclaration<Record, NoLayer> d,
                                                             const std::int16_t* model)
    {
        // The palette entry gives the model; the module's own proposal follows.
        d.proposed = [model, own = d.proposed](Record& u) {
            u.Model = *model;
            if (own)
                own(u);
        };
        return d;
    }

    std::int16_t nextModel_ = 1;
    FlowElementSpec<Record> spec_;
};

}  // namespace velda::frontend
