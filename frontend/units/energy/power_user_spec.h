#pragma once
// What the units that draw aeration power on a stage (blowers and surface
// aerators) declare alike: their one state, the 24-hour mean power, with its
// dialog; a reporting switch; no connections; the engine's outputs kept as the
// unit's results; and the aeration units of the works their rows may serve.

#include "units/energy/aeration_rows.h"
#include "units/energy/simple_power_model.h"
#include "units/framework/flow_element.h"
#include "works/flowsheet_lists.h"
#include "units/framework/common_dialogs.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <tuple>

namespace velda::frontend::energy {

// Sets the spec's dialogs and declaration; self is the module, whose ResultFileName names the results file.
template <class R, class Module>
void DeclarePowerUser(FlowElementSpec<R>& s, Module* self, std::string initialTitle, std::string reportingTitle,
                      std::int16_t reportingHelp)
{
    constexpr std::size_t outputs = std::tuple_size_v<decltype(R::Results)>;
    using Dialog = DialogDeclaration<R>;
    Dialog initial(UnitRole::EditInitial, std::move(initialTitle), s.dialogOwner, 20, 10, 6320);
    initial.entries = {
        {[](R& u, const DialogItems&) { return DialogValue(u.AvPower[0]); },
         [](R& u, const DialogValue& v, const DialogItems&) { u.AvPower[0] = static_cast<float>(v.number()); }}};
    auto reporting = ReportingDialogOf<R>(std::move(reportingTitle), reportingHelp);
    s.dialogs = {initial, reporting};

    s.declare = [self](UnitDeclaration<R, NoLayer>& d) {
        d.fields = {Stored<R>("Stages", &R::Stages)};
        d.dialogs.erase(std::remove_if(d.dialogs.begin(), d.dialogs.end(),
                                       [](const Dialog& dialog) { return dialog.role == UnitRole::ShowConnections; }),
                        d.dialogs.end());
        d.resultFileName = [self](WorksId w, RunId r, UnitId u) { return self->ResultFileName(w, r, u); };
        d.editInitial = [self](R& u) { return self->EditDeclared(UnitRole::EditInitial, u); };
        DeclareSimplePowerModel<outputs>(d);
    };
}

// The kind's own values of a unit that draws aeration power.
struct AerationPowerUserKind {
    std::string module;
    ProcessTypeCode type = 0;
    ModuleMessages messages;
    MessageNumber unknownModel = 0;
    std::string masterTable;
    std::int32_t modelCode = 0;
    std::string unitName;  // the name a new or pasted unit takes, before its number
    std::string newTitle, editTitle, initialTitle, reportingTitle;
    std::int16_t help = 0;  // of the name dialog and the reporting dialog
};

// The frame both kinds declare alike: one model, no links, the name and initial
// power dialogs, reporting, and a calibration that a linked unit takes from its
// master before the run (copy names what it takes).
template <class R, class Module, class Copy>
FlowElementSpec<R> AerationPowerUserSpec(Module* self, const AerationPowerUserKind& k, Copy copy)
{
    FlowElementSpec<R> s;
    s.module = k.module;
    s.typeCode = k.type;
    s.messages = k.messages;
    s.masterTable = k.masterTable;
    s.missingTableReadsEmpty = true;  // a works made before the kind was kept has none
    s.models = {{1, k.modelCode}};
    s.unknownModel = k.unknownModel;
    s.dialogOwner = k.type;
    s.descriptions = {{k.type, 0}, {k.type, 20}};
    s.newName = k.unitName;
    s.copyName = k.unitName;
    s.newTitle = k.newTitle;
    s.editTitle = k.editTitle;
    s.staticHelp = k.help;
    s.beforeRegister = [self, copy](R& u) { self->PullFromMaster(u, copy); };
    DeclarePowerUser(s, self, k.initialTitle, k.reportingTitle, k.help);
    return s;
}

// The live aeration units of the flowsheet, in its order, with their stage counts (at least 1).
inline AerationChoices AerationUnitsOf(const UnitServices& services)
{
    AerationChoices choices;
    if (services.flowsheet.Wired())
        for (const FlowsheetProcess& p : services.flowsheet().processes)
            if (!p.deleted && IsAerationType(p.typeCode))
                choices.Add(p.name, std::max<int>(1, p.numberOfStages));
    return choices;
}

// The live aeration unit of the given kind and ID, or of the given name; none when the flowsheet has none.
inline std::optional<FlowsheetProcess> AerationUnitAt(const UnitServices& services, std::int32_t type, std::int32_t id)
{
    if (services.flowsheet.Wired())
        for (const FlowsheetProcess& p : services.flowsheet().processes)
            if (!p.deleted && IsAerationType(p.typeCode) && p.typeCode == type && p.index == id)
                return p;
    return std::nullopt;
}

inline std::optional<FlowsheetProcess> AerationUnitNamed(const UnitServices& services, const std::string& name)
{
    if (services.flowsheet.Wired())
        for (const FlowsheetProcess& p : services.flowsheet().processes)
            if (!p.deleted && IsAerationType(p.typeCode) && p.name == name)
                return p;
    return std::nullopt;
}

}  // namespace velda::frontend::energy
