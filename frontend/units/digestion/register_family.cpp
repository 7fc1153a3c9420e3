// The registration of this family's unit modules, called by RegisterBuiltModules.

#include "units/digestion/adm1_digester.h"
#include "units/digestion/anaerobic_digestion.h"
#include "units/digestion/bacterial_digester.h"
#include "units/digestion/combined_mad.h"
#include "units/digestion/first_order_digester.h"
#include "units/digestion/food_waste.h"
#include "units/digestion/stream_converters.h"
#include "units/digestion/tad_digester.h"
#include "units/framework/unit_registry.h"
#include "units/framework/unit_services.h"

#include <array>
#include <memory>

namespace velda::frontend::family_digestion {

void Register(UnitModuleRegistry& registry, const UnitServices& services)
{
    // The front first: the digester modules add their units to its list as they read a works.
    auto front = std::make_unique<CombinedMAD>(services);
    CombinedMAD* list = front.get();
    auto firstOrder = std::make_unique<BMAD1>(services, list);
    auto bacterial = std::make_unique<BMAD2>(services, list);
    auto structured = std::make_unique<AnaerobicDigestion>(services, list);
    list->Attach(firstOrder.get(), bacterial.get(), structured.get());
    registry.worksWide.clearCombinedDigesters = [list] { list->ClearUnits(); };
    registry.worksWide.setCombinedDigesterLinks = [list](UnitId unit, LinkId inlet, LinkId outlet) {
        const std::array<LinkId, 2> links = {inlet, outlet};
        list->SetLinks(unit, links);
    };
    registry.Add(std::move(front));
    registry.Add(std::move(firstOrder));
    registry.Add(std::move(bacterial));
    registry.Add(std::move(structured));
    registry.Add(std::make_unique<AS2ADM>(services, AsmToAdmKind()));
    registry.Add(std::make_unique<ADM2AS>(services, AdmToAsmKind()));
    registry.Add(std::make_unique<ADM1>(services));
    registry.Add(std::make_unique<FoodWaste>(services));
    registry.Add(std::make_unique<TAD>(services));
}

}  // namespace velda::frontend::family_digestion
