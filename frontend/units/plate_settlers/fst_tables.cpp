// The tables of the FST tanks, as declarations for the shared readers and
// writers; the master table's columns are the declared fields'. The geometry
// a save keeps is brought into line with the shape before the row is written,
// and derived again when it is read.

#include "units/plate_settlers/fst.h"

#include "shell/program_state.h"
#include "works/write_scope.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace velda::frontend {

namespace {

using Rec = FSTRecord;
using R = ColumnsOf<FSTRecord>;
using Op = ColumnsOf<FSTOperationRow>;
using L = ColumnsOf<SettlerLayerState>;
using W = ColumnsOf<WastageState>;
using Cal = ColumnsOf<FSTCalibration>;

// The quoted names are the column names in the works database, so a member can be renamed freely
// but its string cannot without losing touch with stored data. Comp is declared as a numbered
// series from 1 to 41 and joined to the single fields.
std::vector<TableColumn<SettlerLayerState>> LayerColumns()
{
    using S = SettlerLayerState;
    return Join<S>({
        {L::Field("SolBOD", &S::SolBOD),
         L::Field("SolNH3", &S::SolNH3),
         L::Field("SolNO3", &S::SolNO3),
         L::Field("SolPO4", &S::SolPO4),
         L::Field("SolO2", &S::SolO2),
         L::Field("XBOD", &S::XBOD),
         L::Field("XPO4", &S::XPO4),
         L::Field("MLSS", &S::MLSS),
         L::Field("NonSettlSolids", &S::NonSettlSolids),
         L::Field("VHets", &S::VHets),
         L::Field("NVHets", &S::NVHets),
         L::Field("VAuto", &S::VAuto),
         L::Field("NVAuto", &S::NVAuto),
         L::Field("SolCOD", &S::SolCOD),
         L::Field("SolVFA", &S::SolVFA),
         L::Field("SolOrgN", &S::SolOrgN),
         L::Field("XCOD", &S::XCOD),
         L::Field("PartOrgN", &S::PartOrgN),
         L::Field("XVIP", &S::XVIP),
         L::Field("XNVP", &S::XNVP),
         L::Field("PolyP1", &S::PolyP1),
         L::Field("PolyP2", &S::PolyP2),
         L::Field("PHB1", &S::PHB1),
         L::Field("PHB2", &S::PHB2),
         L::Field("VolSol", &S::VolSol),
         L::Field("NonVolSol", &S::NonVolSol),
         L::Field("Temperature", &S::Temperature)},
        L::Elements("Comp", &S::Comp, 1, 41),
    });
}

// A stored settling curve of 0 (or none) is the first curve, and its SSVI is not read.
void ReadSettlingCurve(Rec&, FSTCalibration& set, const RowReader& reader)
{
    // The choice goes into a local first because it decides whether SSVI is read at all. With a
    // stored choice of 0 and an SSVI of 120, the set gets curve 1 and keeps the SSVI it already
    // had.
    std::int16_t choice = 0;
    if (!reader.Read("SSVIChoice", choice) || choice == 0) {
        set.SSVIChoice = 1;
        return;
    }
    set.SSVIChoice = choice;
    reader.Read("SSVI", set.SSVI);
}

}  // namespace

// Builds the declarations once the module is given; the afterRead callback keeps a reference to
// self, so the module must outlive the tables returned.
UnitTables<FSTRecord> FST::Tables(const FST& self)
{
    using Row = FSTOperationRow;
    using C = FSTCalibration;

    UnitTables<Rec> tables;
    tables.moduleName = "FST";
    tables.typeCode = FSTTankType;
    tables.messages = ModuleMessages::Block(32640, 32632, 32631, 32630);
    tables.messageKind = "secondary tank";
    tables.master.name = "FST";
    tables.master.missingTableReadsEmpty = true;
    tables.master.columns = {
        R::Field("Name", &Rec::Name),
        R::Link("InletLinkID", fst_link::Inlet),
        R::Link("OutletLinkID", fst_link::Outlet),
        R::Link("RecycleLinkID", fst_link::Recycle),
        R::Link("WasteLinkID", fst_link::Waste),
    };
    // The stored cylinder height is the side-water depth's, and the depths follow the total depth.
    tables.master.afterRead = [&self](Rec& unit, const RowReader&) {
        // Reverses what AlignFSTGeometry did before the save. A Wedge of Depth 5 and
        // CylinderHeight 3 is stored with SWD 3; reading gives GeometryDepth 5, ConeDepth 2 and
        // CylinderHeight 3 again. The same lines run for the other shapes, whose layer formulas do
        // not use ConeDepth or CylinderHeight.
        unit.GeometryDepth = unit.Depth;
        unit.ConeDepth = unit.Depth - unit.SWD;
        unit.CylinderHeight = unit.SWD;
        unit.CalibSwgDefault = FlagFalse;
        unit.CalibUnitDefault = FlagFalse;
        // One tank read is enough to set this for the whole program state. The state pointer may
        // be null, in which case there is nothing to mark.
        if (ProgramState* state = self.Services().state)
            state->compoundsInUse = true;
    };
    // DeleteRows walks this same list, so a table added here is also cleared when a works or a run
    // is deleted. SSVI and SSVIChoice are declared as written only because ReadSettlingCurve,
    // passed along with them, does their reading.
    tables.runTables = {
        ScheduleTable<Rec>(
            "FSTOperation", "FSTID", &Rec::operation,
            {Op::Field("RASFlow", &Row::RASFlow), Op::Field("RASRatio", &Row::RASRatio),
             Op::Field("WastageFlow", &Row::WastageFlow), Op::Field("WastagePumpRunTime", &Row::WastagePumpRunTime),
             Op::Field("WastageInterval", &Row::WastageInterval), Op::Field("MLSSSetpoint", &Row::MLSSSetpoint),
             Op::Field("DoseType", &Row::DoseType), Op::Field("Dose", &Row::Dose),
             Op::Field("DoseFlow", &Row::DoseFlow), Op::Field("DoseConc", &Row::DoseConc)},
            RunFamily::Operation, {}, FSTRecord::MaxOperationRows),
        SlotTable<Rec>("FSTWastage", "FSTID", &Rec::wastage,
                       {W::Field("IntegralWastageError", &WastageState::IntegralWastageError)}),
        StagedSlotTable<Rec>("FSTInitial", "FSTID", &Rec::layers, &Rec::NumberOfStages, LayerColumns()),
        UnitSetTable<Rec>(
            "FSTCalibSwg", "FSTID", RunFamily::CalibSwg, &Rec::calibration, &Rec::CalibSwgDefault,
            {Cal::Field("Settleability", &C::Settleability), Cal::Field("VesilindVelocity", &C::VesilindVelocity),
             Cal::Field("MaximumVelocity", &C::MaximumVelocity), Cal::Field("HinderedParam", &C::HinderedParam),
             Cal::Field("DiscreteParam", &C::DiscreteParam), Cal::Field("FlocOnset", &C::FlocOnset),
             Cal::Field("NSettlFraction", &C::NSettlFraction), Cal::Field("Coag1", &C::Coag1),
             Cal::Field("Coag2", &C::Coag2), Cal::Field("Coag3", &C::Coag3), WrittenOnly(Cal::Field("SSVI", &C::SSVI)),
             WrittenOnly(Cal::Field("SSVIChoice", &C::SSVIChoice))},
            std::function<void(Rec&, C&, const RowReader&)>(ReadSettlingCurve)),
        RecordSetTable<Rec>("FSTCalibUnit", "FSTID", RunFamily::CalibUnit, &Rec::CalibUnitDefault,
                            {R::Field("Gain", &Rec::WastageCntrlPG), R::Field("IntegralTime", &Rec::WastageCntrlIT)}),
    };
    tables.processReport = true;
    tables.processReportFamily = RunFamily::State;
    // Must stay the same name as the staged layer table declared above.
    tables.warmStartTable = "FSTInitial";
    tables.warmStartResetsUnit = true;
    return tables;
}

// Serves both deletions: keys holds the works column alone or the works and run columns, in that
// order, since the values are bound by position.
void FST::DeleteRows(const std::vector<std::string>& keys, WorksId works, RunId run) const
{
    // The base class is named in full because FST's own Tables, which takes a module, hides the
    // one without arguments.
    const UnitTables<FSTRecord>& tables = DeclaredUnitModule<FSTRecord, SettlerLayerState>::Tables();
    SQLite::Database& db = Services().worksDatabase();
    const bool byRun = keys.size() > 1;
    auto remove = [&](const std::string& table, bool byType) {
        // A works database may lack some of these tables; preparing a statement on a missing one
        // would throw and undo the whole delete.
        if (!TableExists(db, table))
            return;
        std::vector<std::string> columns = keys;
        // The process report is narrowed to this type code so that rows of other process types
        // stay.
        if (byType)
            columns.push_back(process_report::ProcessID);
        SQLite::Statement statement(db, DeleteStatement(table, columns));
        statement.bind(1, works);
        if (byRun)
            statement.bind(2, run);
        // The type column was appended last, so its position is the number of columns: 2 when
        // deleting a works, 3 when deleting a run.
        if (byType)
            statement.bind(static_cast<int>(columns.size()), tables.typeCode);
        statement.exec();
    };
    // Inside a caller's transaction a failure undoes only this delete.
    WriteScope scope(db, "fst_delete");
    // The remaining order is report, run tables, then master. An exception from any of them leaves
    // before Commit is reached.
    remove(process_report::Table, true);
    for (const RunTablePtr<FSTRecord>& table : tables.runTables)
        remove(table->Name(), false);
    // Deleting a run keeps the tanks themselves; their master rows go only with the whole works.
    if (!byRun)
        remove(tables.master.name, false);
    scope.Commit();
}

// With a single key the run is never bound, so the 0 passed here does not reach the database.
void FST::DeleteWorksData(WorksId works) { DeleteRows({key_column::WorksID}, works, 0); }

void FST::DeleteRunData(WorksId works, RunId run) { DeleteRows({key_column::WorksID, key_column::RunID}, works, run); }

}  // namespace velda::frontend
