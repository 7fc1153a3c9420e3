// The rules that are the PID controller's own: its defaults, the display codes
// and gain factor that follow from its connections, the connection form, the
// pre-run check and the operation grid with its check of the times.

#include "units/control/display_units.h"
#include "units/control/pid.h"

#include <algorithm>

namespace velda::frontend {

namespace {

constexpr MessageNumber InvalidSequence = 32200;
constexpr MessageNumber NotConnected = 32550;

bool Among(std::int16_t code, std::initializer_list<std::int16_t> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The code of a driven variable.
std::string OutputCodeFor(std::int16_t type, const FlowstreamLink* link, const FlowsheetProcess* process,
                          std::int16_t n)
{
    if (type == connection_kind::Stream) {
        if (link == nullptr)
            return display_code::Default;
        if (n == 1)
            return link->streamType == stream_kind::Liquid     ? "m3ph"
                   : link->streamType == stream_kind::Rainfall ? "mmph"
                                                               : display_code::Default;
        // A stream's temperature has no conversion of its own: limits and results stay in degrees C.
        if (n == 2 && link->streamType == stream_kind::Liquid)
            return "degC";
        return display_code::Default;
    }
    if (type != connection_kind::Process || process == nullptr)
        return display_code::Default;
    const std::int16_t t = process->typeCode;
    if (t == 50 && n == 3)
        return "m3";
    if (t == 500 || t == 600)
        return n == 6 || n == 9 ? "m3ph" : n == 11 ? "m3phb" : display_code::Default;
    if (Among(t, {20, 30, 40, 100, 150, 1100, 10600}))
        return "m3ph";
    if ((t == 700 || t == 750) && (n == 1 || n == 3))
        return "m3";
    if (t == 900)
        return n == 1 ? "kw" : n == 2 ? "usi" : n == 4 ? "m3phc" : n == 5 || n == 6 ? "m3ph" : display_code::Default;
    if (t == 1300)
        return n == 1 || n == 4 ? "m3ph" : Among(n, {2, 3, 5, 6}) ? "m3" : display_code::Default;
    if (t == 1500 && n == 1)
        return "m3phb";
    if (t == 1700)
        return n >= 9 && n <= 12 ? "m3ph" : n == 14 ? "m3phb" : display_code::Default;
    if (t == 2000)
        return n == 8 || n == 9 ? "m3ph" : n == 11 ? "m3phb" : display_code::Default;
    if ((t == 2050 && n == 58) || (t == 2300 && n == 1))
        return "m3phb";
    if (Among(t, {2700, 2800, 2900}) && (n == 1 || n == 2))
        return "m3phc";
    if (t == 3300)
        return "bar";
    if (t == 3400)
        return n == 1 ? "kgph" : "bar";
    if (t == 3500)
        return "kgph";
    return display_code::Default;
}

}  // namespace

const FlowsheetProcess* PID::FlowsheetProcessWithId(std::int16_t id) const
{
    if (!Services().flowsheet.Wired())
        return nullptr;
    for (const FlowsheetProcess& p : Services().flowsheet().processes)
        if (p.id == id && !p.deleted)
            return &p;
    return nullptr;
}

const FlowstreamLink* PID::FlowsheetLinkWithId(std::int16_t id) const
{
    if (!Services().flowsheet.Wired())
        return nullptr;
    for (const FlowstreamLink& l : Services().flowsheet().links)
        if (l.id == id && !l.deleted)
            return &l;
    return nullptr;
}

bool PID::Defaults(PIDRecord& unit) const
{
    unit.operation.ResetTo(PidOperationRow{});
    unit.InputType = connection_kind::Stream;
    unit.OutputType = connection_kind::Stream;
    unit.Action = 1;
    unit.Sign = 0;
    unit.Time = 0.25f;
    unit.Gain = 1.3f;
    unit.GainFactor = 1;
    unit.IntegralTime = 0.25f;
    unit.DerivativeTime = 0.1f;
    unit.MaximumOutput = 1;
    unit.MinimumOutput = 0;
    unit.InstPosHyst = unit.InstNegHyst = unit.ContPosHyst = unit.ContNegHyst = 0;
    unit.Top = unit.Zero = unit.Offset = 0;
    unit.Input = display_code::Default;
    unit.Output = display_code::Default;
    for (PidState& s : unit.states) {
        const float kept = s.OldOutput;
        s = PidState{};
        s.OldOutput = kept;
    }
    unit.Report = ProcessResultsOption();
    return true;
}

void PID::AssignDisplayCodes(PIDRecord& unit) const
{
    unit.GainFactor = 1;
    unit.Input = display_code::Default;
    unit.Output = display_code::Default;
    if (!Us())
        return;
    unit.Input = ControllerInputCode(unit.InputType, FlowsheetLinkWithId(unit.InputLocation),
                                     FlowsheetProcessWithId(unit.InputLocation), unit.InputDet);
    unit.Output = OutputCodeFor(unit.OutputType, FlowsheetLinkWithId(unit.OutputLocation),
                                FlowsheetProcessWithId(unit.OutputLocation), unit.OutputDet);
    const float u = ShownInCode(unit.Input, 1.0f, true);
    const float h = SameCode(unit.Output, "degc") ? 1.0f : ShownInCode(unit.Output, 1.0f, true);
    unit.GainFactor = u != 0 ? h / u : 1.0f;
}

void PID::ShowConnections(UnitId id)
{
    PIDRecord* unit = Units().Find(id);
    if (unit == nullptr)
        return;
    ControllerConnection record;
    record.inputs[0] = unit->InputPoint();
    record.output = unit->OutputPoint();
    const Flowsheet& works = Services().flowsheet();
    ControllerConnectionForm form(works, record, Us(), ReadOnlyRun(), "PID Controller", 1050, FormKind::Pid,
                                  ProcessOfUnit(works, PidType, id));
    // Cancel leaves the unit as it was, display codes and gain factor included.
    if (!Services().connectionForm(form))
        return;
    unit->SetInput(form.Record().inputs[0]);
    unit->SetOutput(form.Record().output);
    AssignDisplayCodes(*unit);
}

bool PID::OffersOwn(UnitRole role) const
{
    switch (role) {
    case UnitRole::ShowConnections:
    case UnitRole::GetParameter:
    case UnitRole::SetParameter:
    case UnitRole::SetParameterText:
    case UnitRole::GetNamedValue:
    case UnitRole::SetNamedValue: return true;
    default: return DeclaredUnitModule<PIDRecord, PidLayer>::OffersOwn(role);
    }
}

MessageNumber PID::Check() const
{
    for (const PIDRecord& u : Units())
        if (!u.IsDeleted() && (u.InputType == 0 || u.InputLocation == 0 || u.InputDet == 0 || u.OutputType == 0 ||
                               u.OutputLocation == 0 || u.OutputDet == 0))
            return NotConnected;
    return 0;
}

PidGridOutcome AcceptPidGrid(const std::vector<PidGridRow>& grid)
{
    PidGridOutcome out;
    for (std::size_t r = 0; r < grid.size(); ++r) {
        PidOperationRow row;
        if (r == 0) {
            row.Hours = 0;
        } else {
            if (!grid[r].hours || !(*grid[r].hours > 0))
                continue;
            row.Hours = *grid[r].hours;
            if (!(row.Hours > out.rows.back().Hours)) {
                out.invalidSequence = true;
                continue;
            }
        }
        row.Setpoint = grid[r].setpoint.value_or(0.0f);
        row.TimeIndex = static_cast<std::int16_t>(out.rows.size());
        out.rows.push_back(row);
    }
    return out;
}

int PID::EditOperationGrid(PIDRecord& unit)
{
    DialogItems items = Items(1000, 10);
    if (items.size() < 2)
        return 0;
    items.resize(2);
    const std::size_t rows = PIDRecord::MaxOperationRows;
    std::vector<std::string> titles = ScheduleRowTitles(rows);
    DialogTable table(rows, DialogValues(2));
    for (std::size_t r = 0; r < unit.operation.rows.size() && r < rows; ++r) {
        const PidOperationRow& row = unit.operation.rows[r];
        table[r][0] = DialogValue(row.Hours);
        table[r][1] = DialogValue(ShownInCode(unit.Input, row.Setpoint, Us()));
    }
    if (Services().showGrid("Operation data", items, titles, table, 1010, ReadOnlyRun()) != 1)
        return 0;
    std::vector<PidGridRow> grid;
    for (const DialogValues& row : table) {
        PidGridRow cells;
        auto cell = [&row](std::size_t c) -> std::optional<float> {
            if (c >= row.size() || row[c].isEmpty() || row[c].text().empty())
                return std::nullopt;
            return static_cast<float>(row[c].number());
        };
        cells.hours = cell(0);
        if (const auto sp = cell(1))
            cells.setpoint = EnteredInCode(unit.Input, *sp, Us());
        grid.push_back(cells);
    }
    PidGridOutcome outcome = AcceptPidGrid(grid);
    if (outcome.invalidSequence)
        ShowMessage(InvalidSequence);
    unit.operation.rows = std::move(outcome.rows);
    return FlagTrue;
}

std::vector<ReportSection> PID::Report(PIDRecord& unit, std::int16_t code)
{
    auto schedule = [&] {
        ReportSection s;
        s.kind = ReportSection::Kind::Table;
        s.items = Items(1000, 10);
        s.columnTitles = ScheduleRowTitles(unit.operation.rows.size());
        s.table.assign(2, DialogValues());
        for (const PidOperationRow& row : unit.operation.rows) {
            s.table[0].emplace_back(row.Hours);
            s.table[1].emplace_back(ShownInCode(unit.Input, row.Setpoint, Us()));
        }
        return s;
    };
    switch (code) {
    case 10:
        return {DeclaredSection(UnitRole::EditStaticData, unit), schedule(),
                DeclaredSection(UnitRole::EditCalibUnit, unit), DeclaredSection(UnitRole::EditInitial, unit)};
    case 20: return {DeclaredSection(UnitRole::EditStaticData, unit)};
    case 30: return {schedule()};
    case 50: return {DeclaredSection(UnitRole::EditCalibUnit, unit)};
    case 70: return {DeclaredSection(UnitRole::EditInitial, unit)};
    default: return {};
    }
}

int PID::EditInitialState(PIDRecord& unit)
{
    const DialogDeclaration<PIDRecord>* dialog = DialogFor(UnitRole::EditInitial);
    if (dialog == nullptr)
        return 0;
    return RunDialog(*dialog, unit, dialog->title, false) == 1 ? FlagTrue : 0;
}

}  // namespace velda::frontend
