/*
 * Wires the unit modules to their services and serves the works layer's requests on them.
 * Construction first wraps the services so that their calls come back through this object, then
 * lets the registration fill the registry with modules built on them. A read, write or delete
 * request lends its database to the modules until the call ends, runs a dispatcher and keeps the
 * kind of the outcome. Requests for counts, links and clearing go straight to the registry.
 */
#include "units/framework/unit_modules.h"

#include "units/framework/built_modules.h"
#include "units/framework/dispatch_tables.h"

#include "shell/shell_context.h"
#include "units/framework/named_values.h"
#include "works/flowsheet_lists.h"

namespace velda::frontend {

namespace {
// The list of digesters that passes links on to the digester module of each entry.
constexpr std::string_view CombinedDigesters = "CombinedMAD";
}  // namespace

// Makes the database that the works layer hands in the one the modules use,
// for the length of one request.
class UnitModules::UsingDatabase {
public:
    // Keeps the pointer that was in the slot, so a request made inside another gives the outer one
    // its database back. The destructor does this on an exception too.
    UsingDatabase(SQLite::Database*& slot, SQLite::Database& db) : slot_(slot), previous_(slot) { slot_ = &db; }
    ~UsingDatabase() { slot_ = previous_; }
    UsingDatabase(const UsingDatabase&) = delete;
    UsingDatabase& operator=(const UsingDatabase&) = delete;

private:
    SQLite::Database*& slot_;
    SQLite::Database* previous_;
};

// The lambdas capture this and look at the registry, the flag and the database pointer only when
// called. They can therefore be made before the registry exists, but the object must stay at its
// address for as long as they are used.
UnitServices UnitModules::Routed(UnitServices services)
{
    // The original function is copied out first; a lambda that called services.worksDatabase
    // itself would call itself without end.
    auto open = services.worksDatabase;
    services.worksDatabase = [this, open]() -> SQLite::Database& { return handedIn_ != nullptr ? *handedIn_ : open(); };
    auto quiet = services.quiet;
    // The flag is read at each call, so SetQuietMessages also takes effect on modules already
    // built. An unset quiet service counts as not quiet.
    services.quiet = [this, quiet] { return quiet_ || (quiet && quiet()); };
    // Every module finds the units of the others through the registry.
    services.unitCount = [this](ProcessTypeCode type) { return UnitCount(type); };
    services.unitName = [this](ProcessTypeCode type, UnitId unit) -> std::string {
        const UnitModule* module = registry_.FindByTypeCode(type);
        return module != nullptr ? module->UnitName(unit) : std::string();
    };
    services.setUnitValueText = [this](ProcessTypeCode type, UnitId unit, std::int16_t stage, std::int16_t number,
                                       std::string& text) {
        UnitModule* module = registry_.FindByTypeCode(type);
        // A module that does not offer the role is passed over, and text stays as the caller gave
        // it.
        if (module != nullptr && module->Offers(UnitRole::SetParameterText))
            module->SetParameterText(unit, stage, number, text, false);
    };
    auto flowsheet = services.flowsheet;
    services.passNamedValue = [this, flowsheet](const std::string& process, const std::string& name,
                                                const std::string& text) {
        if (!flowsheet.Wired())
            return;
        // The search goes on after a match, so every live process with the name gets the value:
        // with two called "Tank 1" and "TANK 1", both are set.
        for (const FlowsheetProcess& p : flowsheet().processes) {
            if (p.deleted || !SameTextIgnoringCase(p.name, process))
                continue;
            UnitModule* module = registry_.FindByTypeCode(p.typeCode);
            if (module == nullptr || !module->Offers(UnitRole::SetNamedValue))
                continue;
            // Each process starts from its own copy, so a change that one module makes to the
            // value cannot reach the next.
            std::string value = text;
            try {
                module->SetNamedValue(p.index, 1, name, 1.0f, value, false);
            } catch (const std::exception&) {
                // A value the unit cannot take changes nothing there; the others still get theirs.
            }
        }
    };
    return services;
}

UnitModules::UnitModules(ShellContext& shell) : UnitModules(UnitServices{}, RegisterBuiltModules, &shell) {}

UnitModules::UnitModules(UnitServices services, const Registration& registration)
    : UnitModules(std::move(services), registration, nullptr)
{
}

// The initialisers run in the order the members are declared: run_ must exist before the shell's
// services are made from it, and services_ and registry_ before the dispatchers that take them.
UnitModules::UnitModules(UnitServices services, const Registration& registration, ShellContext* shell)
    : run_(),
      services_(Routed(shell != nullptr ? UnitServices::Of(*shell, run_) : std::move(services))),
      read_(registry_, services_),
      write_(registry_, services_)
{
    if (registration)
        registration(registry_, services_);
}

MessageNumber UnitModules::Outcome(const DispatchOutcome& outcome)
{
    // Replaced by each request that passes through here, so FailureKind speaks of the latest one
    // only.
    failureKind_ = outcome.kind;
    return outcome.number;
}

MessageNumber UnitModules::ReadWorksModelData(SQLite::Database& db, std::int16_t worksId)
{
    UsingDatabase using_(handedIn_, db);
    return Outcome(read_.ReadWorksModelData(worksId));
}

// No database is handed in here, so outside another request the modules get the one that the
// wrapped service opens.
MessageNumber UnitModules::InitialiseRunData() { return Outcome(read_.giInitialiseRunData(0, 0)); }

MessageNumber UnitModules::WriteWorksModelData(SQLite::Database& db, std::int16_t worksId)
{
    UsingDatabase using_(handedIn_, db);
    return Outcome(write_.WriteWorksModelData(worksId));
}

MessageNumber UnitModules::DeleteWorksModelData(SQLite::Database& db, std::int16_t worksId)
{
    UsingDatabase using_(handedIn_, db);
    return Outcome(write_.DeleteWorksModelData(worksId));
}

void UnitModules::ClearAllUnits()
{
    registry_.worksWide.clearCombinedDigesters();
    for (UnitModule* module : registry_.Modules())
        module->ClearUnits();
    if (InfluentList* influents = registry_.Influents())
        influents->ClearUnits();
}

int UnitModules::UnitCount(std::int16_t typeCode) const
{
    const UnitModule* module = registry_.FindByTypeCode(typeCode);
    return module != nullptr ? module->UnitCount() : 0;
}

void UnitModules::ClearUnits(std::int16_t typeCode)
{
    if (UnitModule* module = registry_.FindByTypeCode(typeCode))
        module->ClearUnits();
}

// The module name decides first and the type code is only the fallback. Influents and combined
// digesters are not looked up as modules, so their branches return even when too few links came.
// For example, "CombinedMAD" with unit 3 and links 5 and 7 stores 5 and 7 for entry 3; with link 5
// alone it stores nothing.
void UnitModules::SetLinks(std::int16_t typeCode, std::string_view module, std::int16_t unitId,
                           std::span<const std::int16_t> linkIds)
{
    if (module == dispatch_entry::Influents) {
        if (InfluentList* influents = registry_.Influents(); influents != nullptr && !linkIds.empty())
            influents->SetLinks(unitId, linkIds[0]);
        return;
    }
    if (module == CombinedDigesters) {
        if (linkIds.size() >= 2)
            registry_.worksWide.setCombinedDigesterLinks(unitId, linkIds[0], linkIds[1]);
        return;
    }
    UnitModule* target = module.empty() ? nullptr : registry_.Find(module);
    // Reached with an empty name or one that is not registered.
    if (target == nullptr)
        target = registry_.FindByTypeCode(typeCode);
    if (target != nullptr)
        target->SetLinks(unitId, linkIds);
}

}  // namespace velda::frontend
