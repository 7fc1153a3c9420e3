// The kill unit as a table of values on the common frame.

#include "units/chemicals/kill_unit.h"

#include "units/chemicals/ph_adjusters.h"

namespace velda::frontend {

namespace {

using R = BUGKILLRecord;

void CopyCalibration(const R& from, R& to)
{
    to.fXS = from.fXS;
    to.fSI = from.fSI;
    to.fXI = from.fXI;
    to.NContent = from.NContent;
    to.fFe = from.fFe;
}

FlowElementSpec<R> KillSpec(BUGKILL* self)
{
    FlowElementSpec<R> s;
    s.module = "BUGKILL";
    s.typeCode = KillUnitType;
    // The failures are those of the pH adjusters, whose entries name all three kinds; the shift has its own.
    s.messages = {ph_message::DefinitionsNotRead,
                  ph_message::ScheduleNotRead,
                  ph_message::NotCreated,
                  ph_message::DefaultsFailed,
                  0,
                  KillShiftFailed};
    s.masterTable = "BugKill";
    s.missingTableReadsEmpty = true;
    s.linkColumns = {"InletLinkID", "OutletLinkID"};
    s.inlets = {0};
    s.outlets = {1};
    s.models = {{1, KillUnitModelCode}};
    s.parameterSlots = 6;
    s.unknownModel = ph_message::UnknownModel;
    s.missingLink = ph_message::LinkMissing;
    s.dialogOwner = KillUnitType;
    s.descriptions = {{KillUnitType, 0}, {KillUnitType, 30}, {KillUnitType, 50}, {KillUnitType, 10}};
    s.newName = "Acid stripper ";
    s.copyName = "Acid stripper ";
    s.newTitle = "Bacterial kill";
    s.editTitle = "Edit acid stripper";
    s.staticHelp = 5100;
    s.connectionsHelp = 5150;
    using C = ColumnsOf<KillOperationRow>;
    s.runTables = {
        RecordSetTable<R>("BugKillCalibSwg", "BugKillID", RunFamily::CalibSwg, &R::CalibrationDefault,
                          {ColumnsOf<R>::Field("fXS", &R::fXS), ColumnsOf<R>::Field("fSI", &R::fSI),
                           ColumnsOf<R>::Field("fXI", &R::fXI), ColumnsOf<R>::Field("NContent", &R::NContent),
                           ColumnsOf<R>::Field("fFe", &R::fFe)}),
        // A schedule longer than the record holds is no schedule of the unit: the read fails.
        ScheduleTable<R>("BugKillOperation", "BugKillID", &R::operation,
                         {C::Field("Flow", &KillOperationRow::Flow), C::Field("Molarity", &KillOperationRow::Molarity)},
                         RunFamily::Operation, {}, KillScheduleCapacity, true)};
    // The first parameter is not read by the engine.
    s.parameters = {{1, [](R&, EnginePass&) { return 0.0; }},
                    {2, [](R& u, EnginePass&) { return static_cast<double>(u.fXS); }},
                    {3, [](R& u, EnginePass&) { return static_cast<double>(u.fSI); }},
                    {4, [](R& u, EnginePass&) { return static_cast<double>(u.fXI); }},
                    {5, [](R& u, EnginePass&) { return static_cast<double>(u.NContent); }},
                    {6, [](R& u, EnginePass&) { return static_cast<double>(u.fFe); }}};
    for (float KillOperationRow::*value : {&KillOperationRow::Flow, &KillOperationRow::Molarity})
        s.operation.push_back([value](R& u, EnginePass& pass) {
            // A run that holds no rows packs the reset row.
            if (u.operation.rows.empty())
                return 0.0;
            return static_cast<double>(
                u.operation.RowInForce(static_cast<double>(static_cast<float>(pass.simulatedHours))).*value);
        });
    s.setDefaults = [](R& u) {
        const R defaults;
        CopyCalibration(defaults, u);
        u.CalibrationDefault = FlagTrue;
        u.operation.ResetTo(KillOperationRow{});
        return true;
    };
    s.beforeRegister = [self](R& u) { self->CopyFromMaster(u); };
    s.editOperation = [self](R& u) {
        ScheduleGrid<KillOperationRow> grid;
        grid.capacity = KillScheduleCapacity;
        grid.help = 10010;
        grid.values = {&KillOperationRow::Flow, &KillOperationRow::Molarity};
        grid.blanks = {0, 0};
        return self->EditScheduleGrid(u.operation, grid, KillUnitType);
    };
    DialogDeclaration<R> calibration(UnitRole::EditCalibSwg, "Sewage calibration data", KillUnitType, 30, 10, 5130);
    calibration.entries = {Entry<R>(&R::fXS), Entry<R>(&R::fSI), Entry<R>(&R::fXI), Entry<R>(&R::NContent),
                           Entry<R>(&R::fFe)};
    calibration.edits = [self](R& u) -> R& { return self->CalibratedUnit(u); };
    calibration.stored = [](R& u) { u.CalibrationDefault = FlagFalse; };
    calibration.afterwards = [self](R& u) { self->CopyFromMaster(u); };
    s.dialogs = {calibration};
    s.declare = [](UnitDeclaration<R, NoLayer>& d) {
        d.tables.master.afterRead = [](R& u, const RowReader&) { u.CalibrationDefault = FlagFalse; };
        // A pasted unit starts unconnected, on the default schedule and calibration.
        d.copied = [reset = d.setDefaults](R& u) {
            u.LinkIDs.fill(NoLink);
            reset(u);
        };
    };
    return s;
}

}  // namespace

BUGKILL::BUGKILL(UnitServices services) : FlowElementModule<R>(std::move(services), KillSpec(this)) {}

BUGKILL::~BUGKILL() = default;

void BUGKILL::CopyFromMaster(R& unit) { PullFromMaster(unit, CopyCalibration); }

void BUGKILL::CopyToMaster(const R& unit) { PushToMaster(unit, CopyCalibration); }

std::unique_ptr<BUGKILL> MakeBUGKILL(UnitServices services) { return std::make_unique<BUGKILL>(std::move(services)); }

}  // namespace velda::frontend
