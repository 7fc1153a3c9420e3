#pragma once
// How each outlet of a unit comes by its alkalinity (stream value 29), by the engine
// model that computes it. Most models pass it on from their inlets; an activated-sludge
// model without an alkalinity component, and the units that keep only what they
// transform, write none; a converter that works it out from the charge of the
// digestion components gives its own. A coupled program reads alkalinity only where the
// run carries it, so this table decides between a stream's value and "no value".
// It depends on nothing else, so that a test of the engine can hold it against what the
// models do.

#include <array>
#include <cstdint>

namespace velda::frontend {

enum class AlkalinityPassage : std::uint8_t {
    Passes,  // the outlet carries alkalinity when the unit's inlets carry it
    Never,   // the outlet holds none, whatever the inlets bring
    Makes,   // the outlet's alkalinity is the unit's own, whatever the inlets bring
};

struct AlkalinityRule {
    std::int32_t modelCode = 0;
    std::array<AlkalinityPassage, 3> outlets{};
};

// The models whose outlets do not all pass it on; every other model's do.
namespace alkalinity_table {
// clang-format off
inline constexpr auto P = AlkalinityPassage::Passes, N = AlkalinityPassage::Never,
                      M = AlkalinityPassage::Makes;
inline constexpr AlkalinityRule kRules[] = {
    // Activated-sludge lanes and ditches on models without an alkalinity component, the
    // settler whose layers run such a model, the ADM1 digesters (the digestion
    // components carry the charge) and the gas units: every outlet.
    {510, {N, N, N}}, {511, {N, N, N}}, {512, {N, N, N}}, {520, {N, N, N}},
    {521, {N, N, N}}, {522, {N, N, N}}, {523, {N, N, N}}, {524, {N, N, N}},
    {525, {N, N, N}}, {528, {N, N, N}}, {540, {N, N, N}}, {610, {N, N, N}},
    {620, {N, N, N}}, {621, {N, N, N}}, {622, {N, N, N}}, {623, {N, N, N}},
    {624, {N, N, N}}, {717, {N, N, N}}, {851, {N, N, N}}, {852, {N, N, N}},
    {853, {N, N, N}}, {881, {N, N, N}},
    {2051, {N, N, N}},
    {2052, {N, N, N}}, {2053, {N, N, N}}, {2054, {N, N, N}}, {2055, {N, N, N}},
    {2056, {N, N, N}}, {2057, {N, N, N}}, {4510, {N, N, N}}, {4524, {N, N, N}},
    {11101, {N, N, N}},
    // The sequencing tanks whose models carry none: their decant and waste hold none,
    // their bypass passes the inflow on.
    {1701, {N, N, P}}, {1702, {N, N, P}}, {1703, {N, N, P}}, {1704, {N, N, P}},
    {1705, {N, N, P}}, {1706, {N, N, P}}, {1707, {N, N, P}},
    // A second outlet that takes the gas, the vapour or the solids only.
    {891, {P, N, P}}, {911, {P, N, P}}, {3301, {P, N, P}}, {3401, {P, N, P}}, {4302, {P, N, P}},
    // The incinerator's ash and flue gas; its cooling water passes through.
    {3501, {N, N, P}},
    // Back from the digestion components: the alkalinity of their charge.
    {871, {M, M, M}},
};
// clang-format on
}  // namespace alkalinity_table
inline constexpr const auto& kAlkalinityRules = alkalinity_table::kRules;

// The passage of outlet 1 to 3 of a unit on the model; Passes for any other outlet.
constexpr AlkalinityPassage AlkalinityPassageOf(std::int32_t modelCode, int outlet)
{
    if (outlet < 1 || outlet > 3)
        return AlkalinityPassage::Passes;
    for (const AlkalinityRule& rule : kAlkalinityRules)
        if (rule.modelCode == modelCode)
            return rule.outlets[static_cast<std::size_t>(outlet - 1)];
    return AlkalinityPassage::Passes;
}

}  // namespace velda::frontend
