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

Chlorination::Chlorination(UnitServices services) : ContactUnitModule<R>(services, Declare(*this)) {}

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
    d.operation = {[](R& u, EnginePass& pass) {
                       static const Row reset{};
                       return static_cast<double>(InForce(u.operation, pass, reset).Cl2Dose);
                   },
                   [](R& u, EnginePass&) { return static_cast<double>(u.KillRate); }};
    d.readOutputs = [](R& u, std::span<const double> outputs) {
        if (!outputs.empty())
            u.PercentRemoval = static_cast<float>(outputs[0]);
    };

    DeclareContactUnit(d, self,
                       {.type = ChlorinationTankType,
                        .editTitle = "Edit Chlorination tank",
                        .reportingTitle = "Chlorination tank reporting",
                        .calibrationHelp = 4230,
                        .gridHelp = 4210,
                        .volumeNotPositive = chlorination_message::VolumeNotPositive,
                        .linkMissing = chlorination_message::LinkMissing,
                        .unitKind = "Chlorination tank"},
                       &Row::Cl2Dose, {Entry<R>(&R::KillRate)}, CopyKillRate, [](R& u) { u.KillRate = 0.5f; });
    return d;
}

}  // namespace velda::frontend
