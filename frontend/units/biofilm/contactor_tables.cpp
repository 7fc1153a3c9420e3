// The tables of the contactors, as declarations for the shared readers and
// writers: the definitions table's columns are the declared fields', the
// states are kept per stage-and-sector compartment, and a calibration row
// holds the Param columns of the unit's model only.

#include "units/biofilm/contactor.h"

#include "units/biofilm/biofilm_lifecycle.h"
#include "units/biofilm/biofilm_models.h"
#include "units/biofilm/biofilm_state_tables.h"
#include "units/biofilm/biofilm_tables.h"

#include <SQLiteCpp/Statement.h>

namespace velda::frontend {

namespace {

using Rec = BiofilmRecord;
using Row = BiofilmOperationRow;
using Op = ColumnsOf<BiofilmOperationRow>;

}  // namespace

// Passes the inherited shift to the shared helper together with all the units, so that the
// schedules are handled as one set. The call inside the lambda must name the base class;
// unqualified, it would call this method again without end.
MessageNumber Contactor::ShiftOperationData(float offset)
{
    return ShiftEveryScheduleOrNone(Units(), [this, offset] { return DeclaredUnitModule::ShiftOperationData(offset); });
}

// Builds the declarations for either kind; the branches on sbc choose the messages and add the KLa
// column. The reading hook keeps a reference to self, so the module has to live as long as the
// tables are used.
UnitTables<BiofilmRecord> Contactor::Tables(const Contactor& self, BiofilmKind kind)
{
    const BiofilmTableFamily& family = TablesOf(kind);
    const bool sbc = kind == BiofilmKind::Sbc;
    UnitTables<Rec> tables;
    tables.moduleName = sbc ? "SBC" : "RBC";
    tables.typeCode = BiofilmTypeCode(kind);
    tables.messages = ModuleMessages::Block(family.readUnits, sbc ? 12284 : 12254, sbc ? 12283 : 12253,
                                            sbc ? ScheduleNotShifted::Sbc : ScheduleNotShifted::Rbc);
    // Set after the line above, whose assignment replaces the whole message block and would
    // discard it.
    tables.messages.createUnit = NamingOf(kind).createFailure;
    tables.master.name = family.definitions;
    tables.master.columns = {
        ColumnsOf<Rec>::Field("Name", &Rec::Name),
        ColumnsOf<Rec>::Link("InletLinkID", biofilm_link::Inlet),
        ColumnsOf<Rec>::Link("OutletLinkID", biofilm_link::Outlet),
    };
    // Runs on a unit that has just been read. Both calibration sets are marked as not default,
    // then the flags of the unit's model are applied, which needs the program state and is skipped
    // without one.
    tables.master.afterRead = [&self, kind](Rec& unit, const RowReader&) {
        unit.CalibSwgDefault = FlagFalse;
        unit.CalibUnitDefault = FlagFalse;
        if (self.Services().state != nullptr)
            ApplyModelFlags(kind, unit.Model, *self.Services().state);
    };

    std::vector<TableColumn<Row>> operation = {Op::Field("RPM", &Row::RPM)};
    // KLa is added for the submerged kind only and comes between RPM and the metal columns, the
    // same order as in the operation grid.
    if (sbc)
        operation.push_back(Op::Field("KLa", &Row::KLa));
    operation.push_back(Op::Field("MetalDose", &Row::MetalDose));
    operation.push_back(Op::Field("MetalFlow", &Row::MetalFlow));

    const std::string prefix = family.prefix, unitColumn = family.unitColumn;
    // Evaluated for the record at hand, so the number of state rows follows each unit's own stages
    // and sectors.
    auto compartments = [kind](const Rec& u) { return BiofilmCompartments(kind, u); };
    std::vector<TableColumn<Rec>> sewage, process;
    // All 33 columns are declared once for every unit, and the function given with each one tells
    // how many the unit's model uses. With a count of 20, columns 21 to 33 have no part in that
    // unit's row.
    for (int n = 1; n <= 33; ++n)
        sewage.push_back(
            BiofilmParamColumn(n, true, [kind](const Rec& u) { return CalibSwgParamsOfModel(kind, u.Model); }));
    // The number of process parameters depends on the kind alone, which is why this function
    // ignores the unit.
    for (int n = 1; n <= CalibUnitParamsOf(kind); ++n)
        process.push_back(BiofilmParamColumn(n, false, [kind](const Rec&) { return CalibUnitParamsOf(kind); }));

    // In the order a run's data are deleted.
    tables.runTables = {
        ScheduleTable<Rec>(prefix + "Operation", unitColumn, &Rec::operation, operation),
        std::make_shared<BiofilmStateTable>(prefix + "Initial", unitColumn, BiofilmStateTable::Rows::Bulk,
                                            compartments),
        std::make_shared<BiofilmStateTable>(prefix + "LayerInitial", unitColumn, BiofilmStateTable::Rows::Layers,
                                            compartments),
        RecordSetTable<Rec>(prefix + "CalibUnit", unitColumn, RunFamily::CalibUnit, &Rec::CalibUnitDefault, process),
        RecordSetTable<Rec>(prefix + "CalibSwg", unitColumn, RunFamily::CalibSwg, &Rec::CalibSwgDefault, sewage),
    };
    // Has to follow the assignment above, which would replace anything added to the list before
    // it.
    DeleteAlsoTheRestOf(tables.runTables, family.runTables);
    tables.processReport = true;
    tables.processReportFamily = RunFamily::State;
    tables.warmStartTable = prefix + "Initial";
    return tables;
}

}  // namespace velda::frontend
