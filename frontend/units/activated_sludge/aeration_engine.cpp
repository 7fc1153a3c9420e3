/*
 * Turns a model number into the layout of its engine slices and writes the per-stage blocks of an
 * operation slice. AerationLayoutOf starts from the plain IWA form, the ASM2 form or a default
 * layout and changes what the model needs. The counts it sets are a contract: the code that packs
 * a slice must push as many values as the layout announces. Both append functions finish one block
 * for all stages before they begin the next.
 */
#include "units/activated_sludge/aeration_engine.h"

#include <numeric>

namespace velda::frontend {

namespace {

std::vector<int> Range(int first, int last)
{
    std::vector<int> v(static_cast<std::size_t>(last - first + 1));
    std::iota(v.begin(), v.end(), first);
    return v;
}

AerationLayout Iwa(int components, int kinetics)
{
    AerationLayout l;
    l.family = AerationFamily::Iwa;
    l.components = Range(1, components);
    l.kinetics = kinetics;
    l.operationHeader = 6;
    l.operationBlocks = 8;
    return l;
}

AerationLayout Asm2(int components, int kinetics)
{
    AerationLayout l = Iwa(components, kinetics);
    // Three values more than the IWA header of 6: the metal concentration, its flow and the dosing
    // stage.
    l.operationHeader = 9;
    l.dose = AerationLayout::Dose::Metal;
    return l;
}

}  // namespace

std::optional<AerationLayout> AerationLayoutOf(std::int16_t model)
{
    using Extra = AerationLayout::OwnExtra;
    switch (model) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 7:
    case 8: {
        AerationLayout l;
        l.ownExtra = (model == 2 || model == 7) ? Extra::XBOD : (model == 5 || model == 8) ? Extra::XPO4 : Extra::None;
        return l;
    }
    case 3:
    case 9:
    case 60:
    case 61: {
        // The third generation's components hold the own models' quantities, sent in
        // their order: soluble BOD, NH3, NO3, DO, PO4, the four biomass fractions,
        // MLSS, particulate BOD, then the metal hydroxide and phosphate of model 61.
        AerationLayout l;
        l.family = AerationFamily::ThirdGeneration;
        l.components = {1, 3, 4, 5, 6, 8, 9, 10, 11, 7, 2};
        if (model == 61) {
            l.components.push_back(12);
            l.components.push_back(13);
            // Eleven values follow the recycle flows: three for the dosing, six kinetic parameters
            // and two zeros. The kinetic count below stays 30 for model 61 too, since those six
            // travel with the operation.
            l.operationTail = 11;
        }
        l.kinetics = 30;
        l.operationBlocks = 7;
        return l;
    }
    case 10:
    case 11:
    case 40: {
        AerationLayout l = Iwa(model == 40 ? 26 : 13, 26);
        if (model == 11)
            l.outputBlocks = 6;
        return l;
    }
    case 12: return Iwa(15, 26);
    case 13: return Iwa(16, 31);
    case 20:
    case 21:
    case 22: return Asm2(22, 78);
    case 23: return Asm2(17, 78);
    case 24:
    case 25: return Asm2(17, 80);
    case 26:
    case 27: return Asm2(18, 84);
    case 28: return Asm2(37, 80);
    case 30: return Iwa(14, 46);
    case 41: {
        // Components 32 to 34 travel twice: after component 21 and in their own places.
        AerationLayout l = Iwa(21, 133);
        for (int c : {32, 33, 34})
            l.components.push_back(c);
        // With the first 21 components, the 3 repeated and these 14, a stage has 38 component
        // values. When results are read back a repeated component is written twice, and its own
        // place, coming later, decides.
        for (int c = 22; c <= 35; ++c)
            l.components.push_back(c);
        l.operationHeader = 11;
        l.dose = AerationLayout::Dose::Industrial;
        return l;
    }
    default: return std::nullopt;
    }
}

void AppendAerationBlocks(std::vector<double>& v, const StageData* stages, int n, double f)
{
    auto block = [&](auto value) {
        for (int i = 0; i < n; ++i)
            v.push_back(value(stages[i]));
    };
    auto law = [](const StageData& s) { return static_cast<int>(s.Controller); };
    auto highest = [f](const StageData& s) { return static_cast<double>(s.MaximumKLaOfStage) * f; };
    block([&](const StageData& s) { return static_cast<double>(s.Controller); });
    // What the second to fourth blocks hold depends on the law. Law 4 sends gain, integral time
    // and highest KLa; law 6 sends highest KLa, KLA1 and KLA2; laws 1, 2, 5 and 7 send highest
    // KLa, KLA2 and highest KLa again. Outside 1 to 7 all three are 0.
    block([&](const StageData& s) {
        const int l = law(s);
        return (l == 3 || l == 4) ? static_cast<double>(s.Gain) : (l >= 1 && l <= 7) ? highest(s) : 0.0;
    });
    block([&](const StageData& s) {
        const int l = law(s);
        return static_cast<double>((l == 3 || l == 4)   ? s.IntegralTime
                                   : l == 6             ? s.KLA1
                                   : (l >= 1 && l <= 7) ? s.KLA2
                                                        : 0.0f);
    });
    block([&](const StageData& s) {
        const int l = law(s);
        return l == 6 ? static_cast<double>(s.KLA2) : (l >= 1 && l <= 7) ? highest(s) : 0.0;
    });
    block([&](const StageData& s) {
        return (law(s) >= 1 && law(s) <= 7) ? static_cast<double>(s.MinimumKLaOfStage) : 0.0;
    });
    block([](const StageData& s) { return LawValues(s).first; });
    block([](const StageData& s) { return LawValues(s).second; });
    block([](const StageData& s) { return static_cast<double>(s.DO3); });
}

// Unlike the IWA blocks, these send KLA1, KLA2 and the KLa limits whatever the law is; only the
// two law values depend on it. The law itself is not among them, as it goes with the parameters.
void AppendThirdGenerationBlocks(std::vector<double>& v, const StageData* stages, int n, double f)
{
    auto block = [&](auto value) {
        for (int i = 0; i < n; ++i)
            v.push_back(value(stages[i]));
    };
    block([](const StageData& s) { return LawValues(s).first; });
    block([f](const StageData& s) { return static_cast<double>(s.MaximumKLaOfStage) * f; });
    block([](const StageData& s) { return static_cast<double>(s.MinimumKLaOfStage); });
    block([](const StageData& s) { return static_cast<double>(s.KLA1); });
    block([](const StageData& s) { return static_cast<double>(s.KLA2); });
    block([](const StageData& s) { return static_cast<double>(s.DO3); });
    block([](const StageData& s) { return LawValues(s).second; });
}

}  // namespace velda::frontend
