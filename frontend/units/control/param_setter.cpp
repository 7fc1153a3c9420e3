// The parameter setter as declarations: its tables, its dialogs and its defaults.

#include "units/control/param_setter.h"

#include "shell/message_kinds.h"
#include "shell/user_interface.h"
#include "units/control/setter_target_form.h"

namespace velda::frontend {

namespace {

using R = ParamSetterRecord;

// The five columns of target k: "1InType" ... "10Input".
std::vector<TableColumn<SetterTargets>> TargetColumns()
{
    std::vector<TableColumn<SetterTargets>> columns;
    for (std::size_t k = 0; k < SetterTargetCount; ++k) {
        const std::string n = std::to_string(k + 1);
        auto number = [&columns, &n, k](const char* field, std::int16_t SetterTarget::*member) {
            TableColumn<SetterTargets> c;
            c.name = n + field;
            c.read = [name = c.name, k, member](SetterTargets& t, const RowReader& r) {
                r.Read(name, t.slot[k].*member);
            };
            c.bind = [k, member](SQLite::Statement& s, int position, const SetterTargets& t) {
                s.bind(position, static_cast<int>(t.slot[k].*member));
            };
            columns.push_back(std::move(c));
        };
        number("InType", &SetterTarget::InType);
        number("InUnit", &SetterTarget::InUnit);
        number("InStage", &SetterTarget::InStage);
        number("InDet", &SetterTarget::InDet);
        TableColumn<SetterTargets> name;
        name.name = n + "Input";
        // A null name is an empty slot.
        name.read = [column = name.name, k](SetterTargets& t, const RowReader& r) {
            if (!r.Read(column, t.slot[k].Input))
                t.slot[k].Input = " ";
        };
        name.bind = [k](SQLite::Statement& s, int position, const SetterTargets& t) {
            s.bind(position, t.slot[k].Input);
        };
        columns.push_back(std::move(name));
    }
    return columns;
}

std::vector<TableColumn<SetterRow>> ValueColumns()
{
    std::vector<TableColumn<SetterRow>> columns;
    for (std::size_t k = 0; k < SetterTargetCount; ++k)
        columns.push_back(ColumnsOf<SetterRow>::Element(std::to_string(k + 1) + "value", &SetterRow::Value, k));
    return columns;
}

}  // namespace

UnitTables<ParamSetterRecord> ParamSetter::Tables()
{
    UnitTables<R> tables;
    tables.moduleName = "ParamSetter";
    tables.typeCode = ParamSetterType;
    tables.messages = ModuleMessages::Block(10060, 10053, 0, 0);
    tables.messageKind = std::string(unit_kind::ParameterSetter);
    tables.master.name = "ParameterSetter";
    tables.master.columns = {ColumnsOf<R>::Field("Name", &R::Name)};
    // A works from before the setters existed has no setter tables: it has no setters.
    tables.master.missingTableReadsEmpty = true;
    tables.master.afterRead = [](R& unit, const RowReader&) {
        if (unit.Model == 0)
            unit.Model = 1;
    };
    tables.runTables = {
        ScheduleTable<R>("ParameterSetterOperation", "ParamSetID", &R::operation, ValueColumns()),
        UnitSetTable<R>("ParameterSetterCalibUnit", "ParamSetID", RunFamily::CalibUnit, &R::targets,
                        static_cast<std::int16_t R::*>(nullptr), TargetColumns()),
    };
    return tables;
}

ParamSetter::ParamSetter(UnitServices services)
    : DeclaredUnitModule<ParamSetterRecord, SetterLayer>(std::move(services), Declare(*this))
{
}

ParamSetter::~ParamSetter() = default;

bool ParamSetter::Defaults(ParamSetterRecord& unit) const
{
    unit.Report = ProcessResultsOption();
    unit.operation.rows.clear();
    for (SetterTarget& t : unit.targets.slot) {
        t.InType = 0;
        t.Input = " ";
    }
    return true;
}

ParamSetter::Declaration ParamSetter::Declare(ParamSetter& self)
{
    Declaration d;
    d.tables = Tables();
    d.layer = [](R&, int, int) -> SetterLayer& {
        static SetterLayer none;
        return none;
    };
    d.layers = [](const R&) { return 1; };
    d.descriptions = {{5400, 0}, {5400, 10}};
    d.newName = "ParamSet ";
    d.copyName = "ParamSet ";
    d.newTitle = "New ParamSet";
    d.notFoundName = "Parameter setter not found";
    d.fields = {Stored<R>("Model", &R::Model)};
    DialogDeclaration<R> staticData(UnitRole::EditStaticData, "Edit ParamSet", 5400, 0, 9, 5400);
    staticData.entries = {Entry<R>(&R::Name)};
    d.dialogs = {staticData};
    d.setDefaults = [&self](R& u) { return self.Defaults(u); };
    d.proposed = [](R& u) { u.Model = 1; };
    d.checkConnections = [&self] { return self.CheckConnections(); };
    d.editOperation = [&self](R& u) { return self.EditScheduleGrid(u); };
    return d;
}

void ParamSetter::ShowConnections(UnitId id)
{
    ParamSetterRecord* unit = Units().Find(id);
    if (unit == nullptr)
        return;
    SetterTargetForm form(Services().flowsheet(), unit->targets, UsUnits(), ReadOnlyRun());
    if (Services().ui != nullptr)
        for (const std::string& text : form.NotFound()) {
            MessageBoxRequest box;
            box.text = text;
            box.icon = box_style::Exclamation;
            Services().ui->messageBox(box);
        }
    if (!Services().setterTargetForm(form) || form.ReadOnly())
        return;
    unit->targets = form.Result(unit->targets);
}

bool ParamSetter::OffersOwn(UnitRole role) const
{
    switch (role) {
    case UnitRole::ShowConnections:
    case UnitRole::RegisterProcesses:
    case UnitRole::PackOperation:
    case UnitRole::UnpackResults:
    case UnitRole::GetNamedValue:
    case UnitRole::SetNamedValue: return true;
    default: return DeclaredUnitModule<ParamSetterRecord, SetterLayer>::OffersOwn(role);
    }
}

}  // namespace velda::frontend
