#include "works/connection_binding.h"

#include <algorithm>
#include <map>

namespace velda::frontend {

const LinkArgumentLayout* LinkArgumentsOf(std::int16_t typeCode)
{
    static const std::map<std::int16_t, LinkArgumentLayout> layouts = [] {
        std::map<std::int16_t, LinkArgumentLayout> m;
        auto add = [&m](std::initializer_list<std::int16_t> codes, std::string_view module,
                        std::vector<int> connectors) {
            for (std::int16_t code : codes)
                m[code] = LinkArgumentLayout{module, connectors};
        };
        add({0, 5, 10, 15, 60}, "INFLUENT", {4});
        add({20}, "CSO", {1, 4, 5});
        add({30}, "INLINE", {1, 4, 5, 0});
        add({40}, "OFFLINE", {1, 4, 5, 0});
        // The catchment draws its rainfall port first; its links are (dry weather flow, rainfall, runoff).
        add({50}, "SURFACE", {2, 1, 4});
        add({100}, "STORM", {1, 4, 5, 0});
        add({150}, "BLIND", {1, 4, 5, 0});
        add({200}, "PRIMARY", {1, 4, 5});
        add({250}, "Lamella", {1, 4, 5});
        add({260}, "DAF", {1, 4, 5});
        add({300}, "TricklingFilter", {1, 4});
        add({400}, "HUMUS", {1, 4, 5});
        add({500}, "ACTSLDGE", {1, 2, 4, 5});
        add({600}, "OXIDITCH", {1, 2, 4, 5});
        add({700}, "SECONDRY", {1, 4, 5, 6});
        add({750}, "FST", {1, 4, 5, 6});
        add({800}, "CombinedMAD", {1, 4});
        add({850}, "ADM1", {1, 2, 4, 5, 6});
        add({860}, "AS2ADM", {1, 4});
        add({870}, "ADM2AS", {1, 4});
        add({880}, "GasHolder", {1, 4, 5, 6});
        add({890}, "CHP", {1, 2, 4, 5});
        add({900}, "TAD", {1, 4, 0});
        add({910}, "Boiler", {1, 2, 4, 5});
        add({1100}, "BALANCE", {1, 4, 5});
        add({1200}, "BLACKBOX", {1, 4});
        add({1300}, "WETWELL", {1, 4});
        add({1500}, "DISINFEC", {1, 4});
        add({1600}, "DEWATER", {1, 4, 5});
        add({1700}, "SBR", {1, 4, 5, 6});
        add({1800}, "PIPELINE", {1, 4});
        add({2000}, "CASS", {1, 4, 5, 6});
        add({2050}, "IDEA", {1, 4, 5, 6});
        add({2100, 2200}, "HeatExchanger", {1, 2, 4, 5});
        add({2300}, "ChemicalPRemoval", {1, 4});
        add({2400}, "ChemicalSed", {1, 4, 5});
        add({2700}, "DEEPSHAFT", {1, 2, 4, 5});
        add({2750}, "Degasser", {1, 4});
        add({2800, 2900}, "BAF", {1, 4});
        add({3000}, "FluidBed", {1, 4});
        add({3050}, "Oxygenator", {1, 4});
        add({3100}, "RBC", {1, 4});
        add({3200}, "SBC", {1, 4});
        add({3300}, "DirectDrier", {1, 2, 4, 5});
        add({3400}, "IndirectDrier", {1, 4, 5});
        add({3500}, "Incinerator", {1, 2, 3, 4, 5, 6});
        add({4000}, "UserStub", {1, 2, 3, 4, 5, 6});
        add({4100}, "VESKSED", {1, 4, 5});
        add({4200}, "Chlorination", {1, 4});
        add({4300}, "SAND", {1, 4, 5, 6});
        add({4400}, "VITOX", {1, 2, 4, 5});
        add({4500}, "ACTSLDGE2", {1, 2, 3, 4, 5});
        add({4600}, "VITOX2", {1, 2, 0, 4, 5});
        add({4700}, "UV", {1, 4});
        add({4800}, "GritTrap", {1, 4});
        add({4900}, "Screening", {1, 4});
        add({5000}, "CHEMOLYSIS", {1, 4});
        add({5100}, "BUGKILL", {1, 4});
        add({5200}, "pH_Adjust", {1, 4});
        add({5300}, "pH_Adjust2", {1, 2, 4});
        add({5500}, "O3_PEROXIDE", {1, 4});
        add({5600}, "StreamMonitor", {1, 4});
        add({5700}, "Thickener", {1, 4, 5});
        add({5800}, "GasMonitor", {1, 4});
        add({5900}, "FoodWaste", {1, 4});
        add({6100}, "HeatDemand", {1, 4});
        add({6200}, "Pumps", {1, 4});
        add({10000, 10050}, "FLOWDIV2", {1, 4, 5});
        add({10100, 10150}, "FLOWDIV3", {1, 4, 5, 6});
        add({10200}, "ALTERDIV", {1, 4, 5});
        add({10300}, "SLUDGDIV", {1, 4, 5});
        add({10400, 10450}, "FLOWMIX2", {1, 2, 4});
        add({10425}, "StreamModifier", {1, 2, 4});
        add({10500, 10550}, "FLOWMIX3", {1, 2, 3, 4});
        add({10600, 10650}, "OVERFLOW", {1, 4, 5});
        add({10700}, "SEPARATR", {1, 4, 5});
        add({11100}, "FlowDividerGasHolder", {1, 4, 5});
        return m;
    }();
    const auto found = layouts.find(typeCode);
    return found == layouts.end() ? nullptr : &found->second;
}

std::vector<std::int16_t> LinkArgumentsFor(const LinkArgumentLayout& layout, int connector, std::int16_t linkId)
{
    if (connector < 1)
        return {};
    const auto at = std::find(layout.connectors.begin(), layout.connectors.end(), connector);
    if (at == layout.connectors.end())
        return {};
    std::vector<std::int16_t> arguments(layout.connectors.size(), -1);
    arguments[static_cast<std::size_t>(at - layout.connectors.begin())] = linkId;
    return arguments;
}

}  // namespace velda::frontend
