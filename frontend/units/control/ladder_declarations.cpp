// The ladder-logic controller as declarations: its tables, dialogs and models,
// its defaults and its display codes.

#include "shell/message_kinds.h"
#include "units/control/controller_connection.h"
#include "units/control/display_units.h"
#include "units/control/ladder.h"

#include "works/unit_result_file.h"
#include "units/framework/common_dialogs.h"

#include <algorithm>

namespace velda::frontend {

namespace {

using R = LADDERRecord;
using C = ColumnsOf<LADDERRecord>;

bool Among(std::int16_t code, std::initializer_list<std::int16_t> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The code of the driven variable.
std::string OutputCode(std::int16_t type, const FlowstreamLink* link, const FlowsheetProcess* process, std::int16_t n)
{
    if (type == connection_kind::Stream)
        return link == nullptr                             ? display_code::Default
               : link->streamType == stream_kind::Liquid   ? "m3ph"
               : link->streamType == stream_kind::Rainfall ? "mmph"
                                                           : display_code::Default;
    if (type != connection_kind::Process || process == nullptr)
        return display_code::Default;
    const std::int16_t t = process->typeCode;
    if (Among(t, {20, 30, 40, 100, 150, 1100, 10600}))
        return "m3ph";
    if (t == 50 && n == 3)
        return "m3";
    if (t == 500 || t == 600)
        return n == 6 || n == 9 ? "m3ph" : n == 11 ? "m3phb" : display_code::Default;
    if ((t == 700 || t == 750) && (n == 1 || n == 3))
        return "m3";
    if (t == 900)
        return n == 1 ? "kw" : n == 2 ? "usi" : n == 4 ? "m3phc" : n == 5 || n == 6 ? "m3ph" : display_code::Default;
    if (t == 1300)
        return n == 1 || n == 4 ? "m3ph" : Among(n, {2, 3, 5, 6}) ? "m3" : display_code::Default;
    if ((t == 1500 || t == 2300) && n == 1)
        return "m3phb";
    if (t == 1700)
        return n >= 9 && n <= 12 ? "m3ph" : n == 14 ? "m3phb" : display_code::Default;
    if (t == 2000)
        return n == 8 || n == 9 ? "m3ph" : n == 11 ? "m3phb" : display_code::Default;
    if (t == 2050 && n == 58)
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

// Rows stored without display codes read as "default".
void ReadCodes(R& unit, R&, const RowReader& reader)
{
    for (int i = 0; i < LadderInputs; ++i)
        if (!reader.HasValue("Input" + std::to_string(i + 1)))
            unit.Input[static_cast<std::size_t>(i)] = display_code::Default;
    if (!reader.HasValue("Output"))
        unit.Output = display_code::Default;
}

}  // namespace

std::string LADDER::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(LadderType, works, run, unit);
}

const FlowsheetProcess* LADDER::ProcessWithId(std::int16_t id) const
{
    if (!Services().flowsheet.Wired())
        return nullptr;
    for (const FlowsheetProcess& p : Services().flowsheet().processes)
        if (p.id == id && !p.deleted)
            return &p;
    return nullptr;
}

const FlowstreamLink* LADDER::LinkWithId(std::int16_t id) const
{
    if (!Services().flowsheet.Wired())
        return nullptr;
    for (const FlowstreamLink& l : Services().flowsheet().links)
        if (l.id == id && !l.deleted)
            return &l;
    return nullptr;
}

// The codes are assigned whatever the units shown: they only convert while US units are on.
void LADDER::AssignDisplayCodes(LADDERRecord& unit) const
{
    for (std::size_t i = 0; i < LadderInputs; ++i)
        unit.Input[i] = ControllerInputCode(unit.InType[i], LinkWithId(unit.InUnit[i]), ProcessWithId(unit.InUnit[i]),
                                            unit.InDet[i]);
    unit.Output =
        OutputCode(unit.OutputType, LinkWithId(unit.OutputLoc), ProcessWithId(unit.OutputLoc), unit.OutputDet);
}

bool LADDER::Defaults(LADDERRecord& unit) const
{
    unit.Report = ProcessResultsOption();
    unit.InType.fill(0);
    unit.Input.fill(display_code::Default);
    unit.Output = display_code::Default;
    unit.OutputInterval = 0.25f;
    return true;
}

UnitTables<LADDERRecord> LADDER::Tables()
{
    using Rung = ColumnsOf<LadderRung>;
    UnitTables<R> tables;
    tables.moduleName = "LADDER";
    tables.typeCode = LadderType;
    tables.messages = ModuleMessages::Block(10060, 10053, 0, 0);
    tables.messageKind = std::string(unit_kind::LadderController);
    tables.master.name = "PLC";
    tables.master.columns = {C::Field("Name", &R::Name)};
    std::vector<TableColumn<R>> calibration =
        Join<R>({C::Elements("InType", &R::InType, 1, 5),
                 C::Elements("InUnit", &R::InUnit, 1, 5),
                 C::Elements("InStage", &R::InStage, 1, 5),
                 C::Elements("InDet", &R::InDet, 1, 5),
                 C::Elements("Input", &R::Input, 1, 5),
                 {C::Field("OutputType", &R::OutputType), C::Field("OutputLoc", &R::OutputLoc),
                  C::Field("OutputStage", &R::OutputStage), C::Field("OutputDet", &R::OutputDet),
                  C::Field("OutputInterval", &R::OutputInterval), C::Field("Output", &R::Output)}});
    tables.runTables = {
        RecordSetTable<R>("PLCCalibUnit", "PLCID", RunFamily::CalibUnit, static_cast<std::int16_t R::*>(nullptr),
                          calibration, std::function<void(R&, R&, const RowReader&)>(ReadCodes)),
        ScheduleTable<R>("PLCOperation", "PLCID", &R::rungs,
                         Join<LadderRung>({Rung::Elements("Greater", &LadderRung::Greater, 1, 5),
                                           Rung::Elements("Lesser", &LadderRung::Lesser, 1, 5),
                                           {Rung::Field("Output", &LadderRung::Output)}})),
    };
    tables.processReport = true;
    tables.processReportFamily = RunFamily::CalibUnit;
    return tables;
}

LADDER::LADDER(UnitServices services)
    : DeclaredUnitModule<LADDERRecord, LadderLayer>(std::move(services), Declare(*this))
{
}

LADDER::~LADDER() = default;

LADDER::Declaration LADDER::Declare(LADDER& self)
{
    Declaration d;
    d.tables = Tables();
    d.unknownModel = 10053;
    d.layer = [](R&, int, int) -> LadderLayer& {
        static LadderLayer none;
        return none;
    };
    d.layers = [](const R&) { return 1; };
    d.descriptions = {{1050, 0}, {1050, 10}, {1050, 40}};
    d.newName = "PLC ";
    d.copyName = "PLC ";
    d.newTitle = "New PLC";
    d.notFoundName = "PLC not found";
    d.resultFileName = ResultFileName;
    d.fields = {Stored<R>("Model", &R::Model)};
    for (std::int16_t m : {1, 2}) {
        ModelDeclaration<R, LadderLayer> model;
        model.model = m;
        model.label = m == 1 ? "Discrete" : "Continuous";
        model.modelCode = 1050 + m;
        d.models.push_back(std::move(model));
    }
    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit PLC", 1050, 0, 9, 5200);
    staticData.entries = {
        Entry<R>(&R::Name),
        {[](R& u, const DialogItems& items) { return DialogValue(AllowableText(items, 2, u.Model)); },
         [](R& u, const DialogValue& v, const DialogItems&) { u.Model = v.text() == "Discrete" ? 1 : 2; }},
    };
    D calibration(UnitRole::EditCalibUnit, "Process calibration data", 1050, 40, 9, 5240);
    calibration.entries = {Entry<R>(&R::OutputInterval)};
    auto reporting = ReportingDialogOf<R>("PLC reporting", 30550);
    d.dialogs = {staticData, calibration, reporting};
    d.setDefaults = [&self](R& u) { return self.Defaults(u); };
    d.proposed = [](R& u) { u.Model = 1; };
    d.checkConnections = [&self] { return self.Check(); };
    d.editOperation = [&self](R& u) { return self.EditRungGrid(u); };
    return d;
}

void LADDER::ShowConnections(UnitId id)
{
    LADDERRecord* unit = Units().Find(id);
    if (unit == nullptr)
        return;
    ControllerConnection record;
    for (std::size_t i = 0; i < LadderInputs; ++i)
        record.inputs[i] = {unit->InType[i], unit->InUnit[i], unit->InStage[i], unit->InDet[i]};
    record.output = {unit->OutputType, unit->OutputLoc, unit->OutputStage, unit->OutputDet};
    const Flowsheet& works = Services().flowsheet();
    ControllerConnectionForm form(works, record, UsUnits(), ReadOnlyRun(), "Ladder Controller", 5250, FormKind::Ladder,
                                  ProcessOfUnit(works, LadderType, id));
    if (Services().connectionForm(form)) {
        const ControllerConnection& chosen = form.Record();
        for (std::size_t i = 0; i < LadderInputs; ++i) {
            unit->InType[i] = chosen.inputs[i].type;
            unit->InUnit[i] = chosen.inputs[i].location;
            unit->InStage[i] = chosen.inputs[i].stage;
            unit->InDet[i] = chosen.inputs[i].number;
        }
        unit->OutputType = chosen.output.type;
        unit->OutputLoc = chosen.output.location;
        unit->OutputStage = chosen.output.stage;
        unit->OutputDet = chosen.output.number;
    }
    AssignDisplayCodes(*unit);
}

bool LADDER::OffersOwn(UnitRole role) const
{
    switch (role) {
    case UnitRole::ShowConnections:
    case UnitRole::GetNamedValue:
    case UnitRole::SetNamedValue: return true;
    default: return DeclaredUnitModule<LADDERRecord, LadderLayer>::OffersOwn(role);
    }
}

}  // namespace velda::frontend
