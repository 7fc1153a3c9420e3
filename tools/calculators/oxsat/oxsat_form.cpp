#include "oxsat/oxsat_form.h"

#include "common/calculator_text.h"
#include "dialogs/dialog_item.h"
#include "shell/numeric.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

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

namespace {

// The number a box's text is, when the whole text is one that a single holds.
std::optional<float> WholeNumber(const std::string& text)
{
    if (!frontend::IsNumericText(text) || !FitsSingle(BoxNumber(text)))
        return std::nullopt;
    return static_cast<float>(BoxNumber(text));
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

void OxsatForm::leave(OxsatBox box)
{
    auto show = [](float value) { return PlainText(frontend::SingleToDouble(value)); };
    const auto refuse = [this, box](const std::string& why) {
        refused_[box] = why;
        resultText.clear();
    };
    const std::string& text = box == OxsatBox::Oxygen        ? oxygenText
                              : box == OxsatBox::Temperature ? temperatureText
                              : box == OxsatBox::ChlorideMgl ? chlorideMglText
                                                             : chloridePptText;
    const std::optional<float> value = WholeNumber(text);
    refused_.erase(box);
    switch (box) {
    case OxsatBox::Oxygen:
        if (!value || *value < 0 || *value > 100)
            return refuse("The oxygen content of the gas is a number from 0 to 100 mol %, not " + Quoted(text) + ".");
        oxygen = *value;
        oxygenText = show(oxygen);
        break;
    case OxsatBox::Temperature:
        if (!value)
            return refuse("The temperature is a number of degrees C, not " + Quoted(text) + ".");
        if (*value < kOxsatLowestTemperature || *value > kOxsatHighestTemperature)
            return refuse("The saturation formula holds for liquid temperatures from 0 to 40 deg. C; " + text +
                          " deg. C is outside them, and no saturation is given for it.");
        temperature = *value;
        temperatureText = show(temperature);
        break;
    case OxsatBox::ChlorideMgl:
        if (!value || *value < 0)
            return refuse("The chloride content is a number of mg/l, 0 or more, not " + Quoted(text) + ".");
        chlorideMgl = *value;
        chloridePpt = chlorideMgl * 0.001f;
        chlorideMglText = PlainText(CutTo(frontend::SingleToDouble(chlorideMgl), 2));
        chloridePptText = PlainText(CutTo(frontend::SingleToDouble(chloridePpt), 3));
        break;
    case OxsatBox::ChloridePpt:
        if (!value || *value < 0)
            return refuse("The chloride content is a number of parts per thousand, 0 or more, not " + Quoted(text) +
                          ".");
        // The mg/l of the largest ppt a box holds stay within the single range too.
        chloridePpt = std::min(*value, std::numeric_limits<float>::max() / 1000);
        chlorideMgl = chloridePpt * 1000;
        chloridePptText = PlainText(CutTo(frontend::SingleToDouble(chloridePpt), 3));
        chlorideMglText = PlainText(CutTo(frontend::SingleToDouble(chlorideMgl), 2));
        break;
    }
}

void OxsatForm::chooseChlorideInMgl(bool mgl)
{
    chlorideInMgl = mgl;
    refused_.erase(mgl ? OxsatBox::ChloridePpt : OxsatBox::ChlorideMgl);
    chlorideMglText = PlainText(CutTo(frontend::SingleToDouble(chlorideMgl), 2));
    chloridePptText = PlainText(CutTo(frontend::SingleToDouble(chloridePpt), 3));
}

std::string OxsatForm::problem() const { return refused_.empty() ? std::string() : refused_.begin()->second; }

void OxsatForm::calculate()
{
    if (!refused_.empty()) {
        resultText.clear();
        return;
    }
    const double saturation = AirSaturation(temperature, chloridePpt);
    resultText = PlainText(RoundTo(saturation * oxygen / 21, 3));
}

}  // namespace velda::calculators
