#pragma once
// The one-stage "Simple" model that the pumps and the other power users declare: its
// average power as the leading states, outputs the engine fills and the results that
// read them back.

#include "units/framework/declared_unit_module.h"

#include <cstddef>
#include <span>

namespace velda::frontend::energy {

template <std::size_t Outputs, class R, class Layer>
void DeclareSimplePowerModel(UnitDeclaration<R, Layer>& d)
{
    d.layers = [](const R&) { return 1; };
    for (ModelDeclaration<R, Layer>& m : d.models) {
        m.label = "Simple";
        m.leadingStates = {[](R& u, int slot) -> float& { return u.AvPower[static_cast<std::size_t>(slot)]; }};
        for (std::size_t k = 0; k < Outputs; ++k)
            m.outputs.push_back([](R&, EnginePass&, std::size_t) { return 0.0; });
    }
    d.outputCount = [](const R&) { return static_cast<int>(Outputs); };
    d.readOutputs = [](R& u, std::span<const double> o) {
        for (std::size_t k = 0; k < Outputs && k < o.size(); ++k)
            u.Results[k] = static_cast<float>(o[k]);
    };
}

}  // namespace velda::frontend::energy
