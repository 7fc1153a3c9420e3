// The grit trap as a table of values on the common frame: its volume, its
// schedule of grit concentrations, the grit produced as its engine output.

#include "units/routing/inlet_works.h"

#include "shell/program_state.h"
#include "works/works_results_files.h"

namespace velda::frontend {

namespace {

using R = GritTrapRecord;

FlowElementSpec<R> GritTrapSpec(GritTrap* self)
{
    FlowElementSpec<R> s;
    s.module = "GritTrap";
    s.typeCode = GritTrapType;
    s.messageKind = std::string(unit_kind::GritTrap);
    s.messages = {12700, 12697, 12694, 12693, 0, 12691};
    s.masterTable = "GritTank";
    // A works older than the grit traps has no table of them and opens with none.
    s.missingTableReadsEmpty = true;
    s.linkColumns = {"InletLinkID", "OutletLinkID"};
    s.inlets = {0};
    s.outlets = {1};
    s.models = {{1, 4801}};
    s.parameterSlots = 1;
    s.unknownModel = 32045;
    s.missingLink = 12690;
    s.dialogOwner = GritTrapType;
    s.descriptions = {{GritTrapType, 0}, {GritTrapType, 10}, {GritTrapType, 50}};
    s.newName = "Grit trap ";
    s.copyName = "Grit trap ";
    s.newTitle = "New grit trap";
    s.editTitle = "Edit Grit trap";
    s.staticHelp = 4800;
    s.connectionsHelp = 4850;
    s.runTables = {ScheduleTable<R>("GritTankOperation", "GritTankID", &R::operation,
                                    {ColumnsOf<GritRow>::Field("Grit", &GritRow::Grit)}, RunFamily::Operation, {},
                                    GritScheduleCapacity)};
    s.parameters = {{1, [](R& u, EnginePass&) { return static_cast<double>(u.Volume); }}};
    s.operation = {[](R& u, EnginePass& pass) {
        if (u.operation.rows.empty())
            return 0.0;
        return static_cast<double>(u.operation.RowInForce(static_cast<double>(static_cast<float>(pass.simulatedHours))).Grit);
    }};
    s.setDefaults = [self](R& u) {
        u.operation.ResetTo(GritRow{});
        u.Report = self->ReportOption();
        return true;
    };
    s.editOperation = [self](R& u) {
        ScheduleGrid<GritRow> grid;
        grid.capacity = GritScheduleCapacity;
        grid.help = 4810;
        grid.values = {&GritRow::Grit};
        grid.blanks = {5.0f};  // a change without a concentration takes 5 g/m3
        return self->EditScheduleGrid(u.operation, grid, GritTrapType);
    };
    s.nameDialogEntries = {
        {[self](R& u, const DialogItems&) { return DialogValue(ToDisplay(UsUnit::Volume, u.Volume, self->UsUnitsOn())); },
         [self](R& u, const DialogValue& v, const DialogItems&) {
             u.Volume = static_cast<float>(FromDisplay(UsUnit::Volume, v.number(), self->UsUnitsOn()));
         }}};
    DialogDeclaration<R> reporting(UnitRole::EditReporting, "Grit trap reporting", dialog_owner::Reporting, 0, 10,
                                   30550);
    reporting.entries = {
        {[](R& u, const DialogItems&) { return DialogValue(u.Report != 0 ? FlagTrue : FlagFalse); },
         [](R& u, const DialogValue& v, const DialogItems&) { u.Report = v.number() != 0 ? FlagTrue : FlagFalse; }}};
    s.dialogs = {reporting};
    s.declare = [self](UnitDeclaration<R, NoLayer>& d) {
        d.fields = {Stored<R>("Volume", &R::Volume).Us(UsUnit::Volume),
                    Stored<R>("NumberOfStages", &R::NumberOfStages)};
        d.tables.processReport = true;
        d.tables.processReportFamily = RunFamily::Operation;
        d.resultFileName = [](WorksId w, RunId r, UnitId u) { return InletWorksFileName(w, r, u, GritTrapType); };
        for (ModelDeclaration<R, NoLayer>& m : d.models)
            m.outputs = {[](R&, EnginePass&, std::size_t) { return 0.0; }};
        d.checkConnections = [self] { return self->CheckSizeAndLinks(&R::Volume); };
    };
    return s;
}

}  // namespace

GritTrap::GritTrap(UnitServices services) : InletWorksModule<R>(std::move(services), GritTrapSpec(this)) {}

GritTrap::~GritTrap() = default;

MessageNumber GritTrap::UnpackResults(EnginePass& pass)
{
    for (R& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        const std::span<const double> output = pass.arrays.outputs.Take(1);
        if (!output.empty())
            unit.GritProduced = static_cast<float>(output[0]);
    }
    return 0;
}

MessageNumber GritTrap::WriteResultsLine(int) { return WriteOutputLines(&R::GritProduced); }

MessageNumber GritTrap::ShowResults(UnitId id) { return ShowOutput(id, GritTrapType, "Grit produced (kg/h)"); }

std::unique_ptr<GritTrap> MakeGritTrap(UnitServices services)
{
    return std::make_unique<GritTrap>(std::move(services));
}

}  // namespace velda::frontend
