// The tables of the lamella settlers, as declarations for the shared readers
// and writers; the master table's columns are the declared fields'. The stages
// of models 1 and 2 are stored one row per stage and state set with a column
// per named value, those of models 3 to 5 one row per value: each unit reads
// and writes only the table of its model.

#include "units/plate_settlers/lamella.h"
#include "units/primary/primary_stages.h"

namespace velda::frontend {

namespace {

using Rec = LamellaRecord;
using R = ColumnsOf<LamellaRecord>;
using Op = ColumnsOf<LamellaOperationRow>;
using Swg = ColumnsOf<LamellaSewageCalibration>;
using Unit = ColumnsOf<PrimaryProcessCalibration>;

constexpr std::size_t OperationRows = 11;

void ReadCODValues(Rec&, PrimaryStageState& stage, const RowReader& reader) { ReadPrimaryCODValues(stage, reader); }

int StagesOf(const Rec& unit) { return static_cast<int>(unit.NumberOfStages); }

}  // namespace

UnitTables<LamellaRecord> Lamella::Tables(const Lamella& self)
{
    using Row = LamellaOperationRow;
    using C = LamellaSewageCalibration;
    using P = PrimaryProcessCalibration;

    UnitTables<Rec> tables;
    tables.moduleName = "Lamella";
    tables.typeCode = LamellaSettlerType;
    tables.messages = ModuleMessages::Block(12450, 12443, 12442, 12441);
    tables.messageKind = "lamella tank";
    tables.master.name = "LamellaTank";
    tables.master.columns = {
        R::Field("Name", &Rec::Name),
        R::Link("InletLinkID", lamella_link::Inlet),
        R::Link("OutletLinkID", lamella_link::Outlet),
        R::Link("SludgeLinkID", lamella_link::Sludge),
    };
    tables.master.afterRead = [&self](Rec& unit, const RowReader&) {
        unit.CalibSwgDefault = FlagFalse;
        unit.CalibUnitDefault = FlagFalse;
        self.TakeBasis(unit);
    };

    ValueRowsTable<Rec>::Access values;
    values.value = [](Rec& unit, int stage, int slot, int j) -> float* {
        const int n = LamellaStageValues(unit.Model);
        if (j < 1 || j > n)
            return nullptr;
        PrimaryStageState& s = unit.stages.At(stage, slot);
        return j == n ? &s.Temperature : &s.V(j);
    };
    values.valuesPerStage = [](const Rec& unit) { return LamellaStageValues(unit.Model); };
    values.stages = StagesOf;
    values.maxStages = Rec::MaxStages;

    // A schedule holds the grid's eleven rows: rows stored beyond them are not read.
    tables.runTables = {
        ScheduleTable<Rec>("LamellaTankOperation", "LamellaTankID", &Rec::operation,
                           {Op::Field("SludgePercTS", &Row::SludgePercTS)}, RunFamily::Operation, {}, OperationRows),
        OnlyFor<Rec>(
            StagedSlotTable<Rec>("LamellaTankInitial", "LamellaTankID", &Rec::stages, &Rec::NumberOfStages,
                                 PrimaryNamedStageColumns(),
                                 std::function<void(Rec&, PrimaryStageState&, const RowReader&)>(ReadCODValues)),
            [](const Rec& unit) { return HasNamedStages(unit.Model); }),
        OnlyFor<Rec>(std::make_shared<ValueRowsTable<Rec>>("LamellaTankInitialV3", "LamellaTankID", values),
                     [](const Rec& unit) { return unit.Model >= 3 && unit.Model <= 5; }),
        UnitSetTable<Rec>(
            "LamellaTankCalibSwg", "LamellaTankID", RunFamily::CalibSwg, &Rec::sewage, &Rec::CalibSwgDefault,
            {Swg::Field("SettlFractParticBOD", &C::SettlFractParticBOD), Swg::Field("SettlFractVS", &C::SettlFractVS),
             Swg::Field("SettlFractNVS", &C::SettlFractNVS), Swg::Field("SettlFractXON", &C::SettlFractXON),
             Swg::Field("SettlingK", &C::SettlingK), Swg::Field("Settlingh", &C::Settlingh)}),
        UnitSetTable<Rec>("LamellaTankCalibUnit", "LamellaTankID", RunFamily::CalibUnit, &Rec::process,
                          &Rec::CalibUnitDefault,
                          {Unit::Field("ScouringParameter", &P::ScouringParameter),
                           Unit::Field("SludgeSpGravity", &P::SludgeSpGravity)}),
    };
    tables.processReport = true;
    tables.processReportFamily = RunFamily::State;
    tables.warmStartTable = "LamellaTankInitial";
    return tables;
}

}  // namespace velda::frontend
