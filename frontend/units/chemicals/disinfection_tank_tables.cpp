// The tables of the disinfection tanks, as declarations for the shared readers
// and writers; the master table's further columns are the declared fields'.

#include "units/chemicals/disinfection_tank.h"

namespace velda::frontend {

UnitTables<DISINFECRecord> DISINFEC::Tables()
{
    using Rec = DISINFECRecord;
    using R = ColumnsOf<Rec>;
    using Op = ColumnsOf<DisinfectionOperationRow>;
    using St = ColumnsOf<DisinfectionStageState>;
    using Cal = ColumnsOf<DisinfectionCalibration>;
    using S = DisinfectionStageState;
    using C = DisinfectionCalibration;

    UnitTables<Rec> tables;
    tables.moduleName = "DISINFEC";
    tables.typeCode = DisinfectionTankType;
    tables.messages =
        ModuleMessages::Block(disinfection_message::ReadUnits, disinfection_message::InitialiseFailed,
                              disinfection_message::WarmStartMissing, disinfection_message::InitialNotFound);
    tables.master.name = "DisinfectionTank";
    // A works older than the disinfection tanks has no table of them and opens with none.
    tables.master.missingTableReadsEmpty = true;
    tables.master.columns = {
        R::Field("Name", &Rec::Name),
        R::Link("InletLinkID", disinfection_link::Inlet),
        R::Link("OutletLinkID", disinfection_link::Outlet),
    };
    tables.master.afterRead = [](Rec& unit, const RowReader&) { unit.CalibrationDefault = FlagFalse; };

    std::vector<TableColumn<S>> stage = St::Elements("Comp", &S::Comp, 1, 44);
    for (auto column : {St::Field("Temperature", &S::Temperature), St::Field("Disinfectant", &S::Disinfectant),
                        St::Field("HydraulicAge", &S::HydraulicAge), St::Field("Coliforms", &S::Coliforms)})
        stage.push_back(column);

    tables.runTables = {
        // A schedule longer than the record holds is no schedule of the unit: the read fails.
        ScheduleTable<Rec>(
            "DisinfectionTankOperation", "DisinfectionTankID", &Rec::operation,
            {Op::Field("Flow", &DisinfectionOperationRow::Flow), Op::Field("Conc", &DisinfectionOperationRow::Conc)},
            RunFamily::Operation, {}, Rec::ScheduleRows, true),
        StagedSlotTable<Rec>("DisinfectionTankInitial", "DisinfectionTankID", &Rec::stages, &Rec::NumberOfStages,
                             stage),
        UnitSetTable<Rec>("DisinfectionTankCalibSwg", "DisinfectionTankID", RunFamily::CalibSwg, &Rec::calibration,
                          &Rec::CalibrationDefault,
                          {Cal::Field("DisinA", &C::DisinA), Cal::Field("DisinE", &C::DisinE),
                           Cal::Field("KS2A", &C::KS2A), Cal::Field("KS2m", &C::KS2m), Cal::Field("N", &C::N),
                           Cal::Field("Stoic", &C::Stoic), Cal::Field("ABOD", &C::ABOD), Cal::Field("EBOD", &C::EBOD)}),
    };
    tables.processReport = true;
    tables.processReportFamily = RunFamily::State;
    tables.warmStartTable = "DisinfectionTankInitial";
    return tables;
}

}  // namespace velda::frontend
