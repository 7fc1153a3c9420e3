#pragma once
// The dissolved-oxygen saturation calculator's window as a model without widgets.

#include <string>

namespace velda::calculators {

// Saturation concentration (mg/l) of oxygen in water in equilibrium with air at
// temperature (degrees C) and chlorinity (parts per thousand).
double AirSaturation(float temperature, float chloridePpt);

enum class OxsatBox { Oxygen, Temperature, ChlorideMgl, ChloridePpt };

class OxsatForm {
public:
    OxsatForm();

    std::string oxygenText = "21";
    std::string temperatureText = "20";
    std::string chlorideMglText = "0";
    std::string chloridePptText = "0";
    bool chlorideInMgl = true;  // which chloride box is enabled
    std::string resultText;     // mg/l, cut to 3 decimals

    float oxygen = 21;       // % of the gas
    float temperature = 20;  // degrees C
    float chlorideMgl = 0;
    float chloridePpt = 0;

    // The box is left: out-of-range values are corrected silently.
    void leave(OxsatBox box);
    void calculate();
};

extern const char* const kOxsatHelpText;
extern const char* const kOxsatAboutText;

}  // namespace velda::calculators
