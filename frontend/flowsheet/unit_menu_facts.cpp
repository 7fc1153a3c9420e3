/*
 * Collects what a menu needs to know about one unit by finding the module of the process's type in
 * the registry and asking it by unit index. Each case casts the module to its concrete class,
 * since the questions are put to that class; a type without a case, or a failed cast, leaves the
 * facts at their defaults.
 */
#include "flowsheet/unit_menu_facts.h"

#include "units/activated_sludge/activated_sludge.h"
#include "units/activated_sludge/pure_oxygen.h"
#include "units/framework/unit_registry.h"
#include "units/storage/holding_tanks.h"
#include "units/user/user_stub.h"
#include "works/flowsheet_lists.h"

namespace velda::frontend {

namespace {

// A dynamic_cast of a null pointer gives null, so a single test covers both a name that is not
// found and a module of another class.
template <class Module>
void AerationFacts(const UnitModuleRegistry& registry, const char* name, const FlowsheetProcess& process,
                   UnitMenuFacts& facts)
{
    const auto* module = dynamic_cast<const Module*>(registry.Find(name));
    if (module == nullptr)
        return;
    facts.wastageMethod = module->GetWastageMethod(process.index);
    facts.hasMLSSRecycles = module->HasMLSSRecycles(process.index);
}

}  // namespace

UnitMenuFacts MenuFactsOf(const UnitModuleRegistry& registry, const FlowsheetProcess& process)
{
    UnitMenuFacts facts;
    switch (process.typeCode) {
    case AerationTankType: AerationFacts<ACTSLDGE>(registry, "ACTSLDGE", process, facts); break;
    case TwoFeedTankType: AerationFacts<ACTSLDGE2>(registry, "ACTSLDGE2", process, facts); break;
    case OxidationDitchType: AerationFacts<OXIDITCH>(registry, "OXIDITCH", process, facts); break;
    case PureOxygenTankType: AerationFacts<VITOX>(registry, "VITOX", process, facts); break;
    case PureOxygenTank2Type: AerationFacts<VITOX2>(registry, "VITOX2", process, facts); break;
    case BalanceTankType:
        if (const auto* tanks = dynamic_cast<const HoldingTank*>(registry.Find("BALANCE")))
            facts.balanceMode = tanks->GetMode(process.index);
        break;
    case UserModelType:
        if (const auto* users = dynamic_cast<const UserStub*>(registry.Find("UserStub"))) {
            // the input items 3 to 10 that the unit's model definition declares
            const user_model::UserMenu menu = users->MenuSetup(process.index);
            // The index is the item number that UnitSwitchboard::InputData takes, so 3 is the
            // distribution and 10 the stoichiometry. Entries below 3 are not set here.
            facts.userItems[3] = menu.stageData;
            facts.userItems[4] = menu.recycles;
            facts.userItems[5] = menu.operation;
            facts.userItems[6] = menu.initialConditions;
            facts.userItems[7] = menu.sewageCalibration;
            facts.userItems[8] = menu.processCalibration;
            facts.userItems[9] = menu.switches;
            facts.userItems[10] = menu.stoichiometry;
        }
        break;
    default: break;
    }
    return facts;
}

}  // namespace velda::frontend
