#pragma once
// What the scheduled dosing elements of the family (the pH adjuster, the acid
// stripper, the ozone and peroxide unit) declare alike on the common frame: one
// inlet and one outlet, one model, the pH adjusters' failures, their dialogs under
// the kind's own number, the schedule's values for the engine and the schedule
// grid. Each module adds its own tables, calibration and parameters.

#include "units/chemicals/ph_adjusters.h"
#include "units/framework/schedule_in_force.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace velda::frontend {

struct DosingElementKind {
    std::string module;
    ProcessTypeCode type = 0;
    std::string masterTable;
    std::int32_t modelCode = 0;
    std::string unitName;  // the name a new or pasted unit takes, before its number
    std::string newTitle, editTitle;
    std::int16_t staticHelp = 0;  // the connections help follows 50 after it
    MessageNumber shiftFailed = ph_message::ShiftFailed;
};

template <class Record>
FlowElementSpec<Record> DosingElementSpec(const DosingElementKind& k)
{
    FlowElementSpec<Record> s;
    s.module = k.module;
    s.typeCode = k.type;
    s.messages = {ph_message::DefinitionsNotRead,
                  ph_message::ScheduleNotRead,
                  ph_message::NotCreated,
                  ph_message::DefaultsFailed,
                  0,
                  k.shiftFailed};
    s.masterTable = k.masterTable;
    // A works older than the kind has no table of it and opens with none.
    s.missingTableReadsEmpty = true;
    s.linkColumns = {"InletLinkID", "OutletLinkID"};
    s.inlets = {0};
    s.outlets = {1};
    s.models = {{1, k.modelCode}};
    s.unknownModel = ph_message::UnknownModel;
    s.missingLink = ph_message::LinkMissing;
    s.dialogOwner = k.type;
    s.newName = k.unitName;
    s.copyName = k.unitName;
    s.newTitle = k.newTitle;
    s.editTitle = k.editTitle;
    s.staticHelp = k.staticHelp;
    s.connectionsHelp = static_cast<std::int16_t>(k.staticHelp + 50);
    return s;
}

// The engine's operation values: the named fields of the schedule's row in force
// at the pass's time, one slot each; a run that holds no rows packs the reset row.
template <class Record, class Row>
void ScheduleValues(FlowElementSpec<Record>& s, OperationSchedule<Row> Record::*schedule,
                    std::initializer_list<float Row::*> values)
{
    for (float Row::*value : values)
        s.operation.push_back([schedule, value](Record& u, EnginePass& pass) {
            static const Row reset{};
            return static_cast<double>(InForce(u.*schedule, pass, reset).*value);
        });
}

// The schedule grid of the named columns, none of them left blank.
template <class Row>
ScheduleGrid<Row> DosingScheduleGrid(std::size_t capacity, std::vector<float Row::*> values)
{
    ScheduleGrid<Row> grid;
    grid.capacity = capacity;
    grid.help = 10010;
    grid.blanks.assign(values.size(), 0);
    grid.values = std::move(values);
    return grid;
}

// A calibration that a unit may share with a master unit: the dialog edits the
// values the unit follows and keeps them as its own row, after which, as before
// a run, the unit takes its master's.
template <class Record, class Module>
void SharedCalibration(FlowElementSpec<Record>& s, DialogDeclaration<Record>& dialog, Module* self)
{
    s.beforeRegister = [self](Record& u) { self->CopyFromMaster(u); };
    dialog.edits = [self](Record& u) -> Record& { return self->CalibratedUnit(u); };
    dialog.stored = [](Record& u) { u.CalibrationDefault = FlagFalse; };
    dialog.afterwards = [self](Record& u) { self->CopyFromMaster(u); };
}

// A pasted unit starts unconnected, on the defaults the reset gives.
template <class Record>
void PastedStartsOnDefaults(UnitDeclaration<Record, NoLayer>& d)
{
    d.copied = [reset = d.setDefaults](Record& u) {
        u.LinkIDs.fill(NoLink);
        reset(u);
    };
}

}  // namespace velda::frontend
