// The tables of the primary tanks, as declarations for the shared readers and
// writers; the master table's columns are the declared fields'. The stages of
// models 1 and 2 are stored one row per stage and state set with a column per
// named value, those of the other models one row per value: each unit reads
// and writes only the table of its model.

#include "units/primary/primary.h"
#include "units/primary/primary_stages.h"

namespace velda::frontend {

namespace {

using Rec = PRIMARYRecord;
using R = ColumnsOf<PRIMARYRecord>;
using Op = ColumnsOf<PrimaryOperationRow>;
using Swg = ColumnsOf<PrimarySewageCalibration>;
using Unit = ColumnsOf<PrimaryProcessCalibration>;

// Rows stored before the COD columns were added hold none: their COD values are 0.
void ReadCODValues(Rec&, PrimaryStageState& stage, const RowReader& reader) { ReadPrimaryCODValues(stage, reader); }

// A model of the one-stage kind counts as a single stage whatever NumberOfStages holds, so a
// number left in the record from another model does not make the value table run over more stages.
int StagesOf(const Rec& unit) { return IsOneStagePrimary(unit.Model) ? 1 : static_cast<int>(unit.NumberOfStages); }

}  // namespace

// Builds the description that readers and writers follow; no database is touched here. The
// afterRead callback keeps a reference to self, so the module has to outlive the tables returned.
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
    // Runs once the master row has filled the record. Both calibration flags are cleared, so a
    // unit read from the works starts out as having its own sewage and process sets, not the
    // defaults.
    tables.master.afterRead = [&self](Rec& unit, const RowReader&) {
        unit.CalibSwgDefault = FlagFalse;
        unit.CalibUnitDefault = FlagFalse;
        self.TakeBasis(unit);
    };

    ValueRowsTable<Rec>::Access values;
    // Maps a value number to its place in the stage state. Numbers run from 1 to n, and the last
    // one is the temperature: with n = 12, numbers 1 to 11 go to V(1) to V(11) and 12 to
    // Temperature. A number outside the range, or a model with n = 0, gets a null pointer.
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

    // Built apart from the table list below, because the columns for MetalsData elements 1 to 8
    // are generated and have to be appended after the six named ones.
    std::vector<TableColumn<C>> sewage = {Swg::Field("SettlFractParticBOD", &C::SettlFractParticBOD),
                                          Swg::Field("SettlFractVS", &C::SettlFractVS),
                                          Swg::Field("SettlFractNVS", &C::SettlFractNVS),
                                          Swg::Field("SettlFractXON", &C::SettlFractXON),
                                          Swg::Field("SettlingK", &C::SettlingK),
                                          Swg::Field("Settlingh", &C::Settlingh)};
    for (const TableColumn<C>& column : Swg::Elements("MetalsData", &C::MetalsData, 1, 8))
        sewage.push_back(column);

    // The two stage tables carry conditions that exclude each other, so a unit's stages are never
    // taken from both. A model without named stages and with no stage values matches neither, and
    // nothing of its stages is stored. A new model must satisfy exactly one condition if its
    // stages are to be kept.
    tables.runTables = {
        ScheduleTable<Rec>("PrimaryTankOperation", "PrimaryTankID", &Rec::operation,
                           {Op::Field("SludgePercTS", &Row::SludgePercTS), Op::Field("Dose", &Row::Dose)}),
        OnlyFor<Rec>(
            StagedSlotTable<Rec>("PrimaryTankInitial", "PrimaryTankID", &Rec::stages, &Rec::NumberOfStages,
                                 PrimaryNamedStageColumns(),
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
