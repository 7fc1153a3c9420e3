// IDEA: the intermittent-decant tank with sloping side walls, its stages in
// line (the first fully mixed, the others in vertical layers), run through the
// cycles of a day.

#include "units/batch/batch.h"
#include "units/batch/batch_tank_declaration.h"
#include "units/batch/batch_zone_table.h"
#include "units/batch/idea_cycle_table.h"

namespace velda::frontend {

namespace {

using R = IDEARecord;
using Op = ColumnsOf<IdeaOperationRow>;
using Dist = ColumnsOf<IdeaDistributionRow>;
using Cyc = ColumnsOf<IdeaCycleRow>;

std::vector<TableColumn<IdeaOperationRow>> OperationColumns()
{
    using Row = IdeaOperationRow;
    std::vector<TableColumn<Row>> columns = {Op::Field("WasteFlow", &Row::WasteFlow)};
    AddInternalFlowColumns(columns);
    columns.push_back(Op::Field("MLSSFlow", &Row::MLSSFlow));
    AddDosingColumns(columns);
    return columns;
}

std::vector<TableColumn<IdeaDistributionRow>> DistributionColumns()
{
    using Row = IdeaDistributionRow;
    std::vector<TableColumn<Row>> columns = {Dist::Field("VolumeFraction", &Row::VolumeFraction)};
    auto phases = [&columns](const char* name, auto member) {
        for (TableColumn<Row>& column : Dist::Elements(name, member, 1, IdeaPhases))
            columns.push_back(std::move(column));
    };
    phases("MinKLa", &Row::MinKLa);
    phases("MaxKLa", &Row::MaxKLa);
    phases("DOSetPoint", &Row::DOSetPoint);
    phases("Controller", &Row::Controller);
    phases("NO3on", &Row::NO3on);
    phases("NO3off", &Row::NO3off);
    phases("DOon", &Row::DOon);
    phases("DOoff", &Row::DOoff);
    phases("Gain", &Row::Gain);
    phases("IntegralTime", &Row::IntegralTime);
    return columns;
}

std::vector<TableColumn<IdeaCycleRow>> CycleColumns()
{
    using C = IdeaCycleRow;
    return {Cyc::Field("FillPhase1", &C::FillPhase1),
            Cyc::Field("FillPhase2", &C::FillPhase2),
            Cyc::Field("Settle1", &C::Settle1),
            Cyc::Field("FillPhase3", &C::FillPhase3),
            Cyc::Field("FillPhase4", &C::FillPhase4),
            Cyc::Field("Settle2", &C::Settle2),
            Cyc::Field("FillPhase5", &C::FillPhase5),
            Cyc::Field("FillPhase6", &C::FillPhase6),
            Cyc::Field("Settle3", &C::Settle3),
            Cyc::Field("FillPhase7", &C::FillPhase7),
            Cyc::Field("FillPhase8", &C::FillPhase8),
            Cyc::Field("Settle4", &C::Settle4),
            Cyc::Field("Decant", &C::Decant),
            Cyc::Field("DecantWait", &C::DecantWait),
            Cyc::Field("WasteStart", &C::WasteStart),
            Cyc::Field("WasteStop", &C::WasteStop),
            Cyc::Field("UpflowRatio", &C::UpflowRatio),
            Cyc::Field("CalculateSaturationDO", &C::CalculateSaturationDO),
            Cyc::Field("SaturationDO", &C::SaturationDO),
            Cyc::Field("Growth", &C::Growth)};
}

// The cycles of a new unit: the wet-weather cycle, one dry-weather cycle, the rest unused.
std::array<IdeaCycleRow, R::Cycles> DefaultCycles()
{
    std::array<IdeaCycleRow, R::Cycles> cycles{};
    IdeaCycleRow& wet = cycles[0];
    wet.FillPhase2 = 0.1f;
    wet.Settle1 = 0.5f;
    wet.Decant = 0.5f;
    wet.DecantWait = 1.0f / 60;
    wet.WasteStart = 0.1f;
    wet.WasteStop = 0.2f;
    IdeaCycleRow& dry = cycles[1];
    dry.FillPhase1 = 16;
    dry.FillPhase2 = 2;
    dry.Settle1 = 3;
    dry.Decant = 3;
    dry.DecantWait = 1.0f / 60;
    dry.WasteStart = 1;
    dry.WasteStop = 2;
    return cycles;
}

IdeaDistributionRow DefaultDistribution(int stages)
{
    IdeaDistributionRow row;
    row.VolumeFraction = 1.0f / static_cast<float>(stages);
    for (std::size_t p = 0; p < IdeaPhases; ++p) {
        row.MinKLa[p] = 2;
        row.MaxKLa[p] = p % 2 == 0 ? 10.0f : 0.0f;  // phases 1, 3, 5 and 7 are aerated
        row.DOSetPoint[p] = 2;
        row.Controller[p] = 1;
        row.NO3on[p] = 5;
        row.NO3off[p] = 20;
        row.DOon[p] = 1;
        row.DOoff[p] = 3;
        row.Gain[p] = 1.3f;
        row.IntegralTime[p] = 0.5f;
    }
    return row;
}

std::vector<ScheduleColumn<IdeaOperationRow>> ScheduleColumns()
{
    using Row = IdeaOperationRow;
    std::vector<ScheduleColumn<Row>> columns = {ScheduleValue(&Row::WasteFlow, UsUnit::Flow)};
    AddInternalFlowSchedule(columns);
    columns.push_back(ScheduleValue(&Row::MLSSFlow, UsUnit::Flow));
    AddDosingSchedule(columns);
    return columns;
}

}  // namespace

IDEA::IDEA(UnitServices services) : BatchModule<IDEARecord>(std::move(services), Declare(*this)) {}

IDEA::~IDEA() = default;

IDEA::Declaration IDEA::Declare(IDEA& self)
{
    Declaration d;
    d.fields = {Stored<R>("BaseLength", &R::BaseLength).Us(UsUnit::Length),
                Stored<R>("BaseWidth", &R::BaseWidth).Us(UsUnit::Length),
                Stored<R>("TWL", &R::TWL).Us(UsUnit::Length),
                Stored<R>("BWL", &R::BWL).Us(UsUnit::Length),
                Stored<R>("SWL", &R::SWL).Us(UsUnit::Length),
                Stored<R>("WeirLength", &R::WeirLength).Us(UsUnit::Length),
                Stored<R>("SidewallSlope", &R::SidewallSlope),
                Stored<R>("SidewallShape", &R::SidewallShape),
                Stored<R>("MLSS", &R::MLSS),
                Stored<R>("MLSSLayer", &R::MLSSLayer),
                Stored<R>("NumberOfMStages", &R::NumberOfMStages),
                Stored<R>("NumberOfVStages", &R::NumberOfVStages)};
    d.setDefaults = [&self](R& u) { return self.Defaults(u); };

    BatchTankParts<R, IdeaOperationRow, decltype(R::zones)> tank;
    tank.module = "IDEA";
    tank.tank = "IDEA tank";
    tank.type = IdeaType;
    tank.messages = ModuleMessages::Block(12530, 12522, 12521, 12520);
    tank.fourthLink = "MLSSLinkID";
    tank.unknownModel = 32049;
    tank.cost = BatchReactorCost;
    tank.operationColumns = OperationColumns();
    tank.sewageCutOff = true;
    tank.initial = MakeBatchZoneTable<R>("IDEAInitial", "IDEAID", IdeaPhases);
    tank.calibUnit = std::make_shared<IdeaCycleTable>("IDEACalibUnit", CycleColumns());
    AddStagedTankParts(tank, DistributionColumns(), [](R& u) {
        u.MLSS = 2;
        u.MLSSLayer = 8;
    });
    tank.staticItems = 8;
    tank.staticHelp = 6000;
    tank.limits = {{3, 10}, {4, 10}, {5, 20}, {6, 10}, {7, 10}, {8, 20}};
    tank.staticEntries = {
        "NumberOfStages", "NumberOfMStages", "NumberOfVStages", "Waste",     "MLSS", "MLSSLayer", "TWL", "BWL", "SWL",
        "BaseLength",     "BaseWidth",       "SidewallSlope",   "WeirLength"};
    tank.scheduleColumns = ScheduleColumns();
    tank.scheduleHelp = 6010;
    tank.reportHelp = 6000;
    tank.linksHelp = 6050;
    DeclareTank(d, self, std::move(tank));

    DialogDeclaration<R>& staticData = d.dialogs.front();
    staticData.entries.push_back(Choice<R>(&R::SidewallShape, 16, 3));
    // The tank's shape is checked before anything is stored; each rule that
    // fails shows its message, and the dialog comes back as entered.
    staticData.refused = [&self](const R&, const DialogValues& values, const DialogItems&) {
        auto whole = [&values](std::size_t item) { return std::lround(values.at(item - 1).number()); };
        const long stages = whole(3), mixed = whole(4), layers = whole(5);
        bool failed = false;
        if (mixed + (stages - mixed) * layers > R::MaxZones) {
            self.ShowMessage(12517);
            failed = true;
        }
        if (mixed > stages || whole(6) > stages || whole(7) > stages) {
            self.ShowMessage(12523);
            failed = true;
        }
        if (whole(8) > layers) {
            self.ShowMessage(12516);
            failed = true;
        }
        return failed;
    };
    return d;
}

bool IDEA::Defaults(IDEARecord& unit) const
{
    unit.cycles = DefaultCycles();
    unit.VolumeAtBWL = static_cast<float>(
        Services().tankVolume(unit.BaseLength, unit.BaseWidth, unit.SidewallShape, unit.SidewallSlope, unit.BWL));
    // Only the first ten zones take the model's start state; the others keep theirs.
    DefaultTank(unit, unit.zones, 10, unit.VolumeAtBWL, Services().ambientTemperature());
    DefaultBatchDistribution(unit, DefaultDistribution);
    return true;
}

}  // namespace velda::frontend
