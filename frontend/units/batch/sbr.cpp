// SBR: the sequencing batch reactor, a tank of horizontal layers (layer 1 at
// the top) that fills, reacts, settles and decants in turn.

#include "units/batch/batch.h"

#include <algorithm>
#include "units/batch/batch_dialogs.h"
#include "units/batch/batch_schedule_grid.h"
#include "units/batch/batch_tank_declaration.h"

namespace velda::frontend {

namespace {

using R = SBRRecord;
using Op = ColumnsOf<SbrOperationRow>;
using L = ColumnsOf<BatchLayer>;
using P = ColumnsOf<SbrProcessCalibration>;

std::vector<TableColumn<SbrOperationRow>> OperationColumns()
{
    using Row = SbrOperationRow;
    return {Op::Field("KLA1", &Row::KLA1),
            Op::Field("KLA2", &Row::KLA2),
            Op::Field("MinKLA", &Row::MinKLA),
            Op::Field("MaxKLA", &Row::MaxKLA),
            Op::Field("AnoxicKLa", &Row::AnoxicKLa),
            Op::Field("AerobicKLa", &Row::AerobicKLa),
            Op::Field("DOSetpoint", &Row::DOSetpoint),
            Op::Field("NO3On", &Row::NO3On),
            Op::Field("NO3Off", &Row::NO3Off),
            Op::Field("DOOn", &Row::DOOn),
            Op::Field("DOOff", &Row::DOOff),
            Op::Field("DOOn1", &Row::DOOn1),
            Op::Field("DOOn2", &Row::DOOn2),
            Op::Field("DOOn3", &Row::DOOn3),
            Op::Field("WasteFlow1", &Row::WasteFlow1),
            Op::Field("WasteFlow2", &Row::WasteFlow2),
            Op::Field("DecantFlow1", &Row::DecantFlow1),
            Op::Field("DecantFlow2", &Row::DecantFlow2),
            Op::Field("CMetal", &Row::CMetal),
            Op::Field("QMetal", &Row::QMetal),
            Op::Field("StartMetal", &Row::StartMetal),
            Op::Field("StopMetal", &Row::StopMetal)};
}

std::vector<TableColumn<SbrProcessCalibration>> ProcessColumns()
{
    using C = SbrProcessCalibration;
    return {P::Field("PhaseTime", &C::PhaseTime),
            P::Field("Idle", &C::Idle),
            P::Field("AnoxicFill", &C::AnoxicFill),
            P::Field("AerobicFill", &C::AerobicFill),
            P::Field("React", &C::React),
            P::Field("Settle", &C::Settle),
            P::Field("Decant", &C::Decant),
            P::Field("Waste", &C::WasteTime),
            P::Field("UpflowRatio", &C::UpflowRatio),
            P::Field("DOControl", &C::DOControl),
            P::Field("Gain", &C::Gain),
            P::Field("IntegralTime", &C::IntegralTime),
            P::Field("CalculateSaturationDO", &C::CalculateSaturationDO),
            P::Field("SaturationDO", &C::SaturationDO),
            P::Field("Growth", &C::Growth)};
}

std::vector<ScheduleColumn<SbrOperationRow>> ScheduleColumns()
{
    using Row = SbrOperationRow;
    auto when = [](std::initializer_list<int> controls) {
        std::vector<int> c(controls);
        return [c](std::int16_t, std::int16_t control) { return std::find(c.begin(), c.end(), control) != c.end(); };
    };
    auto metals = [](std::int16_t model, std::int16_t) { return model >= 3 && model <= 7; };
    return {ScheduleValue(&Row::MaxKLA, UsUnit::None, when({1, 2, 3, 4, 5, 6})),
            ScheduleValue(&Row::KLA1, UsUnit::None, when({6})),
            ScheduleValue(&Row::KLA2, UsUnit::None, when({6})),
            ScheduleValue(&Row::MinKLA, UsUnit::None, when({2, 3, 4, 5, 6})),
            ScheduleValue(&Row::AnoxicKLa),
            ScheduleValue(&Row::AerobicKLa),
            ScheduleValue(&Row::DOSetpoint, UsUnit::None, when({3, 4})),
            ScheduleValue(&Row::NO3On, UsUnit::None, when({5})),
            ScheduleValue(&Row::NO3Off, UsUnit::None, when({5})),
            ScheduleValue(&Row::DOOn, UsUnit::None, when({2})),
            ScheduleValue(&Row::DOOff, UsUnit::None, when({2})),
            ScheduleValue(&Row::DOOn1, UsUnit::None, when({6})),
            ScheduleValue(&Row::DOOn2, UsUnit::None, when({6})),
            ScheduleValue(&Row::DOOn3, UsUnit::None, when({6})),
            ScheduleValue(&Row::DecantFlow1, UsUnit::Flow),
            ScheduleValue(&Row::WasteFlow1, UsUnit::Flow),
            ScheduleValue(&Row::DecantFlow2, UsUnit::Flow),
            ScheduleValue(&Row::WasteFlow2, UsUnit::Flow),
            ScheduleValue(&Row::CMetal, UsUnit::None, metals),
            ScheduleValue(&Row::QMetal, UsUnit::SmallFlow, metals),
            ScheduleValue(&Row::StartMetal, UsUnit::None, metals),
            ScheduleValue(&Row::StopMetal, UsUnit::None, metals)};
}

}  // namespace

SBR::SBR(UnitServices services) : BatchModule<SBRRecord>(std::move(services), Declare(*this)) {}

SBR::~SBR() = default;

SBR::Declaration SBR::Declare(SBR& self)
{
    Declaration d;
    UnitTables<R>& t = d.tables;
    t.moduleName = "SBR";
    t.typeCode = SbrType;
    t.messages = ModuleMessages::Block(11080, 11072, 11071, 11070);
    t.master.name = "SBR";
    t.master.columns = {ColumnsOf<R>::Field("Name", &R::Name), ColumnsOf<R>::Link("InletLinkID", batch_link::Inlet),
                        ColumnsOf<R>::Link("OutletLinkID", batch_link::Outlet),
                        ColumnsOf<R>::Link("WasteLinkID", batch_link::Waste),
                        ColumnsOf<R>::Link("BypassLinkID", batch_link::Fourth)};
    t.runTables = {
        ScheduleTable<R>("SBROperation", "SBRID", &R::operation, OperationColumns(), RunFamily::Operation, {},
                         R::MaxScheduleRows),
        BatchVolumeTable<R>("SBRVolume", "SBRID", true),
        StagedSlotTable<R>("SBRInitial", "SBRID", &R::layers, &R::NumberOfStages,
                           L::Elements("Comp", &BatchLayer::Comp, 1, BatchComponents)),
        RecordSetTable<R>("SBRCalibSwg", "SBRID", RunFamily::CalibSwg, &R::UseDefCalibSwg,
                          BatchSewageColumns<R>(false)),
        UnitSetTable<R>("SBRCalibUnit", "SBRID", RunFamily::CalibUnit, &R::process, &R::UseDefCalibUnit,
                        ProcessColumns()),
    };
    t.master.afterRead = [&self](R& unit, const RowReader&) { TakeBatchBasis(self.Services().state, unit.Model); };
    t.processReport = true;
    t.processReportFamily = RunFamily::State;
    t.warmStartTable = "SBRInitial";

    d.fields = {Stored<R>("Area", &R::Area).Us(UsUnit::Area), Stored<R>("MinVolume", &R::MinVolume).Us(UsUnit::Volume),
                Stored<R>("MaxVolume", &R::MaxVolume).Us(UsUnit::Volume)};
    DeclareBatchTank<R>(d, SbrType, 32068, SBRCost);
    d.maxLayers = R::MaxLayers;
    d.layer = [](R& u, int layer, int slot) -> BatchLayer& { return u.layers.At(layer, slot); };
    d.editInitial = [&self](R& u) { return self.EditInitialState(u); };
    d.editCalibSwg = [&self](R& u) { return self.EditSewage(u); };
    d.newName = "SBR tank ";
    d.copyName = "SBR ";
    d.newTitle = "New SBR tank";
    d.notFoundName = "SBR tank not found";
    d.proposed = [&self](R& u) {
        u.Model = 1;
        TakeBatchBasis(self.Services().state, u.Model);
        u.NumberOfStages = 8;
        u.Waste = 8;
    };
    d.setDefaults = [&self](R& u) { return self.Defaults(u); };

    const std::function<bool()> usUnits = [&self] { return self.UsUnits(); };
    DialogDeclaration<R> staticData(UnitRole::EditStaticData, "Edit SBR tank", SbrType, 0, 7, 1700);
    staticData.adjust = [&self](DialogItems& items, R& u) {
        self.modelShown_ = u.Model;
        LimitBatchItems(items, {{3, R::MaxLayers}});
    };
    staticData.entries = BatchNameAndModel<R>([&self] { return self.Services().state; }, true);
    AddBatchEntries(staticData.entries, d.fields, usUnits,
                    {"NumberOfStages", "MaxVolume", "MinVolume", "Area", "Waste"});
    staticData.stored = [&self](R& u) {
        BatchModelChanged(u, self.modelShown_, true, u.layers, R::MaxLayers, [&self](R& unit) { self.Defaults(unit); });
    };
    DialogDeclaration<R> process(UnitRole::EditCalibUnit, "Process calibration data", SbrType, 40, 9, 1740);
    using C = SbrProcessCalibration;
    auto value = [](float C::*m) { return BatchValue<R>([m](R& u) -> float& { return u.process.*m; }); };
    auto option = [](std::int16_t C::*m, std::size_t item, int count) {
        return BatchOption<R>([m](R& u) -> std::int16_t& { return u.process.*m; }, item, count);
    };
    process.entries = {value(&C::PhaseTime),
                       value(&C::Idle),
                       value(&C::AnoxicFill),
                       value(&C::AerobicFill),
                       value(&C::React),
                       value(&C::Settle),
                       value(&C::Decant),
                       value(&C::WasteTime),
                       value(&C::UpflowRatio),
                       option(&C::DOControl, 10, 6),
                       value(&C::Gain),
                       value(&C::IntegralTime),
                       option(&C::CalculateSaturationDO, 13, 2),
                       value(&C::SaturationDO),
                       option(&C::Growth, 15, 3)};
    process.stored = [](R& u) { u.UseDefCalibUnit = FlagFalse; };
    d.editOperation = [&self](R& u) {
        return EditBatchSchedule(u.operation, R::MaxScheduleRows, self.Items(self.TypeCode(), 10), ScheduleColumns(),
                                 u.Model, u.process.DOControl, self.UsUnits(), 1710, self.ReadOnlyRun(),
                                 self.Services().showGrid, [&self](MessageNumber n) { self.ShowMessage(n); });
    };
    d.dialogs = {staticData, process};
    for (DialogDeclaration<R>& dialog : BatchReportingAndConnections<R>(SbrType, "SBR tank reporting", 30550, 1750))
        d.dialogs.push_back(std::move(dialog));
    d.descriptions = {{SbrType, 0}};
    return d;
}

bool SBR::Defaults(SBRRecord& unit) const
{
    unit.process = SbrProcessCalibration{};
    unit.operation.ResetTo(SbrOperationRow{});
    for (int layer = 1; layer <= R::MaxLayers; ++layer)
        for (int slot = StartSlot; slot <= EndSlot; ++slot)
            DefaultBatchLayer(unit.Model, unit.layers.At(layer, slot));
    for (BatchVolume& v : unit.volume) {
        v.Volume = unit.MinVolume;
        v.Temperature = 15;
    }
    unit.UseDefCalibSwg = FlagTrue;
    unit.UseDefCalibUnit = FlagTrue;
    unit.Report = ProcessResultsOption();
    DefaultBatchSewage(unit.Model, unit.sewage);
    return true;
}

}  // namespace velda::frontend
