#pragma once
// The switchboard between the flowsheet and the unit modules: for every
// process type of the catalogue the module that owns its units, the variant
// its NewUnit is handed, and which roles the flowsheet's commands call on it.
// The modules themselves are looked up in the registry when a command runs,
// so a module that is registered later serves its types without a change
// here; a type whose module is not registered (or does not answer the role)
// is not available, and no menu entry calls it.

#include "units/framework/unit_module.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace velda::frontend {

class UnitModuleRegistry;
struct FlowsheetProcess;

// What a process is on the canvas, by its type code.
enum class ObjectKind { Influent, Rainfall, Gas, Effluent, Process };
ObjectKind ObjectKindOf(ProcessTypeCode code);
// Influents, rainfall and gas inputs: the inputs of the works.
inline bool IsInputKind(ObjectKind kind)
{
    return kind == ObjectKind::Influent || kind == ObjectKind::Rainfall || kind == ObjectKind::Gas;
}

struct SwitchboardRow {
    ProcessTypeCode code = 0;
    // Empty for the outlets, which have no module.
    std::string_view module;
    // The variant passed to NewUnit, where the type has one.
    std::optional<std::int16_t> variant;
};

// Every type code that the switchboard serves, in ascending code order.
std::span<const SwitchboardRow> SwitchboardTable();
// nullptr for a code not in the table.
const SwitchboardRow* SwitchboardRowOf(ProcessTypeCode code);

// The role that input item i (1 to 10) of the process menu calls.
UnitRole InputItemRole(int item);

// The module whose role a command of the type calls, by the switchboard's
// lists (the digester type 800 by its model); empty when the type has no such
// operation. The roles are those of the flowsheet editor.
std::string_view ModuleForRole(ProcessTypeCode code, std::int16_t model, UnitRole role);

// What the Reporting options and Results items do for a type.
enum class ReportAnswer { Call, NotAvailable, Nothing };
ReportAnswer ReportingAnswer(ProcessTypeCode code, std::int16_t model);
ReportAnswer ResultsAnswer(ProcessTypeCode code, std::int16_t model);

// The catalogue messages of those items when the type has no such operation.
inline constexpr MessageNumber kReportingNotAvailable = 32159;
inline constexpr MessageNumber kResultsNotAvailable = 32158;

class UnitSwitchboard {
public:
    explicit UnitSwitchboard(const UnitModuleRegistry& registry) : registry_(registry) {}
    const UnitModuleRegistry& registry() const noexcept { return registry_; }

    // The registered module that answers the role for the type; nullptr when
    // the switchboard gives the type no such role, or its module is not
    // registered or does not answer it.
    UnitModule* ModuleFor(ProcessTypeCode code, std::int16_t model, UnitRole role) const;
    bool Answers(ProcessTypeCode code, std::int16_t model, UnitRole role) const
    {
        return ModuleFor(code, model, role) != nullptr;
    }
    // A new process of the type can be made: outlets always, any other type
    // when its module is registered and makes units (a liquid input when its
    // list is plugged in below).
    bool Available(ProcessTypeCode code) const;

    // The inputs (influents, rainfall and gas inputs) have no unit module: their
    // list makes and marks them. A new input's ID and name, or nothing when it was not made.
    // A new input of the kind (influent, rainfall or gas), or a copy of the source input (1 or more).
    std::function<std::optional<std::pair<UnitId, std::string>>(ObjectKind kind, UnitId source)> newInput;
    std::function<void(UnitId unit, bool deleted)> inputDeleted;

    // The outcome of a command on a process.
    struct Outcome {
        int result = 0;             // the module's answer (non-zero: data changed)
        MessageNumber message = 0;  // a "not available" message shown instead
        bool called = false;
    };
    // Input item 1 to 10 on the process; item 1 hands back the new name.
    Outcome InputData(const FlowsheetProcess& process, int item, std::string& name) const;
    // Gives the unit the name, through the module of its name dialog; false when
    // no module keeps the unit's name.
    bool RenameUnit(const FlowsheetProcess& process, const std::string& name) const;
    Outcome ReportingOptions(const FlowsheetProcess& process) const;
    Outcome Results(const FlowsheetProcess& process) const;
    Outcome RecycleResults(const FlowsheetProcess& process) const;
    // NewUnit of the type's module with its variant; false when the type is not available or the module declined.
    bool NewUnit(ProcessTypeCode code, WorksId works, UnitId& unit, std::string& name, UnitId source) const;
    void MarkDeleted(const FlowsheetProcess& process, std::int16_t flag) const;

private:
    const UnitModuleRegistry& registry_;
};

}  // namespace velda::frontend
