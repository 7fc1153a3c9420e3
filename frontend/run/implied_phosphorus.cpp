#include "run/implied_phosphorus.h"

#include "units/activated_sludge/activated_sludge.h"
#include "units/framework/unit_registry.h"

namespace velda::frontend {
namespace {

// The phosphorus-removing models of a tank (20 to 28) and a ditch (20 to 24).
bool RemovesPhosphorus(std::int16_t model, bool ditch) { return model >= 20 && model <= (ditch ? 24 : 28); }

template <class Record>
std::optional<OrganicPhosphorusContents> ContentsOf(const Record& unit)
{
    const std::int16_t m = unit.Model;
    // The composition block starts two places later from ASM2d on.
    const int f = m >= 24 ? 2 : 0;
    auto K = [&unit](int k) { return static_cast<double>(unit.KineticParameters[static_cast<std::size_t>(k - 1)]); };
    OrganicPhosphorusContents c;
    // ASM2 itself gives the COD fractions no phosphorus; its variants A to C and ASM2d do.
    const bool fractions = m != 20;
    c.biomass = K(65 + f);
    c.solubleInert = fractions ? K(70 + f) : 0.0;
    c.solubleDegradable = fractions ? K(71 + f) : 0.0;
    c.particulateInert = fractions ? K(72 + f) : 0.0;
    c.particulateDegradable = K(73 + f);
    c.solidsOfBiomass = K(76 + f) > 0 ? K(76 + f) : 1.0;
    // ASM2 and variant B carry the feed's particulate organic phosphorus in a state of
    // their own: theirs is the feed's, not implied.
    c.particulateByContents = m != 20 && m != 22;
    return c;
}

template <class Module>
std::optional<OrganicPhosphorusContents> FirstOf(UnitModuleRegistry& modules, std::string_view name, bool ditch)
{
    auto* module = dynamic_cast<Module*>(modules.Find(name));
    if (module == nullptr)
        return std::nullopt;
    for (const auto& unit : module->Units())
        if (!unit.IsDeleted() && RemovesPhosphorus(unit.Model, ditch))
            return ContentsOf(unit);
    return std::nullopt;
}

}  // namespace

std::optional<OrganicPhosphorusContents> ImpliedOrganicPhosphorus(UnitModuleRegistry& modules)
{
    if (auto c = FirstOf<ACTSLDGE>(modules, "ACTSLDGE", false))
        return c;
    return FirstOf<OXIDITCH>(modules, "OXIDITCH", true);
}

}  // namespace velda::frontend
