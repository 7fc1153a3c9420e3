// The ozone and peroxide unit as a table of values on the common frame.

#include "units/chemicals/ozone_unit.h"

#include "units/chemicals/kill_unit.h"
#include "units/chemicals/dosing_element.h"

namespace velda::frontend {

namespace {

using R = O3_PEROXIDERecord;

void CopyCalibration(const R& from, R& to)
{
    to.OxidationMode = from.OxidationMode;
    to.a = from.a;
    to.b = from.b;
    to.c = from.c;
    to.d = from.d;
    to.theory = from.theory;
    to.simple = from.simple;
    to.NH3Rem = from.NH3Rem;
}

bool KnownMode(std::int16_t mode) { return mode >= 1 && mode <= 3; }

FlowElementSpec<R> OzoneSpec(O3_PEROXIDE* self)
{
    FlowElementSpec<R> s = DosingElementSpec<R>({.module = "O3_PEROXIDE",
                                                 .type = OzoneUnitType,
                                                 .masterTable = "O3_PEROXIDE",
                                                 .modelCode = OzoneUnitModelCode,
                                                 .unitName = "O2-H2O2 unit ",
                                                 .newTitle = "O3_H2O2",
                                                 .editTitle = "O3_H2O2",
                                                 .staticHelp = 5500,
                                                 .shiftFailed = KillShiftFailed});
    s.parameterSlots = 6;
    s.descriptions = {{OzoneUnitType, 0}, {OzoneUnitType, 30}, {OzoneUnitType, 50}, {OzoneUnitType, 10}};
    using C = ColumnsOf<OzoneOperationRow>;
    using CR = ColumnsOf<R>;
    s.runTables = {
        // A schedule longer than the record holds is no schedule of the unit: the read fails.
        ScheduleTable<R>("O3_PEROXIDEOperation", "O3_PEROXIDEID", &R::operation,
                         {C::Field("GasFlow", &OzoneOperationRow::GasFlow),
                          C::Field("O3_Conc", &OzoneOperationRow::O3_Conc),
                          C::Field("O3_Eff", &OzoneOperationRow::O3_Eff)},
                         RunFamily::Operation, {}, OzoneScheduleCapacity, true),
        RecordSetTable<R>("O3_PEROXIDECalibSwg", "O3_PEROXIDEID", RunFamily::CalibSwg, &R::CalibrationDefault,
                          {CR::Field("Model", &R::OxidationMode), CR::Field("a", &R::a), CR::Field("b", &R::b),
                           CR::Field("c", &R::c), CR::Field("d", &R::d), CR::Field("NH3Rem", &R::NH3Rem),
                           CR::Field("simple", &R::simple), CR::Field("theory", &R::theory)})};
    s.parameters = {
        {1, [](R& u, EnginePass&) { return static_cast<double>(u.OxidationMode); }},
        {2,
         [](R& u, EnginePass&) {
             const float coefficient = u.OxidationMode == 2 ? u.simple : u.OxidationMode == 3 ? u.theory : u.a;
             return static_cast<double>(coefficient);
         }},
        {3, [](R& u, EnginePass&) { return static_cast<double>(u.b); }},
        {4, [](R& u, EnginePass&) { return static_cast<double>(u.c); }},
        {5, [](R& u, EnginePass&) { return static_cast<double>(u.d); }},
        {6, [](R& u, EnginePass&) { return static_cast<double>(u.NH3Rem); }}};
    ScheduleValues(s, &R::operation,
                   {&OzoneOperationRow::GasFlow, &OzoneOperationRow::O3_Conc, &OzoneOperationRow::O3_Eff});
    s.setDefaults = [](R& u) {
        const R defaults;
        CopyCalibration(defaults, u);
        u.CalibrationDefault = FlagTrue;
        u.operation.ResetTo(OzoneOperationRow{});
        return true;
    };
    s.editOperation = [self](R& u) {
        return self->EditScheduleGrid(
            u.operation,
            DosingScheduleGrid<OzoneOperationRow>(
                OzoneScheduleCapacity,
                {&OzoneOperationRow::GasFlow, &OzoneOperationRow::O3_Conc, &OzoneOperationRow::O3_Eff}),
            OzoneUnitType);
    };
    DialogDeclaration<R> calibration(UnitRole::EditCalibSwg, "Sewage calibration data", OzoneUnitType, 30, 10, 5530);
    // The mode by the text of its allowable value; a text not among the three keeps the mode.
    calibration.entries = {
        {[](R& u, const DialogItems& items) { return DialogValue(AllowableText(items, 1, u.OxidationMode)); },
         [](R& u, const DialogValue& v, const DialogItems& items) {
             const int at = PositionAmong(items, 1, v.text(), 3);
             if (at >= 0)
                 u.OxidationMode = static_cast<std::int16_t>(at + 1);
         }},
        Entry<R>(&R::a),
        Entry<R>(&R::b),
        Entry<R>(&R::c),
        Entry<R>(&R::d),
        Entry<R>(&R::simple),
        Entry<R>(&R::theory),
        Entry<R>(&R::NH3Rem)};
    SharedCalibration(s, calibration, self);
    s.dialogs = {calibration};
    s.declare = [self](UnitDeclaration<R, NoLayer>& d) {
        d.tables.master.afterRead = [](R& u, const RowReader&) { u.CalibrationDefault = FlagFalse; };
        // A pasted unit starts unconnected, on the default schedule and calibration.
        PastedStartsOnDefaults(d);
        // A unit whose mode has no coefficient is refused before the run; the last unit that fails decides.
        d.checkConnections = [self] {
            MessageNumber result = 0;
            for (const R& unit : self->Units()) {
                if (unit.IsDeleted())
                    continue;
                if (!KnownMode(unit.OxidationMode))
                    result = ph_message::UnknownModel;
                else if (unit.LinkIDs[0] == 0 || unit.LinkIDs[1] == 0)
                    result = ph_message::LinkMissing;
            }
            return result;
        };
    };
    return s;
}

}  // namespace

O3_PEROXIDE::O3_PEROXIDE(UnitServices services) : FlowElementModule<R>(std::move(services), OzoneSpec(this)) {}

O3_PEROXIDE::~O3_PEROXIDE() = default;

void O3_PEROXIDE::CopyFromMaster(R& unit) { PullFromMaster(unit, CopyCalibration); }

std::unique_ptr<O3_PEROXIDE> MakeO3_PEROXIDE(UnitServices services)
{
    return std::make_unique<O3_PEROXIDE>(std::move(services));
}

}  // namespace velda::frontend
