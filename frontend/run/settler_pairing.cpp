#include "run/settler_pairing.h"

#include "units/activated_sludge/activated_sludge.h"
#include "units/activated_sludge/as_catalogue.h"
#include "units/secondary/final_settlers.h"
#include "units/framework/unit_registry.h"

namespace velda::frontend {

namespace {

bool KeepsOwnModelDeterminands(std::int16_t settlerModel)
{
    return settlerModel == 2 || settlerModel == 3 || settlerModel == 6;
}
bool RunsOwnModelBiology(std::int16_t settlerModel) { return settlerModel >= 13 && settlerModel <= 16; }

struct Tank {
    std::string kind;
    std::string name;
    const ModelEntry* model = nullptr;
};

template <class Module>
Tank FindTank(UnitModuleRegistry& modules, std::string_view module, std::span<const ModelEntry> models, UnitId id,
              const char* kind)
{
    auto* m = dynamic_cast<Module*>(modules.Find(module));
    if (m == nullptr)
        return {};
    const auto* unit = m->Units().Find(id);
    if (unit == nullptr || unit->IsDeleted())
        return {};
    return {kind, unit->Name, FindModel(models, unit->Model)};
}

}  // namespace

std::string SettlerPairingFinding(UnitModuleRegistry& modules)
{
    auto* settlers = dynamic_cast<SECONDRY*>(modules.Find("SECONDRY"));
    if (settlers == nullptr)
        return {};
    for (const SECONDRYRecord& settler : settlers->Units()) {
        // (A deep shaft carries no compounds and offers a reactive settler only its own model.)
        if (settler.IsDeleted() || settler.AerationTankID == 0 || (settler.ASorOX != 0 && settler.ASorOX != 1))
            continue;
        const bool ownLayers = KeepsOwnModelDeterminands(settler.Model);
        const bool ownBiology = RunsOwnModelBiology(settler.Model);
        if (!ownLayers && !ownBiology)
            continue;
        const Tank tank =
            settler.ASorOX == 1
                ? FindTank<OXIDITCH>(modules, "OXIDITCH", DitchModels(), settler.AerationTankID, "Oxidation ditch")
                : FindTank<ACTSLDGE>(modules, "ACTSLDGE", TankModels(), settler.AerationTankID,
                                     "Activated sludge aeration tank");
        if (tank.model == nullptr)
            continue;
        const bool refused = (ownLayers && tank.model->compounds) || (ownBiology && tank.model->codDeterminands);
        if (!refused)
            continue;
        return "Secondary settling tank '" + settler.Name + "' (model " + SecondaryModelName(settler.Model) +
               ") cannot carry the mixed liquor of " + tank.kind + " '" + tank.name + "' (model " +
               std::string(tank.model->name) + "): " +
               (ownLayers ? "its layers do not keep the compounds of that model."
                          : "its layers run the biology of the own activated-sludge models, not of that model.") +
               " Choose the settler model Version 3 or one of the same model as the tank.";
    }
    return {};
}

}  // namespace velda::frontend
