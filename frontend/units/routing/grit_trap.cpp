// The grit trap as a table of values on the common frame: its volume, its
// schedule of grit concentrations, the grit produced as its engine output.

#include "units/routing/inlet_works_spec.h"
#include "units/framework/schedule_in_force.h"

#include "shell/program_state.h"
#include "works/works_results_files.h"

namespace velda::frontend {

namespace {

using R = GritTrapRecord;

FlowElementSpec<R> GritTrapSpec(GritTrap* self)
{
    FlowElementSpec<R> s = InletWorksSpec<R>(
        self,
        {.module = "GritTrap",
         .type = GritTrapType,
         .kind = unit_kind::GritTrap,
         .masterTable = "GritTank",
         .modelCode = 4801,
         .parameterSlots = 1,
         .unknownModel = 32045,
         .shiftFailed = 12691,
         .description = 10,
         .unitName = "Grit trap ",
         .newTitle = "New grit trap",
         .editTitle = "Edit Grit trap",
         .reportingTitle = "Grit trap reporting",
         .staticHelp = 4800,
         .sizeField = "Volume",
         .sizeUnit = UsUnit::Volume,
         .sizeCaption = "Volume",
         .sizeUnitText = "m3"},
        &R::Volume, [](UnitDeclaration<R, NoLayer>& d) { d.tables.processReportFamily = RunFamily::Operation; });
    s.runTables = {ScheduleTable<R>("GritTankOperation", "GritTankID", &R::operation,
                                    {ColumnsOf<GritRow>::Field("Grit", &GritRow::Grit)}, RunFamily::Operation, {},
                                    GritScheduleCapacity)};
    s.parameters = {{1, [](R& u, EnginePass&) { return static_cast<double>(u.Volume); }}};
    // A run that holds no rows packs the reset row.
    s.operation = {[](R& u, EnginePass& pass) {
        static const GritRow reset{};
        return static_cast<double>(InForce(u.operation, pass, reset).Grit);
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
        const std::span<const double> output = pass.ResultsOf(unit.ID, TypeCode()).outputs.Take(1);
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
