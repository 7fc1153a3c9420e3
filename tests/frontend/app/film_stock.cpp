// The stock of a fluidised bed's film on the IAWQ #1 models. Its liquid is left out: it
// starts empty and fills within the first results interval, which the tables' integral
// of the results lines cannot resolve, so its start would be counted twice. The film
// keeps its components per film volume (the solids as solids of the film's density, the
// solutes as concentrations) over layers whose cells tile it with half cells at the
// support and the surface; a second-generation film keeps its solutes' means in the
// slots of its first layer. Its area is the liquid's volume times the carrier's surface
// over its voidage. COD and nitrogen as the streams count them: the inert products carry
// their nitrogen content, the biomass its own.

#include "film_stock.h"

#include "units/biofilm/fluid_bed.h"

namespace kind_works {

Held FluidBedStock(first_hour::DesktopShell& shell, int position, int slot, const first_hour::DigestionContents&)
{
    using namespace velda::frontend;
    auto* beds = dynamic_cast<FluidisedBed*>(shell.works().modules().registry().FindByTypeCode(ProcessTypeCode{3000}));
    const BiofilmRecord* u =
        beds != nullptr ? beds->Units().Find(shell.works().build().flowsheet().processes[position].index) : nullptr;
    if (u == nullptr || (u->Model != 10 && u->Model != 11) || u->BiofilmLayers < 2)
        return {};
    const CurrentRun& run = shell.runs().simulate().run();
    const double R1 = run.BODOfVolatileSolids, R2 = run.BODOfBiomass;
    const double DENS = u->Unit(1), a = u->Unit(3), eps0 = u->Unit(5);
    const double iXB = u->Swg(24), iXP = u->Swg(25);
    const double V = u->Area * (u->DepthAbove + eps0 * u->PackedDepth - u->PackedDepth), area = V * a / eps0;
    const BiofilmStageState& s = u->stages.At(1, slot);
    const int NL = u->BiofilmLayers;
    const bool second = u->Model == 11;
    const double LF = s.Biofilm * 1e-6;
    // Components 1 to 7 are solutes; 8 and 10 degradable and inert solids, 11 and 12 the
    // biomass, 9 and 13 the particulate organic nitrogen and the non-volatile solids.
    const auto perFilmVolume = [&](int k) {
        if (k < 7)
            return 1.0;
        if (k == 7 || k == 9)
            return DENS * R1;
        if (k == 10 || k == 11)
            return DENS * R2;
        return DENS;
    };
    std::array<double, 13> film{};
    for (int layer = 1; layer <= NL; ++layer)
        for (int k = 0; k < 13; ++k) {
            if (second && k < 7 && layer > 1)
                continue;
            const double cell = (layer == 1 || layer == NL ? 0.5 : 1.0) / (NL - 1);
            const double weight = second && k < 7 ? 1.0 : cell;
            film[static_cast<std::size_t>(k)] += weight * LF * perFilmVolume(k) * s.L(layer, k + 1);
        }
    Held held;
    const auto add = [&](const auto& c, double scale) {
        held.cod += scale * (c(0) + c(1) + c(7) + c(9) + c(10) + c(11));
        held.nitrogen += scale * (c(3) + c(4) + c(5) + c(8) + iXB * (c(10) + c(11)) + iXP * c(9));
        held.phosphorus += scale * c(6);
    };
    add([&](int k) { return film[static_cast<std::size_t>(k)]; }, area);
    return held;
}

}  // namespace kind_works
