/*
 * Checks, before a run, whether each final settler's model can work with the mixed liquor of the
 * tank it names. SettlerPairingFinding sorts a settler by its model number into one of three
 * groups, looks its tank up in the lane or ditch module, and compares the two. Reactive settlers
 * are matched by kinetic family, the other two groups by flags of the tank's catalogue entry. A
 * reference that cannot be resolved gives no finding here.
 */
#include "run/settler_pairing.h"

#include "units/activated_sludge/activated_sludge.h"
#include "units/activated_sludge/as_catalogue.h"
#include "units/secondary/final_settlers.h"
#include "units/framework/unit_registry.h"

namespace velda::frontend {

namespace {

// The three groups of settler models do not overlap: 2, 3 and 6 here, 13 to 16 below, and 17 to 20
// in ReactiveFamilyOfSettler. The finding relies on this when it picks its reason.
bool KeepsOwnModelDeterminands(std::int16_t settlerModel)
{
    return settlerModel == 2 || settlerModel == 3 || settlerModel == 6;
}
bool RunsOwnModelBiology(std::int16_t settlerModel) { return settlerModel >= 13 && settlerModel <= 16; }

// The reactive settlers on the IWA models (ASM1, ASM2d, ASM2w, ASM3) run the kinetics of
// the tank they name in their layers, and read them from it: only a lane or ditch of the
// same kinetic family has them. The family of a tank's engine code, empty for a tank
// whose kinetics no reactive settler reads.
std::string_view ReactiveFamilyOfTank(std::int32_t engineCode)
{
    // The family names have to be spelled as in ReactiveFamilyOfSettler, because the two results
    // are compared as text. The views point at literals, which live as long as the program.
    switch (engineCode) {
    case 510:
    case 511:
    case 610: return "ASM1";
    case 530:
    case 630: return "ASM3";
    case 524:
    case 525:
    case 526:
    case 527:
    case 624: return "ASM2d";
    default: return {};
    }
}
// An empty answer means that the settler is not one of the reactive ones that read their tank's
// kinetics.
std::string_view ReactiveFamilyOfSettler(std::int16_t settlerModel)
{
    switch (settlerModel) {
    case 17: return "ASM1";
    case 18:
    case 19: return "ASM2d";
    case 20: return "ASM3";
    default: return {};
    }
}

// A null model says that no usable tank was found; kind and name are for the message only.
struct Tank {
    std::string kind;
    std::string name;
    const ModelEntry* model = nullptr;
};

template <class Module>
Tank FindTank(UnitModuleRegistry& modules, std::string_view module, std::span<const ModelEntry> models, UnitId id,
              const char* kind)
{
    // A module that is absent and one of another type both give null here, since dynamic_cast
    // passes null through.
    auto* m = dynamic_cast<Module*>(modules.Find(module));
    if (m == nullptr)
        return {};
    const auto* unit = m->Units().Find(id);
    if (unit == nullptr || unit->IsDeleted())
        return {};
    return {kind, unit->Name, FindModel(models, unit->Model)};
}

}  // namespace

// Stops at the first unsound pairing in the order of the settler records, so a second one shows
// only once the first is put right.
std::string SettlerPairingFinding(UnitModuleRegistry& modules)
{
    auto* settlers = dynamic_cast<SECONDRY*>(modules.Find("SECONDRY"));
    if (settlers == nullptr)
        return {};
    for (const SECONDRYRecord& settler : settlers->Units()) {
        // (A deep shaft carries no compounds and offers a reactive settler only its own model.)
        if (settler.IsDeleted() || settler.AerationTankID == 0 || (settler.ASorOX != 0 && settler.ASorOX != 1))
            continue;
        // A settler in none of the three groups takes any tank, so its tank is not even looked up.
        const bool ownLayers = KeepsOwnModelDeterminands(settler.Model);
        const bool ownBiology = RunsOwnModelBiology(settler.Model);
        const std::string_view reactive = ReactiveFamilyOfSettler(settler.Model);
        if (!ownLayers && !ownBiology && reactive.empty())
            continue;
        // ASorOX chooses the module in which the ID is looked up: 1 is a ditch, and 0 is a lane
        // because other values were skipped above.
        const Tank tank =
            settler.ASorOX == 1
                ? FindTank<OXIDITCH>(modules, "OXIDITCH", DitchModels(), settler.AerationTankID, "Oxidation ditch")
                : FindTank<ACTSLDGE>(modules, "ACTSLDGE", TankModels(), settler.AerationTankID,
                                     "Activated sludge aeration tank");
        if (tank.model == nullptr)
            continue;
        // This branch settles the reactive models completely, by continue or by return, so the
        // flag tests below see only the other two groups. Settler model 17 with a tank of engine
        // code 610 passes (both ASM1); with 630 it is refused and the message names the ASM3
        // family.
        if (!reactive.empty()) {
            const std::string_view family = ReactiveFamilyOfTank(tank.model->engineCode);
            if (family == reactive)
                continue;
            // A tank without a family has no reactive settler to suggest, so the advice then names
            // Version 3 alone.
            return "Secondary settling tank '" + settler.Name + "' (model " + SecondaryModelName(settler.Model) +
                   ") runs the " + std::string(reactive) + " kinetics of the tank it names in its layers, but " +
                   tank.kind + " '" + tank.name + "' is on model " + std::string(tank.model->name) +
                   (family.empty() ? std::string(", which no reactive settler reads")
                                   : ", of the " + std::string(family) + " family") +
                   ". Choose the settler model Version 3" +
                   (family.empty()
                        ? std::string()
                        : std::string(" or the reactive settler of the ") + std::string(family) + " family") +
                   ".";
        }
        // Each group fails on its own flag: settler model 2 is refused by a tank model with
        // compounds, settler model 13 by one with COD determinands. A tank model with neither flag
        // suits both.
        const bool refused = (ownLayers && tank.model->compounds) || (ownBiology && tank.model->codDeterminands);
        if (!refused)
            continue;
        // ownLayers and ownBiology cannot both be true, so ownLayers alone decides which reason is
        // given.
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
