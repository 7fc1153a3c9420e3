// CASS: the cyclic tank of stages in line, the first fully mixed and the
// others in vertical layers, run through a cycle of fill, settle and decant.

#include "units/batch/batch.h"
#include "units/batch/batch_dialogs.h"
#include "units/batch/batch_schedule_grid.h"
#include "units/batch/batch_zone_table.h"
#include "units/batch/batch_tank_declaration.h"

namespace velda::frontend {

namespace {

using R = CASSRecord;
using Op = ColumnsOf<CassOperationRow>;
using Dist = ColumnsOf<CassDistributionRow>;
using P = ColumnsOf<CassProcessCalibration>;

std::vector<TableColumn<CassOperationRow>> OperationColumns()
{
    using Row = CassOperationRow;
    return {Op::Field("WasteFlow", &Row::WasteFlow),
            Op::Field("DecantFlow", &Row::DecantFlow),
            Op::Field("InternalFlow", &Row::InternalFlow),
            Op::Field("SettlingInternalFlow", &Row::SettlingInternalFlow),
            Op::Field("DecantInternalFlow", &Row::DecantInternalFlow),
            Op::Field("Stage", &Row::Stage),
            Op::Field("CMetal", &Row::CMetal),
            Op::Field("QMetal", &Row::QMetal),
            Op::Field("StartMetal", &Row::StartMetal),
            Op::Field("StopMetal", &Row::StopMetal)};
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
    auto metals = [](std::int16_t model, std::int16_t) { return model >= 3 && model <= 7; };
    return {
        ScheduleValue(&Row::DecantFlow, UsUnit::Flow),         ScheduleValue(&Row::WasteFlow, UsUnit::Flow),
        ScheduleValue(&Row::InternalFlow, UsUnit::Flow),       ScheduleValue(&Row::SettlingInternalFlow, UsUnit::Flow),
        ScheduleValue(&Row::DecantInternalFlow, UsUnit::Flow), ScheduleValue(&Row::Stage, UsUnit::None, metals),
        ScheduleValue(&Row::CMetal, UsUnit::None, metals),     ScheduleValue(&Row::QMetal, UsUnit::SmallFlow, metals),
        ScheduleValue(&Row::StartMetal, UsUnit::None, metals), ScheduleValue(&Row::StopMetal, UsUnit::None, metals)};
}

}  // namespace

CASS::CASS(UnitServices services) : BatchModule<CASSRecord>(std::move(services), Declare(*this)) {}

CASS::~CASS() = default;

CASS::Declaration CASS::Declare(CASS& self)
{
    Declaration d;
    UnitTables<R>& t = d.tables;
    t.moduleName = "CASS";
    t.typeCode = CassType;
    t.messages = ModuleMessages::Block(12040, 12032, 12031, 12030);
    t.master.name = "CASS";
    t.master.columns = {ColumnsOf<R>::Field("Name", &R::Name), ColumnsOf<R>::Link("InletLinkID", batch_link::Inlet),
                        ColumnsOf<R>::Link("OutletLinkID", batch_link::Outlet),
                        ColumnsOf<R>::Link("WasteLinkID", batch_link::Waste),
                        ColumnsOf<R>::Link("BypassLinkID", batch_link::Fourth)};
    t.runTables = {
        ScheduleTable<R>("CASSOperation", "CASSID", &R::operation, OperationColumns(), RunFamily::Operation, {},
                         R::MaxScheduleRows),
        BatchVolumeTable<R>("CASSVolume", "CASSID", false),
        MakeBatchZoneTable<R>("CASSInitial", "CASSID", 1),
        RecordSetTable<R>("CASSCalibSwg", "CASSID", RunFamily::CalibSwg, &R::UseDefCalibSwg,
                          BatchSewageColumns<R>(false)),
        UnitSetTable<R>("CASSCalibUnit", "CASSID", RunFamily::CalibUnit, &R::process, &R::UseDefCalibUnit,
                        ProcessColumns()),
        StageTable<R>("CASSDistribution", "CASSID", RunFamily::Distribution, &R::distribution, &R::NumberOfStages,
                      DistributionColumns()),
    };
    t.master.afterRead = [&self](R& unit, const RowReader&) { TakeBatchBasis(self.Services().state, unit.Model); };
    t.processReport = true;
    t.processReportFamily = RunFamily::State;
    t.warmStartTable = "CASSInitial";

    d.fields = {Stored<R>("Area", &R::Area).Us(UsUnit::Area), Stored<R>("MaxVolume", &R::MaxVolume).Us(UsUnit::Volume),
                Stored<R>("MinVolume", &R::MinVolume).Us(UsUnit::Volume),
                Stored<R>("NumberOfMStages", &R::NumberOfMStages), Stored<R>("NumberOfVStages", &R::NumberOfVStages)};
    DeclareBatchTank<R>(d, CassType, 32066, BatchReactorCost);
    d.maxLayers = R::MaxStages;
    d.layer = [](R& u, int zone, int slot) -> BatchLayer& { return u.zones.At(zone, slot); };
    d.editInitial = [&self](R& u) { return self.EditInitialState(u); };
    d.editCalibSwg = [&self](R& u) { return self.EditSewage(u); };
    d.newName = "CSBR tank ";
    d.copyName = "CASS ";
    d.newTitle = "New CSBR tank";
    d.notFoundName = "CSBR tank not found";
    d.proposed = [&self](R& u) {
        u.Model = 1;
        TakeBatchBasis(self.Services().state, u.Model);
        u.NumberOfStages = 3;
        u.NumberOfMStages = 1;
        u.NumberOfVStages = 8;
        u.Waste = 3;
    };
    d.setDefaults = [&self](R& u) { return self.Defaults(u); };

    const std::function<bool()> usUnits = [&self] { return self.UsUnits(); };
    DialogDeclaration<R> staticData(UnitRole::EditStaticData, "Edit CSBR tank", CassType, 0, 7, 2000);
    staticData.adjust = [&self](DialogItems& items, R& u) {
        self.modelShown_ = u.Model;
        LimitBatchItems(items, {{3, R::MaxStages}});
    };
    staticData.entries = BatchNameAndModel<R>([&self] { return self.Services().state; }, false);
    AddBatchEntries(
        staticData.entries, d.fields, usUnits,
        {"NumberOfStages", "NumberOfMStages", "NumberOfVStages", "Waste", "MaxVolume", "MinVolume", "Area"});
    staticData.stored = [&self](R& u) {
        BatchModelChanged(u, self.modelShown_, false, u.zones, R::MaxZones, [&self](R& unit) { self.Defaults(unit); });
    };
    DialogDeclaration<R> process(UnitRole::EditCalibUnit, "Process calibration data", CassType, 40, 9, 2040);
    using C = CassProcessCalibration;
    auto value = [](float C::*m) { return BatchValue<R>([m](R& u) -> float& { return u.process.*m; }); };
    auto option = [](std::int16_t C::*m, std::size_t item, int count) {
        return BatchOption<R>([m](R& u) -> std::int16_t& { return u.process.*m; }, item, count);
    };
    for (float C::*m : {&C::PhaseTime, &C::CycleTime, &C::InflowStart, &C::InflowStop, &C::AnoxicFillStart,
                        &C::AnoxicFillStop, &C::AerobicFillStart, &C::AerobicFillStop, &C::SettleStart, &C::SettleStop,
                        &C::DecantStart, &C::DecantStop, &C::WasteStart, &C::WasteStop, &C::UpflowRatio})
        process.entries.push_back(value(m));
    process.entries.push_back(option(&C::CalculateSaturationDO, 16, 2));
    process.entries.push_back(value(&C::SaturationDO));
    process.entries.push_back(option(&C::Growth, 18, 3));
    process.stored = [](R& u) { u.UseDefCalibUnit = FlagFalse; };
    d.editOperation = [&self](R& u) {
        return EditBatchSchedule(u.operation, R::MaxScheduleRows, self.Items(self.TypeCode(), 10), ScheduleColumns(),
                                 u.Model, 0, self.UsUnits(), 2010, self.ReadOnlyRun(), self.Services().showGrid,
                                 [&self](MessageNumber n) { self.ShowMessage(n); });
    };
    d.dialogs = {staticData, process};
    for (DialogDeclaration<R>& dialog : BatchReportingAndConnections<R>(CassType, "CSBR tank reporting", 2000, 2050))
        d.dialogs.push_back(std::move(dialog));
    d.descriptions = {{CassType, 0}};
    return d;
}

bool CASS::Defaults(CASSRecord& unit) const
{
    unit.process = CassProcessCalibration{};
    unit.operation.ResetTo(CassOperationRow{});
    for (int zone = 1; zone <= R::MaxZones; ++zone)
        for (int slot = StartSlot; slot <= EndSlot; ++slot)
            DefaultBatchLayer(unit.Model, unit.zones.At(zone, slot));
    for (BatchVolume& v : unit.volume) {
        v.Volume = unit.MinVolume;
        v.Temperature = 15;
    }
    unit.UseDefCalibSwg = FlagTrue;
    unit.UseDefCalibUnit = FlagTrue;
    unit.Report = ProcessResultsOption();
    DefaultBatchSewage(unit.Model, unit.sewage);
    const int stages = std::clamp(static_cast<int>(unit.NumberOfStages), 0, R::MaxStages);
    for (int stage = 1; stage <= stages; ++stage) {
        CassDistributionRow row;
        row.VolumeFraction = 1.0f / static_cast<float>(stages);
        unit.distribution.at(static_cast<std::size_t>(stage - 1)) = row;
    }
    return true;
}

}  // namespace velda::frontend
