// The instrument sensor as declarations: its tables, its dialogs and its
// models, with its own rules: defaults, connection form, pre-run check and the
// operation grid whose columns follow the model.

#include "shell/message_kinds.h"
#include "units/control/display_units.h"
#include "units/control/probe.h"

#include "works/unit_result_file.h"
#include "units/framework/common_dialogs.h"

namespace velda::frontend {

namespace {

using R = PROBERecord;
using C = ColumnsOf<PROBERecord>;
using Row = ProbeOperationRow;

constexpr const char* ModelLabels[] = {"First order", "Second order", "Noise", "Sampled with delay"};
constexpr int ModelCount = 4;
constexpr MessageNumber InvalidSequence = 32200;

void ReadUnitsCode(R& unit, R&, const RowReader& reader)
{
    // An empty code reads as the default (SI as it stands).
    if (!reader.HasValue("Units") || unit.Units.empty())
        unit.Units = display_code::Default;
}

}  // namespace

void PROBERecord::SetInput(const ConnectionPoint& p)
{
    InputType = p.type;
    InputLocation = p.location;
    InputStage = p.stage;
    InputDet = p.number;
}

std::string PROBE::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(ProbeType, works, run, unit);
}

int PROBE::StatesOf(std::int16_t model) { return model == 2 ? 2 : model == 4 ? 0 : 1; }

UnitTables<PROBERecord> PROBE::Tables()
{
    using Op = ColumnsOf<ProbeOperationRow>;
    using St = ColumnsOf<ProbeState>;
    UnitTables<R> tables;
    tables.moduleName = "PROBE";
    tables.typeCode = ProbeType;
    tables.messages = {11040, 11037, 11034, 11033, 11032, 11031};
    tables.messageKind = std::string(unit_kind::InstrumentSensor);
    tables.master.name = "Probe";
    tables.master.columns = {C::Field("Name", &R::Name)};
    tables.runTables = {
        ScheduleTable<R>("ProbeOperation", "ProbeID", &R::operation,
                         {Op::Field("Gain", &Row::Gain), Op::Field("TimeConstant", &Row::TimeConstant),
                          Op::Field("DampingFactor", &Row::DampingFactor), Op::Field("AbsStdDev", &Row::AbsStdDev),
                          Op::Field("AbsMean", &Row::AbsMean), Op::Field("Delay", &Row::Delay),
                          Op::Field("Frequency", &Row::Frequency), Op::Field("RelMean", &Row::RelMean),
                          Op::Field("RelStdDev", &Row::RelStdDev)}),
        SlotTable<R>("ProbeInitial", "ProbeID", &R::states,
                     {St::Field("Output", &ProbeState::Output), St::Field("IntOutput", &ProbeState::IntOutput)}),
        RecordSetTable<R>("ProbeCalibUnit", "ProbeID", RunFamily::CalibUnit, static_cast<std::int16_t R::*>(nullptr),
                          {C::Field("InputType", &R::InputType), C::Field("InputLocation", &R::InputLocation),
                           C::Field("InputStage", &R::InputStage), C::Field("InputDet", &R::InputDet),
                           C::Field("Units", &R::Units)},
                          std::function<void(R&, R&, const RowReader&)>(ReadUnitsCode)),
    };
    tables.processReport = true;
    tables.processReportFamily = RunFamily::State;
    tables.warmStartTable = "ProbeInitial";
    return tables;
}

PROBE::PROBE(UnitServices services) : DeclaredUnitModule<PROBERecord, ProbeLayer>(std::move(services), Declare(*this))
{
}

PROBE::~PROBE() = default;

PROBE::Declaration PROBE::Declare(PROBE& self)
{
    Declaration d;
    d.tables = Tables();
    d.unknownModel = 32078;
    d.layer = [](R&, int, int) -> ProbeLayer& {
        static ProbeLayer none;
        return none;
    };
    d.layers = [](const R&) { return 1; };
    d.descriptions = {{1900, 0}, {1900, 10}, {1900, 20}, {1903, 10}, {1904, 10}};
    d.newName = "Instrument sensor ";
    d.copyName = "Probe ";
    d.newTitle = "New instrument sensor";
    d.notFoundName = "Instrument sensor not found";
    d.resultFileName = ResultFileName;
    d.fields = {Stored<R>("Model", &R::Model)};
    for (int m = 1; m <= ModelCount; ++m) {
        ModelDeclaration<R, ProbeLayer> model;
        model.model = static_cast<std::int16_t>(m);
        model.label = ModelLabels[m - 1];
        model.modelCode = 1900 + m;
        model.parameterSlots = m == 2 ? 7 : 4;
        d.models.push_back(std::move(model));
    }

    const std::function<bool()> us = [&self] { return self.Us(); };
    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit instrument sensor", 1900, 0, 9, 1900);
    staticData.entries = {
        Entry<R>(&R::Name),
        {[](R& u, const DialogItems& items) { return DialogValue(AllowableText(items, 2, u.Model)); },
         [](R& u, const DialogValue& v, const DialogItems& items) {
             if (const int p = PositionAmong(items, 2, v.text(), ModelCount); p >= 0)
                 u.Model = static_cast<std::int16_t>(p + 1);
         }},
    };
    D initial(UnitRole::EditInitial, "Initial sensor data", 1900, 20, 9, 1920);
    initial.entries = {
        {[us](R& u, const DialogItems&) { return DialogValue(ShownInCode(u.Units, u.states[StartSlot].Output, us())); },
         [us](R& u, const DialogValue& v, const DialogItems&) {
             u.states[StartSlot].Output = EnteredInCode(u.Units, static_cast<float>(v.number()), us());
         }}};
    auto reporting = ReportingDialogOf<R>("Instrument sensor reporting", 30550);
    d.dialogs = {staticData, initial, reporting};

    d.setDefaults = [&self](R& u) { return self.Defaults(u); };
    d.proposed = [](R& u) { u.Model = 1; };
    d.editOperation = [&self](R& u) { return self.EditOperationGrid(u); };
    d.editInitial = [&self](R& u) { return self.EditInitialState(u); };
    d.reportSections = [&self](R& u, std::int16_t code) { return self.Report(u, code); };
    return d;
}

const FlowsheetProcess* PROBE::FlowsheetProcessWithId(std::int16_t id) const
{
    if (!Services().flowsheet.Wired())
        return nullptr;
    for (const FlowsheetProcess& p : Services().flowsheet().processes)
        if (p.id == id && !p.deleted)
            return &p;
    return nullptr;
}

const FlowstreamLink* PROBE::FlowsheetLinkWithId(std::int16_t id) const
{
    if (!Services().flowsheet.Wired())
        return nullptr;
    for (const FlowstreamLink& l : Services().flowsheet().links)
        if (l.id == id && !l.deleted)
            return &l;
    return nullptr;
}

bool PROBE::Defaults(PROBERecord& unit) const
{
    // The first row's values other than the lag stay as they were.
    Row first = unit.operation.rows.empty() ? Row{} : unit.operation.rows.front();
    first.Gain = 1;
    first.TimeConstant = 0.25f;
    first.DampingFactor = 0;
    unit.operation.ResetTo(first);
    unit.InputType = connection_kind::Stream;
    unit.Units = display_code::Default;
    for (ProbeState& s : unit.states)
        s = ProbeState{};
    unit.Report = ProcessResultsOption();
    return true;
}

void PROBE::ShowConnections(UnitId id)
{
    PROBERecord* unit = Units().Find(id);
    if (unit == nullptr)
        return;
    ControllerConnection record;
    record.inputs[0] = unit->InputPoint();
    ControllerConnectionForm form(Services().flowsheet(), record, Us(), ReadOnlyRun(), "Instrument sensor connection",
                                  1950);
    form.HideOutput();
    const bool accepted = Services().connectionForm(form);
    if (accepted)
        unit->SetInput(form.Record().inputs[0]);
    // The reading's display code follows the target after OK and Cancel alike.
    unit->Units = display_code::Default;
    if (Us())
        unit->Units = ControllerInputCode(unit->InputType, FlowsheetLinkWithId(unit->InputLocation),
                                          FlowsheetProcessWithId(unit->InputLocation), unit->InputDet);
}

bool PROBE::OffersOwn(UnitRole role) const
{
    switch (role) {
    case UnitRole::ShowConnections:
    case UnitRole::GetNamedValue:
    case UnitRole::SetNamedValue: return true;
    default: return DeclaredUnitModule<PROBERecord, ProbeLayer>::OffersOwn(role);
    }
}

std::vector<float ProbeOperationRow::*> ProbeGridColumns(std::int16_t model)
{
    switch (model) {
    case 2: return {&Row::Gain, &Row::TimeConstant, &Row::DampingFactor};
    case 3: return {&Row::Gain, &Row::TimeConstant, &Row::AbsMean, &Row::AbsStdDev, &Row::RelMean, &Row::RelStdDev};
    case 4: return {&Row::Delay, &Row::Frequency, &Row::AbsMean, &Row::AbsStdDev, &Row::RelMean, &Row::RelStdDev};
    default: return {&Row::Gain, &Row::TimeConstant};
    }
}

ProbeGridOutcome AcceptProbeGrid(std::int16_t model, const std::vector<ProbeGridRow>& grid,
                                 const std::vector<ProbeOperationRow>& previous)
{
    const auto columns = ProbeGridColumns(model);
    ProbeGridOutcome out;
    for (std::size_t r = 0; r < grid.size(); ++r) {
        const std::size_t position = out.rows.size();
        Row row = position < previous.size() ? previous[position] : Row{};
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
        for (std::size_t c = 0; c < columns.size(); ++c)
            row.*columns[c] = c < grid[r].values.size() ? grid[r].values[c].value_or(0.0f) : 0.0f;
        row.TimeIndex = static_cast<std::int16_t>(position);
        out.rows.push_back(row);
    }
    return out;
}

int PROBE::EditOperationGrid(PROBERecord& unit)
{
    const int owner = unit.Model == 3 ? 1903 : unit.Model == 4 ? 1904 : 1900;
    const auto columns = ProbeGridColumns(unit.Model);
    DialogItems items = Items(owner, 10);
    if (items.size() < columns.size() + 1)
        return 0;
    items.resize(columns.size() + 1);
    const std::size_t rows = PROBERecord::MaxOperationRows;
    DialogTable table(rows, DialogValues(columns.size() + 1));
    for (std::size_t r = 0; r < unit.operation.rows.size() && r < rows; ++r) {
        const Row& row = unit.operation.rows[r];
        table[r][0] = DialogValue(row.Hours);
        for (std::size_t c = 0; c < columns.size(); ++c)
            table[r][c + 1] = DialogValue(row.*columns[c]);
    }
    std::vector<std::string> titles = ScheduleRowTitles(rows);
    if (Services().showGrid("Operation data", items, titles, table, 1910, ReadOnlyRun()) != 1)
        return 0;
    std::vector<ProbeGridRow> grid;
    for (const DialogValues& row : table) {
        auto cell = [&row](std::size_t c) -> std::optional<float> {
            if (c >= row.size() || row[c].isEmpty() || row[c].text().empty())
                return std::nullopt;
            return static_cast<float>(row[c].number());
        };
        ProbeGridRow cells;
        cells.hours = cell(0);
        for (std::size_t c = 0; c < columns.size(); ++c)
            cells.values.push_back(cell(c + 1));
        grid.push_back(std::move(cells));
    }
    ProbeGridOutcome outcome = AcceptProbeGrid(unit.Model, grid, unit.operation.rows);
    if (outcome.invalidSequence)
        ShowMessage(InvalidSequence);
    unit.operation.rows = std::move(outcome.rows);
    return FlagTrue;
}

int PROBE::EditInitialState(PROBERecord& unit)
{
    const DialogDeclaration<PROBERecord>* dialog = DialogFor(UnitRole::EditInitial);
    if (dialog == nullptr)
        return 0;
    return RunDialog(*dialog, unit, dialog->title, false) == 1 ? FlagTrue : 0;
}

std::vector<ReportSection> PROBE::Report(PROBERecord& unit, std::int16_t code)
{
    // The schedule as the operation grid shows it: one line per column of the model's grid, one column per row.
    auto schedule = [&] {
        const int owner = unit.Model == 3 ? 1903 : unit.Model == 4 ? 1904 : 1900;
        const auto columns = ProbeGridColumns(unit.Model);
        ReportSection s;
        s.kind = ReportSection::Kind::Table;
        s.items = Items(owner, 10);
        if (s.items.size() > columns.size() + 1)
            s.items.resize(columns.size() + 1);
        s.columnTitles = ScheduleRowTitles(unit.operation.rows.size());
        s.table.assign(s.items.size(), DialogValues());
        for (const Row& row : unit.operation.rows)
            for (std::size_t c = 0; c < s.table.size(); ++c)
                s.table[c].emplace_back(c == 0 ? row.Hours : row.*columns[c - 1]);
        return s;
    };
    switch (code) {
    case 10:
        return {DeclaredSection(UnitRole::EditStaticData, unit), schedule(),
                DeclaredSection(UnitRole::EditInitial, unit)};
    case 20: return {DeclaredSection(UnitRole::EditStaticData, unit)};
    case 30: return {schedule()};
    case 70: return {DeclaredSection(UnitRole::EditInitial, unit)};
    default: return {};
    }
}

}  // namespace velda::frontend
