#pragma once
// What the treatment-works wizard hands to the works generation: the scheme, the
// basis and choices of its pages and the values entered, always in SI units.

#include <array>
#include <cstdint>
#include <string_view>

namespace velda::frontend {

// The page-1 schemes; their template works is the scheme's index + 1.
enum class WizardScheme : std::int8_t {
    Primary = 0,
    ActivatedSludge = 1,
    TricklingFilter = 2,
    PrimaryActivatedSludge = 3,
    PrimaryTricklingFilter = 4,
    Contactor = 5,
    BatchReactor = 6,
    BuildMyOwn = 7,
};

// "Primary treatment", ... for schemes 0 to 6; empty for "Build my own".
std::string_view WizardSchemeName(WizardScheme scheme);

enum class DeterminandBasis : std::int8_t { BOD = 1, COD = 2 };

struct WizardInputs {
    WizardScheme scheme = WizardScheme::Primary;
    DeterminandBasis basis = DeterminandBasis::BOD;
    // Selected option indexes: primary basis, tank shape (0 circular, 1 rectangular),
    // aeration model, filter basis, contactor basis, batch-reactor model, filter media.
    int primaryBasis = 0, tankShape = 0, aerationModel = 0, filterBasis = 0, contactorBasis = 0, batchModel = 0,
        media = 0;
    // The value lists, position 1 first.
    std::array<float, 2> primary{};
    std::array<float, 5> aeration{};
    std::array<float, 8> finalSettler{};
    std::array<float, 3> filter{};
    float humusArea = 0;
    std::array<float, 7> contactor{};
    std::array<float, 13> batch{};
    std::array<float, 8> sewage{};
};

// The KLa that an aerator of power kW and efficiency kg O2/kWh would give a volume
// of m3: 1000 x power x efficiency / (10 x volume), in single precision.
float EstimateKLa(float power, float efficiency, float volume);

}  // namespace velda::frontend
