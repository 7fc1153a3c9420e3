// SBR: the sequencing batch reactor, a tank of horizontal layers (layer 1 at
// the top) that fills, reacts, settles and decants in turn.

#include "units/batch/batch.h"
#include "units/batch/batch_tank_declaration.h"

#include <algorithm>

namespace velda::frontend {

namespace {

using R = SBRRecord;
using Op = ColumnsOf<SbrOperationRow>;
using L = ColumnsOf<BatchLayer>;
using P = ColumnsOf<SbrProcessCalibration>;

std::vector<TableColumn<SbrOperationRow>> OperationColumns()
{
    using Row = SbrOperationRow;
    std::vector<TableColumn<Row>> columns = {Op::Field("KLA1", &Row::KLA1),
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
                                             Op::Field("DecantFlow2", &Row::DecantFlow2)};
    AddDosingColumns(columns);
    return columns;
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
    std::vector<ScheduleColumn<Row>> columns = {ScheduleValue(&Row::MaxKLA, UsUnit::None, when({1, 2, 3, 4, 5, 6})),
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
                                                ScheduleValue(&Row::WasteFlow2, UsUnit::Flow)};
    AddDosingSchedule(columns);
    return columns;
}

}  // namespace

SBR::SBR(UnitServices services) : BatchModule<SBRRecord>(std::move(services), Declare(*this)) {}

SBR::~SBR() = default;

SBR::Declaration SBR::Declare(SBR& self)
{
    Declaration d;
    d.fields = {Stored<R>("Area", &R::Area).Us(UsUnit::Area), Stored<R>("MinVolume", &R::MinVolume).Us(UsUnit::Volume),
                Stored<R>("MaxVolume", &R::MaxVolume).Us(UsUnit::Volume)};
    d.setDefaults = [&self](R& u) { return self.Defaults(u); };

    BatchTankParts<R, SbrOperationRow, decltype(R::layers)> tank;
    tank.module = "SBR";
    tank.tank = "SBR tank";
    tank.type = SbrType;
    tank.messages = ModuleMessages::Block(11080, 11072, 11071, 11070);
    tank.fourthLink = "BypassLinkID";
    tank.unknownModel = 32068;
    tank.cost = SBRCost;
    tank.operationColumns = OperationColumns();
    tank.volumeDOError = true;
    tank.initial = StagedSlotTable<R>("SBRInitial", "SBRID", &R::layers, &R::NumberOfStages,
                                      L::Elements("Comp", &BatchLayer::Comp, 1, BatchComponents));
    tank.calibUnit = UnitSetTable<R>("SBRCalibUnit", "SBRID", RunFamily::CalibUnit, &R::process, &R::UseDefCalibUnit,
                                     ProcessColumns());
    tank.cells = &R::layers;
    tank.cellCount = R::MaxLayers;
    tank.maxLayers = R::MaxLayers;
    tank.proposed = [](R& u) {
        u.NumberOfStages = 8;
        u.Waste = 8;
    };
    tank.staticHelp = 1700;
    tank.limits = {{3, R::MaxLayers}};
    tank.unknownSetsBasis = true;
    tank.staticEntries = {"NumberOfStages", "MaxVolume", "MinVolume", "Area", "Waste"};
    tank.keepsAsm2Sets = true;

    DialogDeclaration<R> process(UnitRole::EditCalibUnit, "Process calibration data", SbrType, 40, 9, 1740);
    using C = SbrProcessCalibration;
    auto value = BatchProcessValue<R, C>;
    auto option = BatchProcessOption<R, C>;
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
    tank.process = process;

    tank.scheduleColumns = ScheduleColumns();
    tank.control = [](const R& u) { return u.process.DOControl; };
    tank.scheduleHelp = 1710;
    tank.reportHelp = 30550;
    tank.linksHelp = 1750;
    DeclareTank(d, self, std::move(tank));
    return d;
}

bool SBR::Defaults(SBRRecord& unit) const
{
    unit.process = SbrProcessCalibration{};
    DefaultTank(unit, unit.layers, R::MaxLayers, unit.MinVolume, 15);
    return true;
}

}  // namespace velda::frontend
