#include "oxsat/oxsat_form.h"

#include "common/calculator_text.h"
#include "shell/numeric.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velda::calculators {

const char* const kOxsatHelpText = "    Dissolved Oxygen Calculator\n"
                                   "    ------------------------------------------------\n"
                                   "Enter the oxygen content of the gas, %\n"
                                   "Liquid temperature, Centigrade\n"
                                   "and either the chloride content in mg/l or\n"
                                   "in parts per thousand.\n"
                                   "\n"
                                   "When ready, select CALCULATE\n"
                                   "\n"
                                   "The D.O. in water will then be calculated.";
const char* const kOxsatAboutText = "         Version 1.4";

double AirSaturation(float temperature, float chloridePpt)
{
    // Benson and Krause's fit of oxygen solubility, with its chlorinity term.
    const double t = temperature + 273.15;
    const double lnDo = -139.34411 + 157570.1 / t - 6.642308e7 / (t * t) + 1.2438e10 / (t * t * t) -
                        8.621949e11 / (t * t * t * t) - chloridePpt * (0.031929 - 19.428 / t + 3867.3 / (t * t));
    return std::exp(lnDo);
}

OxsatForm::OxsatForm() { calculate(); }

void OxsatForm::leave(OxsatBox box)
{
    auto single = [](const std::string& text) { return SingleNumber(text); };
    auto show = [](float value) { return PlainText(frontend::SingleToDouble(value)); };
    switch (box) {
    case OxsatBox::Oxygen:
        oxygen = std::clamp(single(oxygenText), 0.0f, 100.0f);
        oxygenText = show(oxygen);
        break;
    case OxsatBox::Temperature:
        temperature = std::clamp(single(temperatureText), 0.0f, 100.0f);
        temperatureText = show(temperature);
        break;
    case OxsatBox::ChlorideMgl:
        chlorideMgl = std::max(single(chlorideMglText), 0.0f);
        chloridePpt = chlorideMgl * 0.001f;
        chlorideMglText = PlainText(CutTo(frontend::SingleToDouble(chlorideMgl), 2));
        chloridePptText = PlainText(CutTo(frontend::SingleToDouble(chloridePpt), 3));
        break;
    case OxsatBox::ChloridePpt:
        chloridePpt = std::max(single(chloridePptText), 0.0f);
        // The mg/l of the largest ppt a box holds stay within the single range too.
        chloridePpt = std::min(chloridePpt, std::numeric_limits<float>::max() / 1000);
        chlorideMgl = chloridePpt * 1000;
        chloridePptText = PlainText(CutTo(frontend::SingleToDouble(chloridePpt), 3));
        chlorideMglText = PlainText(CutTo(frontend::SingleToDouble(chlorideMgl), 2));
        break;
    }
}

void OxsatForm::calculate()
{
    const double saturation = AirSaturation(temperature, chloridePpt);
    resultText = PlainText(std::floor(saturation * 1000 * oxygen / 21) / 1000);
}

}  // namespace velda::calculators
