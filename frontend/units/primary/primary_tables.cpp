// The tables of the primary tanks, as declarations for the shared readers and
// writers; the master table's columns are the declared fields'. The stages of
// models 1 and 2 are stored one row per stage and state set with a column per
// named value, those of the other models one row per value: each unit reads
// and writes only the table of its model.

#include "units/primary/primary.h"

namespace velda::frontend {

namespace {

using Rec = PRIMARYRecord;
using R = ColumnsOf<PRIMARYRecord>;
using Op = ColumnsOf<PrimaryOperationRow>;
using St = ColumnsOf<PrimaryStageState>;
using Swg = ColumnsOf<PrimarySewageCalibration>;
using Unit = ColumnsOf<PrimaryProcessCalibration>;

std::vector<TableColumn<PrimaryStageState>> NamedStageColumns()
{
    using S = PrimaryStageState;
    return {St::Field("SolBOD", &S::SolBOD),
            St::Field("SolNH3", &S::SolNH3),
            St::Field("SolNO3", &S::SolNO3),
            St::Field("SolOrganicN", &S::SolOrganicN),
            St::Field("SolPO4", &S::SolPO4),
            St::Field("SolO2", &S::SolO2),
            St::Field("VFA", &S::VFA),
            St::Field("SettlPartBOD", &S::SettlPartBOD),
            St::Field("NonsettlPartBOD", &S::NonsettlPartBOD),
            St::Field("SettlVS", &S::SettlVS),
            St::Field("NonsettlVS", &S::NonsettlVS),
            St::Field("SettlNVS", &S::SettlNVS),
            St::Field("NonsettlNVS", &S::NonsettlNVS),
            St::Field("SettlXON", &S::SettlXON),
            St::Field("NonsettlXON", &S::NonsettlXON),
            St::Field("Temperature", &S::Temperature),
            WrittenOnly(St::Field("SettlXCOD", &S::SettlXCOD)),
            WrittenOnly(St::Field("NonSettlXCOD", &S::NonSettlXCOD)),
            WrittenOnly(St::Field("SolCOD", &S::SolCOD))};
}

// Rows stored before the COD columns were added hold none: their COD values are 0.
void ReadCODValues(Rec&, PrimaryStageState& stage, const RowReader& reader)
{
    if (!reader.HasValue("SettlXCOD")) {
        stage.SettlXCOD = stage.NonSettlXCOD = stage.SolCOD = 0;
        return;
    }
    reader.Read("SettlXCOD", stage.SettlXCOD);
    reader.Read("NonSettlXCOD", stage.NonSettlXCOD);
    reader.Read("SolCOD", stage.SolCOD);
}

int StagesOf(const Rec& unit) { return IsOneStagePrimary(unit.Model) ? 1 : static_cast<int>(unit.NumberOfStages); }

}  // namespace

UnitTables<PRIMARYRecord> PRIMARY::Tables(const PRIMARY& self)
{
    using Row = PrimaryOperationRow;
    using C = PrimarySewageCalibration;
    using P = PrimaryProcessCalibration;

    UnitTables<Rec> tables;
    tables.moduleName = "PRIMARY";
    tables.typeCode = PrimaryTankType;
    tables.messages = ModuleMessages::Block(32740, 32733, 32732, 32731);
    tables.master.name = "PrimaryTank";
    tables.master.columns = {
        R::Field("Name", &Rec::Name),
        R::Link("InletLinkID", primary_link::Inlet),
        R::Link("OutletLinkID", primary_link::Outlet),
        R::Link("SludgeLinkID", primary_link::Sludge),
    };
    tables.master.afterRead = [&self](Rec& unit, const RowReader&) {
        unit.CalibSwgDefault = FlagFalse;
        unit.CalibUnitDefault = FlagFalse;
        self.TakeBasis(unit);
    };

    ValueRowsTable<Rec>::Access values;
    values.value = [](Rec& unit, int stage, int slot, int j) -> float* {
        const int n = PrimaryStageValues(unit.Model);
        if (j < 1 || j > n)
            return nullptr;
        PrimaryStageState& s = unit.stages.At(stage, slot);
        return j == n ? &s.Temperature : &s.V(j);
    };
    values.valuesPerStage = [](const Rec& unit) { return PrimaryStageValues(unit.Model); };
    values.stages = StagesOf;
    values.maxStages = Rec::MaxStages;

    std::vector<TableColumn<C>> sewage = {Swg::Field("SettlFractParticBOD", &C::SettlFractParticBOD),
                                          Swg::Field("SettlFractVS", &C::SettlFractVS),
                                          Swg::Field("SettlFractNVS", &C::SettlFractNVS),
                                          Swg::Field("SettlFractXON", &C::SettlFractXON),
                                          Swg::Field("SettlingK", &C::SettlingK),
                                          Swg::Field("Settlingh", &C::Settlingh)};
    for (const TableColumn<C>& column : Swg::Elements("MetalsData", &C::MetalsData, 1, 8))
        sewage.push_back(column);

    tables.runTables = {
        ScheduleTable<Rec>("PrimaryTankOperation", "PrimaryTankID", &Rec::operation,
                           {Op::Field("SludgePercTS", &Row::SludgePercTS), Op::Field("Dose", &Row::Dose)}),
        OnlyFor<Rec>(StagedSlotTable<Rec>(
                         "PrimaryTankInitial", "PrimaryTankID", &Rec::stages, &Rec::NumberOfStages, NamedStageColumns(),
                         std::function<void(Rec&, PrimaryStageState&, const RowReader&)>(ReadCODValues)),
                     [](const Rec& unit) { return HasNamedStages(unit.Model); }),
        OnlyFor<Rec>(std::make_shared<ValueRowsTable<Rec>>("PrimaryTankInitialV3", "PrimaryTankID", values),
                     [](const Rec& unit) { return !HasNamedStages(unit.Model) && PrimaryStageValues(unit.Model) > 0; }),
        UnitSetTable<Rec>("PrimaryTankCalibSwg", "PrimaryTankID", RunFamily::CalibSwg, &Rec::sewage,
                          &Rec::CalibSwgDefault, sewage),
        UnitSetTable<Rec>("PrimaryTankCalibUnit", "PrimaryTankID", RunFamily::CalibUnit, &Rec::process,
                          &Rec::CalibUnitDefault,
                          {Unit::Field("ScouringParameter", &P::ScouringParameter),
                           Unit::Field("SludgeSpGravity", &P::SludgeSpGravity)}),
    };
    tables.processReport = true;
    tables.processReportFamily = RunFamily::State;
    tables.warmStartTable = "PrimaryTankInitial";
    return tables;
}

}  // namespace velda::frontend
