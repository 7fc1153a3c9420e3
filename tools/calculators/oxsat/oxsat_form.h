#pragma once
// The dissolved-oxygen saturation calculator's window as a model without widgets.

#include <map>
#include <string>

namespace velda::calculators {

// Saturation concentration (mg/l) of oxygen in water in equilibrium with air at
// temperature (degrees C) and chlorinity (parts per thousand).
double AirSaturation(float temperature, float chloridePpt);

enum class OxsatBox { Oxygen, Temperature, ChlorideMgl, ChloridePpt };

// The liquid temperatures for which the saturation formula was fitted, degrees C.
inline constexpr float kOxsatLowestTemperature = 0;
inline constexpr float kOxsatHighestTemperature = 40;

class OxsatForm {
public:
    OxsatForm();

    std::string oxygenText = "21";
    std::string temperatureText = "20";
    std::string chlorideMglText = "0";
    std::string chloridePptText = "0";
    bool chlorideInMgl = true;  // which chloride box is enabled
    std::string resultText;     // mg/l, cut to 3 decimals; empty while a box is refused

    float oxygen = 21;       // % of the gas
    float temperature = 20;  // degrees C
    float chlorideMgl = 0;
    float chloridePpt = 0;

    // The box is left. A text that is not one number, or a number outside what the
    // formula takes (oxygen 0 to 100 %, temperature 0 to 40 degrees C, chloride not
    // below 0), is refused: the box keeps the text as typed, its value stays as it
    // was, and the refusal is said until the box holds a number it takes.
    void leave(OxsatBox box);
    // The result of the values taken; none while a box is refused.
    void calculate();
    // Chooses the chloride box; the other one shows its value again and is not refused.
    void chooseChlorideInMgl(bool mgl);
    // Why a box is refused, the first in box order; empty when none is.
    std::string problem() const;

private:
    std::map<OxsatBox, std::string> refused_;
};

extern const char* const kOxsatHelpText;
extern const char* const kOxsatAboutText;

}  // namespace velda::calculators
