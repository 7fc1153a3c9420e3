// The kill unit as a table of values on the common frame.

#include "units/chemicals/kill_unit.h"

#include "units/chemicals/dosing_element.h"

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
    // The failures are those of the pH adjusters, whose entries name all three kinds; the shift has its own.
    FlowElementSpec<R> s = DosingElementSpec<R>({.module = "BUGKILL",
                                                 .type = KillUnitType,
                                                 .masterTable = "BugKill",
                                                 .modelCode = KillUnitModelCode,
                                                 .unitName = "Acid stripper ",
                                                 .newTitle = "Bacterial kill",
                                                 .editTitle = "Edit acid stripper",
                                                 .staticHelp = 5100,
                                                 .shiftFailed = KillShiftFailed});
    s.parameterSlots = 6;
    s.descriptions = {{KillUnitType, 0}, {KillUnitType, 30}, {KillUnitType, 50}, {KillUnitType, 10}};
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
    ScheduleValues(s, &R::operation, {&KillOperationRow::Flow, &KillOperationRow::Molarity});
    s.setDefaults = [](R& u) {
        const R defaults;
        CopyCalibration(defaults, u);
        u.CalibrationDefault = FlagTrue;
        u.operation.ResetTo(KillOperationRow{});
        return true;
    };
    s.editOperation = [self](R& u) {
        return self->EditScheduleGrid(u.operation,
                                      DosingScheduleGrid<KillOperationRow>(
                                          KillScheduleCapacity, {&KillOperationRow::Flow, &KillOperationRow::Molarity}),
                                      KillUnitType);
    };
    DialogDeclaration<R> calibration(UnitRole::EditCalibSwg, "Sewage calibration data", KillUnitType, 30, 10, 5130);
    calibration.entries = {Entry<R>(&R::fXS), Entry<R>(&R::fSI), Entry<R>(&R::fXI), Entry<R>(&R::NContent),
                           Entry<R>(&R::fFe)};
    SharedCalibration(s, calibration, self);
    s.dialogs = {calibration};
    s.declare = [](UnitDeclaration<R, NoLayer>& d) {
        d.tables.master.afterRead = [](R& u, const RowReader&) { u.CalibrationDefault = FlagFalse; };
        // A pasted unit starts unconnected, on the default schedule and calibration.
        PastedStartsOnDefaults(d);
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
