// The ozone and peroxide unit as a table of values on the common frame.

#include "units/chemicals/ozone_unit.h"

#include "units/chemicals/kill_unit.h"
#include "units/chemicals/ph_adjusters.h"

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
    FlowElementSpec<R> s;
    s.module = "O3_PEROXIDE";
    s.typeCode = OzoneUnitType;
    s.messages = {ph_message::DefinitionsNotRead,
                  ph_message::ScheduleNotRead,
                  ph_message::NotCreated,
                  ph_message::DefaultsFailed,
                  0,
                  KillShiftFailed};
    s.masterTable = "O3_PEROXIDE";
    s.missingTableReadsEmpty = true;
    s.linkColumns = {"InletLinkID", "OutletLinkID"};
    s.inlets = {0};
    s.outlets = {1};
    s.models = {{1, OzoneUnitModelCode}};
    s.parameterSlots = 6;
    s.unknownModel = ph_message::UnknownModel;
    s.missingLink = ph_message::LinkMissing;
    s.dialogOwner = OzoneUnitType;
    s.descriptions = {{OzoneUnitType, 0}, {OzoneUnitType, 30}, {OzoneUnitType, 50}, {OzoneUnitType, 10}};
    s.newName = "O2-H2O2 unit ";
    s.copyName = "O2-H2O2 unit ";
    s.newTitle = "O3_H2O2";
    s.editTitle = "O3_H2O2";
    s.staticHelp = 5500;
    s.connectionsHelp = 5550;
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
    for (float OzoneOperationRow::*value :
         {&OzoneOperationRow::GasFlow, &OzoneOperationRow::O3_Conc, &OzoneOperationRow::O3_Eff})
        s.operation.push_back([value](R& u, EnginePass& pass) {
            // A run that holds no rows packs the reset row.
            const OzoneOperationRow row =
                u.operation.rows.empty()
                    ? OzoneOperationRow{}
                    : u.operation.RowInForce(static_cast<double>(static_cast<float>(pass.simulatedHours)));
            return static_cast<double>(row.*value);
        });
    s.setDefaults = [](R& u) {
        const R defaults;
        CopyCalibration(defaults, u);
        u.CalibrationDefault = FlagTrue;
        u.operation.ResetTo(OzoneOperationRow{});
        return true;
    };
    s.beforeRegister = [self](R& u) { self->CopyFromMaster(u); };
    s.editOperation = [self](R& u) {
        ScheduleGrid<OzoneOperationRow> grid;
        grid.capacity = OzoneScheduleCapacity;
        grid.help = 10010;
        grid.values = {&OzoneOperationRow::GasFlow, &OzoneOperationRow::O3_Conc, &OzoneOperationRow::O3_Eff};
        grid.blanks = {0, 0, 0};
        return self->EditScheduleGrid(u.operation, grid, OzoneUnitType);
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
    calibration.edits = [self](R& u) -> R& { return self->CalibratedUnit(u); };
    calibration.stored = [](R& u) { u.CalibrationDefault = FlagFalse; };
    calibration.afterwards = [self](R& u) { self->CopyFromMaster(u); };
    s.dialogs = {calibration};
    s.declare = [self](UnitDeclaration<R, NoLayer>& d) {
        d.tables.master.afterRead = [](R& u, const RowReader&) { u.CalibrationDefault = FlagFalse; };
        // A pasted unit starts unconnected, on the default schedule and calibration.
        d.copied = [reset = d.setDefaults](R& u) {
            u.LinkIDs.fill(NoLink);
            reset(u);
        };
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
