// The chlorination tank as declarations: its tables, fields, dialogs and the
// engine slices of its one model, and its rules (defaults, the schedule grid
// whose blank doses are 5, the kill rate shared with a master unit).

#include "units/chemicals/chlorination_tank.h"

#include "units/framework/schedule_in_force.h"

namespace velda::frontend {

namespace {

using R = ChlorinationRecord;
using Row = ChlorinationOperationRow;

UnitTables<R> ChlorinationTables()
{
    using C = ColumnsOf<R>;
    using Op = ColumnsOf<Row>;
    UnitTables<R> tables;
    tables.moduleName = "Chlorination";
    tables.typeCode = ChlorinationTankType;
    tables.messageKind = "chlorination tank";
    tables.messages =
        ModuleMessages::Block(chlorination_message::ReadUnits, chlorination_message::InitialiseFailed,
                              chlorination_message::WarmStartMissing, chlorination_message::InitialNotFound);
    tables.master.name = "CL2Tank";
    tables.master.missingTableReadsEmpty = true;
    tables.master.columns = {C::Field("Name", &R::Name), C::Link("InletLinkID", contact_link::Inlet),
                             C::Link("OutletLinkID", contact_link::Outlet)};
    tables.master.afterRead = [](R& u, const RowReader&) { u.CalibrationDefault = FlagFalse; };
    tables.runTables = {
        ScheduleTable<R>("CL2TankOperation", "CL2TankID", &R::operation, {Op::Field("Cl2Dose", &Row::Cl2Dose)},
                         RunFamily::Operation, {}, R::ScheduleRows, true),
        RecordSetTable<R>("CL2TankCalibSwg", "CL2TankID", RunFamily::CalibSwg, &R::CalibrationDefault,
                          {C::Field("KillRate", &R::KillRate)}),
    };
    // The tank keeps no reporting flags: after a run is read again it reports as the option says.
    tables.processReport = false;
    return tables;
}

void CopyKillRate(const R& from, R& to) { to.KillRate = from.KillRate; }

}  // namespace

Chlorination::Chlorination(UnitServices services) : DeclaredUnitModule<R, NoLayer>(services, Declare(*this)) {}

Chlorination::~Chlorination() = default;

std::string Chlorination::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return DisinfectionResultFileName(ChlorinationTankType, works, run, unit);
}

MessageNumber Chlorination::WriteResultsLine(int)
{
    return WriteContactLines(Services(), Units(), &R::PercentRemoval,
                             [this](MessageNumber n) { return ShowMessage(n); });
}

MessageNumber Chlorination::ShowResults(UnitId id)
{
    R* unit = Units().Find(id);
    UnitResultsView view;
    if (unit == nullptr || !ResultsViewOf(*unit, view))
        return 0;
    view.noStageColumn = true;
    return Services().showResults(view);
}

Chlorination::Declaration Chlorination::Declare(Chlorination& self)
{
    Declaration d;
    d.tables = ChlorinationTables();
    DeclareContactFrame(d, ChlorinationModelCode);
    d.models[0].resultsColumns = {{"% removal of E.coli", {}}};
    d.unknownModel = chlorination_message::UnknownModel;
    d.descriptions = {
        {ChlorinationTankType, 0}, {ChlorinationTankType, 10}, {ChlorinationTankType, 30}, {ChlorinationTankType, 50}};
    d.newName = "Chlorination tank ";
    d.copyName = "Chlorination ";
    d.newTitle = "New chlorination tank";
    d.notFoundName = "Chlorination tank not found";
    d.resultFileName = ResultFileName;
    d.fields = {
        Stored<R>("Model", &R::Model),
        Stored<R>("Volume", &R::Volume).Us(UsUnit::Volume).EngineSlot(1),
        Stored<R>("NumberOfStages", &R::NumberOfStages),
    };
    d.operation = {[](R& u, EnginePass& pass) {
                       static const Row reset{};
                       return static_cast<double>(InForce(u.operation, pass, reset).Cl2Dose);
                   },
                   [](R& u, EnginePass&) { return static_cast<double>(u.KillRate); }};
    d.readOutputs = [](R& u, std::span<const double> outputs) {
        if (!outputs.empty())
            u.PercentRemoval = static_cast<float>(outputs[0]);
    };

    const std::function<bool()> usUnits = [&self] { return self.UsUnits(); };
    d.dialogs = ContactDialogs<R>(ChlorinationTankType, "Edit Chlorination tank", "Chlorination tank reporting",
                                  d.fields[1], usUnits);
    DialogDeclaration<R> calibration(UnitRole::EditCalibSwg, "Sewage calibration data", ChlorinationTankType, 30, 9,
                                     4230);
    calibration.entries = {Entry<R>(&R::KillRate)};
    calibration.edits = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    calibration.stored = [](R& u) { u.CalibrationDefault = FlagFalse; };
    calibration.afterwards = [&self](R& u) { self.PullFromMaster(u, CopyKillRate); };
    d.dialogs.push_back(calibration);

    d.proposed = [](R& u) {
        u.Model = 1;
        u.NumberOfStages = 1;
        u.Volume = 0;
    };
    d.setDefaults = [&self](R& u) {
        u.operation.ResetTo(Row{});
        u.CalibrationDefault = FlagTrue;
        u.Report = self.ProcessResultsOption();
        u.KillRate = 0.5f;
        return true;
    };
    d.beforeRegister = [&self](R& u) { self.PullFromMaster(u, CopyKillRate); };
    d.checkConnections = [&self] {
        return CheckContactUnits(self.Units(), chlorination_message::VolumeNotPositive,
                                 chlorination_message::LinkMissing);
    };
    // A kept row without a dose takes the dose 5.
    d.editOperation = [&self](R& u) {
        ScheduleGrid<Row> grid;
        grid.items = self.Items(ChlorinationTankType, 10);
        if (grid.items.size() < 2)
            return 0;
        grid.items.resize(2);
        grid.capacity = R::ScheduleRows;
        grid.help = 4210;
        grid.values = {&Row::Cl2Dose};
        grid.blanks = {5};
        return EditSchedule(u.operation, grid, self.Services(),
                            [&self](MessageNumber n) { return self.ShowMessage(n); });
    };
    return d;
}

}  // namespace velda::frontend
