// The degasser as a flow element: a name, two links and its pressure schedule,
// and the question about rows that would spill all the flow.

#include "units/deep_shaft/degasser.h"

#include "units/deep_shaft/held_schedules.h"

#include "units/framework/schedule_in_force.h"
#include "units/framework/flow_spill_warning.h"

namespace velda::frontend {

namespace {

using Rec = DegasserRecord;
using Row = DegasserRow;

FlowElementSpec<Rec> DegasserSpec(Degasser* self)
{
    FlowElementSpec<Rec> s;
    s.module = "Degasser";
    s.typeCode = 2750;
    s.messages = {12180, 12177, 12174, 12173, 0, 12172};
    s.masterTable = "Degasser";
    s.dialogOwner = 2750;
    s.linkColumns = {"InletLinkID", "OutletLinkID"};
    s.inlets = {0};
    s.outlets = {1};
    s.descriptions = {{2750, 0}, {2750, 10}, {2750, 50}};
    s.models = {{1, 2751}};
    s.unknownModel = 32062;
    s.missingLink = 12171;
    s.newName = "Degasser ";
    s.copyName = "Degasser ";
    s.newTitle = "New Degasser";
    s.editTitle = "Edit Degasser";
    s.staticHelp = 5600;
    s.connectionsHelp = 5650;
    s.runTables = {ScheduleTable<Rec>("DegasserOperation", "DegasserID", &Rec::operation,
                                      {ColumnsOf<Row>::Field("OperatingPressure", &Row::OperatingPressure)})};
    // A run without stored rows packs the defaults' row.
    s.operation = {[](Rec& u, EnginePass& pass) {
        static const Row defaults{};
        return static_cast<double>(InForce(u.operation, pass, defaults).OperatingPressure);
    }};
    s.setDefaults = [](Rec& u) {
        u.operation.ResetTo(Row{});
        return true;
    };
    // Pressures are kept in mmHg and shown in inHg with US units on.
    s.editOperation = [self](Rec& u) {
        ScheduleGrid<Row> grid;
        grid.capacity = ScheduleRowsHeld;
        grid.help = 5610;
        grid.values = {&Row::OperatingPressure};
        grid.blanks = {0.0f};
        grid.us = {UsUnit::SmallLength};
        return self->EditScheduleGrid(u.operation, grid, 2750);
    };
    // The report has the operation grid only, for the codes 10 and 30.
    s.declare = [self](UnitDeclaration<Rec, NoLayer>& d) {
        d.reportSections = [self](Rec& u, std::int16_t code) { return self->Report(u, code); };
    };
    return s;
}

}  // namespace

Degasser::Degasser(UnitServices services) : FlowElementModule<Rec>(std::move(services), DegasserSpec(this)) {}

Degasser::~Degasser() = default;

std::vector<ReportSection> Degasser::Report(DegasserRecord& unit, std::int16_t code)
{
    if (code != 10 && code != 30)
        return {};
    return {ScheduleReportSection(Items(2750, 10), unit.operation, {{&Row::OperatingPressure, UsUnit::SmallLength}},
                                  UsUnits())};
}

MessageNumber Degasser::ReadOperationTables(WorksId works, RunId run)
{
    return RefuseLongSchedules(FlowElementModule::ReadOperationTables(works, run), Units(), &Rec::operation,
                               Tables().messages.readRunData);
}

MessageNumber Degasser::ReadRunData(WorksId works, RunId run)
{
    return RefuseLongSchedules(FlowElementModule::ReadRunData(works, run), Units(), &Rec::operation,
                               Tables().messages.readRunData);
}

int Degasser::WarnAllFlowSpilling()
{
    return AskAboutAllFlowSpilling(Services(), Units(), &Row::OperatingPressure, "Degasser", "Degasser", false);
}

}  // namespace velda::frontend
