// CASS: the cyclic tank of stages in line, the first fully mixed and the
// others in vertical layers, run through a cycle of fill, settle and decant.

#include "units/batch/batch.h"
#include "units/batch/batch_tank_declaration.h"
#include "units/batch/batch_zone_table.h"

namespace velda::frontend {

namespace {

using R = CASSRecord;
using Op = ColumnsOf<CassOperationRow>;
using Dist = ColumnsOf<CassDistributionRow>;
using P = ColumnsOf<CassProcessCalibration>;

std::vector<TableColumn<CassOperationRow>> OperationColumns()
{
    using Row = CassOperationRow;
    std::vector<TableColumn<Row>> columns = {Op::Field("WasteFlow", &Row::WasteFlow),
                                             Op::Field("DecantFlow", &Row::DecantFlow)};
    AddInternalFlowColumns(columns);
    AddDosingColumns(columns);
    return columns;
}

std::vector<TableColumn<CassDistributionRow>> DistributionColumns()
{
    using Row = CassDistributionRow;
    return {Dist::Field("VolumeFraction", &Row::VolumeFraction),
            Dist::Field("MinKLa", &Row::MinKLa),
            Dist::Field("MaxKLa", &Row::MaxKLa),
            Dist::Field("DOSetPoint", &Row::DOSetPoint),
            Dist::Field("Controller", &Row::Controller),
            Dist::Field("KLA1", &Row::KLA1),
            Dist::Field("KLA2", &Row::KLA2),
            Dist::Field("NO3on", &Row::NO3on),
            Dist::Field("NO3off", &Row::NO3off),
            Dist::Field("DOon", &Row::DOon),
            Dist::Field("DOoff", &Row::DOoff),
            Dist::Field("DOOn1", &Row::DOOn1),
            Dist::Field("DOOn2", &Row::DOOn2),
            Dist::Field("DOOn3", &Row::DOOn3),
            Dist::Field("Gain", &Row::Gain),
            Dist::Field("IntegralTime", &Row::IntegralTime),
            Dist::Field("AerobicKLa", &Row::AerobicKLa)};
}

std::vector<TableColumn<CassProcessCalibration>> ProcessColumns()
{
    using C = CassProcessCalibration;
    return {P::Field("PhaseTime", &C::PhaseTime),
            P::Field("CycleTime", &C::CycleTime),
            P::Field("InflowStart", &C::InflowStart),
            P::Field("InflowStop", &C::InflowStop),
            P::Field("AnoxicFillStart", &C::AnoxicFillStart),
            P::Field("AnoxicFillStop", &C::AnoxicFillStop),
            P::Field("AerobicFillStart", &C::AerobicFillStart),
            P::Field("AerobicFillStop", &C::AerobicFillStop),
            P::Field("SettleStart", &C::SettleStart),
            P::Field("SettleStop", &C::SettleStop),
            P::Field("DecantStart", &C::DecantStart),
            P::Field("DecantStop", &C::DecantStop),
            P::Field("WasteStart", &C::WasteStart),
            P::Field("WasteStop", &C::WasteStop),
            P::Field("UpflowRatio", &C::UpflowRatio),
            P::Field("CalculateSaturationDO", &C::CalculateSaturationDO),
            P::Field("SaturationDO", &C::SaturationDO),
            P::Field("Growth", &C::Growth)};
}

std::vector<ScheduleColumn<CassOperationRow>> ScheduleColumns()
{
    using Row = CassOperationRow;
    std::vector<ScheduleColumn<Row>> columns = {ScheduleValue(&Row::DecantFlow, UsUnit::Flow),
                                                ScheduleValue(&Row::WasteFlow, UsUnit::Flow)};
    AddInternalFlowSchedule(columns);
    AddDosingSchedule(columns);
    return columns;
}

}  // namespace

CASS::CASS(UnitServices services) : BatchModule<CASSRecord>(std::move(services), Declare(*this)) {}

CASS::~CASS() = default;

CASS::Declaration CASS::Declare(CASS& self)
{
    Declaration d;
    d.fields = {Stored<R>("Area", &R::Area).Us(UsUnit::Area), Stored<R>("MaxVolume", &R::MaxVolume).Us(UsUnit::Volume),
                Stored<R>("MinVolume", &R::MinVolume).Us(UsUnit::Volume),
                Stored<R>("NumberOfMStages", &R::NumberOfMStages), Stored<R>("NumberOfVStages", &R::NumberOfVStages)};
    d.setDefaults = [&self](R& u) { return self.Defaults(u); };

    BatchTankParts<R, CassOperationRow, decltype(R::zones)> tank;
    tank.module = "CASS";
    tank.tank = "CSBR tank";
    tank.type = CassType;
    tank.messages = ModuleMessages::Block(12040, 12032, 12031, 12030);
    tank.fourthLink = "BypassLinkID";
    tank.unknownModel = 32066;
    tank.cost = BatchReactorCost;
    tank.operationColumns = OperationColumns();
    tank.initial = MakeBatchZoneTable<R>("CASSInitial", "CASSID", 1);
    tank.calibUnit = UnitSetTable<R>("CASSCalibUnit", "CASSID", RunFamily::CalibUnit, &R::process, &R::UseDefCalibUnit,
                                     ProcessColumns());
    AddStagedTankParts(tank, DistributionColumns());
    tank.staticHelp = 2000;
    tank.limits = {{3, R::MaxStages}};
    tank.staticEntries = {
        "NumberOfStages", "NumberOfMStages", "NumberOfVStages", "Waste", "MaxVolume", "MinVolume", "Area"};

    DialogDeclaration<R> process(UnitRole::EditCalibUnit, "Process calibration data", CassType, 40, 9, 2040);
    using C = CassProcessCalibration;
    for (float C::*m : {&C::PhaseTime, &C::CycleTime, &C::InflowStart, &C::InflowStop, &C::AnoxicFillStart,
                        &C::AnoxicFillStop, &C::AerobicFillStart, &C::AerobicFillStop, &C::SettleStart, &C::SettleStop,
                        &C::DecantStart, &C::DecantStop, &C::WasteStart, &C::WasteStop, &C::UpflowRatio})
        process.entries.push_back(BatchProcessValue<R>(m));
    process.entries.push_back(BatchProcessOption<R>(&C::CalculateSaturationDO, 16, 2));
    process.entries.push_back(BatchProcessValue<R>(&C::SaturationDO));
    process.entries.push_back(BatchProcessOption<R>(&C::Growth, 18, 3));
    process.stored = [](R& u) { u.UseDefCalibUnit = FlagFalse; };
    tank.process = process;

    tank.scheduleColumns = ScheduleColumns();
    tank.scheduleHelp = 2010;
    tank.reportHelp = 2000;
    tank.linksHelp = 2050;
    DeclareTank(d, self, std::move(tank));
    return d;
}

bool CASS::Defaults(CASSRecord& unit) const
{
    unit.process = CassProcessCalibration{};
    DefaultTank(unit, unit.zones, R::MaxZones, unit.MinVolume, 15);
    DefaultBatchDistribution(unit, [](int stages) {
        CassDistributionRow row;
        row.VolumeFraction = 1.0f / static_cast<float>(stages);
        return row;
    });
    return true;
}

}  // namespace velda::frontend
